#pragma once

#include <optional>

#include "core/ParameterSet.h"
#include "pacing/Pace.h"

namespace form {

// What the diagram window asks of the form whose runs it shows: the
// parameter set, the A typed into it, and ways to move A and start runs.
// The form view is the one.
class ParameterForm {
public:
    // The parameter set the fields were last saved into.
    virtual const core::ParameterSet& Parameters() const = 0;
    // The A its field shows now, when it reads as a number; none otherwise.
    virtual std::optional<double> TypedA() const = 0;
    // Puts `a` into A, which the field shows, and redraws the runs the
    // plots show with it at `pace` (unpaced). Nothing while a run is going
    // on.
    virtual void SlideA(double a, pacing::Pace& pace) = 0;
    // Makes `model` the model of the runs, which the equation lines show,
    // and redraws the runs the plots show with it at `pace`, as SlideA
    // does. Nothing while a run is going on.
    virtual void ChooseModel(core::ModelKind model, pacing::Pace& pace) = 0;
    // Whether redrawn runs start where their previous drawings ended.
    virtual bool Following() const = 0;
    virtual void SetFollowing(bool on) = 0;
    // What the form's 描画 does, and a run over the picture from the x(0)
    // and y(0) the form shows, as a click in the phase plot starts one.
    virtual void DrawFromFields() = 0;
    virtual void DrawOverFromFields() = 0;
    // What the form's クリア does.
    virtual void ClearPlots() = 0;

protected:
    ~ParameterForm() = default;
};

}  // namespace form
