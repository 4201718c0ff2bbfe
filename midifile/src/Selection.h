#pragma once

// The selection flag of the events: set and cleared by id, for every event,
// or by channel and time; and the channel change of the selected events.

#include <cstdint>

#include "MIDIFile.h"

namespace qz {

// id -2: every event. An id: the event, and with it a note's note off and an
// RPN's or NRPN's parts; QZ_ERR_RANGE_EVENTLIST outside the list.
uint32_t SetSelected(MIDIFile& file, int32_t id, bool selected);
// Every event of the channel (-1: the events without one) from `from` on and,
// unless `to` is -1, before `to`. Partners are not added.
uint32_t SelectChannelTime(MIDIFile& file, int32_t channel, int32_t from, int32_t to);
uint32_t DeselectChannel(MIDIFile& file, int32_t channel);
// Every selected event that has a channel gets the new one; a channel outside
// 0..15, which no status byte can carry, is refused with QZ_ERR_INVALID_PARAM.
uint32_t ChangeChannelSelected(MIDIFile& file, int32_t channel);

}  // namespace qz
