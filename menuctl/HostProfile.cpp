#include "HostProfile.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QStyle>

namespace torvane {

HostProfile HostProfile::ForPlatform()
{
    HostProfile p;
    if (QApplication::style()) {
        p.keyboardCues = QApplication::style()->styleHint(QStyle::SH_UnderlineShortcut) != 0;
    }
    p.cursorPos = [] { return QCursor::pos(); };
    p.captureScreen = [] {
        // Only a desktop that hands out its pixels can give the shadow its
        // background; elsewhere a grab is empty or refused.
        const QString platform = QGuiApplication::platformName();
        if (platform != QLatin1String("xcb") && platform != QLatin1String("windows") &&
            platform != QLatin1String("cocoa")) {
            return QImage();
        }
        QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->grabWindow(0).toImage() : QImage();
    };
    p.menuAnimation = [] { return QApplication::isEffectEnabled(Qt::UI_AnimateMenu); };
    p.setMenuAnimation = [](bool on) { QApplication::setEffectEnabled(Qt::UI_AnimateMenu, on); };
    return p;
}

}  // namespace torvane
