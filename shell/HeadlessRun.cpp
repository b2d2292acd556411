#include "shell/HeadlessRun.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/LessonReport.h"
#include "core/Model.h"
#include "core/RunsCsv.h"
#include "core/TrajectoryCsv.h"
#include "form/BifurcationDialog.h"
#include "form/PlotRuns.h"
#include "form/PlotVectors.h"
#include "form/quorvel01View.h"
#include "output/OutputTarget.h"
#include "pacing/ScreenPace.h"
#include "platform/BrokenPipe.h"
#include "platform/CommandLine.h"
#include "platform/Controls.h"
#include "platform/FrameWnd.h"
#include "platform/MessageBox.h"
#include "platform/VectorPictures.h"
#include "platform/WinApp.h"
#include "platform/WindowPictures.h"
#include "recording/AnimationLimits.h"
#include "recording/RunAnimation.h"
#include "recording/RunRecorder.h"
#include "res/resource.h"

namespace shell {

namespace {

using output::OutputTarget;
using platform::BrokenPipeAsError;
using platform::CWinApp;
using platform::CWnd;

// Collects what the framework would have shown in message boxes while it
// lives, so that each message can be reported with what caused it: with a
// message that a data exchange's refusal shows, the refusal's record (the
// control and the text it held at the save, which a load may have rewritten
// since).
class MessageLog {
public:
    struct Entry {
        std::string text;
        std::optional<platform::DataRefusal> refusal;
    };

    // `refusal` tells, while a message shows, the refusal that shows it.
    explicit MessageLog(std::function<std::optional<platform::DataRefusal>()> refusal) {
        m_previous = platform::SetMessageBoxHandler([this, refusal = std::move(refusal)](std::string_view text) {
            m_entries.push_back({std::string(text), refusal()});
        });
    }
    ~MessageLog() { platform::SetMessageBoxHandler(std::move(m_previous)); }
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    std::size_t Count() const { return m_entries.size(); }
    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
    platform::MessageBoxHandler m_previous;
};

class Session {
public:
    Session(CWinApp& app, const Options& options)
        : m_app(app), m_options(options), m_log([this] { return RefusalShowing(); }) {}

    int Execute();

private:
    bool Start();
    bool TypeTexts();
    void SetSpeedAndCheckBox();
    // Draws the run of the form and one over it from each further --from,
    // at `pace`.
    bool Draw(pacing::Pace& pace);
    // Draws unpaced.
    bool Draw();
    // Redraws the runs the plots show with the form's A, unpaced, each
    // from where it ended (--follow).
    bool Redraw();
    // Draws as Draw does (or once per value of a sweep) and records the
    // animation's bytes.
    bool Animate();
    // The frames of the animation of the runs about to be drawn, by the
    // recorder's rule (RunRecorder::FrameCount of their planned time).
    long long RunFrames() const;
    // What the pictures show: one plot (--plot), the diagram window
    // (--bifurcation) or the whole form; the diagram's window is opened
    // for it as the menu opens it.
    struct Shown {
        std::function<bool(platform::Picture&)> grab;
        std::function<bool(std::string_view format, std::string& bytes)> encode;
    };
    Shown WhatIsShown() const;
    bool TypeText(const FieldText& t);
    // Whether every output can be written, judged before the form is
    // filled in and the run starts.
    bool CheckOutputs() const;
    int WriteFiles();

    // Standard error, prefixed with the program's name.
    void Report(const std::string& text) const {
        std::fprintf(stderr, "%s: %s\n", m_app.AppName().c_str(), text.c_str());
    }
    // Reports the messages from `first` on; a refused text names its field
    // and quotes the text it held. A refusal while a text is typed into
    // `typed` names that field: a linked partner that copied the text may
    // be the one the form judged first, but the user set `typed`.
    void ReportMessagesFrom(std::size_t first, const form::FormField* typed = nullptr) const;
    std::optional<platform::DataRefusal> RefusalShowing() const;

    CWnd* Control(int id) const { return m_view->GetDlgItem(id); }
    // A plot of the form, or the diagram, which the diagram window shows:
    // the window is opened for it as the menu opens it.
    CWnd* Plot(int id) const;
    platform::CButton* Button(int id) const { return static_cast<platform::CButton*>(Control(id)); }

