#include "qo/tick/TickSubchartTabs.h"

#include "qo/tick/TickChildNames.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneHost.h"
#include "win/Gdi.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CTickSubchartTabs, CQOTabCtrl)

ITickPaneHost* CTickSubchartTabs::GetPaneHost() const {
  return dynamic_cast<ITickPaneHost*>(GetParent());
}

CTickModeData* CTickSubchartTabs::GetSettings() const {
  ITickPaneHost* host = GetPaneHost();
  return host ? host->GetTickModeData() : nullptr;
}

int CTickSubchartTabs::GetSubchartCount() const {
  ITickPaneHost* host = GetPaneHost();
  if (!host || !host->GetTickModeData()) return kNoPaneCount;
  return host->GetAllowedClassCount();
}

int CTickSubchartTabs::GetDefaultSubchart() const {
  ITickPaneHost* host = GetPaneHost();
  CTickModeData* settings = host ? host->GetTickModeData() : nullptr;
  if (!settings) return kDefaultSubchart;
  return host->GetDefaultSubchart(settings->GetPageType());
}

int CTickSubchartTabs::IndexOf(int nId) const {
  ITickPaneHost* host = GetPaneHost();
  if (!host) return nId;
  for (int i = 0; i < host->GetAllowedClassCount(); ++i)
    if (host->GetAllowedClass(i) == nId) return i;
  return -1;
}

int CTickSubchartTabs::SubchartAt(int nPos) const {
  ITickPaneHost* host = GetPaneHost();
  return host ? host->GetAllowedClass(nPos) : nPos;
}

void CTickSubchartTabs::EnsureValid(int& nId) {
  ITickPaneHost* host = GetPaneHost();
  if (IndexOf(nId) == -1) {
    nId = GetDefaultSubchart();
    // A pane that offers nothing for its symbol (every class filtered out, as for a delayed
    // symbol's table and trade list) keeps the child it shows: the page type's fallback is not
    // among its offers either.
    if (host && IndexOf(nId) != -1) host->ShowTabChild(nId);
  } else if (nId != m_nCurrent) {
    if (host) host->ShowTabChild(nId);
  }
}

void CTickSubchartTabs::SetTabFont(CFont* pFont, BOOL bRedraw) {
  LOGFONT lf{};
  if (!pFont || !pFont->GetLogFont(&lf)) return;
  lf.lfHeight = kFontHeight;
  m_font.DeleteObject();
  m_font.CreateFontIndirect(&lf);
  if (!bRedraw || !GetSafeHwnd()) return;
  RecalcTabs();
  Invalidate();
  UpdateWindow();
}

void CTickSubchartTabs::RebuildTabs() {
  RemoveAllTabs();
  const int count = GetSubchartCount();
  if (count > 1)
    for (int i = 0; i < count; ++i)
      InsertTab(i, win::LoadStringText(tick_child::NameId(SubchartAt(i))).c_str(), 0);
  RecalcTabs();
}

BOOL CTickSubchartTabs::SelectTab(int nId) {
  int pos = IndexOf(nId);
  if (pos == -1) {
    nId = SubchartAt(0);
    pos = 0;
  }
  m_nCurrent = nId;
  if (pos >= GetTabCount()) return FALSE;
  SetCurSel(pos, FALSE);
  return TRUE;
}

BOOL CTickSubchartTabs::Refresh() {
  CTickModeData* settings = GetSettings();
  if (!settings) return FALSE;
  int id = settings->GetSubchart();
  EnsureValid(id);
  RebuildTabs();
  SelectTab(id);
  if (GetSafeHwnd()) {
    Invalidate(TRUE);
    UpdateWindow();
  }
  return TRUE;
}

BOOL CTickSubchartTabs::SelectCurrent() {
  CTickModeData* settings = GetSettings();
  if (!settings) return FALSE;
  return SelectTab(settings->GetSubchart());
}
