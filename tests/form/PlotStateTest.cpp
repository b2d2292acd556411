// What the view keeps about its plots, without a window: which runs they
// show, whether one is going on, and how the next run looks.
#include "form/PlotState.h"

#include <gtest/gtest.h>

namespace {

using form::PlotState;
using form::RunStart;

core::ParameterSet StartingAt(double x0) {
    core::ParameterSet p;
    p.m_x0 = x0;
    return p;
}

// 描画 replaces the runs, a click adds one, クリア forgets them, and a run
// that the range checks refused leaves nothing behind, even on plots it
// cleared.
TEST(PlotState, DrawReplacesClickAddsClearForgets) {
    PlotState plots;
    {
        PlotState::RunScope run(plots, RunStart::OnClearedPlots);
        EXPECT_TRUE(plots.Running());
        run.Drawn(StartingAt(0.1), 100);
    }
    {
        PlotState::RunScope run(plots, RunStart::OverPicture);
        run.Drawn(StartingAt(1.8), 7);
    }
    EXPECT_FALSE(plots.Running());
    ASSERT_EQ(plots.Runs().size(), 2u);
    EXPECT_EQ(plots.Runs()[0].params.m_x0, 0.1);
    EXPECT_EQ(plots.Runs()[1].params.m_x0, 1.8);
    EXPECT_EQ(plots.Runs()[1].speed, 7);

    { PlotState::RunScope refused(plots, RunStart::OnClearedPlots); }
    EXPECT_TRUE(plots.Runs().empty());

    { PlotState::RunScope(plots, RunStart::OverPicture).Drawn(StartingAt(2.0), 100); }
    plots.Clear();
    EXPECT_TRUE(plots.Runs().empty());
}

// The backdrop only where no run is shown; the scale within 1 .. 8; the
// direction field as switched; the curves black for the first run and in
// the palette's colour of its place for a run over others.
TEST(PlotState, LookOfTheNextRun) {
    PlotState plots;
    plots.SetDirectionField(true);
    struct Case {
        bool runShown;
        RunStart start;
        int scale;
        bool backdrop;
        int lookScale;
        surface::Colour colour;
    };
    const surface::Colour second = core::RunColour(1);
    ASSERT_NE(second, surface::kBlack);
    const Case cases[] = {
        {.runShown = false,
         .start = RunStart::OnClearedPlots,
         .scale = 1,
         .backdrop = true,
         .lookScale = 1,
         .colour = surface::kBlack},
        {.runShown = false,
         .start = RunStart::OverPicture,
         .scale = 2,
         .backdrop = true,
         .lookScale = 2,
         .colour = surface::kBlack},
        {.runShown = true,
         .start = RunStart::OverPicture,
         .scale = 3,
         .backdrop = false,
         .lookScale = 3,
         .colour = second},
        {.runShown = true,
         .start = RunStart::OnClearedPlots,
         .scale = 12,
         .backdrop = true,
         .lookScale = 8,
         .colour = surface::kBlack},
        {.runShown = true,
         .start = RunStart::OverPicture,
         .scale = 0,
         .backdrop = false,
         .lookScale = 1,
         .colour = second},
    };
    for (const Case& c : cases) {
        plots.Clear();
        if (c.runShown) PlotState::RunScope(plots, RunStart::OnClearedPlots).Drawn({}, 100);
        const core::RunLook look = plots.LookOfRun(c.start, c.scale);
        EXPECT_EQ(look.backdrop, c.backdrop) << c.runShown << " " << c.scale;
        EXPECT_EQ(look.scale, c.lookScale) << c.scale;
        EXPECT_TRUE(look.directionField);
        EXPECT_EQ(look.curveColour, c.colour) << c.runShown << " " << c.scale;
    }
    plots.SetDirectionField(false);
    EXPECT_FALSE(plots.LookOfRun(RunStart::OnClearedPlots, 1).directionField);
}

// What the backdrop shows: the nullclines once a run drew them (its
// parameters asked), the direction field once a run drew it switched on;
// a wipe forgets both, and the marker the last run left.
TEST(PlotState, BackdropAndMarkerShownUntilTheWipe) {
    PlotState plots;
    auto over = [&plots] { return plots.LookOfRun(RunStart::OverPicture, 1); };
    { PlotState::RunScope(plots, RunStart::OnClearedPlots).Drawn({}, 100); }
    EXPECT_FALSE(over().hasNullclines);
    EXPECT_FALSE(over().hasDirectionField);
    plots.SetDirectionField(true);
    core::ParameterSet ticked;
    ticked.m_showNullclines = 1;
    { PlotState::RunScope(plots, RunStart::OverPicture).Drawn(ticked, 100); }
    EXPECT_TRUE(over().hasNullclines);
    EXPECT_TRUE(over().hasDirectionField);
    // Switched off, what is shown stays shown.
    plots.SetDirectionField(false);
    { PlotState::RunScope(plots, RunStart::OverPicture).Drawn({}, 100); }
    EXPECT_TRUE(over().hasNullclines);
    EXPECT_TRUE(over().hasDirectionField);

    plots.LastMarker().shown = true;
    plots.Clear();
    EXPECT_FALSE(over().hasNullclines);
    EXPECT_FALSE(over().hasDirectionField);
    EXPECT_FALSE(plots.LastMarker().shown);
    plots.LastMarker().shown = true;
    { PlotState::RunScope(plots, RunStart::OnClearedPlots).Drawn(ticked, 100); }
    EXPECT_TRUE(over().hasNullclines);
    EXPECT_FALSE(plots.LastMarker().shown) << "a Draw wipes the plots";
}

// Runs drawn one over the other take the colours in the order the plots
// received them, past the end of the palette too; a refused run takes no
// place, and 描画 starts again with black.
TEST(PlotState, OverlaidRunsTakeTheColoursInTheirOrder) {
    PlotState plots;
    for (std::size_t k = 0; k < 9; ++k) {
        const RunStart start = k == 0 ? RunStart::OnClearedPlots : RunStart::OverPicture;
        EXPECT_EQ(plots.LookOfRun(start, 1).curveColour, core::RunColour(k)) << k;
        PlotState::RunScope(plots, start).Drawn(StartingAt(static_cast<double>(k)), 100);
    }
    { PlotState::RunScope refused(plots, RunStart::OverPicture); }
    EXPECT_EQ(plots.LookOfRun(RunStart::OverPicture, 1).curveColour, core::RunColour(9));
    EXPECT_EQ(plots.LookOfRun(RunStart::OnClearedPlots, 1).curveColour, surface::kBlack);
}

}  // namespace
