#include "platform/windows/QtSettingsStore.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "platform/SettingsFileInUse.h"
#include "platform/windows/SettingsFileLook.h"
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

std::unique_ptr<QSettings> SettingsOn(const std::string& file) {
    return std::make_unique<QSettings>(QFile::decodeName(QByteArray::fromStdString(file)), QSettings::IniFormat);
}

SettingsValues ValuesInUse(const std::string& file) {
    std::optional<SettingsFileInUse> seen = FindSettingsFileInUse(file);
    return seen ? std::move(seen->values) : SettingsValues();
}

}  // namespace

QtSettingsStore::QtSettingsStore() : file_(UserSettingsFile()) { Open(); }

QtSettingsStore::QtSettingsStore(const std::string& iniPath) : file_(iniPath) { Open(); }

QtSettingsStore::~QtSettingsStore() = default;

void QtSettingsStore::Open() {
    if (FindUnusableSettingsFile(file_)) return;
    if (std::optional<SettingsFileTrouble> trouble = TroubleOfPlace(file_)) {
        KeepInMemory(std::move(*trouble), ValuesInUse(file_));
        return;
    }
    if (!FindSettingsFileInUse(file_)) {
        OpenFirst();
        return;
    }
    // Used before in this run: QSettings takes a changed file into its
    // cache as it is made, so the file is looked at first.
    if (!StillUsable(Use::Read)) return;
    settings_ = SettingsOn(file_);
    if (!MayReplaceFile(file_)) KeepInMemory({SettingsTrouble::Unwritable, file_}, ValuesInUse(file_));
}

void QtSettingsStore::OpenFirst() {
    // Taken before the read: a change while it reads shows at the next look.
    const std::optional<FileStamp> stamp = StampOf(file_);
    settings_ = SettingsOn(file_);
    SettingsValues read = ValuesOf(*settings_);
    std::optional<SettingsTrouble> trouble;
    if (settings_->status() == QSettings::AccessError) trouble = SettingsTrouble::Unreadable;
    else if (settings_->status() == QSettings::FormatError) trouble = SettingsTrouble::Damaged;
    // Found now rather than at the first write, which may come as a window
    // closes: the user is told at the start.
    else if (!MayReplaceFile(file_)) trouble = SettingsTrouble::Unwritable;
    if (trouble) {
        KeepInMemory({*trouble, file_}, std::move(read));
        return;
    }
    RecordSettingsFileInUse(file_, {stamp, std::move(read)});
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

bool QtSettingsStore::StillUsable(Use use) {
    std::optional<SettingsFileInUse> seen = FindSettingsFileInUse(file_);
    const std::optional<FileStamp> now = StampOf(file_);
    if (seen && seen->stamp == now) return true;
    SettingsFileLook look = LookAtSettingsFile(file_);
    if (!look.trouble) {
        // Other settings text, the user's own edit say: the run goes on
        // with it, as QSettings does, which takes it in at the next write.
        RecordSettingsFileInUse(file_, {now, std::move(look.values)});
        return true;
    }
    const SettingsTrouble why = look.trouble->why;
    if (why == SettingsTrouble::NoFolder || why == SettingsTrouble::Unreachable) {
        // What was read still holds for reading; a write cannot wait for
        // the way to the file to come back.
        if (use == Use::Read) return true;
        look.trouble = SettingsFileTrouble{SettingsTrouble::Unwritable, file_};
    }
    KeepInMemory(std::move(*look.trouble), seen ? std::move(seen->values) : SettingsValues());
    return false;
}

std::optional<std::string> QtSettingsStore::RefusedFile() const {
    if (settings_ && !FindUnusableSettingsFile(file_)) return std::nullopt;
    return file_;
}

std::string QtSettingsStore::GetSetting(const std::string& section, const std::string& key) {
    const std::string name = KeyText(section, key);
    // Answered from the run's copy, not from QSettings' cache: QSettings
    // may have re-read the file into it, whatever it found.
    if (UsingFile() && StillUsable(Use::Read)) {
        const SettingsValues values = ValuesInUse(file_);
        auto found = values.find(name);
        return found == values.end() ? std::string() : found->second;
    }
    return UnusableSettingsValue(file_, name).value_or(std::string());
}

void QtSettingsStore::SaveSetting(const std::string& section, const std::string& key, const std::string& value) {
    const std::string name = KeyText(section, key);
    if (UsingFile() && StillUsable(Use::Write)) {
        settings_->setValue(QString::fromStdString(name), QString::fromStdString(value));
        settings_->sync();
        // The sync QSettings would run again from the event loop re-reads
        // the file if it changed meanwhile, behind the run's back, and may
        // open a pipe put in its place.
        QCoreApplication::removePostedEvents(settings_.get(), QEvent::UpdateRequest);
        if (settings_->status() == QSettings::NoError) {
            RecordSettingsFileInUse(file_, {StampOf(file_), ValuesOf(*settings_)});
            return;
        }
        // QSettings keeps the value for its next write; the store keeps it
        // in memory instead, with all the run had.
        KeepInMemory({SettingsTrouble::Unwritable, file_}, ValuesInUse(file_));
    }
    KeepUnusableSettingsValue(file_, name, value);
}

}  // namespace kantibo
