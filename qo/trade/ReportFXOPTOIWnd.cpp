#include "qo/trade/ReportFXOPTOIWnd.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "feed/Messages.h"
#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/Messages.h"
#include "qo/session/MsgSymbol.h"
#include "qo/trade/FXOPTOILayouts.h"
#include "qo/trade/ReportViewBase.h"
#include "qoStock/StockKey.h"
#include "qoTrade/OrderUtil.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

namespace {

constexpr int kMarginCaptionKind0 = 50200;
constexpr int kMarginCaption = 50190;
constexpr int kAccountColor = 169;

template <std::size_t N>
void CopyReportField(char (&field)[N], const std::string& text, std::size_t nMax) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min({text.size(), nMax, N - 1}));
}

std::string ReportFieldText(const char* field, std::size_t n) {
  return std::string(field, strnlen(field, n));
}

std::string FXAmount(double d) {
  char text[64];
  std::snprintf(text, sizeof text, "%.0f", d);
  return COrderUtil::ConvertNumber(std::string(text), -1);
}

std::string FXPercent(double d) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f%s", d, "%");
  return COrderUtil::ConvertNumber(std::string(text), -1);
}

// The block's header, then its records, to the model as the header kind of the block's name.
void TakeHeaderBlock(COrderHelper& orders, IKELTDFBlock* pBlock) {
  const int nCode = GetTDFHeaderKind(pBlock->GetKindName() ? pBlock->GetKindName() : "");
  const int nHeader = pBlock->GetHeaderLength();
  if (nHeader > 0) {
    std::vector<char> buffer(static_cast<std::size_t>(nHeader), 0);
    if (pBlock->ReadHeader(buffer.data(), nHeader) && nCode != 0)
      orders.SetHeaderTDF(buffer.data(), nCode, nHeader);
  }
  const long long nBytes = static_cast<long long>(pBlock->GetRecordCount()) * pBlock->GetRecordSize();
  if (nBytes > 0 && nBytes < (1LL << 30)) {
    std::vector<char> buffer(static_cast<std::size_t>(nBytes), 0);
    if (pBlock->ReadRecords(buffer.data(), static_cast<int>(nBytes)) && nCode != 0)
      orders.SetHeaderTDF(buffer.data(), nCode, static_cast<int>(nBytes));
  }
}

// The block's records for a page list of the model.
template <class Rec, class Fn>
void TakeRecords(IKELTDFBlock* pBlock, Fn&& take) {
  const long long nBytes = static_cast<long long>(pBlock->GetRecordCount()) * pBlock->GetRecordSize();
  if (nBytes <= 0 || nBytes >= (1LL << 30)) return;
  std::vector<char> buffer(static_cast<std::size_t>(nBytes), 0);
  if (!pBlock->ReadRecords(buffer.data(), static_cast<int>(nBytes))) return;
  take(reinterpret_cast<const Rec*>(buffer.data()), static_cast<int>(pBlock->GetRecordCount()),
       static_cast<int>(pBlock->GetRecordSize()));
}

}  // namespace

IMPLEMENT_DYNCREATE(CReportFXOPTOIWnd, CWnd)

CReportFXOPTOIWnd::CReportFXOPTOIWnd()
    : m_pLayout(std::make_shared<CFXOPTOICollectLayout>(m_grid, m_fonts)) {}

CReportFXOPTOIWnd::~CReportFXOPTOIWnd() = default;

CMainFrameHost* CReportFXOPTOIWnd::GetFrame() {
  return DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
}

CReportViewBase* CReportFXOPTOIWnd::GetParentView() {
  return m_hWnd ? dynamic_cast<CReportViewBase*>(GetParent()) : nullptr;
}

// ---- Start and pages ----

void CReportFXOPTOIWnd::BuildFontSetting() {
  CReportViewBase* pView = GetParentView();
  if (!pView) return;
  std::string text, digit;
  pView->GetReportFontFaces(text, digit);
  const int nSize = pView->GetReportFontSize();
  CReportFontSetting fonts(text, digit, text, digit, nSize, nSize, nSize, nSize);
  m_fonts.swap(fonts);
}

void CReportFXOPTOIWnd::StartReport() {
  m_pool.Init(std::string());
  CReportViewBase* pView = GetParentView();
  if (!pView) return;
  BuildFontSetting();
  if (BuildReportPage() && pView->AddReportMessageRef(3)) StartQueries();
}

