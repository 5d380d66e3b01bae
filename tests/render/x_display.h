#pragma once

#include <string>

#include <sys/types.h>

namespace pb::test {

// An X display for a test that needs real window pixels: the one in DISPLAY, or a private Xvfb the
// test starts and stops itself. SDL is pointed at it for as long as this object lives.
class XDisplay {
public:
    XDisplay() = default;
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // Empty when SDL's video runs on an X display; otherwise why it cannot (the test then skips).
    std::string open();
    // Whether the display is a private Xvfb, which renders nothing directly.
    bool isPrivateXvfb() const { return server_ > 0; }

private:
    void restore(const char* name, const std::string& value, bool had);

    pid_t server_ = -1;
    bool videoStarted_ = false;
    bool changedEnvironment_ = false;
    bool hadDisplay_ = false, hadDriver_ = false;
    std::string oldDisplay_, oldDriver_;
};

}  // namespace pb::test
