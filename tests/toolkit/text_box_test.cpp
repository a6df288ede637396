// The text box through its real widget: overwrite typing and the Insert
// toggle, the typing limit against text set by the program, pasting and
// dropping, what set_text shows and from where, and the whole text selected on
// focusing.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <string>

#include "tests/support/gui_fixture.h"
#include "toolkit/detail/text_box.h"
#include "toolkit/qt_access.h"
#include "toolkit/toolkit.h"

namespace voltara::testing {
namespace {

constexpr const char* kForm = "Txt_Frm";

class TextBoxTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        tk::detail::set_insert_toggle(false);
        tk::define_window(kForm, "Text boxes", 0, 0, 400, 300, tk::WindowKind::Form);
        tk::add_button(kForm, "BtnFirst", 10, 10, "First", {"FIRST", [] {}});
        tk::add_text_box(kForm, "TBox1", 10, 45, 130);
        tk::add_text_box(kForm, "TBox2", 10, 85, 130);
        tk::end_definition(kForm);
    }
    void TearDown() override {
        tk::detail::set_insert_toggle(false);
        GuiTest::TearDown();
    }

    QLineEdit* box(const char* name) { return qobject_cast<QLineEdit*>(control(kForm, name)); }

    // Opens the form, runs the script once it is the active window, closes it.
    void with_form(const std::function<void()>& script) { with_window(kForm, script); }
};

struct TypingCase {
    const char* start;
    int caret;
    int selection_length;  // selected from the caret on
    bool insert_on;
    const char* typed;
    const char* expected;
    int caret_after;
};

TEST_F(TextBoxTest, TypedLettersAndDigitsOverwriteUnlessInsertIsOn) {
    const TypingCase cases[] = {
        {"ABCD", 0, 0, false, "xy", "xyCD", 2},      // overwrite the characters after the caret
        {"ABCD", 3, 0, false, "12", "ABC12", 5},     // the last one, then append at the end
        {"ABCD", 4, 0, false, "Z", "ABCDZ", 5},      // at the end: appended
        {"ABCD", 1, 0, false, ".- ", "A.- BCD", 4},  // other characters are inserted
        {"ABCD", 1, 0, true, "xy", "AxyBCD", 3},     // Insert on: everything inserted
        {"ABCD", 1, 2, false, "z", "AzD", 2},        // a selection is replaced
        {"ABCD", 1, 2, true, "z", "AzD", 2},        {"", 0, 0, false, "4K7", "4K7", 3},
    };
    with_form([&] {
        QLineEdit* edit = box("TBox1");
        ASSERT_NE(edit, nullptr);
        tk::focus(kForm, "TBox1");
        for (const TypingCase& c : cases) {
            SCOPED_TRACE(std::string(c.start) + " + " + c.typed);
            tk::detail::set_insert_toggle(c.insert_on);
            tk::set_text(kForm, "TBox1", "");
            tk::set_text(kForm, "TBox1", c.start);
            if (c.selection_length > 0) {
                edit->setSelection(c.caret, c.selection_length);
            } else {
                edit->setCursorPosition(c.caret);
            }
            QTest::keyClicks(edit, c.typed);
            EXPECT_EQ(tk::get_text(kForm, "TBox1"), c.expected);
            EXPECT_EQ(edit->cursorPosition(), c.caret_after);
        }
    });
}

