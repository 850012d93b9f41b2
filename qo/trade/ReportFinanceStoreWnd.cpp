#include "qo/trade/ReportFinanceStoreWnd.h"

#include <algorithm>
#include <cstring>

#include "KELProxy/KELProxy.h"
#include "feed/Messages.h"
#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/Messages.h"
#include "qo/session/MsgSymbol.h"
#include "qo/trade/AuthMatchReportRec.h"
#include "qo/trade/ReportViewBase.h"
#include "qoStock/StockKey.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRow.h"
#include "win/Dc.h"
#include "win/Gdi.h"

namespace {

std::string FieldText(const char* pField, std::size_t nSize) {
  return std::string(pField, strnlen(pField, nSize));
}

void CopyStatus(MSGParamQuery& query, const CMsgStatus& status) {
  query.nResetCount = status.m_nResetCount;
  query.nLastIndex = status.m_nLastIndex;
  query.nCount = status.m_nCount;
}

}  // namespace

CAccountQueryWnd::CAccountQueryWnd(UINT nGridId) : m_nGridId(nGridId) {}

CAccountQueryWnd::~CAccountQueryWnd() {
  if (m_hReport) {
    KELCancel(m_hReport);
    KELRelease(m_hReport);
  }
  if (m_hMessage) {
    MVMCancel(m_hMessage);
    MVMRelease(m_hMessage);
  }
}

CReportViewBase* CAccountQueryWnd::GetParentView() const {
  return GetSafeHwnd() ? dynamic_cast<CReportViewBase*>(GetParent()) : nullptr;
}

CMainFrameHost* CAccountQueryWnd::GetMainFrame() const {
  if (!GetSafeHwnd()) return nullptr;
  return DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(const_cast<CAccountQueryWnd*>(this)));
}

// ---- Start, page and queries ----

void CAccountQueryWnd::BuildFontSetting() {
  CReportViewBase* pView = GetParentView();
  if (!pView) return;
  std::string text, digit;
  pView->GetReportFontFaces(text, digit);
  const int size = pView->GetReportFontSize();
  CReportFontSetting fonts(text, digit, text, digit, size, size, size, size);
  m_fonts.swap(fonts);
}

void CAccountQueryWnd::StartReport() {
  m_pool.Init(kPoolName);
  CReportViewBase* pView = GetParentView();
  if (!pView) return;
  BuildFontSetting();
  if (!BuildReportPage() || !pView->AddReportMessageRef(0)) return;
  StartReportQuery();
  // The day's fills at once, as a notice would ask them: no notice comes until the next fill.
  StartMessageQuery();
}

bool CAccountQueryWnd::StartMessageQuery() {
  CopyStatus(m_msgQuery, m_orders.GetMsgStatus(MSG_DATA_STOCK));
  if (m_bMsgPending) return true;
  m_bMsgPending = 1;
  return MVMQuery(&m_msgQuery, &m_hMessage) != 0;
}

bool CAccountQueryWnd::BuildReportPage() {
  CMainFrameHost* pFrame = GetMainFrame();
  if (!m_control.m_hWnd || !pFrame) return false;
  m_control.ResetContent();
  const int nKind = pFrame->GetSalesMenuKind();
  SetRecordKinds(GetPageRecordKinds(nKind));
  if (!LoadReportQuery() || !LoadReportAccount()) return false;
  m_pLayout = MakePageLayout(nKind);
  SendMessage(WM_SETREDRAW, 0, 0);
  m_control.SendMessage(WM_SETREDRAW, 0, 0);
  m_pLayout->SetupControl();
  m_pLayout->ApplyColors(m_pColors);
  m_control.Populate();
  m_control.ExpandAll();
  CRect client;
  GetClientRect(&client);
  LayoutAreas(client);
  m_control.FitColumns(TRUE, -1, 10);
  SendMessage(WM_SETREDRAW, 1, 0);
  m_control.SendMessage(WM_SETREDRAW, 1, 0);
  m_control.RedrawControl();
  Invalidate();
  return true;
}

