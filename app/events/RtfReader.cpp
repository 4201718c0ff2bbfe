#include "events/RtfReader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace kantibo {
namespace {

// Windows-1252 0x80..0x9F; 0 marks the five unassigned codes.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Encodes one code point as UTF-8 in one to four bytes, chosen by its range: 0xA0 gives C2 A0, and
// 0x2014 gives E2 80 94.
std::string Utf8(char32_t code) {
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Formatting and mode of one brace group. The run loop copies it onto a stack at '{' and restores
// it at '}', so a change made inside a group ends with that group.
struct GroupState {
    RtfFormat format;
    bool skipped = false;     // a destination whose text is not shown
    bool colourTable = false;
    int unicodeSkip = 1;      // fallback characters after \uN
};

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    RtfReadResult run() {
        if (text_.substr(0, 5) != "{\\rtf") return {std::nullopt, "The text is not rich text."};
        document_.paragraphs.emplace_back();
        std::vector<GroupState> stack;
        GroupState state;
        size_t pendingSkip = 0;
        // Set once the outermost group closes; after that only whitespace and NUL bytes may
        // follow.
        bool ended = false;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (ended) {
                if (!std::isspace(static_cast<unsigned char>(c)) && c != '\0')
                    return {std::nullopt, "Text follows the end of the document."};
                ++pos_;
                continue;
            }
            if (c == '{') {
                stack.push_back(state);
                // A nested group inside the colour table does not count as part of it.
                state.colourTable = false;
                ++pos_;
                // A group that opens with \* is skipped whole, together with its nested groups,
                // which copy this state. The \* itself then passes as an unhandled control symbol.
                if (text_.substr(pos_, 2) == "\\*") state.skipped = true;
                continue;
            }
            if (c == '}') {
                if (stack.empty()) return {std::nullopt, "A closing brace has no opening brace."};
                state = stack.back();
                stack.pop_back();
                ++pos_;
                if (stack.empty()) ended = true;
                continue;
            }
            if (c == '\\') {
                ++pos_;
                if (pos_ >= text_.size()) break;
                const char next = text_[pos_];
                if (next == '\'') {
                    const int high = pos_ + 1 < text_.size() ? HexDigit(text_[pos_ + 1]) : -1;
                    const int low = pos_ + 2 < text_.size() ? HexDigit(text_[pos_ + 2]) : -1;
                    // Steps over the quote and both hex digits whether or not they are valid; an
                    // invalid pair adds nothing.
                    pos_ += 3;
                    if (high < 0 || low < 0) continue;
                    if (pendingSkip > 0) {
                        --pendingSkip;
                        continue;
                    }
                    // The two digits form the byte, high digit first, so \'e9 gives 14 x 16 + 9 =
                    // 233, which is then read as Windows-1252.
                    addText(state, Windows1252ToUtf8(static_cast<uint8_t>(high * 16 + low)));
                    continue;
                }
                // A control symbol is a backslash and one non-letter, both consumed here; a symbol
                // not listed below adds nothing.
                if (!std::isalpha(static_cast<unsigned char>(next))) {
                    ++pos_;
                    if (next == '\\' || next == '{' || next == '}') {
                        if (pendingSkip > 0) --pendingSkip;
                        else addText(state, std::string(1, next));
                    } else if (next == '~') {
                        addText(state, Utf8(0xA0));
                    } else if (next == '-' || next == '_') {
                        // optional and non-breaking hyphens: the plain hyphen for the latter
                        if (next == '_') addText(state, "-");
                    } else if (next == '\n' || next == '\r') {
                        // A backslash before a raw line break starts a new paragraph, just as \par
                        // does.
                        newParagraph(state);
                    }
                    continue;
                }
                std::string word;
                while (pos_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[pos_]))) word += text_[pos_++];
                std::optional<int> parameter;
                const size_t numberStart = pos_;
                // An optional parameter is a minus sign or digits right after the word. A lone
                // "-", or a number too large for int, makes from_chars fail and leaves the
                // parameter empty.
                if (pos_ < text_.size() && (text_[pos_] == '-' || std::isdigit(static_cast<unsigned char>(text_[pos_])))) {
                    ++pos_;
                    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
                    int value = 0;
                    auto parsed = std::from_chars(text_.data() + numberStart, text_.data() + pos_, value);
                    if (parsed.ec == std::errc()) parameter = value;
                }
                if (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
                controlWord(word, parameter, state, pendingSkip);
                continue;
            }
            ++pos_;
            // Raw line breaks only lay out the source text and do not use up a pending fallback
            // character.
            if (c == '\r' || c == '\n') continue;
            if (pendingSkip > 0) {
                --pendingSkip;
                continue;
            }
            if (state.colourTable) {
                // In the colour table each semicolon closes one entry, and any other character
                // there is dropped.
                if (c == ';') finishColour();
                continue;
            }
            addText(state, Windows1252ToUtf8(static_cast<uint8_t>(c)));
        }
        if (!stack.empty() || !ended) return {std::nullopt, "The braces of the document do not balance."};
        // Drops trailing empty paragraphs but keeps at least one, so a document with no text still
        // has a paragraph.
        while (document_.paragraphs.size() > 1 && document_.paragraphs.back().runs.empty())
            document_.paragraphs.pop_back();
        // Makes sure colour index 0 exists even when the document has no colour table.
        if (document_.colours.empty()) document_.colours.push_back(RtfColour{});
        return {std::move(document_), {}};
    }