    CWinApp& m_app;
    const Options& m_options;
    MessageLog m_log;
    CQuorvel01View* m_view = nullptr;
    std::string m_animation;  // the encoded animation, once made
    int m_failure = 2;        // the status when the Draw or the animation fails
};

int Session::Execute() {
    if (!Start()) {
        ReportMessagesFrom(0);
        const int status = m_app.ExitInstance();
        return status != 0 ? status : 1;
    }
    int status = 1;
    if (CheckOutputs()) {
        status = 2;
        if (TypeTexts()) {
            SetSpeedAndCheckBox();
            const bool drawn = m_options.animation.path.empty() ? Draw() : Animate();
            status = drawn ? WriteFiles() : m_failure;
        }
    }
    const int exitStatus = m_app.ExitInstance();
    return status != 0 ? status : exitStatus;
}

bool Session::Start() {
    if (!m_app.InitInstance() || m_app.m_pMainWnd == nullptr) return false;
    auto* frame = static_cast<platform::CFrameWnd*>(m_app.m_pMainWnd);
    m_view = dynamic_cast<CQuorvel01View*>(frame->GetActiveView());
    // Lays the window out and shows it, as the event loop would first.
    platform::PumpWaitingMessages();
    return m_view != nullptr;
}

// Each text replaces the field's text as typing does: the field reports the
// change, a linked field's handler copies it to its partner, and the form's
// data exchange judges it. The first refusal ends the run.
bool Session::TypeTexts() {
    for (const FieldText& t : m_options.texts) {
        if (!TypeText(t)) return false;
    }
    return true;
}

bool Session::TypeText(const FieldText& t) {
    const std::size_t before = m_log.Count();
    Control(t.field->controlId)->SetWindowText(t.text);
    // A field without a handler is judged by the save the Draw starts
    // with; judge it now, while it is known which text was typed.
    if (m_log.Count() == before) m_view->UpdateData(true);
    if (m_log.Count() == before) return true;
    ReportMessagesFrom(before, t.field);
    return false;
}

// The speed bar moves as when its thumb is dropped at the position; the
// check box is ticked by a click.
void Session::SetSpeedAndCheckBox() {
    if (m_options.speed) {
        auto* bar = static_cast<platform::CScrollBar*>(Control(IDC_SCROLL_SPEED));
        m_view->OnChildHScroll(platform::SB_THUMBPOSITION, static_cast<platform::UINT>(*m_options.speed), bar);
        m_view->OnChildHScroll(platform::SB_ENDSCROLL, 0, bar);
    }
    platform::CButton* box = Button(IDC_CHECK_NULLCLINE);
    if (m_options.nullclines && box->GetCheck() != 1) box->Click();
}

// Draws as 描画 does, then over the picture from each further --from, as a
// click does. Limits the Draw refuses come back as messages, and nothing was
// drawn then. Each --from puts its start into x(0), y(0) first.
bool Session::Draw(pacing::Pace& pace) {
    const std::vector<StartPoint>& from = m_options.slide.from;
    const std::size_t before = m_log.Count();
    if (!from.empty()) m_view->PutStart(from[0].x0, from[0].y0);
    m_view->DrawFromForm(form::RunStart::kOnClearedPlots, pace);
    platform::PumpWaitingMessages();
    for (std::size_t i = 1; i < from.size() && m_log.Count() == before; ++i) {
        m_view->PutStart(from[i].x0, from[i].y0);
        m_view->DrawFromForm(form::RunStart::kOverPicture, pace);
        platform::PumpWaitingMessages();
    }
    if (m_log.Count() == before) return true;
    ReportMessagesFrom(before);
    return false;
}

bool Session::Draw() {
    pacing::OnScreen unpaced({.stepTime = std::chrono::microseconds{0}});
    return Draw(unpaced.Get());
}

bool Session::Redraw() {
    const std::size_t before = m_log.Count();
    pacing::OnScreen unpaced({.stepTime = std::chrono::microseconds{0}});
    m_view->RedrawFromFields(unpaced.Get());
    platform::PumpWaitingMessages();
    if (m_log.Count() == before) return true;
    ReportMessagesFrom(before);
    return false;
}

Session::Shown Session::WhatIsShown() const {
    const int plotId = m_options.slide.plotId;
    if (plotId != 0) {
        CWnd* plot = Plot(plotId);
        const CQuorvel01View& view = *m_view;
        // A vector picture of a plot is drawn from the runs it shows.
        return {[plot](platform::Picture& picture) { return platform::GrabPlotPicture(plot, picture); },
                [plot, plotId, &view](std::string_view format, std::string& bytes) {
                    if (platform::IsVectorFormat(format) && plotId == IDC_PLOT_DIAGRAM)
                        return platform::EncodePlotVectors(plot, format, "bifurcation diagram", bytes);
                    if (platform::IsVectorFormat(format))
                        return form::EncodePlotVectors(view, view.Runs(), plotId, format, bytes);
                    return platform::EncodePlotPicture(plot, format, bytes);
                }};
    }
    if (m_options.slide.bifurcation) {
        Plot(IDC_PLOT_DIAGRAM);
        const CWnd& window = *m_view->Bifurcation();
        return {[&window](platform::Picture& picture) { return platform::GrabWindowPicture(window, picture); },
                [&window](std::string_view format, std::string& bytes) {
                    return platform::EncodeWindowPicture(window, format, bytes);
                }};
    }
    const CQuorvel01View& view = *m_view;
    return {[&view](platform::Picture& picture) { return platform::GrabFormPicture(view, picture); },
            [&view](std::string_view format, std::string& bytes) {
                return platform::EncodeFormPicture(view, format, bytes);
            }};
}

bool Session::Animate() {
    const AnimationOptions& a = m_options.animation;
    // The diagram's window opens before the runs, which it then follows.
    Shown shown = WhatIsShown();
    const auto reportTooLong = [this] {
        Report("the animation would have more than " + std::to_string(recording::kMaxRunFrames) +
               " frames: choose a higher --speed, a shorter --step-time or fewer --fps");
    };
    if (a.sweep.empty() && RunFrames() > recording::kMaxRunFrames) {
        reportTooLong();
        return false;
    }
    recording::RunAnimation animation(a.format, a.fps, std::move(shown.grab));
    // The count above is the rule the recorder follows; should the two ever
    // part, the recording still stops at the limit.
    bool tooLong = false;
    animation.SetFrameCheck([&tooLong](int frame) {
        tooLong = frame >= recording::kMaxRunFrames;
        return !tooLong;
    });
    bool drawn = true;
    bool recorded = false;
    if (a.sweep.empty()) {
        recorded = animation.RecordRuns(
            {.stepTime = m_options.stepTime}, [this, &drawn](pacing::Pace& pace) { drawn = Draw(pace); }, m_animation);
    } else {
        FieldText value{form::FindFormField("a"), {}};
        // Following, each value after the first redraws the runs from
        // where the value before left them; otherwise each is a Draw.
        const auto drawValue = [&](int k) {
            value.text = a.sweep[static_cast<std::size_t>(k)];
            drawn = TypeText(value) && (k > 0 && m_options.slide.follow ? Redraw() : Draw());
            return drawn;
        };
        recorded = animation.RecordSweep(static_cast<int>(a.sweep.size()), drawValue, m_animation);
    }
    if (!drawn) return false;
    if (tooLong) {
        reportTooLong();
        return false;
    }
    if (!recorded) {
        // The encoder failed: an output that could not be written.
        Report("cannot write " + a.path + ": " + animation.Error());
        m_failure = 1;
        return false;
    }
    return true;
}

long long Session::RunFrames() const {
    // The runs about to be drawn: the form's, then one per further --from,
    // all with the check box and the speed bar as they are now.
    core::ParameterSet p;
    p.m_showNullclines = Button(IDC_CHECK_NULLCLINE)->GetCheck() == 1 ? 1 : 0;
    const int speed = static_cast<platform::CScrollBar*>(Control(IDC_SCROLL_SPEED))->GetScrollPos();
    const std::vector<core::RunRecord> runs(std::max<std::size_t>(m_options.slide.from.size(), 1),
                                            {p, speed, std::nullopt, std::nullopt});
    const auto planned = form::PlotRuns::PlannedTime(runs, {.stepTime = m_options.stepTime});
    return std::min(recording::RunRecorder::FrameCount(planned, m_options.animation.fps), recording::kMaxRunFrames + 1);
}

// An output that cannot be written ends the program before the run, not
// after one that may take minutes, with the message its opening after the
// run would give. They are checked in the order WriteFiles opens them, so
// the one named is the one that would have failed first. A FIFO, a device
// and a socket are opened by WriteFiles alone, after the run (where a FIFO
// waits for its reader).
bool Session::CheckOutputs() const {
    const std::string names[] = {m_options.renderPath, m_options.animation.path, m_options.csvPath,
                                 m_options.analyse ? "-" : ""};
    for (const std::string& name : names) {
        output::OutputFailure failure;
        if (!name.empty() && !OutputTarget::Check(name, failure)) {
            Report(failure.message);
            return false;
        }
    }
    return true;
}

// Every output is open before anything is written. Files that are
// replaced are written in full first, then the outputs written in place
// (a pipe, a device, standard output), and only then are the replacements
// renamed into place: a failure anywhere leaves every file as it was.
int Session::WriteFiles() {
    struct Output {
        std::unique_ptr<OutputTarget> target;
        std::function<bool(OutputTarget&)> write;
    };
    std::vector<Output> outputs;
    const BrokenPipeAsError brokenPipe;
    auto open = [&](const std::string& name, std::function<bool(OutputTarget&)> write) {
        output::OutputFailure failure;
        auto target = OutputTarget::Open(name, failure);
        if (!target) {
            Report(failure.message);
            return false;
        }
        outputs.push_back({std::move(target), std::move(write)});
        return true;
    };
    if (!m_options.renderPath.empty()) {
        // One plot alone is its raster; the form and the diagram window are
        // grabbed as the window shows them. All at the device scale (--scale).
        std::string picture;
        if (!WhatIsShown().encode(m_options.renderFormat, picture)) {
            Report("cannot write " + m_options.renderPath + ": no writer for " + m_options.renderFormat + " pictures");
            return 1;
        }
        const bool opened =
            open(m_options.renderPath, [picture](OutputTarget& target) { return target.Write(picture); });
        if (!opened) return 1;
    }
    if (!m_options.animation.path.empty()) {
        const bool opened =
            open(m_options.animation.path, [this](OutputTarget& target) { return target.Write(m_animation); });
        if (!opened) return 1;
    }
    if (!m_options.csvPath.empty()) {
        // The parameter set the Draw ran with, at the speed it ran at.
        const int speed = static_cast<platform::CScrollBar*>(Control(IDC_SCROLL_SPEED))->GetScrollPos();
        const bool opened = open(m_options.csvPath, [this, speed](OutputTarget& target) {
            const auto sink = [&](std::string_view chunk) { return target.Write(chunk); };
            // Runs drawn over each other (--from) are numbered.
            const auto& runs = m_view->Runs().Runs();
            return runs.size() > 1 ? core::WriteRunsCsv(runs, sink)
                                   : core::WriteTrajectoryCsv(m_view->Parameters(), speed, sink);
        });
        if (!opened) return 1;
    }
    if (m_options.analyse) {
        // The figures of A and of the runs the plots show, in their order;
        // standard output is written in place, after the files that are
        // replaced are written in full.
        const bool opened = open("-", [this](OutputTarget& target) {
            return target.Write(core::LessonReport(m_view->Parameters(), m_view->Runs().Runs()));
        });
        if (!opened) return 1;
    }
    std::stable_partition(outputs.begin(), outputs.end(), [](const Output& o) { return o.target->Replaces(); });
    for (Output& o : outputs) {
        if (!o.write(*o.target)) {
            Report(o.target->Error());
            return 1;
        }
    }
    // All replaced or none: an ending signal waits for the last.
    std::vector<OutputTarget*> targets;
    for (Output& o : outputs) targets.push_back(o.target.get());
    if (OutputTarget* failed = output::CommitAll(targets)) {
        Report(failed->Error());
        return 1;
    }
    return 0;
}

CWnd* Session::Plot(int id) const {
    if (id != IDC_PLOT_DIAGRAM) return Control(id);
    m_view->OnBifurcationCommand();
    platform::PumpWaitingMessages();
    return m_view->Bifurcation()->GetDlgItem(id);
}

// A box that opens while the form exchanges its data is a refusal's: only a
// refused text shows one then, and its record was made as the box opened.
std::optional<platform::DataRefusal> Session::RefusalShowing() const {
    if (m_view == nullptr || !m_view->IsExchanging()) return std::nullopt;
    return m_view->LastRefusal();
}

void Session::ReportMessagesFrom(std::size_t first, const form::FormField* typed) const {
    const std::vector<MessageLog::Entry>& entries = m_log.Entries();
    for (std::size_t i = first; i < entries.size(); ++i) {
        const MessageLog::Entry& e = entries[i];
        const form::FormField* field = e.refusal ? typed : nullptr;
        if (e.refusal && field == nullptr) {
            const auto it =
                std::find_if(std::begin(form::kFormFields), std::end(form::kFormFields),
                             [&e](const form::FormField& f) { return f.controlId == e.refusal->controlId; });
            if (it != std::end(form::kFormFields)) field = &*it;
        }
        if (field == nullptr) {
            Report(e.text);
            continue;
        }
        Report(std::string("field ") + field->member + " (" + field->where + ") refuses \"" +
               platform::Excerpt(e.refusal->text) + "\": " + e.text);
    }
}

}  // namespace

int Run(CWinApp& app, const Options& options) {
    Session session(app, options);
    return session.Execute();
}

}  // namespace shell
