/*
 * Paints a bar of 26 segments. The value is clamped to 0 .. 127 and mapped to a rounded count of
 * lit segments. Each segment is coloured by its zone and darkened when it is not lit.
 */
#include "mainwindow/windows/LevelIndicator.h"

#include <QPainter>
#include <algorithm>

namespace kantibo {

LevelIndicator::LevelIndicator(QWidget* parent) : QWidget(parent) {}

void LevelIndicator::setValue(int value) {
    value_ = std::clamp(value, 0, kMaximum);
    update();
}

void LevelIndicator::setZones(int lowSegments, int highSegments) {
    lowSegments_ = std::clamp(lowSegments, 0, kSegments);
    // The high zone is clamped to what the low zone leaves, so the two zones never overlap.
    highSegments_ = std::clamp(highSegments, 0, kSegments - lowSegments_);
    update();
}

// Rounds to the nearest segment. For example, 64 gives (64*26+63)/127 = 1727/127 = 13, and 127
// gives 26.
int LevelIndicator::litSegments() const { return (value_ * kSegments + kMaximum / 2) / kMaximum; }

void LevelIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(32, 32, 32));
    const double step = static_cast<double>(width()) / kSegments;
    const int lit = litSegments();
    for (int i = 0; i < kSegments; ++i) {
        // The low zone counts from the left and the high zone from the right; the segments between
        // belong to the normal zone.
        QColor colour = i < lowSegments_ ? QColor(240, 200, 0)
                        : i >= kSegments - highSegments_ ? QColor(230, 40, 40)
                                                          : QColor(40, 200, 60);
        if (i >= lit) colour = colour.darker(300);
        // Each segment has a one-pixel margin and is at least one pixel wide and high, even on a
        // tiny widget.
        QRectF segment(i * step + 1, 1, std::max(1.0, step - 2), std::max(1, height() - 2));
        painter.fillRect(segment, colour);
    }
}

}  // namespace kantibo
