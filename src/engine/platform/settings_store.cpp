/*
 * Keeps key-value settings in memory and carries them to and from a JSON file with a backup beside
 * it. Setters go through `set`, which gives the store a new revision and starts a delay; `tick` or
 * a save then hands a copy of the values with that revision to the writer, which runs
 * `writeSettings`. Outcomes come back through `collect`, where the revision tells whether the
 * latest change reached the disk. Loading tries the main file, then the backup, and moves damaged
 * files to names that `pruneDamaged` can recognise later.
 */
#include "engine/platform/settings_store.h"

#include "engine/platform/capped_file.h"
#include "engine/platform/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <optional>
#include <set>
#include <span>
#include <system_error>
#include <tuple>

#include <spdlog/spdlog.h>

namespace pb {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kFileName = "settings.json";
constexpr std::string_view kDamagedMark = ".damaged-";

// Returns false in every case, so a caller can log and fail in one expression such as `errno ==
// ENOENT || fail(...)`.
bool fail(const fs::path& path, std::string_view action, int error) {
    spdlog::error("settings: cannot {} {}: {}", action, path.string(), std::strerror(error));
    return false;
}

bool ensureFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (!error) return true;
    spdlog::error("settings: cannot create the folder {}: {}", folder.string(), error.message());
    return false;
}

// Gives the current file a second name as the backup. A hard link leaves the current file where it is,
// so there is no instant without it. Where links are not supported the file is moved instead, which is
// still safe: until the new file is in place, a load falls back to the backup. The way to the backup's
// name has been cleared before.
bool keepBackup(const fs::path& file, const fs::path& backup) {
    struct stat info {};
    // No current file, as on the first save, means there is nothing to back up, and that counts as
    // success.
    if (::lstat(file.c_str(), &info) != 0) return errno == ENOENT || fail(file, "inspect", errno);
    if (::link(file.c_str(), backup.c_str()) == 0) return true;
    if (::rename(file.c_str(), backup.c_str()) == 0) return true;
    return fail(backup, "keep a backup as", errno);
}

// <name>.damaged-<unix time>, with a count added when that name is taken.
fs::path damagedName(const fs::path& path) {
    const std::string stem =
        path.filename().string() + std::string(kDamagedMark) + std::to_string(std::time(nullptr));
    // The first free name wins: a second file damaged within the same second gets the ending "-1",
    // a third "-2".
    for (int count = 0;; ++count) {
        const fs::path target = path.parent_path() / (count == 0 ? stem : stem + "-" + std::to_string(count));
        std::error_code error;
        // The link itself is examined, not its target, so a dangling link also counts as a taken
        // name. A rename onto it would replace it.
        if (!fs::exists(fs::symlink_status(target, error))) return target;
    }
}

// Renames a damaged file to its damaged name.
std::optional<fs::path> setAside(const fs::path& path) {
    const fs::path target = damagedName(path);
    if (::rename(path.c_str(), target.c_str()) == 0) return target;
    fail(path, "set aside the damaged file", errno);
    return std::nullopt;
}

// True for a regular file this process can read: one that may be replaced, since its content is known
// to be reachable elsewhere (it was loaded, or it is the backup of what was).
bool readableFile(const fs::path& path) {
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO, and O_NOFOLLOW
    // makes a symbolic link fail. The type is then checked on the open descriptor, so it belongs
    // to the very file that was opened.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    return regular;
}

// Makes room at `path` for a save. A readable file there is removed when `replaceable` (the old backup,
// a stale temporary) and kept otherwise; a file that cannot be read, a folder, a FIFO or a device is
// set aside, never deleted. False when something is still in the way.
bool clearWay(const fs::path& path, bool replaceable, std::vector<fs::path>& setAsideFiles) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT || fail(path, "inspect", errno);
    // A symbolic link is handled like a readable file: `readableFile` would refuse it, but
    // unlinking removes the link alone and leaves its target untouched.
    if (S_ISLNK(info.st_mode) || readableFile(path)) {
        if (!replaceable) return true;
        // ENOENT here means the file went away after the check above, which leaves the way just as
        // clear.
        return ::unlink(path.c_str()) == 0 || errno == ENOENT || fail(path, "replace", errno);
    }
    std::optional<fs::path> target = setAside(path);
    if (!target) return false;
    spdlog::warn("settings: moved {} out of the way as {}", path.string(), target->string());
    setAsideFiles.push_back(*target);
    return true;
}

