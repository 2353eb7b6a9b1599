#pragma once

#include <CefTypes.h>

#include <QString>
#include <QStringList>

#include <sys/types.h>

// What the browser host starts with: the website plug-in's nine positional
// arguments, each optional.
struct HBrowserHostArguments {
    QString url;
    QString title;
    QString thumbnailPath;
    QString faviconPath;
    int port = 0;
    QString configFolder;
    int width = 1024;
    int height = 768;
    QString language;

    // Argument i is read when there are more than i; numbers as atoi reads
    // them, so a text that is no number gives 0.
    static HBrowserHostArguments Read(const QStringList &arguments);
};

// Starts the browser in this process: -1 in the browser process, else the
// exit code of a helper process (QtWebEngine has its own, so always -1 here).
// The process's effective user decides the sandbox.
int InitCef(const QString &language);
int InitCef(const QString &language, uid_t effectiveUid);

// The browser's settings for the host's language and effective user: without
// the sandbox only for root.
CefSettings CefSettingsFor(const QString &language, uid_t effectiveUid);

// The browser's locale for the host's language: "zh-CN" only for exactly "zh_CN".
QString CefLocaleFor(const QString &language);
