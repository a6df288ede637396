// Every window of the program as a user opens it (the main window, the seven
// forms from the main menu, the program help and each form's help), with the
// font the program uses: each label's caption, wrapped at word boundaries,
// fits inside its box without a cut line and runs into no other control, and
// the widest result a form can write fits whole inside each of its result
// boxes.
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/gui_fixture.h"
#include "tests/support/main_menu.h"
#include "toolkit/font.h"
#include "toolkit/qt_access.h"

namespace voltara::testing {
namespace {

struct FormUnderTest {
    const char* caption;  // its item in the main menu
    const char* window;
    // Decimals of its results: up to 12 (its spinner) or fixed at 1.
    int most_decimals;
};

const std::vector<FormUnderTest> kForms{
    {"Resistors", "Res_Frm", 12},     {"Capacitors", "Cap_Frm", 12},
    {"Inductors", "Ind_Frm", 12},     {"Ohms Law", "OL_Frm", 12},
    {"Tuned Circuits", "TC_Frm", 12}, {"Reactance", "Reac_Frm", 12},
    {"Bipolar Bias", "Bias_Frm", 1},
};

// The widest texts a result field of width 16 holds at this many decimals: a
// value is scaled until its whole part is 1 to 999, so at most three digits,
// the multiplier letter (every family's letters are tried, the widest among
// them decides) and the decimals; or, too wide for the field, 16 asterisks.
std::vector<QString> widest_results(int decimals) {
    constexpr int kFieldWidth = 16;
    std::vector<QString> texts;
    for (QChar letter : QStringLiteral("pnumRKMGfFHTVvAa")) {
        texts.push_back(QStringLiteral("888") + letter + QString(decimals, QChar('8')));
    }
    if (3 + 1 + decimals >= kFieldWidth) texts.emplace_back(kFieldWidth, QChar('*'));
    return texts;
}

// The width in which a line edit shows its text without scrolling it: inside
// its frame (the style's line-edit contents), less its text margins and the
// 2 pixels that QLineEdit keeps clear on either side of the text.
int text_room(const QLineEdit& box) {
    constexpr int kLineEditSideMargin = 2;
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.rect = box.rect();
    option.lineWidth =
        box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    const QRect contents = box.style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, &box)
                               .marginsRemoved(box.textMargins());
    return contents.width() - 2 * kLineEditSideMargin;
}

// What a line edit takes to show a text unscrolled: the text's advance and
// the pixel of the caret after it.
int text_need(const QLineEdit& box, const QString& text) {
    return qRound(QFontMetricsF(box.font()).horizontalAdvance(text)) + 1;
}

// Where a label paints its caption, in its window's client-area pixels.
QRect caption_rect(const QLabel& label) {
    const QRect inside = label.contentsRect().adjusted(label.margin(), label.margin(),
                                                       -label.margin(), -label.margin());
    int flags = static_cast<int>(label.alignment());
    if (label.wordWrap()) flags |= Qt::TextWordWrap;
    // The measure is not clipped: lines beyond the label's bottom and words
    // wider than the label lie outside its box.
    const QRect painted = QFontMetrics(label.font()).boundingRect(inside, flags, label.text());
    return QRect(label.mapTo(label.window(), painted.topLeft()), painted.size());
}

QString where(const QWidget& widget) {
    return widget.window()->windowTitle() + " / " + widget.objectName();
}

class ProgramTexts : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        main_ = main_window();
        ASSERT_NE(main_, nullptr);
        main_->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main_));
    }
    void TearDown() override {
        tk::discard_window("Win_1");
        GuiTest::TearDown();
    }

    // Checks every caption of the window, and its text boxes as result boxes
    // at this many decimals (0: it has none). Returns the boxes checked.
    int check_window(QWidget* window, int result_decimals) {
        if (window == nullptr) {
            ADD_FAILURE() << "no window to check";
            return 0;
        }
        ++windows_checked_;
        const QList<QLabel*> labels = window->findChildren<QLabel*>();
        for (QLabel* label : labels) {
            if (!label->isVisibleTo(window) || label->text().isEmpty()) continue;
            check_label(*label, *window);
        }
        int boxes = 0;
        if (result_decimals == 0) return boxes;
        const std::vector<QString> results = widest_results(result_decimals);
        for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
            // The decimals spinner's edit field is no result box.
            if (qobject_cast<QAbstractSpinBox*>(box->parentWidget()) != nullptr) continue;
            ++boxes;
            EXPECT_EQ(QFontInfo(box->font()).family(), tk::kProgramFontFamily)
                << where(*box).toStdString();
            const int room = text_room(*box);
            for (const QString& text : results) {
                EXPECT_LE(text_need(*box, text), room)
                    << where(*box).toStdString() << " (" << box->width()
                    << " px wide) cannot show \"" << text.toStdString() << "\" whole";
            }
        }
        return boxes;
    }

    // The caption, wrapped as the label paints it, lies inside the label and
    // clear of every other control of the window.
    void check_label(const QLabel& label, QWidget& window) {
        const std::string name = where(label).toStdString();
        EXPECT_EQ(QFontInfo(label.font()).family(), tk::kProgramFontFamily) << name;
        const QRect painted = caption_rect(label);
        const QRect box(label.mapTo(&window, QPoint(0, 0)), label.size());
        EXPECT_TRUE(box.contains(painted))
            << name << ": \"" << label.text().toStdString() << "\" needs " << painted.width()
            << " by " << painted.height() << " px wrapped, its box is " << box.width() << " by "
            << box.height();
        // The status bar lays its parts out side by side itself; in the client
        // area no other control may cover a caption.
        if (qobject_cast<QStatusBar*>(label.parentWidget()) != nullptr) return;
        const QList<QWidget*> siblings =
            label.parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* other : siblings) {
            if (other == &label || !other->isVisibleTo(&window)) continue;
            QRect covers(other->mapTo(&window, QPoint(0, 0)), other->size());
            if (auto* other_label = qobject_cast<QLabel*>(other)) {
                covers = caption_rect(*other_label);
            }
            EXPECT_FALSE(covers.intersects(painted))
                << name << ": \"" << label.text().toStdString() << "\" runs into "
                << other->objectName().toStdString();
        }
    }

    // Opens the help window that `open` opens, checks it and closes it.
    void check_help(const std::function<void()>& open) {
        bool seen = false;
        while_open(open, [&] {
            QWidget* help = QApplication::activeModalWidget();
            ASSERT_NE(help, nullptr) << "no help window came up";
            seen = true;
            EXPECT_TRUE(help->windowTitle().startsWith("Help - "))
                << help->windowTitle().toStdString();
            check_window(help, 0);
            help->close();
        });
        EXPECT_TRUE(seen);
    }

    QWidget* main_ = nullptr;
    int windows_checked_ = 0;
};

