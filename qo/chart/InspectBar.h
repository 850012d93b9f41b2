#pragma once
// The inspect window of a main frame: a floating tool bar that lists the values of the bar under
// a chart's crosshair as rows of caption, value and a rise/fall mark, in as many columns as the
// screen needs, and places itself beside the chart that feeds it without covering the cursor.
// Hiding it forgets the rows, so the next rows are a new set.

#include <memory>
#include <string>
#include <vector>

#include "qo/chart/InspectLayout.h"
#include "qo/document/FontSizeSetting.h"
#include "qo/ta/InspectRow.h"
#include "qo/ta/ToolAnchor.h"
#include "win/Frame.h"
#include "win/MiniFrame.h"
#include "win/ScrollBar.h"

class CColorScheme;
class CDC;

// The mark after a value in its box: "U" a rising triangle, "D" a falling one, "N" an equals
// sign, in the colour table's slots 28, 29 and 21.
void DrawInspectMark(CDC* pDC, const std::string& mark, const CRect& box, CColorScheme* pColours);

// The inspect frame draws its own frame: an edge strip all round and a caption band with the
// title and a close box at the top, the bar below. Its edges and caption move it; only its
// corners size it. Points in window coordinates of a window of the given size.
int InspectFrameHitTest(CSize window, CPoint point);
CRect InspectFrameCloseBox(CSize window);
// Where the bar stands in the frame.
CRect InspectFrameBarRect(CSize window);

class CInspectFrame : public CMiniDockFrameWnd {
  DECLARE_DYNCREATE(CInspectFrame)

 public:
  CInspectFrame() = default;

  BOOL Create(CWnd* pParent, LPCSTR lpszCaption) override;
  // The bar's place in the client area.
  CRect GetBarRect() const;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The close button switches the crosshair off instead of closing.
  void OnClose() override;
  void RecalcLayout(BOOL bNotify = TRUE) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnSize(UINT nType, int cx, int cy) override;

 private:
  int HitTestAt(CPoint screen) const;
};

class CInspectBar : public CControlBar {
  DECLARE_DYNAMIC(CInspectBar)

 public:
  static constexpr int kMaxRows = 172;
  static constexpr int kNoKey = 8;  // the key without a source
  static constexpr UINT kScrollBarId = 9490;

  CInspectBar();
  ~CInspectBar() override;

  // Hidden, floating in a frame of pFrameClass owned by pOwner, moved to (x, y).
  BOOL Create(CFrameWnd* pOwner, CRuntimeClass* pFrameClass, UINT nBarId, UINT nCaptionId,
              CPoint ptFloat);
  CMiniDockFrameWnd* GetDockFrame() const { return m_pDockFrame; }
  void ShowBar(BOOL bShow);
  BOOL IsBarVisible() const;
  // The inspect bar a main frame made (null when it has none).
  static CInspectBar* FromFrame(CWnd* pFrame);

  // The rows of the bar at the anchor of pSource (a drawing-tool host) in area nArea; bFollow
  // lets the window step aside from the cursor, bShow shows it.
  void ShowRows(CWnd* pSource, const ToolAnchor& anchor, int nKey, int nArea, int nCount,
                const InspectRow* pRows, bool bFollow, bool bShow);
  void SetColumns(const CFontSizeSetting& font, int nColumns);
  void GetColumns(CFontSizeSetting* pFont, int* pColumns) const;

  // ---- What is shown ----
  const std::vector<InspectRow>& GetRows() const { return m_rows; }
  CWnd* GetSource() const { return m_pSource; }
  const ToolAnchor& GetAnchor() const { return m_anchor; }
  int GetKey() const { return m_nKey; }
  const InspectColumns* GetLayout() const;
  int GetFontSize() const { return *m_font.GetSize(); }
  int GetFirstVisibleRow() const { return m_nFirstRow; }
  int GetVisibleRows() const { return m_nVisibleRows; }
  // Paints the rows into pDC over the client rectangle.
  void DoPaint(CDC* pDC);
  // Scrolls the rows of a fixed column count by a scroll-bar code; returns the rows moved.
  int ScrollRows(UINT nCode, int nPos);
  // The rows' scroll bar: shown along the right edge while a fixed column count has rows below
  // the window.
  CScrollBar* GetScrollBar() { return m_scroll.GetSafeHwnd() ? &m_scroll : nullptr; }

 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override { return TRUE; }
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  // A user's sizing of the floating frame picks the automatic layout that suits the new size.
  void OnSize(UINT nType, int cx, int cy) override;

 private:
  std::vector<InspectRowWidth> Measure(const std::vector<InspectRow>& rows);
  InspectMetrics Metrics();
  bool Layout();
  // Layout with the font fallbacks: the last good size, else 15.
  bool LayoutWithFallback();
  // What the bar shows, kept while new rows are laid out: rows that fit no layout leave the
  // bar showing what it had.
  struct Shown {
    std::vector<InspectRow> rows;
    ToolAnchor anchor;
    int key = kNoKey;
    CWnd* source = nullptr;
    CFontSizeSetting font;
    InspectMetrics metrics;
    std::vector<InspectColumns> candidates;
    int candidate = 0;
    InspectColumns fixed;
  };
  Shown Keep() const;
  void Restore(Shown kept);
  // The frame sized to the content, with its scroll bar for a fixed column count; nHeight > 0
  // is a client height the user gave (the first visible row stays where it can).
  void SizeFrame(int nHeight = 0);
  // Where the bar stands in its floating frame (the frame's client area, less what the frame
  // draws itself).
  CRect BarPlace() const;
  // The scroll bar placed and set for the visible rows, or hidden.
  void PlaceScrollBar(const CSize& client);
  CPoint PlaceAt(CPoint cursor);
  void MoveFrameTo(CPoint at, UINT flags);
  CRect ContentRect();
  void Forget();
  CSize Screen() const;

  CMiniDockFrameWnd* m_pDockFrame = nullptr;  // owned: DestroyFloatingFrame frees it
  CFrameWnd* m_pOwner = nullptr;              // the main frame; not owned
  std::vector<InspectRow> m_rows;
  CWnd* m_pSource = nullptr;  // not owned; compared and asked while shown
  ToolAnchor m_anchor;
  int m_nKey = kNoKey;
  CFontSizeSetting m_font;
  CFontSizeSetting m_goodFont;  // the last size a layout succeeded with
  int m_nColumns = 0;           // 0: automatic
  bool m_bFallbackTo15 = true;
  InspectMetrics m_metrics;
  std::vector<InspectColumns> m_candidates;
  int m_nCandidate = 0;
  InspectColumns m_fixed;
  int m_nVisibleRows = 0;
  int m_nFirstRow = 0;
  int m_nScrollWidth = 0;
  bool m_bScrollShown = false;
  CScrollBar m_scroll;
  CSize m_laidSize;        // the client size the last layout gave the bar
  bool m_bSizing = false;  // the bar is sizing its frame itself
};
