#include "qo/report/QuickFutOptOIDlg.h"

#include <cstring>

#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/pane/PaneWnd.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/TradeRecord.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/TradeTypes.h"
#include "qoUtil/StrUtil.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRow.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CQuickFutOptOIDlg, CAccountPageDlg)

namespace {

// The page's grid: creation values and style of the quick report pane's grids.
constexpr DWORD kGridStyle = 0x50810115;
constexpr int kGridImageWidth = 32;
constexpr int kGridImageHeight = 16;
constexpr UINT kGridImages = 74;
constexpr int kGridHeaderHeight = 19;
// The shrink rule of the column fitting: no preferred column, 10 pixels at least.
constexpr int kFitMinWidth = 10;
// The page ignores refresh broadcasts while its frame shows a page beyond the first ones.
constexpr int kLastRefreshPage = 3;
constexpr LPARAM kRequeryFutOptMarket = 2;

constexpr RECT kViewButtonRect{190, 2, 250, 24};
constexpr RECT kProfitButtonRect{254, 2, 314, 24};

struct OIView {
  UINT nText;
  int nTradeType;
};
constexpr OIView kViews[] = {{IDS_OI_VIEW_ALL, 7},         {IDS_OI_VIEW_FUTURES, 5},
                             {IDS_OI_VIEW_FUT_SPREAD, 10}, {IDS_OI_VIEW_OPTIONS, 6},
                             {IDS_OI_VIEW_OPT_SPREAD, 8},  {IDS_OI_VIEW_ALL_DETAIL, 300}};

// Symbol, side, quantity, average price, profit and a hidden sixth column.
const ReportColumnDef kOIColumns[] = {
    {RUNTIME_CLASS(CQotReportCol), 0, 59550, 60, -1, 1, 4, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 1, 59551, 60, -1, 1, 5, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 2, 59553, 60, -1, 1, 6, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 3, 59554, 60, -1, 1, 6, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 4, 59555, 60, -1, 1, 6, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 5, 59556, 60, -1, 1, 6, 0, 0, 1},
};

}  // namespace

CQuickFutOptOIDlg::CQuickFutOptOIDlg(CWnd* pParent)
    : CAccountPageDlg(IDD_QUICK_FUTOPT_OI, pParent),
      m_spData(std::make_shared<CFutOptOIReportData>(this)),
      m_pData(m_spData.get()) {}

CQuickFutOptOIDlg::~CQuickFutOptOIDlg() {
  m_pData->SetGrid(nullptr);
  m_pData->SetSelectedAccount(nullptr);
  RemoveAllRows();
  if (m_pGrid) {
    if (m_pGrid->GetSafeHwnd()) m_pGrid->ResetContent();
    m_pGrid.reset();
  }
  m_spData.reset();
  ReleasePendingRequest();
}

BOOL CQuickFutOptOIDlg::Create(CWnd* pParent, int nFlag) {
  m_nColorFlag = nFlag;
  return CAccountPageDlg::Create(pParent, nFlag);
}

bool CQuickFutOptOIDlg::AcceptAccount(const NXP_ACCOUNT_RECORD& account) const {
  return account.nAccType == 0 || account.nAccType == 2;
}

std::vector<std::vector<UINT>> CQuickFutOptOIDlg::GetLayoutRows() const {
  return {{IDC_PAGE_ACCOUNT_COMBO, IDC_PAGE_QUERY, IDC_OI_VIEW_BUTTON, IDC_OI_PROFIT_BUTTON},
          {IDC_OI_GRID}};
}

CWnd* CQuickFutOptOIDlg::GetResultWnd() { return m_pGrid.get(); }

BOOL CQuickFutOptOIDlg::PreparePage() {
  m_pData->InitPool();
  m_btnView.Create(win::LoadStringText(IDC_OI_VIEW_BUTTON).c_str(),
                   WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, kViewButtonRect, this,
                   IDC_OI_VIEW_BUTTON);
  m_btnProfit.Create(win::LoadStringText(IDC_OI_PROFIT_BUTTON).c_str(),
                     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, kProfitButtonRect, this,
                     IDC_OI_PROFIT_BUTTON);
  BuildViewMenu();
  m_pGrid = std::make_unique<CQotReportCtrl>();
  if (!m_pGrid->CreateReport(this, IDC_OI_GRID, CRect(0, 0, 0, 0), kGridImageWidth,
                             kGridImageHeight, kGridImages, kGridStyle)) {
    m_pGrid.reset();
    return FALSE;
  }
  m_pData->SetGrid(m_pGrid.get());
  m_pData->SetOwnerPage(this);
  RemoveAllRows();
  m_pGrid->ResetContent();
  m_pGrid->SetReportHeader(
      new CCustomReportHeader(m_pGrid.get(), m_pGrid->GetColumns(), kGridHeaderHeight));
  BuildReportColumns(m_pGrid.get(), kOIColumns, static_cast<int>(std::size(kOIColumns)));
  // The grid's own flag: it draws with the scheme's background only where the page asks so.
  m_pGrid->m_nCustomBack = m_nColorFlag;
  ApplyColors();
  m_pData->ShowProfitColumn(m_nProfitColumn);
  return TRUE;
}

