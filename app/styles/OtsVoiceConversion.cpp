/*
 * Converts the one-touch-settings voices in place. OtsWalk steps through each MTrk track of the
 * chunk at OtsStart and remembers, per channel, the last bank select values and the offsets of
 * their value bytes. At each program change it rewrites those bytes and the program for
 * TargetModel, then records the part. Writes go through m.image.FileImage and reads through
 * image_, the same image, so a recorded entry shows the converted bytes. ProcessOTS snapshots the
 * image and flag and restores both when the whole chunk fails.
 */
#include "styles/OtsVoiceConversion.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "foundation/ReportErrors.h"
#include "foundation/RuntimeError.h"
#include "foundation/SmallUtilities.h"
#include "foundation/TrackPrimitives.h"
#include "styles/OtsMegaVoiceTable.h"
#include "styles/StyleChunks.h"
#include "voices/PanelVoiceMapping.h"
#include "voices/VoiceCode.h"

namespace kantibo {
namespace {

constexpr int kMegaVoiceBank = 8;
constexpr int kFirstPanelBankLsb = 102;

// The chunk's framing is damaged: nothing in it can be trusted.
struct ChunkDamaged {};

std::string ThreeDigits(int value) {
    std::string text = std::to_string(value);
    return std::string(text.size() < 3 ? 3 - text.size() : 0, '0') + text;
}

// Bank selects seen in the chunk, per channel 1-16.
struct BankSelect {
    int value = 0;
    // The offset is that of the byte holding value, kept so the conversion can rewrite it; it is
    // empty while the channel has had no such controller.
    std::optional<int64_t> offset;
};

class OtsWalk {
public:
    OtsWalk(KantiboModule1& m, UiPort& ui) : m_(m), ui_(ui), image_(m.image.FileImage) {}

    // The numbers (from 1) of the tracks left as they were read.
    const std::vector<int>& damagedTracks() const { return damaged_; }

    void run() {
        // The list is emptied before the check below, so a style without one-touch settings lists
        // no parts.
        m_.catalogue.OtsVoices.fill(std::string());
        if (m_.style.OtsStart == 0) return;
        const int64_t chunk = m_.style.OtsStart;
        int64_t chunkEnd = 0;
        try {
            // chunkEnd is one past the chunk's last byte. A length the helper rejects becomes
            // ChunkDamaged, so ProcessOTS returns false instead of reporting.
            chunkEnd = chunk + kChunkHeaderSize + SignedLengthAt(image_, chunk + 4);
        } catch (const RuntimeError&) {
            throw ChunkDamaged{};
        }
        if (chunkEnd > image_.size()) throw ChunkDamaged{};
        // Copy taken before any edit, used to put a damaged track's bytes back.
        const ByteImage asRead = image_;
        int64_t pos = chunk + kChunkHeaderSize;
        int number = 0;
        // The walk stops at the first position that is not a whole MTrk header inside the chunk;
        // bytes after it are left alone.
        while (pos + kChunkHeaderSize <= chunkEnd && TagAt(image_, pos, "MTrk")) {
            ++number;
            const int64_t first = pos + kChunkHeaderSize;
            const int64_t trackEnd = first + int64_t{image_.be32(pos + 4)};
            if (trackEnd > chunkEnd) throw ChunkDamaged{};
            const size_t recordedBefore = next_;
            try {
                walkTrack(first, trackEnd);
            } catch (const RuntimeError&) {
                // Only this track is damaged: it stays as it was read and
                // its parts are not listed.
                auto& bytes = m_.image.FileImage.bytes();
                // Earlier tracks keep their conversions; only this track's byte range is rolled
                // back.
                std::copy(asRead.bytes().begin() + first, asRead.bytes().begin() + trackEnd, bytes.begin() + first);
                for (size_t i = recordedBefore; i < next_; ++i) m_.catalogue.OtsVoices[i].clear();
                next_ = recordedBefore;
                damaged_.push_back(number);
            }
            pos = trackEnd;
        }
    }

private:
    // TrackCursor keeps a 32-bit position, so an offset beyond INT32_MAX is an overflow rather
    // than a wrapped read.
    void moveTo(int64_t pos) {
        if (pos > INT32_MAX) throw RuntimeError(kErrOverflow);
        cursor_.ReadPos = static_cast<int32_t>(pos);
    }
    int64_t here() const { return cursor_.ReadPos; }

