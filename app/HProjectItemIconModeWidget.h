#pragma once

#include <QListWidgetItem>
#include <QMetaType>
#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class HProjectItemIconModeWidget;
}

// A card of the start page's picture mode: one recent project's thumbnail
// (with its delete button), file name, time and an open-location button. It
// lives as the item widget of its icon-list item.
class HProjectItemIconModeWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HProjectItemIconModeWidget(QWidget *parent = nullptr);
    ~HProjectItemIconModeWidget() override;

    // Fills the card once: the buttons' connections are made here.
    void SetProjectInfo(const QString &id, const QString &projectFile, const QString &timeText,
                        const QString &thumbnail);
    // The item that carries the card; presses report it.
    void SetListWidgetItem(QListWidgetItem *item);
    void RetranslateUi();

signals:
    void openProjectFilePathSignal(const QString &folder);
    void deleteProjectFileSignal(const QString &id);
    void on_listWidgetProjectIconMode_itemClickedSignal(QListWidgetItem *item);

protected:
    // Any button: the labels and the thumbnail pass their presses on to here.
    void mousePressEvent(QMouseEvent *event) override;

private:
    std::unique_ptr<Ui::HProjectItemIconModeWidget> ui;
    QString recordId;
    QString projectFolder;
    QListWidgetItem *listItem = nullptr;
};

Q_DECLARE_METATYPE(QListWidgetItem *)
