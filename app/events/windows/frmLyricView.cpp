/*
 * The lyric grid window. Controls and menus built in BuildControls and BuildMenus feed Settings,
 * and changes to the grid's settings call UpdateLyrics, which rebuilds grid_ from the loaded song
 * and redraws the table in ShowGrid. loading_ blocks those rebuilds until the constructor has set
 * every control, then one rebuild runs. The font spin box, the font dialog and the lines-per-page
 * box also set printFont_ and linesPerPage_, which the printout reads along with the table's cells
 * through ItemViewListSource. A restore of the song image reaches ShowRestoredFile through
 * restored_.
 */
#include "events/windows/frmLyricView.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "platform/DelimitedFile.h"
#include "foundation/FormPosition.h"
#include "foundation/ProgramFolder.h"
#include "foundation/ReportErrors.h"
#include "platform/windows/FormPositionWindow.h"
#include "events/windows/ItemViewListSource.h"
#include "platform/windows/ListViewPrinting.h"
#include "events/PrintedLines.h"

namespace kantibo {
namespace {

constexpr int kDesignWidthTwips = 11000;
constexpr int kDesignHeightTwips = 7000;
constexpr int kMinimumHeightTwips = 4500;
constexpr int kMeasureColumnTwips = 800;
// The same colours mark the chord check boxes and the chord rows of the grid.
const QColor kXfChordColour(255, 0, 0);
const QColor kSysexChordColour(0, 0, 255);

// Integer division drops any pixel remainder.
int Pixels(int twips) { return twips / kTwipsPerPixel; }

QFont DesignGridFont() {
    QFont font("Courier New");
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(9.75);
    font.setBold(true);
    return font;
}

}  // namespace

// restored_ is declared after services_, so services_.m already exists when the listener is
// attached.
frmLyricView::frmLyricView(EventWindowServices services, QWidget* parent)
    : QMainWindow(parent),
      services_(WithDefaultHooks(std::move(services))),
      restored_(services_.m.ImageRestored, [this] { ShowRestoredFile(); }) {
    setWindowTitle("Lyrics/Chords/Text");
    setObjectName("frmLyricView");
    DragByBackground(*this);
    BuildControls();
    BuildMenus();
    resize(Pixels(kDesignWidthTwips), Pixels(kDesignHeightTwips));
    setMinimumHeight(Pixels(kMinimumHeightTwips));

    // Saved positions are loaded only when a store exists and defaults are not asked for.
    if (services_.positions && !services_.restoreDefaultPositions())
        LoadFormPosition(*this, *services_.positions);
    printFont_ = QFont("Courier New");
    printFont_.setStyleHint(QFont::TypeWriter);
    printFont_.setPointSize(8);
    printFont_.setItalic(false);
    printFont_.setBold(true);
    linesPerPage_ = kDefaultLinesPerPage;
    // The spin box holds whole points, so the design font's 9.75 becomes 9. Calling the change
    // handler directly applies that size even when setValue emitted no change signal.
    txtFontSize_->setValue(static_cast<int>(std::floor(listView1_->font().pointSizeF())));
    txtFontSize_Change(txtFontSize_->value());
    // When the loaded file's XF chords are already lyrics, the conversion cannot be run again.
    if (services_.m.EditFlags[kFlagXfChordsToLyrics]) {
        cmdXFToLyric_->setEnabled(false);
        chkToC_->setEnabled(false);
    }
    // setChecked does not fire triggered, so restoring the saved grid and measure choices here
    // writes nothing back to the player settings.
    mnuGrid_->setChecked(services_.m.player.LyricGrid);
    listView1_->setShowGrid(services_.m.player.LyricGrid);
    mnuMeasures_->setChecked(services_.m.player.LyricMeasures);
    // Until here, every toggled signal fired while building and setting controls reached
    // UpdateLyrics and returned at once; this call builds the grid once with all settings in
    // place.
    loading_ = false;
    UpdateLyrics();
}

void frmLyricView::BuildControls() {
    auto* central = new QWidget(this);
    setCentralWidget(central);

    auto* frame2 = new QGroupBox("Sync To", central);
    frame2->setObjectName("Frame2");
    auto* syncLayout = new QHBoxLayout(frame2);
    const char* captions[] = {"Option1", "Lyrics", "", "", "Beat"};
    const char* tips[] = {"", "Display lyrics in normal format", "", "", "Space lyrics according to beat"};
    // All five options exist so that Settings and Preset can address them by index, but only 1 and
    // 4 are shown.
    for (int i = 0; i < 5; ++i) {
        auto* option = new QRadioButton(captions[i], frame2);
        option->setObjectName(QString("optResolution%1").arg(i));
        option->setToolTip(tips[i]);
        option->setVisible(i == 1 || i == 4);
        syncLayout->addWidget(option);
        optResolution_[static_cast<size_t>(i)] = option;
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            // A switch toggles two buttons, and only the one turned on rebuilds, so each switch
            // builds the grid once.
            if (on) UpdateLyrics();
        });
    }
    optResolution_[1]->setChecked(true);

    auto* frame1 = new QGroupBox("View", central);
    frame1->setObjectName("Frame1");
    auto* viewLayout = new QHBoxLayout(frame1);
    auto addCheck = [&](const char* name, const char* caption, const char* tip, QColor colour) {
        auto* box = new QCheckBox(caption, frame1);
        box->setObjectName(name);
        box->setToolTip(tip);
        // An invalid colour, as passed by the empty braces below, leaves the caption in the
        // default colour.
        if (colour.isValid()) box->setStyleSheet(QString("color: %1;").arg(colour.name()));
        viewLayout->addWidget(box);
        connect(box, &QCheckBox::toggled, this, [this] { UpdateLyrics(); });
        return box;
    };
    chkLyrics_ = addCheck("chkLyrics", "Lyrics", "Show Lyric Events", {});
    chkChords_ = addCheck("chkChords", " XF Chords", "Show Yamaha XF Chord Events", kXfChordColour);
    chkSysexChords_ = addCheck("chkSysexChords", "Sysex Chords", "Show Chords in sysex format", kSysexChordColour);
    chkText2_ = addCheck("chkText2", "Text", "Show Kar lyrics and other text events", {});
    chkLyrics_->setChecked(true);

    auto* frame3 = new QGroupBox("FontSize", central);
    frame3->setObjectName("Frame3");
    auto* sizeLayout = new QHBoxLayout(frame3);
    txtFontSize_ = new QSpinBox(frame3);
    txtFontSize_->setObjectName("txtFontSize");
    // Sizes outside 8 to 32 points cannot be entered here; the font dialog allows up to 80.
    txtFontSize_->setRange(8, 32);
    sizeLayout->addWidget(txtFontSize_);
    connect(txtFontSize_, &QSpinBox::valueChanged, this, &frmLyricView::txtFontSize_Change);

    auto* frame4 = new QGroupBox("Conversions", central);
    frame4->setObjectName("Frame4");
    auto* convertLayout = new QHBoxLayout(frame4);
    cmdKarToMid_ = new QPushButton("&Kar to Mid", frame4);
    cmdKarToMid_->setObjectName("cmdKarToMid");
    cmdKarToMid_->setToolTip("Convert Kar (Text) events to Lyric events ");
    cmdXFToLyric_ = new QPushButton("&XF Chords to Lyrics", frame4);
    cmdXFToLyric_->setObjectName("cmdXFToLyric");
    cmdXFToLyric_->setToolTip("Convert XF chord event to Lyric Events");
    chkToC_ = new QCheckBox("&Convert to Key C", frame4);
    chkToC_->setObjectName("chkToC");
    chkToC_->setToolTip("Transpose chords to the kay of C");
    convertLayout->addWidget(cmdKarToMid_);
    convertLayout->addWidget(cmdXFToLyric_);
    convertLayout->addWidget(chkToC_);
    connect(cmdKarToMid_, &QPushButton::clicked, this, &frmLyricView::cmdKarToMid_Click);
    connect(cmdXFToLyric_, &QPushButton::clicked, this, &frmLyricView::cmdXFToLyric_Click);

    cmdClose_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), "Close", central);
    cmdClose_->setObjectName("cmdClose");
    cmdClose_->setToolTip("Exit this window");
    connect(cmdClose_, &QPushButton::clicked, this, &QWidget::close);

    listView1_ = new QTableWidget(central);
    listView1_->setObjectName("ListView1");
    listView1_->setToolTip("Display vs beat and measure");
    listView1_->setFont(DesignGridFont());
    // The header is hidden but still carries labels and widths, which the printout reads through
    // ItemViewListSource.
    listView1_->horizontalHeader()->setVisible(false);
    listView1_->verticalHeader()->setVisible(false);
    listView1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listView1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    listView1_->setWordWrap(false);

    auto* strip = new QHBoxLayout;
    strip->addWidget(frame2);
    strip->addWidget(frame1);
    strip->addWidget(frame3);
    strip->addWidget(frame4);
    strip->addStretch(1);
    strip->addWidget(cmdClose_, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout(central);
    column->addLayout(strip);
    column->addWidget(listView1_, 1);
    column->setContentsMargins(Pixels(330), 4, Pixels(330), Pixels(400) / 2);
}

