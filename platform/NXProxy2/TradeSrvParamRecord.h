#pragma once
// One order or one query's arguments as the proxy hands them to the connector: a list of texts,
// which the connector's pages post field by field (p0, p1, ...) or joined with "|". Peers and
// recorded posts rely on the positions, so they stay; what both sides name is below, once: each
// record kind's fields by name, written by the proxy and read by the connector's page classes
// through the same names.
//
// A field the record does not reach reads empty; writing it grows the record with empty fields
// up to it, so a record the proxy builds ends at its last field written. A longer record keeps
// its length.

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

using TradeSrvParamRecord = std::vector<std::string>;
using TradeSrvParamRecords = std::vector<TradeSrvParamRecord>;

namespace tsparam {

// A layout's field names: an enumeration whose values are the positions.
template <class F>
concept FieldName = std::is_enum_v<F> && std::is_same_v<std::underlying_type_t<F>, std::size_t>;

template <FieldName F>
constexpr std::size_t PositionOf(F field) {
  return static_cast<std::size_t>(field);
}

// Where a field of a single order's layout stands in a row that the order's account leads (a
// batch row, a multi-market row): one further on.
template <FieldName F>
constexpr std::size_t AfterAID(F field) {
  return PositionOf(field) + 1;
}

// ---- Stock orders ----

// A new stock order (eOrder, stock command 1); 13 fields, 14 with the time in force.
enum class StockOrder : std::size_t {
  Reserved0 = 0,  // sent as it stands ("0")
  TT = 1,         // trade type code
  OT = 2,         // order type
  BS = 3,         // side code 1 to 6, sent as its letters
  StockID = 4,
  Quantity = 5,  // lots, or shares with InShares
  PriceType = 6,
  Price = 7,
  Reserved8 = 8,       // sent as it stands
  CID = 9,             // the caller's mark, read back with the order
  PromoteBroker = 10,  // trade type 5 only
  PayType = 11,        // trade type 5 only
  InShares = 12,       // "1" when Quantity is in shares
  Cond = 13,           // time in force code 0 to 2, sent as R, F or I
};

// A change of one stock order (eModifyOrder, stock commands 2 and 50); 14 fields, 17 with a new
// price.
enum class StockChange : std::size_t {
  ChangeKind = 0,  // "0" cancel, "1" reduce, "2" a new price
  TDate = 1,
  TT = 2,
  OT = 3,
  OID = 4,
  OrderNo = 5,
  StockID = 6,
  BS = 7,  // side code, sent as its letters
  Qoriginal = 8,
  Qcurrent = 9,  // the quantity the order keeps
  Qmatched = 10,
  Type = 11,  // pre-order flag
  Reserved12 = 12,
  InShares = 13,   // "1" when the quantities are in shares
  Price = 14,      // change kind "2"
  PriceType = 15,  // change kind "2"
  Cond = 16,       // change kind "2": time in force code, sent as its letter
};

// One order of a stock batch (eMultiOrder, stock command 10): the account, then the fields of a
// new order.
enum class StockBatchOrder : std::size_t {
  AID = 0,
  TT = AfterAID(StockOrder::TT),
  OT = AfterAID(StockOrder::OT),
  BS = AfterAID(StockOrder::BS),
  StockID = AfterAID(StockOrder::StockID),
  Quantity = AfterAID(StockOrder::Quantity),  // lots for trade types 0 and 2 (no share flag)
  PriceType = AfterAID(StockOrder::PriceType),
  PromoteBroker = AfterAID(StockOrder::PromoteBroker),
  PayType = AfterAID(StockOrder::PayType),
};

// One cancellation of a stock batch (eMultiCancelOrder, stock command 12).
enum class StockBatchCancel : std::size_t {
  AID = 0,
  TDate = 1,
  TT = 2,
  OT = 3,
  OID = 4,
  OrderNo = 5,
  StockID = 6,
  BS = 7,    // side code, sent as its letters
  Type = 8,  // pre-order flag
};

// The day's stock order list (eQueryAll, stock command 3 and the others of its page).
enum class StockOrderQuery : std::size_t {
  TradeType = 0,  // 5 is sent as "1", any other as empty
  SortOrder = 4,  // not 0: the rows keep the server's order
};

// The account's transactions (eTrans, stock command 5): the dates asked for, yyyymmdd.
enum class StockTransQuery : std::size_t {
  FromDate = 0,
  ToDate = 1,
};

// The futures and options matches of a date range (efHisMatch, futures command 6).
enum class FutHisMatchQuery : std::size_t {
  FromDate = 0,
  ToDate = 1,
};

// The account list (eQueryAct, account command 12): the caller's record, empty from the proxy,
// gets the connector's u5 texts.
enum class AccountListQuery : std::size_t {
  U5 = 3,  // the u5 texts joined with ","
};

// ---- Stock I-orders ----

// A new I-order (eIOrderSet, stock command 27).
enum class IOrderSet : std::size_t {
  FromDate = 0,
  EndDate = 1,
  TT = 2,
  OT = 3,
  BS = 4,  // side code, sent as its letters
  StockID = 5,
  Quantity = 6,  // lots for trade types 0 and 2
  PayType = 11,  // trade type 5 only
  TTime = 12,
  Pass13 = 13,  // kept and sent; its meaning is the server's
  ComparePrice = 14,
  CompareQty = 15,
  TQty = 16,
  TSec = 17,
  Exch = 18,
};

// The release of one I-order (eIExecute, stock command 30, futures command 38).
enum class IOrderExecute : std::size_t {
  Date = 1,
  Market = 2,  // S/F code 0 or 1, sent as its letter
  IOID = 3,
};

// The cancellation of one I-order (eIOrderCancel, stock command 31, futures command 39).
enum class IOrderCancel : std::size_t {
  Market = 1,  // S/F code, sent as its letter
};

// One cancellation of an I-order batch (eIOrderMultiCancel, stock command 34, futures command
// 40).
enum class IOrderBatchCancel : std::size_t {
  Date = 0,
  Market = 1,  // S/F code, sent as its letter
  IOID = 2,
};

// ---- Futures and options orders ----

// A new futures or options conditional order (efIOrderSet, futures command 32); fields 0, 1, 5,
// 6, 10 and those after 19 are sent as they stand.
enum class FutIOrderSet : std::size_t {
  ProductType = 2,
  CommID = 3,  // commodity of leg 1
  BS = 4,      // side code of leg 1, sent as its letters
  Quantity = 7,
  Offset = 8,
  Cond = 9,  // time in force code, sent as its letter
  TTime = 11,
  ReachFlag = 12,
  ComparePrice = 13,
  CompareQty = 14,
  TQty = 15,
  TSec = 16,
  Exch = 17,
  CommID2 = 18,  // commodity of leg 2
  BS2 = 19,      // side code of leg 2 (empty for one leg), sent as its letters
};

// A new futures or options order (efOrder, futures command 1); 13 fields, further ones passed
// through.
enum class FutOrder : std::size_t {
  Pass0 = 0,  // sent as it stands
  ProductType = 1,
  CommID = 2,  // commodity of leg 1
  BS = 3,      // side code 1 to 6, sent as its letters
  PriceType = 4,
  Price = 5,
  Quantity = 6,  // contracts
  Offset = 7,    // open or close
  Cond = 8,      // time in force code 0 to 2, sent as R, F or I
  CommID2 = 9,   // commodity of leg 2; empty for a single leg
  BS2 = 10,      // side code of leg 2, sent as its letters when given
  Pass11 = 11,   // sent as it stands
  CID = 12,      // the caller's order identity
};

// A change of one futures order (efModifyOrder, futures commands 2 and 47).
enum class FutChange : std::size_t {
  ChangeKind = 0,  // "0" cancel, "1" reduce, "2" a new price
  TDate = 1,
  OID = 2,
  OrderNo = 3,
  Qoriginal = 4,
  ProductType = 5,
  Qcurrent = 6,  // the contracts the order keeps
  Qmatched = 7,
  OrderType = 8,
  PriceType = 11,  // change kind "2"; passed through, the broker reads it
  Price = 12,      // change kind "2"
  Cond = 13,       // time in force code, sent as its letter
};

// One order of a futures batch (efMultiOrder, futures command 10): the account, then the fields
// of a new order.
enum class FutBatchOrder : std::size_t {
  AID = 0,
  ProductType = AfterAID(FutOrder::ProductType),
  CommID = AfterAID(FutOrder::CommID),
  BS = AfterAID(FutOrder::BS),
  PriceType = AfterAID(FutOrder::PriceType),
  Price = AfterAID(FutOrder::Price),
  Quantity = AfterAID(FutOrder::Quantity),
  Offset = AfterAID(FutOrder::Offset),
  Cond = AfterAID(FutOrder::Cond),
  CommID2 = AfterAID(FutOrder::CommID2),
  BS2 = AfterAID(FutOrder::BS2),
  CID = AfterAID(FutOrder::CID),
};

// One cancellation of a futures batch (efMultiCancelOrder, futures command 11); sent unchanged.
enum class FutBatchCancel : std::size_t {
  AID = 0,
  TDate = 1,
  OID = 2,
  OrderNo = 3,
  OrderType = 5,
  ProductType = 6,
};

// A new market-if-touched order (eMITfOrderV2, futures command 50): laid out as a new order, the
// price being the price that triggers it.
enum class FutMITOrder : std::size_t {
  ProductType = PositionOf(FutOrder::ProductType),
  CommID = PositionOf(FutOrder::CommID),
  BS = PositionOf(FutOrder::BS),  // side code, sent as its letters
  PriceType = PositionOf(FutOrder::PriceType),
  Price = PositionOf(FutOrder::Price),
  Quantity = PositionOf(FutOrder::Quantity),
  Offset = PositionOf(FutOrder::Offset),
  Cond = PositionOf(FutOrder::Cond),  // time in force code, sent as its letter
};

// A change of a market-if-touched order (eMITfModifyOrderV2, futures command 51); sent
// unchanged, read by the broker.
enum class FutMITChange : std::size_t {
  ChangeKind = 0,  // "0" cancel, "2" a new trigger price
  MITOrderNo = 1,
  Price = 2,
};

// ---- Hong Kong orders ----

// A new Hong Kong order (eHKOrder, Hong Kong command 1).
enum class HKOrder : std::size_t {
  Reserved0 = 0,
  TT = 1,
  OT = 2,
  BS = 3,  // side code, sent as its letters
  StockID = 4,
  Quantity = 5,
  PriceType = 6,
  Price = 7,
};

// A change or cancellation of one Hong Kong order (eHKModifyOrder command 2, eHKCancelPreDelete
// command 23); 10 fields, 17 with a new price.
enum class HKChange : std::size_t {
  ChangeKind = 0,  // as StockChange
  OrderNo = 5,
  BS = 6,  // side code, sent as its letters
  Quantity = 9,
  Price = 14,
  PriceType = 15,
  Cond = 16,
};

// One order of a Hong Kong batch (eHKMultiOrder, command 10) and one cancellation
// (eHKMultiCancelOrder, command 11): only their sides are read.
enum class HKBatchOrder : std::size_t {
  BS = 4,
};
enum class HKBatchCancel : std::size_t {
  BS = 6,
};

// ---- Multi-market orders (eXMultiOrder, eXMultiCancelOrder) ----
// The first field of each is the order's account, sent as its row's aid.

// A stock order: the account, then the fields of a new order.
enum class XStockOrder : std::size_t {
  AID = 0,
  TT = AfterAID(StockOrder::TT),
  OT = AfterAID(StockOrder::OT),
  BS = AfterAID(StockOrder::BS),
  StockID = AfterAID(StockOrder::StockID),
  Quantity = AfterAID(StockOrder::Quantity),
  PriceType = AfterAID(StockOrder::PriceType),
  CID = AfterAID(StockOrder::CID),
  PromoteBroker = AfterAID(StockOrder::PromoteBroker),
  PayType = AfterAID(StockOrder::PayType),
  InShares = AfterAID(StockOrder::InShares),  // read as a number: 1 in shares
  Cond = AfterAID(StockOrder::Cond),
};

enum class XFutOrder : std::size_t {
  AID = 0,
  TT = 2,
  CommID = 3,
  BS = 4,  // side code, sent as its letters
  PriceType = 5,
  Price = 6,
  Pass7 = 7,  // copied into the typed order; the futures pages give their meaning
  Pass8 = 8,
  Cond = 9,  // time in force code, sent as its letter
  CommID2 = 10,
  BS2 = 11,  // the second leg's side code, sent as its letters when given
  CID = 13,
};

enum class XHKOrder : std::size_t {
  AID = 0,
  TDate = 1,
  TT = 2,
  BS = 4,  // side code, sent as its letters
};

// A stock cancellation: the account, then the fields of a change.
enum class XStockCancel : std::size_t {
  AID = 0,
  TDate = AfterAID(StockChange::TDate),
  TT = AfterAID(StockChange::TT),
  OT = AfterAID(StockChange::OT),
  OID = AfterAID(StockChange::OID),
  OrderNo = AfterAID(StockChange::OrderNo),
  StockID = AfterAID(StockChange::StockID),
  BS = AfterAID(StockChange::BS),
  Type = AfterAID(StockChange::Type),
  Cond = AfterAID(StockChange::Cond),
};

enum class XFutCancel : std::size_t {
  AID = 0,
  TDate = 2,
  OID = 3,
  OrderNo = 4,
  TT = 6,
  Type = 9,  // pre-order flag
};

enum class XHKCancel : std::size_t {
  AID = 0,
  TDate = 2,
  TT = 3,
  OID = 5,
  BS = 7,     // side code, sent as its letters
  Type = 11,  // pre-order flag
};

// ---- Reading and writing by name ----

template <FieldName F>
bool HasField(const TradeSrvParamRecord& record, F field) {
  return PositionOf(field) < record.size();
}

// The field's text; empty past the record's end (a short record is the caller's error, never a
// read past the end).
template <FieldName F>
std::string FieldAt(const TradeSrvParamRecord& record, F field) {
  return HasField(record, field) ? record[PositionOf(field)] : std::string();
}

// Writes the field, growing the record with empty fields to reach it.
template <FieldName F>
void SetField(TradeSrvParamRecord& record, F field, std::string text) {
  if (!HasField(record, field)) record.resize(PositionOf(field) + 1);
  record[PositionOf(field)] = std::move(text);
}

// Rewrites a field the record has (a code into the text the server takes); a field past the
// record's end is neither rewritten nor added.
template <FieldName F, class Rewrite>
void RewriteField(TradeSrvParamRecord& record, F field, Rewrite rewrite) {
  if (HasField(record, field)) record[PositionOf(field)] = rewrite(record[PositionOf(field)]);
}

}  // namespace tsparam