// The parts of a damaged file's name that give its age; `count` stays 0 when the name has no
// count.
struct DamagedFile {
    std::int64_t time = 0;
    int count = 0;
    fs::path path;
};

// Succeeds only if the number takes up the whole text: "12" is accepted, while "12x", an empty
// text and a number too large for the type are refused.
template <typename Number>
bool parseWhole(std::string_view text, Number& number) {
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, number);
    return error == std::errc{} && next == end;
}

// Reads time and count back out of a name made by `damagedName`:
// "settings.json.bak.damaged-1700000000-2" gives 1700000000 and 2. Anything else yields none,
// which keeps unrelated files in the folder out of the pruning.
std::optional<DamagedFile> parseDamagedName(const fs::path& path, std::span<const std::string> names) {
    const std::string name = path.filename().string();
    std::string_view rest = name;
    bool ours = false;
    for (const std::string& original : names) {
        const std::string prefix = std::string(original) + std::string(kDamagedMark);
        if (rest.starts_with(prefix)) {
            rest.remove_prefix(prefix.size());
            ours = true;
            break;
        }
    }
    if (!ours) return std::nullopt;
    DamagedFile file{0, 0, path};
    const std::size_t dash = rest.find('-');
    if (!parseWhole(rest.substr(0, dash), file.time)) return std::nullopt;
    if (dash != std::string_view::npos && !parseWhole(rest.substr(dash + 1), file.count)) return std::nullopt;
    return file;
}

// Keeps the damaged files just set aside and the newest of the older ones, kMaxDamagedFiles in all, so
// a file that keeps getting damaged cannot fill the disk.
void pruneDamaged(const fs::path& folder, const std::vector<fs::path>& justSetAside) {
    const std::string mainName(kFileName);
    const std::string names[] = {mainName, mainName + ".bak", mainName + ".tmp"};
    std::vector<DamagedFile> older;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        // Files just set aside are skipped here and counted against the limit below instead, so
        // this pass cannot remove them.
        if (std::find(justSetAside.begin(), justSetAside.end(), entry.path()) != justSetAside.end()) continue;
        if (auto file = parseDamagedName(entry.path(), names)) older.push_back(*file);
    }
    if (error) {
        spdlog::warn("settings: cannot list {}: {}", folder.string(), error.message());
        return;
    }
    // Newest first. Comparing the counts as numbers puts "-10" before "-2", which a comparison of
    // the names would not.
    std::sort(older.begin(), older.end(), [](const DamagedFile& a, const DamagedFile& b) {
        return std::tie(a.time, a.count, a.path) > std::tie(b.time, b.count, b.path);
    });
    // The `min` keeps the unsigned subtraction from wrapping. With a limit of 4, one file just set
    // aside leaves room for 3 older ones, and four or more leave room for none.
    const std::size_t keep =
        SettingsStore::kMaxDamagedFiles - std::min(SettingsStore::kMaxDamagedFiles, justSetAside.size());
    for (std::size_t i = keep; i < older.size(); ++i) {
        if (::unlink(older[i].path.c_str()) == 0) {
            spdlog::info("settings: removed the old damaged file {}", older[i].path.string());
        } else {
            fail(older[i].path, "remove the old damaged file", errno);
        }
    }
}

// Reads one file; a damaged one is reported and set aside (left in place by a store that must not
// write). No values when it is missing or unusable.
std::optional<SettingsValues> loadFile(const fs::path& path, std::vector<std::string>& problems,
                                       std::vector<fs::path>& setAsideFiles, bool readOnly) {
    auto report = [&problems](std::string problem) {
        spdlog::error("settings: {}", problem);
        problems.push_back(std::move(problem));
    };
    CappedRead file = readCappedFile(path, kSettingsMaxFileBytes);
    if (file.status == CappedReadStatus::Missing) return std::nullopt;
    // Left where it is: what cannot be read may still hold the player's progress. A save sets it aside.
    if (file.status == CappedReadStatus::Failed) {
        report(path.string() + ": cannot read: " + std::strerror(file.error));
        return std::nullopt;
    }
    ParsedSettings parsed;
    // Something other than a regular file takes the same path as damaged text, so it is reported
    // and set aside too.
    if (file.status == CappedReadStatus::NotAFile) {
        parsed.problem = "not a regular file";
    } else {
        parsed = parseSettings(file.text);
        if (parsed.problem.empty()) return std::move(parsed.values);
    }
    report(path.string() + ": " + parsed.problem);
    if (readOnly) return std::nullopt;
    if (std::optional<fs::path> target = setAside(path)) {
        spdlog::warn("settings: kept the damaged file as {}", target->string());
        setAsideFiles.push_back(*target);
    } else {
        // Failing to move the file does not end the load: the problem is added to the list and the
        // caller goes on to the next candidate.
        problems.push_back(path.string() + ": could not be set aside");
    }
    return std::nullopt;
}

