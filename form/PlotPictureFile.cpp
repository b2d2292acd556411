/*
 * Encodes a picture in memory, then writes it whole through output::SaveToFile as one chunk.
 */
#include "form/PlotPictureFile.h"

#include <cerrno>
#include <cstring>

#include "output/SaveToFile.h"

namespace form {

bool SavePictureFile(const PictureEncoder& encode, const std::string& path, const char* format,
                     output::OutputFailure& failure) {
    std::string picture;
    // When encoding fails nothing is written; the failure carries EINVAL's text and no refusal.
    if (!encode(format, picture)) {
        failure = {"cannot write " + path + ": no writer for " + format + " pictures", std::strerror(EINVAL),
                   output::OutputRefusal::kNone};
        return false;
    }
    return output::SaveToFile(
        path, [&picture](const output::ChunkSink& sink) { return sink(picture); }, failure);
}

}  // namespace form
