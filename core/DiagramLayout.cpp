/*
 * Lays out the bifurcation diagram in a width by height picture. ComputeDiagramLayout sets the
 * top, bottom and right margins from the font size. It chooses the x ticks before anything else,
 * because their widest label fixes the left margin, and from that margin come the plot rectangle,
 * the A column map and the A ticks. ChooseTicks tries successive 1-2-5 steps, and TicksAt rejects
 * a step whose neighbouring labels come closer than their gap. When the plot would fall below its
 * minimum size, the layout is returned before axes is set true.
 */
#include "core/DiagramLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "core/BitmapFont.h"
#include "core/RunLook.h"

namespace core {

namespace {

constexpr std::string_view kAName = "A";
constexpr std::string_view kXName = "x";
// How many steps of the 1-2-5 sequence a scale tries, from the least that
// the label gap allows, before it shows no ticks.
constexpr int kStepTries = 12;

// The sum is formed in long long, so a value mapped far off the picture yields no pixel instead of
// overflowing int.
std::optional<int> Shifted(std::optional<int> pixel, int by) {
    if (!pixel) return std::nullopt;
    const long long sum = static_cast<long long>(*pixel) + by;
    if (sum < INT_MIN || sum > INT_MAX) return std::nullopt;
    return static_cast<int>(sum);
}

// The ticks of [lo, hi] at the multiples of `step`, in increasing value:
// `place` gives a value's tick (none when its label cannot be shown) and
// `apart` whether two neighbours' labels keep their gap. False when two
// labels come too close, the multiples are too many, or their indices
// leave the exact integers.
template <class Place, class Apart>
bool TicksAt(double lo, double hi, RoundStep step, Place place, Apart apart, DiagramTicks& ticks) {
    // Clearing first means each step tried starts empty, and a failed try leaves nothing behind.
    ticks.Clear();
    const double size = step.Value();
    if (!(size > 0.0) || !std::isfinite(size)) return false;
    // One index beyond floor and ceil on each side keeps a rounded quotient from dropping an end
    // multiple; out-of-range values are skipped below.
    const double first = std::floor(lo / size) - 1.0;
    const double last = std::ceil(hi / size) + 1.0;
    // Below 1e15 the indices are exact in both double and int64_t. The count limit fails a step
    // whose candidate span, including its two padding indices on each side, exceeds the tick
    // capacity.
    if (!(std::fabs(first) < 1e15 && std::fabs(last) < 1e15) || last - first > kMaxDiagramTicks + 3) return false;
    std::optional<DiagramTick> previous;
    for (auto i = static_cast<std::int64_t>(first); i <= static_cast<std::int64_t>(last); ++i) {
        // The tick's value is read back from its own label text, so label and position always
        // agree.
        const RoundText text = RoundValueText(i * step.mantissa, step.exponent);
        const std::optional<double> value = ReadReal(text.View());
        if (!value || *value < lo || *value > hi) continue;
        const std::optional<DiagramTick> tick = place(*value, text);
        if (!tick) continue;
        // A close pair fails the whole step instead of dropping one label, so the next coarser
        // step gets its turn.
        if (previous && !apart(*previous, *tick)) return false;
        if (!ticks.Add(*tick)) return false;
        previous = tick;
    }
    return true;
}

template <class Place, class Apart>
DiagramTicks ChooseTicks(double lo, double hi, double leastStep, Place place, Apart apart) {
    DiagramTicks ticks;
    if (!(std::isfinite(lo) && std::isfinite(hi) && hi > lo)) return ticks;
    // leastStep is the value distance that one label plus its gap covers: label pixels divided by
    // pixels per unit.
    std::optional<RoundStep> step = RoundStepAtLeast(leastStep);
    for (int tries = 0; step && tries < kStepTries; ++tries, step = step->Next()) {
        if (TicksAt(lo, hi, *step, place, apart, ticks)) return ticks;
    }
    // When no step within kStepTries fits, the scale gets no ticks at all.
    ticks.Clear();
    return ticks;
}

}  // namespace

// The default range is widened only on a side where A plus or minus the margin passes it. That end
// is rounded outward to a 1-2-5 value, so if A plus the margin is 3.7, the high end becomes 5. A
// non-finite A keeps the default range.
DiagramRange DiagramARange(double a) {
    DiagramRange range;
    if (!std::isfinite(a)) return range;
    const double above = a + kDiagramAMargin;
    if (above > kDiagramAMax) {
        const std::optional<RoundStep> step = RoundStepAtLeast(above);
        range.hi = step ? step->Value() : above;
    }
    const double below = a - kDiagramAMargin;
    if (below < kDiagramAMin) {
        const std::optional<RoundStep> step = RoundStepAtLeast(-below);
        // The magnitude is rounded up and then negated, so a low end of -3.7 becomes -5.
        range.lo = step ? -step->Value() : below;
    }
    return range;
}

bool DiagramTicks::Add(const DiagramTick& tick) {
    if (m_count == kMaxDiagramTicks) return false;
    m_items[static_cast<std::size_t>(m_count++)] = tick;
    return true;
}

std::optional<int> DiagramLayout::Column(double value) const { return Shifted(a.Pixel(value), plot.left); }

std::optional<int> DiagramLayout::Row(double value) const { return Shifted(x.Pixel(value), plot.top); }

DiagramLayout ComputeDiagramLayout(int width, int height, const ParameterSet& p, int scale) {
    // The scale is clamped to [1, kMaxRunScale] and used as k font-to-device pixels throughout.
    const int k = std::clamp(scale, 1, kMaxRunScale);
    const int w = std::max(width, 0);
    const int h = std::max(height, 0);
    const DiagramRange range = DiagramARange(p.m_a);
    DiagramLayout layout;
    layout.scale = k;
    // These whole-picture values are what an early return below leaves in place.
    layout.plot = {0, 0, w, h};
    layout.a = ColumnMap(w, range.lo, range.hi);
    layout.x = RowMap(h, p.m_phaseXMin, p.m_phaseXMax);

    const int glyph = kGlyphHeight * k;
    // A label centred on a tick K pixels wide starts this far before it.
    const auto centred = [k](int extent) { return (extent - k) / 2; };
    // Margins are counted in font pixels times k. The top holds the pad, the "x" name, a gap and
    // the frame line; the bottom holds the frame line, a tick, a gap, the A labels and the pad.
    const int top = (kDiagramPad + kGlyphHeight + kDiagramTickGap + 1) * k;
    const int bottom = (1 + kDiagramTickLength + kDiagramTickGap + kGlyphHeight + kDiagramPad) * k;
    const int aNameWidth = TextWidth(kAName, k);
    const int right = (1 + kDiagramTickGap + kDiagramPad) * k + aNameWidth;
    const int plotHeight = h - top - bottom;
    if (plotHeight < kDiagramMinPlotHeight * k) return layout;

    // The x scale first: its labels' widths set the left margin.
    const RowMap x(plotHeight, p.m_phaseXMin, p.m_phaseXMax);
    DiagramTicks xTicks = ChooseTicks(
        p.m_phaseXMin, p.m_phaseXMax, (glyph + kDiagramLabelGapX * k) / x.Scale(),
        [&](double value, const RoundText& text) -> std::optional<DiagramTick> {
            const std::optional<int> row = Shifted(x.Pixel(value), top);
            if (!row) return std::nullopt;
            const int labelTop = *row - centred(glyph);
            if (labelTop < 0 || labelTop + glyph > h) return std::nullopt;
            // The label's horizontal position is provisional here; it is right-aligned once the
            // widest label is known.
            return DiagramTick{*row, value, text, {0, labelTop, TextWidth(text.View(), k), labelTop + glyph}};
        },
        // Increasing x goes up.
        [&](const DiagramTick& lower, const DiagramTick& upper) {
            // Higher x lies at a smaller row, so the gap runs from the upper label's bottom to the
            // lower label's top.
            return lower.label.top - upper.label.bottom >= kDiagramLabelGapX * k;
        });
    int labelsWidth = 0;
    for (const DiagramTick& tick : xTicks.Items()) labelsWidth = std::max(labelsWidth, tick.label.Width());
    const int labelsRight = kDiagramPad * k + labelsWidth;
    // Left of the plot come the labels, a gap, the tick and the frame line.
    const int left = labelsRight + (kDiagramTickGap + kDiagramTickLength + 1) * k;
    const int plotWidth = w - left - right;
    if (plotWidth < kDiagramMinPlotWidth * k) return layout;

    layout.axes = true;
    layout.plot = {left, top, left + plotWidth, top + plotHeight};
    layout.a = ColumnMap(plotWidth, range.lo, range.hi);
    layout.x = x;
    for (const DiagramTick& tick : xTicks.Items()) {
        DiagramTick placed = tick;
        placed.label.left = labelsRight - tick.label.Width();
        placed.label.right = labelsRight;
        layout.xTicks.Add(placed);
    }
    // "A" right of the frame's bottom right corner, level with its bottom
    // line; "x" over its top left corner, clear of the labels left of it.
    const int aNameLeft = layout.plot.right + (1 + kDiagramTickGap) * k;
    const int aNameTop = layout.plot.bottom - centred(glyph);
    layout.aName = {aNameLeft, aNameTop, aNameLeft + aNameWidth, aNameTop + glyph};
    const int xNameLeft = left + kDiagramTickGap * k;
    layout.xName = {xNameLeft, kDiagramPad * k, xNameLeft + TextWidth(kXName, k), kDiagramPad * k + glyph};

    const ColumnMap& a = layout.a;
    const int labelsTop = layout.plot.bottom + (1 + kDiagramTickLength + kDiagramTickGap) * k;
    layout.aTicks = ChooseTicks(
        range.lo, range.hi, (TextWidth("0", k) + kDiagramLabelGapA * k) / a.Scale(),
        [&](double value, const RoundText& text) -> std::optional<DiagramTick> {
            const std::optional<int> column = Shifted(a.Pixel(value), left);
            if (!column) return std::nullopt;
            const int textWidth = TextWidth(text.View(), k);
            // The subtraction is done in long long, so centring near the int limits cannot
            // overflow; a label that would leave the picture drops its tick.
            const long long labelLeft = static_cast<long long>(*column) - centred(textWidth);
            if (labelLeft < 0 || labelLeft + textWidth > w) return std::nullopt;
            const int l = static_cast<int>(labelLeft);
            return DiagramTick{*column, value, text, {l, labelsTop, l + textWidth, labelsTop + glyph}};
        },
        [&](const DiagramTick& before, const DiagramTick& after) {
            return after.label.left - before.label.right >= kDiagramLabelGapA * k;
        });
    return layout;
}

}  // namespace core