private:
    // Merges new text into the previous run when the formats are equal, so "{\b a}{\b b}" gives
    // one bold run "ab". Text inside a skipped group or the colour table is dropped.
    void addText(const GroupState& state, const std::string& text) {
        if (state.skipped || state.colourTable || text.empty()) return;
        auto& runs = document_.paragraphs.back().runs;
        if (!runs.empty() && runs.back().format == state.format) runs.back().text += text;
        else runs.push_back({text, state.format});
    }

    // The new paragraph keeps the alignment of the one before it, so \qc lasts until \pard or \ql.
    void newParagraph(const GroupState& state) {
        if (state.skipped) return;
        RtfParagraph next;
        next.centred = document_.paragraphs.back().centred;
        document_.paragraphs.push_back(next);
    }

    // Stores the colour built from \red, \green and \blue, then resets it. An entry with no colour
    // words, such as the table's leading ";", therefore stays automatic.
    void finishColour() {
        document_.colours.push_back(colour_);
        colour_ = RtfColour{};
    }

    void controlWord(const std::string& word, std::optional<int> parameter, GroupState& state, size_t& pendingSkip) {
        // A toggle is on unless its parameter is 0: \b and \b1 turn bold on, and \b0 turns it off.
        const bool on = !parameter || *parameter != 0;
        if (word == "fonttbl" || word == "stylesheet" || word == "info" || word == "pict" || word == "header" ||
            word == "footer" || word == "listtable" || word == "listoverridetable") {
            state.skipped = true;
        } else if (word == "colortbl") {
            state.colourTable = true;
        } else if (word == "red" || word == "green" || word == "blue") {
            const int value = std::clamp(parameter.value_or(0), 0, 255);
            colour_.automatic = false;
            (word == "red" ? colour_.red : word == "green" ? colour_.green : colour_.blue) = value;
        } else if (word == "par") {
            newParagraph(state);
        } else if (word == "pard") {
            if (!state.skipped) document_.paragraphs.back().centred = false;
        } else if (word == "qc") {
            if (!state.skipped) document_.paragraphs.back().centred = true;
        } else if (word == "ql") {
            if (!state.skipped) document_.paragraphs.back().centred = false;
        } else if (word == "line") {
            addText(state, "\n");
        } else if (word == "tab") {
            addText(state, "\t");
        } else if (word == "b") {
            state.format.bold = on;
        } else if (word == "i") {
            state.format.italic = on;
        } else if (word == "ul") {
            state.format.underline = on;
        } else if (word == "ulnone") {
            state.format.underline = false;
        } else if (word == "fs") {
            // A size outside 1 to 400 half points, or a missing parameter, leaves the size as it
            // was.
            if (parameter && *parameter > 0 && *parameter <= 400) state.format.halfPoints = *parameter;
        } else if (word == "cf") {
            state.format.colour = std::max(0, parameter.value_or(0));
        } else if (word == "plain") {
            state.format = RtfFormat{};
        } else if (word == "uc") {
            state.unicodeSkip = std::max(0, parameter.value_or(1));
        } else if (word == "u") {
            if (parameter) {
                const int value = *parameter < 0 ? *parameter + 65536 : *parameter;
                if (value > 0 && (value < 0xD800 || value > 0xDFFF)) addText(state, Utf8(static_cast<char32_t>(value)));
                pendingSkip = static_cast<size_t>(state.unicodeSkip);
            }
        } else if (word == "emdash") {
            addText(state, Utf8(0x2014));
        } else if (word == "endash") {
            addText(state, Utf8(0x2013));
        } else if (word == "bullet") {
            addText(state, Utf8(0x2022));
        } else if (word == "lquote" || word == "rquote") {
            addText(state, Utf8(word == "lquote" ? 0x2018 : 0x2019));
        } else if (word == "ldblquote" || word == "rdblquote") {
            addText(state, Utf8(word == "ldblquote" ? 0x201C : 0x201D));
        }
        // Any other control word changes nothing and shows nothing.
    }

    std::string_view text_;
    size_t pos_ = 0;
    RtfDocument document_;
    RtfColour colour_;
};

}  // namespace

// Bytes 0x80 to 0x9F go through the table, where zero entries give an empty string. Every other
// byte becomes the code point of the same value.
std::string Windows1252ToUtf8(uint8_t byte) {
    if (byte >= 0x80 && byte < 0xA0) {
        const char32_t code = kHighControls[byte - 0x80];
        return code ? Utf8(code) : std::string();
    }
    return Utf8(byte);
}

std::string RtfParagraph::plainText() const {
    std::string text;
    for (const auto& run : runs) text += run.text;
    return text;
}

// Paragraphs are joined by "\n", the same character a \line run holds, so both break the plain
// text alike.
std::string RtfDocument::plainText() const {
    std::string text;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        if (i) text += "\n";
        text += paragraphs[i].plainText();
    }
    return text;
}

RtfReadResult ReadRtf(std::string_view text) { return Reader(text).run(); }

}  // namespace kantibo
