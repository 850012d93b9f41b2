#pragma once
// How the intraday chart's indicator values read: each indicator id falls into a value kind
// (1 to 10) that picks the formatter of its axis labels and cursor texts, some with a format
// text of the resource library; the unit texts, the indicator names and the two formatters of
// scaled values.

#include <string>

#include "win/Types.h"

class CStockKey;

struct TickValueKind {
  int kind = 0;        // 0: none
  std::string format;  // printf form of one double; empty when the kind has none
  BOOL flag = FALSE;   // ids 1 and 7
};

namespace tick_value {

// The kind of the axis labels of an id on a symbol type; bPercent: a percent indicator (ignored
// with bSkipPercent).
TickValueKind AxisKind(int nId, int nSymbolType, BOOL bPercent, BOOL bSkipPercent);
// The kind of the cursor texts.
TickValueKind CursorKind(int nId, int nSymbolType, BOOL bPercent, BOOL bAlternate);
// The format text of a percent indicator's cursor values.
std::string GetValueUnitFormat(int nId);
// The unit text after a value; empty for none.
std::string GetValueUnitText(int nId, int nSymbolType, BOOL bPercent, BOOL bSkipPercent);
// The name of indicator id 1 to 76; FALSE and an empty name for any other id.
BOOL GetIndicatorName(int nId, std::string* pName);

// The format applied to one value. A format that is not one floating conversion (a damaged
// text) reads as "%.2f".
std::string ApplyFormat(const std::string& format, double value);
// Futures and options (types 2 to 4) in units of ten thousand; *pShown: the number the text
// shows, back in the value's units.
void FormatScaled(double value, int nSymbolType, std::string* pOut, const std::string& format,
                  double* pShown);
// Volumes with their unit text: ten thousands for types 2 to 4 and 15, type 11 as it stands.
void FormatWithUnit(double value, int nSymbolType, std::string* pOut, std::string* pUnit,
                    BOOL bAlternate, double* pShown);

// A value's text by its kind (axis rules); *pShown, when the formatter gives it, the number the
// text shows. FALSE for a kind outside 1 to 10 or without a key.
BOOL FormatAxisValue(const TickValueKind& kind, CStockKey* pKey, double value, BOOL bMaximum,
                     std::string* pOut, double* pShown);

// A cursor text of a value by its kind: the inspector's line values (bYValue FALSE, kinds from
// AxisKind) or the value at the cursor's row (bYValue TRUE, kinds from CursorKind); *pUnit the
// unit text the formatter gives (empty for none). FALSE for a kind outside 1 to 10.
BOOL FormatCursorValue(const TickValueKind& kind, CStockKey* pKey, double value, BOOL bYValue,
                       std::string* pOut, std::string* pUnit);

}  // namespace tick_value