bool CReportFXOPTOIWnd::SelectPage(CMainFrameHost* pFrame) {
  if (pFrame->GetSalesMenuKind() == 1 && (pFrame->GetFXOIPage() == 0 || pFrame->GetFXOIPage() == 2))
    pFrame->SetFXOIPage(1);
  switch (pFrame->GetFXOIPage()) {
    case 0:
      SetQueryKinds({"Q011", "Q030"});
      break;
    case 1:
      SetQueryKinds({"Q011", "Q050"});
      break;
    case 2:
      SetQueryKinds({"Q011", "Q020"});
      break;
    default:
      return false;
  }
  return true;
}

bool CReportFXOPTOIWnd2::SelectPage(CMainFrameHost* pFrame) {
  switch (pFrame->GetFXOIPage()) {
    case 0:
      SetQueryKinds({"Q011", "Q030"});
      return true;
    case 1:
      SetQueryKinds({"Q011", "Q050"});
      return true;
    default:
      return false;
  }
}

bool CReportFXOPTOIWnd::BuildReportPage() {
  CMainFrameHost* pFrame = GetFrame();
  if (!m_grid.m_hWnd || !pFrame) return false;
  m_grid.ResetContent();
  if (!SelectPage(pFrame)) return false;
  if (!FillQueryParams() || !LoadReportAccount()) return false;
  const int nPage = pFrame->GetFXOIPage();
  if (HasLink()) {
    if (nPage == 0)
      m_pLayout = std::make_shared<CFXOPTOICollectLayout>(m_grid, m_fonts);
    else if (nPage == 1)
      m_pLayout = std::make_shared<CFXOPTOIClassificationLayout>(m_grid, m_fonts);
    else
      m_pLayout = std::make_shared<CFXOPTOffsetLayout>(m_grid, m_fonts);
  } else {
    if (nPage == 0)
      m_pLayout = std::make_shared<CFXOPTOIRealTimeLayout>(m_grid, m_fonts);
    else
      m_pLayout = std::make_shared<CFXOPTOIClassificationLayout>(m_grid, m_fonts, true);
  }
  SetRedraw(FALSE);
  m_grid.SetRedraw(FALSE);
  m_pLayout->SetupControl();
  m_pLayout->ApplyColors(m_pColorTable);
  m_grid.Populate();
  CRect client;
  GetClientRect(&client);
  LayoutAreas(client);
  m_grid.FitColumns(TRUE, std::pair<int, int>(-1, 10));
  SetRedraw(TRUE);
  m_grid.SetRedraw(TRUE);
  m_grid.RedrawControl();
  Invalidate();
  return true;
}

bool CReportFXOPTOIWnd::FillQueryParams() {
  CReportViewBase* pView = GetParentView();
  std::string name, server, account, password;
  if (!pView || !pView->GetReportLoginInfo(name, server, account, password, 0)) return false;
  for (KELParamQueryTDF* pQuery : {&m_headerQuery, &m_pageQuery}) {
    CopyReportField(pQuery->szName, name, 10);
    CopyReportField(pQuery->szServer, server, 10);
    CopyReportField(pQuery->szAccount, account, 10);
  }
  CopyReportField(m_headerQuery.szKinds, m_kinds.size() > 0 ? m_kinds[0] : std::string(), 50);
  CopyReportField(m_pageQuery.szKinds, m_kinds.size() > 1 ? m_kinds[1] : std::string(), 50);
  return true;
}

bool CReportFXOPTOIWnd::LoadReportAccount() {
  CReportViewBase* pView = GetParentView();
  std::string name, server, account, password;
  if (!pView || !pView->GetReportLoginInfo(name, server, account, password, 3)) return false;
  CopyReportField(m_noticeKey.szMsgID, server, 8);
  CopyReportField(m_noticeKey.szMsgKey, account, 16);
  return true;
}

bool CReportFXOPTOIWnd::StartQueries() {
  if (m_helper.IsFutureFinShown(this)) {
    KELRelease(m_hHeader);
    m_hHeader = 0;
    if (!KELAsyncQueryTDF(&m_headerQuery, &m_hHeader)) return false;
  }
  KELRelease(m_hPage);
  m_hPage = 0;
  return KELAsyncQueryTDF(&m_pageQuery, &m_hPage) != 0;
}

