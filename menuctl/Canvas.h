#pragma once

#include "SystemColors.h"

#include <QImage>
#include <QRect>

namespace torvane {

// A rectangle as the drawing routines take it: right and bottom lie just
// outside.
struct WinRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    QRect ToQRect() const { return QRect(left, top, right - left, bottom - top); }
};

// The item bitmap the painters draw on. Fills and pixels outside the image
// are clipped; the fill count lets tests hold the number of brush fills.
class Canvas {
public:
    explicit Canvas(QImage& image) : image_(image) {}

    QImage& Image() { return image_; }
    void Fill(const WinRect& rect, OleColor color);
    void SetPixel(int x, int y, OleColor color);
    OleColor Pixel(int x, int y) const;
    // A one-pixel line from (x1, y1) to (x2, y2), horizontal or vertical,
    // without its end point.
    void Line(int x1, int y1, int x2, int y2, OleColor color);
    // A one-pixel frame drawn inside the rectangle.
    void Frame(const WinRect& rect, OleColor color);
    int FillCount() const { return fills_; }

private:
    QImage& image_;
    int fills_ = 0;
};

}  // namespace torvane
