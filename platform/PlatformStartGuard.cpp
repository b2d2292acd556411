#include "platform/PlatformStartGuard.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace platform {

namespace {

// One message of Qt's, with copies of its context's strings.
struct HeldMessage {
    QtMsgType type;
    std::string category, file, function;
    int line;
    QString text;
};

struct GuardState {
    std::string program;
    QtMessageHandler previous = nullptr;
    std::vector<HeldMessage> held;
};

std::unique_ptr<GuardState> g_state;

// The first line of a message, which is where Qt says what failed.
QString FirstLine(const QString& text) { return text.section('\n', 0, 0).trimmed(); }

void HoldOrFail(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        g_state->held.push_back({type, context.category ? context.category : "", context.file ? context.file : "",
                                 context.function ? context.function : "", context.line, text});
        return;
    }
    // Qt's fatal message only says that no platform could be started; the
    // messages before it say why (the display that could not be reached,
    // the plugin that is missing).
    QStringList reasons;
    for (const HeldMessage& m : g_state->held) {
        if (m.type != QtDebugMsg && m.type != QtInfoMsg && !FirstLine(m.text).isEmpty()) reasons += FirstLine(m.text);
    }
    if (reasons.isEmpty()) reasons += FirstLine(text);
    std::fprintf(stderr, "%s: cannot start the display: %s\n", g_state->program.c_str(),
                 reasons.join(QStringLiteral("; ")).toLocal8Bit().constData());
    std::fflush(nullptr);
    // Qt is half built: no destructor may run now.
    std::_Exit(1);
}

}  // namespace

PlatformStartGuard::PlatformStartGuard(std::string programName) {
    assert(g_state == nullptr);
    g_state = std::make_unique<GuardState>(GuardState{std::move(programName), nullptr, {}});
    g_state->previous = qInstallMessageHandler(HoldOrFail);
}

PlatformStartGuard::~PlatformStartGuard() {
    const std::unique_ptr<GuardState> state = std::move(g_state);
    qInstallMessageHandler(state->previous);
    for (const HeldMessage& m : state->held) {
        const QMessageLogContext context(m.file.empty() ? nullptr : m.file.c_str(), m.line,
                                         m.function.empty() ? nullptr : m.function.c_str(),
                                         m.category.empty() ? nullptr : m.category.c_str());
        qt_message_output(m.type, context, m.text);
    }
}

}  // namespace platform
