#pragma once

#include "core/ParameterSet.h"

namespace form {

// What the diagram window asks of the form whose runs it shows: the
// parameter set and a way to move A. The form view is the one.
class ParameterForm {
public:
    // The parameter set the fields were last saved into.
    virtual const core::ParameterSet& Parameters() const = 0;
    // Puts `a` into A, which the field shows, and redraws the runs the
    // plots show with it, unpaced. Nothing while a run is going on.
    virtual void SlideA(double a) = 0;

protected:
    ~ParameterForm() = default;
};

}  // namespace form
