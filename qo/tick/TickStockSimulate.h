#pragma once
// The simulated-match list of the tick pane (child kind 43): the trial matches of a stock's
// opening and closing calls (tick list 49) in the form of the time-and-sales list, five columns
// (time, bid, ask, trial price, trial volume). Symbols other than stocks get a notice instead.

#include "qo/tick/TickTSWnd.h"

class CTickStockSimulate : public CTickTSWnd {
  DECLARE_DYNCREATE(CTickStockSimulate)

 public:
  static constexpr int kSimTickList = 49;
  static constexpr int kStockType = 1;

  CTickStockSimulate();

  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  void FillBackground(CDC* pDC, int nOffsetFactor) override;
  std::string GetColumnTitle(int nField) override;
  int GetLayoutIndex(int) override { return 0; }
  void DrawList(CDC* pDC, const CRect* pClip) override;

  // Asks the key for tick list 49 when the pane has a key and settings.
  void RequestSimTicks();
  // The background and, centred at the top, the notice that the symbol has no trial matches.
  void DrawNotice(CDC* pDC, const CRect& rect);
};
