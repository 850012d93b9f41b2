#pragma once
// The option board's spread quote grid (show type 4, child 12): each row a vertical spread of
// two calls or two puts with ready-made cell texts and colours that the board fills. Unlike the
// call and put grids it holds its own rows, column definitions and header groups; its header
// has two lines, groups spanning columns above the column titles, and a group may host a window
// (the board's series combo of the spreads), kept at least its minimum width.

#include <string>
#include <vector>

#include "qo/optionboard/OptionGridWnd.h"
#include "win/Geometry.h"

class COrder;
class CStockkeyPoolMgr;
class CWnd;

// One record type for the columns and the header groups.
struct SpreadColumnDef {
  static constexpr int kText = 1;
  static constexpr int kWindow = 2;
  int titleID = -1;
  int kind = kText;
  CWnd* window = nullptr;  // a kind-2 group's hosted window (not owned)
  int minWidth = 0;
  int height = 0;
  int align = 2;  // DrawText alignment of a group title
  int line = 0;   // a group's header line, 0 the upper one
  int widthFactor = 0;
  std::vector<int> columns;  // the columns a group spans
  CRect rect;                // a group's laid-out rectangle
};

struct SpreadCell {
  std::string text;
  bool changed = false;
  int textSlot = 21;
  int backSlot = 20;
  int backMode = 1;  // 1 transparent, 2 opaque
  int changeTime = 0;
};

struct SpreadRow {
  int id = -1;
  // First leg's id, second leg's id, their strike texts.
  std::vector<std::string> legs;
  std::vector<SpreadCell> cells;
};

// A leg's fit price: value / 10^power.
struct SpreadLegPrice {
  long long value = 0;
  int power = 0;
};

class COptionSpreadGridWnd : public COptionGridWnd {
 public:
  static constexpr UINT kCtrlID = 12;
  // The column whose double click sends the spread as an order.
  static constexpr int kTradeColumnTitle = 43416;
  static constexpr int kMaxColumns = 200;

  COptionSpreadGridWnd();
  ~COptionSpreadGridWnd() override;

  bool IsInitialised() const { return m_Initialised; }

  // ---- What the board fills (each list replaces the old one) ----
  void SetFirstRow(int nRow) { m_FirstRow = nRow; }
  int GetFirstRow() const { return m_FirstRow; }
  void SetHeaderLines(int nLines) { m_HeaderLines = nLines; }
  void SetHeaderGroups(const std::vector<SpreadColumnDef>& groups) { m_HeaderGroups = groups; }
  void SetColumnDefs(const std::vector<SpreadColumnDef>& defs) { m_ColumnDefs = defs; }
  void SetRows(const std::vector<SpreadRow>& rows) { m_Rows = rows; }
  // Ignored outside the rows (and cells).
  void SetRow(int nIndex, const SpreadRow& row);
  void SetCell(int nRow, int nColumn, const SpreadCell& cell);
  // 0 outside 0 to 199.
  int GetColumnWidth(int nColumn) const;
  const std::vector<SpreadColumnDef>& GetHeaderGroups() const { return m_HeaderGroups; }
  const std::vector<SpreadRow>& GetRows() const { return m_Rows; }

  // The board's contract pool the legs' keys come from (not owned: the board keeps it while the
  // grid lives).
  void SetStockPool(CStockkeyPoolMgr* pPool) { m_Pool = pPool; }

  // ---- The spread's order ----
  // The two-leg order of the shown row under a row (nRow counts from the first shown row):
  // both legs' keys from the pool, their sides and fit prices. FALSE when the row has fewer
  // than four legs or a key is missing.
  BOOL BuildSpreadOrder(int nRow, COrder& order) const;
  // A leg's side: 'S' for a call (its "V4" is "C", any case), else 'B'.
  static char LegSide(const std::string& callPut);
  // Both prices in the larger power; their sum for equal sides, else the second's less the
  // first's.
  static double SpreadPrice(char side1, SpreadLegPrice leg1, char side2, SpreadLegPrice leg2);

  // ---- Layout ----
  // The first call fixes the header: no fixed or scrolled columns, no divider drag, no sort
  // mark. Later calls change nothing.
  void ResetColumnScroll() override;
  // The larger of (text height + 6) and the tallest group, times the header lines.
  int GetHeaderHeight() const override;
  void GetHeaderRect(RECT& rect) const override;
  BOOL GetColumnRect(int nColumn, RECT& rect) const override;
  // The columns as the chain grid lays them out (none narrower than its last rectangle), then
  // the header groups over them.
  void RecalcLayout() override;

  // ---- Drawing ----
  // The band, the column titles and the groups' titles.
  void DrawHeaderBack(const CRect& header, CDC* pDC, const CRect& clip) override;
  // A column's title; the hovered fill, edges and sort mark only while the sort mark is on.
  void DrawHeaderCell(int nColumn, const CRect& rect, CDC* pDC) override;
  void DrawRow(int nRow, const CRect& rect, CDC* pDC) override;
  void DrawCell(int nRow, int nColumn, const CRect& rect, CDC* pDC) override;

 protected:
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  // A hosted window's notices (the series combo's choice) go on to the board.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // WM_PRINT and WM_PRINTCLIENT paint the whole grid into the DC of wParam (1; 0 without one).
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  // The row shown at nRow, null when none.
  const SpreadRow* ShownRow(int nRow) const;
  bool IsTradeColumn(int nColumn) const;
  CFont* SettingsFont(int nKind) const;
  int LineHeight() const;
  void LayoutGroup(SpreadColumnDef& group, const CRect& header, int lineHeight);

  bool m_Initialised = false;
  CStockkeyPoolMgr* m_Pool = nullptr;
  int m_HeaderLines = 1;
  int m_FirstRow = 0;
  std::vector<SpreadColumnDef> m_HeaderGroups;
  std::vector<SpreadColumnDef> m_ColumnDefs;
  std::vector<SpreadRow> m_Rows;
};
