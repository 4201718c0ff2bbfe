// An audio file handed over by a second start joins the play list as one
// added with "Add" does: details hidden, whatever the menu says, and never
// red, though its bytes are no MIDI file.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/Mailbox.h"
#include "mainwindow/MainWindowTimers.h"
#include "playback/PlayList.h"
#include "support/MainWindowFakes.h"
#include "support/TempFolder.h"

namespace kantibo {
namespace {

using test::CommandFixture;

TEST(HandedOverAudio, GetsBlankDetailCellsAndNoRedName) {
    test::TempFolder folder;
    CommandFixture f;
    f.ctx.programFolder = folder.path();
    f.ui.hideDetails = false;
    const std::string wav = folder.file("Take.WAV");
    const std::string mp3 = folder.file("song.mp3");
    const std::string mid = folder.file("Broken.mid");
    std::ofstream(wav, std::ios::binary) << "RIFF$   WAVEfmt ";
    std::ofstream(mp3, std::ios::binary) << "ID3 tag";
    std::ofstream(mid, std::ios::binary) << "not a song";
    ASSERT_TRUE(HandOffToMailbox(folder.path(), wav));
    ASSERT_TRUE(HandOffToMailbox(folder.path(), mp3));
    ASSERT_TRUE(HandOffToMailbox(folder.path(), mid));

    MailboxTick(f.m, f.ctx);

    ASSERT_EQ(f.playList.Count(), 3u);
    for (size_t row = 0; row < 2; ++row) {
        const PlayListRow& audio = f.playList.Row(row);
        SCOPED_TRACE(audio.SubItem(kSubFileName).text);
        EXPECT_EQ(audio.SubItem(kSubFileName).colour, std::nullopt) << "never red";
        for (int cell = kSubTempo; cell <= kSubVariations; ++cell)
            EXPECT_EQ(audio.SubItem(cell).text, " ") << "detail cell " << cell;
        EXPECT_FALSE(audio.SubItem(kSubSize).text.empty()) << "size and date are still shown";
    }
    // The menu's choice still holds for a file that is not audio.
    EXPECT_EQ(f.playList.Row(2).SubItem(kSubFileName).colour, kPlayListRed);
}

}  // namespace
}  // namespace kantibo
