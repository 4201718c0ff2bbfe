#pragma once

// What the printer's tests share: the application, a list built in a few
// lines, a printer that records what it is asked to draw, a print dialog
// that answers as told, and a job set up the way the program's views set
// theirs up.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ListSource.h"
#include "OrvikLVprinterL.h"
#include "PrintDialogProvider.h"
#include "PrintError.h"
#include "PrintState.h"
#include "PrinterDevice.h"

namespace orvik::test {

inline QApplication& App() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's own statics may go first at exit.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Rows of cells under headers 1440 twips (1 inch) wide unless given.
class FakeList : public ListSource {
public:
    QString typeName = "ListView";
    int view = kReportView;
    QStringList headers;
    std::vector<double> widthsTwips;
    std::vector<QStringList> rows;
    double fontSize = 8;

    // `count` rows "Row n" (from 1) with `columns` - 1 more cells "n.c".
    static std::shared_ptr<FakeList> Numbered(int64_t count, int columns = 3) {
        auto list = std::make_shared<FakeList>();
        for (int c = 0; c < columns; ++c) list->headers << QString("Head %1").arg(c + 1);
        list->rows.reserve(static_cast<size_t>(count));
        for (int64_t r = 1; r <= count; ++r) {
            QStringList cells{QString("Row %1").arg(r)};
            for (int c = 1; c < columns; ++c) cells << QString("%1.%2").arg(r).arg(c);
            list->rows.push_back(cells);
        }
        return list;
    }

    QString TypeName() const override { return typeName; }
    int View() const override { return view; }
    int64_t RowCount() const override { return static_cast<int64_t>(rows.size()); }
    int CellCount(int64_t row) const override { return static_cast<int>(rows[static_cast<size_t>(row)].size()); }
    QString CellText(int64_t row, int column) const override { return rows[static_cast<size_t>(row)][column]; }
    int ColumnCount() const override { return static_cast<int>(headers.size()); }
    QString HeaderText(int column) const override { return headers[column]; }
    double HeaderWidthTwips(int column) const override {
        return static_cast<size_t>(column) < widthsTwips.size() ? widthsTwips[static_cast<size_t>(column)] : 1440.0;
    }
    double FontSizePoints() const override { return fontSize; }
};

// A printer that draws nothing and remembers every text and line it was
// asked for, in its own coordinates (printable-area corner as origin).
// Texts measure 0.1 inch a character and 0.2 inch a line.
class RecordingPrinter : public PrinterDevice {
public:
    struct Text {
        double x, y;
        QString text;
        SurfaceFont font;
    };
    struct Stroke {
        double x1, y1, x2, y2;
    };

    PrinterOffsets offsets{360, 360, 360, 360};  // a quarter inch all round
    std::vector<Text> texts;
    std::vector<Stroke> lines;
    int newPages = 0;
    int endDocs = 0;      // documents ended after something was drawn
    int endDocCalls = 0;  // every request, empty documents too
    int orientation = 0;

    double ScaleWidth() const override { return 8.5 - (offsets.left + offsets.right) / 1440; }
    double ScaleHeight() const override { return 11 - (offsets.top + offsets.bottom) / 1440; }
    double TextWidth(const QString& text) const override { return 0.1 * text.size(); }
    double TextHeight(const QString&) const override { return 0.2; }
    void Line(double x1, double y1, double x2, double y2) override {
        lines.push_back({x1, y1, x2, y2});
        drawn_ = true;
    }
    void NewPage() override { ++newPages; }
    void EndDoc() override {
        ++endDocCalls;
        if (drawn_) ++endDocs;
        drawn_ = false;
    }
    void SetOrientation(int o) override { orientation = o; }
    PrinterOffsets Offsets() const override { return offsets; }

    const Text* Find(const QString& text) const {
        for (const Text& t : texts)
            if (t.text == text) return &t;
        return nullptr;
    }

protected:
    void DrawText(double x, double y, const QString& text) override {
        texts.push_back({x, y, text, textFont});
        drawn_ = true;
    }

private:
    bool drawn_ = false;
};

// A print dialog that confirms (or cancels) with a given range; for a Qt
// printer it sends the output to a PDF file ("Print to File"). Like the
// real one it lets queued events run while it is open.
class ScriptedDialog : public PrintDialogProvider {
public:
    bool confirm = true;
    int from = 0;  // 0 keeps the proposed range (all pages)
    int to = 0;
    QString pdfPath;
    bool pickLandscape = false;  // the user turns the page in the dialog
    std::optional<QPageSize::PageSizeId> paper;  // the paper the user picks
    int shown = 0;

