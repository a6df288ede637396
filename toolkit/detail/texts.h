// Inside the toolkit: texts are single-byte characters. Titles, captions,
// messages and control values reach Qt as Latin-1 and come back the same way,
// so that lengths and positions count the same bytes on both sides.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <string>
#include <string_view>

namespace voltara::tk::detail {

inline QString qt_text(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string byte_text(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace voltara::tk::detail
