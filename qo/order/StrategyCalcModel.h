#pragma once
// CStrategyCalcModel: the checked legs of the strategy order view in the form the option engine
// (COptionCalcEng of the trading model) takes, and the engine's results kept as curves for the
// profit and loss chart and the value table, and as statistics and break-even points for the
// statistics pane. UI thread only; the leg colour palette is shared by every model.

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "qoTrade/OptionCalcEng.h"
#include "win/Geometry.h"
#include "win/Types.h"

class COrder;

// One calculated price of a curve; the chart stores where it drew each value.
struct StrategyPoint {
  int nIndex = 0;
  int nPrice = 0;
  double dProfit = 0;
  double dSensitivity[5] = {};
  CPoint ptProfit;
  CPoint ptSensitivity[5];
};

class CStrategySeries {
 public:
  CStrategySeries(int width, COLORREF colour) : m_nWidth(width), m_clrLine(colour) {}
  void Clear() { m_points.clear(); }

  int m_nWidth;
  COLORREF m_clrLine;
  std::vector<StrategyPoint> m_points;
};

class CStrategyLeg {
 public:
  CStrategyLeg(COrder* order, COLORREF colour) : m_pOrder(order), m_series(1, colour) {}
  COrder* m_pOrder;  // the order view's row owns it
  CStrategySeries m_series;
};

// The leg colour palette: 30 colours, each handed to the least used first.
COLORREF StrategyPaletteColour();

class CStrategyCalcModel {
 public:
  CStrategyCalcModel();
  ~CStrategyCalcModel();
  CStrategyCalcModel(const CStrategyCalcModel&) = delete;
  CStrategyCalcModel& operator=(const CStrategyCalcModel&) = delete;

  // ---- Legs (hint: the leg's index, searched by order when it does not fit) ----
  int AddLeg(COrder* order);
  int RemoveLeg(COrder* order, int hint);
  int UpdateLegPrice(COrder* order, int hint);
  int RefillLeg(COrder* order, int hint);
  // Every market-priced leg of the symbol takes its current price.
  void UpdateMarketPrices(const std::string& symbol);
  int GetLegCount() const { return static_cast<int>(m_legs.size()); }
  CStrategyLeg* GetLeg(int i) const;
  const std::vector<OptionCalcEng::Item>& GetItems() const { return m_items; }

  // ---- Days ----
  int GetMinDays() const;
  void SetDays(int days) { m_nDaysOverride = days; }
  int GetDays() const { return m_nDaysOverride > 0 ? m_nDaysOverride : GetMinDays(); }

  // ---- Results ----
  void ClearResults();
  // Runs the engine for the underlying's price S, its two volatilities (percent) and the range
  // value, and keeps its curves, ranges, statistics and break-even points. FALSE (results
  // cleared) with no leg or when the engine gives nothing.
  BOOL Calculate(double S, double vol1, double vol2, double range);
  // The point index whose price is nearest S rounded (the first of equals); -1 without points.
  int NearestPoint(double S) const;

  // Fills one engine item from an order (the rules of the item table).
  static void FillItem(const COrder& order, OptionCalcEng::Item& item);

  CStrategySeries m_total{2, RGB(255, 0, 0)};
  double m_dRangeMin[6] = {};
  double m_dRangeMax[6] = {};
  int m_nFirstPrice = 0, m_nLastPrice = 0;
  int m_nPriceStep = 1;
  int m_bFlag = 1;
  double m_dStat[7] = {};
  std::vector<double> m_breakEven;
  int m_nFilter = 0;  // 0 all curves, 1 the total, n + 2 leg n
  int m_nView = 0;    // 0 profit and loss, 1 to 5 a sensitivity
  int m_nDaysOverride = 0;
  std::string m_strUnderlying = "TXO00.TF";
  // The total's sensitivities at the nearest point, and the long and short delta sums of the
  // legs there (their values times multiplier times volume).
  double m_dNearest[5] = {};
  double m_dLongSum = 0, m_dShortSum = 0;

 private:
  int FindLeg(COrder* order, int hint) const;

  std::vector<std::unique_ptr<CStrategyLeg>> m_legs;
  std::vector<OptionCalcEng::Item> m_items;
};