    bool Show(QWidget*, PrinterDevice& printer, int, int, int& fromPage, int& toPage) override {
        ++shown;
        // A modal dialog runs the event loop until it is answered.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        if (!confirm) return false;
        if (QPrinter* qt = printer.QtPrinter(); qt && !pdfPath.isEmpty()) {
            qt->setOutputFormat(QPrinter::PdfFormat);
            qt->setOutputFileName(pdfPath);
        }
        if (QPrinter* qt = printer.QtPrinter(); qt && pickLandscape) qt->setPageOrientation(QPageLayout::Landscape);
        if (QPrinter* qt = printer.QtPrinter(); qt && paper) qt->setPageSize(QPageSize(*paper));
        if (from > 0) {
            fromPage = from;
            toPage = to;
        }
        return true;
    }
};

// A fresh shared state with a scripted dialog (and, unless a Qt printer is
// wanted, a recording printer). Returns the dialog and the recorder.
inline std::pair<ScriptedDialog*, RecordingPrinter*> FreshState(bool qtPrinter = false) {
    App();
    DiscardPrintState();
    PrintState& state = SharedPrintState();
    state.notify = [](const QString&) {};
    auto dialog = std::make_unique<ScriptedDialog>();
    ScriptedDialog* d = dialog.get();
    state.SetDialog(std::move(dialog));
    RecordingPrinter* r = nullptr;
    if (!qtPrinter) {
        auto printer = std::make_unique<RecordingPrinter>();
        r = printer.get();
        state.SetPrinter(std::move(printer));
    }
    return {d, r};
}

// The settings every list view of the program gives its printer, in the
// order it gives them, ending with the list.
// The program leaves page numbers off; `pageNumbers` turns them on, centred.
inline void PrintAsTheViewsDo(const std::shared_ptr<ListSource>& list, const QString& title, int32_t maxLines = 41,
                              int32_t orientation = 1, bool pageNumbers = false) {
    OrvikLVprinterL p;
    p.SetFontName("Arial");
    p.SetFontSize(7);
    p.SetFontItalic(false);
    p.SetmaxLinesLV(maxLines);
    p.SetOrientation(orientation);
    p.Preview(true);
    p.SetTitleFontName("Arial");
    p.SetTitle(title);
    p.SetTitleFontBold(true);
    p.SetTitleFontItalic(false);
    p.SetTitleTop(0.25f);
    p.SetTitleFontSize(16);
    p.SetlvHeaders(true);
    p.SetHeaderFontBold(true);
    p.SetHeaderFontItalic(false);
    p.SetAlignHeaders(1);
    p.SetGrid(kGridAll);
    p.SetFontName("Arial");
    p.SetFontBold(true);
    p.SetFontItalic(false);
    p.SetFontSize(7);
    p.SetlineHeight(0.22f);
    p.SetcellTop(0.04f);
    p.SetcellLeft(0.05f);
    p.SetcenterObjectHorizontal(true);
    p.SetobjectTop(0.75f);
    p.SetPageNumbering(pageNumbers);
    p.SetAlignPageNumbering(3);
    p.SetPreviewCaption("Print Preview");
    p.PrintLVcontent(list);
}

// Closes what the printer left open before the application goes: the
// preview window, and windows closed earlier whose deletion still waits
// for the event loop.
class ClosePrinterWindows : public ::testing::Environment {
public:
    void TearDown() override {
        DiscardPrintState();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

inline ::testing::Environment* const kClosePrinterWindows =
    ::testing::AddGlobalTestEnvironment(new ClosePrinterWindows);

// The number of the print error a call raises; 0 when it raises none.
inline int ErrorNumber(const std::function<void()>& call) {
    try {
        call();
    } catch (const PrintError& e) {
        return e.number();
    }
    return 0;
}

// How many dark pixels a picture holds.
inline int InkPixels(const QImage& image) {
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) ++ink;
    return ink;
}

// Lets the preview window's queued activation run.
inline void LetPreviewActivate() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

}  // namespace orvik::test