bool sameValue(const SettingsValue& a, const SettingsValue& b) {
    if (a.index() != b.index()) return false;
    if (const int* number = std::get_if<int>(&a)) return *number == std::get<int>(b);
    // Not == alone: -0 and 0 are written differently. NaN never reaches the store.
    const float x = std::get<float>(a), y = std::get<float>(b);
    return x == y && std::signbit(x) == std::signbit(y);
}

// Puts `values` in `folder`'s settings file. The current file becomes the backup only if it could
// be read; one that could not is set aside first, so the backup keeps the last good settings.
bool writeSettings(const fs::path& folder, const SettingsValues& values) {
    if (!ensureFolder(folder)) return false;
    const fs::path file = folder / kFileName;
    const fs::path backup = folder / (std::string(kFileName) + ".bak");
    const fs::path temp = folder / (std::string(kFileName) + ".tmp");
    std::vector<fs::path> setAsideFiles;
    // The backup is replaced only by a current file; without one it is still the last good copy.
    struct stat info {};
    // The order matters: clearing the main file may move it away, and the `lstat` after it must
    // see that result. If an unreadable main file was set aside, `lstat` fails, the backup is not
    // replaceable and a readable one stays.
    const bool clear = clearWay(temp, true, setAsideFiles) && clearWay(file, false, setAsideFiles) &&
                       clearWay(backup, ::lstat(file.c_str(), &info) == 0, setAsideFiles);
    // Runs before the check of `clear`, since files may have been set aside even when a later step
    // failed.
    if (!setAsideFiles.empty()) pruneDamaged(folder, setAsideFiles);
    if (!clear) return false;
    // The new text is complete under its temporary name before the current file is touched, so a
    // failed write leaves a readable settings.json in place.
    if (!writeFileSynced(temp, formatSettings(values), "settings")) return false;
    if (!keepBackup(file, backup)) {
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        // Saved first, because the `unlink` that follows may overwrite errno.
        const int error = errno;
        ::unlink(temp.c_str());
        return fail(file, "replace", error);
    }
    // The new names live in the folder, so it has to be synced as well before the save can count
    // as done.
    return syncFolder(folder, "settings");
}

}  // namespace

// The writer's function captures its own copy of the folder path, so it needs no member of the
// store while it runs on the other thread. Failing to create the folder is only logged here, as
// `writeSettings` tries again on each write.
SettingsStore::SettingsStore(fs::path folder)
    : folder_(std::move(folder)),
      writer_([folder = folder_](const SettingsValues& values) { return writeSettings(folder, values); }) {
    ensureFolder(folder_);
}

fs::path SettingsStore::filePath() const {
    return folder_ / kFileName;
}

fs::path SettingsStore::backupPath() const {
    return folder_ / (std::string(kFileName) + ".bak");
}

SettingsLoadResult SettingsStore::load() {
    // Finishes the writes under way before the files are read, and takes their outcomes while
    // `revision_` still belongs to the old values. Changes not yet handed over are dropped with
    // the rest of memory.
    flush();
    LoadResult result;
    values_.clear();
    keyBytes_ = 0;
    changed_ = false;
    delayRunning_ = false;
    revision_ = nextRevision();
    std::vector<fs::path> setAsideFiles;
    const std::pair<fs::path, SettingsSource> candidates[] = {{filePath(), SettingsSource::Main},
                                                              {backupPath(), SettingsSource::Backup}};
    loadedFrom_.clear();
    // Stops at the first file that yields values, so the backup is not opened when the main file
    // is good. With neither, the store stays empty and the source is None.
    for (const auto& [path, source] : candidates) {
        if (std::optional<SettingsValues> values =
                loadFile(path, result.problems, setAsideFiles, readOnly_)) {
            values_ = std::move(*values);
            result.source = source;
            loadedFrom_ = path;
            break;
        }
    }
    if (!setAsideFiles.empty()) pruneDamaged(folder_, setAsideFiles);
    for (const auto& entry : values_) keyBytes_ += settingsEntryBytes(entry.first);
    if (result.source == SettingsSource::Backup) {
        spdlog::warn("settings: loaded the backup {}", backupPath().string());
    }
    // A missing file adds no problem, so a first start brings no notice. A read-only store keeps
    // the notice set by `setReadOnly`.
    if (!result.problems.empty() && !readOnly_)
        notice_ = result.source == SettingsSource::Backup ? kRestoredNotice : kUnreadableNotice;
    return result;
}

