#include "styles/OneTouchSettingsChunk.h"

#include "foundation/RuntimeError.h"
#include "styles/StyleChunks.h"

namespace kantibo {
namespace {

constexpr int32_t kOtsSearchBefore = 20;
constexpr int32_t kOtsSearchAfter = 30;

}  // namespace

bool HasOTS(KantiboModule1& m, UiPort& /*ui*/) {
    ImageState& img = m.image;
    StyleState& style = m.style;
    style.OtsStart = 0;
    style.OtsEnd = 0;
    try {
        img.TrackLength = SongTrackLength(img.FileImage);
        const auto casm = FindCasmChunk(img.FileImage, img.TrackLength);
        if (!casm) return true;

        const int64_t last = int64_t{img.FileImage.size()} - 1;
        const int64_t c = casm->lastByte();
        if (last < c + kOtsSearchAfter) return true;
        for (int64_t q = c - kOtsSearchBefore; q <= c + kOtsSearchAfter; ++q) {
            // Only a tag whose length field lies inside the image counts.
            if (q < 0 || q + 7 > last) continue;
            if (!TagAt(img.FileImage, q, "OTS")) continue;
            const int64_t end = q + kChunkHeaderSize - 1 + SignedLengthAt(img.FileImage, q + 4);
            // The positions recorded are those of a chunk that stands whole
            // in the image; one that claims more is damage.
            if (end > last) throw RuntimeError(kErrSubscript);
            style.OtsStart = static_cast<int32_t>(q);
            style.OtsEnd = static_cast<int32_t>(end);
            return true;
        }
        return true;
    } catch (const std::exception&) {
        style.OtsStart = 0;
        style.OtsEnd = 0;
        return false;
    }
}

bool RemoveOTS(KantiboModule1& m, UiPort& /*ui*/) {
    ByteImage& image = m.image.FileImage;
    try {
        const auto casm = FindCasmChunk(image, m.image.TrackLength);
        if (!casm) return true;
        // Cutting past the image would grow it with zeros: a CASM chunk that
        // claims more bytes than the file holds is damage, not a place to cut.
        if (casm->end() > image.size()) return false;
        image.resize(casm->end());
        m.EditFlags[kFlagRemovedOts] = true;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace kantibo
