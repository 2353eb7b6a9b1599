/*
 * Copies an area's attributes member by member, the HQObjectBase part and the nested clip
 * included.
 */
#include "IHAreaAttributeModel.h"

namespace Lumo {

IHAreaAttributeModel::IHAreaAttributeModel() = default;

IHAreaAttributeModel::IHAreaAttributeModel(const IHAreaAttributeModel &other) = default;

IHAreaAttributeModel &IHAreaAttributeModel::operator=(const IHAreaAttributeModel &other) = default;

} // namespace Lumo
