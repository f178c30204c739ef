#include "app/elements/placement.h"

#include <algorithm>

namespace q::elements {

bool Overlaps(const PlaceRect& a, const PlaceRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom && a.width() > 0 &&
           a.height() > 0 && b.width() > 0 && b.height() > 0;
}

PlaceRect Grown(const PlaceRect& r, int by) { return {r.left - by, r.top - by, r.right + by, r.bottom + by}; }

int PickZone(int w, int h, int x, int y) {
    const bool left = x < 4, right = x >= w - 4, top = y < 4, bottom = y >= h - 4;
    if (left && top) return kZoneTopLeft;
    if (right && top) return kZoneTopRight;
    if (left && bottom) return kZoneBottomLeft;
    if (right && bottom) return kZoneBottomRight;
    if (left) return kZoneLeft;
    if (right) return kZoneRight;
    if (top) return kZoneTop;
    if (bottom) return kZoneBottom;
    return kZoneInside;
}

int ZoneCursor(int zone) {
    switch (zone) {
    case kZoneTopLeft:
    case kZoneBottomRight: return kCursorDiagonalDown;
    case kZoneTopRight:
    case kZoneBottomLeft: return kCursorDiagonalUp;
    case kZoneTop:
    case kZoneBottom: return kCursorVertical;
    case kZoneLeft:
    case kZoneRight: return kCursorHorizontal;
    default: return kCursorMove;
    }
}

namespace {

bool HitsAny(const PlaceRect& r, const std::vector<PlaceRect>& others) {
    for (const PlaceRect& o : others)
        if (Overlaps(r, o)) return true;
    return false;
}

// Moves one edge value toward `target` a pixel at a time; `apply` builds the
// rectangle for a value. Stops before the first step into a new overlap.
template <class Apply>
PlaceRect Step(PlaceRect r, int from, int target, const std::vector<PlaceRect>& others, Apply apply) {
    int v = from;
    while (v != target) {
        int next = v + (target > v ? 1 : -1);
        PlaceRect candidate = apply(r, next);
        if (HitsAny(candidate, others) && !HitsAny(r, others)) break;
        r = candidate;
        v = next;
    }
    return r;
}

}  // namespace

PlaceRect DragHandle(const PlaceRect& start, const PlaceRect& current, int zone, int dx, int dy,
                     const DragLimits& lim) {
    const int maxRight = lim.outerWide - 2, maxBottom = lim.outerDeep - 2;
    PlaceRect r = current;
    if (zone == kZoneInside || zone < 0 || zone > kZoneInside) {
        const int w = start.width(), h = start.height();
        const int left = std::max(0, std::min(start.left + dx, maxRight - w));
        const int top = std::max(0, std::min(start.top + dy, maxBottom - h));
        r = Step(r, r.left, left, lim.others, [w](PlaceRect q, int v) {
            q.left = v;
            q.right = v + w;
            return q;
        });
        r = Step(r, r.top, top, lim.others, [h](PlaceRect q, int v) {
            q.top = v;
            q.bottom = v + h;
            return q;
        });
        return r;
    }
    const bool moveLeft = zone == kZoneTopLeft || zone == kZoneLeft || zone == kZoneBottomLeft;
    const bool moveRight = zone == kZoneTopRight || zone == kZoneRight || zone == kZoneBottomRight;
    const bool moveTop = zone == kZoneTopLeft || zone == kZoneTop || zone == kZoneTopRight;
    const bool moveBottom = zone == kZoneBottomLeft || zone == kZoneBottom || zone == kZoneBottomRight;
    if (moveLeft) {
        const int target = std::max(0, std::min(start.left + dx, r.right - kMinHandleWide));
        r = Step(r, r.left, target, lim.others, [](PlaceRect q, int v) { q.left = v; return q; });
    }
    if (moveRight) {
        const int target = std::min(maxRight, std::max(start.right + dx, r.left + kMinHandleWide));
        r = Step(r, r.right, target, lim.others, [](PlaceRect q, int v) { q.right = v; return q; });
    }
    if (moveTop) {
        const int target = std::max(0, std::min(start.top + dy, r.bottom - kMinHandleDeep));
        r = Step(r, r.top, target, lim.others, [](PlaceRect q, int v) { q.top = v; return q; });
    }
    if (moveBottom) {
        const int target = std::min(maxBottom, std::max(start.bottom + dy, r.top + kMinHandleDeep));
        r = Step(r, r.bottom, target, lim.others, [](PlaceRect q, int v) { q.bottom = v; return q; });
    }
    return r;
}

}  // namespace q::elements
