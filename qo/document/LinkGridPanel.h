#pragma once
// Grids of named links under a framed title, as the link and navigation views show them: a
// panel (title, flat scroll bars, scrolling) over a grid window (cells, hover highlight, keys).
// The grid tells its panel, and the panel its own parent, which item was chosen with a
// WM_NOTIFY record (NMLINKGRID, code 0). Two orders of items exist: row-major here
// (CLinkGridPanel, CLinkGridWnd) and column-major in NavGridPanel.h; both share the bases below.
//
// UI thread only. The panel owns its grid and scroll bars.

#include <memory>
#include <string>
#include <vector>

#include "qo/document/FontSizeSetting.h"
#include "win/Wnd.h"

class CDC;
class CFlatScrollbar;

// Child ids: the owners make the panel 9570, the panel makes the rest.
inline constexpr UINT kLinkGridPanelId = 9570;
inline constexpr UINT kLinkGridId = 9571;
inline constexpr UINT kLinkGridVBarId = 9572;
inline constexpr UINT kLinkGridHBarId = 9573;
// The panel's default title and the navigation grid's default message.
inline constexpr UINT kLinkGridDefaultTitleId = 47262;
inline constexpr UINT kNavGridDefaultMessageId = 47263;
// Pixels the vertical bar takes.
inline constexpr int kLinkGridBarWidth = 16;

// The chosen-item notice (zero-filled; code 0).
struct NMLINKGRID {
  NMHDR hdr;
  int nItem;
};

// ---- The grid's arithmetic (pure) ----

// Rows of the logical grid: ceiling of items / columns, 0 when either is 0.
int LinkGridRowCount(int nItems, int nColumns);
// Left and right margin of the grid area: a wide window centres the grid, a tight one keeps 2.
int LinkGridMargin(int nClientWidth, int nColumns, int nCellHint);
// The item a navigation key moves the current item a to, or -1 when the key does nothing
// (unknown key, no columns or items, or already there). nVisibleRows: rows that fit.
int LinkGridKeyTarget(UINT nKey, int a, int nItems, int nColumns, int nRows, int nVisibleRows,
                      bool bColumnMajor);

// ---- The grid window of both orders ----

class CLinkGridBase : public CWnd {
 public:
  explicit CLinkGridBase(bool bColumnMajor) : m_bColumnMajor(bColumnMajor) {}

  // Items: names and their addresses, in item order.
  BOOL AddItemName(const std::string& name);
  BOOL AddItemAddress(const std::string& address);
  // Emptying the names also ends the message mode of the column-major grid.
  void ClearItemNames();
  void ClearItemAddresses() { m_addresses.clear(); }
  int GetItemCount() const { return static_cast<int>(m_names.size()); }
  BOOL GetItem(int nIndex, std::string& name, std::string& address) const;
  const std::vector<std::string>& GetNames() const { return m_names; }
  const std::vector<std::string>& GetAddresses() const { return m_addresses; }

  void SetColumnCount(int nColumns) { m_nColumns = nColumns; }
  int GetColumnCount() const { return m_nColumns; }
  void UpdateRowCount() { m_nRows = LinkGridRowCount(GetItemCount(), m_nColumns); }
  int GetRowCount() const { return m_nRows; }
  // An existing item becomes current (FALSE otherwise); no repaint.
  BOOL SetSelection(int nIndex);
  int GetSelection() const { return m_nCurrent; }

  // Colours: item text, highlighted text, background; the rest is kept only.
  void SetColors(int nStyle, COLORREF crBack, COLORREF crText, BYTE nByte, COLORREF crCellFill,
                 COLORREF crCellFrame, COLORREF crExtra1, COLORREF crExtra2, COLORREF crHighlight);
  // Cell width hint, row height and margin again with the font of that size; repaints.
  void Relayout(int nFontSize);
  // The font fitting of a resize (only for a size other than 0), then the relayout.
  void FitFontToWidth();

  // Draws the cells into pDC over the client size (painting and printing).
  void Draw(CDC* pDC);
  // Item under a client point (its cell into *pCell), -1 for none.
  int HitTest(CPoint pt, CRect* pCell) const;
  // The cell of an item as drawn now; empty when it is not shown.
  CRect GetItemRect(int nIndex) const;
  // The navigation keys and Enter; FALSE for keys it ignores.
  BOOL HandleKey(UINT nKey);

  // Rows that fit in the grid's height.
  int GetVisibleRows() const;
  int GetRowHeight() const { return m_nRowHeight; }
  int GetCellHint() const { return m_nCellHint; }
  int GetMargin() const { return m_nMargin; }
  int GetColumnWidth() const;
  CRect GetGridRect() const;
  int GetFirstRowOffset() const { return m_nFirstRowOffset; }
  void SetFirstRowOffset(int n) { m_nFirstRowOffset = n; }
  int GetFirstColumn() const { return m_nFirstColumn; }
  void SetFirstColumn(int n) { m_nFirstColumn = n; }
  CFontSizeSetting& GetFontSetting() { return m_font; }
  bool IsColumnMajor() const { return m_bColumnMajor; }
  BOOL IsMessageMode() const { return m_bMessageMode; }

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  UINT OnGetDlgCode() override { return DLGC_WANTALLKEYS; }

