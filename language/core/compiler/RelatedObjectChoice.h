#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Data;
class IToken;

namespace Language {

// Chooses among candidates of one short name (given by their object ids, in
// the store's order) the one whose object the word's statement is related
// to. Returns its index, or -1 when the generator must decline: no relation
// entry for the statement, an object listed twice among the relations, or
// candidates of several related objects (each reported at the word with
// `messageRow`, the text naming the candidates' `kind`, such as "变量", and
// the related objects that have the name); an unknown object id (internal
// error); or no candidate related at all (nothing reported).
int32_t ChooseRelatedCandidate(Data* store, const IToken* word, const std::vector<int32_t>& objectIds, int messageRow,
                               const std::string& kind);

}  // namespace Language
