#pragma once
// The trading model's small order panels of the mini trade windows, one panel class per trade
// type (TRADE_TYPE 0 to 7), all on CMiniTradeBase: a symbol, the side, price and quantity, the
// trade type's own choices and a send button. The order goes through CDealMgr::SendOrder, which
// checks, confirms and reports it; the panel's status line tells the outcome. A host creates a
// panel by trade type through CCreateMiniDialog::CreateMiniDlg and drives it through the four
// panel operations. UI thread only.

#include <memory>
#include <string>
#include <vector>

#include "NXProxy2/TSObject.h"
#include "qoTrade/NumEdit.h"
#include "win/Controls.h"
#include "win/Dialog.h"

class COrder;

// The trading model's trade types of the mini panels.
enum TRADE_TYPE : int {
  TRADE_STOCK_BOARD = 0,  // board lots
  TRADE_FUTURE = 1,
  TRADE_FUTURE_M = 2,  // futures spreads (one combined id)
  TRADE_OPTION = 3,
  TRADE_OPTION_M = 4,  // option spreads
  TRADE_EMERGE = 5,    // emerging and foreign stocks
  TRADE_STOCK_HK = 6,
  TRADE_STOCK_ODD = 7,  // intraday odd lots (trade type code 11)
};
constexpr int kMiniTradeTypeCount = 8;

// The panels' controls.
enum MiniTradeControlId : UINT {
  IDC_MT_LABEL_SYMBOL = 1201,
  IDC_MT_SYMBOL,
  IDC_MT_NAME,
  IDC_MT_LABEL_ACCOUNT,
  IDC_MT_ACCOUNT,
  IDC_MT_LABEL_PRICE,
  IDC_MT_PRICE,
  IDC_MT_LABEL_QUANTITY,
  IDC_MT_QUANTITY,
  IDC_MT_UNIT,
  IDC_MT_OFFSET,
  IDC_MT_COND,
  IDC_MT_ORDER_TYPE,
  IDC_MT_BUY,
  IDC_MT_SELL,
  IDC_MT_SEND,
  IDC_MT_STATUS,
  IDC_MT_QUOTE,  // the quote strip
  IDC_MT_MIT,    // 觸價: the order waits at the client for its price (futures and options)
};

// The service and account support bit of a trade type (0 for any other value).
unsigned MiniTradeSupportBit(int tradeType);
// The trade type of an order's trade type code (the symbols' codes: 0 stocks, 1 and 2 after-
// hours stocks, 5 futures, 6 options, 8 and 10 futures spreads, 9 foreign, 11 intraday odd
// lots, 100 Hong Kong); -1 for a code no panel trades.
int TransTTToTradeType(int tradeTypeCode);

class CMiniTradeBase : public CDialog {
  DECLARE_DYNAMIC(CMiniTradeBase)

 public:
  explicit CMiniTradeBase(int tradeType);
  ~CMiniTradeBase() override;

  int GetTradeType() const { return m_nTradeType; }
  // The market type (QotDealType) of the panel's orders.
  virtual int GetDealType() const = 0;

  // ---- The panel operations its hosts call ----
  // The trade service logged in (flag non-zero) or out: the accounts are taken or forgotten.
  virtual void OnTradeService(const char* serviceId, int flag);
  // An order handed in: its symbol, side, price and quantity fill the form (the price left
  // empty when bUseMarketPrice). Nothing is sent.
  virtual void OnOrder(const COrder* order, int bUseMarketPrice);
  // Called once right after creation (the argument is null).
  virtual void OnCreated(void* reserved);
  // The panel's tab became the selected one: the symbol box takes the focus.
  virtual void OnTabSelected();

  // The hosts' pointers: the host dialog and, for the embedded page, its pane.
  CWnd* m_pHostDlg = nullptr;     // not owned
  CWnd* m_pHostParent = nullptr;  // not owned

  // What the form holds as an order; FALSE (with the reason in the status line when bTell)
  // when a side, a symbol, a price or a quantity is missing.
  BOOL BuildOrder(COrder& order, BOOL bTell);
  // Sends the form's order through the deal manager (the send button); the deal manager's
  // answer, 0 when nothing was sent.
  int SendFormOrder();
  // With 觸價 checked: the order is held by the model's market-if-touched tasks, the typed price
  // its touch price; 1 when it is held, the status line saying so.
  int HoldFormOrder(COrder order);
  // The form: the symbol's quote id and name once it resolved, the status line's text.
  const std::string& GetSymbol() const { return m_strSymbol; }
  std::string GetStatusText() const;
  void SetStatusText(const std::string& text);
  // The accounts the panel offers (futures and options panels only).
  int GetAccountCount() const { return static_cast<int>(m_accounts.size()); }

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 protected:
  // The family of the form: futures and options panels choose an account, open/close and time
  // in force; stock panels an order type.
  virtual bool IsFutOpt() const { return false; }
  // Spread panels: the symbol box names two legs ("leg1/leg2").
  virtual bool IsSpread() const { return false; }
  // The order types (NX_OT) a stock panel offers; the trade type code of its orders.
  virtual std::vector<int> OrderTypes() const { return {0}; }
  virtual int TradeTypeCode() const { return 0; }
  // The suffix a bare stock code takes ("TW"); empty: none.
  virtual const char* SymbolSuffix() const { return "TW"; }
  // Volumes in shares (odd lots) rather than lots.
  virtual bool CountsShares() const { return false; }

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  BOOL CreateControls();
  // The quote strip of the program (made by class name) over the form; none without the class.
  void CreateQuoteStrip();
  // The strip follows the panel's symbol.
  void ShowSymbolQuote();
  void FillAccounts();
  // The symbol box's text resolved into the panel's symbol; FALSE (and said) when unknown.
  BOOL TakeTypedSymbol(BOOL bTell);