  // Makes an item current and repaints the old and new highlight.
  void MoveHighlight(int nIndex);
  // Asks the panel (by single-line scroll requests) to bring the item into view.
  void ScrollIntoView(int nIndex);
  void NotifyChosen(int nIndex);
  // The widest item text plus 12 with the font (the DC's own font when null).
  int MeasureCellHint(CDC* pDC, CFontRef* pFont) const;

  bool m_bColumnMajor;
  std::vector<std::string> m_names;
  std::vector<std::string> m_addresses;
  int m_nCurrent = -1;
  CRect m_rcHighlight;
  int m_nFirstRowOffset = 0;
  int m_nFirstColumn = 0;
  int m_nColumns = 4;
  int m_nShownColumns = 4;
  int m_nRows = 0;
  int m_nCellHint = 0;
  int m_nRowHeight = 0;
  int m_nMargin = 2;
  CFontSizeSetting m_font;
  int m_nColorStyle = 0;
  COLORREF m_crBack = RGB(255, 255, 255);
  COLORREF m_crText = RGB(0, 0, 0);
  COLORREF m_crHighlight = RGB(255, 0, 0);
  BYTE m_nByte = 255;
  COLORREF m_crCellFill = 0;
  COLORREF m_crCellFrame = 0;
  COLORREF m_crExtra1 = 0;
  COLORREF m_crExtra2 = 0;
  CPoint m_ptLast{-1, -1};
  BOOL m_bCentered = FALSE;
  BOOL m_bMessageMode = FALSE;
};

// Row-major grid: left to right, then the next row.
class CLinkGridWnd : public CLinkGridBase {
 public:
  CLinkGridWnd() : CLinkGridBase(false) {}
};

// ---- The panel of both orders ----

class CLinkGridPanelBase : public CWnd {
 public:
  explicit CLinkGridPanelBase(std::unique_ptr<CLinkGridBase> pGrid);
  ~CLinkGridPanelBase() override;

  // Colour style for the scroll bars before the panel's window exists.
  void SetInitialColorStyle(int nStyle) { m_nColorStyle = nStyle; }

  BOOL AddItemName(const std::string& name) { return m_pGrid->AddItemName(name); }
  BOOL AddItemAddress(const std::string& address) { return m_pGrid->AddItemAddress(address); }
  void ClearItemNames() { m_pGrid->ClearItemNames(); }
  void ClearItemAddresses() { m_pGrid->ClearItemAddresses(); }
  int GetItemCount() const { return m_pGrid->GetItemCount(); }
  BOOL GetItem(int nIndex, std::string& name, std::string& address) const {
    return m_pGrid->GetItem(nIndex, name, address);
  }
  void SetColumnCount(int nColumns) { m_pGrid->SetColumnCount(nColumns); }
  void UpdateRowCount() { m_pGrid->UpdateRowCount(); }
  BOOL SetSelection(int nIndex) { return m_pGrid->SetSelection(nIndex); }
  void SetTitle(const std::string& title) { m_strTitle = title; }
  const std::string& GetTitle() const { return m_strTitle; }
  void SetColors(int nStyle, COLORREF crBack, COLORREF crTitle, COLORREF crTitleFrame,
                 COLORREF crText, BYTE nByte, COLORREF crCellFill, COLORREF crCellFrame,
                 COLORREF crExtra1, COLORREF crExtra2, COLORREF crHighlight);
  void SetFontSizes(int nGridSize, int nTitleSize);
  // Page Up and Page Down scroll a page first; then the grid's keys.
  void OnKeyDown(UINT nChar, UINT nRepCnt = 1, UINT nFlags = 0) override;
  void Print(CDC* pDC, int nScale);

  CLinkGridBase* GetGrid() const { return m_pGrid.get(); }
  CFlatScrollbar* GetVertBar() const { return m_pVBar.get(); }
  const SCROLLINFO& GetVertState() const { return m_vert; }
  // The panel's layout for its client size.
  void Layout(int cx, int cy);
  // Title box as drawn for a client width.
  CRect GetTitleRect(CDC* pDC, int cx) const;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  void DrawPanel(CDC* pDC, int cx, int cy);
  int TitleHeight(CDC* pDC) const;
  // Rows do not fit the grid's height.
  bool RowsOverflow() const;
  // Applies a scroll request to a state; TRUE when the position changed.
  static BOOL ApplyScroll(SCROLLINFO& info, UINT nSBCode, int nPos);
  BOOL IsVertBarVisible() const;

  std::unique_ptr<CLinkGridBase> m_pGrid;
  std::unique_ptr<CFlatScrollbar> m_pVBar;
  std::unique_ptr<CFlatScrollbar> m_pHBar;
  SCROLLINFO m_vert{};
  SCROLLINFO m_horz{};
  std::string m_strTitle;
  CFontSizeSetting m_titleFont;
  int m_nColorStyle = 0;
  COLORREF m_crBack = RGB(255, 255, 255);
  COLORREF m_crTitle = RGB(0, 0, 0);
  COLORREF m_crTitleFrame = RGB(0, 0, 0);
};

class CLinkGridPanel : public CLinkGridPanelBase {
 public:
  CLinkGridPanel();
  CLinkGridWnd* GetLinkGrid() const { return static_cast<CLinkGridWnd*>(GetGrid()); }
};
