/*
 * Builds the benchmarks' input as plain text: projects in JSON (UTF-8) and the Lua chunk that
 * matches one of them, with two helpers that write and read such files. A generator appends its
 * tables to one string in a fixed order, without a JSON library, so the fragments must fit
 * together: some constants and helpers leave a string or a list open, and the next piece continues
 * or closes it. The key counter passed to the variable and function helpers also decides where
 * commas go, so each new list starts again at zero. Nothing is kept between calls: equal arguments
 * give equal text.
 */
#include "ProjectGenerator.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The last description is left open, without its closing quote, so that a caller can lengthen the
// list of analyzers or close it and add further entries. GenerateMacroFanProject also searches
// this text for the VMFileType entry, so the spelling of that entry must change in both places.
const char* const Configuration =
    R"("compileConfigure":[{"name":"VMFileType","description":"2"},{"name":"VMAppFileType","description":"0"},)"
    R"({"name":"CompilerSysFileVersion","description":"1.0"},{"name":"CompilerAppFileVersion","description":"1.0"},)"
    R"({"name":"VMSysFileVersion","description":"1.0"},{"name":"VMAppFileVersion","description":"1.0"},)"
    R"({"name":"VMFileVariableRule","description":"3"},)"
    R"({"name":"SemanticAnalyzer","description":"ConstSemanticAnalyzer,FunctionSemanticAnalyzer,)"
    R"(VariableSemanticAnalyzer,WorkingDaySemanticAnalyzer,TimeSemanticAnalyzer)";
// Starts with a comma because it continues the description that Configuration leaves open; it must
// come before ConfigurationEnd.
const char* const DelayAnalyzer = ",DelaySemanticAnalyzer";
// Closes the open description, its entry and the compileConfigure list, but not the object around
// the list: the caller can still add members there.
const char* const ConfigurationEnd = R"("}])";

// The virtual machine's functions behind the weekdays and the times of day.
const char* const MachineFunctions =
    R"({"objectId":-2,"fullName":"WeekDay","functionName":"WeekDay","functionKey":"100","className":"-2",)"
    R"("returnDataType":"bool","paramList":[{"dataType":"uint8"}],"isSynchronize":0},)"
    R"({"objectId":-2,"fullName":"TimeRange","functionName":"TimeRange","functionKey":"102","className":"-2",)"
    R"("returnDataType":"bool","paramList":[{"dataType":"int16"},{"dataType":"int8"},{"dataType":"int8"},)"
    R"({"dataType":"int32"},{"dataType":"int16"},{"dataType":"int8"},{"dataType":"int8"},{"dataType":"int32"}],)"
    R"("isSynchronize":0})";
// Carries its own leading comma because it follows MachineFunctions, which ends without one. No
// comma follows it either, so the caller writes the next.
const char* const DelayFunctions =
    R"(,{"objectId":-2,"fullName":"Delay","functionName":"Delay","functionKey":"108","className":"-2",)"
    R"("returnDataType":"void","paramList":[{"dataType":"int32"},{"dataType":"uint32"},{"dataType":"string"},)"
    R"({"dataType":"string"},{"dataType":"string"}],"isSynchronize":0},)"
    R"({"objectId":-2,"fullName":"CancelDelay","functionName":"CancelDelay","functionKey":"109","className":"-2",)"
    R"("returnDataType":"void","paramList":[{"dataType":"int32"}],"isSynchronize":0})";

// The action a delayed project adds to each statement: the light of its pair
// switched off a minute later, unless its sensor still sees motion.
const char* const DelayedAction = u8R"(;延时1分后(1,\"sensor#.motion==0@light#.switch=0\"))";

// The value-name project's curtain in its region, and the end of its user
// element: the element's name, the statement's word, goes before it.
const char* const ValueNameDevices =
    u8R"("appVariable":[{"deviceConfigure":3,"loadDeviceType":100,"name":"窗帘","regionNo":1,"deviceFunctionCode":1}],)"
    u8R"("regionConfig":[{"Ordinal":1,"Name":"客厅","ParentRegionNo":0}],)";
