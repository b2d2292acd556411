// A thousand Draws in a row at the highest speed: the memory stays flat.
#include <QFile>
#include <QTest>
#include <cstdio>

#include "core/Model.h"
#include "platform/PlotWidget.h"
#include "shell/AppFixture.h"

namespace apptest {
namespace {

// The process's peak and current resident size in kB, from /proc.
struct Resident {
    long peakKb = -1;
    long nowKb = -1;
};

Resident ReadResident() {
    Resident r;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return r;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) r.peakKb = line.mid(6).trimmed().split(' ').front().toLong();
        if (line.startsWith("VmRSS:")) r.nowKb = line.mid(6).trimmed().split(' ').front().toLong();
    }
    return r;
}

// Earlier tests in this process raised the peak; "5" into clear_refs sets
// it back to the current size, so the peak seen here is this test's own.
bool ResetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

using RepeatedDraw = AppFixture;

TEST_F(RepeatedDraw, AThousandDrawsKeepMemoryFlat) {
    ASSERT_TRUE(Start());
    auto* speed = static_cast<platform::CScrollBar*>(View()->GetDlgItem(IDC_SCROLL_SPEED));
    speed->SetScrollPos(core::kMaxSpeed);
    ASSERT_EQ(core::StepCount(speed->GetScrollPos()), 5000);
    auto* draw = qobject_cast<QAbstractButton*>(View()->GetDlgItem(IDC_BUTTON_DRAW)->GetWidget());
    BoxWatcher watcher;
    const bool peakReset = ResetPeak();

    for (int i = 0; i < 10; ++i) QTest::mouseClick(draw, Qt::LeftButton);
    QApplication::processEvents();
    const Resident warm = ReadResident();
    for (int i = 10; i < 1000; ++i) QTest::mouseClick(draw, Qt::LeftButton);
    QApplication::processEvents();
    const Resident done = ReadResident();

    ASSERT_GT(warm.peakKb, 0);
    std::printf(
        "[ memory ] peak RSS after 10 Draws %ld kB, after 1000 Draws %ld kB (%+ld kB); "
        "current RSS %ld kB -> %ld kB; peak %s\n",
        warm.peakKb, done.peakKb, done.peakKb - warm.peakKb, warm.nowKb, done.nowKb,
        peakReset ? "reset at the start of the test" : "carried over from earlier tests");
    EXPECT_TRUE(watcher.boxes.empty());
    // The last run did draw: its marker is in the phase plot.
    const surface::Raster& phase =
        qobject_cast<platform::PlotWidget*>(View()->GetDlgItem(IDC_PLOT_PHASE)->GetWidget())->Raster();
    int red = 0;
    for (int y = 0; y < phase.Height(); ++y)
        for (int x = 0; x < phase.Width(); ++x) red += phase.GetPixel(x, y) == surface::kRed;
    EXPECT_EQ(red, 25);
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer keeps freed blocks in quarantine, so the resident
    // size grows without a leak; its leak checker judges this build at exit.
    std::printf("[ memory ] AddressSanitizer build: resident size not judged\n");
#else
    EXPECT_LT(done.peakKb - warm.peakKb, 2048);
    EXPECT_LT(done.nowKb - warm.nowKb, 2048);
#endif
}

}  // namespace
}  // namespace apptest
