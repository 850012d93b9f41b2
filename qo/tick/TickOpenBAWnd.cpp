/*
 * Runs the opening bid/ask chart as a window: it loads the days of the current symbol and market,
 * lays out the strips and areas, and turns market-data notices into reloads and repaints. Reload
 * is the centre: it fills m_records, merges today's figures, rescales and lays out again, in that
 * order, because the scale covers only the shown days and those depend on the chart's width.
 * Callers then either notify the pane, when there is page-split info, or repaint this window.
 * m_nMarket ties the two market buttons to both data requests and is kept in the mode data.
 */
#include "qo/tick/TickOpenBAWnd.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "qo/base/FontRef.h"
#include "qo/chart/KChartCommand.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/ColorScheme.h"
#include "qo/pane/PaneWnd.h"
#include "qo/tick/TickBAChartShared.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneHost.h"
#include "qoStock/HistData.h"
#include "qoStock/StockKey.h"
#include "qoUI/QOIconButton.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Gdi.h"

// Lets the framework create the window from its runtime class, which needs the default
// constructor.
IMPLEMENT_DYNCREATE(CTickOpenBAWnd, CTickChildWnd)

namespace {

constexpr int kObaTADataType = 13;
constexpr int kObaDaily = 8;
// Given to ClearBuffer and then to UpdateData, so that what is emptied is also what is asked for
// again.
constexpr int kObaReloadAll = 15;

}  // namespace

// ---- Construction ----

CTickOpenBAWnd::CTickOpenBAWnd() = default;

// The button windows go before the members free their C++ objects. Windows that already went with
// their parent have no handle left and are skipped.
CTickOpenBAWnd::~CTickOpenBAWnd() {
  for (auto* button : {m_pMarketButton1.get(), m_pMarketButton2.get()})
    if (button && button->GetSafeHwnd()) button->DestroyWindow();
}

// The labels start without WS_VISIBLE and with an empty box; UpdateCursorLabels sizes, places and
// shows them. A return of -1 makes the creation of the window fail.
int CTickOpenBAWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  const DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
  if (!m_dateLabel.Create(nullptr, nullptr, style, CRect(0, 0, 0, 0), this, kDateLabelId))
    return -1;
  if (!m_valueLabel.Create(nullptr, nullptr, style, CRect(0, 0, 0, 0), this, kValueLabelId))
    return -1;
  // A window made before its pane has a symbol never gets the buttons.
  if (GetStockKey()) {
    // Creating comes first because it also reads the stored market into m_nMarket, from which
    // ShowMarketButtons sets the checks. The buttons are made for any symbol type and stay hidden
    // for types without a choice.
    CreateMarketButtons();
    ShowMarketButtons(openba::HasMarketButtons(GetSymbolType()));
  }
  return 0;
}

void CTickOpenBAWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (nType != SIZE_MINIMIZED && cx != 0 && cy != 0) {
    Layout(CRect(0, 0, cx, cy));
    // The first Layout gives the chart width that decides which days are shown; Rescale then works
    // on those days, and the second Layout asks for the value axis width with the new scale in
    // place.
    if (Rescale()) Layout(CRect(0, 0, cx, cy));
  }
  InvalidateAll();
}

void CTickOpenBAWnd::OnShowWindow(BOOL bShow, UINT nStatus) {
  if (ITickPaneHost* host = FindPaneHost()) host->OnToolChildShown(this, bShow);
  // Hiding this window alone would leave the popups marked visible, and as its children they would
  // come back with it. The handle test covers a message that arrives before they are made.
  if (!bShow)
    for (CToolYValueWnd* popup : {&m_dateLabel, &m_valueLabel})
      if (popup->GetSafeHwnd()) popup->ShowWindow(SW_HIDE);
  CTickChildWnd::OnShowWindow(bShow, nStatus);
}

BOOL CTickOpenBAWnd::IsToolOnThis() const {
  CToolMgr* mgr = GetToolMgr();
  return mgr && mgr->IsToolActiveOn(const_cast<CTickOpenBAWnd*>(this));
}

void CTickOpenBAWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CToolMgr* mgr = GetToolMgr();
  if (!mgr) return;
  ITickPaneHost* host = FindPaneHost();
  // Comes before SetActiveToolChild, while the host still names the earlier child. The tool base
  // gets the click last, once this window is the active child.
  bachart::RepaintPreviousToolChild(host, mgr, this);
  CWnd::OnLButtonDown(nFlags, point);
  if (host) host->SetActiveToolChild(this);
  CToolPaneBase::OnLButtonDown(nFlags, point);
}

void CTickOpenBAWnd::OnMouseMove(UINT nFlags, CPoint point) {
  CTickChildWnd::OnMouseMove(nFlags, point);
  if (ITickPaneHost* host = FindPaneHost())
    if (host->GetToolChild() == this) CToolPaneBase::OnMouseMove(nFlags, point);
}

void CTickOpenBAWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (m_chartRect.PtInRect(point)) {
    CWnd* target = FindPaneHost() ? GetParentPane() : nullptr;
    // Without a pane host the parent's parent is tried. DYNAMIC_DOWNCAST gives null for no window
    // or one of another class, and then the command does not run.
    if (!target && GetParent()) target = GetParent()->GetParent();
    if (auto* pane = DYNAMIC_DOWNCAST(CPaneWnd, target)) {
      CToggleInspectorCommand command;
      command.Execute(pane);
    }
  }
  CWnd::OnLButtonDblClk(nFlags, point);
}

BOOL CTickOpenBAWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == kMarketButton1) {
    OnMarketButton1();
    return TRUE;
  }
  if (id == kMarketButton2) {
    OnMarketButton2();
    return TRUE;
  }
  return CTickChildWnd::OnCommand(wParam, lParam);
}

// ---- Symbol rules ----

int CTickOpenBAWnd::GetSymbolType() const {
  // Without a symbol the type is 0, which has no market buttons, so Layout can ask without a check
  // of its own.
  CStockKey* key = GetStockKey();
  return key ? key->GetSymbolType() : 0;
}

BOOL CTickOpenBAWnd::IsSupported() const {
  return GetStockKey() && openba::IsSupportedType(GetSymbolType());
}

// m_nMarket keeps the user's choice while other symbols come and go. The type test makes a symbol
// without the choice use market 1 even when 2 is stored.
BOOL CTickOpenBAWnd::IsSecondMarket() const {
  return m_nMarket == 2 && openba::HasMarketButtons(GetSymbolType());
}

int CTickOpenBAWnd::GetTickListId() const { return openba::TickListIdOf(GetSymbolType()); }

std::string CTickOpenBAWnd::FormatValue(double dValue, BOOL bOneDecimal) const {
  if (!GetStockKey()) return std::string();
  return openba::FormatValue(GetSymbolType(), dValue, bOneDecimal != FALSE);
}

// Worked out anew at each call from the day count and chart width, so there is no stored range to
// keep up to date. With 80 days and room for 50, first is 30 and count is 50.
openba::VisibleRange CTickOpenBAWnd::GetVisibleRange() const {
  return openba::VisibleRangeOf(static_cast<int>(m_records.size()), m_chartRect.Width());
}

// ---- Data ----

BOOL CTickOpenBAWnd::Reload() {
  CStockKey* key = GetStockKey();
  if (!key || !IsSupported()) return FALSE;
  m_records.clear();
  // Must be reset with the days: it tells MergeToday whether the last record is today's own, and a
  // fresh list holds none yet.
  m_todayAppended = 0;
  std::vector<unsigned char> data;
  int kind = 0;
  const int n = key->GetNewTAData(kObaTADataType, kObaDaily, IsSecondMarket() ? "1" : "0", -1,
                                  openba::kMaxDays, data, &kind, 1);
  m_records = openba::RecordsFromTAData(data, n);
  // Today goes in before Rescale so that its figures count in the scale. It may be appended, so
  // m_records can hold one day more than kMaxDays.
  UpdateToday();
  if (Rescale() && GetSafeHwnd()) {
    CRect client;
    GetClientRect(&client);
    Layout(client);
  }
  // TRUE means that the load ran, not that there are days; users of m_records must still test for
  // an empty list.
  return TRUE;
}

