/*
 * Loads files into the byte images and decodes or writes the basic track fields at a TrackCursor's
 * position. Decoded values stay in the cursor; Textdata and LoadLength report failures through the
 * UiPort and return false.
 */
#include "foundation/TrackPrimitives.h"

#include <filesystem>

#include "foundation/FileIo.h"
#include "foundation/ReportErrors.h"

namespace kantibo {
namespace {

bool ReadIntoImage(ImageState& images, const std::string& path, ByteImage& target) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    try {
        auto bytes = ReadWholeFile(path);
        images.FileLength = static_cast<int32_t>(bytes.size());
        target = ByteImage(std::move(bytes));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

std::string LoadFileBytes(ImageState& images, const std::string& path) {
    // On failure neither image nor FileLength changes; on success the working image starts as a
    // copy of the original.
    if (!ReadIntoImage(images, path, images.OriginalImage)) return "failed";
    images.FileImage = images.OriginalImage;
    return "";
}

std::string LoadWorkingBytes(ImageState& images, const std::string& path) {
    return ReadIntoImage(images, path, images.FileImage) ? "" : "failed";
}

void ReadVarLen(const ByteImage& image, TrackCursor& cursor) {
    int64_t value = 0;
    cursor.DeltaTicks = 0;
    while (image.contains(cursor.ReadPos) && (image.at(cursor.ReadPos) & 0x80)) {
        // Example: bytes 81 48 give 1 here with ReadPos moved onto 48, then (1 << 7) | 0x48 = 200
        // below, ReadPos staying on 48.
        value = (value << 7) | (image.at(cursor.ReadPos) & 0x7F);
        // Past 16777215 another seven bits would pass INT32_MAX; ReadPos then stays on this byte
        // and DeltaTicks keeps the value set in the step before.
        if (value > (INT32_MAX >> 7)) return;  // the next group would overflow 32 bits
        cursor.DeltaTicks = static_cast<int32_t>(value << 7);
        ++cursor.ReadPos;
    }
    if (!image.contains(cursor.ReadPos)) return;
    value = (value << 7) | image.at(cursor.ReadPos);
    cursor.DeltaTicks = static_cast<int32_t>(value);
}

bool Textdata(const ByteImage& image, TrackCursor& cursor, UiPort& ui) {
    cursor.DataLength = 0;
    try {
        int64_t length = 0;
        int lengthBytes = 0;
        // The length bytes start two past the FF, after the meta type byte; each continuation byte
        // moves ReadPos by one.
        while (image.at(cursor.ReadPos + 2) & 0x80) {
            length = (length << 7) | (image.at(cursor.ReadPos + 2) & 0x7F);
            if (++lengthBytes >= 4) throw RuntimeError(kErrOverflow);
            ++cursor.ReadPos;
        }
        length = (length << 7) | image.at(cursor.ReadPos + 2);
        cursor.DataLength = static_cast<int32_t>(length);
        cursor.MetaText.clear();
        const int64_t start = cursor.ReadPos + 3;
        const int64_t available = std::max<int64_t>(0, image.size() - start);
        // The text is taken before the range check, so a cut-off text is still kept in MetaText.
        cursor.MetaText = image.text(start, std::min<int64_t>(length, available));
        if (length > available) throw RuntimeError(kErrSubscript);
        return true;
    } catch (const RuntimeError& error) {
        ReportErrors(ui, error, "Textdata");
        return false;
    }
}

bool LoadLength(ByteImage& image, UiPort& ui, int64_t value, int64_t index) {
    try {
        if (value < 0 || value > UINT32_MAX) throw RuntimeError(kErrOverflow);
        image.setBe32(index, static_cast<uint32_t>(value));
        return true;
    } catch (const RuntimeError& error) {
        ReportErrors(ui, error, "LoadLength");
        return false;
    }
}

}  // namespace kantibo
