#include "qo/trade/ReportMatchFutOptWnd.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "feed/Fields.h"
#include "feed/Messages.h"
#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/Messages.h"
#include "qo/report/QotReportCol.h"
#include "qo/session/MsgSymbol.h"
#include "qo/trade/AuthMatchReportRules.h"
#include "qo/trade/MatchFutOptQueryRec.h"
#include "qo/trade/ReportQueryData.h"
#include "qo/trade/ReportViewBase.h"
#include "qo/trade/ReportViews.h"
#include "qoStock/StockKey.h"
#include "qoTrade/OrderUtil.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRecordItem.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"
#include "win/RuntimeClass.h"

namespace {

struct MatchColumnDef {
  int nCaption;
  int nAlignment;  // 0 left, 1 centre, 2 right
};
// Item index = position; width 80, no icon.
constexpr MatchColumnDef kMatchColumns[] = {
    {50220, 1}, {50221, 0}, {50222, 0}, {50223, 1}, {50224, 1}, {50225, 1}, {50226, 2},
    {50227, 2}, {50228, 1}, {50229, 2}, {50230, 2}, {50231, 2}, {50232, 2}, {50233, 1},
};

constexpr UINT kSummaryCaptionKind0 = 50200;
constexpr UINT kSummaryCaption = 50190;
constexpr int kMatchAccountColor = 169;

template <std::size_t N>
void CopyMatchField(char (&field)[N], const std::string& text, std::size_t nMax) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min({text.size(), nMax, N - 1}));
}

std::string MatchRecordText(const char* field, std::size_t n) {
  return std::string(field, strnlen(field, n));
}

std::string MatchNumber(const char* pszFormat, double d) {
  char text[64];
  std::snprintf(text, sizeof text, pszFormat, d, "%");
  return COrderUtil::ConvertNumber(std::string(text), -1);
}

std::string PriceText(CStockKey* pKey) {
  std::string text;
  if (!pKey || pKey->GetFieldString(FIELD_LAST_PRICE, text) == FIELD_NO_VALUE || text.empty())
    return "--";
  return text;
}

}  // namespace

// ---- The layout ----

CMatchFutOptQueryLayout::CMatchFutOptQueryLayout(CAuthMatchReportCtrl& control,
                                                 CReportFontSetting& fonts)
    : CReportLayout(control, fonts) {}

bool CMatchFutOptQueryLayout::IsOwningView(CWnd* pView) const {
  return dynamic_cast<CReportMatchViewFX*>(pView) != nullptr;
}

void CMatchFutOptQueryLayout::SaveLayout() { SaveLayoutOf(CMatchFutOptQueryData()); }

std::string CMatchFutOptQueryLayout::GetTitle() { return win::LoadStringText(50219); }

void CMatchFutOptQueryLayout::ApplyColors(ReportColorTablePtr pColors) {
  auto* pPaint = dynamic_cast<CQozReportPaintManager*>(m_control.GetPaintManager());
  if (!pPaint || !pColors) return;
  pPaint->m_clrCaptionText.SetCustomValue(pColors->GetColor(174));
  pPaint->SetHeaderColors(pColors->GetColor(172), pColors->GetColor(173));
  pPaint->SetHeaderSeparatorColor(pColors->GetColor(175));
  pPaint->SetRowBackColors(pColors->GetColor(176), pColors->GetColor(177));
}

COLORREF CMatchFutOptQueryLayout::GetSummaryColor(int nCellId, ReportColorTablePtr pColors, int) {
  const bool bSummary =
      (nCellId >= 50190 && nCellId <= 50195) || (nCellId >= 50200 && nCellId <= 50205);
  const int nIndex = bSummary ? 170 : CReportColorTable::kText;
  return pColors ? pColors->GetColor(nIndex) : CReportColorTable().GetColor(nIndex);
}

std::vector<std::string> CMatchFutOptQueryLayout::GetColumnKeys() {
  return CMatchFutOptQueryData().m_columnKeys;
}

bool CMatchFutOptQueryLayout::SetupPaintManager() {
  if (!m_control.m_hWnd) return false;
  auto* pPaint = new CQozReportPaintManager();
  if (CFont* pFont = m_fonts.GetTextFont()) {
    LOGFONT lf{};
    pFont->GetObject(sizeof lf, &lf);
    pPaint->SetCaptionFont(lf);
    pPaint->SetTextFont(lf);
  }
  m_control.SetPaintManager(pPaint);
  return true;
}

