// Conversion through the real MIDI file library (the shared library the
// build puts beside the test programs).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/MidiLibraryConversion.h"
#include "platform/MidiLibrary.h"
#include "foundation/ProgramFolder.h"
#include "foundation/TrackPrimitives.h"
#include "support/MidiImageBuilder.h"
#include "support/TempFolder.h"

namespace kantibo {
namespace {

using test::Bytes;
using namespace test;

// Reads the whole file through stream iterators; binary mode keeps every byte, including CR and
// LF, exactly as stored.
Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A format-1 song at 96 ticks per beat: a first track with a title and a tempo of 500000
// microseconds per beat (120 beats per minute), and a second track with a program change and one
// note lasting 96 ticks, one beat; the tests check header byte 9 (low byte of the format) and byte
// 11 (low byte of the track count).
Bytes TwoTrackSong() {
    return MidiImageBuilder(96)
        .format(1)
        .track({MetaText(0, 3, "Song"), Tempo(0, 500000), EndOfTrack()})
        .track({ProgramChange(0, 0, 5), NoteOn(0, 0, 60, 100), NoteOff(96, 0, 60), EndOfTrack()})
        .build();
}

// Each test points KANTIBO_HOME at its own empty program folder, so the conversion's temporary
// Kantibo_ files land there and programFolderIsEmpty can show they were removed; TearDown puts the
// variable back as it was, or unsets it if it was unset.
class MidiLibraryConversion : public ::testing::Test {
protected:
    void SetUp() override {
        // savedHome_ stays empty when the variable was unset, which TearDown uses to choose
        // between restoring and unsetting.
        if (const char* home = std::getenv("KANTIBO_HOME")) savedHome_ = home;
        // The last argument 1 replaces any value already set.
        setenv("KANTIBO_HOME", programFolder.path().c_str(), 1);
    }
    void TearDown() override {
        if (savedHome_) {
            setenv("KANTIBO_HOME", savedHome_->c_str(), 1);
        } else {
            unsetenv("KANTIBO_HOME");
        }
    }
    // Reads the file as the loaders do before they call the conversion.
    void open(const std::string& path) {
        // The loaders set CurrentFile before reading, and the conversion works from that path and
        // the loaded image together; LoadFileBytes gives an empty string on success.
        m.file.CurrentFile = path;
        ASSERT_EQ(LoadFileBytes(m.image, path), "");
    }
    bool programFolderIsEmpty() const { return std::filesystem::is_empty(programFolder.path()); }

