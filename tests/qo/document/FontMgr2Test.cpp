// The font cache: shared fonts per face, size and weight, their metrics and extents, eviction of
// unreferenced fonts only, the end of the cache, the size table and the font settings.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "support/TestStringLibrary.h"
#include "qo/base/AppLog.h"
#include "qo/document/FontMgr2.h"
#include "qo/document/FontSizeCombo.h"
#include "qo/document/FontSizeSetting.h"
#include "qo/document/VexaFontService.h"
#include "qo/services/SysParam.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "win/CmdUI.h"
#include "win/Codec.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/TextMetrics.h"

namespace fs = std::filesystem;

namespace {

class FontCacheTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_strings = std::make_unique<CTestStringLibrary>(
        std::map<UINT, std::string>{{36021, "TestText"}, {36022, "TestDigit"}, {44195, "%d px"}});
    ASSERT_TRUE(m_strings->Loaded());
    mgr = GetFontMgr2();
    mgr->Term();
    ASSERT_EQ(mgr->Init(), 1);
  }
  void TearDown() override {
    mgr->Term();
    m_strings.reset();
  }

  static std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (CFontRef* f : GetFontMgr2()->GetCachedFonts()) keys.push_back(f->GetKey());
    return keys;
  }
  static LOGFONT LogFontOf(CFontRef* font) {
    LOGFONT lf{};
    EXPECT_TRUE(font && font->GetFont());
    if (font && font->GetFont()) font->GetFont()->GetLogFont(&lf);
    return lf;
  }

  CFontMgr2* mgr = nullptr;
  std::unique_ptr<CTestStringLibrary> m_strings;
};

TEST_F(FontCacheTest, SameRequestSharesOneFont) {
  CFontRef* a = mgr->DoGetFontRef("Face", 12, FALSE);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(mgr->DoGetFontRef("Face", 12, FALSE), a);
  EXPECT_EQ(a->GetKey(), "Face,12,0");
  CFontRef* bold = mgr->DoGetFontRef("Face", 12, TRUE);
  ASSERT_NE(bold, nullptr);
  EXPECT_NE(bold, a);
  EXPECT_EQ(bold->GetKey(), "Face,12,1");
  EXPECT_NE(mgr->DoGetFontRef("Face", 13, FALSE), a);
  EXPECT_EQ(Keys(), (std::vector<std::string>{"Face,13,0", "Face,12,1", "Face,12,0"}));
  // A hit leaves the order alone.
  mgr->DoGetFontRef("Face", 12, FALSE);
  EXPECT_EQ(Keys().back(), "Face,12,0");

  const LOGFONT lf = LogFontOf(bold);
  EXPECT_EQ(lf.lfHeight, -12);
  EXPECT_EQ(lf.lfWidth, 0);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
  EXPECT_STREQ(lf.lfFaceName, "Face");
  EXPECT_EQ(LogFontOf(a).lfWeight, FW_NORMAL);

  // The font service of the host hands out the same cached fonts.
  IVexaFontService* service = mgr->GetFontService();
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->GetFontMgr(), mgr);
  CFontRef* viaService = nullptr;
  EXPECT_EQ(service->GetFontRef("Face", 12, TRUE, &viaService), 1);
  EXPECT_EQ(viaService, bold);
  EXPECT_EQ(service->GetFontRef("", 12, TRUE, &viaService), 0);
  EXPECT_EQ(service->GetDefaultFontSize(), GetSysParam()->GetDefaultFont());
}

