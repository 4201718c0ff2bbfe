// A bounded, seeded loop of damaged files: every one loads to a code, leaves
// a consistent event list, and what it kept saves to a file that reads back.

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "QzTestSupport.h"
#include "src/MIDIFile.h"

namespace qz::test {
namespace {

using namespace kantibo::test;

// Two hand-built images that every round starts from. The first is a single track at 96 ticks per
// quarter with many event kinds, including running status, an RPN group, sysex and a raw event.
// The second is a format 1 file with three tracks at 480 ticks per quarter, with an NRPN group in
// its second track.
std::vector<Bytes> Fixtures() {
    return {
        MidiImageBuilder(96)
            .track({Tempo(0, 500000), TimeSignature(0, 3, 2), KeySignature(0, 2, false), MetaText(0, 3, "Song"),
                    SysEx(0, Hex("43 10 4C 00 00 7E 00 F7")), Controller(0, 0, 101, 0), Controller(0, 0, 100, 0),
                    Controller(0, 0, 6, 2), Controller(0, 0, 38, 0), ProgramChange(0, 0, 5), NoteOn(0, 0, 60, 100),
                    Running(0, {64, 90}), NoteOff(96, 0, 60), Running(0, {64, 0}), PitchBend(10, 1, 100),
                    Meta(0, 0x7F, Hex("43 7B 01 31 08 7F 7F")), Raw(0, Hex("F7 02 43 00")), Tempo(50, 400000),
                    EndOfTrack()})
            .build(),
        MidiImageBuilder(480)
            .format(1)
            .track({Tempo(0, 600000), MetaText(0, 1, "text"), Marker(480, "A"), EndOfTrack()})
            .track({Meta(0, 0x20, {1}), Controller(0, 1, 7, 100), NoteOn(0, 1, 48, 80), NoteOff(240, 1, 48),
                    Controller(0, 1, 99, 1), Controller(0, 1, 98, 2), Controller(0, 1, 96, 1), EndOfTrack()})
            .track({ProgramChange(0, 9, 0), NoteOn(0, 9, 36, 100), Running(120, {36, 0}), EndOfTrack()})
            .build(),
    };
}

// Applies one of seven changes, chosen by random() % 7: overwrite a byte, flip one bit, truncate,
// insert 1 to 8 random bytes, erase 1 to 6 bytes, write a four-byte value from kLengths, or
// overwrite a byte from kInteresting.
void Mutate(Bytes& bytes, std::mt19937& random) {
    // Returns a value in [0, n), and 0 when n is 0, so an empty buffer never causes a modulo by
    // zero.
    auto pick = [&](size_t n) { return n == 0 ? size_t{0} : static_cast<size_t>(random() % n); };
    static constexpr uint8_t kInteresting[] = {0x00, 0x01, 0x7F, 0x80, 0x81, 0xFF, 0xF0, 0xF7, 0x90, 0xB0, 0x2F, 0x51};
    switch (random() % 7) {
        case 0:
            if (!bytes.empty()) bytes[pick(bytes.size())] = static_cast<uint8_t>(random());
            break;
        case 1:
            if (!bytes.empty()) bytes[pick(bytes.size())] ^= static_cast<uint8_t>(1u << (random() % 8));
            break;
        case 2:
            // The new length is anywhere from 0 to the current size, so the buffer may become
            // empty.
            bytes.resize(pick(bytes.size() + 1));
            break;
        case 3: {
            const size_t at = pick(bytes.size() + 1);
            const size_t n = 1 + pick(8);
            for (size_t i = 0; i < n; ++i)
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), static_cast<uint8_t>(random()));
            break;
        }
        case 4: {
            const size_t at = pick(bytes.size());
            // The count is clipped to the bytes left after `at`. On an empty buffer both at and n
            // are 0, so nothing is erased.
            const size_t n = std::min(bytes.size() - at, 1 + pick(6));
            bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                        bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
            break;
        }
        case 5:
            if (bytes.size() >= 4) {
                static constexpr uint32_t kLengths[] = {0, 1, 0x7F, 0x7FFFFFFF, 0xFFFFFFFF, 0x100};
                // `at` is at most size - 4, so all four written bytes fall inside the buffer.
                const size_t at = pick(bytes.size() - 3);
                const uint32_t value = kLengths[pick(std::size(kLengths))];
                // Writes the value big-endian, for example 0x100 becomes 00 00 01 00.
                for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (24 - 8 * i));
            }
            break;
        default:
            if (!bytes.empty()) bytes[pick(bytes.size())] = kInteresting[pick(std::size(kInteresting))];
            break;
    }
}

