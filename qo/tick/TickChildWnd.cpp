/*
 * Gives a tick pane's child windows their shared behaviour: they look up symbol and settings in
 * the pane through ITickPaneHost on each call. Two lookups serve this. ParentHost accepts just the
 * direct parent and feeds the symbol, the drawing buffer and the pane state, while FindPaneHost
 * climbs the parents and feeds the settings, the colour scheme and the tool manager. OnCreate
 * caches the colour scheme, so the window must exist before the notices can paint. The size
 * functions turn measured text and the symbol type into pixels.
 */
#include "qo/tick/TickChildWnd.h"

#include <algorithm>
#include <cstdlib>

#include "QOLog/QOLog.h"
#include "feed/Fields.h"
#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/FontRef.h"
#include "qo/base/MainFrameHost.h"
#include "qo/document/ChildViewWnd.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/qoDoc.h"
#include "qo/marketdata/StockMgrHost.h"
#include "qo/services/LinkLabel.h"
#include "qo/services/VexaUSNamedPipeMgr.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneHost.h"
#include "qoStock/StockKey.h"
#include "qoUtil/ColorText.h"
#include "qoUtil/ExchAuthUtil.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CTickChildWnd, CToolPaneBase)

namespace {

// These are slots of the colour scheme, not colours; GetColor turns a slot into a colour at paint
// time.
constexpr int kTickSlotBackground = 20;
constexpr int kTickSlotText = 21;
constexpr int kTickSlotLink = 550;
// The subchart number is added to this id, so subchart 5 loads string 39055.
constexpr UINT IDS_TICK_SUBCHART_BASE = 39050;
constexpr UINT IDS_TICK_CLOSED_PREFIX = 39051;
constexpr UINT IDS_TICK_NO_DATA_FORMAT = 62907;
constexpr UINT IDS_TICK_NO_DATA_SYSTEM = 40144;
constexpr UINT IDS_TICK_EOD = 64630;
constexpr UINT IDS_TICK_TW_CLOSED = 64631;
constexpr UINT IDS_TICK_EOD_LINK = 64635;
constexpr UINT IDS_TICK_ONE_ROW_SYMBOL = 60085;
// Serves two tests in DrawMarketClosedNotice: it is the exchange CheckEOD is asked about, whatever
// the symbol's own exchange, and the one whose symbols get the link label.
constexpr int kTickEodLinkExchange = 12;

// Fills placeholders from left to right: "%s and %s" with X and Y gives "X and Y". A third %s
// becomes nothing, "%%" becomes one percent sign, and a percent sign before another character is
// copied as it stands.
std::string FormatTickText(const std::string& format, const std::string& a,
                           const std::string& b = std::string()) {
  // The resource formats hold %s placeholders only; each takes the next argument.
  std::string out;
  int used = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
      out += used == 0 ? a : used == 1 ? b : std::string();
      ++used;
      ++i;
    } else if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == '%') {
      out += '%';
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

}  // namespace

// ---- CTickChildWnd ----

CTickChildWnd::CTickChildWnd() = default;

CTickChildWnd::~CTickChildWnd() {
  // The label is a child window of this one, so it goes first, while its parent object is still
  // whole.
  DestroyLinkLabel();
  m_inOutVolume.ClearRecords();
}

BOOL CTickChildWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // Keeps this window's painting out of its children's area; without it a repaint would run over
  // the link label.
  cs.style |= WS_CLIPCHILDREN;
  return CToolPaneBase::PreCreateWindow(cs);
}

// Before the window exists the climb starts at the pending pane. ppChildBelow receives the window
// just under the host: for a direct child that is the window itself, for a list inside another
// child it is that child. It stays untouched when no host is found.
ITickPaneHost* CTickChildWnd::FindPaneHost(CWnd** ppChildBelow) const {
  CWnd* below = const_cast<CTickChildWnd*>(this);
  for (CWnd* wnd = GetParentPane(); wnd; wnd = wnd->GetParent()) {
    if (auto* host = dynamic_cast<ITickPaneHost*>(wnd)) {
      if (ppChildBelow) *ppChildBelow = below;
      return host;
    }
    below = wnd;
  }
  return nullptr;
}

