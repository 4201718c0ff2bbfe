#include "events/windows/WindowDrag.h"

#include <QMouseEvent>
#include <QWidget>

namespace kantibo {

void WindowDrag::press(const QMouseEvent& event) {
    if (dragging_) return;
    dragging_ = true;
    grab_ = event.position().toPoint();
}

void WindowDrag::move(QWidget& window, const QMouseEvent& event) {
    if (dragging_ && !(window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
        window.move(window.pos() + event.position().toPoint() - grab_);
    window.repaint();
}

}  // namespace kantibo
