#pragma once
// What the three-line-break model tests share: bars from closes, a box list as text, a plain
// symbol key with history, and a colour scheme whose slot s has colour s * 16 + 1.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qo/base/ColorScheme.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/TATLBObj.h"
#include "feed/Fields.h"
#include "qoStock/HistData.h"
#include "qoStock/StockKey.h"

class CTLBSlotColors : public IColorScheme {
 public:
  void Delete() override {}
  COLORREF GetColor(int nSlot) const override {
    auto it = m_set.find(nSlot);
    return it != m_set.end() ? it->second : static_cast<COLORREF>(nSlot * 16 + 1);
  }
  int GetStyle() const override { return 0; }
  void LoadSelectSymbolColors(int, COLORREF*, int) override {}
  const std::vector<UINT>& GetSymbolColorList() const override { return m_list; }
  COLORREF GetSymbolCategoryColor(const std::string&) const override { return 0; }
  BOOL FindCategoryIndex(int, int&) const override { return FALSE; }
  const std::vector<UINT>& GetFieldColorList() const override { return m_list; }
  void LoadColorList() override {}
  int GetStyleCursorID() const override { return 0; }
  int GetStyleResourceID() const override { return 0; }

  std::map<int, COLORREF> m_set;

 private:
  std::vector<UINT> m_list;
};

inline constexpr int32_t kTLBMissing = static_cast<int32_t>(0x80000000u);

// Daily bars from 20260105 on, one a day (a close of kTLBMissing stays missing); open, high and
// low around the close, volume 100.
inline std::vector<QOHistData> TLBBars(const std::vector<int32_t>& closes,
                                       int32_t firstDate = 20260105) {
  std::vector<QOHistData> out(closes.size(), QOHistData{});
  for (size_t i = 0; i < closes.size(); ++i) {
    QOHistData& r = out[i];
    r.nDate = firstDate + static_cast<int32_t>(i);
    r.nClose = closes[i];
    r.nOpen = closes[i] > 0 ? closes[i] : 0;
    r.nHigh = closes[i] > 0 ? closes[i] + 1 : 0;
    r.nLow = closes[i] > 0 ? closes[i] - 1 : 0;
    r.dVolume = 100;
  }
  return out;
}

// "U10-11 D9-12": direction, bottom and top of every box.
inline std::string TLBBoxText(const CTATLBObj& obj) {
  std::string out;
  for (const TLBBox& b : obj.GetBoxes()) {
    const double d = b.GetValue(TLBBox::VALUE_DIRECTION);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%s%g-%g", out.empty() ? "" : " ",
                  d == 1   ? "U"
                  : d == 2 ? "D"
                           : "?",
                  b.GetValue(TLBBox::VALUE_BOTTOM), b.GetValue(TLBBox::VALUE_TOP));
    out += buf;
  }
  return out;
}

// A box of the direction between bottom and top, ending on the date (and time).
inline TLBBox TLBMakeBox(double bottom, double top, int dir, int32_t date, int32_t time = 0) {
  QOHistData bar{};
  bar.nDate = date;
  bar.nTime = time;
  bar.nClose = static_cast<int32_t>(dir == 2 ? bottom : top);
  bar.nOpen = bar.nClose;
  bar.nHigh = static_cast<int32_t>(top);
  bar.nLow = static_cast<int32_t>(bottom);
  bar.dVolume = 100;
  std::vector<double> vals = {top, bottom};
  if (dir) vals.push_back(dir);
  return TLBBox(bar, vals);
}

// A plain key of a listed stock without decimals whose daily history the test gives.
class CTLBKey : public CStockKey {
 public:
  CTLBKey() : CStockKey("2330.TW", 1, 0) { SetDecimalPt(0); }
};

// The model over settings of a frequency, with the test colours.
struct TLBModel {
  CTATLBObj obj;
  CKChartModeData mode;
  CTLBSlotColors colors;
  explicit TLBModel(int freq = 8) {
    mode.SetFreq(freq);
    obj.SetModeData(&mode);
    obj.SetColorScheme(&colors);
  }
  // The closes as the key's daily history and as the box bars, then the boxes: the count
  // BuildBoxes returned.
  int Build(const std::vector<int32_t>& closes, int32_t firstDate = 20260105) {
    const std::vector<QOHistData> bars = TLBBars(closes, firstDate);
    key.SetHistData(8, bars, bars.empty() ? 0 : bars.back().nDate);
    EXPECT_TRUE(obj.LoadBars(&colors, &key, true, false));
    EXPECT_TRUE(obj.SetBoxBars(bars.data(), static_cast<int>(bars.size())));
    return obj.BuildBoxes(nullptr);
  }
  CTLBKey key;
};