void CAccountQueryWnd::FillReportQuery(KELParamQueryTDF& query, const std::string& name,
                                       const std::string& server, const std::string& account,
                                       const std::vector<std::string>& kinds) {
  KELSetText(query.szName, name);
  KELSetText(query.szServer, server);
  KELSetText(query.szAccount, account);
  std::string joined;
  for (const std::string& kind : kinds) joined += (joined.empty() ? "" : ",") + kind;
  KELSetText(query.szKinds, joined);
}

void CAccountQueryWnd::FillMessageQuery(MSGParamQuery& query, const std::string& server,
                                        const std::string& account) {
  KELSetText(query.szMsgID, server);
  KELSetText(query.szMsgKey, account);
}

bool CAccountQueryWnd::LoadReportQuery() {
  CReportViewBase* pView = GetParentView();
  std::string name, server, account, password;
  if (!pView || !pView->GetReportLoginInfo(name, server, account, password, 0)) return false;
  if (server.empty() || account.empty()) return false;
  FillReportQuery(m_query, name, server, account, m_recordKinds);
  return true;
}

bool CAccountQueryWnd::LoadReportAccount() {
  CReportViewBase* pView = GetParentView();
  std::string name, server, account, password;
  if (!pView || !pView->GetReportLoginInfo(name, server, account, password, 0)) return false;
  if (server.empty() || account.empty()) return false;
  FillMessageQuery(m_msgQuery, server, account);
  return true;
}

bool CAccountQueryWnd::StartReportQuery() {
  KELRelease(m_hReport);
  m_hReport = 0;
  return KELQueryTDF(&m_query, &m_hReport) != 0;
}

// ---- Areas ----

AccountQueryAreas CAccountQueryWnd::CalcAreas(const CRect& client, int nTextLine, int nTitleLine) {
  AccountQueryAreas areas;
  CRect rest = client;
  rest.DeflateRect(2, 2, 2, 2);
  const int m = nTextLine / 2;
  const int shrink = m / 2;
  bool bFull = false;
  // Takes nHeight from the top (or the bottom) of what is left.
  auto take = [&](CRect& area, int nHeight, bool bTop) {
    if (bFull) return;
    if (nHeight >= rest.Height()) {
      area = rest;
      rest.SetRect(rest.left, rest.bottom, rest.right, rest.bottom);
      bFull = true;
    } else if (bTop) {
      area.SetRect(rest.left, rest.top, rest.right, rest.top + nHeight);
      rest.top += nHeight;
    } else {
      area.SetRect(rest.left, rest.bottom - nHeight, rest.right, rest.bottom);
      rest.bottom -= nHeight;
    }
    area.top += shrink;
    area.bottom -= shrink;
  };
  take(areas.rcTitle, m + nTitleLine + 1, true);
  take(areas.rcCredit, m + 4 * (nTextLine + 1), true);
  take(areas.rcMatch, m + 2 * (nTextLine + 1), false);
  if (!bFull) areas.rcGrid = rest;
  return areas;
}

void CAccountQueryWnd::LayoutAreas(const CRect& client) {
  m_areas = CalcAreas(client, m_helper.GetTextLineHeight(this, m_fonts),
                      m_helper.GetTitleLineHeight(this, m_fonts));
  if (m_control.m_hWnd) m_control.MoveWindow(&m_areas.rcGrid, TRUE);
  Invalidate();
}

void CAccountQueryWnd::InvalidateAreas(bool bMatch) {
  InvalidateRect(&m_areas.rcTitle);
  InvalidateRect(&m_areas.rcCredit);
  if (bMatch) InvalidateRect(&m_areas.rcMatch);
}

void CAccountQueryWnd::ResetScroll() {
  m_nScrollCode = SB_BOTTOM;
  m_nScrollPos = -1;
  if (m_control.m_hWnd) m_control.SendMessage(WM_VSCROLL, SB_TOP, 0);
}

// ---- Clearing ----

