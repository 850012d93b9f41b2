#pragma once
// The template record of a Hong Kong account page whose grid runs in virtual mode: one record
// serves every row, its cells taking their texts from the view (GetVirtualCellText of the
// owning CViewTitleReport) as they are drawn, in black. The rows themselves stay with the view.

#include <string>

#include "qo/report/TradeRecord.h"

class CViewTitleReport;
struct NXP_ACCOUNT_RECORD;

class CHKVirtualRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CHKVirtualRec)

 public:
  // The cells in column order: 'n' a number cell, any other letter a text cell.
  explicit CHKVirtualRec(const char* pszCells);

  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                      XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;
  void GetViewItemText(std::string& strText, CWnd* pView, CXTPReportRow* pRow,
                       int nItemIndex) override;

 protected:
  // After a drawn cell got its text and black: a page may colour it further.
  virtual void ColourCell(CViewTitleReport* pView, int nRow, int nColumn,
                          CXTPReportRecordItem* pItem, XTP_REPORTRECORDITEM_METRICS* pMetrics);
};

// The account id of an account record (its fixed field up to the first zero).
std::string HKAccountIdText(const NXP_ACCOUNT_RECORD* pAccount);
