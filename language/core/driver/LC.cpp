#include "driver/LC.h"

#include <exception>
#include <memory>
#include <new>
#include <vector>

#include "compiler/SyntaxTreeNode.h"
#include "driver/BackEnd.h"
#include "driver/OutputFiles.h"
#include "driver/ProjectText.h"
#include "model/GlobalServices.h"
#include "model/OutPut.h"
#include "model/SharedConstants.h"
#include "output/IMakeFile.h"
#include "output/MakeFileEventExce.h"
#include "output/MakeFileMiniCore.h"
#include "output/MakeFileStatusMachine.h"
#include "output/StatementCapacity.h"
#include "store/Data.h"
#include "store/StageLog.h"

namespace {

// The warning of a compile whose file version makes no file; like every
// warning it is kept only when "DebugMessage" is on.
constexpr const char* NoFileOfVersionFormat = "编译器通用文件版本号为{%s}，不生成文件";

// The maker of the file that the store's "VMFileType" asks for.
std::unique_ptr<IMakeFile> NewFileMaker(Data* data)
{
    switch (data->GetVmFileType()) {
    case VmFileTypes::StateMachine:
    case VmFileTypes::StateMachineJson:
        return std::make_unique<LanguageV3::MakeFileStatusMachine>(data);
    case VmFileTypes::EventExecution:
    case VmFileTypes::EventExecutionJson:
        return std::make_unique<LanguageV3::MakeFileEventExce>(data);
    default:
        return std::make_unique<LanguageV3::MakeFileMiniCore>(data);
    }
}

// Packs the compiled statements into `bytes` with the maker of the file
// type; file version "2.0" makes no file.
void PackStatements(Data* data, StatementList& trees, std::vector<unsigned char>& bytes)
{
    LanguageDebug* log = data->GetLanguageDebug();
    log->Print("开始打包", 0);
    if (data->GetConfigValue(ConfigKeys::CompilerSysFileVersion) == OptimizedFileVersion) {
        StageLog(data).ReportText(GlobalCommonMethod->Format(NoFileOfVersionFormat, OptimizedFileVersion),
                                  WarningLevel);
        log->Print("打包失败", 0);
        return;
    }
    NewFileMaker(data)->MakeFile(&trees, bytes);
}

// What message 10000 adds when the compile ran out of memory.
constexpr const char* ExhaustedMemoryDetail = "内存不足，编译无法完成";

bool IsExhaustedMemory(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return true;
    } catch (...) {
        return false;
    }
}

// The result of a compile that ran out of memory: message 10000 alone. It
// is made while memory is there, before the compile.
const std::string& ExhaustedMemoryResult()
{
    static const std::string text = [] {
        Data data;
        // Made before any compile: nothing is shown.
        data.GetLanguageDebug()->SetOutputCallback(nullptr);
        StageLog(&data).Internal("LC::Compile", ExhaustedMemoryDetail);
        OutPut output;
        output.SetLog(data.GetLanguageDebug()->GetMessages());
        return GlobalCodeConvert->AnsiToUtf8(output.ToJsonString());
    }();
    return text;
}

}  // namespace

bool LC::Compile(const std::string& project, std::string& result)
{
    failedOutputFiles = NoOutputFile;
    std::string exhaustedMemory;
    try {
        exhaustedMemory = ExhaustedMemoryResult();
    } catch (...) {
        // Not even the prepared result could be copied: nothing can be said.
        result.clear();
        return false;
    }
    std::unique_ptr<Data> data;
    std::vector<unsigned char> bytes;
    bool succeeded = false;
    try {
        data = LoadProject(project);
        LanguageDebug* log = data->GetLanguageDebug();
        StageLog(data.get())
            .ReportText(GlobalCommonMethod->Format("compiler core version:%s", CoreVersion), MessageLevel);
        if (!log->HasError()) {
            log->Print("数据加载成功", 0);
            if (CheckLoadedStatementCapacity(*data)) {
                StatementList compiled = RunBackEnd(data.get());
                if (!compiled.empty())
                    PackStatements(data.get(), compiled, bytes);
            }
        }
        succeeded = !log->HasError();
        if (succeeded)
            log->Print("编译完成", 0);
    } catch (...) {
        const bool exhausted = IsExhaustedMemory(std::current_exception());
        try {
            if (data == nullptr)
                data = std::make_unique<Data>();
            StageLog(data.get()).Internal("LC::Compile", exhausted ? ExhaustedMemoryDetail : "");
        } catch (...) {
            data.reset();
        }
        succeeded = false;
    }
    if (!succeeded)
        bytes.clear();

    // Without a log, not even the internal error could be reported.
    if (data == nullptr) {
        result.swap(exhaustedMemory);
        return false;
    }
    try {
        OutPut output;
        if (!bytes.empty())
            output.binBase64File = GlobalCommonMethod->Base64EncodeVector(bytes);
        output.SetLog(data->GetLanguageDebug()->GetMessages());
        data.reset();
        result = GlobalCodeConvert->AnsiToUtf8(output.ToJsonString());
        failedOutputFiles = WriteOutputFiles(binFilePath, logFilePath, bytes, output);
    } catch (...) {
        // Only exhausted memory gets here. The result was made beforehand:
        // handing it over takes no memory.
        result.swap(exhaustedMemory);
        return false;
    }
    return succeeded;
}

void LC::SetOutputPaths(const std::string& binFilePath, const std::string& logFilePath)
{
    this->binFilePath = binFilePath;
    this->logFilePath = logFilePath;
}

int LC::FailedOutputFiles() const { return failedOutputFiles; }

ILC* newLC()
{
    try {
        return new LC();
    } catch (...) {
        return nullptr;
    }
}