bool CMatchFutOptQueryLayout::SetupColumns() {
  if (!m_control.m_hWnd) return false;
  const CMatchFutOptQueryData data;
  ReportVisibility visible = LoadLayoutVisibility(data);
  visible.resize(std::size(kMatchColumns), true);
  const ReportLayoutSegment segment = LoadLayoutSegment(data);
  const ReportLayoutSort sort =
      segment.Found() ? ReadLayoutSort(segment.strText, data.m_columnKeys) : ReportLayoutSort();
  for (std::size_t i = 0; i < std::size(kMatchColumns); ++i) {
    auto* pColumn = new CQotReportCol();
    pColumn->Setup(static_cast<int>(i), win::LoadStringText(kMatchColumns[i].nCaption), 80, 0, -1,
                   1, kMatchColumns[i].nAlignment, 0, visible[i] ? TRUE : FALSE, 1);
    pColumn->SetSortIncreasing(FALSE);
    m_control.AddColumn(pColumn);
  }
  ApplyLayoutSort(sort.nItemIndex, sort.nDirection);
  return true;
}

bool CMatchFutOptQueryLayout::FillRows(COrderHelper* pOrders, CStockkeyPoolMgr* pPool,
                                       ReportColorTablePtr pColors) {
  if (!m_control.m_hWnd || !pOrders) return false;
  CGroupOrderVector* pList = pOrders->ViewLayoutAuthMatch(MATCH_SORT_TIME, MSG_DATA_FUTOPT, 0);
  if (!pList) return true;
  for (CGroupOrder* pEntry : *pList) {
    if (!pEntry) continue;
    COrder order;
    order.ImportOrder(pEntry);
    if (order.m_strSymbol.empty()) continue;
    CStockKey* pKey = nullptr;
    CStockKey* pLeg2 = nullptr;
    if (pPool) {
      pPool->AddPoolStockKey(order.m_strSymbol, 0, 1, 1);
      pKey = pPool->GetPoolStockKey(order.m_strSymbol);
    }
    if (IsReportCombination(order.m_nDealType)) {
      if (order.m_strLeg2Symbol.empty()) continue;
      if (pPool) {
        pPool->AddPoolStockKey(order.m_strLeg2Symbol, 0, 1, 1);
        pLeg2 = pPool->GetPoolStockKey(order.m_strLeg2Symbol);
      }
    }
    m_control.AddRecord(new CMatchFutOptQueryRec(order, pKey, pLeg2, pColors));
  }
  return true;
}

bool CMatchFutOptQueryLayout::HasSymbol(COrderHelper*, CStockkeyPoolMgr*, CStockKey* pKey) {
  if (!pKey || !m_control.GetRecords()) return false;
  std::string id;
  pKey->GetID(id, 0);
  CXTPReportRecords* pRecords = m_control.GetRecords();
  for (int i = 0; i < pRecords->GetCount(); ++i) {
    auto* pRow = dynamic_cast<CMatchFutOptQueryRec*>(pRecords->GetAt(i));
    if (!pRow) continue;
    const COrder* pOrder = pRow->GetOrder();
    if (pOrder->m_strSymbol == id ||
        (IsReportCombination(pOrder->m_nDealType) && pOrder->m_strLeg2Symbol == id))
      return true;
  }
  return false;
}

void CMatchFutOptQueryLayout::SetPriceCell(CXTPReportRecord* pRecord, CStockKey* pKey,
                                           bool bSecondLeg) {
  auto* pRow = dynamic_cast<CMatchFutOptQueryRec*>(pRecord);
  if (!pRow) return;
  CXTPReportRecord* pTarget = pRecord;
  if (bSecondLeg) {
    CXTPReportRecords* pChilds = pRow->HasChildren() ? pRow->GetChilds() : nullptr;
    pTarget = pChilds && pChilds->GetCount() > 0 ? pChilds->GetAt(0) : nullptr;
  }
  if (!pTarget || pTarget->GetItemCount() <= kPriceCell) return;
  const std::string text = PriceText(pKey);
  const double dPrice = text == "--" ? 0 : std::atof(text.c_str());
  CXTPReportRecordItem* pItem = pTarget->GetItem(kPriceCell);
  pItem->SetCaption(text);
  if (auto* pText = dynamic_cast<CAuthMatchReportRecordItemText*>(pItem))
    pText->SetDoubleValue(dPrice);
  if (bSecondLeg)
    pRow->GetOrder()->m_dLeg2Price = dPrice;
  else
    pRow->GetOrder()->m_dCurPrice = dPrice;
}