// Checks what any load must leave, however damaged the input. Times never decrease along the list.
// Note and note off partners point at each other, are in the list, and the note off is no earlier.
// Every part an RPN or NRPN head refers to is in the list. The tempo map holds one entry per tempo
// event.
void ExpectConsistent(const MIDIFile& file) {
    const auto& items = file.events.items();
    // A set of the listed events, used to check that partners and group parts are not pointers to
    // events outside the list.
    const std::set<const Mev*> members(items.begin(), items.end());
    int tempos = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const Mev* e = items[i];
        if (i > 0) {
            ASSERT_LE(items[i - 1]->time, e->time);
        }
        // A note may lack its note off and the other way round; partners
        // that are there point at each other, the note off no earlier.
        if ((e->isNote() || e->isNoteOff()) && e->partner) {
            ASSERT_EQ(e->partner->partner, e);
            ASSERT_TRUE(members.count(e->partner));
            ASSERT_LE((e->isNote() ? e : e->partner)->time, (e->isNote() ? e->partner : e)->time);
        }
        if (e->isRpnOrNrpn() && e->extra) {
            for (const Mev* part : {e->extra->parameterLsb, e->extra->dataMsb, e->extra->dataLsb, e->extra->increment})
                if (part) {
                    ASSERT_TRUE(members.count(part));
                }
        }
        tempos += e->type == QZ_TEMPO;
    }
    ASSERT_EQ(file.tempo.count(), tempos);
}

// Three seeds of a thousand rounds each, so every case stays short.
class MutatedFiles : public ::testing::TestWithParam<uint32_t> {};

// Each round copies a fixture in turn, damages it one to three times, and loads it. The load must
// end with one of three codes and leave a consistent list. If the file has a resolution, it must
// then save in formats 0 and 1 and load back without error.
TEST_P(MutatedFiles, LoadCleanlyAndSaveWhatTheyKept) {
    TempFolder folder;
    const auto fixtures = Fixtures();
    std::mt19937 random(GetParam());
    int loadedWhole = 0;
    for (int round = 0; round < 1000; ++round) {
        Bytes bytes = fixtures[static_cast<size_t>(round) % fixtures.size()];
        const int mutations = 1 + static_cast<int>(random() % 3);
        for (int i = 0; i < mutations; ++i) Mutate(bytes, random);

        QzFile file;
        const uint32_t result = LoadBytes(file, folder, bytes);
        ASSERT_TRUE(result == QZ_ERR_NONE || result == QZ_ERR_FILE_FORMAT || result == QZ_ERR_FILE_BAD)
            << "round " << round << ": " << result;
        ASSERT_NO_FATAL_FAILURE(ExpectConsistent(*file.get())) << "round " << round;
        // Saving is tried only when the load left a resolution.
        if (!file.get()->hasResolution()) continue;

        // Rows are compared only for single-track files that loaded without error, saved as format
        // 0. Every other case must only save and load back.
        const bool single = file.get()->trackCount == 1 && result == QZ_ERR_NONE;
        loadedWhole += result == QZ_ERR_NONE;
        for (int32_t format : {0, 1}) {
            // 99 is never a success code, so a save that does not write its code fails the
            // assertion.
            uint32_t saved = 99;
            const Bytes written = SaveToBytes(file, folder, format, &saved);
            ASSERT_EQ(saved, 0u) << "round " << round;
            QzFile again;
            ASSERT_EQ(LoadBytes(again, folder, written, "again.mid"), 0u) << "round " << round << " format " << format;
            if (single && format == 0) {
                // The damaged input is printed in hex so a failing round can be reproduced.
                ASSERT_EQ(Rows(again), Rows(file)) << "round " << round << ": " << ToHex(bytes);
            }
        }
    }
    // The loop must exercise successful loads too, not only refusals.
    EXPECT_GT(loadedWhole, 30);
}

// Three fixed seeds make every run repeat the same damaged files.
INSTANTIATE_TEST_SUITE_P(Seeds, MutatedFiles, ::testing::Values(20240521u, 7u, 1234567u));

}  // namespace
}  // namespace qz::test
