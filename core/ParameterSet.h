#pragma once

#include <optional>
#include <string_view>

namespace core {

// The system a run integrates: the Hopf normal form of the form (the
// supercritical bifurcation, the default) or the subcritical form with its
// quintic term (core/Model.h has both).
enum class ModelKind { kSupercritical, kSubcritical };

// The model's name on the command line and in --analyse.
inline constexpr std::string_view ModelName(ModelKind model) {
    return model == ModelKind::kSubcritical ? "subcritical" : "supercritical";
}

inline constexpr std::optional<ModelKind> ModelNamed(std::string_view name) {
    for (const ModelKind model : {ModelKind::kSupercritical, ModelKind::kSubcritical}) {
        if (ModelName(model) == name) return model;
    }
    return std::nullopt;
}

// Everything that describes a run apart from its speed. The form shows and
// edits each field through one control; five pairs mirror each other on the
// form (m_tMax/m_tMaxXPlot, m_xMax/m_phaseXMax, m_xMin/m_phaseXMin,
// m_yMax/m_phaseYMax, m_yMin/m_phaseYMin). Fields in declaration order;
// the model has no field on the form (the diagram window and --model
// choose it).
struct ParameterSet {
    double m_a = 1.0;           // A of both right-hand sides
    double m_x0 = 0.1;          // initial x
    double m_y0 = 0.0;          // initial y
    double m_tMax = 30.0;       // end time; right edge of the y(t) plot
    double m_xMax = 2.0;        // top of the x(t) plot, upper x limit
    double m_xMin = -2.0;       // bottom of the x(t) plot, lower x limit
    double m_yMax = 2.0;        // top of the y(t) plot, upper y limit
    double m_yMin = -2.0;       // bottom of the y(t) plot, lower y limit
    double m_phaseYMax = 2.0;   // top of the phase plot
    double m_phaseYMin = -2.0;  // bottom of the phase plot
    double m_phaseXMin = -2.0;  // left of the phase plot
    double m_phaseXMax = 2.0;   // right of the phase plot
    double m_tMaxXPlot = 30.0;  // right edge of the x(t) plot
    int m_showNullclines = 0;   // only 1 paints the nullclines
    ModelKind m_model = ModelKind::kSupercritical;
};

}  // namespace core
