/*
 * Adapts the third-generation bar to two earlier kinds of host, leaving controls, accounts and
 * order filling to CQuickBarBase3. The concrete classes supply a market kind and, for futures, a
 * starting symbol; the stock bar also replaces the account filter and the symbol look-up.
 * GetTabData and SetTabData must agree on which value sits in which field, since a host saves a
 * tab with one and restores it with the other.
 */
#include "qoTrade/QuickBar.h"

#include "qoTrade/TradeTypes.h"
#include "win/TextUtil.h"

IMPLEMENT_DYNAMIC(CQuickBarBase, CQuickBarBase3)
IMPLEMENT_DYNCREATE(CQTBarFut, CQuickBarBase)
IMPLEMENT_DYNCREATE(CQTBarOpt, CQuickBarBase)
IMPLEMENT_DYNAMIC(CQuickBarBase2, CQuickBarBase3)
IMPLEMENT_DYNCREATE(CQTBarStock2, CQuickBarBase2)
IMPLEMENT_DYNCREATE(CQTBarFuture2, CQuickBarBase2)
IMPLEMENT_DYNCREATE(CQTBarOption2, CQuickBarBase2)

namespace {
// The product a futures bar starts with: the index future's near month.
constexpr char kQbNearFuture12[] = "TX";
}  // namespace

BOOL CQuickBarBase::GetSymbol(std::string& symbolId, std::string& name) const {
  int kind = 0;
  if (!CQuickBarBase3::GetSymbol(symbolId, kind)) return FALSE;
  name = GetSymbolName();
  return TRUE;
}

int CQTBarFut::GetMarketKind() const { return DEAL_FUTURE; }
std::string CQTBarFut::GetDefaultSymbol() const { return kQbNearFuture12; }
int CQTBarOpt::GetMarketKind() const { return DEAL_OPTION; }

void CQuickBarBase2::GetTabData(TabData* pData) const {
  if (!pData) return;
  pData->nKind = GetMarketKind();
  int kind = 0;
  std::string id;
  // Without a symbol the tab's strsymbol and strName keep what they held, while kind, values and
  // account are still written.
  if (CQuickBarBase3::GetSymbol(id, kind)) {
    pData->strSymbol = id;
    pData->strName = GetSymbolName();
  }
  int quantity = 0, offset = 0, cond = 0;
  GetOrderValues(quantity, offset, cond);
  pData->i1 = quantity;
  pData->i3 = offset;
  pData->i4 = cond;
  pData->i5 = GetAccountIndex();
}

// Fields at their defaults (empty symbol, i1 0, i5 -1) leave the bar's own setting alone; nKind
// and strName are not read.
void CQuickBarBase2::SetTabData(const TabData* pData) {
  if (!pData) return;
  if (!pData->strSymbol.empty()) SetSymbol(pData->strSymbol);
  if (pData->i1 > 0) SetOrderValues(pData->i1, pData->i3, pData->i4);
  if (pData->i5 >= 0) SetAccountIndex(pData->i5);
}

int CQTBarStock2::GetMarketKind() const { return DEAL_STOCK; }

bool CQTBarStock2::OffersAccount(const NXP_ACCOUNT_RECORD& account) const {
  return account.nAccType == QOV_ACC_STOCK;
}

// Bypasses ResolveQuickBarSymbol: the trimmed text itself becomes the id, and the outputs change
// only on success.
BOOL CQTBarStock2::LookUpSymbol(std::string& id, int& kind, std::string& name) {
  const std::string typed = win::Trim(id);
  std::string found;
  if (typed.empty() || !GetLookup() || !GetLookup()(typed, found)) return FALSE;
  id = typed;
  kind = DEAL_STOCK;
  name = found;
  return TRUE;
}

int CQTBarFuture2::GetMarketKind() const { return DEAL_FUTURE; }
std::string CQTBarFuture2::GetDefaultSymbol() const { return kQbNearFuture12; }
int CQTBarOption2::GetMarketKind() const { return DEAL_OPTION; }
