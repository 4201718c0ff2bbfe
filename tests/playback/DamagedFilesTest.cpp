// Damaged and newer files through what a user's Open, Play and Save As do:
// the load from the play list, the playback file it prepares, the MIDI file
// library's load of that file, and Save As; the saved file must tile its
// chunks exactly. A file either loads, plays and saves whole, or is refused
// with its message, leaving the document loaded before and every file on
// disk as they were.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <stdexcept>

#include "QZ_midifile.h"
#include "foundation/FileIo.h"
#include "core/Saving.h"
#include "playback/DamagedFileFixtures.h"
#include "playback/Dispatchers.h"
#include "playback/LoadEntry.h"
#include "playback/PlaybackFixture.h"
#include "support/HexBytes.h"

namespace kantibo {
namespace {

using namespace test;

struct DamageRun : PlaybackFixture {
    // Loads a good song first, then the file with "Next".
    void LoadAfterAGoodSong(const DamageCase& c) {
        m.catalogue.TargetModel = c.model;
        m.catalogue.VoiceMode = c.voiceMode;
        good = Write("good.mid", TenMeasureSong());
        Add(good);
        PlayBarAction(m, ctx, "Next");
        ASSERT_EQ(m.file.LoadedFile, good);
        loadedImage = m.image.FileImage;
        path = Write(c.isStyle ? "damaged.sty" : "damaged.mid", c.bytes);
        Add(path);
        ui.messages.clear();
        PlayBarAction(m, ctx, "Next");
    }

    // Save As into `saved` and the strict walk of what was written.
    void SaveAndWalk(const DamageCase& c) {
        const std::string saved = folder.file(c.isStyle ? "saved.sty" : "saved.mid");
        dialogs.chosenPath = saved;
        ASSERT_EQ(SaveStyle(m, ui, player, dialogs, m.file.LoadedFile, "no"), "") << c.name;
        written = ReadWholeFile(saved);
        if (c.savedAsImage) {
            EXPECT_EQ(written, m.image.FileImage.bytes()) << c.name;
        }
        EXPECT_EQ(WalkChunksStrictly(written, c.isStyle), "") << c.name;
    }

    Bytes written;

