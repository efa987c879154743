// Keeps the structure of an example project and replaces statement texts,
// table values and configuration entries with fuzz bytes, so the inputs get
// past loading into the phases after it (the file makers included), which
// random project texts rarely reach.
//
// The input is a list of edits separated by NUL bytes. An edit whose first
// byte is below 0x80 replaces the statement text with that number (modulo the
// number of statements) by the rest of the edit. An edit whose first byte is
// 0xFF sets the configuration entry numbered by its second byte (modulo the
// entries of FuzzedEntries: file type, encryption, the limits and the
// plug-in's settings) to the rest of the edit, adding the entry when the
// project lacks it. An edit whose first byte is 0xFE chooses the template by
// its second byte (modulo the templates). Otherwise the low seven bits of the
// first byte and the second byte number a string or number value of the
// project (in document order, modulo their number), which the rest of the
// edit replaces: a string by the bytes as they are, a number by the number
// they spell, or by a string when they spell none.
//
// The templates are the home example, the lights example, whose statements
// and tables the plug-in reads, and the micro-kernel example. Without a
// template edit it is the micro-kernel example when the input sets
// "VMFileType" to 4 (the home's keys do not suit a micro-kernel file), else
// the home example.
//
// When the input edits statements, only those statements and their
// state-machine rows are compiled: the time of a run goes to the fuzzed
// texts rather than to the template's other statements.

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CompileResult.h"
#include "FuzzLimits.h"

namespace {

enum Template { Home, Lights, MicroKernel, TemplateCount };
const char* const TemplatePaths[TemplateCount] = {HOME_TEMPLATE, LIGHTS_TEMPLATE, MICRO_KERNEL_TEMPLATE};
rapidjson::Document templates[TemplateCount];

constexpr unsigned char ConfigurationEdit = 0xFF;
constexpr unsigned char TemplateEdit = 0xFE;
// The entries that configuration edits set, numbered from 0; new ones go at
// the end, so that the seeds keep their meaning.
const char* const FuzzedEntries[] = {
    "VMFileType",          "EncryptionType",    "EncryptionKey", "BytesPerFile", "BytesPerLogic",
    "LogicAmountPerEvent", "TokensPerSublogic", "LanguageType",  "LightMax",
};
const std::string MicroKernelFileType = "4";

struct Leaves {
    std::vector<rapidjson::Value*> statements;
    std::vector<rapidjson::Value*> values;
    std::set<const rapidjson::Value*> editedStatements;
};

void Collect(rapidjson::Value& value, bool isStatement, Leaves& leaves)
{
    if (value.IsObject()) {
        for (auto& member : value.GetObject())
            Collect(member.value, std::string(member.name.GetString()) == "logic", leaves);
    } else if (value.IsArray()) {
        for (auto& element : value.GetArray())
            Collect(element, false, leaves);
    } else if (value.IsString() || value.IsNumber()) {
        if (isStatement && value.IsString())
            leaves.statements.push_back(&value);
        leaves.values.push_back(&value);
    }
}

void Replace(rapidjson::Value& value, const std::string& text, rapidjson::Document::AllocatorType& allocator)
{
    if (value.IsNumber() && !text.empty()) {
        char* end = nullptr;
        errno = 0;
        const long long integer = std::strtoll(text.c_str(), &end, 10);
        if (errno == 0 && *end == '\0') {
            value.SetInt64(integer);
            return;
        }
        const double real = std::strtod(text.c_str(), &end);
        if (*end == '\0' && std::isfinite(real)) {
            value.SetDouble(real);
            return;
        }
    }
    value.SetString(text.data(), static_cast<rapidjson::SizeType>(text.size()), allocator);
}

bool IsEdit(const std::string& edit, unsigned char kind)
{
    return edit.size() >= 2 && static_cast<unsigned char>(edit[0]) == kind;
}

bool IsConfigurationEdit(const std::string& edit) { return IsEdit(edit, ConfigurationEdit); }

const char* EntryOf(const std::string& edit)
{
    return FuzzedEntries[static_cast<unsigned char>(edit[1]) % std::size(FuzzedEntries)];
}

// Sets the entry of "compileConfigure", appending it when missing.
void Configure(rapidjson::Document& project, const char* name, const std::string& value)
{
    if (!project.HasMember("parameterData") || !project["parameterData"].IsObject())
        return;
    rapidjson::Value& group = project["parameterData"];
    if (!group.HasMember("systemParameterDataLc") || !group["systemParameterDataLc"].IsObject())
        return;
    rapidjson::Value& system = group["systemParameterDataLc"];
    if (!system.HasMember("compileConfigure") || !system["compileConfigure"].IsArray())
        return;
    auto& allocator = project.GetAllocator();
    rapidjson::Value text(value.data(), static_cast<rapidjson::SizeType>(value.size()), allocator);
    rapidjson::Value& rows = system["compileConfigure"];
    for (auto& row : rows.GetArray()) {
        if (row.IsObject() && row.HasMember("name") && row["name"].IsString() &&
            std::string(row["name"].GetString()) == name && row.HasMember("description")) {
            row["description"] = text;
            return;
        }
    }
    rapidjson::Value row(rapidjson::kObjectType);
    row.AddMember("name", rapidjson::Value(name, allocator), allocator);
    row.AddMember("description", text, allocator);
    rows.PushBack(row, allocator);
}

void Apply(const std::string& edit, Leaves& leaves, rapidjson::Document::AllocatorType& allocator)
{
    if (edit.empty() || IsConfigurationEdit(edit) || IsEdit(edit, TemplateEdit))
        return;
    const unsigned char first = static_cast<unsigned char>(edit[0]);
    if (first < 0x80) {
        if (!leaves.statements.empty()) {
            rapidjson::Value* statement = leaves.statements[first % leaves.statements.size()];
            Replace(*statement, edit.substr(1), allocator);
            leaves.editedStatements.insert(statement);
        }
        return;
    }
    if (edit.size() < 2 || leaves.values.empty())
        return;
    const std::size_t index = (std::size_t{first & 0x7Fu} << 8) | static_cast<unsigned char>(edit[1]);
    Replace(*leaves.values[index % leaves.values.size()], edit.substr(2), allocator);
}

// Keeps the elements of `array` that `keep` accepts.
template <typename Keep>
void Filter(rapidjson::Value& array, Keep keep, rapidjson::Document::AllocatorType& allocator)
{
    if (!array.IsArray())
        return;
    rapidjson::Value kept(rapidjson::kArrayType);
    for (auto& element : array.GetArray()) {
        if (keep(element))
            kept.PushBack(element, allocator);
    }
    array = kept;
}

bool HasNumber(const rapidjson::Value& row) { return row.IsObject() && row.HasMember("no") && row["no"].IsInt64(); }

// Drops the statements that no edit touched, with the state-machine rows of
// the same numbers.
void KeepEditedStatements(rapidjson::Document& project, const Leaves& leaves)
{
    auto& allocator = project.GetAllocator();
    std::set<int64_t> keptNumbers;
    if (project.HasMember("logicList")) {
        Filter(
            project["logicList"],
            [&](const rapidjson::Value& row) {
                if (!row.IsObject() || !row.HasMember("logic") || leaves.editedStatements.count(&row["logic"]) == 0)
                    return false;
                if (HasNumber(row))
                    keptNumbers.insert(row["no"].GetInt64());
                return true;
            },
            allocator);
    }
    if (!project.HasMember("statusMachineObject") || !project["statusMachineObject"].IsObject())
        return;
    for (auto& table : project["statusMachineObject"].GetObject()) {
        Filter(
            table.value,
            [&](const rapidjson::Value& row) { return HasNumber(row) && keptNumbers.count(row["no"].GetInt64()) > 0; },
            allocator);
    }
}

void ReadTemplate(const char* path, rapidjson::Document& project)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (project.Parse(text.str().c_str()).HasParseError() || !project.IsObject()) {
        std::fprintf(stderr, "cannot read the project template %s\n", path);
        std::exit(1);
    }
}