TEST_F(FontCacheTest, KindFaceSizeAndWeightOfARequest) {
  struct Case {
    int kind;
    std::string face;
    int size;
    std::string key;
  };
  const std::string def = std::to_string(GetDefaultFontSize());
  const std::vector<Case> cases = {
      {1, "", 9, "TestDigit,9,0"},
      {1, "", 10, "TestDigit,10,1"},
      {0, "", 17, "TestText,17,0"},
      {0, "", 18, "TestText,18,1"},
      {2, "", 9, "TestDigit,9,1"},
      {2, "", 30, "TestDigit,30,1"},
      {7, "", 12, "TestText,12,0"},
      {-1, "Mine", 20, "Mine,20,1"},
      {1, "Mine", 12, "Mine,12,1"},
      {0, "", 0, "TestText," + def + ",0"},
      {1, "", -5, "TestDigit," + def + ",1"},
  };
  for (const Case& c : cases) {
    CFontRef* font = nullptr;
    ASSERT_TRUE(mgr->GetFontRef(c.kind, c.face, c.size, &font)) << c.key;
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetKey(), c.key);
  }
  CFontRef* font = nullptr;
  EXPECT_TRUE(mgr->GetKindFont(1, 12, &font));
  EXPECT_EQ(font->GetKey(), "TestDigit,12,1");
  EXPECT_TRUE(mgr->GetFont(12, &font));
  EXPECT_EQ(font->GetKey(), "TestText,12,0");
  ASSERT_NE(GetLargestTextFont(), nullptr);
  EXPECT_EQ(GetLargestTextFont()->GetKey(), "TestText,32,1");

  // Requests that cannot be served deliver nothing.
  EXPECT_FALSE(mgr->GetFontRef(0, "", 12, nullptr));
  font = reinterpret_cast<CFontRef*>(1);
  EXPECT_FALSE(mgr->GetFontRefByFace("", 12, FALSE, &font));
  EXPECT_EQ(font, nullptr);
  EXPECT_FALSE(mgr->GetFontRefByFace("Face", 0, FALSE, &font));
  EXPECT_FALSE(mgr->GetFontRefByFace("Face", 12, FALSE, nullptr));
  EXPECT_EQ(mgr->DoGetFontRef("", 12, FALSE), nullptr);
  EXPECT_EQ(mgr->DoGetFontRef("Face", -1, FALSE), nullptr);

  // Faces: empty changes nothing; new faces make new keys, cached fonts keep theirs.
  CFontRef* before = nullptr;
  mgr->GetFontRef(0, "", 14, &before);
  mgr->SetTextFace("");
  EXPECT_EQ(mgr->GetTextFace(), "TestText");
  mgr->SetTextFace("Other");
  mgr->SetDigitFace("OtherDigit");
  mgr->GetFontRef(0, "", 14, &font);
  EXPECT_EQ(font->GetKey(), "Other,14,0");
  EXPECT_EQ(before->GetKey(), "TestText,14,0");
  mgr->GetFontRef(2, "", 14, &font);
  EXPECT_EQ(font->GetKey(), "OtherDigit,14,1");
}

TEST_F(FontCacheTest, MetricsOfTheTestFont) {
  // Test font: height = size, narrow characters size / 2, CJK characters twice that.
  for (int size : {10, 12, 13, 20, 32}) {
    CFontRef* font = mgr->DoGetFontRef("Face", size, FALSE);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetHeight(), size);
    EXPECT_EQ(font->GetDigitWidth(), size / 2) << size;
    EXPECT_EQ(font->GetLatinWidth(), size / 2) << size;
    EXPECT_EQ(font->GetCJKWidth(), size / 2) << size;

    CSize ext;
    font->GetTextExtent(ext, nullptr, "12345");
    EXPECT_EQ(ext, CSize(5 * (size / 2), size));
    font->GetTextExtent(ext, nullptr, "中文");
    EXPECT_EQ(ext, CSize(4 * (size / 2), size));
    font->GetTextExtent(ext, nullptr, "");
    EXPECT_EQ(ext, CSize(0, 0));
  }
  // A given DC measures the same and keeps its own font selected.
  CFontRef* font = mgr->DoGetFontRef("Face", 20, FALSE);
  CClientDC dc(nullptr);
  CFont mine;
  LOGFONT lf{};
  lf.lfHeight = -8;
  mine.CreateFontIndirect(&lf);
  dc.SelectObject(&mine);
  CSize ext;
  font->MeasureText(ext, &dc, "abc");
  EXPECT_EQ(ext, CSize(30, 20));
  EXPECT_EQ(dc.GetCurrentFont()->GetSafeHandle(), mine.GetSafeHandle());

  // Without a handle nothing is measured.
  CFontRef* bare = nullptr;
  ASSERT_TRUE(mgr->CreateFontRefByFace("Face", 12, FALSE, &bare));
  std::unique_ptr<CFontRef> owned(bare);
  owned->SetHandle(nullptr);
  EXPECT_EQ(owned->GetFont(), nullptr);
  owned->GetTextExtent(ext, nullptr, "abc");
  EXPECT_EQ(ext, CSize(0, 0));
  owned->MeasureText(ext, nullptr, "abc");
  EXPECT_EQ(ext, CSize(0, 0));
}

