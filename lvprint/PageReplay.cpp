/*
 * Replays one page of the recorded command list onto a printer object. Run walks the page's
 * commands in order and stops at the first empty slot. For each command it looks the keyword up in
 * a fixed table and calls that entry's function, which converts the recorded arguments with the
 * Arg* helpers; unknown keywords are passed over. The printer object is created only when the
 * first known command appears and is released at the end. PrintState supplies the preview flag and
 * zoom factor the entries read, plus the replaying flag that Run sets and a guard resets on every
 * exit.
 */
#include "PageReplay.h"

#include <memory>

#include "OrvikLVprinterL.h"
#include "PrintState.h"
#include "frmPrinting.h"

namespace orvik {
namespace {

// Callers here pass indexes 0 to 4, all inside the six-slot array.
const CommandArg& A(const PageCommand& c, int i) { return c.args[static_cast<size_t>(i)]; }

// FontSize becomes itself times the zoom around `run` and is put back.
template <typename Run>
void Zoomed(OrvikLVprinterL& p, PrintState& state, Run run) {
    // The size is read before scaling so it can be put back afterwards. For example, size 10 at
    // zoom 1.5 draws at 15 and then returns to 10.
    const float size = p.FontSize();
    p.SetFontSize(size * state.zoomFactor);
    run();
    p.SetFontSize(size);
}

}  // namespace

// Pairs a keyword with a captureless lambda that has been converted to a plain function pointer.
struct PageReplay::Entry {
    const char* keyword;
    void (*run)(OrvikLVprinterL&, const PageCommand&, PrintState&);
};

// Keywords the replay does not know are skipped: the title, for one, is
// drawn again by the table engine that "PrintLVcontent" runs.
const PageReplay::Entry* PageReplay::Find(const QString& keyword) {
        // Built once, on the first call, then searched linearly, and the first matching keyword
        // wins.
        static const Entry kEntries[] = {
            {"printText",
             [](OrvikLVprinterL& p, const PageCommand& c, PrintState& s) {
                 // The arguments are the text, then x and y. The text is zoomed only in preview;
                 // on the printer it keeps the recorded size.
                 const auto draw = [&] { p.printText(ArgText(A(c, 0)), ArgDouble(A(c, 1)), ArgDouble(A(c, 2))); };
                 if (s.previewMode)
                     Zoomed(p, s, draw);
                 else
                     draw();
             }},
            {"FontSize", [](OrvikLVprinterL& p, const PageCommand& c, PrintState&) { p.SetFontSize(ArgSingle(A(c, 0))); }},
            {"FontBold", [](OrvikLVprinterL& p, const PageCommand& c, PrintState&) { p.SetFontBold(ArgBoolean(A(c, 0))); }},
            {"FontItalic", [](OrvikLVprinterL& p, const PageCommand& c, PrintState&) { p.SetFontItalic(ArgBoolean(A(c, 0))); }},
            {"FontName", [](OrvikLVprinterL& p, const PageCommand& c, PrintState&) { p.SetFontName(ArgText(A(c, 0))); }},
            {"LabelFont", [](OrvikLVprinterL& p, const PageCommand& c, PrintState&) { p.SetLabelFont(ArgText(A(c, 0))); }},
            {"Orientation", [](OrvikLVprinterL& p, const PageCommand& c, PrintState&) { p.SetOrientation(ArgLong(A(c, 0))); }},
            {"PaperSize", [](OrvikLVprinterL& p, const PageCommand& c, PrintState&) { p.SetPaperSize(ArgLong(A(c, 0))); }},
            {"DrawLine",
             [](OrvikLVprinterL& p, const PageCommand& c, PrintState&) {
                 // The four recorded coordinates are each narrowed to float.
                 p.DrawLine(ArgSingle(A(c, 0)), ArgSingle(A(c, 1)), ArgSingle(A(c, 2)), ArgSingle(A(c, 3)));
             }},
            {"TopMargin", [](OrvikLVprinterL& p, const PageCommand& c, PrintState&) { p.topMargin_ = ArgSingle(A(c, 0)); }},
            {"LeftMargin", [](OrvikLVprinterL& p, const PageCommand& c, PrintState&) { p.leftMargin_ = ArgSingle(A(c, 0)); }},
            {"BottomMargin", [](OrvikLVprinterL& p, const PageCommand& c, PrintState&) { p.bottomMargin_ = ArgSingle(A(c, 0)); }},
            {"RightMargin", [](OrvikLVprinterL& p, const PageCommand& c, PrintState&) { p.rightMargin_ = ArgSingle(A(c, 0)); }},
            {"PrintTextBlock",
             [](OrvikLVprinterL& p, const PageCommand& c, PrintState& s) {
                 // Unlike printText, a text block is zoomed on the printer as well as in preview.
                 Zoomed(p, s, [&] {
                     p.PrintTextBlock(ArgText(A(c, 0)), ArgSingle(A(c, 1)), ArgSingle(A(c, 2)), ArgSingle(A(c, 3)),
                                      ArgBoolean(A(c, 4)));
                 });
             }},
            {"PageNumbering", [](OrvikLVprinterL& p, const PageCommand& c, PrintState&) { p.SetPageNumbering(ArgBoolean(A(c, 0))); }},
            {"AlignPageNumbering", [](OrvikLVprinterL& p, const PageCommand& c, PrintState&) { p.SetAlignPageNumbering(ArgInteger(A(c, 0))); }},
            {"PageNumberVertPos", [](OrvikLVprinterL& p, const PageCommand& c, PrintState&) { p.SetPageNumberVertPos(ArgSingle(A(c, 0))); }},
            {"adjustLeft", [](OrvikLVprinterL& p, const PageCommand& c, PrintState&) { p.SetadjustLeft(ArgSingle(A(c, 0))); }},
            {"adjustTop", [](OrvikLVprinterL& p, const PageCommand& c, PrintState&) { p.SetadjustTop(ArgSingle(A(c, 0))); }},
            {"maxLinesLV", [](OrvikLVprinterL& p, const PageCommand& c, PrintState&) { p.SetmaxLinesLV(ArgLong(A(c, 0))); }},
            {"lineHeight", [](OrvikLVprinterL& p, const PageCommand& c, PrintState&) { p.SetlineHeight(ArgSingle(A(c, 0))); }},
            {"Title", [](OrvikLVprinterL& p, const PageCommand& c, PrintState&) { p.SetTitle(ArgText(A(c, 0))); }},
            {"TitleFontName", [](OrvikLVprinterL& p, const PageCommand& c, PrintState&) { p.SetTitleFontName(ArgText(A(c, 0))); }},
            {"TitleFontBold", [](OrvikLVprinterL& p, const PageCommand& c, PrintState&) { p.SetTitleFontBold(ArgBoolean(A(c, 0))); }},
            {"TitleFontItalic", [](OrvikLVprinterL& p, const PageCommand& c, PrintState&) { p.SetTitleFontItalic(ArgBoolean(A(c, 0))); }},
            {"TitleFontSize", [](OrvikLVprinterL& p, const PageCommand& c, PrintState&) { p.SetTitleFontSize(ArgSingle(A(c, 0))); }},
            {"TitleTop", [](OrvikLVprinterL& p, const PageCommand& c, PrintState&) { p.SetTitleTop(ArgSingle(A(c, 0))); }},
            {"HeaderFontBold", [](OrvikLVprinterL& p, const PageCommand& c, PrintState&) { p.SetHeaderFontBold(ArgBoolean(A(c, 0))); }},
            {"HeaderFontItalic", [](OrvikLVprinterL& p, const PageCommand& c, PrintState&) { p.SetHeaderFontItalic(ArgBoolean(A(c, 0))); }},
            {"cellTop", [](OrvikLVprinterL& p, const PageCommand& c, PrintState&) { p.SetcellTop(ArgSingle(A(c, 0))); }},
            {"cellLeft", [](OrvikLVprinterL& p, const PageCommand& c, PrintState&) { p.SetcellLeft(ArgSingle(A(c, 0))); }},
            {"Grid", [](OrvikLVprinterL& p, const PageCommand& c, PrintState&) { p.SetGrid(ArgInteger(A(c, 0))); }},
            {"objectLeft", [](OrvikLVprinterL& p, const PageCommand& c, PrintState&) { p.SetobjectLeft(ArgSingle(A(c, 0))); }},
            {"objectTop", [](OrvikLVprinterL& p, const PageCommand& c, PrintState&) { p.SetobjectTop(ArgSingle(A(c, 0))); }},
            {"centerObjectHorizontal", [](OrvikLVprinterL& p, const PageCommand& c, PrintState&) { p.SetcenterObjectHorizontal(ArgBoolean(A(c, 0))); }},
            {"centerObjectVertical", [](OrvikLVprinterL& p, const PageCommand& c, PrintState&) { p.SetcenterObjectVertical(ArgBoolean(A(c, 0))); }},
            {"lvHeaders", [](OrvikLVprinterL& p, const PageCommand& c, PrintState&) { p.SetlvHeaders(ArgBoolean(A(c, 0))); }},
            {"AlignHeaders", [](OrvikLVprinterL& p, const PageCommand& c, PrintState&) { p.SetAlignHeaders(ArgInteger(A(c, 0))); }},
            {"changeColumnWidths",
             [](OrvikLVprinterL& p, const PageCommand& c, PrintState&) {
                 // The list comes from the record's argObject, which the copy taken in Run keeps
                 // alive for the length of the call.
                 p.changeColumnWidths(c.argObject, ArgInteger(A(c, 0)), ArgSingle(A(c, 1)));
             }},
            {"PrintLVcontent", [](OrvikLVprinterL& p, const PageCommand& c, PrintState&) { p.PrintLVcontent(c.argObject); }},
        };
    // The comparison is case-sensitive, so "fontsize" finds no entry.
    for (const Entry& entry : kEntries)
        if (keyword == QLatin1String(entry.keyword)) return &entry;
    return nullptr;
}

// Builds the table on first use, just as Run does.
bool PageReplay::Knows(const QString& keyword) { return Find(keyword) != nullptr; }

void PageReplay::Run(PrintState& state, int64_t page) {
    struct Guard {
        PrintState& state;
        // Runs on a normal return and on a thrown PrintError alike, for example a subscript error
        // from At.
        ~Guard() { state.replaying = kReplayDone; }
    } guard{state};
    state.replaying = kReplaying;

    // Wipes the previous page so it does not show beneath the one being replayed.
    if (state.previewMode) state.Window().picPreview().Clear();
    // A zero zoom would give every zoomed font a size of zero, so it is treated as 1.
    if (state.zoomFactor == 0) state.zoomFactor = 1.0f;
    // For list tables, the window is zoomed before any command draws.
    if (state.contentKind == kListTable) state.Window().faitZoom(state.zoomFactor);

    std::unique_ptr<OrvikLVprinterL> printer;
    for (int64_t c = 1; c <= CommandMatrix::kCommands; ++c) {
        // A page outside 1..100 throws here on the first pass, before any command has run.
        const PageCommand& command = state.commandMatrix.At(page, c);
        // Commands are packed from slot 1, so the first empty keyword ends the page and later
        // slots are never read.
        if (command.Empty()) break;
        const Entry* entry = Find(command.keyword);
        if (!entry) continue;
        // A page holding only unknown keywords never creates a printer.
        if (!printer) printer = std::make_unique<OrvikLVprinterL>(state);
        // The command may rewrite the list (a host recording meanwhile):
        // work on a copy.
        const PageCommand copy = command;
        entry->run(*printer, copy, state);
    }
    // Release is called only when a printer was made, and always before it is destroyed.
    if (printer) printer->Release();
    printer.reset();
}

}  // namespace orvik
