#pragma once
// CQTQotReportCtrl3: the price ladder grid of the third-generation quick-trade window. It lays
// out and draws the rows its host fills, its two button strips and its price box, and turns
// mouse, keyboard and button input into notifications to the host; it places no order itself.
//
// The rules (layout, row slots, runs, scrolling, the price check, the buttons) are the functions
// of PriceLadderRules.h and the mouse state is CPriceLadderInput; this class holds the windows
// and applies their answers. A row's price cell (column 3) tells whether the row has a price:
// its item data holds the row's integer price (0 for a blank row), or, without one, its caption
// reads as a price. Button, scroll and order notifications reach the host after the handler that
// caused them returns (posted 1685, 1686 and 1687 to the grid itself, then handed to the host);
// forwarded keys and the centring exit before a scroll reach it at once.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "qo/quicktrade/PriceLadderInput.h"
#include "qo/quicktrade/PriceLadderRules.h"
#include "qo/report/QotReportCtrl.h"

// The right double click notification of list controls (the platform declares the others).
inline constexpr UINT NM_RDBLCLK = static_cast<UINT>(-6);

class CFocusEdit;
class CPeriodicPostThread;
class CQTQotRepPaintMgr3;
class CQTReportItemText;
class CStockkeyPoolMgr;
class CXTButton;

class CQTQotReportCtrl3 : public CQotReportCtrl {
  DECLARE_DYNCREATE(CQTQotReportCtrl3)

 public:
  CQTQotReportCtrl3();
  ~CQTQotReportCtrl3() override;

  // The grid window (control id 6950) with its buttons, price box and flash timer; FALSE when
  // the window cannot be made.
  BOOL CreateLadder(CWnd* pParent, const RECT& rect);

  // What the host sets directly.
  void SetLadderHost(IPriceLadderHost* pHost);  // not owned
  void SetPoolMgr(CStockkeyPoolMgr* pPool);     // not owned
  void SetSymbolId(const std::string& symbolId);
  void SetClickMode(int nMode);  // 0 single click acts, 1 double click
  void SetRightButtonOrders(BOOL bOn);
  void SetMultiOrder(int nInterval, int nCount, BOOL bMode);
  void SetStripHeight(int nHeight);
  void EnableScroll(BOOL bOn);
  void SetCentrePressed(BOOL bPressed);  // button 25109
  // The last row that fit the row area at the last draw.
  int GetLastVisibleRow() const;
  // The records were made anew: the flash and hover lists of the old ones are dropped.
  void ClearRowEffects();
  // Draws these rows again straight on the window, each in its slot of the last layout (a row
  // without a slot is not on screen); the whole grid when its layout is due again or it is
  // disabled. What a depth change costs: the rows whose cells changed, not the ladder.
  void RedrawRows(const std::vector<int>& rows);

  // ---- What the host and the window's own code read ----
  BOOL IsCentrePressed() const { return m_bCentrePressed; }
  BOOL IsScrollEnabled() const { return m_bScrollEnabled; }
  int GetStripHeight() const { return m_nStripHeight; }
  CFocusEdit* GetPriceBox() const { return m_pPriceBox.get(); }
  // A header or bottom-strip button by id; null for any other id.
  CXTButton* GetLadderButton(int nId) const;
  // The grid row a client point lies on (through the slots of the last layout), -1 for none.
  int RowAtPoint(CPoint pt);
  // The rectangle a row's cell is drawn in; empty when the row has no slot.
  CRect GetCellRect(int nRow, int nColumn);
  // Rows by slot, top to bottom, as the last layout placed them.
  std::vector<int> GetSlotRows() const;

  // ---- The toolkit's slots ----
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnDraw(CDC* pDC) override;

 protected:
  // The grid's paint manager, made as the ladder is created (the grid takes it).
  virtual CQTQotRepPaintMgr3* NewPaintMgr();
  // The grid window's style (the earlier grids have a border).
  virtual DWORD LadderGridStyle() const { return kLadderGridStyle; }
  // The layout of a client size before it is applied (the earlier grids size their columns
  // their own way).
  virtual void AdjustLayout(LadderLayout& l) { (void)l; }
  // Places the strips' buttons and the price box in the layout (at every layout).
  virtual void PlaceButtons(const LadderLayout& l);
  // Moves a child there unless it stands there already (a move redraws).
  static void PlaceChild(CWnd* pWnd, const RECT& rc);
  // The earlier grids' mouse: no price into the box, no capture, a click on every release
  // over a row, no activation click, no font or host repaint of their own.
  void SetEarlierInput() { m_pInput->Options().earlier = true; }
  // Hovers keep the cells' hover state and redraw the whole grid instead of drawing frames.
  void SetHoverRedraw(BOOL bOn) { m_bHoverRedraw = bOn; }
  // The rows keep their heights and only the last one takes the rest (FitLadderRows).
  void SetLastRowTakesRest() { m_bLastRowTakesRest = true; }

