#pragma once
// The Hong Kong page's broker-queue module: bid brokers on the left half, ask brokers on the
// right, with the spread rows (-1s, +1s...) between price levels, as a grid of broker numbers
// (up to 4 columns and 10 rows per side, names in tool tips) or as a list of number and name.
// A flat bar scrolls the rows; a small button offers the two layouts. The row texts come from
// the queue base window.
//
// UI thread only.

#include <memory>
#include <string>
#include <vector>

#include "qo/tick/TickBATableHKDataWnd.h"
#include "win/ToolTips.h"

class CFlatScrollbar;
class CQOIconButton;

// One drawn grid cell with a broker name, for the tool tips.
struct BrokerTipCell {
  CRect rc;
  int nCell = 0;  // running over both sides in drawing order
  int nSide = 0;
  int nBroker = 0;
  std::string strName;  // at most 259 characters
};

class CTickHKBrokerWnd : public CTickBATableHKDataWnd {
  DECLARE_DYNCREATE(CTickHKBrokerWnd)

 public:
  static constexpr int kMaxRows = 10;
  static constexpr int kMaxCols = 4;
  static constexpr UINT kScrollBarId = 9683;
  static constexpr UINT kButtonId = 8998;
  static constexpr UINT kMenuId = 8646;
  static constexpr UINT kCmdGrid = 8647;
  static constexpr UINT kCmdList = 8648;
  static constexpr UINT kBidHeader = 42155;
  static constexpr UINT kAskHeader = 42156;
  static constexpr int kGridLayout = 1;
  static constexpr int kListLayout = 2;

  CTickHKBrokerWnd();
  ~CTickHKBrokerWnd() override;

  int GetPaneHost() override;
  void OnDraw(CDC* pDC) override;
  void OnSymbolChanged() override;
  void OnFontChanged() override;
  void OnColorChanged() override;
  void OnDataReload() override;
  void FillBackground(CDC* pDC, int nOffsetFactor) override;
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

  // The rows a grid column spans for m rows over rows x cols cells (the list: m).
  static int ColumnSpan(int nMaxRows, int nRows, int nCols, BOOL bGrid);
  // The first row after a scroll code, kept within min .. max - page + 1.
  static int ScrollTarget(UINT nSBCode, int nTrack, int nPos, int nMin, int nMax, int nPage);
  // Whether a row text is a spread row of the side (no tip for those).
  static BOOL IsSpreadText(const std::string& text, int nSide);

  void HeaderRects(CDC* pDC, CRect* pBid, CRect* pAsk);
  void MeasureRows(CDC* pDC);
  void MeasureGridColumns(CDC* pDC);
  void LayoutGridCells(CDC* pDC);
  void LayoutListCells(CDC* pDC);
  BOOL NeedsScrollBar();
  int ColumnSpan() const;
  void UpdateScrollBar();
  void PlaceButton();
  void SetLayout(int nLayout);
  void DrawHeaders(CDC* pDC);
  void DrawGrid(CDC* pDC);
  void DrawList(CDC* pDC);
  // The tip text of a tool id; empty for none.
  std::string TipText(INT_PTR nId) const;

  CRect m_rcBidCells[kMaxRows][kMaxCols];
  CRect m_rcAskCells[kMaxRows][kMaxCols];
  int m_nRows = 0;
  int m_nCols = 0;
  int m_nRowGap = 0;
  std::unique_ptr<CFlatScrollbar> m_scrollBar;
  int m_nScrollPos = 0;
  std::vector<BrokerTipCell> m_arrTipCells;
  std::unique_ptr<CQOIconButton> m_btnLayout;
  CRect m_rcButton;
  int m_nLayout = kListLayout;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void OnLayoutButton();
  void Relayout();
  CFont* SelectModeFont(CDC* pDC, int nIndex);
  int SideRows(int nSide) const;
  void PaintModule(CDC* pDC);
  const std::vector<std::string>& Numbers(int nSide) const {
    return nSide == 0 ? m_bidRowNumbers : m_askRowNumbers;
  }
  const std::vector<std::string>& Names(int nSide) const {
    return nSide == 0 ? m_bidRowNames : m_askRowNames;
  }

  win::CTipTextBuffer m_tipText;  // what the line tip reads
};
