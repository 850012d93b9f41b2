#pragma once
// ActReportNotice: one card of the account-notice dialog (CWinActReportDlg): the texts and
// colours it shows, the group its filter buttons go by, the copy of the report's order behind
// it, and where its close icon was last drawn. The dialog's full list owns every notice.

#include <string>

#include "qoTrade/Order.h"
#include "win/Geometry.h"
#include "win/Types.h"

class ActReportNotice {
 public:
  // The groups of the filter buttons.
  enum Group : int { kGroupOther = 0, kGroupOrder = 1, kGroupDeal = 2 };

  ActReportNotice() = default;
  virtual ~ActReportNotice() = default;
  ActReportNotice(const ActReportNotice&) = delete;
  ActReportNotice& operator=(const ActReportNotice&) = delete;

  int m_nIconIndex = 0;  // into the dialog's icon table
  int m_nGroup = kGroupOther;
  std::string m_strTitle;
  std::string m_strText2;
  std::string m_strText3;
  std::string m_strTime;
  COLORREF m_clrBack = RGB(255, 255, 255);
  COLORREF m_clrText = 0;  // the title's
  COLORREF m_clrTime = 0;  // the time's and the second and third texts'
  BYTE m_bDeleted = 0;     // closed by the user: out of the view, purged at the next filter click
  COrder m_order;
  CRect m_rcClose;  // grid client coordinates of the last paint; empty until drawn
};
