#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// Project texts built from tables and rows. Texts go in as written, between
// quotes: nothing is escaped, so a GBK text keeps its bytes and a quote inside
// a text comes escaped by the test.
namespace project {

// A JSON value under construction. An object keeps its members in the order
// they were first set.
class Json {
public:
    // A number, or a text in quotes.
    Json(int number) : kind(Kind::Written), text(std::to_string(number)) {}
    Json(const char* text) : Json(std::string(text)) {}
    Json(const std::string& text) : kind(Kind::Written), text("\"" + text + "\"") {}

    static Json EmptyObject() { return Json(Kind::Object, ""); }
    static Json List(std::vector<Json> items = {})
    {
        Json list(Kind::Array, "");
        list.values = std::move(items);
        return list;
    }
    // Any JSON text as it stands, for a member of the wrong type or shape.
    static Json Written(const std::string& text) { return Json(Kind::Written, text); }

    // Sets an object's member, in its place when it is already there.
    Json& Set(const std::string& key, Json value)
    {
        const std::size_t at = IndexOf(key);
        if (at != Missing) {
            values[at] = std::move(value);
        } else {
            keys.push_back(key);
            values.push_back(std::move(value));
        }
        return *this;
    }

    Json& Without(std::initializer_list<const char*> dropped)
    {
        for (const char* key : dropped) {
            const std::size_t at = IndexOf(key);
            if (at != Missing) {
                keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(at));
                values.erase(values.begin() + static_cast<std::ptrdiff_t>(at));
            }
        }
        return *this;
    }

    // An object's member; null when missing.
    const Json* Get(const std::string& key) const
    {
        const std::size_t at = IndexOf(key);
        return at == Missing ? nullptr : &values[at];
    }

    // An object's member, appended as `made` when missing.
    Json& Member(const std::string& key, Json made = EmptyObject())
    {
        if (IndexOf(key) == Missing)
            Set(key, std::move(made));
        return values[IndexOf(key)];
    }

    // The first object of a list whose member `key` holds `value`; null
    // when none does.
    Json* Find(const std::string& key, const Json& value)
    {
        for (Json& item : values) {
            const Json* member = item.Get(key);
            if (member && member->Text() == value.Text())
                return &item;
        }
        return nullptr;
    }

    Json& Append(Json item)
    {
        values.push_back(std::move(item));
        return *this;
    }

    const std::vector<std::string>& Keys() const { return keys; }

    std::string Text() const
    {
        if (kind == Kind::Written)
            return text;
        const bool object = kind == Kind::Object;
        std::string written = object ? "{" : "[";
        for (std::size_t i = 0; i < values.size(); ++i) {
            written += i == 0 ? "" : ",";
            if (object)
                written += "\"" + keys[i] + "\":";
            written += values[i].Text();
        }
        return written + (object ? "}" : "]");
    }

private:
    enum class Kind { Written, Object, Array };

    static constexpr std::size_t Missing = static_cast<std::size_t>(-1);

    Json(Kind kind, std::string text) : kind(kind), text(std::move(text)) {}

    std::size_t IndexOf(const std::string& key) const
    {
        const auto at = std::find(keys.begin(), keys.end(), key);
        return at == keys.end() ? Missing : static_cast<std::size_t>(at - keys.begin());
    }

    Kind kind;
    std::string text;
    std::vector<std::string> keys;  // an object's, one per value
    std::vector<Json> values;
};

inline Json FieldRow(const std::string& name, const std::string& className)
{
    return Json::EmptyObject().Set("name", name).Set("className", className);
}

inline Json ClassRow(int id, const std::string& name, const std::string& parent = "", std::vector<Json> fields = {})
{
    return Json::EmptyObject()
        .Set("classId", id)
        .Set("className", name)
        .Set("parentClassName", parent)
        .Set("fieldList", Json::List(std::move(fields)));
}

inline Json ObjectRow(int id, const std::string& name, const std::string& className)
{
    return Json::EmptyObject().Set("objectId", id).Set("objectName", name).Set("className", className);
}

