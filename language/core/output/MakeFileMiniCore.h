#pragma once

#include <vector>

#include "output/LanguageMakeFile.h"
#include "output/MakeFileCommon.h"
#include "output/MiniCoreLogicItem.h"

namespace LanguageV3 {

// The maker of the micro-kernel file (VM file type 4): the compiled
// statements alone, as packed logic items behind a header and an index of
// their positions. No tables, no versions, never encrypted.
class MakeFileMiniCore : public LanguageMakeFile, public MakeFileCommon {
public:
    // The most items a file holds: its count is one byte.
    static constexpr std::size_t MaxItems = 255;

    // The store is a Data.
    explicit MakeFileMiniCore(IData* data);

    // Appends the file to `out`, which is empty. Makes no file when the
    // preparation leaves an error in the log.
    void MakeFile(Statements* statements, std::vector<unsigned char>& out) override;

protected:
    // Both bases hold the one store.
    using LanguageMakeFile::store;

    // The logic items and the debug listing of the statements. A Delay call
    // is refused (message 5820): this file has no delay step.
    void PrepareTables() override;
    // One item per statement: its condition, state condition, true and
    // false action. More statements than the file holds are reported
    // (message 5685) and make no items.
    void MakeLogicItems();

private:
    std::vector<MiniCoreLogicItem> items;
};

}  // namespace LanguageV3
