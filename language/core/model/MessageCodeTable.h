#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One row of the message-code table: the code a message carries and its
// description (GBK).
struct MessageCode {
    int32_t msgCode;
    const char* codeDesc;
};

constexpr int MessageCodeCount = 181;

// The rows of the message-code table, named for what their messages report,
// in table order (the row's code in the comment). A report names its row by
// one of these; the log takes the code and description from the row.
namespace MessageRow {

enum : int {
    // Variable table
    EmptyVariableName,  // 3000
    EmptyVariableKey,  // 3001
    BadVariableName,  // 3010
    BadVariableObjectId,  // 3020
    MalformedValueDescription,  // 3030
    ValueDescriptionOutOfType,  // 3031
    DuplicateVariable,  // 3060
    DuplicateVmVariableKey,  // 3061
    DuplicateApplicationVariableKey,  // 3062
    UnknownEventType,  // 3080
    VariableObjectNotFound,  // 3081
    ObjectIdNameMismatch,  // 3082
    UnknownVariableDataType,  // 3083
    DefaultOutOfDescription,  // 3084
    DefaultNotConvertible,  // 3085
    VariableDescriptionTypeMismatch,  // 3086

    // Function table
    EmptyFunctionName,  // 3100
    EmptyFunctionFullName,  // 3101
    EmptyFunctionKey,  // 3102
    BadFunctionName,  // 3110
    BadFunctionFullName,  // 3111
    BadVmFunctionKey,  // 3113
    BadFunctionObjectId,  // 3120
    MalformedParameterDescription,  // 3130
    ParameterDescriptionOutOfType,  // 3131
    DuplicateFunction,  // 3160
    DuplicateVmFunctionKey,  // 3161
    DuplicateApplicationFunctionKey,  // 3162
    BadSynchronizeFlag,  // 3180
    FunctionObjectNotFound,  // 3181
    FunctionClassNotFound,  // 3182
    UnknownFunctionDataType,  // 3183
    UnmatchedFunction,  // 3184
    ParameterDescriptionTypeMismatch,  // 3185

    // Class table
    EmptyClassName,  // 3200
    EmptyAttributeName,  // 3201
    BadClassName,  // 3210
    BadAttributeName,  // 3211
    BadClassId,  // 3220
    DuplicateClassId,  // 3250
    DuplicateClassName,  // 3260
    DuplicateAttributeName,  // 3261
    UnknownTypeName,  // 3280

    // Object table
    EmptyObjectName,  // 3300
    BadObjectName,  // 3310
    BadObjectId,  // 3320
    DuplicateObjectId,  // 3350
    DuplicateObjectName,  // 3360
    ObjectClassNotFound,  // 3380
    ClassIdNotFound,  // 3381

    // Logic statements
    StatementWithoutRow,  // 3400
    NoStatement,  // 3401
    BadLogicNumber,  // 3402
    DuplicateLogicNumber,  // 3403
    EmptyStatement,  // 3404

    // State-machine tables
    BadRowLogicNumber,  // 3520
    BadTableNumber,  // 3521
    BadStatus,  // 3522
    BadNextStatus,  // 3523
    NextStatusMismatch,  // 3524
    DuplicateRowLogicNumber,  // 3580
    MixedTableNumbers,  // 3581
    DuplicateTableNumber,  // 3582
    TableNumbersNotSequence,  // 3583
    RowWithoutStatement,  // 3584
    SeveralInitialStates,  // 3585
    SeveralFinalStates,  // 3586
    FinalStateNotS0,  // 3587
    NoInitialState,  // 3588
    NoFinalState,  // 3589
    InconsistentStateLogic,  // 3590

    // Compile configuration
    UnsupportedEncryption,  // 3700
    MissingEncryptionKey,  // 3701
    BadEncryptionKey,  // 3702
    MissingCompilerSysFileVersion,  // 3703
    BadCompilerSysFileVersion,  // 3704
    MissingCompilerAppFileVersion,  // 3705
    BadCompilerAppFileVersion,  // 3706
    MissingVmSysFileVersion,  // 3707
    BadVmSysFileVersion,  // 3708
    MissingVmAppFileVersion,  // 3709
    BadVmAppFileVersion,  // 3710
    UnsupportedVmType,  // 3711
    UnsupportedStorageFormat,  // 3712
    MissingVmFileType,  // 3713
    UnsupportedVmFileType,  // 3714
    MissingVmAppFileType,  // 3715
    UnsupportedVmAppFileType,  // 3716
    MissingVariableRule,  // 3717
    UnsupportedVariableRule,  // 3718
    BadStatementsPerEventLimit,  // 3719
    BadBytesPerStatementLimit,  // 3720
    BadNodeLimit,  // 3721
    BadFileSizeLimit,  // 3722
    NoConfiguration,  // 3723

