#pragma once
// The K-line pane: the pane that shows one analysis chart window for the symbol and frequency of
// its K-line settings. So far it holds what its chart windows ask of it: the settings, the
// pooled key of the settings' symbol, the effective frequency and the scroll information. The
// chart window creation, the page messages and the pane's own scroll bar come with the pane's
// handlers; until then the class is not registered by name, so page layouts keep the stand-in
// pane for this type.

#include <memory>

#include "qo/pane/PaneWnd.h"
#include "win/Messages.h"

class CKChartModeData;
class CStockKey;
class CStockkeyPoolMgr;

class CKChartPaneWnd : public CPaneWnd {
 public:
  CKChartPaneWnd();
  ~CKChartPaneWnd() override;

  // The pane's K-line settings (mode id 10); null when the record holds none.
  CKChartModeData* GetModeData() const;
  // The pooled key of the settings' symbol, added to the pane's pool on first use; null without
  // settings, symbol or a key the data service knows.
  CStockKey* GetStockKey();
  // The settings' frequency; an adjusted daily, weekly or monthly code falls back to the plain
  // one when the key has no adjusted data. 8 without settings.
  int GetEffectiveFreq(CStockKey* pKey, CKChartModeData* pData) const;
  // The exchange is end-of-day only and the effective frequency is tick or minute. The
  // exchange states of the utility library are not available yet: false.
  virtual bool IsEODIntradayFreq();

  // The pane's flat scroll bar: the fields of fMask are kept.
  void SetScrollInfo(const SCROLLINFO* pInfo, BOOL bRedraw = TRUE);
  BOOL GetScrollInfo(SCROLLINFO* pInfo) const;

 private:
  std::unique_ptr<CStockkeyPoolMgr> m_pKeyPool;
  SCROLLINFO m_scrollInfo{};
};
