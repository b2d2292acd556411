#pragma once

#include <memory>

#include "animation/Encoder.h"

namespace animation {

// The encoder of `format`. A unit of its own: it knows every encoder, and
// the encoders know their base, which knows none of them.
std::unique_ptr<Encoder> MakeEncoder(Format format);

}  // namespace animation
