/*
 * Runs a time-and-sales pane with a filter panel on top and the module list below, using settings
 * held in the pane itself. SetNeedUpdate fixes those settings, finds the symbol and hands over the
 * saved filter, then calls the base, which reads the settings through GetTickModeData.
 * LayoutChildren stacks the panel, an optional group strip, an optional tab bar and the list, and
 * runs again after each paint. The timer and the paint both send the trade date to the panel.
 * Printing draws the panel and the list one after the other at the printer's scale.
 */
#include "qo/tick/TickPaneTSModuleWnd.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/Messages.h"
#include "qo/document/ChildViewWnd.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/qoDoc.h"
#include "qo/pane/PaneShared.h"
#include "qo/tick/TickSubchartTabs.h"
#include "qo/tick/TickTSModuleWnd.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/TextUtil.h"

IMPLEMENT_DYNCREATE(CTickPaneTSModuleWnd, CTickPaneWnd)

namespace {

constexpr int kTpmPanelLines = ZAVChequeRateDetailHtmlWnd::kRowCount;
constexpr int kTpmMinLine = 12;
constexpr int kTpmPanelExtra = 12;
// WM_PRINT: the client area, the children and the owned windows.
constexpr LPARAM kTpmPrintFlags = 0x04 | 0x10 | 0x20;

// The document of the view the pane sits in.
CqoDoc* TpmDocument(const CWnd* pPane) {
  // Walks up the parents to the nearest CChildViewWnd. A null pane, or one outside such a view,
  // gives null, so callers test the result.
  for (CWnd* up = pPane ? pPane->GetParent() : nullptr; up; up = up->GetParent())
    if (auto* view = DYNAMIC_DOWNCAST(CChildViewWnd, up)) return view->GetDocument();
  return nullptr;
}

}  // namespace

CTickPaneTSModuleWnd::CTickPaneTSModuleWnd() = default;
CTickPaneTSModuleWnd::~CTickPaneTSModuleWnd() = default;

CRuntimeClass* CTickPaneTSModuleWnd::GetChildClass(int nClassIndex) {
  // 1 is also what ResolveSubchart returns for every setting, so the two numbers must change
  // together.
  return nClassIndex == 1 ? RUNTIME_CLASS(CTickTSModuleWnd) : nullptr;
}

CTickTSModuleWnd* CTickPaneTSModuleWnd::GetModuleList() const {
  for (int i = 0; i < kChildSlots; ++i)
    if (auto* list = DYNAMIC_DOWNCAST(CTickTSModuleWnd, GetChild(i))) return list;
  return nullptr;
}

int CTickPaneTSModuleWnd::PanelHeight(int nLineHeight) {
  // A line height of 18 gives 8 * 18 + 12 = 156 pixels; a height of 10 is raised to 12 and gives
  // 108.
  return kTpmPanelLines * std::max(nLineHeight, kTpmMinLine) + kTpmPanelExtra;
}

std::string CTickPaneTSModuleWnd::GetModuleSymbol() const {
  CqoDoc* doc = TpmDocument(this);
  const std::string query = doc ? win::Trim(doc->GetUrl().GetQuery()) : std::string();
  // A query made only of blanks trims to empty, so it falls through to the settings' symbol just
  // as a missing document does.
  if (!query.empty()) return query;
  std::string own;
  modeData.GetSymbolID(own);
  return own;
}

void CTickPaneTSModuleWnd::RestoreFilterState(const std::string& extra) {
  const size_t amp = extra.find('&');
  CTickTSModuleWnd* list = GetModuleList();
  if (amp == std::string::npos || !list) return;
  // "6&1" splits into mask 6 and side 1. atoi gives 0 for a part without leading digits, so "&1"
  // sets mask 0 instead of keeping the current mask.
  list->SetKindMask(std::atoi(extra.substr(0, amp).c_str()));
  list->SetSideFilter(std::atoi(extra.substr(amp + 1).c_str()));
}

