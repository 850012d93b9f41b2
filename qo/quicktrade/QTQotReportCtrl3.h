#pragma once
// CQTQotReportCtrl3: the price ladder grid of the third-generation quick-trade window. It lays
// out and draws the rows its host fills, its two button strips and its price box, and turns
// mouse, keyboard and button input into notifications to the host; it places no order itself.

#include <string>

#include "qo/quicktrade/PriceLadderRules.h"
#include "qo/report/QotReportCtrl.h"

class CStockkeyPoolMgr;

class CQTQotReportCtrl3 : public CQotReportCtrl {
  DECLARE_DYNCREATE(CQTQotReportCtrl3)

 public:
  CQTQotReportCtrl3();
  ~CQTQotReportCtrl3() override;

  // The grid window (control id 6950) with its buttons, price box and flash timer; FALSE when
  // the window cannot be made.
  BOOL CreateLadder(CWnd* pParent, const RECT& rect);

  // What the host sets directly.
  void SetLadderHost(IPriceLadderHost* pHost);  // not owned
  void SetPoolMgr(CStockkeyPoolMgr* pPool);     // not owned
  void SetSymbolId(const std::string& symbolId);
  void SetClickMode(int nMode);                 // 0 single click acts, 1 double click
  void SetRightButtonOrders(BOOL bOn);
  void SetMultiOrder(int nInterval, int nCount, BOOL bMode);
  void SetStripHeight(int nHeight);
  void EnableScroll(BOOL bOn);
  void SetCentrePressed(BOOL bPressed);         // button 25109
  // The last row that fit the row area at the last draw.
  int GetLastVisibleRow() const;
};
