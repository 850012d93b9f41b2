/*
 * Lets one object act as both parent window and data source: the windows under test ask it for
 * cells, key and settings, and its overrides answer from public fields that a test may change at
 * any time. The fixture prepares resources, colours and fonts first, then a test calls CreatePane
 * and adds its own child window. A changed field shows up only once the child paints or is told of
 * new data.
 */
#pragma once
// A bid/ask pane stand-in for the window tests: rows, key and settings held by the test, and the
// colour and font set-up the windows draw with.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "feed/Fields.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "qo/pane/PaneRecord.h"
#include "qo/pane/PaneWnd.h"
#include "qo/bidask/BidAskChart.h"
#include "qo/bidask/BidAskDataSource.h"
#include "qo/bidask/BidAskModeData.h"
#include "qo/bidask/BidAskQuoteTable.h"
#include "qoStock/StockKey.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/Module.h"

namespace bidask_test {

constexpr int kNo = FIELD_NO_VALUE;
using Row = std::vector<int>;

// Time, then columns 1, 2, 3 and 5, 6, 7; the rest missing.
inline Row MakeRow(int time, int c1, int c2, int c3, int c5, int c6, int c7) {
  Row r(IBidAskDataSource::kColumnCount, kNo);
  r[0] = time;
  r[1] = c1;
  r[2] = c2;
  r[3] = c3;
  r[5] = c5;
  r[6] = c6;
  r[7] = c7;
  return r;
}

class CTestBidAskPane : public CPaneWnd, public IBidAskDataSource {
 public:
  CTestBidAskPane() {
    m_record.SetModeData(new CBidAskModeData, CBidAskModeData::kModeId);
    m_key.SetID("TSE.TW");
  }
  // The cast is unchecked; it holds because the constructor stores a CBidAskModeData under this
  // same id.
  CBidAskModeData* Settings() const {
    return static_cast<CBidAskModeData*>(m_record.GetModeData(CBidAskModeData::kModeId));
  }
  void SetLive() { CPaneWnd::SetNeedUpdate(); }

  int GetCellValue(int nRow, int nCol) const override {
    // Negative indexes must be refused before the casts to size_t, which would turn -1 into a huge
    // index. The column check relies on every row having kColumnCount entries, as MakeRow gives
    // them.
    if (nRow < 0 || nCol < 0 || nCol >= kColumnCount || nRow >= GetRowCount())
      return FIELD_NO_VALUE;
    return m_rows[static_cast<size_t>(nRow)][static_cast<size_t>(nCol)];
  }
  int GetRowCount() const override { return static_cast<int>(m_rows.size()); }
  CStockKey* GetStockKey() const override { return m_bHasKey ? &m_key : nullptr; }
  BOOL IsSeriesSelected(int n) const override { return n == m_nSeries; }
  int SeriesToTickID(int) const override { return 33; }
  int GetSeriesValue(int, int, int, BOOL) const override { return FIELD_NO_VALUE; }
  void ClearRows() override {
    m_rows.clear();
    ++m_nCleared;
  }
  BOOL IsDialogOpen() const override { return m_bDialogOpen; }
  CRuntimeClass** GetChildClassList(int nIndex) const override {
    // Static, because the caller keeps using the returned pointer after the call; the null entry
    // ends each list.
    static CRuntimeClass* withChart[] = {RUNTIME_CLASS(CBidAskChart),
                                         RUNTIME_CLASS(CBidAskQuoteTable), nullptr};
    static CRuntimeClass* tableOnly[] = {RUNTIME_CLASS(CBidAskQuoteTable), nullptr};
    return nIndex == 0 ? withChart : tableOnly;
  }
  CPaneRecord* GetPaneRecord() const override { return &m_record; }

  std::vector<Row> m_rows;
  // Mutable, since const overrides hand out non-const pointers to the key and the record.
  mutable CStockKey m_key;
  mutable CPaneRecord m_record;
  BOOL m_bHasKey = TRUE;
  BOOL m_bDialogOpen = FALSE;
  int m_nSeries = 0;
  int m_nCleared = 0;
};

// Resource library, colours and fonts as the program has them.
class BidAskWindowTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The colour sets are loaded by resource id, so the resource library has to come first.
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    ASSERT_TRUE(CColorScheme().LoadColorSets(COLORSET_RESOURCE_ID));
    m_colors.SelectStyle(0);
    GetFontMgr2()->Term();
    ASSERT_EQ(GetFontMgr2()->Init(), 1);
  }
  void TearDown() override {
    // Destroying the window also deletes the pane, so there is no delete here.
    if (m_pane && m_pane->GetSafeHwnd()) m_pane->DestroyWindow();
    GetFontMgr2()->Term();
    m_resources.Unload();
  }
  // A top-level pane of that size with resolved settings.
  void CreatePane(int cx, int cy) {
    m_pane = new CTestBidAskPane;
    // Defaults are applied before the window exists, so that settings are already resolved while
    // it is being created.
    m_pane->Settings()->ApplyDefaults();
    ASSERT_TRUE(m_pane->CreateEx(0, nullptr, "pane", WS_POPUP | WS_VISIBLE, CRect(0, 0, cx, cy),
                                 nullptr, 0));
    m_pane->SetLive();
  }
  COLORREF Slot(int n) const { return m_colors.GetColor(n); }

  CTestBidAskPane* m_pane = nullptr;  // deletes itself with its window
  CColorScheme m_colors;
  CResourceLibrary m_resources;
};

}  // namespace bidask_test
