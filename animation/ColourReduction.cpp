/*
 * Reduces a set of colours to a limit by merging greedily. Entries are sorted by colour, and each
 * one caches its nearest kept neighbour. Each entry's cost, its pixels times the squared distance
 * to that neighbour, sits in an ordered set. The cheapest entry is dropped repeatedly: its pixels
 * pass to its neighbour, and entries that pointed at it look again. The sort order is mapped back
 * to the caller's order at the end.
 */
#include "animation/ColourReduction.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <numeric>
#include <set>
#include <tuple>

namespace animation {

// Only the three colour bytes count, so the alpha byte is ignored. The largest result is 3 × 255²
// = 195075.
std::int64_t SquaredColourDistance(std::uint32_t a, std::uint32_t b) {
    std::int64_t sum = 0;
    for (int shift : {16, 8, 0}) {
        const std::int64_t d = static_cast<std::int64_t>((a >> shift) & 0xFFu) - ((b >> shift) & 0xFFu);
        sum += d * d;
    }
    return sum;
}

namespace {

struct Entry {
    std::uint32_t colour = 0;
    std::int64_t pixels = 0;
    bool kept = true;
    // The cached nearest entry and its squared distance. Both are refreshed only when that
    // neighbour is dropped.
    std::size_t nearest = 0;  // the nearest other kept entry
    std::int64_t distance = 0;
};

// The kept entry other than `self` nearest to colour `colour`; entries are
// sorted by colour, so the first found of two at one distance is the
// smaller colour.
std::pair<std::size_t, std::int64_t> Nearest(const std::vector<Entry>& entries, std::uint32_t colour,
                                             std::size_t self) {
    // With no other kept entry, this returns `self` and the largest distance.
    std::size_t best = self;
    std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i == self || !entries[i].kept) continue;
        const std::int64_t d = SquaredColourDistance(colour, entries[i].colour);
        // A strict comparison keeps the first of equal distances, which is the smaller colour.
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return {best, bestDistance};
}

}  // namespace

std::vector<std::uint32_t> ReducedColours(const std::vector<ColourUse>& uses, std::size_t limit) {
    assert(limit >= 1);
    std::vector<std::uint32_t> shown(uses.size());
    if (uses.size() <= limit) {
        std::transform(uses.begin(), uses.end(), shown.begin(), [](const ColourUse& u) { return u.colour; });
        return shown;
    }
    std::vector<std::size_t> order(uses.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorting by colour makes ties independent of the caller's order. entries[i] is
    // uses[order[i]].
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return uses[a].colour < uses[b].colour; });
    std::vector<Entry> entries(uses.size());
    for (std::size_t i = 0; i < order.size(); ++i) entries[i] = {uses[order[i]].colour, uses[order[i]].pixels};

    // The cost of dropping each kept entry, cheapest first.
    using Cost = std::tuple<std::int64_t, std::uint32_t, std::size_t>;
    // Ordered by cost, then colour, then index, so begin() is the cheapest entry, with ties going
    // to the smaller colour. An erase must pass the exact tuple, so cost(i) is recomputed before
    // the entry changes.
    std::set<Cost> costs;
    auto cost = [&](std::size_t i) {
        // The last kept entry has no other one: its distance is the largest.
        const Entry& e = entries[i];
        const std::int64_t most = std::numeric_limits<std::int64_t>::max();
        // This guards the product against overflow. If distance exceeds max / pixels, the cost is
        // max. A lone entry's max distance with 3 pixels gives max, and 0 pixels divides by 1.
        return Cost{e.distance > most / std::max<std::int64_t>(e.pixels, 1) ? most : e.pixels * e.distance, e.colour,
                    i};
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::tie(entries[i].nearest, entries[i].distance) = Nearest(entries, entries[i].colour, i);
        costs.insert(cost(i));
    }
    // Each pass drops one entry, and the loop stops when exactly `limit` remain.
    for (std::size_t kept = entries.size(); kept > limit; --kept) {
        const std::size_t dropped = std::get<2>(*costs.begin());
        costs.erase(costs.begin());
        entries[dropped].kept = false;
        const std::size_t heir = entries[dropped].nearest;
        // The heir's old key is erased before its pixel count grows, since the set can only find
        // the key it was inserted with.
        costs.erase(cost(heir));
        entries[heir].pixels += entries[dropped].pixels;
        costs.insert(cost(heir));
        // Only entries whose nearest was the dropped one need a new search. Dropping removes a
        // candidate, so every other cached nearest stays the nearest.
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (!entries[i].kept || entries[i].nearest != dropped) continue;
            costs.erase(cost(i));
            std::tie(entries[i].nearest, entries[i].distance) = Nearest(entries, entries[i].colour, i);
            costs.insert(cost(i));
        }
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // A dropped colour is shown as its nearest kept colour now, not necessarily its heir.
        // Since limit >= 1, some entry is always kept.
        shown[order[i]] =
            entries[i].kept ? entries[i].colour : entries[Nearest(entries, entries[i].colour, i).first].colour;
    }
    return shown;
}

}  // namespace animation