void frmLyricView::BuildMenus() {
    QMenu* display = menuBar()->addMenu("LyricOptions");
    display->setObjectName("mnuDisplay");
    auto addItem = [&](const char* name, const char* caption, bool checkable, bool checked, bool visible) {
        QAction* action = display->addAction(caption);
        action->setObjectName(name);
        action->setCheckable(checkable);
        action->setChecked(checked);
        // Hidden items still hold their checked state, so Settings keeps reading mnuBars_ as
        // ticked.
        action->setVisible(visible);
        return action;
    };
    mnuRelative_ = addItem("mnuRelative", "Start when lyrics begin", true, true, true);
    mnuGrid_ = addItem("mnuGrid", "Show Gridlines", true, false, true);
    mnuNoHeaders_ = addItem("mnuNoHeaders", "No Beat Numbers", true, true, false);
    mnuMeasures_ = addItem("mnuMeasures", "Show Measure Numbers", true, false, true);
    QAction* font = addItem("mnuFont", "Select Font", false, false, true);
    QAction* adjust = addItem("mnuAdjust", "Adjust Widths to Text", false, false, false);
    mnuBars_ = addItem("mnuBars", "Show Vertical Bars", true, true, false);
    QAction* lines = addItem("mnuLines", "Adjust Lines per printed page", false, false, true);

    for (QAction* rebuild : {mnuRelative_, mnuBars_, mnuNoHeaders_})
        connect(rebuild, &QAction::triggered, this, [this] { UpdateLyrics(); });
    // triggered fires only on the user's choice, not on setChecked, so the constructor's restore
    // and Preset's unticking send nothing here. The grid choice is stored in the player settings,
    // where the next window's constructor reads it.
    connect(mnuGrid_, &QAction::triggered, this, [this](bool on) {
        listView1_->setShowGrid(on);
        services_.m.player.LyricGrid = on;
        UpdateLyrics();
    });
    connect(mnuMeasures_, &QAction::triggered, this, [this](bool on) {
        services_.m.player.LyricMeasures = on;
        UpdateLyrics();
    });
    connect(font, &QAction::triggered, this, &frmLyricView::mnuFont_Click);
    connect(adjust, &QAction::triggered, this, &frmLyricView::mnuAdjust_Click);
    connect(lines, &QAction::triggered, this, &frmLyricView::mnuLines_Click);

    QAction* textFile = menuBar()->addAction("SaveAs Text File");
    textFile->setObjectName("mnuTextFile");
    connect(textFile, &QAction::triggered, this, &frmLyricView::mnuTextFile_Click);
    QAction* print = menuBar()->addAction("Print");
    print->setObjectName("mnuPrint");
    connect(print, &QAction::triggered, this, &frmLyricView::mnuPrint_Click);
    QAction* exit = menuBar()->addAction("&Close");
    exit->setObjectName("mnuExit");
    connect(exit, &QAction::triggered, this, &QWidget::close);
}

