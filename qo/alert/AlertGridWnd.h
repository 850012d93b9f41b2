#pragma once
// The alert grid of the time-and-sales pane (its view for UI type 1): a grid of triggered symbol
// alerts. Its grid, stores and drawing come with the alert subsystem; until then Create refuses
// and the pane shows no view.

#include <string>

#include "qo/tick/TSPaneView.h"
#include "win/Wnd.h"

// WM_NOTIFY codes the grid sends its pane, with their record.
constexpr UINT AGN_FOCUS_COLUMN = 8064;    // nValue: the new focus column
constexpr UINT AGN_COLUMN_RESIZED = 8066;  // nValue: the column, nWidth: its new width
constexpr UINT AGN_FIT_COLUMN = 8067;      // nValue: the column to fit
struct NMALERTGRID {
  NMHDR hdr;
  int nValue;
  int nWidth;
};

class CAlertGridWnd : public CWnd, public ITSPaneView {
 public:
  CAlertGridWnd() = default;

  // FALSE: this view is not available yet (logged).
  BOOL Create(CWnd* pPane, const CRect& rcClient, const CRect& rcTitle, int nColumns) override;
  void DestroyView() override;
  void SetList(CListID* /*pList*/) override {}
  void OnFontChanged() override {}
  void Refresh(int /*nValue*/) override {}
  void OnColorChanged() override {}
  void OnResize(const CRect& /*rcClient*/, const CRect& /*rcTitle*/) override {}
  void Print(CDC* /*pDC*/, int /*nScale*/) override {}
  void Move(const CRect& /*rcClient*/, const CRect& /*rcTitle*/, int /*nFlag*/) override {}
  void DrawTitle(CDC* /*pDC*/, const CRect& /*rect*/, CFont* /*pFont*/) override {}
  void SetMarqueeData(int /*nValue*/) override {}
  int Suspend(int nSuspend) override;
  int GetSymbolsText(std::string* pText) override;
  int OnDataNotify(int /*nType*/, const void* /*pRecord*/) override { return 0; }
  int OnListNotice(WPARAM /*wParam*/, LPARAM /*lParam*/) override { return 0; }
  // A window: the pane deletes it, so this answers FALSE.
  BOOL Release(int /*nFlag*/) override { return FALSE; }

  // ---- Grid operations the time-and-sales pane drives. Until the grid is built it has no rows
  // and no columns: nothing needs scrolling and the setters keep nothing. ----
  BOOL NeedsVScroll(int /*nHeight*/) const { return FALSE; }
  BOOL NeedsColumnScroll(int /*nWidth*/) const { return FALSE; }
  int GetRowCount() const { return 0; }
  int GetVisibleRowCount() const { return 0; }
  void SetTopRow(int /*nRow*/) {}
  int GetColumnCount() const { return 0; }
  int GetColumnWidth(int /*nColumn*/) const { return 0; }
  // Whether the column lies fully inside the grid's width.
  BOOL IsColumnFullyShown(int /*nColumn*/) const { return FALSE; }
  int GetHeaderHeight() const { return 0; }
  void SetFixedColumnCount(int /*nCount*/) {}
  void SetScrollColumn(int /*nColumn*/) {}
  int GetScrollColumn() const { return 0; }
  // 1452 scrolls one column to the right, 1453 one to the left.
  void ScrollColumn(UINT /*nCommand*/) {}
  // Widths below 10 count as 10.
  void SetColumnWidth(int /*nColumn*/, int /*nWidth*/) {}
  void SetDirty() {}
  void SetFocusColumn(int /*nColumn*/) {}
  void SetColumnScrollState(int /*nState*/) {}
  void RefreshFromColumn(int /*nColumn*/) {}
  void SetSortMode(int /*nMode*/) {}
  void SortRefresh() {}
  void FitColumn(int /*nColumn*/) {}
  void FitAllColumns() {}
  // 1 when the click asks for the list to be rebuilt.
  int OnTitleButtonClick() { return 0; }
  void SetTitleButtonHover(BOOL /*bHover*/) {}
  void DrawTitleButton(CDC* /*pDC*/, const CRect& /*rect*/, CFont* /*pFont*/) {}
  void PauseUpdates() {}
  void ResumeUpdates() {}
  // Notification 1 of the grid's combo box (control 8426).
  void OnComboNotify() {}
  // Recomputes the rows and columns after a layout and repaints.
  void RecalcLayout() {}

 private:
  int m_nSuspend = 0;
};
