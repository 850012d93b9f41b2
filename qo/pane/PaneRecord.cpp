#include "qo/pane/PaneRecord.h"

#include "qo/app/AppWnd.h"
#include "qo/app/qoApp.h"
#include "qo/mode/ModeData.h"
#include "qoUtil/AttrSet.h"
#include "win/MessageBox.h"

namespace {

constexpr UINT IDS_PANE_SETTINGS_FAILED = 35090;

// Modes that this edition does not offer become the blank mode: the retired mode 16, and mode
// 14 outside product modes 1 and 2.
int OfferedMode(int nMode) {
  if (nMode < 0 || nMode > CPaneRecord::kMaxMode || nMode == 16) return 0;
  if (nMode == 14) {
    const CqoApp* app = GetQoApp();
    const int product = app ? app->GetProductMode() : 0;
    if (product != 1 && product != 2) return 0;
  }
  return nMode;
}

}  // namespace

CPaneRecord::CPaneRecord() = default;

CPaneRecord::CPaneRecord(const CPaneRecord& other)
    : m_rect(other.m_rect),
      m_nMode(other.m_nMode),
      m_nSyncID(other.m_nSyncID),
      m_strToolDataCommand(other.m_strToolDataCommand),
      m_strPaneName(other.m_strPaneName) {
  for (const auto& [mode, data] : other.m_modeData) {
    if (data) m_modeData[mode].reset(data->Clone());
  }
}

CPaneRecord::~CPaneRecord() = default;

BOOL CPaneRecord::Load(IAttrSet* pSet, int nVersion) {
  if (!pSet) return FALSE;
  try {
    {
      CAttrSetPtr param(pSet->GetChild("Param"));
      if (!param) return FALSE;
      CAttrSetHelper h(param.get());
      h.GetAttr("Rect", m_rect);
      h.GetAttr("Mode", m_nMode);
      h.GetAttr("SyncID", m_nSyncID);
      h.GetOptionalAttr("ToolDataCommand", m_strToolDataCommand, std::string());
      h.GetOptionalAttr("PaneName", m_strPaneName, std::string());
    }
    m_nMode = OfferedMode(m_nMode);
    CAttrSetPtr mode(pSet->GetChildByKey("Mode", "Index", std::to_string(m_nMode)));
    if (!mode) return TRUE;
    CModeData* pData = EnsureModeData(m_nMode);
    if (!pData) return TRUE;  // the blank mode keeps no settings
    pData->SetPaneSettings(TRUE);
    if (!pData->Load(mode.get(), nVersion)) {
      ShowMessageBoxId(nullptr, IDS_PANE_SETTINGS_FAILED, MB_ICONEXCLAMATION);
      return FALSE;
    }
    pData->ApplyDefaults();
    return TRUE;
  } catch (const CAttrSetException&) {
    return FALSE;
  }
}

BOOL CPaneRecord::Save(IAttrSet* pSet, int nVersion) const {
  if (!pSet) return FALSE;
  try {
    {
      CAttrSetPtr param(pSet->GetChild("Param"));
      if (!param) return FALSE;
      CAttrSetHelper h(param.get());
      h.SetAttr("Rect", m_rect);
      h.SetAttr("Mode", m_nMode);
      h.SetAttr("SyncID", m_nSyncID);
      if (!m_strToolDataCommand.empty()) h.SetAttr("ToolDataCommand", m_strToolDataCommand);
      if (!m_strPaneName.empty()) h.SetAttr("PaneName", m_strPaneName);
    }
    const CModeData* pData = GetCurrentModeData();
    if (!pData || !pData->GetPaneSettings()) return TRUE;
    CAttrSetPtr mode(pSet->GetChildByKey("Mode", "Index", std::to_string(pData->GetModeId())));
    if (!mode) return FALSE;
    pData->SaveInit(mode.get());
    return pData->Save(mode.get(), nVersion);
  } catch (const CAttrSetException&) {
    return FALSE;
  }
}

BOOL CPaneRecord::SaveSymbolList(IAttrSet* pChild, std::set<std::string>* pSeen) const {
  // The settings objects keep no symbol lists yet, so there is no entry to write.
  return pSeen && pChild ? TRUE : FALSE;
}

BOOL CPaneRecord::SaveTitleList(IAttrSet* pChild, std::set<std::string>* pSeen) const {
  // Nor titles.
  return pSeen && pChild ? TRUE : FALSE;
}

CModeData* CPaneRecord::GetModeData(int nModeId) const {
  const auto it = m_modeData.find(nModeId);
  return it == m_modeData.end() ? nullptr : it->second.get();
}

CModeData* CPaneRecord::EnsureModeData(int nModeId) {
  if (CModeData* pData = GetModeData(nModeId)) return pData;
  CModeData* pData = CreateModeData(nModeId);
  if (pData) m_modeData[nModeId].reset(pData);
  return pData;
}

void CPaneRecord::ClearPaneSettings() {
  for (auto& [mode, data] : m_modeData) {
    if (mode >= 1 && data) data->SetPaneSettings(FALSE);
  }
}

void CPaneRecord::ResetSettings() {
  for (auto& [mode, data] : m_modeData) {
    if (data) data->ResetAll();
  }
}
