#pragma once

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

// Runs a python3 script, written to a file of the test's temporary directory
// under the name given, with the arguments given (already quoted for the
// shell); what it prints, or nothing when it could not run.
inline std::string RunPythonScript(const std::string& name, const std::string& script, const std::string& arguments)
{
    const std::string path = testing::TempDir() + name + "_" + std::to_string(::getpid()) + ".py";
    std::ofstream(path) << script;
    std::string output;
    if (FILE* pipe = popen(("/usr/bin/python3 " + path + " " + arguments).c_str(), "r")) {
        char chunk[4096];
        std::size_t read;
        while ((read = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
            output.append(chunk, read);
        pclose(pipe);
    }
    std::remove(path.c_str());
    return output;
}