bool CMatchFutOptQueryLayout::UpdateSymbol(COrderHelper*, CStockkeyPoolMgr*, CStockKey* pKey,
                                           ReportColorTablePtr) {
  if (!m_control.m_hWnd || !pKey || !m_control.GetRecords()) return false;
  std::string id;
  pKey->GetID(id, 0);
  CXTPReportRecords* pRecords = m_control.GetRecords();
  for (int i = 0; i < pRecords->GetCount(); ++i) {
    auto* pRow = dynamic_cast<CMatchFutOptQueryRec*>(pRecords->GetAt(i));
    if (!pRow) continue;
    const COrder* pOrder = pRow->GetOrder();
    if (pOrder->m_strSymbol == id) SetPriceCell(pRow, pKey, false);
    if (IsReportCombination(pOrder->m_nDealType) && pOrder->m_strLeg2Symbol == id)
      SetPriceCell(pRow, pKey, true);
  }
  m_control.RedrawControl();
  return true;
}

bool CMatchFutOptQueryLayout::UpdateAllQuotes(COrderHelper*, CStockkeyPoolMgr* pPool,
                                              ReportColorTablePtr) {
  if (!m_control.m_hWnd || !pPool || !m_control.GetRecords()) return false;
  CXTPReportRecords* pRecords = m_control.GetRecords();
  for (int i = 0; i < pRecords->GetCount(); ++i) {
    auto* pRow = dynamic_cast<CMatchFutOptQueryRec*>(pRecords->GetAt(i));
    if (!pRow) continue;
    const COrder* pOrder = pRow->GetOrder();
    if (CStockKey* pKey = pPool->GetPoolStockKey(pOrder->m_strSymbol)) {
      pKey->UpdateQuote();
      SetPriceCell(pRow, pKey, false);
    }
    if (!IsReportCombination(pOrder->m_nDealType)) continue;
    if (CStockKey* pKey = pPool->GetPoolStockKey(pOrder->m_strLeg2Symbol)) {
      pKey->UpdateQuote();
      SetPriceCell(pRow, pKey, true);
    }
  }
  m_control.RedrawControl();
  return true;
}

// ---- The window ----

IMPLEMENT_DYNCREATE(CReportMatchFutOptWnd, CWnd)

CReportMatchFutOptWnd::CReportMatchFutOptWnd()
    : m_pLayout(std::make_shared<CMatchFutOptQueryLayout>(m_grid, m_fonts)) {}

CReportMatchFutOptWnd::~CReportMatchFutOptWnd() = default;

CMainFrameHost* CReportMatchFutOptWnd::GetFrame() {
  return DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
}

CReportViewBase* CReportMatchFutOptWnd::GetParentView() {
  return m_hWnd ? dynamic_cast<CReportViewBase*>(GetParent()) : nullptr;
}

void CReportMatchFutOptWnd::BuildFontSetting() {
  CReportViewBase* pView = GetParentView();
  if (!pView) return;
  std::string text, digit;
  pView->GetReportFontFaces(text, digit);
  const int nSize = pView->GetReportFontSize();
  CReportFontSetting fonts(text, digit, text, digit, nSize, nSize, nSize, nSize);
  m_fonts.swap(fonts);
}

void CReportMatchFutOptWnd::StartReport() {
  m_pool.Init(std::string());
  CReportViewBase* pView = GetParentView();
  if (!pView) return;
  BuildFontSetting();
  if (BuildReportPage() && pView->AddReportMessageRef(2) && pView->AddReportMessageRef(3))
    StartReportQuery();
}

bool CReportMatchFutOptWnd::StartReportQuery() {
  if (!m_helper.IsFutureFinShown(this)) return true;
  KELRelease(m_hReport);
  m_hReport = 0;
  return KELAsyncQueryTDF(&m_reportQuery, &m_hReport) != 0;
}