    // The variable-length number at pos; the cursor ends on its last byte.
    int64_t numberAt(int64_t pos) {
        moveTo(pos);
        if (!image_.contains(pos)) throw RuntimeError(kErrSubscript);
        ReadVarLen(image_, cursor_);
        return cursor_.DeltaTicks;
    }

    // Every event ends inside its own track.
    static void requireInside(int64_t eventEnd, int64_t trackEnd) {
        if (eventEnd > trackEnd) throw RuntimeError(kErrSubscript);
    }

    void walkTrack(int64_t first, int64_t end) {
        cursor_.RunningStatus = 0;
        int64_t pos = first;
        while (pos < end) {
            numberAt(pos);  // delta time
            pos = here() + 1;
            const int b = image_.at(pos);
            if (b == 0xFF) {
                if (image_.at(pos + 1) == 0x2F) return;  // End of Track: what may follow is no event
                pos = skipMeta(pos);
                requireInside(pos, end);
                continue;
            }
            if (b == 0xF0 || b == 0xF7) {
                // For F0 and F7 the length follows the status byte directly; data is the first
                // byte after that length.
                const int64_t length = numberAt(pos + 1);
                const int64_t data = here() + 1;
                requireInside(data + length, end);
                // Only F0 messages are checked; an F7 packet passes unchanged.
                if (b == 0xF0) correctAftertouchAmplitude(data, length);
                pos = data + length;
                continue;
            }
            if (b > 0xF0) throw RuntimeError(kErrInvalidCall);  // no such event in a file
            int status = b;
            int64_t data = pos + 1;
            // A byte below 80 is the first data byte of a message that reuses the last status: 90
            // 3C 64 followed by 3E 64 is a second note-on.
            cursor_.RunningStatusUsed = b < 0x80;
            if (b < 0x80) {
                status = cursor_.RunningStatus;
                data = pos;
                if (status < 0x80) throw RuntimeError(kErrInvalidCall);  // running status with none before it
            } else {
                cursor_.RunningStatus = b;
            }
            moveTo(data);
            // Cn and Dn carry one data byte and every other channel message two; the check runs
            // before any data byte is read.
            requireInside(data + ((status >> 4) == 0xC || (status >> 4) == 0xD ? 1 : 2), end);
            pos = channelMessage(status, data);
        }
    }

    // With pos on FF: skips the meta event by its stated length (texts
    // included) and returns the next event's offset.
    int64_t skipMeta(int64_t pos) {
        const int64_t length = numberAt(pos + 2);
        return here() + 1 + length;
    }

    // XG part parameters 08 nn 4E and 0A nn 42 (after-touch amplitude
    // control) with a value of 0 silence the part's after-touch; 64 is neutral.
    void correctAftertouchAmplitude(int64_t data, int64_t length) {
        // Seven bytes are needed because the value tested is the seventh data byte, as in 43 10 4C
        // 08 00 4E 00.
        if (length < 7) return;
        const int d4 = image_.at(data + 3);
        const int d6 = image_.at(data + 5);
        const bool isAmplitude = (d4 == 0x08 && d6 == 0x4E) || (d4 == 0x0A && d6 == 0x42);
        if (!isAmplitude || image_.at(data + 6) != 0) return;
        m_.image.FileImage.set(data + 6, 0x40);
        m_.EditFlags[kFlagCorrectedOtsAftertouch] = true;
    }

