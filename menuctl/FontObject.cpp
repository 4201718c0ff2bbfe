/*
 * Implements FontObject: each setter changes one attribute and emits FontChanged with that
 * attribute's name only when the value differs. Bold is not stored; it is read from the weight and
 * written to it, so the two setters affect each other. ToQFont turns the point size into a pixel
 * size for a given resolution.
 */
#include "FontObject.h"

#include "Rounding.h"

#include <algorithm>
#include <cmath>

namespace torvane {

FontObject::FontObject(const QString& name, double size) : name_(name), size_(size) {}

namespace {

template <typename T>
bool Assign(T& field, const T& value)
{
    // An unchanged value emits no signal, so setting the same value twice notifies once.
    if (field == value) {
        return false;
    }
    field = value;
    return true;
}

}  // namespace

void FontObject::SetBold(bool bold)
{
    if (Bold() != bold) {
        // Clearing bold on weight 650 sets 400, and setting it on 600 does nothing; only "Bold" is
        // emitted, never "Weight".
        weight_ = bold ? 700 : 400;
        emit FontChanged(QStringLiteral("Bold"));
    }
}

void FontObject::SetCharset(int charset)
{
    if (Assign(charset_, charset))
        emit FontChanged(QStringLiteral("Charset"));
}

void FontObject::SetItalic(bool italic)
{
    if (Assign(italic_, italic))
        emit FontChanged(QStringLiteral("Italic"));
}

void FontObject::SetName(const QString& name)
{
    if (Assign(name_, name))
        emit FontChanged(QStringLiteral("Name"));
}

void FontObject::SetSize(double size)
{
    if (Assign(size_, size))
        emit FontChanged(QStringLiteral("Size"));
}

void FontObject::SetStrikethrough(bool strikethrough)
{
    if (Assign(strikethrough_, strikethrough))
        emit FontChanged(QStringLiteral("Strikethrough"));
}

void FontObject::SetUnderline(bool underline)
{
    if (Assign(underline_, underline))
        emit FontChanged(QStringLiteral("Underline"));
}

void FontObject::SetWeight(int weight)
{
    if (Assign(weight_, weight))
        emit FontChanged(QStringLiteral("Weight"));
}

bool FontObject::SameAttributes(const FontObject& o) const
{
    return Bold() == o.Bold() && charset_ == o.charset_ && italic_ == o.italic_ && name_ == o.name_ &&
           size_ == o.size_ && strikethrough_ == o.strikethrough_ && underline_ == o.underline_ && weight_ == o.weight_;
}

void FontObject::CopyFrom(const FontObject& s)
{
    // Bold comes before Weight: copying weight 650 onto 400 first sets 700 with "Bold", then 650
    // with "Weight".
    SetBold(s.Bold());
    SetCharset(s.charset_);
    SetItalic(s.italic_);
    SetName(s.name_);
    SetSize(s.size_);
    SetStrikethrough(s.strikethrough_);
    SetUnderline(s.underline_);
    SetWeight(s.weight_);
}

QFont FontObject::ToQFont(int pixelsPerInch) const
{
    QFont font(name_.left(31));
    // Points become pixels: 8 pt at 96 dpi is 10.67, rounded to 11; fabs turns a negative size
    // positive, and the floor is 1 pixel.
    font.setPixelSize(std::max(1, RoundHalfEven(std::fabs(size_ * pixelsPerInch / 72.0))));
    // The weight is clamped to 1..1000, the range QFont takes.
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight_, 1, 1000)));
    font.setItalic(italic_);
    font.setUnderline(underline_);
    font.setStrikeOut(strikethrough_);
    return font;
}

}  // namespace torvane