TEST_F(TextBoxTest, InsertKeyTogglesForEveryBoxAndCtrlASelectsAll) {
    with_form([&] {
        QLineEdit* first = box("TBox1");
        QLineEdit* second = box("TBox2");
        tk::set_text(kForm, "TBox1", "ABCD");
        tk::set_text(kForm, "TBox2", "ABCD");

        tk::focus(kForm, "TBox1");
        QTest::keyClick(first, Qt::Key_Insert);           // on
        EXPECT_EQ(tk::get_text(kForm, "TBox1"), "ABCD");  // the key itself types nothing

        tk::focus(kForm, "TBox2");
        second->setCursorPosition(0);
        QTest::keyClicks(second, "x");
        EXPECT_EQ(tk::get_text(kForm, "TBox2"), "xABCD");  // the toggle holds for every box

        QTest::keyClick(second, Qt::Key_Insert);  // off again
        QTest::keyClicks(second, "y");
        EXPECT_EQ(tk::get_text(kForm, "TBox2"), "xyBCD");

        QTest::keyClick(second, Qt::Key_Backspace);
        EXPECT_EQ(tk::get_text(kForm, "TBox2"), "xBCD");

        QTest::keyClick(second, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(second->selectedText(), QStringLiteral("xBCD"));
        QTest::keyClicks(second, "7");
        EXPECT_EQ(tk::get_text(kForm, "TBox2"), "7");
    });
}

TEST_F(TextBoxTest, TypingStopsAt255CharactersButProgramTextIsKeptWhole) {
    with_form([&] {
        QLineEdit* edit = box("TBox1");
        tk::focus(kForm, "TBox1");
        QTest::keyClicks(edit, QString(300, QLatin1Char('a')));
        EXPECT_EQ(tk::get_text(kForm, "TBox1").size(), 255u);

        // At the limit a letter still overwrites (the length stays 255).
        edit->setCursorPosition(0);
        QTest::keyClicks(edit, "b");
        EXPECT_EQ(tk::get_text(kForm, "TBox1"), "b" + std::string(254, 'a'));

        // A loaded field longer than the limit, and one longer than the line
        // edit's own default maximum, come back whole.
        const std::string loaded = std::string(299, '1') + "9";
        tk::set_text(kForm, "TBox1", loaded);
        EXPECT_EQ(tk::get_text(kForm, "TBox1"), loaded);
        const std::string huge(40000, 'k');
        tk::set_text(kForm, "TBox2", huge);
        EXPECT_EQ(tk::get_text(kForm, "TBox2"), huge);

        // Over the limit the user cannot add, but can delete.
        edit->end(false);
        QTest::keyClicks(edit, "x");
        EXPECT_EQ(tk::get_text(kForm, "TBox1"), loaded);
        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_EQ(tk::get_text(kForm, "TBox1"), loaded.substr(0, 299));
    });
}

TEST_F(TextBoxTest, PastingIsCutToTheLimit) {
    with_form([&] {
        QLineEdit* edit = box("TBox1");
        tk::focus(kForm, "TBox1");
        tk::set_text(kForm, "TBox1", "ABCDEF");
        QApplication::clipboard()->setText(QString(300, QLatin1Char('p')));
        edit->setCursorPosition(3);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        // What fits of the pasted text lands at the caret; the rest is kept.
        EXPECT_EQ(tk::get_text(kForm, "TBox1"), "ABC" + std::string(249, 'p') + "DEF");
        EXPECT_EQ(edit->cursorPosition(), 252);

        // Nothing fits: the paste is refused.
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(tk::get_text(kForm, "TBox1").size(), 255u);
    });
}

// The ways a user puts text into a box in one go: the clipboard's paste keys,
// the Paste item of the box's own context menu, and a drop of text at the
// caret's place. (A middle click and Ctrl+Shift+Insert paste the X selection,
// which the offscreen platform does not have; the end-to-end test pastes it.)
enum class Way { CtrlV, ShiftInsert, Menu, Drop };

const char* way_name(Way way) {
    switch (way) {
        case Way::CtrlV: return "Ctrl+V";
        case Way::ShiftInsert: return "Shift+Insert";
        case Way::Menu: return "context menu";
        case Way::Drop: return "drop";
    }
    return "";
}

// Puts `text` into the box at its caret (or over its selection) the given way:
// through the clipboard, or dropped at the caret's place.
void put(QLineEdit* edit, Way way, const QString& text) {
    if (way != Way::Drop) QApplication::clipboard()->setText(text);
    switch (way) {
        case Way::CtrlV: QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier); break;
        case Way::ShiftInsert: QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier); break;
        case Way::Menu: {
            // A right click through the window system opens the box's menu.
            const QPoint at = edit->rect().center();
            QTest::mouseClick(edit->window()->windowHandle(), Qt::RightButton, {},
                              edit->mapTo(edit->window(), at));
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            QAction* paste = nullptr;
            for (QAction* action : menu->actions()) {
                if (action->text().startsWith(QStringLiteral("&Paste"))) paste = action;
            }
            ASSERT_NE(paste, nullptr);
            ASSERT_TRUE(paste->isEnabled());
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            break;
        }
        case Way::Drop: {
            QMimeData data;
            data.setText(text);
            // Dragged in at the caret's place and let go there.
            const QPoint at = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(edit, &enter);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(edit, &drop);
            EXPECT_TRUE(drop.isAccepted());
            break;
        }
    }
}

