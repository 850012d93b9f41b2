#pragma once
// What the indicator and chart-model tests share: a colour scheme whose slot s has colour
// s * 16 + 1 (unless a test sets it), a main price series, a full calculation, readers of the
// recorded drawing, the oscillator tests' fixture, and stand-ins for what the chart windows hand
// the model (K-line settings with fonts of the test font, the program's services).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qo/base/ColorScheme.h"
#include "qo/base/FontRef.h"
#include "qo/ta/KChartSettings.h"
#include "qo/ta/TADataSeries.h"
#include "qo/ta/TAObj.h"
#include "qo/ta/TAServices.h"
#include "qoStock/HistData.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "support/TestStringLibrary.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/Gdi.h"
#include "win/Module.h"
#include "win/RuntimeClass.h"

class CSlotColors : public IColorScheme {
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

  // Slots a test gives a colour of its own.
  std::map<int, COLORREF> m_set;

 private:
  std::vector<UINT> m_list;
};

// The colour of slot s in a CSlotColors that sets none.
inline COLORREF Slot(int s) { return static_cast<COLORREF>(s * 16 + 1); }

// A main series of n bars with prices; the rows in noPrice have a close of 0.
inline std::unique_ptr<CTADataSeries> MainSeries(int n, const std::vector<int>& noPrice = {}) {
  std::vector<QOHistData> recs(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    QOHistData& r = recs[static_cast<size_t>(i)];
    r.nDate = 20260105 + i;
    r.nOpen = 10;
    r.nHigh = 12;
    r.nLow = 9;
    r.nClose = 11;
  }
  for (int i : noPrice) recs[static_cast<size_t>(i)].nClose = 0;
  return std::make_unique<CTADataSeries>(0, "", n, n, 0, 0, 0, recs.data(), n, TA_KIND_HIST);
}

// Rows prepared for the bars and calculated in full; the calculation's answer.
inline bool Full(CTAIndicator& ind, const TABars& bars, const CStockAttr* pAttr = nullptr) {
  const int n = static_cast<int>(bars.size());
  if (!ind.PrepareRows(bars, n)) return false;
  ind.SetBarCount(n);
  return ind.Calc(pAttr, bars, n, n - 1, 0);
}

// The top-level records of one operation.
inline std::vector<win::DrawRecord> Top(const win::CDrawRecorder& rec, const std::string& op) {
  std::vector<win::DrawRecord> out;
  for (const win::DrawRecord& r : rec.Records())
    if (r.depth == 0 && r.op == op) out.push_back(r);
  return out;
}

// Segments as (x1, y1, x2, y2) of one pen colour.
inline std::vector<std::vector<int>> Segments(const win::CDrawRecorder& rec, COLORREF colour) {
  std::vector<std::vector<int>> out;
  for (const win::DrawRecord& r : Top(rec, "LineTo"))
    if (r.colour == colour) out.push_back({r.pts[0].x, r.pts[0].y, r.pts[1].x, r.pts[1].y});
  return out;
}

// The pen colours of the top-level lines, in first-drawn order.
inline std::vector<COLORREF> LineColours(const win::CDrawRecorder& rec) {
  std::vector<COLORREF> out;
  for (const win::DrawRecord& r : Top(rec, "LineTo"))
    if (std::find(out.begin(), out.end(), r.colour) == out.end()) out.push_back(r.colour);
  return out;
}

// Filled rectangles of one colour.
inline std::vector<CRect> Fills(const win::CDrawRecorder& rec, COLORREF colour) {
  std::vector<CRect> out;
  for (const win::DrawRecord& r : Top(rec, "FillSolidRect"))
    if (r.colour == colour) out.push_back(r.rc);
  return out;
}