bool CReportMatchFutOptWnd::BuildReportPage() {
  if (!m_grid.m_hWnd || !GetFrame()) return false;
  m_grid.ResetContent();
  m_kinds = {"Q011"};
  auto* pView = dynamic_cast<CReportMatchViewFX*>(GetParentView());
  std::string name, server, account, password;
  if (!GetParentView() || !GetParentView()->GetReportLoginInfo(name, server, account, password, 0))
    return false;
  CopyMatchField(m_reportQuery.szName, name, 10);
  CopyMatchField(m_reportQuery.szServer, server, 10);
  CopyMatchField(m_reportQuery.szAccount, account, 10);
  CopyMatchField(m_reportQuery.szKinds, "Q011", 50);
  if (!pView) return false;
  if (!pView->GetReportLoginInfo(name, server, account, password, 2)) return false;
  CopyMatchField(m_msgQuery.szMsgID, server, 8);
  CopyMatchField(m_msgQuery.szMsgKey, account, 16);
  if (!pView->GetReportLoginInfo(name, server, account, password, 3)) return false;
  CopyMatchField(m_noticeKey.szMsgID, server, 8);
  CopyMatchField(m_noticeKey.szMsgKey, account, 16);
  m_pLayout = std::make_shared<CMatchFutOptQueryLayout>(m_grid, m_fonts);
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

void CReportMatchFutOptWnd::RepaintTextAreas() {
  for (const CRect* pRect : {&m_rcTitle, &m_rcAccount, &m_rcLink, &m_rcSummary})
    InvalidateRect(pRect, FALSE);
  UpdateWindow();
}

void CReportMatchFutOptWnd::ClearReport() {
  if (m_helper.IsFutureFinShown(this)) KELCancel(m_hReport);
  MVMCancel(m_hMsg);
  if (m_grid.m_hWnd) m_grid.ResetContent();
  m_pool.ClearPoolStockKey();
  m_orders.CleanMsgDataFutOpt();
  m_orders.CleanHeaderFutOpt();
  m_orders.CleanMsgStatus(MSG_DATA_FUTOPT);
  m_reportQuery = KELParamQueryTDF{};
  m_msgQuery = MSGParamQuery{};
  m_noticeKey = MSGParamQuery{};
  m_nScrollPos = -1;
  m_nScrollCode = SB_BOTTOM;
  m_bPending = 0;
  if (m_grid.m_hWnd) m_grid.SendMessage(WM_VSCROLL, SB_TOP, 0);
  CReportViewBase* pView = GetParentView();
  if (!pView) return;
  const BOOL bRemoved2 = pView->RemoveReportMessageRef(2);
  const BOOL bRemoved3 = pView->RemoveReportMessageRef(3);
  if (!bRemoved2 || !bRemoved3) return;
  m_grid.RedrawControl();
  RepaintTextAreas();
}

LRESULT CReportMatchFutOptWnd::OnReportAnswer(WPARAM wParam, LPARAM lParam) {
  if (wParam != 0 || static_cast<DWORD>(lParam) != m_hReport || m_hReport == 0) return 0;
  IKELTDF* pAnswer = nullptr;
  if (!KELGetInterfaceAsyncQueryTDF(m_hReport, &pAnswer) || !pAnswer ||
      pAnswer->GetStatus() != KEL_STATUS_ASYNC_OK) {
    if (pAnswer)
      if (CReportViewBase* pView = GetParentView()) pView->ShowReportError(0, pAnswer->GetStatus());
    KELRelease(m_hReport);
    m_hReport = 0;
    return 0;
  }
  m_orders.CleanHeaderFutOpt();
  for (int i = 0; i < pAnswer->GetBlockCount() && i < static_cast<int>(m_kinds.size()); ++i) {
    IKELTDFBlock* pBlock = nullptr;
    if (!pAnswer->GetBlock(m_kinds[static_cast<std::size_t>(i)].c_str(), &pBlock) || !pBlock)
      continue;
    m_orders.SetReportDate(pBlock->GetReportDate());
    const int nCode = GetTDFHeaderKind(pBlock->GetKindName() ? pBlock->GetKindName() : "");
    const int nHeader = pBlock->GetHeaderLength();
    if (nHeader > 0) {
      std::vector<char> buffer(static_cast<std::size_t>(nHeader), 0);
      if (pBlock->ReadHeader(buffer.data(), nHeader) && nCode != 0)
        m_orders.SetHeaderTDF(buffer.data(), nCode, nHeader);
    }
    const long long nBytes =
        static_cast<long long>(pBlock->GetRecordCount()) * pBlock->GetRecordSize();
    if (nBytes > 0 && nBytes < (1LL << 30)) {
      std::vector<char> buffer(static_cast<std::size_t>(nBytes), 0);
      if (pBlock->ReadRecords(buffer.data(), static_cast<int>(nBytes)) && nCode != 0)
        m_orders.SetHeaderTDF(buffer.data(), nCode, static_cast<int>(nBytes));
    }
  }
  KELRelease(m_hReport);
  m_hReport = 0;
  for (const CRect* pRect : {&m_rcTitle, &m_rcLink, &m_rcSummary}) InvalidateRect(pRect, FALSE);
  return 1;
}

LRESULT CReportMatchFutOptWnd::OnMsgAnswer(WPARAM wParam, LPARAM lParam) {
  if (wParam != 0 || static_cast<DWORD>(lParam) != m_hMsg || m_hMsg == 0) return 0;
  IMSGData* pData = nullptr;
  if (!MVMGetInterfaceQuery(m_hMsg, &pData) || !pData || pData->GetStatus() != 0) {
    // The rows stay; the next notice asks again.
    MVMRelease(m_hMsg);
    m_hMsg = 0;
    m_bPending = 0;
    return 0;
  }
  if (pData->GetFullSetFlag() == '1') {
    m_orders.CleanMsgDataFutOpt();
    m_orders.CleanMsgStatus(MSG_DATA_FUTOPT);
  }
  if (const MSG_STATUS_REC* pStatus = pData->GetStatusRecord())
    m_orders.SetMsgStatus(CMsgStatus(pStatus->nResetCount, pStatus->nLastIndex, pData->GetCount()),
                          MSG_DATA_FUTOPT);
  m_orders.SetMsgData(pData);
  MVMRelease(m_hMsg);
  m_hMsg = 0;
  if (m_pLayout)
    m_pLayout->Refresh(&m_orders, &m_pool, m_pColorTable, m_nScrollCode, m_nScrollPos, true);
  m_bPending = 0;
  InvalidateRect(&m_rcTitle, FALSE);
  return 1;
}

LRESULT CReportMatchFutOptWnd::OnMsgNotice(WPARAM wParam, LPARAM lParam) {
  const auto* pSymbol = reinterpret_cast<const CMsgSymbol*>(lParam);
  if (!pSymbol) return 0;
  auto is = [&](const MSGParamQuery& key) {
    return pSymbol->m_strMsgID == MatchRecordText(key.szMsgID, 9) &&
           pSymbol->m_strMsgKey == MatchRecordText(key.szMsgKey, 17);
  };
  if ((wParam == 1 || wParam == 4) && is(m_msgQuery)) {
    SendMessage(QOM_RELOAD_DATA, 0, 0);
    return 1;
  }
  if ((wParam == 2 || wParam == 3) && is(m_msgQuery)) {
    const CMsgStatus& status = m_orders.GetMsgStatus(MSG_DATA_FUTOPT);
    m_msgQuery.nResetCount = status.m_nResetCount;
    m_msgQuery.nLastIndex = status.m_nLastIndex;
    m_msgQuery.nCount = status.m_nCount;
    if (!m_bPending) {
      m_bPending = 1;
      if (!MVMQuery(&m_msgQuery, &m_hMsg)) {
        m_bPending = 0;
        return 0;
      }
    }
    return 1;
  }
  if ((wParam == 2 || wParam == 3) && is(m_noticeKey)) {
    if (pSymbol->m_arrRecords.empty()) return 0;
    const std::string& last = pSymbol->m_arrRecords.back();
    if (last.size() < 2 || last.compare(0, 2, "12") != 0) return 0;
    KELParamAsyncTDFReady ready{};
    std::memcpy(ready.szToken, last.data() + 2, std::min<std::size_t>(16, last.size() - 2));
    return KELAsyncTDFReady(&ready) ? 1 : 0;
  }
  return 0;
}

LRESULT CReportMatchFutOptWnd::OnRequery() {
  if (!m_hWnd) return 0;
  m_orders.CleanMsgDataFutOpt();
  m_orders.CleanHeaderFutOpt();
  m_orders.CleanMsgStatus(MSG_DATA_FUTOPT);
  m_reportQuery.nRefresh = 1;
  for (MSGParamQuery* pKey : {&m_msgQuery, &m_noticeKey}) {
    pKey->nLastIndex = 0;
    pKey->nCount = 0;
  }
  if (m_grid.m_hWnd) {
    m_grid.CXTPReportControl::ResetContent(FALSE);
    m_grid.Populate();
    m_grid.SendMessage(WM_VSCROLL, SB_TOP, 0);
    m_grid.RedrawControl();
  }
  m_nScrollCode = SB_BOTTOM;
  m_nScrollPos = -1;
  RepaintTextAreas();
  if (m_helper.IsFutureFinShown(this)) {
    KELCancel(m_hReport);
    m_hReport = 0;
    m_reportQuery.nRefresh = 1;
    if (!KELAsyncQueryTDF(&m_reportQuery, &m_hReport)) return 0;
  }
  MVMCancel(m_hMsg);
  m_hMsg = 0;
  MVMsgClearBuffer(MatchRecordText(m_msgQuery.szMsgID, 9).c_str(),
                   MatchRecordText(m_msgQuery.szMsgKey, 17).c_str());
  const CMsgStatus& status = m_orders.GetMsgStatus(MSG_DATA_FUTOPT);
  m_msgQuery.nResetCount = status.m_nResetCount;
  m_msgQuery.nLastIndex = status.m_nLastIndex;
  m_msgQuery.nCount = status.m_nCount;
  return MVMQuery(&m_msgQuery, &m_hMsg);
}

LRESULT CReportMatchFutOptWnd::OnQuote(WPARAM wParam, LPARAM lParam) {
  const char* pszSymbol = reinterpret_cast<const char*>(lParam);
  if (wParam < 3 || wParam > 6 || !pszSymbol) return 0;
  CStockKey* pKey = m_pool.GetPoolStockKey(pszSymbol);
  if (!pKey || !pKey->OnMVSDataNotify(static_cast<int>(wParam), pszSymbol)) return 0;
  pKey->UpdateQuote();
  if (m_pLayout && m_pLayout->HasSymbol(&m_orders, &m_pool, pKey))
    m_pLayout->UpdateSymbol(&m_orders, &m_pool, pKey, m_pColorTable);
  return 1;
}

void CReportMatchFutOptWnd::OnGridScrolled() {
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
  InvalidateRect(&m_rcTitle, FALSE);
}

void CReportMatchFutOptWnd::OnReportStyleChanged() {
  if (!GetFrame()) return;
  if (m_pLayout) m_pLayout->ApplyColors(m_pColorTable);
  m_helper.ApplyColorTable(&m_grid, *m_pColorTable);
  m_grid.RedrawControl();
  Invalidate();
}

void CReportMatchFutOptWnd::FormatSummaryValues(std::vector<std::string>& texts,
                                                std::vector<COLORREF>& colors) const {
  const CFutOptHeader& h = m_orders.GetHeaderFutOpt();
  texts = {MatchNumber("%.0f", h.m_h1),   MatchNumber("%.0f", h.m_h7),
           MatchNumber("%.2f%s", h.m_h6), MatchNumber("%.2f%s", h.m_h5),
           MatchNumber("%.0f", h.m_h4),   MatchNumber("%.0f", h.m_h3)};
  // The amounts, not the rates, turn to colour 171 below 0.
  const double values[6] = {h.m_h1, h.m_h7, 0, 0, h.m_h4, h.m_h3};
  colors.clear();
  for (int i = 0; i < 6; ++i) {
    const bool bNegative = i != 2 && i != 3 && (values[i] < 0 || std::isnan(values[i]));
    colors.push_back(m_pColorTable->GetColor(bNegative ? 171 : 170));
  }
}

void CReportMatchFutOptWnd::LayoutAreas(const CRect& rcWnd) {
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
  if (pFrame && !pFrame->GetShowFutureFin()) {
    const int nWidth =
        m_helper.GetTextWidth(this, win::LoadStringText(kLinkText), m_fonts.GetTextFont());
    m_rcLink = m_rcAccount;
    if (nWidth < m_rcAccount.Width()) m_rcLink.left = m_rcAccount.right - nWidth;
    m_rcAccount.right = m_rcLink.left;
    m_rcLink.bottom = std::max(m_rcLink.top, m_rcLink.bottom - 1);
  }
  if (m_helper.IsFutureFinShown(this)) {
    const int nHeight = m + 2 * (m_helper.GetTextLineHeight(this, m_fonts) + 1);
    if (rc.Height() > nHeight) {
      m_rcSummary = CRect(rc.left, rc.bottom - nHeight, rc.right, rc.bottom);
      rc.bottom -= nHeight;
      m_rcSummary.DeflateRect(0, m / 2);
    } else {
      m_rcSummary = rc;
      rc.bottom = rc.top;
    }
  } else {
    m_rcSummary.SetRectEmpty();
  }
  m_rcGrid = rc;
  if (m_grid.m_hWnd) m_grid.MoveWindow(&m_rcGrid);
  Invalidate();
}

void CReportMatchFutOptWnd::DrawReport(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  const COLORREF back = m_pColorTable->GetColor(CReportColorTable::kBackground);
  pDC->FillSolidRect(&client, back);
  if (CXTPReportPaintManager* pPaint = m_grid.GetPaintManager())
    pPaint->m_clrControlBack.SetCustomValue(back);
  pDC->SetBkMode(TRANSPARENT);
  CMainFrameHost* pFrame = GetFrame();
  const bool bKind0 = pFrame && pFrame->GetSalesMenuKind() == 0;

  // Title line: the title, a run of spaces and the page hint left, the page text right.
  CFont* pOld = m_fonts.GetTitleTextFont() ? pDC->SelectObject(m_fonts.GetTitleTextFont()) : nullptr;
  pDC->SetTextColor(m_pColorTable->GetColor(CReportColorTable::kText));
  const std::string title = m_pLayout ? m_pLayout->GetTitle() : std::string();
  const std::string hint = win::LoadStringText(kPageText);
  const std::string page = m_helper.FormatPageText(&m_grid);
  const int nSpace = std::max(1, pDC->GetTextExtent(" ").cx);
  const int nPage = pDC->GetTextExtent(page).cx;
  const int nHint = pDC->GetTextExtent(hint).cx;
  const int nTitle = pDC->GetTextExtent(title).cx;
  int nGap = 8 * nSpace;
  if (nTitle + nGap + nHint + nPage > m_rcTitle.Width())
    nGap = std::max(0, m_rcTitle.Width() - nPage - nHint - nTitle);
  CRect rcLeft = m_rcTitle;
  rcLeft.right -= nPage;
  pDC->DrawText(title + std::string(static_cast<std::size_t>(nGap / nSpace), ' ') + hint, &rcLeft,
                DT_SINGLELINE | DT_VCENTER);
  CRect rcRight = m_rcTitle;
  pDC->DrawText(page, &rcRight, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
  if (pOld) pDC->SelectObject(pOld);

  // Account line.
  const bool bFin = m_helper.IsFutureFinShown(this);
  const int n = bFin ? 3 : 1;
  m_box.SetShape(n, n, 1);
  const CFutOptHeader& h = m_orders.GetHeaderFutOpt();
  const COLORREF clrAccount = m_pColorTable->GetColor(kMatchAccountColor);
  const std::vector<std::string> account = {
      MatchRecordText(m_reportQuery.szServer, 11) + " - " +
          MatchRecordText(m_reportQuery.szAccount, 11),
      MatchNumber("%.0f", h.m_h2), MatchNumber("%.0f", h.m_h8)};
  const std::vector<COLORREF> accountColors(3, clrAccount);
  m_box.SetTexts(account, nullptr, &accountColors);
  m_box.Draw(m_rcAccount.left, m_rcAccount.top, m_rcAccount.right, m_rcAccount.bottom, pDC,
             m_fonts.GetTextFont(), m_fonts.GetDigitFont(),
             bKind0 ? kReportAccountCaptionKind0 : kReportAccountCaption);
  if (!m_rcLink.IsRectEmpty()) {
    CFont* pOldText = m_fonts.GetTextFont() ? pDC->SelectObject(m_fonts.GetTextFont()) : nullptr;
    pDC->SetTextColor(clrAccount);
    CRect rcLink = m_rcLink;
    pDC->DrawText(win::LoadStringText(kLinkText), &rcLink, DT_SINGLELINE | DT_VCENTER);
    if (m_bLinkHover)
      pDC->FillSolidRect(m_rcLink.left, m_rcLink.bottom, m_rcLink.Width(), 1, clrAccount);
    if (pOldText) pDC->SelectObject(pOldText);
  }

  // Summary box.
  if (m_rcSummary.IsRectEmpty()) return;
  std::vector<std::string> texts;
  std::vector<COLORREF> colors;
  FormatSummaryValues(texts, colors);
  m_box.SetShape(3, 6, 1);
  m_box.SetTexts(texts, nullptr, &colors);
  m_box.Draw(m_rcSummary.left, m_rcSummary.top, m_rcSummary.right, m_rcSummary.bottom, pDC,
             m_fonts.GetTextFont(), m_fonts.GetDigitFont(),
             bKind0 ? kSummaryCaptionKind0 : kSummaryCaption);
}

void CReportMatchFutOptWnd::OnPaint() {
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

int CReportMatchFutOptWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CReportColorWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_grid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, CRect(), this, kGridId))
    return -1;
  return 0;
}

