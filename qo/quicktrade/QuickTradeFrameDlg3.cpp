/*
 * Hosts a CQuickTradeWnd3 in a dialog whose self-drawn caption carries three extra buttons, and
 * whose height can be dragged by an edge. The settings belong to the child window and are read
 * through m_pWnd, so a missing window or missing settings has to be handled wherever they are
 * used. DrawCaption lays out the button rectangles, which the mouse handlers and the tips then
 * reuse. WindowProc routes the mouse messages: a press can start an edge drag, OnMouseMove carries
 * it on and the button release ends it. The notice functions share one process-wide pending flag.
 */
#include "qo/quicktrade/QuickTradeFrameDlg3.h"

#include "QOLog/QOLog.h"
#include "qo/alert/HtmlMessageDlg.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/DisplayText.h"
#include "qo/base/Messages.h"
#include "qo/quicktrade/QTSetting.h"
#include "qo/quicktrade/QuickBarWnd3.h"
#include "qo/quicktrade/QuickTradeFrameRules3.h"
#include "qo/quicktrade/QuickTradeWnd3.h"
#include "qoCommon/QoCommon.h"
#include "qoCommon/QoModal.h"
#include "qoTrade/DealMgr.h"
#include "qoUI/ResourceBitmap.h"
#include "win/Dc.h"
#include "win/Module.h"

namespace {

// 1: the notice has not been accepted since the program started or the last log-out.
int g_nQTNoticePending3 = 1;
// The HTML notice could not be shown: the trading service gives none.
constexpr INT_PTR kQtfNoNotice = CQuickTradeFrameDlg3::kNoNotice;
// The ids must stay distinct, because UpdateCaptionTips removes and adds each tool by its id.
constexpr UINT_PTR kQtfSettingsTool = 1;
constexpr UINT_PTR kQtfHelpTool = 2;
constexpr UINT_PTR kQtfTopMostTool = 3;
// The template's size in dialog units (the preset sizes it afterwards).
constexpr int kQtfDluWidth = 75;
constexpr int kQtfDluHeight = 37;

CRect QtfShift(const CRect& r, CPoint by) {
  CRect out = r;
  out.OffsetRect(by.x, by.y);
  return out;
}

// Sends the font to every window under the parent, the quick bar's windows left out (the bar
// keeps the fonts of its own bars).
void QtfSpreadFont(CWnd* parent, CFont* font) {
  for (CWnd* child = parent->GetWindow(GW_CHILD); child; child = child->GetNextWindow(GW_HWNDNEXT)) {
    // The skip also leaves out the recursion, so nothing below the bar receives the font.
    if (dynamic_cast<CQuickBarWnd3*>(child)) continue;
    child->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), 0);
    QtfSpreadFont(child, font);
  }
}

}  // namespace

IMPLEMENT_DYNAMIC(CQuickTradeFrameDlg3, COwnerDrawCaptionDlg)

CQuickTradeFrameDlg3::CQuickTradeFrameDlg3(CWnd* pParent) : COwnerDrawCaptionDlg(IDD, pParent) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX |
                  WS_CLIPCHILDREN,
              kQtfDluWidth, kQtfDluHeight, win::LoadStringText(kTitle));
  QOLoadResourceBitmap(kSettingsBitmap, m_bmpSettings);
  QOLoadResourceBitmap(kHelpBitmap, m_bmpHelp);
  QOLoadResourceBitmap(kTopMostBitmap, m_bmpTopMost);
}

CQuickTradeFrameDlg3::~CQuickTradeFrameDlg3() {
  // Destroying the window here, while the object is still a CQuickTradeFrameDlg3, lets this
  // class's own virtual handlers run; from a base destructor they would no longer be reached.
  if (GetSafeHwnd()) DestroyWindow();
  m_pWnd.reset();
}

BOOL CQuickTradeFrameDlg3::CreateFrame() { return Create(IDD, m_pParentWnd); }

int CQuickTradeFrameDlg3::GetTopMostSetting() const {
  const CQTSetting3* settings = m_pWnd ? m_pWnd->GetSettings() : nullptr;
  return settings ? settings->GetTopMost() : 0;
}

