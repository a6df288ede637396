// The bias form through its real widgets: typing, buttons, arrow keys, the
// saved record, the help window and the drawing.
#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTimer>

#include <array>

#include "bias/bias_form.h"
#include "tests/bias/bias_forms.h"
#include "toolkit/qt_access.h"
#include "toolkit/toolkit.h"

namespace voltara::testing {
namespace {

TEST_F(BiasFormTest, OpensWithItsFrameAndNoSpinner) {
    with_form(kBias, [&] {
        QWidget* form = window(kForm);
        EXPECT_EQ(form->windowTitle(), "Bias Form ");
        EXPECT_EQ(tk::find_control(kForm, "Spn_2"), nullptr);
        for (QLabel* label : form->findChildren<QLabel*>()) {
            EXPECT_NE(label->text(), "Decimals:");
        }
        EXPECT_NE(control(kForm, "BtnTCHelp"), nullptr);
        EXPECT_EQ(qobject_cast<QAbstractButton*>(control(kForm, "BtnCalculate"))->text(),
                  "Calculate");
        EXPECT_EQ(qobject_cast<QAbstractButton*>(control(kForm, "BtnClear"))->text(), "Clear");

        // The status text of this form has no trailing blank.
        int status_texts = 0;
        for (QLabel* label : form->findChildren<QLabel*>()) {
            if (label->text().startsWith("Status:")) {
                EXPECT_EQ(label->text(), "Status:");
                ++status_texts;
            }
        }
        EXPECT_EQ(status_texts, 1);

        // The last entry is narrower, and the ratio label reaches under its box.
        EXPECT_EQ(box("TboxEnt_Ve")->geometry(), QRect(560, 370, 50, 24));
        EXPECT_EQ(box("TboxEnt_bcr")->geometry(), QRect(460, 370, 55, 24));
        EXPECT_EQ(control(kForm, "label_bcr")->geometry(), QRect(298, 370, 185, 24));
        EXPECT_EQ(box("TBox_Vcc")->geometry(), QRect(510, 40, 55, 24));
        for (const auto& name : kBoxes) EXPECT_TRUE(box(name)->text().isEmpty()) << name;
    });
}

// Every control at its column, row and width, with its caption; labels and
// text boxes 24 high, push buttons 28.
TEST_F(BiasFormTest, EveryControlStandsWhereTheLayoutPutsIt) {
    struct Placed {
        const char* name;
        QRect geometry;
        const char* caption;  // nullptr for a text box
    };
    const Placed layout[] = {
        {"BtnCalculate", {20, 140, 100, 28}, "Calculate"},
        {"BtnClear", {20, 200, 100, 28}, "Clear"},
        {"label_RB1", {135, 80, 25, 24}, "R1:"},
        {"TBox_RB1", {120, 100, 55, 24}, nullptr},
        {"label_RB2", {135, 240, 25, 24}, "R2:"},
        {"TBox_RB2", {120, 260, 55, 24}, nullptr},
        {"label_Re", {335, 240, 25, 24}, "R3:"},
        {"TBox_Re", {320, 260, 55, 24}, nullptr},
        {"label_Rc", {335, 80, 25, 24}, "R4:"},
        {"TBox_Rc", {320, 100, 55, 24}, nullptr},
        {"label_Ib", {215, 130, 25, 24}, "Ib:"},
        {"TBox_Ib", {200, 150, 55, 24}, nullptr},
        {"label_Ie", {450, 230, 25, 24}, "Ie:"},
        {"TBox_Ie", {485, 225, 55, 24}, nullptr},
        {"label_Vc", {450, 140, 25, 24}, "Vc:"},
        {"TBox_Vc", {485, 135, 55, 24}, nullptr},
        {"label_Vcc", {470, 45, 35, 24}, "Vcc:"},
        {"label_0v", {465, 310, 25, 24}, "-0v"},
        {"TBox_Vcc", {510, 40, 55, 24}, nullptr},
        {"Label_Dentry", {10, 342, 100, 24}, "Data entry fields:"},
        {"labelEnt_Vcc", {10, 370, 35, 24}, "Vcc:"},
        {"TBoxEnt_Vcc", {45, 370, 55, 24}, nullptr},
        {"label_Ic", {110, 370, 20, 24}, "Ic:"},
        {"TboxEnt_Ic", {132, 370, 55, 24}, nullptr},
        {"label_Hfe", {200, 370, 35, 24}, "Hfe:"},
        {"TboxEnt_Hfe", {235, 370, 55, 24}, nullptr},
        {"label_bcr", {298, 370, 185, 24}, "Base Current Ratio:"},
        {"TboxEnt_bcr", {460, 370, 55, 24}, nullptr},
        {"label_Ve", {525, 370, 25, 24}, "Ve:"},
        {"TboxEnt_Ve", {560, 370, 50, 24}, nullptr},
    };
    with_form(kBias, [&] {
        for (const Placed& p : layout) {
            QWidget* w = control(kForm, p.name);
            ASSERT_NE(w, nullptr) << p.name;
            EXPECT_EQ(w->geometry(), p.geometry) << p.name;
            if (p.caption == nullptr) {
                EXPECT_NE(qobject_cast<QLineEdit*>(w), nullptr) << p.name;
            } else if (auto* label = qobject_cast<QLabel*>(w)) {
                EXPECT_EQ(label->text(), p.caption) << p.name;
            } else {
                auto* button = qobject_cast<QAbstractButton*>(w);
                ASSERT_NE(button, nullptr) << p.name;
                EXPECT_EQ(button->text(), p.caption) << p.name;
            }
        }
        // The first control in Tab order is a push button: it has the focus.
        EXPECT_TRUE(has_focus("BtnCalculate")) << focused();
    });
}

// Tab walks the buttons, then the text boxes in the order they were created.
TEST_F(BiasFormTest, TabOrderFollowsTheLayout) {
    with_form(kBias, [&] {
        control(kForm, "BtnCalculate")->setFocus();
        const std::vector<std::string> order{
            "BtnClear",   "TBox_RB1",    "TBox_RB2",    "TBox_Re",   "TBox_Rc",
            "TBox_Ib",    "TBox_Ie",     "TBox_Vc",     "TBox_Vcc",  "TBoxEnt_Vcc",
            "TboxEnt_Ic", "TboxEnt_Hfe", "TboxEnt_bcr", "TboxEnt_Ve"};
        for (const auto& name : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_TRUE(has_focus(name)) << "expected " << name << ", focus on " << focused();
        }
    });
}

TEST_F(BiasFormTest, WorkedExampleAndItsSavedRecord) {
    with_form(kBias, [&] {
        worked_example(*this);
        EXPECT_EQ(texts(*this), kExampleTexts);

        // A second press reads the rewritten entries and gives the same texts.
        click("BtnCalculate");
        EXPECT_EQ(texts(*this), kExampleTexts);

        click("BtnSave");
        EXPECT_EQ(file_bytes(kBias.file), kExampleRecord);
        EXPECT_EQ(file_bytes(kBias.file).size(), 61u);
    });
    EXPECT_TRUE(presenter.messages.empty());

    // A fresh opening is empty; Load puts the thirteen texts back unchanged.
    with_form(kBias, [&] {
        EXPECT_TRUE(box("TBox_RB1")->text().isEmpty());
        click("BtnLoad");
        EXPECT_EQ(texts(*this), kExampleTexts);
    });
    EXPECT_TRUE(presenter.messages.empty());
}

TEST_F(BiasFormTest, EntriesAreReadFromTheirOwnBoxes) {
    with_form(kBias, [&] {
        retype("TBoxEnt_Vcc", "12");
        retype("TboxEnt_Ic", "1m");
        retype("TboxEnt_Hfe", "100");
        retype("TboxEnt_bcr", "20");
        retype("TboxEnt_Ve", "1V2");
        click("BtnCalculate");
        Texts expected = kExampleTexts;
        expected["TboxEnt_Ve"] = "1V2";
        expected["TBox_Vc"] = "6V6";
        expected["TBox_Re"] = "1K2";
        expected["TBox_Rc"] = "5K4";
        expected["TBox_RB1"] = "50K5";
        expected["TBox_RB2"] = "10K0";
        expected["TboxEnt_bcr"] = "20.0";
        EXPECT_EQ(texts(*this), expected);

        // A typed current is rounded by the rewrite; the next press uses it.
        retype("TboxEnt_Ic", "1m234");
        click("BtnCalculate");
        EXPECT_EQ(box("TboxEnt_Ic")->text(), "1m2");
        EXPECT_EQ(box("TBox_Ib")->text(), "12u3");
        click("BtnCalculate");
        EXPECT_EQ(box("TBox_Ib")->text(), "12u0");
    });
    EXPECT_TRUE(presenter.messages.empty());
}

// A failed reading shows one message and changes no box, results included.
TEST_F(BiasFormTest, UnreadableEntryChangesNothing) {
    with_form(kBias, [&] {
        worked_example(*this);
        for (const std::string supply : {"", " ", "12x"}) {
            presenter.messages.clear();
            retype("TBoxEnt_Vcc", supply);
            retype("TboxEnt_Ic", "2m");
            const Texts before = texts(*this);
            click("BtnCalculate");
            EXPECT_EQ(texts(*this), before) << "supply '" << supply << "'";
            ASSERT_EQ(presenter.messages.size(), 1u);
            EXPECT_EQ(presenter.messages[0].text, kEntryError);
            EXPECT_EQ(presenter.messages[0].kind, tk::MessageKind::Plain);
            EXPECT_EQ(presenter.messages[0].title, "");
        }
    });
}

TEST_F(BiasFormTest, ClearEmptiesEveryBoxAndKeepsTheStepper) {
    with_form(kBias, [&] {
        worked_example(*this);
        press(Qt::Key_Down);
        press(Qt::Key_Down);  // position 2
        click("BtnClear");
        for (const auto& name : kBoxes) EXPECT_TRUE(box(name)->text().isEmpty()) << name;
        press(Qt::Key_Down);
        EXPECT_TRUE(has_focus("TboxEnt_Hfe")) << focused();

        click("BtnSave");
        EXPECT_EQ(file_bytes(kBias.file), std::string(13, ','));
    });
}

TEST_F(BiasFormTest, ArrowKeysStepThroughTheEntries) {
    with_form(kBias, [&] {
        retype("TBoxEnt_Vcc", "12");
        // The stepper starts at 0: Up goes to the first entry, selecting its text.
        control(kForm, "TboxEnt_Hfe")->setFocus();
        press(Qt::Key_Up);
        EXPECT_TRUE(has_focus("TBoxEnt_Vcc")) << focused();
        EXPECT_EQ(box("TBoxEnt_Vcc")->selectedText(), "12");
        EXPECT_EQ(box("TBoxEnt_Vcc")->text(), "12");  // the key never reached the box
        press(Qt::Key_Up);
        EXPECT_TRUE(has_focus("TBoxEnt_Vcc")) << focused();

        const std::array<const char*, 5> entries{"TBoxEnt_Vcc", "TboxEnt_Ic", "TboxEnt_Hfe",
                                                 "TboxEnt_bcr", "TboxEnt_Ve"};
        for (int k = 2; k <= 5; ++k) {
            press(Qt::Key_Down);
            EXPECT_TRUE(has_focus(entries[k - 1])) << k << ": " << focused();
        }
        retype("TboxEnt_Ve", "1V2");
        press(Qt::Key_Down);  // stays on the last entry and selects it again
        EXPECT_TRUE(has_focus("TboxEnt_Ve")) << focused();
        EXPECT_EQ(box("TboxEnt_Ve")->selectedText(), "1V2");

        // A click elsewhere does not move the stepper: Up goes to entry 4.
        QTest::mouseClick(box("TboxEnt_Ic"), Qt::LeftButton);
        press(Qt::Key_Up);
        EXPECT_TRUE(has_focus("TboxEnt_bcr")) << focused();
    });
}

// The key procedure steps the position it is handed, up to the maximum it is
// handed; the form's own position is not touched.
TEST_F(BiasFormTest, KeyProcedureWorksOnThePositionItIsGiven) {
    with_form(kBias, [&] {
        const frame::Description& form = bias::bias_form().frame;
        int position = 0;
        for (int k = 0; k < 4; ++k) frame::step(form, 2, position, 3);
        EXPECT_EQ(position, 3);
        EXPECT_TRUE(has_focus("TboxEnt_Hfe")) << focused();
        frame::step(form, 1, position, 3);
        EXPECT_EQ(position, 2);
        EXPECT_TRUE(has_focus("TboxEnt_Ic")) << focused();

        frame::navigate(form, 0);  // names no entry: the focus stays
        frame::navigate(form, 6);
        EXPECT_TRUE(has_focus("TboxEnt_Ic")) << focused();

        press(Qt::Key_Down);  // the form's FLDNUM was still 0
        EXPECT_TRUE(has_focus("TBoxEnt_Vcc")) << focused();
    });
}

TEST_F(BiasFormTest, ReportAnswersNotYetCoded) {
    with_form(kBias, [&] { click("BtnReport"); });
    ASSERT_EQ(presenter.messages.size(), 1u);
    EXPECT_EQ(presenter.messages[0].text, "Report not yet coded");
    EXPECT_EQ(presenter.messages[0].kind, tk::MessageKind::Plain);
}

TEST_F(BiasFormTest, HelpWindowHoldsItsElevenLabels) {
    bool seen = false;
    with_form(kBias, [&] {
        QTimer::singleShot(0, [&] {
            QWidget* help = window("BB_Hlp");
            ASSERT_NE(help, nullptr);
            seen = true;
            EXPECT_EQ(help->windowTitle(), "Help - Bipolar Bias");
            EXPECT_EQ(help->findChildren<QLabel*>().size(), 11);
            auto label = [&](const char* name) {
                return qobject_cast<QLabel*>(control("BB_Hlp", name));
            };
            EXPECT_EQ(label("Label_BBH4")->text(),
                      "Voltages: m = milli, . or v or V = Volts. Currents: u = micro, m = milli, . "
                      "or a or A = Amps. The number of decimal places is fixed at two as ");
            EXPECT_EQ(label("Label_BBH11")->text(),
                      "Base Current Ratio is the ratio of current in the base rasistor chain to "
                      "the base current and defaults to 10. Emitter voltage defaults to Vcc/10. "
                      "Both may be over-written.");
            EXPECT_EQ(label("Label_BBH5")->geometry(), QRect(10, 210, 480, 100));
            EXPECT_EQ(label("Label_BBH10")->geometry(), QRect(10, 460, 480, 100));
            EXPECT_EQ(label("Label_BBH1")->geometry(), QRect(10, 10, 620, 100));
            help->close();
        });
        click("BtnTCHelp");
        EXPECT_EQ(tk::window_widget("BB_Hlp"), nullptr);
    });
    EXPECT_TRUE(seen);
}

// While the help window is open the arrow keys are its own; once it has
// closed the form is active again and they step on from the old position.
TEST_F(BiasFormTest, ArrowKeysStepOnFromTheOldPositionAfterTheHelpWindow) {
    with_form(kBias, [&] {
        press(Qt::Key_Down);  // position 1
        ASSERT_TRUE(has_focus("TBoxEnt_Vcc")) << focused();
        bool seen = false;
        QTimer::singleShot(0, [&] {
            QWidget* help = window("BB_Hlp");
            ASSERT_NE(help, nullptr);
            seen = true;
            EXPECT_TRUE(QTest::qWaitForWindowActive(help));
            for (int k = 0; k < 3; ++k) QTest::keyClick(help, Qt::Key_Down);
            help->close();
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
        ASSERT_TRUE(seen) << "Alt+H did not open the help window";
        EXPECT_EQ(tk::window_widget("BB_Hlp"), nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window(kForm)));
        EXPECT_TRUE(has_focus("TBoxEnt_Vcc")) << focused();
        press(Qt::Key_Down);
        EXPECT_TRUE(has_focus("TboxEnt_Ic")) << focused();
    });
}

TEST_F(BiasFormTest, LoadPutsFieldsIntoTheBoxesInRecordOrder) {
    // Thirteen distinct fields, then two surplus ones.
    std::string record;
    for (int k = 1; k <= 15; ++k) record += "f" + std::to_string(k) + ",";
    write_file(kBias.file, record);
    with_form(kBias, [&] {
        click("BtnLoad");
        for (std::size_t k = 0; k < kBoxes.size(); ++k) {
            EXPECT_EQ(box(kBoxes[k])->text().toStdString(), "f" + std::to_string(k + 1))
                << kBoxes[k];
        }
    });
    EXPECT_EQ(message_texts(), (std::vector<std::string>{"Error loading BipolarBias.txt",
                                                         "Error loading BipolarBias.txt"}));
}

TEST_F(BiasFormTest, LoadWithoutAFileSaysSo) {
    with_form(kBias, [&] {
        retype("TBoxEnt_Vcc", "12");
        click("BtnLoad");
        EXPECT_EQ(box("TBoxEnt_Vcc")->text(), "12");
    });
    EXPECT_EQ(message_texts(), (std::vector<std::string>{"File BipolarBias.txt is not present"}));
}

// ---------------------------------------------------------------- drawing

// Pixels are addressed as the drawing gives its points: row first.
QRgb at(const QImage& image, int row, int col) { return image.pixel(col, row); }

bool dark(const QImage& image, int row, int col) { return qGray(at(image, row, col)) < 128; }

// Dark pixels in a vertical run of rows at one column.
int dark_in_column(const QImage& image, int col, int row_from, int row_to) {
    int n = 0;
    for (int row = row_from; row <= row_to; ++row) n += dark(image, row, col) ? 1 : 0;
    return n;
}

// Dark pixels in a horizontal run of columns at one row.
int dark_in_row(const QImage& image, int row, int col_from, int col_to) {
    int n = 0;
    for (int col = col_from; col <= col_to; ++col) n += dark(image, row, col) ? 1 : 0;
    return n;
}

TEST_F(BiasFormTest, DrawsTheCircuit) {
    with_form(kBias, [&] {
        const QImage image = window(kForm)->grab().toImage();
        ASSERT_FALSE(image.isNull());
        const QRgb background = at(image, 115, 230);  // nothing drawn or placed here
        const QRgb white = qRgb(255, 255, 255);

        // Lines of width 1 and 2: the supply rail at row 50, the 0 V rail at row 320.
        EXPECT_EQ(dark_in_column(image, 300, 45, 55), 1);
        EXPECT_EQ(dark_in_column(image, 300, 315, 325), 2);
        // The separator row 335 runs across the form, cut at column 620.
        EXPECT_TRUE(dark(image, 335, 15));
        EXPECT_TRUE(dark(image, 335, 615));

        // R1 (rows 80..130, columns 180..200): its outline, and an unpainted inside.
        EXPECT_TRUE(dark(image, 80, 185));
        EXPECT_TRUE(dark(image, 130, 185));
        EXPECT_TRUE(dark(image, 115, 180));
        EXPECT_TRUE(dark(image, 115, 200));
        EXPECT_EQ(at(image, 115, 185), background);
        EXPECT_EQ(at(image, 120, 195), background);
        // The lead from the rail runs on inside R1 to row 100 only.
        EXPECT_TRUE(dark(image, 95, 190));
        EXPECT_FALSE(dark(image, 110, 190));

        // The transistor's outline, and its white fill over the background.
        ASSERT_NE(background, white);
        EXPECT_TRUE(dark(image, 150, 295));
        EXPECT_TRUE(dark(image, 220, 295));
        EXPECT_EQ(at(image, 200, 275), white);
        EXPECT_EQ(at(image, 180, 310), white);

        // Drawn over the fill: the 2-wide base bar at column 285, the base lead
        // at row 184, and the arrowhead's meeting point.
        EXPECT_EQ(dark_in_row(image, 195, 280, 290), 2);
        EXPECT_EQ(dark_in_column(image, 270, 179, 189), 1);
        EXPECT_TRUE(dark(image, 213, 314));
    });
}

}  // namespace
}  // namespace voltara::testing
