#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/data/revision.h"
#include "engine/platform/settings_format.h"
#include "engine/platform/settings_rules.h"
#include "engine/platform/settings_writer.h"

namespace pb {

// Which file a load took the settings from.
enum class SettingsSource { None, Main, Backup };

struct SettingsLoadResult {
    SettingsSource source = SettingsSource::None;
    // One line per problem found, each naming the file; empty when the load was clean.
    std::vector<std::string> problems;
};

// The saved-settings store: a key-value map of ints and floats held in memory and persisted to
// `folder/settings.json`.
//
// A save never leaves the folder without a loadable copy: the new text goes to settings.json.tmp and is
// synced, the current settings.json gains a second name settings.json.bak (a hard link, so settings.json
// itself never stops existing), and only then is the temporary renamed over settings.json. A process
// killed or a power cut at any instant therefore leaves settings.json holding the old or the new
// settings, and settings.json.bak holding the previous ones.
//
// A damaged file is reported, renamed to settings.json.damaged-<unix time> (never deleted on the spot),
// and the backup is loaded instead. Only the newest few damaged files are kept. A FIFO, a device or a
// folder in the place of a file is refused without waiting on it and set aside in the same way. A file
// that cannot be read (its permissions) is left where it is; the next save sets it aside before the
// backup is replaced, so the backup that was loaded survives.
//
// The store is used from the main thread. Its writes run on a thread of their own (SettingsWriter):
// a save hands over a copy of the values, so the frame that makes it does not wait for the disk.
class SettingsStore {
public:
    using Value = SettingsValue;
    using LoadResult = SettingsLoadResult;

    static constexpr double kWriteDelaySeconds = 2.0;
    static constexpr std::size_t kMaxFileBytes = kSettingsMaxFileBytes;
    static constexpr std::size_t kMaxKeys = kSettingsMaxKeys;
    static constexpr std::size_t kMaxKeyBytes = kSettingsMaxKeyBytes;
    static constexpr std::size_t kMaxDamagedFiles = 4;

    explicit SettingsStore(std::filesystem::path folder);

    // Replaces what is in memory with the saved settings. A missing file is not a problem.
    LoadResult load();

    // A key keeps the type it was last set with: reading it as the other type gives the default.
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0) const;
    bool HasKey(std::string_view key) const;
    // The key's value whichever type it was set with (an int from `--set` counts as a number too),
    // or none when the key is absent.
    std::optional<float> GetNumber(std::string_view key) const;

    // Setting a value a key already holds is not a change, so callers may store every frame.
    // Keys that the file could not hold (over kMaxKeyBytes, not UTF-8, one key past kMaxKeys or past
    // what fits in kMaxFileBytes) and non-finite floats are refused with an error in the log, and false.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    // Sets every one of `values` or, when the store would refuse any of them (as SetInt and SetFloat
    // would), none: a batch such as the command line's is kept whole or not at all.
    bool SetAll(const std::vector<std::pair<std::string, Value>>& values);
    void DeleteKey(std::string_view key);

    // Holds what was loaded to the game's rules: a value out of its key's range is dropped (its
    // reader's default applies), a copy of the file as it was is kept aside as a damaged file, and
    // the player is told, as for a damaged file. A value of the other type that fits is converted.
    void enforce(const SettingsRules& rules);
    void DeleteAll();

    // Sorted by key.
    std::vector<std::pair<std::string, Value>> entries() const;

    // New at every change of what the store holds (a load included), so a reader that polls it can
    // read the values only when they changed.
    Revision revision() const { return revision_; }

    // Advances the delayed write by the real (unscaled) seconds since the previous tick, and takes the
    // outcomes of the writes that finished. The changes are handed to the writer once the oldest
    // unsaved one is kWriteDelaySeconds old, so a stream of changes cannot postpone the write for
    // ever. A failed delayed write is not repeated every frame: the next change or an explicit save
    // tries again.
    void tick(double realSeconds);

    // Hands the changes not yet handed over to the writer, without waiting for the disk.
    void saveSoon();
    // Writes now and returns once the file is on the disk, after any write under way: for what must
    // be saved before the game goes on. On failure the error is logged, false is returned and memory
    // is untouched; the changes stay unsaved, so the next save tries again.
    bool save();
    bool saveIfChanged();
    // From now on nothing is written, moved or set aside in the folder (another process owns it): the
    // values live in memory only, save() says false, and the player is told once.
    void setReadOnly();
    bool readOnly() const { return readOnly_; }
    // Waits for the writes handed over and takes their outcomes.
    void flush();
    // True until a write of the latest change is known to have reached the disk.
    bool hasUnsavedChanges() const { return changed_; }

    // A sentence for the player, once: the saved progress was damaged (after a load), or saving has
    // started failing (once until a save works again). Empty when there is nothing new to say.
    std::optional<std::string> takeNotice();

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path filePath() const;
    std::filesystem::path backupPath() const;

    static constexpr const char* kRestoredNotice =
        "Your saved progress was damaged: the last good copy has been restored.";
    static constexpr const char* kUnreadableNotice =
        "Your saved progress could not be read: the game starts afresh.";
    static constexpr const char* kValuesResetNotice =
        "Some of your saved progress was damaged and has been reset.";
    static constexpr const char* kNotSavingNotice =
        "The game is open in another window: nothing you do here will be saved.";
    static constexpr const char* kSaveFailedNotice =
        "Your progress cannot be saved right now. The game will keep trying.";

private:
    // What the finished writes tell: whether saving works, and whether the latest change is saved.
    // The outcome of the last of them; none when no write finished.
    std::optional<bool> collect();
    bool acceptsNewKey(std::string_view key) const;
    bool set(std::string_view key, Value value);
    void markChanged();

    std::filesystem::path folder_;
    // The file the values were loaded from, none when nothing was.
    std::filesystem::path loadedFrom_;
    SettingsValues values_;
    Revision revision_ = nextRevision();
    // Upper bound of the bytes the keys add to the file, so a store never grows past what load accepts.
    std::size_t keyBytes_ = 0;
    bool changed_ = false;
    bool delayRunning_ = false;
    double changeAge_ = 0;
    bool saveFailing_ = false;
    bool readOnly_ = false;
    Revision handedOver_ = kNoRevision;
    std::optional<std::string> notice_;
    // Last, so that it finishes its writes while the rest of the store is still there.
    SettingsWriter writer_;
};

}  // namespace pb