LyricGridSettings frmLyricView::Settings() const {
    LyricGridSettings settings;
    // The layout is the index of the first ticked option from 1 to 4, or 0 when none is ticked.
    // The buttons share one group box and exclude each other, so at most one is ticked.
    settings.layout = 0;
    for (int i = 1; i <= 4; ++i)
        if (optResolution_[static_cast<size_t>(i)]->isChecked()) {
            settings.layout = i;
            break;
        }
    settings.showLyrics = chkLyrics_->isChecked();
    settings.showXfChords = chkChords_->isChecked();
    settings.showSysexChords = chkSysexChords_->isChecked();
    settings.showText = chkText2_->isChecked();
    settings.measureNumbers = mnuMeasures_->isChecked();
    settings.startAtFirstLyric = mnuRelative_->isChecked();
    settings.verticalBars = mnuBars_->isChecked();
    return settings;
}

void frmLyricView::Preset(const QString& key) {
    if (key == "Lyrics" || key == "Chords") {
        // The beat numbers go before the grid is laid out again.
        mnuNoHeaders_->setChecked(true);
        UpdateLyrics();
    }
    // For "Chords", ticking the check box and option 3 each rebuild through their toggled signals
    // whenever their state actually changes.
    if (key == "Chords") {
        chkChords_->setChecked(true);
        optResolution_[3]->setChecked(true);
    } else if (key == "Text") {
        optResolution_[1]->setChecked(true);
        // Unticking through setChecked sends no triggered signal, hence the explicit rebuild
        // before the text events are ticked.
        mnuRelative_->setChecked(false);
        UpdateLyrics();
        chkText2_->setChecked(true);
    }
}

