#pragma once
// CBenchMarkWnd: the tick pane's benchmark window (child kind 26). It shows the day of the
// page's benchmark symbol (the first entry of the current benchmark list, else "TSE.TW"): its
// name as a link-like title, a quote table, a market statistics table for a market index
// and an intraday price line over the sessions (or by tick), with time and price labels. The
// pane's own symbol is not drawn. It keeps its own key of the benchmark, made when shown and
// let go when hidden. The scale arithmetic is BenchMarkScale.h; drawing and the pointer are in
// BenchMarkPaint.cpp.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qo/ranking/BenchMarkScale.h"
#include "qo/tick/TickChildWnd.h"
#include "win/ToolTips.h"

class CBenchMarkWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CBenchMarkWnd)

 public:
  static constexpr int kTickList = 1;
  static constexpr int kChartTime = 2;
  static constexpr int kChartTick = 3;
  static constexpr int kYLabelRatio = 2;
  static constexpr const char* kDefaultBenchmark = "TSE.TW";

  // Makes a key of a symbol id the window subscribes (the market-data hub's by default).
  using KeyMaker = std::function<CStockKey*(const std::string& id)>;

  CBenchMarkWnd();
  ~CBenchMarkWnd() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

  // ---- Tick-child protocol ----
  void OnDraw(CDC* pDC) override;
  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  void OnFontChanged() override;
  void OnActivate(BOOL bShown) override;
  void OnDataReload() override;
  BOOL IsMouseOver() override;
  void FillBackground(CDC* pDC, int nOffsetFactor) override;
  void Activate(BOOL bShown) override { OnActivate(bShown); }
  void OnPaneCommand(int nCommand) override {
    if (nCommand == kRefreshScaleCommand) RefreshScale();
  }

  // The pane's call after it changed the y-scale value or applied changed tick settings.
  void RefreshScale();

  // ---- Scale (for the drawing and for tests) ----
  int TimeToX(const RECT& area, int t) const;
  int TickToX(const RECT& area, int nIndex) const;
  // The y of a price on the chart's scale (linear, split or percent); FALSE when the split
  // cannot be made.
  BOOL PriceToY(const RECT& chart, int32_t price, int* pY) const;
  // Field 6, else the first valid tick price; 0 for none.
  int32_t GetReferencePrice() const;
  benchmark::Centring GetCentring() const;

  CStockKey* GetBenchmarkKey() const { return m_pBenchmarkKey.get(); }
  // The benchmark's symbol type as the tables number it (0 without a key): the engine's futures
  // and options are the tables' 6 and 9, a symbol the symbol table files as an index (kind 4 of
  // query 172) the market index 2, as the feed numbers its indexes 7.
  int GetSymbolKind() const { return m_nSymbolKind; }
  // The market statistics table is a market index's.
  BOOL HasMarketStats() const {
    return m_nSymbolKind == benchmark::kSymbolTypeMarket ? TRUE : FALSE;
  }
  BOOL IsTickAxis() const { return m_bTickAxis; }
  const std::array<int, 2>& GetSessionStart() const { return m_SessionStart; }
  const std::array<int, 2>& GetSessionEnd() const { return m_SessionEnd; }
  int GetFirstTick() const { return m_nFirstTick; }
  int GetTickStep() const { return m_nTickStep; }
  const std::vector<unsigned>& GetTickTimes() const { return m_TickTimes; }
  benchmark::PriceRange GetRange() const { return {m_nRangeHigh, m_nRangeLow}; }
  const std::array<int32_t, benchmark::kGridLevelCount>& GetGridLevels() const {
    return m_GridLevels;
  }
  int GetLabelWidth() const { return m_nLabelWidth; }
  const CRect& GetTitleRect() const { return m_TitleRect; }
  BOOL IsTitleHover() const { return m_bTitleHover; }
  void SetKeyMaker(KeyMaker maker) { m_keyMaker = std::move(maker); }

  // The chart layout below the tables: price-label column, chart and time-label row. FALSE when
  // it fails; an empty label row when the chart is too small to draw.
  struct ChartRects {
    CRect label, chart, timeRow;
  };
  BOOL CalcChartRects(CDC* pDC, const CRect& area, ChartRects* pOut) const;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnMouseLeave() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  // ---- Symbol, axis and scale (BenchMarkWnd.cpp) ----
  void ResolveBenchmarkKey();
  void ChooseAxis();
  void CalcSessions();
  // The first tick and the tick times of the tick axis; TRUE when the first tick changed.
  BOOL CalcFirstTick();
  void TrimAndCollectTicks();
  // TRUE when the range changed.
  BOOL CalcRange();
  void CalcGridLevels();
  void CalcLabelWidth();
  void Relayout();
  void ClearScale();
  void FullUpdate();
  // The chart width - 1 of the layout over the whole client rectangle; kNoChart when the layout
  // gives no chart rectangle.
  static constexpr int kNoChart = -1000000;
  int ChartWidthForTicks() const;
  benchmark::RangeInput MakeRangeInput(const benchmark::IPriceGrid* pGrid) const;
  benchmark::PriceScale MakeScale(const RECT& chart) const;
  BOOL IsPercentMethod() const;
  BOOL NamesBenchmark(const void* pRecord) const;
  void HandOnInvalid(const CRect& rc);

  // ---- Drawing and pointer (BenchMarkPaint.cpp) ----
  void DrawAll(CDC* pDC, BOOL bScreen);
  void CalcTitleRect(CDC* pDC);
  int DrawTitleLine(CDC* pDC, const CRect& area);
  struct TableColumns;
  TableColumns FitTableColumns(CDC* pDC, int nWidth);
  int DrawQuoteTable(CDC* pDC, const CRect& area, const TableColumns& cols);
  void DrawQuoteField(CDC* pDC, const CRect& cell, int nField, const TableColumns& cols);
  int DrawStatsTable(CDC* pDC, const CRect& area, const TableColumns& cols);
  void DrawChart(CDC* pDC, const CRect& area);
  void DrawTimeLabels(CDC* pDC, const ChartRects& r);
  void DrawTickLabels(CDC* pDC, const ChartRects& r);
  void DrawPriceLabels(CDC* pDC, const ChartRects& r);
  void DrawPriceLabel(CDC* pDC, const CRect& column, int32_t price, int y);
  void DrawPriceLine(CDC* pDC, const CRect& chart);
  std::string GetFieldCaption(int nField) const;
  // The value text of a field; *pValue its numeric value (FIELD_NO_VALUE when missing).
  std::string FormatFieldValue(int nField, double* pValue) const;
  COLORREF FieldValueColor(int nField) const;
  void DrawStatusMark(CDC* pDC, const CRect& box, int32_t price);
  std::string PriceLabelText(int32_t price) const;
  COLORREF Color(int nSlot) const;
  LRESULT OnSetSymbolText(WPARAM wParam);
  BOOL HitsTitle(CPoint point) const;

  CRect m_TitleRect;
  std::unique_ptr<CStockKey> m_pBenchmarkKey;
  int m_nSymbolKind = 0;  // GetSymbolKind, read when the key is made and by ChooseAxis
  BOOL m_bTitleHover = FALSE;
  BOOL m_bTickAxis = FALSE;
  std::array<int, 2> m_SessionStart{-1, -1};
  std::array<int, 2> m_SessionEnd{-1, -1};
  int m_nFirstTick = -1;
  int m_nTickStep = 1;
  std::vector<unsigned> m_TickTimes;
  int32_t m_nRangeHigh = 0;
  int32_t m_nRangeLow = 0;
  std::array<int32_t, benchmark::kGridLevelCount> m_GridLevels{};
  int m_nLabelWidth = 0;
  win::CTipTextBuffer m_TipText;  // the last answers of each kind, read by the tip
  KeyMaker m_keyMaker;
};
