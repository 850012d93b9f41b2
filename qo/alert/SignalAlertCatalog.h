#pragma once
// What the signal settings read of the alert catalogue of the symbol-list manager: the alert
// groups (kind 12), each naming its market, and the alert definitions of a market (kind 21).

#include <string>

class CQOSymbolListMgr;
class CSymbolTableMgr;

namespace signalalert {

inline constexpr int kAlertGroupKind = 12;
inline constexpr int kAlertRecordKind = 21;
inline constexpr int kTaiwanMarket = 1;
inline constexpr int kHongKongMarket = 7;
inline constexpr int kMainlandMarket = 8;

// The hub's list manager and symbol table; null without a hub.
CQOSymbolListMgr* ListMgr();
CSymbolTableMgr* TableMgr();
// Market code of an alert group's display name: 1, 7 or 8 by the market names it holds, else -1.
int MarketOfGroupName(const std::string& name);
// The market suffix shown after an alert's name; empty for codes without one.
std::string MarketSuffix(int nMarket);

}  // namespace signalalert