void CReportFXOPTOIWnd::NextReportMode() {
  CMainFrameHost* pFrame = GetFrame();
  if (!pFrame) return;
  const std::vector<int> cycle =
      pFrame->GetSalesMenuKind() == 1 ? std::vector<int>{1} : std::vector<int>{0, 1, 2};
  const auto it = std::find(cycle.begin(), cycle.end(), pFrame->GetFXOIPage());
  if (it == cycle.end()) return;
  pFrame->SetFXOIPage(std::next(it) == cycle.end() ? cycle.front() : *std::next(it));
  BuildReportPage();
  SendMessage(QOM_RELOAD_DATA, 0, 0);
}

CReportFXOPTOIWnd2::CReportFXOPTOIWnd2() {
  SetPageLayout(std::make_shared<CFXOPTOIRealTimeLayout>(m_grid, m_fonts));
}

IMPLEMENT_DYNCREATE(CReportFXOPTOIWnd2, CReportFXOPTOIWnd)

void CReportFXOPTOIWnd2::NextReportMode() {
  if (CMainFrameHost* pFrame = GetFrame()) pFrame->SetFXOIPage((pFrame->GetFXOIPage() + 1) % 2);
  BuildReportPage();
  SendMessage(QOM_RELOAD_DATA, 0, 0);
}

// ---- Clearing and requery ----

void CReportFXOPTOIWnd::CleanOIData() {
  m_orders.CleanOISummary();
  m_orders.CleanOIDetail();
  m_orders.CleanOffsetData();
}

void CReportFXOPTOIWnd2::CleanOIData() {
  m_orders.CleanOISummary();
  m_orders.CleanOIDetail();
}

void CReportFXOPTOIWnd::InvalidateTextAreas() {
  InvalidateRect(&m_rcTitle, FALSE);
  InvalidateRect(&m_rcAccount, FALSE);
  if (HasLink()) InvalidateRect(&m_rcLink, FALSE);
  InvalidateRect(&m_rcMargin, FALSE);
}

void CReportFXOPTOIWnd::ClearReport() {
  if (m_helper.IsFutureFinShown(this)) KELCancel(m_hHeader);
  KELCancel(m_hPage);
  if (m_grid.m_hWnd) m_grid.ResetContent();
  m_pool.ClearPoolStockKey();
  CleanOIData();
  m_orders.CleanHeaderFutOpt();
  m_headerQuery = KELParamQueryTDF{};
  m_pageQuery = KELParamQueryTDF{};
  m_noticeKey = MSGParamQuery{};
  m_nScrollCode = SB_BOTTOM;
  m_nScrollPos = -1;
  if (m_grid.m_hWnd) m_grid.SendMessage(WM_VSCROLL, SB_TOP, 0);
  CReportViewBase* pView = GetParentView();
  if (!pView || !pView->RemoveReportMessageRef(3)) return;
  m_grid.RedrawControl();
  InvalidateTextAreas();
  UpdateWindow();
}

bool CReportFXOPTOIWnd::PrepareRequery() {
  if (!m_grid.m_hWnd) return false;
  CleanOIData();
  m_orders.CleanHeaderFutOpt();
  m_headerQuery.nRefresh = 1;
  m_pageQuery.nRefresh = 1;
  m_noticeKey.nLastIndex = 0;
  m_noticeKey.nCount = 0;
  m_grid.CXTPReportControl::ResetContent(FALSE);
  m_grid.Populate();
  m_nScrollCode = SB_BOTTOM;
  m_nScrollPos = -1;
  m_grid.SendMessage(WM_VSCROLL, SB_TOP, 0);
  m_grid.RedrawControl();
  InvalidateTextAreas();
  UpdateWindow();
  return true;
}

LRESULT CReportFXOPTOIWnd::OnRequery() {
  if (!PrepareRequery()) return 0;
  if (m_helper.IsFutureFinShown(this)) {
    KELCancel(m_hHeader);
    m_hHeader = 0;
    m_headerQuery.nRefresh = 1;
    if (!KELAsyncQueryTDF(&m_headerQuery, &m_hHeader)) return 0;
  }
  KELCancel(m_hPage);
  m_hPage = 0;
  m_pageQuery.nRefresh = 1;
  return KELAsyncQueryTDF(&m_pageQuery, &m_hPage) ? 1 : 0;
}