    // Returns the offset of the next event.
    int64_t channelMessage(int status, int64_t data) {
        // Status 0x92 gives channel 3. msb_, lsb_ and ChannelProgram are indexed by this 1-to-16
        // number, so slot 0 is unused.
        const int channel = (status & 0x0F) + 1;
        m_.voice.CurrentChannel = channel;
        switch (status >> 4) {
        case 0xB: {
            const int controller = image_.at(data);
            const int value = image_.at(data + 1);
            // These tables are not cleared between tracks, so a program change also uses a bank
            // select seen on its channel in an earlier track.
            if (controller == 0) msb_[static_cast<size_t>(channel)] = {value, data + 1};
            if (controller == 32) lsb_[static_cast<size_t>(channel)] = {value, data + 1};
            return data + 2;
        }
        case 0xC:
            programChange(channel, data);
            return data + 1;
        case 0xD: return data + 1;
        default: return data + 2;  // 8n, 9n, An, En
        }
    }

    void programChange(int channel, int64_t programByte) {
        const auto slot = static_cast<size_t>(channel);
        const int program = image_.at(programByte);
        // The code comes from the bank values as read; convert may rewrite them, and record reads
        // the bytes afterwards.
        const std::string code = FormatVoiceCode(msb_[slot].value, lsb_[slot].value, program);
        m_.voice.CurrentVoiceCode = code;
        convert(channel, programByte, code);
        record(channel, programByte);
    }

    void write(int channel, int64_t programByte, int msb, int lsb, int program) {
        const auto slot = static_cast<size_t>(channel);
        // A bank select the chunk does not hold is not inserted; only the program byte then
        // changes.
        if (msb_[slot].offset) m_.image.FileImage.set(*msb_[slot].offset, msb);
        if (lsb_[slot].offset) m_.image.FileImage.set(*lsb_[slot].offset, lsb);
        m_.image.FileImage.set(programByte, program);
    }

    void writeCode(int channel, int64_t programByte, std::string_view code, bool setsProgram) {
        const auto voice = ParseVoiceCode(code);
        if (!voice) throw RuntimeError(kErrTypeMismatch);
        write(channel, programByte, voice->msb, voice->lsb, voice->program);
        if (setsProgram) m_.voice.ChannelProgram[static_cast<size_t>(channel)] = voice->program;
    }

    bool targetHolds(const std::string& code) const { return CollectionHasKey(m_.catalogue.TargetCollection, code); }

    void convert(int channel, int64_t programByte, const std::string& code) {
        const auto slot = static_cast<size_t>(channel);
        const int msb = msb_[slot].value;
        const int lsb = lsb_[slot].value;
        const int program = image_.at(programByte);
        const std::string& model = m_.catalogue.TargetModel;

        // TYROS2 is handled before any other rule, Mega Voices included. A held code stays.
        // Otherwise the first LSB from 112 to 127 that the target holds with MSB 0 and the same
        // program is used, else 0/0.
        if (model == "TYROS2") {
            if (targetHolds(code)) return;
            for (int candidate = 112; candidate <= 127; ++candidate) {
                if (targetHolds(FormatVoiceCode(0, candidate, program))) {
                    write(channel, programByte, 0, candidate, program);
                    return;
                }
            }
            write(channel, programByte, 0, 0, program);
            return;
        }

        if (msb == kMegaVoiceBank) {
            const auto row = FindOtsMegaVoiceRow(code);
            if (!row) return;
            // PSR-S900 uses its own column, TYROS and PSR-3000 share one, and any other model uses
            // the last.
            std::string_view cell = model == "PSR-S900"                        ? row->psrS900
                                    : (model == "TYROS" || model == "PSR-3000") ? row->tyrosOrPsr3000
                                                                                : row->otherModels;
            // For "choose", the first held voice the target holds is used; otherwise the last one,
            // even if the target lacks it too.
            if (cell == kChooseHeldVoice) {
                cell = kHeldVoiceChoices.back();
                for (auto choice : kHeldVoiceChoices) {
                    if (targetHolds(std::string(choice))) {
                        cell = choice;
                        break;
                    }
                }
            }
            if (!cell.empty()) writeCode(channel, programByte, cell, row->setsProgram);
            return;
        }

        // With the LSB byte present, 000112000 becomes 000113000 in the file; MSB and program are
        // untouched.
        if (code == "000112000" || code == "000000000") {
            if (lsb_[slot].offset) m_.image.FileImage.set(*lsb_[slot].offset, 113);
            return;
        }
        if (code == "000113024") return writeCode(channel, programByte, "000116024", true);
        if (code == "000112024") return writeCode(channel, programByte, "000115024", true);

        // This rule covers bank LSB 102 and up that the target lacks. A code the source list lacks
        // falls to 0/0. Otherwise the voice is looked up by its source name and only the LSB found
        // is used, keeping the program. Failing that, LSB 112 is used if the target holds it, else
        // 0/0.
        if (lsb >= kFirstPanelBankLsb && !targetHolds(code)) {
            const auto& source = m_.catalogue.SourceCollection;
            if (!CollectionHasKey(source, code)) return write(channel, programByte, 0, 0, program);
            const std::string found = Findbyname(m_.catalogue, ui_, source->Item(code), code);
            if (const auto voice = ParseVoiceCode(found)) return write(channel, programByte, 0, voice->lsb, program);
            if (targetHolds("000112" + ThreeDigits(program))) return write(channel, programByte, 0, 112, program);
            write(channel, programByte, 0, 0, program);
        }
    }

