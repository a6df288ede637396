// Shapes drawn on a window, checked in the pixels of the window as shown.
#include <QImage>
#include <QPixmap>
#include <QTest>

#include "tests/support/gui_fixture.h"
#include "toolkit/qt_access.h"
#include "toolkit/toolkit.h"

namespace voltara::testing {
namespace {

constexpr const char* kForm = "Drw_Frm";

class DrawingTest : public GuiTest {
protected:
    // The window as shown, one image pixel per client-area pixel.
    QImage shown() {
        QWidget* form = window(kForm);
        QPixmap pixmap = form->grab();
        pixmap.setDevicePixelRatio(1.0);
        return pixmap.toImage().scaled(form->size());
    }

    void with_form(const std::function<void()>& script) {
        with_window(kForm, script, Shown::Exposed);
    }
};

bool is(const QImage& image, int col, int row, QColor colour) {
    return image.pixelColor(col, row).rgb() == colour.rgb();
}

TEST_F(DrawingTest, LinesRectanglesAndTheEllipseArePaintedInTheOrderDrawn) {
    tk::define_window(kForm, "Drawing", 0, 0, 640, 500, tk::WindowKind::Form);
    // Points are row first.
    tk::draw_line(kForm, 50, 190, 50, 450);        // a rail along row 50
    tk::draw_rectangle(kForm, 80, 180, 130, 200);  // outline only
    tk::draw_line(kForm, 185, 240, 185, 350);      // under the ellipse
    tk::draw_ellipse(kForm, 150, 260, 220, 330, 1, tk::kBlack, tk::kWhite);
    tk::draw_line(kForm, 160, 285, 205, 285, 2);  // over its fill
    tk::draw_line(kForm, 335, 10, 335, 5000);     // beyond the client area
    tk::draw_rectangle(kForm, 400, 20, 420, 60, 1, tk::Colour{255, 0, 0}, tk::Colour{0, 0, 255});
    with_form([&] {
        const QImage image = shown();
        const QColor black(0, 0, 0);
        const QColor white(255, 255, 255);
        const QColor background = image.pixelColor(5, 300);
        ASSERT_NE(background.rgb(), white.rgb());
        ASSERT_NE(background.rgb(), black.rgb());

        // The line: its row, from its first to its last column.
        EXPECT_TRUE(is(image, 190, 50, black));
        EXPECT_TRUE(is(image, 300, 50, black));
        EXPECT_TRUE(is(image, 450, 50, black));
        EXPECT_TRUE(is(image, 300, 52, background));
        EXPECT_TRUE(is(image, 185, 50, background));

        // The rectangle's outline runs through both corners; inside is
        // untouched.
        EXPECT_TRUE(is(image, 180, 100, black));
        EXPECT_TRUE(is(image, 200, 100, black));
        EXPECT_TRUE(is(image, 190, 80, black));
        EXPECT_TRUE(is(image, 190, 130, black));
        EXPECT_TRUE(is(image, 190, 100, background));
        EXPECT_TRUE(is(image, 201, 100, background));

        // The ellipse's white fill covers the line drawn before it, but not
        // outside it; the line drawn after it shows over the fill.
        EXPECT_TRUE(is(image, 275, 185, white));
        EXPECT_TRUE(is(image, 245, 185, black));
        EXPECT_TRUE(is(image, 295, 160, white));  // inside, left of its top
        EXPECT_TRUE(is(image, 285, 180, black));  // 2 wide: columns 284 and 285
        EXPECT_TRUE(is(image, 284, 180, black));
        EXPECT_TRUE(is(image, 286, 180, white));
        EXPECT_TRUE(is(image, 262, 152, background));  // outside, in the box's corner
        EXPECT_TRUE(is(image, 295, 150, black));       // the outline at its top

        // A line beyond the edge is cut off there.
        EXPECT_TRUE(is(image, image.width() - 1, 335, black));

        // Colours and fill as given.
        EXPECT_TRUE(is(image, 20, 410, QColor(255, 0, 0)));
        EXPECT_TRUE(is(image, 40, 410, QColor(0, 0, 255)));
    });
}

TEST_F(DrawingTest, TheToolBarAndTheStatusBarCoverWhatIsDrawnUnderThem) {
    tk::define_window(kForm, "Drawing", 0, 0, 640, 500, tk::WindowKind::Form);
    tk::add_status_bar(kForm, "StatusBar", {{tk::StatusPart::Kind::Text, "Field width: 16", 0}});
    tk::add_tool_bar(kForm, "ToolBar_1", {{"BtnLoad", "&Load", {"LOAD", [] {}}}});
    tk::draw_line(kForm, 0, 320, 5000, 320);  // down the whole window, under both bars
    with_form([&] {
        const QImage image = shown();
        const QColor black(0, 0, 0);
        QWidget* status = control(kForm, "StatusBar");
        QWidget* tools = control(kForm, "ToolBar_1");
        EXPECT_TRUE(is(image, 320, 200, black));
        EXPECT_FALSE(is(image, 320, status->geometry().center().y(), black));
        EXPECT_FALSE(is(image, 320, tools->geometry().center().y(), black));
    });
}

}  // namespace
}  // namespace voltara::testing
