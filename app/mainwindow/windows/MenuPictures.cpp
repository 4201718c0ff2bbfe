/*
 * Makes the main menu's pictures from the tool bar's own button pictures at 16 pixels, and draws
 * the menu check mark with QPainter, both as ARGB32 images so transparent parts stay see-through.
 */
#include "mainwindow/windows/MenuPictures.h"

#include "mainwindow/windows/ToolBarPictures.h"

#include <QPainter>

namespace kantibo {
namespace {

constexpr int kMenuPictureSize = 16;

// Menu items that do what a tool-bar button does show that button's
// picture.
struct MenuPictureEntry {
    const char* cleanCaption;
    int toolBarPicture;
};

// Several captions share one button picture: "ADD/OPEN" and "ADD" both use 25.
constexpr MenuPictureEntry kMenuPictures[] = {
    {"ADD/OPEN", 25},     {"SAVEAS", 22},       {"FLOPPY", 23},  {"EXIT", 24},      {"LAUNCH MINIPLAYER", 39},
    {"VOICES", 1},        {"VOLUME", 36},       {"TEMPO", 40},   {"MARKER", 4},     {"PAN", 5},
    {"MIDIDATA", 6},      {"EFFECTS", 42},      {"ICONS", 43},   {"FIXES", 7},      {"CASM", 33},
    {"OTS", 9},           {"MFD", 10},          {"LYRICS", 11},  {"CHORDS", 34},    {"TEXT", 13},
    {"PLAY", 15},         {"STOP", 16},         {"PLAYALL", 19}, {"REPEAT", 20},    {"BATCH", 21},
    {"ADD", 25},          {"DELETE", 26},       {"CLEAR", 28},   {"LOADPLAYLIST", 29}, {"SAVEPLAYLIST", 30},
    {"QUICK START GUIDE", 35},
};

}  // namespace

// The result keeps the table's order; each button picture is taken in its normal state at 16
// pixels and converted to ARGB32.
std::vector<MenuPicture> MainMenuPictures() {
    std::vector<MenuPicture> pictures;
    for (const MenuPictureEntry& entry : kMenuPictures)
        pictures.push_back({QString::fromLatin1(entry.cleanCaption),
                            ToolBarPicture(entry.toolBarPicture, PictureState::Normal, kMenuPictureSize)
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32)});
    return pictures;
}

QImage MenuCheckMark() {
    QImage tick(kMenuPictureSize, kMenuPictureSize, QImage::Format_ARGB32);
    tick.fill(Qt::transparent);
    QPainter p(&tick);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // A two-stroke tick from (3.5, 8.5) down to (6.5, 11.5) and up to (12.5, 4.5), antialiased
    // with round caps and joins, on the transparent 16 x 16 image.
    p.drawPolyline(QPolygonF({QPointF(3.5, 8.5), QPointF(6.5, 11.5), QPointF(12.5, 4.5)}));
    return tick;
}

}  // namespace kantibo
