#pragma once

#include <QMainWindow>
#include <array>

#include "foundation/ImageListeners.h"
#include "events/LyricGrid.h"
#include "events/windows/EventWindowServices.h"
#include "events/windows/WindowDrag.h"

class QAction;
class QCheckBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace kantibo {

// The lyric view: the lyric grid with every setting it reads, the karaoke
// and XF-chord conversions of the loaded file, the text export and the
// printout.
class frmLyricView : public QMainWindow {
    Q_OBJECT
public:
    explicit frmLyricView(EventWindowServices services, QWidget* parent = nullptr);

    // The view bar's presets, applied before the window shows: "Chords"
    // ticks the XF chords and takes one slot per beat, "Text" takes the
    // "Lyrics" layout from the song's start with the text events shown.
    Q_INVOKABLE void Preset(const QString& key);

    void UpdateLyrics();
    void cmdKarToMid_Click();
    void cmdXFToLyric_Click();
    void mnuFont_Click();
    void mnuLines_Click();
    void mnuTextFile_Click();
    void mnuAdjust_Click();
    void mnuPrint_Click();

    LyricGridSettings Settings() const;
    const LyricGrid& grid() const { return grid_; }
    QTableWidget* list() const { return listView1_; }
    double linesPerPage() const { return linesPerPage_; }
    const QFont& printFont() const { return printFont_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void BuildMenus();
    void ShowGrid();
    void ShowRestoredFile();
    void FitColumns(bool useHeaders);
    void txtFontSize_Change(int points);

    EventWindowServices services_;
    std::array<QRadioButton*, 5> optResolution_{};
    QCheckBox* chkLyrics_ = nullptr;
    QCheckBox* chkChords_ = nullptr;
    QCheckBox* chkSysexChords_ = nullptr;
    QCheckBox* chkText2_ = nullptr;
    QSpinBox* txtFontSize_ = nullptr;
    QPushButton* cmdKarToMid_ = nullptr;
    QPushButton* cmdXFToLyric_ = nullptr;
    QCheckBox* chkToC_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    QTableWidget* listView1_ = nullptr;
    QAction* mnuRelative_ = nullptr;
    QAction* mnuGrid_ = nullptr;
    QAction* mnuNoHeaders_ = nullptr;
    QAction* mnuMeasures_ = nullptr;
    QAction* mnuBars_ = nullptr;
    LyricGrid grid_;
    QFont printFont_;
    double linesPerPage_ = 41;
    bool loading_ = true;
    ImageListening restored_;
};

}  // namespace kantibo
