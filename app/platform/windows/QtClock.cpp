#include "platform/windows/QtClock.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

namespace kantibo {

QString ShortDateFormat() {
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // "yy" alone becomes "yyyy"; a format that already has four stays.
    if (!format.contains(QLatin1String("yyyy"))) format.replace(QRegularExpression("y+"), QStringLiteral("yyyy"));
    return format;
}

std::string QtClock::TimeOfDay() const { return QTime::currentTime().toString("HH:mm:ss").toStdString(); }

std::string QtClock::ShortDate(std::time_t moment) const {
    QDate date = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(moment)).date();
    return QLocale().toString(date, ShortDateFormat()).toStdString();
}

}  // namespace kantibo