// ---- Notices and answers ----

LRESULT CReportFXOPTOIWnd::OnMsgNotice(WPARAM wParam, LPARAM lParam) {
  const auto* pSymbol = reinterpret_cast<const CMsgSymbol*>(lParam);
  if (!pSymbol) return 0;
  const bool bMine = pSymbol->m_strMsgID == ReportFieldText(m_noticeKey.szMsgID, 9) &&
                     pSymbol->m_strMsgKey == ReportFieldText(m_noticeKey.szMsgKey, 17);
  if (!bMine) return 0;
  if (wParam == 1 || wParam == 4) {
    SendMessage(QOM_RELOAD_DATA, 0, 0);
    return 1;
  }
  if (wParam == 2 || wParam == 3) {
    if (pSymbol->m_arrRecords.empty()) return 0;
    const std::string& last = pSymbol->m_arrRecords.back();
    if (last.size() < 2 || last.compare(0, 2, "12") != 0) return 0;
    KELParamAsyncTDFReady ready{};
    std::memcpy(ready.szToken, last.data() + 2, std::min<std::size_t>(16, last.size() - 2));
    return KELAsyncTDFReady(&ready) ? 1 : 0;
  }
  return 0;
}

bool CReportFXOPTOIWnd::OnHeaderAnswer(DWORD handle, LRESULT* pResult) {
  if (handle != m_hHeader || handle == 0) return false;
  IKELTDF* pAnswer = nullptr;
  if (!KELGetInterfaceAsyncQueryTDF(handle, &pAnswer) || !pAnswer ||
      pAnswer->GetStatus() != KEL_STATUS_ASYNC_OK) {
    if (pAnswer)
      if (CReportViewBase* pView = GetParentView()) pView->ShowReportError(0, pAnswer->GetStatus());
    KELRelease(m_hHeader);
    m_hHeader = 0;
    *pResult = 0;
    return true;
  }
  CleanOIData();
  const std::string kind = m_kinds.empty() ? std::string() : m_kinds[0];
  for (int i = 0; i < pAnswer->GetBlockCount(); ++i) {
    IKELTDFBlock* pBlock = nullptr;
    if (!pAnswer->GetBlock(kind.c_str(), &pBlock) || !pBlock) continue;
    m_orders.SetReportDate(pBlock->GetReportDate());
    TakeHeaderBlock(m_orders, pBlock);
  }
  KELRelease(m_hHeader);
  m_hHeader = 0;
  InvalidateRect(&m_rcAccount, FALSE);
  if (HasLink()) InvalidateRect(&m_rcLink, FALSE);
  InvalidateRect(&m_rcMargin, FALSE);
  *pResult = 1;
  return true;
}

bool CReportFXOPTOIWnd::TakePageBlock(const std::string& name, IKELTDFBlock* pBlock) {
  if (name == "Q020") {
    TakeRecords<KEL_Q020_REC>(pBlock, [this](const KEL_Q020_REC* p, int n, int size) {
      m_orders.SetOffsetData(p, n, size);
    });
    return true;
  }
  return TakeOIBlock(name, pBlock);
}

bool CReportFXOPTOIWnd2::TakePageBlock(const std::string& name, IKELTDFBlock* pBlock) {
  return TakeOIBlock(name, pBlock);
}

bool CReportFXOPTOIWnd::TakeOIBlock(const std::string& name, IKELTDFBlock* pBlock) {
  if (name == "Q030") {
    TakeRecords<KEL_Q030_REC>(pBlock, [this](const KEL_Q030_REC* p, int n, int size) {
      m_orders.SetRecordOISummaryTDF(p, n, size);
    });
    return true;
  }
  if (name == "Q050") {
    TakeRecords<KEL_Q050_REC>(pBlock, [this](const KEL_Q050_REC* p, int n, int size) {
      m_orders.SetRecordOIDetailTDF(p, n, size);
    });
    return true;
  }
  return false;
}

