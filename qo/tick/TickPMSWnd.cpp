/*
 * Holds the list and the chart of the simulated matches as two child windows of one place and
 * shows the one that m_nMode names. OnCreate builds buttons and children with empty rectangles,
 * and RecalcLayout places them on sizing. A button click runs through OnCommand to SwitchMode,
 * which stores the mode in the page's settings and lets ApplyModeState show and hide. Painting
 * also drives visibility: a notice hides the buttons and children, and ShowButtons brings them
 * back once the symbol has the simulation. Pane events are passed to both children, so the hidden
 * one stays current.
 */
#include "qo/tick/TickPMSWnd.h"

#include <algorithm>
#include <new>

#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/document/ColorScheme.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPMSChartWnd.h"
#include "qo/tick/TickPMSRules.h"
#include "qo/tick/TickPMSTSWnd.h"
#include "qoStock/StockKey.h"
#include "qoUtil/ExchAuthUtil.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CTickPreMarketSimWnd, CTickChildWnd)

namespace {

constexpr int kPmsSlotBackground = 20;
constexpr int kPmsSlotText = 21;
constexpr UINT kPmsNotApplicable = 62907;  // "%s 不適用於此版面"
constexpr UINT kPmsSimName = 39091;
constexpr UINT kPmsSubchartNameBase = 39050;
constexpr UINT kPmsTodayClosed = 64631;
constexpr int kPmsButtonImageWidth = 32;
constexpr int kPmsButtonImageHeight = 16;
constexpr int kPmsToolkitButtonStyle = 2;
constexpr int kPmsHighestStyle = 5;
constexpr int kPmsStyleAboveHighest = 3;
constexpr DWORD kPmsChildStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

// The "%s" of a resource format filled with one text.
std::string FillFormat(const std::string& format, const std::string& arg) {
  // The first "%s" alone is replaced, and a format without one comes back unchanged: "a%sb" with
  // "X" gives "aXb". The argument is inserted as it is, so a percent sign in it has no effect.
  const size_t at = format.find("%s");
  if (at == std::string::npos) return format;
  return format.substr(0, at) + arg + format.substr(at + 2);
}

}  // namespace

CTickPreMarketSimWnd::CTickPreMarketSimWnd() = default;

// Deletes the children in the body, list first, while the buttons and the rest of this window
// still exist; left to the members' own order, the buttons would go before them. The destructor
// stands here because the header knows the two child classes by forward declaration, and
// unique_ptr needs the full types to delete.
CTickPreMarketSimWnd::~CTickPreMarketSimWnd() {
  m_pList.reset();
  m_pChart.reset();
}

BOOL CTickPreMarketSimWnd::HasPreMarketSim() const {
  // Without a key the answer is FALSE, so code behind a TRUE answer may use GetStockKey without
  // testing it again, as OnSymbolChanged does.
  CStockKey* key = GetStockKey();
  return key && pms::HasPreMarketSim(key->GetExchID(), key->GetSymbolType(), key->GetSubType())
             ? TRUE
             : FALSE;
}

// ---- Creation ----

BOOL CTickPreMarketSimWnd::CreateButton(CQOTwoStateBtn& button, UINT nId, DWORD dwExtraStyle,
                                        UINT nBitmap) {
  if (!button.Create("", kPmsChildStyle | BS_CENTER | dwExtraStyle, CRect(0, 0, 0, 0), this, nId))
    return FALSE;
  // A missing scheme or a negative style falls back to style 0, so the button has a bitmap from
  // the start.
  const int style = GetScheme() ? std::max(GetScheme()->GetStyle(), 0) : 0;
  button.InitBitmap(nBitmap + static_cast<UINT>(style), kPmsButtonImageWidth,
                    kPmsButtonImageHeight, 0);
  button.SetStyle(kPmsToolkitButtonStyle);
  button.Invalidate();
  button.ShowWindow(SW_SHOW);
  return TRUE;
}

int CTickPreMarketSimWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // Each failure returns -1, which makes Windows give up creating this window.
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!CreateButton(m_btnList, kListButtonId, 0, kListBitmap) ||
      !CreateButton(m_btnChart, kChartButtonId, WS_GROUP, kChartBitmap))
    return -1;
  // The nothrow form gives null when the memory for the object is short, and the test below turns
  // that into a failed creation.
  m_pList.reset(new (std::nothrow) CTickPMSTSWnd);
  m_pChart.reset(new (std::nothrow) CTickPMSChartWnd);
  if (!m_pList || !m_pChart) return -1;
  // Must come before Create: the list's OnCreate runs inside that call and already reads the
  // pane's symbol and fonts through its holder.
  m_pList->SetParentPane(this);
  m_pChart->SetParentPane(this);
  if (!m_pList->Create(nullptr, "", kPmsChildStyle, CRect(0, 0, 0, 0), this, kListId) ||
      !m_pChart->Create(nullptr, "", kPmsChildStyle, CRect(0, 0, 0, 0), this, kChartId))
    return -1;
  CTickModeData* mode = GetModeData();
  if (!mode) return -1;
  // Takes up the mode stored in the page's settings, so the window opens in the view last chosen
  // there.
  m_nMode = mode->GetPreMarketSim();
  ApplyModeState();
  return 0;
}

// ---- Layout and modes ----

void CTickPreMarketSimWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  RecalcLayout();
}

void CTickPreMarketSimWnd::RecalcLayout() {
  // Needs a symbol and a pane buffer; until both are there, the children keep the empty rectangles
  // of their creation.
  if (!GetSafeHwnd() || !GetStockKey()) return;
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty() || !GetPaneBufferDC(client.Width(), client.Height(), FALSE)) return;
  CTickModeData* mode = GetModeData();
  CFontRef* font = mode ? mode->GetFont(0) : nullptr;
  const pms::PmsLayout layout = pms::CalcPmsLayout(client, font && font->GetFont());
  m_rcMargin = layout.margin;
  m_rcButtons = layout.buttons;
  m_rcContent = layout.content;
  CQOTwoStateBtn* buttons[2] = {&m_btnList, &m_btnChart};
  // Buttons beyond nButtons do not fit in the row and are not moved.
  for (int i = 0; i < layout.nButtons; ++i) {
    if (!buttons[i]->GetSafeHwnd()) continue;
    buttons[i]->MoveWindow(&layout.button[i]);
    buttons[i]->ShowWindow(SW_SHOW);
  }
  // Both children get the same rectangle, the hidden one too, so switching the mode needs no new
  // layout.
  if (m_pList && m_pList->GetSafeHwnd()) m_pList->MoveWindow(&m_rcContent);
  if (m_pChart && m_pChart->GetSafeHwnd()) m_pChart->MoveWindow(&m_rcContent);
}

void CTickPreMarketSimWnd::ApplyModeState() {
  // A mode other than 1 or 2 leaves buttons and children as they stand.
  if (m_nMode != pms::kModeList && m_nMode != pms::kModeChart) return;
  const bool list = m_nMode == pms::kModeList;
  // The button of the shown view is unchecked and the other one checked: in list mode the chart
  // button carries the check.
  if (m_btnList.GetSafeHwnd()) m_btnList.SetCheck(list ? BST_UNCHECKED : BST_CHECKED);
  if (m_btnChart.GetSafeHwnd()) m_btnChart.SetCheck(list ? BST_CHECKED : BST_UNCHECKED);
  if (m_pList && m_pList->GetSafeHwnd()) m_pList->ShowWindow(list ? SW_SHOW : SW_HIDE);
  if (m_pChart && m_pChart->GetSafeHwnd()) m_pChart->ShowWindow(list ? SW_HIDE : SW_SHOW);
}

