#pragma once

#include <QImage>
#include <QMetaType>
#include <memory>

namespace torvane {

// The runtime's picture kinds.
enum class PictureKind : int { None = 0, Bitmap = 1, Metafile = 2, Icon = 3, EnhancedMetafile = 4 };

// A picture object: its kind, its image and its size in HIMETRIC units
// (1/100 mm), as the runtime's pictures report it. Pictures are shared
// objects; "the same picture" means the same pointer.
struct Picture {
    PictureKind kind = PictureKind::None;
    QImage image;
    int himetricWidth = 0;
    int himetricHeight = 0;
};
using PicturePtr = std::shared_ptr<const Picture>;

inline constexpr int kScreenPixelsPerInch = 96;

int HimetricFromPixels(int pixels, int pixelsPerInch = kScreenPixelsPerInch);
int PixelsFromHimetric(int himetric, int pixelsPerInch = kScreenPixelsPerInch);
int PictureWidthPixels(const PicturePtr& picture);
int PictureHeightPixels(const PicturePtr& picture);

// Wrap an image as a picture of the bitmap or icon kind; a null image
// gives no icon picture, as a zero handle does.
PicturePtr BitmapToPicture(const QImage& image);
PicturePtr IconToPicture(const QImage& image);
PicturePtr MakePicture(PictureKind kind, const QImage& image);

}  // namespace torvane

Q_DECLARE_METATYPE(torvane::PicturePtr)