// Finishes the element's name, then closes the userElementConfig list and the application's part,
// and opens the system's part, where Configuration goes next.
const char* const ValueNameElementEnd = u8R"(","Type":"","Description":"窗帘=打开"}]},"systemParameterDataLc":{)";

// The statement forms, cycled through, and their Lua counterparts; "#" stands
// for the number of the light and sensor pair. Text outside the ASCII range
// is UTF-8. The weekday and the time of day are calls in Lua.
const char* const StatementForms[] = {
    "sensor#.motion==1,light#.level<50@light#.switch=1;light#.dim(80)",
    u8"工作日,07:00:00-08:30:00,sensor#.motion==1@light#.switch=1;light#.level=60",
    "mode==away,sensor#.motion==1@light#.dim(100,20)",
    u8"星期六,22:00:00-23:59:59,sensor#.motion==0@light#.switch=0",
    "light#.switch==1+light#.level>=90@light#.level=90",
    "mode!=night,light#.level<=10@light#.level=10;mode=home",
};
// The order must match StatementForms, since both are picked by the same statement number. A comma
// between conditions becomes "and", a plus becomes "or", and a time of day becomes one number, as
// 08:30:00 becomes 83000.
const char* const LuaForms[] = {
    "if sensor#.motion==1 and light#.level<50 then light#.switch=1; light#:dim(80) end",
    "if workday() and between(70000,83000) and sensor#.motion==1 then light#.switch=1; light#.level=60 end",
    "if mode==away and sensor#.motion==1 then light#:dim(100,20) end",
    "if weekday(6) and between(220000,235959) and sensor#.motion==0 then light#.switch=0 end",
    "if light#.switch==1 or light#.level>=90 then light#.level=90 end",
    "if mode~=night and light#.level<=10 then light#.level=10; mode=home end",
};
// With equal counts, statement n takes the same place in both arrays, as both wrap around
// together. This does not compare the order or the content of the forms.
static_assert(std::size(LuaForms) == std::size(StatementForms), "one Lua form per statement form");

// Appends one entry to a variable list and advances the key. The name, description and initial
// value go in unescaped, so they must already be valid inside a JSON string.
void AddVariable(std::string& out, int objectId, const std::string& name, const char* type, const char* description,
                 const char* initial, int& key)
{
    // Key 0 marks the first entry of the list. A counter that starts elsewhere would put a comma
    // right after the opening bracket.
    if (key != 0)
        out += ',';
    out += R"({"objectId":)" + std::to_string(objectId) + R"(,"variableName":")" + name + R"(","variableKey":")" +
           std::to_string(key++) + R"(","eventType":1,"dataType":")" + type + R"(","valueDescription":")" +
           description + R"(","defaultValue":")" + initial + R"("})";
}

// Appends one overload of an object's `dim`; `params` is a whole JSON array, not a string. Calling
// it twice for one object gives two functions of the same full name, told apart by their keys and
// parameters. The "k" before the number keeps these keys apart from the machine functions' purely
// numeric ones.
void AddFunction(std::string& out, int objectId, const std::string& object, const char* params, int& key)
{
    if (key != 0)
        out += ',';
    out += R"({"objectId":)" + std::to_string(objectId) + R"(,"fullName":")" + object +
           R"(.dim","functionName":"dim","functionKey":"k)" + std::to_string(key++) +
           R"(","className":"Light","returnDataType":"void","paramList":)" + params + R"(,"isSynchronize":0})";
}

// The form of the statement's number with the pair filled in.
std::string Statement(const char* const* forms, std::size_t count, int number, const std::string& pair)
{
    // The number wraps around: with the six statement forms, statement 7 takes form 1. Each "#" in
    // it then becomes the pair, so for pair 12 "light#.level" reads "light12.level".
    const std::string form = forms[number % count];
    std::string out;
    for (char c : form) {
        if (c == '#')
            out += pair;
        else
            out += c;
    }
    return out;
}

}  // namespace