BOOL CQuickTradeFrameDlg3::OnInitDialog() {
  COwnerDrawCaptionDlg::OnInitDialog();
  // The platform has no icon images: the dialog keeps the desktop's.
  ModifyStyle(WS_MAXIMIZEBOX, 0);
  m_pWnd = std::make_unique<CQuickTradeWnd3>();
  if (!m_pWnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), this,
                      CQuickTradeWnd3::kControlId)) {
    QoLog().Write(QOLOG_ERROR, "CQuickTradeFrameDlg3::OnInitDialog() the quick-trade window fails");
    // The dialog still opens without its child; the null pointer is what the other methods test
    // before they use the window.
    m_pWnd.reset();
  } else {
    m_pWnd->MoveWindow(GetContentRect());
  }
  qoSetFilterHwnd({GetSafeHwnd()}, 0);
  CMenu* menu = GetCaptionMenu();
  if (menu->GetSafeHmenu()) {
    menu->AppendMenu(MF_STRING | (GetTopMostSetting() ? MF_CHECKED : MF_UNCHECKED),
                     kTopMostCommand, win::LoadStringText(kTopMostText).c_str());
    menu->AppendMenu(MF_STRING, kHelpCommand, win::LoadStringText(kHelpText).c_str());
    menu->AppendMenu(MF_STRING, kSettingsCommand, win::LoadStringText(kSettingsText).c_str());
  }
  return TRUE;
}

// ---- The caption ----

void CQuickTradeFrameDlg3::DrawButton(CDC* pDC, CBitmap& bitmap, const CRect& windowRect,
                                      int nImageX) {
  if (!bitmap.GetSafeHandle()) return;
  // The rectangles are kept in window coordinates but the drawing uses client ones, so the client
  // origin is subtracted. With that origin at window point (8, 30), a button at (200, 6) is drawn
  // at (192, -24), above the client area.
  const CPoint toClient = -ClientToWindowPoint(CPoint(0, 0));
  const CRect r = QtfShift(windowRect, toClient);
  CDC mem;
  if (!mem.CreateCompatibleDC(pDC)) return;
  CBitmap* old = mem.SelectObject(&bitmap);
  pDC->BitBlt(r.left, r.top, r.Width(), r.Height(), &mem, nImageX, 0, SRCCOPY);
  // A bitmap can be selected into only one DC at a time, and this one is a member drawn again at
  // the next paint, so it has to leave the memory DC before that DC goes.
  mem.SelectObject(old);
}

void CQuickTradeFrameDlg3::DrawCaption(BOOL bActive, CDC* pDC) {
  COwnerDrawCaptionDlg::DrawCaption(bActive, pDC);
  // The layout is recomputed at each caption draw and stored in window coordinates. Hover drawing,
  // tips and clicks all read the stored rectangles, so they are as current as the last draw.
  const QuickTradeCaptionButtons buttons = LayOutCaptionButtons(GetCaptionRect());
  m_rcSettings = buttons.settings;
  m_rcHelp = buttons.help;
  m_rcTopMost = buttons.topMost;
  const bool topMost = GetTopMostSetting() != 0;
  // A full caption draw shows no button as hovered; the next mouse move over the caption brings
  // the highlight back through RedrawButtons. The second argument is true for the top-most button
  // alone, and the third is the current top-most state.
  DrawButton(pDC, m_bmpSettings, m_rcSettings, CaptionButtonImageX(false, false, topMost));
  DrawButton(pDC, m_bmpHelp, m_rcHelp, CaptionButtonImageX(false, false, topMost));
  DrawButton(pDC, m_bmpTopMost, m_rcTopMost, CaptionButtonImageX(false, true, topMost));
}

void CQuickTradeFrameDlg3::UpdateCaptionTips() {
  COwnerDrawCaptionDlg::UpdateCaptionTips();
  CToolTipCtrl* tip = GetCaptionTip();
  if (!tip || !tip->GetSafeHwnd()) return;
  const CPoint toClient = -ClientToWindowPoint(CPoint(0, 0));
  const struct {
    UINT_PTR id;
    UINT text;
    const CRect& rect;
  } tools[] = {{kQtfSettingsTool, kTipSettings, m_rcSettings},
               {kQtfHelpTool, kTipHelp, m_rcHelp},
               {kQtfTopMostTool, GetTopMostSetting() ? kTipTopMostOn : kTipTopMostOff, m_rcTopMost}};
  for (const auto& tool : tools) {
    // Removing the tool first lets this method run again after a toggle or a new layout without
    // piling up tools under one id. The top-most button's text depends on the setting, so it has
    // to be renewed after each change.
    ToolTipRemoveTools(tip, this, tool.id);
    ToolTipAddRectTool(tip, this, win::LoadStringText(tool.text), QtfShift(tool.rect, toClient),
                       tool.id);
  }
}