    void record(int channel, int64_t programByte) {
        if (next_ >= m_.catalogue.OtsVoices.size()) return;  // the list is full; the part is still converted
        const auto slot = static_cast<size_t>(channel);
        // A bank byte the chunk lacks is recorded as 000: channel 1 with only a program 24 gives
        // "001000000024".
        auto byteAt = [this](const std::optional<int64_t>& offset) { return offset ? image_.at(*offset) : 0; };
        m_.catalogue.OtsVoices[next_++] = ThreeDigits(channel) + ThreeDigits(byteAt(msb_[slot].offset)) +
                                          ThreeDigits(byteAt(lsb_[slot].offset)) + ThreeDigits(image_.at(programByte));
    }

    KantiboModule1& m_;
    UiPort& ui_;
    const ByteImage& image_;
    TrackCursor cursor_;  // where the walk stands in the chunk
    std::array<BankSelect, kChannelSlots> msb_{};
    std::array<BankSelect, kChannelSlots> lsb_{};
    size_t next_ = 0;
    std::vector<int> damaged_;
};

// Joins track numbers as in "2, 5 and 7"; a single number gets the singular wording.
std::string DamagedSettingsMessage(const std::vector<int>& tracks) {
    std::string numbers;
    for (size_t i = 0; i < tracks.size(); ++i) {
        if (i > 0) numbers += i + 1 == tracks.size() ? " and " : ", ";
        numbers += std::to_string(tracks[i]);
    }
    if (tracks.size() == 1)
        return "One-touch setting " + numbers + " of this style is damaged and was left as it was read.";
    return "One-touch settings " + numbers + " of this style are damaged and were left as they were read.";
}

}  // namespace

bool ProcessOTS(KantiboModule1& m, UiPort& ui) {
    // Snapshot for the restore; the flag is kept because the walk may set it before failing.
    const ByteImage before = m.image.FileImage;
    const auto flagBefore = m.EditFlags[kFlagCorrectedOtsAftertouch];
    auto restore = [&] {
        m.image.FileImage = before;
        m.EditFlags[kFlagCorrectedOtsAftertouch] = flagBefore;
        m.catalogue.OtsVoices.fill(std::string());
    };
    try {
        OtsWalk walk(m, ui);
        walk.run();
        // In a batch run the message becomes the row's note.
        if (!walk.damagedTracks().empty()) ui.ShowMessage(DamagedSettingsMessage(walk.damagedTracks()));
        return true;
    } catch (const ChunkDamaged&) {
        // ChunkDamaged gives false with no message, after the image, the flag and OtsVoices are
        // restored.
        restore();
        return false;
    } catch (const std::exception& error) {
        restore();
        ReportErrors(ui, error, "ProcessOTS");
        // Any other fault is reported but still returns true, with the image and list as they were
        // before.
        return true;
    }
}

}  // namespace kantibo