  int m_nTradeType;
  std::string m_strSymbol;
  std::string m_strLeg2Symbol;  // a spread's second leg
  std::string m_strName;
  int m_nSymbolKind = 0;
  std::vector<NXP_ACCOUNT_RECORD> m_accounts;
  std::string m_strServiceID;
  CStatic m_lblSymbol, m_name, m_lblAccount, m_lblPrice, m_lblQuantity, m_unit, m_status;
  CEdit m_symbol;
  CNumEdit m_price, m_quantity;
  CComboBox m_account, m_offset, m_cond, m_orderType;
  CButton m_buy, m_sell, m_send;
  CButton m_mit;  // futures and options one-leg panels
  std::unique_ptr<CWnd> m_pQuoteStrip;
};

class CMiniTradeStockBoard : public CMiniTradeBase {
  DECLARE_DYNAMIC(CMiniTradeStockBoard)

 public:
  CMiniTradeStockBoard() : CMiniTradeBase(TRADE_STOCK_BOARD) {}
  int GetDealType() const override;

 protected:
  std::vector<int> OrderTypes() const override;
};

class CMiniTradeStockOdd : public CMiniTradeBase {
  DECLARE_DYNAMIC(CMiniTradeStockOdd)

 public:
  CMiniTradeStockOdd() : CMiniTradeBase(TRADE_STOCK_ODD) {}
  int GetDealType() const override;

 protected:
  int TradeTypeCode() const override;
  bool CountsShares() const override { return true; }
};

class CMiniTradeStockHK : public CMiniTradeBase {
  DECLARE_DYNAMIC(CMiniTradeStockHK)

 public:
  CMiniTradeStockHK() : CMiniTradeBase(TRADE_STOCK_HK) {}
  int GetDealType() const override;

 protected:
  const char* SymbolSuffix() const override { return "HK"; }
  bool CountsShares() const override { return true; }
};

class CMiniTradeEmerge : public CMiniTradeBase {
  DECLARE_DYNAMIC(CMiniTradeEmerge)

 public:
  CMiniTradeEmerge() : CMiniTradeBase(TRADE_EMERGE) {}
  int GetDealType() const override;

 protected:
  int TradeTypeCode() const override;
  bool CountsShares() const override { return true; }
};

class CMiniTradeFuture : public CMiniTradeBase {
  DECLARE_DYNAMIC(CMiniTradeFuture)

 public:
  CMiniTradeFuture() : CMiniTradeBase(TRADE_FUTURE) {}
  explicit CMiniTradeFuture(int tradeType) : CMiniTradeBase(tradeType) {}
  int GetDealType() const override;

 protected:
  bool IsFutOpt() const override { return true; }
};

class CMiniTradeFutureM : public CMiniTradeFuture {
  DECLARE_DYNAMIC(CMiniTradeFutureM)

 public:
  CMiniTradeFutureM() : CMiniTradeFuture(TRADE_FUTURE_M) {}
  int GetDealType() const override;

 protected:
  bool IsSpread() const override { return true; }
};

class CMiniTradeOption : public CMiniTradeBase {
  DECLARE_DYNAMIC(CMiniTradeOption)

 public:
  CMiniTradeOption() : CMiniTradeBase(TRADE_OPTION) {}
  explicit CMiniTradeOption(int tradeType) : CMiniTradeBase(tradeType) {}
  int GetDealType() const override;

 protected:
  bool IsFutOpt() const override { return true; }
};

class CMiniTradeOptionM : public CMiniTradeOption {
  DECLARE_DYNAMIC(CMiniTradeOptionM)

 public:
  CMiniTradeOptionM() : CMiniTradeOption(TRADE_OPTION_M) {}
  int GetDealType() const override;

 protected:
  bool IsSpread() const override { return true; }
};

class CCreateMiniDialog {
 public:
  // The panel of the trade type as a hidden child of the parent; null for a type outside 0 to
  // 7 or a window that could not be made. The two values are the hosts' (the second trade-type
  // variant, the restricted window) and do not change the panel here.
  static CMiniTradeBase* CreateMiniDlg(CWnd* pParent, int tradeType, int nVariant,
                                       int bRestricted);
};

// The trading model's hint of intraday odd lots (trade type 7): the panel's status line says
// how they trade. Nothing for a null panel.
void ShowTT11Hint(CMiniTradeBase* panel);