void CTickPreMarketSimWnd::SwitchMode(int nMode) {
  CTickModeData* mode = GetModeData();
  if (!mode) return;
  // The comparison precedes the assignment, and the assignment precedes ApplyModeState, which
  // reads m_nMode. A click on the view already shown still stores and applies the mode but causes
  // no repaint.
  const bool changed = m_nMode != nMode;
  m_nMode = nMode;
  mode->SetPreMarketSim(nMode);
  ApplyModeState();
  if (changed && GetSafeHwnd()) Invalidate();
}

void CTickPreMarketSimWnd::OnShowList() { SwitchMode(pms::kModeList); }

void CTickPreMarketSimWnd::OnShowChart() { SwitchMode(pms::kModeChart); }

BOOL CTickPreMarketSimWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The low word carries the control's id; ids other than the two buttons' go to the base class.
  switch (LOWORD(wParam)) {
    case kListButtonId:
      OnShowList();
      return TRUE;
    case kChartButtonId:
      OnShowChart();
      return TRUE;
    default:
      return CTickChildWnd::OnCommand(wParam, lParam);
  }
}

void CTickPreMarketSimWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  // Scrolling and keys go to the list in either mode.
  if (m_pList && m_pList->GetSafeHwnd()) m_pList->OnVScroll(nSBCode, nPos, pScrollBar);
}

void CTickPreMarketSimWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (m_pList && m_pList->GetSafeHwnd()) m_pList->OnKeyDown(nChar, nRepCnt, nFlags);
}

void CTickPreMarketSimWnd::UpdateButtonBitmaps() {
  CColorScheme* scheme = GetScheme();
  int style = scheme ? scheme->GetStyle() : -1;
  if (style < 0) return;
  // The list's bitmaps start at 7662 and the chart's at 7668, so styles 0 to 5 use up the six ids
  // between them, and style 6 would give the list 7668, the chart's first. Higher styles take
  // number 3 instead: 7665 for the list, 7671 for the chart.
  if (style > kPmsHighestStyle) style = kPmsStyleAboveHighest;
  CQOTwoStateBtn* buttons[2] = {&m_btnList, &m_btnChart};
  const UINT bitmaps[2] = {kListBitmap, kChartBitmap};
  for (int i = 0; i < 2; ++i) {
    if (!buttons[i]->GetSafeHwnd()) continue;
    buttons[i]->InitBitmap(bitmaps[i] + static_cast<UINT>(style), kPmsButtonImageWidth,
                           kPmsButtonImageHeight, 0);
    buttons[i]->Invalidate();
  }
}

// ---- Drawing ----

void CTickPreMarketSimWnd::HideAll() {
  for (CQOTwoStateBtn* button : {&m_btnList, &m_btnChart}) {
    if (!button->GetSafeHwnd()) continue;
    // The check is cleared as well; ApplyModeState sets it again when ShowButtons ends the notice.
    button->SetCheck(BST_UNCHECKED);
    button->ShowWindow(SW_HIDE);
  }
  if (m_pList && m_pList->GetSafeHwnd()) m_pList->ShowWindow(SW_HIDE);
  if (m_pChart && m_pChart->GetSafeHwnd()) m_pChart->ShowWindow(SW_HIDE);
}

void CTickPreMarketSimWnd::ShowButtons() {
  for (CQOTwoStateBtn* button : {&m_btnList, &m_btnChart})
    if (button->GetSafeHwnd()) button->ShowWindow(SW_SHOW);
  ApplyModeState();
}

void CTickPreMarketSimWnd::DrawNoticeText(CDC* pDC, const CRect& rect, const std::string& text,
                                          UINT nExtraFlags) {
  CTickModeData* mode = GetModeData();
  CFontRef* font = mode ? mode->GetFont(0) : nullptr;
  // Stays null when there is no font, and then nothing is selected back at the end. Font, text
  // colour and background mode are restored because the context may be the pane's buffer, which
  // outlives this call.
  CFont* oldFont = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(GetScheme(), kPmsSlotText));
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  CRect rc = rect;
  // DT_VCENTER works only together with DT_SINGLELINE.
  pDC->DrawText(text, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | nExtraFlags);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
  if (oldFont) pDC->SelectObject(oldFont);
}