void CTickPaneTSModuleWnd::SetNeedUpdate() {
  if (wndFilterPanel.GetSafeHwnd()) wndFilterPanel.InitView();
  // The fixed values below are laid over the defaults, so this call has to precede them.
  modeData.ApplyDefaults();
  modeData.SetLayout(1);
  modeData.SetSubchart(3);
  modeData.SetShowTab(FALSE);
  modeData.SetInd(0);
  modeData.SetShowInd(FALSE);
  modeData.SetShowBenchmark(false);
  const std::string symbol = GetModuleSymbol();
  if (!symbol.empty()) modeData.SetSymbolID(symbol, TRUE, TRUE);
  if (CqoDoc* doc = TpmDocument(this))
    if (CNavRecord* record = doc->GetNavHistory().GetCurrent())
      RestoreFilterState(record->GetDocUrl().GetExtra());
  // The base pane takes the key pool, list, key, children and layout from here.
  CTickPaneWnd::SetNeedUpdate();
  // Runs after the base call because the children have no window handle to pass on until they are
  // made.
  for (int i = 0; i < kChildSlots; ++i)
    if (CTickChildWnd* child = GetChild(i); child && child->GetSafeHwnd())
      wndFilterPanel.SetTargetWnd(child->GetSafeHwnd());
  Invalidate();
}

void CTickPaneTSModuleWnd::LayoutChildren(CDC* pDC, int /*nLayout*/) {
  if (!GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  // The tick pane's line: its title's, a font size larger than the text.
  const int line = GetTitleHeight(pDC);
  // The title band takes two title lines plus 6 pixels, so 42 for a line of 18. Once OnDraw has
  // turned the title off, later layouts give this space to the windows below.
  if (modeData.GetShowTitle()) rc.top += 2 * line + kTitleExtra;
  const int panel = PanelHeight(line);
  if (wndFilterPanel.GetSafeHwnd())
    wndFilterPanel.MoveWindow(rc.left, rc.top, rc.Width(), std::min(panel, rc.Height()), TRUE);
  // Stopping at the bottom edge keeps the list's rectangle from turning over in a short pane: with
  // 100 pixels, no title and a panel of 156, the panel gets 100 and the list none.
  rc.top = std::min(rc.bottom, rc.top + panel);
  if (modeData.GetShowGroupInfo() && IsGroupStripShown())
    LayoutGroupStrip(pDC, &rc);
  else
    HideGroupStrip();
  CTickSubchartTabs* tabs = GetTabBar();
  const int align = modeData.GetTabAlignType();
  // Alignment 1 puts the bar above the list and 2 below it; any other value hides the bar.
  const bool tabShown = modeData.GetShowTab() && tabs && tabs->HasTabs() &&
                        !IsFrameDispModeTwo(this) && (align == 1 || align == 2);
  if (tabs && tabs->GetSafeHwnd()) {
    if (tabShown) {
      CRect bar = rc;
      if (align == 1) {
        bar.bottom = bar.top + kTabStripHeight;
        rc.top = bar.bottom;
      } else {
        bar.top = bar.bottom - kTabStripHeight;
        rc.bottom = bar.top;
      }
      tabs->MoveWindow(&bar, TRUE);
      tabs->ShowWindow(SW_SHOW);
    } else {
      tabs->ShowWindow(SW_HIDE);
    }
  }
  if (CTickChildWnd* child = GetChild(GetVisibleSlot(0)); child && child->GetSafeHwnd())
    child->MoveWindow(&rc, TRUE);
}

void CTickPaneTSModuleWnd::OnDraw(CDC* pDC) {
  if (!pDC || !IsUpdatePending()) return;
  CRect area;
  pDC->GetClipBox(&area);
  if (area.IsRectEmpty()) GetClientRect(&area);
  CColorScheme* colors = GetPaneColorScheme();
  pDC->FillSolidRect(&area, colors ? colors->GetColor(pane::shared::kSlotBackground) : RGB(0, 0, 0));
  modeData.SetShowTitle(FALSE);
  if (modeData.GetShowGroupInfo() && IsGroupStripShown()) DrawGroupStrip(pDC);
}

std::string CTickPaneTSModuleWnd::FormatTradeDate(CStockKey* pKey) {
  if (!pKey) return "--/--/--";
  const int value = pKey->GetField(FIELD_QUOTE_DATE);
  // A key without its quote date holds 0 or the no-value marker, which is no day.
  if (value <= 0) return "--/--/--";
  // The field is taken as seconds since the epoch, and the process's time zone decides which day
  // it falls on.
  const std::time_t when = static_cast<std::time_t>(value);
  std::tm tm{};
  if (!localtime_r(&when, &tm)) return "--/--/--";  // the feed's local date
  char text[32];
  std::strftime(text, sizeof text, "%Y/%m/%d", &tm);
  return text;
}

void CTickPaneTSModuleWnd::PushTradeDate() {
  wndFilterPanel.FireTradeDate(FormatTradeDate(GetStockKey()));
}

int CTickPaneTSModuleWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickPaneWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The panel starts with an empty rectangle and gets its size from LayoutChildren. Returning -1
  // makes the window's creation fail, so the timer below starts only when the panel exists.
  if (!wndFilterPanel.Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                             CRect(0, 0, 0, 0), this, kPanelId))
    return -1;
  SetTimer(kTradeDateTimer, kTradeDatePeriod, nullptr);
  return 0;
}

