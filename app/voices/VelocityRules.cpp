#include "voices/VelocityRules.h"

#include <algorithm>
#include <array>
#include <climits>

namespace kantibo {

namespace {

struct GroupMember {
    std::string_view code;
    MegaGroup group;
};

constexpr std::array<GroupMember, 19> kMegaGroups = {{
    {"008000001", MegaGroup::A}, {"008000000", MegaGroup::A},
    {"008000003", MegaGroup::B}, {"008001003", MegaGroup::B}, {"008002003", MegaGroup::B},
    {"008001002", MegaGroup::C},
    {"008000002", MegaGroup::D},
    {"008000004", MegaGroup::E}, {"008000005", MegaGroup::E},
    {"008000016", MegaGroup::F}, {"008000017", MegaGroup::F}, {"008000018", MegaGroup::F}, {"008000019", MegaGroup::F},
    {"008000048", MegaGroup::G}, {"008000049", MegaGroup::G}, {"008000056", MegaGroup::G}, {"008000064", MegaGroup::G},
    {"008000082", MegaGroup::G},
}};

enum class RuleKind {
    Unchanged,
    Scale,          // velocity x factor
    CutOrScale,     // note above 94 or velocity above the limit: 0; else x factor
    NoiseOctaveUp,  // rule d: note below 59 up an octave; note above 95: 0; velocity x factor
    OctaveDown,     // note below 59 down an octave; velocity x factor
};

struct VelocityRule {
    RuleKind kind = RuleKind::Unchanged;
    int velocityLimit = INT_MAX;
    int numerator = 1;
    int denominator = 1;
};

constexpr VelocityRule Unchanged{};
constexpr VelocityRule Scale(int numerator, int denominator) { return {RuleKind::Scale, INT_MAX, numerator, denominator}; }
constexpr VelocityRule CutOrScale(int limit, int numerator, int denominator) {
    return {RuleKind::CutOrScale, limit, numerator, denominator};
}
constexpr VelocityRule kRuleA = CutOrScale(60, 2, 1);
constexpr VelocityRule kRuleC = CutOrScale(INT_MAX, 1, 1);
constexpr VelocityRule kRuleD{RuleKind::NoiseOctaveUp, INT_MAX, 142, 100};

size_t Index(MegaGroup group) { return static_cast<size_t>(group); }

// Mega to standard, by the old voice's group A..G, Other.
constexpr std::array<VelocityRule, 8> kMegaToStandard = {
    kRuleA,                  // A
    kRuleA,                  // B
    kRuleC,                  // C
    kRuleD,                  // D
    CutOrScale(55, 21, 10),  // E
    CutOrScale(80, 11, 10),  // F
    CutOrScale(79, 3, 2),    // G
    Unchanged,               // other Mega Voice
};

// Mega to Mega: rows by the old voice's column class, columns by the new one's.
enum MegaColumn { kAorE, kBorForG, kC, kD, kOtherMega };

MegaColumn ColumnOf(MegaGroup group) {
    switch (group) {
    case MegaGroup::A:
    case MegaGroup::E: return kAorE;
    case MegaGroup::B:
    case MegaGroup::F:
    case MegaGroup::G: return kBorForG;
    case MegaGroup::C: return kC;
    case MegaGroup::D: return kD;
    case MegaGroup::Other: break;
    }
    return kOtherMega;
}

constexpr std::array<std::array<VelocityRule, 5>, 5> kMegaToMega = {{
    //   A or E        B, F or G      C             D             other Mega Voice
    {{kRuleA,        Scale(6, 10),  Scale(18, 10), Scale(14, 10), kRuleA}},    // A or E
    {{Scale(17, 10), kRuleA,        Scale(3, 1),   Scale(23, 10), kRuleA}},    // B, F or G
    {{Scale(6, 10),  Scale(3, 10),  kRuleC,        Scale(8, 10),  kRuleC}},    // C
    {{Scale(7, 10),  Scale(4, 10),  Scale(13, 10), kRuleD,        kRuleD}},    // D
    {{Unchanged,     Unchanged,     Unchanged,     Unchanged,     Unchanged}}, // other Mega Voice
}};

// Standard to Mega, by the new voice's group A..G, Other.
constexpr std::array<VelocityRule, 8> kStandardToMega = {
    Scale(5, 10),                                // A
    Scale(3, 10),                                // B
    Scale(9, 10),                                // C
    VelocityRule{RuleKind::OctaveDown, INT_MAX, 7, 10},  // D
    Scale(476, 1000),                            // E
    Scale(3, 10),                                // F
    Scale(3, 10),                                // G
    Unchanged,                                   // other Mega Voice
};

int Times(int velocity, const VelocityRule& rule) { return velocity * rule.numerator / rule.denominator; }

NoteVelocity Apply(const VelocityRule& rule, NoteVelocity in) {
    NoteVelocity out = in;
    // A noise key the new voice must not play is silenced on purpose.
    bool silenced = false;
    switch (rule.kind) {
    case RuleKind::Unchanged: break;
    case RuleKind::Scale: out.velocity = Times(in.velocity, rule); break;
    case RuleKind::CutOrScale:
        silenced = in.note > 94 || in.velocity > rule.velocityLimit;
        out.velocity = silenced ? 0 : Times(in.velocity, rule);
        break;
    case RuleKind::NoiseOctaveUp:
        if (in.note > 95) {
            silenced = true;
            out.velocity = 0;
        } else {
            if (in.note < 59) out.note = in.note + 12;
            out.velocity = Times(in.velocity, rule);
        }
        break;
    case RuleKind::OctaveDown:
        // A note below 12 has no octave below it; it keeps its place.
        if (in.note < 59 && in.note >= 12) out.note = in.note - 12;
        out.velocity = Times(in.velocity, rule);
        break;
    }
    // A soft note scaled down still sounds: velocity 0 would make the note
    // on a note off, and its own note off would then end nothing.
    const int least = in.velocity > 0 && !silenced ? 1 : 0;
    out.velocity = std::clamp(out.velocity, least, 127);
    return out;
}

}  // namespace

MegaGroup MegaGroupOf(std::string_view code) {
    for (const auto& member : kMegaGroups) {
        if (member.code == code) return member.group;
    }
    return MegaGroup::Other;
}

NoteVelocity MegaToStandard(std::string_view oldCode, NoteVelocity in) {
    return Apply(kMegaToStandard[Index(MegaGroupOf(oldCode))], in);
}

NoteVelocity MegaToMega(std::string_view oldCode, std::string_view newCode, NoteVelocity in) {
    return Apply(kMegaToMega[ColumnOf(MegaGroupOf(oldCode))][ColumnOf(MegaGroupOf(newCode))], in);
}

NoteVelocity StandardToMega(std::string_view newCode, NoteVelocity in) {
    return Apply(kStandardToMega[Index(MegaGroupOf(newCode))], in);
}

}  // namespace kantibo
