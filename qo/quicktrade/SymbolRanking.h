#pragma once
// The order in which symbol lists of the quick-trade windows and the symbol boxes show matches of
// a typed text: by where the text stands in each symbol's match key (code, exchange and name
// joined), then by the keys themselves. Pure over a symbol table's name look-ups: any thread
// when the table is given (its look-ups are safe there), the UI thread for the hub's.

#include <string>
#include <vector>

class CSymbolTableMgr;

// The match key of a symbol text: for "code.exchange" (the dot after the first character)
// code + exchange + name, or code + exchange when no name is known; any other text itself. The
// names come from the table, or from the market-data hub when it is null.
std::string BuildSymbolMatchKey(const std::string& entry, const CSymbolTableMgr* table = nullptr);

// Symbol ids by the position of the text in each id's match key, letters compared without case
// (-1, first, when it does not occur), ties by the keys without case. One id is copied as it
// is.
void RankSymbolIds(const std::vector<std::string>& ids, std::vector<std::string>& out,
                   const std::string& text, const CSymbolTableMgr* table = nullptr);

// The candidates of a symbol box's drop-down appended to out (after what it holds) by the
// position of the typed text, exactly as typed (case and dots kept; -1, first, when it does not
// occur), in each candidate's match key, ties by the keys compared without case. One candidate is
// appended as it is. 0 for no candidates, else 1.
int SortSymbolMatches(const std::vector<std::string>& candidates, std::vector<std::string>& out,
                      std::string text, const CSymbolTableMgr* table = nullptr);
