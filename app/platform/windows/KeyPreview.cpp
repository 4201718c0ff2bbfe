#include "platform/windows/KeyPreview.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QWidget>

namespace kantibo {

KeyPreview::KeyPreview(QWidget& window, Handler handler)
    : QObject(&window), window_(window), handler_(std::move(handler)) {
    Watch(window);
}

void KeyPreview::Watch(QObject& object) {
    object.installEventFilter(this);
    for (QObject* child : object.children())
        if (child != this) Watch(*child);
}

bool KeyPreview::Is(const QKeyEvent& key, int code, Qt::KeyboardModifiers modifiers) {
    const auto held = key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return key.key() == code && held == modifiers;
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child && child != this) Watch(*child);
    } else if (event->type() == QEvent::KeyPress && watched->isWidgetType() && handler_) {
        // A key the focused control passes on to its parent comes by again;
        // a handled key is kept from the control, so it never does.
        if (static_cast<QWidget*>(watched)->window() == &window_ && handler_(*static_cast<QKeyEvent*>(event)))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kantibo
