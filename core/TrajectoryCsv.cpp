#include "core/TrajectoryCsv.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "core/Model.h"
#include "core/ShortestReal.h"

namespace core {

namespace {

// The shortest text that reads back to the same value: std::to_chars's
// text, by a faster route for the magnitudes of a run.
char* PutReal(char* out, double value) { return WriteShortestReal(out, value); }

// Collects lines in one large block and hands full blocks to the sink, so
// the destination sees few, large writes.
class ChunkBuffer {
public:
    explicit ChunkBuffer(const TextSink& sink)
        : m_sink(sink), m_data(std::make_unique<char[]>(kTrajectoryChunkSize + kTrajectoryLineRoom)) {}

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
    // The same state sequence as the Draw run's trace.
    const int n = StepCount(std::clamp(speed, kMinSpeed, kMaxSpeed));
    const double a = p.m_a;
    const double dt = StepSize(p.m_tMax, n);
    double t = 0.0;
    double x = p.m_x0;
    double y = p.m_y0;
    buffer.Commit(FormatTrajectoryLine(buffer.Reserve(), 0, t, x, y));
    for (int step = 1; step <= n; ++step) {
        const State next = Rk4Step(x, y, a, dt);
        t = t + dt;
        x = next.x;
        y = next.y;
        char* line = buffer.Reserve();
        if (line == nullptr) return false;
        buffer.Commit(FormatTrajectoryLine(line, step, t, x, y));
    }
    return buffer.Flush();
}

}  // namespace core
