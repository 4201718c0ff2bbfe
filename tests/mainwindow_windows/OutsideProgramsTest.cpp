// The "&GoTo" menu with small shell scripts standing in for the outside
// programs: what a script leaves in the copy becomes the loaded file, a
// copy it damages leaves the file loaded before, and the copy's path
// reaches it as one argument whatever it holds.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QSettings>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "MainWindowFixture.h"
#include "core/Entry.h"
#include "playback/Dispatchers.h"
#include "support/FakeFileDialogs.h"
#include "support/MidiImageBuilder.h"

namespace kantibo::test {
namespace {

namespace fs = std::filesystem;

// One track with a single note of 1920 ticks at 480 per quarter. The tempo argument sets the beats
// per minute: 500000 microseconds gives 120, and 600000 gives 100 (60,000,000 / 600,000).
Bytes SongAtTempo(uint32_t microsecondsPerQuarter) {
    return MidiImageBuilder(480)
        .track({Tempo(0, microsecondsPerQuarter), TimeSignature(0, 4, 2), NoteOn(0, 0, 60, 100),
                NoteOff(1920, 0, 60), EndOfTrack()})
        .build();
}

class OutsidePrograms : public ::testing::Test {
protected:
    // The window asks the fake dialogs, so questions such as the style warning are answered by
    // dialogs.answerOk and recorded in dialogs.questions.
    OutsidePrograms() { window->Context().dialogs = &dialogs; }

    // Loads a song of the play list, as "Next" does.
    void LoadSong(const std::string& name, const Bytes& bytes) {
        // The written path is entered in the play list and loaded by "Next". The asserts make sure
        // every menu item afterwards starts with this file loaded and the player stopped.
        const std::string path = WriteBytes(f.folder.file(name), bytes);
        WriteListView(f.m, window->Context(), path, 1, true);
        PlayBarAction(f.m, window->Context(), "Next");
        ASSERT_EQ(f.m.file.LoadedFile, path);
        ASSERT_TRUE(f.m.player.Stopped);
    }
    // An executable shell script at `path` (folders made as needed).
    std::string Script(const std::string& path, const std::string& body) {
        fs::create_directories(fs::path(path).parent_path());
        // The shebang line lets the file start under /bin/sh; binary mode keeps the line ends as
        // written.
        std::ofstream(path, std::ios::binary) << "#!/bin/sh\n" << body;
        // Owner read, write and execute are added to the existing permissions so that the script
        // can be started directly.
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
        return path;
    }
    // The action is found by object name below the menu bar and triggered as a user's choice
    // would.
    void Trigger(const char* item) { window->menuBar()->findChild<QAction*>(item)->trigger(); }

