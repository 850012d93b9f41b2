/*
 * Builds and runs a trade query view: it creates the filter combos and action buttons, gives the
 * report grid its columns by view type, and sends cancel, modify and re-order requests for the
 * rows' orders. The view type decides titles, columns and filter entries, so SetViewType has to
 * come before OnInitialUpdate, which builds from it. Clicks on buttons and combo changes arrive
 * through OnCommand, row clicks through OnNotify. Requests go out as copies of the rows' orders;
 * cancel and modify compare the grid generation before and after the send, since a refill in
 * between leaves the row pointers dangling.
 */
#include "qo/report/ViewQuery.h"

#include <string>
#include <vector>

#include "qo/base/AppWnd.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/QotViewHost.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/TradeQueryRec.h"
#include "qo/report/ViewListHelpers.h"
#include "qo/report/ViewMessages.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderModify.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRow.h"
#include "win/MessageBox.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CViewQuery, CViewTitleReport)
IMPLEMENT_DYNCREATE(CViewQueryNext, CViewQuery)

namespace {

// The filter combos and the action buttons beside the query button.
constexpr int kQueryFilterWidth = 110;
constexpr int kQueryComboDrop = 200;
constexpr int kQueryComboGap = 6;
constexpr int kQueryActionWidth = 60;
constexpr int kQueryActionGap = 4;
constexpr DWORD kQueryActionStyle = 0x1010;
// The measured gap when the template puts the button left of combo 672's right edge.
constexpr int kQueryDefaultGap = 5;
// The column that may narrow to its minimum when the columns do not fit.
constexpr int kQueryFitMin = 60;
constexpr int kQueryStockFitColumn = 5;
constexpr int kQueryOtherFitColumn = 6;

#define QUERY_CHECK_COLUMN(caption) \
  { RUNTIME_CLASS(CQotRepColCheck), 0, caption, 36, 0, 1, 0, 1, 1, 0 }
#define QUERY_SIDE_COLUMN(caption) \
  { RUNTIME_CLASS(CQotReportCol), 1, caption, 38, -1, 0, 1, 0, 1, 0 }
#define QUERY_COLUMN(index, caption, width, align) \
  { RUNTIME_CLASS(CQotReportCol), index, caption, width, -1, 1, align, 0, 1, 1 }

// An entry's index equals its place in the table. SetPriceColumns addresses columns 6 to 9 by
// number, so a change of order here has to be repeated there and in kQueryPriceCaptions.
const ReportColumnDef kQueryStockColumns[] = {
    QUERY_CHECK_COLUMN(61000),      QUERY_SIDE_COLUMN(61011),       QUERY_COLUMN(2, 61002, 130, 0),
    QUERY_COLUMN(3, 61003, 64, 0),  QUERY_COLUMN(4, 61004, 64, 0),  QUERY_COLUMN(5, 61005, 180, 0),
    QUERY_COLUMN(6, 61006, 110, 2), QUERY_COLUMN(7, 61007, 110, 2), QUERY_COLUMN(8, 61008, 110, 2),
    QUERY_COLUMN(9, 61009, 110, 2), QUERY_COLUMN(10, 61010, 96, 2),
};
const ReportColumnDef kQueryOtherColumns[] = {
    QUERY_CHECK_COLUMN(61000),       QUERY_SIDE_COLUMN(38100),
    QUERY_COLUMN(2, 38101, 76, 0),   QUERY_COLUMN(3, 38102, 76, 0),
    QUERY_COLUMN(4, 38103, 64, 0),   QUERY_COLUMN(5, 38104, 64, 0),
    QUERY_COLUMN(6, 38105, 96, 0),   QUERY_COLUMN(7, 38106, 96, 2),
    QUERY_COLUMN(8, 38107, 64, 2),   QUERY_COLUMN(9, 38108, 64, 0),
    QUERY_COLUMN(10, 38109, 96, 0),  QUERY_COLUMN(11, 38110, 110, 2),
    QUERY_COLUMN(12, 38111, 110, 2), QUERY_COLUMN(13, 38112, 64, 0),
};
#undef QUERY_CHECK_COLUMN
#undef QUERY_SIDE_COLUMN
#undef QUERY_COLUMN

// Price captions by filter mode: mode 1 against every other mode (columns 6, 8 and 9).
constexpr UINT kQueryPriceCaptions[2][3] = {{61006, 61008, 61009}, {61015, 61017, 61018}};

// GetWindowRect gives screen coordinates, while Create and MoveWindow on a child take the parent's
// client coordinates, hence the conversion. Both windows must exist.
CRect ChildRect(CWnd* pParent, CWnd* pChild) {
  CRect rc;
  pChild->GetWindowRect(&rc);
  pParent->ScreenToClient(&rc);
  return rc;
}

void ShowColumn(CXTPReportColumns* pColumns, int n, BOOL bShow) {
  if (pColumns && n < pColumns->GetCount()) pColumns->GetAt(n)->SetVisible(bShow);
}

void SetColumnCaption(CXTPReportColumns* pColumns, int n, UINT nCaption) {
  if (pColumns && n < pColumns->GetCount())
    pColumns->GetAt(n)->SetCaption(win::LoadStringText(nCaption));
}

}  // namespace

