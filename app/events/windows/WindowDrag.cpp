/*
 * Drags a window by presses on its own background. BackgroundDrag is parented to the window and so
 * goes away with it; it watches the window's mouse events and feeds them to a WindowDrag, which
 * keeps the grab point between press and release.
 */
#include "events/windows/WindowDrag.h"

#include <QMouseEvent>
#include <QWidget>

namespace kantibo {
namespace {

class BackgroundDrag : public QObject {
public:
    explicit BackgroundDrag(QWidget& window) : QObject(&window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Events of other objects pass untouched, and returning false in every case lets the
        // window's own handlers still see each mouse event.
        if (watched != &window_) return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress: drag_.press(*static_cast<QMouseEvent*>(event)); break;
        case QEvent::MouseMove: drag_.move(window_, *static_cast<QMouseEvent*>(event)); break;
        case QEvent::MouseButtonRelease: drag_.release(); break;
        default: break;
        }
        return false;
    }

private:
    QWidget& window_;
    WindowDrag drag_;
};

}  // namespace

void DragByBackground(QWidget& window) { window.installEventFilter(new BackgroundDrag(window)); }

void WindowDrag::press(const QMouseEvent& event) {
    if (dragging_) return;
    dragging_ = true;
    grab_ = event.position().toPoint();
}

void WindowDrag::move(QWidget& window, const QMouseEvent& event) {
    // grab_ is in window coordinates, so the window moves by the pointer's offset from it: grabbed
    // at (10,10) and now at (15,12), the window moves 5 right and 2 down.
    if (dragging_ && !(window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
        window.move(window.pos() + event.position().toPoint() - grab_);
    window.repaint();
}

}  // namespace kantibo