struct PasteCase {
    std::string start;  // set by the program
    int caret;
    int selection_length;  // selected from the caret on
    std::string pasted;
    std::string expected;
    int caret_after;
    int selection_after;  // the length selected after it
};

// The length of a pasted text far longer than anything a box holds.
constexpr int kLong = 100000;

TEST_F(TextBoxTest, APasteKeepsWhatFitsWithinTheLimitAtTheCaret) {
    const std::string p300(300, 'p');
    const std::string huge(kLong, 'p');
    const std::string p249(249, 'p');
    const std::string p255(255, 'p');
    const std::string b253(253, 'B');
    const std::string a255(255, 'a');
    const std::string ones(300, '1');
    const PasteCase cases[] = {
        {"ABCDEF", 3, 0, "xyz", "ABCxyzDEF", 6, 0},
        {"ABCDEF", 1, 2, "xy", "AxyDEF", 3, 0},  // over the selection
        {"ABCDEF", 3, 0, p300, "ABC" + p249 + "DEF", 252, 0},
        {"ABCDEF", 3, 0, huge, "ABC" + p249 + "DEF", 252, 0},
        {"ABCDEF", 0, 6, huge, p255, 255, 0},
        {"", 0, 0, huge, p255, 255, 0},
        // The limit tells what was pasted from where old and new text differ:
        // pasted B's before a B leave the caret after that one.
        {"ABC", 1, 0, std::string(300, 'B'), "A" + b253 + "C", 254, 0},
        {"ABC", 1, 0, std::string(kLong, 'B'), "A" + b253 + "C", 254, 0},
        // Tabs, line feeds and carriage returns are kept as pasted.
        {"", 0, 0, "1\t2\n3\r\n4", "1\t2\n3\r\n4", 8, 0},
        {"", 0, 0, "1\t2\n" + huge, "1\t2\n" + std::string(251, 'p'), 255, 0},
        // At the limit a paste is refused: nothing changes.
        {a255, 10, 0, "xyz", a255, 10, 0},
        {a255, 10, 0, huge, a255, 10, 0},
        // Over the selection of a text the program made longer than the
        // limit: what fits beside the rest, or nothing.
        {ones, 0, 100, huge, std::string(55, 'p') + std::string(200, '1'), 55, 0},
        {ones, 0, 20, huge, ones, 20, 20},
    };
    with_form([&] {
        QLineEdit* edit = box("TBox1");
        tk::focus(kForm, "TBox1");
        for (Way way : {Way::CtrlV, Way::ShiftInsert, Way::Menu, Way::Drop}) {
            for (const PasteCase& c : cases) {
                // A drop lands where it is let go, and so replaces no selection.
                if (way == Way::Drop && c.selection_length > 0) continue;
                SCOPED_TRACE(std::string(way_name(way)) + ": " + c.start.substr(0, 12) + " + " +
                             c.pasted.substr(0, 12) + " (" + std::to_string(c.pasted.size()) + ")");
                tk::set_text(kForm, "TBox1", c.start);
                if (c.selection_length > 0) {
                    edit->setSelection(c.caret, c.selection_length);
                } else {
                    edit->setCursorPosition(c.caret);
                }
                put(edit, way, QString::fromStdString(c.pasted));
                EXPECT_EQ(edit->text().toStdString(), c.expected);
                EXPECT_EQ(edit->cursorPosition(), c.caret_after);
                EXPECT_EQ(edit->selectedText().size(), c.selection_after);
            }
        }
    });
}

struct UndoCase {
    std::string start;  // set by the program, the caret then at its end
    std::string typed;  // before the paste
    int backspaces_before;
    std::string pasted;
    int backspaces_after;
    std::string shows;  // after all that
    // What Ctrl+Z then brings back: a paste is its own undo step; one the
    // limit cut short leaves nothing to undo; after one it refused, the
    // presses before and after it are two steps. A drop at the caret joins
    // the edits before it.
    std::string undone;
    std::string undone_after_drop;
};