BOOL CQuickFutOptOIDlg::OnInitDialog() {
  if (!CAccountPageDlg::OnInitDialog()) return FALSE;
  if (m_pGrid) {
    m_pGrid->Populate();
    m_pGrid->FitColumns(TRUE, -1, kFitMinWidth);
  }
  return TRUE;
}

void CQuickFutOptOIDlg::BuildViewMenu() {
  m_btnView.ClearMenu();
  for (const OIView& view : kViews)
    m_btnView.GetMenu().AppendMenu(MF_STRING, static_cast<UINT_PTR>(view.nTradeType),
                                   CStrUtil::LoadResourceString(view.nText).c_str());
  m_pData->SetTradeType(OI_VIEW_ALL);
}

void CQuickFutOptOIDlg::OnAccountChanged() { m_pData->SetSelectedAccount(GetSelectedAccount()); }

// ---- Queries ----

void CQuickFutOptOIDlg::OnTradeServiceChanged() {
  const int state = DealMgr()->TradeConnState(DealMgr()->GetActServiceTSID());
  if (state == 2 || state == 3) {
    FillAccounts();
    Refresh();
    return;
  }
  DealMgr()->CancelRequest();
  CancelPendingRequest();
  ClearAccounts();
  RemoveAllRows();
  if (m_pGrid && m_pGrid->GetSafeHwnd()) m_pGrid->Populate();
}

void CQuickFutOptOIDlg::SetAccount(const NXP_ACCOUNT_RECORD& account) {
  SetSingleAccount(account);
  Refresh();
}

void CQuickFutOptOIDlg::Refresh() {
  if (!GetSafeHwnd() || !IsWindowVisible() || !GetQueryButton().GetSafeHwnd() ||
      !GetSelectedAccount())
    return;
  m_pData->SetRefreshFlag(1);
  Send();
}

BOOL CQuickFutOptOIDlg::Send() {
  CancelPendingRequest();
  RemoveAllRows();
  CXTButton& button = GetQueryButton();
  if (button.GetSafeHwnd()) button.EnableWindow(FALSE);
  if (m_pData->Query()) return TRUE;
  if (button.GetSafeHwnd()) button.EnableWindow(TRUE);
  return FALSE;
}

void CQuickFutOptOIDlg::RunQuery() {
  m_pData->SetRefreshFlag(0);
  Send();
}

void CQuickFutOptOIDlg::OnRequestDone() {
  RemoveAllRows();
  m_pData->HandleResult();
}

LRESULT CQuickFutOptOIDlg::OnRefreshPage(WPARAM, LPARAM) {
  Refresh();
  return 0;
}

void CQuickFutOptOIDlg::ChooseView(UINT nView) {
  if (nView == 0) return;
  RemoveAllRows();
  m_pData->SetOwnerPage(this);
  m_pData->SetGrid(m_pGrid.get());
  m_pData->SetTradeType(static_cast<int>(nView));
  // The held answer shows under the new view at once; the query follows.
  m_pData->SetRefreshFlag(1);
  m_pData->HandleResult();
  m_pData->SetRefreshFlag(nView >= 5 && nView <= 7 ? 1 : 0);
  Send();
}

void CQuickFutOptOIDlg::OnViewButton() {
  CRect rc;
  m_btnView.GetWindowRect(&rc);
  ChooseView(m_btnView.ShowMenu(this, kViewMenuFlags, rc.left, rc.bottom, this));
}

// ---- Rows ----

