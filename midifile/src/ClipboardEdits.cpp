#include "ClipboardEdits.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "Clipboard.h"
#include "EditValues.h"
#include "InsertFamily.h"

namespace qz {
namespace {

// The index of the event in a time-ordered list, -1 when it is not there.
int64_t Find(const std::vector<Mev*>& list, const Mev* event) {
    auto it = std::lower_bound(list.begin(), list.end(), event->time,
                               [](const Mev* e, int32_t time) { return e->time < time; });
    for (; it != list.end() && (*it)->time == event->time; ++it)
        if (*it == event) return it - list.begin();
    return -1;
}

// Copies of the events (a time-ordered list) made with the pool; the copies
// of a note and its note off, and of a group and its parts, are linked as
// their originals are.
std::vector<Mev*> CopyLinked(const std::vector<Mev*>& originals, MevPool& pool) {
    std::vector<Mev*> copies;
    copies.reserve(originals.size());
    try {
        for (const Mev* event : originals) copies.push_back(pool.clone(*event));
        auto copyOf = [&](const Mev* original) -> Mev* {
            const int64_t at = original ? Find(originals, original) : -1;
            return at < 0 ? nullptr : copies[static_cast<size_t>(at)];
        };
        for (size_t i = 0; i < originals.size(); ++i) {
            const Mev* original = originals[i];
            if (original->isNote()) {
                if (Mev* noteOff = copyOf(original->partner)) {
                    copies[i]->partner = noteOff;
                    noteOff->partner = copies[i];
                }
            }
            if (original->isRpnOrNrpn() && original->extra) {
                const MevExtra& from = *original->extra;
                MevExtra& to = copies[i]->ensureExtra();
                to.parameterLsb = copyOf(from.parameterLsb);
                to.dataMsb = copyOf(from.dataMsb);
                to.dataLsb = copyOf(from.dataLsb);
                to.increment = copyOf(from.increment);
            }
        }
    } catch (...) {
        for (Mev* copy : copies) pool.destroy(copy);
        throw;
    }
    return copies;
}

bool OnPasteChannel(const Mev& event, int32_t channel) {
    if (channel == -2) return true;
    if (channel == -1 || ValidChannel(channel)) return event.channel == channel;
    return false;
}

}  // namespace

uint32_t CopySelected(MIDIFile& file) {
    Clipboard& clipboard = TheClipboard();
    clipboard.clear();

    std::unordered_set<const Mev*> partsOfSelectedGroups;
    for (const Mev* event : file.events) {
        if (!event->selected || !event->isRpnOrNrpn() || !event->extra) continue;
        for (const Mev* part : {event->extra->parameterLsb, event->extra->dataMsb, event->extra->dataLsb,
                                event->extra->increment})
            if (part) partsOfSelectedGroups.insert(part);
    }
    auto taken = [&](const Mev& event) {
        // A note off goes with its note; one that ends no note, on its own.
        if (event.isNoteOff() && event.partner) return event.partner->isNote() && event.partner->selected;
        if (event.isRpnPart()) return partsOfSelectedGroups.contains(&event);
        return event.selected;
    };
    std::vector<Mev*> originals;
    for (Mev* event : file.events)
        if (taken(*event)) originals.push_back(event);

    clipboard.events.items() = CopyLinked(originals, clipboard.pool);
    clipboard.resolution = file.hasResolution() ? file.resolution() : -1;
    return QZ_ERR_NONE;
}

uint32_t Paste(MIDIFile& file, int32_t time, bool replace, int32_t channel) {
    Clipboard& clipboard = TheClipboard();
    std::vector<Mev*>& clip = clipboard.events.items();
    if (clip.empty()) {
        file.RebuildTempoMap();
        return QZ_ERR_NONE;
    }

    // Ticks of an unknown resolution cannot be rescaled to a known one.
    if (file.hasResolution() && clipboard.resolution <= 0) return QZ_ERR_NO_PPQN;
    const bool rescale = file.hasResolution() && clipboard.resolution != file.resolution();
    auto rescaled = [&](const Mev* e) {
        return rescale ? int64_t{e->time} * file.resolution() / clipboard.resolution : int64_t{e->time};
    };
    const int64_t first = rescaled(clip.front());
    for (const Mev* event : clip)
        if (!FitsTime(rescaled(event)) || !FitsTime(rescaled(event) + time - first)) return QZ_ERR_INVALID_PARAM;

    if (!file.hasResolution() && clipboard.resolution > 0) file.setResolution(clipboard.resolution);
    if (rescale) {
        for (Mev* event : clip) event->time = static_cast<int32_t>(rescaled(event));
        clipboard.resolution = file.resolution();
    }
    const int64_t offset = int64_t{time} - clip.front()->time;
    const int64_t spanEnd = int64_t{time} + clip.back()->time - clip.front()->time;

    std::vector<Mev*> copies = CopyLinked(clip, file.pool);
    try {
        file.events.reserve(file.events.items().size() + copies.size());
    } catch (...) {
        for (Mev* copy : copies) file.pool.destroy(copy);
        throw;
    }

    if (replace) {
        const int32_t cursor = file.readCursor;
        bool marked = false;
        for (Mev* event : file.events) {
            if (event->time < time || event->time > spanEnd || !OnPasteChannel(*event, channel)) continue;
            // A note off or a part on its own is not deleted; it goes only
            // with its note or group.
            if (event->goesOnlyWithAnother()) continue;
            file.MarkForDeletion(event);
            marked = true;
        }
        if (marked) file.SweepMarked();
        file.readCursor = cursor;
    }

    for (Mev* copy : copies) {
        copy->time = static_cast<int32_t>(copy->time + offset);
        copy->selected = false;
        file.events.append(copy);
    }
    file.SortEvents();
    file.RebuildTempoMap();
    return QZ_ERR_NONE;
}

void ChangeChannelInClipboard(int32_t channel) {
    if (!ValidChannel(channel)) return;
    for (Mev* event : TheClipboard().events)
        if (event->channel != -1) event->setChannel(channel);
}

}  // namespace qz
