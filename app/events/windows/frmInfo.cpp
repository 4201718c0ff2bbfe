/*
 * A read-only help viewer. The constructor places a fixed-height text box under a menu bar, and
 * LoadDocument fills it from a rich-text file and sets paragraph indents. Find and Find Next go
 * through Search and share the search text and next start position kept in findText_ and findPos_.
 * Ctrl+F and F3 typed in the text box reach the same handlers through the window's event filter.
 * Print sends either the selection or the whole document to the chosen printer.
 */
#include "events/windows/frmInfo.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include "foundation/FormPosition.h"
#include "events/windows/RtfTextDocument.h"
#include "platform/windows/QtMessageBoxes.h"

namespace kantibo {
namespace {

constexpr int kDesignWidthTwips = 7770;
constexpr int kDesignHeightTwips = 5910;
constexpr int kTextEdgeTwips = 90;
constexpr int kWidthLessTwips = 200;
constexpr int kPrinterError = 482;

// Integer division, so any remainder of a pixel is dropped.
int Pixels(int twips) { return twips / kTwipsPerPixel; }

}  // namespace

frmInfo::frmInfo(EventWindowServices services, QWidget* parent)
    : QMainWindow(parent), services_(WithDefaultHooks(std::move(services))) {
    setWindowTitle("Kantibo-Information & Help");
    auto* central = new QWidget(this);
    setCentralWidget(central);
    rtfInfo_ = new QTextEdit(central);
    rtfInfo_->setObjectName("rtfInfo");
    rtfInfo_->setReadOnly(true);
    rtfInfo_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    rtfInfo_->setFont(QFont("Arial", 10));
    rtfInfo_->move(Pixels(kTextEdgeTwips), Pixels(kTextEdgeTwips));
    rtfInfo_->installEventFilter(this);

    // Menu items in order; a null handler means the item only closes the window.
    struct {
        const char* name;
        const char* caption;
        void (frmInfo::*handler)();
    } const items[] = {{"mnuFind", "Find", &frmInfo::mnuFind_Click},
                       {"mnuFindNext", "Find Next", &frmInfo::mnuFindNext_Click},
                       {"mnuPrint", "Print", &frmInfo::mnuPrint_Click},
                       {"mnuExit", "E&xit", nullptr}};
    for (const auto& item : items) {
        QAction* action = menuBar()->addAction(item.caption);
        action->setObjectName(item.name);
        if (item.handler) connect(action, &QAction::triggered, this, item.handler);
        else connect(action, &QAction::triggered, this, &QWidget::close);
    }
    // The menu bar's height is added so the area below it keeps the design height.
    resize(Pixels(kDesignWidthTwips), Pixels(kDesignHeightTwips) + menuBar()->sizeHint().height());
    // The text box is in no layout: it is placed and sized by hand here, and resizeEvent later
    // follows only the window's width.
    rtfInfo_->resize(width() - Pixels(kWidthLessTwips), Pixels(kDesignHeightTwips - 2 * kTextEdgeTwips));
}

bool frmInfo::LoadDocument(const QString& path, int leftTwips, int rightTwips) {
    // A failed load has left the old text in place, and no indents are applied to it.
    if (!LoadRtfFile(path, *rtfInfo_->document()).isEmpty()) return false;
    QTextCursor cursor(rtfInfo_->document());
    for (QTextBlock block = rtfInfo_->document()->begin(); block.isValid(); block = block.next()) {
        QTextCursor at(block);
        QTextBlockFormat format = block.blockFormat();
        // Each block keeps its alignment and other format and only gets new margins, converted
        // from twips to pixels.
        format.setLeftMargin(Pixels(leftTwips));
        format.setRightMargin(Pixels(rightTwips));
        at.setBlockFormat(format);
    }
    cursor.movePosition(QTextCursor::Start);
    rtfInfo_->setTextCursor(cursor);
    return true;
}

std::optional<int> frmInfo::Search(const QString& text, int from) {
    QTextDocument* document = rtfInfo_->document();
    // A start past the last character gives nothing, which the menu handlers take as a silent stop
    // with findPos_ left as it was.
    if (from < 0 || from > document->characterCount()) return std::nullopt;
    // find without flags ignores letter case and searches forward from `from`.
    QTextCursor hit = document->find(text, from);
    if (hit.isNull()) return -1;
    rtfInfo_->setTextCursor(hit);
    return hit.selectionStart();
}

void frmInfo::mnuFind_Click() {
    BoxOwnerScope raisedHere(*this);
    QTextCursor start(rtfInfo_->document());
    rtfInfo_->setTextCursor(start);
    // The previous search is forgotten before the box opens, so a cancelled or empty answer leaves
    // Find Next with nothing to repeat.
    findPos_ = 0;
    findText_.clear();
    auto answer = services_.inputBox(this, "Text Search", "Enter item to search for", "");
    if (!answer || answer->empty()) return;
    findText_ = QString::fromStdString(*answer);
    auto result = Search(findText_, 0);
    if (!result) return;
    if (*result == -1) services_.ui.ShowWarning("String not found");
    // The next search starts just after this hit: a 5-letter word found at 40 moves findPos_ to
    // 45.
    findPos_ = *result + static_cast<int>(findText_.size());
}

void frmInfo::mnuFindNext_Click() {
    BoxOwnerScope raisedHere(*this);
    if (findText_.isEmpty()) return;
    auto result = Search(findText_, findPos_);
    if (!result) return;
    if (*result == -1) services_.ui.ShowWarning("String not found");
    findPos_ = *result + static_cast<int>(findText_.size());
}

void frmInfo::mnuPrint_Click() {
    BoxOwnerScope raisedHere(*this);
    QPrinter printer(QPrinter::HighResolution);
    bool selection = rtfInfo_->textCursor().hasSelection();
    if (!services_.printerDialog(this, printer, selection)) return;  // cancelled: silent
    QTextDocument selected;
    QTextDocument* document = rtfInfo_->document();
    // The selection is copied into a separate document so that only it goes to the printer.
    if (selection && rtfInfo_->textCursor().hasSelection()) {
        QTextCursor(&selected).insertFragment(rtfInfo_->textCursor().selection());
        document = &selected;
    }
    document->print(&printer);
    // A printer that could not be opened, or failed on the way, is said so:
    // the user would otherwise wait for pages that never come.
    if (printer.printerState() == QPrinter::Error)
        services_.ui.ShowMessage("Error " + std::to_string(kPrinterError) + ";Printer error");
}

void frmInfo::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Only the width follows the window, kept at zero or more when the window is narrower than the
    // margin; the height stays as the constructor set it.
    rtfInfo_->resize(std::max(0, width() - Pixels(kWidthLessTwips)), rtfInfo_->height());
}

void frmInfo::closeEvent(QCloseEvent* event) {
    event->accept();
    services_.unload(this);
}

bool frmInfo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == rtfInfo_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only Shift, Control and Alt are compared, so Ctrl+F fires only with Shift and Alt
        // absent, while F3 fires whatever modifiers are held. A handled key returns true so the
        // text box never receives it.
        const auto modifiers = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (key->key() == Qt::Key_F && modifiers == Qt::ControlModifier) {
            mnuFind_Click();
            return true;
        }
        if (key->key() == Qt::Key_F3) {
            mnuFindNext_Click();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace kantibo
