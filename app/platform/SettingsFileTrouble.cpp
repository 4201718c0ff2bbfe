/*
 * Keeps one process-wide record, guarded by a mutex, of settings files found unusable and the
 * values held in memory for each. RecordUnusableSettingsFile adds a file and, when a
 * SettingsNotKeptNotice is alive, tells the user at once. A notice created later tells about its
 * own file if it was recorded but not yet told. Each notice saves the one it replaced in
 * previous_, and puts it back when it goes, if it is still current.
 */
#include "platform/SettingsFileTrouble.h"

#include <mutex>
#include <utility>

namespace kantibo {
namespace {

struct Recorded {
    UnusableSettingsFile file;
    // Set once the user has been told about this file, so no second message is given.
    bool told = false;
};

// The run's record: stores of every window share it.
struct Record {
    std::mutex lock;
    std::map<std::string, Recorded> files;
    // The most recently created notice, or null when none was made.
    SettingsNotKeptNotice* notice = nullptr;
};

Record& TheRecord() {
    // Built on first use and shared by every caller for the rest of the run.
    static Record record;
    return record;
}

}  // namespace

std::string SettingsNotKeptText(const SettingsFileTrouble& trouble) {
    const std::string file = "The settings file " + trouble.place;
    const std::string notReadOrKept = ": settings cannot be read or kept in this run.";
    switch (trouble.why) {
    case SettingsTrouble::NotAPlainFile: return file + " is not a plain file" + notReadOrKept;
    case SettingsTrouble::NoFolder: return "The settings folder " + trouble.place + " is not a folder" + notReadOrKept;
    case SettingsTrouble::Unreachable: return file + " cannot be reached" + notReadOrKept;
    case SettingsTrouble::Unreadable: return file + " cannot be read" + notReadOrKept;
    case SettingsTrouble::Damaged: return file + " is damaged and is left as it is" + notReadOrKept;
    case SettingsTrouble::Unwritable: return file + " cannot be written: settings cannot be kept in this run.";
    }
    // Reached only for a value outside the enumeration.
    return file + notReadOrKept;
}

std::optional<UnusableSettingsFile> FindUnusableSettingsFile(const std::string& file) {
    Record& record = TheRecord();
    const std::lock_guard<std::mutex> held(record.lock);
    auto found = record.files.find(file);
    if (found == record.files.end()) return std::nullopt;
    return found->second.file;
}

void KeepUnusableSettingsValue(const std::string& file, const std::string& key, const std::string& value) {
    Record& record = TheRecord();
    const std::lock_guard<std::mutex> held(record.lock);
    auto found = record.files.find(file);
    // Values are kept only for files already recorded; for a usable file the call does nothing.
    if (found != record.files.end()) found->second.file.values[key] = value;
}

std::optional<std::string> UnusableSettingsValue(const std::string& file, const std::string& key) {
    Record& record = TheRecord();
    const std::lock_guard<std::mutex> held(record.lock);
    auto found = record.files.find(file);
    if (found == record.files.end()) return std::nullopt;
    auto value = found->second.file.values.find(key);
    // A missing key gives "", while a missing file gives nullopt.
    return value == found->second.file.values.end() ? std::string() : value->second;
}

UnusableSettingsFile RecordUnusableSettingsFile(const std::string& file, SettingsFileTrouble trouble,
                                                SettingsValues values) {
    Record& record = TheRecord();
    SettingsNotKeptNotice::Tell tell;
    UnusableSettingsFile held;
    {
        const std::lock_guard<std::mutex> locked(record.lock);
        // try_emplace leaves an existing entry untouched, so the first trouble and values stay and
        // later calls get that record back.
        auto [entry, added] = record.files.try_emplace(file, Recorded{{std::move(trouble), std::move(values)}});
        held = entry->second.file;
        // A repeat recording is not told again; a recording made with no notice alive stays untold
        // until a notice for that file is created.
        if (!added || !record.notice) return held;
        entry->second.told = true;
        // The callback is copied under the lock so it can run after the lock is released.
        tell = record.notice->tell_;
    }
    // Outside the lock: the message box runs events, and a store may be
    // used meanwhile.
    tell(SettingsNotKeptText(held.trouble));
    return held;
}

SettingsNotKeptNotice::SettingsNotKeptNotice(const std::string& file, Tell tell) : tell_(std::move(tell)) {
    Record& record = TheRecord();
    std::optional<SettingsFileTrouble> untold;
    {
        const std::lock_guard<std::mutex> locked(record.lock);
        // This notice becomes the current one; the one it replaces is saved to restore later.
        previous_ = std::exchange(record.notice, this);
        auto found = record.files.find(file);
        // Only this notice's own file is told here; other untold files wait for their own notice.
        if (found != record.files.end() && !found->second.told) {
            found->second.told = true;
            untold = found->second.file.trouble;
        }
    }
    // Told outside the lock, for the same reason as in RecordUnusableSettingsFile.
    if (untold) tell_(SettingsNotKeptText(*untold));
}

SettingsNotKeptNotice::~SettingsNotKeptNotice() {
    Record& record = TheRecord();
    const std::lock_guard<std::mutex> locked(record.lock);
    // The saved notice is restored only when this notice is still the current one.
    if (record.notice == this) record.notice = previous_;
}

}  // namespace kantibo
