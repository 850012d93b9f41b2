/*
 * Holds the data rules of the Hong Kong history of matches, apart from any window. An answer row
 * is read by ReadHKHisMatchRow, the rows are put newest first, and FillHKHisMatchOrder copies one
 * into a COrder. The cell text and the sort key of a column are then both taken from that order,
 * so its fields are the link between filling and showing. Sorting by a column works on entries
 * that carry a primary and a secondary key.
 */
#include "qo/report/RuvoHKHisMatchRules.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "qo/report/RuvoHKQueryMatchRules.h"
#include "qo/report/RuvoHKRecordDlg.h"
#include "qo/report/TradeRecordTexts.h"
#include "qo/session/TradeHelpers.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeTypes.h"

namespace {

// Positions of the values in an answer row, in the order of the names in GetHKHisMatchFieldTable.
// kHisMatchFieldCount must stay last: it is the least number of values a row needs, 28 for the
// present list.
enum HKHisMatchField {
  kHisMatchFieldOMID,
  kHisMatchFieldOrderNo,
  kHisMatchFieldAID,
  kHisMatchFieldCID,
  kHisMatchFieldCreateTime,
  kHisMatchFieldTT,
  kHisMatchFieldOT,
  kHisMatchFieldBS,
  kHisMatchFieldStockID,
  kHisMatchFieldStockName,
  kHisMatchFieldPrice,
  kHisMatchFieldPriceType,
  kHisMatchFieldQmatched,
  kHisMatchFieldTDate,
  kHisMatchFieldMatchTime,
  kHisMatchFieldFee,
  kHisMatchFieldCurrency,
  kHisMatchFieldSource,
  kHisMatchFieldMark,
  kHisMatchFieldFund,
  kHisMatchFieldAmt,
  kHisMatchFieldOtherFree,
  kHisMatchFieldNetAmt,
  kHisMatchFieldPayDate,
  kHisMatchFieldActType,
  kHisMatchFieldMultiCurrency,
  kHisMatchFieldSettleCurrency,
  kHisMatchFieldMarket,
  kHisMatchFieldCount
};

// The trade type the broker's Hong Kong product codes are read with.
constexpr int kHKHisMatchTradeType = CTradeViewParser::kHKPageTradeType;
constexpr int kHKHisMatchCaptionKind = 2;
constexpr int kHKHisMatchDecimals = 4;
constexpr int kHKHisMatchFeeDecimals = 3;

// A match time may carry its milliseconds ("hhmmssmmm"): the clock is its first six digits.
std::string HisMatchClockText(const std::string& text) {
  // "093015123" is cut to "093015", which reads as 93015; a text of six characters or fewer passes
  // unchanged.
  return text.size() < 7 ? text : text.substr(0, 6);
}

// Formats a time in seconds in the local time zone. Zero and negative values mean no time and give
// an empty text, as does a result too long for the buffer.
std::string HisMatchTimeText(int64_t nTime, const char* szFormat) {
  if (nTime < 1) return {};
  const std::time_t when = static_cast<std::time_t>(nTime);
  std::tm tm{};
  localtime_r(&when, &tm);
  char text[32];
  return std::strftime(text, sizeof text, szFormat, &tm) ? std::string(text) : std::string();
}

std::string HKFeeText(double value, const std::string& strCurrency) {
  return FormatHKAmount(value, kHKHisMatchFeeDecimals) + " " + strCurrency;
}

}  // namespace

const ViewFieldDef* GetHKHisMatchFieldTable() {
  // Static because callers receive a bare pointer into the table.
  static const std::vector<ViewFieldDef> table = MakeHKFieldTable(
      {"OMID",     "OrderNo",  "AID",    "CID",           "CreateTime",     "TT",
       "OT",       "BS",       "StockID", "StockName",    "Price",          "PriceType",
       "Qmatched", "TDate",    "MatchTime", "Fee",        "Currency",       "Source",
       "Mark",     "Fund",     "Amt",    "OtherFree",     "NetAmt",         "PayDate",
       "ActType",  "MultiCurrency", "SettleCurrency", "Market"});
  return table.data();
}

