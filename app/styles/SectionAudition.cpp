/*
 * Builds and plays a one-track audition of one style section. playSingleSection makes the playback
 * copy, routes parts with GetChannels, and has CutSection copy the track event by event, keeping
 * channel events only inside the section's markers and silencing switched-off parts. The result is
 * written to the program folder and played. Each event is written with its own status byte, so
 * dropping one never breaks the next event's running status.
 */
#include "styles/SectionAudition.h"

#include "foundation/FileIo.h"
#include "foundation/ProgramFolder.h"
#include "foundation/ReportErrors.h"
#include "foundation/RuntimeError.h"
#include "foundation/VariableLength.h"
#include "foundation/Windows1252Text.h"
#include "platform/Player.h"
#include "styles/CasmSectionReader.h"
#include "styles/StyleChunks.h"
#include "styles/StylePlaybackCopy.h"

namespace kantibo {
namespace {

constexpr int kFirstStylePart = 9;  // destination channel of the sub rhythm part
constexpr int kMetaEndOfTrack = 0x2F;
constexpr int kMetaMarker = 0x06;

void CopyBytes(std::vector<uint8_t>& out, const ByteImage& image, int64_t from, int64_t count) {
    if (count == 0) return;
    if (count < 0 || !image.contains(from) || !image.contains(from + count - 1)) throw RuntimeError(kErrSubscript);
    const auto& bytes = image.bytes();
    out.insert(out.end(), bytes.begin() + from, bytes.begin() + from + count);
}

int ChannelDataLength(int status) {
    switch (status >> 4) {
    case 0xC:
    case 0xD: return 1;
    default: return 2;
    }
}

bool KeepsChannelEvents(const std::string& current, const std::string& section) {
    // Channel events before any marker, or under SInt or SFF1, are kept for every section.
    return current == section || current == "SInt" || current == "SFF1" || current.empty();
}

void CloseWithEndOfTrack(std::vector<uint8_t>& out, bool deltaWritten) {
    // At End of Track the event's delta is already written; otherwise a zero delta is added first.
    if (!deltaWritten) out.push_back(0x00);
    out.insert(out.end(), {0xFF, kMetaEndOfTrack, 0x00});
    const auto length = static_cast<uint32_t>(out.size() - kTrackDataOffset);
    // The track length field is rewritten big-endian over the copied header: 0x1234 bytes gives 00
    // 00 12 34.
    for (int i = 0; i < 4; ++i) out[static_cast<size_t>(kTrackLengthOffset + i)] = static_cast<uint8_t>(length >> (24 - 8 * i));
}

}  // namespace

std::array<int, kStyleParts> PartSwitches(const PartChecks& checks) {
    bool anySolo = false;
    for (bool solo : checks.solo) anySolo = anySolo || solo;
    std::array<int, kStyleParts> switches{};
    // Any solo wins over mutes: with only part 3 soloed, only switch index 2 is 1 and the mutes
    // are ignored.
    for (size_t i = 0; i < switches.size(); ++i) switches[i] = (anySolo ? checks.solo[i] : !checks.mute[i]) ? 1 : 0;
    return switches;
}

ByteImage CutSection(const ByteImage& copy, const ByteImage& original,
                     const std::array<int32_t, kCasmSlots>& destinations, const std::string& section,
                     const std::array<int, kStyleParts>& switches) {
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(copy.size() / 10 + 100));
    CopyBytes(out, copy, 0, kTrackDataOffset);
    const int64_t trackEnd = int64_t{copy.be32(kTrackLengthOffset)} + kTrackDataOffset;  // one past the last byte
    std::string current;
    int runningStatus = 0;
    int originalRunningStatus = 0;
    int64_t p = kTrackDataOffset;
    while (p < trackEnd) {
        // The delta is written before the event is judged, so dropping an event cuts back to here,
        // delta included.
        const size_t eventStart = out.size();
        AppendVarLen(out, ReadQuantity(copy, p));
        int status = copy.at(p);
        if (status >= 0x80) {
            ++p;
            if (status < 0xF0) {
                runningStatus = status;
                // The channel used for routing comes from FileImage at the same offset when it
                // holds that offset, else from the copy.
                originalRunningStatus = original.contains(p - 1) ? original.at(p - 1) : status;
            }
        } else {
            status = runningStatus;
            if (status == 0) throw RuntimeError(kErrInvalidCall);  // data byte with no status before it
        }

        if (status == 0xFF) {
            const int type = copy.at(p);
            if (type == kMetaEndOfTrack) {
                CloseWithEndOfTrack(out, true);
                return ByteImage(std::move(out));
            }
            int64_t q = p + 1;
            const uint32_t length = ReadQuantity(copy, q);
            // A marker sets the section in force for the events after it.
            if (type == kMetaMarker) current = copy.text(q, length);
            out.push_back(0xFF);
            CopyBytes(out, copy, p, q - p + length);
            p = q + length;
        } else if (status == 0xF0 || status == 0xF7) {
            int64_t q = p;
            const uint32_t length = ReadQuantity(copy, q);
            out.push_back(static_cast<uint8_t>(status));
            CopyBytes(out, copy, p, q - p + length);
            p = q + length;
        } else if (status > 0xF0) {
            throw RuntimeError(kErrInvalidCall);  // no system common or real-time message belongs in a style
        } else {
            out.push_back(static_cast<uint8_t>(status));
            const int dataLength = ChannelDataLength(status);
            CopyBytes(out, copy, p, dataLength);
            const int kind = status >> 4;
            if (kind == 0x8 || kind == 0x9) {
                // Destinations are indexed by source channel 1 to 16. A note on a channel routed
                // to part 9 plus i has its velocity multiplied by switch i, so a switched-off
                // part's note-on gets velocity 0 and acts as a note-off.
                const int destination = destinations[static_cast<size_t>((originalRunningStatus & 0x0F) + 1)];
                if (destination >= kFirstStylePart && destination < kFirstStylePart + kStyleParts)
                    out.back() = static_cast<uint8_t>(out.back() * switches[static_cast<size_t>(destination - kFirstStylePart)]);
            }
            p += dataLength;
            // Events outside the chosen section are dropped only after being read, so p still
            // advances past them.
            if (!KeepsChannelEvents(current, section)) out.resize(eventStart);
        }
    }
    // A copy without End of Track: the audition is closed with one.
    CloseWithEndOfTrack(out, false);
    return ByteImage(std::move(out));
}

