// The effect pane's date-range header: where each preset range starts, the range text, the box
// that takes no typing, the header's layout, its range menu and its printing.

#include "qo/pane/EffectDateHeader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoUI/QOIconButton.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/ModalHook.h"

namespace {

TEST(DateRangeBox, PresetRangesStartWithTheDayCorrected) {
  struct Case {
    int period;
    RangeDate end;
    const char* range;
  } cases[] = {
      {1, {2024, 3, 31}, "2024/02/29 - 2024/03/31"},  // a leap February
      {1, {2023, 3, 31}, "2023/02/28 - 2023/03/31"},
      {1, {2024, 1, 15}, "2023/12/15 - 2024/01/15"},
      {3, {2024, 1, 31}, "2023/10/31 - 2024/01/31"},
      {2, {2024, 5, 31}, "2024/03/31 - 2024/05/31"},
      {2, {2024, 2, 10}, "2023/12/10 - 2024/02/10"},
      {4, {2024, 12, 31}, "2024/06/30 - 2024/12/31"},
      {4, {2024, 3, 31}, "2023/09/30 - 2024/03/31"},  // September has 30 days
      {5, {2024, 8, 15}, "2024/01/01 - 2024/08/15"},
      {6, {2024, 2, 29}, "2023/02/28 - 2024/02/29"},
      {10, {2024, 2, 29}, "2019/02/28 - 2024/02/29"},
      {9, {2004, 2, 29}, "2000/02/29 - 2004/02/29"},  // 2000 is a leap year
      {8, {2003, 2, 28}, "2000/02/28 - 2003/02/28"},
  };
  for (const Case& c : cases) {
    RangeDate start;
    ASSERT_TRUE(CDateRangeBox::ComputePeriodStart(c.period, c.end, &start)) << c.range;
    EXPECT_EQ(CDateRangeBox::FormatRange(start, c.end), c.range) << c.period;
  }
  RangeDate start;
  EXPECT_FALSE(CDateRangeBox::ComputePeriodStart(0, {2024, 3, 1}, &start));
  EXPECT_FALSE(CDateRangeBox::ComputePeriodStart(11, {2024, 3, 1}, &start));
  EXPECT_FALSE(CDateRangeBox::ComputePeriodStart(1, {2024, 13, 1}, &start));
  EXPECT_FALSE(CDateRangeBox::ComputePeriodStart(1, {2024, 3, 0}, &start));
  EXPECT_TRUE(CDateRangeBox::IsLeapYear(2400));
  EXPECT_FALSE(CDateRangeBox::IsLeapYear(1900));
  EXPECT_FALSE(CDateRangeBox::IsLeapYear(3200));
}

class EffectDateHeaderTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(library.Load());
    ASSERT_TRUE(parent.CreateTop(0, 0, 500, 100));
    ASSERT_TRUE(
        header.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 24), &parent, 100));
    box = header.GetDateBox();
    ASSERT_NE(box, nullptr);
  }
  void TearDown() override {
    header.DestroyWindow();
    library.Unload();
  }
  std::string BoxText() const {
    std::string text;
    box->GetWindowText(text);
    return text;
  }

  CResourceLibrary library;
  CRecordingWnd parent{"parent"};
  CEffectDateHeader header;
  CDateRangeBox* box = nullptr;
};

TEST_F(EffectDateHeaderTest, TheBoxShowsTheRangeAndTakesNoTyping) {
  header.SetPeriod(1, 2024, 3, 31);
  EXPECT_EQ(BoxText(), "2024/02/29 - 2024/03/31");
  EXPECT_EQ(box->GetStart(), (RangeDate{2024, 2, 29}));
  header.SetPeriod(1, 2024, 13, 1);
  header.SetPeriod(1, 2024, 3, 0);
  header.SetPeriod(12, 2024, 3, 1);
  EXPECT_EQ(BoxText(), "2024/02/29 - 2024/03/31") << "unchanged";

  header.SetRange(CTime(2023, 7, 4, 9, 30, 0), CTime(2024, 1, 2, 13, 30, 0));
  EXPECT_EQ(BoxText(), "2023/07/04 - 2024/01/02");
  EXPECT_EQ(box->GetEnd(), (RangeDate{2024, 1, 2}));

  box->SendMessage(WM_CHAR, '7', 0);
  box->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(BoxText(), "2023/07/04 - 2024/01/02");
  EXPECT_NE(CWnd::GetFocus(), box);
}

TEST_F(EffectDateHeaderTest, LaysOutButtonTitleAndBoxFromTheirTexts) {
  // Test font: Arial 14 is 7 per narrow character (23 of them), the title's four wide
  // characters at 16 are 16 each.
  EXPECT_EQ(header.GetDateRect(), CRect(400 - 4 - 167, 2, 396, 22));
  EXPECT_EQ(header.GetTitleRect(), CRect(24, 3, 24 + 68, 23));
  CRect rc;
  box->GetWindowRect(&rc);
  header.ScreenToClient(&rc);
  EXPECT_EQ(rc, header.GetDateRect());
  header.GetMenuButton()->GetWindowRect(&rc);
  header.ScreenToClient(&rc);
  EXPECT_EQ(rc, CRect(4, 2, 20, 18));
}

TEST_F(EffectDateHeaderTest, TheMenuButtonOpensTheRangePresets) {
  std::vector<UINT> ids;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::PopupMenu)
      for (const win::ModalMenuItem& item : r.items) ids.push_back(item.id);
    return 0;
  });
  header.SendMessage(WM_COMMAND, MAKEWPARAM(CEffectDateHeader::kMenuButtonId, BN_CLICKED),
                     reinterpret_cast<LPARAM>(header.GetMenuButton()->m_hWnd));
  std::vector<UINT> presets;
  for (UINT id = 60026; id <= 60035; ++id) presets.push_back(id);
  EXPECT_EQ(ids, presets);
}

TEST_F(EffectDateHeaderTest, PrintsTitleAndRangeBoxOnePixelLower) {
  header.SetPeriod(5, 2024, 8, 15);
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 400, 40));
  header.Print(&dc, 1);
  std::vector<std::string> texts;
  for (const win::DrawRecord& r : rec.Find("DrawText")) texts.push_back(r.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"統計區間", "2024/01/01 - 2024/08/15"}));
  // The box's frame: white bottom-right, grey top-left, one pixel below its place.
  const CRect date = header.GetDateRect();
  EXPECT_EQ(rec.Surface().GetPixel(date.left, date.top + 1), RGB(192, 192, 192));
  EXPECT_EQ(rec.Surface().GetPixel(date.left + 1, date.top + 2), RGB(255, 255, 255));
}

}  // namespace
