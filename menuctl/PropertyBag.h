#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace torvane {

// The container's keyed store of a control's saved values: a value equal to
// the default given with a write is not written, and a name that is absent
// reads as the default given with the read.
class PropertyBag {
public:
    void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue);
    void WriteProperty(const QString& name, const QVariant& value);
    QVariant ReadProperty(const QString& name, const QVariant& defaultValue) const;

    bool Contains(const QString& name) const { return values_.contains(name); }
    const QStringList& Names() const { return order_; }
    const QVariantMap& Values() const { return values_; }
    void Set(const QString& name, const QVariant& value);

private:
    QVariantMap values_;
    QStringList order_;
};

}  // namespace torvane
