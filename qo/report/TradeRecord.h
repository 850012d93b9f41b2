#pragma once
// The trade record: a row of an order, match, holding or account grid that owns one order of the
// trading model and shows it through one cell per grid column. Record kinds derive from it (one
// per grid kind, their own files); the base also builds the editable rows of the order baskets
// from an order (TradeRecordBasket.cpp).
//
// Rows are coloured by the active service's row colouring mode (CTradeSvcSetting): by the side
// (trading colours 39 buy, 40 sell, 4 other) or by the row's parity (46 even, 47 odd; a child row
// takes its parent's position); without a setting they keep trading colour 14. The row is also
// what the order entry's pickers and spins ask for prices and volumes (FillPicker, GetSpinValue).
//
// Ownership: the record owns its order and deletes it with itself; a child row that shows its
// parent's order lets go of it first. SetOrder never deletes an order it replaces.

#include <boost/any.hpp>

#include <climits>
#include <string>
#include <vector>

#include "qoTrade/NumSpinCtrl.h"
#include "qoTrade/QotPicker.h"
#include "toolkit/ReportRecord.h"

class COrder;
class CQuickButtonArray;
class CWnd;
class CXTPReportControl;
class CXTPReportRow;
class CXTPReportRecordItem;

// One entry of a column-value list (BuildColumnValueText).
struct ColumnValueEntry {
  int nItemIndex = 0;
  BOOL bSymbol = FALSE;  // the symbol's caption (57885) and the order's symbol
  std::string strDefaultCaption;
  std::string strDefaultValue;
};

class CStockTradeRec : public CXTPReportRecord,
                       public CPickerDataProvider,
                       public CSpinTableProvider {
  DECLARE_DYNAMIC(CStockTradeRec)

 public:
  CStockTradeRec();
  // An editable basket row of the order laid out by its deal kind (TradeRecordBasket.cpp); the
  // button lists go to their button cells, the order to the row. Without an order: no cells.
  CStockTradeRec(int nCheck, CQuickButtonArray* pFirstActions, COrder* pOrder,
                 CQuickButtonArray* pLastActions);
  ~CStockTradeRec() override;

  // ---- The order ----
  COrder* GetOrder() const { return m_pOrder; }
  // Stores the order (the record owns it from now on); the one stored before is not deleted.
  void SetOrder(COrder* pOrder) { m_pOrder = pOrder; }

  // ---- Values the views attach ----
  void SetUserValue(int nValue) { m_nUserValue = nValue; }
  int GetUserValue() const { return m_nUserValue; }
  // Any value, copied in and out; reading it as another type raises boost::bad_any_cast.
  void SetAttachedValue(const boost::any& value) { m_attached = value; }
  template <class T>
  T GetAttachedValue() const {
    return boost::any_cast<T>(m_attached);
  }
  BOOL HasAttachedValue() const { return !m_attached.empty(); }
  void SetSelectedFlag(BYTE nFlag) { m_nSelected = nFlag; }
  BYTE GetSelectedFlag() const { return m_nSelected; }
  // Upper bound of the volume spin, in shares.
  void SetMaxVolume(int nMax) { m_nMaxVolume = nMax; }
  int GetMaxVolume() const { return m_nMaxVolume; }
  // 0 asks the hosting view to take the next quote as the row's price.
  void SetPriceFixed(BYTE nFixed) { m_nPriceFixed = nFixed; }
  BYTE IsPriceFixed() const { return m_nPriceFixed; }
  // The accepted flag of a detail row (0: the order was rejected); read only by the detail
  // dialog.
  void SetAccepted(int32_t nAccepted) { m_nAccepted = nAccepted; }
  int32_t IsAccepted() const { return m_nAccepted; }

  // ---- The toolkit's slot ----
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                      XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;

  // ---- Own virtual operations ----
  // The text of a cell of a host's row (virtual-mode hosts); empty in the base.
  virtual void GetRowItemText(std::string& strText, CWnd* pView, CXTPReportRow* pRow,
                              int nItemIndex);
  virtual void GetViewItemText(std::string& strText, CWnd* pView, CXTPReportRow* pRow,
                               int nItemIndex);
  virtual void GetTradePaneItemText(std::string& strText, CWnd* pPane, CXTPReportRow* pRow,
                                    int nItemIndex);
  virtual void GetQuickPaneItemText(std::string& strText, CWnd* pPane, CXTPReportRow* pRow,
                                    int nItemIndex);
  // "caption=value" of each listed column, joined by commas (commas inside dropped); string
  // 37187 when the list is empty or the grid has no window or columns, or a column or cell is
  // missing.
  virtual void BuildColumnValueText(std::string& strText,
                                    const std::vector<ColumnValueEntry>& columns,
                                    CXTPReportControl* pGrid);
  // Back colour by side: 39 buy, 40 sell, 4 other; 14 without an order.
  virtual COLORREF GetSideColor();
  // Back colour by parity: 46 even, 47 odd.
  virtual COLORREF GetRowBackColor(int nRowIndex);

  // ---- The order entry's providers ----
  // A price picker gets the symbol's book, a volume picker (type 6) its lots; 0 for others.
  int FillPicker(CQotPicker* pPicker) override;
  // The next price (spin kind 1) or volume (2) steps away from value; 0 when none is given.
  int GetSpinValue(CNumSpinCtrl* pSpin, int nSteps, double& value) override;
  int GetSpinTableValue(CNumSpinCtrl*, int, double&) override { return 0; }

  // ---- For the record kinds ----
  // The row colours of the active service's mode (GetItemMetrics of the base).
  void GetRowMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                     XTP_REPORTRECORDITEM_METRICS* pItemMetrics);
  // The same with the colour scheme of the grid's frame when it has one.
  void GetRowMetricsFromScheme(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                               XTP_REPORTRECORDITEM_METRICS* pItemMetrics);
  // The same for rows shown in virtual mode: the host gives the row's position (nSource picks
  // one of a pane's two row-index sources).
  void GetRowMetricsForHost(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                            XTP_REPORTRECORDITEM_METRICS* pItemMetrics, int nSource);
  static std::string GetTradeTypeText(int nTradeType);
  // Under the active service's striped style (only the side text coloured), the item's text in
  // its side's colour: a buy, a sell, another side. A two-leg order's second row shows its
  // second leg's display side. Nothing under another style.
  static void SetOrderSideColor(CXTPReportRecordItem* pItem, const COrder& order, int nLeg);
  // The row's position among the rows of its collection; -1 when not found.
  static int GetRowIndex(CXTPReportRow* pRow);

 protected:
  // Back colour by the mode for a row at nPosition (-1: none): mode 0 side, 1 parity.
  void ApplyRowColors(XTP_REPORTRECORDITEM_METRICS* pItemMetrics, int nPosition);
  // The row (its parent row for a child) whose position colours it.
  static CXTPReportRow* PositionRow(CXTPReportRow* pRow);
  int SpinPrice(int nSteps, double& value);
  int SpinVolume(int nSteps, double& value);

  COrder* m_pOrder = nullptr;  // owned
  int m_nUserValue = 0;
  boost::any m_attached;
  BYTE m_nSelected = 0;
  int m_nMaxVolume = INT_MAX;
  BYTE m_nPriceFixed = 1;
  int32_t m_nAccepted = 1;
};
