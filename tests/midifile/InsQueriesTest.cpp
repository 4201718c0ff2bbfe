/*
 * Exercises the name queries on one sample file whose two definitions use every section kind,
 * duplicate lines and "BasedOn=" chains. The parameterized fixture loads the sample with LF and
 * with CRLF line ends, and tests select a definition before querying, because queries need first a
 * loaded file and then a selected definition. Later tests cover the special negative banks, which
 * answer with General MIDI names whatever the definition holds. They also cover the guard codes
 * for a null handle, a missing file or no selection, how another or failed load resets that state,
 * and how long names are cut in listed records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InsTestSupport.h"
#include "QZ_midifile.h"
#include "QzTestSupport.h"

namespace qz::test {
namespace {

// Two definitions that use every kind of section and of inheritance.
constexpr const char* kStudioIns = R"(; Kantibo test instruments
.Patch Names

[Base Voices]
0=Base Zero
1=Base One
2=Base Two
5=Base Five
9=Base Nine

[Piano Voices]
0=Grand Piano
BasedOn=Base Voices
1=Bright Piano
1=Bright Piano 2
5=5

[Drum Kits]
0=Standard Kit
16=Power Kit

.Note Names

[Early Drums]
40=Early Snare

[Base Drums]
35=Base Kick
36=Base Kick 1
38=Base Snare

[Standard Drums]
36=Kick
BasedOn=Base Drums
38=Snare

.Controller Names

[Base Controls]
1=Base Modulation
7=Base Volume
10=Base Pan

[Studio Controls]
7=Volume
7=Second Volume
BasedOn=Base Controls
11=Expression

.RPN Names

[Base RPN]
0=Base Bend Range
1=Fine Tuning

[Studio RPN]
0=Bend Range
BasedOn=Base RPN
2=Coarse Tuning

.NRPN Names

[Studio NRPN]
136=Vibrato Rate
16383=Top Parameter

.Instrument Definitions

[Studio Synth]
Control=Studio Controls
Control=Base Controls
RPN=Studio RPN
RPN=Base RPN
NRPN=Studio NRPN
Key[127,0]=Early Drums
Patch[0]=Piano Voices
Patch[*]=Drum Kits
Patch[127]=Drum Kits
Key[127,0]=Standard Drums
Key[0,2]=Standard Drums
Patch[0]=Drum Kits

[Bare Synth]
Patch[3]=Nowhere
)";

// Indexes follow file order: Studio Synth is listed first, Bare Synth second.
constexpr int32_t kStudioSynth = 0;
constexpr int32_t kBareSynth = 1;

// Every answer must be the same whichever line end the file uses.
class InsQueries : public ::testing::TestWithParam<LineEnd> {
protected:
    // Loading is asserted here so a failed load skips the test body. No definition is selected
    // until a test calls Select.
    void SetUp() override {
        ASSERT_EQ(QZ_CWInsLoad(file, WriteIns(folder, kStudioIns, GetParam()).c_str()), 0u);
    }
    void Select(int32_t index) { ASSERT_EQ(QZ_CWInsSetDef(file, index), 0u); }

    kantibo::test::TempFolder folder;
    QzFile file;
};

TEST_P(InsQueries, ListsDefinitionsInFileOrder) {
    EXPECT_EQ(Definitions(file), (std::vector<std::string>{"Studio Synth", "Bare Synth"}));
}

// Each "Patch[" line gives one entry in file order, so bank 0 appears twice. "Patch[*]" yields no
// entry.
TEST_P(InsQueries, BanksFollowPatchLinesWithDuplicatesAndWithoutStar) {
    Select(kStudioSynth);
    EXPECT_EQ(Banks(file), (std::vector<Numbered>{{0, "Piano Voices"}, {127, "Drum Kits"}, {0, "Drum Kits"}}));
}

TEST_P(InsQueries, PatchNamesKeepOwnNamesAndTakeTheRestFromTheBase) {
    Select(kStudioSynth);
    const BankVoices piano = GetBankVoices(file, 0);  // the first of the two bank-0 entries
    ASSERT_EQ(piano.result, 0u);
    EXPECT_EQ(piano.bank, "Piano Voices");
    ASSERT_EQ(piano.voices.size(), 128u);
    EXPECT_EQ(piano.voices[0], "Grand Piano");
    EXPECT_EQ(piano.voices[1], "Bright Piano 2");  // a later line for the same program wins
    // 2 and 9 come only from the base. 3 and 127 are named in neither section, so they read as
    // their numbers.
    EXPECT_EQ(piano.voices[2], "Base Two");
    EXPECT_EQ(piano.voices[5], "Base Five");  // named by its own number: still the base's
    EXPECT_EQ(piano.voices[9], "Base Nine");
    EXPECT_EQ(piano.voices[3], "3");
    EXPECT_EQ(piano.voices[127], "127");

    // Bank 127 resolves to the Drum Kits section, where 16 is named and 17 is not.
    const BankVoices drums = GetBankVoices(file, 127);
    EXPECT_EQ(drums.bank, "Drum Kits");
    EXPECT_EQ(drums.voices[16], "Power Kit");
    EXPECT_EQ(drums.voices[17], "17");
}

// Bank 5 has no "Patch[" line, so the query fails with the no-name code and leaves both outputs at
// their prior values.
TEST_P(InsQueries, UnknownBankLeavesVoiceOutputsUntouched) {
    Select(kStudioSynth);
    const BankVoices none = GetBankVoices(file, 5);
    EXPECT_EQ(none.result, uint32_t{QZ_ERR_CWINS_NO_NAME});
    EXPECT_EQ(none.bank, "untouched");
    EXPECT_TRUE(none.voices.empty());
}

TEST_P(InsQueries, KeyNamesReadTheNoteSectionWithItsBaseInPlace) {
    Select(kStudioSynth);
    // Bank 127 takes program 0 from Drum Kits. The "Key[127,0]=Standard Drums" line after its
    // "Patch[" line attaches Standard Drums, which pulls in Base Drums at its "BasedOn" line.
    const NoteNames kit = GetNoteNames(file, 127, 0);
    ASSERT_EQ(kit.result, 0u);
    EXPECT_EQ(kit.bank, "Drum Kits");
    EXPECT_EQ(kit.voice, "Standard Kit");
    ASSERT_EQ(kit.keys.size(), 128u);
    EXPECT_EQ(kit.keys[35], "Base Kick");
    EXPECT_EQ(kit.keys[36], "Base Kick 1");  // named before "BasedOn=": the base overwrites it
    EXPECT_EQ(kit.keys[38], "Snare");        // named after it: overwrites the base
    EXPECT_EQ(kit.keys[40], "E3");           // its "Key[" line came before the bank's "Patch[" line
    // Default names count octaves from key 0 as C0. Key 60 is 5 octaves of 12 with remainder 0,
    // giving "C5". Key 127 is 10 octaves with remainder 7, giving "G10".
    EXPECT_EQ(kit.keys[60], "C5");
    EXPECT_EQ(kit.keys[127], "G10");
}

struct NoteSetCase {
    int32_t bank;
    int32_t program;
    const char* voice;  // empty: the program has no note set
};

// Every row answers with result 0 and the default "C3" for key 36. Only the voice name shows
// whether the program has a note set.
TEST_P(InsQueries, OnlyProgramsTheSectionNamesItselfHaveNoteSets) {
    Select(kStudioSynth);
    const NoteSetCase cases[] = {
        {127, 16, "Power Kit"},  // named, no "Key[" line: default key names
        {127, 1, ""},            // unnamed
        {0, 2, ""},              // named only by the base, so its "Key[" line found no note set
        {0, 5, "Base Five"},     // named by its own number: has a note set, shows the base's name
    };
    for (const NoteSetCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.bank) + "/" + std::to_string(c.program));
        const NoteNames names = GetNoteNames(file, c.bank, c.program);
        ASSERT_EQ(names.result, 0u);
        EXPECT_EQ(names.voice, c.voice);
        ASSERT_EQ(names.keys.size(), 128u);
        EXPECT_EQ(names.keys[36], "C3");
    }
}

// Program 128 is out of range, so the query fails but still fills the bank name. An unknown bank
// fails before even that.
TEST_P(InsQueries, NoteNamesOfAProgramOutOfRangeSetOnlyTheBankName) {
    Select(kStudioSynth);
    const NoteNames names = GetNoteNames(file, 0, 128);
    EXPECT_EQ(names.result, uint32_t{QZ_ERR_CWINS_NO_NAME});
    EXPECT_EQ(names.bank, "Piano Voices");
    EXPECT_EQ(names.voice, "untouched");
    EXPECT_TRUE(names.keys.empty());

    const NoteNames unknown = GetNoteNames(file, 1, 0);
    EXPECT_EQ(unknown.result, uint32_t{QZ_ERR_CWINS_NO_NAME});
    EXPECT_EQ(unknown.bank, "untouched");
}

// The expected result code and the bank, voice and key names that one call to the voice-and-key
// query returns.
struct VoiceNoteCase {
    int32_t bank, program, key;
    uint32_t result;
    const char* bankName;
    const char* voice;
    const char* keyName;
};

// The rows cover several edge cases. A key past 127 fails, but the bank and voice are still
// filled. An unnamed program reads as its number. Program -1 fails with an empty voice, and an
// unknown bank leaves all three names empty. Bank -128 and bank -256 answer from built-in tables.
// Percussion keys outside the named span read as numbers, and keys past 127 as empty.
TEST_P(InsQueries, OneVoiceAndKey) {
    Select(kStudioSynth);
    const VoiceNoteCase cases[] = {
        {127, 0, 36, 0, "Drum Kits", "Standard Kit", "Base Kick 1"},
        {127, 0, 38, 0, "Drum Kits", "Standard Kit", "Snare"},
        {127, 0, 128, QZ_ERR_CWINS_NO_NAME, "Drum Kits", "Standard Kit", ""},
        {127, 1, 60, 0, "Drum Kits", "1", "C5"},
        {127, 1, 200, 0, "Drum Kits", "1", ""},  // no note set: an empty key name, no error
        {0, -1, 5, QZ_ERR_CWINS_NO_NAME, "Piano Voices", "", ""},
        {99, 0, 0, QZ_ERR_CWINS_NO_NAME, "", "", ""},
        // The special banks, whatever the definition holds.
        {-128, 0, 60, 0, "General Midi", "Acoustic Grand", "C5"},
        {-128, 127, 0, 0, "General Midi", "Gunshot", "C0"},
        {-128, 128, -1, 0, "General Midi", "", ""},
        {-256, 0, 35, 0, "GM Percussion", "", "Bass Drum"},
        {-256, 0, 81, 0, "GM Percussion", "", "Open Triangle"},
        {-256, 0, 20, 0, "GM Percussion", "", "20"},
        {-256, 0, 82, 0, "GM Percussion", "", "82"},
        {-256, 0, 128, 0, "GM Percussion", "", ""},
    };
    for (const VoiceNoteCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.bank) + "/" + std::to_string(c.program) + "/" + std::to_string(c.key));
        const VoiceNote answer = BankVoiceNote(file, c.bank, c.program, c.key);
        EXPECT_EQ(answer.result, c.result);
        EXPECT_EQ(answer.bank, c.bankName);
        EXPECT_EQ(answer.voice, c.voice);
        EXPECT_EQ(answer.key, c.keyName);
    }
}

// Bare Synth names none of these banks, so every answer here comes from the built-in tables. The
// voice list labels both banks "General Midi", and each percussion voice reads the same. The
// note-name query labels both "General MIDI".
TEST_P(InsQueries, SpecialBanksListGeneralMidiNames) {
    Select(kBareSynth);
    const BankVoices gm = GetBankVoices(file, -128);
    EXPECT_EQ(gm.bank, "General Midi");
    ASSERT_EQ(gm.voices.size(), 128u);
    EXPECT_EQ(gm.voices[0], "Acoustic Grand");
    EXPECT_EQ(gm.voices[14], "Tubular Cells");
    EXPECT_EQ(gm.voices[127], "Gunshot");

    const BankVoices percussion = GetBankVoices(file, -256);
    EXPECT_EQ(percussion.bank, "General Midi");
    EXPECT_EQ(percussion.voices, std::vector<std::string>(128, "General Midi Percussion"));

    const NoteNames gmKeys = GetNoteNames(file, -128, 24);
    EXPECT_EQ(gmKeys.bank, "General MIDI");
    EXPECT_EQ(gmKeys.voice, "Acoustic Guitar(nylon)");
    EXPECT_EQ(gmKeys.keys[61], "Db5");

    const NoteNames drumKeys = GetNoteNames(file, -256, 0);
    EXPECT_EQ(drumKeys.bank, "General MIDI");
    EXPECT_EQ(drumKeys.voice, "GM Percussion");
    EXPECT_EQ(drumKeys.keys[34], "34");
    EXPECT_EQ(drumKeys.keys[35], "Bass Drum");
    EXPECT_EQ(drumKeys.keys[57], "Crash Cymbal 2");
    EXPECT_EQ(drumKeys.keys[81], "Open Triangle");

    // A program past 127 on a special bank still succeeds, with an empty voice.
    const NoteNames outOfRange = GetNoteNames(file, -128, 128);
    EXPECT_EQ(outOfRange.result, 0u);
    EXPECT_EQ(outOfRange.voice, "");
}

// Studio Controls names 7 twice and the first line wins, unlike patch names. 1 and 10 come from
// the base, and 12 falls back to its number. Out-of-range numbers fail, and the helper renders
// that failure as "<error 13>". Studio Synth's second "Control" line is not used.
TEST_P(InsQueries, ControllerNamesPreferTheSectionsFirstLineThenTheBase) {
    Select(kStudioSynth);
    EXPECT_EQ(ControllerName(file, 7), "Volume");
    EXPECT_EQ(ControllerName(file, 1), "Base Modulation");
    EXPECT_EQ(ControllerName(file, 10), "Base Pan");
    EXPECT_EQ(ControllerName(file, 11), "Expression");
    EXPECT_EQ(ControllerName(file, 12), "12");
    EXPECT_EQ(ControllerName(file, 128), "<error 13>");
    EXPECT_EQ(ControllerName(file, -1), "<error 13>");
    const std::vector<std::string> names = ControllerNames(file);
    ASSERT_EQ(names.size(), 128u);
    EXPECT_EQ(names[7], "Volume");
    EXPECT_EQ(names[0], "0");
}

// The list keeps own entries in file order, then the base's. A lookup takes the first listed
// match, so 0 gives "Bend Range" and 1 gives the base's name. An unlisted 3 gives an empty name
// rather than its number.
TEST_P(InsQueries, ParameterNamesListOwnEntriesBeforeTheBase) {
    Select(kStudioSynth);
    EXPECT_EQ(RpnNames(file),
              (std::vector<Numbered>{{0, "Bend Range"}, {2, "Coarse Tuning"}, {0, "Base Bend Range"}, {1, "Fine Tuning"}}));
    EXPECT_EQ(RpnName(file, 0), "Bend Range");
    EXPECT_EQ(RpnName(file, 1), "Fine Tuning");
    EXPECT_EQ(RpnName(file, 3), "");
    EXPECT_EQ(RpnName(file, -1), "<error 13>");
    EXPECT_EQ(NrpnNames(file), (std::vector<Numbered>{{136, "Vibrato Rate"}, {16383, "Top Parameter"}}));
    EXPECT_EQ(NrpnName(file, 16383), "Top Parameter");
}

// Bare Synth has no "Control", "RPN" or "NRPN" lines. Single lookups answer with the number, while
// the lists come back empty with the no-name code.
TEST_P(InsQueries, DefinitionWithoutNameSetsAnswersWithNumbers) {
    Select(kBareSynth);
    uint32_t result = 0;
    EXPECT_EQ(ControllerName(file, 7), "7");
    EXPECT_TRUE(ControllerNames(file, &result).empty());
    EXPECT_EQ(result, uint32_t{QZ_ERR_CWINS_NO_NAME});
    EXPECT_EQ(RpnName(file, 1), "1");
    EXPECT_EQ(NrpnName(file, 300), "300");
    EXPECT_TRUE(RpnNames(file, &result).empty());
    EXPECT_EQ(result, uint32_t{QZ_ERR_CWINS_NO_NAME});
    NrpnNames(file, &result);
    EXPECT_EQ(result, uint32_t{QZ_ERR_CWINS_NO_NAME});

    // A "Patch[" label that names no section keeps the number names.
    EXPECT_EQ(Banks(file), (std::vector<Numbered>{{3, "Nowhere"}}));
    const BankVoices voices = GetBankVoices(file, 3);
    EXPECT_EQ(voices.bank, "Nowhere");
    EXPECT_EQ(voices.voices[64], "64");
}

// Selecting replaces every answer: Bare Synth has no controller section and just one bank.
TEST_P(InsQueries, SelectingAnotherDefinitionReplacesTheAnswers) {
    Select(kStudioSynth);
    EXPECT_EQ(ControllerName(file, 7), "Volume");
    Select(kBareSynth);
    EXPECT_EQ(ControllerName(file, 7), "7");
    EXPECT_EQ(Banks(file).size(), 1u);
}

// Index 2 equals the definition count and -1 is negative, so both are refused, and the earlier
// selection still answers.
TEST_P(InsQueries, BadDefinitionIndexKeepsTheSelection) {
    Select(kStudioSynth);
    EXPECT_EQ(QZ_CWInsSetDef(file, 2), uint32_t{QZ_ERR_CWINS_DEF_INDEX});
    EXPECT_EQ(QZ_CWInsSetDef(file, -1), uint32_t{QZ_ERR_CWINS_DEF_INDEX});
    EXPECT_EQ(ControllerName(file, 7), "Volume");
}

// Every InsQueries test runs once per line end, with "Lf" or "CrLf" appended to its name.
INSTANTIATE_TEST_SUITE_P(LineEnds, InsQueries, ::testing::Values(LineEnd::Lf, LineEnd::CrLf),
                         [](const auto& info) { return info.param == LineEnd::Lf ? "Lf" : "CrLf"; });

// With a null handle, each entry point returns the uninitialized code and never writes the text
// output.
TEST(InsGuards, NullFileGivesUninitialized) {
    char* text = nullptr;
    int32_t count = 0;
    QZ_cwdef* defs = nullptr;
    QZ_cwbank* banks = nullptr;
    QZ_cwvoice* voices = nullptr;
    QZ_cwnote* notes = nullptr;
    QZ_cwcontroller* controllers = nullptr;
    QZ_cwrpn* rpns = nullptr;
    QZ_cwnrpn* nrpns = nullptr;
    const uint32_t results[] = {
        QZ_CWInsLoad(nullptr, "x.ins"),
        QZ_CWInsGetDefs(nullptr, &defs, &count),
        QZ_CWInsSetDef(nullptr, 0),
        QZ_CWInsGetBankVoiceNoteName(nullptr, 0, 0, 0, &text, &text, &text),
        QZ_CWInsGetNoteNames(nullptr, 0, 0, &text, &text, &notes),
        QZ_CWInsGetBanks(nullptr, &banks, &count),
        QZ_CWInsGetBankVoices(nullptr, 0, &text, &voices),
        QZ_CWInsGetControllerName(nullptr, 0, &text),
        QZ_CWInsGetControllerNames(nullptr, &controllers),
        QZ_CWInsGetRPNName(nullptr, 0, &text),
        QZ_CWInsGetRPNNames(nullptr, &rpns, &count),
        QZ_CWInsGetNRPNName(nullptr, 0, &text),
        QZ_CWInsGetNRPNNames(nullptr, &nrpns, &count),
    };
    for (uint32_t result : results) EXPECT_EQ(result, uint32_t{QZ_ERR_UNINITIALIZED});
    EXPECT_EQ(text, nullptr);
}

// The codes of every name query, for states in which none may answer.
std::vector<uint32_t> QueryResults(MIDIFile* file) {
    char* text = nullptr;
    int32_t count = 0;
    QZ_cwbank* banks = nullptr;
    QZ_cwvoice* voices = nullptr;
    QZ_cwnote* notes = nullptr;
    QZ_cwcontroller* controllers = nullptr;
    QZ_cwrpn* rpns = nullptr;
    QZ_cwnrpn* nrpns = nullptr;
    // Queries that take a bank use -128, which always has names, so only a guard can make them
    // fail.
    std::vector<uint32_t> results = {
        QZ_CWInsGetBankVoiceNoteName(file, -128, 0, 0, &text, &text, &text),
        QZ_CWInsGetNoteNames(file, -128, 0, &text, &text, &notes),
        QZ_CWInsGetBanks(file, &banks, &count),
        QZ_CWInsGetBankVoices(file, -128, &text, &voices),
        QZ_CWInsGetControllerName(file, 0, &text),
        QZ_CWInsGetControllerNames(file, &controllers),
        QZ_CWInsGetRPNName(file, 0, &text),
        QZ_CWInsGetRPNNames(file, &rpns, &count),
        QZ_CWInsGetNRPNName(file, 0, &text),
        QZ_CWInsGetNRPNNames(file, &nrpns, &count),
    };
    // A refused query must not write any text output.
    EXPECT_EQ(text, nullptr);
    return results;
}

// The missing-file check comes before the selection check. After a load, queries report no
// instrument until a definition is selected, while the definitions list already works.
TEST(InsGuards, QueriesNeedAFileThenADefinition) {
    kantibo::test::TempFolder folder;
    QzFile file;
    EXPECT_EQ(QueryResults(file), std::vector<uint32_t>(10, QZ_ERR_CWINS_FILE_MISSED));
    uint32_t result = 0;
    Definitions(file, &result);
    EXPECT_EQ(result, uint32_t{QZ_ERR_CWINS_FILE_MISSED});
    EXPECT_EQ(QZ_CWInsSetDef(file, 0), uint32_t{QZ_ERR_CWINS_FILE_MISSED});

    ASSERT_EQ(QZ_CWInsLoad(file, WriteIns(folder, kStudioIns).c_str()), 0u);
    EXPECT_EQ(QueryResults(file), std::vector<uint32_t>(10, QZ_ERR_CWINS_NO_INSTRUMENT));
    EXPECT_EQ(Definitions(file).size(), 2u);
}

// Reloading the same path succeeds but clears the selection, so the controller query fails. The
// failed load that follows drops the loaded file as well.
TEST(InsGuards, AnotherLoadDropsTheSelectionAndAFailedLoadTheFile) {
    kantibo::test::TempFolder folder;
    QzFile file;
    const std::string path = WriteIns(folder, kStudioIns);
    ASSERT_EQ(QZ_CWInsLoad(file, path.c_str()), 0u);
    ASSERT_EQ(QZ_CWInsSetDef(file, 0), 0u);
    ASSERT_EQ(QZ_CWInsLoad(file, path.c_str()), 0u);
    EXPECT_EQ(ControllerName(file, 7), "<error 38>");

    EXPECT_EQ(QZ_CWInsLoad(file, folder.file("missing.ins").c_str()), uint32_t{QZ_ERR_CWINSFILE_NOTFOUND});
    uint32_t result = 0;
    Definitions(file, &result);
    EXPECT_EQ(result, uint32_t{QZ_ERR_CWINS_FILE_MISSED});
}

// Listed records cut names to fixed fields: definition names to 79 characters, bank labels to 63
// and voice names to 63. The bank label from the voices query and the single voice name come back
// whole, even at 5000 characters.
TEST(InsRecords, NamesAreCutToTheirFieldsAndSingleNamesComeWhole) {
    kantibo::test::TempFolder folder;
    const std::string longDefinition(100, 'D');
    const std::string longLabel(70, 'L');
    const std::string longVoice(5000, 'V');
    QzFile file;
    ASSERT_EQ(QZ_CWInsLoad(file, WriteIns(folder, "[" + longLabel + "]\n0=" + longVoice +
                                                      "\n.Instrument Definitions\n[" + longDefinition +
                                                      "]\nPatch[1]=" + longLabel + "\n")
                                     .c_str()),
              0u);
    EXPECT_EQ(Definitions(file), std::vector<std::string>{longDefinition.substr(0, 79)});
    ASSERT_EQ(QZ_CWInsSetDef(file, 0), 0u);
    EXPECT_EQ(Banks(file), (std::vector<Numbered>{{1, longLabel.substr(0, 63)}}));
    const BankVoices voices = GetBankVoices(file, 1);
    EXPECT_EQ(voices.bank, longLabel);
    EXPECT_EQ(voices.voices[0], longVoice.substr(0, 63));
    EXPECT_EQ(BankVoiceNote(file, 1, 0, 0).voice, longVoice);
}

// Each call skips null output pointers and still returns 0.
TEST(InsRecords, NullOutArgumentsAreSkipped) {
    kantibo::test::TempFolder folder;
    QzFile file;
    ASSERT_EQ(QZ_CWInsLoad(file, WriteIns(folder, kStudioIns).c_str()), 0u);
    ASSERT_EQ(QZ_CWInsSetDef(file, 0), 0u);
    EXPECT_EQ(QZ_CWInsGetDefs(file, nullptr, nullptr), 0u);
    EXPECT_EQ(QZ_CWInsGetBankVoiceNoteName(file, 127, 0, 36, nullptr, nullptr, nullptr), 0u);
    EXPECT_EQ(QZ_CWInsGetNoteNames(file, 127, 0, nullptr, nullptr, nullptr), 0u);
    EXPECT_EQ(QZ_CWInsGetRPNNames(file, nullptr, nullptr), 0u);
}

}  // namespace
}  // namespace qz::test