// Looks at the direct parent only, so a window nested in another child gets null here although
// FindPaneHost would still reach the pane. The functions built on it then return their 0, FALSE or
// null.
ITickPaneHost* CTickChildWnd::ParentHost() const {
  return dynamic_cast<ITickPaneHost*>(GetParentPane());
}

CColorScheme* CTickChildWnd::GetFrameColorTable() {
  // The pane knows its main frame; a window outside a tick pane asks its own.
  if (ITickPaneHost* host = FindPaneHost()) return host->GetPaneColorScheme();
  auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
  return frame ? frame->GetColorTable() : nullptr;
}

CToolMgr* CTickChildWnd::GetToolMgr() const {
  ITickPaneHost* host = FindPaneHost();
  return host ? host->GetPaneToolMgr() : nullptr;
}

// ---- Protocol defaults ----

int CTickChildWnd::GetPaneHost() {
  // In spite of the name the result is the pane's update flag, with 0 for no pane. PaintBuffered
  // reads it as the permission to draw the content.
  ITickPaneHost* host = ParentHost();
  return host ? host->GetUpdateFlag() : 0;
}

void CTickChildWnd::OnSymbolChanged() {
  // The handle test lets a notice arrive before CreateChild has made the window; there is nothing
  // to repaint then.
  if (GetSafeHwnd()) Invalidate();
}

void CTickChildWnd::OnMVDataNotify(int /*nType*/, const void* /*pRecord*/, BOOL bCurrent) {
  // A record that is not flagged as current causes no repaint here.
  if (bCurrent && GetSafeHwnd()) Invalidate();
}

void CTickChildWnd::OnFontChanged() {
  if (GetSafeHwnd()) Invalidate();
}

void CTickChildWnd::OnColorChanged() {
  if (GetSafeHwnd()) Invalidate();
}

void CTickChildWnd::OnActivate(BOOL bShown) {
  if (bShown && GetSafeHwnd()) Invalidate();
}

void CTickChildWnd::OnDataReload() {
  if (!GetSafeHwnd()) return;
  Invalidate();
  // Paints at once instead of waiting for the message queue to run empty, so the reloaded data is
  // on screen before the caller goes on.
  UpdateWindow();
}

void CTickChildWnd::FillBackground(CDC* pDC, int /*nOffsetFactor*/) {
  if (!pDC || !m_pScheme || !GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, m_pScheme->GetColor(kTickSlotBackground));
}

void CTickChildWnd::Redraw() {
  if (GetSafeHwnd()) Invalidate();
}

void CTickChildWnd::OnPaneShown() {
  if (GetSafeHwnd()) Invalidate();
}

void CTickChildWnd::NotifyPane(int nState) {
  if (ITickPaneHost* host = ParentHost()) host->SetPaneState(nState);
}

int CTickChildWnd::GetPageSplitInfo() {
  ITickPaneHost* host = ParentHost();
  return host ? host->GetPageSplitInfo() : 0;
}

int CTickChildWnd::IsPageTracking() {
  ITickPaneHost* host = ParentHost();
  return host ? host->IsPageTracking() : 0;
}

CWnd* CTickChildWnd::GetParentPane() const {
  // Once the window exists its real parent counts and the pending pane is ignored. Until then the
  // pane given to SetParentPane stands in, so the lookups already work before Create.
  if (GetSafeHwnd()) return GetParent();
  return m_pPendingPane;
}

CStockKey* CTickChildWnd::GetStockKey() const {
  ITickPaneHost* host = ParentHost();
  return host ? host->GetStockKey() : nullptr;
}

