#include "core/ReadPass.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "foundation/PositionText.h"
#include "core/ReadPassContext.h"
#include "foundation/ReportErrors.h"
#include "foundation/RuntimeError.h"
#include "foundation/TrackPrimitives.h"

namespace kantibo {
namespace {

constexpr int32_t kErrDivisionByZero = 11;
constexpr int64_t kFirstEventCursor = 21;  // the cursor rests on the last byte of the track length
// KeyName until a key signature names the key; "None" if none does.
constexpr const char* kNoKeyYet = "  ";

std::string Hex2(int value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02X", value & 0xFF);
    return buffer;
}

void ResetSongFacts(TrackPass& p) {
    KantiboModule1& m = p.m;
    m.song.MeasureCount = 0;
    m.song.TempoBpm = 0;  // the first tempo event of this pass sets it
    m.song.SongName.clear();
    m.song.CopyrightText.clear();
    m.song.StyleInstrumentId = 0;
    m.song.StyleNumber = -9;
    m.song.KeyName = kNoKeyYet;

    const ByteImage& image = m.image.FileImage;
    if (image.at(12) & 0x80) throw RuntimeError(kErrInvalidCall, "Time division in SMPTE frames is not supported");
    p.PPQN = image.at(12) * 256 + image.at(13);
    // No ticks to a quarter note: no measure, beat or tempo can be placed,
    // and the library refuses such a file too, so it is refused here with
    // the file's own message rather than at its playback or its save.
    if (p.PPQN == 0) throw RuntimeError(kErrDivisionByZero, "Division by zero (a time division of 0 ticks)");
}

void StartPass(TrackPass& p) {
    KantiboModule1& m = p.m;
    const ByteImage& image = m.image.FileImage;
    for (int ch = 1; ch <= 16; ++ch) {
        p.PassMsb[ch] = -1;
        p.PassLsb[ch] = -1;
        m.voice.ChannelMsbOffset[ch] = 0;
        m.voice.ChannelLsbOffset[ch] = 0;
    }
    m.voice.KeySigOffsets.clear();
    if (p.WriteMode) p.ui.ClearVoiceViewRows();

    m.tables.clear();
    m.voice.ProgramOffsets.clear();
    m.voice.BankMsbOffsets.clear();
    m.voice.BankLsbOffsets.clear();
    m.style.MarkerList.clear();

    m.song.HasMegaVoices = false;
    m.song.VoicesBySysex = false;
    m.song.TimeSigDen = 4;
    m.song.TimeSigNum = 4;
    p.TicksPerMeasure = static_cast<int64_t>(p.PPQN) * 4;
    p.TicksPerBeat = p.TicksPerMeasure / 4;

    if (p.WriteMode) m.voice.RhythmChannels.clear();

    // A track starting with a data byte has no status to run on; the last
    // status of an earlier pass over another image is none of its business.
    p.cursor.RunningStatus = 0;
    p.cursor.ReadPos = static_cast<int32_t>(kFirstEventCursor);
    const uint32_t trackLength = image.be32(18);
    if (trackLength > static_cast<uint32_t>(INT32_MAX - kFirstEventCursor)) {
        throw RuntimeError(kErrOverflow, "Track length " + std::to_string(trackLength) + " is too large");
    }
    m.image.TrackLength = static_cast<int32_t>(trackLength);
}

void UpdatePosition(TrackPass& p) {
    if (p.TicksPerMeasure <= 0) return;
    if (p.TicksPerBeat <= 0) throw RuntimeError(kErrDivisionByZero, "Division by zero (a beat of no ticks)");
    const MusicalPosition position = PositionOfTick(p.AbsoluteTicks, p.TicksPerMeasure, p.TicksPerBeat);
    p.MeasureIndex = position.measure - 1;
    p.BeatIndex = position.beat - 1;
    p.SetEventPosition(position);
}

void ReadStatus(TrackPass& p) {
    ImageState& image = p.m.image;
    p.cursor.ReadPos += 1;
    const int b = image.FileImage.at(p.cursor.ReadPos);
    if (b >= 0x80 && b <= 0xEF) {
        p.cursor.RunningStatus = b;
        p.cursor.StatusByte = b;
        p.cursor.RunningStatusUsed = false;
    } else if (b >= 0xF0) {
        p.cursor.StatusByte = b;
        p.cursor.RunningStatusUsed = false;
    } else {
        if (p.cursor.RunningStatus == 0) throw RuntimeError(kErrInvalidCall, "Data byte " + Hex2(b) + " without a status byte");
        p.cursor.StatusByte = p.cursor.RunningStatus;
        p.cursor.RunningStatusUsed = true;
    }
}

void HandleController(TrackPass& p, int channel) {
    KantiboModule1& m = p.m;
    const ByteImage& image = m.image.FileImage;
    const int64_t valueOffset = p.cursor.ReadPos + 2;
    const int controller = image.at(p.cursor.ReadPos + 1);
    const int value = image.at(valueOffset);
    const auto offset = static_cast<int32_t>(valueOffset);
    if (controller == 0 && value == 8 && !m.song.HasMegaVoices) m.song.HasMegaVoices = true;
    switch (controller) {
    case 7:
    case 39: m.tables.Vol.add(channel, value, offset, p.EventPosition()); break;
    case 0:
        p.PassMsb[channel] = value;
        p.PassMsbOffset[channel] = offset;
        break;
    case 32:
        p.PassLsb[channel] = value;
        p.PassLsbOffset[channel] = offset;
        break;
    case 100: CorrectRpnLsb(p); break;
    case 10: m.tables.Pan.add(channel, value, offset, p.EventPosition()); break;
    case 64: m.tables.Sustain.add(channel, value, offset, p.EventPosition()); break;
    case 91: m.tables.Reverb.add(channel, value, offset, p.EventPosition()); break;
    case 93: m.tables.Chorus.add(channel, value, offset, p.EventPosition()); break;
    default: break;
    }
}

void HandleProgramChange(TrackPass& p, int channel) {
    KantiboModule1& m = p.m;
    VoiceState& voice = m.voice;
    const int program = m.image.FileImage.at(p.cursor.ReadPos + 1);
    if (p.PassLsb[channel] == -1) {
        m.song.BankSelectMissing = true;
        voice.CurrentVoiceCode = "000000" + VoiceCodePart(program);
    } else {
        voice.CurrentVoiceCode =
            VoiceCodePart(p.PassMsb[channel]) + VoiceCodePart(p.PassLsb[channel]) + VoiceCodePart(program);
        p.PassProgram[channel] = program;
        voice.ChannelProgram[channel] = program;
        voice.ChannelMsb[channel] = p.PassMsb[channel];
        voice.ChannelMsbOffset[channel] = p.PassMsbOffset[channel];
        voice.ChannelLsb[channel] = p.PassLsb[channel];
        voice.ChannelLsbOffset[channel] = p.PassLsbOffset[channel];
    }
    if (p.WriteMode && p.settings.WriteRules) p.settings.WriteRules->ConvertVoice(p);
    ApplyDrumBank(p);
    voice.ProgramOffsets.push_back(p.cursor.ReadPos + 1);
    voice.BankMsbOffsets.push_back(voice.ChannelMsbOffset[channel]);
    voice.BankLsbOffsets.push_back(voice.ChannelLsbOffset[channel]);
    p.ProgramChangeCount += 1;
    if (p.WriteMode && !m.player.BatchRunning) AddVoiceViewRow(p);
}

// The length of a channel event is fixed by its status, so a byte above 127
// where data belongs is damaged data, not a new event: it is read as 127,
// and written so, as the MIDI file library reads it. Nothing else moves.
void LimitDataBytes(ByteImage& bytes, int64_t statusAt, int count) {
    RequireBytes(bytes, statusAt + 1, count);
    for (int i = 1; i <= count; ++i) {
        if (bytes.at(statusAt + i) > 0x7F) bytes.set(statusAt + i, 0x7F);
    }
}

void HandleChannelEvent(TrackPass& p) {
    ImageState& image = p.m.image;
    const int status = p.cursor.StatusByte;
    const int channel = status % 16 + 1;
    p.m.voice.CurrentChannel = channel;
    if (p.cursor.RunningStatusUsed) p.cursor.ReadPos -= 1;
    const int kind = status / 16;
    if (kind >= 8 && kind <= 14) LimitDataBytes(image.FileImage, p.cursor.ReadPos, kind == 12 || kind == 13 ? 1 : 2);
    switch (kind) {
    case 8:
    case 9:
        p.cursor.DataLength = 2;
        RequireBytes(image.FileImage, p.cursor.ReadPos + 1, 2);
        p.m.voice.ChannelUsed[static_cast<size_t>(channel)] = true;
        CorrectNote(p);
        break;
    case 10:
    case 14:
        p.cursor.DataLength = 2;
        RequireBytes(image.FileImage, p.cursor.ReadPos + 1, 2);
        break;
    case 13:
        p.cursor.DataLength = 1;
        RequireBytes(image.FileImage, p.cursor.ReadPos + 1, 1);
        CorrectChannelPressure(p);
        break;
    case 11:
        p.cursor.DataLength = 2;
        RequireBytes(image.FileImage, p.cursor.ReadPos + 1, 2);
        HandleController(p, channel);
        break;
    case 12:
        p.cursor.DataLength = 1;
        RequireBytes(image.FileImage, p.cursor.ReadPos + 1, 1);
        HandleProgramChange(p, channel);
        break;
    default: throw RuntimeError(kErrInvalidCall, "Unknown status byte " + Hex2(status));
    }
    p.cursor.ReadPos += p.cursor.DataLength;
}

// An escape event (F7): skipped by its length.
void SkipEscapeEvent(TrackPass& p) {
    ImageState& image = p.m.image;
    const CheckedLength length = ReadCheckedLength(image.FileImage, p.cursor.ReadPos + 1);
    p.cursor.ReadPos = static_cast<int32_t>(p.cursor.ReadPos + length.bytes + length.value);
}

void Walk(TrackPass& p) {
    ImageState& image = p.m.image;
    const int64_t end = static_cast<int64_t>(image.TrackLength) + kFirstEventCursor;
    while (p.cursor.ReadPos < end && !p.Ended) {
        p.EventStart = p.cursor.ReadPos + 1;
        p.cursor.ReadPos += 1;
        ReadVarLen(image.FileImage, p.cursor);
        p.AbsoluteTicks += p.cursor.DeltaTicks;
        if (p.AbsoluteTicks > INT32_MAX) throw RuntimeError(kErrOverflow, "Track longer than 2^31 ticks");
        UpdatePosition(p);
        ReadStatus(p);
        switch (p.cursor.StatusByte) {
        case 0xFF: HandleMetaEvent(p); break;
        case 0xF0: HandleSysexEvent(p); break;
        case 0xF7: SkipEscapeEvent(p); break;
        default: HandleChannelEvent(p); break;
        }
        // Every event ends inside its own track: one that runs on into the
        // bytes behind it (a style's CASM) would have them rewritten as
        // events by every later walk and rebuild.
        if (p.cursor.ReadPos > end) {
            throw RuntimeError(kErrSubscript, StandardErrorDescription(kErrSubscript) +
                                                  ": the event runs past the end of its track");
        }
    }
}

// Bytes after End of Track but inside the declared track are no events: the
// MIDI file library would read them as events, and a rebuild would leave
// them between the chunks. They are dropped, so the track ends with its End
// of Track and what follows it comes at once; nothing the pass recorded lies
// behind it. A declared length running past the file ends there too.
void DropBytesAfterEndOfTrack(TrackPass& p) {
    ImageState& image = p.m.image;
    const int64_t trackLast = int64_t{image.TrackLength} + kFirstEventCursor;
    if (!p.Ended || p.cursor.ReadPos >= trackLast) return;
    auto& bytes = image.FileImage.bytes();
    const int64_t cutEnd = std::min<int64_t>(trackLast + 1, static_cast<int64_t>(bytes.size()));
    bytes.erase(bytes.begin() + p.cursor.ReadPos + 1, bytes.begin() + cutEnd);
    image.TrackLength = static_cast<int32_t>(p.cursor.ReadPos - kFirstEventCursor);
    image.FileImage.setBe32(18, static_cast<uint32_t>(image.TrackLength));
}

void EndPass(TrackPass& p) {
    KantiboModule1& m = p.m;
    DropBytesAfterEndOfTrack(p);
    if (p.PassMsb[10] == -1 || p.PassLsb[10] == -1) m.song.BankSelectMissing = true;
    m.image.FileImage.set(0, 'M');
    if (m.song.KeyName == kNoKeyYet) m.song.KeyName = "None";
    p.ui.SetOriginalKey(m.song.KeyName);
}

}  // namespace

const std::string& TrackPass::EventPosition() {
    if (!positionTextValid_) {
        positionText_ = PositionText(eventPosition_);
        positionTextValid_ = true;
    }
    return positionText_;
}

void TrackPass::SetEventPosition(const MusicalPosition& position) {
    if (positionKnown_ && position == eventPosition_) return;
    eventPosition_ = position;
    positionKnown_ = true;
    positionTextValid_ = false;
}

double TrackPass::Position() const {
    if (TicksPerMeasure == 0) return 1.0;
    return static_cast<double>(AbsoluteTicks) / static_cast<double>(TicksPerMeasure) + 1.0;
}

CheckedLength ReadCheckedLength(const ByteImage& image, int64_t at) {
    CheckedLength length;
    for (;;) {
        const uint8_t b = image.at(at + length.bytes);
        length.value = (length.value << 7) | (b & 0x7F);
        length.bytes += 1;
        if (!(b & 0x80)) break;
        if (length.bytes == 4) throw RuntimeError(kErrSubscript, "Length of more than four bytes");
    }
    RequireBytes(image, at + length.bytes, length.value);
    return length;
}

void RequireBytes(const ByteImage& image, int64_t first, int64_t count) {
    if (count <= 0) return;
    if (!image.contains(first) || !image.contains(first + count - 1)) {
        throw RuntimeError(kErrSubscript, StandardErrorDescription(kErrSubscript) + ": the event runs past the end of the file");
    }
}

std::string VoiceCodePart(int32_t value) {
    char buffer[16];
    if (value < 0) {
        std::snprintf(buffer, sizeof buffer, "-%03d", -value);
    } else {
        std::snprintf(buffer, sizeof buffer, "%03d", value);
    }
    return buffer;
}

std::string PositionNumberText(double position) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, position);
    return std::string(buffer, result.ptr);
}

std::string ProcessMidiTrack(KantiboModule1& m, UiPort& ui, PassMode mode,
                             const TrackPassSettings& settings) {
    const ByteImage imageBefore = m.image.FileImage;
    TrackPass pass(m, ui, settings, mode);
    try {
        ResetSongFacts(pass);
        if (pass.WriteMode && settings.WriteRules && settings.WriteRules->RefusePass(pass)) return "";
        StartPass(pass);
        Walk(pass);
        EndPass(pass);
        return "";
    } catch (const RuntimeError&) {
        // Damaged input, not a fault of the program: the caller refuses the
        // file with its own message.
        m.image.FileImage = imageBefore;
        return "failed";
    } catch (const std::exception& error) {
        m.image.FileImage = imageBefore;
        if (!m.player.BatchRunning) {
            const std::string where = " (track event at byte " + std::to_string(pass.EventStart) + ")";
            ReportErrors(ui, RuntimeError(0, error.what() + where), "ProcessMidiTrack");
        }
        return "failed";
    }
}

bool RereadTables(KantiboModule1& m, UiPort& ui) { return ProcessMidiTrack(m, ui, PassMode::Read) != "failed"; }

}  // namespace kantibo
