#pragma once

#include <utility>

#include "core/Model.h"
#include "core/ParameterSet.h"

namespace core {

// Hands the system a run of `p` integrates to `f` and yields what f yields.
// Every run finds its system here (the Draw run, its text, its measured
// cycle), once per run: f is instantiated for each system, so the steps of a
// run call its right-hand sides directly. A model chosen at run time is one
// more case here. The form's model is the Hopf normal form of A = m_a.
template <class F>
decltype(auto) WithRunSystem(const ParameterSet& p, F&& f) {
    return std::forward<F>(f)(HopfNormalForm{p.m_a});
}

}  // namespace core
