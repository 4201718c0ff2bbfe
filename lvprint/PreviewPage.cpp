/*
 * Keeps the preview sheet as an off-screen RGB32 image sized from the twip size. Drawing goes
 * through a QPainter that is created on demand, and each repaint copies the image to the widget.
 * Resizing reallocates the image and drops the painter first.
 */
#include "PreviewPage.h"

#include <QPainter>
#include <utility>

#include "HalfEvenRounding.h"

namespace orvik {
namespace {

constexpr double kDotsPerInch = 96.0;
constexpr double kInchesPerMeter = 1 / 0.0254;

}  // namespace

PreviewPage::PreviewPage(QWidget* parent) : QWidget(parent) {
    setObjectName("picPreview");
    textFont = {"Arial", 8.25, false, false};
    // 12240 x 15840 twips at 15 to the pixel gives 816 x 1056 pixels, which is 8.5 x 11 inches at
    // 96 dpi.
    SetSizeTwips(12240, 15840);
}

void PreviewPage::SetSizeTwips(double width, double height) {
    widthTwips_ = width;
    heightTwips_ = height;
    resize(static_cast<int>(RoundHalfEven(width / kTwipsPerPixel)),
           static_cast<int>(RoundHalfEven(height / kTwipsPerPixel)));
    Reallocate();
}

void PreviewPage::TurnSheet() {
    // The inch scale turns along with the twip size, so coordinates still span the whole sheet.
    std::swap(scaleWidth_, scaleHeight_);
    SetSizeTwips(heightTwips_, widthTwips_);
}

void PreviewPage::Reallocate() {
    // The painter must end before the image it draws on is replaced.
    painter_.reset();
    // The image is never smaller than 1 x 1, even for an empty widget.
    image_ = QImage(std::max(width(), 1), std::max(height(), 1), QImage::Format_RGB32);
    // 96 / 0.0254 = 3779.5..., which rounds to 3780.
    const int dotsPerMeter = static_cast<int>(RoundHalfEven(kDotsPerInch * kInchesPerMeter));
    image_.setDotsPerMeterX(dotsPerMeter);
    image_.setDotsPerMeterY(dotsPerMeter);
    image_.fill(Qt::white);
    update();
}

void PreviewPage::Clear() {
    painter_.reset();
    image_.fill(Qt::white);
    update();
}

QPainter& PreviewPage::ActivePainter() {
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::TextAntialiasing);
    }
    update();
    return *painter_;
}

void PreviewPage::paintEvent(QPaintEvent*) {
    // What was drawn so far must be on the image before it is shown.
    painter_.reset();
    QPainter(this).drawImage(0, 0, image_);
}

}  // namespace orvik
