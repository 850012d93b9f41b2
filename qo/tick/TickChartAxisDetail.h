#pragma once
// The intraday chart's symbol as its axis and scale rules read it: the window's data-access
// operations for a key (so a derived window's own data counts) and the key's attributes and
// price grid.

#include <string>

#include "qo/tick/TickChartAxis.h"
#include "qo/tick/TickChartWnd.h"
#include "qo/tick/TickChartVolume.h"
#include "qoStock/StockKey.h"

struct CTickChartRangeContext;

class CTickChartKeySource : public ITickChartSource {
 public:
  // The range rules' input for a key of the window (null: no key), with the sources it needs.
  static void FillRangeInput(CTickChartWnd& wnd, CStockKey* pKey, CTickChartRangeContext& ctx);

  CTickChartKeySource(CTickChartWnd& wnd, CStockKey* pKey) : m_wnd(wnd), m_pKey(pKey) {}

  int GetTickRecordCount(int kind) const override { return m_wnd.GetTickRecordCount(m_pKey, kind); }
  int32_t GetTickField(int kind, int index, int field) const override {
    return m_wnd.GetTickField(m_pKey, kind, index, field);
  }
  int32_t GetQuoteField(int field) const override { return m_wnd.GetQuoteField(m_pKey, field); }
  int GetSymbolType() const override { return m_pKey->GetSymbolType(); }
  int GetSubType() const override { return m_pKey->GetSubType(); }
  int GetDecimalPt() const override { return m_pKey->GetDecimalPt(); }
  int GetExchID() const override { return m_pKey->GetExchID(); }
  int32_t FindSpread(int32_t price) const override { return m_pKey->FindSpread(price); }
  int32_t CheckUpperPrice(int32_t price) const override { return m_pKey->CheckUpperPrice(price); }
  int32_t FindUpperPrice1(int32_t price) const override { return m_pKey->FindUpperPrice1(price); }
  int32_t FindLowerPrice1(int32_t price) const override { return m_pKey->FindLowerPrice1(price); }
  BOOL FindRefPrice(int /*tickListKind*/, int32_t* pPrice) const override {
    BOOL found = FALSE;
    *pPrice = m_wnd.GetRefPrice(m_pKey, &found);
    return found;
  }
  std::string GetPriceString(int32_t price) const override {
    std::string text;
    m_pKey->GetPriceString(price, text, 0);
    return text;
  }
  std::string GetChangeRatioText(int32_t price, int32_t ref) const override {
    return TickChangeRatioText(*m_pKey, price, ref);
  }

 private:
  CTickChartWnd& m_wnd;
  CStockKey* m_pKey;
};