    std::string good, path;
    ByteImage loadedImage;
};

TEST(DamagedFiles, EachLoadsPlaysAndSavesWholeOrIsRefusedWithItsMessage) {
    for (const DamageCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        DamageRun f;
        f.LoadAfterAGoodSong(c);
        EXPECT_EQ(f.ui.messages, c.messages);
        EXPECT_EQ(ReadWholeFile(f.path), c.bytes);  // the user's file is never written
        if (c.outcome == Outcome::Refused) {
            EXPECT_EQ(f.m.file.LoadedFile, f.good);
            EXPECT_EQ(f.m.image.FileImage, f.loadedImage);
            EXPECT_EQ(f.player.opened.back(), f.PlayerTmp());
            EXPECT_EQ(LibraryLoad(f.PlayerTmp()), QZ_ERR_NONE);
            continue;
        }
        ASSERT_EQ(f.m.file.LoadedFile, f.path);
        EXPECT_EQ(LibraryLoad(f.PlayerTmp()), QZ_ERR_NONE);
        f.SaveAndWalk(c);
    }
}

// No ticks to a quarter note: the library could neither play nor save it,
// so "Next" refuses it with the file's message and keeps the song before.
TEST(DamagedFiles, ASongOfNoTicksAQuarterNoteIsRefusedAtLoad) {
    const DamageCase c{"DivisionZero",
                       MidiImageBuilder(0)
                           .track({Tempo(0, 500000), NoteOn(0, 0, 60, 100), NoteOff(480, 0, 60), EndOfTrack(0)})
                           .build(),
                       false, Outcome::Refused, {kCouldNotProcessMessage}};
    DamageRun f;
    f.LoadAfterAGoodSong(c);
    EXPECT_EQ(f.ui.messages, c.messages);
    EXPECT_EQ(f.m.file.LoadedFile, f.good);
    EXPECT_EQ(f.m.image.FileImage, f.loadedImage);
    EXPECT_EQ(LibraryLoad(f.PlayerTmp()), QZ_ERR_NONE);
    EXPECT_EQ(ReadWholeFile(f.path), c.bytes);
}

TEST(DamagedFiles, ADataByteAbove127IsSavedAs127) {
    const DamageCase c = Cases()[0];
    DamageRun f;
    f.LoadAfterAGoodSong(c);
    const Bytes& image = f.m.image.FileImage.bytes();
    const Bytes bend{0xE0, 0x00, 0x7F};
    const Bytes noteOff{0x80, 0x3C, 0x7F};
    EXPECT_NE(std::search(image.begin(), image.end(), bend.begin(), bend.end()), image.end());
    EXPECT_NE(std::search(image.begin(), image.end(), noteOff.begin(), noteOff.end()), image.end());
}

TEST(DamagedFiles, TheDamagedOneTouchSettingsTrackIsLeftAsItWasRead) {
    const DamageCase c = Cases()[5];
    DamageRun f;
    f.LoadAfterAGoodSong(c);
    ASSERT_EQ(f.m.file.LoadedFile, f.path);
    const Bytes& image = f.m.image.FileImage.bytes();
    const auto otsAt = static_cast<size_t>(OffsetOf(image, "OTSc"));
    const auto firstTrack = static_cast<size_t>(OffsetOf(Bytes(image.begin() + static_cast<std::ptrdiff_t>(otsAt), image.end()), "MTrk")) + otsAt;
    const size_t firstEnd = firstTrack + 8 + Be32(image, firstTrack + 4);
    const auto originalOts = static_cast<size_t>(OffsetOf(c.bytes, "OTSc"));
    EXPECT_TRUE(std::equal(image.begin() + static_cast<std::ptrdiff_t>(firstTrack),
                           image.begin() + static_cast<std::ptrdiff_t>(firstEnd),
                           c.bytes.begin() + static_cast<std::ptrdiff_t>(firstTrack - otsAt + originalOts)));
    // The second track's part is converted (bank 0/0 program 0 becomes LSB 113 on TYROS) and listed.
    EXPECT_EQ(f.m.catalogue.OtsVoices[0], "002000113000");
    EXPECT_EQ(f.m.catalogue.OtsVoices[1], "");
}

const DamageCase& CaseNamed(const std::vector<DamageCase>& cases, const std::string& name) {
    for (const DamageCase& c : cases)
        if (c.name == name) return c;
    throw std::logic_error("no damage case " + name);
}

// The chunks of a file, walked by their own headers: their tags in order,
// or "" where a header is cut short or a chunk runs past the end.
std::vector<std::string> ChunkTags(const Bytes& bytes) {
    std::vector<std::string> tags;
    size_t pos = 0;
    while (pos < bytes.size()) {
        if (pos + 8 > bytes.size() || pos + 8 + Be32(bytes, pos + 4) > bytes.size()) return {""};
        tags.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                          bytes.begin() + static_cast<std::ptrdiff_t>(pos + 4));
        pos += 8 + Be32(bytes, pos + 4);
    }
    return tags;
}

// The 321 bytes of the track cut short are no chunk: Save As leaves them
// out, so the saved file's chunks tile it exactly, and the status says so.
TEST(DamagedFiles, ASongWithATrackCutShortIsSavedAsItsWholeChunks) {
    const std::vector<DamageCase> cases = Cases();
    const DamageCase& c = CaseNamed(cases, "SongWithATrackCutShortBehindIt");
    DamageRun f;
    f.LoadAfterAGoodSong(c);
    ASSERT_EQ(f.m.file.LoadedFile, f.path);
    EXPECT_TRUE(f.ui.messages.empty());
    f.SaveAndWalk(c);
    EXPECT_EQ(ChunkTags(f.written), (std::vector<std::string>{"MThd", "MTrk"}));
    const Bytes& image = f.m.image.FileImage.bytes();
    ASSERT_EQ(f.written.size() + 321, image.size());
    EXPECT_TRUE(std::equal(f.written.begin(), f.written.end(), image.begin()));
    EXPECT_EQ(f.ui.status.back(),
              "saved.mid saved! 321 bytes of this file belong to no chunk and were left out of the saved file. ");
}

// A converted style whose part runs on in running status after a meta and
// a SysEx event is saved with the status byte written out after each, for
// every model and whether its one-touch settings stay or go.
TEST(DamagedFiles, ARunAfterAMetaOrSysexIsSavedWithItsStatusByte) {
    const std::vector<DamageCase> cases = Cases();
    for (const char* model : {"TYROS", "PSR-740", "PSR-2000", "GM Sound Card"}) {
        SCOPED_TRACE(model);
        DamageCase c = CaseNamed(cases, "RunningStatusAfterMetaAndSysex");
        c.model = model;
        DamageRun f;
        f.LoadAfterAGoodSong(c);
        ASSERT_EQ(f.m.file.LoadedFile, f.path);
        f.SaveAndWalk(c);
        const Bytes& saved = f.written;
        for (const Bytes& part : {Hex("FF 01 01 78 83 60 91 2A 00"), Hex("F0 08 43 10 4C 00 00 7E 00 F7 83 60 91 2B 00")})
            EXPECT_NE(std::search(saved.begin(), saved.end(), part.begin(), part.end()), saved.end()) << HexText(part);
        EXPECT_EQ(f.ui.status.back().find("left out"), std::string::npos);
    }
}

// Loading refuses such a style; should one be in memory all the same, Save
// As for a model without one-touch settings cannot cut it behind its CASM.
TEST(DamagedFiles, ASaveThatCannotCutTheCasmWritesNothing) {
    const DamageCase c = Cases()[7];
    PlaybackFixture f;
    f.m.catalogue.TargetModel = "PSR-740";
    const std::string path = f.Write("damaged.sty", c.bytes);
    f.m.image.FileImage = ByteImage(c.bytes);
    f.m.image.TrackLength = static_cast<int32_t>(Be32(c.bytes, 18));
    f.m.file.IsStyle = true;
    f.m.file.LoadedFile = path;
    const ByteImage loaded = f.m.image.FileImage;
    f.ui.messages.clear();
    const std::string saved = f.folder.file("saved.sty");
    f.dialogs.chosenPath = saved;
    EXPECT_EQ(SaveStyle(f.m, f.ui, f.player, f.dialogs, path, "no"), "failed");
    EXPECT_EQ(f.ui.messages, (std::vector<std::string>{kCouldNotProcessMessage}));
    EXPECT_FALSE(std::filesystem::exists(saved));
    EXPECT_EQ(f.m.image.FileImage, loaded);
}

// A newer style gets the same answer from the play list and from Play All,
// and so does a style with a damaged CASM.
TEST(DamagedFiles, BothLoadRoutesGiveTheSameAnswer) {
    struct RouteCase {
        Bytes style;
        LoadOutcome outcome;
    };
    const RouteCase cases[] = {{Cases()[4].bytes, LoadOutcome::Loaded}, {Cases()[7].bytes, LoadOutcome::Failed}};
    for (const RouteCase& c : cases) {
        for (EntryLoader loader : {EntryLoader::Next, EntryLoader::PlayAll}) {
            PlaybackFixture f;
            const std::string style = f.Write("style.sty", c.style);
            f.Add(style);
            f.playList.Select(0);
            EXPECT_EQ(LoadPlayListEntry(f.m, f.ctx, style, loader), c.outcome);
        }
    }
}

// --- Seeded damage of built styles, with the same checks ---

TEST(DamagedStyles, SeededMutationsLoadPlayAndSaveWholeOrAreRefused) {
    const Bytes styles[] = {
        StyleOf({SysEx(0, {0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}), Marker(0, "Main B"),
                 NoteOn(0, 1, 43, 90), Running(240, {43, 0}), EndOfTrack(0)},
                RoutingCasm(), TwoOtsTracks({0xFF, 0x2F, 0x00})),
        StyleOf({EndOfTrack(0)},
                Casm({Cseg({Sdec("Main A"), Ctb2({.source = 1, .destination = 11}), Chunk("Ctt2", {1, 0})})}),
                TwoOtsTracks({0xFF, 0x2F, 0x00})),
    };
    std::mt19937 random(20261214);
    constexpr int kRounds = 300;
    for (int round = 0; round < kRounds; ++round) {
        const Bytes& original = styles[round % 2];
        const Bytes damaged = Mutate(original, random);
        SCOPED_TRACE("round " + std::to_string(round));
        PlaybackFixture f;
        f.m.catalogue.TargetModel = round % 3 == 0 ? "PSR-740" : "TYROS";
        const std::string good = f.Write("good.mid", TenMeasureSong());
        f.Add(good);
        PlayBarAction(f.m, f.ctx, "Next");
        ASSERT_EQ(f.m.file.LoadedFile, good);
        const ByteImage loaded = f.m.image.FileImage;
        const std::string path = f.Write("damaged.sty", damaged);
        f.Add(path);
        f.playList.Select(1);
        const LoadOutcome outcome = LoadPlayListEntry(f.m, f.ctx, path, EntryLoader::PlayAll);
        EXPECT_EQ(ReadWholeFile(path), damaged);
        for (const std::string& message : f.ui.messages)
            EXPECT_EQ(message.find("report this to the author"), std::string::npos) << "[" << message << "]";
        if (outcome != LoadOutcome::Loaded) {
            EXPECT_EQ(f.m.file.LoadedFile, good);
            EXPECT_EQ(f.m.image.FileImage, loaded);
            continue;
        }
        EXPECT_EQ(LibraryLoad(f.PlayerTmp()), QZ_ERR_NONE)
            << HexText(damaged) << "\nplays as\n" << HexText(ReadWholeFile(f.PlayerTmp()));
        const std::string saved = f.folder.file("saved.sty");
        f.dialogs.chosenPath = saved;
        const ByteImage before = f.m.image.FileImage;
        if (SaveStyle(f.m, f.ui, f.player, f.dialogs, path, "no") == "failed") {
            EXPECT_FALSE(std::filesystem::exists(saved));
            EXPECT_EQ(f.m.image.FileImage, before);
            continue;
        }
        // What was read as a style with a CASM behind its track keeps it there.
        const bool hadCasm = OffsetOf(damaged, "CASM") == 22 + static_cast<int64_t>(Be32(damaged, 18));
        EXPECT_EQ(WalkChunksStrictly(ReadWholeFile(saved), hadCasm), "");
    }
}

}  // namespace
}  // namespace kantibo
