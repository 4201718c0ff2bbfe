#include "platform/windows/FormPositionWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "foundation/FormPosition.h"
#include "platform/SettingsStore.h"

namespace kantibo {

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
        QRect area = screen->geometry();
        FormRect place = CentredFormRect(area.width() * kTwipsPerPixel, area.height() * kTwipsPerPixel,
                                         window.width() * kTwipsPerPixel, window.height() * kTwipsPerPixel);
        window.move(place.left / kTwipsPerPixel, place.top / kTwipsPerPixel);
        return;
    }
    auto place = ParseFormPosition(value);
    if (!place) return;
    window.move(place->left / kTwipsPerPixel, place->top / kTwipsPerPixel);
    window.resize(place->width / kTwipsPerPixel, place->height / kTwipsPerPixel);
}

void SaveFormPosition(const QWidget& window, SettingsStore& store) {
    QRect frame = window.geometry();
    store.SaveSetting(kFormPositionSection, window.objectName().toStdString(),
                      FormatFormPosition(window.x() * kTwipsPerPixel, window.y() * kTwipsPerPixel,
                                         frame.width() * kTwipsPerPixel, frame.height() * kTwipsPerPixel));
}

}  // namespace kantibo
