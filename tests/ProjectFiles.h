#pragma once

#include <fstream>
#include <sstream>
#include <string>

// The project files that tests read, as their bytes (UTF-8): fixtures by name
// and the example projects.
inline std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline std::string ReadFixtureFile(const std::string& name) { return ReadFile(std::string(FIXTURE_DIR) + "/" + name); }

inline std::string ExampleProject() { return ReadFixtureFile("../../examples/home.json"); }

// The example of state-machine tables that jump into one another.
inline std::string StateMachineExample() { return ReadFixtureFile("../../examples/statemachine.json"); }

// The example project with "DebugMessage" "true".
inline std::string VerboseExampleProject()
{
    std::string project = ExampleProject();
    const std::size_t at = project.find("\"false\"", project.find("\"DebugMessage\""));
    if (at != std::string::npos)
        project.replace(at, 7, "\"true\"");
    return project;
}
