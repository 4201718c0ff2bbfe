/*
 * A window that lists the loaded file's events as rows of a tree view over an EventListModel
 * filled by getMidiList, with menu commands to print, find, find next, copy and set the lines per
 * page. Three values of state carry between calls: sortOrder_ flips on each header click, and
 * findText_ and the 1-based findRow_ link a Find to the Find Next commands that follow it. When
 * the ImageRestored listener held in restored_ calls back, ShowRestoredFile refills the model and
 * resets all three as a new window would. The stored position is read when the window is built and
 * written back when it closes, just before services_.unload is called.
 */
#include "events/windows/frmMidiList.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>
#include <cmath>

#include "foundation/FormPosition.h"
#include "platform/windows/FormPositionWindow.h"
#include "events/PrintedLines.h"
#include "platform/windows/LocaleCellReaders.h"
#include "events/ListSearch.h"
#include "events/windows/EventListModel.h"
#include "events/windows/ItemViewListSource.h"
#include "foundation/ProgramFolder.h"
#include "platform/windows/ListViewPrinting.h"

namespace kantibo {
namespace {

// The window's size before any stored position applies; the constructor divides by kTwipsPerPixel,
// so 9570 by 7110 twips becomes 638 by 474 pixels.
constexpr int kDesignWidthTwips = 9570;
constexpr int kDesignHeightTwips = 7110;

const char* const kHelpText =
    "Click on the column header to sort. For example, to sort in the original time sequence, click on ID. Or to "
    "view all data by channel, click on the Channel header. To examine all sysex events, click on Type. To group by "
    "chord changes, Bank Select Events, Program Change Events, tempo,  etc, click on the Command header.";

}  // namespace

// services_ is declared before restored_, so it is already built when restored_ reads
// services_.m.ImageRestored in its initializer.
frmMidiList::frmMidiList(EventWindowServices services, QWidget* parent)
    : QMainWindow(parent),
      services_(WithDefaultHooks(std::move(services))),
      restored_(services_.m.ImageRestored, [this] { ShowRestoredFile(); }) {
    setWindowTitle("Kantibo MidiList");
    setObjectName("frmMidiList");
    DragByBackground(*this);
    auto* central = new QWidget(this);
    setCentralWidget(central);
    label1_ = new QLabel(central);
    label1_->setObjectName("Label1");
    label1_->setWordWrap(true);
    label1_->setFont(QFont("Arial", 8));
    label2_ = new QLabel("Drag a header to new location to change position. ", central);
    label2_->setObjectName("Label2");
    label2_->setFont(QFont("Arial", 8));
    cmdClose_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), "Close", central);
    cmdClose_->setObjectName("cmdClose");
    cmdClose_->setToolTip("Exit this window");
    listView1_ = new QTreeView(central);
    listView1_->setObjectName("ListView1");
    listView1_->setRootIsDecorated(false);
    listView1_->setUniformRowHeights(true);
    listView1_->setAllColumnsShowFocus(true);
    listView1_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    listView1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    listView1_->setFont(QFont("Arial", 9));
    listView1_->header()->setSectionsMovable(true);
    listView1_->header()->setSectionsClickable(true);
    listView1_->header()->setStretchLastSection(true);
    auto* status = new QStatusBar(this);
    status->setObjectName("StatusBar1");
    setStatusBar(status);

    auto* top = new QHBoxLayout;
    top->addWidget(label1_, 1);
    top->addWidget(cmdClose_, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout(central);
    column->addLayout(top);
    column->addWidget(label2_);
    column->addWidget(listView1_, 1);

    // addMenu puts a drop-down menu of actions on the menu bar, and addCommand puts one action
    // directly on the bar; both give each action an object name and connect it to its handler.
    struct MenuItem {
        const char* name;
        const char* caption;
        std::function<void()> handler;
    };
    auto addMenu = [this](const char* name, const char* caption, std::vector<MenuItem> items) {
        QMenu* menu = menuBar()->addMenu(caption);
        menu->setObjectName(name);
        for (auto& item : items) {
            QAction* action = menu->addAction(item.caption);
            action->setObjectName(item.name);
            connect(action, &QAction::triggered, this, item.handler);
        }
    };
    auto addCommand = [this](const char* name, const char* caption, std::function<void()> handler) {
        QAction* action = menuBar()->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, handler);
    };
    addCommand("mnuPrint", "&Print", [this] { mnuPrint_Click(); });
    addMenu("mnuFind", "Find",
            {{"mnuFindPartialMatch", "Partial Match", [this] { mnuFindPartialMatch_Click(); }},
             {"mnuFindExactMatch", "Exact match", [this] { mnuFindExactMatch_Click(); }}});
    addMenu("mnuFindNext", "Find Next",
            {{"mnuFindNextPartialMatch", "Partial Match", [this] { mnuFindNextPartialMatch_Click(); }},
             {"mnuFindNextExactMatch", "Exact Match", [this] { mnuFindNextExactMatch_Click(); }}});
    addCommand("mnuCopy", "Copy", [this] { mnuCopy_Click(); });
    addCommand("mnuLinesPerPage", "Adjust Lines Per Page ", [this] { mnuLinesPerPage_Click(); });
    addCommand("mnuExit", "&Close", [this] { close(); });
    connect(cmdClose_, &QPushButton::clicked, this, &QWidget::close);

    // The design size is set first, so a stored position replaces it unless no position store is
    // given or restoreDefaultPositions() returns true.
    resize(kDesignWidthTwips / kTwipsPerPixel, kDesignHeightTwips / kTwipsPerPixel);
    if (services_.positions && !services_.restoreDefaultPositions()) LoadFormPosition(*this, *services_.positions);

    model_ = new EventListModel(getMidiList(services_.m, services_.ui), this);
    listView1_->setModel(model_);
    // Each column starts at its width from the model's column table in twips; AutoSizeColumns then
    // widens it to fit its contents and header.
    for (int c = 0; c < kEventListColumns; ++c)
        listView1_->setColumnWidth(c, EventListModel::kColumns[c].widthTwips / kTwipsPerPixel);
    connect(listView1_->header(), &QHeaderView::sectionClicked, this, &frmMidiList::ListView1_ColumnClick);
    AutoSizeColumns();
    label1_->setText(kHelpText);
}

