// Setting the record back for the next file empties the read pass's tables
// in place: they read as a fresh record's and keep the room the last file
// grew.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "foundation/FileFacts.h"
#include "ReadPassFixtures.h"

namespace kantibo {
namespace {

using namespace test;

// Calls visit(name, list) for every list of the tables. Binding every
// member makes one added later fail to build here until these tests cover
// it too.
template <class Visit>
void ForEachList(const ReadPassTables& t, Visit visit) {
    const auto& [vol, pan, sustain, reverb, chorus, tempoValue, tempoOffset, tempoPosition, tempoTime, lyricText,
                 lyricPos, xfChordText, xfChordPos, sysexChordText, sysexChordPos, textEventText, textEventPos] = t;
    const auto controller = [&](const std::string& name, const ControllerTable& table) {
        const auto& [values, offsets, times] = table;
        for (size_t ch = 0; ch < kChannelSlots; ++ch) {
            const std::string at = "[" + std::to_string(ch) + "]";
            visit(name + ".Value" + at, values[ch]);
            visit(name + ".Offset" + at, offsets[ch]);
            visit(name + ".Time" + at, times[ch]);
        }
    };
    controller("Vol", vol);
    controller("Pan", pan);
    controller("Sustain", sustain);
    controller("Reverb", reverb);
    controller("Chorus", chorus);
    visit("TempoValue", tempoValue);
    visit("TempoOffset", tempoOffset);
    visit("TempoPosition", tempoPosition);
    visit("TempoTime", tempoTime);
    visit("LyricText", lyricText);
    visit("LyricPos", lyricPos);
    visit("XfChordText", xfChordText);
    visit("XfChordPos", xfChordPos);
    visit("SysexChordText", sysexChordText);
    visit("SysexChordPos", sysexChordPos);
    visit("TextEventText", textEventText);
    visit("TextEventPos", textEventPos);
}

// Each list as "name: a|b|c", in member order.
std::vector<std::string> Contents(const ReadPassTables& t) {
    std::vector<std::string> lines;
    ForEachList(t, [&](const std::string& name, const auto& list) {
        std::ostringstream line;
        line << name << ':';
        for (const auto& entry : list) line << ' ' << entry << '|';
        lines.push_back(line.str());
    });
    return lines;
}

std::vector<size_t> Capacities(const ReadPassTables& t) {
    std::vector<size_t> room;
    ForEachList(t, [&](const std::string&, const auto& list) { room.push_back(list.capacity()); });
    return room;
}

std::vector<std::string> FilledLists(const ReadPassTables& t) {
    std::vector<std::string> names;
    ForEachList(t, [&](const std::string& name, const auto& list) {
        if (!list.empty()) names.push_back(name);
    });
    return names;
}

// `beats` beats, each with every event a read pass records: the five
// controllers on `channel` (0-based), a tempo, a lyric, a text event, an
// XF chord and a chord SysEx.
std::vector<Event> EveryRecordedKind(int beats, int channel) {
    std::vector<Event> events;
    for (int beat = 0; beat < beats; ++beat) {
        const uint32_t delta = beat == 0 ? 0 : 480;
        events.push_back(Controller(delta, channel, 7, 100 - beat));
        for (int number : {10, 64, 91, 93}) events.push_back(Controller(0, channel, number, beat));
        events.push_back(Tempo(0, 500000 + 1000 * static_cast<uint32_t>(beat)));
        events.push_back(MetaText(0, 0x05, "la" + std::to_string(beat)));
        events.push_back(MetaText(0, 0x01, "verse"));
        events.push_back(Meta(0, 0x7F, {0x43, 0x7B, 0x01, 0x31, 0x00, 0x7F, 0x7F}));
        events.push_back(SysEx(0, {0x43, 0x7E, 0x02, 0x44, 0x13, 0x33, 0x7F, 0xF7}));
    }
    events.push_back(EndOfTrack(480));
    return events;
}

TEST(ReadPassTablesClear, EmptiesEveryTableAndKeepsItsRoom) {
    KantiboModule1 m;
    ReadPassUi ui;
    ASSERT_EQ(ReadSong(m, ui, EveryRecordedKind(40, 2)), "");
    // The song fills every table, so each is seen to be emptied.
    const std::vector<std::string> everyTable = {
        "Vol.Value[3]",     "Vol.Offset[3]",     "Vol.Time[3]",
        "Pan.Value[3]",     "Pan.Offset[3]",     "Pan.Time[3]",
        "Sustain.Value[3]", "Sustain.Offset[3]", "Sustain.Time[3]",
        "Reverb.Value[3]",  "Reverb.Offset[3]",  "Reverb.Time[3]",
        "Chorus.Value[3]",  "Chorus.Offset[3]",  "Chorus.Time[3]",
        "TempoValue",       "TempoOffset",       "TempoPosition",  "TempoTime",
        "LyricText",        "LyricPos",          "XfChordText",    "XfChordPos",
        "SysexChordText",   "SysexChordPos",     "TextEventText",  "TextEventPos"};
    ASSERT_EQ(FilledLists(m.tables), everyTable);
    EXPECT_EQ(m.tables.LyricText.size(), 40u);
    const std::vector<size_t> room = Capacities(m.tables);

    ClearFileFactsForPass(m);

    EXPECT_EQ(Contents(m.tables), Contents(ReadPassTables{}));
    EXPECT_EQ(Capacities(m.tables), room);
}

}  // namespace
}  // namespace kantibo