CViewQuery::CViewQuery() : CViewQuery(kTemplate) {}

CViewQuery::CViewQuery(UINT nIDTemplate) : CViewTitleReport(nIDTemplate) {
  // Every initial update rebuilds the columns and combos; requeries come as 1379.
  m_bAutoQuery = true;
}

CViewQuery::~CViewQuery() = default;

BOOL CViewQuery::IsStockView() const { return CDealMgr::IsStockTT(m_nViewType); }

void CViewQuery::SetViewType(int nViewType) {
  // The base call comes first because the title choice goes through IsStockView, which reads
  // m_nViewType.
  CViewTitleReport::SetViewType(nViewType);
  m_strTitle = win::LoadStringText(IsStockView() ? IDS_QUERY_STOCK_TITLE : IDS_QUERY_OTHER_TITLE);
}

void CViewQueryNext::SetViewType(int nViewType) {
  // Goes straight to CViewTitleReport, past CViewQuery, whose version would load a title that is
  // replaced at once.
  CViewTitleReport::SetViewType(nViewType);
  m_strTitle =
      win::LoadStringText(IsStockView() ? IDS_QUERY_NEXT_STOCK_TITLE : IDS_QUERY_NEXT_OTHER_TITLE);
}

// ---- Creation and layout ----

int CViewQuery::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewTitleReport::OnCreate(lpCreateStruct) == -1) return -1;
  if (!CreateTitleControls(VIEW_TITLE_LABELS | VIEW_TITLE_ACCOUNT | VIEW_TITLE_QUERY,
                           IDC_QUERY_BUTTON))
    return -1;
  // The two filter combos stand where the query button was; the button and the action
  // buttons follow them.
  CRect button = ChildRect(this, &m_btnQuery);
  // With the template button at left edge 100 the combos start at 100 and 216, and the query
  // button moves to 332.
  int x = button.left;
  for (CComboBox* pCombo : {&m_comboFilter, &m_comboOpenOnly}) {
    const UINT id = pCombo == &m_comboFilter ? IDC_QUERY_FILTER : IDC_QUERY_OPEN_ONLY;
    if (!pCombo->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST,
                        CRect(x, button.top, x + kQueryFilterWidth, button.top + kQueryComboDrop),
                        this, id))
      return -1;
    x += kQueryFilterWidth + kQueryComboGap;
  }
  button.OffsetRect(x - button.left, 0);
  m_btnQuery.MoveWindow(&button, FALSE);
  x = button.right + kQueryComboGap;
  // The caption order has to match the control ids, which run from IDC_QUERY_CHECK_ALL upwards: i
  // = 4 gives 754, the cancel button. The first two entries are control ids that also serve as
  // string ids.
  constexpr UINT kActionCaptions[5] = {IDC_QUERY_CHECK_ALL, IDC_QUERY_CLEAR_ALL,
                                       IDS_QUERY_CHECK_BUY, IDS_QUERY_CHECK_SELL,
                                       IDS_QUERY_CANCEL_CHECKED};
  for (int i = 0; i < 5; ++i) {
    const UINT id = IDC_QUERY_CHECK_ALL + static_cast<UINT>(i);
    if (!m_btnActions[i].Create(
            win::LoadStringText(kActionCaptions[i]).c_str(), WS_CHILD | WS_VISIBLE,
            CRect(x, button.top, x + kQueryActionWidth, button.bottom), this, id))
      return -1;
    m_btnActions[i].SetXButtonStyle(kQueryActionStyle, FALSE);
    x += kQueryActionWidth + kQueryActionGap;
  }
  // The detail label stood right of the button where it was made; left there it would lie over
  // the moved button (made before it, so drawn under it) and blank its caption.
  if (m_label4.m_hWnd) {
    CRect label = ChildRect(this, &m_label4);
    label.OffsetRect(x - label.left, 0);
    m_label4.MoveWindow(&label, FALSE);
  }
  CreateGridPlace(GetTitleBottom());
  return 0;
}

