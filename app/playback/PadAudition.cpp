/*
 * Builds and plays a pad audition. BuildPadAudition walks the single track of the loaded image
 * event by event and copies it into a new buffer. On the way it writes a status byte on every
 * channel event and zeroes the velocity of notes off the chosen channel, then rewrites the track
 * length field. playPads writes that buffer to a file in the program folder, reopens the player on
 * it and plays it, reporting any failure.
 */
#include "playback/PadAudition.h"

#include "foundation/FileIo.h"
#include "foundation/ProgramFolder.h"
#include "foundation/ReportErrors.h"
#include "foundation/RuntimeError.h"
#include "core/TrackRebuilderContext.h"
#include "platform/Player.h"
#include "voices/TrackNoteWalk.h"

namespace kantibo {
namespace {

// In a standard MIDI file the 14-byte header and "MTrk" put the big-endian track length at byte
// 18, and the events start at byte 22.
constexpr int64_t kTrackLengthField = 18;
constexpr int64_t kFirstEvent = 22;
constexpr int kPadCount = 4;

// A variable-length quantity at pos; pos moves past it.
uint32_t QuantityAt(const ByteImage& image, int64_t& pos) {
    const VarLen quantity = ReadVarLenAt(image, pos);
    pos += quantity.bytes;
    return quantity.value;
}

void CopyBytes(const ByteImage& image, int64_t from, int64_t to, std::vector<uint8_t>& out) {
    if (to > from) image.at(to - 1);  // an event cut off by the end of the image is damage
    const auto bytes = image.span();
    out.insert(out.end(), bytes.begin() + from, bytes.begin() + to);
}

int DataBytesOf(int status) { return (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2; }

// Note-off counts as well as note-on, so both velocities are zeroed off the chosen channel.
bool IsNote(int status) { return (status & 0xF0) == 0x80 || (status & 0xF0) == 0x90; }

void SetTrackLength(std::vector<uint8_t>& out) {
    // The copied header bytes take exactly 22, so the length covers all the events written: an out
    // of 122 bytes gives 100, stored as 00 00 00 64.
    const uint32_t length = static_cast<uint32_t>(out.size() - kFirstEvent);
    for (int i = 0; i < 4; ++i) out[kTrackLengthField + i] = static_cast<uint8_t>(length >> (24 - 8 * i));
}

}  // namespace

std::vector<uint8_t> BuildPadAudition(const ByteImage& source, int chosenPad) {
    // A length field of 100 gives trackEnd 122.
    const int64_t trackEnd = kFirstEvent + source.be32(kTrackLengthField);
    // A track longer than the file is a truncated file.
    if (trackEnd > source.size()) throw RuntimeError(kErrInputPastEnd, "The track runs past the end of the file");
    std::vector<uint8_t> out;
    // The extra tenth leaves room for the status bytes added to running-status events.
    out.reserve(static_cast<size_t>(source.size()) + static_cast<size_t>(source.size()) / 10);
    // The header and track header are copied unchanged; only the length field is rewritten at the
    // end.
    CopyBytes(source, 0, kFirstEvent, out);

    // Only channels 1 to 4 carry pads: a note on any other channel, or with
    // no pad chosen, is silenced like the pads not chosen.
    const int chosenChannel = chosenPad >= 1 && chosenPad <= kPadCount ? chosenPad - 1 : -1;
    int64_t pos = kFirstEvent;
    int runningStatus = 0;
    while (pos < trackEnd) {
        // The delta time is re-encoded from its value, not copied byte for byte.
        AppendVarLen(out, QuantityAt(source, pos));
        const int64_t start = pos;
        const uint8_t first = source.at(pos);
        // These are meta, SysEx and escaped SysEx events. A meta event has a type byte before its
        // length, hence the step of 2.
        if (first == 0xFF || first == 0xF0 || first == 0xF7) {
            pos += first == 0xFF ? 2 : 1;
            if (first == 0xFF) source.at(pos - 1);
            const uint32_t length = QuantityAt(source, pos);
            pos += length;
            CopyBytes(source, start, pos, out);
            // End of Track (FF 2F) stops the walk even when trackEnd lies farther on; anything
            // after it is dropped.
            if (first == 0xFF && source.at(start + 1) == 0x2F) break;
            continue;
        }
        // The status is written out on every event, so the output never depends on running status.
        const int status = ChannelStatusAt(first, pos, runningStatus);
        out.push_back(static_cast<uint8_t>(status));
        const int64_t dataStart = pos;
        pos += DataBytesOf(status);
        CopyBytes(source, dataStart, pos, out);
        // out.back() is the note's velocity. For 0x92 with chosenChannel 0 it becomes 0.
        if (IsNote(status) && (status & 0x0F) != chosenChannel) out.back() = 0;
    }
    SetTrackLength(out);
    return out;
}

std::string playPads(KantiboModule1& m, UiPort& ui, Player& player, const std::string& programFolder,
                     int chosenPad) {
    try {
        const std::vector<uint8_t> audition = BuildPadAudition(m.image.FileImage, chosenPad);
        player.SetNotify(false);
        // Closing first releases whatever the player has open, which may be this same file from an
        // earlier audition.
        player.SendCommand(PlayerCommand::Close);
        const std::string path = JoinPath(programFolder, kPadAuditionFile);
        WriteFileAtomically(path, audition);
        player.SetFileName(path);
        player.SetNotify(false);
        // With wait set, Open and Play return only when done, so playPads returns after the pads
        // have played.
        player.SetWait(true);
        if (const PlayerResult opened = player.SendCommand(PlayerCommand::Open); !opened) {
            throw RuntimeError(kErrDeviceUnavailable, opened.error);
        }
        player.SetWait(true);
        if (const PlayerResult played = player.SendCommand(PlayerCommand::Play); !played) {
            throw RuntimeError(kErrDeviceUnavailable, played.error);
        }
        // An empty string means success; failure is "failed".
        return "";
    } catch (const RuntimeError& error) {
        ReportErrors(ui, error, "playSingleSection");
    } catch (const std::exception& error) {
        ReportErrors(ui, error, "playSingleSection");
    }
    return "failed";
}

}  // namespace kantibo
