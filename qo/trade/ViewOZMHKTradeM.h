#pragma once
// The Hong Kong order basket of the broker edition (made by class name by the trade page): an
// order basket (qo/order/ViezOvudoM.h) whose rows are COZMHKStockTradeRec, with its 12 columns,
// the row and batch checks of OZMHKBasket.h, its basket files (import 758, export 759 under
// "User\OrderBucket\" of the program folder), its buttons (750 check all, 751 uncheck all, 752
// market price kinds, 753 send the checked rows, 754 delete them), its grid notices (row
// buttons, cell edits and changes, pickers, Space and Delete) and a clock label refreshed every
// minute (timer 9237). Every check failure of the batch send is logged with the check's name.

#include <ctime>
#include <string>
#include <vector>

#include "qo/order/ViezOvudoM.h"

struct XTP_NM_REPORTRECORDITEM;

// Row buttons of the basket.
constexpr int OZMHK_ROW_DELETE = 6905;
constexpr int OZMHK_ROW_SEND = 6907;
constexpr int OZMHK_GLYPH_DELETE = 5;
constexpr int OZMHK_GLYPH_SEND = 7;
// The basket's strings are the order basket's (IDS_BASKET_SELECT_ROWS, IDS_BASKET_ASK_DELETE).

class CViewOZMHKTradeM : public CViezOvudoM {
  DECLARE_DYNCREATE(CViewOZMHKTradeM)

 public:
  static constexpr UINT kTemplate = 25254;
  static constexpr int kColumnCount = 12;
  static constexpr UINT kClockTimer = 9237;
  static constexpr UINT kClockElapse = 60000;
  static constexpr UINT kClockLabel = 1245;

  CViewOZMHKTradeM();
  ~CViewOZMHKTradeM() override;

  // ---- The framework's operations ----
  void OnInitialUpdate() override;
  // Type 2 hides the price; the order type column stays hidden, and on market 4 the special
  // price kind too unless the trade default enables the market price.
  void SetViewType(int nViewType) override;
  // A disconnection empties the basket.
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;

  // ---- The basket's operations ----
  BOOL AddOrders(const std::vector<COrder>& orders) override;
  BOOL AddOrderRow(COrder* pOrder) override;
  int UpdateSpreadQuote(CStockKey* pKey, CXTPReportRecord* pRecord) override {
    return AcceptsLegQuote(pKey, pRecord);
  }
  int CreateColumns() override;
  // A two-leg row takes its quote cell's value: 1.
  virtual int AcceptsLegQuote(CStockKey* pKey, CXTPReportRecord* pRecord) { return 1; }
  // The active service's first account of type 1 fills an order without one; FALSE when the
  // service has none.
  virtual BOOL FillDefaultAccount(COrder* pOrder);

  // ---- Commands ----
  void CheckAllRows() override { SetAllChecks(TRUE); }
  void UncheckAllRows() override { SetAllChecks(FALSE); }
  void SetAllChecks(BOOL bChecked);
  void ApplyMarketPriceKinds();
  // Empties the basket and takes the orders of the file; saves the rows into one.
  BOOL ImportBasket(const std::string& path);
  BOOL ExportBasket(const std::string& path);
  // The file dialog over the basket folder (made when missing); empty when cancelled.
  std::string ChooseBasketFile(BOOL bOpen);
  // The basket folder: the program folder's "User\OrderBucket\".
  static std::string GetBasketFolder();

  // ---- Grid notices ----
  LRESULT OnRowAction(CXTPReportRecord* pRecord, int nCommand);
  LRESULT OnCellChosen(XTP_NM_REPORTRECORDITEM* pNotify);
  void OnCellEdited(XTP_NM_REPORTRECORDITEM* pNotify);
  void OnGridClick(XTP_NM_REPORTRECORDITEM* pNotify);
  void OnGridKey(UINT nKey);

  // The clock label's text of the time ("[%Y-%m-%d %H:%M]").
  static std::string FormatClock(std::time_t when);
  std::string GetClockText() const;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnTimer(UINT_PTR nIDEvent) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void AddLoadedOrders(std::vector<COrder>& orders) override;
  // The Hong Kong basket's checks, what leaves after a send, and its log class; the send and
  // the deletion of the checked rows are the basket's.
  BasketBatchCheck CheckBatchOrder(const COrder& order) const override;
  bool RowLeavesAfterSend(const COrder& sent, bool bSendDone, bool bKeepOrders) const override;
  const char* GetBasketLogClass() const override;

 private:
  // Asks string 37463; TRUE on Yes.
  BOOL AskDelete();
  void RemoveAndRefit(CXTPReportRecord* pRecord);
  void UpdateClock();

  CStatic m_wndClock;
};
