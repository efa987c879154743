#pragma once

#include <cstdint>
#include <string>

class CandidateObjects;
class Data;
class IToken;

namespace Language {

// Chooses among the candidates of one short name (by their objects, in the
// store's order) the one whose object the word's statement is related to.
// Returns its position, or -1 when the generator must decline: no relation
// entry for the statement, or candidates of several related objects (each
// reported at the word with `messageRow`, the text naming the candidates'
// `kind`, such as "变量", and the related objects that have the name); a
// candidate of an unknown object (internal error); or no candidate related
// at all (nothing reported).
int32_t ChooseRelatedCandidate(Data* store, const IToken* word, CandidateObjects& candidates, int messageRow,
                               const std::string& kind);

}  // namespace Language
