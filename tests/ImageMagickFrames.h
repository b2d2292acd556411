#pragma once

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <vector>

#include <gtest/gtest.h>

namespace animationtest {

// An animation as ImageMagick reads it, a reader independent of the
// encoders that wrote it: each frame as it is shown (the canvas after the
// frame is drawn over the ones before) and its delay in hundredths of a
// second. Every stored image is a frame, as browsers show it.
struct ShownFrames {
    QSize size;
    std::vector<QImage> frames;  // RGB32
    std::vector<int> delays;     // hundredths of a second
};

inline QByteArray RunTool(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " " << args.join(' ').toStdString()
                      << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return process.readAllStandardOutput();
}

// Reads the GIF or WebP at `path` (its format from its contents). ImageMagick
// reads an animated WebP through its libwebp delegate, which composites the
// frames as libwebp's demuxer describes them.
inline ShownFrames ReadShownFrames(const QString& path) {
    ShownFrames out;
    // One line per stored image: its delay and the canvas size.
    const QList<QByteArray> lines = RunTool(QStringLiteral("identify"), {"-format", "%T %W %H\\n", path}).split('\n');
    std::vector<int> delays;
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() != 3) continue;
        delays.push_back(fields[0].toInt());
        out.size = QSize(fields[1].toInt(), fields[2].toInt());
    }
    const QByteArray rgb = RunTool(QStringLiteral("convert"), {path, "-coalesce", "-depth", "8", "rgb:-"});
    const qsizetype frameBytes = qsizetype{out.size.width()} * out.size.height() * 3;
    EXPECT_EQ(rgb.size(), frameBytes * static_cast<qsizetype>(delays.size())) << path.toStdString();
    if (frameBytes == 0 || rgb.size() != frameBytes * static_cast<qsizetype>(delays.size())) return out;
    for (std::size_t i = 0; i < delays.size(); ++i) {
        QImage frame(out.size, QImage::Format_RGB32);
        const auto* bytes = reinterpret_cast<const uchar*>(rgb.constData()) + frameBytes * static_cast<qsizetype>(i);
        for (int y = 0; y < out.size.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(frame.scanLine(y));
            for (int x = 0; x < out.size.width(); ++x, bytes += 3) row[x] = qRgb(bytes[0], bytes[1], bytes[2]);
        }
        out.frames.push_back(std::move(frame));
        out.delays.push_back(delays[i]);
    }
    return out;
}

// How many pixels of two pictures of one size differ; -1 when the sizes do.
inline int DifferentPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    const QImage ra = a.convertToFormat(QImage::Format_RGB32), rb = b.convertToFormat(QImage::Format_RGB32);
    int different = 0;
    for (int y = 0; y < ra.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(ra.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(rb.constScanLine(y));
        for (int x = 0; x < ra.width(); ++x) different += (pa[x] & 0xFFFFFF) != (pb[x] & 0xFFFFFF);
    }
    return different;
}

}  // namespace animationtest