bool CReportFXOPTOIWnd::OnPageAnswer(DWORD handle, LRESULT* pResult) {
  if (handle != m_hPage || handle == 0) return false;
  IKELTDF* pAnswer = nullptr;
  if (!KELGetInterfaceAsyncQueryTDF(handle, &pAnswer) || !pAnswer ||
      pAnswer->GetStatus() != KEL_STATUS_ASYNC_OK) {
    if (pAnswer)
      if (CReportViewBase* pView = GetParentView()) pView->ShowReportError(0, pAnswer->GetStatus());
    KELRelease(m_hPage);
    m_hPage = 0;
    *pResult = 0;
    return true;
  }
  CleanOIData();
  const std::string kind = m_kinds.size() > 1 ? m_kinds[1] : std::string();
  for (int i = 0; i < pAnswer->GetBlockCount(); ++i) {
    IKELTDFBlock* pBlock = nullptr;
    if (!pAnswer->GetBlock(kind.c_str(), &pBlock) || !pBlock) continue;
    m_orders.SetReportDate(pBlock->GetReportDate());
    const std::string name = pBlock->GetKindName() ? pBlock->GetKindName() : "";
    if (!TakePageBlock(name, pBlock)) TakeHeaderBlock(m_orders, pBlock);
  }
  KELRelease(m_hPage);
  m_hPage = 0;
  if (m_pLayout)
    m_pLayout->Refresh(&m_orders, &m_pool, m_pColorTable, m_nScrollCode, m_nScrollPos, true);
  *pResult = 1;
  return true;
}

LRESULT CReportFXOPTOIWnd::OnQuote(WPARAM wParam, LPARAM lParam) {
  const char* pszSymbol = reinterpret_cast<const char*>(lParam);
  if (wParam < 3 || wParam > 6 || !pszSymbol) return 0;
  CStockKey* pKey = m_pool.GetPoolStockKey(pszSymbol);
  if (!pKey || !pKey->OnMVSDataNotify(static_cast<int>(wParam), pszSymbol)) return 0;
  pKey->UpdateQuote();
  if (m_pLayout && m_pLayout->HasSymbol(&m_orders, &m_pool, pKey))
    m_pLayout->UpdateSymbol(&m_orders, &m_pool, pKey, m_pColorTable);
  return 1;
}

void CReportFXOPTOIWnd::OnGridScrolled() {
  int nPos = 0, nPage = 0, nMax = 0;
  m_grid.GetVScrollInfo(nPos, nPage, nMax);
  if (nPage > 0) {
    if (nMax / nPage == (nPos + nPage - 1) / nPage) {
      m_nScrollCode = SB_BOTTOM;
      m_nScrollPos = -1;
    } else {
      m_nScrollCode = SB_THUMBPOSITION;
      m_nScrollPos = static_cast<short>(nPos);
    }
  }
  if (m_pLayout) m_pLayout->UpdateAllQuotes(&m_orders, &m_pool, m_pColorTable);
}

void CReportFXOPTOIWnd::OnReportStyleChanged() {
  if (!GetFrame()) return;
  if (m_pLayout) m_pLayout->ApplyColors(m_pColorTable);
  m_helper.ApplyColorTable(&m_grid, *m_pColorTable);
  if (CXTPReportPaintManager* pPaint = m_grid.GetPaintManager())
    pPaint->m_clrControlBack.SetCustomValue(m_pColorTable->GetColor(CReportColorTable::kBackground));
  m_grid.RedrawControl();
  Invalidate();
}

std::set<int> CReportFXOPTOIWnd::GetMenuExcludedColumns() const {
  auto* pFrame = DYNAMIC_DOWNCAST(CMainFrameHost,
                                  GetOwnerMainFrame(const_cast<CReportFXOPTOIWnd*>(this)));
  if (pFrame && pFrame->GetFXOIPage() == 1 && pFrame->GetSalesMenuKind() == 1)
    return {0, 5, 10, 11};
  return {};
}

void CReportFXOPTOIWnd::OnColumnMenu(LPARAM lParam, LRESULT* pResult) {
  m_helper.ShowColumnMenu(reinterpret_cast<const XTP_NM_REPORTRECORDITEM*>(lParam), pResult,
                          &m_grid, GetMenuExcludedColumns());
  if ((!pResult || *pResult != 0) && m_pLayout) m_pLayout->SaveLayout();
}

