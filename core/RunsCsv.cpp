#include "core/RunsCsv.h"

#include <charconv>
#include <string>

namespace core {

bool WriteRunsCsv(std::span<const RunRecord> runs, const TextSink& sink) {
    if (runs.size() == 1) return WriteTrajectoryCsv(runs[0].params, runs[0].speed, sink);
    if (!sink(kRunsCsvHeader)) return false;
    // Each run's own text, its header dropped and every line prefixed with
    // the run's number. The writer hands over whole lines only; the buffer
    // grows to one chunk and its prefixes once, then is reused.
    std::string out;
    for (std::size_t k = 0; k < runs.size(); ++k) {
        char number[24];
        char* numberEnd = std::to_chars(number, number + sizeof number - 1, k + 1).ptr;
        *numberEnd = ',';
        const std::string_view prefix(number, static_cast<std::size_t>(numberEnd - number) + 1);
        bool header = true;
        const bool ok = WriteTrajectoryCsv(runs[k].params, runs[k].speed, [&](std::string_view chunk) {
            if (header) {
                header = false;
                if (chunk == kTrajectoryCsvHeader) return true;
            }
            out.clear();
            std::size_t start = 0;
            while (start < chunk.size()) {
                std::size_t end = chunk.find('\n', start);
                end = end == std::string_view::npos ? chunk.size() : end + 1;
                out.append(prefix);
                out.append(chunk.substr(start, end - start));
                start = end;
            }
            return sink(out);
        });
        if (!ok) return false;
    }
    return true;
}

}  // namespace core
