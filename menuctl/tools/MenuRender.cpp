// Paints a sample menu in every highlight style and writes one PNG per
// style (and a few variants) into the folder given as the argument.

#include "CMenuItem.h"
#include "ColorUtils.h"
#include "Enumerations.h"
#include "Picture.h"
#include "Torvane.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QPainter>
#include <cstdio>
#include <vector>

using namespace torvane;

namespace {

constexpr QRgb kSilver = qRgb(192, 192, 192);

PicturePtr FolderPicture()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(kSilver);
    QPainter p(&image);
    p.fillRect(1, 4, 14, 10, QColor(230, 180, 40));
    p.fillRect(1, 2, 6, 3, QColor(230, 180, 40));
    p.setPen(QColor(120, 80, 0));
    p.drawRect(1, 4, 13, 9);
    return BitmapToPicture(image);
}

PicturePtr TickPicture()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(kSilver);
    QPainter p(&image);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(3, 8, 6, 11);
    p.drawLine(6, 11, 12, 4);
    return BitmapToPicture(image);
}

struct Sample {
    QString text;
    bool selected = false;
    bool disabled = false;
    bool checked = false;
    bool separator = false;
    bool picture = false;
};

const std::vector<Sample> kPopup = {
    {QStringLiteral("&Open...\tCtrl+O"), false, false, false, false, true},
    {QStringLiteral("&Save\tCtrl+S"), true, false, false, false, true},
    {QStringLiteral("Save &As..."), false, true, false, false, false},
    {QStringLiteral("&Repeat"), false, false, true, false, false},
    {QString(), false, false, false, true, false},
    {QStringLiteral("&Play All\tF5"), true, true, false, false, false},
    {QStringLiteral("E&xit"), false, false, false, false, false},
};

std::vector<MenuItemPtr> BuildItems(Torvane& control, QObject* menu)
{
    const FontPtr captionFont = std::make_shared<FontObject>(QStringLiteral("DejaVu Sans"), 9);
    const PicturePtr folder = FolderPicture();
    std::vector<MenuItemPtr> items;
    int number = 1001;
    for (size_t i = 0; i < kPopup.size(); ++i) {
        const Sample& s = kPopup[i];
        auto item = std::make_shared<CMenuItem>();
        item->SetItemNumber(number++);
        item->SetHMenu(menu);
        item->SetMenuText(s.text);
        item->SetCaptionFont(captionFont);
        item->SetShortcutFont(captionFont);
        item->SetDisabled(s.disabled);
        item->SetChecked(s.checked);
        item->SetIsSeparator(s.separator);
        item->SetPosition(static_cast<int>(i));
        item->SetIsFirst(i == 0);
        item->SetIsLast(i + 1 == kPopup.size());
        if (s.picture) {
            item->SetPicture(folder);
        }
        control.Items().Add(item);
        items.push_back(item);
    }
    return items;
}

QImage PaintPopup(Torvane& control, const std::vector<MenuItemPtr>& items)
{
    int width = 0;
    std::vector<int> heights;
    for (const auto& item : items) {
        const QSize size = control.MeasureItem(item.get());
        width = std::max(width, size.width());
        heights.push_back(size.height());
    }
    int total = 0;
    for (int h : heights) {
        total += h;
    }
    // The menu window: a frame of three pixels around the items.
    constexpr int kFrame = 3;
    QImage menu(width + 2 * kFrame, total + 2 * kFrame, QImage::Format_RGB32);
    const PaintSettings settings = control.CurrentPaintSettings();
    menu.fill(ToQRgb(settings.colors.menuBackground));
    QPainter p(&menu);
    p.setPen(QColor(ToQRgb(settings.system.Get(COLOR_BTNSHADOW))));
    p.drawRect(0, 0, menu.width() - 1, menu.height() - 1);
    int y = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        ItemGeometry g = control.GeometryFor(*items[i], width, heights[i]);
        g.y = y;
        g.selected = kPopup[i].selected;
        p.drawImage(kFrame, kFrame + y, control.PaintItem(*items[i], g));
        y += heights[i];
    }
    return menu;
}

