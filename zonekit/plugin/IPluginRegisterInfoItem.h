#pragma once

#include <QString>

// One sub-kind a plug-in can add ("image", "video", "networkMedia", ...), with the
// texts, icons and file filter the hosts show for it. A plain value record.
struct IPluginRegisterInfoItem
{
    QString key;
    QString addText;
    QString addTextTr;
    QString displayName;
    QString displayNameTr;
    QString icon0;
    QString icon1;
    bool localFile = false;
    // Patterns separated by " " and ended by ";" ("*.png *.jpg;"); empty when the
    // sub-kind takes no file.
    QString fileFilter;
    QString filterText;
    QString filterTextTr;
    // Number of the sub-kind within its plug-in; passed back to CreateIHResourceFile.
    int subType = 0;
};
