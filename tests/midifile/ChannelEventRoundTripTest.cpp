// Loading a file and saving it, in either format, gives back every channel
// event the file held, at its tick: notes still sounding at the end, note
// offs that end nothing, controllers of RPN and NRPN groups that never came
// together. Held against a reader of the test's own, not the library's.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <tuple>

#include "QzTestSupport.h"
#include "support/RealSongs.h"

namespace qz::test {
namespace {

using namespace kantibo::test;  // the image builder's events

// (absolute tick, status, data bytes) of one channel message.
using ChannelEvent = std::tuple<uint64_t, Bytes>;

// Every channel message of a Standard MIDI File, sorted, so two files can be
// compared as multisets. Running status carries across tracks, as the
// library reads it; a file this reader cannot walk gives a failure.
std::vector<ChannelEvent> ChannelEvents(const Bytes& smf) {
    std::vector<ChannelEvent> events;
    size_t at = 14;
    uint8_t running = 0;
    auto varLen = [&](size_t end) {
        uint64_t value = 0;
        while (at < end) {
            const uint8_t byte = smf[at++];
            value = value << 7 | (byte & 0x7F);
            if (!(byte & 0x80)) return value;
        }
        ADD_FAILURE() << "a quantity runs past its chunk";
        return value;
    };
    while (at + 8 <= smf.size()) {
        const size_t length = size_t{smf[at + 4]} << 24 | size_t{smf[at + 5]} << 16 | size_t{smf[at + 6]} << 8 | smf[at + 7];
        const bool track = std::equal(smf.begin() + static_cast<std::ptrdiff_t>(at),
                                      smf.begin() + static_cast<std::ptrdiff_t>(at) + 4, "MTrk");
        at += 8;
        const size_t end = std::min(at + length, smf.size());
        uint64_t tick = 0;
        while (track && at < end) {
            tick += varLen(end);
            uint8_t status = smf[at];
            if (status & 0x80) {
                ++at;
            } else {
                status = running;
            }
            if (status == 0xFF) {
                ++at;  // the meta's type
                at += varLen(end);
            } else if (status == 0xF0 || status == 0xF7) {
                at += varLen(end);
            } else if (status >= 0x80 && status < 0xF0) {
                running = status;
                const size_t data = (status & 0xE0) == 0xC0 ? 1 : 2;
                Bytes bytes{status};
                bytes.insert(bytes.end(), smf.begin() + static_cast<std::ptrdiff_t>(at),
                             smf.begin() + static_cast<std::ptrdiff_t>(std::min(at + data, end)));
                at += data;
                events.emplace_back(tick, bytes);
            } else {
                ADD_FAILURE() << "no status at byte " << at;
                return events;
            }
        }
        at = end;
    }
    std::sort(events.begin(), events.end());
    return events;
}

class ChannelEventRoundTrip : public ::testing::Test {
protected:
    // Loads the bytes and saves them in both formats; each save must give
    // back the file's channel events.
    void expectKeptThroughBothFormats(const Bytes& original, const std::string& what) {
        const auto before = ChannelEvents(original);
        for (int32_t format : {0, 1}) {
            QzFile file;
            ASSERT_EQ(LoadBytes(file, folder, original), 0u) << what;
            uint32_t result = 1;
            const Bytes saved = SaveToBytes(file, folder, format, &result);
            ASSERT_EQ(result, 0u) << what;
            ASSERT_EQ(ChannelEvents(saved), before) << what << ", saved in format " << format;
        }
    }

