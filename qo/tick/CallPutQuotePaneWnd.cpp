/*
 * Runs small quote panes that hold a single quote table inside a parent board, with call and put
 * variants of pane and table. The pane's settings are fixed in code and written again on creation
 * and on each refresh, together with the fonts last set from outside. Clicks on the symbol area
 * send the symbol to the main frame, a right click elsewhere goes to the board, and certain
 * command ranges are passed up to the frame. Moving over a table field offers that field to the
 * frame's trade pane.
 */
#include "qo/tick/CallPutQuotePaneWnd.h"

#include <memory>
#include <vector>

#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/Messages.h"
#include "qo/pane/PaneShared.h"
#include "qo/quote/BenchmarkList.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/ListID.h"
#include "win/Dc.h"

namespace {

// The settings the panes always show: one quote table, no tab strip, no indicator.
constexpr int kQuoteLayout = 1;
constexpr int kQuoteSubchart = 2;
// The kind of the panes' empty symbol list.
constexpr int kQuoteListKind = 5;

// TRUE tells Windows that the cursor is set, so it does not put the class cursor back.
BOOL SetArrowCursor() {
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  return TRUE;
}

}  // namespace

// ---- The quote tables ----

IMPLEMENT_DYNCREATE(CCallReportTickQuoteWnd, CTickQuoteWnd)
IMPLEMENT_DYNCREATE(CPutReportTickQuoteWnd, CCallReportTickQuoteWnd)

BOOL CCallReportTickQuoteWnd::OnSetCursor(CWnd*, UINT, UINT) {
  CPoint pt;
  ::GetCursorPos(&pt);
  // The cursor position comes in screen coordinates, while the hit test works in the table's own.
  ScreenToClient(&pt);
  if (const CellHit* hit = HitTest(pt)) {
    CMainFrameHost* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
    // The trade pane sets its own cursor when it takes the field.
    if (frame && frame->SendSymbolPriceToPane(GetStockKey(), hit->nField, TRUE, -1)) return TRUE;
  }
  // Reached when the pointer is on no field, no frame is found or the frame declines the field.
  return SetArrowCursor();
}

// ---- The panes ----

IMPLEMENT_DYNCREATE(CCallQuotePaneWnd, CTickPaneWnd)
IMPLEMENT_DYNCREATE(CPutQuotePaneWnd, CTickPaneWnd)

COptionQuotePaneWnd::COptionQuotePaneWnd() = default;
COptionQuotePaneWnd::~COptionQuotePaneWnd() = default;

void COptionQuotePaneWnd::SetFonts(int nSize, const std::string& textFace,
                                   const std::string& digitFace) {
  // The values are kept as well as applied, because InitSettings applies them again at each
  // refresh.
  m_FontSize = nSize;
  m_TextFace = textFace;
  m_DigitFace = digitFace;
  ApplyFonts();
}

void COptionQuotePaneWnd::ApplyFonts() {
  // A size of 0 or less means that no fonts were given: the default faces are used and the stored
  // names ignored.
  if (m_FontSize > 0) {
    m_ModeData.SetFontSize(m_FontSize);
    m_ModeData.SetTextFontFace(m_TextFace);
    m_ModeData.SetDigitFontFace(m_DigitFace);
    m_ModeData.SetDefaultFaces(FALSE);
  } else {
    m_ModeData.SetDefaultFaces(TRUE);
  }
}

// Writes over whatever the mode data held for these settings and empties the symbol list. It can
// be called repeatedly with the same result; a setting changed elsewhere lasts only until the next
// refresh.
void COptionQuotePaneWnd::InitSettings() {
  if (CListID* list = m_ModeData.GetListID(FALSE)) list->SetData(kQuoteListKind, "", 1);
  m_ModeData.SetLayout(kQuoteLayout);
  m_ModeData.SetSubchart(kQuoteSubchart);
  m_ModeData.SetShowTab(0);
  m_ModeData.SetInd(0);
  m_ModeData.SetShowInd(0);
  m_ModeData.SetShowBenchmark(false);
  ApplyFonts();
}

// The pane has no record of its own and uses the board's; null when the parent is not a pane
// window.
CPaneRecord* COptionQuotePaneWnd::GetPaneRecord() const {
  const CPaneWnd* board = DYNAMIC_DOWNCAST(CPaneWnd, GetParent());
  return board ? board->GetPaneRecord() : nullptr;
}

void COptionQuotePaneWnd::SetNeedUpdate() {
  // Every refresh starts from the fixed settings: no page stores them.
  InitSettings();
  CTickPaneWnd::SetNeedUpdate();
}

CRuntimeClass* COptionQuotePaneWnd::GetChildClass(int nClassIndex) {
  return nClassIndex == kQuoteClass ? GetQuoteClass() : nullptr;
}

