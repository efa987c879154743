/*
 * Builds one line of log text from a statement's root node, whose logic number leads to the table
 * name.
 */
#include "compiler/ListingLine.h"

#include "model/ILogic.h"
#include "store/IData.h"

std::string ListingLine(const char* stage, ISyntaxTreeNode* root, IData& store, const SyntaxTreeVistor& visitor)
{
    const int32_t logicNo = root->GetToken()->GetLogicNo();
    const IData::LogicMap& logics = store.GetLogics();
    const auto logic = logics.find(logicNo);
    // A number with no entry, or a null one, gives an empty table name.
    const std::string tableName = logic == logics.end() || logic->second == nullptr ? ""
                                                                                    : logic->second->GetTableName();
    return std::string(stage) + " 表名=" + tableName + "，逻辑编号=" + std::to_string(logicNo) + "   " +
           visitor.ToInfixString(root);
}
