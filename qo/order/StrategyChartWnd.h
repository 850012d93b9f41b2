#pragma once
// CStrategyChartWnd: the chart tab of the strategy analysis pane. It draws the calculation
// model's curves over the underlying's price, as profit and loss or one of the five
// sensitivities, on a vertical axis symmetric around zero, with a crosshair, and shows the
// readout window CStrategyChartTip beside the cursor with the curves' values at its price.
// Both paint through an off-screen buffer. UI thread only.

#include <string>
#include <vector>

#include "win/Wnd.h"

class CDC;
class CStrategyCalcModel;
class CStrategySeries;

// The chart's arithmetic for one paint, from the client rectangle, the sample texts' sizes and
// the model: the plot rectangle, the zero line, the half range and the label rows.
struct StrategyChartLayout {
  CRect plot;
  int zeroY = 0;
  double halfRange = 0;
  int rows = 0;
  double pixelsPerUnit = 0;
  double labelStep = 0;
  double pixelsPerPoint = 0;

  // sampleWide: the size of "-99999.9999"; sampleHigh: the size of "99999".
  static StrategyChartLayout Make(const CRect& client, CSize sampleWide, CSize sampleHigh,
                                  double rangeMin, double rangeMax, int points);
  // The y of a value (truncated toward zero).
  int ValueY(double value) const;
  // The x of point i.
  int PointX(int i) const;
};

// The price axis: the label spacing (100, 200, ... 5100 price units) whose pixel width reaches
// minWidth, and the first label's price (the first multiple of 100 at or above firstPrice).
int StrategyPriceLabelSpacing(double pixelsPerPoint, int priceStep, int minWidth);
int StrategyFirstLabelPrice(int firstPrice);

class CStrategyChartTip : public CWnd {
 public:
  CStrategyChartTip();
  ~CStrategyChartTip() override;

  BOOL Create(CWnd* pOwner);
  // The readout: the view, the point's price, the value at the cursor height, and its lines
  // ("text,value,colour").
  void SetReadout(int view, int price, double value, std::vector<std::string> lines);
  const std::vector<std::string>& GetLines() const { return m_lines; }
  int GetPrice() const { return m_nPrice; }
  double GetValue() const { return m_dValue; }
  // Where the readout goes for a cursor at the screen point: moved by (11, 22), pushed back
  // into the work area.
  static CRect Place(CPoint cursor, CSize size, const CRect& workArea);
  // Its size for the lines: the sample text's width + 6, (line height) x (lines + 3) + 7.
  CSize MeasureSize() const;

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void Paint(CDC& dc, const CRect& rc);

  std::string m_strCaptions[6];
  std::string m_strValueLabel, m_strPriceLabel, m_strSensPrefix;
  int m_nView = 0;
  int m_nPrice = 0;
  double m_dValue = 0;
  std::vector<std::string> m_lines;
};

class CStrategyChartWnd : public CWnd {
 public:
  CStrategyChartWnd();
  ~CStrategyChartWnd() override;

  BOOL Create(CWnd* pParent);
  void SetModel(CStrategyCalcModel* pModel) { m_pModel = pModel; }
  CStrategyCalcModel* GetModel() const { return m_pModel; }
  void SetHover(int bOn) { m_bHover = bOn; }
  void Destroy();

  // Paints the chart into a device context of the client's size (the paint handler's buffer).
  void Draw(CDC& dc, const CRect& client);
  // The readout for a cursor at the client point, as a mouse move builds it; FALSE outside the
  // plot or without points.
  BOOL HoverAt(CPoint pt);
  const CRect& GetPlotRect() const { return m_rcPlot; }
  CStrategyChartTip& GetTip() { return m_wndTip; }

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnSize(UINT nType, int cx, int cy) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  CStrategySeries* CurveOfFilter() const;
  void DrawCurve(CDC& dc, CStrategySeries& s, const StrategyChartLayout& l);
  void Leave();

  CStrategyCalcModel* m_pModel = nullptr;  // the analysis pane's
  CStrategyChartTip m_wndTip;
  int m_bHover = 1;
  UINT_PTR m_nLeaveTimer = 0;
  int m_nLastX = -1, m_nLastY = -1;
  CRect m_rcPlot;
  int m_nZeroY = 0;
  double m_dHalfRange = 0;
};
