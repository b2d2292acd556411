#include "shell/HeadlessRun.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QSaveFile>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/RunsCsv.h"
#include "core/TrajectoryCsv.h"
#include "form/quorvel01View.h"
#include "platform/Controls.h"
#include "platform/FrameWnd.h"
#include "platform/MessageBox.h"
#include "platform/PlotExport.h"
#include "platform/WinApp.h"
#include "res/Strings.h"
#include "res/resource.h"

namespace headless {

namespace {

using platform::CWinApp;
using platform::CWnd;

// Collects what the framework would have shown in message boxes while it
// lives, so that each message can be reported with what caused it.
class MessageLog {
public:
    MessageLog() {
        m_previous = platform::SetMessageBoxHandler([this](std::string_view text) { m_messages.emplace_back(text); });
    }
    ~MessageLog() { platform::SetMessageBoxHandler(std::move(m_previous)); }
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    std::size_t Count() const { return m_messages.size(); }
    const std::vector<std::string>& Messages() const { return m_messages; }

private:
    std::vector<std::string> m_messages;
    platform::MessageBoxHandler m_previous;
};

class Session {
public:
    Session(CWinApp& app, const Options& options) : m_app(app), m_options(options) {}

    int Execute();

private:
    bool Start();
    bool TypeTexts();
    void SetSpeedAndCheckBox();
    bool Draw();
    int WriteFiles();

    // Standard error, prefixed with the program's name.
    void Report(const std::string& text) const {
        std::fprintf(stderr, "%s: %s\n", m_app.m_pszAppName.c_str(), text.c_str());
    }
    // Reports the messages from `first` on; a refused text names its field
    // and the text typed into it.
    void ReportMessagesFrom(std::size_t first) const;
    std::string TypedText(const FormField& field) const;
    const FormField* FocusedField() const;

    CWnd* Control(int id) const { return m_view->GetDlgItem(id); }
    template <class W>
    W* Widget(int id) const {
        return qobject_cast<W*>(Control(id)->GetWidget());
    }