void CReportMatchFutOptWnd::OnDestroy() {
  if (m_grid.m_hWnd) m_grid.ResetContent();
  if (CReportViewBase* pView = GetParentView()) {
    pView->RemoveReportMessageRef(2);
    pView->RemoveReportMessageRef(3);
  }
  if (m_helper.IsFutureFinShown(this)) {
    KELCancel(m_hReport);
    KELRelease(m_hReport);
    m_hReport = 0;
  }
  MVMCancel(m_hMsg);
  MVMRelease(m_hMsg);
  m_hMsg = 0;
  CReportColorWnd::OnDestroy();
}

void CReportMatchFutOptWnd::OnSize(UINT nType, int cx, int cy) {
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

void CReportMatchFutOptWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  SendReportScrollKey(&m_grid, nChar);
  InvalidateRect(&m_rcTitle, FALSE);
  CReportColorWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CReportMatchFutOptWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  if (!m_grid.m_hWnd) return;
  const bool bThumb = nSBCode == SB_THUMBPOSITION || nSBCode == SB_THUMBTRACK;
  m_grid.SendMessage(WM_VSCROLL, MAKEWPARAM(nSBCode, bThumb ? nPos : 0), 0);
}

void CReportMatchFutOptWnd::OnMouseMove(UINT nFlags, CPoint point) {
  m_bLinkHover = m_rcLink.PtInRect(point) ? 1 : 0;
  CRect strip(m_rcLink.left, m_rcLink.bottom, m_rcLink.right, m_rcLink.bottom + 1);
  InvalidateRect(&strip, FALSE);
  CReportColorWnd::OnMouseMove(nFlags, point);
}

