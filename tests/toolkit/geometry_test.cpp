// The placement arithmetic of windows: centring and the modal size limit.
#include <gtest/gtest.h>

#include "toolkit/geometry.h"

namespace voltara::tk {
namespace {

struct CentringCase {
    int screen_width;
    int work_height;
    Size outer;
    Point expected;
};

TEST(Centring, TopLeftIsHalfTheSpareRoomTruncatedTowardZero) {
    const CentringCase cases[] = {
        {800, 560, {600, 300}, {100, 130}},  // the main window
        {801, 561, {600, 300}, {100, 130}},  // odd differences halve downward
        {800, 560, {600, 450}, {100, 55}},   // the program help window
        {800, 400, {600, 400}, {100, 0}},    // a window as high as the work area
    };
    for (const auto& c : cases) {
        EXPECT_EQ(centred_position(c.screen_width, c.work_height, c.outer), c.expected)
            << c.screen_width << "x" << c.work_height << " window " << c.outer.width << "x"
            << c.outer.height;
    }
}

TEST(Centring, AWindowThatDoesNotFitKeepsItsTopLeftCornerOnTheScreen) {
    const CentringCase cases[] = {
        {800, 400, {630, 450}, {85, 0}},    // the resistor form on a low screen
        {800, 400, {630, 401}, {85, 0}},    // one pixel too high: -0.5 is 0 either way
        {800, 400, {630, 403}, {85, 0}},    // -1.5
        {800, 560, {1001, 300}, {0, 130}},  // wider than the screen
        {640, 480, {670, 630}, {0, 0}},     // the bias help window on a small screen
        {0, 0, {600, 300}, {0, 0}},         // no screen at all
        {800, 560, {800, 560}, {0, 0}},     // exactly the screen: fits
    };
    for (const auto& c : cases) {
        EXPECT_EQ(centred_position(c.screen_width, c.work_height, c.outer), c.expected)
            << c.screen_width << "x" << c.work_height << " window " << c.outer.width << "x"
            << c.outer.height;
    }
}

TEST(Centring, ModalWindowIsClampedToTheScreenWidthAndWorkAreaHeight) {
    EXPECT_EQ(clamped_size(800, 560, {600, 450}), (Size{600, 450}));
    EXPECT_EQ(clamped_size(800, 400, {600, 450}), (Size{600, 400}));
    EXPECT_EQ(clamped_size(500, 560, {600, 450}), (Size{500, 450}));
    // The help window on a work area 400 high: 400 high, at row 0.
    Size help = clamped_size(800, 400, {600, 450});
    EXPECT_EQ(centred_position(800, 400, help), (Point{100, 0}));
}

}  // namespace
}  // namespace voltara::tk
