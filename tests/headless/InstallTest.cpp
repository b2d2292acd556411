// `cmake --install` of the build tree: the program, its desktop entry and
// AppStream metainfo, its icons made from its own pictures, and its manual
// page.
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QSvgRenderer>

#include "headless/ProgramRunner.h"
#include "res/ProgramResources.h"
#include "res/resource.h"

namespace headlesstest {
namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(Install, PutsTheProgramItsEntryIconsAndManualUnderThePrefix) {
    ProgramRunner runner;
    const QString prefix = runner.Path("prefix");
    const Outcome install = runner.Run(QStringLiteral(QUORVEL_CMAKE_COMMAND),
                                       {"--install", QStringLiteral(QUORVEL_BINARY_DIR), "--prefix", prefix});
    ASSERT_EQ(install.status, 0) << install.out.toStdString() << install.err.toStdString();

    const QString program = prefix + "/bin/quorvel01";
    ASSERT_TRUE(QFileInfo(program).isExecutable());
    const Outcome version = runner.Run(program, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "quorvel01 1.0.0.1\n");

    // The desktop entry is named for the AppStream component id, and the
    // metainfo launches it; the desktop's own checkers accept both, and
    // validate-tree checks the metainfo against the entry beside it.
    const QString appId = QStringLiteral(QUORVEL_APP_ID);
    const QString entryPath = prefix + "/share/applications/" + appId + ".desktop";
    const QByteArray entry = ReadAll(entryPath);
    for (const char* line : {"Exec=quorvel01\n", "Icon=quorvel01\n", "Type=Application\n", "Name=Quorvel\n",
                             "Categories=Education;Math;\n"})
        EXPECT_TRUE(entry.contains(line)) << line;
    EXPECT_TRUE(QFileInfo(prefix + "/share/metainfo/" + appId + ".metainfo.xml").isFile());

    const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    ASSERT_FALSE(validate.isEmpty()) << "desktop-file-validate is not installed (scripts/setup.sh installs it)";
    const Outcome valid = runner.Run(validate, {entryPath});
    EXPECT_EQ(valid.status, 0) << valid.out.toStdString() << valid.err.toStdString();
    EXPECT_EQ(valid.out + valid.err, QByteArray());
    const QString appstream = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
    ASSERT_FALSE(appstream.isEmpty()) << "appstreamcli is not installed (scripts/setup.sh installs it)";
    // Warnings fail it as errors do (status 3); infos do not.
    const Outcome tree = runner.Run(appstream, {"validate-tree", "--no-net", prefix});
    EXPECT_EQ(tree.status, 0) << tree.out.toStdString() << tree.err.toStdString();

    const QString svgPath = prefix + "/share/icons/hicolor/scalable/apps/quorvel01.svg";
    QSvgRenderer svg(svgPath);
    ASSERT_TRUE(svg.isValid()) << svgPath.toStdString();
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QString path = prefix + QStringLiteral("/share/icons/hicolor/%1x%1/apps/quorvel01.png").arg(size);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_TRUE(file.read(8) == "\x89PNG\r\n\x1a\n") << path.toStdString();
        const QImage png = QImage(path).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(png.size(), QSize(size, size)) << path.toStdString();
        QImage own;
        if (size <= 32) {
            // Pixel for pixel the program's own resource icon.
            own = QImage(res::ProgramResources().FindIcon(IDR_MAIN, size).data());
        } else {
            // Drawn at this size from the scalable picture, not scaled up
            // from a small one.
            own = QImage(size, size, QImage::Format_ARGB32_Premultiplied);
            own.fill(Qt::transparent);
            QPainter painter(&own);
            painter.setRenderHint(QPainter::Antialiasing);
            svg.render(&painter);
        }
        EXPECT_EQ(png, own.convertToFormat(QImage::Format_ARGB32)) << size;
    }
    // The theme lookup a desktop does finds every size (hicolor's index,
    // from hicolor-icon-theme, lists the size folders).
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    QIcon::setThemeSearchPaths({prefix + "/share/icons", QStringLiteral("/usr/share/icons")});
    QIcon::setThemeName(QStringLiteral("hicolor"));
    const QList<QSize> sizes = QIcon::fromTheme(QStringLiteral("quorvel01")).availableSizes();
    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setThemeName(themeName);
    for (int size : {16, 32, 48, 64, 128, 256}) EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;

    const QByteArray manual = ReadAll(prefix + "/share/man/man1/quorvel01.1");
    EXPECT_TRUE(manual.startsWith(".TH QUORVEL01 1")) << manual.left(40).toStdString();
    EXPECT_TRUE(manual.contains("quorvel01 1.0.0.1"));
    for (const char* option :
         {"\\-\\-render", "\\-\\-csv", "\\-\\-set", "\\-\\-speed", "\\-\\-nullclines", "\\-unregister", "\\-\\-animate",
          "\\-\\-fps", "\\-\\-sweep", ".SH EXIT STATUS", ".SH FILES"})
        EXPECT_TRUE(manual.contains(option)) << option;
}

}  // namespace
}  // namespace headlesstest