void CReportMatchFutOptWnd::OpenLinkAt(CPoint point) {
  CMainFrameHost* pFrame = GetFrame();
  if (!pFrame || !m_rcLink.PtInRect(point)) return;
  char address[64];
  std::snprintf(address, sizeof address, "module://13?%s",
                MatchRecordText(m_reportQuery.szAccount, 11).c_str());
  pFrame->OpenLink(address, 0);
}

void CReportMatchFutOptWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  OpenLinkAt(point);
  CReportColorWnd::OnLButtonDown(nFlags, point);
}

void CReportMatchFutOptWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  OpenLinkAt(point);
  CReportColorWnd::OnLButtonDblClk(nFlags, point);
}

BOOL CReportMatchFutOptWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
  if (pHeader && pHeader->idFrom == kGridId &&
      (static_cast<int>(pHeader->code) == -51 || pHeader->code == static_cast<UINT>(NM_RCLICK))) {
    m_helper.ShowColumnMenu(reinterpret_cast<const XTP_NM_REPORTRECORDITEM*>(lParam), pResult,
                            &m_grid, {});
    if ((!pResult || *pResult != 0) && m_pLayout) m_pLayout->SaveLayout();
    return TRUE;
  }
  return CReportColorWnd::OnNotify(wParam, lParam, pResult);
}

