#include "driver/BackEnd.h"

#include "compiler/Optimizer.h"
#include "compiler/SemanticAnalyzer.h"
#include "compiler/SemanticChecker.h"
#include "compiler/SyntaxTreeNode.h"
#include "compiler/TargetCodeGenerato.h"
#include "model/SharedConstants.h"
#include "driver/FrontEnd.h"
#include "store/Data.h"
#include "store/StageLog.h"

namespace {

// Compiles the trees in order, in place, up to the first that leaves an error
// in the log; that tree, whose code is made only in part, and the trees after
// it are deleted, so that no maker sees a statement half compiled.
void GenerateTargetCode(Data* data, std::vector<ISyntaxTreeNode*>& trees)
{
    TargetCodeGenerato generator(data);
    for (std::size_t index = 0; index < trees.size(); ++index) {
        generator.Generate(trees[index]);
        if (!data->GetLanguageDebug()->HasError())
            continue;
        for (std::size_t rest = index; rest < trees.size(); ++rest)
            delete trees[rest];
        trees.resize(index);
        return;
    }
}

void Optimize(Data* data, std::vector<ISyntaxTreeNode*>& trees)
{
    if (!StageLog(data).Guard("Optimizer::Optimize", [data, &trees] { Optimizer(data).Optimize(trees); }))
        DeleteNodes(trees);
}

} // namespace

std::vector<ISyntaxTreeNode*> RunBackEnd(Data* data)
{
    const StageLog log(data);
    std::vector<ISyntaxTreeNode*> trees = RunFrontEnd(data);
    if (log.HasError()) {
        DeleteNodes(trees);
        return trees;
    }
    {
        SemanticAnalyzer analyzer(data);
        log.ReportText("开始语义分析!", DebugLevel);
        analyzer.Analyze(trees);
        log.ReportText("语义分析结束!", DebugLevel);
    }
    // The check runs even after the analysis reported an error.
    log.ReportText("开始语义检查!", DebugLevel);
    SemanticChecker(data).Check(trees);
    if (log.HasError()) {
        DeleteNodes(trees);
        return trees;
    }
    // File version "2.0" gets its statements optimised instead of compiled.
    if (data->GetConfigValue(ConfigKeys::CompilerSysFileVersion) == OptimizedFileVersion) {
        log.ReportText("开始优化代码!", DebugLevel);
        Optimize(data, trees);
    } else {
        log.ReportText("开始生成目标代码!", DebugLevel);
        GenerateTargetCode(data, trees);
    }
    return trees;
}
