#include "platform/windows/QtSettingsStore.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "system/FileAccess.h"
#include "system/WriteAccess.h"

namespace kantibo {
namespace {

constexpr const char* kOrganisation = "Kantibo";
constexpr const char* kApplication = "Kantibo";

std::string KeyText(const std::string& section, const std::string& key) { return section + "/" + key; }

// The file QSettings keeps the user's settings in, found without opening
// it: a QSettings constructed reads its files at once. QSettings tells
// where it would keep a store of another name, and the probe's name puts
// every file it looks for under the settings file, as if that were a
// folder: whatever the settings file is, the probe's files cannot be
// reached through it and none is opened.
std::string UserSettingsFile() {
    const QString inside = QString("%1/%2.conf/probe").arg(kOrganisation, kApplication);
    const QSettings probe(QSettings::NativeFormat, QSettings::UserScope, inside, "probe");
    const QString probeFile = probe.fileName();  // <settings file>/probe/probe.conf
    return QFile::encodeName(QFileInfo(QFileInfo(probeFile).path()).path()).toStdString();
}

// Reading every key parses every section: a damaged one shows only then.
SettingsValues ValuesOf(const QSettings& settings) {
    SettingsValues values;
    for (const QString& key : settings.allKeys())
        values[key.toStdString()] = settings.value(key).toString().toStdString();
    return values;
}

}  // namespace

QtSettingsStore::QtSettingsStore() : file_(UserSettingsFile()) { Open(); }

QtSettingsStore::QtSettingsStore(const std::string& iniPath) : file_(iniPath) { Open(); }

QtSettingsStore::~QtSettingsStore() = default;

void QtSettingsStore::Open() {
    if (FindUnusableSettingsFile(file_)) return;
    switch (KindOfPath(file_)) {
    case PathKind::Folder:
    case PathKind::Other: KeepInMemory({SettingsTrouble::NotAPlainFile, file_}, {}); return;
    case PathKind::Unreachable:
        if (std::optional<std::string> inTheWay = NoFolderOnTheWay(file_))
            KeepInMemory({SettingsTrouble::NoFolder, *inTheWay}, {});
        else
            KeepInMemory({SettingsTrouble::Unreachable, file_}, {});
        return;
    case PathKind::Missing:
    case PathKind::PlainFile: break;
    }
    settings_ = std::make_unique<QSettings>(QFile::decodeName(QByteArray::fromStdString(file_)), QSettings::IniFormat);
    SettingsValues read = ValuesOf(*settings_);
    std::optional<SettingsTrouble> trouble;
    if (settings_->status() == QSettings::AccessError) trouble = SettingsTrouble::Unreadable;
    else if (settings_->status() == QSettings::FormatError) trouble = SettingsTrouble::Damaged;
    // Found now rather than at the first write, which may come as a window
    // closes: the user is told at the start.
    else if (!MayReplaceFile(file_)) trouble = SettingsTrouble::Unwritable;
    if (trouble) KeepInMemory({*trouble, file_}, std::move(read));
}

void QtSettingsStore::KeepInMemory(SettingsFileTrouble trouble, SettingsValues values) {
    // Whatever QSettings holds unwritten goes with it: it is never written.
    settings_.reset();
    RecordUnusableSettingsFile(file_, std::move(trouble), std::move(values));
}

bool QtSettingsStore::UsingFile() {
    if (!settings_) return false;
    if (!FindUnusableSettingsFile(file_)) return true;
    settings_.reset();
    return false;
}

std::optional<std::string> QtSettingsStore::RefusedFile() const {
    if (settings_ && !FindUnusableSettingsFile(file_)) return std::nullopt;
    return file_;
}

std::string QtSettingsStore::GetSetting(const std::string& section, const std::string& key) {
    if (UsingFile()) return settings_->value(QString::fromStdString(KeyText(section, key))).toString().toStdString();
    return UnusableSettingsValue(file_, KeyText(section, key)).value_or(std::string());
}

void QtSettingsStore::SaveSetting(const std::string& section, const std::string& key, const std::string& value) {
    if (UsingFile()) {
        settings_->setValue(QString::fromStdString(KeyText(section, key)), QString::fromStdString(value));
        settings_->sync();
        if (settings_->status() == QSettings::NoError) return;
        // QSettings keeps the value for its next write; the store keeps it
        // in memory instead, with all that was read.
        KeepInMemory({SettingsTrouble::Unwritable, file_}, ValuesOf(*settings_));
    }
    KeepUnusableSettingsValue(file_, KeyText(section, key), value);
}

}  // namespace kantibo
