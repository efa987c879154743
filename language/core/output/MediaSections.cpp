/*
 * Answers lookups over the two constexpr section arrays: the rows that one kind of file holds,
 * copied in array order, and the row of a single id, returned by reference into the array.
 */
#include "output/MediaSections.h"

#include <cassert>

namespace {

template <typename Row, std::size_t Count>
std::vector<Row> RowsOf(const Row (&rows)[Count], bool stateMachineFile)
{
    std::vector<Row> held;
    for (const Row& row : rows) {
        if (!row.stateMachineOnly || stateMachineFile)
            held.push_back(row);
    }
    return held;
}

template <typename Row, std::size_t Count>
const Row& RowOf(const Row (&rows)[Count], int id)
{
    for (const Row& row : rows) {
        if (row.id == id)
            return row;
    }
    // In a build with NDEBUG an unknown id falls through to the first row, so callers must pass an
    // id of the array.
    assert(false && "no section of that id");
    return rows[0];
}

}  // namespace

std::vector<TableSection> TableSectionsOf(bool stateMachineFile) { return RowsOf(TableSections, stateMachineFile); }

std::vector<IndexSection> IndexSectionsOf(bool stateMachineFile) { return RowsOf(IndexSections, stateMachineFile); }

const TableSection& TableSectionOf(int id) { return RowOf(TableSections, id); }

const IndexSection& IndexSectionOf(int id) { return RowOf(IndexSections, id); }
