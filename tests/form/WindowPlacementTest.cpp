// Where the diagram window goes beside the form: on the first side where it
// fits whole, else on the side where it can be largest; never over the form
// while any side has room for its least size, always inside the work area.
#include <gtest/gtest.h>

#include "form/WindowPlacement.h"

namespace {

using form::PlaceBeside;
using form::WindowWish;
using surface::Rect;

bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// A window that needs 420 px at 620 px wide and more as it narrows (its
// texts wrap, and at one column they go under the diagram).
WindowWish Wish() {
    return {.width = 620,
            .heightFor = [](int w) { return w >= 560 ? 420 : 420 + (620 - w) * 2; },
            .leastWidth = 260,
            .leastHeight = 200};
}

TEST(WindowPlacement, BesideTheFormOnTheFirstSideWithRoom) {
    struct Case {
        const char* what;
        Rect owner;
        Rect work;
        Rect expected;
    };
    const Case cases[] = {
        {"right", {100, 100, 800, 650}, {0, 0, 1920, 1080}, {800, 100, 1420, 520}},
        {"left", {1000, 100, 1700, 650}, {0, 0, 1920, 1080}, {380, 100, 1000, 520}},
        {"below", {0, 0, 1600, 500}, {0, 0, 1700, 1080}, {0, 500, 620, 920}},
        {"above", {0, 600, 1600, 1080}, {0, 0, 1700, 1080}, {0, 180, 620, 600}},
        {"level with the form, kept in the work area",
         {100, 700, 800, 1000},
         {0, 30, 1920, 1080},
         {800, 660, 1420, 1080}},
        // A form in the middle of 1280 x 800: 297 px on either side; the
        // window narrows to them and grows taller.
        {"narrowed", {297, 129, 983, 671}, {0, 0, 1280, 800}, {983, 0, 1280, 800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rect placed = PlaceBeside(c.owner, Wish(), c.work);
        EXPECT_EQ(placed, c.expected);
        EXPECT_TRUE(Inside(placed, c.work));
        EXPECT_FALSE(Overlap(placed, c.owner));
    }
}

// Over forms at every place of two screens: inside the work area, and off
// the form whenever a side has room for the least size.
TEST(WindowPlacement, NeverOverTheFormWhileThereIsRoom) {
    for (const Rect work : {Rect{0, 0, 1280, 800}, Rect{0, 0, 1280, 720}, Rect{0, 24, 1920, 1080}}) {
        for (int left = work.left; left + 686 <= work.right; left += 37) {
            for (int top = work.top; top + 541 <= work.bottom; top += 29) {
                const Rect owner{left, top, left + 686, top + 541};
                const Rect placed = PlaceBeside(owner, Wish(), work);
                ASSERT_TRUE(Inside(placed, work)) << left << "," << top;
                const bool room = owner.left - work.left >= 260 || work.right - owner.right >= 260 ||
                                  owner.top - work.top >= 200 || work.bottom - owner.bottom >= 200;
                if (room) {
                    ASSERT_FALSE(Overlap(placed, owner)) << left << "," << top;
                }
                ASSERT_GE(placed.Width(), 260);
            }
        }
    }
}

}  // namespace
