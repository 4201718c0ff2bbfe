#pragma once

#include <QSizeF>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "ListSource.h"
#include "PageCommand.h"
#include "PrintLayout.h"

namespace orvik {

struct PrintState;
class DrawingSurface;
struct SurfaceFont;
class PageReplay;
class TextGauge;

inline constexpr int16_t kGridNone = 0;
inline constexpr int16_t kGridAll = 1;
inline constexpr int16_t kGridHorizontal = 2;
inline constexpr int16_t kGridVertical = 3;

// The list-view printer: one object per print job. The host sets its
// properties (fonts, title, table layout, grid, page numbering,
// orientation), calls Preview(true) and hands it a list with
// PrintLVcontent. Every setting is stored and recorded into the shared page
// command list; the preview window replays that list onto its page or onto
// the printer after the host has let go of the object.
//
// Positions and heights are inches, font sizes points. Failures raise
// PrintError with the run-time error's number.
class OrvikLVprinterL {
public:
    OrvikLVprinterL();
    explicit OrvikLVprinterL(PrintState& state);
    ~OrvikLVprinterL();
    OrvikLVprinterL(const OrvikLVprinterL&) = delete;
    OrvikLVprinterL& operator=(const OrvikLVprinterL&) = delete;

    bool PrintPreview = false;  // a plain data member nothing reads

    float FontSize() const { return fontSize_; }
    void SetFontSize(float value);
    QString FontName() const { return fontName_; }
    void SetFontName(const QString& value);
    bool FontBold() const { return fontBold_; }
    void SetFontBold(bool value);
    bool PageNumbering() const { return pageNumbering_; }
    void SetPageNumbering(bool value);
    float PageNumberVertPos() const { return pageNumberVertPos_; }
    void SetPageNumberVertPos(float value);
    int32_t AlignPageNumbering() const { return alignPageNumbering_; }
    void SetAlignPageNumbering(int32_t value);  // error 6 outside 16 bits
    bool FontItalic() const { return fontItalic_; }
    void SetFontItalic(bool value);
    int32_t Orientation();  // also copies the value to the shared state
    void SetOrientation(int32_t value);

    // True shows the preview window without blocking; false prints without
    // showing it (the print dialog, then the pages chosen there).
    void Preview(bool mode);
    QString PreviewCaption() const { return previewCaption_; }
    void SetPreviewCaption(const QString& caption);
    // The preview window's icon from a picture file; error 53 when the file
    // is missing or no picture.
    void PreviewIcon(const QString& iconPath);

    int32_t Grid() const { return grid_; }
    void SetGrid(int32_t value);

    // Records the list (outside a replay) or draws it as a table (inside).
    // A refused or empty list returns normally, with a message box where
    // the refusal calls for one.
    void PrintLVcontent(const std::shared_ptr<ListSource>& list);

    int32_t maxLinesLV() const { return maxLinesLV_; }
    void SetmaxLinesLV(int32_t value);
    float objectLeft() const { return objectLeft_; }
    void SetobjectLeft(float value);
    float objectTop() const { return objectTop_; }
    void SetobjectTop(float value);
    bool centerObjectHorizontal() const { return centerObjectHorizontal_; }
    void SetcenterObjectHorizontal(bool value);
    bool centerObjectVertical() const { return centerObjectVertical_; }
    void SetcenterObjectVertical(bool value);
    bool lvHeaders() const { return lvHeaders_; }
    void SetlvHeaders(bool value);
    int32_t AlignHeaders() const { return alignHeaders_; }
    void SetAlignHeaders(int32_t value);  // error 6 outside 16 bits
    float lineHeight() const { return lineHeight_; }
    void SetlineHeight(float value);
    float cellTop() const { return cellTop_; }
    void SetcellTop(float value);
    float cellLeft() const { return cellLeft_; }
    void SetcellLeft(float value);
    bool HeaderFontBold() const { return headerFontBold_; }
    void SetHeaderFontBold(bool value);
    bool HeaderFontItalic() const { return headerFontItalic_; }
    void SetHeaderFontItalic(bool value);
    QString Title() const { return title_; }
    void SetTitle(const QString& value);
    QString TitleFontName() const { return titleFontName_; }
    void SetTitleFontName(const QString& value);
    bool TitleFontBold() const { return titleFontBold_; }
    void SetTitleFontBold(bool value);
    bool TitleFontItalic() const { return titleFontItalic_; }
    void SetTitleFontItalic(bool value);
    float TitleFontSize() const { return titleFontSize_; }
    void SetTitleFontSize(float value);
    float TitleTop() const { return titleTop_; }
    void SetTitleTop(float value);

    // Gives column `index` (from 1) the width `columnSize`; call it before
    // PrintLVcontent with the same list.
    void changeColumnWidths(const std::shared_ptr<ListSource>& list, int16_t index, float columnSize);

    // The table as the engine last read it (for tests and the benchmark).
    int64_t PageCount() const { return pageCount_; }
    int64_t LineCount() const { return lineCount_; }
    int64_t LinesPerPage() const { return linesPerPage_; }
    float ColumnWidth(int column) const { return columnWidths_.at(static_cast<size_t>(column - 1)); }
    float HeaderOffsetOf(int column) const { return headerOffsets_.at(static_cast<size_t>(column - 1)); }
    float TableTop() const { return topMargin_; }
    const QString& LineText(int64_t line, int column) const;

private:
    friend class PageReplay;

