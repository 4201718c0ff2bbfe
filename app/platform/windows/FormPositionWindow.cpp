#include "platform/windows/FormPositionWindow.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "foundation/FormPosition.h"
#include "platform/SettingsStore.h"

namespace kantibo {
namespace {

constexpr const char* kPendingPlaceName = "kantiboPendingPlace";

bool NeverFramed(const QWidget& window) {
    if (!window.testAttribute(Qt::WA_WState_Created)) return true;
    const QWindow* handle = window.windowHandle();
    return handle && handle->handle() && !handle->isExposed() && handle->frameMargins().isNull();
}

// The window manager frames every window of a kind alike; until it has
// framed this one, the frame of another of its kind stands in for its own.
QMargins FrameMargins(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    if (handle && handle->handle() && !handle->frameMargins().isNull()) return handle->frameMargins();
    if (window.windowFlags().testFlag(Qt::FramelessWindowHint)) return {};
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        const QWindow* framed = other->windowHandle();
        if (other != &window && other->isVisible() && other->windowType() == window.windowType() &&
            !other->windowFlags().testFlag(Qt::FramelessWindowHint) && framed && framed->isExposed() &&
            !framed->frameMargins().isNull())
            return framed->frameMargins();
    }
    return {};
}

QSize FrameSize(const QWidget& window) { return window.size().grownBy(FrameMargins(window)); }

// Qt moves a window by its frame corner only while it knows the frame: before
// the window exists on the display (the window manager then places the frame
// itself), or once the window manager has framed it. In between, a move puts
// the inside corner at the place, and so does a resize, which the first show
// makes after making the window when the window was never sized (it fits
// the window to its contents). So as the window is shown, its size final and
// the window not yet on the screen, the place is reckoned again and given by
// the frame; and when the window is first exposed, framed by then, it is
// reckoned by the window's own frame and given once more.
class PlaceOnceFramed : public QObject {
public:
    PlaceOnceFramed(QWidget& window, FramePlace place)
        : QObject(&window), window_(&window), place_(std::move(place)) {
        setObjectName(kPendingPlaceName);
        window.installEventFilter(this);
        if (QWindow* handle = window.windowHandle()) handle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!window_) return false;
        if (watched == window_ && event->type() == QEvent::Show) {
            QWindow* handle = window_->windowHandle();
            if (handle && !handle->isExposed()) {
                handle->installEventFilter(this);
                // The widget and its window must agree on place and size:
                // where they differ, the show gives the window the widget's
                // place by its inside corner.
                const QPoint corner = place_(FrameSize(*window_));
                window_->move(corner);
                handle->setGeometry(QRect(corner, window_->size()));
                handle->setFramePosition(corner);
            }
        } else if (event->type() == QEvent::Expose && window_->windowHandle() == watched &&
                   window_->windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            window_->removeEventFilter(this);
            // Given by the inside corner and the frame the window system now
            // reports: Qt's own copy of the frame can still be empty when the
            // window manager framed the window without moving its inside, and
            // a move by the frame corner would then ask for no change.
            const QMargins frame = window_->windowHandle()->frameMargins();
            const QPoint corner = place_(FrameSize(*window_));
            window_->setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), window_->size()));
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> window_;
    FramePlace place_;
};

}  // namespace

void PlaceWindowFrame(QWidget& window, const QPoint& corner) {
    PlaceWindowFrame(window, [corner](const QSize&) { return corner; });
}

void PlaceWindowFrame(QWidget& window, const FramePlace& place) {
    if (!place) return;
    delete window.findChild<PlaceOnceFramed*>(kPendingPlaceName, Qt::FindDirectChildrenOnly);
    window.move(place(FrameSize(window)));
    if (NeverFramed(window)) new PlaceOnceFramed(window, place);
}

void LoadFormPosition(QWidget& window, SettingsStore& store) {
    std::string key = window.objectName().toStdString();
    std::string value;
    try {
        value = store.GetSetting(kFormPositionSection, key);
    } catch (const std::exception&) {
        return;
    }
    if (value.empty()) {
        QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
        if (!screen) return;
        const QRect area = screen->geometry();
        // Centred by its frame, the window as the user sees it.
        PlaceWindowFrame(window, [area](const QSize& frame) {
            const FormRect place = CentredFormRect(area.width() * kTwipsPerPixel, area.height() * kTwipsPerPixel,
                                                   frame.width() * kTwipsPerPixel, frame.height() * kTwipsPerPixel);
            return QPoint(place.left / kTwipsPerPixel, place.top / kTwipsPerPixel);
        });
        return;
    }
    auto place = ParseFormPosition(value);
    if (!place) return;
    window.resize(place->width / kTwipsPerPixel, place->height / kTwipsPerPixel);
    PlaceWindowFrame(window, QPoint(place->left / kTwipsPerPixel, place->top / kTwipsPerPixel));
}

void SaveFormPosition(const QWidget& window, SettingsStore& store) {
    // A window on the screen asks the window system for its frame now: the
    // widget's own copy of the frame can lag behind the window manager.
    const QWindow* handle = window.windowHandle();
    const bool onScreen = window.isVisible() && handle && handle->handle();
    const QRect frame = onScreen ? handle->frameGeometry() : window.frameGeometry();
    const QRect inside = window.geometry();
    store.SaveSetting(kFormPositionSection, window.objectName().toStdString(),
                      FormatFormPosition(frame.x() * kTwipsPerPixel, frame.y() * kTwipsPerPixel,
                                         inside.width() * kTwipsPerPixel, inside.height() * kTwipsPerPixel));
}

}  // namespace kantibo
