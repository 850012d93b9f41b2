#pragma once
// A tab strip drawn by the window itself: tabs side by side, each after a 10-pixel edge and
// followed at the end by a 10-pixel end piece; scroll buttons when the tabs do not fit and an
// optional rotation button at the right end. Subclasses give it their look by overriding the
// width and drawing operations; the layout keeps the selected tab visible.
//
// The parent hears of the strip by WM_COMMAND with the control id: code 1 when the user
// selected another tab (also through the scroll buttons), code 7 when the rotation button was
// pressed (the parent decides and calls SetTabRotate).

#include <string>
#include <vector>

#include "win/Gdi.h"
#include "win/Wnd.h"

class CDC;

constexpr UINT QOTCN_SELCHANGE = 1;
constexpr UINT QOTCN_ROTATE = 7;

// Tab alignment (SetTabBitmap): where the strip sits against its content.
constexpr int QO_TAB_ALIGN_BOTTOM = 0;  // below the content, tabs hang from its edge
constexpr int QO_TAB_ALIGN_TOP = 1;     // above the content

// Width of the edge before each tab and of the end piece.
constexpr int QO_TAB_EDGE = 10;

class CQOTabCtrl : public CWnd {
  DECLARE_DYNAMIC(CQOTabCtrl)

 public:
  struct CTabItem {
    std::string strText;
    int nImage = -1;
    int nWidth = 0;  // measured by the width operation at the last layout
  };
  enum Button { kBtnNone = -1, kBtnPrev = 0, kBtnNext = 1, kBtnRotate = 2 };

  CQOTabCtrl();
  ~CQOTabCtrl() override;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // ---- Tabs ----
  // A negative index or one past the end appends; returns the index, -1 on failure. The first
  // tab becomes the selected one.
  int InsertTab(int nIndex, LPCSTR lpszText, int nImage = -1);
  BOOL DeleteTab(int nIndex);
  void RemoveAllTabs();
  int GetTabCount() const { return static_cast<int>(m_tabs.size()); }
  std::string GetTabText(int nIndex) const;
  BOOL SetTabText(int nIndex, LPCSTR lpszText);
  int GetCurSel() const { return m_nActive; }
  // Selects a tab (-1: none); with bNotify the parent gets code 1 when it changed. Returns the
  // previous selection, -1 for an index out of range (nothing changes then).
  int SetCurSel(int nIndex, BOOL bNotify = FALSE);

  // ---- Options ----
  void SetTabRotate(BOOL bRotate);
  BOOL GetTabRotate() const { return m_bRotate; }
  void SetShowRotationBtn(BOOL bShow);
  BOOL GetShowRotationBtn() const { return m_bShowRotationBtn; }
  // Background colour and the colour scheme's style (0, 1, 2) the strip is drawn in.
  void SetBKColor(int nColorStyle, COLORREF clrBk);
  COLORREF GetBKColor() const { return m_clrBk; }
  int GetColorStyle() const { return m_nColorStyle; }
  // Alignment of the tag bitmap (QO_TAB_ALIGN_BOTTOM or QO_TAB_ALIGN_TOP).
  void SetTabBitmap(int nAlign);
  int GetTabBitmap() const { return m_nAlign; }
  // The font the tabs are measured and drawn with.
  CFont* GetTabFont() { return &m_font; }

  // ---- Layout state ----
  BOOL IsScrollMode() const { return m_bScroll; }
  int GetFirstVisible() const { return m_nFirstVisible; }
  int GetVisibleCount() const { return m_nVisibleCount; }
  int GetHotIndex() const { return m_nHot; }
  // The body of tab i (without its edge); empty when it is not visible.
  CRect GetTabRect(int nIndex) const;
  // A button's square; empty when the button is not shown.
  CRect GetButtonRect(int nButton) const;
  const CRect& GetButtonArea() const { return m_rcButtons; }

  // Draws the strip's buttons into pDC for printing; nFlag non-zero fills the button area with
  // the background first.
  void PrintingScrollControl(CDC* pDC, int nFlag);

  // The library's tag bitmap of a colour style (0-2) and alignment: one 18-pixel-high strip of
  // pieces at fixed x positions: 0 first edge (selected), 10 selected body (42 wide), 52 end
  // after the selected tab, 72 first edge, 82 body (56 wide), 138 edge between two tabs,
  // 256 edge before the selected tab, 308 edge after it, 440 end piece; edges and end pieces
  // are 10 wide. Owned by the library.
  static CBitmap* GetTagBitmap(int nColorStyle, int nAlign);

  // ---- Virtual operations ----
  // Measures the tabs and chooses the visible range and the button area.
  virtual void RecalcTabs();
  virtual int GetTabTextWidth(int nIndex, BOOL bActive);
  virtual void DrawTabs(CDC* pDC);
  virtual void DrawTab(CDC* pDC, int nIndex, const CRect& rc, BOOL bActive);
  virtual void DrawTabEdge(CDC* pDC, int nIndex, const CRect& rc);
  virtual void DrawTabEnd(CDC* pDC, const CRect& rc);
  virtual void DrawScrollButtons(CDC* pDC, BOOL bPrinting);
  // Tab under a point (its edge counts as its own), -1 when none.
  virtual int HitTest(CPoint pt) const;
  int HitTestButton(CPoint pt) const;

  // ---- Handlers ----
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnMouseLeave() override;

 protected:
  void NotifyParent(UINT nCode);
  // Left edge of visible tab i's edge piece, or -1.
  int TabStart(int nIndex) const;

  std::vector<CTabItem> m_tabs;
  int m_nActive = -1;
  int m_nFirstVisible = 0;
  int m_nVisibleCount = 0;
  BOOL m_bScroll = FALSE;
  int m_nHot = -1;
  CFont m_font;
  COLORREF m_clrBk;
  int m_nColorStyle = 0;
  int m_nAlign = QO_TAB_ALIGN_BOTTOM;
  BOOL m_bRotate = FALSE;
  BOOL m_bShowRotationBtn = TRUE;
  CRect m_rcButtons;
  BOOL m_bTracking = FALSE;
};
