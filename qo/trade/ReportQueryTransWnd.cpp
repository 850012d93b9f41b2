#include "qo/trade/ReportQueryTransWnd.h"

#include <algorithm>
#include <cstring>

#include "KELProxy/KELProxy.h"
#include "feed/Messages.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/Messages.h"
#include "qo/document/ColorScheme.h"
#include "qo/session/MsgSymbol.h"
#include "qo/trade/ReportViews.h"
#include "qoUtil/StrUtil.h"
#include "win/Dc.h"
#include "win/TextUtil.h"

namespace {

constexpr int kTitleSpaces = 8;
constexpr UINT kColorText = 1;
constexpr UINT kColorBack = 2;
constexpr UINT kColorAccount = 169;

// The area of height h taken from the top of what is left, shrunk by nInset at both ends; when
// it does not fit, it takes all that is left.
CRect TakeTop(CRect& left, int h, int nInset) {
  CRect area = left;
  if (h >= left.Height()) {
    left.top = left.bottom;
  } else {
    area.bottom = area.top + h;
    left.top = area.bottom;
  }
  area.DeflateRect(0, nInset);
  return area;
}

}  // namespace

CReportQueryTransWnd::CReportQueryTransWnd() = default;

CReportQueryTransWnd::~CReportQueryTransWnd() {
  KELCancel(m_hQuery);
  KELRelease(m_hQuery);
}

CReportViewBase* CReportQueryTransWnd::GetReportView() {
  return DYNAMIC_DOWNCAST(CReportViewBase, GetParent());
}

// ---- Rules ----

std::string CReportQueryTransWnd::RecordText(const char* pData, size_t nLength) {
  if (!pData) return std::string();
  const char* end = static_cast<const char*>(std::memchr(pData, 0, nLength));
  return win::TrimRight(std::string_view(pData, end ? static_cast<size_t>(end - pData) : nLength));
}

BOOL CReportQueryTransWnd::ReadyToken(const std::string& text, KELParamAsyncTDFReady* pToken) {
  if (!pToken || text.compare(0, 2, "12") != 0) return FALSE;
  std::memset(pToken, 0, sizeof *pToken);
  KELSetText(pToken->szToken, text.substr(2));
  return TRUE;
}

int CReportQueryTransWnd::TitleSpaceCount(int nAreaWidth, int nTitleWidth, int nNoteWidth,
                                          int nSpaceWidth) {
  if (nSpaceWidth <= 0) return 0;
  if (nTitleWidth + nNoteWidth + kTitleSpaces * nSpaceWidth <= nAreaWidth) return kTitleSpaces;
  const int room = nAreaWidth - nTitleWidth - nNoteWidth;
  return room < 1 ? 0 : room / nSpaceWidth;
}

// ---- Creation ----

BOOL CReportQueryTransWnd::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(0, nullptr, nullptr, nullptr);
  return CReportColorWnd::PreCreateWindow(cs);
}

int CReportQueryTransWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CReportColorWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_html.Create(this, kHtmlId, m_rcControl)) return -1;
  return 0;
}

void CReportQueryTransWnd::OnDestroy() {
  // A fresh page before the control goes: the engine must not be torn down on a loaded page.
  if (m_html.GetSafeHwnd()) m_html.ClearContent();
  if (CReportViewBase* view = GetReportView()) view->RemoveReportMessageRef(kMessageServer);
  CReportColorWnd::OnDestroy();
}

// ---- Start and queries ----

void CReportQueryTransWnd::BuildFontSetting(CReportViewBase* pView) {
  std::string text, digit;
  pView->GetReportFontFaces(text, digit);
  const int size = pView->GetReportFontSize();
  CReportFontSetting fonts(text, digit, text, digit, size, size, size, size);
  m_fonts.swap(fonts);
}

void CReportQueryTransWnd::StartReport() {
  CReportViewBase* view = GetReportView();
  if (!view) return;
  BuildFontSetting(view);
  if (!BuildReportPage()) return;
  if (!view->AddReportMessageRef(kMessageServer) || !StartReportQuery()) return;
  m_html.ShowText();
  m_html.ClearContent();
}

BOOL CReportQueryTransWnd::StartReportQuery() {
  KELRelease(m_hQuery);
  m_hQuery = 0;
  if (!KELAsyncQueryTDF(&m_query, &m_hQuery)) {
    QoLog().Write(QOLOG_ERROR, "KELAsyncQueryTDF Fail! \n");
    return FALSE;
  }
  QoLog().Write(QOLOG_TRACE, "KELAsyncQueryTDF %s handle=%u\n", m_query.szKinds,
                static_cast<unsigned>(m_hQuery));
  return TRUE;
}

void CReportQueryTransWnd::ApplyScrollBarColors() {
  if (CColorScheme* scheme = GetFrameColorTable(this)) m_html.SetScrollBarColor(scheme->GetStyle());
}