// Writes objects, variables, functions and statements in that order, all named by pair number, so
// that a statement finds its light and sensor declared. Three pairs make 6 objects, 10 variables
// (`mode` and three for each pair) and 6 functions besides the machine's.
std::string GenerateProject(int statements, int pairs, bool delays)
{
    // At least one pair, since the statements take their number modulo `pairs`. The load benchmark
    // passes a tenth of its statements, which is 0 for fewer than ten.
    pairs = std::max(1, pairs);
    std::string out =
        R"({"classList":[)"
        R"({"classId":0,"className":"Light","parentClassName":"","fieldList":[{"name":"switch","className":"bool"},{"name":"level","className":"uint8"}]},)"
        R"({"classId":1,"className":"Sensor","parentClassName":"","fieldList":[{"name":"motion","className":"bool"}]}],)";
    out += R"("objectList":[)";
    for (int i = 0; i < pairs; ++i) {
        out += (i == 0 ? "" : ",");
        // Lights take the even ids and sensors the odd ones: pair 2 has light 4 and sensor 5. The
        // variables and functions below repeat this arithmetic and must change with it.
        out += R"({"objectId":)" + std::to_string(2 * i) + R"(,"objectName":"light)" + std::to_string(i) +
               R"(","className":"Light"},{"objectId":)" + std::to_string(2 * i + 1) + R"(,"objectName":"sensor)" +
               std::to_string(i) + R"(","className":"Sensor"})";
    }
    out += R"(],"variableList":[)";
    int key = 0;
    // `mode` belongs to no object (id -1) and takes key 0, so pair i has keys 3i+1 to 3i+3: 7, 8
    // and 9 for pair 2.
    AddVariable(out, -1, "mode", "int32", "[home=0,away=1,night=2]", "home", key);
    for (int i = 0; i < pairs; ++i) {
        const std::string light = "light" + std::to_string(i);
        AddVariable(out, 2 * i, light + ".switch", "bool", "", "0", key);
        AddVariable(out, 2 * i, light + ".level", "uint8", "[0,100]", "0", key);
        AddVariable(out, 2 * i + 1, "sensor" + std::to_string(i) + ".motion", "bool", "", "0", key);
    }
    out += R"(],"functionList":[)";
    out += MachineFunctions;
    if (delays)
        out += DelayFunctions;
    out += ",";  // the lights' functions follow
    // Restarting at 0 numbers the functions afresh and also keeps AddFunction from writing a
    // second comma after the one just added.
    key = 0;
    for (int i = 0; i < pairs; ++i) {
        const std::string light = "light" + std::to_string(i);
        // Two overloads for each light, because the statement forms call `dim` with one argument,
        // as in dim(80), and with two, as in dim(100,20).
        AddFunction(out, 2 * i, light, R"([{"dataType":"uint8","valueDescription":"[0,100]"}])", key);
        AddFunction(out, 2 * i, light, R"([{"dataType":"uint8"},{"dataType":"uint16"}])", key);
    }
    out += R"(],"logicList":[)";
    for (int n = 0; n < statements; ++n) {
        out += (n == 0 ? "" : ",");
        // Pair and form advance together, so the number of distinct statements is the least common
        // multiple of their counts: 6 over three pairs, 6,000 over 2,000 pairs. Beyond that the
        // texts repeat under new numbers.
        const std::string pair = std::to_string(n % pairs);
        out += R"({"no":)" + std::to_string(n) + R"(,"logic":")" +
               Statement(StatementForms, std::size(StatementForms), n, pair);
        // Added before the logic string is closed. The action begins with a semicolon, so it
        // extends the statement's own actions.
        if (delays)
            out += Statement(&DelayedAction, 1, 0, pair);
        out += R"("})";
    }
    out += R"(],"parameterData":{"systemParameterDataLc":{)";
    out += Configuration;
    if (delays)
        out += DelayAnalyzer;
    out += ConfigurationEnd;
    out += "}}}";
    return out;
}