// K-line settings as the chart windows keep them, in memory; the fonts are the test font at the
// sizes a settings object of size 16 gives (15 one size down, 18 one size up), text in face
// "Text" and bold from 18, digits in face "Digits" and bold.
class CTestKChartSettings : public CObject, public IKChartSettings {
 public:
  int GetFreq() const override { return m_nFreq; }
  void SetFreq(int freq) { m_nFreq = freq; }
  int GetChartType(int freq) const override {
    auto it = m_chartTypes.find(freq);
    return it == m_chartTypes.end() ? 0 : it->second;
  }
  void SetChartType(int freq, int type) { m_chartTypes[freq] = type; }
  CKChartMainSetting* GetMainSetting(int freq) const override {
    auto it = m_freqs.find(freq);
    return it == m_freqs.end() ? nullptr : &it->second->main;
  }
  CKChartSubSetting* GetSubSetting(int freq, int index) const override {
    if (index < 0 || index >= SUB_COUNT) return nullptr;
    auto it = m_freqs.find(freq);
    return it == m_freqs.end() ? nullptr : &it->second->subs[index];
  }
  // The frequency's main setting and six hidden sub-charts.
  void EnsureFrequency(int freq) {
    auto& slot = m_freqs[freq];
    if (slot) return;
    slot = std::make_unique<FreqSettings>();
    for (CKChartSubSetting& sub : slot->subs) sub.SetShown(false);
  }
  bool GetShowHighLowPrice() const override { return m_bShowHighLowPrice; }
  void SetShowHighLowPrice(bool b) { m_bShowHighLowPrice = b; }
  bool GetShowSymbolID() const override { return m_bShowSymbolID; }
  void SetShowSymbolID(bool b) { m_bShowSymbolID = b; }
  CFontRef* GetLargerFont(int nKind) override { return Font(1, nKind, 18); }
  CFontRef* GetSmallerFont(int nKind) override { return Font(0, nKind, 15); }

 private:
  struct FreqSettings {
    CKChartMainSetting main;
    CKChartSubSetting subs[SUB_COUNT];
  };

  CFontRef* Font(int nScale, int nKind, int nSize) {
    if (nKind < 0 || nKind > 2) return nullptr;
    std::unique_ptr<CFontRef>& font = m_fonts[nScale][nKind];
    if (font) return font.get();
    LOGFONT lf{};
    const char* face = nKind == 0 ? "Text" : "Digits";
    std::memcpy(lf.lfFaceName, face, std::strlen(face));
    lf.lfHeight = -nSize;
    lf.lfWeight = nKind != 0 || nSize >= 18 ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    HFONT handle = ::CreateFontIndirect(&lf);
    if (!handle) return nullptr;
    font = std::make_unique<CFontRef>(handle);
    CClientDC dc(nullptr);
    CFont* old = dc.SelectObject(font->GetFont());
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    font->SetHeight(std::abs(static_cast<int>(tm.tmHeight)));
    if (old) dc.SelectObject(old);
    return font.get();
  }

  int m_nFreq = 8;
  bool m_bShowHighLowPrice = false;
  bool m_bShowSymbolID = false;
  std::map<int, int> m_chartTypes;
  std::map<int, std::unique_ptr<FreqSettings>> m_freqs;
  std::unique_ptr<CFontRef> m_fonts[2][3];
};

// The program's services as a test sets them: symbol names and integer fields by id, the system
// parameter and the frame's display mode.
class CTestTAServices : public ITAServices {
 public:
  BOOL LookUpSymbolGetInt(int nField, const std::string& id, const std::string&,
                          int& out) override {
    auto it = m_ints.find({nField, id});
    if (it == m_ints.end()) return FALSE;
    out = it->second;
    return TRUE;
  }
  void GetSymbolDisplayName(std::string& out, const std::string& symbolId, bool bWithId) override {
    auto it = m_names.find(symbolId);
    if (it == m_names.end()) {
      out = symbolId;
      return;
    }
    out = bWithId ? it->second + "(" + symbolId + ")" : it->second;
  }
  bool IsShowTSEKData() override { return m_bShowTSEKData; }
  bool IsFrameDispModeTwo() override { return m_bDispModeTwo; }
  BOOL GetSymbolColor(const std::string& symbolId, const IColorScheme*, COLORREF& out) override {
    auto it = m_colors.find(symbolId);
    if (it == m_colors.end()) return FALSE;
    out = it->second;
    return TRUE;
  }

