#pragma once

#include "views/HMediaInfoDialog.h"

namespace Lumo {
class HVideoResourceFile;
}

// "Media Info": the properties of a video resource. A video file, and a network
// address that passes the address check, go through the video kind's media
// probe, whose deadline keeps an unreachable host from holding the window.
class HShowVideoInfoDialog : public HMediaInfoDialog
{
    Q_OBJECT

public:
    explicit HShowVideoInfoDialog(QWidget *parent = nullptr);

    void SetResource(Lumo::HVideoResourceFile *resource);

protected:
    std::optional<Lumo::MediaInfo> Probe(const QString &file) override;
    void KeepProbed(const Lumo::MediaInfo &info) override;
    QString ShownLocation(const QString &file) const override;

private:
    Lumo::HVideoResourceFile *resource_ = nullptr;
};
