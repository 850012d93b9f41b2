// The typed columns (what each kind prepares for editing, the price kinds), building a grid's
// columns from a column table, and fitting the columns to their contents and the client width.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qo/report/QotReportCol.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/ReportColumns.h"
#include "qoUtil/StrUtil.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/Dc.h"

namespace {

using Choices = std::vector<std::pair<UINT, DWORD_PTR>>;  // string id of the caption, data

CXTPReportRecord* TextRecordOf(const std::vector<std::string>& texts) {
  auto* p = new CXTPReportRecord;
  for (const std::string& t : texts) p->AddItem(new CXTPReportRecordItemText(t));
  return p;
}

Choices PriceKinds() {
  Choices c;
  for (UINT k = 0; k <= 4; ++k) c.emplace_back(59340 + k, k);
  return c;
}

void ExpectChoices(CXTPReportRecordItemEditOptions* pOptions, const Choices& want,
                   const std::string& name) {
  CXTPReportRecordItemConstraints* p = pOptions->GetConstraints();
  ASSERT_EQ(p->GetCount(), static_cast<int>(want.size())) << name;
  for (int i = 0; i < p->GetCount(); ++i) {
    EXPECT_EQ(p->GetAt(i)->m_strConstraint, CStrUtil::LoadResourceString(want[i].first)) << name;
    EXPECT_FALSE(p->GetAt(i)->m_strConstraint.empty()) << name << " " << want[i].first;
    EXPECT_EQ(p->GetAt(i)->m_dwData, want[i].second) << name;
  }
}

class QotReportColTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
  }
  void TearDown() override { resources.Unload(); }
  CResourceLibrary resources;
};

TEST_F(QotReportColTest, KindsPrepareTheirEditOptions) {
  struct Kind {
    const char* name;
    CRuntimeClass* cls;
    bool allowEditAsDefined;  // otherwise off
    BOOL constraintEdit;
    int buttons;
    Choices choices;
    BOOL fitted;  // with fitted asked for
  };
  const Kind kinds[] = {
      {"plain", RUNTIME_CLASS(CQotReportCol), true, FALSE, 0, {}, TRUE},
      {"check", RUNTIME_CLASS(CQotRepColCheck), false, FALSE, 0, {}, FALSE},
      {"order type", RUNTIME_CLASS(CQotRepColOT), false, TRUE, 1, {}, TRUE},
      {"buy/sell",
       RUNTIME_CLASS(CQotRepColBS),
       false,
       TRUE,
       0,
       {{37143, 'B'}, {37144, 'S'}},
       FALSE},
      {"volume", RUNTIME_CLASS(CQotRepColVol), true, FALSE, 1, {}, FALSE},
      {"price", RUNTIME_CLASS(CQotRepColPrice), true, FALSE, 1, PriceKinds(), FALSE},
      {"price mk", RUNTIME_CLASS(CQotRepColPriceMK), true, FALSE, 1, {}, FALSE},
  };
  for (const Kind& k : kinds) {
    for (BOOL editable : {TRUE, FALSE}) {
      std::unique_ptr<CQotReportCol> col(static_cast<CQotReportCol*>(k.cls->CreateObject()));
      ASSERT_NE(col, nullptr) << k.name;
      ASSERT_EQ(col->Setup(7, "cap", 64, FALSE, 3, TRUE, 2, editable, TRUE, TRUE), 1) << k.name;
      const std::string name = std::string(k.name) + (editable ? " editable" : " read-only");
      CXTPReportRecordItemEditOptions* pOptions = col->GetEditOptions();
      EXPECT_EQ(pOptions->m_bAllowEdit, k.allowEditAsDefined ? editable : FALSE) << name;
      EXPECT_EQ(pOptions->m_bConstraintEdit, k.constraintEdit) << name;
      EXPECT_EQ(pOptions->GetButtonCount(), k.buttons) << name;
      if (k.buttons) {
        EXPECT_EQ(pOptions->GetButton(0)->GetID(), XTP_ID_REPORT_COMBOBUTTON) << name;
      }
      ExpectChoices(pOptions, k.choices, name);
      EXPECT_EQ(col->IsFitToContent(), k.fitted) << name;
      // What every kind takes from the definition.
      EXPECT_EQ(col->GetItemIndex(), 7) << name;
      EXPECT_EQ(col->GetCaption(), "cap") << name;
      EXPECT_EQ(col->GetWidth(), 64) << name;
      EXPECT_EQ(col->GetIconID(), 3) << name;
      EXPECT_EQ(col->GetAlignment(), DT_RIGHT) << name;
      EXPECT_EQ(col->GetHeaderAlignment(), DT_RIGHT) << name;
      EXPECT_EQ(col->IsEditable(), editable) << name;
      EXPECT_FALSE(col->IsAutoSize()) << name;
      EXPECT_TRUE(col->IsSortedIncreasing()) << name;
      EXPECT_EQ(col->GetSortKind(), 0) << name;
    }
  }
}

