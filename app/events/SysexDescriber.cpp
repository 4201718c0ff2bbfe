/*
 * Describes a system-exclusive message as one readable line; the message comes as spaced hex text
 * without its leading F0. DescribeSysex matches the first three bytes against the known kinds and
 * hands each kind to a line builder. The builder reads further bytes by position and looks their
 * codes up in the name tables. Anything it does not recognise comes back as the raw bytes with F0
 * put back. GetSysex wraps this, so an error thrown while a line is built, such as a chord letter
 * digit of 8 or 9, is reported and gives an empty line.
 */
#include "events/SysexDescriber.h"

#include <iterator>

#include "foundation/ReportErrors.h"
#include "foundation/RuntimeError.h"
#include "events/ChordNames.h"
#include "events/DescriberText.h"
#include "events/SysexNames.h"
#include "events/XgParameterDescriber.h"

namespace kantibo {
namespace {

// Searches the rows in order and returns the text of the first row whose code equals the given
// one, or nullptr when none does.
template <typename Rows>
const char* FindName(const Rows& rows, const std::string& code) {
    for (const auto& row : rows) {
        if (code == row.code) return row.text;
    }
    return nullptr;
}

// Letter from the second digit, accidental from the first, both read as
// decimal digits (a hex letter reads as 0). A letter digit of 0 is no note:
// "Reserved ". The letter table has seven entries, so 8 and 9 are an error.
std::string ChordNote(const std::string& code) {
    // A missing digit reads as '0', so a short code gives "Reserved " rather than an error.
    const char letterDigit = code.size() > 1 ? code[1] : '0';
    const char accidentalDigit = code.empty() ? '0' : code[0];
    std::string note;
    const int letter = ChordDigitValue(letterDigit);
    if (letter == 0) {
        note = "Reserved ";
    } else if (letter <= 7) {
        note = kChordRootLetters[letter - 1];
    } else {
        throw RuntimeError(kErrSubscript);
    }
    const int accidental = ChordDigitValue(accidentalDigit);
    // An accidental digit above 6 adds nothing to the note.
    if (accidental <= 6) note += kChordAccidentals[accidental];
    return note;
}

std::string ChordLine(const std::string& text) {
    // Byte 4 holds the root, byte 5 the type and byte 6 the bass; a 7F at byte 6 leaves out the
    // slash and the bass.
    std::string line = ChordNote(HexByte(text, 4)) + ChordTypeName(HexByte(text, 5));
    if (HexByte(text, 6) != "7F") line += "/" + ChordNote(HexByte(text, 6));
    return line;
}

std::string SectionControlLine(const std::string& text) {
    std::string line = "Section Control ";
    const std::string section = HexByte(text, 4);
    const char* name = FindName(kSectionControlNames, section);
    // A section code with no name in the table is shown as its hex text.
    line += name ? name : section;
    const std::string state = HexByte(text, 5);
    // Byte 5 gives the state: 00 is Off, 7F is On, and anything else adds nothing.
    if (state == "00") line += "Off ";
    else if (state == "7F") line += "On ";
    return line;
}

std::string ScoreValue(ScoreValueKind kind, const std::string& text) {
    // Every value kind reads byte 8. pick returns an empty string when that byte is missing or
    // falls outside the chosen name table.
    const int value = ByteValue(text, 8);
    auto pick = [value](const auto& names) -> std::string {
        if (value < 0 || value >= static_cast<int>(std::size(names))) return {};
        return names[value];
    };
    switch (kind) {
    // Any byte other than 00 reads as On.
    case ScoreValueKind::OnOff: return HexByte(text, 8) == "00" ? "Off" : "On";
    case ScoreValueKind::Size: return pick(kScoreSizes);
    case ScoreValueKind::NoteSize: return pick(kScoreNoteSizes);
    case ScoreValueKind::NoteNaming: return pick(kScoreNoteNamings);
    case ScoreValueKind::Channel:
        // Bytes 0 to 15 are shown unchanged as the channel number, 7E reads Off, 7F reads Auto,
        // and anything else adds nothing.
        if (value >= 0 && value <= 15) return "Channel = " + NumberText(value);
        if (value == 0x7E) return "Off";
        if (value == 0x7F) return "Auto";
        return {};
    }
    return {};
}

std::string ScoreDisplayLine(const std::string& text) {
    std::string line = "Score ";
    const std::string item = HexByte(text, 7);
    // Byte 7 picks the score item; an unknown item shows the raw message.
    for (const auto& row : kScoreDisplayItems) {
        if (item == row.code) return line + row.item + ScoreValue(row.value, text);
    }
    return line + RawSysex(text);
}

std::string SpecialOperatorsLine(const std::string& text) {
    std::string line = "Special Operators= " + SysexChars(text, 13, 18);
    const int byte5 = ByteValue(text, 5);
    // Only a byte 5 from 00 to 0F is decoded; outside that range, or with no byte 5 at all, the
    // raw message follows.
    if (byte5 < 0 || byte5 > 0x0F) return line + RawSysex(text);
    const std::string byte6 = HexByte(text, 6);
    // Byte 6 names the operator and byte 7 gives its decimal value. The style number is the
    // exception and shows a run of characters instead.
    if (const char* name = FindName(kSpecialOperatorNames, byte6)) return line + name + "= " + DecByte(text, 7);
    if (byte6 == kStyleNumberCode) return line + kStyleNumberName + "= " + SysexChars(text, 19, 23);
    return line + RawSysex(text);
}

std::string PanelSettingLine(const std::string& text) {
    const std::string byte5 = HexByte(text, 5);
    if (byte5 == kPanelProgramChangeCode) return std::string(kPanelProgramChangeName) + "= " + SysexChars(text, 16, 23);
    if (const char* name = FindName(kPanelSettingNames, byte5)) return std::string(name) + "= " + SysexChars(text, 16, 20);
    return RawSysex(text);
}

std::string KeyboardSpecificLine(const std::string& text) {
    const std::string byte4 = HexByte(text, 4);
    // Byte 4 picks the family, and codes listed in kKeyboardFixedLines map to a fixed line without
    // reading further bytes.
    if (const char* fixed = FindName(kKeyboardFixedLines, byte4)) return fixed;
    if (byte4 == "31") {
        if (const char* name = FindName(kNaturalVoiceEffectNames, HexByte(text, 6))) {
            return std::string(name) + "= " + DecByte(text, 7);
        }
        return RawSysex(text);
    }
    if (byte4 == "50") {
        const std::string byte5 = HexByte(text, 5);
        if (byte5 == "11") {
            if (const char* name = FindName(kNaturalVoiceLevelNames, HexByte(text, 6))) {
                return std::string(name) + "= " + DecByte(text, 7);
            }
            return RawSysex(text);
        }
        if (byte5 == "12") return ScoreDisplayLine(text);
        return RawSysex(text);
    }
    if (byte4 == "11") return SpecialOperatorsLine(text);
    if (byte4 == "1F" || byte4 == "21") return "Guide Mode= " + SysexChars(text, 13, 18);
    if (byte4 == "22") return PanelSettingLine(text);
    if (byte4 == "51") {
        const std::string byte5 = HexByte(text, 5);
        // Each case needs exact byte runs at fixed character positions as well as a matching byte
        // 5.
        if (byte5 == "05" && SysexChars(text, 16, 23) == "00 00 08") {
            return "Style Part  On/Off(00)= " + SysexChars(text, 25, 41);
        }
        if (byte5 == "00" && SysexChars(text, 16, 26) == "00 03 10 00") return "Split Point= " + HexByte(text, 11);
        return RawSysex(text);
    }
    // A byte 4 that no case lists gives an empty line, not the raw message.
    return {};
}

}  // namespace

std::string RawSysex(const std::string& sysexText) { return "F0 " + sysexText; }

std::string DescribeSysex(const std::string& text) {
    // An empty message gives an empty line.
    if (text.empty()) return {};
    const std::string kind = SysexChars(text, 1, 8);
    if (kind == "43 7E 00") return SectionControlLine(text);
    if (kind == "43 7E 01") return "Tempo Control" + SysexCharsFrom(text, 10);
    if (kind == "43 7E 02") return ChordLine(text);
    if (kind == "43 7E 03") return "Chord Control, Type 2: " + SysexCharsFrom(text, 7);
    // Shows the master volume from its fifth byte (LSB, MSB) on.
    if (kind == "7F 7E 04") return "Master Volume" + SysexCharsFrom(text, 13);
    if (kind == "7E 7F 09") return "MIDI on";
    if (kind == "43 73 01") return KeyboardSpecificLine(text);
    if (kind == "46 10 4C") return "CAT Amplitude; Disabled by Kantibo";
    if (kind == "43 10 4C") return DescribeXgParameterChange(text);
    return RawSysex(text);
}

std::string GetSysex(UiPort& ui, const std::string& sysexText) {
    try {
        return DescribeSysex(sysexText);
    } catch (const std::exception& error) {
        ReportErrors(ui, error, "GetSysex");
        return {};
    }
}

}  // namespace kantibo
