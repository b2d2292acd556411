#pragma once

#include <span>
#include <string_view>

#include "core/ParameterSet.h"
#include "res/resource.h"

namespace form {

// The thirteen edit fields of the form, in the order of its data exchange:
// the view exchanges them from this table, and the command line names them
// from it, so the two cannot disagree.
struct FormField {
    const char* member;                 // the view's member, e.g. "m_x0"
    const char* shortName;              // e.g. "x0"
    int controlId;                      // the edit control
    double core::ParameterSet::*value;  // the member itself
    const char* where;                  // the field's label and place on the form
};

inline constexpr FormField kFormFields[] = {
    {"m_a", "a", IDC_EDIT_A, &core::ParameterSet::m_a, "A ="},
    {"m_x0", "x0", IDC_EDIT_X0, &core::ParameterSet::m_x0, "x(0) ="},
    {"m_y0", "y0", IDC_EDIT_Y0, &core::ParameterSet::m_y0, "y(0) ="},
    {"m_tMax", "tmax", IDC_EDIT_TMAX, &core::ParameterSet::m_tMax, "t_max under the y(t) plot, the end time"},
    {"m_xMax", "xmax", IDC_EDIT_XMAX, &core::ParameterSet::m_xMax, "x_max of the x(t) plot"},
    {"m_xMin", "xmin", IDC_EDIT_XMIN, &core::ParameterSet::m_xMin, "x_min of the x(t) plot"},
    {"m_yMax", "ymax", IDC_EDIT_YMAX, &core::ParameterSet::m_yMax, "x'_max of the y(t) plot"},
    {"m_yMin", "ymin", IDC_EDIT_YMIN, &core::ParameterSet::m_yMin, "x'_min of the y(t) plot"},
    {"m_phaseYMax", "phase_ymax", IDC_EDIT_PHASE_YMAX, &core::ParameterSet::m_phaseYMax, "x'_max of the phase plot"},
    {"m_phaseYMin", "phase_ymin", IDC_EDIT_PHASE_YMIN, &core::ParameterSet::m_phaseYMin, "x'_min of the phase plot"},
    {"m_phaseXMin", "phase_xmin", IDC_EDIT_PHASE_XMIN, &core::ParameterSet::m_phaseXMin, "x_min of the phase plot"},
    {"m_phaseXMax", "phase_xmax", IDC_EDIT_PHASE_XMAX, &core::ParameterSet::m_phaseXMax, "x_max of the phase plot"},
    {"m_tMaxXPlot", "tmax_xplot", IDC_EDIT_TMAX_XPLOT, &core::ParameterSet::m_tMaxXPlot, "t_max under the x(t) plot"},
};

// The field with this member or short name, or null.
inline const FormField* FindFormField(std::string_view name) {
    for (const FormField& f : kFormFields) {
        if (name == f.member || name == f.shortName) return &f;
    }
    return nullptr;
}

}  // namespace form
