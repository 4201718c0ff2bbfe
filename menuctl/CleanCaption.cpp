/*
 * Builds the lookup key from a caption, so "&Open...\tCtrl+O" becomes "OPEN".
 */
#include "CleanCaption.h"

namespace torvane {

QString GetCleanCaption(const QString& sCaption)
{
    QString clean = sCaption.trimmed();
    clean.remove(QLatin1Char('&'));
    clean.remove(QLatin1Char('.'));
    const qsizetype tab = clean.indexOf(QLatin1Char('\t'));
    if (tab >= 0) {
        // Trimming came before the cut, so a blank before the TAB stays: "Save \tCtrl+S" gives
        // "SAVE ".
        clean.truncate(tab);
    }
    return clean.toUpper();
}

}  // namespace torvane
