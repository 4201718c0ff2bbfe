#include "events/LyricGrid.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "foundation/ReportErrors.h"
#include "foundation/RuntimeError.h"
#include "foundation/SmallUtilities.h"
#include "foundation/Windows1252Text.h"

namespace kantibo {
namespace {

constexpr int kTwipsPerCharacter = 140;
constexpr int kMaxColLimit = 20;
constexpr int kMaxColItems = 11;
constexpr double kChordLead = 0.01;  // a chord this close after a syllable still stands over it
constexpr double kFirstLyricAt = 1.01;
// Cells the grid may hold, the measure-number column included. A long song
// (1,000 measures of 12/8 in the Beat layout, every kind shown) takes
// 125,000; a damaged one can claim millions of measures with a single
// delta time, and a grid of those would not fit in memory.
constexpr int64_t kMostGridCells = 250'000;

struct Item {
    const std::string* text;
    const std::string* positionText;  // chords keep their position as text
    double position;
};

// A chord position as the read pass wrote it; anything else is no number.
double PositionValue(const std::string& text) {
    const char* begin = text.c_str();
    while (*begin == ' ') ++begin;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(begin, &end);
    if (end == begin || errno != 0 || !std::isfinite(value)) throw RuntimeError(kErrTypeMismatch);
    while (*end == ' ') ++end;
    if (*end != '\0') throw RuntimeError(kErrTypeMismatch);
    return value;
}

class ItemList {
public:
    ItemList(const std::vector<std::string>& texts, const std::vector<double>& positions) {
        const size_t count = std::min(texts.size(), positions.size());
        for (size_t i = 0; i < count; ++i) items_.push_back({&texts[i], nullptr, positions[i]});
    }
    ItemList(const std::vector<std::string>& texts, const std::vector<std::string>& positions) {
        const size_t count = std::min(texts.size(), positions.size());
        for (size_t i = 0; i < count; ++i) items_.push_back({&texts[i], &positions[i], 0});
    }
    size_t size() const { return items_.size(); }
    const std::string& text(size_t i) const { return *items_[i].text; }
    double position(size_t i) const {
        const Item& item = items_[i];
        return item.positionText ? PositionValue(*item.positionText) : item.position;
    }

private:
    std::vector<Item> items_;
};

struct Cell {
    int64_t measure;
    int slot;
    bool operator==(const Cell&) const = default;
    bool operator<(const Cell& other) const {
        return measure < other.measure || (measure == other.measure && slot < other.slot);
    }
};

Cell CellOf(double position, double offset, int slots) {
    const double q = position - offset;
    const double whole = std::floor(q);
    const double fraction = q - whole;
    return {static_cast<int64_t>(whole), static_cast<int>(std::floor(fraction * slots)) + 1};
}

std::string LyricShown(const std::string& text) { return FilterString(text, "\r\n/\\<>"); }

int LongestCell(const ItemList& list, int slots) {
    int longest = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const Cell cell = CellOf(list.position(i), 0, slots);
        int length = 0;
        for (size_t j = i; j < list.size() && j < i + kMaxColItems; ++j) {
            const Cell other = CellOf(list.position(j), 0, slots);
            if (cell < other) break;
            if (other == cell) length += static_cast<int>(list.text(j).size());
        }
        longest = std::max(longest, length);
    }
    return std::min(longest, kMaxColLimit);
}

struct Lists {
    ItemList lyrics;
    ItemList xfChords;
    ItemList sysexChords;
    ItemList texts;
    explicit Lists(const ReadPassTables& t)
        : lyrics(t.LyricText, t.LyricPos), xfChords(t.XfChordText, t.XfChordPos),
          sysexChords(t.SysexChordText, t.SysexChordPos), texts(t.TextEventText, t.TextEventPos) {}
};

// Where the scan of a list for a measure starts: at its first item of that
// measure or a later one. Every item before it lies in an earlier measure,
// so the scan finds what a scan from the list's start finds, and a song of
// many measures is not scanned from the start once per measure. Measures
// are asked for in ascending order.
class MeasureCursor {
public:
    explicit MeasureCursor(const ItemList& list) : list_(list) {}
    size_t SkipTo(int64_t measure, double offset) {
        while (next_ < list_.size() && CellOf(list_.position(next_), offset, 1).measure < measure) ++next_;
        return next_;
    }

private:
    const ItemList& list_;
    size_t next_ = 0;
};

// Where the scans of one measure start in each list.
struct ScanStart {
    size_t item;
    size_t lyric;  // for the chord alignment
};

// The cells of one row of measure `measure`: the scan ends at the first
// item of a later measure.
std::vector<std::string> RowCells(const ItemList& list, const ItemList& lyrics, ScanStart start, LyricRowKind kind,
                                  int64_t measure, double offset, int slots) {
    std::vector<std::string> cells(static_cast<size_t>(std::max(slots, 0)));
    const bool chord = kind == LyricRowKind::XfChords || kind == LyricRowKind::SysexChords;
    for (size_t i = start.item; i < list.size(); ++i) {
        const double position = list.position(i);
        const Cell cell = CellOf(position, offset, slots);
        if (cell.measure < measure) continue;
        if (cell.measure > measure) break;
        if (slots == 0) continue;  // no slot column to hold it
        std::string& target = cells[static_cast<size_t>(cell.slot - 1)];
        if (kind == LyricRowKind::Lyrics) {
            target += LyricShown(list.text(i));
        } else if (chord && slots == 1) {
            // Over its syllable: as far in as the lyrics of the measure that
            // start before it, counted as stored.
            size_t column = 0;
            for (size_t l = start.lyric; l < lyrics.size(); ++l) {
                const double lyricPosition = lyrics.position(l);
                const int64_t lyricMeasure = CellOf(lyricPosition, offset, slots).measure;
                if (lyricMeasure < measure) continue;
                if (lyricMeasure > measure) break;
                if (lyricPosition + kChordLead < position) column += lyrics.text(l).size();
            }
            if (target.size() < column) target.append(column - target.size(), ' ');
            target += list.text(i);
        } else {
            target += list.text(i);
        }
    }
    // Widths and the alignment under the lyrics count the file's bytes,
    // one a character; the cells become shown text once laid out.
    for (std::string& cell : cells) cell = Utf8FromWindows1252(cell);
    return cells;
}

std::string MeasureNumber(int64_t measure) {
    char text[32];
    std::snprintf(text, sizeof text, "%03lld", static_cast<long long>(measure));
    return text;
}

// The grid's cells: a block of rows per measure, the shown kinds and the
// separator, each row the measure-number column and the slots.
int64_t GridCells(int32_t measures, const LyricGridSettings& settings, int slots) {
    const int64_t rows = 1 + settings.showXfChords + settings.showSysexChords + settings.showLyrics + settings.showText;
    return std::max<int64_t>(measures, 0) * rows * (slots + 1);
}

}  // namespace