void CQuickFutOptOIDlg::RemoveAllRows() {
  if (!m_pGrid || !m_pGrid->GetRecords()) return;
  CXTPReportRecords* pRecords = m_pGrid->GetRecords();
  for (int i = 0; i < pRecords->GetCount(); ++i) {
    auto* pRec = dynamic_cast<CStockTradeRec*>(pRecords->GetAt(i));
    if (!pRec) continue;
    // The child row shows its parent's order: it lets go first.
    if (pRec->HasChildren() && pRec->GetChilds()->GetCount() > 0)
      if (auto* pChild = dynamic_cast<CStockTradeRec*>(pRec->GetChilds()->GetAt(0)))
        pChild->SetOrder(nullptr);
    if (COrder* pOrder = pRec->GetOrder()) {
      pRec->SetOrder(nullptr);
      delete pOrder;
    }
  }
  m_pGrid->GetRecords()->RemoveAll();
}

void CQuickFutOptOIDlg::ApplyColors() {
  if (!m_pGrid || !m_pGrid->m_nCustomBack) return;
  CColorScheme* pScheme = GetFrameColorTable(this);
  if (!pScheme) return;
  m_pGrid->SetBackColorFromScheme(pScheme);
  m_pGrid->Populate();
}

// ---- Messages ----

LRESULT CQuickFutOptOIDlg::OnRequery(WPARAM wParam, LPARAM lParam) {
  if (wParam == 0 || lParam == 0) {
    Refresh();
    return 1;
  }
  if (!IsWindowVisible() || reinterpret_cast<HWND>(wParam) == GetSafeHwnd() ||
      lParam != kRequeryFutOptMarket)
    return 1;
  if (auto* pFrame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this)))
    if (pFrame->GetActivePageID() > kLastRefreshPage) return 1;
  Refresh();
  return 1;
}

BOOL CQuickFutOptOIDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_MV_NOTIFY:
      if (wParam >= 3 && wParam <= 6 && lParam) {
        const auto* symbol = reinterpret_cast<const char*>(lParam);
        if (*symbol) m_pData->UpdateSymbol(symbol);
      }
      *pResult = 1;
      return TRUE;
    case NXP_TRADE_NOTIFY_MESSAGE:
      Refresh();
      *pResult = 1;
      return TRUE;
    case QOT_REQUERY:
      *pResult = OnRequery(wParam, lParam);
      return TRUE;
    case QOM_COLOR_CHANGED:
      ApplyColors();
      *pResult = 0;
      return TRUE;
    default:
      break;
  }
  return CAccountPageDlg::OnMessage(message, wParam, lParam, pResult);
}

BOOL CQuickFutOptOIDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == BN_CLICKED && id == IDC_OI_VIEW_BUTTON) {
    OnViewButton();
    return TRUE;
  }
  if (code == BN_CLICKED && id == IDC_OI_PROFIT_BUTTON) {
    if (m_pGrid) {
      m_nProfitColumn = !m_nProfitColumn;
      m_pData->ShowProfitColumn(m_nProfitColumn);
    }
    return TRUE;
  }
  const BOOL handled = CAccountPageDlg::OnCommand(wParam, lParam);
  if (id == IDC_PAGE_ACCOUNT_COMBO && code == CBN_SELCHANGE) {
    Refresh();
    m_pData->ShowProfitColumn(m_nProfitColumn);
  }
  return handled;
}

BOOL CQuickFutOptOIDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* pHdr = reinterpret_cast<const NMHDR*>(lParam);
  if (pHdr && pHdr->idFrom == IDC_OI_GRID && pHdr->code == XTP_NM_REPORT_HYPERLINK) {
    const auto* pItem = reinterpret_cast<const XTP_NM_REPORTRECORDITEM*>(lParam);
    if (pItem->pRow && pItem->pColumn && pItem->nHyperlink >= 0) {
      auto* pRec = dynamic_cast<CStockTradeRec*>(pItem->pRow->GetRecord());
      if (pRec && pRec->GetOrder())
        m_pData->OpenOrder(pItem->pColumn->GetItemIndex(), pRec->GetOrder());
    }
    *pResult = 0;
    return TRUE;
  }
  return CAccountPageDlg::OnNotify(wParam, lParam, pResult);
}

void CQuickFutOptOIDlg::OnSize(UINT nType, int cx, int cy) {
  CAccountPageDlg::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  if (m_pGrid && m_pGrid->GetSafeHwnd()) m_pGrid->FitColumns(TRUE, -1, kFitMinWidth);
}

void CQuickFutOptOIDlg::OnDestroy() {
  CAccountPageDlg::OnDestroy();
  if (m_pGrid && m_pGrid->GetSafeHwnd()) {
    if (m_pGrid->GetRecords() && m_pGrid->GetRecords()->GetCount() > 0) RemoveAllRows();
    m_pGrid->ResetContent();
    m_pGrid->DestroyWindow();
  }
  m_pData->SetGrid(nullptr);
}
