/*
 * Pushes the logic's label, gauge, icon and cursor updates into the main window's controls, and
 * copies the file name, play progress and time onto the compact player whenever the registry has
 * that window. Most controls are looked up by object name on each call, through the window's
 * Control or inside the compact player, and a name that finds nothing or finds a widget of another
 * type is skipped silently. The level indicator, the two progress bars and the time label are
 * reached as window members, and the indicator and second bar are used without a null check, so
 * they must exist before these calls.
 */
#include "mainwindow/windows/MainWindowLabelsView.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QToolBar>
#include <cmath>

#include "foundation/ProgramFolder.h"
#include "mainwindow/windows/LevelIndicator.h"
#include "mainwindow/windows/ToolBarPictures.h"
#include "mainwindow/windows/frmKantibo.h"
#include "styles/windows/StyleIconPictures.h"

namespace kantibo {
namespace {

constexpr const char* kCompactPlayer = "frmminiKantibo";

// Null when the registry gives no compact player, or when that window has no child of this name
// and type.
template <class T>
T* CompactControl(frmKantibo& window, const char* name) {
    QWidget* compact = window.Registry().Get(kCompactPlayer);
    return compact ? compact->findChild<T*>(name) : nullptr;
}

}  // namespace

void MainWindowLabelsView::SetLabel(const char* name, const std::string& text) {
    // qobject_cast yields null for a missing control or one that is not a label, so the text is
    // dropped rather than set.
    if (auto* label = qobject_cast<QLabel*>(window_.Control(name))) label->setText(QString::fromStdString(text));
}

void MainWindowLabelsView::SetStatusText(const std::string& text) { SetLabel("lblStatus", text); }

void MainWindowLabelsView::SetFileNameText(const std::string& text) {
    SetLabel("lblFilename", text);
    // The file name appears twice: in the main window's lblFilename and in the compact player's
    // lblFile.
    if (auto* label = CompactControl<QLabel>(window_, "lblFile")) label->setText(QString::fromStdString(text));
}

void MainWindowLabelsView::SetInstStyleText(const std::string& text) { SetLabel("lblInstStyle", text); }
void MainWindowLabelsView::SetSongNameText(const std::string& text) { SetLabel("lblStyleName", text); }
void MainWindowLabelsView::SetCopyrightLabel(const std::string& text) { SetLabel("lblcopyright", text); }
void MainWindowLabelsView::SetVolStatusText(const std::string& text) { SetLabel("laVolStatus", text); }
void MainWindowLabelsView::SetWarningText(const std::string& text) { SetLabel("lblWarning", text); }

void MainWindowLabelsView::SetLevelIndicator(int level) { window_.hIndicator1_->setValue(level); }

void MainWindowLabelsView::SetLevelIndicatorZones(int below, int /*inside*/, int above) {
    // The middle zone's size is not used: the indicator takes only the below and above bounds.
    window_.hIndicator1_->setZones(below, above);
}

void MainWindowLabelsView::SetVolumeButtonPicture(int image) {
    auto* bar = qobject_cast<QToolBar*>(window_.Control("Viewbar"));
    if (!bar) return;
    // Every action on the Viewbar whose data is the string "Vol" gets the picture; with no such
    // action nothing changes.
    for (QAction* action : bar->actions())
        if (action->data().toString() == "Vol") action->setIcon(ToolBarIcon(image));
}

void MainWindowLabelsView::ShowIcon(const std::string& iconId) {
    auto* box = qobject_cast<QLabel*>(window_.Control("Picture2"));
    if (!box) return;
    // A style's icon is one of the program's own bitmaps, looked for among
    // its resources and then in the program folder; a file without an icon
    // shows NoIcon.bmp.
    // Only plain files are loaded: reading a pipe would wait for a writer.
    const auto loadFile = [&](QPixmap& into, const std::string& name) {
        const QString path = QString::fromStdString(JoinPath(window_.services_.programFolder, name));
        // isFile is false for a missing path or a folder, so load is tried only on a plain file,
        // and a failed load leaves the pixmap null.
        if (QFileInfo(path).isFile()) into.load(path);
    };
    QPixmap picture = StyleIconPicture(iconId);
    // An id the resources lack is tried as a file in the program folder; an empty id skips that
    // step and goes straight to NoIcon.bmp.
    if (picture.isNull() && !iconId.empty()) loadFile(picture, iconId);
    if (picture.isNull()) loadFile(picture, "NoIcon.bmp");
    // If NoIcon.bmp cannot be loaded either, the null pixmap leaves the box empty.
    box->setPixmap(picture);
}

void MainWindowLabelsView::SetPlayProgress(int value, double maximum) {
    QProgressBar* bars[] = {window_.progressBar1_, CompactControl<QProgressBar>(window_, "ProgressBar1")};
    for (QProgressBar* bar : bars) {
        if (!bar) continue;
        // A negative maximum keeps the bar's current range; otherwise the maximum is rounded, so
        // 99.5 becomes 100.
        if (maximum >= 0) bar->setMaximum(static_cast<int>(std::lround(maximum)));
        // Out-of-range values are dropped, not clamped: with maximum 100, a value of 101 leaves
        // the bar where it was.
        if (value >= bar->minimum() && value <= bar->maximum()) bar->setValue(value);
    }
}

void MainWindowLabelsView::SetProgress2(int value) {
    // Same range rule as the play progress, but this bar has no twin on the compact player.
    if (value >= window_.progressBar2_->minimum() && value <= window_.progressBar2_->maximum())
        window_.progressBar2_->setValue(value);
}

void MainWindowLabelsView::SetTimeText(const std::string& text, int fontSize) {
    QLabel* labels[] = {window_.lblTime_, CompactControl<QLabel>(window_, "lblTime")};
    for (QLabel* label : labels) {
        if (!label) continue;
        QFont font = label->font();
        // A size of zero or below keeps the label's current point size; the font is set back
        // either way.
        if (fontSize > 0) font.setPointSize(fontSize);
        label->setFont(font);
        label->setText(QString::fromStdString(text));
    }
}

void MainWindowLabelsView::EnableVolumeControls(bool enabled) {
    // Frame2 is enabled or disabled together with the three buttons; names not found are skipped.
    for (const char* name : {"cmdVolChange", "cmdAutoVol", "cmdAutoVolMix", "Frame2"})
        if (QWidget* control = window_.Control(name)) control->setEnabled(enabled);
}

void MainWindowLabelsView::SetPlayListFileText(const std::string& text) { SetLabel("lblPlayList", text); }

void MainWindowLabelsView::SetHideFileDetails(bool hide) {
    if (window_.mnuHideFileDetails_) window_.mnuHideFileDetails_->setChecked(hide);
}

void MainWindowLabelsView::SetBusyCursor(bool busy) {
    // Nested commands each ask for the hourglass; only the outermost one
    // takes it away.
    if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void MainWindowLabelsView::ClearIcon() {
    // Leaves the box empty, unlike ShowIcon, which falls back to NoIcon.bmp.
    if (auto* box = qobject_cast<QLabel*>(window_.Control("Picture2"))) box->clear();
}

}  // namespace kantibo