// Switches to the real fonts for one test.
class CRealFonts {
 public:
  CRealFonts() { win::UseTestFontMetrics(false); }
  ~CRealFonts() { win::UseTestFontMetrics(true); }
};

TEST_F(FontCacheTest, JhengHeiHeightLeavesOutItsLeading) {
  CRealFonts real;
  // Both names stand for the same installed face; only the one name loses its leading.
  // Small sizes have less leading than the cap, larger ones more.
  int partial = 0, capped = 0;
  for (int size : {6, 12, 24}) {
    CFontRef* jh = mgr->DoGetFontRef("微軟正黑體", size, FALSE);
    CFontRef* noto = mgr->DoGetFontRef("Noto Sans CJK TC", size, FALSE);
    ASSERT_TRUE(jh && noto);
    CClientDC dc(nullptr);
    CFont* old = dc.SelectObject(jh->GetFont());
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    const CSize raw = dc.GetTextExtent(std::string("報價 123"));
    dc.SelectObject(old);

    CSize plain, reduced;
    noto->MeasureText(plain, nullptr, "報價 123");
    jh->MeasureText(reduced, nullptr, "報價 123");
    EXPECT_EQ(plain, raw) << size;
    const int cut = std::min<int>(4, tm.tmInternalLeading);
    EXPECT_EQ(reduced, CSize(raw.cx, raw.cy - cut)) << size << " leading " << tm.tmInternalLeading;
    if (cut > 0 && cut < 4) ++partial;
    if (cut == 4) ++capped;
    // The extent cache keeps what was measured.
    CSize cached;
    jh->GetTextExtent(cached, nullptr, "報價 123");
    EXPECT_EQ(cached, reduced);
  }
  EXPECT_GT(partial, 0);
  EXPECT_GT(capped, 0);
}

TEST_F(FontCacheTest, LongFaceNamesAreCutInTheFontNotInTheKey) {
  const std::string latin(40, 'F');
  CFontRef* font = mgr->DoGetFontRef(latin, 12, FALSE);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->GetKey(), latin + ",12,0");
  EXPECT_EQ(std::string(LogFontOf(font).lfFaceName), std::string(31, 'F'));

  // Twenty CJK characters: cut between characters, within 31 bytes in the edition's code page
  // and in the name the font keeps.
  std::string cjk;
  for (int i = 0; i < 20; ++i) cjk += "體";
  font = mgr->DoGetFontRef(cjk, 12, FALSE);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->GetKey(), cjk + ",12,0");
  const std::string name = LogFontOf(font).lfFaceName;
  EXPECT_FALSE(name.empty());
  EXPECT_LE(name.size(), 31u);
  EXPECT_LE(win::CodePageByteCount(name, win::CP_BIG5), 31u);
  EXPECT_TRUE(win::IsValidUtf8(name));
  EXPECT_EQ(cjk.compare(0, name.size(), name), 0);
}

