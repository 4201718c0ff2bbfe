#pragma once

class QWidget;

namespace kantibo {

class SettingsStore;

// Restores a window's saved place (key: the window's object name), or
// centres it on the screen when nothing is stored. A bad stored value leaves
// the window where it is.
void LoadFormPosition(QWidget& window, SettingsStore& store);
// Stores the window's left, top, width and height in twips.
void SaveFormPosition(const QWidget& window, SettingsStore& store);

}  // namespace kantibo
