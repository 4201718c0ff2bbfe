#pragma once

#include <QString>

class QTextDocument;

namespace kantibo {

// Reads a rich-text file into the document (the document is replaced). On
// failure the document is left as it was and the reason comes back; an
// empty result means success.
QString LoadRtfFile(const QString& path, QTextDocument& document);

// Renders rich text (see events/RtfReader.h) into the document.
QString LoadRtfText(const QByteArray& text, QTextDocument& document);

}  // namespace kantibo
