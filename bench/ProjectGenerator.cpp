#include "ProjectGenerator.h"

#include <algorithm>

namespace {

const char* const Configuration =
    R"("compileConfigure":[{"name":"VMFileType","description":"2"},{"name":"VMAppFileType","description":"0"},)"
    R"({"name":"CompilerSysFileVersion","description":"1.0"},{"name":"CompilerAppFileVersion","description":"1.0"},)"
    R"({"name":"VMSysFileVersion","description":"1.0"},{"name":"VMAppFileVersion","description":"1.0"},)"
    R"({"name":"VMFileVariableRule","description":"3"}])";

void AddVariable(std::string& out, int objectId, const std::string& name, const char* type,
                 const char* description, int& key)
{
    if (key != 0)
        out += ',';
    out += R"({"objectId":)" + std::to_string(objectId) + R"(,"variableName":")" + name +
           R"(","variableKey":")" + std::to_string(key++) + R"(","eventType":1,"dataType":")" + type +
           R"(","valueDescription":")" + description + R"(","defaultValue":"0"})";
}

void AddFunction(std::string& out, int objectId, const std::string& object, const char* params,
                 int& key)
{
    if (key != 0)
        out += ',';
    out += R"({"objectId":)" + std::to_string(objectId) + R"(,"fullName":")" + object +
           R"(.dim","functionName":"dim","functionKey":"k)" + std::to_string(key++) +
           R"(","className":"Light","returnDataType":"void","paramList":)" + params +
           R"(,"isSynchronize":0})";
}

}  // namespace

std::string GenerateProject(int statements)
{
    const int pairs = std::max(1, statements / 10);
    std::string out = R"({"classList":[)"
                      R"({"classId":0,"className":"Light","parentClassName":"","fieldList":[{"name":"switch","className":"bool"},{"name":"level","className":"uint8"}]},)"
                      R"({"classId":1,"className":"Sensor","parentClassName":"","fieldList":[{"name":"motion","className":"bool"}]}],)";
    out += R"("objectList":[)";
    for (int i = 0; i < pairs; ++i) {
        out += (i == 0 ? "" : ",");
        out += R"({"objectId":)" + std::to_string(2 * i) + R"(,"objectName":"light)" + std::to_string(i) +
               R"(","className":"Light"},{"objectId":)" + std::to_string(2 * i + 1) +
               R"(,"objectName":"sensor)" + std::to_string(i) + R"(","className":"Sensor"})";
    }
    out += R"(],"variableList":[)";
    int key = 0;
    for (int i = 0; i < pairs; ++i) {
        const std::string light = "light" + std::to_string(i);
        AddVariable(out, 2 * i, light + ".switch", "bool", "", key);
        AddVariable(out, 2 * i, light + ".level", "uint8", "[0,100]", key);
        AddVariable(out, 2 * i + 1, "sensor" + std::to_string(i) + ".motion", "bool", "", key);
    }
    out += R"(],"functionList":[)";
    key = 0;
    for (int i = 0; i < pairs; ++i) {
        const std::string light = "light" + std::to_string(i);
        AddFunction(out, 2 * i, light, R"([{"dataType":"uint8","valueDescription":"[0,100]"}])", key);
        AddFunction(out, 2 * i, light, R"([{"dataType":"uint8"},{"dataType":"uint16"}])", key);
    }
    out += R"(],"logicList":[)";
    for (int n = 0; n < statements; ++n) {
        const std::string k = std::to_string(n % pairs);
        out += (n == 0 ? "" : ",");
        out += R"({"no":)" + std::to_string(n) + R"(,"logic":"sensor)" + k + ".motion==1,light" + k +
               ".level<50@light" + k + ".switch=1,light" + k + R"x(.dim(80)"})x";
    }
    out += R"(],"parameterData":{"systemParameterDataLc":{)";
    out += Configuration;
    out += "}}}";
    return out;
}
