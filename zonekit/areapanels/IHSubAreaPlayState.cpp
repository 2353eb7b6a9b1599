#include "IHSubAreaPlayState.h"

#include "IHAreaStateModel.h"
#include "HStringHelper.h"
#include "ui_IHSubAreaPlayState.h"

#include <QEvent>

IHSubAreaPlayState::IHSubAreaPlayState(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::IHSubAreaPlayState>())
    , m_currentState(std::make_unique<Lumo::IHAreaStateModel>())
    , m_transcriptState(std::make_unique<Lumo::IHAreaStateModel>())
{
    m_ui->setupUi(this);
    installEventFilter(this);
}

IHSubAreaPlayState::~IHSubAreaPlayState() = default;

void IHSubAreaPlayState::Init(QString lmprFile, QSize, QSize, QString itemId, int durationMs)
{
    m_resourceLmprFile = lmprFile;
    m_itemId = itemId;
    m_durationText = Lumo::HStringHelper::MillisecondToStringShort(durationMs, true);
    m_ui->labelPlayDuration->setText(m_durationText);
}

bool IHSubAreaPlayState::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::DeferredDelete)
        return true;
    return QWidget::eventFilter(watched, event);
}
