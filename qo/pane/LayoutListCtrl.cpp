/*
 * Draws the items of a folder list as layout previews and, in system mode, fills the list from
 * string resources instead of a folder. SendNotify takes over the draw request and passes other
 * codes to the base, and Refresh leaves the fill to the base unless the mode is system. Set the
 * mode before refreshing, since both the fill and the drawing routine depend on it.
 */
#include "qo/pane/LayoutListCtrl.h"

#include <algorithm>

#include "qo/document/qoDoc.h"
#include "win/Dc.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CLayoutListCtrl, CQOFolderListCtrl)

std::string CLayoutListItem::TitleOf(const std::string& text) {
  const size_t dot = text.find('.');
  return dot == std::string::npos ? text : text.substr(0, dot);
}

CLayoutListItem::CLayoutListItem(const std::string& text) {
  m_strPath = text;
  m_strName = TitleOf(text);
  m_bFolder = 0;
  m_nType = 0;
  m_nImage = -1;
  m_nState = 0;
}

int CLayoutListCtrl::SendNotify(int nCode, LPARAM lParam) {
  if (nCode != QOFL_NOTIFY_DRAWITEM) return CQOFolderListCtrl::SendNotify(nCode, lParam);
  const auto* req = reinterpret_cast<const QOFolderListDrawItem*>(lParam);
  std::string path, name;
  BOOL bFolder = FALSE;
  if (!req || !req->pDC || !GetItemInfo(req->nItem, path, name, bFolder) || bFolder) return 0;
  const HDC hdc = req->pDC->GetSafeHdc();
  const RECT& rc = req->rc;
  // In the other two modes the item's path is no file path but the text that names the layout
  // resource.
  return m_nMode == kModeUser
             ? CqoDoc::DrawLayoutFile(path, hdc, rc.left, rc.top, rc.right, rc.bottom)
             : CqoDoc::DrawLayoutResource(path, hdc, rc.left, rc.top, rc.right, rc.bottom);
}

void CLayoutListCtrl::Refresh(int nFocusIndex) {
  if (m_nMode == kModeSystem)
    RefreshSystemLayouts(nFocusIndex);
  else
    CQOFolderListCtrl::Refresh(nFocusIndex);
}

void CLayoutListCtrl::RefreshSystemLayouts(int nFocusIndex) {
  if (m_strRoot.empty()) return;
  const bool hadFocus = m_hWnd && GetFocus() == this;
  DeleteAllItems();
  FillSystemLayouts();
  // The default index -1 selects the first item, and 9 in a list of 5 becomes 4. The count test is
  // needed because std::clamp must not get an upper bound of -1 below its lower bound 0.
  if (hadFocus && GetItemCount() > 0)
    SetSelectedIndex(std::clamp(nFocusIndex, 0, GetItemCount() - 1));
  UpdateCaption();
  if (m_hWnd) Invalidate();
  SendNotify(QOFL_NOTIFY_REFILLED, 0);
}

void CLayoutListCtrl::FillSystemLayouts() {
  const bool detail = GetDispStyle() == QOFL_DISP_DETAIL;
  // The columns are rebuilt on each fill; otherwise every refresh would add one more Name column.
  if (detail) {
    DeleteAllColumns();
    InsertColumn(0, "Name");
  }
  for (UINT id = kFirstSystemLayout; id <= kLastSystemLayout; ++id) {
    const std::string text = win::LoadStringText(id);
    if (!text.empty()) InsertItem(-1, new CLayoutListItem(text));
  }
  if (detail) SetColumnWidth(0, 160);
}
