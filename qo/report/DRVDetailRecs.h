#pragma once
// The rows of the edition's order-detail dialog: one row per record of an order-detail or match
// answer (stock, futures and options; today's or from history), each a trade record whose
// constructor reads its record and appends the cells of the dialog's columns. Order-detail rows
// keep the record's accepted flag (CStockTradeRec::IsAccepted), match rows 1. The futures and
// options rows of a spread (trade types 7 and 10) get a child row of the second leg. The empty
// constructors make those child rows.

#include "NXProxy2/TSDetailRecords.h"
#include "qo/report/TradeRecord.h"

// Stock order detail.
class CDRVStockDetailRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CDRVStockDetailRec)

 public:
  CDRVStockDetailRec() = default;
  // bFromOrder: the dialog made the record from the order itself (the answer had none).
  CDRVStockDetailRec(const NXP_QUERYORDERDETAIL_RECORD* pRecord, BOOL bFromOrder);
};

// Stock matches of the order.
class CDRVStockMMatchDetailRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CDRVStockMMatchDetailRec)

 public:
  CDRVStockMMatchDetailRec() = default;
  explicit CDRVStockMMatchDetailRec(const NXP_QUERYMATCHDETAIL_RECORD* pRecord);
};

// Stock order detail from history.
class CDRVStockHisOrderDetailRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CDRVStockHisOrderDetailRec)

 public:
  CDRVStockHisOrderDetailRec() = default;
  // bFromOrder: the dialog made the record from the order itself (the answer had none).
  CDRVStockHisOrderDetailRec(const NXP_QUERYHISORDERDETAIL_RECORD* pRecord, BOOL bFromOrder);
};

// Stock matches from history.
class CDRVStockHisMatchDetailRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CDRVStockHisMatchDetailRec)

 public:
  CDRVStockHisMatchDetailRec() = default;
  explicit CDRVStockHisMatchDetailRec(const NXP_HISMATCH2_RECORD* pRecord);
};

// Futures and options order detail.
class CDRVTFXQueryDetailRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CDRVTFXQueryDetailRec)

 public:
  CDRVTFXQueryDetailRec() = default;
  // bFromOrder: the dialog made the record from the order itself (the answer had none).
  CDRVTFXQueryDetailRec(const NXP_TFX_QUERYORDERDETAIL_RECORD* pRecord, BOOL bFromOrder);
  // The second leg's child row of a spread; true when it was added.
  bool AddLegRow(const NXP_TFX_QUERYORDERDETAIL_RECORD* pRecord);
};

// Futures and options matches.
class CDRVTFXMatchDetailRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CDRVTFXMatchDetailRec)

 public:
  CDRVTFXMatchDetailRec() = default;
  explicit CDRVTFXMatchDetailRec(const NXP_TFX_QUERYMATCHDETAIL_RECORD* pRecord);
  // The second leg's child row of a spread; true when it was added.
  bool AddLegRow(const NXP_TFX_QUERYMATCHDETAIL_RECORD* pRecord);
};

// Futures and options order detail from history.
class CDRVTFXHisQueryDetailRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CDRVTFXHisQueryDetailRec)

 public:
  CDRVTFXHisQueryDetailRec() = default;
  // bFromOrder: the dialog made the record from the order itself (the answer had none).
  CDRVTFXHisQueryDetailRec(const NXP_TFX_QUERYHISORDERDETAIL_RECORD* pRecord, BOOL bFromOrder);
  // The second leg's child row of a spread; true when it was added.
  bool AddLegRow(const NXP_TFX_QUERYHISORDERDETAIL_RECORD* pRecord);
};

// Futures and options matches from history.
class CDRVTFXHisMatchDetailRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CDRVTFXHisMatchDetailRec)

 public:
  CDRVTFXHisMatchDetailRec() = default;
  explicit CDRVTFXHisMatchDetailRec(const NXP_TFX_HISMATCH_RECORD* pRecord);
  // The second leg's child row of a spread; true when it was added.
  bool AddLegRow(const NXP_TFX_HISMATCH_RECORD* pRecord);
};
