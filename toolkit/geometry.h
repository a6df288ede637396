// The window placement arithmetic, kept pure so that it can be tested alone.
#pragma once

namespace voltara::tk {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// Top left corner of a centred window: ((screen width - outer width) / 2,
// (work-area height - outer height) / 2), each half truncated toward zero. The
// work area's own top offset is not added. A window wider than the screen or
// higher than the work area would start above or left of the screen, its
// title bar and tool bar out of reach: that column or row is 0 instead.
constexpr Point centred_position(int screen_width, int work_area_height, Size outer) {
    const int column = (screen_width - outer.width) / 2;
    const int row = (work_area_height - outer.height) / 2;
    return {column < 0 ? 0 : column, row < 0 ? 0 : row};
}

// A modal window's outer size, limited to the screen width and to the
// work-area height.
constexpr Size clamped_size(int screen_width, int work_area_height, Size outer) {
    return {outer.width < screen_width ? outer.width : screen_width,
            outer.height < work_area_height ? outer.height : work_area_height};
}

}  // namespace voltara::tk
