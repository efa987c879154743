#include "model/CompileMessageInfo.h"

#include "rapidjsonhelper/JsonMember.h"

using namespace ORLIX::RapidJsonHelper;

void CompileMessageInfo::ToJson(GbkWriter& writer) const
{
    WriteObject(writer, {{"msgCode", msgCode},
                         {"rowNo", rowNo},
                         {"pos", pos},
                         {"text", text},
                         {"codeDesc", codeDesc},
                         {"keywords", keywords}});
}

void CompileMessageInfo::FromJson(const GbkValue& value)
{
    ReadMembers(value, {{"msgCode", msgCode},
                        {"rowNo", rowNo},
                        {"pos", pos},
                        {"text", text},
                        {"codeDesc", codeDesc},
                        {"keywords", keywords}});
}