void CReportFXOPTOIWnd::OnFontCommand() {
  if (!m_grid.m_hWnd || !GetParentView()) return;
  BuildFontSetting();
  CXTPReportPaintManager* pPaint = m_grid.GetPaintManager();
  CFont* pFont = m_fonts.GetTextFont();
  if (!pPaint || !pFont) return;
  LOGFONT lf{};
  pFont->GetObject(sizeof lf, &lf);
  pPaint->SetCaptionFont(lf);
  pPaint->SetTextFont(lf);
  CRect client;
  GetClientRect(&client);
  PostMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
}

// ---- Layout and painting ----

void CReportFXOPTOIWnd::LayoutAreas(const CRect& rcWnd) {
  CRect rc = rcWnd;
  rc.DeflateRect(2, 2);
  const int m = m_helper.GetTextLineHeight(this, m_fonts) / 2;
  auto takeTop = [&](int nHeight, CRect& area) {
    if (nHeight < rc.Height()) {
      area = CRect(rc.left, rc.top, rc.right, rc.top + nHeight);
      rc.top += nHeight;
      area.DeflateRect(0, m / 2);
    } else {
      area = rc;
      rc.top = rc.bottom;
    }
  };
  takeTop(m + m_helper.GetTitleLineHeight(this, m_fonts) + 1, m_rcTitle);
  takeTop(m + m_helper.GetTextLineHeight(this, m_fonts) + 1, m_rcAccount);
  CMainFrameHost* pFrame = GetFrame();
  if (HasLink() && pFrame && !pFrame->GetShowFutureFin()) {
    const int nWidth = m_helper.GetTextWidth(this, win::LoadStringText(kLinkText), m_fonts.GetTextFont());
    m_rcLink = m_rcAccount;
    if (nWidth < m_rcAccount.Width()) m_rcLink.left = m_rcAccount.right - nWidth;
    m_rcAccount.right = m_rcLink.left;
    m_rcLink.bottom = std::max(m_rcLink.top, m_rcLink.bottom - 1);
  }
  if (m_helper.IsFutureFinShown(this)) {
    const int nHeight = m + 2 * (m_helper.GetTextLineHeight(this, m_fonts) + 1);
    if (rc.Height() > nHeight) {
      m_rcMargin = CRect(rc.left, rc.bottom - nHeight, rc.right, rc.bottom);
      rc.bottom -= nHeight;
      m_rcMargin.DeflateRect(0, m / 2);
    } else {
      m_rcMargin = rc;
      rc.bottom = rc.top;
    }
  } else {
    m_rcMargin.SetRectEmpty();
  }
  m_rcGrid = rc;
  if (m_grid.m_hWnd) m_grid.MoveWindow(&m_rcGrid);
  Invalidate();
}

