#pragma once

#include "ZonekitGlobal.h"

#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>

class QTreeWidget;
class QTreeWidgetItem;
namespace Ui {
class IHSubAreaPlayState;
}
namespace Lumo {
struct IHAreaStateModel;
}

// The row of one playlist entry in the host's play-state tree, below the row of
// the area that plays the playlist. Every plug-in's factory makes this class.
class ZONEKIT_EXPORT IHSubAreaPlayState : public QWidget
{
    Q_OBJECT

public:
    explicit IHSubAreaPlayState(QWidget *parent = nullptr);
    ~IHSubAreaPlayState() override;

    // Sets the row up for the entry with the resource file lmprFile and shows its duration.
    virtual void Init(QString lmprFile, QSize rowSize, QSize thumbSize, QString itemId, int durationMs);

    QString getDurationStr_() const { return m_durationText; }

    // Refuses deferred deletion: the host deletes the row directly or with its parent.
    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    std::unique_ptr<Ui::IHSubAreaPlayState> m_ui;
    std::unique_ptr<Lumo::IHAreaStateModel> m_currentState;
    std::unique_ptr<Lumo::IHAreaStateModel> m_transcriptState;
    QString m_itemId;
    QString m_resourceLmprFile;
    QString m_durationText = QStringLiteral("-:-:-:-");
    QTreeWidgetItem *m_parentTreeItem = nullptr;
    QTreeWidget *m_tree = nullptr;
};