void CTickPaneTSModuleWnd::OnDestroy() {
  // The timer stops before the panel goes, because each tick writes to the panel.
  KillTimer(kTradeDateTimer);
  if (wndFilterPanel.GetSafeHwnd()) wndFilterPanel.DestroyWindow();
  CTickPaneWnd::OnDestroy();
}

void CTickPaneTSModuleWnd::OnTimer(UINT_PTR /*nIDEvent*/) { PushTradeDate(); }

void CTickPaneTSModuleWnd::OnPaint() {
  CTickPaneWnd::OnPaint();
  // The layout needs a DC to measure text, and a client DC serves once the base has finished
  // painting.
  CClientDC dc(this);
  PushTradeDate();
  LayoutChildren(&dc, modeData.GetPageType());
}

BOOL CTickPaneTSModuleWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  // These commands go to the main frame with only their id. TRUE is returned even when no frame is
  // found, so the base never sees them.
  if ((id >= 3501 && id <= 4000) || id == 6729 || id == 6730) {
    if (CMainFrameHost* frame = pane::shared::MainFrameOf(this)) frame->SendMessage(WM_COMMAND, id, 0);
    return TRUE;
  }
  // Font commands reach the base first and then the panel as well, but the result returned is the
  // base's.
  const BOOL done = CTickPaneWnd::OnCommand(wParam, lParam);
  if (id >= pane::shared::kFontLarger && id <= pane::shared::kFontDefault &&
      wndFilterPanel.GetSafeHwnd())
    wndFilterPanel.SendMessage(WM_COMMAND, id, 0);
  return done;
}

BOOL CTickPaneTSModuleWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                     LRESULT* pResult) {
  if (message == QOM_COLOR_CHANGED) {
    // While IsUpdatePending is false the colour change ends here with result 0, and neither the
    // panel nor the base hears of it.
    if (!IsUpdatePending()) {
      *pResult = 0;
      return TRUE;
    }
    if (wndFilterPanel.GetSafeHwnd()) wndFilterPanel.SendMessage(message, wParam, lParam);
  }
  return CTickPaneWnd::OnMessage(message, wParam, lParam, pResult);
}

// Straight into the printer's DC at its scale, sharper than a copy of a screen-sized buffer.
// The module keeps its tab bar and group bar off and drops the title band at its first paint,
// so a print has only the panel and the list to show.
int CTickPaneTSModuleWnd::PrintDraw(CDC* pDC, int nScale) {
  if (!pDC || !GetSafeHwnd()) return 0;
  CRect client;
  GetClientRect(&client);
  CColorScheme* colors = GetPaneColorScheme();
  pDC->FillSolidRect(&client, colors ? colors->GetColor(pane::shared::kSlotBackground) : RGB(0, 0, 0));
  auto place = [&](CWnd* wnd) {
    CRect rc;
    wnd->GetWindowRect(&rc);
    ScreenToClient(&rc);
    return rc;
  };
  if (wndFilterPanel.GetSafeHwnd()) {
    const CRect rc = place(&wndFilterPanel);
    // Viewport offsets are in device units, so client pixels are multiplied by nScale: a top of
    // 156 at scale 4 becomes 624. The old origin is put back after each window, otherwise the
    // offsets would add up.
    const CPoint old = pDC->OffsetViewportOrg(rc.left * nScale, rc.top * nScale);
    wndFilterPanel.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()),
                               kTpmPrintFlags);
    pDC->SetViewportOrg(old);
  }
  if (CTickChildWnd* child = GetChild(GetVisibleSlot(0)); child && child->GetSafeHwnd()) {
    const CRect rc = place(child);
    const CPoint old = pDC->OffsetViewportOrg(rc.left * nScale, rc.top * nScale);
    child->FillBackground(pDC, nScale);
    pDC->SetViewportOrg(old);
  }
  return 1;
}