TEST_F(FontCacheTest, EvictsTheOldestUnheldFontOnly) {
  const fs::path logDir = QoTestScratch() / "fontlog";
  fs::remove_all(logDir);
  ASSERT_TRUE(QoLog().Open(logDir.string().c_str(), "Qo", "QO", FALSE, TRUE));
  auto logText = [&] {
    std::ifstream in(QoLog().GetFilePath());
    return std::string(std::istreambuf_iterator<char>(in), {});
  };

  std::vector<CFontRef*> fonts;
  for (int i = 0; i < FONT_CACHE_LIMIT; ++i)
    fonts.push_back(mgr->DoGetFontRef("F" + std::to_string(i), 12, FALSE));
  ASSERT_EQ(mgr->GetCachedFonts().size(), 50u);
  EXPECT_EQ(logText().find("delete Cache"), std::string::npos);

  // The oldest is held: a 51st font evicts nothing and the held one goes to the head.
  fonts[0]->AddRef();
  mgr->DoGetFontRef("F50", 12, FALSE);
  std::vector<std::string> keys = Keys();
  ASSERT_EQ(keys.size(), 51u);
  EXPECT_EQ(keys[0], "F0,12,0");
  EXPECT_EQ(keys[1], "F50,12,0");
  EXPECT_EQ(mgr->DoGetFontRef("F0", 12, FALSE), fonts[0]);
  EXPECT_EQ(logText().find("delete Cache"), std::string::npos);

  // Now the tail is free: one creation evicts exactly it and logs the line.
  EXPECT_EQ(fonts[0]->Release(), 0);
  mgr->DoGetFontRef("F51", 12, FALSE);
  keys = Keys();
  EXPECT_EQ(keys.size(), 51u);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "F1,12,0"), 0);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "F0,12,0"), 1);
  EXPECT_NE(logText().find("CFontMgr2::DoGetFontRef() delete Cache"), std::string::npos);
  QoLog().Close();
}

TEST_F(FontCacheTest, UncachedFontsBelongToTheCaller) {
  CFontRef* cached = mgr->DoGetFontRef("TestText", 12, FALSE);
  CFontRef* own = nullptr;
  ASSERT_TRUE(mgr->CreateFontRef(0, "", 12, &own));
  std::unique_ptr<CFontRef> owned(own);
  EXPECT_NE(own, cached);
  EXPECT_EQ(own->GetHeight(), cached->GetHeight());
  EXPECT_EQ(mgr->GetCachedFonts().size(), 1u);
  EXPECT_EQ(LogFontOf(own).lfWeight, FW_NORMAL);
  CFontRef* boldOwn = nullptr;
  ASSERT_TRUE(mgr->CreateFontRefByFace("X", 14, TRUE, &boldOwn));
  std::unique_ptr<CFontRef> owned2(boldOwn);
  EXPECT_EQ(LogFontOf(boldOwn).lfWeight, FW_BOLD);
  EXPECT_FALSE(mgr->CreateFontRefByFace("", 14, TRUE, &boldOwn));
  EXPECT_EQ(boldOwn, nullptr);
  EXPECT_EQ(mgr->GetCachedFonts().size(), 1u);
}

TEST_F(FontCacheTest, TermEmptiesTheCacheAndHoldersStaySafe) {
  auto setting = std::make_unique<CFontSizeSetting>();
  setting->SetSize(12);
  CFontRef* held = setting->GetFont(FONT_KIND_TEXT);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->GetRefCount(), 1);
  mgr->DoGetFontRef("A", 12, FALSE);
  ASSERT_EQ(mgr->GetCachedFonts().size(), 2u);

  mgr->Term();
  EXPECT_TRUE(mgr->GetCachedFonts().empty());
  EXPECT_EQ(mgr->GetFontService(), nullptr);

  // The setting outlived the cache: it asks afresh once the cache is back.
  ASSERT_EQ(mgr->Init(), 1);
  CFontRef* fresh = setting->GetFont(FONT_KIND_TEXT);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->GetRefCount(), 1);
  EXPECT_EQ(mgr->GetCachedFonts().size(), 1u);
  mgr->Term();
  setting.reset();  // releases nothing of the ended cache
}

