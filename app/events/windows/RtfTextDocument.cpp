#include "events/windows/RtfTextDocument.h"

#include <QColor>
#include <QFile>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "events/RtfReader.h"

namespace kantibo {
namespace {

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
    if (!result.document) return QString::fromStdString(result.error);
    document.clear();
    QTextCursor cursor(&document);
    bool first = true;
    for (const RtfParagraph& paragraph : result.document->paragraphs) {
        QTextBlockFormat block;
        block.setAlignment(paragraph.centred ? Qt::AlignHCenter : Qt::AlignLeft);
        if (first) cursor.setBlockFormat(block);
        else cursor.insertBlock(block);
        first = false;
        for (const RtfRun& run : paragraph.runs) {
            QString piece = QString::fromUtf8(run.text.data(), static_cast<qsizetype>(run.text.size()));
            piece.replace(QChar('\n'), QChar(QChar::LineSeparator));
            cursor.insertText(piece, CharFormat(run.format, result.document->colours));
        }
    }
    return {};
}

QString LoadRtfFile(const QString& path, QTextDocument& document) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return file.errorString();
    return LoadRtfText(file.readAll(), document);
}

}  // namespace kantibo
