#include "engine/data/content_error.h"

#include <algorithm>

#include "engine/data/text_excerpt.h"

namespace pb {

std::string ContentError::text() const {
    std::string s = file;
    // Appended piece by piece: GCC 12 at -O3 warns falsely about `":" + std::to_string(...)`.
    if (line > 0) {
        s += ':';
        s += std::to_string(line);
    }
    if (column > 0) {
        s += ':';
        s += std::to_string(column);
    }
    s += ": ";
    if (!object.empty()) s += object + ": ";
    s += message;
    return s;
}

void ErrorList::add(int line, std::string object, std::string message, int column) {
    if (capped_) return;
    if (errors_.size() >= kMaxErrors) {
        capped_ = true;
        errors_.push_back(
            {file_, 0, 0, {}, "more than " + std::to_string(kMaxErrors) + " errors; the rest are left out"});
        return;
    }
    // Messages quote names and values from the file: however long those are, one error stays one line.
    constexpr size_t kMaxBytes = 600;
    errors_.push_back({file_, line, column, textExcerpt(object, kMaxBytes), textExcerpt(message, kMaxBytes)});
}

ContentErrors ErrorList::take() {
    // The closing note of a capped list has line 0 but must stay last.
    auto end = capped_ ? errors_.end() - 1 : errors_.end();
    std::stable_sort(errors_.begin(), end,
                     [](const ContentError& a, const ContentError& b) { return a.line < b.line; });
    capped_ = false;
    return std::move(errors_);
}

void append(ContentErrors& out, const ContentErrors& more) {
    out.insert(out.end(), more.begin(), more.end());
}

}  // namespace pb