TEST_F(QotReportColTest, PriceKindsSwitchBetweenAllAndTheMarketPrice) {
  CQotRepColPrice col;
  col.Setup(0, "price", 80, FALSE, -1, TRUE, 2, TRUE, TRUE, FALSE);
  EXPECT_TRUE(col.ArePriceKindsShown());
  EXPECT_EQ(col.SetPriceKinds(FALSE), 1);
  ExpectChoices(col.GetEditOptions(), {{37229, 4}}, "market only");
  EXPECT_EQ(col.RefreshPriceKinds(FALSE), 1);
  ExpectChoices(col.GetEditOptions(), {}, "refreshed off");
  EXPECT_EQ(col.RefreshPriceKinds(TRUE), 1);  // the last setting again
  ExpectChoices(col.GetEditOptions(), {{37229, 4}}, "refreshed on");
  col.SetPriceKinds(TRUE);
  ExpectChoices(col.GetEditOptions(), PriceKinds(), "all kinds");
}

class QotReportGridColumnsTest : public QotReportColTest {
 protected:
  void SetUp() override {
    QotReportColTest::SetUp();
    ASSERT_TRUE(parent.CreateTop(0, 0, 600, 400));
    grid = std::make_unique<CQotReportCtrl>();
    ASSERT_EQ(
        grid->CreateReport(&parent, 6947, CRect(0, 0, 400, 300), 32, 16, 74, WS_CHILD | WS_VISIBLE),
        1);
  }
  void TearDown() override {
    grid.reset();
    parent.DestroyWindow();
    QotReportColTest::TearDown();
  }
  CRecordingWnd parent{"parent"};
  std::unique_ptr<CQotReportCtrl> grid;
};

TEST_F(QotReportGridColumnsTest, BuildsColumnsFromATableAndStopsAtABadDefinition) {
  // One view's table: the check column, the button column, nine plain columns.
  std::vector<ReportColumnDef> defs{
      {RUNTIME_CLASS(CQotRepColCheck), 0, 37143, 36, 0, 1, 0, 1, 1, 0},
      {RUNTIME_CLASS(CQotReportCol), 1, 37144, 38, -1, 0, 1, 0, 1, 0}};
  const int widths[] = {130, 64, 64, 180, 110, 110, 110, 110, 96};
  for (int i = 0; i < 9; ++i)
    defs.push_back(
        {RUNTIME_CLASS(CQotReportCol), 2 + i, 37229, widths[i], -1, 1, i < 4 ? 0 : 2, 0, 1, 1});
  grid->AddRecord(new CXTPReportRecord);
  ASSERT_TRUE(BuildReportColumns(grid.get(), defs.data(), static_cast<int>(defs.size())));
  EXPECT_EQ(grid->GetRecords()->GetCount(), 0);  // the records went
  CXTPReportColumns* cols = grid->GetColumns();
  ASSERT_EQ(cols->GetCount(), 11);
  EXPECT_TRUE(cols->GetAt(0)->IsKindOf(RUNTIME_CLASS(CQotRepColCheck)));
  EXPECT_EQ(cols->GetAt(0)->GetCaption(), CStrUtil::LoadResourceString(37143));
  for (int i = 0; i < 11; ++i) {
    const ReportColumnDef& d = defs[static_cast<size_t>(i)];
    CXTPReportColumn* c = cols->GetAt(i);
    EXPECT_EQ(c->GetItemIndex(), d.nItemIndex) << i;
    EXPECT_EQ(c->GetWidth(), d.nWidth) << i;
    EXPECT_EQ(c->IsSortable(), d.bSortable) << i;
    EXPECT_EQ(c->GetAlignment(), d.nAlignment) << i;
    EXPECT_EQ(c->IsEditable(), d.bEditable) << i;
    EXPECT_EQ(c->IsFitToContent(), d.bFitToContent) << i;
    EXPECT_FALSE(c->IsAutoSize()) << i;
  }
  EXPECT_EQ(grid->GetReportHeader()->GetWidth(), 36 + 38 + 130 + 64 + 64 + 180 + 4 * 110 + 96);

  // A definition without a class, or of a class that is no typed column, stops the building;
  // the columns before it stay.
  for (CRuntimeClass* bad :
       {static_cast<CRuntimeClass*>(nullptr), RUNTIME_CLASS(CXTPReportColumn)}) {
    std::vector<ReportColumnDef> some{defs[2], defs[3], defs[4]};
    some[1].pColumnClass = bad;
    EXPECT_FALSE(BuildReportColumns(grid.get(), some.data(), 3));
    EXPECT_EQ(grid->GetColumns()->GetCount(), 1);
  }
  EXPECT_TRUE(BuildReportColumns(grid.get(), defs.data(), 0));
  EXPECT_EQ(grid->GetColumns()->GetCount(), 0);
  EXPECT_FALSE(BuildReportColumns(grid.get(), nullptr, 3));
  EXPECT_FALSE(BuildReportColumns(nullptr, defs.data(), 3));
  CQotReportCtrl unmade;
  EXPECT_FALSE(BuildReportColumns(&unmade, defs.data(), 3));
}