BOOL CReportQueryTransWnd::BuildReportPage() {
  if (!m_html.GetSafeHwnd()) return FALSE;
  FollowFrameReportStyle();
  ApplyScrollBarColors();
  m_html.ClearContent();
  m_kinds = {kRecordKind};

  CReportViewBase* view = GetReportView();
  if (!view) return FALSE;
  std::string name, server, account, password;
  if (!view->GetReportLoginInfo(name, server, account, password, 0)) return FALSE;
  password.clear();
  if (name.empty() || server.empty() || account.empty()) return FALSE;
  KELSetText(m_query.szName, name);
  KELSetText(m_query.szServer, server);
  KELSetText(m_query.szAccount, account);
  std::string kinds;
  for (const std::string& kind : m_kinds) kinds += (kinds.empty() ? "" : ",") + kind;
  KELSetText(m_query.szKinds, kinds);

  if (!DYNAMIC_DOWNCAST(CReportTransQuery, view)) return FALSE;
  if (!view->GetReportLoginInfo(name, server, account, password, kMessageServer)) return FALSE;
  password.clear();
  if (server.empty() || account.empty()) return FALSE;
  KELSetText(m_notice.szMsgID, server);
  KELSetText(m_notice.szMsgKey, account);

  CRect client;
  GetClientRect(&client);
  LayoutAreas(client);
  return TRUE;
}

void CReportQueryTransWnd::ClearReport() {
  KELCancel(m_hQuery);
  m_html.ClearContent();
  std::memset(&m_query, 0, sizeof m_query);
  std::memset(&m_notice, 0, sizeof m_notice);
  m_bFlag = 0;
  CReportViewBase* view = GetReportView();
  if (!view || !view->RemoveReportMessageRef(kMessageServer)) return;
  RedrawAreas();
}

void CReportQueryTransWnd::RedrawAreas() {
  if (m_html.GetSafeHwnd()) m_html.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  if (!GetSafeHwnd()) return;
  InvalidateRect(&m_rcTitle);
  InvalidateRect(&m_rcAccount);
  UpdateWindow();
}

// ---- Layout and painting ----

void CReportQueryTransWnd::LayoutAreas(const CRect& client) {
  CRect left = client;
  left.DeflateRect(2, 2);
  const int h = m_helper.GetTextLineHeight(this, m_fonts);
  const int m = h / 2;
  m_rcTitle = TakeTop(left, m + m_helper.GetTitleLineHeight(this, m_fonts) + 1, m / 2);
  m_rcAccount = TakeTop(left, m + h + 1, m / 2);
  m_rcControl = left;
  if (m_html.GetSafeHwnd())
    m_html.MoveWindow(m_rcControl.left, m_rcControl.top, m_rcControl.Width(), m_rcControl.Height(),
                      TRUE);
  Invalidate();
}

void CReportQueryTransWnd::OnSize(UINT nType, int cx, int cy) {
  CReportColorWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  LayoutAreas(CRect(0, 0, cx, cy));
}

void CReportQueryTransWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  CDC mem;
  CBitmap bitmap;
  if (!mem.CreateCompatibleDC(&dc) ||
      !bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height()))
    return;
  CBitmap* oldBitmap = mem.SelectObject(&bitmap);
  const CReportColorTable& colors = *m_pColorTable;
  mem.FillSolidRect(&client, colors.GetColor(kColorBack));
  mem.SetBkMode(TRANSPARENT);

  // Title line: the title, a run of spaces, the note.
  CFont* titleFont = m_fonts.GetTitleTextFont();
  CFont* oldFont = titleFont ? mem.SelectObject(titleFont) : nullptr;
  const std::string title = CStrUtil::LoadResourceString(kTitleText);
  const std::string note = CStrUtil::LoadResourceString(kTitleNote);
  const int spaces = TitleSpaceCount(
      m_rcTitle.Width(), m_helper.GetTextWidth(this, title, titleFont),
      m_helper.GetTextWidth(this, note, titleFont), m_helper.GetTextWidth(this, " ", titleFont));
  const std::string line = title + std::string(spaces, ' ') + note;
  mem.SetTextColor(colors.GetColor(kColorText));
  CRect rcTitle = m_rcTitle;
  mem.DrawText(line, &rcTitle, DT_SINGLELINE | DT_VCENTER);
  if (oldFont) mem.SelectObject(oldFont);

  // Account line: one cell of the report login's server and account.
  m_accountBox.SetShape(1, 1, 1);
  const std::vector<std::string> texts = {std::string(m_query.szServer) + " - " +
                                          std::string(m_query.szAccount)};
  const std::vector<COLORREF> cellColors = {colors.GetColor(kColorAccount)};
  m_accountBox.SetTexts(texts, nullptr, &cellColors);
  m_accountBox.Draw(m_rcAccount.left, m_rcAccount.top, m_rcAccount.right, m_rcAccount.bottom, &mem,
                    m_fonts.GetTextFont(), m_fonts.GetDigitFont(), kReportAccountCaption);

  dc.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
  mem.SelectObject(oldBitmap);
}

