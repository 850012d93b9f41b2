// The shell command kept while the user was not logged in runs once the login completes; the
// web pages of a shell command (base information, industry) open the user rights' addresses.

#include <string>

#include "feed/Fields.h"
#include "qo/app/FrameMgr.h"
#include "qo/base/AppHost.h"
#include "qo/document/MenuRights.h"
#include "qo/frame/MainFrame.h"
#include "qo/services/ShellCmdData.h"
#include "qoStock/StockKey.h"

namespace {

// The user rights' address items of the two pages.
constexpr int kBaseInfoUrlItem = 4;
constexpr int kIndustryUrlItem = 10;

// The address of the item formatted with the values (only %s takes them), its placeholders
// expanded, opened in the frame; FALSE without an address.
BOOL ShellOpenUrlItem(CMainFrameHost* pFrame, int nItem, std::initializer_list<std::string> values,
                 bool bWithoutCategory) {
  CMenuRights* rights = GetMenuRights();
  std::string templ;
  if (!rights || !rights->LookupUrlItem(nItem, templ) || templ.empty()) return FALSE;
  std::string url = FormatShellCmdUrl(templ, values, bWithoutCategory);
  if (CAppHost* app = GetAppHost()) url = app->ExpandPlaceholders(url);
  pFrame->OpenLink(url, 0);
  return TRUE;
}

BOOL ShellOpenBaseInfoPage(CShellCmdData* pData, CMainFrameHost* pFrame) {
  if (!pFrame || pData->m_strText.empty()) return FALSE;
  CStaticKey key;
  std::string area;
  if (key.GetFieldString(pData->m_strText, FIELD_AREA, area) == FIELD_NO_VALUE) return FALSE;
  return ShellOpenUrlItem(pFrame, kBaseInfoUrlItem, {area, pData->m_strText}, true);
}

BOOL ShellOpenIndustryPage(CShellCmdData* pData, CMainFrameHost* pFrame) {
  if (!pFrame || pData->m_strText.empty()) return FALSE;
  return ShellOpenUrlItem(pFrame, kIndustryUrlItem, {pData->m_strText}, false);
}

const bool g_shellWebPagesRegistered = [] {
  CShellCmdAction& actions = CShellCmdAction::GetInstance();
  actions.SetHandler(CShellCmdData::kTextKind, CShellCmdData::kBaseInfo, &ShellOpenBaseInfoPage);
  actions.SetHandler(CShellCmdData::kTextKind, CShellCmdData::kIndustry, &ShellOpenIndustryPage);
  return true;
}();

}  // namespace

void CFrameMgr::RunPendingStartRequest() {
  // Before the first pages are built (or without a main frame) the request waits for them.
  if (m_bDeferFirstPages) return;
  CMainFrame* frame = GetShellCommandFrame();
  CShellCmdData* pending = GetPendingShellCmd();
  if (!frame || !pending || pending->m_nValid != 1) return;
  // Cleared before it runs: a request runs at most once.
  CShellCmdData request = *pending;
  ClearPendingShellCmd();
  CShellCmdAction::GetInstance().Dispatch(&request, frame);
}
