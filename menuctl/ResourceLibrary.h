#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <memory>

namespace torvane {

// The optional resource library: help strings and icon names per language
// and the 16 x 16 pictures of the built-in icon sets. It is a folder of
// data beside the program, read by absolute path and never run as code:
//   TorvaneRes/strings.txt   one string a line: its id, a TAB, its text,
//                            with "\n" standing for the line feed that
//                            separates the fields (key, help, icon name)
//   TorvaneRes/<NAME>.png    the picture of resource name NAME
class ResourceLibrary {
public:
    static constexpr const char* kFolderName = "TorvaneRes";

    // The library in the given program folder, or none when absent.
    static std::unique_ptr<ResourceLibrary> Open(const QString& programFolder);

    // The string of an id, cut to fit a buffer of the given size; empty
    // when the id is missing.
    QString LoadString(int id, int bufferSize) const;
    // A picture by resource name; null when missing or when the name could
    // reach outside the library.
    QImage LoadImage(const QString& resourceName) const;

private:
    explicit ResourceLibrary(const QString& folder) : folder_(folder) {}
    QString folder_;
    QHash<int, QString> strings_;
};

// Help texts and icon base names of one language, keyed by clean caption.
struct LanguageStrings {
    QHash<QString, QString> help;
    QHash<QString, QString> icons;
    bool loaded = false;
};

// Reads a language's strings from its base id up to the first missing id.
LanguageStrings LoadLanguageStrings(const ResourceLibrary* library, int language);

}  // namespace torvane
