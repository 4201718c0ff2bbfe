#pragma once

#include <string>

#include "foundation/ModuleState.h"

namespace kantibo {

// Every rule here looks at the name's FileEnding (the last three characters,
// lower-cased), not at the text after a dot: "song.smid" is a MIDI file.

// How a play-list entry is opened.
enum class EntryKind { MidiLike, Pad, Audio, Style };

// The open-by-type rule: the MIDI-like endings, "pad", "mp3" and "wav";
// anything else counts as a style.
EntryKind KindOfEntry(const std::string& path);

// IsStyle, IsAudio and IsPad for a kind.
void SetKindFlags(FileState& file, EntryKind kind);

// The 22 endings the play list takes.
bool IsAcceptedPlayListType(const std::string& name);

// "mp3" or "wav": always added without details.
bool IsAudioName(const std::string& name);

// The row details' own style rule: none of the song-like endings (audio
// among them) and not "pad".
bool IsStyleForDetails(const std::string& name);

}  // namespace kantibo
