/*
 * Checks AddEvents, which rewrites a file's one track in place according to a mode string. The
 * track is re-encoded with fresh minimal delta times, and running status is written out as
 * explicit status bytes. "BankSelect" inserts missing bank selects and a drum kit, while "XGon"
 * adds a system exclusive event after a GM System On. Each test builds a file from a fixed header
 * and a track body, then compares the rebuilt body and the bytes that follow it. A damaged file
 * must leave FileImage, ScratchImage and the edit flags unchanged and give exactly one message
 * naming AddEvents.
 */
#include <gtest/gtest.h>

#include "core/ReadPass.h"
#include "core/TrackRebuilder.h"
#include "ReadPassFixtures.h"

namespace kantibo {
namespace {

using namespace test;

// "00 90 3C 40" as bytes.
Bytes Hex(const std::string& text) {
    // Takes two hex digits every three characters, so bytes must be separated by exactly one
    // character. A trailing single digit is dropped.
    Bytes bytes;
    for (size_t i = 0; i + 2 <= text.size(); i += 3) {
        bytes.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The 14-byte header chunk puts the MTrk length at offset 18 and the track body at offset 22, the
// offsets the helpers below rely on.
const Bytes kHeader = Chunk("MThd", Hex("00 00 00 01 01 E0"));

// A file of one track holding exactly `body`, then `tail`.
Bytes FileWithTrack(const Bytes& body, const Bytes& tail = {}) { return Concat({kHeader, Chunk("MTrk", body), tail}); }

// Reads the track length stored big-endian at offset 18 and returns that many bytes from offset
// 22. It holds only for files that start with kHeader's 14 bytes.
Bytes TrackBody(const ByteImage& image) {
    const uint32_t length = image.be32(18);
    return Bytes(image.bytes().begin() + 22, image.bytes().begin() + 22 + length);
}

Bytes AfterTrack(const ByteImage& image) { return Bytes(image.bytes().begin() + 22 + image.be32(18), image.bytes().end()); }

// Loads the file into a fresh module and runs AddEvents once in the constructor, so each test only
// inspects the result and the collected messages.
struct Rebuilt {
    KantiboModule1 m;
    ReadPassUi ui;

    Rebuilt(const Bytes& file, const std::string& mode, bool convertToKeyC = false) {
        LoadImage(m, file);
        AddEvents(m, ui, mode, convertToKeyC);
    }
};

// Style chunks placed after the track, with nested chunks and bytes of 7F and above. Every test
// that uses them expects them back unchanged.
const Bytes kStyleChunks = Concat({Chunk("CASM", Concat({Chunk("CSEG", Hex("00 01 02")), Chunk("Sdec", Text("Main A"))})),
                                   Chunk("OTSc", Chunk("MTrk", Hex("00 FF 2F 00"))), Chunk("FNRc", Hex("7F 80 FF"))});

// The input delta 81 80 00 is 16384 followed by running-status data, and 80 7F is 127 written with
// a needless leading byte. The output writes 90 before 3E 40 and shortens the delta to a single
// 7F.
TEST(TrackRebuilder, EncodesDeltaTimesAfreshAndWritesRunningStatusOut) {
    const Bytes in = Concat({Hex("00 90 3C 40"), Hex("81 80 00 3E 40"), Hex("80 7F 3C 00"), Hex("81 00 80 3C 40"),
                             Hex("00 FF 2F 00")});
    Rebuilt r(FileWithTrack(in), "");
    EXPECT_TRUE(r.ui.messages.empty());
    EXPECT_EQ(TrackBody(r.m.image.FileImage), Concat({Hex("00 90 3C 40"), Hex("81 80 00 90 3E 40"),
                                                      Hex("7F 90 3C 00"), Hex("81 00 80 3C 40"), Hex("00 FF 2F 00")}));
    // After the rebuild the scratch image holds the same bytes as the working image.
    EXPECT_EQ(r.m.image.ScratchImage, r.m.image.FileImage);
    // The file ends exactly where the rewritten track length says, so no stale bytes remain after
    // a shorter or longer track.
    EXPECT_EQ(r.m.image.FileImage.size(), 22 + r.m.image.FileImage.be32(18));
}

struct BankSelectCase {
    const char* name;
    Bytes in;
    Bytes want;
};

class TrackRebuilderBankSelect : public ::testing::TestWithParam<BankSelectCase> {};

TEST_P(TrackRebuilderBankSelect, GivesProgramChangesAndTheDrumChannelTheirBanks) {
    const auto& c = GetParam();
    // The style chunks go after the track so each case also proves they survive the rebuild.
    Rebuilt r(FileWithTrack(Concat({c.in, Hex("00 FF 2F 00")}), kStyleChunks), "BankSelect");
    EXPECT_TRUE(r.ui.messages.empty());
    EXPECT_EQ(TrackBody(r.m.image.FileImage), Concat({c.want, Hex("00 FF 2F 00")}));
    EXPECT_EQ(AfterTrack(r.m.image.FileImage), kStyleChunks);
    EXPECT_TRUE(r.m.EditFlags[kFlagAddedBankSelects]);
}

// A program change without a bank gets both bank controllers, with 7F as the first value on the
// drum channel (C9 and B9) and 00 elsewhere. Only a missing second controller is added, and a
// complete pair is left alone. Only the first program change on a channel gets them, and
// running-status program changes are handled the same way. Before the first note the drum channel
// gets its own program change, unless the song already chose one.
INSTANTIATE_TEST_SUITE_P(
    Tracks, TrackRebuilderBankSelect,
    ::testing::Values(
        // The bank selects go in under the program change's delta time.
        BankSelectCase{"ProgramChangeWithoutBank", Hex("83 60 C1 05"), Hex("83 60 B1 00 00 00 B1 20 00 00 C1 05")},
        BankSelectCase{"DrumChannelProgramChange", Hex("10 C9 19"), Hex("10 B9 00 7F 00 B9 20 00 00 C9 19")},
        BankSelectCase{"MissingLsbOnly", Hex("00 B2 00 05 00 C2 07"), Hex("00 B2 00 05 00 B2 20 00 00 C2 07")},
        BankSelectCase{"CompleteBankKept", Hex("00 B2 00 05 00 B2 20 03 00 C2 07"),
                       Hex("00 B2 00 05 00 B2 20 03 00 C2 07")},
        BankSelectCase{"SecondProgramChangeNeedsNone", Hex("00 C3 01 10 C3 02"),
                       Hex("00 B3 00 00 00 B3 20 00 00 C3 01 10 C3 02")},
        // Before the first note of the track the drum channel gets its kit.
        BankSelectCase{"FirstNoteOfTheTrack", Hex("60 90 3C 40 10 90 3E 40"),
                       Hex("60 B9 00 7F 00 B9 20 00 00 C9 00 00 90 3C 40 10 90 3E 40")},
        BankSelectCase{"DrumBankPresentBeforeTheFirstNote", Hex("00 B9 00 7F 00 B9 20 00 60 91 3C 40"),
                       Hex("00 B9 00 7F 00 B9 20 00 60 C9 00 00 91 3C 40")},
        // A kit the song chose before its first note is kept.
        BankSelectCase{"KitChosenBeforeTheFirstNote", Hex("00 B9 00 7F 00 B9 20 00 00 C9 19 60 99 24 64"),
                       Hex("00 B9 00 7F 00 B9 20 00 00 C9 19 60 99 24 64")},
        BankSelectCase{"RunningStatusProgramChanges", Hex("00 C4 01 10 02"),
                       Hex("00 B4 00 00 00 B4 20 00 00 C4 01 10 C4 02")}),
    [](const auto& info) { return std::string(info.param.name); });

// Lowercase "bankselect" is not the mode, so only the running-status note gets its status byte and
// the flag stays off.
TEST(TrackRebuilder, ModesAreComparedExactly) {
    const Bytes in = Hex("00 C1 05 00 91 3C 40 00 3E 40 00 FF 2F 00");
    Rebuilt r(FileWithTrack(in), "bankselect");
    EXPECT_EQ(TrackBody(r.m.image.FileImage), Hex("00 C1 05 00 91 3C 40 00 91 3E 40 00 FF 2F 00"));
    EXPECT_FALSE(r.m.EditFlags[kFlagAddedBankSelects]);
}

TEST(TrackRebuilder, XgSystemOnFollowsAGmSystemOnForAllDevices) {
    const Bytes gmOn = Hex("00 F0 05 7E 7F 09 01 F7");
    // The inserted event carries a delta of 7F, so it plays 127 ticks after the GM System On. A
    // device byte other than 7F, or another mode, inserts nothing.
    Rebuilt r(FileWithTrack(Concat({gmOn, Hex("00 90 3C 40 00 FF 2F 00")})), "XGon");
    EXPECT_EQ(TrackBody(r.m.image.FileImage),
              Concat({gmOn, Hex("7F F0 08 43 10 4C 00 00 7E 00 F7"), Hex("00 90 3C 40 00 FF 2F 00")}));

    const Bytes otherDevice = Hex("00 F0 05 7E 10 09 01 F7 00 FF 2F 00");
    Rebuilt untouched(FileWithTrack(otherDevice), "XGon");
    EXPECT_EQ(TrackBody(untouched.m.image.FileImage), otherDevice);

    Rebuilt otherMode(FileWithTrack(Concat({gmOn, Hex("00 FF 2F 00")})), "BankSelect");
    EXPECT_EQ(TrackBody(otherMode.m.image.FileImage), Concat({gmOn, Hex("00 FF 2F 00")}));
}

// The inserted event's 127 ticks push the marker later, and the read pass then finds the XG event
// and shows 127 in the marker's tick field.
TEST(TrackRebuilder, EverythingAfterTheGmSystemOnPlays127TicksLater) {
    const Bytes file = FileWithTrack(Concat({Hex("00 F0 05 7E 7F 09 01 F7 83 60 FF 06 03"), Text("End"), Hex("00 FF 2F 00")}));
    KantiboModule1 m;
    ReadPassUi ui;
    LoadImage(m, file);
    AddEvents(m, ui, "XGon");
    ASSERT_EQ(ProcessMidiTrack(m, ui, PassMode::Read), "");
    EXPECT_TRUE(m.song.XgOnFound);
    EXPECT_EQ(m.style.MarkerList, (std::vector<std::string>{" 1:02:127;End"}));
}

// Everything this program does not interpret is carried over as it was:
// meta events of other kinds, empty ones, escape events, and the chunks of
// a style after the track.
TEST(TrackRebuilder, KeepsUnknownEventsAndTheChunksAfterTheTrackByteForByte) {
    // Other meta types, an empty meta event, an escape (F7) event, a key signature and a
    // sequencer-specific event, with no note or program change. None of them gives BankSelect a
    // reason to insert anything.
    const Bytes in = Concat({Hex("00 FF 08 04"), Text("Pno1"), Hex("00 FF 4B 02 01 02"), Hex("00 FF 00 00"),
                             Hex("00 FF 21 01 00"), Hex("00 FF 59 02 FD 00"), Hex("00 FF 7F 03 43 7B 0C"),
                             Hex("00 F7 02 F3 01"), Hex("00 FF 05 03"), Text("Hel"), Hex("00 FF 2F 00")});
    // The result must equal the input in every mode, style chunks included.
    for (const char* mode : {"BankSelect", "XGon", ""}) {
        Rebuilt r(FileWithTrack(in, kStyleChunks), mode);
        EXPECT_TRUE(r.ui.messages.empty()) << mode;
        EXPECT_EQ(r.m.image.FileImage.bytes(), FileWithTrack(in, kStyleChunks)) << mode;
    }
}

TEST(TrackRebuilder, ATrackWithoutEndOfTrackGetsOneAndItsTrueLength) {
    const Bytes in = Hex("00 90 3C 40 83 60 80 3C 00");
    Rebuilt r(FileWithTrack(in, kStyleChunks), "BankSelect");
    EXPECT_TRUE(r.ui.messages.empty());
    // Besides the drum kit inserted before the first note, an End of Track with delta 0 is
    // appended, and the length at offset 18 counts it.
    EXPECT_EQ(TrackBody(r.m.image.FileImage), Hex("00 B9 00 7F 00 B9 20 00 00 C9 00 00 90 3C 40 83 60 80 3C 00 00 FF 2F 00"));
    EXPECT_EQ(AfterTrack(r.m.image.FileImage), kStyleChunks);

    ASSERT_EQ(ProcessMidiTrack(r.m, r.ui, PassMode::Read), "");
    EXPECT_EQ(r.m.song.MeasureCount, 1);  // the pass met an End of Track
}

TEST(TrackRebuilder, TheRebuiltFileReadsBackCleanThroughTheReadPass) {
    const std::vector<Event> events = {
        TimeSignature(0, 3, 2), Tempo(0, 600000),        ProgramChange(0, 0, 5), Controller(0, 0, 7, 90),
        NoteOn(0, 0, 60, 100),  Running(240, {62, 100}), Controller(0, 1, 10, 30), ProgramChange(0, 1, 24),
        NoteOn(0, 1, 48, 90),   NoteOff(1440, 0, 60),     Running(0, {62, 0}),    EndOfTrack(0),
    };
    KantiboModule1 m;
    ReadPassUi ui;
    // Two channels with program changes but no bank selects, built at 480 ticks, followed by the
    // style chunks.
    LoadImage(m, MidiImageBuilder(480).track(events).raw(kStyleChunks).build());
    ASSERT_EQ(ProcessMidiTrack(m, ui, PassMode::Read), "");
    ASSERT_TRUE(m.song.BankSelectMissing);
    const auto tablesBefore = m.tables;

    AddEvents(m, ui, "BankSelect");
    ASSERT_TRUE(ui.messages.empty());
    // The flag is cleared by hand so the second read pass shows it stays false on the rebuilt
    // track.
    m.song.BankSelectMissing = false;
    ASSERT_EQ(ProcessMidiTrack(m, ui, PassMode::Read), "");
    EXPECT_FALSE(m.song.BankSelectMissing);
    // The inserted events must not shift tempo, volume, pan or their times as the read pass
    // records them.
    EXPECT_EQ(m.tables.TempoValue, tablesBefore.TempoValue);
    EXPECT_EQ(m.tables.Vol.Value[1], tablesBefore.Vol.Value[1]);
    EXPECT_EQ(m.tables.Pan.Value[2], tablesBefore.Pan.Value[2]);
    EXPECT_EQ(m.tables.Vol.Time[1], tablesBefore.Vol.Time[1]);
    EXPECT_EQ(m.song.MeasureCount, 2);
    // The offsets found by the read pass point into the rebuilt image, so reading those bytes
    // shows the inserted and original values sit where the pass located them.
    ASSERT_EQ(m.voice.ProgramOffsets.size(), 3u);  // the drum channel's own program change went in
    const ByteImage& image = m.image.FileImage;
    EXPECT_EQ(image.at(m.voice.ProgramOffsets[0]), 5);
    EXPECT_EQ(image.at(m.voice.BankMsbOffsets[0]), 0);
    EXPECT_EQ(image.at(m.voice.BankMsbOffsets[1]), 127);
    EXPECT_EQ(image.at(m.voice.ProgramOffsets[2]), 24);
    EXPECT_EQ(AfterTrack(image), kStyleChunks);
}

struct DamagedCase {
    const char* name;
    Bytes file;
};

class TrackRebuilderDamaged : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(TrackRebuilderDamaged, ReportsTheFailureAndLeavesTheImagesAlone) {
    KantiboModule1 m;
    ReadPassUi ui;
    LoadImage(m, GetParam().file);
    // Scratch is preset to a recognizable value to prove a failed rebuild writes nothing into it.
    m.image.ScratchImage = ByteImage{1, 2, 3};
    const ByteImage before = m.image.FileImage;
    AddEvents(m, ui, "BankSelect");
    EXPECT_EQ(m.image.FileImage, before);
    EXPECT_EQ(m.image.ScratchImage, (ByteImage{1, 2, 3}));
    EXPECT_FALSE(m.EditFlags[kFlagAddedBankSelects]);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("encountered in Function AddEvents"), std::string::npos) << ui.messages[0];
}

// Cases: a track length of 0x20 with four body bytes, an event missing a data byte, meta and sysex
// lengths past the end (81 00 is 128), a data byte with no status before it, an F8 byte, a delta
// time of five bytes, and a file with no track at all.
INSTANTIATE_TEST_SUITE_P(
    Files, TrackRebuilderDamaged,
    ::testing::Values(
        DamagedCase{"TrackLongerThanTheFile", Concat({kHeader, Hex("4D 54 72 6B 00 00 00 20 00 90 3C 40")})},
        DamagedCase{"EventCutShort", FileWithTrack(Hex("00 90 3C"))},
        DamagedCase{"MetaLengthPastTheEnd", FileWithTrack(Hex("00 FF 03 7F 41 42"))},
        DamagedCase{"SysexLengthPastTheEnd", FileWithTrack(Hex("00 F0 81 00 43 F7"))},
        DamagedCase{"DataByteWithoutStatus", FileWithTrack(Hex("00 3C 40 00 FF 2F 00"))},
        DamagedCase{"SystemRealTimeByte", FileWithTrack(Hex("00 F8 00 FF 2F 00"))},
        DamagedCase{"DeltaOfFiveBytes", FileWithTrack(Hex("81 81 81 81 01 90 3C 40 00 FF 2F 00"))},
        DamagedCase{"HeaderOnly", kHeader}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kantibo
