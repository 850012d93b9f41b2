/*
 * Turns an order into the texts and records that an order detail dialog shows. The header is put
 * together from symbol, trade type, offset and condition texts, and the price line gives the
 * header's last line again once a price is known. To make a record from an order, the record is
 * zeroed, then gets the order's own fields, then its order part, and last a step part derived from
 * those, so this sequence matters. The summaries run the same last stage over a copy of an
 * existing record. No state is kept between calls.
 */
#include "qo/report/DRVDetailDlgRules.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sstream>
#include <vector>

#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeTypes.h"
#include "win/Module.h"

namespace {

// String resource ids, loaded through DrS at each use; no text is cached here.
constexpr UINT kDrOrderNoLabel = 59266;
constexpr UINT kDrStockPriceUnit = 59255;
constexpr UINT kDrFutPriceUnit = 59256;
constexpr UINT kDrFixedPriceText = 37231;
constexpr UINT kDrSideWordBuy = 29280;
constexpr UINT kDrSideWordSell = 29281;
constexpr UINT kDrCallWord = 29282;
constexpr UINT kDrPutWord = 29283;
constexpr UINT kDrCallName = 29284;
// What MergeOptFutID answers for a combination whose legs its names describe.
constexpr int kDrMergedByNames = 105;
// Record text lengths of the order's texts.
constexpr std::size_t kDrSymbolChars = 19;
// Bytes kept of order numbers, the source text and symbol names; DrCopyText lowers the limit
// further when the target array is smaller.
constexpr std::size_t kDrNumberChars = 31;
constexpr std::size_t kDrMessageChars = 255;

std::string DrS(UINT id) { return win::LoadStringText(id); }

// Stock and futures/options are two separate tests, not opposites: a deal type in neither group
// gets the futures price unit, an empty price line and no offset or condition in its header.
bool DrIsStockDeal(int nDealType) { return nDealType == DEAL_STOCK || nDealType == DEAL_FOREIGN; }
bool DrIsFutOptDeal(int nDealType) {
  return nDealType == DEAL_FUTURE || nDealType == DEAL_OPTION || nDealType == DEAL_OPT_SPREAD ||
         nDealType == DEAL_FUT_SPREAD;
}
bool DrIsTwoLegDeal(int nDealType) {
  return nDealType == DEAL_OPT_SPREAD || nDealType == DEAL_FUT_SPREAD;
}

// The format must hold exactly three %s. A result over 767 bytes is cut, and an empty argument
// still leaves the blanks around it.
std::string DrPrintf3(const char* format, const std::string& a, const std::string& b,
                    const std::string& c) {
  char buf[768];
  std::snprintf(buf, sizeof buf, format, a.c_str(), b.c_str(), c.c_str());
  return buf;
}

std::string DrDateText(int32_t t) {
  if (t <= 0) return std::string();
  const time_t tt = t;
  std::tm tmv{};
  // The day is that of the local time zone, as in DrYmdOf, so header and record agree on it.
  localtime_r(&tt, &tmv);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y/%m/%d", &tmv);
  return buf;
}

// yyyymmdd and hhmmss of a time in seconds; none (0 or -1) gives 0.
int32_t DrYmdOf(int32_t t) {
  if (t <= 0) return 0;
  const time_t tt = t;
  std::tm tmv{};
  localtime_r(&tt, &tmv);
  // tm_year counts from 1900 and tm_mon from 0: 5 March 2024 is 124, 2 and 5, giving 20240000 +
  // 300 + 5 = 20240305.
  return (tmv.tm_year + 1900) * 10000 + (tmv.tm_mon + 1) * 100 + tmv.tm_mday;
}
int32_t DrHmsOf(int32_t t) {
  if (t <= 0) return 0;
  const time_t tt = t;
  std::tm tmv{};
  localtime_r(&tt, &tmv);
  // Leading zeros are lost in the number: 09:05:07 gives 90507.
  return tmv.tm_hour * 10000 + tmv.tm_min * 100 + tmv.tm_sec;
}

template <std::size_t N>
void DrCopyText(char (&dst)[N], const std::string& src, std::size_t maxChars) {
  // The smallest of three limits, counted in bytes; N - 1 keeps room for the terminator.
  const std::size_t n = std::min({src.size(), maxChars, N - 1});
  // Zeroing the whole array first supplies the terminator and leaves no old bytes behind a shorter
  // text.
  std::memset(dst, 0, N);
  std::memcpy(dst, src.data(), n);
}

// Splits at any run of whitespace, so no word is empty and a blank text gives no words. Callers
// must check the count before indexing.
std::vector<std::string> DrWords(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The last two characters of a UTF-8 text.
std::string DrLastTwoChars(const std::string& text) {
  std::size_t at = text.size();
  for (int n = 0; n < 2 && at > 0; ++n) {
    // One step back per character: bytes of the form 10xxxxxx continue a character, so the inner
    // loop goes on to its first byte. "202403" gives "03"; a text of fewer than two characters
    // comes back whole.
    --at;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  }
  return text.substr(at);
}

// "P:18000" gives "18000"; a word without a colon gives an empty text, not the word itself.
std::string DrAfterColon(const std::string& word) {
  const std::size_t at = word.find(':');
  return at == std::string::npos ? std::string() : word.substr(at + 1);
}

std::string DrSideWord(int nSide) { return DrS(nSide == NX_SIDE_BUY ? kDrSideWordBuy : kDrSideWordSell); }

// The order part both record kinds carry.
void DrFillOrderPart(const COrder& o, NXP_DETAIL_ORDER_PART* p) {
  // The first number is the fallback and the second the order's main number; DRVSummaryStatus
  // tests the second for being empty.
  DrCopyText(p->szOrderNo1, o.m_strOrderNoFallback, kDrNumberChars);
  DrCopyText(p->szOrderNo2, o.m_strOrderNo, kDrNumberChars);
  p->cCode = static_cast<char>(o.m_nInfoCode);
  DrCopyText(p->szText, o.m_strTradeSource, kDrNumberChars);
  p->nFlags = o.m_nOrderFlags;
  // The first date and time come from two different order fields, while the second pair below
  // splits a single timestamp.
  p->nDate = DrYmdOf(o.m_nDate1);
  p->nTime = DrHmsOf(o.m_nOrderTime);
  p->nDate2 = DrYmdOf(o.m_nTime2);
  p->nTime2 = DrHmsOf(o.m_nTime2);
  p->nPriceType = o.m_nPriceType;
}

// Whether the broker took the order: not refused and carrying no refusal code.
int DrAcceptedOf(const COrder& o) { return o.m_nState == 90 || !o.m_strCode.empty() ? 0 : 1; }

// The step part of a record from its order part (the summary and the order's own row).
template <class R>
void DrStepFromOrderPart(R* r, int nStatus) {
  // Reads r->order, and r->nQty too, so both must be filled before this runs.
  r->nStatus = nStatus;
  r->nDate = r->order.nDate;
  r->nTime = r->order.nTime;
  // The step's matched quantity takes the order's whole quantity; an order of 5 gives 5 here.
  r->nMatchQty = r->nQty;
  r->cSource = r->order.cCode;
  std::memset(r->szSourceName, 0, sizeof r->szSourceName);
  // Copies at most one byte less than the smaller array, so the zero written by memset stays as
  // terminator.
  std::memcpy(r->szSourceName, r->order.szText,
              std::min(sizeof r->szSourceName, sizeof r->order.szText) - 1);
  // Only the stock record keeps a last change of its step.
  if constexpr (requires { r->nUpdateDate; }) {
    r->nUpdateDate = r->order.nDate2;
    r->nUpdateTime = r->order.nTime2;
  }
  r->nReduceQty = 0;
  r->nQty9 = 0;
}

template <class R>
R DrSummaryOf(const R& first) {
  // Copying first keeps symbol, side, price and message; only the step part is then replaced.
  R r = first;
  DrStepFromOrderPart(&r, DRVSummaryStatus(first.order.nFlags, DetailRecText(first.order.szOrderNo2),
                                         first.nAccepted));
  return r;
}

}  // namespace

std::string DRVTradeTypeText(int nTradeType) {
  switch (nTradeType) {
    case 0:
      return DrS(37145);
    case 1:
      return DrS(37146);
    case 2:
      return DrS(37147);
    case 9:
      return DrS(37199);
    default:
      return std::string();
  }
}

std::string DRVOffsetText(int nOffset) {
  static constexpr UINT kTexts[] = {37276, 37277, 37278, 37369, 38065};
  // Valid offsets are 0 to 4, the indexes of the table; -1 or 5 gives an empty text. A new text
  // must go at the index equal to its offset.
  if (nOffset < 0 || nOffset >= static_cast<int>(std::size(kTexts))) return std::string();
  return DrS(kTexts[nOffset]);
}

std::string DRVCondText(int nCond) {
  switch (nCond) {
    case 'F':
      return DrS(37282);
    case 'I':
      return DrS(37283);
    case 'R':
      return DrS(37279);
    default:
      return std::string();
  }
}

std::string DRVSideBadgeText(int nSide) {
  return DrS(nSide == NX_SIDE_BUY ? 37143 : nSide == NX_SIDE_SELL ? 37144 : 37142);
}

// Builds one line from both legs' names. The leading two words are taken from leg 1 alone, so the
// legs are expected to share them.
std::string FormatDRVLegWords(int nDealType, const std::string& leg1, int nSide1,
                              const std::string& leg2, int nSide2) {
  const std::vector<std::string> w1 = DrWords(leg1), w2 = DrWords(leg2);
  char buf[768];
  if (nDealType == DEAL_FUT_SPREAD) {
    if (w1.size() < 3 || w2.size() < 3) return std::string();
    // Legs "AA BB 03" and "AA BB 06" give "AA BB", side 1, "03 -", side 2, "06".
    std::snprintf(buf, sizeof buf, "%s %s %s %s - %s %s", w1[0].c_str(), w1[1].c_str(),
                  DrSideWord(nSide1).c_str(), w1[2].c_str(), DrSideWord(nSide2).c_str(),
                  w2[2].c_str());
    return buf;
  }
  // An empty result is the signal for MakeDRVDetailSymbolText to join the two plain names instead.
  if (nDealType != DEAL_OPT_SPREAD || w1.size() < 5 || w2.size() < 5) return std::string();
  const std::string call = DrS(kDrCallName);
  // The third word is compared with the loaded call name, so names and resources must be in the
  // same language; any other word counts as a put.
  auto cp = [&](const std::vector<std::string>& w) { return DrS(w[2] == call ? kDrCallWord : kDrPutWord); };
  // A leg "AA BB", call name, "202403 P:18000" contributes month "03", strike "18000" and the call
  // word.
  std::snprintf(buf, sizeof buf, "%s %s %s %s月 %s %s - %s %s月 %s %s", w1[0].c_str(),
                w1[1].c_str(), DrSideWord(nSide1).c_str(), DrLastTwoChars(w1[3]).c_str(),
                DrAfterColon(w1[4]).c_str(), cp(w1).c_str(), DrSideWord(nSide2).c_str(),
                DrLastTwoChars(w2[3]).c_str(), DrAfterColon(w2[4]).c_str(), cp(w2).c_str());
  return buf;
}

std::string MakeDRVDetailSymbolText(const COrder& o) {
  if (o.m_nDealType == DEAL_FUTURE || o.m_nDealType == DEAL_OPTION) return o.FormatSymbolString(0);
  if (DrIsTwoLegDeal(o.m_nDealType)) {
    std::string merged;
    int side = 0;
    const int kind = COrder::MergeOptFutID(o.m_nDealType, o.m_strSymbol, o.m_nLeg1Side,
                                           o.m_strLeg2Symbol, o.m_nLeg2Side, merged, side);
    // Only this kind tries the word form; other kinds, and names with too few words, fall through
    // to both names joined by " - ".
    if (kind == kDrMergedByNames) {
      const std::string words = FormatDRVLegWords(o.m_nDealType, o.m_strSymbolName, o.m_nLeg1Side,
                                                  o.m_strLeg2SymbolName, o.m_nLeg2Side);
      if (!words.empty()) return words;
    }
    return o.m_strSymbolName + " - " + o.m_strLeg2SymbolName;
  }
  return o.FormatSymbolString(1);
}

std::string MakeDRVDetailPriceText(const COrder& o, double dPrice) {
  // Checked before anything else: for this trade type the price passed in is ignored.
  if (o.m_nTradeType == 2) return DrS(kDrFixedPriceText);
  const std::string unit = DrS(DrIsStockDeal(o.m_nDealType) ? kDrStockPriceUnit : kDrFutPriceUnit);
  char format[32];
  // Builds the format at run time: 2 decimals give "%.2f%s", so 101.5 shows as "101.50" plus the
  // unit. Negative decimals fall back to "%f", which prints six.
  if (o.m_nPriceDecimals < 0)
    std::snprintf(format, sizeof format, "%%f%%s");
  else
    std::snprintf(format, sizeof format, "%%.%df%%s", o.m_nPriceDecimals);
  auto number = [&] {
    char buf[128];
    std::snprintf(buf, sizeof buf, format, dPrice, unit.c_str());
    return std::string(buf);
  };
  if (o.m_nPriceType == NX_PT_MARKET || o.m_nPriceType == NX_PT_MARKET_RANGE) {
    if (dPrice == 0) return DrS(o.m_nPriceType == NX_PT_MARKET ? 37229 : 37232);
    return number();
  }
  // A known price wins over the limit and flat words, which stand in only for a price of 0. Other
  // price types show the 0 as a number.
  if (dPrice != 0) return number();
  switch (o.m_nPriceType) {
    case NX_PT_UP_LIMIT:
      return DrS(37226);
    case NX_PT_DOWN_LIMIT:
      return DrS(37227);
    case NX_PT_FLAT:
      return DrS(37228);
    default:
      return number();
  }
}

std::string MakeDRVDetailPriceLine(const COrder& o, double dPrice) {
  const std::string price = MakeDRVDetailPriceText(o, dPrice);
  if (DrIsStockDeal(o.m_nDealType)) return price;
  if (DrIsFutOptDeal(o.m_nDealType))
    return DrPrintf3("%s %s %s", price, DRVOffsetText(o.m_nOffset), DRVCondText(o.m_nCond));
  return std::string();
}

DRVDetailHeaderTexts MakeDRVDetailHeader(const COrder& o) {
  DRVDetailHeaderTexts h;
  // A two-leg order shows the side of its second leg, not the order's own.
  h.nSide = DrIsTwoLegDeal(o.m_nDealType) ? o.m_nLeg2Side : o.m_nSide;
  h.texts[0] = DrDateText(o.m_nDate1) + " " + o.m_strAccountText;
  h.texts[1] = DrS(kDrOrderNoLabel) + ":" +
               (o.m_strOrderNo.empty() ? o.m_strOrderNoFallback : o.m_strOrderNo);
  const std::string symbol = MakeDRVDetailSymbolText(o);
  if (DrIsStockDeal(o.m_nDealType)) {
    CDealMgr* mgr = DealMgr();
    // Without a deal manager the credit type passed on is 0, and the line is still built.
    h.texts[2] = DrPrintf3("%s %s %s", DRVTradeTypeText(o.m_nTradeType),
                         o.FormatOTString(mgr ? mgr->GetCreditType() : 0, 1), symbol);
  } else {
    h.texts[2] = symbol;
  }
  // No price is known yet, so its place stays empty and the text starts with a blank; for stock
  // the line stays empty.
  if (DrIsFutOptDeal(o.m_nDealType))
    h.texts[3] = DrPrintf3("%s %s %s", std::string(), DRVOffsetText(o.m_nOffset),
                         DRVCondText(o.m_nCond));
  return h;
}

int DRVSummaryStatus(int nOrderFlags, const std::string& strOrderNo2, int nAccepted) {
  // The whole flag value, not its bit: a flag of 2 alone marks the order as new.
  if (nOrderFlags == ORDER_FLAG_NET_OF_CANCEL && strOrderNo2.empty()) return 0;
  return nAccepted != 0 ? 1 : 9;
}

void MakeStockDetailFromOrder(const COrder& o, NXP_QUERYORDERDETAIL_RECORD* r) {
  // Fields not set below must read as 0 or empty, and r must not be null.
  std::memset(r, 0, sizeof *r);
  r->nTradeType = COrderUtil::Transform(o.m_nTradeType);
  DrCopyText(r->szSymbol, o.m_strSymbol, kDrSymbolChars);
  r->nSide = o.m_nSide;
  r->nQty = o.m_nVolume;
  // 0 when the order's state is 90 or it carries a code, else 1; the status below depends on it.
  r->nAccepted = DrAcceptedOf(o);
  DrCopyText(r->szMessage, o.m_strCodeText, kDrMessageChars);
  DrFillOrderPart(o, &r->order);
  r->dPrice = o.m_dPrice;
  // The order's own row: a flag value of 2 is a new order, whatever else.
  const int status = o.m_nOrderFlags == ORDER_FLAG_NET_OF_CANCEL ? 0 : (r->nAccepted ? 1 : 9);
  // Has to come last, since it copies from the order part and quantity set above.
  DrStepFromOrderPart(r, status);
}

void MakeFutOptDetailFromOrder(const COrder& o, NXP_TFX_QUERYORDERDETAIL_RECORD* r) {
  std::memset(r, 0, sizeof *r);
  r->nTradeType = COrderUtil::Transform(o.m_nTradeType);
  DrCopyText(r->szSymbol, o.m_strSymbol, kDrSymbolChars);
  DrCopyText(r->szSymbolText, o.m_strSymbolName, kDrNumberChars);
  // Leg 1's side is used only when it is set and the deal has two legs; otherwise the order's own
  // side stands.
  r->nSide = o.m_nLeg1Side != NX_SIDE_NONE && DrIsTwoLegDeal(o.m_nDealType) ? o.m_nLeg1Side
                                                                          : o.m_nSide;
  r->nQty = o.m_nVolume;
  DrCopyText(r->szSymbol2, o.m_strLeg2Symbol, kDrSymbolChars);
  DrCopyText(r->szSymbolText2, o.m_strLeg2SymbolName, kDrNumberChars);
  r->nSide2 = o.m_nLeg2Side;
  r->nAccepted = DrAcceptedOf(o);
  DrCopyText(r->szMessage, o.m_strCodeText, kDrMessageChars);
  DrFillOrderPart(o, &r->order);
  r->dPrice = o.m_dPrice;
  r->dPrice2 = o.m_dPrice2;
  // Unlike DRVSummaryStatus, this does not look at the order number: the flag value alone gives 0.
  const int status = o.m_nOrderFlags == ORDER_FLAG_NET_OF_CANCEL ? 0 : (r->nAccepted ? 1 : 9);
  DrStepFromOrderPart(r, status);
  r->nMatchQty2 = 0;
}

NXP_QUERYORDERDETAIL_RECORD MakeStockDetailSummary(const NXP_QUERYORDERDETAIL_RECORD& first) {
  return DrSummaryOf(first);
}

NXP_TFX_QUERYORDERDETAIL_RECORD MakeFutOptDetailSummary(
    const NXP_TFX_QUERYORDERDETAIL_RECORD& first) {
  NXP_TFX_QUERYORDERDETAIL_RECORD r = DrSummaryOf(first);
  // The shared step code leaves this field alone, so the copy would otherwise still show the first
  // step's match of leg 2.
  r.nMatchQty2 = 0;
  return r;
}
