/*
 * Carries the UiPort's display calls onto the main window and the compact player, turning texts
 * from Windows-1252 bytes into QStrings, and reads and rewrites the play list through the window's
 * PlayList. Message boxes are passed on to the injected port. Play-list rows cross this interface
 * numbered from 1 and become the list's indexes from 0 here. Labels are found by object name on
 * each call and skipped when absent; the level indicator, progress bars and hide-details action
 * are reached as window members. Form unloading and the OTS chooser go through the window's
 * registry.
 */
#include "mainwindow/windows/MainWindowUiPort.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QToolBar>
#include <cmath>

#include "core/ProgramFolder.h"
#include "mainwindow/windows/LevelIndicator.h"
#include "mainwindow/windows/ToolBarPictures.h"
#include "mainwindow/windows/frmKantibo.h"
#include "platform/windows/Windows1252.h"
#include "styles/windows/StyleIconPictures.h"

namespace kantibo {
namespace {

constexpr const char* kCompactPlayer = "frmminiKantibo";

// Null when the registry gives no compact player, or when it has no child of this name and type.
template <class T>
T* CompactControl(frmKantibo& window, const char* name) {
    QWidget* compact = window.Registry().Get(kCompactPlayer);
    return compact ? compact->findChild<T*>(name) : nullptr;
}

}  // namespace

void MainWindowUiPort::SetLabel(const char* name, const std::string& text) {
    // FromWindows1252 reads the bytes as that code page, so bytes above 127 show as its
    // characters; a missing control or one that is not a label is skipped.
    if (auto* label = qobject_cast<QLabel*>(window_.Control(name))) label->setText(FromWindows1252(text));
}

void MainWindowUiPort::SetStatusText(const std::string& text) { SetLabel("lblStatus", text); }

void MainWindowUiPort::SetFileNameText(const std::string& text) {
    SetLabel("lblFilename", text);
    if (auto* label = CompactControl<QLabel>(window_, "lblFile")) label->setText(FromWindows1252(text));
}

void MainWindowUiPort::SetInstStyleText(const std::string& text) { SetLabel("lblInstStyle", text); }
void MainWindowUiPort::SetSongNameText(const std::string& text) { SetLabel("lblStyleName", text); }
void MainWindowUiPort::SetCopyrightLabel(const std::string& text) { SetLabel("lblcopyright", text); }
void MainWindowUiPort::SetVolStatusText(const std::string& text) { SetLabel("laVolStatus", text); }
void MainWindowUiPort::SetWarningText(const std::string& text) { SetLabel("lblWarning", text); }

void MainWindowUiPort::SetLevelIndicator(int level) { window_.hIndicator1_->setValue(level); }

void MainWindowUiPort::SetLevelIndicatorZones(int below, int /*inside*/, int above) {
    window_.hIndicator1_->setZones(below, above);
}

void MainWindowUiPort::SetVolumeButtonPicture(int image) {
    auto* bar = qobject_cast<QToolBar*>(window_.Control("Viewbar"));
    if (!bar) return;
    for (QAction* action : bar->actions())
        if (action->data().toString() == "Vol") action->setIcon(ToolBarIcon(image));
}

void MainWindowUiPort::ShowIcon(const std::string& iconId) {
    auto* box = qobject_cast<QLabel*>(window_.Control("Picture2"));
    if (!box) return;
    // A style's icon is one of the program's own bitmaps, looked for among
    // its resources and then in the program folder; a file without an icon
    // shows NoIcon.bmp.
    QPixmap picture = StyleIconPicture(iconId);
    // An id the resources lack is loaded from the program folder; an empty id goes straight to
    // NoIcon.bmp, and if that fails too the null pixmap leaves the box empty.
    if (picture.isNull() && !iconId.empty())
        picture.load(QString::fromStdString(JoinPath(window_.services_.programFolder, iconId)));
    if (picture.isNull())
        picture.load(QString::fromStdString(JoinPath(window_.services_.programFolder, "NoIcon.bmp")));
    box->setPixmap(picture);
}

void MainWindowUiPort::SetPlayProgress(int value, double maximum) {
    QProgressBar* bars[] = {window_.progressBar1_, CompactControl<QProgressBar>(window_, "ProgressBar1")};
    for (QProgressBar* bar : bars) {
        if (!bar) continue;
        // A negative maximum keeps the old range; otherwise it is rounded, so 250.4 becomes 250.
        if (maximum >= 0) bar->setMaximum(static_cast<int>(std::lround(maximum)));
        // A value outside the range is dropped, not clamped, on each bar separately.
        if (value >= bar->minimum() && value <= bar->maximum()) bar->setValue(value);
    }
}

void MainWindowUiPort::SetProgress2(int value) {
    // Same range rule, applied to the main window's second bar only.
    if (value >= window_.progressBar2_->minimum() && value <= window_.progressBar2_->maximum())
        window_.progressBar2_->setValue(value);
}

void MainWindowUiPort::SetTimeText(const std::string& text, int fontSize) {
    QLabel* labels[] = {window_.lblTime_, CompactControl<QLabel>(window_, "lblTime")};
    for (QLabel* label : labels) {
        if (!label) continue;
        QFont font = label->font();
        // A size of zero or below keeps the current point size.
        if (fontSize > 0) font.setPointSize(fontSize);
        label->setFont(font);
        label->setText(FromWindows1252(text));
    }
}

void MainWindowUiPort::EnableVolumeControls(bool enabled) {
    for (const char* name : {"cmdVolChange", "cmdAutoVol", "cmdAutoVolMix", "Frame2"})
        if (QWidget* control = window_.Control(name)) control->setEnabled(enabled);
}

std::optional<int> MainWindowUiPort::SelectedPlayListRow() {
    auto selected = window_.playList().Selected();
    if (!selected) return std::nullopt;
    // The list counts its selection from 0 and this port from 1, so the first row comes back as 1;
    // no selection gives nullopt.
    return static_cast<int>(*selected) + 1;
}

int MainWindowUiPort::PlayListRowCount() { return static_cast<int>(window_.playList().Count()); }

// Reads the tick on the hide-details menu action.
bool MainWindowUiPort::HideFileDetails() { return window_.mnuHideFileDetails_->isChecked(); }

void MainWindowUiPort::SetPlayListRowDetails(int row, const std::vector<std::string>& subItems, bool red) {
    PlayList& list = window_.playList();
    // Rows outside 1 to Count are ignored; row 1 is the list's index 0.
    if (row < 1 || static_cast<size_t>(row) > list.Count()) return;
    // The row is copied, edited and written back whole with SetRow.
    PlayListRow updated = list.Row(static_cast<size_t>(row - 1));
    // Entry 0 of subItems is skipped and at most kPlayListSubItemCount entries after it are used;
    // an empty string keeps that column's text. Example: {"", "", "3:20"} for row 2 changes only
    // sub-item 2 of the list's second row.
    for (size_t k = 1; k < subItems.size() && k <= static_cast<size_t>(kPlayListSubItemCount); ++k)
        if (!subItems[k].empty()) updated.SubItem(static_cast<int>(k)).text = subItems[k];
    // Every call sets the file-name colour: red when asked, otherwise no colour of its own.
    updated.SubItem(kSubFileName).colour = red ? std::optional<uint32_t>(kPlayListRed) : std::nullopt;
    list.SetRow(static_cast<size_t>(row - 1), std::move(updated));
}

void MainWindowUiPort::SetPlayListFileText(const std::string& text) { SetLabel("lblPlayList", text); }

void MainWindowUiPort::SetHideFileDetails(bool hide) {
    // The tick is moved only when the action exists.
    if (window_.mnuHideFileDetails_) window_.mnuHideFileDetails_->setChecked(hide);
}

void MainWindowUiPort::SetBusyCursor(bool busy) {
    // Nested commands each ask for the hourglass; only the outermost one
    // takes it away.
    if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void MainWindowUiPort::ClearIcon() {
    // Leaves the box empty, unlike ShowIcon, which falls back to NoIcon.bmp.
    if (auto* box = qobject_cast<QLabel*>(window_.Control("Picture2"))) box->clear();
}

void MainWindowUiPort::UnloadViewForms() { window_.Registry().UnloadViewForms(); }

void MainWindowUiPort::ShowOtsChooser() { window_.Registry().Show("frmOTS"); }

}  // namespace kantibo
