// A main frame's plug-in loader: plug-in names map to library files of the installation's plug-in
// folder, which the frame manager's plug-in table loads and keeps. Where a plug-in gives no view
// (the installation has no such library, or it declined), a view of the program's own stands in
// for it when there is one; otherwise the user is told it is not available.
#include <string>

#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/document/VexaColorService.h"
#include "qo/frame/MainFrame.h"
#include "qo/frame/MainFrameIds.h"
#include "qo/quote/QuoteCellColor.h"
#include "qo/quote/SymbolLabel.h"
#include "qo/services/PluginTable.h"
#include "qo/services/VexaAppImpl.h"
#include "qoCommon/QoCommon.h"

namespace {

struct PluginName {
  const char* name;
  const char* file;
  // The frame's command of the program's own view that stands in while the plug-in gives none;
  // 0 for none. The quick-trade plug-in's menu item (交易 > 下單交易) is for placing orders.
  UINT nStandInCommand;
};
constexpr UINT kNotAvailableText = 43695;

// The quote cells' colour of a field of a symbol, for the plug-ins through the colour service.
COLORREF SymbolFieldColor(CMainFrameHost* pFrame, const std::string& symbol, int nField,
                          CColorScheme* pScheme) {
  return GetSymbolFieldColor(pFrame, symbol, nField, pScheme);
}

constexpr PluginName kPluginNames[] = {
    {"WISDOMTRADE", "qoWisdomTrade.dll", 0},
    {"QUICKTRADE", "qoQuickTrade.dll", frame_ids::kOrderEntryCommand},
};

const PluginName* FindPluginName(const std::string& name) {
  for (const PluginName& entry : kPluginNames)
    if (name == entry.name) return &entry;
  return nullptr;
}

}  // namespace

std::string CMainFrame::GetPluginFileName(const std::string& name) {
  const PluginName* entry = FindPluginName(name);
  return entry ? entry->file : std::string();
}

int CMainFrame::LoadPlugin(const std::string& name, int nShow) {
  const size_t start = name.find_first_not_of('?');
  if (start == std::string::npos) return 0;
  // Only the names of the table: nothing a link or setting names can reach another library.
  const PluginName* entry = FindPluginName(name.substr(start));
  if (!entry) return 1;
  const std::string file = entry->file;
  auto* host = dynamic_cast<IPluginHost*>(GetFrameMgrHost());
  CPluginTable* table = host ? host->GetPluginTable() : nullptr;
  if (!table) {
    // Nothing could ever end a plug-in loaded outside the frame manager's table.
    QoLog().Write(QOLOG_INFO, "CMainFrame::LoadPlugin %s: no plug-in table", file.c_str());
    return 1;
  }
  if (!table->Load(file, this, nShow, host->GetHostObject(), host->GetPluginFrameMgr(),
                   host->GetPluginSite())) {
    if (entry->nStandInCommand != 0) {
      // The program's own view in its place, after the menu or link that asked has closed.
      QoLog().Write(QOLOG_INFO, "CMainFrame::LoadPlugin %s: no view, command %u in its place",
                    file.c_str(), entry->nStandInCommand);
      PostMessage(WM_COMMAND, entry->nStandInCommand, 0);
      return 1;
    }
    // The plug-in is not part of this installation: the user is told, not left waiting.
    QoLog().Write(QOLOG_INFO, "CMainFrame::LoadPlugin %s: not available", file.c_str());
    qoShowMessage(GetSafeHwnd(), kNotAvailableText, MB_OK | MB_ICONINFORMATION);
  }
  return 1;
}

IVexaColorService* CMainFrame::GetVexaColorService() {
  if (!m_pVexaColorService) {
    m_pVexaColorService = std::make_shared<IVexaColorService>(this);
    m_pVexaColorService->SetSymbolColorLookup(&::GetSymbolColor);
    m_pVexaColorService->SetSymbolFieldColorLookup(&SymbolFieldColor);
  }
  return m_pVexaColorService.get();
}
