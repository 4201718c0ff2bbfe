/*
 * Owns the event list and the pool its events come from: an event is made from the pool, waits in
 * the insert queue or sits in the sorted list, and goes back to the pool when it is deleted or the
 * file object goes. Deletion marks first and sweeps after, so linked events (note pairs, parameter
 * group parts) leave together. Each insert and removal moves the read cursor and updates the tempo
 * map to match.
 */
#include "MIDIFile.h"

#include <algorithm>

MIDIFile::~MIDIFile() {
    // Playback reads the event list: stop it before anything else goes.
    player.reset();
    instruments.reset();
    DestroyAllEvents();
}

void MIDIFile::DestroyAllEvents() {
    // Queued events are not yet in the list, so the queue destroys them itself.
    queued.destroyAll(pool);
    pool.discard(events.items());
    events.clear();
}

int32_t MIDIFile::InsertEvent(qz::Mev* event, bool first) {
    const int32_t index = events.insertSorted(event, first);
    // The cursor keeps its event: with the cursor at 5, an insert at 5 moves it to 6.
    if (index <= readCursor) ++readCursor;
    return index;
}

void MIDIFile::MarkForDeletion(qz::Mev* event) {
    event->marked = true;
    // A note never stays without its note off, nor the other way round.
    if ((event->isNote() || event->isNoteOff()) && event->partner) event->partner->marked = true;
    if (event->isRpnOrNrpn() && event->extra) {
        for (qz::Mev* part : {event->extra->parameterLsb, event->extra->dataMsb, event->extra->dataLsb,
                              event->extra->increment})
            if (part) part->marked = true;
    }
}

// Runs in two passes: survivors first drop their links to marked events, then the list is
// compacted in place, keeping its order.
int32_t MIDIFile::SweepMarked() {
    auto& items = events.items();
    // Survivors let go of what is about to be destroyed.
    for (qz::Mev* event : items) {
        if (event->marked) continue;
        if (event->partner && event->partner->marked) event->partner = nullptr;
        if (event->extra && event->isRpnOrNrpn()) {
            qz::MevExtra& parts = *event->extra;
            for (qz::Mev** part : {&parts.parameterLsb, &parts.dataMsb, &parts.dataLsb, &parts.increment})
                if (*part && (*part)->marked) *part = nullptr;
        }
    }
    size_t kept = 0;
    int32_t removedBeforeCursor = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        qz::Mev* event = items[i];
        if (!event->marked) {
            items[kept++] = event;
            continue;
        }
        if (event->type == QZ_TEMPO) tempo.remove(event->time);
        // Example: removing the events at 1 and 3 with the cursor at 4 moves the cursor to 2.
        if (static_cast<int64_t>(i) < readCursor) ++removedBeforeCursor;
        pool.destroy(event);
    }
    const auto removed = static_cast<int32_t>(items.size() - kept);
    items.resize(kept);
    readCursor -= removedBeforeCursor;
    return removed;
}

uint32_t MIDIFile::DeleteEvent(int32_t id) {
    qz::Mev* event = eventAt(id);
    if (!event) return QZ_ERR_RANGE_EVENTLIST;
    // An event that only goes with another one cannot be deleted on its own.
    if (event->goesOnlyWithAnother()) return QZ_ERR_DELETE;
    MarkForDeletion(event);
    SweepMarked();
    return QZ_ERR_NONE;
}

void MIDIFile::RebuildTempoMap() {
    tempo.clear();
    tempo.setResolution(resolution_);
    for (const qz::Mev* event : events)
        if (event->type == QZ_TEMPO) tempo.append(event->time, event->tempoMicroseconds());
    // Sorted at the end, so events may be appended in any order.
    tempo.sort();
}