TEST(FontSizeTable, StepsAlongTheFixedSizes) {
  EXPECT_EQ(GetSmallestFontSize(), 10);
  EXPECT_EQ(GetLargestFontSize(), 32);
  EXPECT_EQ(GetMidFontSize(), 20);
  EXPECT_EQ(GetFontSizeAt(8), 20);
  EXPECT_EQ(GetFontSizeAt(15), 0);
  struct Step {
    int size;
    int steps;
    int expected;
  };
  for (const Step& s : std::vector<Step>{{16, 3, 22},
                                         {32, 1, 32},
                                         {10, -5, 10},
                                         {17, 1, 0},
                                         {0, 1, 0},
                                         {-3, 1, 0},
                                         {12, 0, 12},
                                         {16, -2, 14},
                                         {10, 100, 32},
                                         {32, -100, 10}})
    EXPECT_EQ(StepFontSize(s.size, s.steps), s.expected) << s.size << " by " << s.steps;

  EXPECT_TRUE(CanStepFontSize(10, TRUE));
  EXPECT_FALSE(CanStepFontSize(10, FALSE));
  EXPECT_FALSE(CanStepFontSize(32, TRUE));
  EXPECT_TRUE(CanStepFontSize(32, FALSE));
  EXPECT_FALSE(CanStepFontSize(17, TRUE));
  EXPECT_FALSE(CanStepFontSize(17, FALSE));
  EXPECT_EQ(NextFontSize(16, TRUE), 18);
  EXPECT_EQ(NextFontSize(18, FALSE), 16);
  EXPECT_EQ(NextFontSize(32, TRUE), 0);
  EXPECT_EQ(NextFontSize(10, FALSE), 0);
  EXPECT_EQ(NextFontSize(17, TRUE), 0);

  EXPECT_EQ(GetDefaultFontSizeForWidth(1023), 12);
  EXPECT_EQ(GetDefaultFontSizeForWidth(1024), 13);
  EXPECT_EQ(GetDefaultFontSizeForWidth(1280), 14);
  EXPECT_EQ(GetDefaultFontSizeForWidth(640), 12);
  CClientDC screen(nullptr);
  EXPECT_EQ(GetDefaultFontSize(), GetDefaultFontSizeForWidth(screen.GetDeviceCaps(HORZRES)));
  EXPECT_EQ(GetTenPointPixelHeight(), 13);  // 10 points at 96 pixels per inch
}

// ---- Font settings ----

using FontSettingTest = FontCacheTest;

TEST_F(FontSettingTest, SizesStepWithinTheTable) {
  CFontSizeSetting setting;
  EXPECT_EQ(*setting.GetSize(), 0);
  EXPECT_TRUE(setting.GetTextFace()->empty());
  EXPECT_TRUE(setting.GetDigitFace()->empty());
  EXPECT_FALSE(setting.CanSizeUp());
  EXPECT_FALSE(setting.SizeUp());

  EXPECT_TRUE(setting.ResetSize());
  EXPECT_EQ(*setting.GetSize(), mgr->GetSysDefaultFontSize());
  EXPECT_FALSE(setting.ResetSize());
  EXPECT_EQ(mgr->GetSystemFontSetting()->GetSize()[0], mgr->GetSysDefaultFontSize());

  setting.SetSize(32);
  EXPECT_FALSE(setting.CanSizeUp());
  EXPECT_TRUE(setting.CanSizeDown());
  EXPECT_FALSE(setting.SizeUp());
  EXPECT_EQ(*setting.GetSize(), 32);
  EXPECT_TRUE(setting.SizeDown());
  EXPECT_EQ(*setting.GetSize(), 30);

  setting.SetSize(17);  // any value is kept, but it cannot step
  EXPECT_FALSE(setting.SizeDown());
  EXPECT_FALSE(setting.SizeUp());
  EXPECT_EQ(*setting.GetSize(), 17);

  setting.SetSize(10);
  EXPECT_FALSE(setting.SizeDown());
  EXPECT_TRUE(setting.SizeUp());
  EXPECT_EQ(*setting.GetSize(), 11);
  *setting.GetSize() = 16;
  EXPECT_TRUE(setting.SizeUp());
  EXPECT_EQ(*setting.GetSize(), 18);
}

TEST_F(FontSettingTest, SystemDefaultSizeIsTheUsersDefaultFontParameter) {
  CSysParam* params = GetSysParam();
  const int saved = params->GetDefaultFont();
  params->SetDefaultFont(20);
  CFontSizeSetting setting;
  EXPECT_TRUE(setting.ResetSize());
  EXPECT_EQ(*setting.GetSize(), 20);
  EXPECT_EQ(mgr->GetSystemFontSetting()->GetSize()[0], 20);
  params->SetDefaultFont(saved);
}

