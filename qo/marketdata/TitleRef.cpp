#include "qo/marketdata/TitleRef.h"

BOOL CTitleRef::CompareWithManager(int* cycleChanged, int* fieldsChanged) const {
  int cycle = 0;
  int fields = 0;
  BOOL same = FALSE;
  if (m_pMgr && m_pTitle) {
    // The manager hands out copies by index; the first of the held id is the one compared.
    for (int i = 0; i < m_pMgr->GetCount(); ++i) {
      CQOTitle* fetched = nullptr;
      if (!m_pMgr->GetTitle(i, &fetched) || !fetched) continue;
      std::unique_ptr<CQOTitle> other(fetched);
      if (other->GetID() != m_pTitle->GetID()) continue;
      const CQOTitle copy(*m_pTitle);
      cycle = copy.GetCycleTime() != other->GetCycleTime() ? 1 : 0;
      if (copy.GetCount() != other->GetCount()) {
        fields = 1;
      } else {
        for (int c = 0; c < copy.GetCount() && !fields; ++c) {
          int a[3] = {-1, -1, -1};
          int b[3] = {-1, -1, -1};
          copy.GetTitleField(c, a);
          other->GetTitleField(c, b);
          fields = std::equal(a, a + 3, b) ? 0 : 1;
        }
      }
      same = copy != *other ? FALSE : TRUE;
      break;
    }
  }
  if (cycleChanged) *cycleChanged = cycle;
  if (fieldsChanged) *fieldsChanged = fields;
  return same;
}

BOOL CQuoteTitleRef::HoldDefault() {
  CQOTitle* def = nullptr;
  if (!m_pMgr || !m_pMgr->GetDefault(&def) || !def) return FALSE;
  m_pTitle.reset(def);
  return TRUE;
}

BOOL CQuoteTitleRef::SelectTitleAt(int index) {
  Release();
  CQOTitle* copy = nullptr;
  if (m_pMgr && index >= 0 && index < m_pMgr->GetCount() && m_pMgr->GetTitle(index, &copy) &&
      copy) {
    m_pTitle.reset(copy);
    return TRUE;
  }
  return HoldDefault();
}

BOOL CQuoteTitleRef::SelectTitleByName(const std::string& name) {
  Release();
  if (const CQOTitle* title = m_pMgr ? m_pMgr->GetTitle(name) : nullptr) {
    SetTitle(title);
    return TRUE;
  }
  return HoldDefault();
}