void CQuickTradeFrameDlg3::RedrawButtons(CPoint windowPoint) {
  if (!GetSafeHwnd()) return;
  CClientDC dc(this);
  const bool topMost = GetTopMostSetting() != 0;
  // All three buttons are redrawn whatever the point is, which also takes the highlight off the
  // button the mouse has just left. A point outside every rectangle draws all of them in their
  // normal state.
  DrawButton(&dc, m_bmpSettings, m_rcSettings,
             CaptionButtonImageX(m_rcSettings.PtInRect(windowPoint), false, topMost));
  DrawButton(&dc, m_bmpHelp, m_rcHelp,
             CaptionButtonImageX(m_rcHelp.PtInRect(windowPoint), false, topMost));
  DrawButton(&dc, m_bmpTopMost, m_rcTopMost,
             CaptionButtonImageX(m_rcTopMost.PtInRect(windowPoint), true, topMost));
}

LRESULT CQuickTradeFrameDlg3::OnNcHitTest(CPoint screen) {
  // The base class decides first, and only its HTCAPTION answer is looked at again, so its other
  // hit codes pass through unchanged.
  const LRESULT hit = COwnerDrawCaptionDlg::WindowProc(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
  if (hit != HTCAPTION) return hit;
  CRect window;
  GetWindowRect(&window);
  const int edge = QuickTradeFrameEdgeAt(window, screen);
  if (edge < 0) return hit;
  m_bTopEdge = edge == 1;
  // Windows starts no sizing of its own for HTBORDER; the drag is done here, from OnNcLButtonDown
  // on. An edge value of 1 means the top edge and a negative one means no edge.
  return HTBORDER;
}

void CQuickTradeFrameDlg3::OnNcMouseMove(CPoint screen) {
  CRect window;
  GetWindowRect(&window);
  RedrawButtons(CPoint(screen.x - window.left, screen.y - window.top));
  const bool edge = QuickTradeFrameEdgeAt(window, screen) >= 0;
  ::SetCursor(::LoadCursor(nullptr, edge ? IDC_SIZENS : IDC_ARROW));
}

void CQuickTradeFrameDlg3::OnNcLButtonDown(UINT, CPoint screen) {
  CRect window;
  GetWindowRect(&window);
  const CPoint at(screen.x - window.left, screen.y - window.top);
  // The handle is copied to a local because the IsWindow check below may run after a dialog has
  // closed the frame, when members should no longer be read.
  const HWND self = m_hWnd;
  if (m_rcSettings.PtInRect(at)) {
    if (m_pWnd && m_pWnd->GetSafeHwnd())
      m_pWnd->SendMessage(WM_COMMAND, CQuickTradeWnd3::kSettingsCommand, 0);
  } else if (m_rcHelp.PtInRect(at)) {
    if (m_pWnd) ShowHelpNotice();
  } else if (m_rcTopMost.PtInRect(at)) {
    ToggleTopMost();
    UpdateCaptionTips();
  }
  // A dialog the buttons opened may have closed the frame.
  if (!::IsWindow(self)) return;
  if (m_pWnd && m_pWnd->GetSafeHwnd()) m_pWnd->SetFocus();
  // The rectangle is read again because a button's action may have changed the frame's size since
  // the press.
  GetWindowRect(&window);
  const int edge = QuickTradeFrameEdgeAt(window, screen);
  if (edge >= 0) {
    m_bTopEdge = edge == 1;
    m_bEdgeDrag = TRUE;
    // With the capture, WM_MOUSEMOVE keeps coming while the pointer is outside the client area,
    // where the dragged edge lies.
    SetCapture();
  }
}

void CQuickTradeFrameDlg3::OnMouseMove(UINT nFlags, CPoint point) {
  if (!m_bEdgeDrag) {
    COwnerDrawCaptionDlg::OnMouseMove(nFlags, point);
    return;
  }
  ::SetCursor(::LoadCursor(nullptr, IDC_SIZENS));
  CRect window;
  GetWindowRect(&window);
  // The point arrives in client coordinates, while the window rectangle and the drag calculation
  // use screen ones.
  CPoint screen = point;
  ClientToScreen(&screen);
  CRect moved;
  // A FALSE result leaves the frame as it is. The minimum passed in is the one OnGetMinMaxInfo
  // reports, so dragging and ordinary sizing share one lower limit.
  if (!QuickTradeEdgeDragRect(window, m_bTopEdge, screen.y, GetMinHeight(), moved)) return;
  MoveWindow(moved);
  Invalidate();
  // Paints at once instead of waiting for the queue to empty, so the frame keeps up with the
  // pointer during the drag.
  UpdateWindow();
}

LRESULT CQuickTradeFrameDlg3::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCHITTEST:
      // GET_X_LPARAM and GET_Y_LPARAM keep the sign of each 16-bit half, which matters on a
      // monitor left of or above the primary one: x = -5 stays -5, where LOWORD would give 65531.
      return OnNcHitTest(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
    case WM_NCMOUSEMOVE:
      OnNcMouseMove(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
      return 0;
    case WM_NCLBUTTONDOWN:
      OnNcLButtonDown(static_cast<UINT>(wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
      return 0;
    case WM_LBUTTONUP:
      if (m_bEdgeDrag) {
        // The flag is cleared before the capture is released, so messages caused by the release
        // already find the drag over. The button release then still goes to the base class.
        m_bEdgeDrag = FALSE;
        ::ReleaseCapture();
      }
      break;
    case QOM_QT_ENABLE:
      // Only a wParam of exactly 1 enables the window; every other value disables it. The answer
      // is 1 even when there is no window.
      if (m_pWnd && m_pWnd->GetSafeHwnd()) m_pWnd->EnableWindow(wParam == 1);
      return 1;
    default:
      break;
  }
  return COwnerDrawCaptionDlg::WindowProc(message, wParam, lParam);
}

// ---- Size and state ----

int CQuickTradeFrameDlg3::GetMinHeight() const {
  const CQTSetting3* settings = m_pWnd ? m_pWnd->GetSettings() : nullptr;
  // A size mode of -1 stands for missing settings, as during creation, before the child exists.
  return QuickTradeFrameMinHeight(settings ? settings->GetSizeMode() : -1,
                                  ::GetSystemMetrics(SM_CYFRAME), GetCaptionHeight());
}

void CQuickTradeFrameDlg3::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
  COwnerDrawCaptionDlg::OnGetMinMaxInfo(lpMMI);
  // The base class fills the structure first; only the minimum height is replaced, so its other
  // limits stay.
  if (lpMMI) lpMMI->ptMinTrackSize.y = GetMinHeight();
}

void CQuickTradeFrameDlg3::OnSize(UINT nType, int cx, int cy) {
  COwnerDrawCaptionDlg::OnSize(nType, cx, cy);
  if (m_pWnd && m_pWnd->GetSafeHwnd()) m_pWnd->MoveWindow(GetContentRect());
}

// TRUE tells Windows that the background is done, so no erase is painted between two sizes of the
// frame.
BOOL CQuickTradeFrameDlg3::OnEraseBkgnd(CDC*) { return TRUE; }

void CQuickTradeFrameDlg3::ApplySizePreset() {
  CQTSetting3* settings = m_pWnd ? m_pWnd->GetSettings() : nullptr;
  // Dialogs here carry no font of their own: the caption font then starts from the system's
  // dialog font, and the size mode still applies.
  const int mode = settings ? settings->GetSizeMode() : 1;
  QuickTradeFramePreset preset;
  // An unknown size mode changes neither the font nor the size.
  if (!QuickTradeFramePresetOf(mode, preset)) return;
  if (settings) {
    LOGFONT lf{};
    CFont* base = GetFont() ? GetFont() : CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    if (base) base->GetLogFont(&lf);
    lf.lfHeight = preset.nFontHeight;
    m_captionFont.DeleteObject();
    // WM_SETFONT hands over a bare handle that the receiving windows do not own, so the font is a
    // member and has to live as long as they use it.
    if (m_captionFont.CreateFontIndirect(&lf)) QtfSpreadFont(this, &m_captionFont);
  }
  int report = 0;
  bool list = false;
  if (m_pWnd) {
    if (CQuickBarWnd3* bar = m_pWnd->GetQuickBar(); bar && bar->GetSafeHwnd())
      report = bar->GetReportWidth();
    if (const CQTBarState* state = m_pWnd->GetBarState()) list = state->GetProductListShown() == 1;
  }
  // The position arguments are ignored because of SWP_NOMOVE. The width is the preset's, adjusted
  // for the bar's report and the product list; without a bar or state these count as 0 and not
  // shown.
  SetWindowPos(nullptr, 0, 0, QuickTradeFrameWidth(preset.nWidth, report, list), preset.nHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CQuickTradeFrameDlg3::ApplyTopMost(int bBroadcast) {
  const int on = GetTopMostSetting();
  if (on)
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  else if (GetExStyle() & WS_EX_TOPMOST)
    ::SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  // A change made in this frame is broadcast, while ApplySharedSettings passes 0 so that settings
  // received from outside are not announced again. The message is sent, not posted, so the
  // settings pointer need only stay valid during the call.
  if (bBroadcast && m_pParentWnd && m_pParentWnd->GetSafeHwnd())
    m_pParentWnd->SendMessage(QOM_QT_SETTINGS_CHANGED, reinterpret_cast<WPARAM>(static_cast<CWnd*>(this)),
                              reinterpret_cast<LPARAM>(m_pWnd ? m_pWnd->GetSettings() : nullptr));
  if (CMenu* menu = GetCaptionMenu(); menu->GetSafeHmenu())
    menu->CheckMenuItem(kTopMostCommand, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

void CQuickTradeFrameDlg3::ToggleTopMost() {
  CQTSetting3* settings = m_pWnd ? m_pWnd->GetSettings() : nullptr;
  if (!settings) return;
  // The setting is changed before ApplyTopMost, which reads it back to choose the window order and
  // the menu check. The tip is not renewed here: both callers do that afterwards.
  settings->SetTopMost(settings->GetTopMost() ? 0 : 1);
  ApplyTopMost(1);
  RedrawCaption();
}

void CQuickTradeFrameDlg3::OnSysCommand(UINT nID, LPARAM lParam) {
  // Windows uses the low four bits of a system command itself, so they are masked off: 0x1013
  // becomes 0x1010. A command added here can match only if its own low four bits are zero.
  switch (nID & 0xFFF0) {
    case kTopMostCommand:
      ToggleTopMost();
      UpdateCaptionTips();
      break;
    case kHelpCommand:
      if (m_pWnd) ShowHelpNotice();
      break;
    case kSettingsCommand:
      if (m_pWnd && m_pWnd->GetSafeHwnd())
        m_pWnd->SendMessage(WM_COMMAND, CQuickTradeWnd3::kSettingsCommand, 0);
      break;
    default:
      break;
  }
  // The pane's own commands go on to the base class too, unless a dialog run above has led to the
  // window's destruction.
  if (GetSafeHwnd()) COwnerDrawCaptionDlg::OnSysCommand(nID, lParam);
}

void CQuickTradeFrameDlg3::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  COwnerDrawCaptionDlg::OnActivate(nState, pWndOther, bMinimized);
  if (!m_pWnd || !m_pWnd->GetSafeHwnd()) return;
  if (nState != WA_INACTIVE) m_pWnd->FocusLadderIfKeyboard();
  // With keyboard trading the ladder keeps the keys; otherwise the window takes them.
  if (nState != WA_INACTIVE && !(m_pWnd->GetSettings() && m_pWnd->GetSettings()->GetKeyboardTrading()))
    m_pWnd->SetFocus();
}

void CQuickTradeFrameDlg3::OnClose() {
  CQTSetting3* settings = m_pWnd ? m_pWnd->GetSettings() : nullptr;
  if (settings)
    if (CQuickBarWnd3* bar = m_pWnd->GetQuickBar(); bar && bar->GetSafeHwnd()) bar->StoreBarValues();
  // The message is posted so that the receiver acts after this handler has returned; if it were
  // sent, the frame could be destroyed before the settings are saved below.
  if (m_pParentWnd && m_pParentWnd->GetSafeHwnd())
    m_pParentWnd->PostMessage(QOM_QT_FRAME_CLOSED,
                              reinterpret_cast<WPARAM>(static_cast<COrderWindow*>(this)), 0);
  if (settings) settings->Save();
  // Esc and the close both end here: the frame manager destroys the dialog.
}

void CQuickTradeFrameDlg3::OnDestroy() {
  // The child goes before the base class finishes, and the null pointer then turns later calls
  // from the frame manager into no-ops.
  if (m_pWnd && m_pWnd->GetSafeHwnd()) m_pWnd->DestroyWindow();
  m_pWnd.reset();
  COwnerDrawCaptionDlg::OnDestroy();
}

// ---- What the frame manager calls ----

void CQuickTradeFrameDlg3::ApplySharedSettings(const CQTSetting3& settings, int) {
  if (!m_pWnd || !m_pWnd->GetSafeHwnd()) return;
  // The window must take the settings first: the size preset, the top-most state and the caption
  // below all read them back from it.
  m_pWnd->ApplySharedSettings(&settings, 1);
  ApplySizePreset();
  ApplyTopMost(0);
  RedrawCaption();
}

void CQuickTradeFrameDlg3::ApplyInitialState(const CQTBarState* pState) {
  if (!m_pWnd || !m_pWnd->GetSafeHwnd()) return;
  // The state comes before the preset, because the frame's width depends on whether the product
  // list is shown.
  m_pWnd->ApplyInitialState(pState);
  ApplySizePreset();
}

void CQuickTradeFrameDlg3::OnLoginChanged(const std::string& serviceId, int bLoggedIn) {
  if (m_pWnd && m_pWnd->GetSafeHwnd()) m_pWnd->OnLoginChanged(serviceId, bLoggedIn);
  // The log-out of any service makes the notice due again, even when the frame has no window;
  // serviceId is not looked at for this.
  if (!bLoggedIn) SetNoticePending(0);
}

CQTBarState* CQuickTradeFrameDlg3::GetBarState() { return m_pWnd ? m_pWnd->GetBarState() : nullptr; }

// The window follows its quick bar's account, which the bar's own notices change.
void CQuickTradeFrameDlg3::OnTradeAccountChange(const std::string&, int) {}

// ---- Notices ----

INT_PTR CQuickTradeFrameDlg3::RunHtmlNotice(CWnd* pParent, int nMessage, const char* key,
                                            UINT nCaption, int nLayout) {
  CDealMgr* model = DealMgr();
  std::string url, html;
  int width = 0, height = 0;
  if (model)
    model->GetHtmlTextMessage(model->GetActServiceTSID(), nMessage, key, url, html, width, height);
  // A missing trading model ends here as well, since both texts are then still empty. When the
  // service gives both, the URL is shown and the HTML is ignored.
  if (url.empty() && html.empty()) {
    QoLog().Write(QOLOG_INFO, "CQuickTradeFrameDlg3: the trading service has no message %d",
                  nMessage);
    return kQtfNoNotice;
  }
  CHtmlMessageDlg dlg(pParent, width, height);
  if (!url.empty())
    dlg.SetUrl(url);
  else
    dlg.SetHtml(html);
  if (nCaption) dlg.SetCaption(win::LoadStringText(nCaption));
  dlg.SetButtonMode(nLayout);
  return qoDoModal(&dlg);
}

int CQuickTradeFrameDlg3::ShowQuickTradeNotice(CWnd* pParent, int nFlag) {
  if (!g_nQTNoticePending3) return 1;
  // Both messages use the same key; nFlag only picks which number is asked for.
  const INT_PTR result = RunHtmlNotice(pParent, nFlag ? kNoticeMessage : kNoticeMessageAgain,
                                       "QuickTradeMsg", 0, 1);
  // Without a notice of the service there is nothing to accept.
  if (result == kQtfNoNotice) return 1;
  // Any answer but IDOK refuses and leaves the flag set, so the next call shows the notice again.
  if (result != IDOK) return 0;
  g_nQTNoticePending3 = 0;
  return 1;
}

int CQuickTradeFrameDlg3::ShowHelpNotice() {
  const INT_PTR result = RunHtmlNotice(this, kHelpMessage, "QTHelpMsg", kHelpCaption, 0);
  if (result == kQtfNoNotice) {
    ShowMessageBoxId(this, kHelpNotAvailable, 0);
    return 0;
  }
  if (result != IDOK) return 0;
  // Accepting the help text counts as accepting the trading notice as well: ShowQuickTradeNotice
  // then returns 1 without a dialog until the next log-out.
  g_nQTNoticePending3 = 0;
  return 1;
}

void CQuickTradeFrameDlg3::SetNoticePending(int bLoggedIn) {
  // A log-in changes nothing here; the flag is cleared only by an accepted notice.
  if (!bLoggedIn) g_nQTNoticePending3 = 1;
}

int CQuickTradeFrameDlg3::IsNoticePending() { return g_nQTNoticePending3; }
