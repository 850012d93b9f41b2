#pragma once
// The alert grid of the time-and-sales pane (its view for UI type 1): a grid of triggered symbol
// alerts. Its grid, stores and drawing come with the alert subsystem; until then Create refuses
// and the pane shows no view.

#include <string>

#include "qo/tick/TSPaneView.h"
#include "win/Wnd.h"

class CAlertGridWnd : public CWnd, public ITSGridView {
  DECLARE_DYNCREATE(CAlertGridWnd)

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
  BOOL NeedsVScroll(int /*nHeight*/) const override { return FALSE; }
  BOOL NeedsColumnScroll(int /*nWidth*/) const override { return FALSE; }
  int GetRowCount() const override { return 0; }
  int GetVisibleRowCount() const override { return 0; }
  void SetTopRow(int /*nRow*/) override {}
  int GetColumnCount() const override { return 0; }
  int GetColumnWidth(int /*nColumn*/) const override { return 0; }
  // Whether the column lies fully inside the grid's width.
  BOOL IsColumnFullyShown(int /*nColumn*/) const override { return FALSE; }
  int GetHeaderHeight() const override { return 0; }
  void SetFixedColumnCount(int /*nCount*/) override {}
  void SetScrollColumn(int /*nColumn*/) override {}
  int GetScrollColumn() const override { return 0; }
  // 1452 scrolls one column to the right, 1453 one to the left.
  void ScrollColumn(UINT /*nCommand*/) override {}
  // Widths below 10 count as 10.
  void SetColumnWidth(int /*nColumn*/, int /*nWidth*/) override {}
  void SetDirty() override {}
  void SetFocusColumn(int /*nColumn*/) override {}
  void SetColumnScrollState(int /*nState*/) override {}
  void RefreshFromColumn(int /*nColumn*/) override {}
  void SetSortMode(int /*nMode*/) override {}
  void SortRefresh() override {}
  void FitColumn(int /*nColumn*/) override {}
  void FitAllColumns() override {}
  // 1 when the click asks for the list to be rebuilt.
  int OnTitleButtonClick() override { return 0; }
  void SetTitleButtonHover(BOOL /*bHover*/) override {}
  void DrawTitleButton(CDC* /*pDC*/, const CRect& /*rect*/, CFont* /*pFont*/) override {}
  void PauseUpdates() override {}
  void ResumeUpdates() override {}
  // Notification 1 of the grid's combo box (control 8426).
  void OnComboNotify() override {}
  // Recomputes the rows and columns after a layout and repaints.
  void RecalcLayout() override {}
  CWnd* GetGridWnd() override { return this; }

 private:
  int m_nSuspend = 0;
};