void CTickChildWnd::PaintBuffered(CDC* pDC, COLORREF crBack,
                                  const std::function<void(CDC*, const CRect&)>& draw) {
  CRect client;
  GetClientRect(&client);
  // The buffer is asked for at full client size, so drawing code uses the same coordinates with or
  // without it. Without a buffer everything goes straight to pDC and the copy at the end is
  // skipped.
  CDC* buffer = GetPaneBufferDC(client.Width(), client.Height(), FALSE);
  CDC* target = buffer ? buffer : pDC;
  CClientDC dc(this);
  CRect clip;
  dc.GetClipBox(&clip);
  // An empty clip box would leave nothing to fill or copy, so the whole client area is taken
  // instead.
  if (clip.IsRectEmpty()) clip = client;
  // The buffer is shared, so it may still hold another drawing; the fill must come before the
  // content. With an update flag of 0 just this background reaches the screen.
  target->FillSolidRect(&clip, crBack);
  if (GetPaneHost()) draw(target, client);
  if (buffer)
    dc.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), buffer, clip.left, clip.top,
              SRCCOPY);
}

CDC* CTickChildWnd::GetPaneBufferDC(int nWidth, int nHeight, BOOL bForce) {
  ITickPaneHost* host = ParentHost();
  return host ? host->GetPaneBufferDC(nWidth, nHeight, bForce) : nullptr;
}

CTickModeData* CTickChildWnd::GetModeData() const {
  ITickPaneHost* host = FindPaneHost();
  return host ? host->GetTickModeData() : nullptr;
}

CWnd* CTickChildWnd::FindParentPane(CWnd** ppChildBelow) const {
  ITickPaneHost* host = FindPaneHost(ppChildBelow);
  return host ? host->GetHostWnd() : nullptr;
}

// ---- Notices ----

