#pragma once

// A reader for the rich-text subset the help documents are written in:
// groups, paragraphs (\par, \pard, \qc, \ql), line breaks (\line), tabs,
// bold, italic and underline (\b \i \ul, with 0 or \ulnone to end them),
// font size in half points (\fs), the colour table and colours (\cf),
// \plain, escaped characters (\\ \{ \}), \'hh in Windows-1252 and \uN with
// its one-character fallback. Every other control word is skipped, and
// the groups of the font table, style sheet, information block and any
// {\* ...} destination are left out whole; nothing of them is shown.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kantibo {

struct RtfColour {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool automatic = true;  // the colour table's empty first entry
    bool operator==(const RtfColour&) const = default;
};

struct RtfFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 24;  // 12 points
    int colour = 0;       // index into the colour table; 0 is automatic
    bool operator==(const RtfFormat&) const = default;
};

struct RtfRun {
    std::string text;  // UTF-8; "\n" for a line break inside the paragraph, "\t" for a tab
    RtfFormat format;
};

struct RtfParagraph {
    std::vector<RtfRun> runs;
    bool centred = false;
    std::string plainText() const;
};

struct RtfDocument {
    std::vector<RtfParagraph> paragraphs;
    std::vector<RtfColour> colours;
    std::string plainText() const;  // paragraphs joined by "\n"
};

struct RtfReadResult {
    std::optional<RtfDocument> document;
    std::string error;  // why the text is not a document we can read
};

// Reads a document; a text that does not start with "{\rtf", or whose
// braces do not balance, gives no document and says why.
RtfReadResult ReadRtf(std::string_view text);

// One Windows-1252 character as UTF-8.
std::string Windows1252ToUtf8(uint8_t byte);

}  // namespace kantibo