// Makes many value names that are alike for most of their length: 24 equal characters, five digits
// of the variable and one last letter. The word in each statement, which is also the user
// element's name, has a run of 2,000 of that same character, so it contains the common start at
// many positions but none of the full names.
std::string GenerateValueNameProject(int variables)
{
    constexpr int Statements = 40;
    std::string word = u8"窗帘";
    for (int n = 0; n < 2000; ++n)
        word += u8"开";
    std::string commonStart;
    for (int n = 0; n < 24; ++n)
        commonStart += u8"开";
    // The character that ends each name of a variable.
    const char* const LastCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabc";
    // The string above has 26 capitals and 3 small letters. A larger constant would index past its
    // end, and a smaller one would leave letters unused.
    static_assert(ValueNamesPerVariable == 29, "one last character per name");
    std::string out = R"({"classList":[],"objectList":[],"variableList":[)";
    int key = 0;
    AddVariable(out, -1, u8"门磁", "bool", "", "0", key);
    AddVariable(out, -1, u8"窗帘", "uint8", u8"[打开=1,关闭=0]", "0", key);
    for (int v = 0; v < variables; ++v) {
        char number[16];
        std::snprintf(number, sizeof number, "%05d", v);
        std::string description = "[";
        for (int n = 0; n < ValueNamesPerVariable; ++n) {
            // Variable 12 gets names ending in 00012A=0, 00012B=1 and so on up to 00012c=28.
            description += (n == 0 ? "" : ",") + commonStart + number + LastCharacters[n] + "=" + std::to_string(n);
        }
        description += "]";
        AddVariable(out, -1, u8"值" + std::string(number), "uint8", description.c_str(), "0", key);
    }
    out += R"(],"functionList":[],"logicList":[)";
    for (int n = 0; n < Statements; ++n)
        out += (n == 0 ? "" : ",") + std::string(R"({"no":)") + std::to_string(n + 1) + R"(,"logic":")" + u8"门磁==1@" +
               word + R"("})";
    out += R"(],"parameterData":{"appParameterDataLc":{)";
    out += ValueNameDevices;
    out += R"("userElementConfig":[{"Ordinal":1,"Name":")" + word + ValueNameElementEnd;
    out += Configuration;
    // Closes the description that Configuration left open and adds two more entries to the same
    // list, so ConfigurationEnd must not be used here.
    out += R"("},{"name":"LibSemanticAnalyzer","description":"Quillet.dll"},)"
           R"({"name":"LanguageType","description":"0"}]}}})";
    return out;
}

namespace {

// The tables of `objects` lamps (an event variable `on`, a variable `level`
// and, with `calls`, a function `dim` of one overload each) up to the opening
// of "logicList".
std::string LampTables(int objects, bool calls)
{
    // Returns with functionList still open, so the caller can add functions before closing it.
    // Lamp i has object id i and variable keys 2i and 2i+1.
    std::string out = R"({"classList":[{"classId":0,"className":"Light","parentClassName":"","fieldList":[)"
                      R"({"name":"on","className":"bool"},{"name":"level","className":"uint8"}]}],"objectList":[)";
    for (int i = 0; i < objects; ++i)
        out += (i == 0 ? "" : ",") + std::string(R"({"objectId":)") + std::to_string(i) + R"(,"objectName":"lamp)" +
               std::to_string(i) + R"(","className":"Light"})";
    out += R"(],"variableList":[)";
    int key = 0;
    for (int i = 0; i < objects; ++i) {
        const std::string lamp = "lamp" + std::to_string(i);
        AddVariable(out, i, lamp + ".on", "bool", "", "0", key);
        AddVariable(out, i, lamp + ".level", "uint8", "[0,100]", "0", key);
    }
    out += R"(],"functionList":[)";
    key = 0;
    // Without `calls` the loop ends at once and the function list stays empty.
    for (int i = 0; calls && i < objects; ++i)
        AddFunction(out, i, "lamp" + std::to_string(i), R"([{"dataType":"uint8","valueDescription":"[0,100]"}])", key);
    return out;
}

}  // namespace