BOOL CReportMatchFutOptWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  if (nID >= CReportViewBase::kFontLarger && nID <= CReportViewBase::kFontDefault) {
    if (m_grid.m_hWnd && GetParentView()) {
      BuildFontSetting();
      CXTPReportPaintManager* pPaint = m_grid.GetPaintManager();
      if (CFont* pFont = m_fonts.GetTextFont(); pPaint && pFont) {
        LOGFONT lf{};
        pFont->GetObject(sizeof lf, &lf);
        pPaint->SetCaptionFont(lf);
        pPaint->SetTextFont(lf);
        CRect client;
        GetClientRect(&client);
        PostMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
      }
    }
    return TRUE;
  }
  return CReportColorWnd::OnCommand(wParam, lParam);
}

BOOL CReportMatchFutOptWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                      LRESULT* pResult) {
  switch (message) {
    case WM_MV_NOTIFY:
      *pResult = OnQuote(wParam, lParam);
      return TRUE;
    case QOM_KEL_NOTIFY:
      *pResult = OnReportAnswer(wParam, lParam);
      return TRUE;
    case MVM_NOTIFY_MESSAGE:
      *pResult = OnMsgAnswer(wParam, lParam);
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
    default:
      break;
  }
  return CReportColorWnd::OnMessage(message, wParam, lParam, pResult);
}
