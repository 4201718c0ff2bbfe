#include "styles/OneTouchSettingsChunk.h"

#include "core/foundation/ReportErrors.h"
#include "core/foundation/RuntimeError.h"
#include "styles/StyleChunks.h"

namespace kantibo {
namespace {

constexpr int32_t kOtsSearchBefore = 20;
constexpr int32_t kOtsSearchAfter = 30;

}  // namespace

void HasOTS(KantiboModule1& m, UiPort& ui) {
    ImageState& img = m.image;
    StyleState& style = m.style;
    style.OtsStart = 0;
    style.OtsEnd = 0;
    try {
        img.TrackLength = SongTrackLength(img.FileImage);
        int64_t cursor = 0;
        const auto casm = FindCasmChunk(img.FileImage, img.TrackLength, &cursor);
        img.ReadPos = static_cast<int32_t>(cursor);
        if (!casm) return;

        const int64_t last = int64_t{img.FileImage.size()} - 1;
        const int64_t c = casm->lastByte();
        if (last < c + kOtsSearchAfter) return;
        for (int64_t q = c - kOtsSearchBefore; q <= c + kOtsSearchAfter; ++q) {
            img.ReadPos = static_cast<int32_t>(q);
            // Only a tag whose length field lies inside the image counts.
            if (q < 0 || q + 7 > last) continue;
            if (!TagAt(img.FileImage, q, "OTS")) continue;
            style.OtsStart = static_cast<int32_t>(q);
            const int64_t end = q + kChunkHeaderSize - 1 + SignedLengthAt(img.FileImage, q + 4);
            if (end > INT32_MAX) throw RuntimeError(kErrOverflow);
            style.OtsEnd = static_cast<int32_t>(end);
            return;
        }
    } catch (const std::exception& error) {
        ReportErrors(ui, error, "HasOTS");
    }
}

void RemoveOTS(KantiboModule1& m, UiPort& ui) {
    ByteImage& image = m.image.FileImage;
    try {
        const auto casm = FindCasmChunk(image, m.image.TrackLength);
        if (!casm) return;
        // Cutting past the image would grow it with zeros: a CASM chunk that
        // claims more bytes than the file holds is damage, not a place to cut.
        if (casm->end() > image.size()) throw RuntimeError(kErrSubscript);
        image.resize(casm->end());
        m.EditFlags[kFlagRemovedOts] = true;
    } catch (const std::exception& error) {
        ReportErrors(ui, error, "Remove OTS");
    }
}

}  // namespace kantibo
