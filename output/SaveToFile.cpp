/*
 * Opens the output without waiting, streams the writer's chunks into it and commits; on any
 * failure the target's destructor removes an uncommitted temporary file.
 */
#include "output/SaveToFile.h"

#include <memory>

namespace output {

bool SaveToFile(const std::string& path, const ContentWriter& write, OutputFailure& failure) {
    const std::unique_ptr<OutputTarget> target = OutputTarget::Open(path, failure, OutputWait::kNever);
    if (!target) return false;
    if (!write([&target](std::string_view chunk) { return target->Write(chunk); }) || !target->Commit()) {
        failure = {target->Error(), target->Reason(), OutputRefusal::kNone};
        return false;
    }
    return true;
}

}  // namespace output
