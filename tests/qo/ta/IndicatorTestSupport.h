#pragma once
// What the indicator and chart-model tests share: a colour scheme whose slot s has colour
// s * 16 + 1 (unless a test sets it), a main price series, and readers of the recorded drawing.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qo/document/ColorScheme.h"
#include "qo/ta/TADataSeries.h"
#include "qo/ta/TAObj.h"
#include "qoStock/HistData.h"
#include "win/DrawRecorder.h"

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
