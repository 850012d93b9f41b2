#pragma once
// The futures and options a trading plug-in offers first: the continuous-month futures' current
// contracts and the index option whose strike is nearest below the underlying's price.

#include <string>
#include <vector>

class CQOSymbolListMgr;

// The strike text the default option is chosen by: the integer part of the underlying's quote
// text with its last two digits dropped ("17234.56" gives "17200", "-50" gives "0").
std::string DefaultStrikeText(const std::string& quote);

// The first id that holds the strike text after its first character; the last id when none
// does; empty without ids.
std::string PickDefaultOption(const std::vector<std::string>& ids, const std::string& strike);

// The four continuous-month futures' contracts (those the pool knows), then the option of the
// options group chosen by the strike of "TXO00.TF"; empty without a list manager.
std::vector<std::string> CollectDefaultTradeSymbols(const CQOSymbolListMgr* lists);
