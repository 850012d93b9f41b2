/*
 * Adds its single card item on construction and keeps a plain pointer to it.
 */
#include "qo/trade/ActReportRecord.h"

#include "qo/trade/ActReportItem.h"

IMPLEMENT_DYNAMIC(ActReportRecord, CStockTradeRec)

ActReportRecord::ActReportRecord() {
  m_pItem = static_cast<ActReportItem*>(AddItem(new ActReportItem));
}

ActReportRecord::~ActReportRecord() = default;
