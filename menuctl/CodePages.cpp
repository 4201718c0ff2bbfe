/*
 * Converts between QString and the bytes of a Windows code page. Code pages 0 and 1252 go through
 * a 256-entry table built once with iconv, so each byte maps to one character and back. Other code
 * pages open an iconv descriptor on each call, named "CP" plus the number. Encoding converts one
 * character or surrogate pair at a time, so an unmappable one costs a single replacement byte;
 * decoding converts the whole array and falls back to Latin-1 on any failure.
 */
#include "CodePages.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace torvane {

namespace {

std::string IconvName(int codePage)
{
    if (codePage == 0) {
        codePage = kSystemAnsiCodePage;
    }
    return "CP" + std::to_string(codePage);
}

struct IconvCloser {
    // The deleter lets IconvHandle close the descriptor on every return path.
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

IconvHandle Open(const std::string& to, const std::string& from)
{
    iconv_t cd = iconv_open(to.c_str(), from.c_str());
    // iconv_open reports failure with (iconv_t)-1, not null; this turns it into an empty handle
    // that callers can test.
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return nullptr;
    }
    return IconvHandle(cd);
}

// Converts one run of input whole; false when any byte cannot be taken.
bool Convert(void* cd, const char* in, size_t inLength, QByteArray& out)
{
    // Resets the conversion state, so shift state left by an earlier run on the same descriptor
    // does not carry over.
    iconv(static_cast<iconv_t>(cd), nullptr, nullptr, nullptr, nullptr);
    // The buffer allows four output bytes per input byte plus 16; a run needing more makes iconv
    // fail with E2BIG, and the run counts as not taken.
    std::string buffer(inLength * 4 + 16, '\0');
    char* inPtr = const_cast<char*>(in);
    char* outPtr = buffer.data();
    size_t inLeft = inLength;
    size_t outLeft = buffer.size();
    if (iconv(static_cast<iconv_t>(cd), &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
        return false;
    }
    // The flush call writes any closing shift sequence the target needs before the bytes are
    // appended.
    if (iconv(static_cast<iconv_t>(cd), nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
        return false;
    }
    out.append(buffer.data(), static_cast<qsizetype>(buffer.size() - outLeft));
    return true;
}

// Windows-1252 as a table: the five bytes it leaves undefined pass through
// as the control characters of the same number, as the system does, so a
// caption's bytes survive the round trip whole.
const std::array<char16_t, 256>& Ansi1252()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        IconvHandle cd = Open("UTF-16LE", "CP1252");
        for (int b = 0; b < 256; ++b) {
            // Each byte starts as the code point of the same number, so bytes iconv rejects, or a
            // missing descriptor, keep that identity mapping.
            t[static_cast<size_t>(b)] = static_cast<char16_t>(b);
            const char in = static_cast<char>(b);
            QByteArray out;
            if (cd && Convert(cd.get(), &in, 1, out) && out.size() == 2) {
                // The two UTF-16LE bytes are joined low byte first: 0x41 then 0x00 give U+0041.
                t[static_cast<size_t>(b)] = static_cast<char16_t>(static_cast<unsigned char>(out[0]) |
                                                                  (static_cast<unsigned char>(out[1]) << 8));
            }
        }
        return t;
    }();
    return table;
}

bool IsAnsi1252(int codePage)
{
    return codePage == 0 || codePage == 1252;
}

}  // namespace

QByteArray EncodeToCodePage(const QString& text, int codePage, char replacement)
{
    QByteArray out;
    if (IsAnsi1252(codePage)) {
        const auto& table = Ansi1252();
        for (QChar ch : text) {
            // Encoding searches the table linearly; a character found at index n becomes byte n,
            // and the first match wins.
            const auto it = std::find(table.begin(), table.end(), ch.unicode());
            out.append(it == table.end() ? replacement : static_cast<char>(it - table.begin()));
        }
        return out;
    }
    IconvHandle cd = Open(IconvName(codePage), "UTF-16LE");
    if (!cd) {
        // Without a descriptor, each UTF-16 unit becomes one replacement byte, so the output
        // length equals text.size().
        return QByteArray(text.size(), replacement);
    }
    // Character by character, so one that the code page lacks costs only
    // itself; surrogate pairs travel together.
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate takes the next unit along; a lone one at the end is sent alone.
        qsizetype units = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QString piece = text.mid(i, units);
        const char* data = reinterpret_cast<const char*>(piece.utf16());
        if (!Convert(cd.get(), data, static_cast<size_t>(units) * 2, out)) {
            out.append(replacement);
        }
        // Together with the loop's ++i, this steps past the low surrogate already converted.
        i += units - 1;
    }
    return out;
}

QString DecodeFromCodePage(const QByteArray& bytes, int codePage)
{
    if (IsAnsi1252(codePage)) {
        const auto& table = Ansi1252();
        QString text;
        text.reserve(bytes.size());
        for (char b : bytes) {
            text.append(QChar(table[static_cast<unsigned char>(b)]));
        }
        return text;
    }
    IconvHandle cd = Open("UTF-16LE", IconvName(codePage));
    QByteArray utf16;
    if (!cd || !Convert(cd.get(), bytes.constData(), static_cast<size_t>(bytes.size()), utf16)) {
        // A single bad byte is enough to decode the whole array as Latin-1 instead.
        return QString::fromLatin1(bytes);
    }
    // Half the byte count gives the number of UTF-16 units.
    return QString(reinterpret_cast<const QChar*>(utf16.constData()), utf16.size() / 2);
}

}  // namespace torvane