// The statement leaves the lamp out of the short name: `dim(80)` with calls, `on` and `level`
// without. In the second case all statements have the same text, and only logicObjectRelated tells
// which lamp each belongs to.
std::string GenerateShortNameProject(int objects, bool calls)
{
    objects = std::max(1, objects);
    std::string out = LampTables(objects, calls);
    out += R"(],"logicList":[)";
    for (int i = 0; i < objects; ++i) {
        const std::string lamp = "lamp" + std::to_string(i);
        out += (i == 0 ? "" : ",") + std::string(R"({"no":)") + std::to_string(i + 1) + R"(,"logic":")" +
               (calls ? lamp + ".on==1@dim(80)" : std::string("on==1@level=50")) + R"("})";
    }
    out += R"(],"parameterData":{"systemParameterDataLc":{)";
    out += Configuration;
    out += ConfigurationEnd;
    out += R"(,"logicObjectRelated":[)";
    // logicNo repeats the statement's `no`, which counts from 1: statement 1 goes with lamp0. Both
    // loops must keep the same offset.
    for (int i = 0; i < objects; ++i)
        out += (i == 0 ? "" : ",") + std::string(R"({"logicNo":)") + std::to_string(i + 1) + R"(,"objectList":["lamp)" +
               std::to_string(i) + R"("]})";
    out += "]}}}";
    return out;
}

std::string GenerateWrittenCallProject(int objects)
{
    objects = std::max(1, objects);
    std::string out = LampTables(objects, true);
    // The lamps' functions come first here, so the comma stands between them and the machine's. It
    // relies on there being at least one lamp, which the bound on `objects` ensures.
    out += ",";
    out += MachineFunctions;
    out += R"(],"logicList":[)";
    for (int i = 0; i < objects; ++i) {
        const std::string lamp = "lamp" + std::to_string(i);
        out += (i == 0 ? "" : ",") + std::string(R"({"no":)") + std::to_string(i + 1) + R"(,"logic":")" +
               u8"工作日,07:00:00-08:30:00," + lamp + ".on==1@" + lamp + ".dim(80)\"}";
    }
    out += R"(],"parameterData":{"systemParameterDataLc":{)";
    out += Configuration;
    out += ConfigurationEnd;
    out += "}}}";
    return out;
}

