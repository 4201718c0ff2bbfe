/*
 * Tests SaveDelimitedFile. The function offers a save dialog that starts in the song's folder,
 * with the song's base name and a text filter. It writes the text plus one more CRLF, and adds
 * ".txt" to a chosen name that lacks it. It asks before replacing an existing file and reports a
 * failed write through the UI port. ExportDialogs records the dialog's arguments and returns the
 * path the test sets beforehand.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/DelimitedFile.h"
#include "support/FakeFileDialogs.h"
#include "support/RecordingUiPort.h"
#include "support/TempFolder.h"

namespace kantibo {
namespace {

class ExportDialogs : public test::FakeFileDialogs {
public:
    std::optional<std::string> ChooseSaveFileFiltered(const std::string& startFolder, const std::string& presetName,
                                                     const std::string& filter) override {
        // Kept in call order, so "/songs/Demo.kar" is expected to split into folder "/songs/" and
        // name "Demo".
        shown = {startFolder, presetName, filter};
        return chosenPath;
    }
    std::vector<std::string> shown;
};

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Binary mode keeps the CRLF bytes as written, so the comparisons are exact.
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SaveDelimitedFile, WritesTheTextAndOneLineEndUnderTheChosenName) {
    test::TempFolder folder;
    test::RecordingUiPort ui;
    ExportDialogs dialogs;
    dialogs.chosenPath = folder.file("lyrics");
    // The non-ASCII byte must pass through unchanged; the saved file gains ".txt" and one extra
    // "\r\n".
    EXPECT_TRUE(SaveDelimitedFile(ui, dialogs, "/songs/Demo.kar", "a\r\nb\xE9\r\n"));
    EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"/songs/", "Demo", "Text file|*.txt|"}));
    EXPECT_EQ(Read(folder.file("lyrics.txt")), "a\r\nb\xE9\r\n\r\n");
    EXPECT_TRUE(dialogs.questions.empty());
}

TEST(SaveDelimitedFile, CancelAndAnUnansweredReplaceLeaveTheFileAlone) {
    test::TempFolder folder;
    test::RecordingUiPort ui;
    ExportDialogs dialogs;
    const std::string path = folder.file("old.txt");
    std::ofstream(path) << "old";
    // With no chosen path set, the dialog counts as cancelled and nothing is written.
    EXPECT_FALSE(SaveDelimitedFile(ui, dialogs, "/songs/Demo.kar", "new"));
    dialogs.chosenPath = path;
    dialogs.answerOk = false;
    EXPECT_FALSE(SaveDelimitedFile(ui, dialogs, "/songs/Demo.kar", "new"));
    EXPECT_EQ(dialogs.questions, std::vector<std::string>{"This will replace existing file"});
    EXPECT_EQ(Read(path), "old");
    dialogs.answerOk = true;
    EXPECT_TRUE(SaveDelimitedFile(ui, dialogs, "/songs/Demo.kar", "new"));
    // A chosen name already ending in ".txt" gets no second extension.
    EXPECT_EQ(Read(path), "new\r\n");
}

TEST(SaveDelimitedFile, AFailedWriteIsReported) {
    test::TempFolder folder;
    test::RecordingUiPort ui;
    ExportDialogs dialogs;
    // The parent folders do not exist, so the write fails and the message must name the function.
    dialogs.chosenPath = folder.file("missing/folder/out.txt");
    EXPECT_FALSE(SaveDelimitedFile(ui, dialogs, "/songs/Demo.kar", "text"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("SaveDelimitedFile"), std::string::npos) << ui.messages[0];
}

}  // namespace
}  // namespace kantibo
