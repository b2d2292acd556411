#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "form/quorvel01Doc.h"
#include "form/quorvel01View.h"
#include "platform/CommandLine.h"
#include "platform/Controls.h"
#include "platform/DialogFont.h"
#include "platform/FrameWnd.h"
#include "platform/Translations.h"
#include "shell/MainFrm.h"
#include "shell/quorvel01.h"

namespace apptest {

// What a message box showed before the watcher closed it.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon;
};

// Closes every modal message box that appears, as a user pressing OK would,
// and records what it showed.
class BoxWatcher {
public:
    BoxWatcher() {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) return;
            boxes.push_back({box->windowTitle(), box->text(), box->icon()});
            if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
                ok->click();
            } else {
                box->accept();
            }
        });
        m_timer.start();
    }
    std::vector<SeenBox> boxes;

private:
    QTimer m_timer;
};

// The program started as a user starts it, on the offscreen platform, with
// its profile in a temporary configuration folder.
class AppFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        static bool styled = false;
        if (!styled) {
            platform::InstallTranslations(*qApp);
            platform::ApplyApplicationFont(*qApp);
            styled = true;
        }
    }

    void TearDown() override {
        if (m_app) m_app->ExitInstance();
        m_app.reset();
    }

    // Gives the application object the command line `args` as the entry
    // point does and runs InitInstance; yields its result. Runs are shown
    // as fast as they compute: the tests of pacing set their own step time.
    bool Start(const std::vector<std::string>& args = {}) {
        m_app = std::make_unique<CQuorvel01App>();
        const platform::ParsedCommandLine commandLine =
            platform::ParseCommandLineOptions(args, m_app->CommandLineWindowOptions(), m_app->CommandLineOptions());
        std::string error = commandLine.error;
        if (error.empty()) m_app->TakeCommandLine(commandLine, error);
        EXPECT_EQ(error, "");
        const bool ok = m_app->InitInstance();
        if (ok && m_app->m_pMainWnd != nullptr) View()->SetStepTime(std::chrono::microseconds{0});
        QApplication::processEvents();
        return ok;
    }

    CMainFrame* Frame() const { return static_cast<CMainFrame*>(m_app->m_pMainWnd); }
    CQuorvel01View* View() const { return static_cast<CQuorvel01View*>(Frame()->GetActiveView()); }
    platform::CEdit* Edit(int id) const { return static_cast<platform::CEdit*>(View()->GetDlgItem(id)); }
    QString ConfigPath() const { return m_config.path(); }

    QTemporaryDir m_config;
    std::unique_ptr<CQuorvel01App> m_app;
};

}  // namespace apptest