inline Json VariableRow(int objectId, const std::string& name, const std::string& key,
                        const std::string& dataType = "int32", const std::string& defaultValue = "0")
{
    return Json::EmptyObject()
        .Set("objectId", objectId)
        .Set("variableName", name)
        .Set("variableKey", key)
        .Set("eventType", 0)
        .Set("dataType", dataType)
        .Set("valueDescription", "")
        .Set("defaultValue", defaultValue);
}

inline Json ParamRow(const std::string& dataType)
{
    return Json::EmptyObject().Set("dataType", dataType).Set("valueDescription", "");
}

// The short name is what follows the last '.' of the full name.
inline Json FunctionRow(int objectId, const std::string& className, const std::string& fullName, const std::string& key,
                        const std::string& returnType = "void", std::vector<Json> params = {})
{
    return Json::EmptyObject()
        .Set("objectId", objectId)
        .Set("fullName", fullName)
        .Set("functionName", fullName.substr(fullName.rfind('.') + 1))
        .Set("functionKey", key)
        .Set("className", className)
        .Set("returnDataType", returnType)
        .Set("paramList", Json::List(std::move(params)))
        .Set("isSynchronize", 0);
}

// A row of a state-machine table.
inline Json StateRow(int no, int tableNo, int status, int trueNext, int falseNext)
{
    return Json::EmptyObject()
        .Set("no", no)
        .Set("tableNo", tableNo)
        .Set("status", status)
        .Set("trueNextStatus", trueNext)
        .Set("falseNextStatus", falseNext);
}

inline Json StatementRow(int no, const std::string& text)
{
    return Json::EmptyObject().Set("no", no).Set("logic", text);
}

inline Json ConfigRow(const std::string& name, const std::string& value)
{
    return Json::EmptyObject().Set("name", name).Set("description", value);
}

inline Json TextList(const std::vector<std::string>& texts)
{
    Json list = Json::List();
    for (const std::string& text : texts)
        list.Append(text);
    return list;
}

// An item of the macro table; without classes it fits every statement.
inline Json MacroRow(const std::string& key, int paramCount, const std::vector<std::string>& values,
                     const std::vector<std::string>& classNames = {})
{
    Json row = Json::EmptyObject().Set("key", key).Set("paramCount", paramCount);
    if (!classNames.empty())
        row.Set("classNameList", TextList(classNames));
    return row.Set("valueList", TextList(values));
}

using Cells = std::vector<std::pair<std::string, std::string>>;

// A planar table from its rows of key and value cells.
inline Json PlanarTableRow(const std::string& name, const std::vector<Cells>& rows)
{
    Json data = Json::List();
    for (const Cells& cells : rows) {
        Json row = Json::List();
        for (const auto& [key, value] : cells)
            row.Append(Json::EmptyObject().Set("key", key).Set("value", value));
        data.Append(row);
    }
    return Json::EmptyObject().Set("tableName", name).Set("tableData", data);
}

// Configuration entries: name and value, in order.
using Entries = std::vector<std::pair<std::string, std::string>>;

// The configuration table of the entries.
inline Json Configuration(const Entries& entries)
{
    Json rows = Json::List();
    for (const auto& [name, value] : entries)
        rows.Append(ConfigRow(name, value));
    return rows;
}

// The entries a compile needs: the file type given, application file type 0,
// every version 1.0 and the variable rule given.
inline Entries BasicConfiguration(const std::string& vmFileType, const std::string& variableRule = "3")
{
    return {{"VMFileType", vmFileType},          {"VMAppFileType", "0"},      {"CompilerSysFileVersion", "1.0"},
            {"CompilerAppFileVersion", "1.0"},   {"VMSysFileVersion", "1.0"}, {"VMAppFileVersion", "1.0"},
            {"VMFileVariableRule", variableRule}};
}

