#pragma once

#include <QPixmap>
#include <string>

namespace kantibo {

// The picture the program carries for an icon id, looked up without regard
// to case; a null picture when it carries none.
QPixmap StyleIconPicture(const std::string& iconId);

}  // namespace kantibo
