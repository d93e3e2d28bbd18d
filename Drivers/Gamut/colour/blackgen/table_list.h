#pragma once
// The "256 integers" values of profiles (curves and black generation tables):
// 256 numbers separated by commas, each kept in one byte (its low eight bits).
#include <string>
#include <string_view>

#include "Drivers/Gamut/colour/blackgen/blackgen_state.h"

namespace kv::gamut {

enum class TableListResult {
  Unused,     // not exactly 256 entries: the table keeps its default
  Table,      // 256 numbers: out holds them
  NotANumber  // 256 entries, one of them not a number: out is the identity
};

// Entry i = i.
Table256 IdentityTable();

TableListResult ParseTableList(std::string_view text, Table256 &out);
// "0,1,2,...,255" form of a table, as profiles store it.
std::string FormatTableList(const Table256 &table);

}  // namespace kv::gamut
