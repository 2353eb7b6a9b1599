#pragma once

#include "HLanguageHelper.h"

#include <QtGlobal>

// The Chinese catalogues of the application folder are loaded for the life of
// the object; then the language goes back to English.
class ChineseCatalogues
{
public:
    ChineseCatalogues()
    {
        language->SetTranslationFolder(qEnvironmentVariable("LUMO_APP_DIR") + "/translations");
        loaded = language->SetLanguage("zh_CN");
    }
    ~ChineseCatalogues() { language->SetLanguage("en"); }
    ChineseCatalogues(const ChineseCatalogues &) = delete;
    ChineseCatalogues &operator=(const ChineseCatalogues &) = delete;

    bool loaded = false;

private:
    Lumo::HLanguageHelper *language = Lumo::HLanguageHelper::GetInstance();
};
