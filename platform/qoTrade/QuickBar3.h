#pragma once
// The trading model's third-generation quick bars: the strip across the top of a quick-trade
// window where the customer picks the futures and options account, the product, the quantity,
// open/close and the time in force. CQuickBarBase3 holds the form; CQTBarFut3 trades futures
// (the near index future until another product is chosen), CQTBarOpt3 options. A host creates
// a bar by its run-time class, then CtxCreate and Init; the bar tells its parent what the
// customer did with the notices of QuickBar3Types.h. UI thread only.

#include <memory>
#include <string>
#include <vector>

#include "qoTrade/QuickBar3Types.h"
#include "qoTrade/QuickBar3Values.h"
#include "win/Controls.h"
#include "win/Gdi.h"
#include "win/Wnd.h"

class COrder;

// Font height and bar height of the four size modes (0 largest); a mode outside them takes 1.
struct QuickBarMetrics {
  int nFontHeight;
  int nRowHeight;
};
QuickBarMetrics QuickBarMetricsOf(int sizeMode);

class CQuickBarBase3 : public CWnd {
  DECLARE_DYNAMIC(CQuickBarBase3)

 public:
  CQuickBarBase3();
  ~CQuickBarBase3() override;

  // The bar's window as a hidden child of the host with that id, its controls inside.
  virtual BOOL CtxCreate(UINT nID, CWnd* pParent);
  // After creation: the accounts of the active service when it is logged in, and the bar's
  // first product.
  virtual void Init();
  // The quantities offered (the settings' order quantities).
  virtual void SetVolArray(const std::vector<UINT>& quantities);
  // Shows the symbol (resolved as ResolveSymbol does); FALSE when the market does not know it.
  virtual BOOL SetSymbol(const std::string& symbolId);
  // The bar's symbol and its market kind; FALSE while it has none.
  virtual BOOL GetSymbol(std::string& symbolId, int& nMarketKind) const;
  // May correct the id and the market kind; FALSE when the text names no known symbol.
  virtual BOOL ResolveSymbol(std::string& symbolId, int& nMarketKind);
  // Writes the bar's account, service, symbol and order values into the order; 0 (the order
  // untouched) without an account or a symbol, or for a quantity the bar may not send. An order
  // with a side is a real one: its refusal is told to the customer.
  virtual int FillOrder(COrder* pOrder);
  // Copies the chosen account's record; 0 when none is chosen.
  virtual int GetAccount(AccInfo* pAccount);
  // Forgets the accounts (the service logged out); 1.
  virtual int Reset();
  virtual void GetOrderValues(int& quantity, int& offset, int& condition) const;
  virtual void SetOrderValues(int quantity, int offset, int condition);
  // The width the bar's controls need at the size mode.
  virtual int GetShowReportWidth(int sizeMode);
  // The font of the size mode, and the product-list button's text for the list's state.
  virtual void ChangeFontAndShowHide(int bProductList, int sizeMode);
  // A numeric-pad digit of keyboard trading: 1 to 9 choose that offered quantity.
  virtual void PassValue(int value);
  // The trade service logged in (1) or out (0); the first value is the caller's and unused.
  virtual void OnTradeStateNotify(int nFirst, int bLoggedIn, int nReserved);

  // The market kind the bar trades (DEAL_FUTURE, DEAL_OPTION).
  virtual int GetMarketKind() const = 0;
  // Tests and the host see the form's state through these.
  int GetAccountCount() const { return static_cast<int>(m_accounts.size()); }
  QuickBarValues GetValues() const;
  const std::string& GetSymbolName() const { return m_strName; }
  // Enter in the symbol box takes the typed symbol; in the quantity, the bar is done with.
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // The look-up of symbols; the quote engine's unless replaced.
  void SetSymbolLookup(QuickBarSymbolLookup lookup) { m_lookup = std::move(lookup); }

 protected:
  // The symbol the bar starts with; empty for none.
  virtual std::string GetDefaultSymbol() const { return std::string(); }
  // The accounts the bar offers (futures and options unless a bar trades another market).
  virtual bool OffersAccount(const NXP_ACCOUNT_RECORD& account) const;
  // The symbol a typed text names on the bar's market, with its kind and name; FALSE for none.
  virtual BOOL LookUpSymbol(std::string& id, int& kind, std::string& name);
  const QuickBarSymbolLookup& GetLookup() const { return m_lookup; }
  // The chosen account's place in the list, -1 for none; the generation-2 tabs keep it.
  int GetAccountIndex() const;
  void SetAccountIndex(int index);

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnDestroy() override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  BOOL CreateControls();
  void FillAccounts();
  void FillQuantities();
  void LayOut();
  void Notify(UINT message, WPARAM wParam);
  // The symbol box's text as the bar's symbol; tells the parent when it changed.
  void TakeTypedSymbol();
  void ShowRefusal(QuickBarFillResult result, int quantity, int limit);

  std::vector<NXP_ACCOUNT_RECORD> m_accounts;
  std::string m_strServiceID;
  std::string m_strSymbol;
  std::string m_strName;
  std::vector<UINT> m_quantities;
  QuickBarSymbolLookup m_lookup;
  int m_nSymbolKind = 0;  // the market kind of the symbol (an option typed into the futures bar)
  int m_nSizeMode = 1;
  int m_bProductList = 1;
  CFont m_font;
  CBrush m_brBack;  // the labels' background, the bar's own
  CStatic m_lblAccount, m_lblSymbol, m_lblQuantity, m_name, m_unit;
  CComboBox m_account, m_quantity, m_offset, m_cond;
  CEdit m_symbol;
  CButton m_list;
};

class CQTBarFut3 : public CQuickBarBase3 {
  DECLARE_DYNCREATE(CQTBarFut3)

 public:
  int GetMarketKind() const override;

 protected:
  std::string GetDefaultSymbol() const override;
};

class CQTBarOpt3 : public CQuickBarBase3 {
  DECLARE_DYNCREATE(CQTBarOpt3)

 public:
  int GetMarketKind() const override;
};
