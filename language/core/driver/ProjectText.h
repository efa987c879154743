#pragma once

#include <memory>
#include <string>

class Data;
class StageLog;

// Inside, every text is GBK. A text from the host (UTF-8) is taken only when
// GBK carries it whole: where the conversion would write '?' for a character
// or end the text at a NUL byte, the first such place is reported (message
// 5000, with its line and column) and false returned.
bool CheckTextCarried(const std::string& utf8, const StageLog& log);

// The store of the project text (UTF-8), loaded from its GBK form; a store
// with the report alone when GBK does not carry the text.
std::unique_ptr<Data> LoadProject(const std::string& utf8);
