#pragma once
// The chart of the pre-market simulation window (its mode 2): the intraday chart of the
// symbol's simulated ticks (tick set 48) over the simulation periods of the symbol (its
// attributes "V1" and "V2" of group 23) instead of the trading sessions: a price line of the
// ticks, one volume line a minute (the largest tick of the minute) and a time axis labelled
// every 5 minutes. It keeps settings of its own, ignores left clicks and takes no inspector.
// The rules without a window are in TickPMSRules.h.

#include <memory>
#include <string>
#include <vector>

#include "qo/tick/TickChartWnd.h"

class CTickModeData;

class CTickPMSChartWnd : public CTickChartWnd {
  DECLARE_DYNCREATE(CTickPMSChartWnd)

 public:
  static constexpr int kSimSubchart = 41;
  static constexpr int kPeriodAttrGroup = 23;
  static constexpr int kCloseExtensionMinutes = 2;

  CTickPMSChartWnd();
  ~CTickPMSChartWnd() override;

  // ---- Tool host ----
  BOOL IsInspectAllowed() const override { return FALSE; }
  // Every tool the intraday chart takes but the inspector.
  BOOL CanUseTool(int nToolId) override;
  CWnd* GetParentWnd() const override { return GetParentPane(); }

  // ---- Tick-child protocol ----
  void OnFontChanged() override;
  using CTickChartWnd::OnActivate;
  void OnActivate(BOOL bShown) override;
  CWnd* GetParentPane() const override;
  CTickModeData* GetModeData() const override;

  // ---- The intraday chart's steps, over the simulated ticks ----
  void DrawTimeLabels(CDC* pDC, const CRect& rcTime, const CRect& rcChart) override;
  void DrawMinPrice(CDC* pDC, CStockKey* pKey, const CRect& rcArea, const CRect& rcLower,
                    int nRefPrice, int nCount, BOOL bLinear) override;
  void DrawMinVol(CDC* pDC, const CRect& volumeArea) override;
  int GetTailMinutes(CStockKey*, CTickModeData*) override { return kCloseExtensionMinutes; }
  BOOL BuildSessions(CStockKey* pKey, CTickModeData* pSettings) override;
  BOOL DataMaxMin(CStockKey* pKey, int nFrom, int nTo, int* pMax, int* pMin) override;
  BOOL CalcVolumeRange(BOOL* pChanged) override;

  // The pane's font setting into the own settings.
  void CopyPaneFont();
  // A simulation period of the symbol ("V1", "V2" of attribute group 23); empty when none.
  virtual std::string GetPeriodAttr(CStockKey* pKey, const char* pszName);

  // ---- Read by the tests ----
  const std::vector<UINT>& GetSessionStarts() const { return m_sessionStarts; }
  const std::vector<UINT>& GetSessionEnds() const { return m_sessionEnds; }
  int GetPriceMax() const { return m_nPriceMax; }
  int GetPriceMin() const { return m_nPriceMin; }
  int GetListKinds(int* pMinuteKind) const {
    *pMinuteKind = m_nMinuteListKind;
    return m_nTickListKind;
  }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  // Left clicks do nothing here: no drawing tool and no inspector.
  void OnLButtonDown(UINT, CPoint) override {}
  void OnLButtonDblClk(UINT, CPoint) override {}

 private:
  CTickModeData* PaneModeData() const;
  void FillOwnModeData();

  std::unique_ptr<CTickModeData> m_pOwnMode;
};