bool CAccountQueryWnd::ClearFirst() {
  if (!GetSafeHwnd()) return false;
  m_orders.CleanMsgData();
  m_orders.CleanHeader();
  CleanReloadRecords();
  m_orders.CleanMsgStatus(MSG_DATA_STOCK);
  m_msgQuery.nLastIndex = 0;
  m_msgQuery.nCount = 0;
  m_query.nRefresh = 1;
  if (m_control.m_hWnd) {
    m_control.GetRecords()->RemoveAll();
    m_control.Populate();
  }
  ResetScroll();
  if (m_control.m_hWnd) m_control.RedrawControl();
  InvalidateAreas(true);
  UpdateWindow();
  return true;
}

void CAccountQueryWnd::ClearReport() {
  KELCancel(m_hReport);
  MVMCancel(m_hMessage);
  if (m_control.m_hWnd) m_control.ResetContent();
  m_pool.ClearPoolStockKey();
  m_orders.CleanMsgData();
  m_orders.CleanHeader();
  CleanReloadRecords();
  m_orders.CleanMsgStatus(MSG_DATA_STOCK);
  m_query = KELParamQueryTDF{};
  m_msgQuery = MSGParamQuery{};
  m_bMsgPending = 0;
  ResetScroll();
  CReportViewBase* pView = GetParentView();
  if (pView && !pView->RemoveReportMessageRef(0)) return;
  if (!GetSafeHwnd()) return;
  if (m_control.m_hWnd) m_control.RedrawControl();
  InvalidateAreas(true);
  UpdateWindow();
}

// ---- Window messages ----

int CAccountQueryWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_control.Create(kGridStyle, CRect(0, 0, 0, 0), this, m_nGridId)) return -1;
  if (CMainFrameHost* pFrame = GetMainFrame()) m_pColors->SetStyle(pFrame->GetMatchColorSet());
  return 0;
}

void CAccountQueryWnd::OnDestroy() {
  if (m_control.m_hWnd) m_control.ResetContent();
  if (CReportViewBase* pView = GetParentView()) pView->RemoveReportMessageRef(0);
  CWnd::OnDestroy();
}

void CAccountQueryWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CDC mem;
  CBitmap bitmap;
  if (!mem.CreateCompatibleDC(&dc) ||
      !bitmap.CreateCompatibleBitmap(&dc, std::max(1, client.Width()),
                                     std::max(1, client.Height())))
    return;
  CBitmap* pOld = mem.SelectObject(&bitmap);
  const COLORREF back = m_pColors->GetColor(2);
  mem.FillSolidRect(&client, back);
  if (m_control.m_hWnd)
    if (CXTPReportPaintManager* pPaint = m_control.GetPaintManager())
      pPaint->m_clrControlBack.SetStandardValue(back);

  CFont* pTitleFont = m_fonts.GetTitleTextFont();
  CFont* pOldFont = pTitleFont ? mem.SelectObject(pTitleFont) : nullptr;
  mem.SetBkMode(TRANSPARENT);
  mem.SetTextColor(m_pColors->GetColor(1));
  const std::string page = m_helper.FormatPageText(&m_control);
  CRect title = m_areas.rcTitle;
  title.right -= m_helper.GetTextWidth(this, page, pTitleFont);
  if (m_pLayout) mem.DrawText(m_pLayout->GetTitle(), &title, DT_SINGLELINE | DT_VCENTER);
  CRect right = m_areas.rcTitle;
  mem.DrawText(page, &right, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
  if (pOldFont) mem.SelectObject(pOldFont);

  m_helper.DrawCreditSummary(&mem, m_pLayout.get(), &m_creditBox, &m_orders, m_areas.rcCredit,
                             &m_query, &m_pool, m_pColors->GetColor(GetCreditTextColor()), m_fonts);
  m_helper.DrawMatchSummary(&mem, m_pLayout.get(), &m_matchBox, &m_orders, m_areas.rcMatch,
                            m_pColors, m_fonts);
  dc.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
  mem.SelectObject(pOld);
}

void CAccountQueryWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  SendMessage(WM_SETREDRAW, 0, 0);
  if (m_control.m_hWnd) m_control.SendMessage(WM_SETREDRAW, 0, 0);
  LayoutAreas(CRect(0, 0, cx, cy));
  if (m_control.m_hWnd) m_control.FitColumns(TRUE, -1, 10);
  SendMessage(WM_SETREDRAW, 1, 0);
  if (m_control.m_hWnd) {
    m_control.SendMessage(WM_SETREDRAW, 1, 0);
    m_control.RedrawControl();
  }
  Invalidate();
}

void CAccountQueryWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  SendReportScrollKey(&m_control, nChar);
  InvalidateRect(&m_areas.rcTitle);
  CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CAccountQueryWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  if (!m_control.m_hWnd) return;
  const bool bThumb = nSBCode == SB_THUMBPOSITION || nSBCode == SB_THUMBTRACK;
  m_control.SendMessage(
      WM_VSCROLL, MAKEWPARAM(static_cast<WORD>(nSBCode), bThumb ? static_cast<WORD>(nPos) : 0), 0);
}

BOOL CAccountQueryWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* pHeader = reinterpret_cast<NMHDR*>(lParam);
  if (!pHeader || pHeader->idFrom != m_nGridId) return CWnd::OnNotify(wParam, lParam, pResult);
  auto* pItem = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam);
  if (pHeader->code == XTP_NM_REPORT_HEADER_RCLICK || pHeader->code == NM_RCLICK) {
    LRESULT result = 0;
    m_helper.ShowColumnMenu(pItem, &result, &m_control, {});
    if (result != 0 && m_pLayout) m_pLayout->SaveLayout();
    if (pResult) *pResult = 0;
    return TRUE;
  }
  if (pHeader->code == XTP_NM_REPORT_HYPERLINK) {
    if (pItem->pRow && pItem->nHyperlink >= 0) {
      auto* pRec = dynamic_cast<CAuthMatchReportRec*>(pItem->pRow->GetRecord());
      CStockKey* pKey = pRec ? pRec->GetStockKey() : nullptr;
      std::string id;
      if (pKey) pKey->GetID(id);
      if (!id.empty())
        if (CWnd* pView = GetParent())
          pView->SendMessage(QOM_SYMBOL_TEXT, reinterpret_cast<WPARAM>(id.c_str()), 0);
    }
    if (pResult) *pResult = 0;
    return TRUE;
  }
  return CWnd::OnNotify(wParam, lParam, pResult);
}

BOOL CAccountQueryWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  if (nID >= CReportViewBase::kFontLarger && nID <= CReportViewBase::kFontDefault) {
    OnFontChanged();
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

BOOL CAccountQueryWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_MV_NOTIFY:
      *pResult = OnQuoteNotice(wParam, lParam);
      return TRUE;
    case QOM_KEL_NOTIFY:
      *pResult = OnReportAnswer(wParam, lParam);
      return TRUE;
    case NXM_NOTIFY_MESSAGE:
      *pResult = OnMessageNotice(wParam, lParam);
      return TRUE;
    case QOM_MSGSVC_NOTIFY:
      *pResult = OnMessageAnswer(wParam, lParam);
      return TRUE;
    case QOM_RELOAD_DATA:
      *pResult = OnReload();
      return TRUE;
    case QOM_REPORT_SCROLLED:
      *pResult = OnGridScrolled();
      return TRUE;
    case QOM_MATCH_COLORS:
      *pResult = OnColorsChanged();
      return TRUE;
    default:
      break;
  }
  return CWnd::OnMessage(message, wParam, lParam, pResult);
}

// ---- Notices and answers ----

