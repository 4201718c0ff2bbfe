/*
 * Index checking and argument conversion for recorded print commands. CommandMatrix maps a 1-based
 * page and command pair onto one flat vector. The Arg* functions turn a recorded CommandArg into
 * the type a member takes. Numeric conversions all go through ArgNumber, and whole-number ones are
 * also rounded and range-checked in ArgWhole, so every failure surfaces as a PrintError.
 */
#include "PageCommand.h"

#include "HalfEvenRounding.h"
#include "PrintError.h"

namespace orvik {
namespace {

// Both bounds are inclusive: 1 and limit pass, while 0 or limit + 1 raise the subscript error.
void CheckIndex(int64_t index, int64_t limit) {
    if (index < 1 || index > limit) throw PrintError(kPrintSubscript);
}

double ArgNumber(const CommandArg& arg) {
    struct Visitor {
        double operator()(std::monostate) const { return 0.0; }
        // A true bool becomes -1.0, not 1.0, so ArgLong(true) gives -1.
        double operator()(bool b) const { return b ? -1.0 : 0.0; }
        double operator()(int16_t v) const { return v; }
        double operator()(int32_t v) const { return v; }
        double operator()(float v) const { return v; }
        double operator()(double v) const { return v; }
        double operator()(const QString& s) const {
            bool ok = false;
            // Surrounding whitespace is dropped first, so " 12 " parses as 12. An empty or
            // non-numeric text fails the parse and raises the type mismatch.
            const double v = s.trimmed().toDouble(&ok);
            if (!ok) throw PrintError(kPrintTypeMismatch);
            return v;
        }
    };
    return std::visit(Visitor{}, arg);
}

int64_t ArgWhole(const CommandArg& arg, int64_t low, int64_t high) {
    // The bounds are tested on the rounded value, not on the raw number.
    const int64_t v = RoundHalfEven(ArgNumber(arg));
    if (v < low || v > high) throw PrintError(kPrintOverflow);
    return v;
}

}  // namespace

PageCommand& CommandMatrix::At(int64_t page, int64_t command) {
    CheckIndex(page, kPages);
    CheckIndex(command, kCommands);
    // Row-major layout: page 2, command 3 gives (1 * 100) + 2 = slot 102.
    return slots_[static_cast<size_t>((page - 1) * kCommands + (command - 1))];
}

const PageCommand& CommandMatrix::At(int64_t page, int64_t command) const {
    // Shares the checked non-const lookup; the cast removes const only to reach it and nothing is
    // written.
    return const_cast<CommandMatrix*>(this)->At(page, command);
}

void CommandMatrix::Clear() {
    // Resetting each slot also drops its shared argObject.
    for (PageCommand& slot : slots_) slot = PageCommand{};
}

float ArgSingle(const CommandArg& arg) { return static_cast<float>(ArgNumber(arg)); }
double ArgDouble(const CommandArg& arg) { return ArgNumber(arg); }
int32_t ArgLong(const CommandArg& arg) { return static_cast<int32_t>(ArgWhole(arg, INT32_MIN, INT32_MAX)); }
int16_t ArgInteger(const CommandArg& arg) { return static_cast<int16_t>(ArgWhole(arg, INT16_MIN, INT16_MAX)); }
bool ArgBoolean(const CommandArg& arg) {
    // Only a text is matched against "True" and "False", in any case. Other text must parse as a
    // number or it raises the type mismatch.
    if (const auto* text = std::get_if<QString>(&arg)) {
        if (text->compare("True", Qt::CaseInsensitive) == 0) return true;
        if (text->compare("False", Qt::CaseInsensitive) == 0) return false;
    }
    // Any nonzero number counts as true, so "2", -1 and 0.5 all give true.
    return ArgNumber(arg) != 0.0;
}

QString ArgText(const CommandArg& arg) {
    struct Visitor {
        QString operator()(std::monostate) const { return {}; }
        // Gives the same words ArgBoolean reads back, so a bool survives a round trip through
        // text.
        QString operator()(bool b) const { return b ? "True" : "False"; }
        QString operator()(int16_t v) const { return QString::number(v); }
        QString operator()(int32_t v) const { return QString::number(v); }
        QString operator()(float v) const { return QString::number(v); }
        QString operator()(double v) const { return QString::number(v); }
        QString operator()(const QString& s) const { return s; }
    };
    return std::visit(Visitor{}, arg);
}

}  // namespace orvik
