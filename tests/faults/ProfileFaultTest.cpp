// Profiles that cannot be read or written: the program starts with its
// defaults, shows no message, and ends with status 0.
#include <unistd.h>
#include <QDir>
#include <QRandomGenerator>
#include <functional>

#include "FileSnapshot.h"
#include "shell/AppFixture.h"

namespace apptest {
namespace {

using faults::FileSnapshot;

// The profile lives in this folder under the configuration home; Ini and the read-only case both
// build their paths on it.
constexpr char kFolder[] = "Local AppWizard-Generated Applications";

// Creates any missing parent folders first, so a profile can go into a configuration folder that
// does not exist yet; a failed open or a short write returns false.
bool WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A fixed seed gives the same bytes on every run, so RandomBytes(8192, 7) is always the same 8 KB
// profile.
QByteArray RandomBytes(int size, quint32 seed) {
    QByteArray bytes(size, '\0');
    QRandomGenerator random(seed);
    for (char& c : bytes) c = static_cast<char>(random.bounded(256));
    return bytes;
}

// A null check means only the common checks in the test apply; rootDefeatsIt marks a fault that
// root's access bypasses, so the test skips it under root.
struct ProfileCase {
    const char* name;
    // Prepares the fault under the test's configuration folder; yields the
    // folder to hand to the program as XDG_CONFIG_HOME.
    std::function<QString(const QString& config)> prepare;
    // What the end of the program must leave, given the configuration folder.
    std::function<void(const QString& config)> check;
    bool rootDefeatsIt = false;
};

// For config "/c" this gives "/c/Local AppWizard-Generated Applications/quorvel01.ini".
QString Ini(const QString& config) { return config + '/' + kFolder + "/quorvel01.ini"; }

const ProfileCase kCases[] = {
    {"RandomBytes",
     [](const QString& c) {
         EXPECT_TRUE(WriteFile(Ini(c), RandomBytes(8192, 7)));
         return c;
     },
     nullptr},
    {"NulsAndAHugeLine",
     [](const QString& c) {
         // The explicit length 3 keeps the two NULs, which a plain literal would end at; then a 1
         // MiB value, non-UTF-8 bytes and malformed section and key lines.
         QByteArray bytes = "[Recent File List]\nFile1=" + QByteArray(1 << 20, 'a') + QByteArray("\0\0\n", 3);
         bytes += "[Settings]\nPreviewPages=\xff\xfe\n[[[\n=\n";
         EXPECT_TRUE(WriteFile(Ini(c), bytes));
         return c;
     },
     nullptr},
    {"ValuesOfTheWrongKind",
     [](const QString& c) {
         EXPECT_TRUE(WriteFile(Ini(c),
                               "[Recent File List]\nFile1=\nFile2=@Invalid()\nFile3=@ByteArray(\\0)\n"
                               "File9=/nine\n[Settings]\nPreviewPages=99999999999999999999999\n"));
         return c;
     },
     nullptr},
    {"ProfileIsADirectory",
     [](const QString& c) {
         // mkpath on the profile's own path puts a directory where the file should be.
         EXPECT_TRUE(QDir().mkpath(Ini(c)));
         return c;
     },
     [](const QString& c) { EXPECT_TRUE(QFileInfo(Ini(c)).isDir()); }},
    {"ConfigFolderIsAFile",
     [](const QString& c) {
         // The plain file itself becomes XDG_CONFIG_HOME, and the check expects its 5 bytes to
         // stay as written.
         const QString file = c + "/not-a-folder";
         EXPECT_TRUE(WriteFile(file, "plain"));
         return file;
     },
     [](const QString& c) {
         EXPECT_TRUE(QFileInfo(c + "/not-a-folder").isFile());
         EXPECT_EQ(FileSnapshot::Of(c + "/not-a-folder").size, 5);
     }},
    {"ReadOnlyFolder",
     [](const QString& c) {
         EXPECT_TRUE(QDir().mkpath(c + '/' + kFolder));
         // Owner read and execute without write; the check gives the write bit back afterwards.
         EXPECT_TRUE(QFile::setPermissions(c + '/' + kFolder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
         return c;
     },
     [](const QString& c) {
         EXPECT_FALSE(QFile::exists(Ini(c)));
         QFile::setPermissions(c + '/' + kFolder,
                               QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
     },
     true},
    {"FoldersDoNotExistYet", [](const QString& c) { return c + "/not/yet/there"; },
     [](const QString& c) { EXPECT_TRUE(QFileInfo(Ini(c + "/not/yet/there")).isFile()); }},
};

class ProfileFault : public AppFixture, public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(ProfileFault, StartsWithDefaultsAndEndsWithStatusZero) {
    if (GetParam().rootDefeatsIt && ::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
    const QString config = ConfigPath();
    // prepare must run before qputenv and Start, since the returned folder is only handed over
    // through the environment.
    const QString home = GetParam().prepare(config);
    qputenv("XDG_CONFIG_HOME", home.toLocal8Bit());
    BoxWatcher watcher;
    ASSERT_TRUE(Start());
    EXPECT_EQ(Frame()->GetWidget()->windowTitle(), "Quorvel Ver. 1.0");
    EXPECT_EQ(Edit(IDC_EDIT_A)->GetWindowText(), "1");
    EXPECT_EQ(Edit(IDC_EDIT_TMAX)->GetWindowText(), "30");
    // Garbage or File9 entries must not grow the recent list past four.
    EXPECT_LE(m_app->RecentFiles().size(), 4u);
    EXPECT_EQ(m_app->ExitInstance(), 0);
    // Resetting after ExitInstance lets check see what the end of the program left on disk.
    m_app.reset();
    // The streamed text is built only when the expectation fails, that is, when at least one box
    // exists.
    EXPECT_TRUE(watcher.boxes.empty()) << watcher.boxes.front().text.toStdString();
    if (GetParam().check) GetParam().check(config);
}

// Each test is named after its case's name.
INSTANTIATE_TEST_SUITE_P(Profile, ProfileFault, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ProfileCase>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace apptest