QImage PaintBar(Torvane& control, QObject* bar)
{
    const FontPtr captionFont = std::make_shared<FontObject>(QStringLiteral("DejaVu Sans"), 9);
    const QStringList captions = {QStringLiteral("&File"), QStringLiteral("&View"), QStringLiteral("&Help")};
    std::vector<MenuItemPtr> items;
    for (int i = 0; i < captions.size(); ++i) {
        auto item = std::make_shared<CMenuItem>();
        item->SetItemNumber(2001 + i);
        item->SetHMenu(bar);
        item->SetIsTopLevel(true);
        item->SetMenuText(captions[i]);
        item->SetCaptionFont(captionFont);
        item->SetDisabled(i == 2);
        control.Items().Add(item);
        items.push_back(item);
    }
    std::vector<QImage> pictures;
    int width = 0;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const QSize size = control.MeasureItem(items[i].get());
        ItemGeometry g = control.GeometryFor(*items[i], size.width() + 16, size.height());
        g.selected = i == 0;
        pictures.push_back(control.PaintItem(*items[i], g));
        width += pictures.back().width();
    }
    QImage image(width, pictures.front().height(), QImage::Format_RGB32);
    QPainter p(&image);
    int x = 0;
    for (const QImage& picture : pictures) {
        p.drawImage(x, 0, picture);
        x += picture.width();
    }
    return image;
}

QImage Sheet(const QString& title, const QImage& bar, const QImage& popup)
{
    const QFont font(QStringLiteral("DejaVu Sans"), 9);
    const int titleWidth = QFontMetrics(font).horizontalAdvance(title);
    QImage sheet(std::max({bar.width(), popup.width(), titleWidth}) + 20, bar.height() + popup.height() + 40,
                 QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    p.setFont(font);
    p.drawText(10, 16, title);
    p.drawImage(10, 26, bar);
    p.drawImage(10, 26 + bar.height() + 4, popup);
    return sheet;
}

bool Render(const QString& folder, const QString& name, const QString& title,
            const std::function<void(Torvane&)>& setup)
{
    ControlEnvironment environment;
    environment.systemColors = SystemColors::Classic();
    environment.ambientFont = QFont(QStringLiteral("DejaVu Sans"), 9);
    environment.userLangId = [] { return static_cast<uint16_t>(0x0409); };
    Torvane control(environment);
    control.InitProperties();
    control.SetCheckMark(TickPicture());
    setup(control);
    QObject menu;
    QObject bar;
    const auto items = BuildItems(control, &menu);
    const QImage barImage = PaintBar(control, &bar);
    const QImage popup = PaintPopup(control, items);
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!Sheet(title, barImage, popup).save(path)) {
        std::fprintf(stderr, "menu-render: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: menu-render <output folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "menu-render: cannot create %s\n", argv[1]);
        return 1;
    }
    bool ok = true;
    for (int style = Plain; style <= Office2003; ++style) {
        const QString title =
            QStringLiteral("HighlightStyle %1: %2").arg(style).arg(QString::fromLatin1(HighlightName(style)));
        ok &= Render(folder, QStringLiteral("menu-style-%1").arg(style, 2, 10, QLatin1Char('0')), title,
                     [style](Torvane& c) { c.SetHighlightStyle(style); });
    }
    ok &= Render(folder, QStringLiteral("menu-raised-edge"), QStringLiteral("Plain, 3D raised edge, flat with shadow"),
                 [](Torvane& c) {
                     c.SetHighlightStyle(Plain);
                     c.SetHighlightAppearance(tn3DRaised);
                     c.SetMenuBorder(FlatWithShadow);
                 });
    ok &= Render(folder, QStringLiteral("menu-right-to-left"), QStringLiteral("XP, right to left"), [](Torvane& c) {
        c.SetHighlightStyle(XP);
        c.SetRightToLeft(true);
    });
    ok &=
        Render(folder, QStringLiteral("menu-background-picture"), QStringLiteral("Background picture"), [](Torvane& c) {
            QImage tile(24, 24, QImage::Format_RGB32);
            for (int y = 0; y < 24; ++y) {
                for (int x = 0; x < 24; ++x) {
                    tile.setPixel(x, y, ((x / 12 + y / 12) % 2) ? qRgb(200, 220, 250) : qRgb(250, 240, 200));
                }
            }
            c.SetBackgroundPicture(BitmapToPicture(tile));
        });
    return ok ? 0 : 1;
}
