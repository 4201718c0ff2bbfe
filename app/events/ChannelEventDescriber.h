#pragma once

#include <cstdint>
#include <string>

#include "foundation/ModuleState.h"
#include "foundation/UiPort.h"

namespace kantibo {

struct ChannelEventLine {
    std::string text;
    int32_t dataLength = 0;  // data bytes of the event; 0 for a status that is no channel event
};

// The name of a note number: pitch class in two characters and the octave
// as a number text; 60 is "C  5", 127 is "G  10".
std::string NoteName(int note);

// The line for a channel event from its status and data bytes. For a
// program change, `programVoice` is the voice list's entry and bracketed
// code ("" when the list has none), which follows "Program Change: ".
ChannelEventLine DescribeChannelEvent(int status, int d1, int d2, const std::string& programVoice);

// The event whose status stands at `statusAt` (for a running-status event,
// one before its first data byte) as the event list shows it: data bytes at
// statusAt + 1 and + 2, a program change named with the bank in effect at the
// channel's last program change (none when no bank select preceded it). A
// failure is reported with the label "GetMidiEvent" and gives an empty line.
ChannelEventLine GetMidiEvent(const KantiboModule1& m, UiPort& ui, int64_t statusAt, int status, int channel);

}  // namespace kantibo
