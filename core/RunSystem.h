#pragma once

#include <utility>

#include "core/Model.h"
#include "core/ParameterSet.h"

namespace core {

// Hands the system a run of `p` integrates to `f` and yields what f yields.
// Every run finds its system here (the Draw run, its text, its measured
// cycle), once per run: f is instantiated for each system, so the steps of a
// run call its right-hand sides directly. The system is the model m_model
// of A = m_a; f yields the same type for every system.
template <class F>
decltype(auto) WithRunSystem(const ParameterSet& p, F&& f) {
    if (p.m_model == ModelKind::kSubcritical) return std::forward<F>(f)(HopfSubcritical{p.m_a});
    return std::forward<F>(f)(HopfNormalForm{p.m_a});
}

}  // namespace core
