#pragma once
// The inspect column of a K-line pane: at the chart's left edge, the values of the bar under the
// cursor beside the chart areas they belong to: a title strip, a block beside the main chart,
// one beside each sub-chart and a block under the last area. The chart window hands it the area
// rectangles and the row groups; the column only lays them out and paints.
//
// Groups: 0 holds the title (row 0's value), the main area's foot rows (1 to 4) and the bottom
// block's rows (5 on, row 5 shown with row 7's value in brackets); 1 the main area's rows; 2 on
// one per sub-chart, row 0's caption being its title.

#include <string>
#include <vector>

#include "qo/ta/InspectRow.h"
#include "win/Geometry.h"
#include "win/Wnd.h"

class CColorScheme;
class CDC;
class CFontRef;

class CInspectWnd : public CWnd {
  DECLARE_DYNAMIC(CInspectWnd)

 public:
  static constexpr int kFontSize = 15;

  CInspectWnd() = default;

  // The chart's area rectangles (empty ones are left out); an empty list changes nothing.
  void SetAreas(const std::vector<CRect>& rects);
  // The caller invalidates.
  void SetGroups(const std::vector<std::vector<InspectRow>>& groups) { m_groups = groups; }
  // Whether the first area is the main chart.
  void SetMainShown(BOOL bShown) { m_bMainShown = bShown; }
  const std::vector<std::vector<InspectRow>>& GetGroups() const { return m_groups; }
  BOOL GetMainShown() const { return m_bMainShown; }
  // The rectangles of the last layout, in client pixels.
  const std::vector<CRect>& GetAreas() const { return m_areas; }
  const CRect& GetTitleRect() const { return m_rcTitle; }
  const CRect& GetBottomRect() const { return m_rcBottom; }
  // Paints the whole column into pDC.
  virtual void Draw(CDC* pDC);
  // Draws the column into pDC at (0, 0) with its client size.
  void PrintInto(CDC* pDC, int nScale);

  // The row's boxes in the available rectangle, which shrinks by the row and 2 pixels.
  struct RowBoxes {
    CRect row, caption, value, mark;
  };
  static RowBoxes LayRow(CDC* pDC, const InspectRow& row, CRect* pAvail, bool bFromTop);
  // The text cut from its end until it and "..." fit the width; empty when "..." does not fit.
  static std::string Shorten(CDC* pDC, const std::string& text, int nWidth);

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override { return TRUE; }
  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void Layout();
  void DrawMain(CDC* pDC, CColorScheme* pColours, bool bModeTwo);
  void DrawSubCharts(CDC* pDC, CColorScheme* pColours);
  void DrawBottom(CDC* pDC, bool bModeTwo);

  std::vector<CRect> m_areaRects;  // as the chart gave them
  std::vector<CRect> m_areas;      // stretched across the column
  CRect m_rcTitle;
  CRect m_rcBottom;
  std::vector<std::vector<InspectRow>> m_groups;
  BOOL m_bMainShown = TRUE;
};
