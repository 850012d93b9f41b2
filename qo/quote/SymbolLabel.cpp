#include "qo/quote/SymbolLabel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "QOVObj/QOVObj.h"
#include "feed/Fields.h"
#include "qo/base/AppWnd.h"
#include "qo/base/FontSizes.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/StockMgrLink.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/quote/QuoteKeyReader.h"
#include "qoStock/StockKey.h"
#include "win/TextUtil.h"

namespace {

// The login information item that holds the user's rights by kind.
constexpr int kLoginRightItem = 28;
// Slot of a symbol whose market has no colour of its own.
constexpr int kSlotPlainSymbol = 25;

bool IsInfoKind(int nKind) { return nKind == 8 || nKind == 10 || nKind == 11 || nKind == 24; }

IStockMgrService* SymbolService() { return g_pStockMgr ? g_pStockMgr->GetService() : nullptr; }

}  // namespace

int GetSymbolTickKind(const CStockAttr* pAttr) {
  if (!pAttr) return 0;
  switch (pAttr->GetSymbolType()) {
    case 1:
    case 6:
    case 9:
    case 12:
    case 13:
    case 16:
      return 1;
    case 2:
    case 3:
    case 4:
    case 11:
    case 15:
      return 5;
    default:
      return 0;
  }
}

BOOL IsTradedSymbolType(const CStockAttr* pAttr) {
  if (!pAttr) return FALSE;
  const int t = pAttr->GetSymbolType();
  return (t >= 1 && t <= 4) || t == 6 || t == 9 || (t >= 11 && t <= 13) || t == 15 || t == 16;
}

void GetSymbolDisplayName(std::string& out, const std::string& symbolId,
                          const std::string& qualifier, BOOL bWithCode) {
  IStockMgrService* service = SymbolService();
  std::string name;
  if (!service || !service->LookUpSymbolGetString(2, symbolId, qualifier, name)) {
    out = symbolId;
    return;
  }
  if (!bWithCode) {
    out = name;
    return;
  }
  const std::string code = service->HandleDefaultExchangeSymbol(symbolId);
  if (!name.empty())
    out = name + "(" + code + ")";
  else if (!code.empty())
    out = code + "(" + code + ")";
  else
    out.clear();
}

COLORREF GetSymbolColor(std::string symbolId, const CColorScheme* pScheme) {
  if (!pScheme) return 0;
  IStockMgrService* service = SymbolService();
  int hasColor = 0;
  if (service) service->GetSymbolExchAuth(symbolId, &hasColor);
  if (!hasColor) return pScheme->GetColor(kSlotPlainSymbol);
  return GetMarketSymbolColor(symbolId, pScheme);
}

COLORREF GetSymbolKindColor(const CColorScheme* pScheme, const std::string& symbolId) {
  return pScheme ? pScheme->GetSymbolCategoryColor(symbolId) : 0;
}

COLORREF GetMarketSymbolColor(std::string symbolId, const CColorScheme* pScheme) {
  if (!pScheme) return 0;
  const std::vector<UINT>& colors = pScheme->GetSymbolColorList();
  long market = 0;
  IStockMgrLink* hub = GetStockMgrLink();
  if (colors.empty() || !hub ||
      !hub->LookUpSymbolValue(SYMQ_CATEGORY, symbolId, std::string(), market) || market <= 0)
    return pScheme->GetSymbolCategoryColor(symbolId);
  int entry = -1;
  const size_t index = pScheme->FindCategoryIndex(static_cast<int>(market), entry)
                           ? static_cast<size_t>(entry) * 3 + pScheme->GetStyle()
                           : 0;
  return index < colors.size() ? colors[index] : pScheme->GetSymbolCategoryColor(symbolId);
}

void GetExpandMark(std::string& out, CWnd* pWnd) {
  out.clear();
  auto* frame = dynamic_cast<CMainFrameHost*>(GetOwnerMainFrame(pWnd));
  if (frame && !frame->IsDisplayMode2()) out = ">>";
}

CFontRef* GetLargestDefaultFont() {
  CFontMgr2* mgr = GetFontMgr2();
  CFontRef* font = nullptr;
  if (!mgr || !mgr->GetFont(GetLargestFontSize(), &font)) return nullptr;
  return font;
}

void GetInfoItemName(std::string& out, const std::string& keyText, int nKind) {
  const StockInfoArray* items = IsInfoKind(nKind) ? CStockKey::GetInfoArray(nKind) : nullptr;
  if (!items) {
    out = keyText;
    return;
  }
  out.clear();
  for (const StockInfoRecord& item : *items) {
    if (item.size() < 3 || item[2] != keyText) continue;
    const std::string name = item.size() < 4 ? std::string("Undefined") : item[3];
    out = nKind == 8 ? item[0] + name : name;
    return;
  }
}

void GetFirstInfoItemName(std::string& out, int nKind) {
  out.clear();
  const StockInfoArray* items = IsInfoKind(nKind) ? CStockKey::GetInfoArray(nKind) : nullptr;
  if (items && !items->empty() && items->front().size() > 2) out = items->front()[2];
}

void GetInfoItemName8(std::string& out, const std::string& keyText) {
  GetInfoItemName(out, keyText, 8);
}

void GetFirstInfoItemName8(std::string& out) { GetFirstInfoItemName(out, 8); }

BOOL IsLoginRightSet(int nKind) {
  if (nKind != 8 && nKind != 9) return FALSE;
  char key[16];
  std::snprintf(key, sizeof key, "%d", nKind);
  char buffer[16] = {};
  if (!QOVGetLoginInfo(kLoginRightItem, buffer, 15, key) || buffer[0] == '\0') return FALSE;
  const int right = std::atoi(buffer);
  return (nKind == 8 && right == 68) || (nKind == 9 && right == 69);
}

void GetExtAttrList(const CStockKey* pKey, std::vector<std::string>* pOut) {
  if (!pKey || !pOut) return;
  const std::string text = GetQuoteKeyReader()->GetExtAttr(pKey, 12, "V1");
  // Pieces are compared whole: "b" is new after "ab".
  std::vector<std::string> taken;
  for (const std::string& piece : win::Split(text, ',', win::SplitEmpty::Drop)) {
    if (std::find(taken.begin(), taken.end(), piece) != taken.end()) continue;
    taken.push_back(piece);
    pOut->push_back(piece);
  }
}