std::string GenerateRegionProject(int statements)
{
    // Four statements share a region: 8,000 statements give 2,000 regions with 4,000 lights. Fewer
    // than four statements still get one region, which keeps the modulo below from dividing by
    // zero.
    const int regions = std::max(1, statements / 4);
    // Padding to five digits gives names of equal length up to 99999, so no region's name is the
    // beginning of another's.
    const auto numbered = [](const char* prefix, int number) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%05d", number);
        return prefix + std::string(digits);
    };
    std::string out = R"({"classList":[],"objectList":[],"variableList":[)";
    int key = 0;
    AddVariable(out, -1, u8"门磁", "bool", "", "0", key);
    for (int r = 1; r <= regions; ++r) {
        for (const char* side : {"A", "B"})
            AddVariable(out, -1, numbered(u8"灯", r) + side, "bool", "", "0", key);
    }
    out += R"(],"functionList":[],"logicList":[)";
    // Statements name only the region and go round them all: with 2,000 regions, statement index
    // 2000 is back at region 1.
    for (int n = 0; n < statements; ++n)
        out += (n == 0 ? "" : ",") + std::string(R"({"no":)") + std::to_string(n + 1) + R"(,"logic":")" + u8"门磁==1@" +
               numbered(u8"区", n % regions + 1) + u8"灯亮" + R"("})";
    out += R"(],"parameterData":{"appParameterDataLc":{"appVariable":[)";
    for (int r = 1; r <= regions; ++r) {
        // Builds the names exactly as the variable list did, so that each device has its variable.
        // Only side A of region 1 goes without a comma.
        for (const char* side : {"A", "B"})
            out += std::string(r == 1 && *side == 'A' ? "" : ",") +
                   R"({"deviceConfigure":7,"loadDeviceType":32513,"name":")" + numbered(u8"灯", r) + side +
                   R"(","regionNo":)" + std::to_string(r) + R"(,"deviceFunctionCode":1})";
    }
    out += R"(],"regionConfig":[)";
    for (int r = 1; r <= regions; ++r)
        out += (r == 1 ? "" : ",") + std::string(R"({"Ordinal":)") + std::to_string(r) + R"(,"Name":")" +
               numbered(u8"区", r) + R"(","ParentRegionNo":0})";
    out += R"(]},"systemParameterDataLc":{)";
    out += Configuration;
    out += R"("},{"name":"LibSemanticAnalyzer","description":"Quillet.dll"},)"
           R"({"name":"LanguageType","description":"0"}]}}})";
    return out;
}

namespace {

// A project that loads the plug-in, with the bool variables `sensors`, the
// lights `lights` in one region, no bound on the lights of a phrase, and
// `statements` statements, each `logic`.
std::string LightsProject(const std::vector<std::string>& sensors, const std::vector<std::string>& lights,
                          const std::string& logic, int statements)
{
    std::string out = R"({"classList":[],"objectList":[],"variableList":[)";
    int key = 0;
    for (const std::string& sensor : sensors)
        AddVariable(out, -1, sensor, "bool", "", "0", key);
    // Filled in the same loop as the variables, so both lists hold the same lights in the same
    // order, but kept aside because the devices belong in parameterData, after the statements.
    std::string devices = R"("appVariable":[)";
    for (std::size_t n = 0; n < lights.size(); ++n) {
        AddVariable(out, -1, lights[n], "bool", "", "0", key);
        devices += (n == 0 ? "" : ",") + std::string(R"({"deviceConfigure":7,"loadDeviceType":32513,"name":")") +
                   lights[n] + R"(","regionNo":1,"deviceFunctionCode":1})";
    }
    out += R"(],"functionList":[],"logicList":[)";
    // `logic` goes in unescaped and unchanged, so the statements differ only in their number.
    for (int n = 0; n < statements; ++n)
        out += (n == 0 ? "" : ",") + std::string(R"({"no":)") + std::to_string(n + 1) + R"(,"logic":")" + logic +
               R"("})";
    out += R"(],"parameterData":{"appParameterDataLc":{)" + devices + "],";
    out += u8R"("regionConfig":[{"Ordinal":1,"Name":"客厅","ParentRegionNo":0}]},"systemParameterDataLc":{)";
    out += Configuration;
    out += R"("},{"name":"LibSemanticAnalyzer","description":"Quillet.dll"},)"
           R"({"name":"LanguageType","description":"0"},{"name":"LightMax","description":"0"}]}}})";
    return out;
}

}  // namespace

// Four padded digits make each light's name equally long, so the rewritten text grows evenly with
// the number of lights, as the benchmark's table reckons it. From 10,000 lights on, the names
// would grow by a digit.
std::string GenerateWideRewriteProject(int lights, int statements)
{
    std::vector<std::string> names;
    for (int n = 0; n < lights; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "%04d", n);
        names.push_back(u8"灯" + std::string(name));
    }
    return LightsProject({u8"门磁"}, names, u8"门磁==1@全部灯亮", statements);
}

