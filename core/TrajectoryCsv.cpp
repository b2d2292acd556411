#include "core/TrajectoryCsv.h"

#include <charconv>
#include <memory>

#include "core/RunSystem.h"
#include "core/Trajectory.h"

namespace core {

namespace {

char* PutReal(char* out, double value) { return std::to_chars(out, out + kMaxShortestRealLength, value).ptr; }

// Collects lines in one large block and hands full blocks to the sink, so
// the destination sees few, large writes.
class ChunkBuffer {
public:
    explicit ChunkBuffer(const TextSink& sink)
        : m_sink(sink), m_data(std::make_unique<char[]>(kTrajectoryChunkSize + kMaxTrajectoryLineLength)) {}

    // Room for one more line, flushing first when the block is full; null
    // when the flush failed.
    char* Reserve() {
        if (m_used >= kTrajectoryChunkSize && !Flush()) return nullptr;
        return m_data.get() + m_used;
    }
    void Commit(char* end) { m_used = static_cast<std::size_t>(end - m_data.get()); }

    bool Flush() {
        const bool ok = m_used == 0 || m_sink(std::string_view(m_data.get(), m_used));
        m_used = 0;
        return ok;
    }

private:
    const TextSink& m_sink;
    std::unique_ptr<char[]> m_data;
    std::size_t m_used = 0;
};

}  // namespace

char* FormatTrajectoryLine(char* out, int step, double t, double x, double y) {
    out = std::to_chars(out, out + 11, step).ptr;
    *out++ = ',';
    out = PutReal(out, t);
    *out++ = ',';
    out = PutReal(out, x);
    *out++ = ',';
    out = PutReal(out, y);
    *out++ = '\n';
    return out;
}

bool WriteTrajectoryCsv(const ParameterSet& p, int speed, const TextSink& sink) {
    if (!sink(kTrajectoryCsvHeader)) return false;
    ChunkBuffer buffer(sink);
    return WithRunSystem(p, [&](const auto& system) {
        Trajectory trajectory(system, p, speed);
        const TimedState& s = trajectory.Current();
        buffer.Commit(FormatTrajectoryLine(buffer.Reserve(), s.step, s.t, s.x, s.y));
        for (int step = 0; step < trajectory.Steps(); ++step) {
            trajectory.Advance();
            char* line = buffer.Reserve();
            if (line == nullptr) return false;
            buffer.Commit(FormatTrajectoryLine(line, s.step, s.t, s.x, s.y));
        }
        return buffer.Flush();
    });
}

}  // namespace core