TEST_F(TextBoxTest, APasteIsOneUndoStepUnlessTheLimitCutsIt) {
    const std::string p300(300, 'p');
    const std::string huge(kLong, 'p');
    const std::string ab_p253 = "ab" + std::string(253, 'p');
    const std::string p255(255, 'p');
    const std::string ones(300, '1');
    const std::string ones_298 = ones.substr(0, 298);
    const std::string ones_297 = ones.substr(0, 297);
    const UndoCase cases[] = {
        {"", "ab", 0, "cd", 0, "abcd", "ab", ""},
        {"", "ab", 0, p300, 0, ab_p253, ab_p253, ab_p253},
        {"", "ab", 0, huge, 0, ab_p253, ab_p253, ab_p253},
        {"", "ab", 2, huge, 0, p255, p255, p255},  // into a box emptied
        {ones, "", 2, "xyz", 1, ones_297, ones_298, ones},
        {ones, "", 2, huge, 1, ones_297, ones_298, ones},
    };
    with_form([&] {
        QLineEdit* edit = box("TBox1");
        tk::focus(kForm, "TBox1");
        for (Way way : {Way::CtrlV, Way::Menu, Way::Drop}) {
            for (const UndoCase& c : cases) {
                SCOPED_TRACE(std::string(way_name(way)) + ": " + c.start.substr(0, 12) + " + " +
                             c.typed + " + " + c.pasted.substr(0, 12) + " (" +
                             std::to_string(c.pasted.size()) + ")");
                tk::set_text(kForm, "TBox1", c.start);
                edit->end(false);
                QTest::keyClicks(edit, QString::fromStdString(c.typed));
                for (int i = 0; i < c.backspaces_before; ++i) {
                    QTest::keyClick(edit, Qt::Key_Backspace);
                }
                put(edit, way, QString::fromStdString(c.pasted));
                for (int i = 0; i < c.backspaces_after; ++i) {
                    QTest::keyClick(edit, Qt::Key_Backspace);
                }
                EXPECT_EQ(edit->text().toStdString(), c.shows);
                QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
                EXPECT_EQ(edit->text().toStdString(),
                          way == Way::Drop ? c.undone_after_drop : c.undone);
            }
        }
    });
}

struct ShownCase {
    const char* set;
    const char* shown;
};

TEST_F(TextBoxTest, SetTextDropsTrailingBlanksAndBlankOnlyTexts) {
    const ShownCase cases[] = {
        {"4K70   ", "4K70"},
        {"  4K7", "  4K7"},  // leading blanks stay
        {"  4K7  ", "  4K7"},
        {"     ", ""},
        {" \t\r\n ", ""},    // blanks, tabs, CR and LF only
        {"4K7\t", "4K7\t"},  // only blanks are trailing blanks
        {"1 2", "1 2"},
        {"\xB5"
         "F",
         "\xB5"
         "F"},  // single-byte text comes back byte for byte
        {"", ""},
    };
    with_form([&] {
        for (const ShownCase& c : cases) {
            SCOPED_TRACE(c.set);
            tk::set_text(kForm, "TBox1", c.set);
            EXPECT_EQ(tk::get_text(kForm, "TBox1"), c.shown);
            EXPECT_EQ(box("TBox1")->text(), QString::fromLatin1(c.shown));
        }
    });
}

// Whether the first `columns` columns of two images are the same.
bool same_left_columns(const QImage& a, const QImage& b, int columns) {
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < columns; ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
        }
    }
    return true;
}

