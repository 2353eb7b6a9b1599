/*
 * Turns cursor movement over tree rows into delayed reports: Hover, Reset and Leave only change
 * state and start the timer, and its 200 ms ticks decide in showTooltip what to report.
 */
#include "HHoverReporter.h"

#include <QGuiApplication>

HHoverReporter::HHoverReporter(QObject *parent)
    : QObject(parent)
{
    m_timer.setInterval(200);
    m_timer.setSingleShot(false);
    connect(&m_timer, &QTimer::timeout, this, &HHoverReporter::showTooltip);
}

void HHoverReporter::Hover(QTreeWidgetItem *row, const QPoint &globalPos)
{
    // Moves within the same row neither restart the wait nor change the stored position.
    if (row == m_hovered)
        return;
    m_timer.stop();
    m_timer.start();
    m_resting = true;
    m_position = globalPos;
    m_hovered = row;
}

void HHoverReporter::Reset()
{
    m_hovered = nullptr;
    m_resting = false;
    m_timer.start();
}

void HHoverReporter::Leave()
{
    m_resting = false;
    m_timer.start();
}

void HHoverReporter::ForgetRows()
{
    m_hovered = nullptr;
    m_reported = nullptr;
}

void HHoverReporter::showTooltip()
{
    // Reset clears the row and the resting flag, so the next test holds and the final report
    // without a row goes out in this same tick.
    if (QGuiApplication::applicationState() != Qt::ApplicationActive)
        Reset();
    if (!m_resting && !m_hovered) {
        m_timer.stop();
        Emit();
        return;
    }
    if (m_resting && m_reported == m_hovered)
        return;
    Emit();
}

void HHoverReporter::Emit()
{
    m_reported = m_hovered;
    emit Report(m_position, m_hovered, m_resting);
}
