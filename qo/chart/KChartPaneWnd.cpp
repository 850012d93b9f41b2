#include "qo/chart/KChartPaneWnd.h"

#include <string>

#include "qo/chart/KChartModeData.h"
#include "qoStock/StockKey.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qoUtil/FrequencyUtility.h"

CKChartPaneWnd::CKChartPaneWnd() : m_pKeyPool(std::make_unique<CStockkeyPoolMgr>()) {
  m_pKeyPool->Init("");
}

CKChartPaneWnd::~CKChartPaneWnd() = default;

CKChartModeData* CKChartPaneWnd::GetModeData() const {
  return dynamic_cast<CKChartModeData*>(CPaneWnd::GetModeData(CKChartModeData::kModeId));
}

CStockKey* CKChartPaneWnd::GetStockKey() {
  CKChartModeData* data = GetModeData();
  std::string symbol;
  if (!data || !data->GetSymbolID(symbol) || symbol.empty()) return nullptr;
  if (CStockKey* key = m_pKeyPool->GetPoolStockKey(symbol)) return key;
  if (!m_pKeyPool->AddPoolStockKey(symbol, 0, 1, 1)) return nullptr;
  return m_pKeyPool->GetPoolStockKey(symbol);
}

int CKChartPaneWnd::GetEffectiveFreq(CStockKey* pKey, CKChartModeData* pData) const {
  if (!pData) return 8;
  int freq = pData->GetFreq();
  if (pKey && CFrequencyUtility::IsAdjustDWM(freq) && !pKey->IsAdjustDataAvailable()) freq -= 3;
  return freq;
}

bool CKChartPaneWnd::IsEODIntradayFreq() { return false; }

void CKChartPaneWnd::SetScrollInfo(const SCROLLINFO* pInfo, BOOL) {
  if (!pInfo) return;
  if (pInfo->fMask & SIF_RANGE) {
    m_scrollInfo.nMin = pInfo->nMin;
    m_scrollInfo.nMax = pInfo->nMax;
  }
  if (pInfo->fMask & SIF_PAGE) m_scrollInfo.nPage = pInfo->nPage;
  if (pInfo->fMask & SIF_POS) m_scrollInfo.nPos = pInfo->nPos;
  if (pInfo->fMask & SIF_TRACKPOS) m_scrollInfo.nTrackPos = pInfo->nTrackPos;
  m_scrollInfo.fMask |= pInfo->fMask;
}

BOOL CKChartPaneWnd::GetScrollInfo(SCROLLINFO* pInfo) const {
  if (!pInfo) return FALSE;
  *pInfo = m_scrollInfo;
  pInfo->cbSize = sizeof(SCROLLINFO);
  return TRUE;
}
