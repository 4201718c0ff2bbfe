/*
 * Converts between pixels and HIMETRIC (2540 units per inch, since an inch is 25.4 mm) with
 * half-even rounding. It wraps images as shared pictures whose size is stored in HIMETRIC at
 * screen resolution.
 */
#include "Picture.h"

#include "Rounding.h"

namespace torvane {

int HimetricFromPixels(int pixels, int pixelsPerInch)
{
    // At 96 pixels per inch, 16 pixels give 16 × 2540 / 96 = 423.33, stored as 423. Going back,
    // 423 × 96 / 2540 = 15.99, which rounds to 16.
    return RoundHalfEven(pixels * 2540.0 / pixelsPerInch);
}

int PixelsFromHimetric(int himetric, int pixelsPerInch)
{
    return RoundHalfEven(himetric * static_cast<double>(pixelsPerInch) / 2540.0);
}

int PictureWidthPixels(const PicturePtr& picture)
{
    return picture ? PixelsFromHimetric(picture->himetricWidth) : 0;
}

int PictureHeightPixels(const PicturePtr& picture)
{
    return picture ? PixelsFromHimetric(picture->himetricHeight) : 0;
}

PicturePtr MakePicture(PictureKind kind, const QImage& image)
{
    auto picture = std::make_shared<Picture>();
    picture->kind = kind;
    // The image is kept as ARGB32, while the size is taken from the image as given.
    picture->image = image.convertToFormat(QImage::Format_ARGB32);
    picture->himetricWidth = HimetricFromPixels(image.width());
    picture->himetricHeight = HimetricFromPixels(image.height());
    return picture;
}

PicturePtr BitmapToPicture(const QImage& image)
{
    return MakePicture(PictureKind::Bitmap, image);
}

PicturePtr IconToPicture(const QImage& image)
{
    // A null image gives no icon picture, whereas BitmapToPicture wraps even a null image.
    if (image.isNull()) {
        return nullptr;
    }
    return MakePicture(PictureKind::Icon, image);
}

}  // namespace torvane