    // The recording step of every setting: stores nothing itself; records
    // the command unless a replay runs.
    void Record(const char* keyword, int32_t callKind, std::initializer_list<CommandArg> args,
                std::shared_ptr<ListSource> list = nullptr);
    // Ends the printer document when not previewing, as the release does,
    // but lets a printer failure through (the replay's last step).
    void Release();
    DrawingSurface& PreviewSurface();
    DrawingSurface& PrinterSurface();

    // Output primitives.
    void ApplyTextSettings(float top, float left);
    void printText(const QString& text, double top, double left);
    void PrintTextAt(float top, float left, const QString& text);
    void PrintTextCenterHoriz(const QString& text, float top);
    void PrintTextCenterVert(const QString& text, float left);
    void PrintTextCenterPage(const QString& text);
    void printBorderedText(const QString& text, float x, float y, float gap);
    void PrintTextBlock(const QString& text, float left, float right, float top, bool bordered);
    void DrawLine(float x1, float y1, float x2, float y2);
    void AdvanceLine();
    void SaveFont();

    // Table engine.
    bool ReadListView(const std::shared_ptr<ListSource>& list);
    void FillLine(const ListSource& list, int64_t line, int64_t item);
    // The sheet the table is laid out on, inches: the paper in the printer
    // while printing, the preview's page otherwise.
    QSizeF LayoutSheet();
    // The lines a page holds between the table's top and the printable
    // bottom of a sheet `sheetHeight` inches high.
    int64_t LinesOnSheet(double sheetHeight);
    // The tops of a page's lines; a table centred down the sheet first
    // takes its top from the sheet's height.
    void PlaceLines(double sheetHeight);
    // Whether the pages get numbers.
    bool NumbersPages() const;
    // The body style the table's cells and page numbers print in, zoom aside.
    SurfaceFont BodyFont();
    // Sets up the gauges of the body and the header style.
    void MeasureBodyText();
    // Lays the rows of pages `fromPage`..`toPage` out again on the paper in
    // the printer, which may hold fewer lines than the preview's page;
    // returns the sheets to print.
    std::vector<SheetOfPaper> PaginateForPaper(int64_t fromPage, int64_t toPage);
    // The list's column widths made to fit the printable width and, where
    // room allows, the widest text of each column (measured with the
    // gauges MeasureBodyText sets up).
    void FitColumnWidths();
    // Cuts the text of the cell about to be printed at its column's right
    // edge when it is wider than the room from `textLeft`; clears the cut
    // otherwise.
    void ClipCell(int column, float textLeft, const QString& text, bool header);
    // Draws up to `lines` table lines from `line` on; returns how many.
    int64_t DrawPageLines(int64_t& line, int64_t lines);
    void DrawGrid(int64_t lines);
    void PrintPageNumber(int64_t page, int32_t align);

    // Private settings, recorded like the public ones (nothing in the
    // program sets them).
    void SetLabelFont(const QString& value);
    void SetLineSpacing(float value);
    void SetadjustTop(float value);
    void SetadjustLeft(float value);
    void SetPaperSize(int32_t value);

    PrintState& state_;
    bool released_ = false;

    float fontSize_ = 0;
    QString fontName_;
    bool fontBold_ = false;
    bool pageNumbering_ = false;
    float pageNumberVertPos_ = 0;
    int16_t alignPageNumbering_ = 0;
    bool fontItalic_ = false;
    int32_t orientation_ = 0;
    QString previewCaption_;
    int32_t grid_ = 0;
    int32_t maxLinesLV_ = 0;
    float objectLeft_ = 0;
    float objectTop_ = 0;
    bool centerObjectHorizontal_ = false;
    bool centerObjectVertical_ = false;
    bool lvHeaders_ = false;
    int16_t alignHeaders_ = 0;
    float lineHeight_ = 0;
    float cellTop_ = 0;
    float cellLeft_ = 0;
    bool headerFontBold_ = false;
    bool headerFontItalic_ = false;
    QString title_;
    QString titleFontName_;
    bool titleFontBold_ = false;
    bool titleFontItalic_ = false;
    float titleFontSize_ = 0;
    float titleTop_ = 0;

    float topMargin_ = 0;
    float leftMargin_ = 0;
    float bottomMargin_ = 0;
    float rightMargin_ = 0;
    QString labelFont_;
    float lineSpacing_ = 0;
    float adjustTop_ = 0;
    float adjustLeft_ = 0;
    int32_t paperSize_ = 0;
    bool printingHeader_ = false;
    // The cell the text being printed must stay inside (sheet inches).
    std::optional<std::pair<float, float>> cellClip_;

    // The body font the title command saves; the engine also restores the
    // body style after a header cell from the bold and italic kept here.
    QString savedFontName_;
    bool savedFontBold_ = false;
    bool savedFontItalic_ = false;
    float savedFontSize_ = 0;

    // The table as last read: every cell of every line (headers included),
    // row-major, and the geometry of a page.
    std::vector<QString> lineTexts_;
    int64_t lineCount_ = 0;
    int columnCount_ = 0;
    std::vector<float> columnWidths_;  // sized once, kept across readings
    std::vector<float> columnLefts_;
    std::vector<float> headerOffsets_;
    std::vector<float> lineTops_;
    float tableWidth_ = 0;
    int64_t pageCount_ = 0;
    int64_t linesPerPage_ = 0;
    // Text widths in the body and the header style, zoom aside.
    std::unique_ptr<TextGauge> bodyGauge_;
    std::unique_ptr<TextGauge> headerGauge_;
};

}  // namespace orvik
