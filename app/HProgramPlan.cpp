/*
 * Generates an id per construction; a copied record keeps its source's id.
 */
#include "HProgramPlan.h"

#include "HStringHelper.h"

HProgramPlan::HProgramPlan()
    : id(Lumo::HStringHelper::CreateUUidString())
{
}
