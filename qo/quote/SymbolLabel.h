#pragma once
// A symbol's display texts and own colour, and the named info items of the symbol key library.
// The unit labels of a symbol type are GetSymbolTypeText and GetSymbolTypeTextByValue
// (qo/base/ValueFormat.h).

#include <string>
#include <vector>

#include "win/Types.h"

class CColorScheme;
class CFontRef;
class CStockAttr;
class CStockKey;
class CWnd;

// The tick series kind of a symbol type: 1 for types 1, 6, 9, 12, 13, 16; 5 for 2, 3, 4, 11,
// 15; 0 for the others and without attributes.
int GetSymbolTickKind(const CStockAttr* pAttr);
// TRUE for the traded types 1 to 4, 6, 9, 11 to 13, 15 and 16.
BOOL IsTradedSymbolType(const CStockAttr* pAttr);

// The symbol's name (field 2 through the hub with the qualifier); the id when the hub does not
// know it. bWithCode: "name(code)" with the hub's display code, "code(code)" for an empty name,
// empty when both are.
void GetSymbolDisplayName(std::string& out, const std::string& symbolId,
                          const std::string& qualifier, BOOL bWithCode);
// The symbol's colour: slot 25 unless its market is authorised with a colour of its own.
COLORREF GetSymbolColor(std::string symbolId, const CColorScheme* pScheme);
// The colour of the symbol's kind (query 172, kinds 1 to 6: slots 389, 392, 410, 413, 416 and
// 419 plus the scheme style; slot 24 for another answer); 0 without a scheme.
COLORREF GetSymbolKindColor(const CColorScheme* pScheme, const std::string& symbolId);
// The colour of the symbol's market (field 172) from the user's market colour list, three per
// market; the scheme's symbol colour when the list or the market has none.
COLORREF GetMarketSymbolColor(std::string symbolId, const CColorScheme* pScheme);
// ">>", or empty when the window has no main frame or that frame is in display mode 2.
void GetExpandMark(std::string& out, CWnd* pWnd);
// The text font of the default face at the largest size; null when the cache has none.
CFontRef* GetLargestDefaultFont();

// Info items of kinds 8, 10, 11 and 24 (text 2 the key, text 3 the name, text 0 a prefix). The
// item whose key is keyText: kind 8 prefix and name, others the name ("Undefined" for an item
// without one); empty when no item has that key; keyText itself for other kinds or a kind
// without items.
void GetInfoItemName(std::string& out, const std::string& keyText, int nKind);
// The key of the first item of the kind; empty for other kinds or none.
void GetFirstInfoItemName(std::string& out, int nKind);
void GetInfoItemName8(std::string& out, const std::string& keyText);
void GetFirstInfoItemName8(std::string& out);
// Whether the login information grants right 8 (item 28 of the kind reads 68) or 9 (69).
BOOL IsLoginRightSet(int nKind);
// Appends the distinct comma-separated pieces of the key's extended attribute "V1" of set 12,
// in first-seen order; nothing for a null key or list.
void GetExtAttrList(const CStockKey* pKey, std::vector<std::string>* pOut);
