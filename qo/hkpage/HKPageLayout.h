#pragma once
// The pure arithmetic of the Hong Kong page and its module view: where the ten modules go,
// the text that keeps the tab containers' shown tabs with the navigation history, and the
// parts of a module document's address (module://16?<symbol>[;PG,<symbol>][|<list>]...).

#include <array>
#include <map>
#include <string>

#include "win/Geometry.h"

namespace hkpage {

constexpr int kModuleCount = 10;
// The slots that hold the two tab containers.
constexpr int kFirstTabSlot = 5;
constexpr int kSecondTabSlot = 8;

// The module rectangles of a page W x Hc whose larger font line is H pixels high.
std::array<CRect, kModuleCount> CalcModuleRects(int W, int Hc, int H);

// "n;" then "slot,tab#" per entry.
std::string FormatTabState(const std::map<int, int>& tabs);
// Reads a view state text into tabs (cleared first). FALSE for an empty text, one without
// ";", an entry without "," or when fewer than n entries end with "#"; n <= 0 is TRUE.
bool ParseTabState(const std::string& text, std::map<int, int>* tabs);

// The option of an address made from a tick pane: the view hands its symbol changes to the
// document. It is no part of the symbol or the list id.
constexpr char kSetSymbolToDoc[] = ";SetSymbolToDoc";
std::string WithoutSymbolOption(const std::string& text);

// The symbol of a document address's query: the text before ";PG," (the whole query without
// one), or the text after it when nothing stands before it; up to the first "|".
std::string QuerySymbol(const std::string& query);
// The query's text after ";PG," when it holds one, up to its first "|".
std::string QuerySymbolAfterPG(const std::string& query);
// The list id of a whole address: after ";PG," when present, the text after the next "|";
// empty when "|" is missing or last.
std::string AddressListID(const std::string& address);
// Every occurrence of from in text replaced by to (nothing when from is empty).
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to);

// Symbol type 16 with sub type 2, 201, 203 or 204: a symbol the page can show.
bool IsHKModuleSymbol(int nType, int nSubType);

}  // namespace hkpage
