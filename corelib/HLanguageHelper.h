#pragma once

#include "CorelibGlobal.h"

#include <QList>
#include <QString>

class QTranslator;

namespace Lumo {

// The process-wide user interface language. Setting a language installs every
// catalogue "<name>_<code>.qm" of the translation folder, so each module can
// ship its own; "en", the source language, needs none.
class CORELIB_EXPORT HLanguageHelper
{
public:
    static HLanguageHelper *GetInstance();

    // Activates "zh_CN" or "en"; false for any other code, which changes nothing.
    bool SetLanguage(const QString &language);
    QString GetCurrentLanguage() const;
    // The display name of a content kind in the current language.
    QString GetPluginTranslateType(const QString &pluginType) const;

    // Where the catalogues are; the application's "translations" folder unless set.
    void SetTranslationFolder(const QString &folder);
    QString TranslationFolder() const;

private:
    HLanguageHelper();
    ~HLanguageHelper();
    void RemoveTranslators();

    QString m_language;
    QString m_folder;
    QList<QTranslator *> m_translators;
};

} // namespace Lumo
