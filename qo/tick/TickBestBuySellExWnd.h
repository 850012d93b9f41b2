#pragma once
// The ten-level best bid/ask window of the tick pane: the best bid/ask window with, for symbols
// whose exchange serves ten levels and whose login holds the right to them, the ten levels of
// each side as a one-column ladder (asks from the tenth down, then bids from the first) or as
// two columns side by side, switched by the toggle button in the bottom-right corner and kept
// as "BestBuySellQdtType". Markers in each side's rows show where its header price lies among
// the ten levels, or beyond them. Other symbols show as in the best bid/ask window.

#include <memory>
#include <string>

#include "qo/tick/TickBestBuySellWnd.h"

class CFlatScrollbar;
class CQOTwoStateBtn;

class CTickBestBuySellExWnd : public CTickBestBuySellWnd {
  DECLARE_DYNCREATE(CTickBestBuySellExWnd)

 public:
  static constexpr UINT kScrollBarId = 7600;
  static constexpr UINT kToggleId = 8987;

  CTickBestBuySellExWnd();
  ~CTickBestBuySellExWnd() override;

  int GetLayoutMode() const { return m_nLayoutMode; }
  const CRect& GetTableRect() const { return m_tableRect; }
  CFlatScrollbar* GetScrollBar() const { return m_pScrollBar.get(); }
  CQOTwoStateBtn* GetToggle() const { return m_pToggle.get(); }

  // ---- Tick-child protocol ----
  void OnSymbolChanged() override;
  void OnFontChanged() override;
  void OnColorChanged() override;
  using CTickBestBuySellWnd::OnActivate;
  void OnActivate(BOOL bShown) override;
  void FillBackground(CDC* pDC, int nOffset) override;

  // ---- Of the best bid/ask window ----
  int DrawTable(CDC* pDC, const CRect& table, const CRect& clip) override;
  void DrawLabelCell(CDC* pDC, CRect cell, const CRect& table, int nId, int nShiftMode,
                     int nAlign, BOOL bStateShift) override;
  void DrawValueCell(CDC* pDC, CRect cell, const CRect& table, int nField, int nAlign) override;
  BOOL GetTableLayout(CStockKey* pKey, int* pLayout) override;
  std::string GetLabelText(int nId) override;
  int GetFieldText(int nField, std::string* pText) override;

  // ---- Own operations ----
  virtual void DrawLadder(CDC* pDC, const CRect& table, CStockKey* pKey);
  virtual void DrawSideBySide(CDC* pDC, const CRect& table, CStockKey* pKey);
  virtual void MeasureDepthWidths();

  // The toggle button's command: the layout flips between the ladder and side by side.
  void OnToggleDepthLayout();
  // The row height of the ten-level rows: 0 outside a tick pane.
  int CalcDepthRowHeight(CDC* pDC);

 protected:
  // The ten-level window colours a market-price order's price as any other price.
  BOOL MarketPriceHasOwnColour() const override { return FALSE; }
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // The stock key's layout, 3 counted as 4 in the side-by-side mode.
  int EffectiveLayout();
  void ApplyDepthLayout();
  void RelayoutDepth();
  void CalcTableRect();
  int CalcTitleHeight();
  CRect GetScrollBarRect(const CRect& table);
  void UpdateDepthScrollBar();
  void LoadDepthLayout();
  void SaveDepthLayout(int nMode);
  int CalcColumnGap(const CRect& row);
  void DrawDepthRow(CDC* pDC, const CRect& row, int nId);
  void DrawHeaderBand(CDC* pDC, CRect row, int nWiden, BOOL bBottomLine);
  void DrawSideMarkers(CDC* pDC, CRect row, int nSide);
  void DrawMarker(CDC* pDC, const CRect& box, int nShape, int nSide);
  // The table T of both layouts, scrolled; *pTop the unscrolled top.
  CRect DepthTable(const CRect& table, int* pTop, int* pRowHeight);
  void Line(CDC* pDC, int x1, int y1, int x2, int y2);

  std::unique_ptr<CFlatScrollbar> m_pScrollBar;
  int m_nLayoutMode = 3;
  std::unique_ptr<CQOTwoStateBtn> m_pToggle;
  int m_nLabelWidth = 0;
  int m_nPriceWidth = 0;
  int m_nVolumeWidth = 0;
  CRect m_tableRect;
};