BOOL CTickChildWnd::DrawNoDataNotice(CDC* pDC) {
  // IsDataAllowed is also FALSE when the settings are missing; that case ends at the mode test
  // below, without a text.
  if (!ParentHost() || IsDataAllowed()) return FALSE;
  if (!pDC || !GetSafeHwnd()) return FALSE;
  CRect rc;
  GetClientRect(&rc);
  if (m_pScheme) pDC->FillSolidRect(&rc, m_pScheme->GetColor(kTickSlotBackground));
  CTickModeData* mode = GetModeData();
  if (!mode) return FALSE;
  CFont* oldFont = nullptr;
  if (CFontRef* font = mode->GetFont(0))
    if (CFont* f = font->GetFont()) oldFont = pDC->SelectObject(f);
  const int subchart = mode->GetSubchart();
  std::string notice =
      FormatTickText(win::LoadStringText(IDS_TICK_NO_DATA_FORMAT),
                     win::LoadStringText(IDS_TICK_SUBCHART_BASE + static_cast<UINT>(subchart)));
  const CAppHost* app = GetAppHost();
  // A missing application host counts as not being on the system edit page, so subcharts 39 and 40
  // get the system text then too.
  if ((!app || !app->IsEditSystemPage()) && (subchart == 39 || subchart == 40))
    notice = win::LoadStringText(IDS_TICK_NO_DATA_SYSTEM);
  if (m_pScheme) pDC->SetTextColor(m_pScheme->GetColor(kTickSlotText));
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  pDC->DrawText(notice, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  pDC->SetBkMode(oldMode);
  // The font belongs to the settings' font reference, so it must not stay selected in the device
  // context.
  if (oldFont) pDC->SelectObject(oldFont);
  return TRUE;
}

// Returns TRUE only when a text was drawn. The background is filled before the cases are told
// apart, so after a late FALSE the area is already cleared and the caller still has to draw its
// own content.
BOOL CTickChildWnd::DrawMarketClosedNotice(CDC* pDC, CStockKey* pKey) {
  CTickModeData* mode = GetModeData();
  if (!ParentHost() || !IsDataAllowed() || !pDC || !pKey || !m_pScheme || !mode || !GetSafeHwnd())
    return FALSE;
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, m_pScheme->GetColor(kTickSlotBackground));
  CFont* oldFont = nullptr;
  CFont* textFont = nullptr;
  if (CFontRef* font = mode->GetFont(0)) textFont = font->GetFont();
  if (textFont) oldFont = pDC->SelectObject(textFont);
  const int exchange = pKey->GetExchID();
  const int exchDate = pKey->GetField(FIELD_EXCH_MARKET);
  const int status = pKey->GetField(FIELD_STATUS);
  const std::string prefix = win::LoadStringText(IDS_TICK_CLOSED_PREFIX);
  const UINT flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
  pDC->SetTextColor(m_pScheme->GetColor(kTickSlotText));
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  BOOL drawn = FALSE;
  if (CExchAuthUtil::IsEOD(exchange, exchDate)) {
    IStockMgrHost* frameMgr = GetStockMgrHost();
    CVexaUSNamedPipeMgr* pipe = frameMgr ? frameMgr->GetNamedPipeMgr() : nullptr;
    if (pipe) {
      const std::string text = prefix + win::LoadStringText(IDS_TICK_EOD);
      // With a true answer the text is centred in the whole client area and needs no link.
      // Otherwise it moves to the upper half to leave room for the label.
      if (pipe->CheckEOD(kTickEodLinkExchange)) {
        DestroyLinkLabel();
        pDC->DrawText(text, &rc, flags);
      } else {
        const CSize size = pDC->GetTextExtent(text);
        const int centre = (rc.top + rc.bottom) / 2;
        // The rectangle is one and a half text heights tall and ends at the middle: with a client
        // area from 0 to 100 and a text height of 20 it runs from 20 to 50.
        CRect textRect(rc.left + (rc.Width() - size.cx) / 2, centre - size.cy * 3 / 2,
                       rc.left + (rc.Width() - size.cx) / 2 + size.cx, centre);
        pDC->DrawText(text, &textRect, flags);
        if (exchange == kTickEodLinkExchange) {
          ShowLinkLabel(pDC, rc, size.cy);
        } else {
          DestroyLinkLabel();
        }
      }
      drawn = TRUE;
    }
  } else {
    DestroyLinkLabel();
    // A closed TW market gets its notice only while the status counts as trading time; outside it
    // the function returns FALSE.
    if (CExchAuthUtil::IsTWClose(exchange, exchDate) && CExchAuthUtil::IsInTradingTime(status)) {
      pDC->DrawText(prefix + win::LoadStringText(IDS_TICK_TW_CLOSED), &rc, flags);
      drawn = TRUE;
    }
  }
  pDC->SetBkMode(oldMode);
  if (oldFont) pDC->SelectObject(oldFont);
  return drawn;
}