// Decides in three places whether a quantity has a fraction: when the row is read, when the order
// is filled and when the cell is written. They must agree, hence the one function.
bool IsHKFractionalMarket(const std::string& m) { return m == "FD" || m == "FF" || m == "PF"; }

BOOL ReadHKHisMatchRow(const CTradeViewRow& row, HKHisMatchRow* pOut) {
  // Checked before any value is read, so that a row cut short is refused as a whole instead of
  // being read with its last fields absent.
  if (static_cast<int>(row.m_values.size()) < kHisMatchFieldCount) return FALSE;
  HKHisMatchRow r;
  int actType = 0;
  // One field here without a number refuses the row. *pOut is written just before the TRUE return,
  // so a refused row leaves it unchanged.
  if (!ReadHKInt(row.GetValue(kHisMatchFieldTT), &r.tradeType) ||
      !ReadHKDouble(row.GetValue(kHisMatchFieldPrice), &r.price) ||
      !ReadHKInt(row.GetValue(kHisMatchFieldPriceType), &r.priceType) ||
      !ReadHKInt(row.GetValue(kHisMatchFieldTDate), &r.tradeDate) ||
      !ReadHKInt(HisMatchClockText(row.GetValue(kHisMatchFieldMatchTime)), &r.matchTime) ||
      !ReadHKDouble(row.GetValue(kHisMatchFieldFee), &r.fee) ||
      !ReadHKDouble(row.GetValue(kHisMatchFieldAmt), &r.amount) ||
      !ReadHKDouble(row.GetValue(kHisMatchFieldOtherFree), &r.otherFee) ||
      !ReadHKDouble(row.GetValue(kHisMatchFieldNetAmt), &r.netAmount) ||
      !ReadHKInt(row.GetValue(kHisMatchFieldPayDate), &r.payDate) ||
      !ReadHKInt(row.GetValue(kHisMatchFieldActType), &actType))
    return FALSE;
  // Read before the quantity, because the market decides how the quantity text is parsed.
  r.market = row.GetValue(kHisMatchFieldMarket);
  // A fund market's quantity has a fraction; the whole shares count everywhere else.
  const std::string& qty = row.GetValue(kHisMatchFieldQmatched);
  // In market "FD" a quantity of "12.75" gives fractionalQty 12.75 and matchedQty 12; in other
  // markets the text has to read as an integer and fractionalQty is not set.
  if (IsHKFractionalMarket(r.market)) {
    if (!ReadHKDouble(qty, &r.fractionalQty)) return FALSE;
    r.matchedQty = static_cast<int>(r.fractionalQty);
  } else if (!ReadHKInt(qty, &r.matchedQty)) {
    return FALSE;
  }
  // Zero is accepted for both; a zero price later makes the price cell show the price type.
  if (r.matchedQty < 0 || r.price < 0) return FALSE;
  // The outcome of this call is not tested, so the creation time does not decide whether the row
  // is accepted.
  CTradeViewParser::ParseCreateDT(row.GetValue(kHisMatchFieldCreateTime), &r.createDate,
                                  &r.createTime);
  // Kinds other than 1 and 2 are folded to 0 instead of refusing the row.
  r.actType = actType == 1 || actType == 2 ? actType : 0;
  r.matchId = row.GetValue(kHisMatchFieldOMID);
  r.orderNo = row.GetValue(kHisMatchFieldOrderNo);
  r.accountId = row.GetValue(kHisMatchFieldAID);
  r.customerId = row.GetValue(kHisMatchFieldCID);
  r.side = CTradeViewParser::ParseBS(row.GetValue(kHisMatchFieldBS));
  // The raw code is kept just for a side that ParseBS reports as 'N'; FillHKHisMatchOrder looks it
  // up in the side texts.
  if (r.side == 'N') r.sideCode = row.GetValue(kHisMatchFieldBS);
  r.stockId = row.GetValue(kHisMatchFieldStockID);
  r.stockName = row.GetValue(kHisMatchFieldStockName);
  r.currency = row.GetValue(kHisMatchFieldCurrency);
  r.source = row.GetValue(kHisMatchFieldSource);
  r.mark = row.GetValue(kHisMatchFieldMark);
  r.fund = row.GetValue(kHisMatchFieldFund);
  r.multiCurrency = row.GetValue(kHisMatchFieldMultiCurrency);
  r.settleCurrency = row.GetValue(kHisMatchFieldSettleCurrency);
  *pOut = std::move(r);
  return TRUE;
}