void frmLyricView::UpdateLyrics() {
    if (loading_) return;
    // The namespace qualification calls the free function that builds the grid, not this member.
    grid_ = kantibo::UpdateLyrics(services_.m, services_.ui, Settings());
    ShowGrid();
}

void frmLyricView::ShowRestoredFile() {
    // A file put back from before its chords became lyrics can be converted again.
    const bool converted = services_.m.EditFlags[kFlagXfChordsToLyrics];
    cmdXFToLyric_->setEnabled(!converted);
    chkToC_->setEnabled(!converted);
    UpdateLyrics();
}

void frmLyricView::ShowGrid() {
    // Repaints are held off while every cell is recreated, then allowed again at once.
    listView1_->setUpdatesEnabled(false);
    listView1_->clear();
    // Column 0 holds each row's first text, so the slots sit in columns 1 to slotCount.
    listView1_->setColumnCount(grid_.slotCount + 1);
    listView1_->setRowCount(static_cast<int>(grid_.rows.size()));
    QStringList headers{QString::fromStdString(grid_.firstHeader)};
    // Only the first column has a header text; the slot headers are empty strings.
    for (int s = 0; s < grid_.slotCount; ++s) headers << QString();
    listView1_->setHorizontalHeaderLabels(headers);
    listView1_->setColumnWidth(0, Pixels(kMeasureColumnTwips));
    for (int s = 1; s <= grid_.slotCount; ++s) listView1_->setColumnWidth(s, Pixels(grid_.slotWidthTwips));
    for (size_t r = 0; r < grid_.rows.size(); ++r) {
        const LyricGridRow& row = grid_.rows[r];
        const int rowIndex = static_cast<int>(r);
        listView1_->setItem(rowIndex, 0, new QTableWidgetItem(QString::fromStdString(row.first)));
        QColor colour;
        if (row.kind == LyricRowKind::XfChords) colour = kXfChordColour;
        if (row.kind == LyricRowKind::SysexChords) colour = kSysexChordColour;
        for (size_t s = 0; s < row.cells.size(); ++s) {
            auto* item = new QTableWidgetItem(QString::fromStdString(row.cells[s]));
            if (colour.isValid()) item->setForeground(colour);
            listView1_->setItem(rowIndex, static_cast<int>(s) + 1, item);
        }
    }
    // Columns are fitted only for a complete grid; otherwise they keep the widths set above.
    if (grid_.complete) FitColumns(true);
    listView1_->setUpdatesEnabled(true);
}

void frmLyricView::FitColumns(bool useHeaders) {
    listView1_->resizeColumnsToContents();
    if (!useHeaders) return;
    const QFontMetrics metrics(listView1_->horizontalHeader()->font());
    for (int c = 0; c < listView1_->columnCount(); ++c) {
        const QTableWidgetItem* header = listView1_->horizontalHeaderItem(c);
        // Headers get 12 pixels of room beyond their text: a label 50 pixels wide keeps its column
        // at least 62 wide. A column without a header item is not widened here.
        const int headerWidth = header ? metrics.horizontalAdvance(header->text()) + 12 : 0;
        if (listView1_->columnWidth(c) < headerWidth) listView1_->setColumnWidth(c, headerWidth);
    }
}

