#pragma once

#include <QIcon>
#include <QPixmap>

namespace kantibo {

// The tool-bar pictures, drawn by the program: picture `index` (1 .. 43) in
// its normal, disabled and hot (under the pointer) forms.
enum class PictureState { Normal, Disabled, Hot };
QPixmap ToolBarPicture(int index, PictureState state, int size = 20);

// The three forms as one icon (normal, disabled, active).
QIcon ToolBarIcon(int index, int size = 20);

}  // namespace kantibo
