/*
 * Turns a failure's reason and values into a sentence. Source() picks the English template, which
 * Text() translates and English() leaves as it is; Filled() then puts the values in. A timeout
 * with "converter" and "5000" reads "converter did not finish within 5000 ms".
 */
#include "HConversionFailure.h"

namespace Lumo {

HConversionFailure::HConversionFailure(Reason reason, const QStringList &values)
    : reason(reason)
    , values(values)
{
}

QString HConversionFailure::Text() const
{
    return Filled(tr(Source()));
}

QString HConversionFailure::English() const
{
    return Filled(QString::fromLatin1(Source()));
}

// QT_TR_NOOP only marks the texts for the translation tools; the lookup happens in Text(), at the
// time of the call.
const char *HConversionFailure::Source() const
{
    switch (reason) {
    case FileMissing:
        return QT_TR_NOOP("the file is missing");
    case NoResourceId:
        return QT_TR_NOOP("the resource id \"%1\" is no resource id");
    case NoPageSize:
        return QT_TR_NOOP("no page size");
    case OfficeNotStarted:
        return QT_TR_NOOP("%1 could not be started: %2");
    case OfficeTimedOut:
        return QT_TR_NOOP("%1 did not finish within %2 ms");
    case OfficeLeftNoPdf:
        return QT_TR_NOOP("%1 left no PDF (exit code %2): %3");
    case PdfUnreadable:
        return QT_TR_NOOP("the PDF cannot be read");
    case PdfLocked:
        return QT_TR_NOOP("the PDF is protected by a password");
    case PageNotWritten:
        return QT_TR_NOOP("page %1 could not be written to %2");
    case Stopped:
        // Leaves the switch as a value outside the enum does, so the result is never null.
        break;
    }
    return QT_TR_NOOP("the conversion was stopped");
}

QString HConversionFailure::Filled(QString text) const
{
    // All values in one pass: a value that holds "%2" is not filled in turn.
    switch (values.size()) {
    case 0:
        return text;
    case 1:
        return text.arg(values[0]);
    case 2:
        return text.arg(values[0], values[1]);
    // Three values or more: no template has a place beyond %3, so further ones are left out.
    default:
        return text.arg(values[0], values[1], values[2]);
    }
}

} // namespace Lumo
