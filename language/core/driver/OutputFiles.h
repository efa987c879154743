#pragma once

#include <string>
#include <vector>

#include "driver/ILC.h"

class OutPut;

// Writes the optional files of one compile and gives the OutputFile flags of
// those that could not be written. The packed bytes go to `binFilePath` when
// there are any (binary, replacing the file); the text of every message of
// `output` that is not of level "message" goes to `logFilePath`, one per
// line, in GBK as stored. An empty path writes no file and cannot fail.
int WriteOutputFiles(const std::string& binFilePath, const std::string& logFilePath,
                     const std::vector<unsigned char>& bytes, const OutPut& output);
