#pragma once

#include <rapidjson/document.h>
#include <rapidjson/pointer.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ProjectFiles.h"
#include "driver/Exports.h"

// What the export Compile gives for a project: its errors and its file.
struct Result {
    std::vector<int> codes;  // of the errors, in order
    std::vector<std::string> texts;
    std::vector<int> rows;  // the "rowNo" of each error
    std::vector<int> positions;  // the "pos" of each error
    std::string file;  // the Base64 text of the file
};

inline Result CompileResult(const std::string& project)
{
    int32_t length = -1;
    char* text = Compile(project.data(), static_cast<int32_t>(project.size()), &length);
    rapidjson::Document result;
    result.Parse(text, static_cast<std::size_t>(length));
    ReleaseMemory(text);
    Result outcome;
    if (!result.IsObject())
        return outcome;
    if (result.HasMember("binBase64File") && result["binBase64File"].IsString())
        outcome.file = result["binBase64File"].GetString();
    for (const rapidjson::Value& group : result["log"].GetArray()) {
        if (std::string(group["type"].GetString()) != "error")
            continue;
        for (const rapidjson::Value& message : group["message"].GetArray()) {
            outcome.codes.push_back(message["msgCode"].GetInt());
            outcome.texts.push_back(message["text"].GetString());
            outcome.rows.push_back(message["rowNo"].GetInt());
            outcome.positions.push_back(message["pos"].GetInt());
        }
    }
    return outcome;
}

// A project of docs/projects/ whose first statement is `statement`, with each
// JSON pointer set to its value (JSON text) and "VMFileType" given.
inline std::string DocsProject(const std::string& name, const std::string& statement,
                               const std::vector<std::pair<std::string, std::string>>& sets = {},
                               const std::string& fileType = "")
{
    rapidjson::Document project;
    project.Parse(ReadFixtureFile("../../docs/projects/" + name + ".json").c_str());
    rapidjson::Document::AllocatorType& allocator = project.GetAllocator();
    project["logicList"][0]["logic"].SetString(statement.c_str(), allocator);
    for (const auto& [pointer, json] : sets) {
        rapidjson::Document value(&allocator);
        value.Parse(json.c_str());
        rapidjson::Pointer(pointer.c_str()).Set(project, value);
    }
    if (!fileType.empty()) {
        for (rapidjson::Value& row : project["parameterData"]["systemParameterDataLc"]["compileConfigure"].GetArray()) {
            if (std::string(row["name"].GetString()) == "VMFileType")
                row["description"].SetString(fileType.c_str(), allocator);
        }
    }
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    project.Accept(writer);
    return text.GetString();
}
