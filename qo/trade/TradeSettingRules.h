#pragma once
// The choices of the trade settings and order safety dialogs over explicit inputs: which
// product kinds a service offers, the after-trade flags with the broker's default resolved, the
// page a mnemonic opens, the numbers the edits hold, and the lines of the product list edits.

#include <functional>
#include <string>
#include <vector>

#include "win/Types.h"

// One product kind (or after-trade category) of a page's combo: the kind, its text and the
// support bit the service or account must have.
struct TradeKindRow {
  int kind;
  UINT textId;
  unsigned supportBit;
};

// The rows whose support bit is in the support set, in table order.
std::vector<TradeKindRow> OfferedTradeKinds(const std::vector<TradeKindRow>& table,
                                            unsigned support);
// The RTBS page's kinds (0 stock, 1 futures, 6 futures spread, 2 options, 4 Hong Kong), the bar
// page's (0, 1, 6, 2, 3) and the after-trade page's categories (0 stock, 1 futures, 4 Hong Kong).
const std::vector<TradeKindRow>& RtbsKindTable();
const std::vector<TradeKindRow>& BarKindTable();
const std::vector<TradeKindRow>& AfterTradeCategoryTable();

// A stored after-trade value as the page works with it: with the broker-default bit 0x800 the
// broker's default flags decide (0x04 gives 2, 0x01 adds 0x100); a value without it, or one
// the defaults give nothing for, stays as stored.
int ResolveAfterTradeFlags(int stored, int brokerDefaults);

// The page a mnemonic of the trade settings sheet opens: command 1114 + k (k 0 to 6) opens the
// present page k at its place among the present pages; -1 when page k is absent.
int MnemonicPageIndex(const bool present[8], int k);

// The leading decimal number of a text: blanks skipped, an optional sign, digits up to the
// first other character; 0 when there are none.
int LeadingNumber(const std::string& text);
// Whether the text (blanks around it aside) is a whole decimal integer, and its value.
bool ParseWholeNumber(const std::string& text, int* pValue);
// The split size of the splitting page: an integer from 1 to 499.
bool IsValidSplitSize(const std::string& text, int* pValue);
// The odd-lot split size with odd-lot splitting on: not empty, its leading number 0 to 1000.
bool IsValidOddSplitSize(const std::string& text, int* pValue);

// The text of a product list edit: names in list order, one blank between names of a line, a
// new line ("\r\n") when the next name (with its blank) does not fit the width left. measure
// gives a text's width in pixels.
std::string LayoutProductNames(const std::vector<std::string>& names, int nWidth,
                               const std::function<int(const std::string&)>& measure);
// Whether the product edit holds something new: its text up to the first blank differs from
// the resolved id up to its first dot.
bool IsNewProductInput(const std::string& editText, const std::string& resolvedId);