// ---- Input ----

void CReportQueryTransWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // Home and End leave the page where it is.
  SendReportScrollKey(&m_html, nChar, false);
  CReportColorWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CReportQueryTransWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (!m_html.GetSafeHwnd()) return;
  WPARAM wParam = nSBCode;
  if (nSBCode == SB_THUMBPOSITION || nSBCode == SB_THUMBTRACK) wParam = MAKEWPARAM(nSBCode, nPos);
  // The scroll bar comes as the window the message named.
  const HWND hBar = pScrollBar ? reinterpret_cast<CWnd*>(pScrollBar)->GetSafeHwnd() : nullptr;
  m_html.SendMessage(WM_VSCROLL, wParam, reinterpret_cast<LPARAM>(hBar));
}

BOOL CReportQueryTransWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id < CReportViewBase::kFontLarger || id > CReportViewBase::kFontDefault)
    return CReportColorWnd::OnCommand(wParam, lParam);
  if (!m_html.GetSafeHwnd()) return TRUE;
  if (CReportViewBase* view = GetReportView()) BuildFontSetting(view);
  m_html.ShowText();
  CRect client;
  GetClientRect(&client);
  PostMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
  return TRUE;
}

// ---- Notices ----

void CReportQueryTransWnd::OnReportStyleChanged() {
  ApplyScrollBarColors();
  m_html.ShowText();
  if (m_html.GetSafeHwnd()) m_html.Invalidate();
  Invalidate();
}

LRESULT CReportQueryTransWnd::OnQueryAnswer(WPARAM wParam, LPARAM lParam) {
  if (wParam != 0 || static_cast<DWORD>(lParam) != m_hQuery || !m_hQuery) return 0;
  IKELTDF* answer = nullptr;
  if (!KELGetInterfaceAsyncQueryTDF(m_hQuery, &answer) || !answer ||
      answer->GetStatus() != KEL_STATUS_ASYNC_OK) {
    CReportViewBase* view = GetReportView();
    if (view && answer) view->ShowReportError(0, answer->GetStatus());
    KELRelease(m_hQuery);
    m_hQuery = 0;
    return 0;
  }
  IKELTDFBlock* block = nullptr;
  if (answer->GetBlock(m_kinds.empty() ? kRecordKind : m_kinds.front().c_str(), &block) && block) {
    const size_t length = static_cast<size_t>(block->GetRecordCount()) * block->GetRecordSize();
    if (length > 0) {
      std::vector<char> buffer(length, 0);
      if (block->ReadRecords(buffer.data(), static_cast<int>(length))) {
        m_html.SetText(RecordText(buffer.data(), length));
        m_html.ShowText();
      }
    }
  }
  KELRelease(m_hQuery);
  m_hQuery = 0;
  return 1;
}

LRESULT CReportQueryTransWnd::OnReportNotice(WPARAM wParam, LPARAM lParam) {
  const auto* symbol = reinterpret_cast<const CMsgSymbol*>(lParam);
  if (!symbol || symbol->m_strMsgID != m_notice.szMsgID ||
      symbol->m_strMsgKey != std::string(m_notice.szMsgKey, strnlen(m_notice.szMsgKey, 16)))
    return 0;
  switch (wParam) {
    case 1:
    case 4:
      SendMessage(QOM_RELOAD_DATA, 0, 0);
      return 1;
    case 2:
    case 3: {
      KELParamAsyncTDFReady token{};
      if (symbol->m_arrRecords.empty() || !ReadyToken(symbol->m_arrRecords.back(), &token))
        return 0;
      return KELAsyncTDFReady(&token) ? 1 : 0;
    }
    default:
      return 0;
  }
}

LRESULT CReportQueryTransWnd::OnRequery() {
  if (!m_html.GetSafeHwnd()) return 0;
  m_notice.nLastIndex = 0;
  m_notice.nCount = 0;
  m_query.nRefresh = 1;
  m_html.ClearContent();
  RedrawAreas();
  m_html.ClearContent();
  // The cancelled request is released too, so that the service does not keep it.
  KELCancel(m_hQuery);
  KELRelease(m_hQuery);
  m_hQuery = 0;
  return KELAsyncQueryTDF(&m_query, &m_hQuery);
}

BOOL CReportQueryTransWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case QOM_KEL_NOTIFY:
      *pResult = OnQueryAnswer(wParam, lParam);
      return TRUE;
    case NXM_NOTIFY_MESSAGE:
      *pResult = OnReportNotice(wParam, lParam);
      return TRUE;
    case QOM_RELOAD_DATA:
      *pResult = OnRequery();
      return TRUE;
    default:
      break;
  }
  return CReportColorWnd::OnMessage(message, wParam, lParam, pResult);
}