int SettingsStore::GetInt(std::string_view key, int def) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return def;
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : def;
}

float SettingsStore::GetFloat(std::string_view key, float def) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return def;
    const float* value = std::get_if<float>(&found->second);
    return value ? *value : def;
}

std::optional<float> SettingsStore::GetNumber(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    // An int beyond 24 bits may be rounded: 16777217 comes back as 16777216.
    return std::visit([](auto v) { return static_cast<float>(v); }, found->second);
}

bool SettingsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

bool SettingsStore::SetInt(std::string_view key, int value) {
    return set(key, value);
}

bool SettingsStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        spdlog::error("settings: refused {} for key {}: the file holds only finite numbers", value,
                      settingsKeyText(key));
        return false;
    }
    return set(key, value);
}

// Works in two passes: the first checks every entry and changes nothing, the second applies them.
// A refusal anywhere in the first therefore leaves the store as it was.
bool SettingsStore::SetAll(const std::vector<std::pair<std::string, Value>>& values) {
    std::size_t newKeys = 0, newBytes = 0;
    std::set<std::string_view> seen;
    for (const auto& [key, value] : values) {
        if (const float* number = std::get_if<float>(&value); number && !std::isfinite(*number)) {
            spdlog::error("settings: refused {} for key {}: the file holds only finite numbers", *number,
                          settingsKeyText(key));
            return false;
        }
        // Only a key new to the store needs room, and one listed twice needs it once; in the
        // second pass its last value wins. The finite check stands above this line so that
        // repeated and existing keys go through it too.
        if (HasKey(key) || !seen.insert(key).second) continue;
        if (std::string problem = settingsKeyProblem(key); !problem.empty()) {
            spdlog::error("settings: refused {}", problem);
            return false;
        }
        ++newKeys;
        newBytes += settingsEntryBytes(key);
        // Counts the new keys seen so far in this batch: with 9,999 keys held, the first new key
        // fits and the second is refused.
        if (values_.size() + newKeys > kMaxKeys ||
            kSettingsFrameBytes + keyBytes_ + newBytes > kMaxFileBytes) {
            spdlog::error("settings: refused new key {}: the store would hold more than it can save",
                          settingsKeyText(key));
            return false;
        }
    }
    for (const auto& [key, value] : values) set(key, value);
    return true;
}

// Converts values in place but only collects the keys to drop. They are deleted after the loop,
// which keeps its iterator valid, and after the copy of the file is made.
void SettingsStore::enforce(const SettingsRules& rules) {
    std::vector<std::string> dropped;
    for (auto entry = values_.begin(); entry != values_.end();) {
        std::string problem;
        std::optional<Value> fitted = rules.fit(entry->first, entry->second, problem);
        if (!fitted) {
            spdlog::error("settings: {}: {}; the default is used", loadedFrom_.string(), problem);
            dropped.push_back(entry->first);
        } else if (!sameValue(*fitted, entry->second)) {
            entry->second = *fitted;
            markChanged();
        }
        ++entry;
    }
    if (dropped.empty()) return;
    // Copied, not renamed, so the loaded file stays in place until a later save replaces it.
    // Without a loaded file there is nothing to copy.
    if (!loadedFrom_.empty() && !readOnly_) {
        const fs::path copy = damagedName(loadedFrom_);
        std::error_code error;
        fs::copy_file(loadedFrom_, copy, error);
        if (error)
            spdlog::error("settings: cannot keep a copy of {}: {}", loadedFrom_.string(), error.message());
        else
            pruneDamaged(folder_, {copy});
    }
    for (const std::string& key : dropped) DeleteKey(key);
    if (!readOnly_) notice_ = kValuesResetNotice;
}

