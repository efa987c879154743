#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Messages.h"
#include "ProjectBuilder.h"
#include "compiler/ILexer.h"
#include "model/BasicData.h"
#include "model/BasicObject.h"
#include "model/LanguageField.h"
#include "model/Logic.h"
#include "model/OwnedList.h"
#include "model/ParameterData.h"
#include "model/SharedConstants.h"
#include "model/Token.h"
#include "store/Data.h"

// A store filled directly for the front-end tests: statements, functions,
// named values and the macro table, with errors kept off the console.
namespace lexing {

struct Store {
    Data data;

    Store() { data.GetLanguageDebug()->SetOutputCallback(nullptr); }

    Store& Function(const std::string& name)
    {
        data.GetFunctions()[name];
        return *this;
    }

    Store& Named(const std::string& name, bool secondFlag = false)
    {
        auto* field = new LanguageField(2);
        field->SetSecondFlag(secondFlag ? 1 : 0);
        data.GetNamedObjects()[name] = new BasicObject(name, field, new BasicData());
        return *this;
    }

    Store& Statement(int32_t no, const std::string& text, int32_t tableNo = 0)
    {
        auto* logic = new Logic(no, tableNo, 0, 0, 0, "", "");
        logic->SetLogicDes(text);
        delete data.GetLogics()[no];
        data.GetLogics()[no] = logic;
        return *this;
    }

    // The JSON text of the parameter member "macroData".
    Store& Macros(const std::string& json)
    {
        data.AddCustomObject(ParameterKeys::SystemParameterDataLc, ParameterKeys::MacroData, new BasicData(json));
        return *this;
    }

    // A valid compile configuration with the given file type.
    Store& FileType(int32_t type)
    {
        ParameterData parameters;
        parameters.systemParameterDataLc.entries[ParameterKeys::CompileConfigure] =
            project::Configuration(project::BasicConfiguration(std::to_string(type), "0")).Text();
        data.LoadCompileConfigure(parameters);
        return *this;
    }

    const std::vector<CompileMessageInfo>& Messages(int32_t level = ErrorLevel)
    {
        return MessagesAt(*data.GetLanguageDebug(), level);
    }
};

// Frees the token lists it is given when it goes.
struct OwnedLists {
    TokenLists lists;
    ~OwnedLists() { DeleteEach(lists); }
};

struct OwnedTokens {
    TokenList tokens;
    ~OwnedTokens() { DeleteEach(tokens); }
};

// Current texts joined by " | ".
inline std::string Texts(const TokenList& tokens)
{
    std::string joined;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        joined += (i == 0 ? "" : " | ") + tokens[i]->GetText();
    }
    return joined;
}

}  // namespace lexing
