#pragma once

#include <string>
#include <vector>

namespace pb {

// One problem found in a content file. `text()` is what the log, the screen and the checker print:
//   content/scenes/level1.json:42: object "pack3" (objects[2]): unknown component "Foo"
struct ContentError {
    std::string file;    // as the player's tools should show it
    int line = 0;        // 1-based; 0 when the problem is the file as a whole
    int column = 0;      // 1-based; only parse errors know it
    std::string object;  // `object "pack3" (objects[2])`; empty outside objects
    std::string message;

    std::string text() const;
};

using ContentErrors = std::vector<ContentError>;

// The errors of one file, capped so that one broken file cannot flood the log: past the cap a single
// closing note says that more were left out.
class ErrorList {
public:
    static constexpr size_t kMaxErrors = 50;

    explicit ErrorList(std::string file) : file_(std::move(file)) {}

    void add(int line, std::string object, std::string message, int column = 0);
    size_t size() const { return errors_.size(); }
    const ContentErrors& errors() const { return errors_; }
    // Orders the file's errors by line (the reader finds some in a second pass) and hands them over.
    ContentErrors take();

private:
    std::string file_;
    ContentErrors errors_;
    bool capped_ = false;
};

// Appends `more` to `out`.
void append(ContentErrors& out, const ContentErrors& more);

}  // namespace pb
