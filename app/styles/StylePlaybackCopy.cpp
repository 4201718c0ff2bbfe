#include "styles/StylePlaybackCopy.h"

#include "core/foundation/ReportErrors.h"
#include "core/foundation/RuntimeError.h"
#include "core/foundation/TrackPrimitives.h"
#include "styles/CasmSectionReader.h"
#include "styles/GmDrumNoteMap.h"
#include "styles/SectionPitchFolding.h"
#include "styles/StyleChunks.h"

namespace kantibo {
namespace {

constexpr int kMetaEndOfTrack = 0x2F;
constexpr int kMetaMarker = 0x06;
constexpr int kLastDataValue = 127;

// The walk ended quietly after a helper had already reported its own error.
struct WalkAlreadyReported {};

bool IsTextMeta(int type) { return (type >= 0x01 && type <= 0x07) || type == 0x09; }

// Meta events of fixed size: data bytes after the length byte.
int FixedMetaDataLength(int type) {
    switch (type) {
    case 0x00:
    case 0x59: return 2;
    case 0x20:
    case 0x21: return 1;
    case 0x51: return 3;
    case 0x54: return 5;
    case 0x58: return 4;
    default: return -1;
    }
}

void Advance(ImageState& img, int64_t by) {
    const int64_t next = int64_t{img.ReadPos} + by;
    if (next > INT32_MAX || next < 0) throw RuntimeError(kErrOverflow);
    img.ReadPos = static_cast<int32_t>(next);
}

// Reads the variable-length number that begins at ReadPos; ReadPos ends on its last byte.
int32_t ReadLengthHere(KantiboModule1& m) {
    if (!m.image.FileImage.contains(m.image.ReadPos)) throw RuntimeError(kErrSubscript);
    ReadVarLen(m);
    return m.image.DeltaTicks;
}

bool IsIntroOrEnding(const std::string& section) {
    const std::string head = section.substr(0, 4);
    return head == "Intr" || head == "Endi";
}

int FoldedNote(const StyleState& style, int channel, int destination, int note, const std::string& section) {
    const auto slot = static_cast<size_t>(channel);
    const int octave = note / 12 * 12;
    int pitchClass = note - octave;
    int root = style.CasmSourceRoot[slot] % 12;
    pitchClass = (pitchClass + 12 - root) % 12;
    if (pitchClass < 0) pitchClass += 12;
    if (!IsIntroOrEnding(section)) {
        if (destination == kPartBass || destination == kPartPhrase1 || destination == kPartPhrase2) {
            pitchClass = kBassPhraseClass[static_cast<size_t>(pitchClass)];
        } else if (destination == kPartChord1 || destination == kPartChord2 || destination == kPartPad) {
            pitchClass = kChordPadClass[static_cast<size_t>(pitchClass)];
        }
    }
    int folded = pitchClass + octave;
    const int low = style.CasmNoteLow[slot];
    const int high = style.CasmNoteHigh[slot];
    while (folded < low) folded += 12;
    while (high != 0 && folded > high) folded -= 12;
    // A low limit above 127, or no high limit, could leave a value that is
    // not a data byte and would break the event stream.
    while (folded > kLastDataValue) folded -= 12;
    return folded;
}

// ReadPos stands on the status byte, or just before the first data byte of
// a running-status event.
void HandleNote(KantiboModule1& m, int status, bool running, const std::string& section) {
    ImageState& img = m.image;
    const int channel = (status & 0x0F) + 1;
    m.voice.CurrentChannel = channel;
    const int destination = m.style.CasmDestChannel[static_cast<size_t>(channel)];
    const int64_t notePos = int64_t{img.ReadPos} + 1;
    const int64_t velocityPos = int64_t{img.ReadPos} + 2;
    const int note = img.FileImage.at(notePos);

    if (destination == kPartSubRhythm || destination == kPartRhythm) {
        if (!running) img.ScratchImage.set(img.ReadPos, status - channel + 10);
        if (destination == kPartRhythm && m.catalogue.TargetModel == "GM Sound Card") {
            img.ScratchImage.set(notePos, GmDrumNote(note));
        }
        return;
    }
    if (note / 12 * 12 > 95) img.ScratchImage.set(velocityPos, 0);
    img.ScratchImage.set(notePos, FoldedNote(m.style, channel, destination, note, section));
    const int majorAllowed = m.style.CasmChordMute[static_cast<size_t>(channel)] & 1;
    img.ScratchImage.set(velocityPos, img.ScratchImage.at(velocityPos) * majorAllowed);
}

// Handles the meta event whose FF stands at ReadPos; returns true at End of Track.
bool HandleMeta(KantiboModule1& m, UiPort& ui, std::string& section) {
    ImageState& img = m.image;
    const int type = img.FileImage.at(int64_t{img.ReadPos} + 1);
    if (type == kMetaEndOfTrack) return true;
    int64_t dataLength = 0;
    if (type == kMetaMarker || IsTextMeta(type)) {
        if (!Textdata(m, ui)) throw WalkAlreadyReported{};
        dataLength = img.DataLength;
        if (type == kMetaMarker) {
            section = img.MetaText;
            GetChannels(m, section);
        }
    } else if (const int fixed = FixedMetaDataLength(type); fixed >= 0) {
        dataLength = fixed;
    } else {
        // As with text events, a length of several bytes moves ReadPos on by its extra bytes.
        Advance(img, 2);
        dataLength = ReadLengthHere(m);
        Advance(img, -2);
    }
    Advance(img, 2 + dataLength);
    return false;
}

void HandleChannelMessage(KantiboModule1& m, int status, bool running, const std::string& section) {
    ImageState& img = m.image;
    if (running) Advance(img, -1);
    switch (status >> 4) {
    case 0xC:
    case 0xD: Advance(img, 1); break;
    case 0xA:
    case 0xB:
    case 0xE: Advance(img, 2); break;
    case 0x8:
    case 0x9:
        HandleNote(m, status, running, section);
        Advance(img, 2);
        break;
    default: throw RuntimeError(kErrInvalidCall);  // running status with no status before it
    }
}

// Keeps the copy up to lastByte and closes the track with a zero delta and
// End of Track; ReadPos ends on its FF.
void CloseTrackAfter(ImageState& img, int64_t lastByte) {
    if (img.ScratchImage.size() < kTrackDataOffset) return;
    img.ScratchImage.resize(lastByte + 1);
    auto& bytes = img.ScratchImage.bytes();
    bytes.insert(bytes.end(), {0x00, 0xFF, kMetaEndOfTrack, 0x00});
    img.ReadPos = static_cast<int32_t>(lastByte + 2);
}

}  // namespace

void PrepareStyle(KantiboModule1& m, UiPort& ui) {
    ImageState& img = m.image;
    img.ReadPos = kTrackDataOffset - 1;
    img.RunningStatus = 0;
    std::string section;
    bool reachedEndOfTrack = false;
    // The last byte of the last event that lies whole inside the track and the image.
    int64_t lastWholeEvent = kTrackDataOffset - 1;
    try {
        img.TrackLength = SongTrackLength(img.FileImage);
        const int64_t trackLast = int64_t{img.TrackLength} + kTrackDataOffset - 1;
        while (img.ReadPos < trackLast) {
            Advance(img, 1);
            ReadLengthHere(m);
            Advance(img, 1);
            const int b = img.FileImage.at(img.ReadPos);
            int status = b;
            const bool running = b < 0x80;
            if (running) {
                status = img.RunningStatus;
            } else if (b < 0xF0) {
                img.RunningStatus = b;
            }
            img.RunningStatusUsed = running;

            if (status == 0xFF) {
                if (HandleMeta(m, ui, section)) {
                    reachedEndOfTrack = img.ReadPos + 2 <= trackLast && img.FileImage.contains(img.ReadPos + 2);
                    break;
                }
            } else if (status == 0xF0 || status == 0xF7) {
                Advance(img, 1);
                const int32_t length = ReadLengthHere(m);
                Advance(img, length);
            } else if (status >= 0xF0) {
                throw RuntimeError(kErrInvalidCall);  // no system common or real-time message belongs in a file
            } else {
                HandleChannelMessage(m, status, running, section);
            }
            if (img.ReadPos <= trackLast && img.FileImage.contains(img.ReadPos)) lastWholeEvent = img.ReadPos;
        }
    } catch (const WalkAlreadyReported&) {
    } catch (const std::exception& error) {
        ReportErrors(ui, error, "PrepareStyle");
    }
    if (!reachedEndOfTrack) CloseTrackAfter(img, lastWholeEvent);
}

void MakeStylePlaybackCopy(KantiboModule1& m, UiPort& ui) {
    ImageState& img = m.image;
    img.ScratchImage = img.FileImage;
    PrepareStyle(m, ui);
    if (img.ScratchImage.size() < kTrackDataOffset) return;
    img.ScratchImage.resize(int64_t{img.ReadPos} + 3);
    LoadLength(m, ui, int64_t{img.ReadPos} - 19, kTrackLengthOffset);
}

}  // namespace kantibo