// Relies on the checks of DrawMarketClosedNotice: m_pScheme is used without a test. The label is
// created once and kept, while text, font, place and colours are set again on each call.
void CTickChildWnd::ShowLinkLabel(CDC* pDC, const CRect& client, int nTextHeight) {
  if (!m_pLinkLabel) {
    // The member takes the label only after Create has succeeded. On failure the local pointer
    // deletes it and the next call tries again.
    auto label = std::make_unique<CLinkLabel>();
    if (!label->Create(std::string(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this,
                       kLinkLabelId))
      return;
    m_pLinkLabel = std::move(label);
  }
  auto* label = static_cast<CLinkLabel*>(m_pLinkLabel.get());
  label->SetClickable(true);
  const std::string text = win::LoadStringText(IDS_TICK_EOD_LINK);
  label->SetText(text);
  CTickModeData* mode = GetModeData();
  CFont* font = nullptr;
  if (mode)
    if (CFontRef* ref = mode->GetFont(0)) font = ref->GetFont();
  label->SetFont(font, FALSE);
  // Measured in pDC, where the caller has selected font 0, the same font the label was just given;
  // with another font selected the label would be too wide or too narrow.
  const int width = pDC->GetTextExtent(text).cx;
  const int centre = (client.top + client.bottom) / 2;
  const int half = nTextHeight / 2;
  const int left = client.left + (client.Width() - width) / 2;
  // The label starts half a text height below the middle: with a middle of 50 and a text height of
  // 20 its top is 60.
  const int top = centre + half;
  label->MoveWindow(left, top, width, nTextHeight - half, FALSE);
  label->SetBackColor(m_pScheme->GetColor(kTickSlotBackground));
  label->SetTextColor(m_pScheme->GetColor(kTickSlotText));
  label->SetLinkColor(m_pScheme->GetColor(kTickSlotLink));
  label->Invalidate();
}

// Does nothing without a label, so paint paths can call it each time. The window is destroyed
// before its object is deleted.
void CTickChildWnd::DestroyLinkLabel() {
  if (!m_pLinkLabel) return;
  if (m_pLinkLabel->GetSafeHwnd()) m_pLinkLabel->DestroyWindow();
  m_pLinkLabel.reset();
}

LRESULT CTickChildWnd::OnLinkClicked() {
  CStockKey* key = GetStockKey();
  if (!key) return 0;
  std::string id;
  key->GetID(id);
  IStockMgrHost* frameMgr = GetStockMgrHost();
  // Only the part of the id before the first bar is sent: "ABC|12" gives "ABC". Without a bar,
  // find returns npos and substr keeps the whole id.
  if (CVexaUSNamedPipeMgr* pipe = frameMgr ? frameMgr->GetNamedPipeMgr() : nullptr)
    pipe->ExecTick(id.substr(0, id.find('|')));
  return 0;
}

// ---- Sizes ----

int CTickChildWnd::CalcTextHeight(CDC* pDC, BOOL bDigit, BOOL bSmaller, BOOL bAddOne) {
  CTickModeData* mode = GetModeData();
  if (!mode) return -1;
  // Font 1 is the digit font and font 0 the text font; each is measured with a sample of its own
  // kind of characters.
  const int index = bDigit ? 1 : 0;
  CFontRef* font = bSmaller ? mode->GetSmallerFont(index) : mode->GetFont(index);
  if (!font) return -1;
  CSize size;
  font->GetTextExtent(size, pDC, bDigit ? "0000000000" : "國");
  return size.cy + (bAddOne ? 1 : 0);
}

int CTickChildWnd::CalcTextWidth(CDC* pDC, int nFontIndex, const std::string& text, BOOL bSmaller) {
  CTickModeData* mode = GetModeData();
  if (!mode) return 10;
  CFontRef* font = bSmaller ? mode->GetSmallerFont(nFontIndex) : mode->GetFont(nFontIndex);
  if (!font || text.empty()) return 0;
  CSize size;
  font->GetTextExtent(size, pDC, text);
  return size.cx;
}

void CTickChildWnd::DrawColorText(CDC* pDC, const std::string& text, int x, int y, const RECT& clip,
                                  CFont* pFont, COLORREF crText, COLORREF crBack, UINT nOptions) {
  if (!pFont || !pDC) return;
  CFont* old = pDC->SelectObject(pFont);
  {
    // The inner block ends both colour objects before the old font is selected again. ETO_CLIPPED
    // is always added, so text never leaves the clip rectangle; filling that rectangle with the
    // back colour takes ETO_OPAQUE in nOptions.
    CColorText textColor(pDC, crText);
    CColorBk backColor(pDC, crBack);
    pDC->ExtTextOut(x, y, nOptions | ETO_CLIPPED, &clip, text, nullptr);
  }
  pDC->SelectObject(old);
}

int CTickChildWnd::CalcPreferredHeight(CDC* pDC) {
  const int d = CalcTextHeight(pDC, TRUE, FALSE, TRUE);
  const int t = CalcTextHeight(pDC, FALSE, FALSE, TRUE);
  // A row that can hold either font takes the taller one, h; rows of digits alone use d.
  const int h = std::max(d, t);
  CStockKey* key = GetStockKey();
  if (!key) return 5;
  std::string text;
  int n = 5;
  // n is the V1 value of attribute 8, with 5 when it cannot be read. For symbol types 1 and 16 the
  // values -1, 0 and 1 select fixed layouts, and other values count digit rows.
  if (!key->GetExtAttrIntField(8, "V1", n)) n = 5;
  int value = 0;
  switch (key->GetSymbolType()) {
    case 1:
    case 16: {
      const int k = key->GetExchID() == 7 ? 2 : 1;
      const int flag7 = GetExtAttrV1(7, key, text);
      // The extra row e is dropped only when attribute 7 is present with a V1 of 1.
      const int e = (text.empty() || flag7 != 1) ? 1 : 0;
      const int b = key->GetSymbolType() == 1 ? 9 : 8;
      if (n == -1) {
        value = (k + b) * h;
      } else if (n == 0) {
        value = (k + b - 1) * h;
      } else if (n == 1) {
        std::string id;
        key->GetID(id);
        value = id != win::LoadStringText(IDS_TICK_ONE_ROW_SYMBOL) ? (k + b + 1) * h : (k + b) * h;
      } else {
        // For type 1 on an exchange other than 7, with n = 5, e = 1, d = 16 and h = 18, this is 5
        // * 16 + (1 + 9 + 1) * 18 = 278, and 283 with the final margin.
        value = n * d + (e + b + k) * h;
      }
      break;
    }
    case 2:
      value = 15 * h;
      break;
    case 3:
    case 4:
    case 11:
      value = 13 * h;
      break;
    case 6:
    case 9:
      // A V1 of 1 in attribute 15 means six full rows under the n digit rows; another value, or
      // none, means nine.
      value = GetExtAttrV1(15, key, text) == 1 ? n * d + 4 + 6 * h : n * d + 4 + 9 * h;
      break;
    case 7:
    case 10:
    case 14:
    case 19:
      value = 4 * h;
      break;
    case 8:
      value = 7 * h;
      break;
    case 12:
      // The half row is cut to whole pixels: h = 17 gives 229, not 229.5.
      value = static_cast<int>(h * 13.5);
      break;
    case 13:
      value = 9 * h + 4;
      break;
    case 15:
      value = key->GetSubType() == 1 ? 13 * h : 6 * h;
      break;
    case 17:
      value = 8 * h;
      break;
    case 18:
      value = 9 * h;
      break;
    case 26:
      value = 6 * h;
      break;
    case 27:
      value = 12 * h;
      break;
    default:
      value = 5 * h;
      break;
  }
  return value + 5;
}

// Without a symbol the base width of twelve text characters and two times of day is used.
int CTickChildWnd::CalcQuoteTextWidth(CDC* pDC) {
  const int a = CalcTextWidth(pDC, 0, "國", FALSE);
  const int t = CalcTextWidth(pDC, 1, "00:00:00", FALSE);
  const int base = 12 * a + 2 * t;
  CStockKey* key = GetStockKey();
  int result = base;
  if (key) {
    switch (key->GetSymbolType()) {
      case 1:
      case 6:
      case 9:
      case 12:
      case 13: {
        const int w1 = CalcTextWidth(pDC, 1, "(000000)", FALSE);
        const int w2 = CalcTextWidth(pDC, 1, "(0000.0)", FALSE);
        const int w = std::max(w1, w2);
        // The wider bracketed sample counts four times, but the result never falls below the base.
        // With a = 16, t = 56 and w = 60 the base is 304 and this gives 336, so 338 is returned.
        result = std::max(base, 6 * a + 4 * w);
        break;
      }
      case 2:
      case 11:
        result = 11 * a + 2 * t;
        break;
      default:
        break;
    }
  }
  return result + 2;
}

// The width is a number of text characters chosen by symbol type, plus 18 pixels: a character of
// 16 gives 418 for type 1 and 210 without a symbol.
int CTickChildWnd::CalcQuoteTableWidth(CDC* pDC) {
  const int a = CalcTextWidth(pDC, 0, "國", FALSE);
  CStockKey* key = GetStockKey();
  int factor = 12;
  if (key) {
    switch (key->GetSymbolType()) {
      case 1:
      case 6:
      case 9:
        factor = 25;
        break;
      case 2:
      case 13:
      case 15:
        factor = 21;
        break;
      case 3:
      case 4:
        factor = 19;
        break;
      case 11:
        factor = 16;
        break;
      case 12:
      case 17:
        factor = 18;
        break;
      default:
        break;
    }
  }
  return a * factor + 18;
}

// One text row and two rows in the smaller digit font: heights of 18 and 14 give 18 + 28 + 2 = 48.
int CTickChildWnd::CalcQuoteTitleHeight(CDC* pDC) {
  return CalcTextHeight(pDC, FALSE, FALSE, TRUE) + 2 * CalcTextHeight(pDC, TRUE, TRUE, TRUE) + 2;
}

// ---- Other helpers ----

BOOL CTickChildWnd::CreateChild(CWnd* pParent, int nIndex) {
  if (GetSafeHwnd()) return TRUE;
  // The control id is the index plus one, and IsDataAllowed later compares it with the pane's
  // subchart, so it must not be changed alone. The window starts with no size and has to be moved
  // into place.
  return Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0),
                pParent, static_cast<UINT>(nIndex + 1));
}

