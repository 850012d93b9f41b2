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
#include "toolkit/ReportRow.h"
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

bool CMatchFutOptQueryLayout::SetPriceCell(CXTPReportRecord* pRecord, CStockKey* pKey,
                                           bool bSecondLeg) {
  auto* pRow = dynamic_cast<CMatchFutOptQueryRec*>(pRecord);
  if (!pRow) return false;
  CXTPReportRecord* pTarget = pRecord;
  if (bSecondLeg) {
    CXTPReportRecords* pChilds = pRow->HasChildren() ? pRow->GetChilds() : nullptr;
    pTarget = pChilds && pChilds->GetCount() > 0 ? pChilds->GetAt(0) : nullptr;
  }
  if (!pTarget || pTarget->GetItemCount() <= kPriceCell) return false;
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
  return true;
}

bool CMatchFutOptQueryLayout::UpdateSymbol(COrderHelper*, CStockkeyPoolMgr* pPool, CStockKey* pKey,
                                           ReportColorTablePtr) {
  if (!m_control.m_hWnd || !pKey || !m_control.GetRecords()) return false;
  std::string id;
  pKey->GetID(id, 0);
  if (id.empty() || (pPool && !pPool->GetPoolStockKey(id))) return false;
  pKey->UpdateQuote();
  bool bChanged = false;
  CXTPReportRecords* pRecords = m_control.GetRecords();
  for (int i = 0; i < pRecords->GetCount(); ++i) {
    auto* pRow = dynamic_cast<CMatchFutOptQueryRec*>(pRecords->GetAt(i));
    if (!pRow) continue;
    const COrder* pOrder = pRow->GetOrder();
    if (pOrder->m_strSymbol == id) bChanged |= SetPriceCell(pRow, pKey, false);
    if (IsReportCombination(pOrder->m_nDealType) && pOrder->m_strLeg2Symbol == id)
      bChanged |= SetPriceCell(pRow, pKey, true);
  }
  // Only a changed row is worth a redraw; the answer tells whether one changed.
  if (bChanged) m_control.RedrawControl();
  return bChanged;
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

CReportMatchFutOptWnd::CReportMatchFutOptWnd() : CFutOptReportWnd(kGridId) {
  m_pLayout = std::make_shared<CMatchFutOptQueryLayout>(m_grid, m_fonts);
}

CReportMatchFutOptWnd::~CReportMatchFutOptWnd() = default;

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
  return SendHeaderQuery();
}

