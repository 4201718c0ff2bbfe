#pragma once

#include <QString>
#include <cstdint>

namespace orvik {

struct PrintState;

// Replays page `page` of the page command list onto a fresh printer object,
// with recording off: onto the preview page when the state's previewMode is
// on, else onto the printer (whose document the replay then ends). Error 9
// for a page outside 1..100. Whatever happens, recording is on again
// afterwards, so a failed replay never silences later jobs.
class PageReplay {
public:
    static void Run(PrintState& state, int64_t page);
    // Whether the replay performs `keyword` (exact case).
    static bool Knows(const QString& keyword);

private:
    struct Entry;
    // The members the replay performs, in the order it tests them.
    static const Entry* Find(const QString& keyword);
};

}  // namespace orvik