    TempFolder programFolder;
    TempFolder songs;
    // The program state the conversion reads and rewrites: file path, image, edit flags and the
    // library binding.
    KantiboModule1 m;

private:
    std::optional<std::string> savedHome_;
};

TEST_F(MidiLibraryConversion, MultiTrackSongBecomesOneTrack) {
    const std::string path = WriteBytes(songs.file("Song.mid"), TwoTrackSong());
    open(path);
    EXPECT_EQ(Type1MidiFile(m), "OK");
    const ByteImage& image = m.image.FileImage;
    // Format 0 with one track: byte 9 becomes 0 and byte 11 becomes 1, where the song had format 1
    // with two tracks.
    EXPECT_EQ(image.at(9), 0);
    EXPECT_EQ(image.at(11), 1);
    EXPECT_EQ(m.image.OriginalImage, image);
    EXPECT_EQ(m.image.FileLength, image.size());
    EXPECT_TRUE(m.EditFlags[kFlagConvertedToType0]);
    EXPECT_TRUE(programFolderIsEmpty());  // Kantibo_Song.mid is gone
    // The track holds the events of both tracks in time order.
    const Bytes expected = MidiImageBuilder(96)
                               .track({MetaText(0, 3, "Song"), Tempo(0, 500000), ProgramChange(0, 0, 5),
                                       NoteOn(0, 0, 60, 100), NoteOff(96, 0, 60), EndOfTrack()})
                               .build();
    EXPECT_EQ(image.bytes(), expected);
}

// A song whose tracks end three seconds after its last note (six beats at
// 120 beats per minute) keeps that silence as one track: the track's End of
// Track lies there, and the library reading the result back plays to it.
TEST_F(MidiLibraryConversion, TheSilenceAfterTheLastNoteStaysWithTheSong) {
    // At 480 ticks per beat and 120 beats per minute, the note's 3840 ticks are 8 beats (4 s) and
    // the 2880 ticks after it are 6 beats (3 s); the first track ends at 3840 + 2880 = 6720 ticks,
    // the same moment as the second.
    const Bytes song = MidiImageBuilder(480)
                           .format(1)
                           .track({Tempo(0, 500000), TimeSignature(0, 4, 2), EndOfTrack(3840 + 2880)})
                           .track({NoteOn(0, 0, 60, 100), NoteOff(3840, 0, 60), EndOfTrack(2880)})
                           .build();
    open(WriteBytes(songs.file("Silence.mid"), song));
    ASSERT_EQ(Type1MidiFile(m), "OK");
    const ByteImage& image = m.image.FileImage;
    // 2880 as a variable-length delta is 22 × 128 + 64, written as 0x80 | 22 = 0x96, then 0x40.
    ASSERT_EQ(image.at(9), 0);
    // The last event: 2880 ticks (96 40) after the note off, End of Track.
    EXPECT_EQ(std::vector<uint8_t>(image.span().end() - 5, image.span().end()),
              (std::vector<uint8_t>{0x96, 0x40, 0xFF, 0x2F, 0x00}));

    // The binding's function table; the test needs the library actually loaded, so a null table
    // stops it here.
    const MidiLibrary* library = m.MidiLibrary->Exports();
    ASSERT_NE(library, nullptr);
    const std::string converted = WriteBytes(songs.file("converted.mid"), Bytes(image.span().begin(), image.span().end()));
    MIDIFile* file = library->Init();
    ASSERT_EQ(library->Load(file, converted.c_str()), QZ_ERR_NONE);
    EXPECT_EQ(library->Duration(file, 1), 7000) << "4 s of note and 3 s of silence";
    // Releases the handle that Init created.
    library->Free(file);
}

TEST_F(MidiLibraryConversion, KaraokeFileGoesThroughItsImage) {
    // The file on disk is not there: the image in memory is what converts.
    m.file.CurrentFile = songs.file("SONG.KAR");
    m.image.FileImage = ByteImage(TwoTrackSong());
    // The temporary name is the program folder plus "Kantibo_" plus the song's stem with ".mid",
    // so SONG.KAR gives Kantibo_SONG.mid.
    EXPECT_EQ(ConversionTempPath(m.file.CurrentFile), JoinPath(programFolder.path(), "Kantibo_SONG.mid"));
    EXPECT_EQ(Type1MidiFile(m), "OK");
    EXPECT_EQ(m.image.FileImage.at(9), 0);
    EXPECT_TRUE(programFolderIsEmpty());
}

TEST_F(MidiLibraryConversion, FileTheLibraryRefusesFailsAndKeepsTheImage) {
    Bytes damaged = TwoTrackSong();
    // On failure the conversion leaves the image byte for byte as loaded and does not set the
    // converted flag.
    damaged[11] = 3;  // a track more than the file holds
    const std::string path = WriteBytes(songs.file("Broken.mid"), damaged);
    open(path);
    EXPECT_EQ(Type1MidiFile(m), "failed");
    EXPECT_EQ(m.image.FileImage.bytes(), damaged);
    EXPECT_FALSE(m.EditFlags[kFlagConvertedToType0]);
}

TEST_F(MidiLibraryConversion, KaraokeImageThatIsNoMidiFileFails) {
    m.file.CurrentFile = songs.file("song.kar");
    // An image that starts with "RIFF" rather than "MThd"; the temporary file must not be left in
    // the program folder after the failure.
    m.image.FileImage = ByteImage({'R', 'I', 'F', 'F', 0, 0, 0, 0, 0, 1});
    EXPECT_EQ(Type1MidiFile(m), "failed");
    EXPECT_FALSE(std::filesystem::exists(programFolder.file("Kantibo_song.mid")));
}

TEST_F(MidiLibraryConversion, MissingLibraryFailsInsteadOfPassingTheFileOn) {
    const std::string path = WriteBytes(songs.file("Song.mid"), TwoTrackSong());
    open(path);
    // Rebinds the library to a file the empty program folder does not hold, so loading it fails;
    // both calls must then report "failed" instead of "OK" while leaving format 1 in byte 9.
    m.MidiLibrary = MakeMidiLibraryBinding({programFolder.file("libQZ_midifile.so.1")});
    EXPECT_EQ(Type1MidiFile(m), "failed");
    EXPECT_EQ(ResaveThroughMidiLibrary(m, path), "failed");
    EXPECT_EQ(m.image.FileImage.at(9), 1);
    EXPECT_FALSE(m.EditFlags[kFlagConvertedToType0]);
}

// A format-0, one-track pad file comes back as format 1 with 17 tracks, written over the same
// path.
TEST_F(MidiLibraryConversion, PadIsResavedInSeventeenTracks) {
    const Bytes pad = MidiImageBuilder(480)
                          .track({MetaText(0, 3, "Pad"), ProgramChange(0, 0, 1), NoteOn(0, 0, 60, 100),
                                  NoteOff(480, 0, 60), EndOfTrack()})
                          .build();
    const std::string path = WriteBytes(songs.file("Pad1.pad"), pad);
    // Both the file on disk and the image in memory hold the pad.
    m.image.FileImage = ByteImage(pad);
    EXPECT_EQ(ResaveThroughMidiLibrary(m, path), "OK");
    const Bytes saved = ReadBytes(path);
    ASSERT_GT(saved.size(), 14u);
    EXPECT_EQ(saved[9], 1);
    EXPECT_EQ(saved[11], 17);
    EXPECT_TRUE(programFolderIsEmpty());  // Kantibo_Pad1.mid is gone
}

TEST_F(MidiLibraryConversion, ResaveOfAFileTheLibraryRefusesLeavesItAsItWas) {
    // Six bytes: "MThd" followed by part of a header length, with no tracks; the library refuses
    // it and the file must keep these exact bytes.
    const Bytes broken{'M', 'T', 'h', 'd', 0, 0};
    const std::string path = WriteBytes(songs.file("Song.mid"), broken);
    EXPECT_EQ(ResaveThroughMidiLibrary(m, path), "failed");
    EXPECT_EQ(ReadBytes(path), broken);
}

}  // namespace
}  // namespace kantibo
