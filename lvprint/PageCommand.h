#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "ListSource.h"

namespace orvik {

// One argument of a recorded command, in the type the recording stored.
using CommandArg = std::variant<std::monostate, bool, int16_t, int32_t, float, double, QString>;

inline constexpr int32_t kCallProperty = 4;
inline constexpr int32_t kCallOperation = 1;

// One recorded command of a print job: the member it performs, how (a
// property write or an operation call) and its arguments; `argObject`
// keeps the printed list alive while the record holds it.
struct PageCommand {
    QString keyword;
    int32_t callKind = 0;
    std::array<CommandArg, 6> args;
    std::shared_ptr<ListSource> argObject;

    bool Empty() const { return keyword.isEmpty(); }
};

// The page command list: 100 pages of 100 commands, both counted from 1.
// An index outside 1..100 raises error 9.
class CommandMatrix {
public:
    static constexpr int kPages = 100;
    static constexpr int kCommands = 100;

    CommandMatrix() : slots_(kPages * kCommands) {}

    PageCommand& At(int64_t page, int64_t command);
    const PageCommand& At(int64_t page, int64_t command) const;
    void Clear();

private:
    std::vector<PageCommand> slots_;
};

// Conversions of a recorded argument to the type a member takes; a text
// that holds no number is a type mismatch (error 13), as is an empty one
// for a number.
float ArgSingle(const CommandArg& arg);
double ArgDouble(const CommandArg& arg);
int32_t ArgLong(const CommandArg& arg);
int16_t ArgInteger(const CommandArg& arg);
bool ArgBoolean(const CommandArg& arg);
QString ArgText(const CommandArg& arg);

}  // namespace orvik
