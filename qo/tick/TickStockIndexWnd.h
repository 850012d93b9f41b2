#pragma once
// The stock-index module of the Hong Kong module view's header: the index window with a menu on
// its button that picks which of its indices is shown, starting at the first.
//
// UI thread only.

#include "qo/tick/TickIndexWnd.h"

class CTickStockIndexWnd : public CTickIndexWnd {
  DECLARE_DYNCREATE(CTickStockIndexWnd)

 public:
  static constexpr int kFallbackEntry = 19;

  CTickStockIndexWnd() { m_nSelected = 0; }

  void OnSymbolChanged() override;
  // The index menu at the button: the three lists' symbols by name; the chosen one is shown.
  void ShowIndexMenu();

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
