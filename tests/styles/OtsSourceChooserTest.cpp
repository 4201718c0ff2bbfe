/*
 * Tests two steps: listing the candidate donor styles in the OTS source folder, and copying
 * one-touch settings from the chosen style. ListOtsSourceStyles filters a folder by style
 * extension. When its last argument is true, it can fall back to the program folder and store that
 * folder in options.OtsSource. AddOtsFromChosenStyle reads the chosen file from that folder into
 * the loaded style.
 */
#include <gtest/gtest.h>

#include "StyleFixture.h"
#include "core/ReadPass.h"
#include "styles/OtsSourceChooser.h"
#include "support/RecordingUiPort.h"
#include "support/TempFolder.h"

namespace kantibo {
namespace {

using namespace test;

// A one-byte file is enough, since only names are listed.
void Touch(const std::string& path) { WriteBytes(path, {0}); }

TEST(OtsSourceList, ListsTheStyleFilesWhateverTheCaseOfTheirExtension) {
    TempFolder source;
    TempFolder program;
    // Only c.txt is dropped; the style extensions match in any letter case.
    for (const char* name : {"a.STY", "b.pcs", "c.txt", "d.Prs", "e.sst", "f.bcs", "g.pst"}) {
        Touch(source.file(name));
    }
    KantiboModule1 m;
    m.options.OtsSource = source.path();
    EXPECT_EQ(ListOtsSourceStyles(m, program.path(), true),
              (std::vector<std::string>{"a.STY", "b.pcs", "d.Prs", "e.sst", "f.bcs", "g.pst"}));
    EXPECT_EQ(m.options.OtsSource, source.path());
}

TEST(OtsSourceList, FallsBackToTheProgramFoldersStylesOnlyWhenOpening) {
    for (const bool folderExists : {true, false}) {
        TempFolder source;
        TempFolder program;
        // The source holds no style, or in the second pass does not exist at all.
        Touch(source.file("notes.txt"));
        Touch(program.file("DefaultOts.sty"));
        Touch(program.file("Other.pcs"));
        KantiboModule1 m;
        const std::string folder = folderExists ? source.path() : source.file("missing");
        m.options.OtsSource = folder;
        EXPECT_TRUE(ListOtsSourceStyles(m, program.path(), false).empty());
        EXPECT_EQ(m.options.OtsSource, folder);
        // From the program folder only DefaultOts.sty is listed, not Other.pcs, and OtsSource is
        // repointed there.
        EXPECT_EQ(ListOtsSourceStyles(m, program.path(), true), std::vector<std::string>{"DefaultOts.sty"});
        EXPECT_EQ(m.options.OtsSource, program.path());
    }
}

TEST(OtsSourceChooser, AsksForASelection) {
    KantiboModule1 m;
    RecordingUiPort ui;
    LoadStyle(m, StyleImage(ShortSongTrack(), {SmallCasm()}));
    // An empty name gives no outcome and one prompt, and the image stays as loaded.
    EXPECT_FALSE(AddOtsFromChosenStyle(m, ui, "", RereadTables).has_value());
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Please select a file to use"});
    EXPECT_EQ(m.image.FileImage, m.image.OriginalImage);
}

TEST(OtsSourceChooser, AddsAndConvertsTheChosenStylesSettings) {
    TempFolder source;
    const Bytes donor = StyleImage(ShortSongTrack(), {SmallCasm(), SmallOts()});
    WriteBytes(source.file("Donor.sty"), donor);
    // The folder resolves the same file with and without a trailing slash.
    for (const std::string& folder : {source.path(), source.path() + "/"}) {
        KantiboModule1 m;
        RecordingUiPort ui;
        const Bytes style = StyleImage(ShortSongTrack(), {SmallCasm()});
        LoadStyle(m, style);
        m.options.OtsSource = folder;
        m.catalogue.TargetModel = "PSR-S900";
        EXPECT_EQ(AddOtsFromChosenStyle(m, ui, "Donor.sty", RereadTables), AddOtsOutcome::Added);
        EXPECT_EQ(m.style.OtsSourceFile, source.file("Donor.sty"));
        // Donor and style share the same song and CASM chunk, so adding the donor's OTS chunk
        // gives the donor's size.
        EXPECT_EQ(m.image.FileImage.size(), static_cast<int32_t>(donor.size()));
        // The four parts of SmallOts, the grand piano moved to bank 113.
        EXPECT_EQ(m.catalogue.OtsVoices[0], "001000113000");
        // Entries read channel, MSB, LSB and program, three digits each, so this is the fourth
        // part on channel 4.
        EXPECT_EQ(m.catalogue.OtsVoices[3], "004000000024");
        EXPECT_TRUE(ui.messages.empty());
    }
}

}  // namespace
}  // namespace kantibo
