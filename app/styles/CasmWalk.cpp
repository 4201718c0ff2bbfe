#include "styles/CasmWalk.h"

#include <algorithm>

#include "foundation/RuntimeError.h"
#include "styles/StyleChunks.h"

namespace kantibo {
namespace {

bool IsPartRecord(const ByteImage& image, int64_t pos) {
    return TagAt(image, pos, "Ctab") || TagAt(image, pos, "Ctb2");
}

}  // namespace

bool IsNewerPartRecord(const ByteImage& image, int64_t tag) { return TagAt(image, tag, "Ctb2"); }

int64_t WalkCasm(const ByteImage& image, int64_t bodyStart, const CasmWalkHandlers& handlers, int64_t bodyEnd) {
    const int64_t last = int64_t{image.size()} - 1;
    const int64_t limit = bodyEnd < 0 ? image.size() : std::min<int64_t>(bodyEnd, image.size());
    int64_t p = bodyStart;
    bool inGroup = false;
    // Every step moves p forward by at least eight bytes, so the walk ends.
    while (p < last) {
        if (TagAt(image, p, "CSEG")) {
            // A segment's own length is not used: its records follow.
            p += kChunkHeaderSize;
            inGroup = false;
        } else if (TagAt(image, p, "Sdec")) {
            const int32_t length = SignedLengthAt(image, p + 4);
            p += kChunkHeaderSize;
            const std::string sections = image.text(p, length);
            p += length;
            inGroup = true;
            if (handlers.onGroup) handlers.onGroup(sections);
        } else if (inGroup && IsPartRecord(image, p)) {
            const int64_t tag = p;
            const int32_t partLength = SignedLengthAt(image, tag + 4);
            // A record may end with the file, never beyond it.
            if (tag + kChunkHeaderSize + partLength > image.size()) throw RuntimeError(kErrSubscript);
            if (handlers.onPart) handlers.onPart(tag, partLength);
            p = tag + kChunkHeaderSize + partLength;
        } else if (inGroup && TagAt(image, p, "Cntt")) {
            if (handlers.onTransposition) handlers.onTransposition(p + kChunkHeaderSize);
            p += kCnttStep;
        } else if (TextTagAt(image, p) && p + kChunkHeaderSize <= limit &&
                   p + kChunkHeaderSize + int64_t{image.be32(p + 4)} <= limit) {
            p += kChunkHeaderSize + int64_t{image.be32(p + 4)};
        } else {
            break;
        }
    }
    return p;
}

}  // namespace kantibo