void CViewQuery::OnSize(UINT nType, int cx, int cy) {
  CViewTitleReport::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  RecalcLayout(CRect(0, 0, cx, cy), GetGrid(), nullptr, 0, GetFooterBar());
}

void CViewQuery::OnDestroy() {
  ClearView();
  CViewTitleReport::OnDestroy();
}

// As OnCreate lays them out the button starts 6 pixels right of the combo, so the result is 6. If
// the button is left of the combo's edge, or either window is missing, it is 5.
int CViewQuery::MeasureGap() {
  if (!m_comboOpenOnly.m_hWnd || !m_btnQuery.m_hWnd) return kQueryDefaultGap;
  const int gap = ChildRect(this, &m_btnQuery).left - ChildRect(this, &m_comboOpenOnly).right;
  return gap < 0 ? kQueryDefaultGap : gap;
}

// ---- Initial update ----

void CViewQuery::OnInitialUpdate() {
  if (SkipInitialUpdate()) return;
  CViewTitleReport::OnInitialUpdate();
  ClearView();
  CQotReportCtrl* pGrid = GetGrid();
  if (!pGrid || !pGrid->m_hWnd) return;
  if (IsStockView())
    BuildReportColumns(pGrid, kQueryStockColumns, static_cast<int>(std::size(kQueryStockColumns)));
  else
    BuildReportColumns(pGrid, kQueryOtherColumns, static_cast<int>(std::size(kQueryOtherColumns)));
  SetupColumns(pGrid);
  pGrid->SetFocus();
  // Zero means not measured yet; later updates keep the first value, or the one CViewQueryNext
  // stores when it moves the button.
  if (m_nGap == 0) m_nGap = MeasureGap();

  m_comboOpenOnly.ResetContent();
  for (const auto& [text, data] :
       std::vector<std::pair<UINT, int>>{{IDS_QUERY_ALL_ORDERS, 0}, {37286, 1}}) {
    const int i = m_comboOpenOnly.AddString(win::LoadStringText(text).c_str());
    m_comboOpenOnly.SetItemData(i, static_cast<DWORD_PTR>(data));
  }
  m_comboOpenOnly.SetCurSel(0);

  if (IsStockView()) {
    // The item data are the modes that SetPriceColumns tells apart. The list has to be filled
    // before OnFilterChange, which reads the selection, runs the query step and then sets the
    // price columns.
    FillFilter({{IDS_QUERY_MODE_LOTS, 0}, {IDS_QUERY_MODE_ODD, 1}, {IDS_QUERY_MODE_FIXED, 2}});
    OnFilterChange();
  } else {
    FillOtherFilter();
    const int sel = m_comboFilter.GetCurSel();
    SetPriceColumns(sel >= 0 ? static_cast<int>(m_comboFilter.GetItemData(sel)) : 0);
  }
}

// Replaces the list and preselects the entry at position m_nViewType. With three entries a view
// type of 2 selects the third, while 3 or -1 falls back to the first. The position is compared,
// not the item data.
void CViewQuery::FillFilter(const std::vector<std::pair<UINT, int>>& entries) {
  m_comboFilter.ResetContent();
  for (const auto& [text, data] : entries) {
    const int i = m_comboFilter.AddString(win::LoadStringText(text).c_str());
    m_comboFilter.SetItemData(i, static_cast<DWORD_PTR>(data));
  }
  if (m_comboFilter.GetCount() == 0) return;
  const bool inRange = m_nViewType >= 0 && m_nViewType < m_comboFilter.GetCount();
  m_comboFilter.SetCurSel(inRange ? m_nViewType : 0);
}

