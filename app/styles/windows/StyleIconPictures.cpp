#include "styles/windows/StyleIconPictures.h"

#include <QString>

#include "styles/StyleIcons.h"

// The drawn icons are a resource of a static library: it has to be
// registered by hand, outside any namespace.
static void RegisterStyleIconResources() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(styleicons);
        return true;
    }();
    (void)registered;
}

namespace kantibo {

QPixmap StyleIconPicture(const std::string& iconId) {
    RegisterStyleIconResources();
    QPixmap picture;
    if (!iconId.empty()) picture.load(":/icons/" + QString::fromStdString(IconKey(iconId)), "BMP");
    return picture;
}

}  // namespace kantibo
