#pragma once
// A quote strip stand-in for the mini quote windows' tests: it answers the tick-pane interface
// with the key, settings and colours the test holds and the strip's own interface, and sits in
// a mini quote window stand-in that keeps a copy of every order handed to it (1335, -11).

#include <memory>
#include <vector>

#include "qo/quicktrade/MiniQuoteHost.h"
#include "qo/quicktrade/MiniTradeRules.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeTypes.h"
#include "tests/qo/tick/TickTestPane.h"

class CMiniQuoteTestTarget : public CWnd {
 public:
  std::vector<COrder> m_orders;
  std::vector<WPARAM> m_codes;

 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message == QOT_ORDER_EVENT) {
      m_codes.push_back(wParam);
      if (lParam) m_orders.push_back(*reinterpret_cast<const COrder*>(lParam));
      *pResult = 1;
      return TRUE;
    }
    return CWnd::OnMessage(message, wParam, lParam, pResult);
  }
};

class CMiniQuoteTestStrip : public tick_test::CTestTickPane, public IMiniQuoteHost {
 public:
  CWnd* GetMiniQuoteWnd() override { return this; }
  CColorScheme* GetMiniQuoteColorTable() override { return m_pStripColors; }
  CStockKey* GetMiniQuoteKey() override { return GetStockKey(); }
  CTickModeData* GetMiniQuoteModeData() override { return GetTickModeData(); }
  CDC* GetMiniQuoteBufferDC(int cx, int cy, int nFlag) override {
    return GetPaneBufferDC(cx, cy, nFlag);
  }

  // The mini quote window first, the strip filling it.
  BOOL CreateTop(int cx, int cy) {
    if (!m_target.CreateEx(0, nullptr, "mini quote", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                           CRect(0, 0, cx, cy), nullptr, 0))
      return FALSE;
    return CreateEx(0, nullptr, "strip", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                    CRect(0, 0, cx, cy), &m_target, 1009);
  }
  ~CMiniQuoteTestStrip() override {
    if (GetSafeHwnd()) DestroyWindow();
    if (m_target.GetSafeHwnd()) m_target.DestroyWindow();
  }

  CMiniQuoteTestTarget m_target;
  CColorScheme* m_pStripColors = nullptr;
};
