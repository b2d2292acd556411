// `cmake --install` of the build tree: the program, its desktop entry, its
// icons made from its own XPM pictures, and its manual page.
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "headless/ProgramRunner.h"
#include "res/Icons.h"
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

    const QByteArray entry = ReadAll(prefix + "/share/applications/quorvel01.desktop");
    for (const char* line : {"Exec=quorvel01 %f\n", "Icon=quorvel01\n", "Type=Application\n", "Name=Quorvel\n"})
        EXPECT_TRUE(entry.contains(line)) << line;

    for (int size : {16, 32}) {
        const QString path = prefix + QStringLiteral("/share/icons/hicolor/%1x%1/apps/quorvel01.png").arg(size);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_TRUE(file.read(8) == "\x89PNG\r\n\x1a\n") << path.toStdString();
        const QImage png(path);
        ASSERT_EQ(png.size(), QSize(size, size)) << path.toStdString();
        // Pixel for pixel the program's own icon.
        const QImage own(res::IconXpm(IDR_MAIN, size).data());
        EXPECT_EQ(png.convertToFormat(QImage::Format_ARGB32), own.convertToFormat(QImage::Format_ARGB32)) << size;
    }

    const QByteArray manual = ReadAll(prefix + "/share/man/man1/quorvel01.1");
    EXPECT_TRUE(manual.startsWith(".TH QUORVEL01 1")) << manual.left(40).toStdString();
    EXPECT_TRUE(manual.contains("quorvel01 1.0.0.1"));
    for (const char* option : {"\\-\\-render", "\\-\\-csv", "\\-\\-set", "\\-\\-speed", "\\-\\-nullclines",
                               "\\-unregister", ".SH EXIT STATUS", ".SH FILES"})
        EXPECT_TRUE(manual.contains(option)) << option;
}

}  // namespace
}  // namespace headlesstest
