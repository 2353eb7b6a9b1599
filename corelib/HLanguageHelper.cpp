/*
 * Switches the process's interface language by swapping the installed Qt translators, and names
 * content kinds in that language. SetLanguage() drops the old catalogues, loads the new ones from
 * TranslationFolder() and then raises the HLanguageSwitches count. GetPluginTranslateType() asks
 * the installed catalogues first and a built-in English table second. A folder given to
 * SetTranslationFolder() takes effect at the next SetLanguage().
 */
#include "HLanguageHelper.h"

#include "HLanguageSwitches.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

namespace Lumo {

namespace {

const QStringList knownLanguages = {"zh_CN", "en"};

// The kinds' display names where no catalogue names them (in English): the plug-in
// types are keys, not words to show.
struct KindName
{
    const char *pluginType;
    const char *name;
};
const KindName KindNames[] = {
    {"image", "Image"},          {"WPS", "Document"},           {"Text", "Text"},
    {"video", "Video"},          {"weather", "Weather"},        {"count", "Count Up"},
    {"countdown", "Count Down"}, {"digitalClock", "Digital Clock"}, {"digital clock", "Digital Clock"},
    {"AnalogClock", "Analog Clock"}, {"analog clock", "Analog Clock"}, {"website", "Website"},    {"composite resource", "Playlist"},
};

} // namespace

HLanguageHelper *HLanguageHelper::GetInstance()
{
    static HLanguageHelper instance;
    return &instance;
}

HLanguageHelper::HLanguageHelper()
    : m_language("en")
{
}

HLanguageHelper::~HLanguageHelper() = default;

bool HLanguageHelper::SetLanguage(const QString &language)
{
    // Checked before any translator is removed, so an unknown code leaves the current language
    // working.
    if (!knownLanguages.contains(language))
        return false;
    RemoveTranslators();
    const QDir folder(TranslationFolder());
    // For "zh_CN" the filter is "*_zh_CN.qm". Qt searches the translator installed last first, so
    // where two catalogues translate the same text, the file later in name order wins.
    for (const QString &file : folder.entryList({"*_" + language + ".qm"}, QDir::Files, QDir::Name)) {
        auto *translator = new QTranslator;
        // Installing does not pass ownership to Qt: m_translators keeps the pointers so that
        // RemoveTranslators() can delete them.
        if (translator->load(folder.filePath(file)) && QCoreApplication::installTranslator(translator))
            m_translators.append(translator);
        else
            delete translator;
    }
    m_language = language;
    HLanguageSwitches::Note();
    return true;
}

QString HLanguageHelper::GetCurrentLanguage() const
{
    return m_language;
}

QString HLanguageHelper::GetPluginTranslateType(const QString &pluginType) const
{
    const QString translated = QCoreApplication::translate("HLanguageHelper", pluginType.toUtf8().constData());
    // translate() returns the key itself when no catalogue has it, so an equal string counts as
    // untranslated and goes on to the table.
    if (translated != pluginType)
        return translated;
    for (const KindName &kind : KindNames) {
        // The comparison is exact, case and spaces included, which is why both spellings of the
        // clock types are listed; an unknown type comes back unchanged.
        if (pluginType == QLatin1String(kind.pluginType))
            return QString::fromLatin1(kind.name);
    }
    return pluginType;
}

void HLanguageHelper::SetTranslationFolder(const QString &folder)
{
    m_folder = folder;
}

QString HLanguageHelper::TranslationFolder() const
{
    return m_folder.isEmpty() ? QCoreApplication::applicationDirPath() + "/translations" : m_folder;
}

void HLanguageHelper::RemoveTranslators()
{
    for (QTranslator *translator : m_translators) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    m_translators.clear();
}

} // namespace Lumo
