#include <cstdio>
#include <cstdlib>
#include <string>

#include "qoTrade/Order.h"
#include "toolkit/PropExchange.h"

namespace {

// A price as the layouts write it: the shortest text that reads back the same.
BOOL PX_Price(CXTPPropExchange* pPX, LPCSTR name, double& value) {
  std::string text;
  if (pPX->IsStoring()) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", value);
    text = buf;
    return pPX->ExchangeText(name, text);
  }
  value = 0.0;
  if (!pPX->ExchangeText(name, text) || text.empty()) return TRUE;
  char* end = nullptr;
  const double read = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return FALSE;
  value = read;
  return TRUE;
}

}  // namespace

void COrder::DoPropExchange(CXTPPropExchange* pPX) {
  if (!pPX) return;
  PX_String(pPX, "ID", m_strSymbol, "");
  PX_Int(pPX, "TT", m_nTradeType, NX_TT_NORMAL);
  std::string side(1, static_cast<char>(m_nSide ? m_nSide : NX_SIDE_NONE));
  PX_String(pPX, "BS", side, "N");
  if (pPX->IsLoading()) {
    const char c = side.empty() ? 'N' : side[0];
    m_nSide = c == 'B' || c == 'S' ? c : NX_SIDE_NONE;
  }
  PX_Int(pPX, "Vol", m_nVolume, 0);
  PX_Price(pPX, "Price", m_dPrice);
  PX_Int(pPX, "OT", m_nOrderType, NX_OT_CASH);
  PX_Int(pPX, "PT", m_nPriceType, NX_PT_LIMIT);
  PX_Int(pPX, "DealType", m_nDealType, DEAL_STOCK);
  if (pPX->IsLoading() || !m_strAccountID.empty()) {
    PX_String(pPX, "AccID", m_strAccountID, "");
    PX_Int(pPX, "AccType", m_nAccType, 0);
  }
  // What only some orders carry is written only when they carry it: the account's display
  // text, a time in force other than ROD, the second leg with the legs' sides, and the
  // alternative-basket mark.
  if (pPX->IsLoading() || !m_strAccountText.empty())
    PX_String(pPX, "AccText", m_strAccountText, "");
  if (pPX->IsLoading() || m_nCond != NX_COND_ROD) PX_Int(pPX, "TIF", m_nCond, NX_COND_ROD);
  if (pPX->IsLoading() || !m_strLeg2Symbol.empty()) {
    PX_String(pPX, "ID2", m_strLeg2Symbol, "");
    auto legSide = [pPX](LPCSTR name, int& value) {
      std::string text(1, static_cast<char>(value ? value : NX_SIDE_NONE));
      PX_String(pPX, name, text, "N");
      if (pPX->IsLoading()) {
        const char c = text.empty() ? 'N' : text[0];
        value = c == 'B' || c == 'S' ? c : NX_SIDE_NONE;
      }
    };
    legSide("BS1", m_nLeg1Side);
    legSide("BS2", m_nLeg2Side);
  }
  int alt = m_nOrderFlags & ORDER_FLAG_ALT_BASKET;
  if (pPX->IsLoading() || alt) {
    PX_Int(pPX, "Alt", alt, 0);
    if (pPX->IsLoading() && alt) m_nOrderFlags |= ORDER_FLAG_ALT_BASKET;
  }
}
