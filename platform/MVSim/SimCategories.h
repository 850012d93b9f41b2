#pragma once
// The symbol categories, information kind 6: one "id<TAB>name" line per category, in the order
// the colour dialogs list them. The ids are the values of a symbol's SYMQ_CATEGORY (1 stocks,
// 2 futures, 3 options, 4 indexes, 5 foreign, 6 other).
#include <string>

namespace mvsim {

std::string SymbolCategoryInfoRows();

}  // namespace mvsim
