#pragma once
// The sector pane's bar chart (window id 8420): one bar per sector of the group in the pane's
// display order for the measure the settings' Type chooses (1 the change ratio, 2 the share of
// volume, 3 the change of that share), the sectors' names as labels under the bars, a value
// axis on the left with the measure's name written downwards. A click on a bar or label
// selects the sector in the pane and links it to the page; a hovered label is underlined.
// Everything comes from the parent pane; at most 100 sectors get a bar.

#include <array>
#include <string>

#include "win/Wnd.h"

class CSectorPaneWnd;
class CSectorModeData;

// The value range of the chart rounded outwards to whole numbers and, for the signed measures
// (types 1 and 3), made symmetric about 0; and the count of grid lines for a plot of that many
// text heights (3, 5 or 11; 0: too low).
struct SectorChartRange {
  double min = 0, max = 0;
  int lines = 0;
};
SectorChartRange RoundSectorChartRange(double min, double max, int type, int heightInTexts);

class CSectorBarChartWnd : public CWnd {
  DECLARE_DYNAMIC(CSectorBarChartWnd)

 public:
  static constexpr int kMaxBars = 100;

  // Recomputes the values for the settings' Type; TRUE when the range grew beyond the old one
  // (the whole chart needs repainting). FALSE without settings.
  BOOL Recalc();
  void ResetValues();
  void GetBarRect(int row, RECT* out) const;
  // Draws the chart into a DC at (0, 0) with the window's client size.
  void PrintTo(CDC* dc);
  double GetValue(int row) const;
  double GetMax() const { return m_max; }
  double GetMin() const { return m_min; }
  // The tip of a bar: the sector's name and its value for the measure; empty for another Type.
  std::string TipText(int row) const;
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnPaint() override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnTimer(UINT_PTR id) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }

 private:
  CSectorPaneWnd* Pane() const;
  CSectorModeData* Settings() const;
  void Draw(CDC* dc, const CRect& client);
  int RowAtBar(CPoint p) const;
  int RowAtLabel(CPoint p) const;
  void UpdateHover(CPoint p);

  double m_max = 0;
  double m_min = 0;
  std::array<double, kMaxBars> m_values{};
  std::array<CRect, kMaxBars> m_labelRects{};
  std::array<CRect, kMaxBars> m_columnRects{};
  CRect m_hoverRect;
  BOOL m_hover = FALSE;
  mutable std::string m_tip;
};
