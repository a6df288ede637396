// Inside the toolkit: the numeric spinner.
#pragma once

#include <QSpinBox>

#include "toolkit/procedures.h"

namespace voltara::tk::detail {

// The width of the arrow buttons, joined to the right of the edit field.
inline constexpr int kSpinnerArrowWidth = 15;
inline constexpr int kSpinnerHeight = 24;

// A spinner of whole numbers, digits only. Each edit is the value at once: a
// typed number outside the range is brought into it as it is typed, so the
// edit field never shows another number than the one the program reads. A key
// pressed with Alt types nothing into it. Every change of the value after its
// window's definition runs the change procedure.
class Spinner : public QSpinBox {
    Q_OBJECT

public:
    Spinner(QWidget* parent, Procedure on_change);

    // The value the program sets: brought into the range, the fraction
    // dropped (not a number gives the minimum).
    int bounded(double value) const;

    // The value as the edit field shows it. An edit field left empty shows
    // the value it held before again, as on leaving it.
    int current_value();

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    int valueFromText(const QString& text) const override;
    QString textFromValue(int value) const override;

private:
    void changed();

    Procedure on_change_;
};

}  // namespace voltara::tk::detail
