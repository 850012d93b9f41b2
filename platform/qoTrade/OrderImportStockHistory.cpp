#include "NXProxy2/TSStockHistory.h"
#include "qoTrade/Order.h"

BOOL COrder::ImportStockHisMatch2Data(const NXP_QUERYHISMATCH2_REC* record) {
  return record ? ImportMatchRow(record->match, DEAL_STOCK) : FALSE;
}

BOOL COrder::ImportDRVHisOrderResData(const NXP_QUERYHISORDER2_REC* record) {
  if (!record || !ImportOrderRow(record->order, DEAL_STOCK)) return FALSE;
  // Any order the broker refused opens its reason, with or without a code.
  constexpr int kFailedState = 90;
  m_nStatusKind = record->order.nState == kFailedState ? 0 : 1;
  return TRUE;
}
