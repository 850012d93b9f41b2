#include "qo/mode/AlertListBox.h"

#include <cstring>

#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/ListCtrl.h"

namespace {

constexpr COLORREF kCategory0Color = 0x0000FF;
constexpr COLORREF kCategory1Color = 0x2F7B17;
constexpr COLORREF kDisabledColor = 0x808080;
// Where the check list box's text starts in its part of the entry.
constexpr int kCheckTextDx = 2;
constexpr int kCheckTextDy = 3;

template <typename Box>
int AddTo(Box& box, const std::string& text, const AlertDefRecord* pRecord, int nIndex) {
  const int at = nIndex < 0 ? box.AddString(text.c_str()) : box.InsertString(nIndex, text.c_str());
  if (at < 0) return at;
  box.SetItemData(at, reinterpret_cast<DWORD_PTR>(pRecord));
  return at;
}

template <typename Box>
const AlertDefRecord* AlertAt(const Box& box, int nIndex) {
  if (nIndex < 0 || nIndex >= box.GetCount()) return nullptr;
  return reinterpret_cast<const AlertDefRecord*>(box.GetItemData(nIndex));
}

int CategoryOf(ULONG_PTR itemData) {
  const auto* record = reinterpret_cast<const AlertDefRecord*>(itemData);
  return record ? record->nCategory : -1;
}

}  // namespace

COLORREF AlertItemTextColor(int nCategory, BOOL bEnabled) {
  if (nCategory == 0) return kCategory0Color;
  if (nCategory == 1) return kCategory1Color;
  return bEnabled ? GetSysColor(COLOR_WINDOWTEXT) : kDisabledColor;
}

// ---- CAlertListBox ----

int CAlertListBox::AddAlert(const std::string& text, const AlertDefRecord* pRecord, int nIndex) {
  return AddTo(*this, text, pRecord, nIndex);
}

const AlertDefRecord* CAlertListBox::GetAlert(int nIndex) const { return AlertAt(*this, nIndex); }

void CAlertListBox::DrawItem(DRAWITEMSTRUCT* lpDIS) {
  CDC* pDC = lpDIS ? CDC::FromHandle(lpDIS->hDC) : nullptr;
  if (!pDC) return;
  COLORREF text = AlertItemTextColor(CategoryOf(lpDIS->itemData), IsWindowEnabled());
  COLORREF back = GetSysColor(COLOR_WINDOW);
  if (lpDIS->itemState & ODS_SELECTED) {
    text = GetSysColor(COLOR_HIGHLIGHTTEXT);
    back = GetSysColor(COLOR_HIGHLIGHT);
  }
  CRect rc(lpDIS->rcItem);
  pDC->FillSolidRect(&rc, back);
  std::string label;
  GetText(static_cast<int>(lpDIS->itemID), label);
  pDC->SetTextColor(text);
  pDC->SetBkMode(TRANSPARENT);
  pDC->DrawText(label, &rc, DT_SINGLELINE | DT_VCENTER);
}

void CAlertListBox::MeasureItem(MEASUREITEMSTRUCT* lpMIS) {
  if (!lpMIS) return;
  std::string label;
  GetText(static_cast<int>(lpMIS->itemID), label);
  CClientDC dc(this);
  lpMIS->itemHeight = static_cast<UINT>(2 * dc.GetTextExtent(label).cy);
}

int CAlertListBox::CompareItem(COMPAREITEMSTRUCT* lpCIS) {
  const auto* first = reinterpret_cast<const char*>(lpCIS->itemData1);
  const auto* second = reinterpret_cast<const char*>(lpCIS->itemData2);
  const int order = std::strcmp(second ? second : "", first ? first : "");
  return (order > 0) - (order < 0);
}

// ---- CAlertCheckListBox ----

int CAlertCheckListBox::AddAlert(const std::string& text, const AlertDefRecord* pRecord,
                                 int nIndex) {
  return AddTo(*this, text, pRecord, nIndex);
}

const AlertDefRecord* CAlertCheckListBox::GetAlert(int nIndex) const {
  return AlertAt(*this, nIndex);
}

void CAlertCheckListBox::DrawItem(DRAWITEMSTRUCT* lpDIS) {
  if (!lpDIS) return;
  const int item = static_cast<int>(lpDIS->itemID);
  if (item < 0 || item >= GetCount() || !(lpDIS->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
    return;
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  if (!pDC) return;
  const BOOL enabled = IsWindowEnabled();
  const bool selected = (lpDIS->itemState & ODS_SELECTED) != 0;
  COLORREF text = AlertItemTextColor(CategoryOf(lpDIS->itemData), enabled);
  COLORREF back = GetSysColor(COLOR_WINDOW);
  if (enabled && selected) {
    text = GetSysColor(COLOR_HIGHLIGHTTEXT);
    back = GetSysColor(COLOR_HIGHLIGHT);
  }
  const CRect rc(lpDIS->rcItem);
  std::string label;
  GetText(item, label);
  pDC->SetTextColor(text);
  pDC->SetBkColor(back);
  pDC->ExtTextOut(rc.left + kCheckTextDx, rc.top + kCheckTextDy, ETO_OPAQUE, &rc, label, nullptr);
  if (selected && ::GetFocus() == m_hWnd) pDC->DrawFocusRect(&rc);
}
