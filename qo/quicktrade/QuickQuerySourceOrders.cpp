// What the three order sources add to the rows: check marks, in-cell buttons and error cells.

#include <cstdio>

#include "qo/base/AppWnd.h"
#include "qo/base/TradeSvcSetting.h"
#include "qo/quicktrade/QuickQuerySources.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/ViewOrderDetailDlg.h"
#include "qoCommon/QoModal.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoUtil/StrUtil.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRow.h"
#include "win/MessageBox.h"

namespace {

// Turns the state of an order row into what its cells show and what a click on them does. Check
// marks live in m_rows, one per record, because the grid's cell items are shared by all rows and
// must be set again for each. PrepareItem sets up a cell and HitItemButton answers a click on it;
// both go through UpdateItemButtons, which stores the order in m_current before GetItemButton
// looks up the button rules. The order's action bit 0 decides throughout whether a row is
// cancellable.
constexpr UINT IDS_ERROR_CODE = 37438;
constexpr UINT IDS_ERROR_TEXT = 37439;
constexpr UINT kErrorBoxStyle = MB_ICONERROR;

// No type check is made: the pointer must be to an order query record, not a match record.
const NXP_QUERYORDER_RECORD* OrderRowOf(const void* p) {
  return static_cast<const NXP_QUERYORDER_RECORD*>(p);
}

CQuickButtonArray* ButtonsOf(CXTPReportRecordItem* pItem) {
  // The two button item classes are tried in turn; null means the cell has no buttons, and
  // UpdateItemButtons then reports no command.
  if (auto* p = dynamic_cast<CQuickRecItemIconButton*>(pItem)) return p->GetActions();
  if (auto* p = dynamic_cast<CQuickRecItemIconButton2*>(pItem)) return p->GetActions();
  return nullptr;
}

const CTradeSvcSetting* ActiveSetting() {
  return DealMgr() ? GetTradeSvcSetting(DealMgr()->GetActServiceTSID()) : nullptr;
}

}  // namespace

int CQuickOrderSource::SideCodeOf(const void* pRecord) const {
  const int side = OrderRowOf(pRecord)->nSide;
  // CheckRows compares this with 1 or 2, so a record that is neither buy nor sell matches no side
  // and loses its mark when marking by side.
  return side == NX_SIDE_BUY ? 1 : side == NX_SIDE_SELL ? 2 : 0;
}

bool CQuickOrderSource::ChecksRow(const void* pRecord) const {
  return (OrderRowOf(pRecord)->nActions & 1) != 0;
}

void CQuickOrderSource::CheckRows(BOOL bValue, BOOL bAll, int nMode) {
  for (Row& row : m_rows) {
    const void* pRecord = RecordOf(row);
    if (!pRecord) continue;
    // The stock and Hong Kong grids mark every open order in mode 1; futures only the
    // cancellable ones.
    if (nMode == 1 && m_nMarket != kAdapterFutOpt) {
      row.nCheck = IsOpenRecord(pRecord) ? 1 : 0;
      continue;
    }
    // Rows that fail this test keep the mark they had; they are not cleared.
    if (!ChecksRow(pRecord)) continue;
    // For futures bAll is looked at before the mode, so it wins even when nMode is 1. By side,
    // bValue TRUE marks the buys and clears the sells, and FALSE does the reverse.
    if (bAll)
      row.nCheck = bValue ? 1 : 0;
    else if (nMode == 1)
      row.nCheck = IsOpenRecord(pRecord) ? 1 : 0;
    else
      row.nCheck = SideCodeOf(pRecord) == (bValue ? 1 : 2) ? 1 : 0;
  }
  // Once after the loop, so that the grid shows the new marks together.
  if (m_pGrid) m_pGrid->Populate();
}

BOOL CQuickOrderSource::IsRowChecked(int nRow) {
  // Both rows of a two-leg order map to one position and so report the same mark.
  const int position = PositionAt(nRow, nullptr);
  return position >= 0 && m_rows[static_cast<std::size_t>(position)].nCheck == 1;
}

BOOL CQuickOrderSource::IsErrorCell(int nColumn, int nRow) {
  // Futures orders have no status column: no column, -1 (off every column) included, is one.
  const int status = GetQuickStatusColumn(m_nMarket, FALSE);
  // Tested first, so that the order is imported only for cells of the status column.
  if (status < 0 || nColumn != status) return FALSE;
  const void* pRecord = RecordAt(nRow);
  if (!pRecord) return FALSE;
  COrder order;
  // A record that cannot be imported is no error cell; otherwise each status kind but 1 is one.
  return ImportAndFix(order, pRecord) && order.m_nStatusKind != 1;
}

int CQuickOrderSource::GetItemButton(int nColumn, int nButton, QuickButtonAction* pButton) {
  if (!pButton) return -1;
  int command = 0, image = 0;
  // Reads m_current, so the row's order must have been stored there first. On 0 the button keeps
  // its old command and image, which is why callers must go by the return value.
  if (!GetQuickItemButton(m_nMarket, nColumn, nButton, m_current, &command, &image)) return 0;
  pButton->nActionID = command;
  pButton->nImageID = image;
  return 1;
}

void CQuickOrderSource::ReloadRows() {
  RebuildRows();
  InstallRows();
}

