#pragma once

class BasicObject;
class ISyntaxTreeNode;

// Whether the named object is a constant (a variable row of objectId -3).
bool IsNamedConstant(const BasicObject* object);

// Makes the node the constant's literal, as if the user had written it in
// place of the name: its text, the kind of a constant and the type that text
// has. The lexed text keeps the name.
void PutConstantInPlace(ISyntaxTreeNode* node, const BasicObject& constant);
