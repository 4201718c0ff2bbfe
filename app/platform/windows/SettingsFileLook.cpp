#include "platform/windows/SettingsFileLook.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryFile>

#include <cerrno>
#include <system_error>
#include <vector>

#include "system/FileAccess.h"
#include "system/WriteAccess.h"

namespace kantibo {
namespace {

SettingsFileLook Trouble(SettingsTrouble why, std::string place) {
    return {SettingsFileTrouble{why, std::move(place)}, {}};
}

// The library judges the bytes as it would judge the file, with nothing of
// the file in its cache: the copy is a file of its own.
SettingsFileLook JudgeBytes(const std::string& file, const std::vector<uint8_t>& bytes) {
    QTemporaryFile copy(QDir::tempPath() + "/kantibo-settings-XXXXXX.conf");
    const auto size = static_cast<qint64>(bytes.size());
    if (!copy.open() || copy.write(reinterpret_cast<const char*>(bytes.data()), size) != size || !copy.flush())
        // Not judged is not to be written: the file may be damaged.
        return Trouble(SettingsTrouble::Unreadable, file);
    copy.close();
    const QSettings judge(copy.fileName(), QSettings::IniFormat);
    SettingsValues values = ValuesOf(judge);
    switch (judge.status()) {
    case QSettings::NoError: return {std::nullopt, std::move(values)};
    case QSettings::FormatError: return Trouble(SettingsTrouble::Damaged, file);
    case QSettings::AccessError: break;
    }
    return Trouble(SettingsTrouble::Unreadable, file);
}

}  // namespace

SettingsValues ValuesOf(const QSettings& settings) {
    SettingsValues values;
    for (const QString& key : settings.allKeys())
        if (!key.isEmpty()) values[key.toStdString()] = settings.value(key).toString().toStdString();
    return values;
}

std::optional<SettingsFileTrouble> TroubleOfPlace(const std::string& file) {
    switch (KindOfPath(file)) {
    case PathKind::Missing:
    case PathKind::PlainFile: return std::nullopt;
    case PathKind::Folder:
    case PathKind::Other: return SettingsFileTrouble{SettingsTrouble::NotAPlainFile, file};
    case PathKind::Unreachable: break;
    }
    if (std::optional<std::string> inTheWay = NoFolderOnTheWay(file))
        return SettingsFileTrouble{SettingsTrouble::NoFolder, *inTheWay};
    return SettingsFileTrouble{SettingsTrouble::Unreachable, file};
}

SettingsFileLook LookAtSettingsFile(const std::string& file) {
    if (std::optional<SettingsFileTrouble> trouble = TroubleOfPlace(file)) return {std::move(trouble), {}};
    std::vector<uint8_t> bytes;
    try {
        bytes = ReadFileBytes(file);
    } catch (const NotAPlainFile&) {
        return Trouble(SettingsTrouble::NotAPlainFile, file);
    } catch (const std::system_error& failed) {
        // Gone between the look and the read: as if looked at a moment later.
        if (failed.code().value() == ENOENT) return {};
        return Trouble(SettingsTrouble::Unreadable, file);
    }
    return JudgeBytes(file, bytes);
}

}  // namespace kantibo
