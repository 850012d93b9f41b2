#pragma once
// A sector pane stand-in for the index information windows: its settings record, its colours,
// the base keys it answers (plain keys whose database items the test sets) and what the windows
// asked of it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qo/base/AppWnd.h"
#include "qo/document/ColorScheme.h"
#include "qo/pane/PaneRecord.h"
#include "qo/pane/PaneWnd.h"
#include "qo/sector/SectorIdxInfo.h"
#include "qo/sector/SectorIdxInfoFI.h"
#include "qo/sector/SectorIdxInfoHost.h"
#include "qo/sector/SectorModeData.h"
#include "qoStock/StockKey.h"

namespace sector_test {

class CTestSectorPane : public CPaneWnd, public ISectorIdxInfoHost, public IColorTableWnd {
 public:
  CTestSectorPane() { m_record.SetModeData(new CSectorModeData, CSectorModeData::kModeId); }

  CSectorModeData* Settings() const {
    return dynamic_cast<CSectorModeData*>(m_record.GetModeData(CSectorModeData::kModeId));
  }
  CPaneRecord* GetPaneRecord() const override { return &m_record; }
  CColorScheme* GetColorTable() override { return m_pColors; }

  CStockKey* GetIdxInfoBaseKey(int nQuery) override {
    if (nQuery == kBaseSelectedSector) return m_pSector.get();
    // The member window's active symbol: its components are the test's.
    CStockKey* active = m_members.GetSafeHwnd() ? m_members.GetCurrentKey(0) : nullptr;
    if (!active) return nullptr;
    std::string id;
    active->GetID(id);
    auto it = m_components.find(id);
    return it == m_components.end() ? nullptr : it->second.get();
  }
  bool IsSplitterDragging() const override { return m_bDragging; }
  void RestartIdxInfo() override {
    ++m_nRestarts;
    if (m_info.GetSafeHwnd()) m_info.RestartList();
  }
  void SetMenuSymbolID(const std::string& id) override { m_strMenuTarget = id; }
  std::string GetIdxInfoListText() const override { return "5|list"; }

  // A base whose database item lists the ids (joined with ",").
  static std::unique_ptr<CStockKey> MakeBase(const std::string& id, int item,
                                             const std::vector<std::string>& members) {
    auto key = std::make_unique<CStockKey>(id, 1, 0);
    std::string text;
    for (const std::string& m : members) text += (text.empty() ? "" : ",") + m;
    key->SetDBItems(item, {{text}});
    return key;
  }

  BOOL CreateIn(CWnd* pFrame, int cx, int cy) {
    return CreateEx(0, nullptr, "sector", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                    CRect(0, 0, cx, cy), pFrame, 0);
  }
  // The two windows side by side, as the pane places them.
  BOOL CreateChildren(int cx, int cy) {
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
    if (!m_members.Create(nullptr, nullptr, style, CRect(0, 0, cx, cy), this,
                          CSectorIdxInfoFI::kWndId))
      return FALSE;
    return m_info.Create(nullptr, nullptr, style, CRect(cx, 0, 2 * cx, cy), this,
                         CSectorIdxInfo::kWndId);
  }
  void DestroyChildren() {
    if (m_info.GetSafeHwnd()) m_info.DestroyWindow();
    if (m_members.GetSafeHwnd()) m_members.DestroyWindow();
  }

  mutable CPaneRecord m_record;
  CColorScheme* m_pColors = nullptr;
  std::unique_ptr<CStockKey> m_pSector;
  std::map<std::string, std::unique_ptr<CStockKey>> m_components;
  bool m_bDragging = false;
  int m_nRestarts = 0;
  std::string m_strMenuTarget;
  CSectorIdxInfoFI m_members;
  CSectorIdxInfo m_info;
};

}  // namespace sector_test