LRESULT CAccountQueryWnd::OnQuoteNotice(WPARAM wParam, LPARAM lParam) {
  const char* pSymbol = reinterpret_cast<const char*>(lParam);
  if (wParam < 3 || wParam > 6 || !pSymbol) return 0;
  CStockKey* pKey = m_pool.GetPoolStockKey(pSymbol);
  if (!pKey || !pKey->OnMVSDataNotify(static_cast<int>(wParam), pSymbol)) return 0;
  pKey->UpdateQuote();
  if (m_pLayout && m_pLayout->HasSymbol(&m_orders, &m_pool, pKey)) {
    m_pLayout->UpdateSymbol(&m_orders, &m_pool, pKey, m_pColors);
    m_helper.UpdateCreditRatio(&m_orders, &m_pool);
  }
  return 1;
}

bool CAccountQueryWnd::ReadBlockRecords(IKELTDFBlock* pBlock, std::vector<char>& buffer) {
  const std::size_t length =
      static_cast<std::size_t>(pBlock->GetRecordSize()) * pBlock->GetRecordCount();
  buffer.assign(length, 0);
  return length > 0 && pBlock->ReadRecords(buffer.data(), static_cast<int>(length));
}

LRESULT CAccountQueryWnd::OnReportAnswer(WPARAM wParam, LPARAM lParam) {
  if (wParam != 0 || m_hReport == 0 || static_cast<DWORD>(lParam) != m_hReport) return 0;
  IKELTDF* pAnswer = nullptr;
  KELGetInterfaceQueryTDF(m_hReport, &pAnswer);
  if (!pAnswer || pAnswer->GetStatus() != KEL_STATUS_SYNC_OK) {
    CReportViewBase* pView = GetParentView();
    if (pAnswer && pView) pView->ShowReportError(0, pAnswer->GetStatus());
    KELRelease(m_hReport);
    m_hReport = 0;
    return 0;
  }
  m_orders.CleanHeader();
  CleanAnswerRecords();
  const int nBlocks = pAnswer->GetBlockCount();
  for (std::size_t i = 0; i < m_recordKinds.size() && static_cast<int>(i) < nBlocks; ++i) {
    const std::string& kind = m_recordKinds[i];
    IKELTDFBlock* pBlock = nullptr;
    if (!pAnswer->GetBlock(kind.c_str(), &pBlock) || !pBlock) continue;
    if (ReadRecordBlock(kind, pBlock)) continue;
    const int code = GetTDFHeaderKind(kind);
    if (pBlock->GetHeaderLength() > 0) {
      std::vector<char> header(pBlock->GetHeaderLength(), 0);
      if (pBlock->ReadHeader(header.data(), static_cast<int>(header.size())) && code != 0)
        m_orders.SetHeaderTDF(header.data(), code, static_cast<int>(header.size()));
    }
    std::vector<char> records;
    if (ReadBlockRecords(pBlock, records) && code != 0)
      m_orders.SetHeaderTDF(records.data(), code, static_cast<int>(records.size()));
  }
  KELRelease(m_hReport);
  m_hReport = 0;
  if (m_pLayout)
    m_pLayout->Refresh(&m_orders, &m_pool, m_pColors, m_nScrollCode, m_nScrollPos, true);
  m_helper.UpdateCreditRatio(&m_orders, &m_pool);
  InvalidateAreas(false);
  return 1;
}

LRESULT CAccountQueryWnd::OnMessageNotice(WPARAM wParam, LPARAM lParam) {
  const auto* pSymbol = reinterpret_cast<const CMsgSymbol*>(lParam);
  if (!pSymbol || pSymbol->m_strMsgID != FieldText(m_msgQuery.szMsgID, sizeof m_msgQuery.szMsgID) ||
      pSymbol->m_strMsgKey != FieldText(m_msgQuery.szMsgKey, sizeof m_msgQuery.szMsgKey))
    return 0;
  if (wParam == 1 || wParam == 4) {
    SendMessage(QOM_RELOAD_DATA, 0, 0);
    return 1;
  }
  if (wParam != 2 && wParam != 3) return 0;
  return StartMessageQuery() ? 1 : 0;
}