TEST_F(FontSettingTest, SlotsHoldOneReferencePerFontInUse) {
  CFontSizeSetting setting;
  setting.SetSize(16);
  CFontRef* digit = setting.GetFont(FONT_KIND_DIGIT);
  ASSERT_NE(digit, nullptr);
  EXPECT_EQ(digit->GetKey(), "TestDigit,16,1");
  EXPECT_EQ(setting.GetFont(FONT_KIND_DIGIT), digit);
  EXPECT_EQ(digit->GetRefCount(), 1);

  {
    CFontSizeSetting other;
    other.SetSize(16);
    EXPECT_EQ(other.GetFont(FONT_KIND_DIGIT), digit);
    EXPECT_EQ(digit->GetRefCount(), 2);
    CFontSizeSetting copy(other);
    EXPECT_EQ(digit->GetRefCount(), 3);
    copy = setting;
    EXPECT_EQ(digit->GetRefCount(), 3);
    copy = copy;
    EXPECT_EQ(digit->GetRefCount(), 3);
  }
  EXPECT_EQ(digit->GetRefCount(), 1);

  // A new size rebinds the slot and lets the old font go.
  setting.SetSize(18);
  CFontRef* bigger = setting.GetFont(FONT_KIND_DIGIT);
  ASSERT_NE(bigger, digit);
  EXPECT_EQ(digit->GetRefCount(), 0);
  EXPECT_EQ(bigger->GetRefCount(), 1);

  // Scaled slots: up and down by table places, a new step count rebinds.
  setting.SetSize(16);
  CFontRef* up3 = setting.GetScaledFont(3, FONT_KIND_TEXT);
  ASSERT_NE(up3, nullptr);
  EXPECT_EQ(up3->GetKey(), "TestText,22,1");
  CFontRef* up1 = setting.GetScaledFont(1, FONT_KIND_TEXT);
  EXPECT_EQ(up1->GetKey(), "TestText,18,1");
  EXPECT_EQ(up3->GetRefCount(), 0);
  CFontRef* down5 = setting.GetScaledDownFont(5, FONT_KIND_BOLD_DIGIT);
  EXPECT_EQ(down5->GetKey(), "TestDigit,11,1");
  EXPECT_EQ(setting.GetScaledDownFont(5, FONT_KIND_BOLD_DIGIT), down5);
  EXPECT_EQ(down5->GetRefCount(), 1);

  // Faces: the setting's own, or the resource default with the flag; an unknown kind is a
  // text font of the manager's face.
  setting.SetTextFace("Mine");
  EXPECT_EQ(setting.GetFont(FONT_KIND_TEXT)->GetKey(), "Mine,16,0");
  EXPECT_EQ(setting.GetFont(FONT_KIND_TEXT, TRUE)->GetKey(), "TestText,16,0");
  mgr->SetDigitFace("Chosen");
  EXPECT_EQ(setting.GetFont(FONT_KIND_DIGIT)->GetKey(), "Chosen,16,1");
  EXPECT_EQ(setting.GetFont(FONT_KIND_DIGIT, TRUE)->GetKey(), "TestDigit,16,1");
  EXPECT_EQ(setting.GetFont(9)->GetKey(), "TestText,16,0");

  // Uncached fonts are the caller's and hold no reference of the setting.
  std::unique_ptr<CFontRef> own(setting.GetFontUncached(FONT_KIND_TEXT));
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->GetRefCount(), 0);
  EXPECT_TRUE(own->GetKey().empty());
  std::unique_ptr<CFontRef> ownUp(setting.GetScaledFontUncached(1, FONT_KIND_TEXT));
  EXPECT_EQ(ownUp->GetHeight(), 18);
  std::unique_ptr<CFontRef> ownDown(setting.GetScaledDownFontUncached(1, FONT_KIND_TEXT));
  EXPECT_EQ(ownDown->GetHeight(), 15);
}

