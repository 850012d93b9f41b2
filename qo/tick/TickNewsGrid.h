#pragma once
// The grid of the tick pane's news list: three columns (selection marker, time, title) without
// titles over the news window's item list, a top row and a selected row kept on the same news
// across rebuilds, the list's scroll and selection commands, and opening a news on a click.

#include <vector>

#include "qo/quote/ColumnGridWnd.h"
#include "qo/tick/TickNewsItemList.h"

class CFontRef;
class CTickNewsWnd;

// The selected and first shown items of a news grid, as its commands move them.
struct NewsGridPlace {
  int nSelected = 0;
  int nFirst = 0;
};
// What a command of the news grid does to the place with n visible rows of N items (command 13,
// opening, leaves it alone); TRUE when the whole grid is redrawn.
BOOL NavigateNewsGrid(int nCode, int nArg, int nVisible, int nCount, NewsGridPlace* pPlace);

// The headline grid of the news lists: rows in alternating colours, the hover link and tip.
class CNewsHeadlineGrid : public CColumnGridWnd {
  DECLARE_DYNAMIC(CNewsHeadlineGrid)

 public:
  // Commands of Navigate.
  enum {
    kCmdUp = 1,
    kCmdDown = 2,
    kCmdPageUp = 3,
    kCmdPageDown = 4,
    kCmdScrollPageUp = 5,
    kCmdScrollPageDown = 6,
    kCmdScrollLineUp = 7,
    kCmdScrollLineDown = 8,
    kCmdScrollTo = 9,
    kCmdHome = 11,
    kCmdEnd = 12,
    kCmdOpen = 13,
  };

  explicit CNewsHeadlineGrid(CTickNewsWnd* pOwner) : m_pOwner(pOwner) {}
  ~CNewsHeadlineGrid() override = default;

  // The rows alone: the columns have no titles.
  BOOL Create(CWnd* pParentWnd, RECT rect, UINT nID);

  BOOL Navigate(int nCode, int nPos);
  // The list index of the first shown row.
  int GetFirst() const { return m_first; }
  // Shows the item first (a negative index is ignored) and keeps it across rebuilds.
  void SetFirst(int nIndex);
  // The items from the first shown one on; 0 without a list.
  int GetRemainingCount() const;
  // The selected item's index in the list; 0 (the first item) until one is chosen.
  int GetSelected() const { return m_selected; }
  // Selects the item (a negative index is ignored) and keeps it across rebuilds.
  void SetSelected(int nIndex);
  void SetColumnWidths(const std::vector<UINT>& widths);
  // The remembered selected and top items found again in the (new) list, each but the first
  // item's; one that is gone goes to the first item. The count of those found.
  int RestorePosition();
  void ResetRowCache() { m_nCachedRows = -1; }
  // The first item shown and selected, no hover and nothing kept.
  void Reset();
  // Forgets the drawn link rectangles (one per visible row and column) and hides the tip.
  void ResetCellRects();
  // The first shown item moved back so that the rows end at the list's last item.
  void ClampFirst();
  // After the list changed under the grid: the view clamped, the links forgotten, all redrawn.
  void Refresh();
  void OnFontChanged();
  // Opens the item at the list index: a headline's or a stock news article.
  virtual void OpenItem(int nIndex);

  // ---- Grid ----
  void RecalcLayout() override;
  void DrawBackground(CDC* pDC, const CRect& rect) override;
  int GetTextHeight() const override;
  void DrawRow(int nRow, const CRect& rect, CDC* pDC) override;
  void DrawCell(int nRow, int nColumn, const CRect& rect, CDC* pDC) override;
  int GetRowHeight() const override { return GetTextHeight() + 2; }

  // ---- Hover and tips ----
  // The list index of the news under the mouse; -1 for none.
  int GetHoverItem() const { return m_hover; }
  // The tip of a news: its date and time, then its title, at most 79 characters.
  std::string BuildTipText(int nIndex) const;
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

 protected:
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnMouseLeave() override;
  void OnSize(UINT nType, int cx, int cy) override;

  CTickNewsWnd* m_pOwner;  // not owned: the window that holds the grid
  int m_first = 0;
  int m_selected = 0;

 private:
  int ItemCount() const;
  int VisibleRows() const;
  void ShowSelection();
  void Remember();
  CFontRef* TextFont() const;
  // The list index of the news whose time or title row band holds a client point; -1 for none.
  int ClickedItemAt(CPoint point) const;
  // The news whose time or title is under the point (the marker column holds none); -1.
  int HoverItemAt(CPoint point) const;
  void SetHover(int nIndex);

  // Where each visible row's time and title were drawn: the hover and tip targets.
  void StoreCellRect(int nRow, int nColumn, const CRect& rect);
  int m_nCachedRows = -1;
  bool m_bTopKept = false;
  bool m_bSelectedKept = false;
  NewsItemRecord m_topItem{};
  NewsItemRecord m_selectedItem{};
  int m_hover = -1;
  BOOL m_bTipsOn = FALSE;
  mutable std::string m_strTip;
  std::vector<CRect> m_cellRects[3];
};

// The tick pane news window's grid: the selected row in its own colour.
class CTickNewsGrid : public CNewsHeadlineGrid {
  DECLARE_DYNAMIC(CTickNewsGrid)

 public:
  using CNewsHeadlineGrid::CNewsHeadlineGrid;
  void DrawRow(int nRow, const CRect& rect, CDC* pDC) override;
};