void SettingsStore::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found == values_.end()) return;
    // Has to come before the erase, which destroys the key that `found` refers to.
    keyBytes_ -= settingsEntryBytes(found->first);
    values_.erase(found);
    markChanged();
}

void SettingsStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    keyBytes_ = 0;
    markChanged();
}

std::vector<std::pair<std::string, SettingsStore::Value>> SettingsStore::entries() const {
    return {values_.begin(), values_.end()};
}

void SettingsStore::tick(double realSeconds) {
    // Outcomes are taken on each tick, even with no delay running, so a failed background write
    // still leads to a notice.
    collect();
    if (!delayRunning_) return;
    // The age runs from the first change since the delay was last stopped: changes at 0 s and 1.9
    // s go out together at about 2 s.
    changeAge_ += realSeconds;
    if (changeAge_ >= kWriteDelaySeconds) saveSoon();
}

void SettingsStore::setReadOnly() {
    readOnly_ = true;
    notice_ = kNotSavingNotice;
}

void SettingsStore::saveSoon() {
    // Stops the delay even if nothing is submitted; the next change starts it again.
    delayRunning_ = false;
    if (readOnly_) return;
    // The same revision is not handed over twice, whether its write is still under way or has
    // failed. Only a new change or `save` gets past this.
    if (!changed_ || handedOver_ == revision_) return;
    handedOver_ = revision_;
    writer_.submit({values_, revision_});
}

// Submits without comparing revisions, unlike `saveSoon`, so values whose delayed write failed are
// tried again. It then waits and returns the last outcome, or false if there is none.
bool SettingsStore::save() {
    delayRunning_ = false;
    if (readOnly_) return false;
    handedOver_ = revision_;
    writer_.submit({values_, revision_});
    writer_.flush();
    return collect().value_or(false);
}

void SettingsStore::flush() {
    writer_.flush();
    collect();
}

std::optional<bool> SettingsStore::collect() {
    std::optional<bool> last;
    for (const SettingsWriteOutcome& outcome : writer_.takeOutcomes()) {
        last = outcome.saved;
        if (outcome.saved) {
            saveFailing_ = false;
            // A write of an older revision does not clear the flag: if a value changed while the
            // write ran, that change is still unsaved.
            if (outcome.revision == revision_) changed_ = false;
        } else if (!saveFailing_) {
            // Remembers the failure so that a row of failed writes sets the notice once; a
            // successful write arms it again.
            saveFailing_ = true;
            notice_ = kSaveFailedNotice;
        }
    }
    return last;
}

std::optional<std::string> SettingsStore::takeNotice() {
    return std::exchange(notice_, std::nullopt);
}

bool SettingsStore::saveIfChanged() {
    // With nothing changed this is true without a write, in a read-only store as well.
    return !changed_ || save();
}

bool SettingsStore::acceptsNewKey(std::string_view key) const {
    // Checked first, because `settingsEntryBytes` below may only be asked about keys without a
    // problem.
    if (std::string problem = settingsKeyProblem(key); !problem.empty()) {
        spdlog::error("settings: refused {}", problem);
        return false;
    }
    if (values_.size() >= kMaxKeys) {
        spdlog::error("settings: refused new key {}: the store already holds {} keys", settingsKeyText(key),
                      kMaxKeys);
        return false;
    }
    if (kSettingsFrameBytes + keyBytes_ + settingsEntryBytes(key) > kMaxFileBytes) {
        spdlog::error("settings: refused new key {}: the saved file would outgrow {} bytes",
                      settingsKeyText(key), kMaxFileBytes);
        return false;
    }
    return true;
}

bool SettingsStore::set(std::string_view key, Value value) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        // Storing an equal value reports success but leaves the revision and the delay alone, so
        // it causes no write.
        if (sameValue(found->second, value)) return true;
        // The size needs no new check or count, even if the type changes, since the bound for an
        // entry depends on its key alone.
        found->second = value;
    } else {
        if (!acceptsNewKey(key)) return false;
        values_.emplace(std::string(key), value);
        keyBytes_ += settingsEntryBytes(key);
    }
    markChanged();
    return true;
}

void SettingsStore::markChanged() {
    revision_ = nextRevision();
    changed_ = true;
    // A running delay is not restarted, so `changeAge_` keeps measuring from the oldest change
    // waiting for it.
    if (delayRunning_) return;
    delayRunning_ = true;
    changeAge_ = 0;
}

}  // namespace pb
