#pragma once
// The rules of the edition's order detail dialog over explicit inputs: the header's texts from
// the order, the price line, the symbol line of two-leg orders, the detail record made from the
// order when the broker tells no step, and the summary record made from the first step.

#include <string>

#include "NXProxy2/TSDetailRecords.h"

class COrder;

// The header's side and four texts as the order gives them.
struct DRVDetailHeaderTexts {
  int nSide = 'N';
  std::string texts[4];  // line 1 left, line 1 right, line 2, line 3
};
DRVDetailHeaderTexts MakeDRVDetailHeader(const COrder& order);
// Line 3 once a price is known: the price text, with offset and condition for futures and
// options, empty for other markets.
std::string MakeDRVDetailPriceLine(const COrder& order, double dPrice);
// The price text alone.
std::string MakeDRVDetailPriceText(const COrder& order, double dPrice);
std::string MakeDRVDetailSymbolText(const COrder& order);
// The word form of a two-leg order's legs (deal type 3: five words a leg, the month and
// call/put; 6: three words a leg); empty when the names do not have the words.
std::string FormatDRVLegWords(int nDealType, const std::string& leg1, int nSide1,
                              const std::string& leg2, int nSide2);

// Texts by enumeration (empty for values without one).
std::string DRVTradeTypeText(int nTradeType);
std::string DRVOffsetText(int nOffset);
std::string DRVCondText(int nCond);
// The badge's text of a side ('B', 'S', other).
std::string DRVSideBadgeText(int nSide);

// The detail record made from the order itself (the answer had no step).
void MakeStockDetailFromOrder(const COrder& order, NXP_QUERYORDERDETAIL_RECORD* out);
void MakeFutOptDetailFromOrder(const COrder& order, NXP_TFX_QUERYORDERDETAIL_RECORD* out);
// The summary record shown before the steps: the first step with its step part replaced by the
// order part.
NXP_QUERYORDERDETAIL_RECORD MakeStockDetailSummary(const NXP_QUERYORDERDETAIL_RECORD& first);
NXP_TFX_QUERYORDERDETAIL_RECORD MakeFutOptDetailSummary(const NXP_TFX_QUERYORDERDETAIL_RECORD& first);

// The step status of a summary: 0 for an order of flag 2 that has no broker's number yet, else
// 1 when the broker took the order and 9 when it did not.
int DRVSummaryStatus(int nOrderFlags, const std::string& strOrderNo2, int nAccepted);
