/*
 * Stores values in a map plus a list of names in first-write order. Writing a value equal to its
 * default removes the name instead, so only non-default values remain and Names() keeps their
 * order.
 */
#include "PropertyBag.h"

#include "Picture.h"

namespace torvane {

namespace {

bool SameValue(const QVariant& a, const QVariant& b)
{
    // When either side is a picture, both are compared by pointer identity. A non-picture side
    // reads as a null pointer, so a null picture equals an empty default.
    const QMetaType picture = QMetaType::fromType<PicturePtr>();
    if (a.metaType() == picture || b.metaType() == picture) {
        return a.value<PicturePtr>() == b.value<PicturePtr>();
    }
    return a == b;
}

}  // namespace

void PropertyBag::Set(const QString& name, const QVariant& value)
{
    // Writing a name again keeps its original position in the order.
    if (!values_.contains(name)) {
        order_.append(name);
    }
    values_.insert(name, value);
}

void PropertyBag::WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue)
{
    if (SameValue(value, defaultValue)) {
        // The order entry is dropped only when the name was actually stored.
        if (values_.remove(name) > 0) {
            order_.removeAll(name);
        }
        return;
    }
    Set(name, value);
}

void PropertyBag::WriteProperty(const QString& name, const QVariant& value)
{
    Set(name, value);
}

QVariant PropertyBag::ReadProperty(const QString& name, const QVariant& defaultValue) const
{
    // An absent name reads as the given default.
    return values_.value(name, defaultValue);
}

}  // namespace torvane
