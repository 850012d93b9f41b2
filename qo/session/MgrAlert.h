#pragma once
// The alert manager: the program's side of the alert library's manager, with a manager part
// that joins the phases (it creates no window of its own). The library is started in InitPos
// with the user's data and sound folders and ended in TermPre; it gets every engine notice the
// quote-engine manager accepts. Its overrides let the library reach the program: the hub's
// symbol lists and an order placed from an alert.

#include <string>

#include "QoAlert/QoAlertMgr.h"
#include "qo/session/MgrBase.h"

// The order fields an alert order takes, by the rules of the alert library's order request.
struct CAlertOrderFields {
  int nDealType = 0;
  char cSide = 'B';
  char cCondition = 'R';
  int nPriceKind = 0;
  double dPrice = 0;
};

class CMgrAlert : public CMgrBase, public CQoAlertMgr {
 public:
  // The price of an order at the market.
  static constexpr double kMarketPrice = 999999999;

  CMgrAlert();

  // Remembers the parent and starts the alert library; FALSE when the library refuses or
  // throws.
  BOOL InitPos(CWnd* pParent) override;
  BOOL TermPre() override;
  BOOL TermPos() override;
  LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam) override;
  BOOL FilterMsg(MSG* pMsg) override;
  void IdleProc() override;

  // ---- The library's calls into the program ----
  CQOSymbolListMgr* GetSymbolListMgr() override;
  int GetSymbolListFirst() override;
  // Needs the trading model's orders and the first main frame's trade pane, which are not
  // available yet: the fields are worked out and the order is logged as not placed.
  void PlaceAlertOrder(const std::string& symbolId, int nPriceFlag, double dPrice,
                       int nSide) override;
  // The order fields of an alert order for a symbol of that type and sub type.
  static CAlertOrderFields MakeAlertOrderFields(int nSymbolType, int nSubType, int nPriceFlag,
                                                double dPrice, int nSide);

  // Where the alert sounds and the alert data are kept (the library's folders); set again after
  // a login.
  void SetSoundFolder(const std::string& folder) { ResetFolder(GetDataFolder(), folder); }
  void SetDataFolder(const std::string& folder) { ResetFolder(folder, GetSoundFolder()); }
};
