#pragma once
// What the effect pane (pane type 16) and its comparison chart ask of each other. The chart
// window lives with the chart windows, above this folder: the pane makes it by class name
// ("CEffectCompareWnd") and calls it through IEffectCompareChart; the chart asks its parent
// pane through IEffectPaneHost.

#include <ctime>

#include "win/Types.h"

class CDC;
class CEffectModeData;
class CStockKey;

class IEffectPaneHost {
 public:
  virtual ~IEffectPaneHost() = default;
  // The pane's settings; null when absent.
  virtual CEffectModeData* GetEffectModeData() const = 0;
  // The key of the settings' symbol; null when it is empty.
  virtual CStockKey* GetMainKey() const = 0;
  // The key of OthersID entry nSlot (0 to 5); null outside or for an empty entry.
  virtual CStockKey* GetOtherKey(int nSlot) const = 0;
  // The history frequency code of a key (8 to 13), 8 without settings or key.
  virtual int GetFrequency(const CStockKey* pKey) const = 0;
  // The dates the date-range bar shows (local midnight); 0 when it shows none.
  virtual void GetRangeBarDates(std::time_t* pStart, std::time_t* pEnd) const = 0;
};

class IEffectCompareChart {
 public:
  virtual ~IEffectCompareChart() = default;
  virtual void ClearSeriesCache() = 0;
  virtual int ReloadSymbol(CStockKey* pKey, int nFreq) = 0;
  virtual int ReloadAll() = 0;
  virtual int OnMVDataNotify(int nType, const void* pRecord, int nHandled) = 0;
  virtual int ResetData() = 0;
  virtual BOOL PlaceCursorAtLastDate(int nFlag) = 0;
  virtual void RemoveAlertIcons() = 0;
  virtual void DrawInto(CDC* pDC) = 0;
};

// The frequency code of FreqType 0 to 5 (8 to 13); an adjusted one falls back to the plain one
// (less 3) for a key without adjusted data; 8 without settings or key.
int EffectFrequencyOf(const CEffectModeData* pData, const CStockKey* pKey);
