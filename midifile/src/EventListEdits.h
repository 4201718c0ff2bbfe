#pragma once

// Small operations on a settled event list that the change, selection and
// clipboard families share.

#include <cstdint>

#include "MIDIFile.h"

namespace qz {

// The index of an event of the list, found by its time; -1 when it is not
// in the list.
int32_t IndexOfEvent(const MIDIFile& file, const Mev* event);

// Deletes the event at the index together with what belongs to it (a note's
// note off, an RPN's or NRPN's parts), as QZ_DeleteEvent does once its
// checks passed. Only the events that go are looked up and the list is
// closed up in one move, so deleting one event does not walk the whole list.
// The read cursor stays on its event; a tempo event's entries leave the
// tempo map.
void DeleteWithParts(MIDIFile& file, int32_t index);

// Makes the tempo map's entries at the tick those of the tempo events that
// stand at the tick now (several tempo events may share a tick).
void RefreshTempoEntriesAt(MIDIFile& file, int32_t tick);

// Gives a note a new velocity: above 0 it is limited to 127; 0 or less marks
// the note (and its note off) for the next MIDIFile::SweepMarked.
void SetVelocityOrMark(MIDIFile& file, Mev& note, int64_t velocity);

}  // namespace qz
