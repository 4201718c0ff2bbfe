/*
 * Tests how instrument-definition text is parsed. They cover which labels after the definitions
 * heading become definitions, how a label finds its section, and which number lines a section
 * keeps, skips or stops at. They also cover how "BasedOn=" lines merge names from other sections.
 * Most tests write the text to a temporary file, load it and select definition 0 before querying.
 * Two table-driven tests call ParsePatchLine and ParseKeyLine directly, and the last reads a
 * section from in-memory text. An expected plain number, or a note name such as "C3", marks a slot
 * that no section named.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "InsTestSupport.h"
#include "QZ_midifile.h"
#include "QzTestSupport.h"
#include "src/CWInsDef.h"
#include "src/InsSections.h"

namespace qz::test {
namespace {

// Each test gets its own temporary folder and file handle, so loads in one test never see another
// test's files or selection.
class InsParser : public ::testing::Test {
protected:
    // Loads the text and selects its first definition.
    void LoadAndSelect(const std::string& text) {
        // ASSERT_EQ inside a void helper only returns from the helper, so a failed load leaves the
        // calling test running with nothing selected.
        ASSERT_EQ(QZ_CWInsLoad(file, WriteIns(folder, text).c_str()), 0u);
        ASSERT_EQ(QZ_CWInsSetDef(file, 0), 0u);
    }
    // Keeps only the name list of the bank query and drops its result code and bank label.
    std::vector<std::string> Voices(int32_t bank) { return GetBankVoices(file, bank).voices; }

    kantibo::test::TempFolder folder;
    QzFile file;
};

// Neither text has the ".Instrument Definitions" heading. The refused load also leaves no file
// loaded, so the definitions query then reports the missing-file code rather than an empty list.
TEST_F(InsParser, FileWithoutDefinitionsHeadingIsRefused) {
    EXPECT_EQ(QZ_CWInsLoad(file, WriteIns(folder, "[Voices]\n0=Piano\n.Instrument Definition\n[Synth]\n").c_str()),
              uint32_t{QZ_ERR_CWINSFILE});
    EXPECT_EQ(QZ_CWInsLoad(file, WriteIns(folder, "").c_str()), uint32_t{QZ_ERR_CWINSFILE});
    uint32_t result = 0;
    Definitions(file, &result);
    EXPECT_EQ(result, uint32_t{QZ_ERR_CWINS_FILE_MISSED});
}

// A missing file, a folder path and a null path all give the not-found code rather than the format
// code.
TEST_F(InsParser, MissingFileOrFolderIsNotFound) {
    EXPECT_EQ(QZ_CWInsLoad(file, folder.file("none.ins").c_str()), uint32_t{QZ_ERR_CWINSFILE_NOTFOUND});
    EXPECT_EQ(QZ_CWInsLoad(file, folder.path().c_str()), uint32_t{QZ_ERR_CWINSFILE_NOTFOUND});
    EXPECT_EQ(QZ_CWInsLoad(file, nullptr), uint32_t{QZ_ERR_CWINSFILE_NOTFOUND});
}

// "[Before]" comes before the heading and is never a definition, and the heading may carry
// trailing text. After it, each bracketed label counts, even "[Second" with no closing bracket and
// the empty "[]". The ".Patch Names" line does not end the list, and "Patch[0]=Before" is just a
// line of First.
TEST_F(InsParser, EveryLabelAfterTheHeadingIsADefinition) {
    ASSERT_EQ(QZ_CWInsLoad(file, WriteIns(folder, "[Before]\n.Instrument Definitions (extra text)\n[First]\n"
                                                  "Patch[0]=Before\n.Patch Names\n[Second\n0=x\n[]\n")
                                     .c_str()),
              0u);
    EXPECT_EQ(Definitions(file), (std::vector<std::string>{"First", "Second", ""}));
}

TEST_F(InsParser, HeadingWithNoDefinitionsGivesAnEmptyList) {
    ASSERT_EQ(QZ_CWInsLoad(file, WriteIns(folder, ".Instrument Definitions\n").c_str()), 0u);
    // Preset to 1 so the check below proves the query wrote a zero result.
    uint32_t result = 1;
    EXPECT_TRUE(Definitions(file, &result).empty());
    EXPECT_EQ(result, 0u);
    // With no definitions, even index 0 is out of range.
    EXPECT_EQ(QZ_CWInsSetDef(file, 0), uint32_t{QZ_ERR_CWINS_DEF_INDEX});
}

// Both sections are labelled Voices under different headings, and lookup takes the first in file
// order. Program 0 is "First", and program 1 falls back to "1" rather than taking the second
// section's name.
TEST_F(InsParser, SameLabelTwiceReachesTheFirstSection) {
    LoadAndSelect(".Patch Names\n[Voices]\n0=First\n.Note Names\n[Voices]\n0=Second\n1=Second\n"
                  ".Instrument Definitions\n[Synth]\nPatch[0]=Voices\n");
    const std::vector<std::string> voices = Voices(0);
    EXPECT_EQ(voices[0], "First");
    EXPECT_EQ(voices[1], "1");
}

// Matching is case-sensitive and the label ends at its first closing bracket. "Voices" finds
// "[Voices] ; comment ] more" but not "[voices]", and "VOICES" finds nothing, so bank 1 shows
// number names.
TEST_F(InsParser, LabelsMatchWithCaseAndUpToTheFirstBracket) {
    LoadAndSelect("[voices]\n0=Lower\n[Voices] ; comment ] more\n0=Upper\n"
                  ".Instrument Definitions\n[Synth]\nPatch[0]=Voices\nPatch[1]=VOICES\n");
    EXPECT_EQ(Voices(0)[0], "Upper");
    EXPECT_EQ(Voices(1)[0], "0");
}

// Trace of Voices: the comment line, the "abc=" line and the bare "1" are skipped. "128=ignored"
// is skipped, while "129=" ends the section, so "4=" is never read and slot 4 stays "4". In
// Letters, "6a=" ends the section, so slot 7 stays "7". The "[Other]" section in between never
// leaks into either list.
TEST_F(InsParser, NumberLinesIgnoreOrStopAsTheyAreWritten) {
    LoadAndSelect("[Voices]\n"
                  "0=Zero\n"
                  "; a comment\n"
                  "abc=not a number line\n"
                  "1\n"
                  "128=ignored\n"
                  "2= Two \n"
                  "3=\n"
                  "129=stops the section\n"
                  "4=never read\n"
                  "[Other]\n0=Other\n"
                  "[Letters]\n"
                  "5=Five\n"
                  "6a=stops\n"
                  "7=never read\n"
                  ".Instrument Definitions\n[Synth]\nPatch[0]=Voices\nPatch[1]=Letters\n");
    const std::vector<std::string> voices = Voices(0);
    EXPECT_EQ(voices[0], "Zero");
    EXPECT_EQ(voices[1], "1");
    EXPECT_EQ(voices[2], " Two ");  // the whole rest of the line
    // An empty name after "=" is kept as empty rather than replaced by the number.
    EXPECT_EQ(voices[3], "");
    EXPECT_EQ(voices[4], "4");
    const std::vector<std::string> letters = Voices(1);
    EXPECT_EQ(letters[5], "Five");
    EXPECT_EQ(letters[7], "7");
}

// Parameter sections take any number up to 2147483647, leading zeros included. 2147483648 exceeds
// that limit and ends the section, so 5 is never listed.
TEST_F(InsParser, ParameterNumbersGoUpToTheThirtyTwoBitLimit) {
    LoadAndSelect("[Params]\n"
                  "200=Two Hundred\n"
                  "00002147483647=Largest\n"
                  "2147483648=stops the section\n"
                  "5=never read\n"
                  ".Instrument Definitions\n[Synth]\nNRPN=Params\n");
    EXPECT_EQ(NrpnNames(file), (std::vector<Numbered>{{200, "Two Hundred"}, {2147483647, "Largest"}}));
}

TEST_F(InsParser, StoppedSectionStillAppliesItsBase) {
    LoadAndSelect("[Base]\n1=Base One\n2=Base Two\n"
                  "[Controls]\nBasedOn=Base\n2=Own Two\n999=Param 999\n1=Param One\n"
                  ".Instrument Definitions\n[Synth]\nControl=Controls\nRPN=Controls\n");
    // 999 stops a controller section but is a parameter number like any other.
    EXPECT_EQ(ControllerName(file, 1), "Base One");
    // "2=Own Two" comes after "BasedOn=Base", so the own name replaces the base's. Controller 1
    // still gets "Base One" because the base is applied although "999=" ended the controller
    // section before "1=Param One".
    EXPECT_EQ(ControllerName(file, 2), "Own Two");
    // The RPN list keeps every own entry in file order, including those after 999, then appends
    // the base's entries, so number 1 and number 2 each appear twice.
    EXPECT_EQ(RpnNames(file), (std::vector<Numbered>{{2, "Own Two"}, {999, "Param 999"}, {1, "Param One"},
                                                     {1, "Base One"}, {2, "Base Two"}}));
}

// Only B is used as the base, because it is named by the later line. A's names are not merged, so
// voice 0 and controller 0 stay as their numbers.
TEST_F(InsParser, TheLastBasedOnLineIsTheBase) {
    LoadAndSelect("[A]\n0=A0\n1=A1\n[B]\n1=B1\n2=B2\n"
                  "[Voices]\nBasedOn=A\nBasedOn=B\n"
                  "[Controls]\nBasedOn=A\nBasedOn=B\n"
                  ".Instrument Definitions\n[Synth]\nPatch[0]=Voices\nControl=Controls\n");
    const std::vector<std::string> voices = Voices(0);
    EXPECT_EQ(voices[0], "0");
    EXPECT_EQ(voices[1], "B1");
    EXPECT_EQ(ControllerName(file, 0), "0");
    EXPECT_EQ(ControllerName(file, 2), "B2");
}

// The chain runs Top to Middle to Bottom. For voices and controllers, the nearest section's own
// name wins at every depth: 0 comes from Top, 1 from Middle and 2 from Bottom, and 3 is named
// nowhere. The RPN list appends each base after its child, giving Top, then Middle, then Bottom
// entries.
TEST_F(InsParser, InheritanceChainsThroughSeveralBases) {
    LoadAndSelect("[Top]\n0=Top0\nBasedOn=Middle\n[Middle]\n1=Middle1\n0=Middle0\nBasedOn=Bottom\n"
                  "[Bottom]\n2=Bottom2\n1=Bottom1\n0=Bottom0\n"
                  "[Keys Top]\n1=t1\nBasedOn=Keys Middle\n[Keys Middle]\nBasedOn=Keys Bottom\n2=m2\n"
                  "[Keys Bottom]\n1=b1\n2=b2\n3=b3\n"
                  "[Kit]\n0=Kit\n"
                  ".Instrument Definitions\n[Synth]\nPatch[0]=Top\nControl=Top\nRPN=Top\n"
                  "Patch[8]=Kit\nKey[8,0]=Keys Top\n");
    const std::vector<std::string> voices = Voices(0);
    EXPECT_EQ((std::vector<std::string>{voices[0], voices[1], voices[2], voices[3]}),
              (std::vector<std::string>{"Top0", "Middle1", "Bottom2", "3"}));
    EXPECT_EQ(ControllerName(file, 0), "Top0");
    EXPECT_EQ(ControllerName(file, 2), "Bottom2");
    EXPECT_EQ(RpnNames(file), (std::vector<Numbered>{{0, "Top0"}, {1, "Middle1"}, {0, "Middle0"}, {2, "Bottom2"},
                                                     {1, "Bottom1"}, {0, "Bottom0"}}));
    // Note sections apply the base where its "BasedOn=" line stands. "1=t1" precedes Top's
    // "BasedOn", so Bottom's "b1" replaces it. "2=m2" follows Middle's "BasedOn", so it replaces
    // "b2". Key 3 comes only from Bottom.
    const NoteNames keys = GetNoteNames(file, 8, 0);
    EXPECT_EQ((std::vector<std::string>{keys.keys[1], keys.keys[2], keys.keys[3]}),
              (std::vector<std::string>{"b1", "m2", "b3"}));
}

// Both "Key[0,0]" lines apply in order: Low names 36 and 38, then High overwrites 38 and adds 49.
TEST_F(InsParser, SeveralKeyLinesForOneProgramAddUp) {
    LoadAndSelect("[Kit]\n0=Kit\n[Low]\n36=Kick\n38=Low Snare\n[High]\n38=Snare\n49=Crash\n"
                  ".Instrument Definitions\n[Synth]\nPatch[0]=Kit\nKey[0,0]=Low\nKey[0,0]=High\n");
    const NoteNames keys = GetNoteNames(file, 0, 0);
    EXPECT_EQ(keys.keys[36], "Kick");
    EXPECT_EQ(keys.keys[38], "Snare");
    EXPECT_EQ(keys.keys[49], "Crash");
}

// Both banks point at Kit, but "Key[1,0]" attaches only to bank 1, so bank 0 keeps the default
// note name "C3" for key 36.
TEST_F(InsParser, TwoBanksOfOneSectionKeepTheirOwnKeyNames) {
    LoadAndSelect("[Kit]\n0=Kit\n[Keys]\n36=Kick\n"
                  ".Instrument Definitions\n[Synth]\nPatch[0]=Kit\nPatch[1]=Kit\nKey[1,0]=Keys\n");
    EXPECT_EQ(GetNoteNames(file, 0, 0).keys[36], "C3");
    EXPECT_EQ(GetNoteNames(file, 1, 0).keys[36], "Kick");
}

// Only the first "Control", "RPN" and "NRPN" line counts. "Control=Missing" names no section, so
// controllers fall back to number names in a full 128-entry list, and "Control=One" is never used.
TEST_F(InsParser, FirstControlAndParameterLinesCount) {
    LoadAndSelect("[One]\n7=One\n[Two]\n7=Two\n"
                  ".Instrument Definitions\n[Synth]\nControl=Missing\nControl=One\nRPN=Two\nRPN=One\n"
                  "NRPN=One\nNRPN=Two\n");
    EXPECT_EQ(ControllerName(file, 7), "7");  // the first names no section: number names
    EXPECT_EQ(ControllerNames(file).size(), 128u);
    EXPECT_EQ(RpnName(file, 7), "Two");
    EXPECT_EQ(NrpnName(file, 7), "One");
}

// A controller line naming 7 by its own number does not block the later "Volume". A real name,
// however, keeps the first line, so 8 stays "Balance".
TEST_F(InsParser, ControllerNamedByItsOwnNumberCanStillBeNamed) {
    LoadAndSelect("[Controls]\n7=7\n7=Volume\n8=Balance\n8=Second\n"
                  ".Instrument Definitions\n[Synth]\nControl=Controls\n");
    EXPECT_EQ(ControllerName(file, 7), "Volume");
    EXPECT_EQ(ControllerName(file, 8), "Balance");
}

// "[Other]" starts a new definition, so "Patch[1]=Voices" belongs to it and Synth lists only bank
// 0.
TEST_F(InsParser, DefinitionSectionEndsAtTheNextLabel) {
    LoadAndSelect("[Voices]\n0=Piano\n.Instrument Definitions\n[Synth]\nPatch[0]=Voices\n[Other]\nPatch[1]=Voices\n");
    EXPECT_EQ(Banks(file), (std::vector<Numbered>{{0, "Voices"}}));
}

struct PatchLineCase {
    const char* line;
    std::optional<int32_t> bank;  // none: the line is ignored
    const char* label;
};

// Rows show several rules. Empty brackets read as bank 0, and the label starts two characters
// after "]", whatever they are. An empty label is accepted. A star, a missing "]", a line ending
// at "]" and any number above 2147483647 all reject the line.
TEST(InsDefinitionLines, PatchLines) {
    const PatchLineCase cases[] = {
        {"Patch[0]=Voices", 0, "Voices"},
        {"Patch[16383]=GS Voices", 16383, "GS Voices"},
        {"Patch[]=Voices", 0, "Voices"},
        {"Patch[5]xVoices", 5, "Voices"},  // the two characters before the label are not tested
        {"Patch[5]=", 5, ""},
        {"Patch[*]=Voices", std::nullopt, ""},
        {"Patch[5]", std::nullopt, ""},
        {"Patch[5", std::nullopt, ""},
        {"Patch[", std::nullopt, ""},
        {"Patch[2147483647]=Top", 2147483647, "Top"},
        {"Patch[2147483648]=Too Big", std::nullopt, ""},
        {"Patch[99999999999999999999]=Too Big", std::nullopt, ""},
    };
    for (const PatchLineCase& c : cases) {
        SCOPED_TRACE(c.line);
        const auto patch = ParsePatchLine(c.line);
        // A mismatch ends the whole test here, which keeps the code below from dereferencing an
        // empty optional.
        ASSERT_EQ(patch.has_value(), c.bank.has_value());
        if (!patch) continue;
        EXPECT_EQ(patch->bank, *c.bank);
        EXPECT_EQ(patch->label, c.label);
    }
}

// Bank, program and label are only compared when the row expects the line to be taken.
struct KeyLineCase {
    const char* line;
    bool taken;
    int32_t bank, program;
    const char* label;
};

// "[,]" reads as bank 0 and program 0. The separator must be a comma and the close a "]". A star
// in either place rejects the line, as does a program above 127 (128 or an overflowing number) or
// a line ending at or before "]".
TEST(InsDefinitionLines, KeyLines) {
    const KeyLineCase cases[] = {
        {"Key[0,0]=Drums", true, 0, 0, "Drums"},
        {"Key[127,25]=TR-808", true, 127, 25, "TR-808"},
        {"Key[,]=Drums", true, 0, 0, "Drums"},
        {"Key[0,127]=", true, 0, 127, ""},
        {"Key[*,0]=Drums", false, 0, 0, ""},
        {"Key[0,*]=Drums", false, 0, 0, ""},
        {"Key[0]=Drums", false, 0, 0, ""},
        {"Key[0;0]=Drums", false, 0, 0, ""},
        {"Key[0,0)=Drums", false, 0, 0, ""},
        {"Key[0,128]=Drums", false, 0, 0, ""},
        {"Key[0,99999999999]=Drums", false, 0, 0, ""},
        {"Key[0,0]", false, 0, 0, ""},
        {"Key[0,0", false, 0, 0, ""},
        {"Key[0,", false, 0, 0, ""},
        {"Key[", false, 0, 0, ""},
    };
    for (const KeyLineCase& c : cases) {
        SCOPED_TRACE(c.line);
        const auto key = ParseKeyLine(c.line);
        ASSERT_EQ(key.has_value(), c.taken);
        if (!key) continue;
        EXPECT_EQ(key->bank, c.bank);
        EXPECT_EQ(key->program, c.program);
        EXPECT_EQ(key->label, c.label);
    }
}

// Each malformed line is skipped without ending the definition: "Patch[5", "Key[0,200]", "Key[0,1"
// and "Control". "Key[0,0]" comes before "Patch[0]=Kit", so it finds no bank and key 36 stays
// "C3". The later "Key[0,1]" line gives "Kick".
TEST_F(InsParser, IgnoredDefinitionLinesLeaveTheRestIntact) {
    LoadAndSelect("[Kit]\n0=Kit\n1=Kit One\n[Keys]\n36=Kick\n"
                  ".Instrument Definitions\n[Synth]\nPatch[5\nKey[0,0]=Keys\nPatch[0]=Kit\nKey[0,200]=Keys\n"
                  "Key[0,1\nKey[0,1]=Keys\nControl\nPatch[1]=Kit\n");
    EXPECT_EQ(Banks(file), (std::vector<Numbered>{{0, "Kit"}, {1, "Kit"}}));
    EXPECT_EQ(GetNoteNames(file, 0, 0).keys[36], "C3");
    EXPECT_EQ(GetNoteNames(file, 0, 1).keys[36], "Kick");
}

// An absent label reports found false. A found section keeps one entry per kept number line, and
// its text is the part after "=".
TEST(InsSections, UnknownLabelIsNotFound) {
    const InsText text({"[A]", "0=x"});
    EXPECT_FALSE(ReadInsSection(text, "B", InsNumberRange::Names128).found);
    const InsSection section = ReadInsSection(text, "A", InsNumberRange::Names128);
    EXPECT_TRUE(section.found);
    ASSERT_EQ(section.lines.size(), 1u);
    EXPECT_EQ(section.lines[0].text, "x");
}

}  // namespace
}  // namespace qz::test
