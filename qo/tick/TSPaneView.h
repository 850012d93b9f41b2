#pragma once
// The view interface of the time-and-sales pane: the pane drives whichever of its list views
// (alert grid, trade event list, trade ticker) its settings choose through these operations, in
// this order.

#include <string>

#include "win/Geometry.h"
#include "win/Types.h"

class CDC;
class CFont;
class CListID;
class CWnd;

class ITSPaneView {
 public:
  // Creates the view's window (or windows) inside the pane; FALSE when it cannot.
  virtual BOOL Create(CWnd* pPane, const CRect& rcClient, const CRect& rcTitle, int nColumns) = 0;
  virtual void DestroyView() = 0;
  virtual void SetList(CListID* pList) = 0;
  virtual void OnFontChanged() = 0;
  // Lays out and repaints with a value the pane hands on.
  virtual void Refresh(int nValue) = 0;
  virtual void OnColorChanged() = 0;
  virtual void OnResize(const CRect& rcClient, const CRect& rcTitle) = 0;
  virtual void Print(CDC* pDC, int nScale) = 0;
  virtual void Move(const CRect& rcClient, const CRect& rcTitle, int nFlag) = 0;
  virtual void DrawTitle(CDC* pDC, const CRect& rect, CFont* pFont) = 0;
  virtual void SetMarqueeData(int nValue) = 0;
  // 1 suspends, 0 resumes; the previous state.
  virtual int Suspend(int nSuspend) = 0;
  // Two operations the pane does not use.
  virtual int Reserved13() { return 0; }
  virtual int Reserved14() { return 0; }
  // The ids of the symbols shown, as one text; their number.
  virtual int GetSymbolsText(std::string* pText) = 0;
  // A data notice of the engine; non-zero when the view took it.
  virtual int OnDataNotify(int nType, const void* pRecord) = 0;
  // A list or settings notice (message 1134).
  virtual int OnListNotice(WPARAM wParam, LPARAM lParam) = 0;
  // Frees a view that is no window itself; windows answer FALSE and are deleted by the pane.
  virtual BOOL Release(int nFlag) = 0;

 protected:
  virtual ~ITSPaneView() = default;
};
