// Message boxes: through the installed presenter, or real Qt boxes.
#include "toolkit/messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <cstdio>

#include "toolkit/detail/window.h"
#include "toolkit/detail/x11.h"
#include "toolkit/toolkit.h"

namespace voltara::tk {

namespace {

MessagePresenter* presenter = nullptr;

QString display_text(const std::string& text) {
    QString shown = detail::qt_text(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

void show_real_box(const Message& message) {
    if (QApplication::instance() == nullptr) {
        std::fprintf(stderr, "%s: %s\n", message.title.c_str(), message.text.c_str());
        return;
    }
    // Owned by the active window, which stays disabled while the box is up.
    const QPointer<QWidget> owner = QApplication::activeWindow();
    QMessageBox box(owner.data());
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.setWindowTitle(detail::qt_text(message.title));
    // An empty title stays empty in the title bar too, not the program's name.
    detail::keep_x11_title_empty(box);
    box.setTextFormat(Qt::PlainText);
    box.setText(display_text(message.text));
    switch (message.kind) {
        case MessageKind::Information: box.setIcon(QMessageBox::Information); break;
        case MessageKind::Plain: box.setIcon(QMessageBox::NoIcon); break;
        case MessageKind::ProgramError: box.setIcon(QMessageBox::Critical); break;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    // The box is the active window while it is up (the owner's hot keys are
    // dead meanwhile), and the owner is active again once it is dismissed,
    // with the focus where it was: as with a modal window's activation.
    QTimer::singleShot(0, &box, [&box] {
        box.raise();
        box.activateWindow();
    });
    box.exec();
    if (!owner.isNull()) detail::hand_activation_back(*owner);
}

}  // namespace

void set_message_presenter(MessagePresenter* installed) { presenter = installed; }

void show_message(const Message& message) {
    if (presenter != nullptr) {
        presenter->present(message);
    } else {
        show_real_box(message);
    }
}

void info_box(std::string_view text) {
    show_message({MessageKind::Information, "Information", std::string(text)});
}

void plain_box(std::string_view text) { show_message({MessageKind::Plain, "", std::string(text)}); }

}  // namespace voltara::tk