TEST_F(ProgramTexts, TheProgramFontIsLiberationSansAt12PixelsAndInstalled) {
    const QFont font = QApplication::font();
    EXPECT_EQ(font.family(), tk::kProgramFontFamily);
    EXPECT_EQ(font.pixelSize(), tk::kProgramFontPixels);
    // What the font system really found: without the family installed it
    // substitutes another face, and every layout check below is void.
    const QFontInfo found(font);
    ASSERT_EQ(found.family(), tk::kProgramFontFamily)
        << "the program's font is not installed (Debian package fonts-liberation2)";
    EXPECT_EQ(found.pixelSize(), tk::kProgramFontPixels);
}

TEST_F(ProgramTexts, EveryCaptionAndEveryResultFitsItsBoxInEveryWindow) {
    check_window(main_, 0);

    QAction* program_help = menu_item(main_, "Voltara Help");
    ASSERT_NE(program_help, nullptr);
    check_help([&] { program_help->trigger(); });

    for (const FormUnderTest& form : kForms) {
        SCOPED_TRACE(form.caption);
        QAction* item = menu_item(main_, form.caption);
        ASSERT_NE(item, nullptr) << "no menu item " << form.caption;
        bool seen = false;
        while_open([&] { item->trigger(); },
                   [&] {
                       QWidget* window = tk::window_widget(form.window);
                       ASSERT_NE(window, nullptr) << form.window;
                       ASSERT_TRUE(QTest::qWaitForWindowActive(window));
                       seen = true;
                       EXPECT_GT(check_window(window, form.most_decimals), 0)
                           << form.window << " has no result box";
                       QToolButton* help = nullptr;
                       QToolButton* exit = nullptr;
                       for (QToolButton* button : window->findChildren<QToolButton*>()) {
                           if (button->text() == "&Help") help = button;
                           if (button->text() == "e&Xit") exit = button;
                       }
                       ASSERT_NE(help, nullptr);
                       check_help([&] { help->click(); });
                       ASSERT_NE(exit, nullptr);
                       exit->click();
                   });
        EXPECT_TRUE(seen);
        EXPECT_FALSE(tk::window_exists(form.window));
    }
    // The main window, the program help, and each form with its help.
    EXPECT_EQ(windows_checked_, 2 + 2 * static_cast<int>(kForms.size()));
}

}  // namespace
}  // namespace voltara::testing