void CViewQuery::FillOtherFilter() { FillFilter({{37292, 7}, {37290, 5}, {37291, 6}, {37293, 8}}); }

void CViewQueryNext::FillOtherFilter() { FillFilter({{37292, 7}, {37290, 5}, {37291, 6}}); }

// ---- The query ----

BOOL CViewQuery::Query() { return IsStockView() ? QueryStock() : QueryOther(); }

// A disabled button ends the step at once. As the guard keeps it disabled until return, a second
// call made while the query handles messages does nothing. Query runs only if OnAccountSelected
// accepts the selected account.
void CViewQuery::RunQueryStep() {
  if (!m_btnQuery.m_hWnd || !m_btnQuery.IsWindowEnabled()) return;
  CEnableToggleGuard guard(&m_btnQuery);
  if (OnAccountSelected(m_comboAccount.GetCurSel(), TRUE)) Query();
}

void CViewQuery::OnFilterChange() {
  // The mode is taken before the query step, so the columns follow the choice that started it.
  // They are set even if the step did not run, and without a selection the mode is 0.
  const int sel = m_comboFilter.GetCurSel();
  const int mode = sel >= 0 ? static_cast<int>(m_comboFilter.GetItemData(sel)) : 0;
  RunQueryStep();
  if (IsStockView()) SetPriceColumns(mode);
}

// ---- Price columns ----

int CViewQuery::SetPriceColumns(int mode) {
  CQotReportCtrl* pGrid = GetGrid();
  if (!pGrid) return 1;
  if (!IsStockView()) {
    pGrid->FitColumns(TRUE, kQueryOtherFitColumn, kQueryFitMin);
    return 1;
  }
  CXTPReportColumns* pColumns = pGrid->GetColumns();
  // Mode 0 shows column 7 with the first caption set, mode 1 shows it with the second, and mode 2
  // hides it and uses the first set again.
  ShowColumn(pColumns, 7, mode == 0 || mode == 1);
  const UINT* captions = kQueryPriceCaptions[mode == 1 ? 1 : 0];
  SetColumnCaption(pColumns, 6, captions[0]);
  SetColumnCaption(pColumns, 8, captions[1]);
  SetColumnCaption(pColumns, 9, captions[2]);
  pGrid->RedrawControl();
  pGrid->FitColumns(TRUE, kQueryStockFitColumn, kQueryFitMin);
  return 1;
}

int CViewQueryNext::SetPriceColumns(int mode) {
  // The block disables the combo it tests, so it runs just once unless something enables the combo
  // again.
  if (m_comboOpenOnly.m_hWnd && m_comboOpenOnly.IsWindowEnabled()) {
    // Measured before the button moves, since afterwards it lies left of the hidden combo's edge
    // and the gap would come out as 5. With the filter ending at 210 and a gap of 6 the button
    // lands at 216.
    m_nGap = MeasureGap();
    m_comboOpenOnly.ShowWindow(SW_HIDE);
    m_comboOpenOnly.EnableWindow(FALSE);
    CRect button = ChildRect(this, &m_btnQuery);
    const int left = ChildRect(this, &m_comboFilter).right + m_nGap;
    button.OffsetRect(left - button.left, 0);
    m_btnQuery.MoveWindow(&button, TRUE);
    if (!IsStockView()) FillOtherFilter();
  }
  CQotReportCtrl* pGrid = GetGrid();
  if (!pGrid || !pGrid->GetColumns() || pGrid->GetColumns()->GetCount() == 0) return 1;
  CXTPReportColumns* pColumns = pGrid->GetColumns();
  if (!IsStockView()) {
    ShowColumn(pColumns, 11, FALSE);
    ShowColumn(pColumns, 12, FALSE);
    pGrid->FitColumns(TRUE, kQueryOtherFitColumn, kQueryFitMin);
    return 1;
  }
  ShowColumn(pColumns, 8, FALSE);
  ShowColumn(pColumns, 9, FALSE);
  ShowColumn(pColumns, 7, mode == 0 || mode == 1);
  SetColumnCaption(pColumns, 6, mode == 1 ? 61019 : 61012);
  pGrid->RedrawControl();
  pGrid->FitColumns(TRUE, kQueryStockFitColumn, kQueryFitMin);
  return 1;
}

// ---- Checks ----

