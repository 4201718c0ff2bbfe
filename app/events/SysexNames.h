#pragma once

// Names the SysEx describer writes for Yamaha style-control and
// keyboard-specific messages, keyed by the byte's two hex digits.

namespace kantibo {

struct SysexNameRow {
    const char* code;
    const char* text;
};

// Section control (43 7E 00), byte 4. "Intro B " has no colon.
inline constexpr SysexNameRow kSectionControlNames[] = {
    {"00", "Intro A: "},
    {"01", "Intro B "},
    {"02", "Intro C: "},
    {"08", "Main A: "},
    {"09", "Main B: "},
    {"0A", "Main C: "},
    {"0B", "Main D: "},
    {"10", "Fill In AA: "},
    {"11", "Fill In BB: "},
    {"12", "Fill In CC: "},
    {"13", "Fill In DD: "},
    {"18", "Break Fill: "},
    {"20", "Ending A: "},
    {"21", "Ending B: "},
    {"22", "Ending C: "},
    {"23", "Ending D: "},
};

// Keyboard-specific messages (43 73 01) whose line is fixed, byte 4.
inline constexpr SysexNameRow kKeyboardFixedLines[] = {
    {"02", "Internal Clock Substatus"},
    {"03", "External Clock Substatus"},
    {"06", "Flute footing data words"},
};

// Natural Voice effects (43 73 01 31), byte 6; the value is byte 7.
inline constexpr SysexNameRow kNaturalVoiceEffectNames[] = {
    {"00", "Natural Voice Reverb"},
    {"01", "Natural Voice Chorus"},
    {"02", "Natural Voice Variation Type"},
    {"08", "Natural Voice Vibe Rotor Control"},
};

// Natural Voice levels (43 73 01 50 11), byte 6; the value is byte 7.
inline constexpr SysexNameRow kNaturalVoiceLevelNames[] = {
    {"00", "Natural Voice Variation Send Level"},
    {"01", "Natural Voice Dry Level"},
};

// Special operators (43 73 01 11), byte 6, whose value is byte 7.
inline constexpr SysexNameRow kSpecialOperatorNames[] = {
    {"45", "Vol & Expression & Pan & Realtime Control Off (Voice Reserve)"},
    {"47", "Midi Key Led Mode On/Off"},
};
inline constexpr const char* kStyleNumberCode = "16";
inline constexpr const char* kStyleNumberName = "Style Number";

// Panel settings (43 73 01 22), byte 5. 00 shows bytes 6 to 8; the others
// their value bytes 6 and 7.
inline constexpr const char* kPanelProgramChangeCode = "00";
inline constexpr const char* kPanelProgramChangeName = "Panel Program Change";
inline constexpr SysexNameRow kPanelSettingNames[] = {
    {"01", "Panel Voice Volume"},
    {"02", "Panel Reverb Depth"},
    {"03", "Panel Effect Depth"},
};

// Score display (43 73 01 50 12): byte 7 chooses the item, byte 8 its value.
enum class ScoreValueKind { OnOff, Size, Channel, NoteSize, NoteNaming };

struct ScoreItemRow {
    const char* code;
    const char* item;
    ScoreValueKind value;
};

inline constexpr ScoreItemRow kScoreDisplayItems[] = {
    {"00", " Left Part Indication ", ScoreValueKind::OnOff},
    {"01", " Right Part Indication ", ScoreValueKind::OnOff},
    {"02", " Lyrics Indication ", ScoreValueKind::OnOff},
    {"03", " Chord Indication ", ScoreValueKind::OnOff},
    {"04", " N. Name Indication ", ScoreValueKind::OnOff},
    {"05", " Size Designation ", ScoreValueKind::Size},
    {"06", " Left Channel ", ScoreValueKind::Channel},
    {"07", " Right Channel ", ScoreValueKind::Channel},
    {"08", " Quantize triplet ", ScoreValueKind::OnOff},
    {"09", " Quantize to note size ", ScoreValueKind::NoteSize},
    {"0A", " Note Name ", ScoreValueKind::NoteNaming},
    {"0B", " Color Note ", ScoreValueKind::OnOff},
};

// Value texts by byte 8 = 00, 01, 02 ...
inline constexpr const char* kScoreSizes[] = {"Small", "Medium", "Large", "X-Large"};
inline constexpr const char* kScoreNoteSizes[] = {"1/4", "1/8", "1/16", "1/32"};
inline constexpr const char* kScoreNoteNamings[] = {"ABC", "FixedDo", "MovableDo"};

}  // namespace kantibo
