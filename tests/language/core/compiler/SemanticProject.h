#pragma once

#include <memory>
#include <string>
#include <vector>

#include "compiler/Lexer.h"
#include "compiler/Parser.h"
#include "TreeBuilder.h"
#include "store/Data.h"
#include "store/IMidVariable.h"
#include "model/ILogic.h"

// A state-machine project for the semantic analysis: two lamps that share
// their member names, a sensor, a named constant, the built-in functions the
// analysis checks, a planar table, and statements related to their objects.
// Table "T1" holds the ordinary statements 1 to 4, table "T2" the execution
// sequence statement 5 (state -1).
namespace semantic {

inline std::string ProjectText(const std::string& extraConfiguration = "",
                               const std::string& vmFileType = "0")
{
    return std::string(R"({
"classList":[
 {"classId":0,"className":"Lamp","parentClassName":"","fieldList":[
  {"name":"on","className":"bool"},{"name":"level","className":"uint8"}]},
 {"classId":1,"className":"Sensor","parentClassName":"","fieldList":[
  {"name":"motion","className":"bool"}]}],
"objectList":[
 {"objectId":0,"objectName":"lamp1","className":"Lamp"},
 {"objectId":1,"objectName":"lamp2","className":"Lamp"},
 {"objectId":2,"objectName":"sensor","className":"Sensor"}],
"variableList":[
 {"objectId":0,"variableName":"lamp1.on","variableKey":"10","eventType":0,"dataType":"bool","valueDescription":"","defaultValue":"false"},
 {"objectId":0,"variableName":"lamp1.level","variableKey":"11","eventType":0,"dataType":"uint8","valueDescription":"","defaultValue":"0"},
 {"objectId":1,"variableName":"lamp2.on","variableKey":"12","eventType":0,"dataType":"bool","valueDescription":"","defaultValue":"false"},
 {"objectId":1,"variableName":"lamp2.level","variableKey":"13","eventType":0,"dataType":"uint8","valueDescription":"","defaultValue":"0"},
 {"objectId":2,"variableName":"sensor.motion","variableKey":"14","eventType":1,"dataType":"bool","valueDescription":"","defaultValue":"false"},
 {"objectId":-1,"variableName":"counter","variableKey":"15","eventType":0,"dataType":"int32","valueDescription":"","defaultValue":"0"},
 {"objectId":-3,"variableName":"MAX","variableKey":"16","eventType":0,"dataType":"int32","valueDescription":"","defaultValue":"100"}],
"functionList":[
 {"objectId":0,"fullName":"lamp1.dim","functionName":"dim","functionKey":"20","className":"Lamp","returnDataType":"void","paramList":[{"dataType":"uint8","valueDescription":""}],"isSynchronize":0},
 {"objectId":1,"fullName":"lamp2.dim","functionName":"dim","functionKey":"21","className":"Lamp","returnDataType":"void","paramList":[{"dataType":"uint8","valueDescription":""}],"isSynchronize":0},
 {"objectId":-1,"fullName":"notify","functionName":"notify","functionKey":"22","className":"-1","returnDataType":"void","paramList":[{"dataType":"string","valueDescription":""}],"isSynchronize":0},
 {"objectId":-1,"fullName":"notify","functionName":"notify","functionKey":"23","className":"-1","returnDataType":"void","paramList":[{"dataType":"string","valueDescription":""},{"dataType":"uint8","valueDescription":""}],"isSynchronize":0},
 {"objectId":-2,"fullName":"ResetVar","functionName":"ResetVar","functionKey":"1","className":"-2","returnDataType":"void","paramList":[{"dataType":"uint16","valueDescription":""},{"dataType":"string","valueDescription":""}],"isSynchronize":0},
 {"objectId":-2,"fullName":"GetTableCell","functionName":"GetTableCell","functionKey":"2","className":"-2","returnDataType":"string","paramList":[{"dataType":"string","valueDescription":""},{"dataType":"int32","valueDescription":""},{"dataType":"int32","valueDescription":""}],"isSynchronize":0},
 {"objectId":-2,"fullName":"Go","functionName":"Go","functionKey":"3","className":"-2","returnDataType":"void","paramList":[{"dataType":"string","valueDescription":""},{"dataType":"int32","valueDescription":""},{"dataType":"int32","valueDescription":""}],"isSynchronize":0}],
"statusMachineObject":{
 "T1":[
  {"no":1,"tableNo":0,"status":0,"trueNextStatus":0,"falseNextStatus":-1,"trueSequence":"","falseSequence":""},
  {"no":2,"tableNo":0,"status":0,"trueNextStatus":0,"falseNextStatus":-1,"trueSequence":"","falseSequence":""},
  {"no":3,"tableNo":0,"status":0,"trueNextStatus":0,"falseNextStatus":-1,"trueSequence":"","falseSequence":""},
  {"no":4,"tableNo":0,"status":0,"trueNextStatus":0,"falseNextStatus":-1,"trueSequence":"","falseSequence":""}],
 "T2":[
  {"no":5,"tableNo":1,"status":-1,"trueNextStatus":0,"falseNextStatus":-1,"trueSequence":"","falseSequence":""}]},
"logicList":[
 {"no":1,"logic":"sensor.motion==1@lamp1.on=1"},
 {"no":2,"logic":"sensor.motion==1@lamp2.on=1"},
 {"no":3,"logic":"sensor.motion==0@lamp1.on=0"},
 {"no":4,"logic":"counter==1@counter=2"},
 {"no":5,"logic":"3@counter=3"}],
"parameterData":{
 "systemParameterDataVm":{"planarTables":[
  {"tableName":"grid","tableData":[[{"key":"a","value":"1"},{"key":"b","value":"2"}],[{"key":"a","value":"3"},{"key":"b","value":"4"}]]}]},
 "systemParameterDataLc":{
  "compileConfigure":[
   {"name":"VMFileType","description":")") + vmFileType + R"("},
   {"name":"VMAppFileType","description":"0"},
   {"name":"CompilerSysFileVersion","description":"1.0"},
   {"name":"CompilerAppFileVersion","description":"1.0"},
   {"name":"VMSysFileVersion","description":"1.0"},
   {"name":"VMAppFileVersion","description":"1.0"},
   {"name":"VMFileVariableRule","description":"3"})" + extraConfiguration + R"(],
  "logicObjectRelated":[{"logicNo":1,"objectList":["lamp1","sensor"]},{"logicNo":2,"objectList":["lamp2"]},{"logicNo":4,"objectList":["lamp1","lamp1"]},{"logicNo":5,"objectList":["sensor"]}]},
 "appParameterDataLc":{"name":"x"}}
})";
}

