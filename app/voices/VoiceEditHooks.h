#pragma once

#include <functional>

#include "foundation/TableReread.h"

namespace kantibo {

struct KantiboModule1;
class UiPort;

// What the voice view's edits need of the pipeline and the transport, which
// sit above this module: the main window hands them down when it registers
// the view. A hook left empty is skipped.
struct VoiceEditHooks {
    // The play bar's "Stop", so the player, the transport state and the play
    // buttons agree.
    std::function<void()> stopPlayback;
    // Rewrites Player.tmp from the image and opens it again, so the next play
    // sounds what the view shows.
    std::function<void()> reopenPlaybackFile;
    // The same with the preparation's status text and style size check
    // (prepareMidi).
    std::function<void()> preparePlaybackFile;
    // The parser's read pass.
    TableReread reread;
    // The transposition's own read pass: the notes of a song move by the
    // given semitones while the tables are read.
    std::function<void(KantiboModule1& m, UiPort& ui, int semitones)> shiftedReread;
};

}  // namespace kantibo