BOOL CTickChildWnd::IsDataAllowed() {
  CTickModeData* mode = GetModeData();
  if (!mode) return FALSE;
  // Only page type 1 ties the data to one slot; on other page types each child may show it.
  if (mode->GetPageType() != 1) return TRUE;
  ITickPaneHost* host = ParentHost();
  if (!host || !GetSafeHwnd()) return FALSE;
  // The control id of the pane's child is its class index; a window inside another child (the
  // pre-market window's list and chart) stands in that child's slot.
  CWnd* slot = this;
  for (CWnd* wnd = GetParent(); wnd && wnd != host->GetHostWnd(); wnd = wnd->GetParent())
    if (dynamic_cast<CTickChildWnd*>(wnd)) slot = wnd;
  return host->ResolveSubchart(mode->GetSubchart(), 1) == slot->GetDlgCtrlID() ? TRUE : FALSE;
}

// The text is left filled when the attribute exists but has no V1, so a caller can tell that case
// from a missing attribute, though both return -1. A stored value of -1 looks the same as a
// missing one.
int CTickChildWnd::GetExtAttrV1(int nAttr, CStockKey* pKey, std::string& text) {
  text.clear();
  if (!pKey) return -1;
  std::string id;
  pKey->GetID(id);
  if (!CStockKey::ReadExtAttrText(id, nAttr, text) || text.empty()) {
    text.clear();
    return -1;
  }
  std::string value;
  if (!CStockKey::ParseExtAttr(text, "V1", value) || value.empty()) return -1;
  // strtol stops at the first character that is no digit: "12a" gives 12, and text without a
  // leading number gives 0.
  return static_cast<int>(std::strtol(value.c_str(), nullptr, 10));
}