frmMidiList::~frmMidiList() = default;

void frmMidiList::ShowRestoredFile() {
    // The rows come back in the file's order, as in a window made now.
    model_->Reset(getMidiList(services_.m, services_.ui));
    // Setting 1 here means the next header click flips it to 0, as the first click does in a new
    // window; findRow_ = 1 restarts searching at the first row.
    sortOrder_ = 1;
    findRow_ = 1;
    AutoSizeColumns();
}

void frmMidiList::AutoSizeColumns() {
    // Contents and header alike; the view measures the rows it shows.
    for (int c = 0; c < kEventListColumns; ++c) {
        listView1_->resizeColumnToContents(c);
        // resizeColumnToContents can leave a column narrower than its header text, so the header's
        // size hint serves as the lowest width.
        const int header = listView1_->header()->sectionSizeHint(c);
        if (listView1_->columnWidth(c) < header) listView1_->setColumnWidth(c, header);
    }
}

int frmMidiList::selectedRow() const {
    const QModelIndexList rows = listView1_->selectionModel()->selectedRows();
    // selectedRows lists the rows in the order they were selected, so with several rows selected
    // this is the first one in that list, not the lowest one.
    return rows.isEmpty() ? 0 : rows.first().row() + 1;
}

// The wait cursor and the paused repainting are undone after the try block, so they are undone
// whether the sort succeeds or throws.
void frmMidiList::ListView1_ColumnClick(int column) {
    const QCursor previous = listView1_->cursor();
    listView1_->setCursor(Qt::WaitCursor);
    listView1_->setUpdatesEnabled(false);
    try {
        // This toggles 1 to 0 and 0 to 1; from the starting value of 1, the first click gives 0.
        sortOrder_ = (sortOrder_ + 1) % 2;
        // The column's tag picks how its cells compare, for example as text or as numbers.
        const ColumnSortKind kind = SortKindForTag(EventListModel::kColumns[column].tag);
        model_->SortByColumn(column, kind, LocaleCellReaders(), sortOrder_ == 1);
    } catch (const std::exception&) {
        // A sort that cannot finish leaves the rows as they were.
    }
    listView1_->setUpdatesEnabled(true);
    listView1_->setCursor(previous);
}

std::string frmMidiList::AskFindText() {
    // The last search text is offered as the default answer; a cancelled box gives no value and
    // clears findText_, and the Find Next commands then do nothing.
    auto answer = services_.inputBox(this, "Text Search", "Enter item to search for", findText_);
    findText_ = answer.value_or(std::string());
    return findText_;
}

