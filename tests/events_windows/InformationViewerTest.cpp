/*
 * Tests of frmInfo, the information window: loading RTF help documents, case-blind search that
 * wraps around, the search shortcuts, printing, and resizing. Each window is built from the
 * fixture's services, so a search reads its term from the answers queue and reports through the
 * recording UI port. The print test swaps in its own printer dialog, which sends output to a PDF,
 * and reads that PDF back with the pdftotext tool. Help documents come from the folder named by
 * KANTIBO_TEST_DATA, or from "data" under the working directory.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPrinter>
#include <QProcess>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "foundation/FormPosition.h"
#include "events/windows/frmInfo.h"
#include "EventWindowsFixture.h"
#include "support/WaitLimit.h"

namespace kantibo {
namespace {

using namespace test;

// Without the variable the relative folder "data" is used, so the result then depends on the
// working directory.
std::string DataFile(const std::string& name) {
    const char* folder = std::getenv("KANTIBO_TEST_DATA");
    return std::string(folder ? folder : "data") + "/" + name;
}

class InformationViewer : public ::testing::Test, public EventWindowFixture {
protected:
    std::unique_ptr<frmInfo> OpenWith(const std::string& document) {
        auto window = std::make_unique<frmInfo>(Services());
        // EXPECT rather than ASSERT because ASSERT cannot be used in a function that returns a
        // value; a failed load still returns the window.
        EXPECT_TRUE(window->LoadDocument(QString::fromStdString(DataFile(document)), 600, 400));
        return window;
    }
    static QString Plain(frmInfo& window) { return window.text()->document()->toPlainText(); }
    static int Selected(frmInfo& window) {
        // -1 stands for no selection, so a test can tell a miss from a hit at offset 0.
        return window.text()->textCursor().hasSelection() ? window.text()->textCursor().selectionStart() : -1;
    }
    static void Key(frmInfo& window, int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        // Only a key press is sent, to the text box rather than the window; no release follows.
        QApplication::sendEvent(window.text(), &press);
    }
};

TEST_F(InformationViewer, ShowsBothDocumentsFormattedWithNoControlWords) {
    for (const char* name : {"QuickStartGuide.rtf", "Kantibo.rtf"}) {
        auto window = OpenWith(name);
        const QString text = Plain(*window);
        EXPECT_FALSE(text.contains('\\')) << name;
        EXPECT_FALSE(text.contains('{')) << name;
        EXPECT_TRUE(text.contains("Kantibo")) << name;
        EXPECT_FALSE(window->text()->textCursor().hasSelection());
        // 600 is the margin passed to LoadDocument in twips; divided by kTwipsPerPixel it must
        // equal the first block's left margin in pixels.
        EXPECT_EQ(window->text()->document()->firstBlock().blockFormat().leftMargin(), 600 / kTwipsPerPixel);
        EXPECT_EQ(window->windowTitle(), "Kantibo-Information & Help");
        window->resize(600, 700);
        window->text()->resize(window->text()->width(), 640);
        Snapshot(*window, std::string("frmInfo_") + name);
    }
}

TEST_F(InformationViewer, RefusesAFileThatIsNoDocument) {
    auto window = std::make_unique<frmInfo>(Services());
    EXPECT_FALSE(window->LoadDocument(QString::fromStdString(folder.file("missing.rtf")), 600, 400));
    const std::string broken = folder.file("broken.rtf");
    // Two groups open and only one closes, so the file is not a whole document.
    std::ofstream(broken) << "{\\rtf1 {\\b unbalanced}";
    EXPECT_FALSE(window->LoadDocument(QString::fromStdString(broken), 600, 400));
}

TEST_F(InformationViewer, FindIgnoresCaseAndFindNextWrapsAfterAMiss) {
    const std::string path = folder.file("doc.rtf");
    // In the plain text "Midi files, a midifile and MIDI." the hits for "midi" start at offsets 0,
    // 14 and 27, one for each case form.
    std::ofstream(path) << "{\\rtf1 Midi files, a midifile and MIDI.}";
    auto window = std::make_unique<frmInfo>(Services());
    ASSERT_TRUE(window->LoadDocument(QString::fromStdString(path), 600, 400));

    answers = {"midi"};
    window->mnuFind_Click();
    EXPECT_EQ(prompts.back(), (std::vector<std::string>{"Text Search", "Enter item to search for", ""}));
    EXPECT_EQ(Selected(*window), 0) << "a hit at the very first character";
    window->mnuFindNext_Click();
    EXPECT_EQ(Selected(*window), 14) << "inside a longer word";
    window->mnuFindNext_Click();
    EXPECT_EQ(Selected(*window), 27);
    window->mnuFindNext_Click();
    // A miss is a warning, not a plain message.
    EXPECT_EQ(ui.warnings, std::vector<std::string>{"String not found"}) << "with the exclamation icon";
    EXPECT_TRUE(ui.messages.empty());
    // After the miss findPos is 3, the term's length 4 minus 1, so the next Find Next scans from
    // offset 3 and lands on 14 again.
    EXPECT_EQ(window->findPos(), 3);
    window->mnuFindNext_Click();
    EXPECT_EQ(Selected(*window), 14) << "from position length - 1 on";
}

TEST_F(InformationViewer, KeysOpenTheSearches) {
    auto window = OpenWith("QuickStartGuide.rtf");
    Key(*window, Qt::Key_F3, Qt::NoModifier);
    EXPECT_TRUE(prompts.empty());
    EXPECT_FALSE(window->text()->textCursor().hasSelection()) << "F3 before any Find does nothing";
    // Neither Ctrl+Shift+F nor Alt+F opens the search; only plain Ctrl+F prompts.
    Key(*window, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    Key(*window, Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(prompts.empty());
    answers = {"keyboard"};
    Key(*window, Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(prompts.size(), 1u);
    const int first = Selected(*window);
    EXPECT_GE(first, 0);
    // F3 still runs Find Next with Shift, Ctrl and Alt held, and moves past the first hit.
    Key(*window, Qt::Key_F3, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    EXPECT_GT(Selected(*window), first);
    // An empty answer leaves Find Next with nothing to do.
    answers = {""};
    window->mnuFind_Click();
    window->mnuFindNext_Click();
    EXPECT_FALSE(window->text()->textCursor().hasSelection());
}

TEST_F(InformationViewer, PrintsTheSelectionOrEverythingAndReportsAFailedPrinter) {
    auto window = OpenWith("QuickStartGuide.rtf");
    std::string output;
    bool offeredSelection = false;
    auto services = Services();
    // The hook records whether a selection was offered and prints to whatever path output holds at
    // call time, as it is captured by reference.
    services.printerDialog = [&](QWidget*, QPrinter& printer, bool& selection) {
        offeredSelection = selection;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(output));
        return true;
    };
    // The first window is destroyed and replaced so that the services holding the printer hook
    // take effect.
    window = std::make_unique<frmInfo>(services);
    ASSERT_TRUE(window->LoadDocument(QString::fromStdString(DataFile("QuickStartGuide.rtf")), 600, 400));
    auto pdfText = [](const std::string& pdf) {
        QProcess process;
        process.start("pdftotext", {QString::fromStdString(pdf), "-"});
        // The wait is bounded; if pdftotext cannot run, the output is empty and the text checks
        // fail.
        process.waitForFinished(test::kWaitLimitMs);
        return QString::fromUtf8(process.readAllStandardOutput());
    };

    output = folder.file("all.pdf");
    window->mnuPrint_Click();
    EXPECT_FALSE(offeredSelection);
    EXPECT_TRUE(pdfText(output).contains("Where to read more"));

    // A successful search leaves a selection, so the next print offers printing only the
    // selection.
    answers = {"Play All"};
    window->mnuFind_Click();
    output = folder.file("selection.pdf");
    window->mnuPrint_Click();
    EXPECT_TRUE(offeredSelection);
    // The words selected and the page number, nothing else.
    const QString selected = pdfText(output).simplified();
    // simplified() collapses whitespace, so the selected words and the page number read as one
    // line.
    EXPECT_EQ(selected, "Play All 1");
    EXPECT_TRUE(ui.messages.empty());

    // The PDF cannot be written into a folder that does not exist, and that failure is reported as
    // Error 482.
    output = folder.file("no/such/folder/out.pdf");
    window->mnuPrint_Click();
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Error 482;Printer error"});
}

TEST_F(InformationViewer, TheTextBoxFollowsTheWidthOnly) {
    auto window = OpenWith("Kantibo.rtf");
    window->show();
    window->resize(500, 400);
    window->text()->resize(window->text()->width(), 250);
    const QSize before = window->text()->size();
    // The window gains 1000 twips in width and 200 pixels in height; the text box must gain the
    // same width and keep its height of 250.
    window->resize(500 + 1000 / kTwipsPerPixel, 600);
    EXPECT_EQ(window->text()->width(), before.width() + 1000 / kTwipsPerPixel);
    EXPECT_EQ(window->text()->height(), 250);
}

}  // namespace
}  // namespace kantibo
