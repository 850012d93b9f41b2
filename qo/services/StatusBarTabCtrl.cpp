/*
 * Runs a row of page tabs along the bottom edge and keeps an id and a kind for each tab. The
 * records in m_records stand in the same order as the toolkit's items, so adding or removing a tab
 * has to change both lists at the same index. The lookups by position or id answer from the
 * records, and SetSelectedItem asks them for the kind before it lets a selection through.
 */
#include "qo/services/StatusBarTabCtrl.h"

#include "qo/base/AppWnd.h"
#include "qoUtil/StrUtil.h"
#include "win/Codec.h"
#include "win/MessageBox.h"

namespace {
constexpr char kNotOffered[] = "本系統暫不提供此功能";
constexpr size_t kCaptionBytes = 16;
}  // namespace

CStatusBarTabCtrl::CStatusBarTabCtrl() {
  CXTPTabPaintManager* paint = GetPaintManager();
  paint->SetAppearance(3);
  paint->GetAppearanceSet()->m_rcHeaderMargin = CRect(0, 1, 0, 0);
  paint->SetLayout(xtpTabLayoutAutoSize);
  paint->SetColor(32);
  paint->m_bHotTracking = TRUE;
  paint->m_bBoldSelected = TRUE;
  paint->DisableLunaColors(FALSE);
  paint->SetPosition(xtpTabPositionBottom);
  FindNavigateButton(xtpTabNavigateButtonLeft)->SetFlags(xtpTabNavigateButtonNone);
  FindNavigateButton(xtpTabNavigateButtonRight)->SetFlags(xtpTabNavigateButtonNone);
}

BOOL CStatusBarTabCtrl::AddTab(int nIndex, const std::string& caption, int nId, int nType,
                               CWnd* pWnd) {
  if (nIndex < 0 || nIndex > static_cast<int>(m_records.size()))
    nIndex = static_cast<int>(m_records.size());
  // Recorded before InsertItem, so a selection made during the insertion would already find the
  // new tab's kind.
  m_records.insert(m_records.begin() + nIndex, TabRecord{nId, nType});
  InsertItem(nIndex, caption.c_str(), pWnd ? pWnd->GetSafeHwnd() : nullptr);
  return FALSE;
}

BOOL CStatusBarTabCtrl::RemoveTabsWithId(int nId) {
  BOOL result = FALSE;
  // Runs backwards so that an erase does not shift the positions still to be visited.
  for (int i = static_cast<int>(m_records.size()) - 1; i >= 0; --i) {
    if (m_records[static_cast<size_t>(i)].nId != nId) continue;
    m_records.erase(m_records.begin() + i);
    result = DeleteItem(i);
  }
  return result;
}

int CStatusBarTabCtrl::GetIdAt(int nIndex) const {
  if (nIndex == -1) nIndex = GetCurSel();
  if (nIndex < 0 || nIndex >= static_cast<int>(m_records.size())) return -1;
  return m_records[static_cast<size_t>(nIndex)].nId;
}

int CStatusBarTabCtrl::GetTypeAt(int nIndex) const {
  if (nIndex == -1) nIndex = GetCurSel();
  if (nIndex < 0 || nIndex >= static_cast<int>(m_records.size())) return 0;
  return m_records[static_cast<size_t>(nIndex)].nType;
}

int CStatusBarTabCtrl::GetTypeOfId(int nId) const {
  for (const TabRecord& r : m_records)
    if (r.nId == nId) return r.nType;
  return 0;
}

int CStatusBarTabCtrl::FindFirstTabOfType3() const {
  for (const TabRecord& r : m_records)
    if (r.nType == kTypeSingle) return r.nId;
  return -1;
}

int CStatusBarTabCtrl::CalcWidth() const {
  const int count = GetItemCount();
  if (count == 0) return 3;
  // Three tabs spanning 150 pixels need 150 + 9 = 159; a single tab 50 wide needs 50 + 3 + 7 = 60.
  const int width = GetItem(count - 1)->GetRect().right - GetItem(0)->GetRect().left + 3 * count;
  return count == 1 ? width + 7 : width;
}

BOOL CStatusBarTabCtrl::SetTabCaption(int nIndex, const std::string& text) {
  CXTPTabManagerItem* item = GetItem(nIndex);
  if (!item) return FALSE;
  item->SetCaption(CStrUtil::GetShortText(text, kCaptionBytes).c_str());
  OnItemsChanged();
  return TRUE;
}

void CStatusBarTabCtrl::SetSelectedItem(CXTPTabManagerItem* pItem) {
  if (pItem) {
    const int index = FindIndex(pItem);
    // GetTypeAt also gives 0 for a position without a record, so such a tab is refused as well.
    if (index >= 0 && GetTypeAt(index) == kTypeNone) {
      ShowMessageBox(this, kNotOffered, MB_OK);
      return;
    }
  }
  CXTPTabControl::SetSelectedItem(pItem);
}
