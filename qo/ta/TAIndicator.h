#pragma once
// Base of the built-in indicators: the indicator's identity and parameters, its computed rows
// (one per bar), its value axis and title state, and the virtual operations the chart model
// drives it through. Derived classes override by position, so the order of the virtual
// operations below is fixed; a class adds virtual operations of its own only in itself.

#include <string>
#include <utility>
#include <vector>

#include "qo/formula/ParamSet.h"
#include "qo/formula/TABar.h"
#include "qo/ta/TADrawContext.h"
#include "win/Geometry.h"
#include "win/Types.h"

class CDC;
class CFont;
class CFontRef;
class CStockAttr;
class CStockKey;
class CTADataSeries;
class CTAObj;
class IKChartSettings;
struct QOHistData;

class CTAIndicator {
 public:
  // Keeps its own copy of the parameter set; the owning model is not owned and may be null.
  CTAIndicator(const CTAParamSet& paramSet, CTAObj* pOwner);
  CTAIndicator(const CTAIndicator&) = delete;
  CTAIndicator& operator=(const CTAIndicator&) = delete;

  // ---- virtual operations, in their fixed order ----
  virtual ~CTAIndicator();
  // Full calculation of all rows; the base has no formula (false).
  virtual bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                    int calcKind);
  // The newest rows after PrepareTailRows kept the older ones; the base recalculates in full.
  virtual bool CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                        int newCount, int calcKind);
  virtual void LayoutTitle(CStockKey* pKey, CDC* pDC, IKChartSettings* pFonts, int frequency,
                           int left, int top, int right, int bottom, int row, int decimals,
                           int symbolType, CRect* pUnion, bool fits);
  // Widens *pMax/*pMin (integers) by rows [fromRow, toRow).
  virtual void GetRowRangeInt(int* pMax, int* pMin, int fromRow, int toRow);
  virtual void BuildScaleLabels(const CStockAttr* pAttr, double* pMax, double* pMin, double* pStep,
                                int left, int top, int right, int bottom, int fontHeight,
                                int decimals, int frequency, bool symmetric);
  virtual void GetAuxRange(int* pA, int* pB);
  // Appends the title group(s): four strings each — title, parameter text, colour (the colour
  // value as decimal text), and an empty fourth. Returns the number of groups; 0 for null.
  virtual int AppendTitleItems(std::vector<std::string>* pTexts);
  // Appends four strings per shown line (title, value with unit, colour as decimal text, trend
  // mark) and returns the number of lines; 0 without attr or target.
  virtual int GetInstantTexts(const CStockAttr* pAttr, int row, int decimals, int frequency,
                              std::vector<std::string>* pTexts, bool flag);
  // Bars of history needed: the largest positive parameter.
  virtual int GetLookback() const;
  virtual int GetBackShift() const;
  virtual int GetForwardBars() const;
  // One area: scale labels, grid and the lines or bars of the draw kind.
  virtual void Draw(const TADrawContext& ctx);
  virtual void DrawTitle(CDC* pDC, const CStockAttr* pAttr, IKChartSettings* pFonts, int frequency,
                         int left, int top, int right, int bottom, int row, int decimals,
                         int symbolType, bool underline);
  virtual bool IsValidValue(double value, int line) const;
  virtual bool AllowNegativeScale(std::string* pText) const;
  virtual void GetValueRangeInt(int* pMax, int* pMin, CDC* pDC, int left, int top, int right,
                                int bottom);
  virtual void GetValueRange(double* pMax, double* pMin, CDC* pDC, int left, int top, int right,
                             int bottom);
  virtual void GetHistogramRangeInt(int* pMax, int* pMin, CDC* pDC, int left, int top, int right,
                                    int bottom);
  virtual void GetUnitText(const CStockAttr* pAttr, int frequency, double maxValue, int line,
                           std::string* pOut);
  virtual void FormatValue(const CStockAttr* pAttr, int frequency, std::string* pOut, double value,
                           int line, int decimals, bool twoDecimals);
  virtual void GetIntScaleTicks(int* pCount, std::vector<int>* pTicks, CDC* pDC, int left, int top,
                                int right, int bottom);
  virtual bool LabelEndsChanged() const;
  virtual COLORREF GetLineColor(int line) const;
  // True draws a main-chart overlay before (under) the price bars. The chart window's paint
  // order decides this: such an overlay is a back layer drawn before the bars (the price-volume
  // bins), not a pass drawn over the bars after the sub-charts.
  virtual bool DrawsBeforePrice() const;
  virtual void GetLinesRange(double* pMax, double* pMin);
  virtual void GetLinesRangeInt(int* pMax, int* pMin);
  virtual bool IsLogScale() const;
  virtual std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                                    bool flag);
  virtual int GetShownLineCount() const;
  virtual void GetRange0To100(int a, int b, int c, double* pMax, double* pMin);
  virtual void GetRangeMinus100To100(int a, int b, int c, double* pMax, double* pMin);
  virtual void GetRangeMinus100To0(int a, int b, int c, double* pMax, double* pMin);
  // Widens *pMax/*pMin by the valid values of one line over rows fromRow..toRow inclusive.
  virtual void ExtendLineRange(int fromRow, int toRow, int line, double* pMax, double* pMin);
  virtual int GetDrawKind() const;
  virtual void DrawNoData(CDC* pDC, int left, int top, int right, int bottom, CFont* pFont);

  // ---- identity and rows ----
  const CTAParamSet& GetParamSet() const { return m_paramSet; }
  int GetId() const { return m_paramSet.id; }
  std::string GetName() const { return m_paramSet.name; }
  int GetSymbolType() const { return m_paramSet.symbolType; }
  // Parameter p(i+1); callers ask only for parameters the set has.
  int GetParam(int i) const { return m_paramSet.params[static_cast<size_t>(i)]; }
  const std::vector<int32_t>& GetParams() const { return m_paramSet.params; }
  // True when line flag i exists and is set.
  bool GetFlag(int i) const { return m_paramSet.GetFlag(i); }
  CTAObj* GetOwner() const { return m_pOwner; }
  int GetLineCapacity() const { return m_nLineCapacity; }

  // No bounds check: callers stay below GetRowCount.
  TAValueRowCRef GetRow(int i) const { return m_rows[static_cast<size_t>(i)]; }
  TAValueRowRef GetRow(int i) { return m_rows[static_cast<size_t>(i)]; }
  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  TAValueRows& GetRows() { return m_rows; }
  const TAValueRows& GetRows() const { return m_rows; }
  void ClearRows() { m_rows.clear(); }
  void SetBarCount(int n) { m_nBarCount = n; }
  int GetBarCount() const { return m_nBarCount; }
  // Sizes the rows to count, each stamped with its bar's date and time and the missing value in
  // lines 0-3. False (rows untouched) when bars is empty or shorter than count.
  bool PrepareRows(const TABars& bars, int count);
  // Keeps the rows before fromRow when they still belong to the same bars, restamps the rest and
  // grows the rows to toRow. False for bad bounds or a kept row of another bar.
  bool PrepareTailRows(const TABars& bars, int fromRow, int toRow);
  // Whether rows firstRow..lastRow hold data (a dated row, or a bound past the rows).
  bool HasRowsInRange(int firstRow, int lastRow) const;
  // Per-line extremes of lines 0..lineCount-1 over rows fromRow..toRow into the line ranges.
  void CalcLineRanges(int fromRow, int toRow, int lineCount);
  void GetLineRangeInt(int* pMax, int* pMin, int line) const;
  void GetLineRange(double* pMax, double* pMin, int line) const;
  // Integer range over the lines the draw kind shows; returns the number of lines combined.
  int CombineLineRangesInt(int* pMax, int* pMin);
  // First bar of the year of the main series' first visible bar.
  int FindYearStartRow(const TABars& bars) const;

  // ---- small shared operations ----
  // Colour slot of the owner's colour scheme; 0 outside 0..612 or without an owner.
  COLORREF GetColor(int slot) const;
  // ASCII letters, digits, space and % - + . = / ( ) ? _ only: drawn with the digit font.
  static bool IsPlainText(const std::string& text);
  static int GetVolumeStep(const int* pValue);
  // Draws a one-colour 3-D frame and puts the background colour back.
  static void Draw3dFrame(CDC* pDC, const CRect& rect, COLORREF color);
  // Date of record index of a series of `cells`-cell records (2-5; other kinds are 48-byte bar
  // records); 0 for an index outside [0, count).
  static int GetSeriesRecordDate(const void* pRecords, int index, int count, int cells);
  // Value cell `cell` (after the date) of that record; 0 outside the record or the series.
  static double GetSeriesRecordValue(const void* pRecords, int index, int count, int cells,
                                     int cell);

  // ---- coordinates ----
  // Centre x of bar `index` with whole pixels per bar over [left, right); 0 for a bad range.
  static int BarToX(int left, int right, int index, int first, int last);
  // y of a value in the indicator's own range: logarithmic when IsLogScale, else linear.
  int ValueToY(double value, int top, int bottom) const;
  static int LinearValueToY(double value, int top, int bottom, double max, double min);
  // The bar drawing's form: the quotient truncated, no rounding.
  static int IntValueToY(double value, int top, int bottom, double max, double min);
  // Rounded except at max itself.
  static int ValueToYRounded(double value, int top, int bottom, double max, double min);
  // Value 1 in the middle, max at the top, min at the bottom.
  static int LogValueToY(double value, int top, int bottom, double max, double min);
  // Value at y; 0 when (max, min) is not the indicator's own range.
  double YToValue(int y, int top, int bottom, double max, double min) const;
  static double LinearYToValue(int y, int top, int bottom, double max, double min);

  double GetRangeMax() const { return m_dMaxValue; }
  double GetRangeMin() const { return m_dMinValue; }
  void SetRange(double dMax, double dMin) {
    m_dMaxValue = dMax;
    m_dMinValue = dMin;
  }
  double GetScaleStep() const { return m_dScaleStep; }
  int GetScaleDecimals() const { return m_nScaleDecimals; }
  const std::vector<std::string>& GetLabelTexts() const { return m_labelTexts; }
  const std::vector<int>& GetLabelY() const { return m_labelY; }
  const std::vector<std::string>& GetTitleTexts() const { return m_titleTexts; }
  const std::vector<std::string>& GetValueTexts() const { return m_valueTexts; }
  const std::vector<CRect>& GetTitleRects() const { return m_titleRects; }

  // ---- scale and value texts ----
  // Axis of the visible rows: range, step and labels, stored in the scale fields.
  void PrepareScale(const CStockAttr* pAttr, int firstRow, int lastRow, int left, int top,
                    int right, int bottom, CFontRef* pFont, int decimals, int frequency,
                    double* pMax, double* pMin, double* pStep, int* pLabelCount);
  // Range of the visible rows before margins; stored in maxValue/minValue.
  void ComputeSubChartRange(int firstRow, int lastRow, double* pMax, double* pMin);
  void GetLineRangeByMode(int firstRow, int lastRow, int line, double* pMax, double* pMin);
  int GetScaleRangeMode() const;
  int GetScaleLabelMode() const;
  void FormatScaleValue(const CStockAttr* pAttr, int frequency, double value, std::string* pOut,
                        int flag);
  void GetUnitTextForValue(const CStockAttr* pAttr, int frequency, double value, std::string* pOut);
  int GetStepRangeInt(int* pMax, int* pMin, CDC* pDC, int top, int bottom);
  void GetSymmetricRangeInt(int* pMax, int* pMin, CDC* pDC, int top, int bottom);
  int TAPercentScaleTicks(int* pCount, std::vector<int>* pTicks, CDC* pDC, int top, int bottom);
  static int GetNiceStep(int count, int max, int min);

 private:
  // The scale text of a value on an axis of the given step and range; stepDecimals are the
  // decimals of the step (the label decimals while labels are built).
  void FormatScaleText(const CStockAttr* pAttr, int frequency, double value, double step,
                       double max, double min, int decimals, int stepDecimals, int flag,
                       std::string* pOut);
  void AddScaleLabel(std::string text, int y);

 public:
  // ---- titles, cursor texts and drawing ----
  void DrawScaleAndGrid(CDC* pDC, const CRect& area, const CRect& label, const CRect& clip,
                        bool showGrid, double max, double min, CFont* pFont,
                        const std::vector<int>& labelY, const std::vector<std::string>& labelTexts);
  // pRecords: the main series' records (recordCount of them), read for the price checks.
  void DrawLine(const QOHistData* pRecords, int recordCount, int firstRow, int lastRow, double max,
                double min, CDC* pDC, const CRect& plot, int line, int lineWidth);
  void DrawPolyline(const std::vector<int>& rows, const std::vector<double>& values, int firstRow,
                    int lastRow, double max, double min, CDC* pDC, const CRect& rect,
                    COLORREF color, int width);
  static void DrawSegment(CDC* pDC, int x1, int y1, int x2, int y2, COLORREF color, int width);
  // Bars of rows firstRow..lastRow (up to the row count), barWidth wide and centred on BarToX
  // over the rectangle; values outside (max, min) are drawn at its edge.
  // Colour 21 from the value down to min, the interior blended with the background.
  void DrawSolidBars(CDC* pDC, const CRect& rect, int firstRow, int lastRow, int line, int max,
                     int min, int barWidth);
  // Colour 223 from the value to 0.
  void DrawStickBars(CDC* pDC, const CRect& rect, int firstRow, int lastRow, int line, int max,
                     int min, int barWidth);
  // 256 above 0, 257 otherwise, from 0 to the value.
  void DrawSignedBars(CDC* pDC, const CRect& rect, int firstRow, int lastRow, int line, double max,
                      double min, int barWidth);
  // Blended bars in 28 / 29 of the rows whose main-series bar has its four prices.
  void DrawPricedSignedBars(const QOHistData* pRecords, int recordCount, CDC* pDC,
                            const CRect& rect, int firstRow, int lastRow, int line, double max,
                            double min, int barWidth);
  // The bars of lines 1 and 2 of draw kinds 20 and 21.
  void DrawKindBars(const QOHistData* pRecords, int recordCount, CDC* pDC, const CRect& rect,
                    int firstRow, int lastRow, int line, double max, double min, int barWidth,
                    int kind);
  // Blended bars of one colour, from 0 up (or, with bNegate, down by the value).
  void DrawBlendedBars(CDC* pDC, const CRect& rect, int firstRow, int lastRow, int line, double max,
                       double min, int barWidth, COLORREF color, bool bNegate);
  // One bar from y(0) to y(value), a negative one a pixel lower, its interior the average of
  // the colour and the background when it is at least 3 x 3.
  void DrawBlendedBar(CDC* pDC, const CRect& rect, int x, int barWidth, double value, double max,
                      double min, COLORREF color) const;
  // ---- solid bar of a double value ----
  // One bar from y(value) down to the bottom of (max, min), at least a pixel tall, its interior
  // 0.6 of the colour and 0.4 of the background when it is at least 3 x 3.
  void DrawSolidBarD(CDC* pDC, const CRect& rect, int x, int barWidth, double value, double max,
                     double min, COLORREF color) const;

 protected:
  // Classes that set or rebuild parameters in their constructor change this copy.
  CTAParamSet m_paramSet;
  // Entries of the per-line vectors.
  int m_nLineCapacity;
  int m_nBarCount = 0;
  int m_nScaleDecimals = 0;
  double m_dScaleStep = 0.0;
  double m_dMaxValue = -1000000000.0;
  double m_dMinValue = 1000000000.0;
  // (max, min) per line.
  std::vector<std::pair<double, double>> m_lineRanges;
  std::vector<std::string> m_titleTexts;
  std::vector<std::string> m_valueTexts;
  std::vector<CRect> m_titleRects;
  std::vector<double> m_lineMax;
  std::vector<double> m_lineMin;
  TAValueRows m_rows;
  std::vector<std::string> m_labelTexts;
  std::vector<int> m_labelY;
  std::string m_strLastLabelText;
  std::string m_strFirstLabelText;
  CTAObj* m_pOwner;  // not owned
};
