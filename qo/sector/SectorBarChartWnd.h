#pragma once
// The sector pane's bar chart (window id 8420): one bar per sector of the group in the pane's
// display order for the measure the settings' Type chooses (1 the change ratio, 2 the share of
// volume, 3 the change of that share), the sectors' names as labels under the bars, a value
// axis on the left with the measure's name written downwards. A click on a bar or label
// selects the sector in the pane and links it to the page; a hovered label is underlined.
// Everything comes from the parent pane; at most 100 sectors get a bar.

#include <array>
#include <functional>
#include <string>
#include <vector>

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

// The value axis: the range its lines span and their count (type 2 always 0..100; a minimum
// above 0 becomes 0; a range of one value spreads over -(n-1)/2 .. (n-1)/2 with step 1).
// lines 1 or less: no axis.
struct SectorChartAxis {
  double lo = 0, hi = 0, step = 1;
  int lines = 0;
};
SectorChartAxis SectorChartAxisOf(const SectorChartRange& range, int type);

// A name's length in the double-byte measure the label layout counts in: 1 for an ASCII
// character, 2 for any other.
int SectorNameBytes(const std::string& name);

// How the labels stand under the bars: rows 0 (none), 1 or 2 (even rows first, odd rows
// second); cut 0 full names, else their first cut characters.
struct SectorLabelFit {
  int rows = 0;
  int cut = 0;
};
// The columns' geometry the labels are centred on, and the text measures.
struct SectorLabelPlace {
  int left = 0;         // the first column's left edge
  int width = 0;        // the plot's inner width
  int columnWidth = 1;  // each column's width; columns stand 6 pixels apart
  int charWidth = 1;    // W: the width of one byte of a name
};
// A text's drawn width in the label font.
using SectorTextWidth = std::function<int(const std::string&)>;
// TRUE when the full names do not stand in one row: all of them written together, 2 more per
// name, are not narrower than the plot, or a label overlaps the one before it.
bool SectorLabelsOverflow(const std::vector<std::string>& names, const SectorLabelPlace& place,
                          const SectorTextWidth& measure);
// Full names in one row when they do not overflow; else the longest form (full, two
// characters, one) whose wider row (byte length times W, 6 pixels between) is narrower than
// the plot with no two labels of a row overlapping; else no labels.
SectorLabelFit FitSectorLabels(const std::vector<std::string>& names, const SectorLabelPlace& place,
                               const SectorTextWidth& measure);
// The label's box of a row: width the larger of bytes x W and the measured width, centred on x.
CRect SectorLabelBox(int centre, int top, int height, int bytes, int charWidth, int measured);
// The bar of a value in its column (narrowed by a quarter of its width on each side) between
// the value's row and the zero row; empty for the value 0.
CRect SectorBarRect(const CRect& column, double value, int yValue, int yZero, int plotTop);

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
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;

 private:
  // What one drawing shares between its steps.
  struct Frame {
    CDC* dc = nullptr;
    CRect plot;
    int type = 0;
    int S = 12, W = 6;  // text size and byte width of the text font
    int textH = 0;      // the height of a label's text
    SectorChartAxis axis;
    SectorLabelFit labels;
    std::vector<std::string> names;
  };

  CSectorPaneWnd* Pane() const;
  CSectorModeData* Settings() const;
  void Draw(CDC* dc, const CRect& client);
  // The range rounded for drawing, and the grid lines the height has room for.
  SectorChartRange CalcGridLines(const CRect& client, int S) const;
  bool LabelsOverflow(const Frame& f, const SectorLabelPlace& place) const;
  SectorLabelFit FitLabels(const Frame& f, const SectorLabelPlace& place) const;
  void DrawTypeTitle(Frame& f, const CRect& client);
  void DrawAxis(Frame& f);
  void DrawBars(Frame& f);
  void DrawBar(Frame& f, const CRect& column, double value);
  void DrawLabel(Frame& f, int row, const CRect& column);
  int Y(const Frame& f, double v) const;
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
