// Odd files named on the command line. A file that opens for reading starts
// the program as usual; one that is not there brings the "not found"
// message, one that is there but does not open its name with the system's
// reason, and the start fails (status 1). Either way the file stays exactly
// as it was.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#include <QDir>
#include <QRandomGenerator>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "FileSnapshot.h"
#include "shell/AppFixture.h"

namespace apptest {
namespace {

using faults::FileSnapshot;

// A Unix-domain socket: it exists, but open() refuses it for every user,
// root included, which a permission bit cannot do.
bool MakeSocket(const QString& path, int& fd) {
    fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (name.size() >= static_cast<int>(sizeof address.sun_path)) return false;
    std::copy(name.begin(), name.end(), address.sun_path);
    return ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

class FileArgument : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(m_files.isValid());
    }
    void TearDown() override {
        AppFixture::TearDown();
        if (m_socket >= 0) ::close(m_socket);
    }

    // Starts with `path` and ends the program again; checks the outcome and
    // that the file did not change. `refusal` is the system's error number
    // for a file that does not open, 0 for one that opens.
    void Run(const QString& path, int refusal = 0) {
        const bool opens = refusal == 0;
        const FileSnapshot before = FileSnapshot::Of(path);
        ASSERT_GE(before.size, 0) << "test file missing";
        BoxWatcher watcher;
        const bool started = Start({path.toStdString()});
        EXPECT_EQ(started, opens);
        if (opens) {
            EXPECT_TRUE(watcher.boxes.empty());
            EXPECT_EQ(Frame()->GetWidget()->windowTitle(), "Quorvel Ver. 1.0");
        } else {
            EXPECT_EQ(m_app->m_pMainWnd, nullptr);
            ASSERT_EQ(watcher.boxes.size(), 1u);
            EXPECT_EQ(watcher.boxes[0].title, "quorvel01");
            const QString name = QFileInfo(path).absoluteFilePath();
            EXPECT_EQ(watcher.boxes[0].text, refusal == ENOENT
                                                 ? name + QString::fromUtf8(" が見つかりませんでした。")
                                                 : name + QString::fromUtf8(" を開けませんでした。(") +
                                                       QString::fromLocal8Bit(std::strerror(refusal)) + ")");
        }
        EXPECT_EQ(m_app->ExitInstance(), opens ? 0 : 1);
        m_app.reset();
        EXPECT_TRUE(FileSnapshot::Of(path) == before) << "the file changed";
    }

    QTemporaryDir m_files;
    int m_socket = -1;
};

TEST_F(FileArgument, DirectoryIsRefused) {
    const QString dir = m_files.filePath("a folder");
    ASSERT_TRUE(QDir().mkdir(dir));
    ASSERT_TRUE(WriteFile(dir + "/inside.txt", "kept"));
    Run(dir, EISDIR);
    EXPECT_EQ(QDir(dir).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"inside.txt"});
}

TEST_F(FileArgument, FileThatCannotBeOpenedIsRefused) {
    const QString path = m_files.filePath("socket");
    ASSERT_TRUE(MakeSocket(path, m_socket));
    Run(path, ENXIO);
}

// Permission bits stop every user but root: as root this case cannot arise.
TEST_F(FileArgument, UnreadableFileIsRefused) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads a file of mode 000; the socket case covers an unopenable file";
    const QString path = m_files.filePath("locked.txt");
    ASSERT_TRUE(WriteFile(path, "secret"));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
    Run(path, EACCES);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(FileArgument, ReadableFilesOfAnyContentStartTheProgram) {
    QByteArray binary(64 * 1024, '\0');
    QRandomGenerator random(20240611);
    for (char& c : binary) c = static_cast<char>(random.bounded(256));
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"empty.txt", {}},
        {"binary.bin", binary},
        {"text with spaces.ini", "[Settings]\nPreviewPages=7\n"},
        {"名前の付いたファイル.dat", "\xEF\xBB\xBF\xE3\x81\x82\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = m_files.filePath(QString::fromUtf8(c.name));
        ASSERT_TRUE(WriteFile(path, c.bytes));
        Run(path);
    }
}

// A FIFO nobody writes to and a device are opened without waiting (nothing
// is read from them) and the program starts as usual. Should opening the
// FIFO wait, a writer turns up after 30 s to end the wait, and the test
// fails instead of hanging.
TEST_F(FileArgument, FifoAndDeviceStartWithoutWaiting) {
    const QString fifo = m_files.filePath("no-writer.fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    std::atomic<bool> done{false}, rescued{false};
    std::thread watchdog([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (done) return;
        rescued = true;
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    });
    Run(fifo);
    done = true;
    watchdog.join();
    EXPECT_FALSE(rescued) << "opening the FIFO waited for a writer";

    // Root makes a null device of its own, which nothing else writes to.
    QString device = QStringLiteral("/dev/zero");
    if (::geteuid() == 0) {
        device = m_files.filePath("null-device");
        ASSERT_EQ(::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
    }
    Run(device);
}

// 50 MB of holes: nothing is read, so the size costs nothing.
TEST_F(FileArgument, HugeSparseFileStartsTheProgram) {
    const QString path = m_files.filePath("huge.bin");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(50LL * 1024 * 1024));
    }
    Run(path);
}

}  // namespace
}  // namespace apptest
