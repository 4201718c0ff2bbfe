/*
 * Sorts file names into play-list kinds by their ending, using two fixed tables of endings.
 * KindOfEntry's order of checks decides each kind, and the name tests below repeat parts of that
 * same rule.
 */
#include "playback/FileKinds.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "foundation/TextCase.h"

namespace kantibo {
namespace {

// Endings opened as MIDI-like. They are checked before every other rule, so an ending here never
// counts as pad, audio or style.
constexpr std::array<std::string_view, 13> kMidiLikeEndings = {
    "mid", "kar", "vce", "mgv", "liv", "sar", "clv", "swv", "org", "drm", "ldr", "sfx", "lsf",
};

// The 13 MIDI-like endings, "pad", "mp3", "wav" and the six style endings sty, prs, sst, pcs, pst
// and bcs.
constexpr std::array<std::string_view, 22> kAcceptedEndings = {
    "mid", "sty", "prs", "sst", "pcs", "pst", "bcs", "kar", "wav", "mp3", "pad",
    "vce", "mgv", "liv", "sar", "clv", "swv", "org", "drm", "ldr", "sfx", "lsf",
};

template <size_t N>
bool OneOf(const std::array<std::string_view, N>& endings, const std::string& ending) {
    // An exact, case-sensitive linear match against the table.
    return std::find(endings.begin(), endings.end(), ending) != endings.end();
}

}  // namespace

EntryKind KindOfEntry(const std::string& path) {
    const std::string ending = FileEnding(path);
    if (OneOf(kMidiLikeEndings, ending)) return EntryKind::MidiLike;
    if (ending == "pad") return EntryKind::Pad;
    if (ending == "mp3" || ending == "wav") return EntryKind::Audio;
    // An unlisted ending such as "txt" also lands here; IsAcceptedPlayListType gives false for it.
    return EntryKind::Style;
}

void SetKindFlags(FileState& file, EntryKind kind) {
    // MidiLike clears all three flags.
    file.IsStyle = kind == EntryKind::Style;
    file.IsAudio = kind == EntryKind::Audio;
    file.IsPad = kind == EntryKind::Pad;
}

bool IsAcceptedPlayListType(const std::string& name) { return OneOf(kAcceptedEndings, FileEnding(name)); }

bool IsAudioName(const std::string& name) {
    const std::string ending = FileEnding(name);
    return ending == "mp3" || ending == "wav";
}

bool IsStyleForDetails(const std::string& name) {
    const std::string ending = FileEnding(name);
    // Gives the same answer as KindOfEntry(name) == EntryKind::Style.
    return !OneOf(kMidiLikeEndings, ending) && ending != "wav" && ending != "mp3" && ending != "pad";
}

}  // namespace kantibo
