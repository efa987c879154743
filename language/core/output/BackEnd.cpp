/*
 * Runs the phases in a fixed order over one list of trees: front end, semantic analysis, then
 * optimisation for one file version. The log is the only sign of failure between them, so it is
 * asked after each of the first two phases, and an error there deletes the trees.
 */
#include "output/BackEnd.h"

#include "compiler/Optimizer.h"
#include "compiler/SemanticAnalyzer.h"
#include "compiler/SyntaxTreeNode.h"
#include "model/SharedConstants.h"
#include "output/FrontEnd.h"
#include "store/Data.h"

std::vector<ISyntaxTreeNode*> RunBackEnd(Data* data)
{
    LanguageDebug* log = data->GetLanguageDebug();
    std::vector<ISyntaxTreeNode*> trees = RunFrontEnd(data);
    if (log->HasError()) {
        DeleteNodes(trees);
        return trees;
    }
    {
        // The block ends the analyzer's life before the log is asked and the optimiser starts.
        SemanticAnalyzer analyzer(data);
        log->ReportText("开始语义分析!", DebugLevel);
        analyzer.Analyze(trees);
        log->ReportText("语义分析结束!", DebugLevel);
    }
    if (log->HasError()) {
        DeleteNodes(trees);
        return trees;
    }
    // File version "2.0" gets its statements optimised instead of compiled.
    if (data->GetConfigValue(ConfigKeys::CompilerSysFileVersion) == "2.0") {
        log->ReportText("开始优化代码!", DebugLevel);
        Optimizer optimizer(data);
        optimizer.Optimize(trees);
    }
    return trees;
}
