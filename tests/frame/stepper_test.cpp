#include <gtest/gtest.h>

#include "frame/stepper.h"

namespace {

using voltara::frame::stepped_position;

struct Step {
    int from;
    int direction;
    int to;
};

TEST(SteppedPosition, MovesOneFieldClampedToTheFieldRange) {
    const Step steps[] = {
        {0, 1, 1},                            // Up from no field goes to the first
        {0, 2, 1},                            // and so does Down
        {1, 1, 1},                            // Up at the first stays
        {5, 1, 4},   {5, 2, 6},   {6, 2, 7},  // from the series column into the parallel one
        {11, 2, 12}, {12, 2, 12},             // Down at the last stays
        {12, 1, 11},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(stepped_position(s.from, s.direction, 12), s.to)
            << "from " << s.from << " direction " << s.direction;
    }
}

TEST(SteppedPosition, HonoursEachFormsFieldCount) {
    EXPECT_EQ(stepped_position(18, 2, 18), 18);
    EXPECT_EQ(stepped_position(17, 2, 18), 18);
    EXPECT_EQ(stepped_position(5, 2, 5), 5);
}

TEST(SteppedPosition, AnyOtherDirectionChangesNothing) {
    EXPECT_EQ(stepped_position(3, 0, 12), 3);
    EXPECT_EQ(stepped_position(3, 3, 12), 3);
    EXPECT_EQ(stepped_position(0, 7, 12), 0);
}

}  // namespace
