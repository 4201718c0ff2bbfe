/*
 * Builds the text line for an XG parameter change. The address high byte (byte 4) picks a
 * parameter table, and sometimes a prefix built from the mid byte (byte 5), such as a part, a DSP
 * or a drum note. Parameter then finds the low byte (byte 6) among that table's rows, and Value
 * writes what follows according to the row's value kind. A high byte with no table gives "XG " and
 * the raw message.
 */
#include "events/XgParameterDescriber.h"

#include <iterator>
#include <span>

#include "events/DescriberText.h"
#include "events/EffectTypeNames.h"
#include "events/SysexDescriber.h"
#include "events/XgParameterNames.h"

namespace kantibo {
namespace {

// What follows the parameters a block does not list.
enum class Unlisted { Raw, Nothing };

// Every kind reads the message text itself, not a decoded number. EqType looks the byte up in
// kXgEqTypes, and the three switch-like kinds test one exact hex pair, so any other byte falls to
// their second text.
std::string Value(XgValue kind, const std::string& text) {
    switch (kind) {
    case XgValue::Dec7: return DecByte(text, 7);
    case XgValue::Hex7: return HexByte(text, 7);
    case XgValue::Bytes7To8: return SysexChars(text, 19, 23);
    case XgValue::Bytes7To10: return SysexChars(text, 19, 29);
    case XgValue::EffectName: return GetEffectName(text);
    case XgValue::None: return {};
    case XgValue::PartMode: return HexByte(text, 7) == "00" ? "Other Parts" : "Drums";
    case XgValue::VariationConnection: return HexByte(text, 7) == "00" ? "Insertion" : "System";
    case XgValue::EqType: {
        const int type = ByteValue(text, 7);
        // Guards the table lookup: a byte outside 0..4, or a negative result from ByteValue, gives
        // an empty value rather than an index outside kXgEqTypes.
        if (type < 0 || type >= static_cast<int>(std::size(kXgEqTypes))) return {};
        return kXgEqTypes[type];
    }
    case XgValue::PartSwitch: return HexByte(text, 7) == "40" ? "On" : "Off";
    }
    return {};
}

// Rows are tried in table order and the first range holding byte 6 wins. For example, code 0x46
// against {0x42, 0x48, number 1, step 2} gives 1 + 4/2 = 3.
std::string Parameter(std::span<const XgParameterRow> rows, const std::string& text, Unlisted unlisted) {
    const int code = ByteValue(text, 6);
    for (const auto& row : rows) {
        if (code < row.first || code > row.last) continue;
        std::string line = row.label;
        if (row.number != 0) line += NumberText(row.number + (code - row.first) / row.step) + row.afterNumber;
        return line + Value(row.value, text);
    }
    // Unlisted codes show the raw message, or nothing at all for blocks that pass Nothing.
    return unlisted == Unlisted::Raw ? RawSysex(text) : std::string();
}

// Only mid bytes 00 to 04 get a label, so any other mid byte adds nothing between "Effect2 " and
// the parameter.
std::string DspLabel(const std::string& block) {
    if (block == "00") return "DSP 2 ";
    if (block == "01") return "DSP 3 ";
    if (block == "02") return "DSP 4 ";
    if (block == "03") return "DSP 5 ";
    if (block == "04") return "DSP 6 ";
    return {};
}

}  // namespace

std::string DescribeXgParameterChange(const std::string& text) {
    const std::string line = "XG ";
    const std::string high = HexByte(text, 4);
    const std::string mid = HexByte(text, 5);
    if (high == "00") return line + Parameter(kXgSystem, text, Unlisted::Raw);
    if (high == "02") {
        if (mid == "01") return line + "Effect1 " + Parameter(kXgEffect1, text, Unlisted::Raw);
        if (mid == "04") return line + "MultiEQ " + Parameter(kXgMultiEq, text, Unlisted::Raw);
        // For high byte 02 with any other mid byte, the line stops at "XG ", with no parameter and
        // no raw text.
        return line;
    }
    if (high == "03") return line + "Effect2 " + DspLabel(mid) + Parameter(kXgEffect2, text, Unlisted::Raw);
    if (high == "04") return line + "Vocal Harmony " + Parameter(kXgVocalHarmony, text, Unlisted::Raw);
    if (high == "08") {
        return line + "MultiPart Part # = " + DecByte(text, 5) + " , " + Parameter(kXgMultiPart, text, Unlisted::Raw);
    }
    if (high == "0A") return line + "Part " + mid + " " + Parameter(kXgPartOffsetLevels, text, Unlisted::Nothing);
    if (high == "10") return line + "A/D Part " + mid + " " + Parameter(kXgAdPart, text, Unlisted::Raw);
    if (high == "30" || high == "31") {
        // high[1] - '0' yields setup 0 for "30" and 1 for "31"; the drum note is byte 5 in
        // decimal.
        return line + "Drum Setup, SetUp # =" + NumberText(high[1] - '0') + " Note # = " + DecByte(text, 5) + " " +
               Parameter(kXgDrumSetup, text, Unlisted::Raw);
    }
    return line + RawSysex(text);
}

}  // namespace kantibo
