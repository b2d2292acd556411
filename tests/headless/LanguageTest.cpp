// Pictures without a display in the user's language: a locale without a
// translation gives the Japanese pictures byte for byte, English gives
// other texts in the same places, and the command line stays English.
#include <QImage>

#include "headless/ProgramRunner.h"

namespace headlesstest {
namespace {

// Everything that names a language, taken out so a case names its own.
const QStringList kLanguageVariables{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

RunOptions InLanguage(const QMap<QString, QString>& env) {
    RunOptions options;
    options.unset = kLanguageVariables;
    for (const QString& name : env.keys()) options.unset.removeAll(name);
    options.env = env;
    return options;
}

// The pictures of a case: the form, the window 分岐図, the diagram alone.
const QStringList kPictures[] = {
    {"--nullclines", "--render", "out.png"},
    {"--bifurcation", "--from", "0.1,0", "--from", "1.8,0", "--render", "out.png"},
    {"--plot", "bifurcation", "--render", "out.png"},
};

QByteArray Picture(const ProgramRunner& runner, const QStringList& args, const RunOptions& options) {
    QFile::remove(runner.Path("out.png"));
    const Outcome o = runner.RunProgram(args, options);
    EXPECT_EQ(o.status, 0) << o.err.toStdString();
    QFile file(runner.Path("out.png"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(Language, WithoutATranslationThePicturesAreTheJapaneseOnes) {
    const QMap<QString, QString> japanese[] = {
        {{"LANG", "C"}},
        {{"LANG", "POSIX"}},
        {{"LANG", "ja_JP.UTF-8"}},
        {{"LANGUAGE", "de"}, {"LANG", "de_DE.UTF-8"}},
        {{"LANGUAGE", "ja"}, {"LANG", "en_US.UTF-8"}},
    };
    ProgramRunner runner;
    for (const QStringList& args : kPictures) {
        const QByteArray reference = Picture(runner, args, InLanguage({{"LANGUAGE", "ja"}}));
        ASSERT_FALSE(reference.isEmpty());
        for (const QMap<QString, QString>& env : japanese) {
            SCOPED_TRACE((args.join(' ') + " " + QStringList(env.values()).join(',')).toStdString());
            EXPECT_TRUE(Picture(runner, args, InLanguage(env)) == reference);
        }
    }
}

TEST(Language, EnglishChangesTheWindowsTextsAndNothingElse) {
    ProgramRunner runner;
    const RunOptions ja = InLanguage({{"LANGUAGE", "ja"}});
    const RunOptions en = InLanguage({{"LANGUAGE", "en"}});
    for (const QStringList& args : kPictures) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const QByteArray japanese = Picture(runner, args, ja);
        const QByteArray english = Picture(runner, args, en);
        // Any English locale chooses the same translation.
        EXPECT_TRUE(Picture(runner, args, InLanguage({{"LC_ALL", "en_GB.UTF-8"}, {"LANG", "ja_JP.UTF-8"}})) == english);
        const QImage a = QImage::fromData(japanese), b = QImage::fromData(english);
        ASSERT_FALSE(a.isNull() || b.isNull());
        EXPECT_EQ(a.size(), b.size());
        // The diagram's own labels are language-free; the windows are not.
        const bool diagramAlone = args.contains("--plot");
        EXPECT_EQ(japanese == english, diagramAlone);
    }
    const Outcome helpJa = runner.RunProgram({"--help"}, ja);
    const Outcome helpEn = runner.RunProgram({"--help"}, en);
    EXPECT_EQ(helpEn.status, 0);
    EXPECT_EQ(helpEn.out, helpJa.out);
}

}  // namespace
}  // namespace headlesstest