void SortHKHisMatchRows(std::vector<HKHisMatchRow>& rows) {
  // Latest date first, then latest time: 20240305 comes before 20240304, and on one day 101500
  // before 93000. The stable sort keeps matches of the same second in the order of the answer.
  std::stable_sort(rows.begin(), rows.end(), [](const HKHisMatchRow& a, const HKHisMatchRow& b) {
    if (a.tradeDate != b.tradeDate) return a.tradeDate > b.tradeDate;
    return a.matchTime > b.matchTime;
  });
}

// Splits a list such as "1:Buy,2:Sell" into the pairs ("1", "Buy") and ("2", "Sell"). A piece
// without a colon gets an empty code, and only the first colon of a piece divides it, so "1:a:b"
// gives the text "a:b".
HKSideTexts ParseHKSideTexts(const std::string& strList) {
  HKSideTexts texts;
  if (strList.empty()) return texts;
  std::size_t start = 0;
  // Equality is let in so that a list ending in a comma yields one last empty piece. Without such
  // a comma, start ends one past the size and the loop stops.
  while (start <= strList.size()) {
    std::size_t end = strList.find(',', start);
    if (end == std::string::npos) end = strList.size();
    const std::string piece = strList.substr(start, end - start);
    const std::size_t colon = piece.find(':');
    if (colon == std::string::npos)
      texts.emplace_back(std::string(), piece);
    else
      texts.emplace_back(piece.substr(0, colon), piece.substr(colon + 1));
    start = end + 1;
  }
  return texts;
}

std::string GetHKSideText(const HKSideTexts& texts, const std::string& strCode) {
  // The first pair with the code wins when a code is listed twice; an unlisted code gives an empty
  // text.
  for (const auto& [code, text] : texts)
    if (code == strCode) return text;
  return {};
}

