/*
 * Builds the text of a compile project from a JSON fixture by patching it in memory and
 * serialising it again. The first statement's logic is replaced first, then the pointer edits run
 * in the order given, then the file type, so a later edit wins over an earlier one of the same
 * place.
 */
#pragma once

#include <rapidjson/document.h>
#include <rapidjson/pointer.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <utility>
#include <vector>

#include "ProjectFiles.h"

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
        // Parsed with the project's allocator, the value's memory lives as long as the project,
        // into which Set moves it.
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