  std::map<std::pair<int, std::string>, int> m_ints;
  std::map<std::string, COLORREF> m_colors;
  std::map<std::string, std::string> m_names;
  bool m_bShowTSEKData = false;
  bool m_bDispModeTwo = false;
};

namespace osctest {

using ::CSlotColors;
using ::Slot;

constexpr double M = TA_NO_VALUE;

// n dated bars with uneven closes and ranges.
inline TABars Bars(int n) {
  TABars bars;
  for (int i = 0; i < n; ++i) {
    const int32_t c = 1000 + ((i * 37) % 23) * 5 - i;
    bars.emplace_back(20260105 + i, 0, c - 3, c + 10 + i % 4, c - 8 - i % 3, c, 100.0);
  }
  return bars;
}

// Bars whose closes are given; high and low two steps around the close.
inline TABars BarsOfCloses(const std::vector<int32_t>& closes) {
  TABars bars;
  for (size_t i = 0; i < closes.size(); ++i)
    bars.emplace_back(20260105 + static_cast<int>(i), 0, closes[i], closes[i] + 2, closes[i] - 2,
                      closes[i], 100.0);
  return bars;
}

class OscillatorTest : public UiTest {
 protected:
  explicit OscillatorTest(std::map<UINT, std::string> strings) : m_strings(std::move(strings)) {}

  void SetUp() override {
    UiTest::SetUp();
    m_obj.SetColorTable(&m_colors);
    ASSERT_TRUE(m_strings.Loaded());
    ASSERT_TRUE(m_dc.CreateRecordingDC(&m_rec, 400, 300));
  }

  TAIndicatorRef Make(int id, int p1 = 0, int p2 = 0, int p3 = 0, int p4 = 0) {
    return m_obj.CreateIndicator(id, 1, p1, p2, p3, p4, "", 0);
  }

  // After a full run over the first bars, the newest bar moves and one more comes; the tail run
  // over those two rows must leave every row as a full run over the new bars does.
  void ExpectTailMatchesFull(int id, int p1, int p2 = 0, int p3 = 0,
                             const CStockAttr* pAttr = nullptr) {
    SCOPED_TRACE(id);
    TABars bars = Bars(60);
    TAIndicatorRef ind = Make(id, p1, p2, p3);
    ASSERT_NE(nullptr, ind);
    ASSERT_TRUE(Full(*ind, bars, pAttr));
    bars[59].close += 17;
    bars[59].high += 20;
    bars.emplace_back(20260105 + 60, 0, 990, 1030, 985, 1021, 100.0);
    ASSERT_TRUE(ind->PrepareTailRows(bars, 59, 61));
    ind->SetBarCount(61);
    ASSERT_TRUE(ind->CalcTail(pAttr, bars, 61, 60, 1, 0));

    TAIndicatorRef fresh = Make(id, p1, p2, p3);
    ASSERT_TRUE(Full(*fresh, bars, pAttr));
    for (int r = 0; r < 61; ++r) {
      const TAValues& want = fresh->GetRow(r).GetValues();
      const TAValues& got = ind->GetRow(r).GetValues();
      ASSERT_EQ(want.size(), got.size()) << "row " << r;
      // Rolling sums restarted at another row may differ in the last bits.
      for (size_t k = 0; k < want.size(); ++k) {
        if (want[k] == M)
          EXPECT_EQ(M, got[k]) << "row " << r << " value " << k;
        else
          EXPECT_NEAR(want[k], got[k], 1e-9 * std::max(1.0, std::fabs(want[k])))
              << "row " << r << " value " << k;
      }
    }
  }

  CTestStringLibrary m_strings;
  CSlotColors m_colors;
  CTAObj m_obj;
  win::CDrawRecorder m_rec;
  CDC m_dc;
};

}  // namespace osctest