BOOL CTickPreMarketSimWnd::DrawNoDataNotice(CDC* pDC) {
  if (!m_pList || !m_pChart || !pDC || !GetSafeHwnd()) return FALSE;
  // TRUE tells the caller that the notice replaces the normal content. A window without a key gets
  // the notice too, since HasPreMarketSim is then FALSE.
  if (!HasPreMarketSim()) {
    HideAll();
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, GetSchemeColor(GetScheme(), kPmsSlotBackground));
    DrawNoticeText(pDC, client,
                   FillFormat(win::LoadStringText(kPmsNotApplicable), win::LoadStringText(kPmsSimName)),
                   0);
    return TRUE;
  }
  if (m_nMode == pms::kModeList || m_nMode == pms::kModeChart) ShowButtons();
  return FALSE;
}

BOOL CTickPreMarketSimWnd::DrawMarketClosedNotice(CDC* pDC, CStockKey* pKey) {
  CTickModeData* mode = GetModeData();
  if (!pDC || !pKey || !GetScheme() || !mode || !m_pList || !m_pChart || !FindPaneHost() ||
      !GetSafeHwnd())
    return FALSE;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, GetSchemeColor(GetScheme(), kPmsSlotBackground));
  // Both conditions must hold: the exchange counts as closed, and the symbol's status lies in
  // trading time.
  if (CExchAuthUtil::IsTWClose(pKey->GetExchID(), pKey->GetField(FIELD_EXCH_MARKET)) &&
      CExchAuthUtil::IsInTradingTime(pKey->GetField(FIELD_STATUS))) {
    HideAll();
    // The title's resource id is 39050 plus the page's subchart: for subchart 41 that is 39091,
    // the same text as kPmsSimName.
    const std::string title =
        win::LoadStringText(kPmsSubchartNameBase + static_cast<UINT>(mode->GetSubchart()));
    DrawNoticeText(pDC, client, title + win::LoadStringText(kPmsTodayClosed), DT_END_ELLIPSIS);
    return TRUE;
  }
  if (HasPreMarketSim()) ShowButtons();
  return FALSE;
}

void CTickPreMarketSimWnd::OnDraw(CDC* pDC) {
  // Accepts a paint context alone; printing comes through FillBackground.
  if (!pDC || !pDC->IsKindOf(RUNTIME_CLASS(CPaintDC)) || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  CDC* buffer = GetPaneBufferDC(client.Width(), client.Height(), FALSE);
  CDC* dc = buffer ? buffer : pDC;
  CRect clip;
  {
    // The box comes from a client context and so covers the visible part of the window; the paint
    // context still limits what reaches the screen.
    CClientDC clientDC(this);
    clientDC.GetClipBox(&clip);
  }
  if (clip.IsRectEmpty()) clip = client;
  dc->FillSolidRect(&clip, GetSchemeColor(GetScheme(), kPmsSlotBackground));
  const BOOL notice = DrawNoDataNotice(dc);
  if (buffer && (notice || GetStockKey()))
    pDC->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), buffer, clip.left, clip.top,
                SRCCOPY);
}

