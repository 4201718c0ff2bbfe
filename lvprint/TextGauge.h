#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QString>
#include <array>

#include "DrawingSurface.h"

namespace orvik {

// The width of texts in a font, in inches, the same whatever the zoom or the
// device: each character is measured once, at a large size, and scaled to
// the font's size. Kerning is left out, a few hundredths of an inch that the
// cell's padding takes up. Fast enough to measure every cell of a long list.
class TextGauge {
public:
    explicit TextGauge(const SurfaceFont& font);

    double Width(const QString& text) const;
    // The height of a line of text, in inches.
    double Height() const;

private:
    double Advance(QChar c) const;

    QImage device_;
    QFont font_;
    double inchesPerPixel_ = 0;
    mutable std::array<double, 256> latin_{};
    mutable QHash<char16_t, double> others_;
};

}  // namespace orvik
