// Placement handles: which zone of a handle the mouse is over, and how a drag moves
// or resizes a handle one pixel at a time without running into another element.
// Qt-free; rectangles are in main-window client coordinates, right and bottom exclusive.
#pragma once
#include <vector>

namespace q::elements {

struct PlaceRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const PlaceRect&) const = default;
};

bool Overlaps(const PlaceRect& a, const PlaceRect& b);
PlaceRect Grown(const PlaceRect& r, int by);

// Zones: 0 top-left, 1 top, 2 top-right, 3 right, 4 bottom-right, 5 bottom,
// 6 bottom-left, 7 left, 8 inside. (x, y) are relative to the handle.
enum PlaceZone { kZoneTopLeft, kZoneTop, kZoneTopRight, kZoneRight, kZoneBottomRight, kZoneBottom,
                 kZoneBottomLeft, kZoneLeft, kZoneInside };
int PickZone(int width, int height, int x, int y);

// Cursor shapes of the zones, by their resource numbers.
inline constexpr int kCursorMove = 4000;
inline constexpr int kCursorDiagonalDown = 4003;  // top-left to bottom-right
inline constexpr int kCursorDiagonalUp = 4004;    // bottom-left to top-right
inline constexpr int kCursorHorizontal = 4005;
inline constexpr int kCursorVertical = 4006;
int ZoneCursor(int zone);

inline constexpr int kMinHandleWide = 96;
inline constexpr int kMinHandleDeep = 32;

struct DragLimits {
    int outerWide = 0;  // the main window's outer size
    int outerDeep = 0;
    std::vector<PlaceRect> others;  // the other elements' rectangles
};

// One mouse move of a drag: `start` is the handle when the button went down,
// (dx, dy) the cursor's movement since, `current` where the handle is now. Zone 8
// (or any zone of a handle that cannot resize) moves; other zones move that corner
// or edge. The result is reached from `current` one pixel at a time, first across,
// then down; a step that would newly overlap another element ends that direction.
PlaceRect DragHandle(const PlaceRect& start, const PlaceRect& current, int zone, int dx, int dy,
                     const DragLimits& limits);

}  // namespace q::elements
