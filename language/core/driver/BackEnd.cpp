#include "driver/BackEnd.h"

#include "compiler/Optimizer.h"
#include "compiler/SemanticAnalyzer.h"
#include "compiler/SemanticChecker.h"
#include "compiler/SyntaxTreeNode.h"
#include "compiler/TargetCodeGenerato.h"
#include "driver/FrontEnd.h"
#include "model/SharedConstants.h"
#include "store/Data.h"
#include "store/StageLog.h"

namespace {

// Compiles the trees in order, in place, up to the first that leaves an error
// in the log; that tree, whose code is made only in part, and the trees after
// it are deleted, so that no maker sees a statement half compiled.
void GenerateTargetCode(Data* data, StatementList& trees)
{
    TargetCodeGenerato generator(data);
    for (std::size_t index = 0; index < trees.size(); ++index) {
        generator.Generate(trees[index]);
        if (!data->GetLanguageDebug()->HasError())
            continue;
        trees.Truncate(index);
        return;
    }
}

// Optimises the trees in place; false, reported, when the optimiser fails.
bool Optimize(Data* data, StatementList& trees)
{
    return StageLog(data).Guard("Optimizer::Optimize", [data, &trees] { Optimizer(data).Optimize(trees.Get()); });
}

}  // namespace

StatementList RunBackEnd(Data* data)
{
    const StageLog log(data);
    StatementList trees;
    {
        // The plug-in checks its tables as it loads: their faults come
        // before any statement's, whatever the statements hold.
        SemanticAnalyzer analyzer(data);
        if (log.HasError())
            return {};
        trees = RunFrontEnd(data);
        if (log.HasError())
            return {};
        log.ReportText("开始语义分析!", DebugLevel);
        analyzer.Analyze(trees.Get());
        log.ReportText("语义分析结束!", DebugLevel);
    }
    // The check runs even after the analysis reported an error.
    log.ReportText("开始语义检查!", DebugLevel);
    SemanticChecker(data).Check(trees.Get());
    if (log.HasError()) {
        return {};
    }
    // File version "2.0" gets its statements optimised instead of compiled.
    if (data->GetConfigValue(ConfigKeys::CompilerSysFileVersion) == OptimizedFileVersion) {
        log.ReportText("开始优化代码!", DebugLevel);
        if (!Optimize(data, trees))
            return {};
    } else {
        log.ReportText("开始生成目标代码!", DebugLevel);
        GenerateTargetCode(data, trees);
    }
    return trees;
}
