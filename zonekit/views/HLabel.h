#pragma once

#include "ZonekitGlobal.h"

#include <QLabel>
#include <QVariant>

// A table cell label that carries its row's resource as user data.
class ZONEKIT_EXPORT HLabel : public QLabel
{
    Q_OBJECT

public:
    explicit HLabel(QWidget *parent = nullptr);
    ~HLabel() override;

    QVariant userData() const { return m_userData; }
    void setUserData(const QVariant &data) { m_userData = data; }

private:
    QVariant m_userData;
};
