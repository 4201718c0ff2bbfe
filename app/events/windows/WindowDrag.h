#pragma once

#include <QPoint>

class QMouseEvent;
class QWidget;

namespace kantibo {

// Moves a window by its background: a press starts the drag (a second
// press meanwhile changes nothing), moves keep the grabbed spot under the
// pointer while the window is neither minimised nor maximised, and every
// move repaints the window.
class WindowDrag {
public:
    void press(const QMouseEvent& event);
    void move(QWidget& window, const QMouseEvent& event);
    void release() { dragging_ = false; }

private:
    bool dragging_ = false;
    QPoint grab_;
};

// Lets the window be dragged by its background as above, through a filter
// the window owns: the window's own mouse handlers stay free.
void DragByBackground(QWidget& window);

}  // namespace kantibo
