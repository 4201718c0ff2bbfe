/*
 * Turns rich text into a QTextDocument. ReadRtf parses the bytes, then LoadRtfText rebuilds the
 * document paragraph by paragraph, inserting each run with a character format that CharFormat
 * builds from the run's flags and the colour table. LoadRtfFile reads the file's bytes and hands
 * them on. Both report failure as a non-empty message and success as an empty string.
 */
#include "events/windows/RtfTextDocument.h"

#include <QColor>
#include <QFile>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "events/RtfReader.h"
#include "foundation/FileIo.h"

namespace kantibo {
namespace {

// Sizes arrive in half-points, so 24 becomes 12 pt. Colour index 0, any index past the table's end
// and an automatic entry all leave the foreground unset, so the run keeps the document's default
// colour.
QTextCharFormat CharFormat(const RtfFormat& format, const std::vector<RtfColour>& colours) {
    QTextCharFormat chars;
    chars.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    chars.setFontItalic(format.italic);
    chars.setFontUnderline(format.underline);
    chars.setFontPointSize(format.halfPoints / 2.0);
    if (format.colour > 0 && static_cast<size_t>(format.colour) < colours.size()) {
        const RtfColour& colour = colours[static_cast<size_t>(format.colour)];
        if (!colour.automatic) chars.setForeground(QColor(colour.red, colour.green, colour.blue));
    }
    return chars;
}

}  // namespace

QString LoadRtfText(const QByteArray& text, QTextDocument& document) {
    const RtfReadResult result = ReadRtf(std::string_view(text.constData(), static_cast<size_t>(text.size())));
    // The parse result is checked before clear(), so a failed read leaves the document untouched.
    if (!result.document) return QString::fromStdString(result.error);
    document.clear();
    QTextCursor cursor(&document);
    bool first = true;
    for (const RtfParagraph& paragraph : result.document->paragraphs) {
        QTextBlockFormat block;
        block.setAlignment(paragraph.centred ? Qt::AlignHCenter : Qt::AlignLeft);
        // After clear() the document already holds one empty block. The first paragraph reuses it
        // so the text does not begin with a blank line.
        if (first) cursor.setBlockFormat(block);
        else cursor.insertBlock(block);
        first = false;
        for (const RtfRun& run : paragraph.runs) {
            QString piece = QString::fromUtf8(run.text.data(), static_cast<qsizetype>(run.text.size()));
            // A line separator breaks the line inside the same paragraph and keeps its alignment,
            // whereas an inserted newline would start a new block.
            piece.replace(QChar('\n'), QChar(QChar::LineSeparator));
            cursor.insertText(piece, CharFormat(run.format, result.document->colours));
        }
    }
    return {};
}

QString LoadRtfFile(const QString& path, QTextDocument& document) {
    // Read as every other file is, so a pipe in the document's place is
    // refused instead of waited on.
    std::vector<uint8_t> bytes;
    try {
        bytes = ReadWholeFile(QFile::encodeName(path).toStdString());
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    }
    return LoadRtfText(QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())),
                       document);
}

}  // namespace kantibo