    TempFolder folder;
};

struct Case {
    const char* name;
    std::vector<std::vector<Event>> tracks;
};

TEST_F(ChannelEventRoundTrip, EveryKindOfUnpairedOrUngroupedEventIsKept) {
    const Case cases[] = {
        {"notes still sounding when their track ends",
         {{NoteOn(0, 0, 60, 100), NoteOn(96, 0, 64, 90), NoteOff(96, 0, 60), NoteOn(0, 3, 67, 80), EndOfTrack()}}},
        {"note offs and velocity-0 note ons that end nothing",
         {{NoteOff(0, 0, 61, 64), NoteOn(10, 2, 62, 0), NoteOn(0, 0, 60, 100), NoteOff(10, 0, 60),
           NoteOff(0, 0, 60), EndOfTrack()}}},
        {"bend range selected parameter LSB first, volume and pan between",
         {{Controller(0, 0, 100, 0), Controller(0, 0, 101, 0), Controller(0, 0, 7, 100), Controller(0, 0, 10, 64),
           Controller(0, 0, 6, 8), Controller(0, 0, 38, 0), EndOfTrack()}}},
        {"a select with no data entry, then NRPN drum edits",
         {{Controller(0, 1, 101, 127), Controller(0, 1, 100, 127), Controller(0, 9, 99, 0x18),
           Controller(0, 9, 98, 36), Controller(0, 9, 6, 70), Controller(0, 9, 99, 0x1A),
           Controller(0, 9, 98, 36), Controller(0, 9, 6, 20), EndOfTrack()}}},
        {"data entries, increments and parameter LSBs with nothing open",
         {{Controller(0, 0, 6, 2), Controller(0, 0, 38, 1), Controller(0, 0, 96, 0), Controller(0, 0, 97, 0),
           Controller(0, 0, 98, 5), Controller(0, 0, 100, 5), EndOfTrack()}}},
        {"a group's part given twice",
         {{Controller(0, 0, 101, 0), Controller(0, 0, 100, 0), Controller(0, 0, 100, 1), Controller(0, 0, 6, 12),
           Controller(0, 0, 6, 2), Controller(0, 0, 38, 0), Controller(0, 0, 38, 3), EndOfTrack()}}},
        {"drum hits whose note off falls on their own tick",
         {{NoteOn(0, 9, 36, 100), NoteOff(0, 9, 36), NoteOn(48, 9, 38, 100), NoteOn(0, 9, 38, 0), EndOfTrack()}}},
        {"a note off of an earlier track that comes before a later track's note",
         {{NoteOn(0, 0, 60, 100), NoteOff(200, 0, 62), EndOfTrack()},
          {NoteOn(300, 0, 62, 100), NoteOff(100, 0, 60), NoteOff(0, 0, 62), EndOfTrack()}}},
    };
    for (const Case& c : cases) {
        MidiImageBuilder builder(96);
        builder.format(c.tracks.size() > 1 ? 1 : 0);
        for (const auto& track : c.tracks) builder.track(track);
        expectKeptThroughBothFormats(builder.build(), c.name);
    }
}

// Random event streams over few keys and the group controllers, so that
// notes overlap, end twice or never, and groups interleave, on one to four
// tracks under running status.
Bytes RandomSong(std::mt19937& random) {
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    static constexpr int kControllers[] = {101, 100, 99, 98, 6, 38, 96, 97, 7, 10, 64};
    MidiImageBuilder builder(96);
    const int tracks = 1 + pick(4);
    builder.format(tracks > 1 ? 1 : 0);
    for (int t = 0; t < tracks; ++t) {
        std::vector<Event> track;
        const int count = pick(60);
        for (int i = 0; i < count; ++i) {
            const auto delta = static_cast<uint32_t>(pick(3) == 0 ? pick(200) : 0);
            const int channel = pick(3) == 0 ? 9 : pick(3);
            const int key = 60 + pick(4);
            switch (pick(6)) {
                case 0: track.push_back(NoteOn(delta, channel, key, 1 + pick(127))); break;
                case 1: track.push_back(NoteOn(delta, channel, key, 0)); break;
                case 2: track.push_back(NoteOff(delta, channel, key, pick(128))); break;
                case 3:
                case 4: track.push_back(Controller(delta, channel, kControllers[pick(11)], pick(128))); break;
                default: track.push_back(PitchBend(delta, channel, pick(16384))); break;
            }
        }
        track.push_back(EndOfTrack());
        builder.track(track);
    }
    return builder.build();
}

TEST_F(ChannelEventRoundTrip, RandomStreamsOfUnpairedNotesAndInterleavedGroupsComeBackWhole) {
    std::mt19937 random(20261214);
    for (int song = 0; song < 150; ++song) {
        expectKeptThroughBothFormats(RandomSong(random), "random song " + std::to_string(song));
        if (HasFatalFailure()) return;
    }
}

// One case per song, so that each stays short under the sanitizers.
class RealSongRoundTrip : public ChannelEventRoundTrip, public ::testing::WithParamInterface<int> {};

TEST_P(RealSongRoundTrip, ComesBackWhole) {
    const std::vector<std::string> songs = RealSongs();
    if (songs.size() <= static_cast<size_t>(GetParam())) GTEST_SKIP() << "planetblupi-music-midi is not installed";
    const auto& song = songs[static_cast<size_t>(GetParam())];
    const Bytes original = ReadFile(song);
    ASSERT_GT(ChannelEvents(original).size(), 100u) << song;
    expectKeptThroughBothFormats(original, std::filesystem::path(song).filename().string());
}

INSTANTIATE_TEST_SUITE_P(Songs, RealSongRoundTrip, ::testing::Range(0, 10),
                         [](const auto& info) { return "Song" + std::to_string(info.param); });

}  // namespace
}  // namespace qz::test
