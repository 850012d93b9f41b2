#include "qo/services/ShellCmdData.h"

#include <memory>
#include <vector>

#include "qo/base/MainFrameHost.h"
#include "qo/base/ValueFormat.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

BOOL ParseShellCmd(const std::string& text, CShellCmdData* pOut) {
  // Empty items are dropped first: "x,,tick,2330" names the tick page of 2330.
  const std::vector<std::string> items = win::Split(text, ',', win::SplitEmpty::Drop);
  if (items.size() < 3 || !pOut) return FALSE;
  static const std::map<std::string, int> kActions = {
      {"tick", CShellCmdData::kTick},
      {"k", CShellCmdData::kKLine},
      {"baseinfo", CShellCmdData::kBaseInfo},
      {"industry", CShellCmdData::kIndustry},
  };
  const auto action = kActions.find(win::LowerAscii(items[1]));
  if (action == kActions.end()) return FALSE;
  pOut->m_nValid = 1;
  pOut->m_nKind = CShellCmdData::kTextKind;
  pOut->m_nAction = action->second;
  pOut->m_strText = items[2];
  return TRUE;
}

namespace {

// Made on first use; without it there is simply no pending request.
CShellCmdData* ShellPendingSlot() {
  static const std::unique_ptr<CShellCmdData> pending(new (std::nothrow) CShellCmdData);
  return pending.get();
}

// The tick and K-line pages: the frame's page commands (1 the tick page, 0 the K-line page).
BOOL ShellOpenTickPage(CShellCmdData* pData, CMainFrameHost* pFrame) {
  if (!pFrame || pData->m_strText.empty()) return FALSE;
  pFrame->OpenPageCommand(pData->m_strText, 1);
  return TRUE;
}

BOOL ShellOpenKLinePage(CShellCmdData* pData, CMainFrameHost* pFrame) {
  if (!pFrame || pData->m_strText.empty()) return FALSE;
  pFrame->OpenPageCommand(pData->m_strText, 0);
  return TRUE;
}

}  // namespace

std::string FormatShellCmdUrl(std::string templ, std::initializer_list<std::string> values,
                              bool bWithoutCategory) {
  if (bWithoutCategory)
    for (const char* part : {"&amp;c=%s", "&c=%s"})
      for (size_t at = templ.find(part); at != std::string::npos; at = templ.find(part, at))
        templ.erase(at, std::char_traits<char>::length(part));
  return FormatResourceText(templ, {}, values);
}

CShellCmdData* GetPendingShellCmd() { return ShellPendingSlot(); }

void SetPendingShellCmd(const CShellCmdData& data) {
  if (CShellCmdData* pending = ShellPendingSlot()) *pending = data;
}

void ClearPendingShellCmd() {
  if (CShellCmdData* pending = ShellPendingSlot()) *pending = CShellCmdData();
}

CShellCmdAction::CShellCmdAction() {
  m_handlers[CShellCmdData::kTextKind][CShellCmdData::kTick] = &ShellOpenTickPage;
  m_handlers[CShellCmdData::kTextKind][CShellCmdData::kKLine] = &ShellOpenKLinePage;
}

CShellCmdAction& CShellCmdAction::GetInstance() {
  static CShellCmdAction instance;
  return instance;
}

BOOL CShellCmdAction::Dispatch(CShellCmdData* pData, CMainFrameHost* pFrame) const {
  if (!pData) return FALSE;
  const auto kind = m_handlers.find(pData->m_nKind);
  if (kind == m_handlers.end()) return FALSE;
  const auto action = kind->second.find(pData->m_nAction);
  if (action == kind->second.end() || !action->second) return FALSE;
  return action->second(pData, pFrame);
}

void CShellCmdAction::SetHandler(int nKind, int nAction, Handler handler) {
  m_handlers[nKind][nAction] = handler;
}
