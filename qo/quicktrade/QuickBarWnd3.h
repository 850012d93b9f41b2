#pragma once
// CQuickBarWnd3: the host window of the third-generation quick bar (the futures and the options
// bar of the trading model, one shown at a time) across the top of a quick-trade window: it
// hands the bar the quantities, settings and trade-bar state, asks it for the account and the
// order values, and turns its notices into calls on the quick-trade window.

#include <string>
#include <vector>

#include "qoTrade/AccInfo.h"
#include "win/Wnd.h"

class COrder;
class CQTBarState;
class CQTSetting3;
class CQuickBarBase3;
class IQuickTradeHost3;
struct CRuntimeClass;

class CQuickBarWnd3 : public CWnd {
  DECLARE_DYNCREATE(CQuickBarWnd3)

 public:
  CQuickBarWnd3();
  ~CQuickBarWnd3() override;

  // Set directly by the owner; none is owned.
  void SetHost(IQuickTradeHost3* pHost);
  void SetSettings(CQTSetting3* pSettings);
  void SetBarState(CQTBarState* pState);

  int ChangeSymbol(int nMarketKind, const std::string& symbolId);
  // May correct the id and the market kind; FALSE when the bar cannot resolve the id.
  BOOL ResolveSymbol(std::string& symbolId, int& nMarketKind);
  // 0 when no bar is current or the bar refuses the order.
  int FillOrder(COrder* pOrder);
  int GetAccount(AccInfo* pAccount);
  int ResetBar();
  int GetReportWidth();
  void SetBarQuantities(const std::vector<UINT>& quantities);
  void NotifyTradeState(int nFirst, int bLoggedIn);
  void LoadBarValues();
  void StoreBarValues();
  void ApplyLayout();
  virtual int PassToBar(int nValue);

  // Shows the bar of the command (1030 to 1032); see the command range below.
  void SelectBar(UINT nID);
  // The bar shown now; null when none.
  CQuickBarBase3* GetCurrentBar() const;
  int GetCurrentSlot() const { return m_nCurrent; }
  // Commands 1030 to 1032 and their updates (always enabled; checked for the current slot).
  BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;

  // The commands that choose a bar: slot i is command kFirstCommand + i.
  static constexpr UINT kFirstCommand = 1030;
  static constexpr UINT kLastCommand = 1032;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // A bar the host can show: its control id, its class, and the bar once made (owned).
  struct BarSlot {
    UINT nControlID = 0;
    CRuntimeClass* pClass = nullptr;
    CQuickBarBase3* pBar = nullptr;
  };

  void FillSlots();
  void FreeSlots();
  LRESULT OnBarNotify(WPARAM wParam);

  std::vector<BarSlot> m_slots;
  IQuickTradeHost3* m_pHost = nullptr;
  int m_nCurrent = 0;
  std::vector<UINT> m_quantities;
  CQTSetting3* m_pSettings = nullptr;
  CQTBarState* m_pState = nullptr;
};
