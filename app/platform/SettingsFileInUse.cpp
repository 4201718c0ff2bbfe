#include "platform/SettingsFileInUse.h"

#include <map>
#include <mutex>

namespace kantibo {
namespace {

// The run's: stores of every window share it, and it outlives them, as the
// settings library's cache of the file does.
struct Record {
    std::mutex lock;
    std::map<std::string, SettingsFileInUse> files;
};

Record& TheRecord() {
    static Record record;
    return record;
}

}  // namespace

std::optional<SettingsFileInUse> FindSettingsFileInUse(const std::string& file) {
    Record& record = TheRecord();
    const std::lock_guard<std::mutex> held(record.lock);
    auto found = record.files.find(file);
    if (found == record.files.end()) return std::nullopt;
    return found->second;
}

void RecordSettingsFileInUse(const std::string& file, SettingsFileInUse seen) {
    Record& record = TheRecord();
    const std::lock_guard<std::mutex> held(record.lock);
    record.files[file] = std::move(seen);
}

}  // namespace kantibo
