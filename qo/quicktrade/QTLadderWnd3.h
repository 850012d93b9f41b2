#pragma once
// CQTLadderWnd3: the host window of the third-generation price ladder. It owns the ladder's
// model (the row prices of one symbol between its limits, the own working orders summed per
// price and side, the cells, the centring and the keyboard cursors) and turns the grid's
// notifications into orders and cancellations through its owner.

#include <memory>
#include <string>
#include <vector>

#include "qo/quicktrade/LadderCells.h"
#include "qo/quicktrade/LadderPrices.h"
#include "qo/quicktrade/PriceLadderRules.h"
#include "qo/quicktrade/QuickTradePolling.h"
#include "win/Wnd.h"

class CQTBarState;
class CQTQotReportCtrl3;
class CQTSetting3;
class CStockKey;
class CStockkeyPoolMgr;
class IQuickTradeHost3;

class CQTLadderWnd3 : public CWnd, public IQuickTradeLadderView, public IPriceLadderHost {
 public:
  CQTLadderWnd3();
  ~CQTLadderWnd3() override;

  void SetOwner(IQuickTradeHost3* pOwner);   // not owned
  void SetPoolMgr(CStockkeyPoolMgr* pPool);  // not owned; also handed to the grid
  // FALSE for an empty id.
  BOOL SetSymbol(const std::string& symbolId);
  void ApplySettings(const CQTSetting3* pSettings, const CQTBarState* pBarState);
  void Refresh();
  void FocusLadder();
  CQTQotReportCtrl3* GetLadderCtrl() const;

  // IQuickTradeLadderView
  void UpdateOrders(const std::vector<COrder*>& orders) override;
  void UpdatePriceLevel(double dPrice, int nSide, const QuickTradePriceLevel* level) override;

  // IPriceLadderHost
  bool IsSummaryRow(int row) const override;
  bool IsKeyboardTrading() const override;
  bool IsCentring() const override;
  void OnLadderButton(int buttonId) override;
  void OnLadderScrolled(int overflow) override;
  void OnLadderOrder(const LadderPriceOrder& order) override;
  void OnLadderKey(UINT vk, LPARAM lParam) override;

  // What the ladder holds now, for its owner's checks.
  const LadderPriceRows& GetRowPrices() const { return m_rows; }
  const CLadderOrderSums& GetOrderSums() const { return m_sums; }
  const LadderCursors& GetCursors() const { return m_cursors; }

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  // The earlier generations' hosts bring their own grid; their volume columns place no order
  // and their sums keep the cancelled quantity.
  CQTLadderWnd3(std::unique_ptr<CQTQotReportCtrl3> pCtrl, bool bEarlier);
  // After each build of the row prices (the first generation re-centres them on the quote and
  // makes its own fixed ladder); bBuilt: the build changed the row count or made the fixed
  // ladder anew.
  virtual void AdjustBuiltRows(const CStockKey& key, LadderPriceRows& rows, bool bBuilt) {
    (void)key;
    (void)rows;
    (void)bBuilt;
  }
  // Where the view goes when the ladder centres it (on the last-price row here).
  virtual void CentreView();
  // Where the view goes when the grid's records are made anew (CentreView here).
  virtual void ViewAfterRebuild() { CentreView(); }
  // After a row's or the summary row's cells are worked out (the earlier ladders colour them).
  virtual void AdjustRowView(const LadderRowInput& in, LadderRowView& view) {
    (void)in;
    (void)view;
  }
  virtual void AdjustSummaryView(LadderRowView& view) { (void)view; }

  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // The symbol's key in the pool; null without one.
  CStockKey* GetKey() const;

 private:
  double Base() const;
  bool HasGrid() const;
  // Rebuilds the row prices, and the records when their count changed.
  void BuildRows();
  void RebuildRecords();
  int SummaryRow() const;
  LadderBook ReadBook() const;
  // TRUE when the row looks different now.
  bool FillRow(int row, const LadderBook& book);
  bool FillSummary(const LadderBook& book);
  void Act(int row, int column, bool cancel, bool place);
  void Run(const LadderRequest& request);
  void HandleKey(UINT vk);
  void SetCentring(BOOL bOn);

  CStockkeyPoolMgr* m_pPool = nullptr;
  IQuickTradeHost3* m_pOwner = nullptr;
  CLadderOrderSums m_sums;
  std::unique_ptr<CQTQotReportCtrl3> m_pCtrl;
  std::string m_strSymbol;
  int m_nClickMode = 1;
  BOOL m_bRightOrders = FALSE;
  BOOL m_bCentring = FALSE;
  int m_nMultiInterval = 1;
  int m_nMultiCount = 1;
  BOOL m_bMultiMode = FALSE;
  int m_nRowHeight = kLadderStripHeight;
  LadderPriceRows m_rows;  // the row count is theirs
  BOOL m_bKeyboard = FALSE;
  std::vector<UINT> m_arrKeyActions;
  CLadderColorTable m_colors;
  LadderCursors m_cursors;
  LadderCursorPrices m_cursorPrices;
  LadderKeyMap m_keyMap;
  CLadderClickGuard m_clickGuard;
  bool m_bVolumeColumnsAct = true;
  bool m_bEarlier = false;  // an earlier generation's host: its buttons leave the focus alone
  int m_nLastSummary = -1;  // the summary row at the last refresh
};
