#include "qo/mode/AlertListBox.h"

#include "win/Gdi.h"

namespace {

constexpr COLORREF kCategory0Color = 0x0000FF;
constexpr COLORREF kCategory1Color = 0x2F7B17;
constexpr COLORREF kDisabledColor = 0x808080;

template <typename Box>
int AddTo(Box& box, const std::string& text, const AlertDefRecord* pRecord, int nIndex) {
  const int at = nIndex < 0 ? box.AddString(text.c_str()) : box.InsertString(nIndex, text.c_str());
  if (at < 0) return at;
  box.SetItemData(at, reinterpret_cast<DWORD_PTR>(pRecord));
  box.SetItemTextColor(
      at, AlertItemTextColor(pRecord ? pRecord->nCategory : -1, box.IsWindowEnabled()));
  return at;
}

template <typename Box>
void Recolor(Box& box, BOOL bEnabled) {
  for (int i = 0; i < box.GetCount(); ++i) {
    const auto* record = reinterpret_cast<const AlertDefRecord*>(box.GetItemData(i));
    box.SetItemTextColor(i, AlertItemTextColor(record ? record->nCategory : -1, bEnabled));
  }
}

}  // namespace

COLORREF AlertItemTextColor(int nCategory, BOOL bEnabled) {
  if (nCategory == 0) return kCategory0Color;
  if (nCategory == 1) return kCategory1Color;
  return bEnabled ? GetSysColor(COLOR_WINDOWTEXT) : kDisabledColor;
}

int CAlertListBox::AddAlert(const std::string& text, const AlertDefRecord* pRecord, int nIndex) {
  return AddTo(*this, text, pRecord, nIndex);
}

const AlertDefRecord* CAlertListBox::GetAlert(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return nullptr;
  return reinterpret_cast<const AlertDefRecord*>(GetItemData(nIndex));
}

void CAlertListBox::UpdateItemColors() { Recolor(*this, IsWindowEnabled()); }

void CAlertListBox::OnEnable(BOOL bEnable) {
  CListBox::OnEnable(bEnable);
  Recolor(*this, bEnable);
}

int CAlertCheckListBox::AddAlert(const std::string& text, const AlertDefRecord* pRecord,
                                 int nIndex) {
  return AddTo(*this, text, pRecord, nIndex);
}

const AlertDefRecord* CAlertCheckListBox::GetAlert(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return nullptr;
  return reinterpret_cast<const AlertDefRecord*>(GetItemData(nIndex));
}

void CAlertCheckListBox::UpdateItemColors() { Recolor(*this, IsWindowEnabled()); }

void CAlertCheckListBox::OnEnable(BOOL bEnable) {
  CCheckListBox::OnEnable(bEnable);
  Recolor(*this, bEnable);
}
