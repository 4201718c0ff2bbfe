#include "EventListEdits.h"

#include <algorithm>
#include <array>

namespace qz {
namespace {

std::vector<Mev*>::const_iterator FirstAtOrAfter(const std::vector<Mev*>& items, int32_t time) {
    return std::lower_bound(items.begin(), items.end(), time,
                            [](const Mev* e, int32_t t) { return e->time < t; });
}

}  // namespace

int32_t IndexOfEvent(const MIDIFile& file, const Mev* event) {
    const std::vector<Mev*>& items = file.events.items();
    for (auto it = FirstAtOrAfter(items, event->time); it != items.end() && (*it)->time == event->time; ++it)
        if (*it == event) return static_cast<int32_t>(it - items.begin());
    // Only a list out of time order gets here.
    return file.events.indexOf(event);
}

void DeleteWithParts(MIDIFile& file, int32_t index) {
    std::vector<Mev*>& items = file.events.items();
    Mev* event = items[static_cast<size_t>(index)];
    std::array<Mev*, 5> members{event};
    size_t count = 1;
    auto add = [&](Mev* member) {
        if (member && std::find(members.begin(), members.begin() + static_cast<std::ptrdiff_t>(count), member) ==
                          members.begin() + static_cast<std::ptrdiff_t>(count))
            members[count++] = member;
    };
    if (event->isNote() || event->isNoteOff()) add(event->partner);
    if (event->isRpnOrNrpn() && event->extra) {
        for (Mev* part : {event->extra->parameterLsb, event->extra->dataMsb, event->extra->dataLsb,
                          event->extra->increment})
            add(part);
    }

    // Only members that stand in the list leave it and are destroyed.
    std::array<int32_t, 5> indices{index};
    std::array<Mev*, 5> doomed{event};
    size_t found = 1;
    for (size_t m = 1; m < count; ++m) {
        const int32_t at = IndexOfEvent(file, members[m]);
        if (at < 0) continue;
        indices[found] = at;
        doomed[found++] = members[m];
    }
    // At most five: a straight insertion sort.
    for (size_t i = 1; i < found; ++i)
        for (size_t j = i; j > 0 && indices[j - 1] > indices[j]; --j) std::swap(indices[j - 1], indices[j]);

    // Close the list up: the runs between the doomed slots move down in
    // blocks, from the first doomed slot on.
    auto at = [&](size_t i) { return items.begin() + static_cast<std::ptrdiff_t>(i); };
    size_t write = static_cast<size_t>(indices[0]);
    int32_t beforeCursor = 0;
    for (size_t k = 0; k < found; ++k) {
        const auto doomed = static_cast<size_t>(indices[k]);
        const size_t runEnd = k + 1 < found ? static_cast<size_t>(indices[k + 1]) : items.size();
        if (indices[k] < file.readCursor) ++beforeCursor;
        write = static_cast<size_t>(std::move(at(doomed + 1), at(runEnd), at(write)) - items.begin());
    }
    items.resize(write);
    file.readCursor -= beforeCursor;

    const bool tempo = event->type == QZ_TEMPO;
    const int32_t tick = event->time;
    for (size_t m = 0; m < found; ++m) file.pool.destroy(doomed[m]);
    if (tempo) RefreshTempoEntriesAt(file, tick);
}

void RefreshTempoEntriesAt(MIDIFile& file, int32_t tick) {
    file.tempo.remove(tick);
    const std::vector<Mev*>& items = file.events.items();
    for (auto it = FirstAtOrAfter(items, tick); it != items.end() && (*it)->time == tick; ++it)
        if ((*it)->type == QZ_TEMPO) file.tempo.append(tick, (*it)->tempoMicroseconds());
    file.tempo.sort();
}

void SetVelocityOrMark(MIDIFile& file, Mev& note, int64_t velocity) {
    if (velocity > 0) {
        note.setVelocity(static_cast<int32_t>(std::min<int64_t>(velocity, 127)));
    } else {
        file.MarkForDeletion(&note);
    }
}

}  // namespace qz