    MainWindowFixture f;
    FakeFileDialogs dialogs;
    std::unique_ptr<frmKantibo> window = f.IdleWindow();
};

TEST_F(OutsidePrograms, TheCopyTheSequencerEditedBecomesTheLoadedFile) {
    LoadSong("song.mid", SongAtTempo(500000));
    ASSERT_EQ(f.m.song.TempoBpm, 120);
    const std::string edited = WriteBytes(f.folder.file("edited.mid"), SongAtTempo(600000));
    const std::string log = f.folder.file("argument.txt");
    // The script logs its first argument, then overwrites the copy with the edited song. The edit
    // reaches the window only through that copy.
    f.m.options.SequencerPath =
        Script(f.folder.file("seq.sh"), "printf '%s' \"$1\" > '" + log + "'\ncp '" + edited + "' \"$1\"\n");

    Trigger("mnuSequencer");

    // An empty message list means the returned copy was accepted.
    EXPECT_TRUE(f.messages.messages.empty()) << f.messages.messages.front();
    EXPECT_EQ(f.m.song.TempoBpm, 100) << "the edit is loaded";
    EXPECT_EQ(f.m.image.OriginalImage.size(), SongAtTempo(600000).size());
    // The loaded name stays the play list's own path, not the copy's path.
    EXPECT_EQ(f.m.file.LoadedFile, f.folder.file("song.mid")) << "still the play list's entry";
    // The copy lay in a folder of its own, gone with it afterwards.
    const std::string copy = ReadFileText(log);
    // The logged argument shows the copy was named Kantibo.mid. It lay in a folder below the temp
    // folder, not in it directly, and that folder is gone once the menu item returns.
    EXPECT_EQ(fs::path(copy).filename(), "Kantibo.mid");
    EXPECT_NE(fs::path(copy).parent_path(), fs::temp_directory_path());
    EXPECT_FALSE(fs::exists(fs::path(copy).parent_path()));
    // And the player has the new file open.
    EXPECT_EQ(f.player.commands.back(), "open");
}

TEST_F(OutsidePrograms, ACopyTheProgramDamagedLeavesTheEarlierFileLoadedWithAMessage) {
    LoadSong("song.mid", SongAtTempo(500000));
    // The images and the command count are kept so the checks can show that a copy that fails to
    // read changes none of them.
    const ByteImage before = f.m.image.FileImage;
    const ByteImage original = f.m.image.OriginalImage;
    const size_t commandsBefore = f.player.commands.size();
    // A header, then a track that claims 256 bytes and holds one.
    f.m.options.SequencerPath =
        Script(f.folder.file("wreck.sh"), "printf 'MThd\\000\\000\\000\\006\\000\\000\\000\\001\\001\\340"
                                          "MTrk\\000\\000\\001\\000\\220' > \"$1\"\n");

    Trigger("mnuSequencer");

    // Exactly one message, kCouldNotProcess, for the damaged copy.
    EXPECT_EQ(f.messages.messages, std::vector<std::string>{kCouldNotProcess});
    EXPECT_EQ(f.m.image.FileImage, before);
    EXPECT_EQ(f.m.image.OriginalImage, original);
    EXPECT_EQ(f.m.song.TempoBpm, 120);
    EXPECT_EQ(f.m.file.LoadedFile, f.folder.file("song.mid"));
    // No command at all went to the player, so no open of the damaged copy.
    EXPECT_EQ(f.player.commands.size(), commandsBefore) << "the player keeps the earlier file";

    // A program that deletes the copy: the same.
    f.messages.messages.clear();
    // A deleted copy gives the "could not be opened" message instead, but the image is still
    // unchanged.
    f.m.options.SequencerPath = Script(f.folder.file("eat.sh"), "rm \"$1\"\n");
    Trigger("mnuSequencer");
    EXPECT_EQ(f.messages.messages, std::vector<std::string>{"This file could not be opened"});
    EXPECT_EQ(f.m.image.FileImage, before);
}

TEST_F(OutsidePrograms, ACopyTheProgramDamagedLeavesTheLabelsOfTheLoadedFile) {
    LoadSong("song.mid", MidiImageBuilder(480)
                             .track({MetaText(0, 3, "Harbour Lights"), MetaText(0, 2, "(c) Harbour Band"),
                                     Tempo(0, 500000), TimeSignature(0, 3, 2), Controller(0, 0, 7, 100),
                                     NoteOn(0, 0, 60, 100), NoteOff(1440, 0, 60), EndOfTrack()})
                             .build());
    // Each text is prefixed with its label's name, so a failed comparison shows which label
    // changed.
    const char* labels[] = {"lblStatus", "lblFilename", "lblInstStyle", "laVolStatus", "lblStyleName",
                            "lblcopyright", "lblWarning", "lblTime"};
    auto shown = [&] {
        std::vector<std::string> texts;
        for (const char* name : labels) texts.push_back(name + std::string(": ") +
                                                        window->findChild<QLabel*>(name)->text().toStdString());
        return texts;
    };
    const std::vector<std::string> before = shown();
    // Index 3 is laVolStatus; this makes sure the comparison covers a real volume text, not an
    // empty one.
    ASSERT_NE(before[3], "laVolStatus: ") << "the song has a volume rating";
    const std::string wreck = "printf 'MThd\\000\\000\\000\\006\\000\\000\\000\\001\\001\\340"
                              "MTrk\\000\\000\\001\\000\\220' > \"$1\"\n";
    // Both the damaging and the deleting script are written to the same path in turn. Each must
    // produce one message and leave every label as it was; messages are cleared between runs.
    for (const std::string& program : {wreck, std::string("rm \"$1\"\n")}) {
        f.m.options.SequencerPath = Script(f.folder.file("program.sh"), program);
        Trigger("mnuSequencer");
        EXPECT_EQ(f.messages.messages.size(), 1u) << program;
        EXPECT_EQ(shown(), before) << program;
        f.messages.messages.clear();
    }
}

TEST_F(OutsidePrograms, APathWithBlanksAndQuotesReachesTheProgramAsOneArgument) {
    // Blanks and both kinds of quote appear in the song's name and in the script's folder and
    // name. Both the program path and its argument must pass through unsplit.
    LoadSong("my \"best\" song 'one'.kar", SongAtTempo(500000));
    const std::string log = f.folder.file("arguments.txt");
    // The script prints its argument count, then its first argument, one per line.
    f.m.options.KelvoPath = Script(f.folder.file("odd \"dir\" x/kel 'vo'.sh"),
                                   "printf '%s\\n' \"$#\" \"$1\" > '" + log + "'\n");

    Trigger("mnuKelvo");

    EXPECT_TRUE(f.messages.messages.empty()) << f.messages.messages.front();
    const std::string text = ReadFileText(log);
    // For output "1\n/dir/Kantibo_x.mid\n", first is "1" and second is the path plus its newline,
    // which the substr on the next check drops.
    const std::string first = text.substr(0, text.find('\n'));
    const std::string second = text.substr(text.find('\n') + 1);
    EXPECT_EQ(first, "1");
    // The copy's name is "Kantibo_" plus the song's stem, with .mid in place of .kar.
    EXPECT_EQ(fs::path(second.substr(0, second.size() - 1)).filename(), "Kantibo_my \"best\" song 'one'.mid");
}

TEST_F(OutsidePrograms, TheWindowKeepsRepaintingWhileTheProgramRuns) {
    LoadSong("song.mid", SongAtTempo(500000));
    const std::string started = f.folder.file("started");
    const std::string ticked = f.folder.file("ticked");
    const std::string ended = f.folder.file("ended");
    // The program runs until a timer of the window has seen it running, so
    // a slow machine cannot end it before the first tick; it gives up after
    // a minute or more (1200 naps), when no tick comes.
    f.m.options.CasmEditorPath =
        Script(f.folder.file("slow.sh"), "touch '" + started + "'\ni=0\nwhile [ ! -e '" + ticked +
                                             "' ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i+1)); done\ntouch '" +
                                             ended + "'\n");
    // Set only when a tick finds the script started and not yet ended. That same tick writes the
    // "ticked" file, which lets the script stop waiting.
    bool tickedWhileRunning = false;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (!tickedWhileRunning && fs::exists(started) && !fs::exists(ended)) {
            tickedWhileRunning = true;
            std::ofstream(ticked).close();
        }
    });
    // The 20 ms timer can only fire during the trigger if the window runs events while the program
    // is waiting.
    tick.start(20);

