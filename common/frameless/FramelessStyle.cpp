/*
 * Builds the title bar's style sheet once, on first use, and sets it on widgets, with a refresh
 * for selectors that depend on a property. Registering the images its rules name is a separate
 * step.
 */
#include "FramelessStyle.h"

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QVariant>
#include <QWidget>

#include <mutex>

namespace {

const char *const kFixedButton = "min-height: 38px; max-height: 38px; min-width: 38px; max-width: 38px;";

// The four states of a window button: normal, hover, pressed and checked.
QString ButtonRules(const QString &selector, const QString &state, const QString &image)
{
    // "maximize" gives maximize.png, then maximize_h.png for hover; pressed and checked share
    // maximize_p.png. Of rules that match equally well the later wins, so pressed overrides hover.
    const QString prefix = ":/StyleWindow/Resources/" + image;
    const QStringList pseudo = {"", ":hover", ":pressed", ":checked"};
    const QStringList files = {prefix + ".png", prefix + "_h.png", prefix + "_p.png", prefix + "_p.png"};
    QString rules;
    for (int i = 0; i < pseudo.size(); ++i)
        rules += QString("%1%2%3 { %4 border-image: url(%5); }\n")
                     .arg(selector, pseudo[i], state, kFixedButton, files[i]);
    return rules;
}

// A maximise button without a "MaxState" property matches neither of its two rule sets and gets no
// image.
QString BuildDefaultStyleSheet()
{
    return QString("#logoLabel { margin-left: 3px; margin-right: 3px; min-height: 24px; max-height: 24px;"
                   " min-width: 24px; max-width: 24px; border-image: url(:/images/Lumaris.png); }\n")
        + ButtonRules("#minToolButton", "", "minimize")
        + ButtonRules("#maxToolButton", "[MaxState=\"false\"]", "maximize")
        + ButtonRules("#maxToolButton", "[MaxState=\"true\"]", "restore")
        + ButtonRules("#closeToolButton", "", "close")
        + "QWidget { background-color: #262B36; }\n";
}

} // namespace

const QString &DefaultStyleSheet()
{
    static const QString sheet = BuildDefaultStyleSheet();
    return sheet;
}

void ApplyDefaultStyle(QWidget *widget)
{
    widget->setStyleSheet(DefaultStyleSheet());
}

void RefreshStyleProperty(QWidget *widget, const char *name, const QVariant &value)
{
    ApplyDefaultStyle(widget);
    widget->setProperty(name, value);
    // Qt does not match selectors again when a property changes; unpolishing and polishing after
    // the new value is set makes it do so.
    QApplication::style()->unpolish(widget);
    QApplication::style()->polish(widget);
    widget->update();
}

// Kept outside the unnamed namespace: Q_INIT_RESOURCE declares a global function and does not work
// inside a namespace.
static void RegisterResources()
{
    Q_INIT_RESOURCE(frameless);
}

void InitFramelessResources()
{
    static std::once_flag once;
    std::call_once(once, RegisterResources);
}