bool CReportMatchFutOptWnd::BuildReportPage() {
  if (!m_grid.m_hWnd || !GetFrame()) return false;
  m_grid.ResetContent();
  m_kinds = {"Q011"};
  auto* pView = dynamic_cast<CReportMatchViewFX*>(GetParentView());
  std::string name, server, account, password;
  if (!GetParentView() || !GetParentView()->GetReportLoginInfo(name, server, account, password, 0))
    return false;
  CopyReportField(m_headerQuery.szName, name, 10);
  CopyReportField(m_headerQuery.szServer, server, 10);
  CopyReportField(m_headerQuery.szAccount, account, 10);
  CopyReportField(m_headerQuery.szKinds, "Q011", 50);
  if (!pView) return false;
  if (!pView->GetReportLoginInfo(name, server, account, password, 2)) return false;
  CopyReportField(m_msgQuery.szMsgID, server, 8);
  CopyReportField(m_msgQuery.szMsgKey, account, 16);
  if (!pView->GetReportLoginInfo(name, server, account, password, 3)) return false;
  CopyReportField(m_noticeKey.szMsgID, server, 8);
  CopyReportField(m_noticeKey.szMsgKey, account, 16);
  m_pLayout = std::make_shared<CMatchFutOptQueryLayout>(m_grid, m_fonts);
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

void CReportMatchFutOptWnd::RepaintTextAreas() {
  for (const CRect* pRect : {&m_rcTitle, &m_rcAccount, &m_rcLink, &m_rcBox})
    InvalidateRect(pRect, FALSE);
  UpdateWindow();
}

void CReportMatchFutOptWnd::ClearReport() {
  if (m_helper.IsFutureFinShown(this)) KELCancel(m_hHeader);
  MVMCancel(m_hMsg);
  if (m_grid.m_hWnd) m_grid.ResetContent();
  m_pool.ClearPoolStockKey();
  m_orders.CleanMsgDataFutOpt();
  m_orders.CleanHeaderFutOpt();
  m_orders.CleanMsgStatus(MSG_DATA_FUTOPT);
  m_headerQuery = KELParamQueryTDF{};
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
  if (wParam != 0 || static_cast<DWORD>(lParam) != m_hHeader || m_hHeader == 0) return 0;
  IKELTDF* pAnswer = nullptr;
  if (!KELGetInterfaceAsyncQueryTDF(m_hHeader, &pAnswer) || !pAnswer ||
      pAnswer->GetStatus() != KEL_STATUS_ASYNC_OK) {
    DropFailedAnswer(m_hHeader, pAnswer);
    return 0;
  }
  m_orders.CleanHeaderFutOpt();
  for (int i = 0; i < pAnswer->GetBlockCount() && i < static_cast<int>(m_kinds.size()); ++i) {
    IKELTDFBlock* pBlock = nullptr;
    if (!pAnswer->GetBlock(m_kinds[static_cast<std::size_t>(i)].c_str(), &pBlock) || !pBlock)
      continue;
    m_orders.SetReportDate(pBlock->GetReportDate());
    TakeHeaderBlock(pBlock);
  }
  KELRelease(m_hHeader);
  m_hHeader = 0;
  for (const CRect* pRect : {&m_rcTitle, &m_rcLink, &m_rcBox}) InvalidateRect(pRect, FALSE);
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
  if ((wParam == 1 || wParam == 4) && IsNoticeOf(*pSymbol, m_msgQuery)) {
    SendMessage(QOM_RELOAD_DATA, 0, 0);
    return 1;
  }
  if ((wParam == 2 || wParam == 3) && IsNoticeOf(*pSymbol, m_msgQuery)) {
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
  if ((wParam == 2 || wParam == 3) && IsNoticeOf(*pSymbol, m_noticeKey))
    return PassReadyToken(*pSymbol);
  return 0;
}

LRESULT CReportMatchFutOptWnd::OnRequery() {
  if (!m_hWnd) return 0;
  m_orders.CleanMsgDataFutOpt();
  m_orders.CleanHeaderFutOpt();
  m_orders.CleanMsgStatus(MSG_DATA_FUTOPT);
  m_headerQuery.nRefresh = 1;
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
    DropQuery(m_hHeader);
    m_headerQuery.nRefresh = 1;
    if (!KELAsyncQueryTDF(&m_headerQuery, &m_hHeader)) return 0;
  }
  MVMCancel(m_hMsg);
  MVMRelease(m_hMsg);
  m_hMsg = 0;
  MVMsgClearBuffer(ReportFieldText(m_msgQuery.szMsgID, sizeof m_msgQuery.szMsgID).c_str(),
                   ReportFieldText(m_msgQuery.szMsgKey, sizeof m_msgQuery.szMsgKey).c_str());
  const CMsgStatus& status = m_orders.GetMsgStatus(MSG_DATA_FUTOPT);
  m_msgQuery.nResetCount = status.m_nResetCount;
  m_msgQuery.nLastIndex = status.m_nLastIndex;
  m_msgQuery.nCount = status.m_nCount;
  return MVMQuery(&m_msgQuery, &m_hMsg);
}

void CReportMatchFutOptWnd::FormatSummaryValues(std::vector<std::string>& texts,
                                                std::vector<COLORREF>& colors) const {
  FormatBoxTexts(texts);
  const CFutOptHeader& h = m_orders.GetHeaderFutOpt();
  // The amounts, not the rates, turn to colour 171 below 0.
  const double values[6] = {h.m_h1, h.m_h7, 0, 0, h.m_h4, h.m_h3};
  colors.clear();
  for (int i = 0; i < 6; ++i) {
    const bool bNegative = i != 2 && i != 3 && (values[i] < 0 || std::isnan(values[i]));
    colors.push_back(m_pColorTable->GetColor(bNegative ? 171 : 170));
  }
}

void CReportMatchFutOptWnd::OnDestroy() {
  if (CReportViewBase* pView = GetParentView()) {
    pView->RemoveReportMessageRef(2);
    pView->RemoveReportMessageRef(3);
  }
  MVMCancel(m_hMsg);
  MVMRelease(m_hMsg);
  m_hMsg = 0;
  CFutOptReportWnd::OnDestroy();
}

BOOL CReportMatchFutOptWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
  if (pHeader && pHeader->idFrom == kGridId && pHeader->code == XTP_NM_REPORT_HYPERLINK) {
    const auto* pItem = reinterpret_cast<const XTP_NM_REPORTRECORDITEM*>(lParam);
    auto* pRec = pItem->pRow && pItem->nHyperlink >= 0
                     ? dynamic_cast<CAuthMatchReportRec*>(pItem->pRow->GetRecord())
                     : nullptr;
    if (CStockAttr* pAttr = pRec ? pRec->GetStockAttr() : nullptr) {
      std::string id;
      pAttr->GetID(id);
      if (!id.empty() && GetParent())
        GetParent()->SendMessage(QOM_SYMBOL_TEXT, reinterpret_cast<WPARAM>(id.c_str()), 0);
    }
    return TRUE;
  }
  if (pHeader && pHeader->idFrom == kGridId && pHeader->code == XTP_NM_REPORT_SORTORDERCHANGED) {
    if (m_pLayout) m_pLayout->SaveLayout();
    return TRUE;
  }
  return CFutOptReportWnd::OnNotify(wParam, lParam, pResult);
}

BOOL CReportMatchFutOptWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                      LRESULT* pResult) {
  switch (message) {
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
    default:
      break;
  }
  return CFutOptReportWnd::OnMessage(message, wParam, lParam, pResult);
}
