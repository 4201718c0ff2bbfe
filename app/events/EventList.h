#pragma once

// The event list: one row per event of the loaded file's single track, in
// file order, as the event list window shows it.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/ModuleState.h"
#include "foundation/UiPort.h"

namespace kantibo {

enum class EventClass : uint8_t { Midi, Sysex, Meta };

// The class as the "Type" column shows it.
const char* EventClassText(EventClass kind);

// One row. Numbers are kept as numbers and written by EventRowCell, so a
// long song's list costs one text (the description) per row.
struct EventRow {
    int32_t offset = 0;    // first byte of the event's delta time in FileImage
    int32_t delay = 0;     // delta time in ticks
    // The position once the first time signature has given the measure
    // length; measure 0 before it.
    int32_t measure = 0;  // from 1
    int32_t beat = 0;     // from 1
    int32_t tick = 0;     // within the beat
    int8_t channel = 0;   // 1..16; 0 for none
    EventClass kind = EventClass::Midi;
    std::string command;   // the description, as shown (UTF-8)
};

inline constexpr int kEventListColumns = 6;

// Column c (0 "ID", 1 "Delay", 2 "Measures", 3 "Ch", 4 "Type", 5 "Command")
// of a row as its cell text: the ID as six digits ("000022"), the delay in
// plain decimal, the position as PositionText (" 2:01:010", or "1:01:000"
// before any), an empty channel for meta and SysEx events.
std::string EventRowCell(const EventRow& row, int column);

// Walks the track of FileImage from its first event to its End of Track
// and returns one row per event; only reads the image. Progress goes to the
// main window's second progress bar (20 steps) and the hourglass shows
// meanwhile. A damaged track is reported with the label "getMidiList" and
// the rows read so far are returned; a tempo of 0 or a time signature with
// numerator 0 is reported that way too, never divided by.
std::vector<EventRow> getMidiList(KantiboModule1& m, UiPort& ui);

// The description of a key signature by its sharps-and-flats byte
// ("Db/Bbm" for FB); bytes outside -7..7 as their unsigned value ("8").
std::string KeySignatureText(uint8_t sharpsByte);

}  // namespace kantibo