void CViewQuery::CheckAllSide(int buySide) {
  CQotReportCtrl* pGrid = GetGrid();
  if (!pGrid || !pGrid->GetRecords()) return;
  CXTPReportRecords* pRecords = pGrid->GetRecords();
  for (int i = 0; i < pRecords->GetCount(); ++i) {
    // Rows without an order are left as they are; rows whose side is neither 'B' nor 'S' are
    // unchecked in both modes.
    auto* pRec = dynamic_cast<CStockQueryRec*>(pRecords->GetAt(i));
    if (!pRec || !pRec->GetOrder()) continue;
    const int side = pRec->GetOrder()->m_nSide;
    pGrid->SetRecordCheck(pRec, kCheckColumn, buySide ? side == 'B' : side == 'S');
  }
  pGrid->RedrawControl();
}

// ---- Orders ----

void CViewQuery::CancelCheckedOrders() {
  CQotReportCtrl* pGrid = GetGrid();
  if (!pGrid || !pGrid->GetRecords() || pGrid->GetRecords()->GetCount() == 0) return;
  std::vector<COrder*> checked;
  CollectCheckedOrderPtrs(pGrid, checked, kCheckColumn);
  if (checked.empty()) {
    ShowMessageBox(this, win::LoadStringText(IDS_QUERY_NONE_CHECKED).c_str(), 0);
    return;
  }
  if (!GetSelectedAccount()) return;
  for (COrder* pOrder : checked) FillOrderAccount(pOrder);
  std::vector<COrder*> copies;
  if (!CopyOrderArray(checked, copies)) return;
  int accepted = 0;
  // SendOrder can let the grid be refilled before it returns. Then the pointers in checked are
  // dead, and neither the write-back nor the flag loop may run.
  const unsigned generation = GetGridGeneration();
  DealMgr()->SendOrder(copies, SEND_CANCEL, &accepted, GetOwnerMainFrame(this));
  if (GetGridGeneration() != generation) {
    FreeOrderArray(copies);  // the checked rows' orders went with the refilled grid
    return;
  }
  // The write-back frees the copies in either case, so nothing is freed here after it fails.
  if (!WriteBackOrders(pGrid, copies, TRUE)) return;
  // Reads the flags that the write-back has just put into the row orders, which are updated in
  // place. The first order with bit 0x40 selects its account; later ones are not looked at.
  for (COrder* pOrder : checked) {
    if (!(pOrder->m_nOrderFlags & 0x40)) continue;
    SelectAccountByText(pOrder->m_strAccountText, TRUE);
    break;
  }
}

LRESULT CViewQuery::OnRowCommand(CXTPReportRecord* pRecord, int nCommand) {
  auto* pRec = dynamic_cast<CStockTradeRec*>(pRecord);
  COrder* pOrder = pRec ? pRec->GetOrder() : nullptr;
  if (!pOrder || !GetSelectedAccount()) return 0;
  FillOrderAccount(pOrder);
  // WriteBackOrders finds the row again through this pointer, so it must be set before the copies
  // are made.
  pOrder->m_pRowRecord = pRec;
  CQotReportCtrl* pGrid = GetGrid();
  switch (nCommand) {
    case QUERY_ROW_CANCEL:
    case QUERY_ROW_MODIFY: {
      if (nCommand == QUERY_ROW_MODIFY) {
        COrderModify dlg(pOrder, this);
        dlg.SetCreditType(DealMgr()->GetCreditType());
        if (dlg.DoModal() != IDOK) return 1;
      }
      // Copied after the dialog, so that the sent order holds whatever the dialog put into pOrder.
      std::vector<COrder*> copies;
      if (!CopyOrderArray({pOrder}, copies)) return 0;
      int accepted = 0;
      // Kept as a string of its own because pOrder may be gone once SendOrder returns, while the
      // account is still needed.
      const std::string account = pOrder->m_strAccountText;
      const unsigned generation = GetGridGeneration();
      const int sent =
          DealMgr()->SendOrder(copies, nCommand == QUERY_ROW_CANCEL ? SEND_CANCEL : SEND_MODIFY,
                               &accepted, GetOwnerMainFrame(this));
      if (GetGridGeneration() != generation) {
        FreeOrderArray(copies);  // the row and its order went with the refilled grid
        if (sent) SelectAccountByText(account, TRUE);
        return 1;
      }
      if (!WriteBackOrders(pGrid, copies, TRUE)) return 0;
      if (sent) SelectAccountByText(account, TRUE);
      return 1;
    }
    case QUERY_ROW_REORDER: {
      auto* pHost = dynamic_cast<IQotViewHost*>(GetOwnerOrParentWnd(this));
      if (!pHost) return 1;
      auto* pNew = new COrder(*pOrder);
      // The new order asks for what is left: 10 with 4 remaining gives a volume of 4. m_nExtra
      // follows the side, 1 for 'B', 2 for 'S', otherwise 0.
      pNew->m_nVolume = pOrder->m_nRemainVol;
      pNew->m_nExtra = pOrder->m_nSide == 'B' ? 1 : pOrder->m_nSide == 'S' ? 2 : 0;
      int first = -1, second = -1;
      pHost->GetOrderWndPair(kReorderPair, first, second);
      CWnd* pFrame = GetOwnerMainFrame(this);
      // The low word is the first position less 500, the high word the second as it is: 503 and
      // 507 give 3 and 507.
      const WPARAM wParam =
          MAKEWPARAM(static_cast<WORD>(first - kPositionBase), static_cast<WORD>(second));
      // Once posted the order travels with the message and is no longer touched here; if there is
      // no frame or the post fails it is deleted on the spot.
      if (!pFrame || !pFrame->PostMessage(QOM_OPEN_ORDER, wParam, reinterpret_cast<LPARAM>(pNew)))
        delete pNew;
      return 1;
    }
    default:
      return 0;
  }
}

