#pragma once

#include <string>

#include "compiler/ISyntaxTreeNode.h"
#include "compiler/SyntaxTreeVistor.h"

class IData;

// A statement's line of a verbose log's listing: the stage, the table name
// and logic number of the statement's row, and its infix text.
std::string ListingLine(const char* stage, ISyntaxTreeNode* root, IData& store, const SyntaxTreeVistor& visitor);
