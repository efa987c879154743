#pragma once

#include <string>
#include <vector>

#include "compiler/SyntaxTreeNode.h"

class Data;

// The front end over the store's statements: pre-compiler, lexer (with the
// macro replacement), parser and syntax check, each announced in the log. One
// tree per statement in statement-number order, then those of the generated
// statements. Empty when a phase left an error in the log. A statement
// without tokens is skipped; a statement that does not parse ends the
// parsing.
StatementList RunFrontEnd(Data* data);

// Checks one statement, {"no": number, "logic": text} in UTF-8, with a store
// of its own. False, with the last error message as CompileMessageInfo JSON
// (UTF-8) in `result`, when an error was reported; `result` is left as it was
// otherwise.
bool SyntaxCheckStatement(const std::string& statement, std::string& result);
