#pragma once
// The three layouts of the trade report pane:
// - CTradeReportLayoutOrders (0): the order grid alone under one control row, for a wide, low
//   pane; no splitter.
// - CTradeReportLayoutStacked (1): two control rows, the order grid over a horizontal splitter
//   (4 pixels), the caption band with the match label and the match grid, for a pane docked at
//   the left or right; the splitter's place is the first ratio of the settings' PaneRatio.
// - CTradeReportLayoutSideBySide (2): one control row, the order grid left of a vertical
//   splitter and the match grid right of it, for a pane docked at the top or bottom; the second
//   ratio of PaneRatio.

#include "qo/trade/TradeReportLayout.h"

class CTradeReportLayoutOrders : public CTradeReportLayout {
 public:
  using CTradeReportLayout::CTradeReportLayout;
  void Paint(CDC*) override {}
  void MouseDown(UINT, int, int) override {}
  void MouseMove(UINT, int, int) override {}
  BOOL PreSize() override { return TRUE; }
  BOOL StoreRatio() override { return TRUE; }
  void BuildControlRows() override;
  void Place(const CRect& rect) override;
  int GetIndex() const override { return 0; }

  const CRect& GetTopRect() const { return m_rcTop; }
  const CRect& GetOrderRect() const { return m_rcOrder; }

 private:
  CRect m_rcOrder;
};

// What the two split layouts share: the splitter, its drag and its ratio.
class CTradeReportSplitLayout : public CTradeReportLayout {
 public:
  using CTradeReportLayout::CTradeReportLayout;
  void Paint(CDC* pDC) override;
  void MouseDown(UINT nFlags, int x, int y) override;
  void MouseMove(UINT nFlags, int x, int y) override;

  const CRect& GetTopRect() const { return m_rcTop; }
  const CRect& GetSplitterRect() const { return m_rcSplitter; }
  const CRect& GetOrderRect() const { return m_rcOrder; }
  const CRect& GetMatchRect() const { return m_rcMatch; }
  BOOL IsRatioKnown() const { return m_bRatioKnown; }

 protected:
  // The splitter moved to the mouse point: the grids follow it.
  virtual void DragTo(int x, int y) = 0;
  virtual BOOL IsVertical() const = 0;

  CRect m_rcSplitter;
  CRect m_rcOrder;
  CRect m_rcMatch;
  BOOL m_bRatioKnown = FALSE;
};

class CTradeReportLayoutStacked : public CTradeReportSplitLayout {
 public:
  using CTradeReportSplitLayout::CTradeReportSplitLayout;
  BOOL PreSize() override;
  BOOL StoreRatio() override;
  void BuildControlRows() override;
  void Place(const CRect& rect) override;
  int GetIndex() const override { return 1; }
  const CRect& GetBandRect() const { return m_rcBand; }

 protected:
  int GetTopAreaControl() const override { return 653; }
  void DragTo(int x, int y) override;
  BOOL IsVertical() const override { return FALSE; }

 private:
  // Label 651 at the left of the caption band, centred in it.
  void PlaceMatchLabel(const CRect& rcBand);

  CRect m_rcBand;
};

class CTradeReportLayoutSideBySide : public CTradeReportSplitLayout {
 public:
  using CTradeReportSplitLayout::CTradeReportSplitLayout;
  BOOL PreSize() override;
  BOOL StoreRatio() override;
  void BuildControlRows() override;
  void Place(const CRect& rect) override;
  int GetIndex() const override { return 2; }

 protected:
  void DragTo(int x, int y) override;
  BOOL IsVertical() const override { return TRUE; }
};
