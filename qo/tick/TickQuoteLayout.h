#pragma once
// The data that drives the quote detail table of the tick pane: which field ids a symbol type
// shows (an upper part and a lower part of two-pair rows), which quote detail type (QDT) draws
// it, and the title of every field the table uses.
//
// A part with n ids is n / 2 rows: row r shows ids[r] on the left and ids[r + n / 2] on the
// right (lower part: from position 16). An odd last id is not shown.

#include <array>
#include <string>

inline constexpr int kQuoteLayoutTypes = 42;  // symbol types 0 to 41
inline constexpr int kQuoteLayoutIds = 30;
inline constexpr int kQuoteLowerStart = 16;

struct TickQuoteLayoutEntry {
  int ids[kQuoteLayoutIds] = {};
  int nUpperCount = 0;
  int nLowerCount = 0;
};

using TickQuoteLayoutTable = std::array<TickQuoteLayoutEntry, kQuoteLayoutTypes>;

// The table of the quote detail window; other windows of the kind have their own.
const TickQuoteLayoutTable& GetTickQuoteLayoutTable();

// The QDT of a symbol (0 draws nothing): 1 two-pair rows, 2 as 1, 3 upper, bar and lower part,
// 4 upper rows, bar and five levels, 5 the emerging-stock table, 6 type 16, 7 type 27.
int GetTickQuoteQdt(int nSymbolType, int nSubType);
// The table entry a symbol is laid out with: type 15 of sub type 1 or 2 takes the type-4 entry.
int GetTickQuoteLayoutType(int nSymbolType, int nSubType);
// Whether the table draws anything at all for the type (not 5, 20 to 25, 28).
bool IsTickQuoteDrawable(int nSymbolType);

// The title of a field for a symbol type; empty for a field the table does not know.
std::string GetTickQuoteFieldTitle(int nField, int nSymbolType);
