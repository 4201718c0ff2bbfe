#pragma once

#include "CMenuItem.h"
#include "HostServices.h"
#include "MenuItemCollection.h"
#include "Picture.h"
#include "Torvane.h"

#include <QApplication>
#include <QString>
#include <QStringList>
#include <memory>

namespace menutest {

inline QApplication& App()
{
    static int argc = 1;
    static char name[] = "test_menuctl_windows";
    static char* argv[] = {name, nullptr};
    // Never destroyed: the input devices QTest makes are torn down with the
    // application's objects at exit, after a static application is gone.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// The classic grey desktop, an English user, no resource library.
inline torvane::ControlEnvironment ClassicEnvironment(uint16_t langId = 0x0409)
{
    App();
    torvane::ControlEnvironment e;
    e.systemColors = torvane::SystemColors::Classic();
    e.ambientFont = QFont(QStringLiteral("DejaVu Sans"), 9);
    e.userLangId = [langId] { return langId; };
    return e;
}

inline torvane::FontPtr TestFont()
{
    return std::make_shared<torvane::FontObject>(QStringLiteral("DejaVu Sans"), 9);
}

// A popup item of the menu identified by menu, with fonts, ready to be
// measured or painted.
inline torvane::MenuItemPtr PopupItem(const QString& text, QObject* menu, int number = 1001)
{
    auto item = std::make_shared<torvane::CMenuItem>();
    item->SetItemNumber(number);
    item->SetHMenu(menu);
    item->SetMenuText(text);
    item->SetCaptionFont(TestFont());
    item->SetShortcutFont(TestFont());
    return item;
}

// A solid square bitmap picture.
inline torvane::PicturePtr SolidPicture(int size, QRgb color, QRgb key = qRgb(192, 192, 192))
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(key);
    for (int y = 2; y < size - 2; ++y) {
        for (int x = 2; x < size - 2; ++x) {
            image.setPixel(x, y, color);
        }
    }
    return torvane::BitmapToPicture(image);
}

// Records what the control asks of its host, in order.
class RecordingHost : public torvane::HostServices {
public:
    QStringList calls;
    bool tooltip = false;

    void RefreshMenuBar(QWidget* w) override { calls << QStringLiteral("RefreshMenuBar ") + Name(w); }
    void RedrawMenuBar(QWidget* w) override { calls << QStringLiteral("Redraw ") + Name(w); }
    void SetMenuBackgroundBrush(QWidget* w) override { calls << QStringLiteral("Restore ") + Name(w); }
    bool TooltipExists() const override { return tooltip; }
    void SetTooltipActive(bool a) override { calls << QStringLiteral("TooltipActive %1").arg(a); }
    void SetTooltipBalloon(bool b) override { calls << QStringLiteral("Balloon %1").arg(b); }
    void SetTooltipDelay(torvane::TooltipDelay which, int16_t ms) override
    {
        calls << QStringLiteral("Delay %1 %2").arg(static_cast<int>(which)).arg(ms);
    }
    void SetTooltipTextColor(torvane::OleColor c) override { calls << QStringLiteral("TipText %1").arg(c); }
    void SetTooltipBackColor(torvane::OleColor c) override { calls << QStringLiteral("TipBack %1").arg(c); }

private:
    static QString Name(QWidget* w) { return w ? w->objectName() : QStringLiteral("-"); }
};

}  // namespace menutest
