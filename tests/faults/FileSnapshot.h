#pragma once

#include <sys/stat.h>
#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QString>

namespace faults {

// What must not change about a file the program was given: its contents
// (SHA-256, none for a directory), size and modification time to the
// nanosecond.
struct FileSnapshot {
    QByteArray sha256;
    long long size = -1;
    long long mtimeNs = -1;

    static FileSnapshot Of(const QString& path) {
        FileSnapshot s;
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) != 0) return s;
        s.size = st.st_size;
        s.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
        if (S_ISREG(st.st_mode)) {
            QFile f(path);
            QCryptographicHash hash(QCryptographicHash::Sha256);
            if (f.open(QIODevice::ReadOnly) && hash.addData(&f)) s.sha256 = hash.result();
        }
        return s;
    }
    bool operator==(const FileSnapshot&) const = default;
};

}  // namespace faults