// The target may still hold the previous row, so optional values are written in both cases,
// emptied or zeroed when this row has none. The market is set by its code alone; m_strMarketName,
// which the market column reads, is not written here.
void FillHKHisMatchOrder(const HKHisMatchRow& r, const HKSideTexts& sides, COrder* o) {
  o->m_nDealType = DEAL_HK;
  o->m_nOrderFlags = 256;
  o->m_nSide = r.side;
  o->m_strStatusDetail = r.side == 'N' ? GetHKSideText(sides, r.sideCode) : std::string();
  std::string id = CTradeViewParser::GetVexaID(r.stockId, kHKHisMatchTradeType);
  std::string name;
  // When the conversion succeeds, its name is preferred and the answer's stock name fills in for
  // an empty one. When it fails, the symbol falls back to the translated id, and to the broker's
  // own stock id if that is empty too.
  if (COrderUtil::ConvertSymbol(id, DEAL_HK, o->m_strSymbol, name)) {
    o->m_strSymbolName = name.empty() ? r.stockName : name;
  } else {
    o->m_strSymbol = id.empty() ? r.stockId : id;
    o->m_strSymbolName = r.stockName;
  }
  o->m_dPrice = r.price;
  o->m_nPriceType = r.priceType;
  o->m_nMatchVol = o->m_nVolume = r.matchedQty;
  // With neither date nor time the value stays 0, which the date and time cells show as empty.
  o->m_nOrderTime = r.tradeDate || r.matchTime
                        ? static_cast<int32_t>(COrderUtil::ConvertTime(r.tradeDate, r.matchTime))
                        : 0;
  // Slot 0 is the amount and slot 1 the fee; the cell texts and the sort keys read the same slots.
  o->m_dMatchValues[0] = r.amount;
  o->m_dMatchValues[1] = r.fee;
  o->m_dOtherFee = r.otherFee;
  o->m_dNetAmount = r.netAmount;
  o->m_strCurrency = r.currency;
  // The status text carries the source of the match here, and the source column shows it.
  o->m_strStatusText = r.source;
  // A mark of no known code shows nothing (the scratch order keeps no earlier row's text).
  o->m_strMarkCode = r.mark;
  o->m_strMarkText = HKMatchMarkText(r.mark);
  // The clock value 1 merely accompanies the date, since the cell shows no time of day. A pay date
  // of 0 stays 0 and shows as empty.
  o->m_nPayDate = r.payDate ? static_cast<int32_t>(COrderUtil::ConvertTime(r.payDate, 1)) : 0;
  o->m_nAccKind = r.actType;
  o->m_strSettleCurrency = r.settleCurrency;
  o->m_strMarketCode = r.market;
  o->m_dFractionalQty = IsHKFractionalMarket(r.market) ? r.fractionalQty : 0;
  o->m_strOrderNo = r.orderNo;
  o->m_strMatchID = r.matchId;
  o->m_strAccountID = r.accountId;
  o->m_nTDate = r.tradeDate;
  o->m_nTradeType = r.tradeType;
  // Compared exactly: "1" and "Y" count as yes, anything else, an empty text included, as no.
  o->m_nMultiCurrency = r.multiCurrency == "1" || r.multiCurrency == "Y" ? 1 : 0;
  o->m_nPriceDecimals = kHKHisMatchDecimals;
}

std::string GetHKHisMatchCellText(const COrder& o, int nColumn) {
  switch (nColumn) {
    case RUVO_HKHISMATCH_COL_DATE:
      return HisMatchTimeText(o.m_nOrderTime, "%Y/%m/%d");
    case RUVO_HKHISMATCH_COL_ACCKIND:
      return HKMatchAccKindText(o.m_nAccKind);
    case RUVO_HKHISMATCH_COL_MARKET:
      return o.m_strMarketName;
    case RUVO_HKHISMATCH_COL_SYMBOL:
      return o.FormatSymbolString(1);
    case RUVO_HKHISMATCH_COL_SIDE:
      // An 'N' side shows the text looked up from its raw code, which is empty when the list has
      // no such code.
      return o.m_nSide == 'N' ? o.m_strStatusDetail
                              : BuildTradeCaption(&o, kHKHisMatchCaptionKind, FALSE);
    case RUVO_HKHISMATCH_COL_QTY: {
      char text[64];
      // A fund quantity of 12.75 becomes "12.750", another market's 300 becomes "300";
      // ConvertNumber then works on that text.
      if (IsHKFractionalMarket(o.m_strMarketCode))
        std::snprintf(text, sizeof text, "%.3f%s", o.m_dFractionalQty, "");
      else
        std::snprintf(text, sizeof text, "%d%s", o.m_nMatchVol, "");
      return COrderUtil::ConvertNumber(std::string(text), -1);
    }
    case RUVO_HKHISMATCH_COL_PRICE:
      // A price of exactly 0 is taken as no price, and the text of the price type is shown in its
      // place.
      return o.m_dPrice != 0 ? FormatHKPrice(o.m_dPrice, kHKHisMatchDecimals)
                             : GetPriceTypeText(&o);
    case RUVO_HKHISMATCH_COL_AMOUNT:
      return FormatHKAmount(o.m_dMatchValues[0], kHKHisMatchDecimals);
    case RUVO_HKHISMATCH_COL_CURRENCY:
      return o.m_strCurrency;
    case RUVO_HKHISMATCH_COL_SETTLE:
      return o.m_strSettleCurrency;
    case RUVO_HKHISMATCH_COL_FEE:
      // Fee and net amount are labelled with the settlement currency, which may differ from the
      // currency shown in the currency column.
      return HKFeeText(o.m_dMatchValues[1], o.m_strSettleCurrency);
    case RUVO_HKHISMATCH_COL_NET:
      return HKFeeText(o.m_dNetAmount, o.m_strSettleCurrency);
    case RUVO_HKHISMATCH_COL_PAYDATE:
      return HisMatchTimeText(o.m_nPayDate, "%Y/%m/%d");
    case RUVO_HKHISMATCH_COL_MARK:
      return o.m_strMarkText;
    case RUVO_HKHISMATCH_COL_SOURCE:
      return o.m_strStatusText;
    case RUVO_HKHISMATCH_COL_TIME:
      return HisMatchTimeText(o.m_nOrderTime, "%H:%M:%S");
  }
  return {};
}

