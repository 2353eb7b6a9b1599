/*
 * Registers the two sample record types by name during static initialisation, the nested
 * SampleDetail first.
 */
#include "TestRecords.h"

namespace {

[[maybe_unused]] const int detailType =
    Lumo::HQObjectBase::RegisterRecordType<CorelibTest::SampleDetail>("CorelibTest::SampleDetail");
[[maybe_unused]] const int recordType =
    Lumo::HQObjectBase::RegisterRecordType<CorelibTest::SampleRecord>("CorelibTest::SampleRecord");

} // namespace
