/*
 * Tests the RTF reader, which parses RTF text into a document of paragraphs and formatted runs
 * plus a colour table, or returns an error and no document. plainText flattens the document.
 * Snippets check which text survives, a larger sample checks that formatting ends with its group,
 * and unbalanced input must be refused. The shipped help documents must read with no RTF syntax
 * left in the text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "events/RtfReader.h"

namespace kantibo {
namespace {

struct SnippetCase {
    const char* name;
    const char* rtf;
    const char* plain;
};

class RtfSnippet : public ::testing::TestWithParam<SnippetCase> {};

// A missing document comes with an error text, which is streamed out when the assertion fails.
TEST_P(RtfSnippet, ShowsOnlyTheText) {
    const auto result = ReadRtf(GetParam().rtf);
    ASSERT_TRUE(result.document) << result.error;
    EXPECT_EQ(result.document->plainText(), GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfSnippet,
    ::testing::Values(
        SnippetCase{"Plain", R"({\rtf1\ansi Hello world})", "Hello world"},
        SnippetCase{"Paragraphs", R"({\rtf1 One\par Two\par\pard Three})", "One\nTwo\nThree"},
        SnippetCase{"LineBreakAndTab", R"({\rtf1 a\line b\tab c})", "a\nb\tc"},
        SnippetCase{"Escapes", R"({\rtf1 \{x\} and \\ and caf\'e9 \'80 5\'97})", "{x} and \\ and caf\xC3\xA9 \xE2\x82\xAC 5\xE2\x80\x94"},
        SnippetCase{"Unicode", R"({\rtf1 \u8364?5 \uc0\u915 x})", "\xE2\x82\xAC" "5 \xCE\x93x"},
        SnippetCase{"FontTableAndInfoLeftOut", R"({\rtf1{\fonttbl{\f0\fswiss Arial;}}{\info{\title T}}{\colortbl;\red1\green2\blue3;}Body})", "Body"},
        SnippetCase{"UnknownDestinationLeftOut", R"({\rtf1 a{\*\generator Writer 1.0;}b})", "ab"},
        SnippetCase{"UnknownControlWordsSkipped", R"({\rtf1\deff0\viewkind4\uc1\sa200\sl276\slmult1 Text\kerning12  here})", "Text here"},
        SnippetCase{"SpaceEndsAControlWordOnly", R"({\rtf1\b  two})", " two"},
        SnippetCase{"TrailingLineEnds", "{\\rtf1 x}\r\n", "x"}),
    [](const auto& info) { return std::string(info.param.name); });

// The colour table's empty first entry is the automatic colour. Closing a group restores the
// format from before it, so blue is back at the default 24 half-points. \plain returns every field
// to the default format.
TEST(RtfReader, FormattingFollowsTheGroups) {
    const auto result = ReadRtf(R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green0\blue255;}
plain {\b bold {\i both}} \ul under\ulnone  {\fs40\cf1 big red}\cf2 blue\plain  reset})");
    ASSERT_TRUE(result.document) << result.error;
    const auto& doc = *result.document;
    ASSERT_EQ(doc.colours.size(), 3u);
    EXPECT_TRUE(doc.colours[0].automatic);
    EXPECT_EQ(doc.colours[1], (RtfColour{255, 0, 0, false}));
    EXPECT_EQ(doc.colours[2], (RtfColour{0, 0, 255, false}));
    ASSERT_EQ(doc.paragraphs.size(), 1u);
    const auto& runs = doc.paragraphs[0].runs;
    auto runWith = [&](const std::string& text) -> const RtfRun& {
        for (const auto& run : runs)
            if (run.text.find(text) != std::string::npos) return run;
        ADD_FAILURE() << "no run holds " << text;
        return runs.front();
    };
    EXPECT_FALSE(runWith("plain").format.bold);
    EXPECT_TRUE(runWith("bold").format.bold);
    EXPECT_FALSE(runWith("bold").format.italic);
    EXPECT_TRUE(runWith("both").format.bold && runWith("both").format.italic);
    EXPECT_TRUE(runWith("under").format.underline);
    EXPECT_EQ(runWith("big red").format.halfPoints, 40);
    EXPECT_EQ(runWith("big red").format.colour, 1);
    EXPECT_FALSE(runWith("big red").format.underline);
    EXPECT_EQ(runWith("blue").format.colour, 2);
    EXPECT_EQ(runWith("blue").format.halfPoints, 24) << "the size ended with its group";
    EXPECT_EQ(runWith("reset").format, RtfFormat{});
}

// \qc centres paragraphs until \pard resets the paragraph properties.
TEST(RtfReader, CentredParagraphs) {
    const auto result = ReadRtf(R"({\rtf1\qc Title\par\pard Body\par})");
    ASSERT_TRUE(result.document);
    ASSERT_EQ(result.document->paragraphs.size(), 2u);
    EXPECT_TRUE(result.document->paragraphs[0].centred);
    EXPECT_FALSE(result.document->paragraphs[1].centred);
}

// Refused: empty or non-RTF text, unbalanced braces, text after the closing brace, and a backslash
// cut off at the end.
TEST(RtfReader, RefusesWhatIsNotABalancedDocument) {
    for (const char* text : {"", "plain text", R"({\rtf1 open {\b bold})", R"({\rtf1 closed}})",
                             R"({\rtf1 a} trailing)", R"(}{\rtf1 a})", "{\\rtf1 cut \\"}) {
        const auto result = ReadRtf(text);
        EXPECT_FALSE(result.document) << text;
        EXPECT_FALSE(result.error.empty()) << text;
    }
}

// KANTIBO_TEST_DATA names the folder, and data is used when it is unset. A file that cannot be
// opened yields an empty string.
std::string ShippedDocument(const std::string& name) {
    const char* folder = std::getenv("KANTIBO_TEST_DATA");
    std::ifstream in(std::string(folder ? folder : "data") + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Backslashes or braces in the plain text would mean that syntax leaked through.
TEST(RtfReader, TheShippedDocumentsReadWithNoControlWordShowing) {
    for (const char* name : {"Kantibo.rtf", "QuickStartGuide.rtf"}) {
        SCOPED_TRACE(name);
        const std::string rtf = ShippedDocument(name);
        ASSERT_FALSE(rtf.empty());
        const auto result = ReadRtf(rtf);
        ASSERT_TRUE(result.document) << result.error;
        const std::string plain = result.document->plainText();
        EXPECT_GT(plain.size(), 1000u);
        EXPECT_EQ(plain.find('\\'), std::string::npos);
        EXPECT_EQ(plain.find('{'), std::string::npos);
        EXPECT_EQ(plain.find('}'), std::string::npos);
        EXPECT_NE(plain.find("Kantibo"), std::string::npos);
    }
}

}  // namespace
}  // namespace kantibo
