#pragma once

#include "views/HMediaInfoDialog.h"

namespace Lumo {
class HVideoResourceFile;
}

// "Media Info": the properties of a video resource. A video file is probed
// directly; a network address only when it passes the address check, and the
// probe then has a time-out, so an unreachable host cannot hold the window.
class HShowVideoInfoDialog : public HMediaInfoDialog
{
    Q_OBJECT

public:
    explicit HShowVideoInfoDialog(QWidget *parent = nullptr);

    void SetResource(Lumo::HVideoResourceFile *resource);
    // How long an address probe may take (tests shorten it).
    static void SetAddressProbeTimeout(int ms);

protected:
    std::optional<Lumo::MediaInfo> Probe(const QString &file) override;
    void KeepProbed(const Lumo::MediaInfo &info) override;
    QString ShownLocation(const QString &file) const override;

private:
    Lumo::HVideoResourceFile *resource_ = nullptr;
};
