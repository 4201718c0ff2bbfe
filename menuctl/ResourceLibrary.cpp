/*
 * Opens a folder inside the program folder holding strings and images. Open reads a tab-separated
 * strings file into an id-to-text map, LoadString cuts text to a buffer size, and LoadImage reads
 * a PNG named by a caption. LoadLanguageStrings walks consecutive ids from a language's base id to
 * collect help texts and icon names.
 */
#include "ResourceLibrary.h"

#include "Languages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace torvane {

std::unique_ptr<ResourceLibrary> ResourceLibrary::Open(const QString& programFolder)
{
    // An empty path or a missing subfolder gives no library; a folder without strings.txt gives a
    // library with no strings.
    if (programFolder.isEmpty()) {
        return nullptr;
    }
    const QString folder = QDir(QFileInfo(programFolder).absoluteFilePath()).filePath(QString::fromLatin1(kFolderName));
    if (!QFileInfo(folder).isDir()) {
        return nullptr;
    }
    std::unique_ptr<ResourceLibrary> library(new ResourceLibrary(folder));
    QFile file(QDir(folder).filePath(QStringLiteral("strings.txt")));
    // Only a plain file: reading a pipe would wait for a writer.
    if (QFileInfo(file.fileName()).isFile() && file.open(QIODevice::ReadOnly)) {
        const QString text = QString::fromUtf8(file.readAll());
        for (const QString& rawLine : text.split(QLatin1Char('\n'))) {
            QString line = rawLine;
            // CRLF line ends are accepted.
            if (line.endsWith(QLatin1Char('\r'))) {
                line.chop(1);
            }
            const qsizetype tab = line.indexOf(QLatin1Char('\t'));
            bool ok = false;
            const int id = line.left(tab).trimmed().toInt(&ok);
            // Lines without a tab or a numeric id are skipped, and the first line for an id wins.
            // "12\tOpen\\nFile" stores id 12 as "Open", a newline, "File".
            if (tab < 0 || !ok || library->strings_.contains(id)) {
                continue;
            }
            library->strings_.insert(id, line.mid(tab + 1).replace(QStringLiteral("\\n"), QStringLiteral("\n")));
        }
    }
    return library;
}

QString ResourceLibrary::LoadString(int id, int bufferSize) const
{
    // bufferSize counts a terminator: 255 keeps at most 254 characters, and 0 or 1 gives an empty
    // string.
    return strings_.value(id).left(std::max(bufferSize - 1, 0));
}

QImage ResourceLibrary::LoadImage(const QString& resourceName) const
{
    // Resource names come from captions; one that holds a path separator or
    // starts with a dot could reach files outside the library.
    if (resourceName.isEmpty() || resourceName.startsWith(QLatin1Char('.')) ||
        resourceName.contains(QLatin1Char('/')) || resourceName.contains(QLatin1Char('\\')) ||
        resourceName.contains(QChar(0))) {
        return {};
    }
    const QString path = QDir(folder_).filePath(resourceName + QStringLiteral(".png"));
    // Only a plain file: reading a pipe would wait for a writer.
    if (!QFileInfo(path).isFile()) {
        return {};
    }
    QImage image(path);
    if (image.isNull()) {
        return {};
    }
    // Only the top-left 16×16 is kept; a smaller image is padded with zero (transparent) pixels by
    // copy().
    return image.convertToFormat(QImage::Format_ARGB32).copy(0, 0, 16, 16);
}

LanguageStrings LoadLanguageStrings(const ResourceLibrary* library, int language)
{
    LanguageStrings strings;
    // Strings count as loaded even without a library, so an absent library is not retried.
    strings.loaded = true;
    if (!library) {
        return strings;
    }
    const int base = GetLanguageStringBase(language);
    // The walk stops at the first id with no text, so ids must be consecutive. The base id is read
    // with a shorter buffer than the rest.
    for (int id = base;; ++id) {
        const QString text = library->LoadString(id, id == base ? 255 : 1024);
        if (text.isEmpty()) {
            break;
        }
        const QStringList fields = text.split(QLatin1Char('\n'));
        // Each text is "key", newline, "help", with an optional icon field after another newline.
        // Entries with fewer than two fields, or with a key already seen, are skipped but do not
        // end the walk.
        if (fields.size() < 2 || strings.help.contains(fields[0])) {
            continue;
        }
        strings.help.insert(fields[0], fields[1]);
        if (fields.size() >= 3 && !fields[2].isEmpty()) {
            strings.icons.insert(fields[0], fields[2]);
        }
    }
    return strings;
}

}  // namespace torvane
