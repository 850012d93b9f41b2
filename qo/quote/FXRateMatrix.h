#pragma once
// The model of the foreign-exchange table: a square table of cross rates between currencies.
// Row and column 0 stand for the base currency, row and column k (k >= 1) for the window's
// symbol at position k - 1. Every cell is computed from the symbols' mid rates, kept as its text
// to four decimals, and marked as changed for one second when that text changes. UI thread.

#include <ctime>
#include <list>
#include <string>
#include <vector>

class CStockKey;

// The no-value mark of a cell and of a mid rate.
inline constexpr double kFXNoValue = -2147483648.0;

struct CFXRateCell {
  std::string m_strText = "--";
  double m_dValue = kFXNoValue;
  int m_nCol = -1;  // set to the column only by a reset
  int m_nChanged = 0;
  std::time_t m_tExpire = 0;  // the time of the change plus one second
};

struct CFXRateRow {
  std::vector<CFXRateCell> m_arrCells;  // column order
  int m_nIndex = 0;
};

// The mid rate of a symbol: the mean of its best bid and ask, each side falling back to the
// last price when missing; the one valid side when only one is; kFXNoValue for a null key.
// A result not above 0 means no value.
double MidRate(const CStockKey* pKey);

class CFXRateMatrix {
 public:
  // keys: the window's symbols (null entries allowed); flags: one orientation text per symbol
  // ("t" or "f" matter). Both are read at the positions k - 1 of rows and columns k.
  using Keys = std::vector<CStockKey*>;
  using Flags = std::vector<std::string>;

  // Drops any rows, makes size rows of size cells and computes every cell.
  void Build(const Keys& keys, const Flags& flags, int nSize);
  void Destroy();
  // Recomputes column k in every row, then every cell of row k; a cell whose text changes is
  // marked changed until one second from now.
  void UpdateSymbol(const Keys& keys, int k, const Flags& flags);
  // Every cell becomes "--" with the no-value mark, its column index, not changed, expiry 0.
  void ResetAll();
  // The cell's value and text; kFXNoValue and "--" for a cell outside the table.
  double GetCell(int nRow, int nCol, std::string& text) const;
  // 0 for a cell outside the table.
  int IsChanged(int nRow, int nCol) const;
  std::time_t GetChangeExpiry(int nRow, int nCol) const;
  // Clears the changed mark only.
  void ClearChanged(int nRow, int nCol);
  // The computation of one cell; the cross cells read the stored values of row 0.
  double CellValue(const Keys& keys, int i, int j, std::string& text, const Flags& flags) const;
  int GetSize() const { return m_nSize; }

 private:
  void ComputeAll(const Keys& keys, const Flags& flags);
  // Recomputes one cell and marks it when its text changed.
  void UpdateCell(const Keys& keys, CFXRateRow& row, int j, const Flags& flags, std::time_t now);
  const CFXRateCell* FindCell(int nRow, int nCol) const;
  CFXRateCell* FindCell(int nRow, int nCol);

  std::list<CFXRateRow> m_rows;
  int m_nSize = 0;
};
