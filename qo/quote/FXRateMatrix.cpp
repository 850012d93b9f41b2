/*
 * Turns symbol quotes into a table of rates in two stages: row 0 and column 0 come straight from
 * MidRate, and the other cells off the diagonal are quotients of stored row 0 values. Build sizes
 * the table and fills it; after that UpdateSymbol refreshes the row and column of one symbol. Both
 * go through CellValue, but only the update path compares texts and sets change marks. Since cross
 * cells read row 0 from the table, it must be refreshed before them.
 */
#include "qo/quote/FXRateMatrix.h"

#include <cstdio>
#include <cstdlib>

#include "qo/quote/QuoteKeyReader.h"
#include "feed/Fields.h"
#include "win/Time.h"

namespace {

constexpr const char kFXNoText[] = "--";

bool IsFXValue(double value) { return value != kFXNoValue && value > 0; }

std::string FormatFXRate(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

// The symbol of row or column k (k >= 1); null when there is none.
CStockKey* FXKeyAt(const CFXRateMatrix::Keys& keys, int k) {
  if (k < 1 || k > static_cast<int>(keys.size())) return nullptr;
  return keys[static_cast<size_t>(k - 1)];
}

// A position without a flag matches nothing, so its rate is not inverted.
bool FXFlagIs(const CFXRateMatrix::Flags& flags, int k, const char* value) {
  if (k < 1 || k > static_cast<int>(flags.size())) return false;
  return flags[static_cast<size_t>(k - 1)] == value;
}

double FXPrice(const CStockKey* pKey, int nField) {
  std::string text;
  const double value = GetQuoteKeyReader()->GetDoubleFieldString(pKey, nField, text);
  // The number is the field's scaled integer; the price is its text (5 decimals: 3210000 is
  // "32.10000").
  if (value == kFXNoValue || text.empty()) return value;
  return std::atof(text.c_str());
}

}  // namespace

double MidRate(const CStockKey* pKey) {
  if (!pKey) return kFXNoValue;
  // A missing side is priced at the last trade, not at the previous close: a currency quoted
  // on one side only still shows today's rate.
  double bid = FXPrice(pKey, FIELD_BEST_BID);
  // With a bid of 1300, no ask and a last price of 1302, the ask becomes 1302 and the mid rate
  // 1301.
  if (!IsFXValue(bid)) bid = FXPrice(pKey, FIELD_LAST_PRICE);
  double ask = FXPrice(pKey, FIELD_BEST_ASK);
  if (!IsFXValue(ask)) ask = FXPrice(pKey, FIELD_LAST_PRICE);
  if (IsFXValue(bid) && IsFXValue(ask)) return (bid + ask) * 0.5;
  if (IsFXValue(ask)) return ask;
  // Neither side, or only the bid: the bid, which the caller takes as no value when it is none.
  return bid;
}

// The size counts the base currency too, so three symbols need a size of 4. Positions beyond the
// keys are kept and show "--".
void CFXRateMatrix::Build(const Keys& keys, const Flags& flags, int nSize) {
  m_rows.clear();
  m_nSize = nSize > 0 ? nSize : 0;
  for (int i = 0; i < m_nSize; ++i) {
    CFXRateRow row;
    row.m_nIndex = i;
    row.m_arrCells.resize(static_cast<size_t>(m_nSize));
    m_rows.push_back(std::move(row));
  }
  ComputeAll(keys, flags);
}

void CFXRateMatrix::Destroy() {
  m_rows.clear();
  m_nSize = 0;
}

void CFXRateMatrix::ComputeAll(const Keys& keys, const Flags& flags) {
  // Row 0 first, so that the cross cells read fresh values of it.
  for (CFXRateRow& row : m_rows) {
    for (int j = 0; j < m_nSize; ++j) {
      // Starts from a new cell, so a full computation leaves no change marks: the first display of
      // a rate doesn't count as a change.
      CFXRateCell cell;
      cell.m_dValue = CellValue(keys, row.m_nIndex, j, cell.m_strText, flags);
      row.m_arrCells[static_cast<size_t>(j)] = cell;
    }
  }
}

double CFXRateMatrix::CellValue(const Keys& keys, int i, int j, std::string& text,
                                const Flags& flags) const {
  text = kFXNoText;
  // Comes before the diagonal test, so a position without a symbol shows "--" even against itself.
  if ((i >= 1 && !FXKeyAt(keys, i)) || (j >= 1 && !FXKeyAt(keys, j))) return kFXNoValue;
  double result = kFXNoValue;
  if (i == j) {
    result = 1;
  } else if (i == 0) {
    result = MidRate(FXKeyAt(keys, j));
    // Catches the no-value mark, which is negative, and zero, before the division below.
    if (!(result > 0)) return result;
    if (FXFlagIs(flags, j, "f")) result = 1 / result;
  } else if (j == 0) {
    result = MidRate(FXKeyAt(keys, i));
    if (!(result > 0)) return result;
    // The opposite flag to the one row 0 tests, so the two cells of a flagged symbol are
    // reciprocal. A rate of 4 flagged "t" gives 4.0000 in row 0 and 0.2500 in column 0.
    if (FXFlagIs(flags, i, "t")) result = 1 / result;
  } else {
    std::string unused;
    const double f = GetCell(0, j, unused);
    const double e = GetCell(0, i, unused);
    // With 2 in row 0 for currency 1 and 5 for currency 2, the cell in row 1, column 2 is 5 / 2 =
    // 2.5000 and its mirror 0.4000. If either is missing the value is 0, which also leaves the
    // text at "--".
    result = IsFXValue(f) && IsFXValue(e) ? f / e : 0;
  }
  if (IsFXValue(result)) text = FormatFXRate(result);
  return result;
}

void CFXRateMatrix::UpdateCell(const Keys& keys, CFXRateRow& row, int j, const Flags& flags,
                               std::time_t now) {
  if (j < 0 || j >= static_cast<int>(row.m_arrCells.size())) return;
  std::string text;
  const double value = CellValue(keys, row.m_nIndex, j, text, flags);
  CFXRateCell& cell = row.m_arrCells[static_cast<size_t>(j)];
  // A change below the fourth decimal leaves the cell, and its value, as it was.
  if (text == cell.m_strText) return;
  cell.m_strText = text;
  cell.m_dValue = value;
  cell.m_nChanged = 1;
  // Nothing in the matrix acts on this time. The mark stays until ClearChanged, ResetAll or a
  // rebuild removes it, so the caller has to compare the expiry with the clock.
  cell.m_tExpire = now + 1;
}

void CFXRateMatrix::UpdateSymbol(const Keys& keys, int k, const Flags& flags) {
  const std::time_t now = CTime::GetCurrentTime().GetTime();
  // Row 0 is first in the list, so its cell in column k is renewed before the cross cells here and
  // in row k divide by it.
  for (CFXRateRow& row : m_rows) UpdateCell(keys, row, k, flags, now);
  if (m_nSize <= 0) return;
  for (CFXRateRow& row : m_rows) {
    if (row.m_nIndex != k) continue;
    for (int j = 0; j < m_nSize; ++j) UpdateCell(keys, row, j, flags, now);
  }
}

// Keeps the table's size. A cell that gets a number again through UpdateSymbol is then marked as
// changed, because its text was "--".
void CFXRateMatrix::ResetAll() {
  for (CFXRateRow& row : m_rows) {
    for (size_t j = 0; j < row.m_arrCells.size(); ++j) {
      CFXRateCell& cell = row.m_arrCells[j];
      cell = CFXRateCell();
      cell.m_nCol = static_cast<int>(j);
    }
  }
}

// Walks the list by position, which equals the row's index because Build numbers the rows in
// order.
const CFXRateCell* CFXRateMatrix::FindCell(int nRow, int nCol) const {
  if (nRow < 0 || nCol < 0) return nullptr;
  int position = 0;
  for (const CFXRateRow& row : m_rows) {
    if (position++ != nRow) continue;
    if (nCol >= static_cast<int>(row.m_arrCells.size())) return nullptr;
    return &row.m_arrCells[static_cast<size_t>(nCol)];
  }
  return nullptr;
}

CFXRateCell* CFXRateMatrix::FindCell(int nRow, int nCol) {
  return const_cast<CFXRateCell*>(static_cast<const CFXRateMatrix*>(this)->FindCell(nRow, nCol));
}

double CFXRateMatrix::GetCell(int nRow, int nCol, std::string& text) const {
  const CFXRateCell* cell = FindCell(nRow, nCol);
  if (!cell) {
    text = kFXNoText;
    return kFXNoValue;
  }
  text = cell->m_strText;
  return cell->m_dValue;
}

int CFXRateMatrix::IsChanged(int nRow, int nCol) const {
  const CFXRateCell* cell = FindCell(nRow, nCol);
  return cell ? cell->m_nChanged : 0;
}

std::time_t CFXRateMatrix::GetChangeExpiry(int nRow, int nCol) const {
  const CFXRateCell* cell = FindCell(nRow, nCol);
  return cell ? cell->m_tExpire : 0;
}

void CFXRateMatrix::ClearChanged(int nRow, int nCol) {
  if (CFXRateCell* cell = FindCell(nRow, nCol)) cell->m_nChanged = 0;
}
