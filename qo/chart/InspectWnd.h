#pragma once
// The inspect column of a K-line pane: the values of the bar under the chart's cursor, one
// section per chart area. So far it keeps what it is given (area rectangles, row groups, the
// main-section switch) and paints its background; the row drawing comes with the inspector.

#include <string>
#include <vector>

#include "qo/ta/InspectRow.h"
#include "win/Geometry.h"
#include "win/Wnd.h"

class CDC;

class CInspectWnd : public CWnd {
  DECLARE_DYNAMIC(CInspectWnd)

 public:
  CInspectWnd() = default;

  void SetAreaRects(const std::vector<CRect>& rects) { m_areaRects = rects; }
  void SetRows(const std::vector<std::vector<InspectRow>>& groups) { m_rows = groups; }
  void SetShowMain(BOOL bShow) { m_bShowMain = bShow; }
  const std::vector<std::vector<InspectRow>>& GetRows() const { return m_rows; }
  // The value texts of the shown bar as the chart hands them over (empty: no bar).
  void SetValues(const std::vector<InspectRow>& values) { m_values = values; }
  const std::vector<InspectRow>& GetValues() const { return m_values; }
  BOOL GetShowMain() const { return m_bShowMain; }
  // Draws the column into pDC at (0, 0) with its client size.
  void PrintInto(CDC* pDC, int nScale);

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override { return TRUE; }

 private:
  void Draw(CDC* pDC, const CRect& rc);

  std::vector<CRect> m_areaRects;
  std::vector<std::vector<InspectRow>> m_rows;
  std::vector<InspectRow> m_values;
  BOOL m_bShowMain = TRUE;
};
