/*
 * Packs logic rows into one byte run and files each row's start under its logic type, the map from
 * which MakeBinFile builds its sub-indexes. The entries follow the row order, so a Sort has effect
 * only when it comes before Pack.
 */
#include "output/LogicDataTable.h"

#include <algorithm>
#include <tuple>

#include "model/MessageCodeTable.h"
#include "output/PackTableRows.h"
#include "rapidjsonhelper/JsonMember.h"
#include "store/StageLog.h"

using namespace ORLIX::RapidJsonHelper;

void LogicDataTable::ToJson(GbkWriter& writer) const { WriteObject(writer, {{"logicList", rows}}); }

bool LogicDataTable::Pack(ILanguageDebug* log, uint32_t limit, std::vector<unsigned char>& bytes,
                          LogicIndexMap& entries) const
{
    return PackTableRows(
        log, VmTableNames::LogicData, rows.items, MessageRow::LogicDataPackFailed, bytes,
        [&entries](const LogicData& row, int32_t offset) {
            entries[row.logicType].push_back({row.tableNo, row.logicNo, offset});
        },
        [log, limit](const LogicData& row, uint32_t length) {
            // A limit of 0 turns the check off, and the limit itself is still allowed: with 100, a
            // row of 100 bytes passes and one of 101 is reported.
            if (limit == 0 || length <= limit)
                return true;
            StageLog(log).ReportAt(
                MessageRow::StatementTooLong, row.statementNo, NoPlace,
                GlobalCommonMethod->Format("逻辑编号{%d}的{%s}数据长度{%u}超出配置限制最长语句长度{%u}",
                                           row.statementNo, row.TypeName(), length, limit));
            return false;
        });
}

void LogicDataTable::Sort()
{
    std::stable_sort(rows.items.begin(), rows.items.end(), [](const LogicData& a, const LogicData& b) {
        // The type leads the key, so rows of one type stand together: (1, 5, 0) comes before (2,
        // 0, 0).
        return std::tie(a.logicType, a.tableNo, a.logicNo) < std::tie(b.logicType, b.tableNo, b.logicNo);
    });
}
