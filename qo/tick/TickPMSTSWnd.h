#pragma once
// The list of the pre-market simulation window (its mode 1): the time-and-sales list of the
// symbol's simulated ticks (tick set 48) in five columns, time, bid, ask, price and volume, for
// every symbol type. It keeps settings of its own (the page's stay untouched) with the pane's
// fonts, and reaches the pane through the window that holds it.

#include <memory>

#include "qo/tick/TickTSWnd.h"

class CTickModeData;

class CTickPMSTSWnd : public CTickTSWnd {
  DECLARE_DYNCREATE(CTickPMSTSWnd)

 public:
  static constexpr int kSimSubchart = 41;

  CTickPMSTSWnd();
  ~CTickPMSTSWnd() override;

  CWnd* GetParentWnd() const override { return GetParentPane(); }
  void OnFontChanged() override;
  using CTickTSWnd::OnActivate;
  void OnActivate(BOOL bShown) override;
  // The pane of the window that holds this one.
  CWnd* GetParentPane() const override;
  CTickModeData* GetModeData() const override;
  int GetLayoutIndex(int) override { return 0; }
  // Bid and ask: 999999999 shows the market-order text.
  void DrawBidAskCell(CDC* pDC, CFontRef* pDigit, CFontRef* pText, const CRect& cell, int nRow,
                      int nField, int nRight, int nSymbolType) override;
  // A volume of 0 shows the no-price text; others the quote format of the field.
  void DrawVolumeCell(CDC* pDC, CFontRef* pDigit, CFontRef* pText, const CRect& cell, int nRow,
                      int nField, int nRight, int nSymbolType) override;

  // The pane's font setting into the own settings.
  void CopyPaneFont();

  // Handlers the holding window hands on.
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override {
    CTickTSWnd::OnVScroll(nSBCode, nPos, pScrollBar);
  }
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override {
    CTickTSWnd::OnKeyDown(nChar, nRepCnt, nFlags);
  }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;

 private:
  // The pane's settings (mode 1 of the page), not this window's.
  CTickModeData* PaneModeData() const;

  std::unique_ptr<CTickModeData> m_pOwnMode;
};
