#include "qo/pane/PageListDlg.h"

#include <string>

#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppHost.h"
#include "qo/base/PageNoTable.h"
#include "qo/pane/PageFileDlg.h"
#include "qo/pane/PageFileName.h"
#include "qo/pane/PageNoListDlg.h"
#include "qoCommon/QoModal.h"
#include "win/Messages.h"
#include "win/Module.h"

namespace {

constexpr DWORD kPageListStyle =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | DS_CENTER;
constexpr int kQovPageNoListChanged = 13;
constexpr UINT kPageListBitmap = 55;

bool ShowsReserved() {
  CAppHost* app = GetAppHost();
  return app && app->GetExtendedModeFlag() != 0;
}

std::string NameOf(int n) {
  CPageNoTable* table = GetPageNoTable();
  std::string address, name;
  if (!table || (CPageNoTable::IsReservedNo(n) && !ShowsReserved())) return name;
  table->GetEntry(n, address, name);
  return name;
}

}  // namespace

CDlgAnchors::CLastSize CPageListDlg::s_size;

CPageListDlg::CPageListDlg(CWnd* pParent) : CXTResizeDialog(kTemplateId, pParent) {
  SetTemplate(kPageListStyle, 240, 200, "頁碼設定");
}

int CPageListDlg::PredictKeyRow(UINT nChar, int nSelected, int nCount) {
  if (nChar == VK_UP) return nSelected > 0 ? nSelected - 1 : 0;
  if (nChar == VK_DOWN) return nSelected + 1 < nCount ? nSelected + 1 : nSelected;
  return nSelected;
}

BOOL CPageListDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  const DWORD child = WS_CHILD | WS_VISIBLE;
  m_list.Create(child | WS_BORDER | WS_TABSTOP | LVS_REPORT, rc(6, 6, 210, 176), this, kIdList);
  m_btnAssign.Create("", child, rc(214, 6, 234, 20), this, kIdAssign);
  m_btnRemove.Create("", child, rc(214, 24, 234, 38), this, kIdRemove);
  m_btnNumberList.Create("頁碼清單...", child | WS_TABSTOP, rc(110, 181, 170, 195), this,
                         kIdNumberList);
  m_btnOk.Create("確定", child | WS_TABSTOP | BS_DEFPUSHBUTTON, rc(176, 181, 234, 195), this, IDOK);
  m_btnAssign.SetBitmap(kPageListBitmap, 16, 16, 11, RGB(192, 192, 192));
  m_btnRemove.SetBitmap(kPageListBitmap, 16, 16, 12, RGB(192, 192, 192));
  m_btnAssign.SetStyle(1);
  m_btnRemove.SetStyle(1);

  SetResize(kIdAssign, {1, 0}, {1, 0});
  SetResize(kIdRemove, {1, 0}, {1, 0});
  SetResize(kIdList, {0, 0}, {1, 1});
  SetResize(kIdNumberList, {1, 1}, {1, 1});
  SetResize(IDOK, {1, 1}, {1, 1});
  CDlgAnchors::Restore(this, s_size);

  CRect client;
  m_list.GetClientRect(&client);
  m_list.InsertColumn(0, win::LoadStringText(44310).c_str(), LVCFMT_LEFT, client.Width() / 3);
  m_list.InsertColumn(1, win::LoadStringText(44311).c_str(), LVCFMT_LEFT,
                      client.Width() - client.Width() / 3 - 20);
  m_nAssigned = 0;
  for (int n = CPageNoTable::kFirstUserNo; n < CPageNoTable::kCount; ++n) {
    const int row = m_list.InsertItem(n - CPageNoTable::kFirstUserNo, std::to_string(n).c_str());
    const std::string name = NameOf(n);
    m_list.SetItemText(row, 1, name.c_str());
    if (!name.empty()) ++m_nAssigned;
  }
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  UpdateRemoveButton(0);
  return TRUE;
}

void CPageListDlg::UpdateRemoveButton(int nRow) {
  const bool named =
      nRow >= 0 && nRow < m_list.GetItemCount() && !m_list.GetItemText(nRow, 1).empty();
  m_btnRemove.EnableWindow(named);
}

void CPageListDlg::OnAssign() {
  if (m_list.GetItemCount() == 0) return;
  COpenPageDlg dlg(this, FALSE);
  if (qoDoModal(&dlg, 0, 1, 0) != IDOK || dlg.GetPath().empty()) return;
  int row = m_list.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) row = 0;
  CPageNoTable* table = GetPageNoTable();
  if (!table) return;
  const int n = row + CPageNoTable::kFirstUserNo;
  SetUserPageNo(*table, n, dlg.GetPath());
  m_list.SetItemText(row, 1, NameOf(n).c_str());
  ++m_nAssigned;
  UpdateRemoveButton(row);
  m_bModified = true;
}

void CPageListDlg::OnRemove() {
  CPageNoTable* table = GetPageNoTable();
  if (!table) return;
  int last = -1;
  for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0;
       row = m_list.GetNextItem(row, LVNI_SELECTED)) {
    SetUserPageNo(*table, row + CPageNoTable::kFirstUserNo, std::string());
    m_list.SetItemText(row, 1, "");
    --m_nAssigned;
    m_bModified = true;
    last = row;
  }
  if (last >= 0) UpdateRemoveButton(last);
}

BOOL CPageListDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case kIdAssign:
        OnAssign();
        return TRUE;
      case kIdRemove:
        OnRemove();
        return TRUE;
      case kIdNumberList: {
        CPageNoListDlg dlg(this);
        qoDoModal(&dlg, 0, 1, 0);
        return TRUE;
      }
      default:
        break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CPageListDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr && hdr->idFrom == static_cast<UINT_PTR>(kIdList) && hdr->code == NM_CLICK) {
    const auto* item = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
    if (item->iItem >= 0) UpdateRemoveButton(item->iItem);
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, pResult);
}

BOOL CPageListDlg::PreTranslateMessage(MSG* pMsg) {
  // The row in question is taken before the list moves its selection.
  if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_list.m_hWnd)
    UpdateRemoveButton(PredictKeyRow(static_cast<UINT>(pMsg->wParam),
                                     m_list.GetNextItem(-1, LVNI_SELECTED), m_list.GetItemCount()));
  return CDialog::PreTranslateMessage(pMsg);
}

void CPageListDlg::OnSize(UINT nType, int cx, int cy) {
  CXTResizeDialog::OnSize(nType, cx, cy);
  if (m_list.m_hWnd && m_list.GetColumnCount() == 2) {
    CRect client;
    m_list.GetClientRect(&client);
    m_list.SetColumnWidth(0, client.Width() / 3);
    m_list.SetColumnWidth(1, client.Width() - client.Width() / 3);
  }
  Invalidate();
}

void CPageListDlg::OnDestroy() {
  CDlgAnchors::Remember(this, s_size);
  CDialog::OnDestroy();
}

void CPageListDlg::OnOK() {
  CDialog::OnOK();
  CPageNoTable* table = GetPageNoTable();
  if (m_bModified && table && table->Save()) QOVCall("", -1, kQovPageNoListChanged, "");
}
