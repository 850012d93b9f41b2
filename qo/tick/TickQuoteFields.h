#pragma once
// Value texts and value colours of the quote detail table: what a field's cell shows for a
// symbol, and in which colour slots. The window (CTickQuoteWnd) calls these through its own
// virtual operations so that its subclasses can change single fields.

#include <cstdint>
#include <string>

class CStockKey;

// The display text of a field and its raw value (-2147483648 when there is none). nQuoteView 2
// reads some futures fields (symbol type 2) from the order-statistics tick lists. A listed stock
// in its trial-match state reads the trial fields in place of the quote's own unless
// bTrialSources is false.
int GetTickQuoteValueText(CStockKey* pKey, int nField, int nQuoteView, std::string& text,
                          bool bTrialSources = true);

// A raw price of the scaled kinds as text: v x 0.0001 with "%.0f" from 100000, "%.2f" from 1000,
// "%.4f" below; string 39118 without a value.
std::string FormatScaledPriceText(int32_t raw);

// The text of the ratio cell (field 1000) of symbol type 2: field 40 over field 42, "%.2f";
// "--" when either is missing or the divisor is 0.
std::string GetTickQuoteOrderRatioText(const CStockKey* pKey);

// Colour of a value cell as colour-table slots. kind tells where the text colour comes from
// when it is not a slot: the symbol's change colour or the field value colour of the quote
// cells.
struct TickQuoteColor {
  enum Kind { Slot, ChangeColor, FieldValueColor };
  int nText = 91;
  int nBack = 20;
  Kind kind = Slot;
};

// The colour rule of a value cell. May rewrite the text: a price that fails the price check
// and field 104 without a previous price become "--"; fields 106 and 107 are wrapped in
// parentheses.
TickQuoteColor GetTickQuoteValueColor(const CStockKey* pKey, int nField, int32_t nRaw,
                                      std::string& text, bool bTrialSources = true);
