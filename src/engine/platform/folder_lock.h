#pragma once

#include <filesystem>

namespace pb {

// One writer per data folder. Two game processes saving whole files in one folder would each write
// over what the other saved (the levels one unlocked lost to the other's next save), so the first to
// start holds the folder and a later one runs without saving anything. The lock is the system's
// advisory lock on a file in the folder: it goes with the process that holds it, however that ends.
class FolderLock {
public:
    enum class State {
        Held,        // this process holds the folder
        Busy,        // another process does
        Unavailable  // no lock could be made here (a read-only folder): saving fails on its own
    };

    static constexpr const char* kFileName = "packbreaker.lock";

    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};

}  // namespace pb
