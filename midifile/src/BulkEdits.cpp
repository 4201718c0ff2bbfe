/*
 * Carries out the selected-event edits declared beside it, each walking file.events in place and
 * reaching a note's note off through its partner pointer. A note to drop is only marked inside the
 * walk and removed by one SweepMarked after it, so the list is never changed under the loop. An
 * edit that moves times ends with SortEvents. Transpose and both shifts check every event in a
 * first walk and change nothing unless all pass.
 */
#include "BulkEdits.h"

#include <vector>

#include "EditValues.h"
#include "EventListEdits.h"
#include "InsertFamily.h"
#include "QuantiseGrids.h"

namespace qz {
namespace {

bool SelectedNote(const Mev& event) { return event.selected && event.isNote(); }

bool ValidTickTime(int64_t time) { return time >= 0 && time <= INT32_MAX; }

// The offset that moves a value to the nearest multiple of the grid (halves
// go up): -(value mod grid), or grid - (value mod grid) from half a grid on.
int64_t ToGrid(int64_t value, int64_t grid) {
    // Example with a grid of 120: 130 leaves a rest of 10, below 60, so -10 moves it to 120; 190
    // leaves 70, so +50 moves it to 240.
    const int64_t rest = value % grid;
    return rest >= grid / 2 ? grid - rest : -rest;
}

int32_t Moved(int32_t time, int64_t ticks) { return LimitedTime(int64_t{time} + ticks); }

}  // namespace

uint32_t ChangeVelocitySelected(MIDIFile& file, int32_t value, bool percent) {
    bool marked = false;
    for (Mev* event : file.events) {
        // Notes already marked are skipped; marked gathers whether any call marked a note, so the
        // sweep runs only when one did.
        if (!SelectedNote(*event) || event->marked) continue;
        SetVelocityOrMark(file, *event, ScaledValue(value, event->velocity(), percent));
        marked = marked || event->marked;
    }
    if (marked) file.SweepMarked();
    return QZ_ERR_NONE;
}

uint32_t ChangeControllerSelected(MIDIFile& file, uint32_t kind, int32_t value, bool percent) {
    for (Mev* event : file.events) {
        if (!event->selected || event->type != kind) continue;
        // Only events whose type equals kind exactly are changed.
        event->setControllerValue(Limited(ScaledValue(value, event->controllerValue(), percent), 0, 127));
    }
    return QZ_ERR_NONE;
}

uint32_t TransposeSelected(MIDIFile& file, int32_t semitones) {
    // The first walk only checks, so one key out of range, such as 120 + 10 = 130, refuses the
    // whole transpose with no note changed.
    for (const Mev* event : file.events) {
        if (!SelectedNote(*event)) continue;
        const int64_t key = int64_t{event->key()} + semitones;
        if (key < 0 || key > 127) return QZ_ERR_BAD_TRANSPOSE;
    }
    for (Mev* event : file.events)
        if (SelectedNote(*event)) event->setKey(event->key() + semitones);
    return QZ_ERR_NONE;
}

uint32_t QuantiseSelected(MIDIFile& file, int32_t grid, bool start, bool length) {
    if (!start && !length) return QZ_ERR_QUANTISIZE;
    // The grid is looked up before the resolution is tested, so an unknown grid is reported even
    // without a resolution.
    const auto ticks = QuantiseGridTicks(grid, file.resolution());
    if (!ticks) return QZ_ERR_QUANTISIZE;
    if (!file.hasResolution()) return QZ_ERR_NO_PPQN;
    // Codes 32 and 64 at a resolution below 16 come out as no ticks at all.
    if (*ticks <= 0) return QZ_ERR_QUANTISIZE;
    const int64_t g = *ticks;

    bool marked = false;
    for (Mev* note : file.events) {
        if (!SelectedNote(*note) || note->marked) continue;
        // A note still sounding at the end of the file has a start but no
        // length.
        Mev* noteOff = note->partner;
        // The note off takes the same offset, so moving the start keeps the length: 130..250 on a
        // grid of 120 becomes 120..240.
        if (start) {
            const int64_t offset = ToGrid(note->time, g);
            note->time = Moved(note->time, offset);
            if (noteOff) noteOff->time = Moved(noteOff->time, offset);
        }
        if (length && noteOff) {
            // The span is taken after any start move. A span of 50 on a grid of 120 rounds down to
            // 0, so the note is marked for deletion rather than left with no length.
            const int64_t span = int64_t{noteOff->time} - note->time;
            const int64_t change = ToGrid(span, g);
            if (span + change > 0) {
                noteOff->time = Moved(noteOff->time, change);
            } else {
                file.MarkForDeletion(note);
                marked = true;
            }
        }
    }
    if (marked) file.SweepMarked();
    // Sorted every time, since the start or length steps may have moved times.
    file.SortEvents();
    return QZ_ERR_NONE;
}

uint32_t SettleOverlappingNotes(MIDIFile& file, bool merge) {
    struct Held {
        Mev* note = nullptr;
        int32_t end = 0;
    };
    // One slot per channel and key; channels are independent, so one walk
    // over the list serves all sixteen.
    std::vector<Held> held(16 * 128);
    bool marked = false;
    bool moved = false;
    for (Mev* note : file.events) {
        // Notes without a note off, or on a channel outside the table, are left alone.
        if (!note->isNote() || !ValidChannel(note->channel) || !note->partner) continue;
        Held& slot = held[static_cast<size_t>(note->channel * 128 + note->key())];
        const int32_t end = note->partner->time;
        // A free slot, or a note starting at or after the held note's end, becomes the new held
        // note. Otherwise it overlaps: held 0..100, next 50..150 is deleted, and with merge the
        // held note off moves to 150.
        if (!slot.note || note->time >= slot.end) {
            slot = {note, end};
            continue;
        }
        file.MarkForDeletion(note);
        marked = true;
        if (merge && end > slot.end) {
            slot.note->partner->time = end;
            slot.end = end;
            moved = true;
        }
    }
    if (marked) file.SweepMarked();
    if (moved) file.SortEvents();
    return QZ_ERR_NONE;
}

uint32_t ShiftNotesSelected(MIDIFile& file, int32_t ticks) {
    for (const Mev* event : file.events) {
        if (!SelectedNote(*event)) continue;
        // Both the note and its note off must stay in range, or nothing moves.
        if (!ValidTickTime(int64_t{event->time} + ticks)) return QZ_ERR_BAD_SHIFT;
        if (event->partner && !ValidTickTime(int64_t{event->partner->time} + ticks)) return QZ_ERR_BAD_SHIFT;
    }
    if (ticks == 0) return QZ_ERR_NONE;
    for (Mev* event : file.events) {
        if (!SelectedNote(*event)) continue;
        event->time += ticks;
        if (event->partner) event->partner->time += ticks;
    }
    file.SortEvents();
    return QZ_ERR_NONE;
}

uint32_t ShiftSelected(MIDIFile& file, int32_t ticks) {
    if (ticks == 0) return QZ_ERR_NONE;
    for (const Mev* event : file.events)
        if (event->selected && !ValidTickTime(int64_t{event->time} + ticks)) return QZ_ERR_BAD_SHIFT;
    for (Mev* event : file.events)
        if (event->selected) event->time += ticks;
    file.SortEvents();
    // Any selected event may move here, not only notes, so after the sort the tempo map is
    // rebuilt; a note off moves only when it is selected itself.
    file.RebuildTempoMap();
    return QZ_ERR_NONE;
}

uint32_t DeleteShortNotesSelected(MIDIFile& file, int32_t ticks) {
    bool marked = false;
    for (Mev* event : file.events) {
        if (!SelectedNote(*event) || !event->partner) continue;
        // The length limit is inclusive: with ticks 10, a note at 100 ending at 110 is deleted.
        // Notes without a note off are kept.
        if (int64_t{event->partner->time} - event->time <= ticks) {
            file.MarkForDeletion(event);
            marked = true;
        }
    }
    if (marked) file.SweepMarked();
    return QZ_ERR_NONE;
}

}  // namespace qz