BOOL COptionQuotePaneWnd::CreateChildren() {
  // The table keeps a slot for every class index; the classes end at the first index without
  // one, which leaves the quote table alone.
  std::vector<std::unique_ptr<CTickChildWnd>> made;
  // Once set, it stays set: later indexes get empty slots and GetChildClass is not asked again.
  bool ended = false;
  for (int i = 1; i <= kClassCount; ++i) {
    std::unique_ptr<CTickChildWnd> child;
    CRuntimeClass* cls = !ended && i <= 47 ? GetChildClass(i) : nullptr;
    std::unique_ptr<CObject> object(cls ? cls->CreateObject() : nullptr);
    if (auto* tick = DYNAMIC_DOWNCAST(CTickChildWnd, object.get())) {
      // Ownership moves from the object pointer to the child pointer, so the first must let go
      // before the second takes over. An object of another type is not released and is destroyed
      // at the end of the pass.
      object.release();
      child.reset(tick);
      child->SetParentPane(this);
    } else {
      ended = true;
    }
    // Pushed even when empty, so class index i always sits at entry i - 1.
    made.push_back(std::move(child));
  }
  // One more empty entry after the classes makes the table kClassCount + 1 long.
  made.emplace_back();
  ReplaceChildTable(made);
  return TRUE;
}

BOOL COptionQuotePaneWnd::UpdateBenchmarkLists(CTickModeData* pSettings, CStockKey*, BOOL) {
  if (!pSettings) return FALSE;
  // Empties the current benchmark list instead of filling it, in line with the benchmark being
  // switched off in the settings.
  if (auto list = pSettings->GetBenchmarkList(pSettings->GetBenchmarkIndex())) list->RemoveAll();
  return TRUE;
}

int COptionQuotePaneWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // The defaults come first, since they would otherwise overwrite the fixed settings, and both are
  // in place before the base creates the window's contents.
  m_ModeData.ApplyDefaults();
  InitSettings();
  return CTickPaneWnd::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

void COptionQuotePaneWnd::OnPaint() {
  CTickPaneWnd::OnPaint();
  CClientDC dc(this);
  // The table is laid out again after each paint of the pane, for the current page type.
  LayoutChildren(&dc, m_ModeData.GetPageType());
}

// Clicks and the context menu share this one rectangle, so they agree on where the symbol is.
CRect COptionQuotePaneWnd::SymbolArea() const {
  return GetTitleRect(m_ModeData.GetPageType(), TRUE);
}

BOOL COptionQuotePaneWnd::OnSetCursor(CWnd*, UINT, UINT) { return SetArrowCursor(); }

// FALSE means there is no symbol to send; TRUE is returned even when no main frame was found.
BOOL COptionQuotePaneWnd::PutSymbolToFrame() {
  std::string symbol;
  m_ModeData.GetSymbolID(symbol);
  if (!GetStockKey() || symbol.empty()) return FALSE;
  if (CMainFrameHost* frame = pane::shared::MainFrameOf(this))
    frame->PutSymbolText(symbol, 0, 0, -1);
  return TRUE;
}

void COptionQuotePaneWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  if (SymbolArea().PtInRect(point)) PutSymbolToFrame();
  // Not the tick pane's: the board's page does not follow the contract.
  CPaneWnd::OnLButtonDown(nFlags, point);
}

void COptionQuotePaneWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (SymbolArea().PtInRect(point)) {
    PutSymbolToFrame();
    // A double click on the symbol ends here, while a single click also goes on to the base pane.
    return;
  }
  CPaneWnd::OnLButtonDblClk(nFlags, point);
}

void COptionQuotePaneWnd::OnContextMenu(CWnd*, CPoint pos) {
  CPoint point = pos;
  ScreenToClient(&point);
  const CRect area = SymbolArea();
  if (!area.PtInRect(point)) {
    // The board's own menu.
    if (CWnd* board = GetParent())
      board->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(GetSafeHwnd()),
                         MAKELPARAM(pos.x, pos.y));
    return;
  }
  CStockKey* key = GetStockKey();
  if (!key) return;
  CPoint corner(area.left, area.bottom);
  // The area is in client coordinates, but the menu is placed on the screen, at the area's lower
  // left corner.
  ClientToScreen(&corner);
  TrackListSymbolMenu(key, corner.x, corner.y);
}

BOOL COptionQuotePaneWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if ((id >= kFrameCommandFirst && id <= kFrameCommandLast) ||
      (id >= kFrameCommandFirst2 && id <= kFrameCommandLast2)) {
    // Only the command id is passed on; the notification code and the control handle are dropped.
    // The command counts as handled even without a frame.
    if (CWnd* frame = GetOwnerMainFrame(this)) frame->SendMessage(WM_COMMAND, id, 0);
    return TRUE;
  }
  return CTickPaneWnd::OnCommand(wParam, lParam);
}

BOOL COptionQuotePaneWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == QOM_MATCH_COLORS) {
    OnSchemeChange();
    *pResult = 0;
    return TRUE;
  }
  return CTickPaneWnd::OnMessage(message, wParam, lParam, pResult);
}