void CReportFXOPTOIWnd::DrawTitleLine(CDC* pDC) {
  CFont* pOld = m_fonts.GetTitleTextFont() ? pDC->SelectObject(m_fonts.GetTitleTextFont()) : nullptr;
  pDC->SetTextColor(m_pColorTable->GetColor(CReportColorTable::kText));
  pDC->SetBkMode(TRANSPARENT);
  const std::string title = m_pLayout ? m_pLayout->GetTitle() : std::string();
  const std::string s = win::LoadStringText(kPageText);
  const std::string page = m_helper.FormatPageText(&m_grid);
  const int nSpace = std::max(1, pDC->GetTextExtent(" ").cx);
  const int nPage = pDC->GetTextExtent(page).cx;
  const int nS = pDC->GetTextExtent(s).cx;
  const int nTitle = pDC->GetTextExtent(title).cx;
  int nGap = 8 * nSpace;
  if (nTitle + nGap + nS + nPage > m_rcTitle.Width())
    nGap = std::max(0, m_rcTitle.Width() - nPage - nS - nTitle);
  CRect rcLeft = m_rcTitle;
  rcLeft.right -= nPage;
  pDC->DrawText(title + std::string(static_cast<std::size_t>(nGap / nSpace), ' ') + s, &rcLeft,
                DT_SINGLELINE | DT_VCENTER);
  CRect rcRight = m_rcTitle;
  pDC->DrawText(page, &rcRight, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
  if (pOld) pDC->SelectObject(pOld);
}

void CReportFXOPTOIWnd::DrawAccountLine(CDC* pDC) {
  const bool bFin = m_helper.IsFutureFinShown(this);
  const int n = bFin ? 3 : 1;
  m_box.SetShape(n, n, 1);
  const CFutOptHeader& h = m_orders.GetHeaderFutOpt();
  const std::vector<std::string> texts = {
      ReportFieldText(m_headerQuery.szServer, 11) + " - " + ReportFieldText(m_headerQuery.szAccount, 11),
      FXAmount(h.m_h2), FXAmount(h.m_h8)};
  const COLORREF clr = m_pColorTable->GetColor(kAccountColor);
  const std::vector<COLORREF> colors(3, clr);
  m_box.SetTexts(texts, nullptr, &colors);
  CMainFrameHost* pFrame = GetFrame();
  const UINT nCaption = pFrame && pFrame->GetSalesMenuKind() == 0 ? kReportAccountCaptionKind0
                                                                   : kReportAccountCaption;
  m_box.Draw(m_rcAccount.left, m_rcAccount.top, m_rcAccount.right, m_rcAccount.bottom, pDC,
             m_fonts.GetTextFont(), m_fonts.GetDigitFont(), nCaption);
  if (!HasLink() || m_rcLink.IsRectEmpty()) return;
  CFont* pOld = m_fonts.GetTextFont() ? pDC->SelectObject(m_fonts.GetTextFont()) : nullptr;
  pDC->SetTextColor(clr);
  pDC->SetBkMode(TRANSPARENT);
  CRect rcLink = m_rcLink;
  pDC->DrawText(win::LoadStringText(kLinkText), &rcLink, DT_SINGLELINE | DT_VCENTER);
  if (m_bLinkHover) pDC->FillSolidRect(m_rcLink.left, m_rcLink.bottom, m_rcLink.Width(), 1, clr);
  if (pOld) pDC->SelectObject(pOld);
}

void CReportFXOPTOIWnd::FormatMarginValues(std::vector<std::string>& texts,
                                           std::vector<COLORREF>& colors) const {
  const CFutOptHeader& h = m_orders.GetHeaderFutOpt();
  const double values[6] = {h.m_h1, h.m_h7, h.m_h6, h.m_h5, h.m_h4, h.m_h3};
  texts = {FXAmount(h.m_h1), FXAmount(h.m_h7), FXPercent(h.m_h6),
           FXPercent(h.m_h5), FXAmount(h.m_h4), FXAmount(h.m_h3)};
  colors.clear();
  for (double d : values)
    colors.push_back(m_pColorTable->GetColor(d < 0 || std::isnan(d) ? 209 : 208));
}

void CReportFXOPTOIWnd::DrawMarginBox(CDC* pDC) {
  if (m_rcMargin.IsRectEmpty()) return;
  std::vector<std::string> texts;
  std::vector<COLORREF> colors;
  FormatMarginValues(texts, colors);
  m_box.SetShape(3, 6, 1);
  m_box.SetTexts(texts, nullptr, &colors);
  CMainFrameHost* pFrame = GetFrame();
  const UINT nCaption = pFrame && pFrame->GetSalesMenuKind() == 0 ? kMarginCaptionKind0
                                                                   : kMarginCaption;
  m_box.Draw(m_rcMargin.left, m_rcMargin.top, m_rcMargin.right, m_rcMargin.bottom, pDC,
             m_fonts.GetTextFont(), m_fonts.GetDigitFont(), nCaption);
}

void CReportFXOPTOIWnd::DrawReport(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  const COLORREF back = m_pColorTable->GetColor(CReportColorTable::kBackground);
  pDC->FillSolidRect(&client, back);
  if (CXTPReportPaintManager* pPaint = m_grid.GetPaintManager())
    pPaint->m_clrControlBack.SetCustomValue(back);
  DrawTitleLine(pDC);
  DrawAccountLine(pDC);
  DrawMarginBox(pDC);
}

void CReportFXOPTOIWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CDC mem;
  CBitmap bitmap;
  if (client.Width() <= 0 || client.Height() <= 0 || !mem.CreateCompatibleDC(&dc) ||
      !bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height())) {
    DrawReport(&dc);
    return;
  }
  CBitmap* pOld = mem.SelectObject(&bitmap);
  DrawReport(&mem);
  dc.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
  mem.SelectObject(pOld);
}

// ---- Messages ----

int CReportFXOPTOIWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CReportColorWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_grid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, CRect(), this, kGridId))
    return -1;
  return 0;
}

