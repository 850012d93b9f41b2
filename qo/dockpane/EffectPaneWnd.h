#pragma once
// The effect pane (pane type 16): the comparison chart of its main symbol and up to six others
// over a date range. Built as far as the chart needs its host: the keys of the settings'
// symbols, the chart window (child 9206, made by class name) filling the pane, the data notices
// and pane notices passed on, and the settings command (6115) on a copy of the settings. The
// header and the date-range bar come with the other dock panes.

#include <array>
#include <memory>
#include <string>

#include "qo/dockpane/EffectModeData.h"
#include "qo/dockpane/EffectPaneHost.h"
#include "qo/pane/PaneWnd.h"

class CStockkeyPoolMgr;

class CEffectPaneWnd : public CPaneWnd, public IEffectPaneHost {
  DECLARE_DYNCREATE(CEffectPaneWnd)

 public:
  static constexpr UINT kChartId = 9206;

  CEffectPaneWnd();
  ~CEffectPaneWnd() override;

  // ---- IEffectPaneHost ----
  CEffectModeData* GetEffectModeData() const override;
  CStockKey* GetMainKey() const override;
  CStockKey* GetOtherKey(int nSlot) const override;
  int GetFrequency(const CStockKey* pKey) const override;
  void GetRangeBarDates(std::time_t* pStart, std::time_t* pEnd) const override;

  CWnd* GetChartWnd() const { return m_pChartWnd; }
  CWnd* GetToolHost() const override { return m_pChartWnd; }
  // Takes the settings given (a sheet's working copy) and reloads every symbol.
  void ApplyModeData(CModeData* pSettings) override;
  // Keys for the settings' symbols and the chart loaded afresh.
  void ReloadSymbols();

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
  void OnEditSettings();

 protected:
  // The chart window, made by class name; null when that class is not part of the program.
  virtual CWnd* MakeChartWnd();
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  IEffectCompareChart* Chart() const;
  void SetMainSymbol(const std::string& id);

  std::unique_ptr<CStockkeyPoolMgr> m_pKeyPool;
  std::string m_strMain;
  std::array<std::string, CEffectModeData::kOthers> m_others;
  CWnd* m_pChartWnd = nullptr;  // owns itself once created (destroyed with the pane)
};
