// Single events corrected in place while the track is walked, so every
// later pass and every view works on the corrected bytes. Each correction
// sets its entry of EditFlags for the corrections report.

#include "core/ReadPassContext.h"
#include "events/DescriberText.h"

namespace kantibo {
namespace {

void SetFlag(TrackPass& p, int flag) { p.m.EditFlags[static_cast<size_t>(flag)] = true; }

// Data byte k (from 1) of a SysEx message may be rewritten only when the
// message has it and it is not the closing F7: a short message must not
// have the event after it overwritten.
bool HasDataByte(const TrackPass& p, int64_t dataStart, int64_t length, int k) {
    if (k < 1 || k > length) return false;
    return !(k == length && p.m.image.FileImage.at(dataStart + k - 1) == 0xF7);
}

void AddToDataByte(TrackPass& p, int64_t dataStart, int k, int amount) {
    ByteImage& image = p.m.image.FileImage;
    image.set(dataStart + k - 1, image.at(dataStart + k - 1) + amount);
}

void CorrectXgMultiPart(TrackPass& p, int64_t dataStart, int64_t length, const std::string& text) {
    const std::string parameter = SysexChars(text, 16, 17);
    if (parameter == "03") {
        p.m.song.VoicesBySysex = true;
        SetFlag(p, kFlagVoicesInSysex);
    }
    // Channel aftertouch amplitude: 43 becomes 44, so no XG device takes it.
    if (parameter == "4F" && p.m.options.DisableCat == 1) {
        AddToDataByte(p, dataStart, 1, 1);
        SetFlag(p, kFlagDisabledChannelAftertouch);
    }
    if (parameter == "09" && HasDataByte(p, dataStart, length, 8)) {
        p.m.image.FileImage.set(dataStart + 7, 0);
        SetFlag(p, kFlagDefeatedDetune);
    }
}

}  // namespace

bool IsUnchangedVoiceMode(const std::string& voiceMode) { return voiceMode == "Unchanged" || voiceMode == "Ignore"; }

void CorrectSysex(TrackPass& p, int64_t dataStart, int64_t length, const std::string& text) {
    // The accompaniment start message: 43 becomes 44, so the keyboard
    // ignores it.
    if (StartsWith(text, "43 60 7A F7")) {
        AddToDataByte(p, dataStart, 1, 1);
        SetFlag(p, kFlagDisabledAutoAccompaniment);
    } else if (StartsWith(text, "43 10 4C 08")) {
        CorrectXgMultiPart(p, dataStart, length, text);
    }
    const std::string head = SysexChars(text, 1, 17);
    // A lyric display command: the manufacturer 00 becomes 09.
    if (head == "00 20 24 00 08 F7") {
        AddToDataByte(p, dataStart, 1, 9);
        SetFlag(p, kFlagDisabledLyricDisplay);
    } else if (head == "43 00 27 30 00 00" && HasDataByte(p, dataStart, length, 10)) {
        ByteImage& image = p.m.image.FileImage;
        image.set(dataStart + 6, 0x00);
        image.set(dataStart + 7, 0x04);
        image.set(dataStart + 8, 0x00);
        image.set(dataStart + 9, 0x00);
        SetFlag(p, kFlagResetMasterTuning);
    }
}

void CorrectChannelPressure(TrackPass& p) {
    if (p.m.options.DisableCat == 0) return;
    p.m.image.FileImage.set(p.cursor.ReadPos + 1, 0);
    SetFlag(p, kFlagDisabledChannelAftertouch);
}

// The PSR-2000 transposes wrongly on RPN LSB messages other than 127.
void CorrectRpnLsb(TrackPass& p) {
    if (p.m.catalogue.TargetModel != "PSR-2000") return;
    p.m.image.FileImage.set(p.cursor.ReadPos + 2, 127);
    SetFlag(p, kFlagChangedRpnLsb);
}

// A song's drum kit on channel 10: the bank select in effect becomes
// 127/0, the keyboards' drum bank.
void ApplyDrumBank(TrackPass& p) {
    KantiboModule1& m = p.m;
    if (IsUnchangedVoiceMode(m.catalogue.VoiceMode) || m.file.IsStyle || m.voice.CurrentChannel != 10) return;
    if (m.voice.ChannelMsbOffset[10] != 0) m.image.FileImage.set(m.voice.ChannelMsbOffset[10], 127);
    if (m.voice.ChannelLsbOffset[10] != 0) m.image.FileImage.set(m.voice.ChannelLsbOffset[10], 0);
}

void CorrectNote(TrackPass& p) {
    KantiboModule1& m = p.m;
    ByteImage& image = m.image.FileImage;
    const int channel = m.voice.CurrentChannel;
    const int64_t noteOffset = p.cursor.ReadPos + 1;
    const NoteBytes before{image.at(noteOffset), image.at(noteOffset + 1)};
    NoteBytes note = before;

    // A GM drum part on channel 9 played by a GM sound card: the event's
    // own status byte moves it to channel 10. Events in running status
    // follow the status byte of the event that started their run.
    if (channel == 9 && m.catalogue.VoiceMode == "GM" && !m.file.IsStyle &&
        m.catalogue.TargetModel == "GM Sound Card" && m.voice.ChannelMsb[9] == 127 && !p.cursor.RunningStatusUsed) {
        image.set(p.cursor.ReadPos, image.at(p.cursor.ReadPos) + 1);
        SetFlag(p, kFlagRedirectedChannel9);
    }

    if (p.WriteMode && p.settings.WriteRules) p.settings.WriteRules->AdjustNote(p, note);

    if (channel == 10) {
        // The Roland GS hand clap (note 39) sounds wrong on the keyboards.
        if (m.catalogue.TargetModel != "GM Sound Card" && note.Note == 39) {
            note.Velocity = 0;
            SetFlag(p, kFlagDisabledGsHandclap);
        }
    } else if (channel != 9) {
        if (note.Velocity > 127) note.Velocity = 127;
        if (p.settings.SemitoneShift != 0 && !m.file.IsStyle) {
            // A note shifted out of the MIDI range goes back by octaves, so
            // it keeps its pitch class and stays a data byte.
            int shifted = note.Note + p.settings.SemitoneShift;
            while (shifted > 127) shifted -= 12;
            while (shifted < 0) shifted += 12;
            note.Note = shifted;
        }
    }

    if (note.Note != before.Note) image.set(noteOffset, note.Note);
    if (note.Velocity != before.Velocity) image.set(noteOffset + 1, note.Velocity);
}

}  // namespace kantibo
