#pragma once
// The texts that every quote, chart and account window shows for the numbers of the market-data
// model: quote fields by symbol type and field id, large amounts with the units of ten thousand
// and a hundred million or with K, M, B and T, axis labels, and unit labels of a symbol type.
//
// Stateless free functions: each reads its arguments and writes one text. A value of
// VALUE_MISSING (-2147483648) is the missing-value mark. Symbol types are the symbol key
// library's (CStockAttr::GetSymbolType); prices of types 2, 3, 4 and 11 are scaled by 10000.

#include <initializer_list>
#include <string>
#include <vector>

#include "win/Types.h"

class CStockAttr;
class CStockKey;

inline constexpr double VALUE_MISSING = -2147483648.0;

// The text of a quote field. A missing value leaves both the text and *pNumber alone; otherwise
// *pNumber (when given) gets the number the text shows, divided by the scale. With
// bAdaptiveDecimals, prices of symbol type 2 take fewer decimals the larger they are.
void FormatQuoteValue(std::string symbolId, int nSymbolType, int nSubType, std::string& text,
                      double value, int nField, int nRefValue, int nScale, double* pNumber,
                      BOOL bAdaptiveDecimals);
// The same rules with one more decimal; a missing value is formatted like any other.
void FormatQuoteValueFine(std::string symbolId, int nSymbolType, int nSubType, std::string& text,
                          double value, int nField, int nRefValue, int nScale);

// The quote windows' text of a quote field. The rules of FormatQuoteValue, except: amounts of
// symbol type 16 (and of type 15 in the fine form) take K and M only (FormatAbbreviatedNumber);
// adaptive decimals of type 2 give "%.0f" from 10 up and "%.4f" below 0.1, negative prices
// included; emerging-stock volumes are the fields 22, 32, 72, 74, 101, 102, 106, 107 and 163.
// Nothing without a text.
void FormatFieldNumber(std::string symbolId, int nSymbolType, int nSubType, std::string* pText,
                       double value, int nField, int nRefValue, int nScale, double* pNumber,
                       BOOL bAdaptive);
// The same rules with one more decimal (intraday chart axes); a missing value is formatted.
void FormatFieldNumberFine(std::string symbolId, int nSymbolType, int nSubType, std::string* pText,
                           double value, int nField, int nRefValue, int nScale);
// Amounts with K and M only: 1e8 and up "%.0fM", 1e6 "%.2fM", 1e5 "%.0fK", 1e4 "%.0fK" or
// "%.1fK"; below that "%.2f" or "%.f". ParseShortAmount reads them back.
void FormatAbbreviatedNumber(double value, std::string* pText, BOOL bKeepDecimals);

// Amounts with the units of ten thousand and a hundred million (resource texts 41461, 41463).
void FormatAmountCjk(double value, std::string& text, BOOL bKeepDecimals);
// Amounts with the letters K, M, B and T.
void FormatAmountKmbt(double value, std::string& text, BOOL bKeepDecimals);
// The number a FormatAmountKmbt text stands for (0 for a text without a leading number).
void ParseShortAmount(std::string text, double& number);

// Axis and grid numbers: K and M units from the magnitude of the high and low values (a null
// pointer counts as the size of the missing mark) and the step.
void FormatAxisNumber(double value, double step, std::string& text, const int* pDecimals,
                      const double* pHigh, const double* pLow, BOOL bExtraDecimal, BOOL bNoUnits);
// An axis label of value / divisor with the decimals the step needs. pLow is not read.
void FormatScaledAxisLabel(const CStockAttr* pAttr, double value, double divisor,
                           const double* pStep, const double* pHigh, const double* pLow,
                           std::string& text, BOOL bExtraDecimal, BOOL bNoUnits);
// An axis label by symbol type; nothing without attributes.
void FormatAxisLabel(const CStockAttr* pAttr, double value, const double* pHigh, const double* pLow,
                     const double* pStep, std::string& text, BOOL bExtraDecimal, BOOL bNoUnits);
// The axis label of a chart: value and high multiplied by the scale first.
void FormatChartAxisLabel(const CStockAttr* pAttr, double value, double high, int nScale,
                          std::string& text);

// An indicator value of the quote windows: value and reference multiplied by the scale; the
// rules of FormatChartAxisLabel with amounts of types 15 and 16 in K and M only.
void FormatIndicatorValueScaled(const CStockAttr* pAttr, double value, double reference, int nScale,
                                std::string* pText);

// Number of decimals of a number text after its trailing zeros are trimmed.
int CountDecimals(std::string text);
// "12.3400" -> "12.34", "5.000" -> "5"; a text without a point is left alone.
void TrimTrailingZeros(std::string& text);
// Pads or cuts the decimals to nDecimals (none: the integer part); texts with K or M units and
// texts without a point after their first character are left alone.
void TruncateDecimals(std::string& text, int nDecimals);

// The pieces of the text between the separators, empty ones included, and the rest after the
// last separator when it is not empty. The list is replaced.
void SplitString(const std::string& text, std::vector<std::string>* pOut, char sep);
// The same pieces read with atoi (an empty piece gives 0).
void SplitToUIntArray(const std::string& text, std::vector<UINT>* pOut, char sep);
// "<html><head>" head "</head>" body "</html>".
void BuildHtmlPage(const std::string& head, const std::string& body, std::string* pOut);
// Replaces every occurrence of oldText (left to right, not inside replaced text); the count.
int ReplaceText(std::string* pText, const std::string& oldText, const std::string& newText);
// Menu and button texts: every "&" doubled so that it is shown and not taken as a mnemonic.
std::string DoubleAmpersands(std::string text);
// A copy of the text (cell code passes texts on by value).
std::string CopyString(std::string text);
// Text fields that a cell empties instead of shortening when they do not fit.
BOOL IsTruncatableField(int nField);
// The symbol name fields 1, 2, 155, 156, 157 and 164.
BOOL IsNameField(int nField);

// 10000 for symbol types 2, 3, 4 and 11, else the key's field 128; VALUE_MISSING without a key.
int GetPriceScale(const CStockKey* pKey);
// The unit label of a symbol type (empty for types without one or without attributes).
void GetSymbolTypeText(const CStockAttr* pAttr, std::string& text);
// The unit label of a price of that size; missing attributes count as type 0.
void GetSymbolTypeTextByValue(const CStockAttr* pAttr, double value, std::string& text);

// True when a format from the symbol key library holds exactly one double conversion
// (%[flags][width][.precision]f|e|g) besides "%%"; no other format is ever applied.
bool IsOneDoubleFormat(const std::string& fmt);
// The value through such a format; empty when it cannot be written.
std::string ApplyDoubleFormat(const std::string& fmt, double value);

// A resource text used as a format: only %d (0 flag, width), %s and %.Nf take arguments, in
// order (missing ones count as 0 or empty); anything else is copied, so a text never drives
// printf on its own.
std::string FormatResourceText(const std::string& fmt, std::initializer_list<int> ints,
                               std::initializer_list<std::string> texts = {}, double number = 0.0);

// printf into a string of any length.
std::string FormatText(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