LRESULT CAccountQueryWnd::OnMessageAnswer(WPARAM wParam, LPARAM lParam) {
  if (wParam != 0 || m_hMessage == 0 || static_cast<DWORD>(lParam) != m_hMessage) return 0;
  IMSGData* pData = nullptr;
  if (!MVMGetInterfaceQuery(m_hMessage, &pData) || !pData || pData->GetStatus() != 0) {
    MVMRelease(m_hMessage);
    m_hMessage = 0;
    return 0;
  }
  if (pData->GetFullSetFlag() == '1') {
    m_orders.CleanMsgData();
    m_orders.CleanMsgStatus(MSG_DATA_STOCK);
  }
  if (const MSG_STATUS_REC* pStatus = pData->GetStatusRecord())
    m_orders.SetMsgStatus(CMsgStatus(pStatus->nResetCount, pStatus->nLastIndex, pData->GetCount()),
                          MSG_DATA_STOCK);
  m_orders.SetMsgData(pData);
  MVMRelease(m_hMessage);
  m_hMessage = 0;
  if (RefreshOnMessageAnswer() && m_pLayout)
    m_pLayout->Refresh(&m_orders, &m_pool, m_pColors, m_nScrollCode, m_nScrollPos, true);
  m_bMsgPending = 0;
  InvalidateRect(&m_areas.rcMatch);
  return 1;
}

LRESULT CAccountQueryWnd::OnReload() {
  if (!ClearFirst()) return 0;
  KELCancel(m_hReport);
  m_hReport = 0;
  m_query.nRefresh = 1;
  if (!KELQueryTDF(&m_query, &m_hReport)) return 0;
  MVMCancel(m_hMessage);
  m_hMessage = 0;
  MVMsgClearBuffer(FieldText(m_msgQuery.szMsgID, sizeof m_msgQuery.szMsgID).c_str(),
                   FieldText(m_msgQuery.szMsgKey, sizeof m_msgQuery.szMsgKey).c_str());
  CopyStatus(m_msgQuery, m_orders.GetMsgStatus(MSG_DATA_STOCK));
  return MVMQuery(&m_msgQuery, &m_hMessage) ? 1 : 0;
}

LRESULT CAccountQueryWnd::OnGridScrolled() {
  if (m_control.m_hWnd) {
    int nPos = 0, nPage = 0, nMax = 0;
    m_control.GetVScrollInfo(nPos, nPage, nMax);
    if (nPage != 0) {
      if (nMax / nPage == (nPos + nPage - 1) / nPage) {
        m_nScrollCode = SB_BOTTOM;
        m_nScrollPos = -1;
      } else {
        m_nScrollCode = SB_THUMBPOSITION;
        m_nScrollPos = static_cast<int16_t>(nPos);
      }
    }
  }
  InvalidateRect(&m_areas.rcTitle);
  return m_pLayout && m_pLayout->UpdateAllQuotes(&m_orders, &m_pool, m_pColors) ? 1 : 0;
}

LRESULT CAccountQueryWnd::OnColorsChanged() {
  CMainFrameHost* pFrame = GetMainFrame();
  if (!pFrame) return 1;
  m_pColors->SetStyle(pFrame->GetMatchColorSet());
  if (m_pLayout) m_pLayout->ApplyColors(m_pColors);
  m_helper.ApplyColorTable(&m_control, *m_pColors);
  if (m_control.m_hWnd) {
    if (CXTPReportPaintManager* pPaint = m_control.GetPaintManager())
      pPaint->m_clrControlBack.SetStandardValue(m_pColors->GetColor(2));
    m_control.RedrawControl();
  }
  Invalidate();
  return 1;
}

void CAccountQueryWnd::OnFontChanged() {
  if (!m_control.m_hWnd) return;
  BuildFontSetting();
  CXTPReportPaintManager* pPaint = m_control.GetPaintManager();
  CFont* pFont = m_fonts.GetTextFont();
  if (!pPaint || !pFont) return;
  LOGFONT lf{};
  pFont->GetLogFont(&lf);
  pPaint->SetCaptionFont(lf);
  pPaint->SetTextFont(lf);
  CRect client;
  GetClientRect(&client);
  PostMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
}
