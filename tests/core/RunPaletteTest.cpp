// The colours of overlaid runs: black first, then a palette that stays
// apart from itself and from every colour the plots and the diagram use,
// readable on the plots' white, cycling.
#include <cmath>
#include <cstddef>
#include <set>

#include <gtest/gtest.h>

#include "core/BifurcationDiagram.h"
#include "core/RunLook.h"
#include "core/RunPalette.h"

namespace core {
namespace {

using surface::Colour;

double Channel(Colour c, int shift) { return static_cast<double>((c >> shift) & 0xFFu); }

// Distance of two colours in RGB, 0 .. 441.
double Distance(Colour a, Colour b) {
    double sum = 0.0;
    for (int shift : {0, 8, 16}) sum += std::pow(Channel(a, shift) - Channel(b, shift), 2.0);
    return std::sqrt(sum);
}

// Relative luminance of an sRGB colour, 0 (black) .. 1 (white).
double Luminance(Colour c) {
    double l = 0.0;
    const double weights[] = {0.2126, 0.7152, 0.0722};  // red, green, blue
    for (int i = 0; i < 3; ++i) {
        const double v = Channel(c, 8 * i) / 255.0;
        l += weights[i] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return l;
}

TEST(RunPalette, FirstRunBlackThenDistinctReadableColoursCycling) {
    EXPECT_EQ(RunColour(0), surface::kBlack);

    // The colours a run's curve or dot must not be mistaken for: the
    // plots' white, axes, marker, nullclines and direction field, and the
    // diagram's equilibrium and cycle.
    const Colour taken[] = {surface::kWhite, surface::kBlack,     surface::kBlue,      surface::kRed, surface::kCyan,
                            surface::kGreen, kDirectionFieldGrey, kDiagramEquilibrium, kDiagramCycle};
    std::set<Colour> seen;
    for (std::size_t i = 1; i <= kRunPalette.size(); ++i) {
        const Colour c = RunColour(i);
        SCOPED_TRACE(::testing::Message() << "run " << i << " colour " << std::hex << c);
        EXPECT_EQ(c & ~0xFFFFFFu, 0u);
        // Two colours nearer than this are hard to tell apart in a line two
        // pixels wide; the same holds between the palette's own colours.
        constexpr double kApart = 60.0;
        for (Colour t : taken) EXPECT_GE(Distance(c, t), kApart) << std::hex << t;
        for (Colour s : seen) EXPECT_GE(Distance(c, s), kApart) << std::hex << s;
        seen.insert(c);
        // Readable on white: a contrast ratio (L1 + 0.05) / (L2 + 0.05) of
        // at least 2, which yellow, say, does not reach.
        EXPECT_GE(1.05 / (Luminance(c) + 0.05), 2.0);
        // After the last colour the palette starts again; black never
        // comes back.
        EXPECT_EQ(RunColour(i + kRunPalette.size()), c);
        EXPECT_EQ(RunColour(i + 5 * kRunPalette.size()), c);
    }
    EXPECT_EQ(seen.size(), kRunPalette.size());
}

}  // namespace
}  // namespace core
