#include "HReadingFile.h"

#include "HLogger.h"

namespace Lumo {

namespace {

thread_local HReadingFile *t_current = nullptr;

} // namespace

HReadingFile::HReadingFile(const QString &path)
    : path_(path)
    , outer_(t_current)
{
    t_current = this;
}

HReadingFile::~HReadingFile()
{
    t_current = outer_;
}

void HReadingFile::RefuseValue(const QString &key, double value)
{
    const std::string file = t_current ? t_current->path_.toStdString() : std::string("a message");
    HLogger *logger = HLogger::Instance();
    logger->log(HLogLevel::Warning, "Ignored \"{}\" in {}: {} is out of range; the field keeps its default",
                key.toStdString(), file, value);
    // A damaged file often comes before a crash; its warning must reach the disk.
    logger->flush();
}

} // namespace Lumo