void CTickPreMarketSimWnd::FillBackground(CDC* pDC, int nOffsetFactor) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, GetSchemeColor(GetScheme(), kPmsSlotBackground));
  CStockKey* key = GetStockKey();
  // The no-simulation notice, or the closed market's, stands in for the buttons and children.
  if (DrawNoDataNotice(pDC)) {
    DrawMarketClosedNotice(pDC, key);
    return;
  }
  if (DrawMarketClosedNotice(pDC, key)) return;
  if (!key) return;
  // Gives a window's rectangle in this window's client coordinates, and false for one that does
  // not exist or has not been laid out yet.
  auto place = [&](CWnd* wnd, CRect* pRect) {
    if (!wnd || !wnd->GetSafeHwnd()) return false;
    wnd->GetWindowRect(pRect);
    ScreenToClient(pRect);
    return !pRect->IsRectEmpty();
  };
  for (CQOTwoStateBtn* button : {&m_btnList, &m_btnChart}) {
    CRect rc;
    if (!place(button, &rc)) continue;
    // The viewport origin moves by the scaled position, so the button can draw from its own
    // corner: with a factor of 4, a button at (36, 2) starts at (144, 8). The returned old origin
    // is put back afterwards, or the shifts would add up.
    const CPoint old = pDC->OffsetViewportOrg(nOffsetFactor * rc.left, nOffsetFactor * rc.top);
    button->Printing(pDC);
    pDC->SetViewportOrg(old);
  }
  // A mode other than the chart prints the list.
  CTickChildWnd* shown = m_nMode == pms::kModeChart ? static_cast<CTickChildWnd*>(m_pChart.get())
                                                     : static_cast<CTickChildWnd*>(m_pList.get());
  CRect rc;
  if (!place(shown, &rc)) return;
  const CPoint old = pDC->OffsetViewportOrg(nOffsetFactor * rc.left, nOffsetFactor * rc.top);
  shown->FillBackground(pDC, nOffsetFactor);
  pDC->SetViewportOrg(old);
}

// ---- Pane calls ----

void CTickPreMarketSimWnd::OnSymbolChanged() {
  if (HasPreMarketSim()) {
    CStockKey* key = GetStockKey();
    // The key is updated before the children are told, since they work from its quote and ticks.
    key->UpdateQuote();
    key->UpdateTick(m_nTickSet, 0, 0);
    if (m_pList) m_pList->OnSymbolChanged();
    if (m_pChart) m_pChart->OnSymbolChanged();
  }
  if (GetSafeHwnd()) Invalidate();
}

void CTickPreMarketSimWnd::OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) {
  if (!GetStockKey() || !HasPreMarketSim()) return;
  if (GetSafeHwnd()) Invalidate();
  if (m_pList) m_pList->OnMVDataNotify(nType, pRecord, bCurrent);
  if (m_pChart) m_pChart->OnMVDataNotify(nType, pRecord, bCurrent);
}

void CTickPreMarketSimWnd::OnFontChanged() {
  // Skipped without the simulation; the list copies the pane's fonts again when it is next
  // activated.
  if (HasPreMarketSim()) {
    if (m_pList) m_pList->OnFontChanged();
    if (m_pChart) m_pChart->OnFontChanged();
  }
  if (GetSafeHwnd()) Invalidate();
}

void CTickPreMarketSimWnd::OnColorChanged() {
  // Colours go to the children even for a symbol without the simulation, as no later step here
  // would pass them on.
  if (m_pList) m_pList->OnColorChanged();
  if (m_pChart) m_pChart->OnColorChanged();
  UpdateButtonBitmaps();
  if (GetSafeHwnd()) Invalidate();
}

void CTickPreMarketSimWnd::OnActivate(BOOL bShown) {
  if (!bShown) return;
  if (!HasPreMarketSim()) {
    if (GetSafeHwnd()) Invalidate();
    return;
  }
  // The symbol's data is refreshed before the children are activated.
  OnSymbolChanged();
  if (m_pList) m_pList->OnActivate(TRUE);
  if (m_pChart) m_pChart->OnActivate(TRUE);
}

void CTickPreMarketSimWnd::OnDataReload() {
  if (HasPreMarketSim()) {
    OnSymbolChanged();
    if (m_pList) m_pList->OnDataReload();
    if (m_pChart) m_pChart->OnDataReload();
  }
  if (GetSafeHwnd()) {
    Invalidate();
    // Repaints at once instead of waiting for the next paint message.
    UpdateWindow();
  }
}
