// The K-line pane's chart style modes: saving the settings as a named mode, picking a mode to
// apply, the manager, and the checked modes in the context menu. The store is reloaded over a
// copy of the pane's settings before each use, so a mode carries only what it stores.

#include <memory>
#include <string>
#include <vector>

#include "qo/base/DialogNestGuard.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartPaneIds.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qo/chart/KChartStyleDlgs.h"
#include "qo/chart/KChartStyleStore.h"
#include "qo/pane/PageViewWnd.h"
#include "qoCommon/QoCommon.h"
#include "qoCommon/QoModal.h"
#include "win/CmdUI.h"
#include "win/Menu.h"
#include "win/Module.h"

namespace {

constexpr UINT kPickStyle = 8560;
constexpr UINT kSaveStyle = 8561;
constexpr UINT kManageStyles = 8562;
constexpr UINT kMsgTooManyStyles = 62972;
using kchart::ids::kInspectorCommand;
constexpr UINT kLastStyleCommand =
    CKChartPaneWnd::kFirstStyleCommand + CKChartStyleStore::kMaxModes - 1;

// A mode name as a menu text: "&" stands for itself.
std::string StyleMenuText(const std::string& name) {
  std::string out;
  for (char c : name) {
    out += c;
    if (c == '&') out += '&';
  }
  return out;
}

}  // namespace

CKChartStyleStore* CKChartPaneWnd::GetStyleStore() {
  if (!m_pStyleStore) m_pStyleStore = std::make_unique<CKChartStyleStore>();
  return m_pStyleStore.get();
}

void CKChartPaneWnd::ReloadStyleStore() {
  CKChartModeData* data = GetModeData();
  if (!data) return;
  CKChartModeData base(*data);
  GetStyleStore()->Load(base);
}

bool CKChartPaneWnd::StylesBlocked() { return !GetModeData() || GetPageLock() != 0; }

void CKChartPaneWnd::InstallStyleCommands() {
  m_commands.OnCommand(kSaveStyle, [this] { OnSaveStyle(); });
  m_commands.OnCommand(kPickStyle, [this] { OnPickStyle(); });
  m_commands.OnCommand(kManageStyles, [this] { OnManageStyles(); });
  m_commands.OnUpdateRange(kPickStyle, kManageStyles,
                           [this](CCmdUI* ui) { ui->Enable(!StylesBlocked()); });
  // A listed style applies on a locked page too: the lock keeps the page's layout, and only the
  // dialogs that edit the store are refused.
  m_commands.OnCommandRange(kFirstStyleCommand, kLastStyleCommand, [this](UINT id) {
    const size_t k = id - kFirstStyleCommand;
    // The chart comes back with the inspector, as after a page load.
    if (k < m_styleMenuNames.size() && ApplyStyle(m_styleMenuNames[k]))
      SendMessage(WM_COMMAND, kInspectorCommand, 0);
  });
  m_commands.OnUpdateRange(kFirstStyleCommand, kLastStyleCommand, [this](CCmdUI* ui) {
    ui->Enable(ui->m_nID - kFirstStyleCommand < m_styleMenuNames.size() && GetModeData());
  });
}

void CKChartPaneWnd::OnSaveStyle() {
  if (StylesBlocked()) return;
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return;
  ReloadStyleStore();
  CKChartStyleStore* store = GetStyleStore();
  if (store->Count() >= CKChartStyleStore::kMaxModes) {
    qoShowMessageStr(GetSafeHwnd(), win::LoadStringText(kMsgTooManyStyles).c_str(), 0);
    return;
  }
  CKChartStyleNameDlg dialog(store, this);
  if (qoDoModal(&dialog, 0, 1, 0) != IDOK) return;
  CKChartModeData* data = GetModeData();
  if (!data) return;
  const std::string& name = dialog.GetName();
  store->SetChecked(name, store->CountChecked() < CKChartStyleStore::kMaxChecked ? 1 : 0);
  store->Add(name, *data);
  store->Save();
}

bool CKChartPaneWnd::ApplyStyle(const std::string& name) {
  CKChartModeData* data = GetModeData();
  if (!data) return false;
  ReloadStyleStore();
  CKChartStyleStore* store = GetStyleStore();
  const CKChartModeData* mode = store->Find(name);
  if (!mode) return false;
  store->SetChecked(name, 1);
  CKChartModeData copy(*mode);
  copy.RestoreAreas(copy.GetFreq());
  if (ApplySettings(data, &copy)) Invalidate();
  store->Save();
  return true;
}

void CKChartPaneWnd::OnPickStyle() {
  if (StylesBlocked()) return;
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return;
  ReloadStyleStore();
  CKChartSelGraDlg dialog(GetStyleStore(), this);
  if (qoDoModal(&dialog, 0, 1, 0) != IDOK) return;
  if (dialog.GetChosenIndex() < 0) {
    ReloadStyleStore();
    GetStyleStore()->Save();
    return;
  }
  ApplyStyle(dialog.GetChosenName());
}

void CKChartPaneWnd::OnManageStyles() {
  if (StylesBlocked()) return;
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return;
  ReloadStyleStore();
  CKChartGraSetDlg dialog(GetStyleStore(), 0, this);
  qoDoModal(&dialog, 0, 1, 0);
}

void CKChartPaneWnd::InsertStyleItems(CMenu* pPopup) {
  m_styleMenuNames.clear();
  if (!pPopup || !m_pStyleStore) return;
  int at = -1;
  for (int i = 0; i < pPopup->GetMenuItemCount(); ++i)
    if (pPopup->GetMenuItemID(i) == kSaveStyle) at = i;
  if (at <= 0) return;
  CMenu* sub = pPopup->GetSubMenu(at - 1);
  if (!sub) return;
  const CKChartStyleStore& store = *m_pStyleStore;
  for (int i = 0; i < store.Count(); ++i) {
    const std::string name = store.NameAt(i);
    if (store.IsChecked(name) != 1 || !store.Find(name)) continue;
    const UINT pos = static_cast<UINT>(m_styleMenuNames.size());
    sub->InsertMenu(pos, MF_BYPOSITION | MF_STRING,
                    kFirstStyleCommand + static_cast<UINT>(m_styleMenuNames.size()),
                    StyleMenuText(name).c_str());
    m_styleMenuNames.push_back(name);
  }
  if (!m_styleMenuNames.empty())
    sub->InsertMenu(static_cast<UINT>(m_styleMenuNames.size()), MF_BYPOSITION | MF_SEPARATOR);
}
