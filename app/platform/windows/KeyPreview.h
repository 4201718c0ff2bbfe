#pragma once

// A window that sees every key before the control that has the focus: the
// handler gets each key press in the window or any control inside it (those
// made later too) and returns true to keep it from the control.

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

namespace kantibo {

class KeyPreview : public QObject {
public:
    using Handler = std::function<bool(const QKeyEvent& key)>;
    // A child of the window; it watches the window and its controls.
    KeyPreview(QWidget& window, Handler handler);

    // The key with exactly these modifiers (Shift, Ctrl, Alt) held.
    static bool Is(const QKeyEvent& key, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Watch(QObject& object);

    QWidget& window_;
    Handler handler_;
};

}  // namespace kantibo
