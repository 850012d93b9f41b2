#pragma once
// The price-volume distribution over the price bars (id 3013): the loaded bars' price range
// cut into equal bins, each bar's volume added to the bin of its close, each bin drawn as a
// horizontal bar from the chart's left edge over its price band, with an optional volume or
// share label; the bin of the current price is highlighted. Drawn under the price bars. The
// bar-chart item list and its horizontal renderer serve only this overlay.

#include <string>
#include <utility>
#include <vector>

#include "qo/ta/TAIndicator.h"

// A price bin: [low, high), the last one [low, high].
struct PVBin {
  double low = 0.0;
  double high = 0.0;
  double volume = 0.0;
};

// Bar-chart items in insertion order.
class CBarChartData {
 public:
  void AddItem(std::pair<double, double> range, double value, COLORREF fill, COLORREF edge,
               const std::string& text, COLORREF textColor);
  void Clear();
  bool IsEmpty() const { return m_values.empty(); }
  int GetCount() const { return static_cast<int>(m_values.size()); }
  // An index outside the list throws std::out_of_range.
  std::pair<double, double> GetRange(int i) const;
  double GetValue(int i) const;
  const std::string& GetText(int i) const;
  COLORREF GetFillColor(int i) const;
  COLORREF GetEdgeColor(int i) const;
  COLORREF GetTextColor(int i) const;
  // The largest value that is not the missing value; 0 for an empty list.
  double GetMaxValue() const;

 private:
  std::vector<std::pair<double, double>> m_ranges;
  std::vector<double> m_values;
  std::vector<std::string> m_texts;
  std::vector<COLORREF> m_fills;
  std::vector<COLORREF> m_edges;
  std::vector<COLORREF> m_textColors;
};

// Draws a bar-chart item list in a rectangle; the owner calls Layout, then Render with the same
// rectangle.
class CBarChartRenderer {
 public:
  virtual ~CBarChartRenderer();
  virtual void Layout(CDC* pDC, const CRect& rect, const CBarChartData& data) = 0;
  virtual void DrawBars(CDC* pDC, const CRect& rect, const CBarChartData& data, bool showText) = 0;
  // With the font selected, DrawBars; nothing without a device context or items.
  void Render(CDC* pDC, const CRect& rect, const CBarChartData* pData, CFont* pFont, bool showText);

  const CRect& GetPlotRect() const { return m_plot; }
  const std::vector<int>& GetThicknesses() const { return m_thickness; }
  int GetWidestLabel() const { return m_nWidestLabel; }

 protected:
  CRect m_plot;
  std::vector<int> m_thickness;  // one per item
  int m_nWidestLabel = 0;
};

// Items as horizontal bars: their ranges stacked bottom to top over the plot's height, their
// values as lengths from the plot's left edge.
class CHBarChartRenderer : public CBarChartRenderer {
 public:
  void Layout(CDC* pDC, const CRect& rect, const CBarChartData& data) override;
  void DrawBars(CDC* pDC, const CRect& rect, const CBarChartData& data, bool showText) override;

 private:
  // The label height: twice the height of "9", at most the thinnest inner item, at least 1.
  int LabelHeight(CDC* pDC) const;
};

// p1 number of bins; p2 label: 0 none, 1 volume, 2 share of the total, 3 both.
class CTAInd3013 : public CTAIndicator {
 public:
  using CTAIndicator::CTAIndicator;

  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  // A full calculation while it covers fewer new bars than the whole; else false (the model
  // recalculates in full).
  bool CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                int newCount, int calcKind) override;
  int GetLookback() const override;
  void Draw(const TADrawContext& ctx) override;
  void DrawTitle(CDC* pDC, const CStockAttr* pAttr, IKChartSettings* pFonts, int frequency,
                 int left, int top, int right, int bottom, int row, int decimals, int symbolType,
                 bool underline) override;
  bool IsValidValue(double value, int line) const override;
  void FormatValue(const CStockAttr* pAttr, int frequency, std::string* pOut, double value,
                   int line, int decimals, bool twoDecimals) override;
  COLORREF GetLineColor(int line) const override;
  bool DrawsBeforePrice() const override;
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  int GetShownLineCount() const override;
  int GetDrawKind() const override;

  const std::vector<PVBin>& GetBins() const { return m_bins; }
  // The items Draw hands the renderer for a reference price (valid or not).
  CBarChartData BuildChartData(const CStockAttr* pAttr, double chartHigh, double chartLow,
                               int32_t refPrice) const;

 protected:
  // Highest high and lowest low of the dated bars in [from, to); -1e10 and 1e10 with none.
  static void CalcPriceRange(const TABars& bars, int from, int to, double* pMax, double* pMin);
  double GetBinWidth(double max, double min) const;

  std::vector<PVBin> m_bins;
};
