#include "styles/StylePlaybackCopy.h"

#include "foundation/FileFacts.h"
#include "foundation/ReportErrors.h"
#include "foundation/RuntimeError.h"
#include "foundation/TrackPrimitives.h"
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

void Advance(TrackCursor& at, int64_t by) {
    const int64_t next = int64_t{at.ReadPos} + by;
    if (next > INT32_MAX || next < 0) throw RuntimeError(kErrOverflow);
    at.ReadPos = static_cast<int32_t>(next);
}

// Reads the variable-length number that begins at ReadPos; ReadPos ends on its last byte.
int32_t ReadLengthHere(const ByteImage& image, TrackCursor& at) {
    if (!image.contains(at.ReadPos)) throw RuntimeError(kErrSubscript);
    ReadVarLen(image, at);
    return at.DeltaTicks;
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

// `statusAt` is the status byte's offset, or the one just before the first
// data byte of a running-status event.
void HandleNote(KantiboModule1& m, int64_t statusAt, int status, bool running, const std::string& section) {
    ImageState& img = m.image;
    const int channel = (status & 0x0F) + 1;
    m.voice.CurrentChannel = channel;
    const int destination = m.style.CasmDestChannel[static_cast<size_t>(channel)];
    const int64_t notePos = statusAt + 1;
    const int64_t velocityPos = statusAt + 2;
    const int note = img.FileImage.at(notePos);

    if (destination == kPartSubRhythm || destination == kPartRhythm) {
        if (!running) img.ScratchImage.set(statusAt, status - channel + 10);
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
bool HandleMeta(KantiboModule1& m, UiPort& ui, TrackCursor& at, std::string& section) {
    const ByteImage& image = m.image.FileImage;
    const int type = image.at(int64_t{at.ReadPos} + 1);
    if (type == kMetaEndOfTrack) return true;
    int64_t dataLength = 0;
    if (type == kMetaMarker || IsTextMeta(type)) {
        if (!Textdata(image, at, ui)) throw WalkAlreadyReported{};
        dataLength = at.DataLength;
        if (type == kMetaMarker) {
            section = at.MetaText;
            GetChannels(m, section);
        }
    } else {
        // Every meta event is stepped over by the length it states, as the
        // track parser steps over it: a tempo or channel prefix whose length
        // differs from its type's size keeps the copy in step with the
        // events the parser read. As with text events, a length of several
        // bytes moves ReadPos on by its extra bytes.
        Advance(at, 2);
        dataLength = ReadLengthHere(image, at);
        Advance(at, -2);
    }
    Advance(at, 2 + dataLength);
    return false;
}

void HandleChannelMessage(KantiboModule1& m, TrackCursor& at, int status, bool running, const std::string& section) {
    if (running) Advance(at, -1);
    switch (status >> 4) {
    case 0xC:
    case 0xD: Advance(at, 1); break;
    case 0xA:
    case 0xB:
    case 0xE: Advance(at, 2); break;
    case 0x8:
    case 0x9:
        HandleNote(m, at.ReadPos, status, running, section);
        Advance(at, 2);
        break;
    default: throw RuntimeError(kErrInvalidCall);  // running status with no status before it
    }
}

// Keeps the copy up to lastByte and closes the track with a zero delta and
// End of Track; the cursor ends on its FF.
void CloseTrackAfter(ImageState& img, TrackCursor& at, int64_t lastByte) {
    if (img.ScratchImage.size() < kTrackDataOffset) return;
    img.ScratchImage.resize(lastByte + 1);
    auto& bytes = img.ScratchImage.bytes();
    bytes.insert(bytes.end(), {0x00, 0xFF, kMetaEndOfTrack, 0x00});
    at.ReadPos = static_cast<int32_t>(lastByte + 2);
}

}  // namespace

int64_t PrepareStyle(KantiboModule1& m, UiPort& ui) {
    ImageState& img = m.image;
    TrackCursor at;
    at.ReadPos = kTrackDataOffset - 1;
    std::string section;
    bool reachedEndOfTrack = false;
    // The last byte of the last event that lies whole inside the track and the image.
    int64_t lastWholeEvent = kTrackDataOffset - 1;
    // A part without a record in a section keeps what its last record in
    // this track set; what a section audition, a view or another style
    // read last has no say in the copy.
    ClearSectionTables(m.style);
    try {
        img.TrackLength = SongTrackLength(img.FileImage);
        const int64_t trackLast = int64_t{img.TrackLength} + kTrackDataOffset - 1;
        while (at.ReadPos < trackLast) {
            Advance(at, 1);
            ReadLengthHere(img.FileImage, at);
            Advance(at, 1);
            const int b = img.FileImage.at(at.ReadPos);
            int status = b;
            const bool running = b < 0x80;
            if (running) {
                status = at.RunningStatus;
            } else if (b < 0xF0) {
                at.RunningStatus = b;
            }
            at.RunningStatusUsed = running;

            if (status == 0xFF) {
                if (HandleMeta(m, ui, at, section)) {
                    reachedEndOfTrack = at.ReadPos + 2 <= trackLast && img.FileImage.contains(at.ReadPos + 2);
                    break;
                }
            } else if (status == 0xF0 || status == 0xF7) {
                Advance(at, 1);
                const int32_t length = ReadLengthHere(img.FileImage, at);
                Advance(at, length);
            } else if (status >= 0xF0) {
                throw RuntimeError(kErrInvalidCall);  // no system common or real-time message belongs in a file
            } else {
                HandleChannelMessage(m, at, status, running, section);
            }
            if (at.ReadPos <= trackLast && img.FileImage.contains(at.ReadPos)) lastWholeEvent = at.ReadPos;
        }
    } catch (const WalkAlreadyReported&) {
    } catch (const std::exception& error) {
        ReportErrors(ui, error, "PrepareStyle");
    }
    if (!reachedEndOfTrack) CloseTrackAfter(img, at, lastWholeEvent);
    return at.ReadPos;
}

void MakeStylePlaybackCopy(KantiboModule1& m, UiPort& ui) {
    ImageState& img = m.image;
    img.ScratchImage = img.FileImage;
    const int64_t endOfTrack = PrepareStyle(m, ui);
    if (img.ScratchImage.size() < kTrackDataOffset) return;
    img.ScratchImage.resize(endOfTrack + 3);
    LoadLength(img.ScratchImage, ui, endOfTrack - 19, kTrackLengthOffset);
}

}  // namespace kantibo