    Trigger("mnuCasmEditor");
    tick.stop();

    // "ended" shows the trigger returned only after the program finished.
    EXPECT_TRUE(fs::exists(ended));
    EXPECT_TRUE(tickedWhileRunning) << "events ran during the wait";
    EXPECT_EQ(f.messages.messages.size(), 0u);
}

TEST_F(OutsidePrograms, RefusalsComeBeforeAnyCopyIsMade) {
    LoadSong("song.mid", SongAtTempo(500000));
    const std::string marker = f.folder.file("ran");
    const std::string program = Script(f.folder.file("mark.sh"), "touch '" + marker + "'\n");

    // No sequencer set.
    Trigger("mnuSequencer");
    // Playing.
    f.m.options.SequencerPath = program;
    f.m.player.Stopped = false;
    Trigger("mnuSequencer");
    f.m.player.Stopped = true;
    // A style, and Cancel in the warning.
    f.m.file.IsStyle = true;
    // Cancel at the style warning: the question is asked once and no program runs.
    dialogs.answerOk = false;
    Trigger("mnuSequencer");
    // Kelvo takes songs only.
    f.m.options.KelvoPath = program;
    // IsStyle is still true here, so Kelvo refuses with the midi-files-only message.
    Trigger("mnuKelvo");

    // Three messages in order: no sequencer set, playing, and Kelvo on a style. The cancelled
    // warning adds none.
    EXPECT_EQ(f.messages.messages,
              (std::vector<std::string>{"Use Browse in Options to identify its location",
                                        "Please use the Stop buttom to terminate play first",
                                        "Active for midi files only"}));
    ASSERT_EQ(dialogs.questions.size(), 1u);
    // rfind at position 0 checks that the question begins with this text.
    EXPECT_EQ(dialogs.questions[0].rfind("Warning: some programs", 0), 0u);
    // No marker means the script never ran under any of the four refusals.
    EXPECT_FALSE(fs::exists(marker));
}

TEST_F(OutsidePrograms, AProgramThatIsNotThereIsNamedAndTheFileStays) {
    LoadSong("song.mid", SongAtTempo(500000));
    const ByteImage before = f.m.image.FileImage;
    f.m.options.SequencerPath = f.folder.file("no such program");
    Trigger("mnuSequencer");
    EXPECT_EQ(f.messages.messages,
              std::vector<std::string>{"The program file can not be found. Please check the name and location under "
                                       "Options"});
    EXPECT_EQ(f.m.image.FileImage, before);
}

}  // namespace
}  // namespace kantibo::test