BOOL CTickOpenBAWnd::UpdateToday() {
  CStockKey* key = GetStockKey();
  TAData2 rec{};
  if (!key || !key->GetInstant_OpenBidAsk(&rec, IsSecondMarket())) return FALSE;
  // A figure of -2147483648 in either place leaves the days as they are.
  if (rec.dValue[0] == -2147483648.0 || rec.dValue[1] == -2147483648.0) return FALSE;
  return openba::MergeToday(m_records, m_todayAppended,
                            openba::MakeRecord(rec.nDate, rec.dValue[0], rec.dValue[1]));
}

BOOL CTickOpenBAWnd::Rescale() { return openba::Rescale(m_records, GetVisibleRange(), &m_scale); }

void CTickOpenBAWnd::RequestTicks() {
  CStockKey* key = GetStockKey();
  const int list = GetTickListId();
  if (key && list != openba::kNoTickList) key->UpdateTick(list, 0, 0);
}

// Cuts strips off the rectangle: title and legend from the top, date axis from the bottom, value
// axis from the right; the rest is the chart. For 400 by 300 without a title, text height 12 on
// both strips and axis width 40, the chart is 2 to 356 across and 16 to 284 down, and its middle
// is 150.
void CTickOpenBAWnd::Layout(const CRect& rect) {
  CRect r = rect;
  m_titleRect.SetRectEmpty();
  if (openba::HasMarketButtons(GetSymbolType())) {
    m_titleRect = CRect(r.left, r.top, r.right, r.top + 16);
    r.top += 18;
  }
  CTickModeData* mode = GetModeData();
  auto height = [](CFontRef* font) {
    const int h = font ? font->GetHeight() : 0;
    return h < 1 ? 0 : h;
  };
  int H = mode ? std::max(height(mode->GetLargerFont(0)), height(mode->GetLargerFont(1))) : 0;
  m_legendRect = CRect(r.left, r.top, r.right, r.top + H + 4);
  m_legendRect.DeflateRect(2, 2);
  r.top += H + 4;
  H = mode ? std::max(height(mode->GetSmallerFont(0)), height(mode->GetSmallerFont(1))) : 0;
  m_dateAxisRect = CRect(r.left, r.bottom - H - 4, r.right, r.bottom);
  m_dateAxisRect.DeflateRect(2, 2);
  r.bottom -= H + 4;
  const int W = GetValueAxisWidth();
  m_valueAxisRect = CRect(r.right - W - 4, r.top, r.right, r.bottom);
  // Narrowed sideways only: top and bottom must stay those of the chart, since GetAreaRange
  // measures the lower area from this bottom.
  m_valueAxisRect.DeflateRect(2, 0);
  r.right -= W + 4;
  m_chartRect = r;
  m_chartRect.left += 2;
  const int middle = (m_chartRect.top + m_chartRect.bottom) / 2;
  m_upperRect = m_chartRect;
  m_upperRect.bottom = middle;
  m_lowerRect = m_chartRect;
  m_lowerRect.top = middle;
}

BOOL CTickOpenBAWnd::IsMyNotice(int nType, const void* pRecord) const {
  CStockKey* key = GetStockKey();
  if (!bachart::NoticeNamesSymbol(key, pRecord)) return FALSE;
  const int list = GetTickListId();
  switch (nType) {
    case MVS_Sunrise:
      return TRUE;
    case MVS_SymbolChange:
    case MVS_SymbolTick: {
      // The 32-bit count at byte 20 is followed by 16-bit list ids from byte 24, so three ids lie
      // at 24, 26 and 28. A count of 0 names no list and is accepted for the symbol as a whole.
      // The clamp keeps a large count from reading past the id array, and a negative one matches
      // nothing.
      const int count = bachart::ReadRecord32(pRecord, 20);
      if (count == 0) return TRUE;
      const int listed = std::clamp(count, 0, MV_NOTIFY_MAX_FIELDS);
      for (int i = 0; i < listed; ++i)
        if (bachart::ReadRecord16(pRecord, 24 + 2 * static_cast<size_t>(i)) == list) return TRUE;
      return FALSE;
    }
    case MVS_SymbolTickListChange:
      return bachart::ReadRecord16(pRecord, 20) == list;
    default:
      return FALSE;
  }
}