// A text of 26 characters, as a load may bring, is wider than a 120-px box.
// Calculate, Load and Clear set texts whether the box has the focus or not,
// with the caret anywhere: the box shows the text from its first character.
// TBoxHead holds only the first characters, which fit: its left part is what
// TBoxWide must show.
TEST_F(TextBoxTest, TextSetByTheProgramIsShownFromItsFirstCharacter) {
    tk::add_text_box(kForm, "TBoxWide", 10, 125, 120);
    tk::add_text_box(kForm, "TBoxHead", 10, 165, 120);
    const char* results[] = {"470K0000000000000000000000", "800K0000000000000000000000",
                             "167K8013337314620000000000"};
    with_form([&] {
        QLineEdit* wide = box("TBoxWide");
        QLineEdit* head = box("TBoxHead");
        const QFontMetrics metrics(wide->font());
        for (const char* result : results) {
            for (bool focused : {false, true}) {
                SCOPED_TRACE(std::string(result) + (focused ? ", focused" : ", not focused"));
                const std::string first = std::string(result).substr(0, 3);
                tk::set_text(kForm, "TBoxHead", first);
                ASSERT_GT(metrics.horizontalAdvance(QString::fromLatin1(result)), wide->width());
                if (focused) {
                    tk::focus(kForm, "TBoxWide");
                    wide->end(false);  // the caret at the end of what it held
                } else {
                    tk::focus(kForm, "BtnFirst");
                }
                tk::set_text(kForm, "TBoxWide", result);
                EXPECT_EQ(tk::get_text(kForm, "TBoxWide"), result);
                EXPECT_EQ(wide->cursorPosition(), 0);
                EXPECT_FALSE(wide->hasSelectedText());
                // Drawn from the first character on: the first three look as
                // in the box that holds only them (both boxes without focus).
                tk::focus(kForm, "BtnFirst");
                const int columns = 3 + metrics.horizontalAdvance(QString::fromStdString(first));
                EXPECT_TRUE(same_left_columns(shown(wide), shown(head), columns));
                tk::set_text(kForm, "TBoxWide", "");
            }
        }

        // Typing keeps its own behaviour: the box scrolls on with the caret.
        tk::set_text(kForm, "TBoxWide", results[0]);
        tk::focus(kForm, "TBoxWide");
        wide->end(false);
        QTest::keyClicks(wide, "9");
        EXPECT_EQ(tk::get_text(kForm, "TBoxWide"), std::string(results[0]) + "9");
        shown(wide);  // painted, so that the scrolling follows the caret
        const QRect caret = wide->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        EXPECT_TRUE(wide->rect().contains(caret.center()));
        EXPECT_GT(caret.left(), wide->width() / 2);
    });
}

TEST_F(TextBoxTest, SettingTheTextItHoldsDoesNothing) {
    with_form([&] {
        QLineEdit* edit = box("TBox1");
        tk::set_text(kForm, "TBox1", "4K70");
        edit->setSelection(1, 2);
        QSignalSpy changes(edit, &QLineEdit::textChanged);

        tk::set_text(kForm, "TBox1", "4K70   ");  // shows as the text it holds
        EXPECT_EQ(changes.count(), 0);
        EXPECT_EQ(edit->selectedText(),
                  QStringLiteral("K7"));  // caret and selection untouched

        tk::set_text(kForm, "TBox1", "4K7");
        EXPECT_EQ(changes.count(), 1);
    });
}

TEST_F(TextBoxTest, FocusingSelectsTheWholeText) {
    with_form([&] {
        tk::set_text(kForm, "TBox1", "4K7");
        tk::set_text(kForm, "TBox2", "  1M0");
        QLineEdit* first = box("TBox1");
        QLineEdit* second = box("TBox2");
        first->setCursorPosition(1);
        second->setCursorPosition(1);

        tk::focus(kForm, "TBox2");
        EXPECT_TRUE(second->hasFocus());
        EXPECT_EQ(second->selectedText(), QStringLiteral("  1M0"));

        // Back-tab and Tab select the whole text as well.
        QTest::keyClick(second, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(first->hasFocus());
        EXPECT_EQ(first->selectedText(), QStringLiteral("4K7"));
        second->setSelection(0, 1);
        QTest::keyClick(first, Qt::Key_Tab);
        EXPECT_TRUE(second->hasFocus());
        EXPECT_EQ(second->selectedText(), QStringLiteral("  1M0"));

        // So typing replaces it.
        QTest::keyClicks(second, "2");
        EXPECT_EQ(tk::get_text(kForm, "TBox2"), "2");
    });
}

}  // namespace
}  // namespace voltara::testing