// A short text that stands for a large one: 700 calls of a macro of 700 statements come to 490,000
// statements, while the text grows with the sum of the two and not the product.
std::string GenerateMacroFanProject(int values, int calls)
{
    std::string out = R"({"classList":[],"objectList":[],"variableList":[)";
    int key = 0;
    AddVariable(out, -1, "motion", "bool", "", "0", key);
    AddVariable(out, -1, "level", "uint8", "", "0", key);
    out += R"(],"functionList":[],"logicList":[)";
    // The raw string needs the delimiter x, because the text contains a parenthesis followed by a
    // quote, which would otherwise end it.
    for (int n = 0; n < calls; ++n)
        out += (n == 0 ? "" : ",") + std::string(R"({"no":)") + std::to_string(n + 1) + R"x(,"logic":"all()"})x";
    out += R"(],"parameterData":{"systemParameterDataLc":{"macroData":[{"key":"all","paramCount":0,"valueList":[)";
    for (int n = 0; n < values; ++n)
        out += (n == 0 ? "" : ",") + std::string(R"("motion==1@level=)") + std::to_string(n % 100) + R"(")";
    out += R"(]}],)";
    // The JSON flavour, which sets no bound on the statements.
    std::string configuration = Configuration;
    // Must match Configuration character for character: if it is not found, replace gets npos as
    // its position and throws std::out_of_range.
    const std::string binary = R"("VMFileType","description":"2")";
    configuration.replace(configuration.find(binary), binary.size(), R"("VMFileType","description":"3")");
    out += configuration;
    out += R"("}]}}})";
    return out;
}

// The condition joins eight groups of two alternatives each, so written out it has 2 to the 8th,
// or 256, combinations. Each statement also acts on all the lights.
std::string GenerateSplitPhraseProject(int statements, int lights)
{
    std::vector<std::string> names;
    for (int n = 0; n < lights; ++n)
        names.push_back(u8"灯" + std::to_string(n));
    std::string condition;
    for (int n = 0; n < 8; ++n)
        condition += (n == 0 ? "" : ",") + std::string(u8"(门磁==1+人体感应==1)");
    return LightsProject({u8"门磁", u8"人体感应"}, names, condition + u8"@全部灯亮", statements);
}