// ---- The tick-pane protocol ----

void CTickOpenBAWnd::InvalidateAll() {
  if (GetSafeHwnd()) InvalidateRect(nullptr, TRUE);
}

void CTickOpenBAWnd::FollowCursor(BOOL bOnlyAtLast) {
  // With bOnlyAtLast a cursor the user has put on another day stays there. The anchor is fetched
  // afresh because a reload may have changed the last index.
  if (!IsToolOnThis() || (bOnlyAtLast && !IsCursorAtLastBar())) return;
  double value = 0;
  int date = 0, index = 0;
  if (!GetLastBarAnchor(&value, &date, &index)) return;
  MoveToolCursor(1, 0, value, date, index);
  ShowToolCursor(1, 0);
}

void CTickOpenBAWnd::Refresh() {
  if (GetPageSplitInfo()) {
    NotifyPane(1);
    return;
  }
  FollowCursor(TRUE);
  InvalidateAll();
}

void CTickOpenBAWnd::OnSymbolChanged() {
  Reload();
  RequestTicks();
  InvalidateAll();
}

void CTickOpenBAWnd::OnFontChanged() { InvalidateAll(); }

void CTickOpenBAWnd::OnActivate(BOOL bShown) {
  if (!bShown) return;
  Reload();
  RequestTicks();
  if (GetPageSplitInfo())
    NotifyPane(1);
  else
    InvalidateAll();
}

void CTickOpenBAWnd::OnDataReload() {
  Reload();
  if (CStockKey* key = GetStockKey()) key->ClearBuffer(kObaReloadAll);
  // The buffer is emptied before UpdateData asks for new data; the other way round could throw
  // away what the request brings.
  RequestTicks();
  if (CStockKey* key = GetStockKey()) key->UpdateData(kObaReloadAll);
  InvalidateAll();
}

void CTickOpenBAWnd::OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) {
  switch (nType) {
    case MVS_ExchChange:
    case MVS_ExchSymbolChage:
      if (!bCurrent) break;
      Reload();
      RequestTicks();
      break;
    case MVS_Sunrise:
      if (!IsMyNotice(nType, pRecord)) break;
      Reload();
      RequestTicks();
      if (GetPageSplitInfo()) {
        NotifyPane(1);
        break;
      }
      // Unlike FollowCursor(TRUE), this moves the cursor to the newest day even if the user had
      // left it on an older one, and marks it as on the last bar again.
      if (IsToolOnThis()) {
        double value = 0;
        int date = 0, index = 0;
        if (GetLastBarAnchor(&value, &date, &index)) {
          MoveToolCursor(1, 0, value, date, index);
          ShowToolCursor(1, 0);
          SetCursorAtLastBar(TRUE);
        }
      }
      InvalidateAll();
      break;
    case MVS_SymbolChange:
    case MVS_SymbolTick:
    case MVS_SymbolTickListChange:
      if (!IsMyNotice(nType, pRecord)) break;
      Reload();
      if (GetPageSplitInfo())
        NotifyPane(1);
      else
        InvalidateAll();
      // A full Reload has already merged today's figures, so this is TRUE only if they have
      // changed since.
      if (UpdateToday()) {
        Rescale();
        Refresh();
      }
      break;
    case MVS_TADataChange:
    case MVS_HistDataChange:
      // pRecord is not looked at here, so a notice for any symbol reloads the chart.
      Reload();
      Refresh();
      break;
    default:
      break;
  }
}

// ---- Market buttons ----