int CQuickOrderSource::UpdateItemButtons(XTP_NM_REPORTRECORDITEM* pNotify, const COrder& order,
                                         int nRow) {
  CQuickButtonArray* pButtons = ButtonsOf(pNotify->pItem);
  if (!pButtons) return 0;
  int leg = 0;
  PositionAt(nRow, &leg);
  // A stock row needs a valid symbol, and of a two-leg futures order only the first row has live
  // buttons, so the order is not offered twice.
  const bool rowLive = m_nMarket == kAdapterStock    ? COrderUtil::IsValidSymbol(order.m_strSymbol)
                       : m_nMarket == kAdapterFutOpt ? leg == 0
                                                     : true;
  const int column = pNotify->pColumn->GetItemIndex();
  // Must precede the loop, where GetItemButton decides by this order.
  m_current = order;
  QuickButtonAction* pHit = nullptr;
  for (int i = 0; i < pButtons->GetSize(); ++i) {
    QuickButtonAction* pButton = pButtons->GetAt(i);
    pButton->bEnabled = rowLive && GetItemButton(column, i, pButton) == 1 ? 1 : 0;
    // Only a live button answers a click: a dead one's command must not run on the order.
    if (pButton->bEnabled && pNotify->pt.x >= pButton->rc.left &&
        pNotify->pt.x <= pButton->rc.right)
      pHit = pButton;
  }
  if (!pHit) return 0;
  // The command also travels back in the notification, replacing the click position: a hit on the
  // button for 6901 leaves pt at (6901, 0).
  pNotify->pt.x = pHit->nActionID;
  pNotify->pt.y = 0;
  return pHit->nActionID;
}

void CQuickOrderSource::PrepareItem(XTP_NM_REPORTRECORDITEM* pNotify) {
  if (!pNotify || !pNotify->pRow || !pNotify->pItem || !pNotify->pColumn) return;
  const int nRow = pNotify->pRow->GetIndex();
  int leg = 0;
  const int position = PositionAt(nRow, &leg);
  if (position < 0) return;
  const COrder order = GetOrderAt(nRow);
  const int column = pNotify->pColumn->GetItemIndex();
  const bool cancellable = (order.m_nActions & 1) != 0;
  if (column == GetCheckColumn()) {
    // Both properties are set for every row, off as well as on, since the shared item would
    // otherwise keep the state of the row prepared before it.
    const bool live = cancellable && leg == 0;
    pNotify->pItem->SetEditable(live);
    pNotify->pItem->SetChecked(live && m_rows[static_cast<std::size_t>(position)].nCheck == 1);
    return;
  }
  if (column == GetQuickStatusColumn(m_nMarket, FALSE)) {
    if (auto* pText = dynamic_cast<CRecordItemVirtualText*>(pNotify->pItem))
      pText->SetUnderline(order.m_nStatusKind != 1);
    return;
  }
  const LONG x = pNotify->pt.x;
  pNotify->pt.x = -1;  // preparing is no click
  UpdateItemButtons(pNotify, order, nRow);
  // Put back for whoever reads the notification next.
  pNotify->pt.x = x;
}

int CQuickOrderSource::HitItemButton(XTP_NM_REPORTRECORDITEM* pNotify, LRESULT* pResult) {
  // Cleared first, so that each early return below reports the click as not taken.
  if (pResult) *pResult = 0;
  if (!pNotify || !pNotify->pRow || !pNotify->pItem || !pNotify->pColumn) return 0;
  const int nRow = pNotify->pRow->GetIndex();
  int leg = 0;
  const int position = PositionAt(nRow, &leg);
  if (position < 0) return 0;
  const COrder order = GetOrderAt(nRow);
  const int column = pNotify->pColumn->GetItemIndex();
  if (column == GetCheckColumn()) {
    // Flips between 0 and 1, on the first leg of a cancellable order only. It is no command, so
    // the result stays 0.
    if ((order.m_nActions & 1) && leg == 0) m_rows[static_cast<std::size_t>(position)].nCheck ^= 1;
    return 0;
  }
  const bool buttons = column == GetOrderActionColumn(m_nMarket) ||
                       (m_nMarket == kAdapterStock && column == 19) ||
                       (m_nMarket == kAdapterFutOpt && column == 17);
  if (!buttons) return 0;
  const int command = UpdateItemButtons(pNotify, order, nRow);
  if (pResult) *pResult = command ? 1 : 0;
  return command;
}

void CQuickOrderSource::OnCellDblClick(XTP_NM_REPORTRECORDITEM* pNotify) {
  if (!pNotify || !pNotify->pRow || !pNotify->pColumn) return;
  const int nRow = pNotify->pRow->GetIndex();
  // Futures have no status column and always end here, which is why only two markets follow.
  if (!IsErrorCell(pNotify->pColumn->GetItemIndex(), nRow)) return;
  // A copy by value: messages still run while the dialog is open, and the rows may be replaced
  // meanwhile.
  const COrder order = GetOrderAt(nRow);
  CWnd* pOwner = m_pPane ? m_pPane->GetPaneWnd() : nullptr;
  if (m_nMarket == kAdapterStock) {
    CViewOrderDetailDlg dlg(new COrder(order), pOwner);
    qoDoModal(&dlg, 0, 1, 0);
  } else if (m_nMarket == kAdapterHK) {
    const std::string text = CStrUtil::LoadResourceString(IDS_ERROR_CODE) + ":" + order.m_strCode +
                             "\n" + CStrUtil::LoadResourceString(IDS_ERROR_TEXT) + ":" +
                             order.m_strCodeText;
    ShowMessageBox(pOwner, text.c_str(), kErrorBoxStyle);
  }
}

// ---- Hong Kong orders ----

bool CQuickOverseasAuthSource::ChecksRow(const void* pRecord) const {
  if (!(OrderRowOf(pRecord)->nActions & 1)) return false;
  // Only orders of a market the active service serves can be acted on.
  const CTradeSvcSetting* pSetting = ActiveSetting();
  COrder order;
  // Without a setting for the active service no row passes. The import must come before the market
  // test, which reads the exchange it fills in.
  return pSetting && ImportRecord(order, pRecord) &&
         pSetting->IsSupportedMarket(order.m_strExchange);
}