int SlotsPerMeasure(int layout, int numerator) {
    switch (layout) {
    case 1: return 1;
    case 2: return static_cast<int>(RoundHalfEven(numerator / 2.0));
    case 3: return numerator;
    case 4: return 2 * numerator;
    default: return 0;
    }
}

int MaxCol(const KantiboModule1& m, UiPort& ui, const LyricGridSettings& settings, int slots) {
    try {
        const Lists lists(m.tables);
        int widest = settings.showLyrics ? LongestCell(lists.lyrics, slots) : 0;
        if (widest == 0) widest = LongestCell(lists.xfChords, slots);
        if (widest == 0) widest = LongestCell(lists.texts, slots);
        return widest;
    } catch (const std::exception& error) {
        ReportErrors(ui, error, "MaxCol");
        return 0;
    }
}

LyricGrid UpdateLyrics(const KantiboModule1& m, UiPort& ui, const LyricGridSettings& settings) {
    LyricGrid grid;
    grid.slotCount = std::max(0, SlotsPerMeasure(settings.layout, m.song.TimeSigNum));
    grid.firstHeader = settings.measureNumbers ? "Meas" : "";
    if (GridCells(m.song.MeasureCount, settings, grid.slotCount) > kMostGridCells) {
        ui.ShowMessage(kLyricGridTooLarge);
        grid.complete = false;
        return grid;
    }
    grid.slotWidthTwips = MaxCol(m, ui, settings, grid.slotCount) * kTwipsPerCharacter;
    try {
        const Lists lists(m.tables);
        // With no lyric there is nothing to start at: the grid keeps the
        // song's own measures.
        const double offset =
            settings.startAtFirstLyric && lists.lyrics.size() > 0 ? lists.lyrics.position(0) - kFirstLyricAt : 0.0;
        const struct {
            bool shown;
            LyricRowKind kind;
            const ItemList& list;
        } kinds[] = {{settings.showXfChords, LyricRowKind::XfChords, lists.xfChords},
                     {settings.showSysexChords, LyricRowKind::SysexChords, lists.sysexChords},
                     {settings.showLyrics, LyricRowKind::Lyrics, lists.lyrics},
                     {settings.showText, LyricRowKind::Text, lists.texts}};
        MeasureCursor cursors[] = {MeasureCursor(lists.xfChords), MeasureCursor(lists.sysexChords),
                                   MeasureCursor(lists.lyrics), MeasureCursor(lists.texts)};
        MeasureCursor alignment(lists.lyrics);
        for (int64_t measure = 1; measure <= m.song.MeasureCount; ++measure) {
            const size_t lyric = alignment.SkipTo(measure, offset);
            for (size_t k = 0; k < std::size(kinds); ++k) {
                const auto& kind = kinds[k];
                if (!kind.shown) continue;
                const ScanStart start{cursors[k].SkipTo(measure, offset), lyric};
                grid.rows.push_back({kind.kind, settings.measureNumbers ? MeasureNumber(measure) : std::string(),
                                     RowCells(kind.list, lists.lyrics, start, kind.kind, measure, offset,
                                              grid.slotCount)});
            }
            grid.rows.push_back({LyricRowKind::Separator, " ",
                                 std::vector<std::string>(static_cast<size_t>(grid.slotCount),
                                                          settings.verticalBars ? " " : "")});
        }
    } catch (const std::exception& error) {
        ReportErrors(ui, error, "UpdateLyrics");
        grid.complete = false;
    }
    return grid;
}

std::string LyricGridText(const LyricGrid& grid, const std::string& title, const SongFacts& song) {
    std::string text = Windows1252FromName(title) + "\r\n\r\n";
    text += "(" + std::to_string(song.TimeSigNum) + "/ " + std::to_string(song.TimeSigDen) + " time, key of " +
            song.KeyName + ", tempo of " + std::to_string(song.DisplayTempo) + " bpm)\r\n\r\n";
    for (const auto& row : grid.rows)
        if (!row.cells.empty() && !row.cells[0].empty()) text += Windows1252FromUtf8(row.cells[0]) + "\r\n";
    return text;
}

}  // namespace kantibo
