// Build-time tool: writes the program's icon at one size as a PNG file for
// the desktop's icon theme, so the pictures in the installed tree are always
// the program's own. 16 and 32 pixels are the resource icons (res/icons/*.xpm)
// pixel for pixel; larger sizes are drawn from the scalable picture of the
// same design (res/icons/AppIcon.svg), so they stay sharp.
//
//   quorvel01_icon_png 16|32 OUT.png
//   quorvel01_icon_png SIZE OUT.png ICON.svg
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "res/ProgramResources.h"
#include "res/resource.h"

namespace {

QImage FromResource(int size) {
    const auto xpm = res::ProgramResources().FindIcon(IDR_MAIN, size);
    return xpm.empty() ? QImage() : QImage(xpm.data());
}

QImage FromSvg(const char* path, int size) {
    QSvgRenderer svg(QString::fromLocal8Bit(path));
    if (!svg.isValid()) return {};
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    painter.end();
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    int size = 0;
    if ((argc != 3 && argc != 4) || std::from_chars(argv[1], argv[1] + std::strlen(argv[1]), size).ec != std::errc() ||
        size <= 0) {
        std::fprintf(stderr, "usage: %s SIZE OUT.png [ICON.svg]\n", argc > 0 ? argv[0] : "quorvel01_icon_png");
        return 2;
    }
    const QImage image = argc == 4 ? FromSvg(argv[3], size) : FromResource(size);
    if (image.isNull() || image.width() != size || image.height() != size) {
        std::fprintf(stderr, "%s: no %dx%d picture of the icon\n", argv[0], size, size);
        return 1;
    }
    QSaveFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
