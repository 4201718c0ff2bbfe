#pragma once

class QPoint;
class QWidget;

namespace kantibo {

class SettingsStore;

// Restores a window's saved place (key: the window's object name), or
// centres it on the screen when nothing is stored. A bad stored value leaves
// the window where it is.
void LoadFormPosition(QWidget& window, SettingsStore& store);
// Stores the window's left, top, width and height in twips: the corner of
// its frame, the size of its inside.
void SaveFormPosition(const QWidget& window, SettingsStore& store);

// Puts the corner of a window's frame (title bar included) at `corner`.
// Every place a window is given goes through here, so that the place stored
// is the place restored. Best called before the window's first show;
// called while its first show is under way, the window is placed again once
// the window manager has framed it.
void PlaceWindowFrame(QWidget& window, const QPoint& corner);

}  // namespace kantibo