void CViewQuery::OnRowMessage(CXTPReportRecord* pRecord) {
  auto* pRec = dynamic_cast<CStockTradeRec*>(pRecord);
  const COrder* pOrder = pRec ? pRec->GetOrder() : nullptr;
  if (!pOrder || pOrder->m_strCodeText.empty()) return;
  const std::string text =
      pOrder->m_strCodeText + "\r\n" + win::LoadStringText(IDS_QUERY_MESSAGE_TAIL);
  ShowMessageBox(this, text.c_str(), MB_ICONINFORMATION);
}

// ---- Messages ----

BOOL CViewQuery::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == IDC_QUERY_FILTER && code == CBN_SELCHANGE) {
    OnFilterChange();
    return TRUE;
  }
  if (code == BN_CLICKED || code == 0) {
    switch (id) {
      case IDC_QUERY_BUTTON:
        RunQueryStep();
        return TRUE;
      case IDC_QUERY_CHECK_ALL:
      case IDC_QUERY_CLEAR_ALL:
        if (GetGrid()) GetGrid()->SetCheckAll(id == IDC_QUERY_CHECK_ALL, kCheckColumn);
        return TRUE;
      case IDC_QUERY_CHECK_BUY:
      case IDC_QUERY_CHECK_SELL:
        CheckAllSide(id == IDC_QUERY_CHECK_BUY ? 1 : 0);
        return TRUE;
      case IDC_QUERY_CANCEL_CHECKED:
        CancelCheckedOrders();
        return TRUE;
      default:
        break;
    }
  }
  return CViewTitleReport::OnCommand(wParam, lParam);
}

BOOL CViewQuery::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* pHdr = reinterpret_cast<const NMHDR*>(lParam);
  if (pHdr && pHdr->idFrom == IDC_VIEW_REPORT) {
    // Fields past the header are read only after the source and code match, as other notifications
    // carry different structures.
    const auto* pItem = reinterpret_cast<const XTP_NM_REPORTRECORDITEM*>(lParam);
    if (pHdr->code == QOTN_ROW_ACTION) {
      // The button cell's action id travels in the point's x.
      *pResult = pItem->pRow ? OnRowCommand(pItem->pRow->GetRecord(), pItem->pt.x) : 0;
      return TRUE;
    }
    if (pHdr->code == XTP_NM_REPORT_HYPERLINK) {
      if (pItem->pRow && pItem->pItem && pItem->nHyperlink >= 0)
        OnRowMessage(pItem->pRow->GetRecord());
      *pResult = 0;
      return TRUE;
    }
  }
  return CViewTitleReport::OnNotify(wParam, lParam, pResult);
}
