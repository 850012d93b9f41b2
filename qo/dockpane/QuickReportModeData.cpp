#include "qo/dockpane/QuickReportModeData.h"

#include "qoUtil/AttrSet.h"

IMPLEMENT_DYNCREATE(CQuickReportModeData, CModeData)

CQuickReportModeData::CQuickReportModeData() : CModeData(kModeId) {}

void CQuickReportModeData::SetLayout(int nLayout) {
  if (nLayout >= 0 && nLayout < kLayoutCount) m_nLayout = nLayout;
}

void CQuickReportModeData::Copy(const CQuickReportModeData& src) {
  if (&src == this) return;
  Assign(src);
  m_nLayout = src.m_nLayout;
}

void CQuickReportModeData::CopyFrom(const CModeData& src) {
  if (const auto* other = DYNAMIC_DOWNCAST(CQuickReportModeData, const_cast<CModeData*>(&src)))
    Copy(*other);
  else
    Assign(src);
}

BOOL CQuickReportModeData::SaveAttrs(IAttrSet* pSet, int /*nFlags*/) const {
  if (!pSet) return FALSE;
  try {
    const CAttrSetHelper h(pSet);
    h.SetAttr("Layout", m_nLayout);
    h.SetAttr("SyncTradeBar", GetSyncTradeBar());
  } catch (const CAttrSetException&) {
    return FALSE;
  }
  return TRUE;
}

BOOL CQuickReportModeData::LoadAttrs(IAttrSet* pSet, int /*nFlags*/) {
  if (!pSet) return FALSE;
  try {
    const CAttrSetHelper h(pSet);
    int layout = 0;
    h.GetOptionalAttr("Layout", layout, 0);
    m_nLayout = 0;
    SetLayout(layout);
    int sync = 0;
    h.GetOptionalAttr("SyncTradeBar", sync, 0);
    SetSyncTradeBar(sync);
  } catch (const CAttrSetException&) {
    return FALSE;
  }
  return TRUE;
}
