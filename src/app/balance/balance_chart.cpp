/*
 * Draws a BalanceTable as two stacked panels that share one column per level, clear times above
 * and health left and win rate below, and saves the picture to a file. Panel turns a share from 0
 * to 1 and a column number into pixels, and grid and legend draw the fixed parts around it. The
 * times are divided by one rounded-up longest time before they reach Panel, so bars, ticks and
 * dots share a scale. The picture is read back only after the frame has ended.
 */
#include "app/balance/balance_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/render/sdl_renderer.h"

namespace pb {

namespace {

constexpr int kWidth = 1200, kHeight = 700;
constexpr float kLeft = 90, kRight = 30, kTop = 70;
constexpr float kPanelHeight = 220, kGap = 90;

const Color kInk{0.86f, 0.89f, 0.94f, 1};
const Color kFaint{0.45f, 0.5f, 0.58f, 1};
const Color kGrid{0.2f, 0.23f, 0.3f, 1};
const Color kTime{0.3f, 0.8f, 0.95f, 1};
const Color kWorst{0.95f, 0.95f, 1.0f, 1};
const Color kIdle{0.95f, 0.4f, 0.3f, 1};
const Color kHealth{0.35f, 0.85f, 0.45f, 1};
const Color kWins{0.98f, 0.8f, 0.3f, 1};

// Rounds to a tenth of a minute: 90 seconds gives round(15) / 10, printed as "1.5 min", and 180
// prints as "3 min" because %g drops the empty decimal.
std::string minutes(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g min", std::round(seconds / 6) / 10);
    return text;
}

struct Panel {
    float top;
    float columnWidth;
    // Screen y grows downwards, so the share is flipped: with top at 106, share 0 lies at 326,
    // 0.25 at 271 and 1 at 106. Clamping keeps an out-of-range share inside the panel.
    float y(double share) const { return top + kPanelHeight * float(1 - std::clamp(share, 0.0, 1.0)); }
    // The half puts x at the middle of the column; ten levels make columns of 108, so the first is
    // centred on 144.
    float x(size_t column) const { return kLeft + columnWidth * (float(column) + 0.5f); }
};

void grid(SdlRenderer& r, const Panel& p, const std::string& title, const std::string& low,
          const std::string& high) {
    r.drawScreenBoldText(title, {kLeft, p.top - 32}, 20, kInk);
    for (int i = 0; i <= 4; ++i) r.drawScreenRect({kLeft, p.y(i / 4.0), kWidth - kLeft - kRight, 1}, kGrid);
    r.drawScreenText(high, {10, p.y(1) - 9}, 16, kFaint);
    r.drawScreenText(low, {10, p.y(0) - 9}, 16, kFaint);
}

void legend(SdlRenderer& r, float x, float y, Color colour, const std::string& text) {
    r.drawScreenRect({x, y + 4, 14, 14}, colour);
    r.drawScreenText(text, {x + 20, y}, 16, kInk);
}

}  // namespace

bool drawBalanceChart(const BalanceTable& table, const std::filesystem::path& file,
                      const std::filesystem::path& font) {
    SdlRenderer r(kWidth, kHeight, SdlRenderer::Options{});
    if (!r.ok()) return false;
    if (!font.empty()) r.setFontPath(font);
    // An empty table still counts as one level, so the column width below never divides by zero.
    const size_t levels = std::max<size_t>(table.rows.size(), 1);
    double longest = 60;
    for (const LevelRow& row : table.rows)
        longest = std::max({longest, row.worstSeconds, row.idleMedianSeconds});
    // Rounded up to whole minutes for the axis label, so 130 seconds gives 180. The starting value
    // of 60 keeps the divisor above zero when all times are 0.
    longest = std::ceil(longest / 60) * 60;
    const float column = (kWidth - kLeft - kRight) / float(levels);
    const float bar = std::min(column * 0.5f, 48.0f);

    r.beginFrame({});
    r.drawScreenBoldText("Campaign balance over " + std::to_string(table.seeds) + " seeds", {kLeft, 14}, 24,
                         kInk);
    const Panel times{kTop + 36, column};
    grid(r, times, "Clear time", "0", minutes(longest));
    legend(r, kWidth - 520, times.top - 32, kTime, "median");
    legend(r, kWidth - 400, times.top - 32, kWorst, "worst");
    legend(r, kWidth - 290, times.top - 32, kIdle, "idle player survives");
    const Panel health{times.top + kPanelHeight + kGap, column};
    grid(r, health, "Health left and win rate", "0 %", "100 %");
    legend(r, kWidth - 400, health.top - 32, kHealth, "median health left");
    legend(r, kWidth - 200, health.top - 32, kWins, "win rate");

    for (size_t i = 0; i < table.rows.size(); ++i) {
        const LevelRow& row = table.rows[i];
        const float cx = times.x(i);
        const float median = times.y(row.medianSeconds / longest);
        // Rectangles are given by their upper edge, so the height is the distance from the value
        // down to the panel's zero line.
        r.drawScreenRect({cx - bar / 2, median, bar, times.y(0) - median}, kTime);
        // The tick is 3 high and starts 1 above the value to centre on it, and it sticks out 4 on
        // each side so it shows against the bar.
        r.drawScreenRect({cx - bar / 2 - 4, times.y(row.worstSeconds / longest) - 1, bar + 8, 3}, kWorst);
        r.drawScreenCircle({cx, times.y(row.idleMedianSeconds / longest)}, 6, kIdle);

        const float left = health.y(row.medianHealthLeft);
        r.drawScreenRect({cx - bar / 2, left, bar, health.y(0) - left}, kHealth);
        r.drawScreenRect({cx - bar / 2 - 4, health.y(row.winRate) - 1, bar + 8, 3}, kWins);

        const Vec2 size = r.measureText(row.scene, 15);
        r.drawScreenText(row.scene, {cx - size.x / 2, health.y(0) + 10}, 15, kInk);
        const Vec2 kindSize = r.measureText(row.kind, 13);
        r.drawScreenText(row.kind, {cx - kindSize.x / 2, health.y(0) + 30}, 13, kFaint);
    }
    r.endFrame();
    return r.screenshot(file);
}

}  // namespace pb