TEST_F(QotReportGridColumnsTest, FitsColumnsToContentsAndClientWidth) {
  // 16-pixel test font: 8 pixels a character. Three fitted columns want 80 + 6, 96 + 6 and
  // 104 + 6; the fourth is not fitted and keeps its 95: 393 of the client's 400.
  const ReportColumnDef defs[] = {{RUNTIME_CLASS(CQotReportCol), 0, 0, 50, -1, 1, 0, 0, 1, 1},
                                  {RUNTIME_CLASS(CQotReportCol), 1, 0, 50, -1, 1, 0, 0, 1, 1},
                                  {RUNTIME_CLASS(CQotReportCol), 2, 0, 50, -1, 1, 0, 0, 1, 1},
                                  {RUNTIME_CLASS(CQotReportCol), 3, 0, 95, -1, 1, 0, 0, 1, 0}};
  ASSERT_TRUE(BuildReportColumns(grid.get(), defs, 4));
  auto* pRecord = new CXTPReportRecord;
  for (const char* t : {"aaaaaaaaaa", "bbbbbbbbbbbb", "ccccccccccccc", "dddddddddddddddddddd"})
    pRecord->AddItem(new CXTPReportRecordItemText(t));
  grid->AddRecord(pRecord);
  grid->AddRecord(TextRecordOf({"a", "b", "c", "d"}));
  grid->Populate();
  auto widths = [&] {
    std::vector<int> w;
    for (int i = 0; i < grid->GetColumns()->GetCount(); ++i)
      w.push_back(grid->GetColumns()->GetAt(i)->GetWidth());
    return w;
  };

  // A surplus of 7 over three fitted columns: 3, 2 and 2 more.
  grid->FitColumns(TRUE, -1, 10);
  EXPECT_EQ(widths(), (std::vector<int>{89, 104, 112, 95}));
  EXPECT_EQ(grid->GetReportHeader()->GetWidth(), 400);
  // Without spreading, each fitted column takes what it wants.
  grid->FitColumns(FALSE, -1, 10);
  EXPECT_EQ(widths(), (std::vector<int>{86, 102, 110, 95}));

  // 93 pixels short in 300: the main column gives up width down to its minimum, and the total may
  // then stay wider than the client.
  grid->MoveWindow(0, 0, 300, 300);
  grid->FitColumns(FALSE, 1, 50);
  EXPECT_EQ(widths(), (std::vector<int>{86, 50, 110, 95}));
  // A list of columns gives up width in turn, each down to its minimum, until the deficit is used.
  grid->FitColumnsWithMinimums(FALSE, {{2, 60}, {0, 40}, {1, 10}});
  EXPECT_EQ(widths(), (std::vector<int>{43, 102, 60, 95}));
  EXPECT_EQ(grid->GetReportHeader()->GetWidth(), 300);
  // An empty client fits nothing.
  grid->MoveWindow(0, 0, 0, 0);
  grid->FitColumns(TRUE, -1, 10);
  EXPECT_EQ(widths(), (std::vector<int>{43, 102, 60, 95}));
}

}  // namespace