// Unlike the notice, this does not look at the trading status, so a closed TW market counts at any
// time of day.
BOOL CTickChildWnd::IsMarketClosed() {
  CStockKey* key = GetStockKey();
  if (!key) return FALSE;
  const int exchange = key->GetExchID();
  const int exchDate = key->GetField(FIELD_EXCH_MARKET);
  return CExchAuthUtil::IsEOD(exchange, exchDate) || CExchAuthUtil::IsTWClose(exchange, exchDate)
             ? TRUE
             : FALSE;
}

int CTickChildWnd::ForwardKeyToPane(int nVirtKey) {
  ITickPaneHost* host = FindPaneHost();
  return host ? host->HandleChildKey(nVirtKey) : 0;
}

// ---- Messages ----

int CTickChildWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CToolPaneBase::OnCreate(lpCreateStruct) == -1) return -1;
  // This is the only place that sets m_pScheme, so drawing code has to expect null before creation
  // or outside a main frame.
  m_pScheme = GetFrameColorTable();
  if (CTickModeData* mode = GetModeData()) {
    m_pTextFont.reset(mode->CreateFont(0));
    m_pDigitFont.reset(mode->CreateFont(1));
  }
  return 0;
}

void CTickChildWnd::OnPaint() {
  // CPaintDC also validates the update region; without it Windows would keep sending WM_PAINT,
  // even to a child whose three steps draw nothing.
  CPaintDC dc(this);
  OnPrePaint(&dc);
  OnDraw(&dc);
  OnPostPaint(&dc);
}

