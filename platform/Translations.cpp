#include "platform/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>
#include <mutex>
#include <set>
#include <string>

#include "platform/ResourceModule.h"

namespace platform {

namespace {

// The language of the program's own texts and of Qt's texts when there is
// no translation for the user.
constexpr const char* kSourceLanguage = "ja";

// A resource text in the installed translation. Translated texts are kept
// once each for the rest of the process, as TextTranslator promises; the
// set is never destroyed, so no text is used after its end at exit.
const char* TranslateText(const char* context, const char* text) {
    const QByteArray translated = QCoreApplication::translate(context, text).toUtf8();
    if (translated == text) return text;
    static std::mutex mutex;
    static auto* kept = new std::set<std::string, std::less<>>;
    const std::lock_guard lock(mutex);
    return kept->emplace(translated.constData(), static_cast<std::size_t>(translated.size())).first->c_str();
}

// The program's translation for the first of the user's languages that has
// one, installed; its language, or the source language when there is none.
QString InstallProgramTranslation(QObject& owner, const QLocale& locale) {
    const ResourceModule& module = AfxGetResourceModule();
    if (module.translationFolder == nullptr || module.translationName == nullptr) return kSourceLanguage;
    auto* translator = new QTranslator(&owner);
    if (!translator->load(locale, QString::fromUtf8(module.translationName), QStringLiteral("_"),
                          QString::fromUtf8(module.translationFolder)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return kSourceLanguage;
    }
    SetResourceTextTranslator(&TranslateText);
    return translator->language();
}

}  // namespace

bool InstallTranslations(QCoreApplication& app) { return InstallTranslations(app, QLocale::system()); }

bool InstallTranslations(QObject& owner, const QLocale& locale) {
    const QString language = InstallProgramTranslation(owner, locale);
    auto* translator = new QTranslator(&owner);
    // Through a locale, so a translation of a country's variant ("en_GB")
    // finds Qt's texts of its language when there are none of the variant.
    if (!translator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace platform