TEST_F(FontSettingTest, HeldFontsSurviveEviction) {
  CFontSizeSetting setting;
  setting.SetSize(14);
  CFontRef* held = setting.GetFont(FONT_KIND_TEXT);
  CFontRef* loose = mgr->DoGetFontRef("Loose", 14, FALSE);
  for (int i = 0; i < 2 * FONT_CACHE_LIMIT; ++i)
    mgr->DoGetFontRef("G" + std::to_string(i), 12, FALSE);
  const std::vector<CFontRef*> cached = mgr->GetCachedFonts();
  EXPECT_NE(std::find(cached.begin(), cached.end(), held), cached.end());
  const std::vector<std::string> keys = Keys();
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "Loose,14,0"), 0);
  (void)loose;
  EXPECT_EQ(setting.GetFont(FONT_KIND_TEXT), held);
  EXPECT_EQ(held->GetKey(), "TestText,14,0");
}

class CEnableRecorder : public CCmdUI {
 public:
  void Enable(BOOL bOn) override {
    enabled = bOn;
    ++calls;
  }
  BOOL enabled = -1;
  int calls = 0;
};

TEST_F(FontSettingTest, SizeCommandsFollowTheSize) {
  CFontSizeSetting setting;
  struct Case {
    int size;
    BOOL larger;
    BOOL smaller;
  };
  for (const Case& c : std::vector<Case>{
           {32, FALSE, TRUE}, {10, TRUE, FALSE}, {17, FALSE, FALSE}, {20, TRUE, TRUE}}) {
    setting.SetSize(c.size);
    CEnableRecorder larger, smaller, other;
    larger.m_nID = ID_FONT_SIZE_LARGER;
    smaller.m_nID = ID_FONT_SIZE_SMALLER;
    other.m_nID = 6107;
    setting.OnUpdateSizeCmd(&larger);
    setting.OnUpdateSizeCmd(&smaller);
    setting.OnUpdateSizeCmd(&other);
    EXPECT_EQ(larger.enabled, c.larger) << c.size;
    EXPECT_EQ(smaller.enabled, c.smaller) << c.size;
    EXPECT_EQ(other.calls, 0);
  }
}

TEST_F(FontSettingTest, SizeComboListsTheTable) {
  CRecordingWnd parent("parent");
  ASSERT_TRUE(parent.CreateTop(0, 0, 200, 200));
  CFontSizeCombo combo;
  ASSERT_TRUE(
      combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 120, 200), &parent, 30));
  EXPECT_EQ(combo.GetSelSize(), mgr->GetSysDefaultFontSize());  // nothing selected
  combo.AddString("stale");
  combo.Fill();
  ASSERT_EQ(combo.GetCount(), FONT_SIZE_COUNT);
  for (int i = 0; i < FONT_SIZE_COUNT; ++i) {
    std::string text;
    combo.GetLBText(i, text);
    EXPECT_EQ(text, std::to_string(GetFontSizeAt(i)) + " px");
    EXPECT_EQ(static_cast<int>(combo.GetItemData(i)), GetFontSizeAt(i));
  }
  combo.SelectSize(18);
  EXPECT_EQ(combo.GetCurSel(), 7);
  EXPECT_EQ(combo.GetSelSize(), 18);
  combo.SelectSize(17);
  EXPECT_EQ(combo.GetCurSel(), 0);
  EXPECT_EQ(combo.GetSelSize(), 10);
  combo.DestroyWindow();
  parent.DestroyWindow();
}

TEST_F(FontSettingTest, SizeCaptionFormatIsNeverHandedToPrintfUnchecked) {
  // A resource format with a string conversion must not be applied as it stands.
  CTestStringLibrary strings({{44195, "%s size %d%%"}});
  CRecordingWnd parent("parent");
  ASSERT_TRUE(parent.CreateTop(0, 0, 200, 200));
  CFontSizeCombo combo;
  ASSERT_TRUE(
      combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 120, 200), &parent, 31));
  combo.Fill();
  std::string text;
  combo.GetLBText(0, text);
  EXPECT_EQ(text, "%s size 10%");
  combo.DestroyWindow();
  parent.DestroyWindow();
}

}  // namespace
