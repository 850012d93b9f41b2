#pragma once
// The HTS table of the tick pane ("CTickHTSTableWnd", child kind 39): two views of the pane's
// symbol chosen by two buttons in a 32-pixel band at its top. The depth view (the first) shows
// five levels of both sides with their totals (bars where there is room), a title line and a
// block of order statistics from the newest record of tick list 40, for symbol types 6 and 9
// (TickHTSDepthPaint.cpp). The tick table view is the time-and-sales list on tick list 39 below
// the band: it is CTickTSWnd's table (columns by symbol type, order button, scroll bar). Every
// user can choose it in the tick settings, so it shows its content on any page.

#include <memory>
#include <string>
#include <vector>

#include "feed/Fields.h"
#include "qo/tick/TickTSWnd.h"

class CQOTwoStateBtn;

class CTickHTSTableWnd : public CTickTSWnd {
  DECLARE_DYNCREATE(CTickHTSTableWnd)

 public:
  static constexpr UINT kDepthButtonId = 1101;
  static constexpr UINT kTableButtonId = 1102;
  static constexpr int kTickList = TICK_HT_TRADES;
  static constexpr int kStatsList = TICK_HT_STATS;
  static constexpr int kButtonBand = 32;

  CTickHTSTableWnd();
  ~CTickHTSTableWnd() override;

  // ---- Tick-child protocol ----
  void OnDraw(CDC* pDC) override;
  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  void OnFontChanged() override;
  void OnColorChanged() override;
  using CTickTSWnd::OnActivate;
  void OnActivate(BOOL bShown) override;
  void OnDataReload() override;
  void FillBackground(CDC* pDC, int nOffsetFactor) override;
  void ScrollToTick(int nTickRef) override;
  // Its rows are the block trades of tick list 39 alone: the trade list's corrected and
  // extended-price ticks have no place among them.
  BOOL TakesExPriceTicks(CStockKey*) const override { return FALSE; }
  std::string GetColumnTitle(int nField) override;
  void RecalcLayout(int cx, int cy) override;

  // ---- Own operations ----
  virtual void DrawContent(CDC* pDC, const RECT* pRect);
  virtual void SyncLatestAtTop(BOOL bToggle, BOOL bNotify);
  void OnDepthButton();
  void OnTableButton();
  void SyncViewButtons(int nMode);
  void PlaceViewButtons();
  void LoadTicks();

  // ---- Depth view (TickHTSDepthPaint.cpp) ----
  void DrawDepthView(CDC* pDC, CRect rect);
  // The text of a depth field (levels 397 to 416, totals 106 and 107) and its value.
  std::string FormatDepthValue(int nField, int32_t* pValue) const;

  int GetViewMode() const { return m_nViewMode; }
  CQOTwoStateBtn* GetDepthButton() const { return m_pBtnDepth.get(); }
  CQOTwoStateBtn* GetTableButton() const { return m_pBtnTable.get(); }
  const std::vector<int>& GetDepthWidths() const { return m_aryDepthWidth; }
  const std::vector<int>& GetBarWidths() const { return m_aryBarWidth; }
  const std::vector<int>& GetStatWidths() const { return m_aryStatWidth; }
  // The bar layout was used by the last depth drawing.
  bool IsBarLayout() const { return m_bBarLayout; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void Rebuild();
  void Repaint();
  int DrawDepthGrid(CDC* pDC, const CRect& rect);
  void DrawStatistics(CDC* pDC, const CRect& rect);
  void DrawValueCell(CDC* pDC, const CRect& cell, int nField, int nRight);

  int m_nViewMode = 0;
  bool m_bTableShown = false;
  std::unique_ptr<CQOTwoStateBtn> m_pBtnDepth;
  std::unique_ptr<CQOTwoStateBtn> m_pBtnTable;
  std::vector<int> m_aryDepthWidth;
  std::vector<int> m_aryBarWidth;
  std::vector<int> m_aryStatWidth;
  bool m_bBarLayout = false;
};
