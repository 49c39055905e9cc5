/*
 * Loads the program's Qt translation catalogue into one process-wide QTranslator and sends the
 * core's text lookups through it. LoadProgramTranslations needs only Qt Core.
 * InstallProgramTranslations also adds the catalogue to an application and, for Chinese, adds Qt's
 * own qtbase catalogue. TranslatedText falls back to the source text, so untranslated strings, and
 * every string after a failed load, show as written.
 */
#include "platform/Translations.h"

#include "codec/TextCatalogue.h"
#include "settings/ProgramFolder.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

std::string TranslateCoreText(const char* source) {
    // The adapter handed to SetTextTranslator; every core text is looked up in kTextContext.
    return TranslatedText(kTextContext, source).toStdString();
}

}  // namespace

QString CatalogueFileName(UiLanguage language) {
    return language == UiLanguage::Chinese ? QStringLiteral("grabora_zh_CN.qm") : QStringLiteral("grabora_en.qm");
}

QTranslator& ProgramTranslator() {
    // A function-local static, built on the first call and kept until exit, so an application that
    // installs it can keep pointing at it.
    static QTranslator translator;
    return translator;
}

UiLanguage LoadProgramTranslations(const QString& folder) {
    const UiLanguage language = UiLanguageFromEnvironment();
    const QString from = folder.isEmpty() ? QString::fromStdString(ShippedDataFolder("translations")) : folder;
    // QTranslator checks the file's structure and refuses a damaged one, keeping the sources.
    (void)ProgramTranslator().load(from + '/' + CatalogueFileName(language));
    SetTextTranslator(&TranslateCoreText);
    return language;
}

QString TranslatedText(const char* context, const char* source) {
    const QString translation = ProgramTranslator().translate(context, source);
    // QTranslator answers an empty string for text it does not know, so the source is used
    // instead.
    return translation.isEmpty() ? QString::fromUtf8(source) : translation;
}

UiLanguage InstallProgramTranslations(QCoreApplication& application) {
    const UiLanguage language = LoadProgramTranslations();
    application.installTranslator(&ProgramTranslator());
    if (language == UiLanguage::Chinese) {
        // Qt's texts are English already; Taiwan and Hong Kong read Qt in traditional characters.
        static QTranslator qtTexts;
        const QString name = QLocale::system().name();
        // zh_TW and zh_HK keep their own catalogue; every other system locale, such as zh_SG, gets
        // zh_CN.
        const QLocale chinese(name == "zh_TW" || name == "zh_HK" ? name : QStringLiteral("zh_CN"));
        if (qtTexts.load(chinese, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            application.installTranslator(&qtTexts);
    }
    return language;
}