    CWinApp& m_app;
    const Options& m_options;
    MessageLog m_log;
    CQuorvel01View* m_view = nullptr;
    std::size_t m_typed = 0;  // how many of the texts were typed so far
};

int Session::Execute() {
    if (!Start()) {
        ReportMessagesFrom(0);
        const int status = m_app.ExitInstance();
        return status != 0 ? status : 1;
    }
    int status = 2;
    if (TypeTexts()) {
        SetSpeedAndCheckBox();
        if (Draw()) status = WriteFiles();
    }
    const int exitStatus = m_app.ExitInstance();
    return status != 0 ? status : exitStatus;
}

bool Session::Start() {
    if (!m_app.InitInstance() || m_app.m_pMainWnd == nullptr) return false;
    auto* frame = static_cast<platform::CFrameWnd*>(m_app.m_pMainWnd);
    m_view = dynamic_cast<CQuorvel01View*>(frame->GetActiveView());
    // Lays the window out and shows it, as the event loop would first.
    QApplication::processEvents();
    return m_view != nullptr;
}

// Each text replaces the field's text as typing does: the field reports the
// change, a linked field's handler copies it to its partner, and the form's
// data exchange judges it. The first refusal ends the run.
bool Session::TypeTexts() {
    for (const FieldText& t : m_options.texts) {
        const std::size_t before = m_log.Count();
        ++m_typed;
        Widget<QLineEdit>(t.field->controlId)->setText(QString::fromUtf8(t.text));
        // A field without a handler is judged by the save the Draw starts
        // with; judge it now, while it is known which text was typed.
        if (m_log.Count() == before) m_view->UpdateData(true);
        if (m_log.Count() != before) {
            ReportMessagesFrom(before);
            return false;
        }
    }
    return true;
}

// The speed bar moves as when its thumb is dropped at the position; the
// check box is ticked by a click.
void Session::SetSpeedAndCheckBox() {
    if (m_options.speed) {
        auto* bar = static_cast<platform::CScrollBar*>(Control(IDC_SCROLL_SPEED));
        m_view->OnChildHScroll(platform::SB_THUMBPOSITION, static_cast<platform::UINT>(*m_options.speed), bar);
        m_view->OnChildHScroll(platform::SB_ENDSCROLL, 0, bar);
    }
    auto* box = Widget<QAbstractButton>(IDC_CHECK_NULLCLINE);
    if (m_options.nullclines && !box->isChecked()) box->click();
}

// Presses Draw. Limits it refuses come back as messages, and nothing was
// drawn then. Each --from puts its start into x(0), y(0): the first before
// the Draw, each further one for a run over the picture, as a click does.
bool Session::Draw() {
    const std::vector<StartPoint>& from = m_options.slide.from;
    const std::size_t before = m_log.Count();
    if (!from.empty()) m_view->PutStart(from[0].x0, from[0].y0);
    Widget<QAbstractButton>(IDC_BUTTON_DRAW)->click();
    QApplication::processEvents();
    for (std::size_t i = 1; i < from.size() && m_log.Count() == before; ++i) {
        m_view->PutStart(from[i].x0, from[i].y0);
        m_view->DrawOver();
        QApplication::processEvents();
    }
    if (m_log.Count() == before) return true;
    ReportMessagesFrom(before);
    return false;
}

// Both files are prepared in full before either replaces anything, so a
// failure leaves no file half written.
int Session::WriteFiles() {
    std::unique_ptr<QSaveFile> picture, states;
    auto open = [this](const std::string& path) {
        auto file = std::make_unique<QSaveFile>(QString::fromLocal8Bit(path.c_str()));
        if (!file->open(QIODevice::WriteOnly)) {
            Report("cannot write " + path + ": " + file->errorString().toStdString());
            return std::unique_ptr<QSaveFile>();
        }
        return file;
    };
    if (!m_options.renderPath.empty()) {
        picture = open(m_options.renderPath);
        if (!picture) return 1;
        // One plot alone is its raster; the form is grabbed as the window
        // shows it. Both at the device scale (--scale).
        const int plotId = m_options.slide.plotId;
        const QImage image = plotId != 0 ? platform::PlotImage(Control(plotId)) : m_view->GetFormWidget()->grab().toImage();
        if (!image.save(picture.get(), "PNG")) {
            Report("cannot write " + m_options.renderPath + ": " + picture->errorString().toStdString());
            return 1;
        }
    }
    if (!m_options.csvPath.empty()) {
        states = open(m_options.csvPath);
        if (!states) return 1;
        // The parameter set the Draw ran with, at the speed it ran at.
        const int speed = static_cast<platform::CScrollBar*>(Control(IDC_SCROLL_SPEED))->GetScrollPos();
        const auto sink = [&](std::string_view chunk) {
            return states->write(chunk.data(), static_cast<qint64>(chunk.size())) == static_cast<qint64>(chunk.size());
        };
        // Runs drawn over each other (--from) are numbered.
        const auto& runs = m_view->Plots().Runs();
        const bool written =
            runs.size() > 1 ? core::WriteRunsCsv(runs, sink) : core::WriteTrajectoryCsv(*m_view, speed, sink);
        if (!written) {
            Report("cannot write " + m_options.csvPath + ": " + states->errorString().toStdString());
            return 1;
        }
    }
    for (auto* file : {picture.get(), states.get()}) {
        if (file != nullptr && !file->commit()) {
            Report("cannot write " + file->fileName().toStdString() + ": " + file->errorString().toStdString());
            return 1;
        }
    }
    return 0;
}

const FormField* Session::FocusedField() const {
    // A refused field was given the focus with its text selected.
    const QWidget* focused = m_view->GetFormWidget()->window()->focusWidget();
    for (const FormField& f : FormFields()) {
        if (Control(f.controlId)->GetWidget() == focused) return &f;
    }
    return nullptr;
}

void Session::ReportMessagesFrom(std::size_t first) const {
    const char* refusal = res::LoadResourceString(AFX_IDP_PARSE_REAL);
    const std::vector<std::string>& messages = m_log.Messages();
    for (std::size_t i = first; i < messages.size(); ++i) {
        const FormField* field = m_view != nullptr && refusal != nullptr && messages[i] == refusal ? FocusedField() : nullptr;
        if (field == nullptr) {
            Report(messages[i]);
            continue;
        }
        Report(std::string("field ") + field->member + " (" + field->where + ") refuses \"" + TypedText(*field) +
               "\": " + messages[i]);
    }
}

// A linked field's handler may have put the old text back already, so the
// text is the one last typed into the field; a field nobody typed into
// shows its own.
std::string Session::TypedText(const FormField& field) const {
    for (std::size_t i = m_typed; i-- > 0;) {
        if (m_options.texts[i].field == &field) return m_options.texts[i].text;
    }
    return Control(field.controlId)->GetWindowText();
}

}  // namespace

int Run(CWinApp& app, const Options& options) {
    Session session(app, options);
    return session.Execute();
}

}  // namespace headless
