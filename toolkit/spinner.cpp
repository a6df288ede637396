// The numeric spinner and add_spinner().
#include "toolkit/detail/spinner.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QStyleOptionComplex>

#include <algorithm>
#include <cmath>
#include <utility>

#include "toolkit/detail/registry.h"
#include "toolkit/detail/text_box.h"
#include "toolkit/detail/texts.h"

namespace voltara::tk::detail {

namespace {

// The current style, with the arrow buttons of a spin box exactly
// kSpinnerArrowWidth wide at its right edge and the edit field ending where
// they begin.
class SpinnerStyle : public QProxyStyle {
public:
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
        if (control != CC_SpinBox || option == nullptr || !rect.isValid()) return rect;
        const int arrows_left = option->rect.right() + 1 - kSpinnerArrowWidth;
        switch (part) {
            case SC_SpinBoxUp:
            case SC_SpinBoxDown:
                rect.setLeft(arrows_left);
                rect.setRight(std::max(rect.right(), arrows_left));
                break;
            case SC_SpinBoxEditField: rect.setRight(std::max(rect.left(), arrows_left - 1)); break;
            default: break;
        }
        return rect;
    }
};

QStyle* spinner_style() {
    static QPointer<SpinnerStyle> style;
    if (style.isNull()) {
        style = new SpinnerStyle;
        style->setParent(qApp);
    }
    return style.data();
}

bool all_digits(const QString& text) {
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

}  // namespace

Spinner::Spinner(QWidget* parent, Procedure on_change)
    : QSpinBox(parent), on_change_(std::move(on_change)) {
    setStyle(spinner_style());
    setSingleStep(1);
    connect(this, &QSpinBox::valueChanged, this, [this] { changed(); });
}

void Spinner::changed() {
    const WindowRecord* record = record_of(window());
    if (record == nullptr || record->defining) return;
    // The procedure may release the window: run a copy.
    const Procedure procedure = on_change_;
    run(procedure);
}

int Spinner::bounded(double value) const {
    if (std::isnan(value) || value <= minimum()) return minimum();
    if (value >= maximum()) return maximum();
    return static_cast<int>(std::trunc(value));
}

// Any run of digits is a value: one outside the range is replaced, as it is
// typed, by the nearest end of the range (and leading zeros are dropped), so
// that the text always reads as the value the program sees. Only the empty
// field is left to be finished.
QValidator::State Spinner::validate(QString& input, int& pos) const {
    if (input.isEmpty()) return QValidator::Intermediate;
    if (!all_digits(input)) return QValidator::Invalid;
    const QString shown = textFromValue(valueFromText(input));
    if (shown != input) {
        input = shown;
        pos = std::min(pos, static_cast<int>(input.size()));
    }
    return QValidator::Acceptable;
}

// The empty field goes back to the value it held (QAbstractSpinBox's
// correction to the previous value); digits are already a value.
void Spinner::fixup(QString& input) const {
    if (input.isEmpty() || !all_digits(input)) return;
    input = textFromValue(valueFromText(input));
}

int Spinner::current_value() {
    interpretText();  // runs the change procedure when the value changes
    return value();
}

void Spinner::keyPressEvent(QKeyEvent* event) {
    if (typed_with_alt(*event)) {
        event->accept();  // taken, and nothing done
        return;
    }
    QSpinBox::keyPressEvent(event);
}

// A run of digits too long for an int is far above the range.
int Spinner::valueFromText(const QString& text) const {
    if (text.isEmpty() || !all_digits(text)) return value();
    bool ok = false;
    const int number = text.toInt(&ok);
    return ok ? std::clamp(number, minimum(), maximum()) : maximum();
}

QString Spinner::textFromValue(int value) const { return QString::number(value); }

}  // namespace voltara::tk::detail

namespace voltara::tk {

void add_spinner(std::string_view window, std::string_view name, const SpinnerSpec& settings,
                 Procedure on_change) {
    detail::WindowRecord& record = detail::window_record(window);
    auto* spinner = new detail::Spinner(detail::client_area(record), std::move(on_change));
    {
        // The first value is no change.
        const QSignalBlocker quiet(spinner);
        spinner->setRange(settings.minimum, settings.maximum);
        spinner->setValue(settings.value);
    }
    spinner->setGeometry(settings.col, settings.row, settings.width + detail::kSpinnerArrowWidth,
                         detail::kSpinnerHeight);
    const QString tip = detail::qt_text(settings.tooltip);
    spinner->setToolTip(tip);
    if (auto* edit = spinner->findChild<QLineEdit*>()) edit->setToolTip(tip);
    detail::register_control(record, name, spinner);
    spinner->show();
}

}  // namespace voltara::tk