void CTickOpenBAWnd::CreateMarketButtons() {
  if (m_pMarketButton1 || m_pMarketButton2) return;
  // Any stored value other than 2 becomes market 1.
  if (CTickModeData* mode = GetModeData()) m_nMarket = mode->GetOpenBAMarket() == 2 ? 2 : 1;
  const int s = bachart::MarketButtonStyle(GetScheme());
  if (!bachart::CreateMarketButtons({this, kMarketButton1, kMarketButton2, s}, &m_pMarketButton1,
                                    &m_pMarketButton2))
    return;
  m_nButtonStyle = s;
}

void CTickOpenBAWnd::ShowMarketButtons(BOOL bShow) {
  if (!m_pMarketButton1 || !m_pMarketButton2) return;
  // Only what differs changes: the paints call this while a button may hold the mouse.
  const int checks[2] = {m_nMarket != 2 ? 1 : 0, m_nMarket == 2 ? 1 : 0};
  CQOTwoStateBtn* buttons[2] = {m_pMarketButton1.get(), m_pMarketButton2.get()};
  for (int i = 0; i < 2; ++i) {
    // Both sides are reduced to true or false, since a BOOL may be any nonzero number.
    // IsWindowVisible is also FALSE while a parent is hidden; the show call is then merely
    // repeated.
    if ((buttons[i]->IsWindowVisible() != FALSE) != (bShow != FALSE))
      buttons[i]->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    if (bShow && buttons[i]->GetCheck() != checks[i]) buttons[i]->SetCheck(checks[i]);
  }
}

void CTickOpenBAWnd::PlaceMarketButtons() {
  if (!m_pMarketButton1 || !m_pMarketButton2) return;
  // Other types have no title strip: the buttons a symbol before showed go.
  if (!openba::HasMarketButtons(GetSymbolType())) {
    ShowMarketButtons(FALSE);
    return;
  }
  if (m_titleRect.IsRectEmpty()) return;
  // Every paint places the buttons, but only what differs is changed: a button moved, raised or
  // given its images again while it holds the mouse would lose the click.
  const int s = bachart::MarketButtonStyle(GetScheme());
  if (s != m_nButtonStyle) {
    bachart::SetMarketButtonImages(m_pMarketButton1.get(), m_pMarketButton2.get(), s);
    m_nButtonStyle = s;
  }
  const int h = m_titleRect.Height();
  const CRect want[2] = {CRect(m_titleRect.left + 2, m_titleRect.top, m_titleRect.left + 34,
                               m_titleRect.top + h),
                         CRect(m_titleRect.left + 38, m_titleRect.top, m_titleRect.left + 102,
                               m_titleRect.top + h)};
  CQOTwoStateBtn* buttons[2] = {m_pMarketButton1.get(), m_pMarketButton2.get()};
  for (int i = 0; i < 2; ++i) {
    CRect at;
    buttons[i]->GetWindowRect(&at);
    // GetWindowRect gives screen coordinates, while the wanted boxes are in this window's own, so
    // they can be compared only after this.
    ScreenToClient(&at);
    if (at != want[i] || !buttons[i]->IsWindowVisible())
      buttons[i]->SetWindowPos(nullptr, want[i].left, want[i].top, want[i].Width(), h,
                               SWP_SHOWWINDOW | SWP_NOACTIVATE);
  }
  ShowMarketButtons(TRUE);
}

void CTickOpenBAWnd::SelectMarket(int nMarket) {
  // The click gave the button the focus, so it goes back to the pane even when the market stays
  // the same.
  if (CWnd* pane = GetParentPane())
    if (pane->GetSafeHwnd()) pane->SetFocus();
  if (!m_pMarketButton1 || !m_pMarketButton2 || m_nMarket == nMarket) return;
  m_pMarketButton1->SetCheck(nMarket != 2 ? 1 : 0);
  m_pMarketButton2->SetCheck(nMarket == 2 ? 1 : 0);
  // Set before Reload, which reads it through IsSecondMarket for both the days and today's
  // figures. The copy in the mode data is what CreateMarketButtons starts from in a window made
  // later.
  m_nMarket = nMarket;
  if (CTickModeData* mode = GetModeData()) mode->SetOpenBAMarket(nMarket);
  if (Reload()) FollowCursor(TRUE);
  InvalidateAll();
}