  void OnPaint() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;
  void OnRButtonUp(UINT nFlags, CPoint point) override;
  void OnRButtonDblClk(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnMouseLeave() override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnKillFocus(CWnd* pNewWnd) override;
  void OnCaptureChanged(CWnd* pWnd) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  class CRowsView;
  class CHostLink;
  // The link as the host side it is, for the input handlers in their own file.
  IPriceLadderHost& HostLink();
  struct Slot {
    int row;
    CRect rc;
  };

  BOOL CreateButtons();
  // Caption row, row area, footer, buttons, price box and column widths for the client size.
  void LayOut();
  // The slots of the rows that fit from the top row, with centring's fixed rows.
  void PlaceRows(CDC* pDC);
  void DrawLadder(CDC* pDC);
  void DrawDisabled(CDC* pDC, const CRect& rc);

  // The row's text cell of that column; null when the cell is of another kind or missing.
  CQTReportItemText* TextCell(int nRow, int nColumn) const;
  CXTPReportRow* Row(int nRow) const;
  LadderHit HitCell(CPoint pt);
  BOOL InRowArea(CPoint pt) const;
  // Gives the row the rectangle of the slot under the point (the toolkit's click handling and
  // cell hit tests read it); null when no row is there.
  CXTPReportRow* PrepareRowAt(CPoint pt);
  BOOL IsTopLevelActive() const;
  // Tells the mouse state when a press activates the window.
  void NoteActivation();

  void ApplyPress(const LadderPress& press);
  void Flash(const std::vector<LadderCell>& cells);
  void ApplyHovers(const LadderHoverChange& change);
  void EndHovers();
  void OnFlashTick();
  // The font a WM_SETFONT gives: the caption and text fonts, and the strips as high as a row.
  void OnLadderFont(HFONT hFont);

  // Rows that fit the row area from nTop downwards, and ending at nTop upwards.
  int FitDown(int nTop);
  int FitUp(int nTop);
  // Runs one scroll code; the difference of requested and applied top rows.
  int Scroll(UINT nCode, UINT nPos, BOOL bFromWheel);
  void RunCommand(int nId);
  void PostToSelf(UINT message, WPARAM wParam);
  void DeliverPosted(UINT message, WPARAM wParam);

  IPriceLadderHost* m_pHost = nullptr;  // not owned
  std::unique_ptr<CHostLink> m_pLink;
  std::unique_ptr<CRowsView> m_pRowsView;
  std::unique_ptr<CPriceLadderInput> m_pInput;

  BOOL m_bScrollEnabled = TRUE;
  BOOL m_bCentrePressed = FALSE;
  int m_nStripHeight = kLadderStripHeight;
  std::array<std::unique_ptr<CXTButton>, 5> m_headerButtons;  // kLadderHeaderButtons order
  std::array<std::unique_ptr<CXTButton>, 6> m_bottomButtons;  // kLadderBottomButtons order
  std::unique_ptr<CFocusEdit> m_pPriceBox;
  std::unique_ptr<CPeriodicPostThread> m_pFlashTimer;
  CQTQotRepPaintMgr3* m_pPaintMgr3 = nullptr;  // the grid's paint manager (the grid holds it)

  CStockkeyPoolMgr* m_pPool = nullptr;  // not owned
  std::string m_strSymbol;

  LadderLayout m_layout{};  // the last layout's rectangles
  std::vector<Slot> m_slots;
  int m_nLastVisibleRow = -1;
  int m_nOverflow = 0;         // rows scrolling asked for beyond the ends
  BOOL m_bRowPress = FALSE;    // a left press in the row area holds the capture
  BOOL m_bRightPress = FALSE;  // a right press holds the capture
  int m_nPressedRow = -1;      // the row of the last press (the right-click row of (-1, -1))
  BOOL m_bTrackingLeave = FALSE;
  BOOL m_bTopWasActive = TRUE;  // the top-level window at the last mouse move or flash tick
  BOOL m_bHoverRedraw = FALSE;
  bool m_bLastRowTakesRest = false;
};