BOOL CTickChildWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  CTickModeData* mode = GetModeData();
  // Without settings, or on page type 6, the pane's style cursor and the drawing tools have no
  // say.
  if (!mode || mode->GetPageType() == 6) return CWnd::OnSetCursor(pWnd, nHitTest, message);
  HCURSOR cursor = nullptr;
  ITickPaneHost* host = FindPaneHost();
  // The style cursor goes before the tool pane's own choice; the arrow is set only when neither
  // has handled the message.
  if (host && host->GetStyleCursor(&cursor) && cursor) {
    ::SetCursor(cursor);
    return TRUE;
  }
  if (BOOL handled = CToolPaneBase::OnSetCursor(pWnd, nHitTest, message)) return handled;
  ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CTickChildWnd::OnMouseMove(UINT /*nFlags*/, CPoint /*point*/) {
  HCURSOR cursor = nullptr;
  ITickPaneHost* host = FindPaneHost();
  if (host && host->GetStyleCursor(&cursor) && cursor) ::SetCursor(cursor);
}

void CTickChildWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  // A child that is no drawing target bypasses the tool pane, so a click there cannot begin a
  // drawing. The default answer is FALSE, and a child opts in by overriding it.
  if (IsDrawToolTarget()) {
    CToolPaneBase::OnLButtonDown(nFlags, point);
    return;
  }
  CWnd::OnLButtonDown(nFlags, point);
}

BOOL CTickChildWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The label is created with this window as its parent, so its click message is taken here before
  // the tool pane sees it.
  if (message == CLinkLabel::kClickMessage) {
    *pResult = OnLinkClicked();
    return TRUE;
  }
  return CToolPaneBase::OnMessage(message, wParam, lParam, pResult);
}

void CTickChildWnd::MarkPageModifiedFrom(CWnd* pFrom) {
  for (CWnd* w = pFrom; w; w = w->GetParent()) {
    if (auto* view = DYNAMIC_DOWNCAST(CChildViewWnd, w)) {
      // The climb ends at the first view even if it has no document, so an outer page is never
      // marked in its place.
      if (CqoDoc* doc = view->GetDocument()) doc->SetPageModified(1, 1, 0);
      return;
    }
  }
}

void CTickChildWnd::RequestRepaint() {
  if (GetPageSplitInfo())
    NotifyPane(1);
  else if (GetSafeHwnd())
    InvalidateRect(nullptr, TRUE);
}

void CTickChildWnd::DrawNoticeText(CDC* pDC, const std::string& text) {
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, GetSchemeColor(GetScheme(), 20));
  CTickModeData* mode = GetModeData();
  CFontRef* font = mode ? mode->GetFont(0) : nullptr;
  // old stays null when there is no usable font, and the text is then drawn in the font already
  // selected.
  CFont* old = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(GetScheme(), 21));
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  // DT_VCENTER works only together with DT_SINGLELINE; a text too long for the width ends in an
  // ellipsis.
  pDC->DrawText(text, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
  if (old) pDC->SelectObject(old);
}
