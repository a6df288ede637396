// The arrow-key field stepper, typing into the boxes, and the decimals
// spinner as the form uses it.
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>

#include <string>

#include "tests/networks/network_forms.h"
#include "toolkit/toolkit.h"

namespace voltara::testing {
namespace {

std::string tbox(int k) { return "TBox" + std::to_string(k); }

// Counts the Up and Down key presses that reach a widget.
class ArrowCounter : public QObject {
public:
    int presses = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) ++presses;
        }
        return QObject::eventFilter(watched, event);
    }
};

TEST_F(NetworkFormTest, UpFromTheStartGoesToTheFirstFieldWithItsTextSelected) {
    with_form(resistors(), [&] {
        tk::set_text("Res_Frm", "TBox1", "4K7");
        press(Qt::Key_Up);
        EXPECT_TRUE(has_focus("TBox1"));
        EXPECT_EQ(box("TBox1")->selectedText(), "4K7");
        box("TBox1")->deselect();
        press(Qt::Key_Up);  // clamped at 1: the same field, selected again
        EXPECT_TRUE(has_focus("TBox1"));
        EXPECT_EQ(box("TBox1")->selectedText(), "4K7");
    });
}

TEST_F(NetworkFormTest, DownWalksTheSeriesColumnThenTheParallelOneAndStopsAtTheLast) {
    for (const NetworkFormUnderTest* form : {&resistors(), &capacitors(), &inductors()}) {
        SCOPED_TRACE(form->name);
        with_form(*form, [&] {
            for (int k = 1; k <= 12; ++k) {
                press(Qt::Key_Down);
                EXPECT_TRUE(has_focus(tbox(k))) << "after " << k << " presses";
            }
            press(Qt::Key_Down);
            EXPECT_TRUE(has_focus("TBox12"));
            press(Qt::Key_Up);
            EXPECT_TRUE(has_focus("TBox11"));
        });
    }
}

TEST_F(NetworkFormTest, ClicksDoNotMoveTheStepper) {
    with_form(resistors(), [&] {
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        ASSERT_TRUE(has_focus("TBox2"));
        QTest::mouseClick(box("TBox5"), Qt::LeftButton);
        ASSERT_TRUE(has_focus("TBox5"));
        press(Qt::Key_Down);
        EXPECT_TRUE(has_focus("TBox3"));
    });
}

TEST_F(NetworkFormTest, ArrowKeysNeverReachTheFocusedControl) {
    with_form(resistors(), [&] {
        tk::set_text("Res_Frm", "TBox5", "4K7");
        QLineEdit* five = box("TBox5");
        ArrowCounter counter;
        five->installEventFilter(&counter);
        QTest::mouseClick(five, Qt::LeftButton);
        five->setCursorPosition(1);
        press(Qt::Key_Down);  // from position 0 to field 1, not from the focused field
        EXPECT_EQ(counter.presses, 0);
        EXPECT_EQ(five->cursorPosition(), 1);
        EXPECT_TRUE(has_focus("TBox1"));

        // The spinner would step its value on Up; here Up only steps the field.
        QSpinBox* spin = spinner();
        spin->setFocus(Qt::MouseFocusReason);
        press(Qt::Key_Up);
        EXPECT_EQ(spin->value(), 2);
        EXPECT_TRUE(has_focus("TBox1"));
        five->removeEventFilter(&counter);
    });
}

TEST_F(NetworkFormTest, ArrowKeysInTheHelpWindowLeaveTheStepperWhereItWas) {
    with_form(resistors(), [&] {
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        bool seen = false;
        QTimer::singleShot(0, [&] {
            QWidget* help = window("ResHlp_1");
            if (help == nullptr) return;
            seen = true;
            QTest::keyClick(help, Qt::Key_Down);
            QTest::keyClick(help, Qt::Key_Down);
            help->close();
        });
        click("BtnRHelp");
        ASSERT_TRUE(seen) << "the help window did not open";
        // Back on the form (as the user would click it, should the platform
        // not give it back by itself).
        QWidget* form = window("Res_Frm");
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        press(Qt::Key_Down);
        EXPECT_TRUE(has_focus("TBox3"));
    });
}