void frmLyricView::txtFontSize_Change(int points) {
    QFont font = listView1_->font();
    font.setPointSize(points);
    listView1_->setFont(font);
    // Rows are four pixels taller than a line of the new font, and the printout's font follows the
    // same size.
    listView1_->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 4);
    printFont_.setPointSize(points);
    FitColumns(false);
}

void frmLyricView::cmdKarToMid_Click() {
    KantiboModule1& m = services_.m;
    // The user's KarToMid option is set only for this reread and put back afterwards, so the
    // conversion runs without changing the saved choice.
    const int16_t kept = m.options.KarToMid;
    m.options.KarToMid = 1;
    if (services_.rereadTables) services_.rereadTables(m, services_.ui);
    m.options.KarToMid = kept;
    UpdateLyrics();
}

void frmLyricView::cmdXFToLyric_Click() {
    if (services_.xfChordsToLyrics) services_.xfChordsToLyrics(services_.m, services_.ui, chkToC_->isChecked());
    if (services_.rereadTables) services_.rereadTables(services_.m, services_.ui);
    UpdateLyrics();
    // After conversion the controls stay off, matching the edit-flag check in the constructor and
    // in ShowRestoredFile.
    cmdXFToLyric_->setEnabled(false);
    chkToC_->setEnabled(false);
}

void frmLyricView::mnuFont_Click() {
    services_.ui.ShowMessage(
        "Only the default font will properly display the chord placement in the Sync'd to Lyrics display");
    auto chosen = services_.fontDialog(this, listView1_->font());
    if (!chosen) return;
    QFont font = listView1_->font();
    font.setFamily(chosen->family());
    // Only family, size (clamped to 8 to 80 points), weight and slant are taken from the dialog,
    // and the grid and the printout share the result.
    font.setPointSizeF(std::clamp(chosen->pointSizeF(), 8.0, 80.0));
    font.setBold(chosen->bold());
    font.setItalic(chosen->italic());
    listView1_->setFont(font);
    listView1_->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 4);
    printFont_ = font;
}

void frmLyricView::mnuLines_Click() {
    // The current value is handed over as the fallback for the answer.
    linesPerPage_ = LinesPerPageFromAnswer(services_.inputBox(this, kLinesPerPageTitle, kLinesPerPagePrompt, ""), linesPerPage_);
}

void frmLyricView::mnuAdjust_Click() { FitColumns(true); }

void frmLyricView::mnuTextFile_Click() {
    try {
        // The export always uses the "Lyrics" layout. When it is already ticked no toggled signal
        // comes, so the grid is rebuilt directly; otherwise ticking it rebuilds through the
        // signal. Either way grid_ is fresh before it becomes text.
        if (optResolution_[1]->isChecked()) UpdateLyrics();
        else optResolution_[1]->setChecked(true);
        const KantiboModule1& m = services_.m;
        // The title names the loaded song, whatever file the last dialog chose.
        const std::string text = LyricGridText(grid_, FileNameOf(m.file.CurrentFile), m.song);
        // Without a dialog service nothing is saved.
        if (services_.dialogs) SaveDelimitedFile(services_.ui, *services_.dialogs, m.file.CurrentFile, text);
    } catch (const std::exception& error) {
        ReportErrors(services_.ui, error, "mnuTextFile");
    }
}

void frmLyricView::mnuPrint_Click() {
    ListPrintSettings settings;
    settings.fontName = printFont_.family();
    settings.fontSize = static_cast<float>(printFont_.pointSizeF());
    settings.fontBold = printFont_.bold();
    settings.fontItalic = printFont_.italic();
    settings.linesPerPage = WholeLinesPerPage(linesPerPage_);
    settings.orientation = 1;
    settings.titleFontName = printFont_.family();
    settings.title = QString::fromStdString(FileNameOf(services_.m.file.CurrentFile));
    settings.grid = mnuGrid_->isChecked() ? 1 : 0;
    // The source reads the table as it now stands, including the hidden header's labels and
    // widths.
    auto source = std::make_shared<ItemViewListSource>(*listView1_, *listView1_->horizontalHeader());
    if (auto failure = PrintListView(source, settings))
        services_.ui.ShowMessage(PrintFailureMessage(*failure).toStdString());
}

void frmLyricView::closeEvent(QCloseEvent* event) {
    // The position is saved before the services unload the window.
    if (services_.positions) SaveFormPosition(*this, *services_.positions);
    event->accept();
    services_.unload(this);
}

}  // namespace kantibo
