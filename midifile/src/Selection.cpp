#include "Selection.h"

#include "ChangeFamily.h"
#include "InsertFamily.h"

namespace qz {

uint32_t SetSelected(MIDIFile& file, int32_t id, bool selected) {
    if (id == kEveryEvent) {
        for (Mev* event : file.events) event->selected = selected;
        return QZ_ERR_NONE;
    }
    Mev* event = file.eventAt(id);
    if (!event) return QZ_ERR_RANGE_EVENTLIST;
    event->selected = selected;
    if (event->isNote() && event->partner) event->partner->selected = selected;
    if (event->isRpnOrNrpn() && event->extra) {
        for (Mev* part : {event->extra->parameterLsb, event->extra->dataMsb, event->extra->dataLsb,
                          event->extra->increment})
            if (part) part->selected = selected;
    }
    return QZ_ERR_NONE;
}

uint32_t SelectChannelTime(MIDIFile& file, int32_t channel, int32_t from, int32_t to) {
    for (Mev* event : file.events) {
        if (event->channel == channel && event->time >= from && (to == -1 || event->time < to))
            event->selected = true;
    }
    return QZ_ERR_NONE;
}

uint32_t DeselectChannel(MIDIFile& file, int32_t channel) {
    for (Mev* event : file.events)
        if (event->channel == channel) event->selected = false;
    return QZ_ERR_NONE;
}

uint32_t ChangeChannelSelected(MIDIFile& file, int32_t channel) {
    if (!ValidChannel(channel)) return QZ_ERR_INVALID_PARAM;
    for (Mev* event : file.events)
        if (event->selected && event->channel != -1) event->setChannel(channel);
    return QZ_ERR_NONE;
}

}  // namespace qz
