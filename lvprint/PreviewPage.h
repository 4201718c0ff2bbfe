#pragma once

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <memory>

#include "DrawingSurface.h"

namespace orvik {

// The preview's page (picPreview): a white sheet whose drawing coordinates
// are inches of the whole sheet (8.5 x 11 for letter), whatever size it is
// shown at. Its size is kept in twips (15 to the pixel) so that zooming
// keeps fractions; the widget takes the nearest whole pixels. Fonts are in
// points at 96 dots per inch, the zoom being applied by the printer.
class PreviewPage : public QWidget, public PaintedSurface {
    Q_OBJECT

public:
    static constexpr double kTwipsPerPixel = 15.0;

    explicit PreviewPage(QWidget* parent = nullptr);

    double WidthTwips() const { return widthTwips_; }
    double HeightTwips() const { return heightTwips_; }
    void SetSizeTwips(double width, double height);
    // Turns the sheet to landscape: width and height change places.
    void TurnSheet();

    double ScaleWidth() const override { return scaleWidth_; }
    double ScaleHeight() const override { return scaleHeight_; }
    void Clear();
    const QImage& Image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    QPaintDevice* Device() const override { return const_cast<QImage*>(&image_); }
    double PixelsPerInchX() const override { return image_.width() / scaleWidth_; }
    double PixelsPerInchY() const override { return image_.height() / scaleHeight_; }
    QPainter& ActivePainter() override;

private:
    void Reallocate();

    double widthTwips_ = 0;
    double heightTwips_ = 0;
    double scaleWidth_ = 8.5;
    double scaleHeight_ = 11.0;
    QImage image_;
    std::unique_ptr<QPainter> painter_;
};

}  // namespace orvik
