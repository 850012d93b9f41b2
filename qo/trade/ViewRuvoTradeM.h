#pragma once
// The edition's order basket of Taiwan stocks (made by class name by the connector's trade
// page, "證券下單暫存匣"): an order basket (qo/order/ViezOvudoM.h) whose rows are
// CRuvoStockTradeRec (RuvoStockTradeRec.h) under its own 15 columns, with its buttons (750 check
// all, 751 uncheck all, 753 price fill, 754 delete the checked rows, 755 send them, 758/759 the
// base's basket files), its grid notices (row buttons, cell changes and edits, pickers, Space
// and Delete), its checks and sends (RuvoBasketRules.h; every failing check of a batch is
// logged with its name) and the send results of message 1334. Its basket files and the rows
// of its page layout follow the edition's rules (RuvoBasketFile.h): written from the oldest
// row, so that reading, which puts every order on top, gives the rows back in their order.
//
// The edition's Hong Kong, emerging-stock and futures and options baskets derive from it
// (ViewRuvoHKTradeM.h, ViewRuvoTradeMEmerge.h, ViewRuvoTradeMFutOpt.h).

#include <string>
#include <vector>

#include "qo/order/ViezOvudoM.h"

struct XTP_NM_REPORTRECORDITEM;
class CQotReportCol;

// The edition's buttons and message.
constexpr UINT IDC_RUVO_BASKET_DELETE = 754;
constexpr UINT IDC_RUVO_BASKET_SEND = 755;
constexpr UINT WM_RUVO_SEND_RESULT = 1334;
// A basket file that cannot be read.
constexpr UINT IDS_RUVO_BASKET_UNREADABLE = 63508;

class CViewRuvoTradeM : public CViezOvudoM {
  DECLARE_DYNCREATE(CViewRuvoTradeM)

 public:
  static constexpr UINT kTemplate = 890;
  static constexpr int kColumnCount = 15;

  CViewRuvoTradeM();
  ~CViewRuvoTradeM() override;

  // The item indexes of the account and send columns (-1: none) and of the price cell.
  int GetAccountColumn() const { return m_nAccountColumn; }

  // ---- The framework's operations ----
  void OnInitialUpdate() override;
  // View type 2 hides the price; other markets than 6 hide the market text and the text, the
  // time in force while simulated trading is on; the price-type-5 box is always hidden.
  void SetViewType(int nViewType) override;
  // A disconnection empties the basket; the account column (3) shows for two accepted accounts.
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;

  // ---- The basket's operations ----
  BOOL AddOrders(const std::vector<COrder>& orders) override;
  BOOL AddOrderRow(COrder* pOrder) override;
  // An order that names its account (the bar's) shows that account's display text in its row.
  BOOL AcceptIncomingOrder(COrder* pOrder) override;
  int CreateColumns() override;
  // The active service's first account of kind 1 fills an order without a broker id.
  virtual BOOL FillDefaultAccount(COrder* pOrder);
  // Writes the rows into the node's "Orders" section from the oldest, or takes the section's
  // orders (a section that does not read is taken whole or not at all).
  void ExchangeOrders(CXTPPropExchange* pPX) override;
  // The quote of a two-leg or combined row; 1: the cell keeps its value as the price.
  virtual int UpdateComboQuote(CStockKey* pKey, CXTPReportRecord* pRecord) { return 1; }
  int UpdateSpreadQuote(CStockKey* pKey, CXTPReportRecord* pRecord) override {
    return UpdateComboQuote(pKey, pRecord);
  }

  // ---- Basket files (buttons 758 and 759) ----
  // Empties the basket and takes the file's orders; a file that does not read shows 63508
  // and leaves the basket empty (FALSE).
  BOOL LoadEditionBasket(const std::string& path);
  BOOL SaveEditionBasket(const std::string& path);

  // ---- Commands ----
  void CheckAllRows() override { SetRowChecks(TRUE); }
  void UncheckAllRows() override { SetRowChecks(FALSE); }
  void SetRowChecks(BOOL bChecked);
  // Button 753: the price type by side (simulated trading or another deal kind) or market.
  void FillPrices();
  // Button 755: every checked row must pass its checks, then all go out as one batch; FALSE
  // when nothing was sent.
  BOOL SendCheckedRows();
  // Button 754: asks, then removes the checked rows.
  void DeleteCheckedOrders();
  // Message 1334: the results of a send whose result window this view was.
  LRESULT OnSendResults(WPARAM wParam, const std::vector<COrder*>* pResults);

  // The rows in the order the user sees them, and those whose check cell is checked.
  std::vector<CStockTradeRec*> EditionRows() const;
  std::vector<CStockTradeRec*> CheckedEditionRows() const;

  // ---- Grid notices ----
  LRESULT OnRowButton(CXTPReportRecord* pRecord, int nCommand);
  // A cell's choice, a typed value and a click find the row's order (a click, the row still
  // there after the header's check-all) and hand it on by the cell's item index, which each
  // variant reads by its own layout.
  LRESULT OnCellChanging(XTP_NM_REPORTRECORDITEM* pNotify);
  void OnValueChanged(XTP_NM_REPORTRECORDITEM* pNotify);
  void OnGridClick(XTP_NM_REPORTRECORDITEM* pNotify);
  virtual LRESULT OnCellChosen(CXTPReportRecord* pRecord, COrder* pOrder, int nItem);
  virtual void OnCellEdited(CXTPReportRecord* pRecord, COrder* pOrder, int nItem);
  virtual void OnCellClick(CXTPReportRecord* pRecord, COrder* pOrder, CQotReportCol* pColumn);
  void OnGridKey(UINT nKey);

 protected:
  explicit CViewRuvoTradeM(UINT nIDTemplate);
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  // The orders of a file or layout the bar's deal type, the quote engine and the active
  // service's accounts take, each put on top in turn.
  void AddLoadedOrders(std::vector<COrder>& orders) override;
  // Whether futures and options ids of loaded orders become product ids (not in Hong Kong).
  virtual bool ConvertsLoadedIds() const { return true; }
  // The orders of the grid's records, oldest first.
  std::vector<const COrder*> OrdersOldestFirst() const;

  // Hides a button of the row and moves the controls to its right left into its place.
  void CloseButtonGap(CWnd& button);

  int m_nAccountColumn = 3;
  int m_nSendColumn = 2;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  BOOL AskDelete();
  void RemoveAndRefit(CXTPReportRecord* pRecord);
  // A typed volume of the cell: in lots or shares by the edition's rule (a fraction, or over the
  // maximum without splitting, shows the model's text), or in whole units only (a fraction shows
  // -12 and the cell takes the order's volume again).
  void EditLotVolume(CXTPReportRecord* pRecord, COrder* pOrder, int nCell);
  void EditWholeVolume(CXTPReportRecord* pRecord, COrder* pOrder, int nCell);

  CXTButton m_btnSend;
};
