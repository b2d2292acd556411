#include "form/WindowPlacement.h"

#include <algorithm>
#include <array>

namespace form {

namespace {

enum class Side { kRight, kLeft, kBelow, kAbove };

// The room on a side of the owner, within the work area.
surface::Rect RoomOn(Side side, const surface::Rect& owner, const surface::Rect& work) {
    switch (side) {
        case Side::kRight: return {std::max(owner.right, work.left), work.top, work.right, work.bottom};
        case Side::kLeft: return {work.left, work.top, std::min(owner.left, work.right), work.bottom};
        case Side::kBelow: return {work.left, std::max(owner.bottom, work.top), work.right, work.bottom};
        case Side::kAbove: return {work.left, work.top, work.right, std::min(owner.top, work.bottom)};
    }
    return {};
}

// A w x h frame in `room` next to the owner: against its side, level with
// it as far as the room lets it be.
surface::Rect PutInRoom(Side side, int w, int h, const surface::Rect& owner, const surface::Rect& room) {
    const auto clampTo = [](int wanted, int lo, int hi) { return std::max(lo, std::min(wanted, hi)); };
    int left = 0;
    int top = 0;
    switch (side) {
        case Side::kRight: left = room.left; break;
        case Side::kLeft: left = room.right - w; break;
        case Side::kBelow: top = room.top; break;
        case Side::kAbove: top = room.bottom - h; break;
    }
    if (side == Side::kRight || side == Side::kLeft) top = clampTo(owner.top, room.top, room.bottom - h);
    if (side == Side::kBelow || side == Side::kAbove) left = clampTo(owner.left, room.left, room.right - w);
    return {left, top, left + w, top + h};
}

}  // namespace

surface::Rect PlaceBeside(const surface::Rect& owner, const WindowWish& wish, const surface::Rect& work) {
    constexpr std::array kSides{Side::kRight, Side::kLeft, Side::kBelow, Side::kAbove};
    const int wantedHeight = wish.heightFor(wish.width);
    for (const Side side : kSides) {
        const surface::Rect room = RoomOn(side, owner, work);
        if (room.Width() >= wish.width && room.Height() >= wantedHeight)
            return PutInRoom(side, wish.width, wantedHeight, owner, room);
    }
    // Made smaller: on each side as wide as the room allows and as tall as
    // that width needs (or the room allows); the largest of these wins.
    long long bestArea = -1;
    surface::Rect best{};
    for (const Side side : kSides) {
        const surface::Rect room = RoomOn(side, owner, work);
        const int w = std::min(wish.width, room.Width());
        if (w < wish.leastWidth) continue;
        const int h = std::min(wish.heightFor(w), room.Height());
        if (h < wish.leastHeight) continue;
        const long long area = static_cast<long long>(w) * h;
        if (area > bestArea) {
            bestArea = area;
            best = PutInRoom(side, w, h, owner, room);
        }
    }
    if (bestArea >= 0) return best;
    // No side has room: the least size against the side with the most
    // room, within the work area.
    Side roomiest = Side::kRight;
    int most = -1;
    for (const Side side : kSides) {
        const surface::Rect room = RoomOn(side, owner, work);
        const int across = side == Side::kRight || side == Side::kLeft ? room.Width() : room.Height();
        if (across > most) {
            most = across;
            roomiest = side;
        }
    }
    const int w =
        std::min(std::max(wish.leastWidth, std::min(wish.width, RoomOn(roomiest, owner, work).Width())), work.Width());
    const int h = std::min(std::max(wish.leastHeight, wish.heightFor(w)), work.Height());
    surface::Rect placed = PutInRoom(roomiest, w, h, owner, RoomOn(roomiest, owner, work));
    const int dx = std::max(work.left - placed.left, std::min(0, work.right - placed.right));
    const int dy = std::max(work.top - placed.top, std::min(0, work.bottom - placed.bottom));
    return {placed.left + dx, placed.top + dy, placed.right + dx, placed.bottom + dy};
}

}  // namespace form