// A project document. Its tables are written in the order the loader lists
// them, whatever order they were given in; a table left unset is left out.
class ProjectBuilder {
public:
    ProjectBuilder& Classes(std::vector<Json> rows) { return Set("classList", Json::List(std::move(rows))); }
    ProjectBuilder& Objects(std::vector<Json> rows) { return Set("objectList", Json::List(std::move(rows))); }
    ProjectBuilder& Variables(std::vector<Json> rows) { return Set("variableList", Json::List(std::move(rows))); }
    ProjectBuilder& Functions(std::vector<Json> rows) { return Set("functionList", Json::List(std::move(rows))); }
    // Appends the variable row.
    ProjectBuilder& Variable(Json row)
    {
        document.Member("variableList", Json::List()).Append(std::move(row));
        return *this;
    }
    // Appends the function row.
    ProjectBuilder& Function(Json row)
    {
        document.Member("functionList", Json::List()).Append(std::move(row));
        return *this;
    }

    // Appends the rows to the state-machine table of that name, made empty
    // when new.
    ProjectBuilder& StateTable(const std::string& name, std::vector<Json> rows = {})
    {
        Json& table = document.Member("statusMachineObject").Member(name, Json::List());
        for (Json& row : rows)
            table.Append(std::move(row));
        return *this;
    }

    // Appends the statements; an empty list when none are given.
    ProjectBuilder& Statements(const std::vector<std::pair<int, std::string>>& statements = {})
    {
        document.Member("logicList", Json::List());
        for (const auto& [no, text] : statements)
            Statement(no, text);
        return *this;
    }

    // Appends the statement.
    ProjectBuilder& Statement(int no, const std::string& text)
    {
        document.Member("logicList", Json::List()).Append(StatementRow(no, text));
        return *this;
    }

    // Gives the statement of that number this text.
    ProjectBuilder& Restate(int no, const std::string& text)
    {
        Json* row = document.Member("logicList", Json::List()).Find("no", no);
        if (row)
            row->Set("logic", text);
        else
            ADD_FAILURE() << "no statement " << no;
        return *this;
    }

    // Gives the configuration entry this value, appended when new.
    ProjectBuilder& Configure(const std::string& name, const std::string& value)
    {
        Json& rows = SystemGroup().Member("compileConfigure", Json::List());
        if (Json* row = rows.Find("name", name))
            row->Set("description", value);
        else
            rows.Append(ConfigRow(name, value));
        return *this;
    }

    ProjectBuilder& Configure(const Entries& entries)
    {
        for (const auto& [name, value] : entries)
            Configure(name, value);
        return *this;
    }

    // Relates the statement to the objects.
    ProjectBuilder& Relate(int logicNo, const std::vector<std::string>& objects)
    {
        SystemGroup()
            .Member("logicObjectRelated", Json::List())
            .Append(Json::EmptyObject().Set("logicNo", logicNo).Set("objectList", TextList(objects)));
        return *this;
    }

    ProjectBuilder& Macros(std::vector<Json> rows)
    {
        return Parameter("systemParameterDataLc", "macroData", Json::List(std::move(rows)));
    }

    ProjectBuilder& PlanarTables(std::vector<Json> tables)
    {
        return Parameter("systemParameterDataVm", "planarTables", Json::List(std::move(tables)));
    }

    // A member of a parameter group.
    ProjectBuilder& Parameter(const std::string& group, const std::string& member, Json value)
    {
        document.Member("parameterData").Member(group).Set(member, std::move(value));
        return *this;
    }

    // A whole parameter group.
    ProjectBuilder& Group(const std::string& group, Json value)
    {
        document.Member("parameterData").Set(group, std::move(value));
        return *this;
    }

    // Any member of the document, e.g. a table of the wrong JSON type.
    ProjectBuilder& Set(const std::string& name, Json value)
    {
        document.Set(name, std::move(value));
        return *this;
    }

    std::string Text() const
    {
        Json ordered = Json::EmptyObject();
        for (const char* table : {"classList", "objectList", "variableList", "functionList", "statusMachineObject",
                                  "logicList", "parameterData"}) {
            if (const Json* value = document.Get(table))
                ordered.Set(table, *value);
        }
        for (const std::string& key : document.Keys())
            ordered.Set(key, *document.Get(key));
        return ordered.Text();
    }

private:
    Json& SystemGroup() { return document.Member("parameterData").Member("systemParameterDataLc"); }

    Json document = Json::EmptyObject();
};

}  // namespace project
