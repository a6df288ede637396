// Inside the toolkit: the numeric spinner.
#pragma once

#include <QSpinBox>

#include "toolkit/procedures.h"

namespace voltara::tk::detail {

// The width of the arrow buttons, joined to the right of the edit field.
inline constexpr int kSpinnerArrowWidth = 15;
inline constexpr int kSpinnerHeight = 24;

// A spinner of whole numbers, digits only. While the user types, any number
// of digits is accepted; a number outside the range is brought into it when
// the spinner loses the focus (or on Enter). Every change of the value after
// its window's definition runs the change procedure.
class Spinner : public QSpinBox {
    Q_OBJECT

public:
    Spinner(QWidget* parent, Procedure on_change);

    // The value the program sets: brought into the range, the fraction
    // dropped (not a number gives the minimum).
    int bounded(double value) const;

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

protected:
    int valueFromText(const QString& text) const override;
    QString textFromValue(int value) const override;

private:
    void changed();

    Procedure on_change_;
};

}  // namespace voltara::tk::detail
