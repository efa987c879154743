#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

// A packed-file path and a log-file path of the running test, neither of
// which exists before or after it, and a path in a directory that does not
// exist.
class OutputPathsTest : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string base = testing::TempDir() + "/output_" +
                                 testing::UnitTest::GetInstance()->current_test_info()->name();
        binPath = base + ".bin";
        logPath = base + ".log";
        missingDirectory = base + "_missing/file";
        std::remove(binPath.c_str());
        std::remove(logPath.c_str());
    }
    void TearDown() override
    {
        std::remove(binPath.c_str());
        std::remove(logPath.c_str());
    }

    std::string binPath;
    std::string logPath;
    std::string missingDirectory;
};
