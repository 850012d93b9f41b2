#pragma once
// ActReportRecord: the one record of the account-notice dialog's grid in virtual mode; it holds
// one ActReportItem, which draws the card of whichever row is painted.

#include "qo/report/TradeRecord.h"

class ActReportItem;

class ActReportRecord : public CStockTradeRec {
  DECLARE_DYNAMIC(ActReportRecord)

 public:
  ActReportRecord();
  ~ActReportRecord() override;

  ActReportItem* GetCardItem() const { return m_pItem; }

 private:
  ActReportItem* m_pItem = nullptr;  // owned by the record's item list
};
