// Build-time tool: writes the program's icon at one size as a PNG file for
// the desktop's icon theme. The icons themselves live in res/icons as XPM,
// so the pictures in the installed tree are always the program's own.
//
//   quorvel01_icon_png SIZE OUT.png     (SIZE: 16 or 32)
#include <QImage>
#include <QSaveFile>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "res/Icons.h"
#include "res/resource.h"

int main(int argc, char** argv) {
    int size = 0;
    if (argc != 3 || std::from_chars(argv[1], argv[1] + std::strlen(argv[1]), size).ec != std::errc()) {
        std::fprintf(stderr, "usage: %s SIZE OUT.png\n", argc > 0 ? argv[0] : "quorvel01_icon_png");
        return 2;
    }
    const auto xpm = res::IconXpm(IDR_MAIN, size);
    if (xpm.empty()) {
        std::fprintf(stderr, "%s: the program has no %dx%d icon\n", argv[0], size, size);
        return 1;
    }
    const QImage image(xpm.data());
    if (image.isNull() || image.width() != size || image.height() != size) {
        std::fprintf(stderr, "%s: the %dx%d icon does not read as XPM\n", argv[0], size, size);
        return 1;
    }
    QSaveFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