// Keys are the raw values, not the cell texts, so that numbers sort by size: 9 comes before 10,
// which as texts would be the other way round.
HKHisMatchSortKey GetHKHisMatchSortKey(const COrder& o, int nColumn) {
  switch (nColumn) {
    case RUVO_HKHISMATCH_COL_DATE:
    case RUVO_HKHISMATCH_COL_TIME:
      // Date and time share the full timestamp, so sorting by date also orders the matches within
      // a day.
      return static_cast<long long>(o.m_nOrderTime);
    case RUVO_HKHISMATCH_COL_ACCKIND:
      return static_cast<long long>(o.m_nAccKind);
    case RUVO_HKHISMATCH_COL_MARKET:
      return o.m_strMarketName;
    case RUVO_HKHISMATCH_COL_SYMBOL:
      return o.m_strSymbol;
    case RUVO_HKHISMATCH_COL_SIDE:
      // An 'N' side gives a text key and a known side a number. Variants compare by the kind they
      // hold first, so the two groups stay apart instead of mixing.
      if (o.m_nSide == 'N') return o.m_strStatusDetail;
      return static_cast<long long>(o.m_nSide);
    case RUVO_HKHISMATCH_COL_QTY:
      return static_cast<long long>(o.m_nMatchVol);
    case RUVO_HKHISMATCH_COL_PRICE:
      return o.m_dPrice;
    case RUVO_HKHISMATCH_COL_AMOUNT:
      return o.m_dMatchValues[0];
    case RUVO_HKHISMATCH_COL_CURRENCY:
      return o.m_strCurrency;
    case RUVO_HKHISMATCH_COL_SETTLE:
      return o.m_strSettleCurrency;
    case RUVO_HKHISMATCH_COL_FEE:
      return o.m_dMatchValues[1];
    case RUVO_HKHISMATCH_COL_NET:
      return o.m_dNetAmount;
    case RUVO_HKHISMATCH_COL_PAYDATE:
      return static_cast<long long>(o.m_nPayDate);
    case RUVO_HKHISMATCH_COL_MARK:
      return o.m_strMarkText;
    case RUVO_HKHISMATCH_COL_SOURCE:
      return o.m_strStatusText;
  }
  // A column without a key makes the primary keys equal, which leaves the order to the secondary
  // key.
  return std::monostate{};
}

// A positive direction sorts ascending, a negative one descending, and 0 empties the list.
void SortHKHisMatchEntries(std::vector<HKHisMatchSortEntry>& entries, int nDirection) {
  auto less = [](const HKHisMatchSortEntry& a, const HKHisMatchSortEntry& b) {
    if (a.primary != b.primary) return a.primary < b.primary;
    return a.secondary < b.secondary;
  };
  if (nDirection > 0)
    std::stable_sort(entries.begin(), entries.end(), less);
  else if (nDirection < 0)
    std::stable_sort(entries.begin(), entries.end(),
                     [&less](const HKHisMatchSortEntry& a, const HKHisMatchSortEntry& b) {
                       // Swapping the arguments reverses both keys and still treats equal entries
                       // as equal. Negating less would call each of two equal entries smaller than
                       // the other, which std::stable_sort does not allow.
                       return less(b, a);
                     });
  else
    entries.clear();
}
