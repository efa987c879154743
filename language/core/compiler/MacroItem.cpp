/*
 * Fills one macro item from its JSON value, then trims its names.
 */
#include "compiler/MacroItem.h"

#include "model/GlobalServices.h"
#include "rapidjsonhelper/JsonMember.h"

using namespace ORLIX::RapidJsonHelper;

void MacroItem::FromJson(const GbkValue& value)
{
    ReadMembers(
        value,
        {{"key", key, "", ""}, {"classNameList", classNameList}, {"paramCount", paramCount}, {"valueList", valueList}});
    // MacroReplacer looks macros up by exact key, so blanks around it would hide them.
    GlobalCommonMethod->Trim(key);
    for (std::string& className : classNameList.items) {
        GlobalCommonMethod->Trim(className);
    }
}
