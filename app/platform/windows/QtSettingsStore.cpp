#include "platform/windows/QtSettingsStore.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "foundation/RuntimeError.h"
#include "system/FileAccess.h"

namespace kantibo {
namespace {

constexpr const char* kOrganisation = "Kantibo";
constexpr const char* kApplication = "Kantibo";

QString KeyOf(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + "/" + QString::fromStdString(key);
}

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

}  // namespace

QtSettingsStore::QtSettingsStore() { Open(UserSettingsFile()); }

QtSettingsStore::QtSettingsStore(const std::string& iniPath) { Open(iniPath); }

QtSettingsStore::~QtSettingsStore() = default;

void QtSettingsStore::Open(const std::string& path) {
    const PathKind kind = KindOfPath(path);
    if (kind == PathKind::Folder || kind == PathKind::Other) {
        refusedFile_ = path;
        return;
    }
    settings_ = std::make_unique<QSettings>(QFile::decodeName(QByteArray::fromStdString(path)), QSettings::IniFormat);
}

std::string QtSettingsStore::GetSetting(const std::string& section, const std::string& key) {
    if (!settings_) {
        auto found = inMemory_.find(section + "/" + key);
        return found == inMemory_.end() ? std::string() : found->second;
    }
    return settings_->value(KeyOf(section, key)).toString().toStdString();
}

void QtSettingsStore::SaveSetting(const std::string& section, const std::string& key, const std::string& value) {
    if (!settings_) {
        inMemory_[section + "/" + key] = value;
        return;
    }
    settings_->setValue(KeyOf(section, key), QString::fromStdString(value));
    settings_->sync();
    if (settings_->status() != QSettings::NoError) throw RuntimeError(kErrPathAccess);
}

}  // namespace kantibo
