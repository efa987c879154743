/*
 * Turns the compiled statements and the store's variables and functions into the tables of the
 * virtual machine's file, then has a writer pack them. MakeFile keeps the statement list in a
 * member, because the preparing steps take no arguments, and those steps append their rows to
 * vmData. The writer gets a pointer to that same vmData, so the tables must be complete before it
 * runs. An error in the log after the preparation ends the call with the output untouched.
 */
#include "output/LanguageMakeFile.h"

#include <cassert>
#include <cstdio>

#include "compiler/ListingLine.h"
#include "model/CFunction.h"
#include "model/GlobalServices.h"
#include "model/ILogic.h"
#include "model/MessageCodeTable.h"
#include "model/SharedConstants.h"
#include "output/MakeBinFile.h"
#include "output/MakeJsonFile.h"
#include "store/Data.h"
#include "store/MidVariable.h"
#include "store/StageLog.h"

namespace LanguageV3 {

namespace {

// Bits of "VMFileVariableRule".
constexpr uint32_t VmVariablesBit = 1;
constexpr uint32_t OtherVariablesBit = 2;
// Bit 1 of a file type tells the event-execution file from the state-machine
// file; a type with any other bit set is packed in the JSON flavour.
constexpr uint32_t FileKindBit = 2;

}  // namespace

// The data passed in must be a Data. Members initialise in declaration order, and vmFileType is
// read through store, so store must stay declared ahead of it.
LanguageMakeFile::LanguageMakeFile(IData* data)
    : store(dynamic_cast<Data*>(data)), translater(std::make_unique<SyntaxTreeTranslater>(data)),
      visitor(std::make_unique<SyntaxTreeVistor>(data)), vmFileType(static_cast<uint32_t>(store->GetVmFileType()))
{}

LanguageMakeFile::~LanguageMakeFile() = default;

LanguageDebug* LanguageMakeFile::Log() const { return store->GetLanguageDebug(); }

void LanguageMakeFile::MakeFile(Statements* statements, std::vector<unsigned char>& out)
{
    assert(statements != nullptr);
    this->statements = statements;
    PrepareTables();
    if (Log()->HasError())
        return;
    std::unique_ptr<MakeMediaFile> writer;
    // Types 0 and 2 leave nothing after the mask and go to the binary writer; type 3 leaves 1 and
    // goes to the JSON writer.
    if ((vmFileType & ~FileKindBit) == 0) {
        writer = std::make_unique<MakeBinFile>(store, &vmData);
        std::puts("MakeBinFile...");
    } else {
        writer = std::make_unique<MakeJsonFile>(store, &vmData);
        std::puts("MakeJsonFile...");
    }
    writer->MakeFile(out);
}

void LanguageMakeFile::PrepareTables()
{
    // The token check comes first, so it counts over the statement list just as MakeFile received
    // it.
    StageLog(store).RunSteps({
        {[this] { CheckTokensPerSublogic(); }},
        {[this] { DetachDelayedStatements(); }},
        {[this] { MakeVariableTable(); }, AfterError::GoOn},
        {[this] { MakeFunctionTable(); }},
    });
}

void LanguageMakeFile::CheckTokensPerSublogic()
{
    const uint32_t limit = GlobalTypeConvert->StringToUInt32(store->GetConfigValue(ConfigKeys::TokensPerSublogic));
    // A limit of 0 switches the check off.
    if (limit == 0)
        return;
    for (ISyntaxTreeNode* root : *statements) {
        std::size_t count = 0;
        for (ISyntaxTreeNode* leaf : visitor->LeavesBreadthFirst(root)) {
            if (leaf->GetToken()->GetKind() == TokenNamedValue)
                ++count;
        }
        // The limit itself is still allowed: with a limit of 5, five named values pass and six are
        // reported.
        if (count <= limit)
            continue;
        const int32_t rowNo = root->GetToken()->GetRowNo();
        StageLog(store).ReportAt(MessageRow::TooManyNodes, rowNo, NoPlace,
                                 "语句中变量个数{" + std::to_string(count) + "}超出节点上限{" + std::to_string(limit) +
                                     "}",
                                 {{"logicNo", std::to_string(rowNo)}});
        // Only the first statement over the limit is reported.
        return;
    }
}

void LanguageMakeFile::MakeVariableTable()
{
    const uint32_t rule = GlobalTypeConvert->StringToUInt32(store->GetConfigValue(ConfigKeys::VMFileVariableRule));
    for (const auto& [id, entry] : store->GetVariables()) {
        const auto* variable = dynamic_cast<const MidVariable*>(entry);
        assert(variable != nullptr);
        const bool ofVm = variable->GetClassId() == ObjectIds::VirtualMachine;
        // Rule 1 keeps the virtual machine's own variables, 2 the others, 3 both and 0 none.
        if (!(rule & (ofVm ? VmVariablesBit : OtherVariablesBit)))
            continue;
        VariableOut row;
        row.variableId = id;
        row.objectId = variable->GetObjectId();
        row.classId = variable->GetClassId();
        row.variableKey = variable->GetKey();
        row.dataType = variable->GetDataType();
        row.defaultValue = variable->GetDefaultValue();
        vmData.variableTable.rows.items.push_back(std::move(row));
    }
}

void LanguageMakeFile::MakeFunctionTable()
{
    for (const auto& [name, overloads] : store->GetFunctions()) {
        for (ICFunction* overload : overloads) {
            const auto* function = dynamic_cast<const CFunction*>(overload);
            assert(function != nullptr);
            // Overloads share a name in the store, but each becomes a row of its own here.
            vmData.functionTable.rows.items.push_back(*function);
        }
    }
}

// With a verbose log this reads the statement list, so MakeFile must have stored it first.
void LanguageMakeFile::BeforeMakeFile()
{
    // Print stores only in a verbose log: spare the rendering.
    if (!Log()->IsVerbose())
        return;
    for (ISyntaxTreeNode* root : *statements)
        Log()->Print(BeforeMakeFileLine(root), 0);
}

std::string LanguageMakeFile::BeforeMakeFileLine(ISyntaxTreeNode* root) const
{
    return ListingLine("BeforeMakeFile:", root, *store, *visitor);
}

}  // namespace LanguageV3
