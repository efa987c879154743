#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <vector>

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
