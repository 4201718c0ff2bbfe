#pragma once

// What one pass of the track parser knows while it walks, shared by the
// files that handle each kind of event, and the hooks through which a Write
// pass adds the voice conversion.

#include <array>
#include <cstdint>
#include <string>

#include "foundation/ModuleState.h"
#include "foundation/PositionText.h"
#include "foundation/TrackCursor.h"
#include "core/ReadPass.h"
#include "foundation/UiPort.h"

namespace kantibo {

using ChannelValues = std::array<int32_t, kChannelSlots>;  // index 1..16

struct TrackPass {
    TrackPass(KantiboModule1& module, UiPort& port, const TrackPassSettings& passSettings, PassMode mode)
        : m(module),
          ui(port),
          settings(passSettings),
          WriteMode(mode == PassMode::Write),
          AnalyseSysex(mode == PassMode::Read) {}

    KantiboModule1& m;
    UiPort& ui;
    const TrackPassSettings& settings;
    const bool WriteMode;
    const bool AnalyseSysex;

    // The parser's place in FileImage: ReadPos rests on the last byte read.
    TrackCursor cursor;
    int32_t PPQN = 0;
    int64_t AbsoluteTicks = 0;
    int64_t TicksPerMeasure = 0;
    int64_t TicksPerBeat = 0;
    int64_t MeasureIndex = 0;
    int64_t BeatIndex = 0;
    std::string LastMarkerText;

    ChannelValues PassMsb{};  // -1: no Bank Select MSB on the channel in this pass yet
    ChannelValues PassLsb{};
    ChannelValues PassMsbOffset{};
    ChannelValues PassLsbOffset{};
    ChannelValues PassProgram{};  // program of the channel's last program change with a bank LSB

    int32_t ProgramChangeCount = 0;
    int64_t EventStart = 0;  // offset of the current event's delta time, for error messages
    bool Ended = false;      // End of Track met

    // The 1-based measure plus the fraction of it; 1 while no measure
    // length is known.
    double Position() const;

    // The current event's PositionText; empty until a position is known,
    // and kept while the measure has no length. Written only when asked
    // for: most events are never recorded.
    const std::string& EventPosition();
    void SetEventPosition(const MusicalPosition& position);

private:
    MusicalPosition eventPosition_;
    bool positionKnown_ = false;
    std::string positionText_;
    bool positionTextValid_ = true;
};

// A note event's note and velocity bytes as the rules see them.
struct NoteBytes {
    int Note = 0;
    int Velocity = 0;
    bool operator==(const NoteBytes&) const = default;
};

// A Write pass: the voice conversion, given to the walk through
// TrackPassSettings. Every hook has a do-nothing default.
class WritePassRules {
public:
    virtual ~WritePassRules() = default;

    // Right after the song facts are reset at the start of the pass; true
    // ends the pass at once with an empty result (no target model chosen).
    virtual bool RefusePass(TrackPass& /*pass*/) { return false; }
    // At each program change, after CurrentChannel, CurrentVoiceCode and the
    // channel's bank and offsets are set; the program byte is at cursor.ReadPos + 1.
    // Runs before the channel-10 drum bank rule and before the offsets and
    // the voice view row are recorded.
    virtual void ConvertVoice(TrackPass& /*pass*/) {}
    // At each note event (note byte at cursor.ReadPos + 1, velocity at + 2), before
    // the rules of both modes (the hand clap on channel 10, the velocity cap
    // and transposition on the other channels); changes to `note` are
    // written back.
    virtual void AdjustNote(TrackPass& /*pass*/, NoteBytes& /*note*/) {}
};

// The parts of the walk, one file each.
void HandleMetaEvent(TrackPass& pass);
void HandleSysexEvent(TrackPass& pass);
void AddVoiceViewRow(TrackPass& pass);

// Corrections made in place while walking (ReadPassCorrections.cpp).
void CorrectSysex(TrackPass& pass, int64_t dataStart, int64_t length, const std::string& sysexText);
void CorrectChannelPressure(TrackPass& pass);
void CorrectRpnLsb(TrackPass& pass);
void CorrectNote(TrackPass& pass);
void ApplyDrumBank(TrackPass& pass);
bool IsUnchangedVoiceMode(const std::string& voiceMode);

// A variable-length quantity read from the image at `at`, checked: more
// than four bytes or a quantity running past the image raise error 9.
struct CheckedLength {
    int64_t value = 0;
    int32_t bytes = 0;  // how many bytes the quantity took
};
CheckedLength ReadCheckedLength(const ByteImage& image, int64_t at);
// Raises error 9 unless `count` bytes from `first` lie inside the image.
void RequireBytes(const ByteImage& image, int64_t first, int64_t count);

// Three decimal digits as a voice code writes them; -1 gives "-001".
std::string VoiceCodePart(int32_t value);
// A position as text that reads back as the same number.
std::string PositionNumberText(double position);

}  // namespace kantibo
