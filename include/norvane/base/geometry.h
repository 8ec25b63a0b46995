#pragma once

#include <norvane/base/memory.h>

/// A POINT that starts at the origin.
class NORVANE_API NPoint : public POINT, public NHeapObject {
public:
    constexpr NPoint() : POINT{} {}
    constexpr NPoint(int xPosition, int yPosition) : POINT{xPosition, yPosition} {}
    constexpr NPoint(const POINT& point) : POINT(point) {}

    /// The two signed coordinates that a mouse message carries.
    static constexpr NPoint FromLParam(LPARAM packed)
    {
        return {static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))};
    }

    constexpr bool operator==(const NPoint& other) const { return x == other.x && y == other.y; }
};

/// A SIZE that starts empty.
class NORVANE_API NSize : public SIZE, public NHeapObject {
public:
    constexpr NSize() : SIZE{} {}
    constexpr NSize(int width, int height) : SIZE{width, height} {}
    constexpr NSize(const SIZE& size) : SIZE(size) {}

    constexpr bool operator==(const NSize& other) const { return cx == other.cx && cy == other.cy; }
};

/// A RECT that starts all zero. Its right and bottom edges lie outside it.
class NORVANE_API NRect : public RECT, public NHeapObject {
public:
    constexpr NRect() : RECT{} {}
    constexpr NRect(int x1, int y1, int x2, int y2) : RECT{x1, y1, x2, y2} {}
    constexpr NRect(const RECT& rect) : RECT(rect) {}

    static constexpr NRect At(POINT origin, SIZE size)
    {
        return {origin.x, origin.y, origin.x + size.cx, origin.y + size.cy};
    }

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr NSize Size() const { return {Width(), Height()}; }
    constexpr NPoint TopLeft() const { return {left, top}; }
    constexpr NPoint Center() const { return {(left + right) / 2, (top + bottom) / 2}; }

    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    constexpr bool IsNull() const { return *this == NRect(); }

    constexpr bool Contains(POINT point) const
    {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }

    [[nodiscard]] constexpr NRect Moved(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    [[nodiscard]] constexpr NRect Shrunk(int dx, int dy) const
    {
        return {left + dx, top + dy, right - dx, bottom - dy};
    }

    constexpr bool operator==(const NRect& other) const
    {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
};