// The template that the edits choose.
Template ChosenTemplate(const std::vector<std::string>& edits)
{
    Template chosen = Home;
    for (const std::string& edit : edits) {
        if (IsConfigurationEdit(edit) && std::string(EntryOf(edit)) == FuzzedEntries[0])
            chosen = edit.substr(2) == MicroKernelFileType ? MicroKernel : Home;
    }
    for (const std::string& edit : edits) {
        if (IsEdit(edit, TemplateEdit))
            chosen = static_cast<Template>(static_cast<unsigned char>(edit[1]) % TemplateCount);
    }
    return chosen;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    for (int at = 0; at < TemplateCount; ++at)
        ReadTemplate(TemplatePaths[at], templates[at]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size > MaxProjectBytes)
        return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> edits;
    for (std::size_t start = 0; start <= input.size();) {
        std::size_t end = input.find('\0', start);
        if (end == std::string::npos)
            end = input.size();
        edits.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    rapidjson::Document project;
    project.CopyFrom(templates[ChosenTemplate(edits)], project.GetAllocator());
    Leaves leaves;
    Collect(project, false, leaves);
    for (const std::string& edit : edits)
        Apply(edit, leaves, project.GetAllocator());
    if (!leaves.editedStatements.empty())
        KeepEditedStatements(project, leaves);
    // After the other edits, which hold pointers into the document.
    for (const std::string& edit : edits) {
        if (IsConfigurationEdit(edit))
            Configure(project, EntryOf(edit), edit.substr(2));
    }

    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    project.Accept(writer);
    CompileAndCheck(buffer.GetString(), buffer.GetSize());
    return 0;
}
