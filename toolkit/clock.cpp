// The date format and the texts of today's date and the time of day.
#include <QDate>
#include <QTime>

#include "toolkit/toolkit.h"

namespace voltara::tk {

namespace {

std::string& format_setting() {
    static std::string format = "dd/mm/yy";
    return format;
}

// Our format letters: d day, m month, y year; QDate names the month M.
QString qt_date_format(const std::string& format) {
    QString converted;
    for (char c : format) {
        switch (c) {
            case 'm':
            case 'M': converted += QLatin1Char('M'); break;
            case 'd':
            case 'D': converted += QLatin1Char('d'); break;
            case 'y':
            case 'Y': converted += QLatin1Char('y'); break;
            case '\'': converted += QStringLiteral("''"); break;
            default:  // everything else stands for itself
                converted += QLatin1Char('\'');
                converted += QLatin1Char(c);
                converted += QLatin1Char('\'');
        }
    }
    return converted;
}

}  // namespace

void set_date_format(std::string_view format) { format_setting() = std::string(format); }

std::string date_format() { return format_setting(); }

std::string date_text() {
    return QDate::currentDate().toString(qt_date_format(format_setting())).toStdString();
}

std::string time_text() {
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss")).toStdString();
}

}  // namespace voltara::tk
