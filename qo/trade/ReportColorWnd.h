#pragma once
// The base of the account report windows: a window whose painting and rows take their colours
// from one CReportColorTable, and whose table follows the report style of the main frame that
// holds it: read when the window is created and again on the frame's notice 1547 (sent to every
// descendant when the user picks the dark or light report colours), then handed on to the
// table of every row of the window's report control. UI thread only.

#include "qo/trade/ReportColorTable.h"
#include "win/Wnd.h"

class CXTPReportControl;

// The report style of the main frame that holds the window (found from its top-level parent);
// FALSE, and the style untouched, outside every main frame.
BOOL GetFrameReportStyle(CWnd* pWnd, int& nStyle);
// The style into the table of every report row (CAuthMatchReportRec) of the control, child
// rows included; nothing without a control or records.
void ApplyReportStyleToRows(CXTPReportControl* pCtrl, int nStyle);

class CReportColorWnd : public CWnd {
 public:
  CReportColorWnd() : m_pColorTable(std::make_shared<CReportColorTable>()) {}

  // The table the window paints with and hands to every row it adds.
  const ReportColorTablePtr& GetColorTable() const { return m_pColorTable; }
  // The frame's report style into the table and the rows; FALSE (nothing changes) outside
  // every main frame.
  BOOL FollowFrameReportStyle();

 protected:
  // Default creation, then the frame's report style.
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  // 1547: the frame's report style again and, when there is a frame, OnReportStyleChanged;
  // answers 1.
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // The report control whose rows follow the table's style; none in the base.
  virtual CXTPReportControl* GetReportControl() { return nullptr; }
  // After the style changed: the base repaints the window; a window with a layout of its own
  // recolours it first.
  virtual void OnReportStyleChanged();

  ReportColorTablePtr m_pColorTable;
};