TEST_F(NetworkFormTest, TypedLettersAndDigitsOverwriteOtherCharactersInsert) {
    with_form(resistors(), [&] {
        QLineEdit* one = box("TBox1");
        type("TBox1", "123");
        one->setCursorPosition(0);
        type("TBox1", "9");
        EXPECT_EQ(text("TBox1"), "923");
        type("TBox1", ".");  // not a letter or digit: inserted
        EXPECT_EQ(text("TBox1"), "9.23");
        type("TBox1", "K");
        EXPECT_EQ(text("TBox1"), "9.K3");
    });
}

// Alt with a key that is no hot key (Alt+C tried for Calculate, say) types
// nothing: the next save keeps the value as it was typed.
TEST_F(NetworkFormTest, AltKeysThatAreNoHotKeysLeaveTheValueAsTyped) {
    with_form(resistors(), [&] {
        press(Qt::Key_Up);
        type("TBox1", "4K7");
        for (Qt::Key key : {Qt::Key_K, Qt::Key_C, Qt::Key_1, Qt::Key_Period}) {
            press(key, Qt::AltModifier);
        }
        EXPECT_EQ(text("TBox1"), "4K7");
        press(Qt::Key_S, Qt::AltModifier);
    });
    EXPECT_EQ(file_bytes("Resistors.txt"), "4K7" + std::string(14, ',') + "         2,");
}

TEST_F(NetworkFormTest, TheDecimalsTakeEffectAtTheNextCalculate) {
    with_form(resistors(), [&] {
        type("TBox1", "4K7");
        type("TBox2", "3K3");
        type_decimals("0");
        ASSERT_EQ(spinner()->value(), 0);
        EXPECT_EQ(text("TBox1"), "4K7");  // nothing is reformatted yet
        click("BtnCalculate");
        EXPECT_EQ(text("TBox1"), "5");
        EXPECT_EQ(text("TBox2"), "3");
        EXPECT_EQ(text("TBox_SAnswer"), "8");
        EXPECT_EQ(text("TBox_PAnswer"), "0");

        // The rewritten 5 now reads as 5 ohms.
        type_decimals("2");
        click("BtnCalculate");
        EXPECT_EQ(text("TBox1"), "5R00");
        EXPECT_EQ(text("TBox_SAnswer"), "8R00");
    });
}

TEST_F(NetworkFormTest, ATypedNumberAboveTwelveBecomesTwelve) {
    with_form(inductors(), [&] {
        type("TBox1", "4u7");
        type_decimals("15");
        QTest::keyClick(spinner(), Qt::Key_Tab);
        EXPECT_EQ(spinner()->value(), 12);
        click("BtnCalculate");
        EXPECT_EQ(text("TBox1"), "4u700000000000");
    });
}

// Alt+S and Calculate with the focus still in the spinner's field: the record
// and the results take the 12 that the field shows at once.
TEST_F(NetworkFormTest, ATypedNumberAboveTwelveIsTwelveAtOnceForSaveAndCalculate) {
    with_form(resistors(), [&] {
        type("TBox1", "4K7");
        type_decimals("99");
        EXPECT_EQ(spinner()->text(), QStringLiteral("12"));
        press(Qt::Key_S, Qt::AltModifier);
        EXPECT_TRUE(has_focus("Spn_2"));
        click("BtnCalculate");
        EXPECT_EQ(text("TBox1"), "4K700000000000");
    });
    EXPECT_EQ(file_bytes("Resistors.txt"), "4K7" + std::string(14, ',') + "        12,");
}

TEST_F(NetworkFormTest, EveryOpeningStartsAfresh) {
    with_form(capacitors(), [&] {
        fill_inputs(capacitors(), "1n");
        type_decimals("5");
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        press(Qt::Key_Down);
    });
    with_form(capacitors(), [&] {
        for (int k = 1; k <= 12; ++k) EXPECT_EQ(text(tbox(k)), "") << tbox(k);
        EXPECT_EQ(spinner()->value(), 2);
        press(Qt::Key_Down);
        EXPECT_TRUE(has_focus("TBox1"));
    });
}

}  // namespace
}  // namespace voltara::testing
