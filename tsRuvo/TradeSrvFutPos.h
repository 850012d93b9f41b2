#pragma once
// What the futures and options position, fill and account pages share: the row reading with an
// optional row order, the order of open positions (also the combined trade query's), and the
// fill item made from a fill row.

#include <memory>
#include <string>

#include "tsRuvo/TradeSrvParseSink.h"
#include "tsRuvo/TradeSrvRowCompare.h"

class CFutFillItem;
class CTradeSrvAnswerParser;
class CTradeSrvResult;

namespace pugi {
class xml_node;
}

namespace tsfutpos {

// Reads the rows of "/Result/Data" in record mode into the result's records text, the result
// reachable from the row handlers; with a comparator sorted in the direction (1 ascending, -1
// descending). 0 when the reading fails.
int ReadRows(const pugi::xml_node& resultNode, CTradeSrvResult* result,
             const TradeSrvAnswerEntry* table, ITradeSrvParseSink* sink,
             const TradeSrvAnswerEntry* detailTable, ITradeSrvRowCompare* compare, int direction);

// Open positions: product types 0 and 3 before 1 and 2 (0 where the first row is of another
// type), then by "CommID" in byte order, then, with withSums, the larger "TDate" + "OMID" first
// (equal when either sum is 0). -1, 0 or 1.
int CompareOpenPositions(const pugi::xml_node& a, const pugi::xml_node& b, bool withSums);

// The fill list's row order: "MatchDate" (else "TDate") and "MatchTime", as integers.
int CompareFills(const pugi::xml_node& a, const pugi::xml_node& b);

// The fill item of the fill list's row just read (its fields F0 to F26).
std::unique_ptr<CFutFillItem> MakeFillItem(CTradeSrvAnswerParser* parser);

}  // namespace tsfutpos
