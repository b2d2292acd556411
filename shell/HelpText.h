#pragma once

#include <chrono>
#include <string>

// What --help quotes of the program, taken from where the program takes it,
// so that the help cannot drift from the code.
namespace shell {

// A duration as --help writes it, in seconds: "2", "0.3".
std::string SecondsText(std::chrono::microseconds time);

// `text` with the program's placeholders filled in:
//   {steps}       the steps of a run at speed position 1 (a run at P
//                 takes {steps} / P)
//   {hold}        the seconds an animation's last picture stays
//   {nullclines}  the seconds the nullclines take before a run's first step
//   {sweep_max}   the most values of A a sweep takes
//   {frames_max}  the most frames an animation of a run may have
//   {diagram}     the diagram window's caption
//   {parse_real}  the form's message for a text it refuses
// An option's own "{min}", "{max}" and "{default}" are the framework's to
// fill (platform::FormatOptionHelp).
std::string FillHelp(std::string text);

}  // namespace shell
