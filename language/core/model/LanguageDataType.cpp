/*
 * Supplies the stateless data-type object, whose type list is empty.
 */
#include "LanguageDataType.h"

namespace LanguageV3 {

std::vector<int32_t> LanguageDataType::GetTypeList() const { return {}; }

}  // namespace LanguageV3
