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

CReportFXOPTOIWnd::CReportFXOPTOIWnd() : CFutOptReportWnd(kGridId) {
  m_pLayout = std::make_shared<CFXOPTOICollectLayout>(m_grid, m_fonts);
}

CReportFXOPTOIWnd::~CReportFXOPTOIWnd() = default;

// ---- Start and pages ----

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

ReportLayoutPtr CReportFXOPTOIWnd::MakePageLayout(int nPage) {
  if (nPage == 0) return std::make_shared<CFXOPTOICollectLayout>(m_grid, m_fonts);
  if (nPage == 1) return std::make_shared<CFXOPTOIClassificationLayout>(m_grid, m_fonts);
  return std::make_shared<CFXOPTOffsetLayout>(m_grid, m_fonts);
}

ReportLayoutPtr CReportFXOPTOIWnd2::MakePageLayout(int nPage) {
  if (nPage == 0) return std::make_shared<CFXOPTOIRealTimeLayout>(m_grid, m_fonts);
  return std::make_shared<CFXOPTOIClassificationLayout>(m_grid, m_fonts, true);
}

bool CReportFXOPTOIWnd::BuildReportPage() {
  CMainFrameHost* pFrame = GetFrame();
  if (!m_grid.m_hWnd || !pFrame) return false;
  m_grid.ResetContent();
  if (!SelectPage(pFrame)) return false;
  if (!FillQueryParams() || !LoadReportAccount()) return false;
  m_pLayout = MakePageLayout(pFrame->GetFXOIPage());
  SetRedraw(FALSE);
  m_grid.SetRedraw(FALSE);
  m_pLayout->SetupControl();
  m_pLayout->ApplyColors(m_pColorTable);
  m_grid.Populate();
  m_grid.ExpandAll();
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
  if (m_helper.IsFutureFinShown(this) && !SendHeaderQuery()) return false;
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
  InvalidateRect(&m_rcBox, FALSE);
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
    DropQuery(m_hHeader);
    m_headerQuery.nRefresh = 1;
    if (!KELAsyncQueryTDF(&m_headerQuery, &m_hHeader)) return 0;
  }
  DropQuery(m_hPage);
  m_pageQuery.nRefresh = 1;
  return KELAsyncQueryTDF(&m_pageQuery, &m_hPage) ? 1 : 0;
}

// ---- Notices and answers ----

LRESULT CReportFXOPTOIWnd::OnMsgNotice(WPARAM wParam, LPARAM lParam) {
  const auto* pSymbol = reinterpret_cast<const CMsgSymbol*>(lParam);
  if (!pSymbol || !IsNoticeOf(*pSymbol, m_noticeKey)) return 0;
  if (wParam == 1 || wParam == 4) {
    SendMessage(QOM_RELOAD_DATA, 0, 0);
    return 1;
  }
  if (wParam == 2 || wParam == 3) return PassReadyToken(*pSymbol);
  return 0;
}

bool CReportFXOPTOIWnd::OnHeaderAnswer(DWORD handle, LRESULT* pResult) {
  if (handle != m_hHeader || handle == 0) return false;
  IKELTDF* pAnswer = nullptr;
  if (!KELGetInterfaceAsyncQueryTDF(handle, &pAnswer) || !pAnswer ||
      pAnswer->GetStatus() != KEL_STATUS_ASYNC_OK) {
    DropFailedAnswer(m_hHeader, pAnswer);
    *pResult = 0;
    return true;
  }
  CleanOIData();
  const std::string kind = m_kinds.empty() ? std::string() : m_kinds[0];
  for (int i = 0; i < pAnswer->GetBlockCount(); ++i) {
    IKELTDFBlock* pBlock = nullptr;
    if (!pAnswer->GetBlock(kind.c_str(), &pBlock) || !pBlock) continue;
    m_orders.SetReportDate(pBlock->GetReportDate());
    TakeHeaderBlock(pBlock);
  }
  KELRelease(m_hHeader);
  m_hHeader = 0;
  InvalidateRect(&m_rcAccount, FALSE);
  if (HasLink()) InvalidateRect(&m_rcLink, FALSE);
  InvalidateRect(&m_rcBox, FALSE);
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
    DropFailedAnswer(m_hPage, pAnswer);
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
    if (!TakePageBlock(name, pBlock)) TakeHeaderBlock(pBlock);
  }
  KELRelease(m_hPage);
  m_hPage = 0;
  if (m_pLayout)
    m_pLayout->Refresh(&m_orders, &m_pool, m_pColorTable, m_nScrollCode, m_nScrollPos, true);
  *pResult = 1;
  return true;
}

std::set<int> CReportFXOPTOIWnd::GetMenuExcludedColumns() const {
  auto* pFrame = DYNAMIC_DOWNCAST(CMainFrameHost,
                                  GetOwnerMainFrame(const_cast<CReportFXOPTOIWnd*>(this)));
  if (pFrame && pFrame->GetFXOIPage() == 1 && pFrame->GetSalesMenuKind() == 1)
    return {0, 5, 10, 11};
  return {};
}

void CReportFXOPTOIWnd::FormatMarginValues(std::vector<std::string>& texts,
                                           std::vector<COLORREF>& colors) const {
  FormatBoxTexts(texts);
  const CFutOptHeader& h = m_orders.GetHeaderFutOpt();
  const double values[6] = {h.m_h1, h.m_h7, h.m_h6, h.m_h5, h.m_h4, h.m_h3};
  colors.clear();
  for (double d : values)
    colors.push_back(m_pColorTable->GetColor(d < 0 || std::isnan(d) ? 209 : 208));
}

// ---- Messages ----

void CReportFXOPTOIWnd::OnDestroy() {
  if (CReportViewBase* pView = GetParentView()) pView->RemoveReportMessageRef(3);
  DropQuery(m_hPage);
  CFutOptReportWnd::OnDestroy();
}

BOOL CReportFXOPTOIWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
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
    default:
      break;
  }
  return CFutOptReportWnd::OnMessage(message, wParam, lParam, pResult);
}
