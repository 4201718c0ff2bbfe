#include "styles/CasmWalk.h"

#include "core/foundation/RuntimeError.h"
#include "styles/StyleChunks.h"

namespace kantibo {

int64_t WalkCasm(const ByteImage& image, int64_t bodyStart, const CasmWalkHandlers& handlers) {
    const int64_t last = int64_t{image.size()} - 1;
    int64_t p = bodyStart;
    // Every step moves p forward by at least eight bytes, so the walk ends.
    while (p < last && TagAt(image, p, "CSEG")) {
        p += kChunkHeaderSize;
        while (p < last && TagAt(image, p, "Sdec")) {
            const int32_t length = SignedLengthAt(image, p + 4);
            p += kChunkHeaderSize;
            const std::string sections = image.text(p, length);
            p += length;
            if (handlers.onGroup) handlers.onGroup(sections);

            while (p < last && TagAt(image, p, "Ctab")) {
                const int64_t tag = p;
                const int32_t partLength = SignedLengthAt(image, tag + 4);
                // A record may end with the file, never beyond it.
                if (tag + kChunkHeaderSize + partLength > image.size()) throw RuntimeError(kErrSubscript);
                if (handlers.onPart) handlers.onPart(tag, partLength);
                p = tag + kChunkHeaderSize + partLength;
                if (p >= last) return p;
            }
            while (p <= last && TagAt(image, p, "Cntt")) {
                if (handlers.onTransposition) handlers.onTransposition(p + kChunkHeaderSize);
                p += kCnttStep;
            }
        }
    }
    return p;
}

}  // namespace kantibo
