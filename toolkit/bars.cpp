// The tool bar along the top of a window's client area and the status bar
// along its bottom.
#include <QAbstractButton>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cctype>
#include <optional>

#include "toolkit/detail/registry.h"
#include "toolkit/detail/text_box.h"

namespace voltara::tk {

namespace {

inline constexpr int kToolButtonWidth = 30;
inline constexpr int kToolButtonHeight = 20;
inline constexpr int kClockInterval = 1000;  // milliseconds

// The letter after the first single "&" of a caption, upper-cased: its Alt
// key (hot keys take letters only). "&&" stands for an ampersand.
std::optional<int> alt_key(std::string_view caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        const unsigned char next = static_cast<unsigned char>(caption[i + 1]);
        if (next == '&') {
            ++i;
            continue;
        }
        if (std::isalpha(next) == 0) return std::nullopt;
        return std::toupper(next);
    }
    return std::nullopt;
}

// The tool bar, with a border round it. A style draws the panel of a tool
// bar only inside a main window's tool bar area, and ours lies over the
// client area of a plain window: the border is the style's plain frame, in
// the margin that the bar keeps round its buttons.
class ToolBar : public QToolBar {
public:
    using QToolBar::QToolBar;

protected:
    void paintEvent(QPaintEvent* event) override {
        QToolBar::paintEvent(event);
        QPainter painter(this);
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.rect = rect();
        frame.lineWidth = 1;
        frame.midLineWidth = 0;
        frame.frameShape = QFrame::Box;
        style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
    }
};

}  // namespace

void add_tool_bar(std::string_view window, std::string_view name, std::vector<ToolButton> buttons) {
    detail::WindowRecord& record = detail::window_record(window);
    auto* bar = new ToolBar(detail::client_area(record));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setAutoFillBackground(true);
    detail::register_control(record, name, bar);

    std::vector<QToolButton*> made;
    for (ToolButton& entry : buttons) {
        auto* button = new QToolButton(bar);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setAutoRaise(true);  // flat
        button->setFocusPolicy(Qt::NoFocus);
        button->setText(detail::qt_text(entry.caption));
        // The Alt key is the window's hot key below; the button's own
        // mnemonic would run the procedure a second time.
        button->setShortcut(QKeySequence());
        button->resize(kToolButtonWidth, kToolButtonHeight);
        QObject::connect(button, &QToolButton::clicked, button,
                         [procedure = entry.procedure] { run(procedure); });
        detail::register_control(record, entry.name, button);
        bar->addWidget(button);
        made.push_back(button);
        if (std::optional<int> key = alt_key(entry.caption)) {
            add_hot_key(window, Modifier::Alt, *key, entry.procedure);
        }
    }

    // Every button as wide as the widest caption.
    int width = kToolButtonWidth;
    int height = kToolButtonHeight;
    for (QToolButton* button : made) {
        width = std::max(width, button->sizeHint().width());
        height = std::max(height, button->sizeHint().height());
    }
    for (QToolButton* button : made) button->setFixedSize(width, height);
    // Nothing on the tool bar takes part in Tab.
    for (QAbstractButton* child : bar->findChildren<QAbstractButton*>()) {
        child->setFocusPolicy(Qt::NoFocus);
    }

    detail::place_bars(record);
    bar->show();
}

void add_status_bar(std::string_view window, std::string_view name, std::vector<StatusPart> parts) {
    detail::WindowRecord& record = detail::window_record(window);
    auto* bar = new QStatusBar(detail::client_area(record));
    bar->setSizeGripEnabled(false);
    // The bars are opaque: drawings of the window stay under them.
    bar->setAutoFillBackground(true);
    detail::register_control(record, name, bar);

    for (const StatusPart& part : parts) {
        auto* label = new QLabel(bar);
        label->setTextFormat(Qt::PlainText);
        switch (part.kind) {
            case StatusPart::Kind::Text: label->setText(detail::qt_text(part.text)); break;
            case StatusPart::Kind::Date:
                label->setText(detail::qt_text(date_text()));  // taken once
                break;
            case StatusPart::Kind::Clock: {
                label->setText(detail::qt_text(time_text()));
                // Parented to the bar, so that it goes with the window.
                auto* timer = new QTimer(bar);
                timer->setInterval(kClockInterval);
                QObject::connect(timer, &QTimer::timeout, label,
                                 [label] { label->setText(detail::qt_text(time_text())); });
                timer->start();
                break;
            }
        }
        if (part.width > 0) {
            label->setFixedWidth(part.width);
            bar->addWidget(label, 0);
        } else {
            // What the others leave, down to nothing: its text is then cut at
            // the part's edge instead of running on under the next part.
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            bar->addWidget(label, 1);
        }
    }

    detail::place_bars(record);
    bar->show();
}

}  // namespace voltara::tk

namespace voltara::tk::detail {

void place_bars(WindowRecord& record) {
    if (record.widget.isNull()) return;
    QWidget* area = client_area(record);
    for (QToolBar* bar : area->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
        bar->setGeometry(0, 0, area->width(), bar->sizeHint().height());
    }
    for (QStatusBar* bar : area->findChildren<QStatusBar*>(Qt::FindDirectChildrenOnly)) {
        // Never narrower than its parts of fixed width: in a narrower window
        // the layout would squeeze their places while they keep their widths,
        // so that each would print over the next. The parts keep their places
        // and the window's edge cuts off what lies beyond it.
        const int height = bar->sizeHint().height();
        const int width = std::max(area->width(), bar->minimumSizeHint().width());
        bar->setGeometry(0, area->height() - height, width, height);
    }
}

}  // namespace voltara::tk::detail
