/*
 * Tables that turn an XG parameter address into its label and say how to write the value. Each
 * block's array is searched in order by Parameter in the XG describer, which matches byte 6
 * against a row's inclusive first..last range. A row may append a rising parameter number, so one
 * row can name several addresses. The row's XgValue then selects how the bytes after the address
 * are rendered. Codes that no row covers fall to the block's unlisted handling, which shows either
 * the raw message or nothing.
 */
#pragma once

// XG parameter change tables, one per parameter block, keyed by the address
// low byte (byte 6 of the message). A row covers the codes first..last; when
// `number` is not 0 the label is followed by a parameter number (written
// after one blank, as numbers are) that starts at `number` and rises by one
// every `step` codes, then by `afterNumber`; the value follows.

#include <cstdint>

namespace kantibo {

// Value turns each kind into text. Kinds that read one hex pair compare it as two upper-case
// digits, so only the exact pair listed in each comment picks the first text.
enum class XgValue {
    // Read with DecByte, which raises a RuntimeError when the message text is too short to hold
    // byte 7.
    Dec7,                 // byte 7 in decimal after one blank
    // Written with no leading blank, so the label's own "= " is followed directly by the two
    // digits.
    Hex7,                 // byte 7 as its hex digits
    // Taken as a slice of characters, not a decoded number, so the bytes appear exactly as the
    // text spells them.
    Bytes7To8,            // bytes 7 and 8 as hex text (characters 19-23)
    Bytes7To10,           // bytes 7 to 10 as hex text (characters 19-29)
    // The lookup is handed the whole message text, not just the two bytes.
    EffectName,           // the effect type named by bytes 7 and 8
    // Used for commands such as "System On", where the label is the whole line.
    None,                 // the label alone
    // Only byte 7 = 00 gives "Other Parts"; every other byte, 01 included, reads as "Drums".
    PartMode,             // 00 "Other Parts", any other "Drums"
    VariationConnection,  // 00 "Insertion", any other "System"
    // The byte is parsed as a number and used as an index into kXgEqTypes. The upper bound comes
    // from std::size of that array, so adding a name there widens the accepted range.
    EqType,               // 00 "Flat " ... 04 "Classic ", any other nothing
    // Used only by the vocal harmony block's insertion part row.
    PartSwitch,           // 40 "On", any other "Off"
};

// Rows that set only the first three fields take the defaults below: no number, and byte 7 in
// decimal.
struct XgParameterRow {
    // Parameter compares the int code against these bounds, and both ends are included. A single
    // address uses first == last.
    uint8_t first;
    uint8_t last;
    // Always written first. With number 0 it must already hold any "= " the line needs, because
    // afterNumber is then skipped.
    const char* label;
    // 0 means no number is written. Otherwise the number is number + (code - first) / step, using
    // integer division. For example, Effect1 code 0x12 in {0x10, 0x15, 11} gives 11 + 2 = 13.
    int number = 0;
    // The number of consecutive codes that share one parameter number; it is used as a divisor
    // whenever number is not 0. With step 2, row {0x40, 0x42, 9, 2} maps 0x40 and 0x41 to 9 and
    // 0x42 to 10.
    int step = 1;
    // Appended only after a number, so on a row with number 0 this text is never shown.
    const char* afterNumber = "";
    // Chosen after the row is matched and written after the label and any number.
    XgValue value = XgValue::Dec7;
};

// Block 00, system. Its values are shown in hex.
inline constexpr XgParameterRow kXgSystem[] = {
    {0x00, 0x03, "Master Tune= ", 0, 1, "", XgValue::Bytes7To10},
    {0x04, 0x04, "Master Volume= ", 0, 1, "", XgValue::Hex7},
    {0x06, 0x06, "Transpose= ", 0, 1, "", XgValue::Hex7},
    {0x7D, 0x7D, "Drum Setup Reset= ", 0, 1, "", XgValue::Hex7},
    {0x7E, 0x7E, "System On", 0, 1, "", XgValue::None},
    {0x7F, 0x7F, "All Parameter Reset", 0, 1, "", XgValue::None},
};

// Block 02 01, effect 1: reverb, chorus and variation. The two-byte
// variation parameters take one number per pair of addresses.
inline constexpr XgParameterRow kXgEffect1[] = {
    {0x00, 0x00, "Reverb Type ", 0, 1, "", XgValue::EffectName},
    {0x02, 0x09, "Reverb Parameter ", 1, 1, "= "},
    {0x0A, 0x0A, "Reverb Parameter 9= "},
    {0x0B, 0x0B, "Reverb Parameter 10= "},
    {0x0C, 0x0C, "Reverb Return = "},
    {0x0D, 0x0D, "Reverb Pan= "},
    {0x10, 0x15, "Reverb Parameter ", 11, 1, "= "},
    {0x20, 0x20, "Chorus Type ", 0, 1, "", XgValue::EffectName},
    {0x22, 0x29, "Chorus Parameter ", 1, 1, "= "},
    {0x2A, 0x2A, "Chorus Parameter 9= "},
    {0x2B, 0x2B, "Chorus Parameter 10= "},
    {0x2C, 0x2C, "Chorus  Return = "},
    {0x2D, 0x2D, "Chorus  Pan= "},
    {0x2E, 0x2E, "Send Chorus to Reverb = "},
    {0x30, 0x35, "Chorus Parameter ", 11, 1, "= "},
    {0x40, 0x40, "Variation Type ", 0, 1, "", XgValue::EffectName},
    {0x42, 0x48, "Variation Parameter ", 1, 2, "= ", XgValue::Bytes7To8},
    {0x4A, 0x4A, "Variation Parameter 5= ", 0, 1, "", XgValue::Bytes7To8},
    {0x4C, 0x4C, "Variation Parameter 6= ", 0, 1, "", XgValue::Bytes7To8},
    {0x4E, 0x4E, "Variation Parameter 7= ", 0, 1, "", XgValue::Bytes7To8},
    {0x50, 0x54, "Variation Parameter ", 8, 2, "= ", XgValue::Bytes7To8},
    {0x56, 0x56, "Variation Return = "},
    {0x57, 0x57, "Variation Pan= "},
    {0x58, 0x58, "Send Variation to Reverb= "},
    {0x59, 0x59, "Send Variation to Chorus= "},
    {0x5A, 0x5A, "Variation Connection = ", 0, 1, "", XgValue::VariationConnection},
    {0x5B, 0x5B, "Variation Part Number Enabled = "},
    {0x5C, 0x5C, "MW Var Control Depth= "},
    {0x5D, 0x5D, "PB Var Control Depth= "},
    {0x5E, 0x5E, "CAT Var Control Depth= "},
    {0x5F, 0x5F, "AC1 Var Control Depth= "},
    {0x60, 0x60, "AC2 Var Control Depth= "},
    {0x70, 0x75, "Variation Parameter ", 11, 1, "= "},
};

// Block 02 04, multi EQ.
inline constexpr XgParameterRow kXgMultiEq[] = {
    {0x00, 0x00, "Type= ", 0, 1, "", XgValue::EqType},
    {0x01, 0x01, "EQ Gain 1 = "},
    {0x02, 0x02, "EQ Freq 1 = "},
    {0x03, 0x03, "EQ Q1 = "},
    {0x04, 0x04, "EQ Shape 1 = "},
    {0x05, 0x05, "EQ Gain 2 = "},
    {0x06, 0x06, "EQ Freq 2 = "},
    {0x07, 0x07, "EQ Q2 = "},
    {0x09, 0x09, "EQ Gain 3 = "},
    {0x0A, 0x0A, "EQ Freq 3 = "},
    {0x0B, 0x0B, "EQ Q3 = "},
    {0x0D, 0x0D, "EQ Gain 4 = "},
    {0x0E, 0x0E, "EQ Freq 4 = "},
    {0x0F, 0x0F, "EQ Q4 = "},
    {0x11, 0x11, "EQ Gain 5 = "},
    {0x12, 0x12, "EQ Freq 5 = "},
    {0x13, 0x13, "EQ Q5 = "},
    {0x14, 0x14, "EQ Shape 5 = "},
};

// Indexed directly by byte 7 for the EqType kind, so a name's position is its code. Each name ends
// in a blank.
inline constexpr const char* kXgEqTypes[] = {"Flat ", "Jazz ", "Pops ", "Rock ", "Classic "};

// Block 03, effect 2 (insertion). The two-byte parameters take one number
// per pair of addresses from 30 on.
inline constexpr XgParameterRow kXgEffect2[] = {
    {0x00, 0x00, "Insertion Effect = ", 0, 1, "", XgValue::EffectName},
    {0x02, 0x0A, "Insertion Parameter ", 1, 1, " = "},
    {0x0B, 0x0B, "Insertion Parameter ", 10, 1, "= "},
    {0x0C, 0x0C, "Insertion  Channel = "},
    {0x0D, 0x0D, "MW Insertion Control Depth = "},
    {0x0E, 0x0E, "PB Insertion Control Depth = "},
    {0x0F, 0x0F, "CAT Insertion Control Depth = "},
    {0x10, 0x10, "AC1 Insertion Control Depth = "},
    {0x11, 0x11, "AC2 Insertion Control Depth = "},
    {0x20, 0x25, "Insertion Parameter ", 11, 1, " = "},
    {0x32, 0x38, "Insertion Parameter ", 2, 2, " = ", XgValue::Bytes7To8},
    {0x3A, 0x3A, "Insertion Parameter 6= ", 0, 1, "", XgValue::Bytes7To8},
    {0x3C, 0x3C, "Insertion Parameter 7= ", 0, 1, "", XgValue::Bytes7To8},
    {0x3E, 0x3E, "Insertion Parameter 8= ", 0, 1, "", XgValue::Bytes7To8},
    {0x40, 0x42, "Insertion Parameter ", 9, 2, " = ", XgValue::Bytes7To8},
};

// Block 04, vocal harmony.
inline constexpr XgParameterRow kXgVocalHarmony[] = {
    {0x00, 0x00, " Insertion Effect = ", 0, 1, "", XgValue::EffectName},
    {0x02, 0x09, "Insertion Parameter ", 1, 1, "= "},
    {0x0A, 0x0A, "Insertion Parameter 9 = "},
    {0x0B, 0x0B, "Insertion Parameter 10 = "},
    {0x0C, 0x0C, "Insertion Part is ", 0, 1, "", XgValue::PartSwitch},
    {0x0D, 0x0D, "MW Insertion Insertion Control Depth= "},
    {0x0E, 0x0E, "Bend Insertion Insertion Control Depth= "},
    {0x0F, 0x0F, "CAT Insertion Insertion Control Depth= "},
    {0x10, 0x10, "AC1 Insertion Insertion Control Depth= "},
    {0x11, 0x11, "AC2 Insertion Insertion Control Depth= "},
    {0x14, 0x14, "Harmony Channel Effect Part= "},
    {0x15, 0x15, "Melody Channel Effect Part= "},
    {0x20, 0x25, "Insertion Parameter ", 11, 1, "= "},
};

// Block 08, multi part: 108 parameters.
inline constexpr XgParameterRow kXgMultiPart[] = {
    {0x00, 0x00, "Element Reserve = "},
    {0x01, 0x01, "Bank Select MSB = "},
    {0x02, 0x02, "Bank Select LSB  = "},
    {0x03, 0x03, "Program Number = "},
    {0x04, 0x04, "Rcv Channel = "},
    {0x05, 0x05, "Mono(0)/Poly mode = "},
    {0x06, 0x06, "Same Note /Key On = "},
    {0x07, 0x07, "Part Mode = ", 0, 1, "", XgValue::PartMode},
    {0x08, 0x08, "Channel Transpose = "},
    {0x09, 0x09, "Detune = ", 0, 1, "", XgValue::Bytes7To8},
    {0x0A, 0x0A, "CAT Amplitude= "},
    {0x0B, 0x0B, "Volume = "},
    {0x0C, 0x0C, "Velocity Sense Depth = "},
    {0x0D, 0x0D, "Velocity Sense Offset = "},
    {0x0E, 0x0E, "Pan = "},
    {0x0F, 0x0F, "Note Limit Low = "},
    {0x10, 0x10, "Note Limit High = "},
    {0x11, 0x11, "Dry Level = "},
    {0x12, 0x12, "Chorus Send = "},
    {0x13, 0x13, "Reverb Send = "},
    {0x14, 0x14, "Variation Send = "},
    {0x15, 0x15, "Vibrato Rate = "},
    {0x16, 0x16, "Vibrato Depth = "},
    {0x17, 0x17, "Vibrato Delay = "},
    {0x18, 0x18, "Filter Cutoff Freq = "},
    {0x19, 0x19, "Filter Resonance = "},
    {0x1A, 0x1A, "EG Attack Time = "},
    {0x1B, 0x1B, "EG Decay Time = "},
    {0x1C, 0x1C, "EG Release Time = "},
    {0x1D, 0x1D, "MW Pitch Control = "},
    {0x1E, 0x1E, "MW Filter Control = "},
    {0x1F, 0x1F, "MW Amp. Control = "},
    {0x20, 0x20, "MW LFO PMod Depth = "},
    {0x21, 0x21, "MW LFO FMod Depth = "},
    {0x22, 0x22, "MW MW LFO FMod Depth= "},
    {0x23, 0x23, "Bend Pitch Control = "},
    {0x24, 0x24, "Bend Filter Control = "},
    {0x25, 0x25, "Bend Amp Control = "},
    {0x26, 0x26, "Bend LFO PMod Depth = "},
    {0x27, 0x27, "Bend LFO FMod Depth = "},
    {0x28, 0x28, "Bend LFO AMod Depth = "},
    {0x30, 0x30, "Rcv Pitch Bend On/0ff = "},
    {0x31, 0x31, "Rcv Channel After Touch(CAT) On/Off(0) = "},
    {0x32, 0x32, "Rcv Program Change On/Off(0)= "},
    {0x33, 0x33, "Rcv Control Change On/Off(0)= "},
    {0x34, 0x34, "Rcv Poly After Touch(PAT)On/Off(0)= "},
    {0x35, 0x35, "Rcv Note Message On/Off(0)= "},
    {0x36, 0x36, "Rcv RPN On/Off(0) = "},
    {0x37, 0x37, "Rcv NRPN On/Off(0) = "},
    {0x38, 0x38, "Rcv Modulation On/Off(0) = "},
    {0x39, 0x39, "Rcv Volume On/Off(0) = "},
    {0x3A, 0x3A, "Rcv Pan On/Off(0) = "},
    {0x3B, 0x3B, "Rcv Expression On/Off(0) = "},
    {0x3C, 0x3C, "Rcv Hold1 On/Off(0) = "},
    {0x3D, 0x3D, "Rcv Portamento On/Off(0) = "},
    {0x3E, 0x3E, "Rcv Sostenuto On/Off(0) = "},
    {0x3F, 0x3F, "Rcv Soft Pedal On/Off(0) = "},
    {0x40, 0x40, "Rcv Bank Select On/Off(0) = "},
    {0x41, 0x41, "Scale Tuning C = "},
    {0x42, 0x42, "Scale Tuning C# = "},
    {0x43, 0x43, "Scale Tuning D = "},
    {0x44, 0x44, "Scale Tuning D# = "},
    {0x45, 0x45, "Scale Tuning E = "},
    {0x46, 0x46, "Scale Tuning F = "},
    {0x47, 0x47, "Scale Tuning F#= "},
    {0x48, 0x48, "Scale Tuning G = "},
    {0x49, 0x49, "Scale Tuning G# = "},
    {0x4A, 0x4A, "Scale Tuning A = "},
    {0x4B, 0x4B, "Scale Tuning A# = "},
    {0x4C, 0x4C, "Scale Tuning B= "},
    {0x4D, 0x4D, "CAT Pitch Control = "},
    {0x4E, 0x4E, "CAT Filter Control = "},
    {0x4F, 0x4F, "CAT Amplitude Control = "},
    {0x50, 0x50, "CAT LFO PMod Depth = "},
    {0x51, 0x51, "CAT LFO FMod Depth = "},
    {0x52, 0x52, "CAT LFO AMod Depth = "},
    {0x53, 0x53, "PAT Pitch Control = "},
    {0x54, 0x54, "PAT Lo Pass Filter Control = "},
    {0x55, 0x55, "PAT Amplitude Control = "},
    {0x56, 0x56, "PAT LFO PMod Depth = "},
    {0x57, 0x57, "PAT LFO FMod Depth = "},
    {0x58, 0x58, "PAT LFO AMod Depth = "},
    {0x59, 0x59, "AC1 Controler Number = "},
    {0x5A, 0x5A, "AC1 Pitch Control = "},
    {0x5B, 0x5B, "AC1 Lo Pass Filter Control = "},
    {0x5C, 0x5C, "AC1 Amplitude Control = "},
    {0x5D, 0x5D, "AC1 LFO PMod Depth = "},
    {0x5E, 0x5E, "AC1 LFO FMod Depth = "},
    {0x5F, 0x5F, "AC1 LFO AMod Depth = "},
    {0x60, 0x60, "AC2 Controler Number = "},
    {0x61, 0x61, "AC2 Pitch Control = "},
    {0x62, 0x62, "AC2 Lo Pass Filter Control = "},
    {0x63, 0x63, "AC2 Amplitude Control = "},
    {0x64, 0x64, "AC2 LFO PMod Depth = "},
    {0x65, 0x65, "AC2 LFO FMod Depth = "},
    {0x66, 0x66, "AC2 LFO AMod Depth = "},
    {0x67, 0x67, "Portamento Switch = "},
    {0x68, 0x68, "Portamento Time = "},
    {0x69, 0x69, "Pitch EQ Initial Level = "},
    {0x6A, 0x6A, "Pitch EQ Attack Time = "},
    {0x6B, 0x6B, "Pitch EQ Release Level = "},
    {0x6C, 0x6C, "Pitch EQ Release Time = "},
    {0x6D, 0x6D, "Velocity Limit Low = "},
    {0x6E, 0x6E, "Velocity Limit High = "},
    {0x72, 0x72, "EQ Bass Gain = "},
    {0x73, 0x73, "EQ Treble Gain = "},
    {0x76, 0x76, "EQ Bass Frequency = "},
    {0x77, 0x77, "EQ Treble Frequency = "},
};

// Block 0A, part offset levels.
inline constexpr XgParameterRow kXgPartOffsetLevels[] = {
    {0x40, 0x40, "MW offset Level= "},
    {0x41, 0x41, "Pitch Bend offset Level= "},
    {0x42, 0x42, "CAT offset Level= "},
    {0x43, 0x43, "PAT offset Level= "},
    {0x44, 0x44, "AC1 offset Level= "},
    {0x45, 0x45, "AC2 offset Level= "},
};

// Block 10, A/D part.
inline constexpr XgParameterRow kXgAdPart[] = {
    {0x00, 0x00, "Input Gain = "},
    {0x01, 0x01, "Bank Select MSB = "},
    {0x02, 0x02, "Bank Select LSB = "},
    {0x03, 0x03, "Program Number = "},
    {0x04, 0x04, "Rcv Channel = "},
    {0x0B, 0x0B, "Volume = "},
    {0x0E, 0x0E, "Pan = "},
    {0x11, 0x11, "Dry Level = "},
    {0x12, 0x12, "Chorus Send = "},
    {0x13, 0x13, "Reverb Send = "},
    {0x14, 0x14, "Variation Send = "},
};

// Blocks 30 and 31, drum setup; byte 5 is the drum note.
inline constexpr XgParameterRow kXgDrumSetup[] = {
    {0x00, 0x00, "Pitch Coarse = "},
    {0x01, 0x01, "Pitch Fine = "},
    {0x02, 0x02, "Level = "},
    {0x03, 0x03, "Alternate Group = "},
    {0x04, 0x04, "Pan = "},
    {0x05, 0x05, "Reverb Send Level = "},
    {0x06, 0x06, "Chorus Send Level = "},
    {0x07, 0x07, "Variation Send Level = "},
    {0x08, 0x08, "Key Assign = "},
    {0x09, 0x09, "Rcv Note Off = ", 0, 1, "", XgValue::Bytes7To8},
    {0x0A, 0x0A, "Rcv Note On = "},
    {0x0B, 0x0B, "Filter Cutoff Freq. = "},
    {0x0C, 0x0C, "Filter Resonance = "},
    {0x0D, 0x0D, "EG Attack Rate = "},
    {0x0E, 0x0E, "EG Decay 1 Rate = "},
    {0x0F, 0x0F, "EG Decay 2 Rate = "},
    {0x20, 0x20, "EG Bass Gain= "},
    {0x21, 0x21, "EG Treble Gain = "},
    {0x24, 0x24, "EG Bass Frequency = "},
    {0x25, 0x25, "EG Treble Frequency = "},
};

}  // namespace kantibo
