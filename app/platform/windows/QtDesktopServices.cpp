#include "platform/windows/QtDesktopServices.h"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>

namespace kantibo {

bool QtDesktopServices::OpenDocument(const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path))));
}

bool QtDesktopServices::OpenLink(const std::string& url) {
    // The link arrives encoded; it is taken as it is.
    return QDesktopServices::openUrl(QUrl::fromEncoded(QByteArray::fromStdString(url), QUrl::StrictMode));
}

}  // namespace kantibo