void CReportFXOPTOIWnd::OnDestroy() {
  if (m_grid.m_hWnd) m_grid.ResetContent();
  if (CReportViewBase* pView = GetParentView()) pView->RemoveReportMessageRef(3);
  if (m_helper.IsFutureFinShown(this)) {
    KELCancel(m_hHeader);
    KELRelease(m_hHeader);
    m_hHeader = 0;
  }
  KELCancel(m_hPage);
  KELRelease(m_hPage);
  m_hPage = 0;
  CReportColorWnd::OnDestroy();
}

void CReportFXOPTOIWnd::OnSize(UINT nType, int cx, int cy) {
  CReportColorWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  SetRedraw(FALSE);
  m_grid.SetRedraw(FALSE);
  LayoutAreas(CRect(0, 0, cx, cy));
  m_grid.FitColumns(TRUE, std::pair<int, int>(-1, 10));
  SetRedraw(TRUE);
  m_grid.SetRedraw(TRUE);
  m_grid.RedrawControl();
  Invalidate();
}

void CReportFXOPTOIWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  SendReportScrollKey(&m_grid, nChar);
  InvalidateRect(&m_rcTitle, FALSE);
  CReportColorWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CReportFXOPTOIWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  if (!m_grid.m_hWnd) return;
  const bool bThumb = nSBCode == SB_THUMBPOSITION || nSBCode == SB_THUMBTRACK;
  m_grid.SendMessage(WM_VSCROLL, MAKEWPARAM(nSBCode, bThumb ? nPos : 0), 0);
}

void CReportFXOPTOIWnd::OnMouseMove(UINT nFlags, CPoint point) {
  if (HasLink()) {
    m_bLinkHover = m_rcLink.PtInRect(point) ? 1 : 0;
    CRect strip(m_rcLink.left, m_rcLink.bottom, m_rcLink.right, m_rcLink.bottom + 1);
    InvalidateRect(&strip, FALSE);
  }
  CReportColorWnd::OnMouseMove(nFlags, point);
}

void CReportFXOPTOIWnd::OpenLinkAt(CPoint point) {
  CMainFrameHost* pFrame = GetFrame();
  if (!HasLink() || !pFrame || !m_rcLink.PtInRect(point)) return;
  char address[64];
  std::snprintf(address, sizeof address, "module://13?%s",
                ReportFieldText(m_headerQuery.szAccount, 11).c_str());
  pFrame->OpenLink(address, 0);
}

void CReportFXOPTOIWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  OpenLinkAt(point);
  CReportColorWnd::OnLButtonDown(nFlags, point);
}

void CReportFXOPTOIWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  OpenLinkAt(point);
  CReportColorWnd::OnLButtonDblClk(nFlags, point);
}

BOOL CReportFXOPTOIWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
  if (pHeader && pHeader->idFrom == kGridId &&
      (static_cast<int>(pHeader->code) == -51 || pHeader->code == static_cast<UINT>(NM_RCLICK))) {
    OnColumnMenu(lParam, pResult);
    return TRUE;
  }
  return CReportColorWnd::OnNotify(wParam, lParam, pResult);
}

BOOL CReportFXOPTOIWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  if (nID >= CReportViewBase::kFontLarger && nID <= CReportViewBase::kFontDefault) {
    OnFontCommand();
    return TRUE;
  }
  return CReportColorWnd::OnCommand(wParam, lParam);
}

BOOL CReportFXOPTOIWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_MV_NOTIFY:
      *pResult = OnQuote(wParam, lParam);
      return TRUE;
    case QOM_KEL_NOTIFY:
      if (wParam == 0) {
        const DWORD handle = static_cast<DWORD>(lParam);
        LRESULT r = 0;
        if (!OnHeaderAnswer(handle, &r)) OnPageAnswer(handle, &r);
      }
      *pResult = 1;
      return TRUE;
    case NXM_NOTIFY_MESSAGE:
      *pResult = OnMsgNotice(wParam, lParam);
      return TRUE;
    case QOM_RELOAD_DATA:
      *pResult = OnRequery();
      return TRUE;
    case QOM_REPORT_SCROLLED:
      OnGridScrolled();
      *pResult = 0;
      return TRUE;
    case QOM_MATCH_COLORS:
      if (!GetFrame()) {
        *pResult = 1;
        return TRUE;
      }
      break;
    default:
      break;
  }
  return CReportColorWnd::OnMessage(message, wParam, lParam, pResult);
}
