#pragma once

#include <string>

namespace pb {

class Renderer;

// A short sentence shown over everything at the top of the screen for a few seconds: what the player
// must know but need not act on (their progress could not be saved). A newer notice replaces the one
// showing.
class NoticeBanner {
public:
    static constexpr double kShownSeconds = 5;

    void show(std::string text);
    // Real seconds: a paused game still lets the notice go.
    void update(double realSeconds);
    void draw(Renderer& renderer) const;

    bool showing() const { return left_ > 0; }
    const std::string& text() const { return text_; }

private:
    std::string text_;
    double left_ = 0;
};

}  // namespace pb