// A configuration row to append to the project's configuration.
inline std::string ConfigRow(const std::string& name, const std::string& value)
{
    return R"(,{"name":")" + name + R"(","description":")" + value + R"("})";
}

// The project loaded into a store, with a lexer and parser on it for
// statement texts.
class Project {
public:
    explicit Project(const std::string& extraConfiguration = "", const std::string& vmFileType = "0")
        : store(std::make_unique<Data>(ProjectText(extraConfiguration, vmFileType))),
          lexer(store.get()), parser(store.get())
    {
        lexer.logTokens = false;
        store->GetLanguageDebug()->SetOutputCallback(nullptr);
    }

    // The errors of the log, in order.
    std::vector<CompileMessageInfo> Errors() const
    {
        const CompileMessageMap& messages = store->GetLanguageDebug()->GetMessages();
        const auto errors = messages.find(3);
        return errors == messages.end() ? std::vector<CompileMessageInfo>{} : errors->second.items;
    }

    // The tree of a statement text lexed as statement `rowNo`; null after a
    // reported error.
    ISyntaxTreeNode* Parse(const std::string& text, int32_t rowNo = 1)
    {
        TokenList tokens;
        lexer.LexStatement(text, rowNo, rowNo, 0, tokens, nullptr);
        ISyntaxTreeNode* root = parser.Parse(tokens);
        for (IToken* token : tokens)
            delete token;
        return root;
    }

    // A lone word as a leaf under a call node, the way an argument reaches
    // a generator; statement `rowNo`.
    tree::Owned Argument(const std::string& word, int32_t rowNo = 1, int32_t kind = TokenUnknown)
    {
        ISyntaxTreeNode* call = newSyntaxTreeNode(new Token("notify", 0, rowNo, rowNo, TokenFunction), nullptr);
        call->AddChild(newSyntaxTreeNode(new Token(word, 0, rowNo, rowNo, kind), nullptr));
        return tree::Owned(call);
    }

    std::unique_ptr<Data> store;
    Lexer lexer;
    Parser parser;
};

} // namespace semantic
