#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace kantibo {

// The main window's menu pictures, drawn by the program: each under the
// clean caption (upper case, no "&" or ".") of the menu item it belongs to.
struct MenuPicture {
    QString cleanCaption;
    QImage image;  // 16 x 16, transparent where the menu shows through
};
std::vector<MenuPicture> MainMenuPictures();
// The tick beside a checked menu item.
QImage MenuCheckMark();

}  // namespace kantibo
