#pragma once

#include <fstream>
#include <sstream>
#include <string>

// The project files that tests read, as their bytes (UTF-8): fixtures by name
// and the example projects (home.json unless named).
inline std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline std::string ReadFixtureFile(const std::string& name) { return ReadFile(std::string(FIXTURE_DIR) + "/" + name); }

inline std::string ExampleProject(const std::string& name = "home.json")
{
    return ReadFixtureFile("../../examples/" + name);
}

// The project file (as written in examples/) with the configuration entry set
// to the value; an entry it lacks is added first.
inline std::string Reconfigured(std::string project, const std::string& name, const std::string& value)
{
    const std::size_t entry = project.find("\"" + name + "\"");
    if (entry == std::string::npos) {
        const std::string table = "\"compileConfigure\": [";
        const std::size_t at = project.find(table);
        if (at == std::string::npos)
            return project;
        return project.insert(at + table.size(), "{\"name\": \"" + name + "\", \"description\": \"" + value + "\"},");
    }
    const std::size_t start = project.find('"', project.find("\"description\"", entry) + 14) + 1;
    return project.replace(start, project.find('"', start) - start, value);
}

// Every statement text of the project file that holds `part` replaced by the
// text.
inline std::string Restated(std::string project, const std::string& text, const std::string& part = "")
{
    const std::string key = "\"logic\": \"";
    for (std::size_t at = project.find(key); at != std::string::npos; at = project.find(key, at)) {
        at += key.size();
        std::size_t end = at;
        while (project[end] != '"')
            end += project[end] == '\\' ? 2 : 1;
        if (project.substr(at, end - at).find(part) != std::string::npos)
            project.replace(at, end - at, text);
    }
    return project;
}

// The example project with "DebugMessage" "true".
inline std::string VerboseExampleProject() { return Reconfigured(ExampleProject(), "DebugMessage", "true"); }
