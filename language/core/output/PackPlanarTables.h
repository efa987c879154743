#pragma once

#include <cstdint>
#include <vector>

#include "model/ILanguageDebug.h"
#include "store/PlanarTableMap.h"

// Packs every table of the store's map in name order into `bytes`, with the
// offset of each table that holds cells (a table without cells adds no bytes
// and no offset; BuildPlanarTableMap numbers the tables alike). False after
// message 5686 at the first table that cannot be packed; the tables before it
// stay in the outputs.
bool PackPlanarTables(const PlanarTableMap& tables, ILanguageDebug* log, std::vector<unsigned char>& bytes,
                      std::vector<int32_t>& offsets);
