#pragma once
// The broker variant of the Hong Kong basket (made by class name, bar market 6): 12 columns
// (check, both row buttons in one cell, account, credit kind, side, market, symbol, quote,
// volume, price, text, the special price kind), CStockWIKTradeRec rows appended at the bottom,
// button 752 shown only where the configuration switches it on (and then doing nothing), the
// special price kind's check box followed where the trade default enables it; every view type
// reloads the bar's market information and form. The checks, sends, deletes and files are the
// basket's.

#include "qo/order/ViezOvudoM.h"

class CViewWIKTradeM : public CViezOvudoM {
  DECLARE_DYNCREATE(CViewWIKTradeM)

 public:
  static constexpr int kColumnCount = 12;

  CViewWIKTradeM();

  void OnInitialUpdate() override;
  void SetViewType(int nViewType) override;
  BOOL AddOrderRow(COrder* pOrder) override;
  int CreateColumns() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Its own cells; the row buttons, keys and sorting are the basket's.
  LRESULT OnRowCellChosen(CStockTradeRec* pRow, COrder* pOrder, int nItem) override;
  void OnRowCellEdited(CStockTradeRec* pRow, COrder* pOrder, int nItem) override;
  void OnRowCellClick(CStockTradeRec* pRow, COrder* pOrder, CQotReportCol* pColumn) override;
};
