#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "output/OutputTarget.h"

namespace output {

// Takes a file's bytes in pieces; false when it could not take one.
using ChunkSink = std::function<bool(std::string_view)>;
// Hands a file's bytes to its sink in pieces; false when the sink refused one.
using ContentWriter = std::function<bool(const ChunkSink& sink)>;

// Writes a file for the window as OutputTarget does (a regular file whole
// or not at all, a device or a pipe in place, never replaced), its bytes
// from `write`, without ever waiting to open it: a FIFO that nobody reads
// is refused. On failure `failure` says why.
bool SaveToFile(const std::string& path, const ContentWriter& write, OutputFailure& failure);

}  // namespace output
