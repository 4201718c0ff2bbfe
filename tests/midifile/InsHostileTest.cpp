// Damaged and hostile instrument definition files: every one loads or is
// refused with its code, and selecting and querying never recurses without
// end, reads out of bounds or takes exponential time.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "InsTestSupport.h"
#include "QZ_midifile.h"
#include "QzTestSupport.h"

namespace qz::test {
namespace {

using namespace std::string_literals;

class InsHostile : public ::testing::Test {
protected:
    // Each test writes its text to a file in the temporary folder, loads it into file and selects
    // definition 0 before any query.
    void LoadAndSelect(const std::string& text) {
        ASSERT_EQ(QZ_CWInsLoad(file, WriteIns(folder, text).c_str()), 0u);
        ASSERT_EQ(QZ_CWInsSetDef(file, 0), 0u);
    }

    kantibo::test::TempFolder folder;
    QzFile file;
};

// The chain A→B→C→A stops when it meets A again: voice 0 keeps A's own A0 rather than B0, voice 1
// comes from B, voice 2 from C, and voice 3, named nowhere, shows its number; Self, based on
// itself, stops at once with its own name.
TEST_F(InsHostile, CyclicBasesEndWithTheNamesMetBeforeTheCycle) {
    LoadAndSelect("[Self]\nBasedOn=Self\n0=Self0\n"
                  "[A]\n0=A0\nBasedOn=B\n[B]\n0=B0\n1=B1\nBasedOn=C\n[C]\n2=C2\nBasedOn=A\n"
                  "[Keys A]\n1=a\nBasedOn=Keys B\n[Keys B]\n2=b\nBasedOn=Keys A\n1=bb\n"
                  ".Instrument Definitions\n[Synth]\nPatch[0]=A\nPatch[1]=Self\nPatch[2]=B\nKey[0,0]=Keys A\n"
                  "Control=A\nRPN=A\nNRPN=Self\n");
    const BankVoices a = GetBankVoices(file, 0);
    EXPECT_EQ((std::vector<std::string>{a.voices[0], a.voices[1], a.voices[2], a.voices[3]}),
              (std::vector<std::string>{"A0", "B1", "C2", "3"}));
    EXPECT_EQ(GetBankVoices(file, 1).voices[0], "Self0");
    // Entered at B, the cycle gives B's names first.
    const BankVoices b = GetBankVoices(file, 2);
    EXPECT_EQ((std::vector<std::string>{b.voices[0], b.voices[1], b.voices[2]}),
              (std::vector<std::string>{"B0", "B1", "C2"}));

    // For key names a base is read where its line stands: Keys A sets 1=a, its base Keys B adds
    // 2=b and stops at the cycle back to Keys A, then Keys B's last line overwrites key 1 with bb.
    const NoteNames keys = GetNoteNames(file, 0, 0);
    EXPECT_EQ(keys.keys[1], "bb");
    EXPECT_EQ(keys.keys[2], "b");

    EXPECT_EQ(ControllerName(file, 0), "A0");
    EXPECT_EQ(ControllerName(file, 1), "B1");
    EXPECT_EQ(ControllerName(file, 2), "C2");
    // The RPN list keeps each entry met along the chain in order, so number 0 appears twice, once
    // from A and once from B.
    EXPECT_EQ(RpnNames(file), (std::vector<Numbered>{{0, "A0"}, {0, "B0"}, {1, "B1"}, {2, "C2"}}));
    EXPECT_EQ(NrpnNames(file), (std::vector<Numbered>{{0, "Self0"}}));
}

// Each of the 3000 sections is based on the next, and the names of the last one must reach S0 in
// all four uses: patches, key names, controllers and RPN.
TEST_F(InsHostile, LongInheritanceChainsNeedNoDeepStack) {
    constexpr int kDepth = 3000;
    std::string text;
    for (int level = 0; level < kDepth; ++level)
        text += "[S" + std::to_string(level) + "]\nBasedOn=S" + std::to_string(level + 1) + "\n";
    text += "[S" + std::to_string(kDepth) + "]\n0=Deepest\n36=Deep Kick\n";
    text += "[Kit]\n0=Kit\n.Instrument Definitions\n[Synth]\nPatch[0]=S0\nPatch[1]=Kit\nKey[1,0]=S0\n"
            "Control=S0\nRPN=S0\n";
    LoadAndSelect(text);
    EXPECT_EQ(GetBankVoices(file, 0).voices[0], "Deepest");
    EXPECT_EQ(GetNoteNames(file, 1, 0).keys[36], "Deep Kick");
    EXPECT_EQ(ControllerName(file, 36), "Deep Kick");
    EXPECT_EQ(RpnName(file, 0), "Deepest");
}

TEST_F(InsHostile, RepeatedNoteBasesAreReadOncePerSection) {
    // Each level names the next twice: read naively, 2^40 section reads.
    constexpr int kLevels = 40;
    std::string text;
    for (int level = 0; level < kLevels; ++level) {
        const std::string next = "N" + std::to_string(level + 1);
        text += "[N" + std::to_string(level) + "]\nBasedOn=" + next + "\n" + std::to_string(level) +
                "=Level\nBasedOn=" + next + "\n";
    }
    text += "[N" + std::to_string(kLevels) + "]\n0=Bottom\n";
    text += "[Kit]\n0=Kit\n.Instrument Definitions\n[Synth]\nPatch[0]=Kit\nKey[0,0]=N0\n";
    LoadAndSelect(text);
    const NoteNames keys = GetNoteNames(file, 0, 0);
    EXPECT_EQ(keys.keys[0], "Bottom");  // the second base read overwrites level 0's own line
    // Level 5's own line survives because no section below it names key 5.
    EXPECT_EQ(keys.keys[5], "Level");
}

// The 500 banks enter one 500-section chain at every depth; bank 250 reaches C500 after 250 steps
// and takes its voice 7.
TEST_F(InsHostile, ManyBanksOfOneLongChainStayCheap) {
    std::string text;
    for (int level = 0; level < 500; ++level)
        text += "[C" + std::to_string(level) + "]\nBasedOn=C" + std::to_string(level + 1) + "\n";
    text += "[C500]\n7=Bottom\n.Instrument Definitions\n[Synth]\n";
    for (int bank = 0; bank < 500; ++bank) text += "Patch[" + std::to_string(bank) + "]=C" + std::to_string(bank) + "\n";
    LoadAndSelect(text);
    EXPECT_EQ(Banks(file).size(), 500u);
    EXPECT_EQ(GetBankVoices(file, 250).voices[7], "Bottom");
}

TEST_F(InsHostile, LongLinesAreReadWholeAndSplitNothing) {
    // A reader of fixed-size lines would take the tail of this line for a label.
    const std::string longComment = "; " + std::string(300, 'x') + "[Fake]";
    const std::string longName(100000, 'n');
    LoadAndSelect("[Voices]\n0=" + longName + "\n" + longComment + "\n1=After\n.Instrument Definitions\n" +
                  longComment + "\n[Synth]\nPatch[0]=Voices\n" + longComment + "\nControl=Voices\n");
    // The only definition is Synth, so none of the three long comment lines opened a Fake section,
    // and the 100000-character voice name comes back whole.
    EXPECT_EQ(Definitions(file), std::vector<std::string>{"Synth"});
    EXPECT_EQ(BankVoiceNote(file, 0, 0, 0).voice, longName);
    EXPECT_EQ(GetBankVoices(file, 0).voices[1], "After");
    EXPECT_EQ(ControllerName(file, 1), "After");
}

TEST_F(InsHostile, CarriageReturnsOnlyEndLinesBeforeALineFeed) {
    // A lone carriage return stays inside the name ("A\rB"); one followed by a line feed ends the
    // line, just as a bare line feed does.
    LoadAndSelect("[Voices]\r\n0=A\rB\r\n1=Mixed\n.Instrument Definitions\r\n[Synth]\nPatch[0]=Voices\r\n");
    const BankVoices voices = GetBankVoices(file, 0);
    EXPECT_EQ(voices.bank, "Voices");
    EXPECT_EQ(voices.voices[0], "A\rB");
    EXPECT_EQ(voices.voices[1], "Mixed");
}

TEST_F(InsHostile, ZeroBytesInNamesAreCutAtTheTerminator) {
    // The s suffix builds a std::string that keeps the embedded zero byte, and the name is cut
    // there, giving "Pi".
    LoadAndSelect("[Voices]\n0=Pi\0ano\n.Instrument Definitions\n[Synth]\nPatch[0]=Voices\n"s);
    EXPECT_EQ(GetBankVoices(file, 0).voices[0], "Pi");
}

// Random damage to a valid file: every result is a defined code, and every
// query of every definition answers without fault.
TEST_F(InsHostile, RandomlyDamagedFilesLoadOrAreRefused) {
    // The valid text already holds cycles (V and W are based on each other, K on itself) and a
    // second definition, T, so the damage can keep those cycles or break them.
    const std::string valid =
        "[V]\n0=Piano\nBasedOn=W\n[W]\n1=Organ\nBasedOn=V\n[K]\n36=Kick\nBasedOn=K\n[C]\n7=Volume\n"
        ".Instrument Definitions\n[S]\nControl=C\nRPN=C\nNRPN=K\nPatch[0]=V\nKey[0,0]=K\nPatch[1]=W\n[T]\nPatch[9]=K\n";
    const std::string alphabet = "[]=,*0123456789\n\r.BasedOnPatchKeyControlRPN ";
    // The fixed seed gives the same damage in every round on each run, and SCOPED_TRACE prints the
    // damaged text of any round that fails.
    std::mt19937 random(20240501);
    for (int round = 0; round < 150; ++round) {
        std::string text = valid;
        const int edits = 1 + static_cast<int>(random() % 12);
        for (int edit = 0; edit < edits; ++edit) {
            // at may equal the text's size, so an insertion can append, while erasing and
            // overwriting check the bounds first; an overwrite can use any byte value, zero and
            // high bytes included.
            const size_t at = random() % (text.size() + 1);
            switch (random() % 3) {
            case 0: text.insert(at, 1, alphabet[random() % alphabet.size()]); break;
            case 1: if (at < text.size()) text.erase(at, 1); break;
            default: if (at < text.size()) text[at] = static_cast<char>(random() % 256); break;
            }
        }
        SCOPED_TRACE(text);
        QzFile damaged;
        const uint32_t loaded = QZ_CWInsLoad(damaged, WriteIns(folder, text).c_str());
        // Loading may only succeed or fail with QZ_ERR_CWINSFILE; any other code fails the round.
        ASSERT_TRUE(loaded == 0 || loaded == QZ_ERR_CWINSFILE) << loaded;
        if (loaded != 0) continue;
        const size_t count = Definitions(damaged).size();
        for (size_t index = 0; index < count; ++index) {
            ASSERT_EQ(QZ_CWInsSetDef(damaged, static_cast<int32_t>(index)), 0u);
            for (const Numbered& bank : Banks(damaged)) {
                EXPECT_EQ(GetBankVoices(damaged, bank.number).result, 0u);
                EXPECT_EQ(GetNoteNames(damaged, bank.number, 0).result, 0u);
                EXPECT_EQ(BankVoiceNote(damaged, bank.number, 0, 36).result, 0u);
            }
            // These results are not checked: each call only has to return, for every definition.
            ControllerNames(damaged);
            ControllerName(damaged, 7);
            RpnNames(damaged);
            NrpnName(damaged, 36);
        }
    }
}

}  // namespace
}  // namespace qz::test
