#pragma once

#include <functional>

class QPoint;
class QSize;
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

// A place reckoned from the size of the window's frame, as a place measured
// from the screen's right or bottom edge is.
using FramePlace = std::function<QPoint(const QSize& frame)>;

// Puts the corner of a window's frame where `place` says for the frame's
// size. Until the window manager has framed the window its frame is taken
// to be that of a window of its kind that is framed; the place is reckoned
// again as the window is first shown, with the size it is shown at, and
// once more by its own frame when it is framed.
void PlaceWindowFrame(QWidget& window, const FramePlace& place);

}  // namespace kantibo
