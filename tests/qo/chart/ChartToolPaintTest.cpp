// Painting the placed drawing tools of a chart: which of the pane record's items each of the
// three painting functions draws, in which order, and the default colours an item without its
// own takes (written back into the record's tool data text).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qo/chart/BaseTool.h"
#include "qo/chart/ChartToolPaint.h"
#include "qo/chart/ToolMgr.h"
#include "qo/chart/ToolPaneBase.h"
#include "qo/pane/PaneRecord.h"
#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

namespace {

// Writes down every item it is asked to draw: "<kind>:<area key>", "place" for the tool being
// placed, "/noclip" when it got no clip region.
class CPaintProbeTool : public CBaseTool {
 public:
  CPaintProbeTool(int id, std::vector<std::string>* log) : m_nId(id), m_pLog(log) {}
  int GetToolId() const override { return m_nId == 20 ? 0 : m_nId; }
  BOOL DrawItem(CToolPaneBase*, CDC*, ToolItem* pItem, CRgn* pClip) override {
    std::string line = pItem ? std::to_string(pItem->nKind) + ":" + pItem->strAreaKey : "place";
    if (!pClip) line += "/noclip";
    m_pLog->push_back(line);
    return TRUE;
  }

 private:
  int m_nId;
  std::vector<std::string>* m_pLog;
};

class CPaintProbeMgr : public CToolMgr {
 public:
  std::vector<std::string> log;

 protected:
  std::shared_ptr<CTool> CreateTool(int nId) override {
    return std::make_shared<CPaintProbeTool>(nId, &log);
  }
};

// A chart whose area keys carry a suffix after "#" that the chart drops.
class CPaintProbeChart : public CToolPaneBase {
 public:
  CPaneRecord* GetPaneRecord() const override { return record; }
  CToolMgr* GetToolMgr() const override { return mgr; }
  void NormalizeAreaKey(std::string* pKey) const override {
    if (const size_t at = pKey->find('#'); at != std::string::npos) pKey->resize(at);
  }
  CPaneRecord* record = nullptr;
  CToolMgr* mgr = nullptr;
};

ToolItem Item(int kind, const std::string& key, int freq, bool shared) {
  ToolItem item;
  item.nKind = kind;
  item.strAreaKey = key;
  item.nFrequency = freq;
  item.bAllAreas = shared;
  item.lineStyle.crLine = 0x123456;  // its own colour: no default is filled in
  return item;
}

class ChartToolPaintTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_mgr.Init(nullptr));
    ASSERT_TRUE(m_dc.CreateRecordingDC(&m_rec, 200, 100));
    m_record.SetToolDataCommand("2330.TW");
    m_chart.record = &m_record;
    m_chart.mgr = &m_mgr;
  }
  using Paint = void (*)(CToolPaneBase*, CDC*, int, std::string, const RECT*);
  std::vector<std::string> Draw(Paint paint, const std::string& key, const RECT* clip) {
    m_mgr.log.clear();
    paint(&m_chart, &m_dc, 8, key, clip);
    return m_mgr.log;
  }

  CPaintProbeMgr m_mgr;
  CPaneRecord m_record;
  CPaintProbeChart m_chart;
  win::CDrawRecorder m_rec;
  CDC m_dc;
};

}  // namespace

