#pragma once
// The edition's public-offering page (申購 of the stock group): the offerings the broker opens to
// the chosen stock account, one row each with its price, the offered stock's current price from
// the quote engine, its dates and quantities, and an apply button while the account may still
// apply. Applying goes through the signed confirmation; an offering applied for since the query
// button was last pressed shows no apply button.

#include <set>
#include <string>

#include "NXProxy2/TSPurchase.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewTitleReport.h"

class COrder;

enum RuvoAskBuyColumn : int {
  ASKBUY_COL_APPLY = 0,
  ASKBUY_COL_TYPE = 1,
  ASKBUY_COL_SYMBOL = 2,
  ASKBUY_COL_UNDERWRITER = 3,
  ASKBUY_COL_PRICE_NOW = 4,
  ASKBUY_COL_PRICE = 5,
  ASKBUY_COL_REF_PRICE = 6,
  ASKBUY_COL_PERIOD = 7,
  ASKBUY_COL_LISTING = 8,
  ASKBUY_COL_DEDUCTION = 9,
  ASKBUY_COL_DRAWING = 10,
  ASKBUY_COL_REFUND = 11,
  ASKBUY_COL_QTY = 12,
  ASKBUY_COL_OFFERED = 13,
  ASKBUY_COLUMNS = 14,
};

// A date yyyymmdd as "%Y/%m/%d"; "--" for none.
std::string AskBuyDateText(int nDate);

// One offering's row: it owns its order (the offering imported).
class CRuvoStockAskBuyRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CRuvoStockAskBuyRec)

 public:
  static constexpr int kApplyCommand = 6909;
  explicit CRuvoStockAskBuyRec(COrder* pOrder);
  bool HasApplyButton() const { return m_bApply; }

 private:
  bool m_bApply = false;
};

class CViewRuvoStockAskBuy : public CViewTitleReport {
  DECLARE_DYNCREATE(CViewRuvoStockAskBuy)

 public:
  static constexpr UINT kTemplate = 887;
  static constexpr UINT kTitle = 67663;
  static constexpr UINT kQueryId = 743;
  static constexpr UINT kAppliedText = 67678;
  static constexpr int kPriceNowColumn = ASKBUY_COL_PRICE_NOW;

  CViewRuvoStockAskBuy();
  ~CViewRuvoStockAskBuy() override;

  void SetViewType(int nViewType) override;
  void OnInitialUpdate() override;
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  BOOL AllowNoAccount() override { return FALSE; }
  void SetQueryUiState(BOOL bEnable) override;
  BOOL MakeRequest() override;
  BOOL OnRequestResult(ITSResult* pResult) override;
  void OnResultError() override;
  BOOL FollowLastTradeAccount() override { return TRUE; }
  bool IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) override;
  bool FillOrderAccount(COrder* pOrder) override;
  int GetRowCount() override;

  // The rows from the kept answer for the selected account; FALSE without an answer.
  BOOL FillRows();
  // The query button's query: the applications made are forgotten.
  void OnQuery();
  // The apply button of a row: the confirmation; OK marks the offering applied and shows the
  // rows again. What the dialog ended with (0: not shown).
  INT_PTR OnRowButton(CRuvoStockAskBuyRec* pRecord);
  bool IsDone(const std::string& strAccount, const std::string& strSymbol) const;
  // The key of an application made: "%s_%s" of the account's trade id and the offering's symbol.
  static std::string MakeDoneKey(const std::string& strAccount, const std::string& strSymbol);
  // Whether the account is the one the kept answer was asked for.
  bool IsQueriedAccount(const NXP_ACCOUNT_RECORD* pAccount) const;
  // Starts the query while the query button is usable and the selected account is valid.
  void QueryIfReady();
  // The requery broadcast (1379) by the stock pages' rule, and the quote notices (1124).
  LRESULT OnRequery(WPARAM wParam, LPARAM lParam);
  LRESULT OnDataNotice(WPARAM wParam, LPARAM lParam);
  CRuvoStockAskBuyRec* GetRowRecord(int nRow);
  const std::string& GetQueryAccount() const { return m_strQueryAccount; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void ReleaseResult();
  // The selected account's texts kept as the query's account.
  void SaveQueryAccount();
  void ClearRows();
  std::string SelectedAccountText() const;

  ITSResultPurchaseQuery* m_pResult = nullptr;
  std::set<std::string> m_done;
  std::string m_strQueryAccount;
  std::string m_strQueryAccount2;
};
