#include "styles/MusicFinderRecords.h"

#include <algorithm>
#include <array>
#include <optional>

#include "foundation/ReportErrors.h"
#include "foundation/RuntimeError.h"
#include "foundation/SmallUtilities.h"
#include "foundation/Windows1252Text.h"
#include "styles/StyleChunks.h"

namespace kantibo {
namespace {

constexpr int32_t kErrDivisionByZero = 11;
constexpr int64_t kLargestShownTempo = 32767;
// Each text of a record follows seven bytes that are not read and its length byte.
constexpr int64_t kSkippedBeforeText = 7;

// A non-negative number gets a blank in the place of the sign.
std::string SignPlaceText(int64_t value) { return (value < 0 ? "" : " ") + std::to_string(value); }

// The first position from p whose bytes spell tag, while p + 10 stays inside the image.
std::optional<int64_t> ScanFor(const ByteImage& image, int64_t p, std::string_view tag) {
    const int64_t last = int64_t{image.size()} - 1;
    for (; p + 10 <= last; ++p) {
        if (TagAt(image, p, tag)) return p;
    }
    return std::nullopt;
}

std::string ShownTempo(uint32_t tempo, int numerator) {
    if (tempo == 0) throw RuntimeError(kErrDivisionByZero, "Division by zero");
    const double beatsPerMinute = 60000000.0 / tempo;
    const int64_t shown = RoundHalfEven(beatsPerMinute * numerator / 4);
    if (shown > kLargestShownTempo) throw RuntimeError(kErrOverflow);
    return SignPlaceText(shown);
}

// Reads the record whose tag stands at `tag`; `next` receives the offset
// right after its fourth text, where the next record's tag stands.
MusicFinderRow ReadRecord(const ByteImage& image, int64_t tag, int64_t& next) {
    const uint32_t tempo =
        (uint32_t{image.at(tag + 8)} << 16) | (uint32_t{image.at(tag + 9)} << 8) | uint32_t{image.at(tag + 10)};
    const int numerator = image.at(tag + 11);
    const int denominator = image.at(tag + 12);
    std::array<std::string, 4> texts;  // title, genre, first keyword, a text not shown
    int64_t pos = tag + 20;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) pos += kSkippedBeforeText;
        const int length = image.at(pos);
        texts[i] = image.text(pos + 1, length);
        pos += 1 + length;
    }
    next = pos;
    return {Utf8FromWindows1252(texts[0]), Utf8FromWindows1252(texts[1]), ShownTempo(tempo, numerator),
            SignPlaceText(numerator) + "/" + SignPlaceText(denominator), Utf8FromWindows1252(texts[2])};
}

}  // namespace

std::vector<MusicFinderRow> GetMFDData(const KantiboModule1& m, UiPort& ui) {
    const ByteImage& image = m.image.FileImage;
    const int64_t last = int64_t{image.size()} - 1;
    std::vector<MusicFinderRow> rows;
    int64_t p = 0;
    try {
        p = kTrackDataOffset + int64_t{SongTrackLength(image)};
        const auto casm = ScanFor(image, p, "CASM");
        if (!casm) return rows;
        p = *casm + kChunkHeaderSize + SignedLengthAt(image, *casm + 4);
        if (p + 10 > last || !TagAt(image, p, "OTS")) return rows;
        p += kChunkHeaderSize + SignedLengthAt(image, p + 4);
        const auto finder = ScanFor(image, p, "FNR");
        if (!finder) return rows;
        p = *finder + kChunkHeaderSize;
        while (p < last && TagAt(image, p, "FNRP")) {
            int64_t next = p;
            rows.push_back(ReadRecord(image, p, next));
            p = next;
        }
    } catch (const RuntimeError& error) {
        if (error.number() != kErrSubscript) ReportErrors(ui, error, "Get MFD Data");
    } catch (const std::exception& error) {
        ReportErrors(ui, error, "Get MFD Data");
    }
    return rows;
}

}  // namespace kantibo
