#pragma once

// Edits of the selected events (and the settling of overlapping notes, which
// works on every note). Deletions are marked and swept in one pass, and the
// list is re-sorted once at the end, so each edit costs one walk over the
// list however many events it touches. The edits that can be refused check
// every event they would change before changing any.

#include <cstdint>

#include "MIDIFile.h"

namespace qz {

// Each selected note's velocity: value, or value percent of the old one;
// above 127 limited to 127; 0 or less deletes the note and its note off.
uint32_t ChangeVelocitySelected(MIDIFile& file, int32_t value, bool percent);
// Each selected event of exactly this type code: the controller value,
// limited to 0..127.
uint32_t ChangeControllerSelected(MIDIFile& file, uint32_t kind, int32_t value, bool percent);
// QZ_ERR_BAD_TRANSPOSE when a selected note would leave 0..127.
uint32_t TransposeSelected(MIDIFile& file, int32_t semitones);
// QZ_ERR_QUANTISIZE for an unknown grid, neither start nor length asked
// for, or a grid of no ticks at this resolution; QZ_ERR_NO_PPQN without a
// resolution.
uint32_t QuantiseSelected(MIDIFile& file, int32_t grid, bool start, bool length);
// Per channel and key, a note that starts before the note before it ends is
// deleted; with merge, one that also ends later lengthens that note to its
// own end instead of being lost. The note that stays (or the later note once
// the earlier one has ended) is what the next note of the key is held
// against, so a chain of overlaps is settled whole.
uint32_t SettleOverlappingNotes(MIDIFile& file, bool merge);
// QZ_ERR_BAD_SHIFT when a selected note (or its note off) would leave
// 0..2^31-1; each selected note moves with its note off.
uint32_t ShiftNotesSelected(MIDIFile& file, int32_t ticks);
// Every selected event, alone; QZ_ERR_BAD_SHIFT as above. The tempo map
// follows.
uint32_t ShiftSelected(MIDIFile& file, int32_t ticks);
// Every selected note no longer than the ticks goes with its note off.
uint32_t DeleteShortNotesSelected(MIDIFile& file, int32_t ticks);

}  // namespace qz
