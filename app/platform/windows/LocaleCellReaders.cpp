#include "platform/windows/LocaleCellReaders.h"

#include <QDateTime>
#include <QLocale>

#include "platform/windows/QtClock.h"

namespace kantibo {
namespace {

std::optional<double> ReadNumber(const std::string& text) {
    QString cell = QString::fromStdString(text).trimmed();
    if (cell.isEmpty()) return std::nullopt;
    bool ok = false;
    double value = QLocale::c().toDouble(cell, &ok);
    if (!ok) value = QLocale().toDouble(cell, &ok);
    if (!ok) return std::nullopt;
    return value;
}

std::optional<DateTimeParts> ReadDate(const std::string& text) {
    QString cell = QString::fromStdString(text).trimmed();
    if (cell.isEmpty()) return std::nullopt;
    QDateTime moment = QLocale().toDateTime(cell, QLocale::ShortFormat);
    if (!moment.isValid()) {
        QDate date = QLocale().toDate(cell, ShortDateFormat());
        if (!date.isValid()) date = QDate::fromString(cell, Qt::ISODate);
        if (!date.isValid()) return std::nullopt;
        moment = QDateTime(date, QTime(0, 0));
    }
    return DateTimeParts{moment.date().year(), moment.date().month(), moment.date().day(),
                         moment.time().hour(), moment.time().minute(), moment.time().second()};
}

}  // namespace

CellReaders LocaleCellReaders() { return CellReaders{ReadNumber, ReadDate}; }

}  // namespace kantibo
