// The form on a screen whose device pixel ratio is not a whole number (ctest
// runs these with QT_SCALE_FACTOR 1.25, 1.5 and 1.75 as well as at 1): the
// plots are computed at the screen's device pixels and shown one to one, so
// each line keeps one width and the marker stays square.
#include <QAbstractButton>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include "core/PlotGeometry.h"
#include "platform/PlotWidget.h"
#include "shell/AppFixture.h"
#include "surface/Raster.h"

namespace apptest {
namespace {

constexpr QRgb kShownBlue = 0xFF0000FF, kShownRed = 0xFFFF0000;

class ScreenScaleTest : public AppFixture {
protected:
    platform::PlotWidget* Plot(int id) const {
        return qobject_cast<platform::PlotWidget*>(View()->GetDlgItem(id)->GetWidget());
    }
    void ClickDraw() const {
        QTest::mouseClick(qobject_cast<QAbstractButton*>(View()->GetDlgItem(IDC_BUTTON_DRAW)->GetWidget()),
                          Qt::LeftButton);
    }
    // The plot's client area as the widget paints it, at device pixels.
    static QImage Shown(platform::PlotWidget* plot) {
        const QImage whole = plot->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint at = plot->contentsRect().topLeft() * plot->devicePixelRatioF();
        return whole.copy(QRect(at, plot->DeviceSize()));
    }
    // The widths of a blue zero line (horizontal or vertical) where it is
    // crossed in every 7th column or row, counted only where the curves
    // leave it alone: four white pixels on either side.
    static std::vector<int> LineWidths(const QImage& image, bool horizontalLine) {
        constexpr QRgb kWhite = 0xFFFFFFFF;
        std::vector<int> widths;
        const int across = horizontalLine ? image.width() : image.height();
        const int along = horizontalLine ? image.height() : image.width();
        const auto at = [&](int a, int i) { return horizontalLine ? image.pixel(a, i) : image.pixel(i, a); };
        for (int a = 0; a < across; a += 7) {
            int first = 0;
            while (first < along && at(a, first) != kShownBlue) ++first;
            int last = first;
            while (last < along && at(a, last) == kShownBlue) ++last;
            if (first == along || first < 4 || last + 4 > along) continue;
            bool clear = true;
            for (int d = 1; d <= 4; ++d) clear = clear && at(a, first - d) == kWhite && at(a, last - 1 + d) == kWhite;
            if (clear) widths.push_back(last - first);
        }
        return widths;
    }
};

// Each raster is the client area at device pixels and is shown unscaled;
// a Draw's zero lines are DeviceScale() device pixels wide along their whole
// length in every plot, and the marker is a square five times that wide.
TEST_F(ScreenScaleTest, PlotsAreComputedAndShownAtDevicePixels) {
    ASSERT_TRUE(Start());
    ClickDraw();
    const qreal ratio = Frame()->GetWidget()->devicePixelRatioF();
    for (int id : {IDC_PLOT_X, IDC_PLOT_Y, IDC_PLOT_PHASE}) {
        SCOPED_TRACE(id);
        platform::PlotWidget* plot = Plot(id);
        const int k = plot->DeviceScale();
        EXPECT_EQ(k, std::max(1, qRound(ratio)));
        const surface::Raster& raster = plot->Raster();
        const QSize client = plot->contentsRect().size();
        EXPECT_EQ(raster.Width(), qRound(client.width() * ratio));
        EXPECT_EQ(raster.Height(), qRound(client.height() * ratio));

        // What the screen shows is the raster, pixel for pixel, up to the
        // last row and column that may share a device pixel with the edge.
        const QImage shown = Shown(plot);
        const QImage computed(reinterpret_cast<const uchar*>(raster.Pixels().data()), raster.Width(), raster.Height(),
                              raster.Width() * 4, QImage::Format_RGB32);
        const QRect inner(0, 0, raster.Width() - 1, raster.Height() - 1);
        EXPECT_TRUE(shown.copy(inner) == computed.copy(inner));

        // The horizontal zero line, and the phase plot's vertical one: one
        // width wherever the curves leave them alone.
        for (bool horizontal : {true, false}) {
            if (!horizontal && id != IDC_PLOT_PHASE) continue;
            const std::vector<int> widths = LineWidths(shown.copy(inner), horizontal);
            EXPECT_GT(widths.size(), 10u) << horizontal;
            EXPECT_EQ(std::count(widths.begin(), widths.end(), k), std::ssize(widths)) << horizontal;
        }
        if (id != IDC_PLOT_PHASE) continue;
        // The marker.
        QRect marker;
        int red = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) == kShownRed) {
                    marker |= QRect(x, y, 1, 1);
                    ++red;
                }
        EXPECT_EQ(marker.size(), QSize(5 * k, 5 * k));
        EXPECT_EQ(red, 25 * k * k);
    }
}

}  // namespace
}  // namespace apptest
