// Display texts: shortening with a leading "...", the fitting of a quote cell, symbol ids
// without their exchange, the HTML wrapper and the tool-tip tools.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/base/DisplayText.h"
#include "qo/base/FontRef.h"
#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/TextMetrics.h"
#include "win/ToolTips.h"

namespace {

// A DC with a 12-pixel test font whose characters are 6 pixels wide (CJK 12).
class DisplayTextTest : public UiTest {
 protected:
  // The pixel sums in the tests rest on this font. A negative lfHeight asks for character height,
  // and lfWidth 6 sets the advance, so five Latin letters measure 30. A failed assertion here
  // keeps the test body from running without a DC.
  void SetUp() override {
    UiTest::SetUp();
    LOGFONT lf{};
    lf.lfHeight = -12;
    lf.lfWidth = 6;
    m_font = std::make_unique<CFontRef>(::CreateFontIndirect(&lf));
    ASSERT_TRUE(m_dc.CreateCompatibleDC(nullptr));
  }
  // The rectangle starts at 10, not 0, so the width has to come from right minus left. Taking the
  // right edge alone would give 40 pixels for a width of 30, and "...HIJ" instead of "...IJ".
  std::string Shorten(std::string text, int width) {
    ShortenTextLeft(&m_dc, m_font.get(), text, CRect(10, 0, 10 + width, 20));
    return text;
  }
  CDC m_dc;
  std::unique_ptr<CFontRef> m_font;
};

TEST_F(DisplayTextTest, ShortenTextLeftKeepsTheTailThatFits) {
  EXPECT_EQ(Shorten("ABCDE", 30), "ABCDE");  // fits exactly
  // The text needs 60 pixels. The dots take 18 of the 30, which leaves 12, room for the last two
  // letters.
  EXPECT_EQ(Shorten("ABCDEFGHIJ", 30), "...IJ");
  // A rectangle without width leaves the text alone, while a width of 10 still gives the dots.
  EXPECT_EQ(Shorten("ABCDEFGHIJ", 0), "ABCDEFGHIJ");
  // Wide characters are cut whole, so the text stays valid.
  EXPECT_EQ(Shorten("\xE5\x9C\x8B\xE5\x9C\x8B\xE5\x9C\x8B\xE5\x9C\x8B\xE5\x9C\x8B", 30),
            "...\xE5\x9C\x8B");
  // Room for less than "...": the "..." alone.
  EXPECT_EQ(Shorten("ABCDEFGHIJ", 10), "...");
  std::string text = "ABCDEFGHIJ";
  // Without a DC nothing can be measured, so the text stays whole even in a 5-pixel cell.
  ShortenTextLeft(nullptr, m_font.get(), text, CRect(0, 0, 5, 5));
  EXPECT_EQ(text, "ABCDEFGHIJ");
}

TEST_F(DisplayTextTest, FitCellTextByFieldKindAndWidth) {
  // "..." is 18 pixels, "1..." 24, "1" 6.
  struct Case {
    // Field 6 behaves as a number, 1 and 393 as text. Text stays left even at 200 pixels, so
    // alignment does not follow from width alone.
    int field;
    // The text is either kept whole or emptied, never shortened: "Name" needs 24 pixels, yet is
    // kept at 20 because the dots' 18 would fit.
    const char* text;
    int width;
    const char* out;
    int align;
  } cases[] = {
      {6, "123", 5, "", kCellAlignLeft},          // narrower than "1": emptied
      {6, "123", 30, "123", kCellAlignRight},     // wider than "1...": right
      {6, "12", 20, "12", kCellAlignRight},       // narrow, but the number fits
      {6, "12345", 20, "12345", kCellAlignLeft},  // narrow and too wide: left
      {1, "Name", 10, "", kCellAlignLeft},        // a text field narrower than "..."
      {1, "Name", 20, "Name", kCellAlignLeft},   {393, "Name", 200, "Name", kCellAlignLeft},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    // Set anew for each row, so the alignment of the row before cannot satisfy the check.
    int align = -1;
    FitCellText(&m_dc, m_font.get(), text, align, CRect(0, 0, c.width, 20), c.field);
    EXPECT_EQ(text, c.out) << c.field << " " << c.width;
    EXPECT_EQ(align, c.align) << c.field << " " << c.width;
  }
  // A missing DC or an empty cell clears the text here, whereas ShortenTextLeft leaves it
  // untouched in both cases.
  std::string text = "123";
  int align = 7;
  FitCellText(nullptr, m_font.get(), text, align, CRect(0, 0, 50, 20), 6);
  EXPECT_EQ(text, "");
  // Filled again because the call before emptied it; otherwise the next check would prove nothing.
  text = "123";
  FitCellText(&m_dc, m_font.get(), text, align, CRect(0, 0, 0, 20), 6);
  EXPECT_EQ(text, "");
}

TEST(DisplayTextPlainTest, ExchangeSuffixWithoutASymbolTable) {
  struct Case {
    const char* in;
    // TRUE cuts from the last dot on, so "a.b.TW" keeps "a.b"; FALSE keeps the exchange but still
    // drops trailing blanks.
    BOOL strip;
    const char* out;
  } cases[] = {
      {"2330.TW", TRUE, "2330"},       {".TW", TRUE, ""},       {"2330", TRUE, "2330"},
      {"2330.TW  ", FALSE, "2330.TW"}, {"a.b.TW", TRUE, "a.b"},
  };
  for (const Case& c : cases) {
    std::string id = c.in;
    StripExchangeSuffix(id, c.strip);
    EXPECT_EQ(id, c.out) << c.in;
  }
  const std::vector<std::string> list = {"1101.TW", "2330.TW"};
  // An index outside the list, here one past the end and then -1, leaves the caller's string as it
  // was.
  std::string out = "kept";
  GetListSymbol(out, list, 2, TRUE);
  EXPECT_EQ(out, "kept");
  GetListSymbol(out, list, -1, TRUE);
  EXPECT_EQ(out, "kept");
  GetListSymbol(out, list, 1, TRUE);
  EXPECT_EQ(out, "2330");

  std::string html;
  WrapHtml("", "x", html);
  EXPECT_EQ(html, "<html><head></head>x</html>");
}

class ToolTipToolsTest : public UiTest {};

TEST_F(ToolTipToolsTest, ToolsAreAddedAndEveryCopyRemoved) {
  CRecordingWnd owner;
  ASSERT_TRUE(owner.CreateTop(0, 0, 200, 200));
  CRecordingWnd child;
  ASSERT_TRUE(child.CreateChild(&owner, 5, 0, 0, 50, 50));
  CToolTipCtrl tip;
  ASSERT_TRUE(tip.Create(&owner));
  ToolTipAddWindowTool(&tip, &child, "child");
  ToolTipAddRectTool(&tip, &owner, "rect", CRect(60, 0, 90, 30), 7);
  ToolTipAddRectTool(&tip, &owner, "rect", CRect(60, 0, 90, 30), 7);
  EXPECT_GE(tip.GetToolCount(), 2);
  TOOLINFO info;
  // The child's tool is filed under its parent, with the child's window handle as id. TTF_SUBCLASS
  // lets the tip watch the mouse messages itself.
  ASSERT_TRUE(tip.GetToolInfo(info, &owner, reinterpret_cast<UINT_PTR>(child.GetSafeHwnd())));
  EXPECT_EQ(info.uFlags & (TTF_IDISHWND | TTF_SUBCLASS), TTF_IDISHWND | TTF_SUBCLASS);
  std::string text;
  tip.GetText(text, &owner, 7);
  EXPECT_EQ(text, "rect");

  // Tool 7 was added twice, so the failed look-up below shows that no second copy stayed behind.
  EXPECT_EQ(ToolTipRemoveTools(&tip, &owner, 7), 1);
  TOOLINFO gone;
  EXPECT_FALSE(tip.GetToolInfo(gone, &owner, 7));
  EXPECT_TRUE(tip.GetToolInfo(info, &owner, reinterpret_cast<UINT_PTR>(child.GetSafeHwnd())));
  // The answer is 1 even without a tip control, so it does not prove that a tool was removed.
  EXPECT_EQ(ToolTipRemoveTools(nullptr, &owner, 7), 1);
  // Destroying a window also destroys its children and owned windows, so the owner goes last.
  tip.DestroyWindow();
  child.DestroyWindow();
  owner.DestroyWindow();
}

}  // namespace
