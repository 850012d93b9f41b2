#pragma once
// The quick report pane's order actions: cancel, modify and change from an order row's buttons,
// and the cancel of every checked row (button 740). Each runs one pipeline: collect the orders,
// check, ask in a dialog where the action needs one, send through the trading model, report.
// What the pipeline needs of the pane and the program comes through IQuickReportActionsHost.

#include <string>
#include <vector>

#include "qoTrade/Order.h"
#include "win/Types.h"

class CQuickQuerySource;
class CWnd;
struct XTP_NM_REPORTRECORDITEM;

// Trade action ids (the row buttons' commands).
enum : UINT {
  kQuickActCancel = 6901,
  kQuickActModify = 6902,
  kQuickActChange = 6903,
  kQuickActCancelOne = 6906,
  kQuickActDetail = 6914,
  kQuickActCancelOther = 6918,
};
// Pipeline results.
enum QuickActionResult : int {
  kQuickActOther = 0,
  kQuickActDone = 1,
  kQuickActNoOrders = 2,
  kQuickActNotSent = 3,
  kQuickActNoFrame = 4,
  kQuickActNoOrder = 5,
  kQuickActNotTrade = 6,
  kQuickActChecked = 7,
  kQuickActReady = 8,
  kQuickActNothing = 9,
  kQuickActRefused = 10,
};
// The confirmation bit of a trade setting word.
constexpr int kQuickConfirmBit = 0x400;
// The message the pane shows for an action without orders.
constexpr UINT kQuickNoOrdersText = 37462;

class IQuickReportActionsHost {
 public:
  // The pane's dialog (owner of what the actions show); its display mode; its order source.
  virtual CWnd* GetActionsDialog() = 0;
  virtual int GetActionsMode() = 0;
  virtual CQuickQuerySource* GetActionsOrderSource() = 0;
  virtual void ShowActionsMessage(UINT nStringId) = 0;
  // CDealMgr::SendOrder: non-zero when something was accepted; *pCount the accepted orders.
  virtual int SendActionOrders(const std::vector<COrder*>& orders, int nOption, int* pCount,
                               BOOL bConfirm) = 0;
  // A modify dialog over the order (futures/options or stock) with the modify type set; IDOK
  // when the user confirmed; *pModifyType: the futures dialog's modify type afterwards.
  virtual INT_PTR RunModifyDialog(COrder* pOrder, BOOL bFutOpt, int nModifyType,
                                  int* pModifyType) = 0;
  // The order detail dialog, modal over the pane; it takes the order over.
  virtual void RunDetailDialog(COrder* pOrder) = 0;
  // The owning main frame's trade command; FALSE without a main frame.
  virtual BOOL SendTradeCommand(const std::string& strText) = 0;
  // The trading model's trade setting word (0 stock, 1 futures/options, 2 Hong Kong); 0 without
  // a setting object.
  virtual int GetTradeSettingWord(int nWord) = 0;
  virtual BOOL IsSimulatedService() = 0;

 protected:
  ~IQuickReportActionsHost() = default;
};

// Whether an order market (the order's market type) is futures/options (1, 2, 3, 6).
BOOL IsQuickFutOptMarket(int nDealType);
// The confirmation flag of the first order's market: bit 0x400 of the market's setting word.
BOOL QuickConfirmFlag(int nDealType, int nStockWord, int nFutOptWord, int nHKWord);
// The authorisation option of an action over its orders (the trading model's send option).
int QuickActionOption(UINT nAction, int nOrders, int nDealType, int nFutModifyType,
                      BOOL bSimulated);
// Whether a row button's command counts as a trade action (6901 to 6909, 6914, 6918, 6952).
BOOL IsQuickTradeAction(UINT nCommand);

class CQuickReportActions {
 public:
  explicit CQuickReportActions(IQuickReportActionsHost* pHost) : m_pHost(pHost) {}
  void SetHost(IQuickReportActionsHost* pHost) { m_pHost = pHost; }
  IQuickReportActionsHost* GetHost() const { return m_pHost; }

  // A row button of the order grid (notification 1376): the action for that row's order, the
  // detail dialog for 6914; -1 when the button is not one of them or not enabled.
  int OnRowButton(UINT nCommand, const COrder* pRowOrder);
  // Button 740: every checked row of the order modes' order source.
  int CancelChecked();
  // The pipeline over a list already collected (tests and both entries).
  int Run(UINT nAction, std::vector<COrder>& orders);

 private:
  int Check(UINT nAction, const std::vector<COrder>& orders);
  int Prepare(UINT nAction, std::vector<COrder>& orders, int* pFutModifyType);
  int SendAndReport(UINT nAction, const std::vector<COrder>& orders, int nFutModifyType);

  IQuickReportActionsHost* m_pHost;  // not owned
};
