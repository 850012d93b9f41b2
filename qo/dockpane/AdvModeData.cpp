#include "qo/dockpane/AdvModeData.h"

#include "qoUtil/AttrSet.h"

IMPLEMENT_DYNCREATE(CAdvModeData, CModeData)

CAdvModeData::CAdvModeData() : CModeData(kModeId) {}

void CAdvModeData::ApplyDefaults() {
  CModeData::ApplyDefaults();
  if (m_nAdvID < kFirstMarket || m_nAdvID > kLastMarket) {
    m_nAdvID = kFirstMarket;
    m_nType = 1;
  }
}

void CAdvModeData::Copy(const CAdvModeData& src) {
  if (&src == this) return;
  Assign(src);
  m_nShowTitle = src.m_nShowTitle;
  m_nOverlap = src.m_nOverlap;
  m_nAdvID = src.m_nAdvID;
  m_nType = src.m_nType;
  m_nLineWidth = src.m_nLineWidth;
}

void CAdvModeData::CopyFrom(const CModeData& src) {
  if (const auto* other = DYNAMIC_DOWNCAST(CAdvModeData, const_cast<CModeData*>(&src)))
    Copy(*other);
  else
    Assign(src);
}

BOOL CAdvModeData::SaveAttrs(IAttrSet* pSet, int /*nFlags*/) const {
  if (!pSet) return FALSE;
  try {
    const CAttrSetHelper h(pSet);
    if (HasPaneSettings()) SaveFontAttrs(pSet);
    h.SetAttr("ShowTitle", m_nShowTitle);
    h.SetAttr("Overlap", m_nOverlap);
    h.SetAttr("AdvID", m_nAdvID);
    h.SetAttr("Type", m_nType);
    h.SetAttr("LineWidth", m_nLineWidth);
  } catch (const CAttrSetException&) {
    return FALSE;
  }
  return TRUE;
}

BOOL CAdvModeData::LoadAttrs(IAttrSet* pSet, int /*nFlags*/) {
  if (!pSet) return FALSE;
  try {
    const CAttrSetHelper h(pSet);
    LoadFontAttrs(pSet);
    h.GetOptionalAttr("ShowTitle", m_nShowTitle, 1);
    h.GetOptionalAttr("Overlap", m_nOverlap, 0);
    h.GetOptionalAttr("AdvID", m_nAdvID, 1);
    h.GetOptionalAttr("Type", m_nType, 2);
    h.GetOptionalAttr("LineWidth", m_nLineWidth, 2);
  } catch (const CAttrSetException&) {
    return FALSE;
  }
  return TRUE;
}
