#include "TextGauge.h"

#include <QFontMetricsF>

namespace orvik {
namespace {

constexpr double kDotsPerInch = 96.0;
constexpr double kReferencePoints = 100.0;

}  // namespace

TextGauge::TextGauge(const SurfaceFont& font) : device_(1, 1, QImage::Format_RGB32) {
    const int dotsPerMeter = static_cast<int>(kDotsPerInch / 0.0254 + 0.5);
    device_.setDotsPerMeterX(dotsPerMeter);
    device_.setDotsPerMeterY(dotsPerMeter);
    if (!font.name.isEmpty()) font_.setFamily(font.name);
    const double points = font.size > 0 ? font.size : QFont().pointSizeF();
    font_.setPointSizeF(kReferencePoints);
    font_.setBold(font.bold);
    font_.setItalic(font.italic);
    inchesPerPixel_ = points / kReferencePoints / device_.logicalDpiX();
    latin_.fill(-1);
}

double TextGauge::Advance(QChar c) const {
    const auto measure = [&] { return QFontMetricsF(font_, &device_).horizontalAdvance(c) * inchesPerPixel_; };
    if (c.unicode() < latin_.size()) {
        double& width = latin_[c.unicode()];
        if (width < 0) width = measure();
        return width;
    }
    const auto found = others_.constFind(c.unicode());
    if (found != others_.constEnd()) return *found;
    return others_[c.unicode()] = measure();
}

double TextGauge::Width(const QString& text) const {
    double width = 0;
    for (QChar c : text) width += Advance(c);
    return width;
}

double TextGauge::Height() const { return QFontMetricsF(font_, &device_).height() * inchesPerPixel_; }

}  // namespace orvik