void frmMidiList::SelectRow(int row) {
    // row is 1-based, so row 1 is model row 0. ClearAndSelect with Rows selects the whole row
    // alone, and NoUpdate moves the current index without changing that selection.
    const QModelIndex index = model_->index(row - 1, 0);
    listView1_->scrollTo(index);
    listView1_->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    listView1_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

// searchIndex is 1-based in both directions: it gives the first row to test and gets the matching
// row back. For example, after a hit on row 5, Find Next passes 6, so the search starts at model
// row 5; a hit at model row 7 stores 8. When nothing matches, searchIndex keeps its value.
void frmMidiList::searchList(const std::string& searchText, int& searchIndex) {
    if (searchText.empty()) return;
    listView1_->selectionModel()->clearSelection();
    const auto rows = static_cast<size_t>(model_->rowCount());
    const size_t start = static_cast<size_t>(std::max(searchIndex, 1) - 1);
    auto hit = FindRowBeginningWith(rows, kEventListColumns,
                                    [this](size_t row, int column) { return model_->Cell(row, column); }, searchText,
                                    start);
    if (!hit) {
        statusBar()->showMessage("No Match Found");
        return;
    }
    searchIndex = static_cast<int>(*hit) + 1;
    SelectRow(searchIndex);
}

// Same 1-based contract as searchList, but an empty model returns silently and a start past the
// last row reports no match. It does not return early on empty text, which searchList does.
void frmMidiList::findPartialMatches(const std::string& searchText, int& searchIndex) {
    const int rows = model_->rowCount();
    if (rows == 0) return;
    if (searchIndex > rows) {
        statusBar()->showMessage("No Match Found");
        return;
    }
    listView1_->selectionModel()->clearSelection();
    auto hit = FindRowContaining(static_cast<size_t>(rows), kEventListColumns,
                                 [this](size_t row, int column) { return model_->Cell(row, column); }, searchText,
                                 static_cast<size_t>(std::max(searchIndex, 1) - 1));
    if (!hit) {
        statusBar()->showMessage("No Match Found");
        return;
    }
    searchIndex = static_cast<int>(*hit) + 1;
    SelectRow(searchIndex);
}

void frmMidiList::mnuFindExactMatch_Click() {
    findRow_ = 1;
    searchList(AskFindText(), findRow_);
}

void frmMidiList::mnuFindPartialMatch_Click() {
    findRow_ = 1;
    findPartialMatches(AskFindText(), findRow_);
}

void frmMidiList::mnuFindNextExactMatch_Click() {
    if (findText_.empty()) return;
    // The search starts one row after the last hit; when that is past the end, findRow_ is stepped
    // back so it stays on the last row.
    ++findRow_;
    // Past the last row there is nothing more to find.
    if (findRow_ > model_->rowCount()) {
        statusBar()->showMessage("No Match Found");
        --findRow_;
        return;
    }
    searchList(findText_, findRow_);
}

void frmMidiList::mnuFindNextPartialMatch_Click() {
    if (findText_.empty()) return;
    // findPartialMatches itself reports a start that runs past the last row.
    ++findRow_;
    findPartialMatches(findText_, findRow_);
}

// The text holds every column in model order under a header line, plus the selected rows. The rows
// are sorted because selectedRows lists them in the order they were selected. Any exception ends
// the copy with -1.
int frmMidiList::mnuCopy_Click() {
    try {
        std::vector<std::string> headers;
        std::vector<int> columns;
        for (int c = 0; c < kEventListColumns; ++c) {
            headers.push_back(EventListModel::kColumns[c].header);
            columns.push_back(c);
        }
        std::vector<size_t> rows;
        for (const QModelIndex& index : listView1_->selectionModel()->selectedRows())
            rows.push_back(static_cast<size_t>(index.row()));
        std::sort(rows.begin(), rows.end());
        const std::string text =
            ListCopyText(headers, rows, columns, [this](size_t row, int column) { return model_->Cell(row, column); });
        QClipboard* clipboard = QApplication::clipboard();
        clipboard->clear();
        // The texts go on the clipboard as the list shows them.
        clipboard->setText(QString::fromStdString(text));
        statusBar()->showMessage("Copy completed");
        return static_cast<int>(rows.size());
    } catch (const std::exception&) {
        return -1;
    }
}

void frmMidiList::mnuLinesPerPage_Click() {
    // The typed answer and the current value both go to LinesPerPageFromAnswer, and its result
    // becomes the new setting used by printing.
    linesPerPage_ = LinesPerPageFromAnswer(services_.inputBox(this, kLinesPerPageTitle, kLinesPerPagePrompt, ""), linesPerPage_);
}

void frmMidiList::mnuPrint_Click() {
    ListPrintSettings settings;
    settings.fontName = "arial";
    settings.fontSize = 8;
    settings.fontBold = false;
    settings.fontItalic = false;
    // linesPerPage_ is held as a double; WholeLinesPerPage turns it into the whole count the print
    // settings take.
    settings.linesPerPage = WholeLinesPerPage(linesPerPage_);
    settings.orientation = 1;
    settings.titleFontName = "arial";
    settings.title = "Kantibo Midi List  " + QString::fromStdString(FileNameOf(services_.m.file.CurrentFile));
    auto source = std::make_shared<ItemViewListSource>(*listView1_, *listView1_->header());
    // PrintListView returns a failure only when printing fails; that failure is then shown to the
    // user as a message.
    if (auto failure = PrintListView(source, settings))
        services_.ui.ShowMessage(PrintFailureMessage(*failure, "  Error ").toStdString());
}

void frmMidiList::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // model_ stays null until the constructor creates it, and a resize can arrive before then.
    if (model_) AutoSizeColumns();
}

void frmMidiList::closeEvent(QCloseEvent* event) {
    // The position is saved before services_.unload is called.
    if (services_.positions) SaveFormPosition(*this, *services_.positions);
    event->accept();
    services_.unload(this);
}

}  // namespace kantibo
