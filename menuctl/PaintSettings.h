#pragma once

#include "Enumerations.h"
#include "Picture.h"
#include "SystemColors.h"

#include <QFont>
#include <QImage>

namespace torvane {

// The colours an item is painted with, resolved to plain RGB values.
struct MenuColors {
    OleColor menuBackground = 0;
    OleColor bitmapBackground = 0;
    OleColor menuBarBackground = 0;
    OleColor textColor = 0;
    OleColor disabledTextColor = 0;
    OleColor highlightedTextColor = 0;
    OleColor menuHighlight = 0;
    OleColor menuHighlightBorder = 0;
};

// Everything of the control that painting and measuring read, taken at the
// moment an item is painted.
struct PaintSettings {
    MenuColors colors;
    int highlightStyle = HorizontalLeftToRight;
    int highlightAppearance = tnFlat;
    int highlightOverBitmap = tnCompatible;
    int menuBorder = Normal;
    bool rightToLeft = false;
    bool useCustomColors = false;
    int menuIconSet = tnDefault;
    PicturePtr checkMark;
    PicturePtr builtinCheckMark;
    // The prepared BackgroundPicture at its pixel size; null without one.
    QImage backgroundTile;
    bool inMenuLoop = false;
    SystemColors system = SystemColors::Classic();
    QFont ambientFont;
    int ansiCodePage = 1252;
    int pixelsPerInch = kScreenPixelsPerInch;

    bool HasBackgroundPicture() const { return !backgroundTile.isNull(); }
};

}  // namespace torvane