void playSingleSection(KantiboModule1& m, UiPort& ui, Player& player, const std::string& programFolder,
                       const std::string& shownSection, const PartChecks& checks) {
    // The section is named as the marker view shows it; the markers and the
    // CASM section names it is matched with are the style's own bytes.
    const std::string section = Windows1252FromUtf8(shownSection);
    try {
        MakeStylePlaybackCopy(m, ui);
        const ByteImage copy = m.image.ScratchImage;
        // The parts are routed as the chosen section routes them, not as the
        // last section of the copy left the tables.
        GetChannels(m, section);
        // FileImage is passed as the original for the channel bytes; the copy supplies everything
        // else.
        const ByteImage audition =
            CutSection(copy, m.image.FileImage, m.style.CasmDestChannel, section, PartSwitches(checks));
        const std::string path = JoinPath(programFolder, kSectionAuditionFile);
        WriteFileAtomically(path, audition.span());

        // Notification is off while the old file is closed and the new one opened, and is turned
        // on for the play only when the section is Ending B.
        player.SetNotify(false);
        player.SendCommand(PlayerCommand::Close);
        player.SetFileName(path);
        player.SetNotify(false);
        player.SetWait(true);
        player.SendCommand(PlayerCommand::Open);
        player.SetNotify(section == "Ending B");
        player.SetWait(true);
        player.SendCommand(PlayerCommand::Play);
    } catch (const RuntimeError& error) {
        ReportErrors(ui, error, "playSingleSection");
    } catch (const std::exception& error) {
        ReportErrors(ui, error, "playSingleSection");
    }
}

}  // namespace kantibo