TEST_F(ChartToolPaintTest, EachFunctionDrawsItsGroupOfTheChartsFrequencyAndArea) {
  ToolDataList& items = m_record.GetToolData();
  items = {Item(1, "2", 8, false),   Item(17, "2", 8, false), Item(3, "2", 9, false),
           Item(2, "5", 8, false),   Item(18, "2", 8, false), Item(4, "2", 8, true),
           Item(5, "5", 8, true),    Item(17, "2", 8, true),  Item(6, "x", 8, false),
           Item(19, "2", 8, false)};
  const CRect clip(0, 0, 50, 50);
  struct Case {
    const char* name;
    Paint paint;
    std::string key;
    std::vector<std::string> drawn;
  };
  const std::vector<Case> cases = {
      // Own items other than rectangles and ellipses, then the tool being placed.
      {"own, main area", DrawChartTools, "2", {"1:2", "19:2", "place"}},
      {"own, sub area (key normalised)", DrawChartTools, "5#k", {"2:5", "place"}},
      // Shared items of any area on the main area, only the area's own elsewhere; no placing.
      {"shared, main area", DrawSharedChartTools, "2", {"4:2", "5:5", "17:2"}},
      {"shared, sub area", DrawSharedChartTools, "5", {"5:5"}},
      // Rectangles and ellipses not shared.
      {"shapes, main area", DrawTimeChartTools, "2", {"17:2", "18:2", "place"}},
      {"shapes, sub area", DrawTimeChartTools, "5", {"place"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Draw(c.paint, c.key, &clip), c.drawn) << c.name;
}

TEST_F(ChartToolPaintTest, AnAreaKeyMatchesWithoutCaseAndTakesTheChartsSpelling) {
  m_record.GetToolData() = {Item(1, "rsi", 8, false), Item(2, "RSI2", 8, false)};
  EXPECT_EQ(Draw(DrawChartTools, "RSI", nullptr),
            (std::vector<std::string>{"1:RSI/noclip", "place/noclip"}));
  EXPECT_EQ(m_record.GetToolData()[0].strAreaKey, "RSI");
  EXPECT_EQ(m_record.GetToolData()[1].strAreaKey, "RSI2");
}

TEST_F(ChartToolPaintTest, NothingIsDrawnWithoutRecordManagerOrDC) {
  m_record.GetToolData() = {Item(1, "2", 8, false)};
  m_chart.record = nullptr;
  EXPECT_TRUE(Draw(DrawChartTools, "2", nullptr).empty());
  m_chart.record = &m_record;
  m_mgr.log.clear();
  DrawChartTools(&m_chart, nullptr, 8, "2", nullptr);
  DrawChartTools(nullptr, &m_dc, 8, "2", nullptr);
  EXPECT_TRUE(m_mgr.log.empty());
}

TEST_F(ChartToolPaintTest, ColourSlotsOfAnItemWithoutColoursFollowItsKind) {
  struct Case {
    int kind;
    int line;
    int fill;
  };
  for (const Case& c : std::vector<Case>{{1, 260, -1},
                                         {12, 271, -1},
                                         {17, 279, 283},
                                         {18, 280, 282},
                                         {0, -1, -1},
                                         {13, -1, -1},
                                         {15, -1, -1},
                                         {16, -1, -1},
                                         {19, -1, -1}}) {
    const ToolDefaultSlots slots = GetToolDefaultSlots(c.kind);
    EXPECT_EQ(slots.nLine, c.line) << c.kind;
    EXPECT_EQ(slots.nFill, c.fill) << c.kind;
  }
}

TEST_F(ChartToolPaintTest, ItemsOfTheGroupWithoutColoursTakeDefaultsAndTheTextIsRebuilt) {
  ToolItem line = Item(3, "2", 9, false);  // another frequency: filled in, not drawn
  line.lineStyle.crLine = -1;
  ToolItem comment = Item(19, "2", 8, false);
  comment.lineStyle.crLine = -1;
  ToolItem rect = Item(17, "2", 8, false);  // not of the own group
  rect.lineStyle.crLine = -1;
  m_record.GetToolData() = {line, comment, rect};
  m_record.RefreshToolDataText();
  const std::string before = m_record.GetToolDataText();

  EXPECT_EQ(Draw(DrawChartTools, "2", nullptr), (std::vector<std::string>{"19:2/noclip", "place/noclip"}));
  const ToolDataList& after = m_record.GetToolData();
  // Outside a main frame the colour table has no colour: 0.
  EXPECT_EQ(after[0].lineStyle.crLine, 0);
  EXPECT_EQ(after[0].lineStyle.crFill, -1);
  EXPECT_EQ(after[1].lineStyle.crLine, -1);
  EXPECT_EQ(after[2].lineStyle.crLine, -1);
  EXPECT_NE(m_record.GetToolDataText(), before);

  // The rectangle takes line and fill when its own group is painted.
  Draw(DrawTimeChartTools, "2", nullptr);
  EXPECT_EQ(after[2].lineStyle.crLine, 0);
  EXPECT_EQ(after[2].lineStyle.crFill, 0);
}
