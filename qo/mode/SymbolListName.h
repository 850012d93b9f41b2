#pragma once
// The names the mode sheets show for a symbol list, asked of the symbol-list manager.

#include <string>

class CQOSymbolListMgr;

// The name of the user's default list; empty when there is none.
std::string DefaultSymbolListName(CQOSymbolListMgr* mgr);
// A user or trade list's name, else (and for an unknown type) the default list's; a group or
// special list's group name, where `*pKeep` (when given) tells that the group is unknown and
// the shown name should stay. Empty without a manager.
std::string SymbolListShownName(CQOSymbolListMgr* mgr, int nType, const std::string& id,
                                bool* pKeep);