    // Statement-object relations and key fields
    BadRelationLogicNumber,  // 3800
    EmptyKey,  // 3900

    // Loading the project
    BadProjectJson,  // 5000
    FunctionPathFailed,  // 5001
    FunctionVariableClash,  // 5002
    UnderivedVariable,  // 5003
    UnderivedFunction,  // 5004
    VariableTypeMismatch,  // 5005
    BadFieldType,  // 5006

    // Lexer
    UnmatchedQuote,  // 5200
    IllegalOperator,  // 5201

    // Syntax
    SyntaxError,  // 5300
    EmptyArgument,  // 5301
    MissingRightParenthesis,  // 5380
    ExtraLeftParenthesis,  // 5381
    OperatorInCondition,  // 5382
    OperatorInResult,  // 5383
    MisplacedOperator,  // 5384
    WrongOperandCount,  // 5385

    // Semantic analysis
    AmbiguousVariable,  // 5410
    ValueOutOfDescription,  // 5411
    UndeclaredVariable,  // 5412
    IncompatibleFunction,  // 5420
    AmbiguousFunction,  // 5421
    WrongReturnType,  // 5422
    BadTimeRange,  // 5430
    BadMonth,  // 5431
    LeapFebruaryDay,  // 5432
    FebruaryDay,  // 5433
    ShortMonthDay,  // 5434
    LongMonthDay,  // 5435
    YearOutOfRange,  // 5436
    StartAfterEnd,  // 5437
    TimeBeyondDay,  // 5438
    DuplicateStateMachineTable,  // 5450
    BadMacro,  // 5451
    AmbiguousMacro,  // 5452
    UnknownRelatedObject,  // 5452
    UnprocessableSequenceCondition,  // 5460
    BadParallel,  // 5470
    TimeoutWithoutPredecessor,  // 5471

    // Operand types
    StringInLogic,  // 5500
    VoidInRelation,  // 5501
    Incomparable,  // 5502
    AssignToNonVariable,  // 5503
    IncompatibleAssignment,  // 5504
    NoConditionOperator,  // 5505

    // Identifiers, conversions, plug-in
    UndeclaredIdentifier,  // 5570
    ConversionFailed,  // 5571
    PluginLoadFailed,  // 5572

    // Configured limits
    TooManyStatementsPerEvent,  // 5600
    StatementTooLong,  // 5601
    TooManyNodes,  // 5602
    FileTooLarge,  // 5603

    // Execution sequences and trigger events
    BadSequence,  // 5620
    AmbiguousSequenceExit,  // 5621
    SequenceTableMismatch,  // 5622
    AmbiguousConditionExit,  // 5623
    StatementAfterExit,  // 5624
    ExitNotToS0,  // 5625
    NoTriggerVariable,  // 5640

    // Packing the tables
    VariableTablePackFailed,  // 5680
    FunctionTablePackFailed,  // 5681
    EventTablePackFailed,  // 5682
    StateMachineInfoPackFailed,  // 5683
    StateMachineTransitionPackFailed,  // 5684
    LogicDataPackFailed,  // 5685
    PlanarTablePackFailed,  // 5686

    // Built-in functions
    UnknownJumpTable,  // 5800
    UnknownJumpStatus,  // 5801
    UnknownJumpLogicNumber,  // 5802
    JumpStatusMismatch,  // 5803
    BadExitValue,  // 5810
    BadDelay,  // 5820
    EmptyDelayActions,  // 5821
    DelayStatementLexFailed,  // 5822
    BadTableCellCall,  // 5830
    TableCellNotFound,  // 5831
    UnknownResetVariable,  // 5840
    ResetValueMismatch,  // 5841

    // Micro-kernel
    UnsupportedMicroKernelAnalyzer,  // 5900
    MicroKernelVmVariable,  // 5901
    MicroKernelVariableKey,  // 5902
    MicroKernelFunctionKey,  // 5903

    // Internal
    InternalError,  // 10000

    // A limit of the compiler itself that a project passes
    CompilerLimit,  // 10001
};

}  // namespace MessageRow

static_assert(MessageRow::CompilerLimit + 1 == MessageCodeCount, "one name per row");

// The index of a message of no row: code -1 and no description.
inline constexpr int NoMessageRow = -1;

// The text of the internal error (row InternalError) of a failure inside
// `where`: "编译器内部错误：" + where + "！", then the detail; without the
// colon and the name when no operation is named.
inline std::string InternalErrorMessage(const std::string& where = "", const std::string& detail = "")
{
    std::string text = "编译器内部错误";
    if (!where.empty())
        text += "：" + where;
    return text + "！" + detail;
}

// Indexed by MessageRow. Rows 131 and 132 share code 5452.
extern const MessageCode MessageCodeTable[MessageCodeCount];

// The rows that carry the code, in table order: none for a code outside the
// table, two for 5452.
std::vector<int> MessageRowsOfCode(int32_t code);
