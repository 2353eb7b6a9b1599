#pragma once

#include "CorelibGlobal.h"

#include <QCoreApplication>
#include <QMetaType>
#include <QString>
#include <QStringList>

namespace Lumo {

// Why a document conversion made no pages. It travels as the reason and its
// values, so that the log gets it in English and the operator, at the moment
// it is shown, in the language of the program then.
class CORELIB_EXPORT HConversionFailure
{
    Q_DECLARE_TR_FUNCTIONS(HConversionFailure)

public:
    enum Reason {
        FileMissing,
        NoResourceId,   // the id
        NoPageSize,
        OfficeNotStarted, // the program, the system's reason
        OfficeTimedOut,   // the program, the limit in ms
        OfficeLeftNoPdf,  // the program, its exit code, its output
        PdfUnreadable,
        PdfLocked,
        PageNotWritten, // the page number, the file
        Stopped,
    };

    HConversionFailure() = default;
    HConversionFailure(Reason reason, const QStringList &values = {});

    Reason reason = Stopped;
    QStringList values;

    // In the program's language.
    QString Text() const;
    // In English, for the log.
    QString English() const;

private:
    const char *Source() const;
    QString Filled(QString text) const;
};

} // namespace Lumo

Q_DECLARE_METATYPE(Lumo::HConversionFailure)