// Each table has two rows and two statements of its own: motion leads from status 1 to 2, and the
// second statement from 2 to 0. Both timer functions are declared even without timers, so the two
// kinds of project differ only in the second statement's condition.
std::string GenerateMachineProject(int tables, bool timers)
{
    std::string out =
        R"({"classList":[{"classId":1,"className":"Sensor","parentClassName":"","fieldList":[{"name":"motion","className":"bool"}]}],)"
        R"("objectList":[{"objectId":1,"objectName":"sensor","className":"Sensor"}],)"
        R"("variableList":[{"objectId":1,"variableName":"sensor.motion","variableKey":"1","eventType":1,)"
        R"("dataType":"bool","valueDescription":"","defaultValue":"0"}],)"
        R"("functionList":[{"objectId":-1,"fullName":"Beep","functionName":"Beep","functionKey":"7","className":"-2",)"
        R"("returnDataType":"void","paramList":[{"dataType":"uint16","valueDescription":"[1,10]"}],"isSynchronize":0},)"
        R"({"objectId":-2,"fullName":"StartTimer","functionName":"StartTimer","functionKey":"106","className":"-2",)"
        R"("returnDataType":"void","paramList":[{"dataType":"int32"},{"dataType":"int32"},{"dataType":"float"}],)"
        R"("isSynchronize":0},)"
        R"({"objectId":-2,"fullName":"StopTimer","functionName":"StopTimer","functionKey":"107","className":"-2",)"
        R"("returnDataType":"void","paramList":[{"dataType":"int32"}],"isSynchronize":0}],)";
    out += R"("statusMachineObject":{)";
    const auto row = [](int no, int table, int status, int next) {
        return R"({"no":)" + std::to_string(no) + R"(,"tableNo":)" + std::to_string(table) + R"(,"status":)" +
               std::to_string(status) + R"(,"trueNextStatus":)" + std::to_string(next) +
               R"(,"falseNextStatus":-1,"trueSequence":"","falseSequence":""})";
    };
    // Rows take the numbers 2n+1 and 2n+2, the same as the statements written below: table 3 has
    // rows and statements 7 and 8. Changing one numbering alone would tie rows to the wrong
    // statements.
    for (int n = 0; n < tables; ++n) {
        out += (n == 0 ? "" : ",");
        out += R"("T)" + std::to_string(n) + R"(":[)" + row(2 * n + 1, n, 1, 2) + "," + row(2 * n + 2, n, 2, 0) + "]";
    }
    out += R"(},"logicList":[)";
    const char* const waiting = timers ? u8"超时>=5@Beep(2)" : "sensor.motion==0@Beep(2)";
    for (int n = 0; n < tables; ++n) {
        out += (n == 0 ? "" : ",");
        out += R"({"no":)" + std::to_string(2 * n + 1) + R"x(,"logic":"sensor.motion==1@Beep(1)"},{"no":)x" +
               std::to_string(2 * n + 2) + R"(,"logic":")" + waiting + R"("})";
    }
    out +=
        R"(],"parameterData":{"systemParameterDataLc":{"compileConfigure":[)"
        R"({"name":"VMFileType","description":"0"},{"name":"VMAppFileType","description":"0"},)"
        R"({"name":"CompilerSysFileVersion","description":"1.0"},{"name":"CompilerAppFileVersion","description":"1.0"},)"
        R"({"name":"VMSysFileVersion","description":"1.0"},{"name":"VMAppFileVersion","description":"1.0"},)"
        R"({"name":"VMFileVariableRule","description":"3"},)"
        R"({"name":"SemanticAnalyzer","description":"ConstSemanticAnalyzer,FunctionSemanticAnalyzer,)"
        R"(VariableSemanticAnalyzer,TimeoutSemanticAnalyzer"}]}}})";
    return out;
}

// Statement n uses the same form number and pair as in GenerateProject, so chunk and project
// correspond line by line. The statements are spread over functions of 100: 250 of them make
// rules0, rules1 and rules2.
std::string GenerateLua(int statements, int pairs)
{
    pairs = std::max(1, pairs);
    constexpr int StatementsPerFunction = 100;
    std::string out = "local home, away, night = 0, 1, 2\n";
    for (int n = 0; n < statements; ++n) {
        // Opening a function also closes the one before it, except at the very first statement.
        if (n % StatementsPerFunction == 0)
            out += (n == 0 ? "" : "end\n") + std::string("function rules") + std::to_string(n / StatementsPerFunction) +
                   "()\n";
        out += "  " + Statement(LuaForms, std::size(LuaForms), n, std::to_string(n % pairs)) + "\n";
    }
    // The last function has no successor to close it. With no statements none was opened, and an
    // "end" here would be a syntax error.
    if (statements > 0)
        out += "end\n";
    return out;
}

// Returns 0 or 1 so that main can pass it on as the exit status. If the file can't be opened, the
// stream is already in its failed state, the text is dropped and the result is 1.
int WriteText(const std::string& text, const char* path)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
    return file ? 0 : 1;
}

std::string ReadText(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    // Through a string stream, whose text comes out at its size: a string
    // grown while reading would keep up to twice that through the compile.
    std::ostringstream read;
    // A file that is missing or empty inserts nothing, which only marks the string stream as
    // failed: the function then returns an empty text and reports no error itself.
    read << file.rdbuf();
    std::string text = read.str();
    // Goes to standard output, which the table's child runs discard; a run by hand shows the size
    // to set against the measured memory.
    std::cout << "text bytes: " << text.size() << "\n";
    return text;
}
