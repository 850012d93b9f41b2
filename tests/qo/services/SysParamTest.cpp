// The system parameters: the two files byte for byte, defaults, number conversion, colour lists
// against the current items, damaged files, moving to another user folder, the registry flag.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "qo/document/FontMgr2.h"
#include "qo/services/SysParam.h"
#include "qoRcFile/QoRcFile.h"
#include "support/ResourceLibrary.h"
#include "support/TestEnv.h"
#include "win/Codec.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/Registry.h"
#include "win/WinApp.h"

namespace fs = std::filesystem;

namespace {

// Parameters whose colour items are given by the test instead of the symbol tables and the
// title manager.
class CItemsParam : public CSysParam {
 public:
  // The order of these ids is the order of the items in a colour list. With {1, 2} the text
  // "6,255,0,0,1,2,3" gives 255,0,0 to category 1 and 1,2,3 to category 2.
  std::vector<int> categories{1, 2};
  std::vector<int> fields{1, 4};
  // Turning one of these off makes the lookup itself fail with an empty list. Clearing the vector
  // instead gives a lookup that succeeds and finds nothing, and the tests use both.
  bool haveCategories = true;
  bool haveFields = true;

 protected:
  BOOL GetSymbolCategoryIDs(std::vector<int>& ids) const override {
    ids = haveCategories ? categories : std::vector<int>{};
    return haveCategories;
  }
  BOOL GetQuoteFieldIDs(std::vector<int>& ids) const override {
    ids = haveFields ? fields : std::vector<int>{};
    return haveFields;
  }
};

// This must stay an array: the relocation test takes the length of the text from sizeof kHeader -
// 1, which for a pointer would measure the pointer.
const char kHeader[] = "<?xml version=\"1.0\" encoding=\"big5\"?>\n";
// A load fails when one of these is missing or is not a number where a number is due, so a file
// that is meant to load needs the whole set.
const char kRequired[] =
    "InvalidIDType='1' Custom0='1' Custom1='1' CustomPage0='' CustomPage1='' DefaultFont='14'";

class SysParamTest : public ::testing::Test {
 protected:
  // Each test works in a folder named after itself, emptied first, so that no file of another test
  // or an earlier run is read by mistake. The resources come before SetDefaults because the
  // default font faces are compared with string resources 36021 and 36022.
  void SetUp() override {
    m_dir = QoTestScratch() / "sysparam" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    qoRCFileInit("TW");
    param.SetDefaults();
    param.SetDataFolder(m_dir.string());
  }
  void TearDown() override { m_resources.Unload(); }

  std::string Path(const char* name) const { return (m_dir / name).string(); }
  // Binary mode keeps "\n" as one byte on Windows, which the byte comparisons depend on. The
  // temporary stream closes at the end of the statement, so the file is complete before the next
  // call reads it.
  void Write(const char* name, const std::string& text) const {
    std::ofstream(m_dir / name, std::ios::binary) << text;
  }
  // A file that cannot be opened reads as an empty string, not as an error, so a comparison with
  // expected text fails in that case but a search for absent text would pass.
  std::string Read(const char* name) const {
    std::ifstream in(m_dir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The "Generation" mark of a file's root element; empty without one.
  std::string Mark(const char* name) const {
    std::smatch m;
    // The match refers into the searched string instead of copying it, so the text needs a name
    // and must live until m[1] has been read.
    const std::string text = Read(name);
    return std::regex_search(text, m, std::regex(" Generation='([^']*)'")) ? m[1].str() : "";
  }
  // A parameters file of the required attributes and the given ones.
  void WriteParams(const std::string& attrs) const {
    // An XML element may not carry the same attribute twice, so attrs must not repeat a required
    // one. A test that varies DefaultFont or Custom0 writes its own file. No Generation is written
    // here unless attrs holds it.
    Write("SysParam.xml", kHeader + std::string("<SysParam ") + kRequired + " " + attrs + " />\n");
  }
  // ccs is the number of values each item is said to have. It is not checked against the items, so
  // a test can state 3 and pass an item with two or four values. Each item must bring its own line
  // end.
  void WriteColors(int ccs, const std::string& symbolItems, const std::string& fieldItems) const {
    Write("SysColor.xml", kHeader + std::string("<SysColor version='1.0' CCS='") +
                              std::to_string(ccs) + "'>\n<SymbolColor>\n" + symbolItems +
                              "</SymbolColor>\n<FieldColor>\n" + fieldItems +
                              "</FieldColor>\n</SysColor>");
  }

  fs::path m_dir;
  CResourceLibrary m_resources;
  CItemsParam param;
};

TEST_F(SysParamTest, SavedParametersAreWrittenInTheirOrderAndForm) {
  param.SetInvalidIDType(2);
  param.SetCustom0(0);
  // Any positive number counts as set for this flag: 5 is written as '1', as is the 9 given to
  // SetShowTSEKData below. GridLineType and ShowDataUpdateBkClr are no flags and keep their 2 and
  // 3.
  param.SetCustom1(5);
  param.SetCustomPage0("C:\\Pages\\A&B.qpg");
  param.SetCustomPage1("");
  param.SetDefaultFont(16);
  param.SetFontFaces("新細明體", "Mono");
  param.SetAutoSavePage(0);
  param.SetKeyBoardType(1);
  param.SetRemRecentSymbol(0);
  param.SetDefExchMode(1);
  param.SetUserDefExch({12, 3});
  param.SetUserDefExchOrder({});
  // Entry 1 is left alone on purpose, so the types are written as '2,0,1'. The addresses are
  // joined with '$', and with only entry 0 filled the two empty ones still leave their separators:
  // "...$$".
  param.SetHomePageType(0, 2);
  param.SetHomePageType(2, 1);
  param.SetHomePageUrl(0, "Mine@page://x'1");
  param.SetLastPage(1);
  param.SetSingleTab(0);
  param.SetSingleBigTab(1);
  param.SetSingleFrameDockingInspect(0);
  param.SetLastTVMode(0);
  param.SetMiniWarningMsg(1);
  param.SetUseLastPage(1);
  param.SetSaveSettingByAcc(1);
  param.SetGridLineType(2);
  param.SetShowDataUpdateBkClr(3);
  param.SetNewsFont(18);
  param.SetShowTSEKData(9);
  param.SetShowSimQuote(0);
  // This call writes the files and so has to come last; the plain setters above only change the
  // object.
  ASSERT_TRUE(param.SetAlertHistDlgShowAndSave(1));

  // Texts are UTF-8 in memory and Big5 in the file, hence the conversion of the Chinese face. The
  // mark differs from save to save, so the expected value is taken from the colour file, which
  // also proves that both files carry the same one.
  const std::string expected =
      std::string(kHeader) +
      "<SysParam InvalidIDType='2' Custom0='0' Custom1='1' CustomPage0='C:\\Pages\\A&amp;B.qpg' "
      "CustomPage1='' DefaultFont='16' TextFont='" +
      win::Utf8ToBig5("新細明體") +
      "' DigitFont='Mono' AutoSavePage='0' KeyBoardType='1' RemRecentSymbol='0' "
      "DefExchMode='1' UserDefExch='12,3' UserDefExchOrder='' HomePageType='2,0,1' "
      "HomePageUrl='Mine@page://x&apos;1$$' LastPage='1' SingleTab='0' SingleBigTab='1' "
      "SingleFrameDockingInspect='0' LastTVMode='0' MiniWarningMsg='1' UseLastPage='1' "
      "SaveSettingByAcc='1' GridLineType='2' ShowDataUpdateBkClr='3' NewsFont='18' "
      "ShowTSEKData='1' AlertHistDlgShow='1' ShowSimQuote='0' Generation='" +
      Mark("SysColor.xml") + "' />\n";
  EXPECT_EQ(Read("SysParam.xml"), expected);
  // Two empty marks would satisfy the comparison above. This check demands a real one of sixteen
  // lower case hexadecimal digits.
  EXPECT_TRUE(std::regex_match(Mark("SysColor.xml"), std::regex("[0-9a-f]{16}")));
}

TEST_F(SysParamTest, EveryParameterSurvivesASaveAndALoad) {
  param.SetInvalidIDType(0);
  param.SetCustom0(0);
  param.SetCustom1(0);
  param.SetCustomPage0("C:\\頁面\\<one>.qpg");
  // An XML parser turns a raw tab or line end inside an attribute into a blank. These characters
  // come back only if the writer escapes them, and the quotes need the same care.
  param.SetCustomPage1("D:\\\"two\".qpg\t\r\n");
  param.SetDefaultFont(10);
  param.SetFontFaces("細明體", "標楷體");
  param.SetAutoSavePage(0);
  param.SetKeyBoardType(1);
  param.SetRemRecentSymbol(0);
  param.SetSingleTab(0);
  param.SetSingleFrameDockingInspect(0);
  param.SetDefExchMode(1);
  param.SetUserDefExch({1, 2, 300});
  param.SetUserDefExchOrder({7, -1});
  for (int i = 0; i < 3; ++i) {
    param.SetHomePageType(i, 2 - i);
    // The text holds quotes, '&', '@' and '=' but no '$', because that character separates the
    // three entries in the file.
    param.SetHomePageUrl(i, "R&D 'page' " + std::to_string(i) + "@http://h/?a=1&b=2");
  }
  param.SetLastPage(1);
  param.SetLastTVMode(0);
  // With LastPage at 1 an absent UseLastPage would load as 1, so reading 0 back shows that the
  // attribute itself was written and read.
  param.SetUseLastPage(0);
  param.SetMiniWarningMsg(1);
  param.SetSaveSettingByAcc(1);
  param.SetGridLineType(1);
  param.SetShowDataUpdateBkClr(2);
  param.SetNewsFont(32);
  param.SetShowTSEKData(1);
  param.SetShowSimQuote(0);
  // The first number of a colour list counts the values that follow: 2 items of 3 values make 6.
  // Here category 1 has 255,65280,16711680 and category 2 has 1,2,3.
  param.SetSymbolColor("6,255,65280,16711680,1,2,3");
  param.SetFieldColor("6,-1,0,-1,7,8,9");
  ASSERT_TRUE(param.SetAlertHistDlgShowAndSave(1));

  // The files are read into a second object. Loading into param again would also pass if the load
  // did nothing, as the values are still there.
  CItemsParam back;
  ASSERT_TRUE(back.LoadFromFolder(m_dir.string()));
  EXPECT_EQ(back.GetInvalidIDType(), 0);
  EXPECT_EQ(back.GetCustom0(), 0);
  EXPECT_EQ(back.GetCustom1(), 0);
  EXPECT_EQ(back.GetCustomPage0(), "C:\\頁面\\<one>.qpg");
  EXPECT_EQ(back.GetCustomPage1(), "D:\\\"two\".qpg\t\r\n");
  EXPECT_EQ(back.GetDefaultFont(), 10);
  std::string text, digit;
  back.GetFontFaces(text, digit);
  EXPECT_EQ(text, "細明體");
  EXPECT_EQ(digit, "標楷體");
  EXPECT_EQ(back.GetAutoSavePage(), 0);
  EXPECT_EQ(back.GetKeyBoardType(), 1);
  EXPECT_EQ(back.GetRemRecentSymbol(), 0);
  EXPECT_EQ(back.GetSingleTab(), 0);
  EXPECT_EQ(back.GetSingleFrameDockingInspect(), 0);
  EXPECT_EQ(back.GetDefExchMode(), 1);
  std::vector<int> exch, order;
  back.GetUserDefExch(exch);
  back.GetUserDefExchOrder(order);
  EXPECT_EQ(exch, (std::vector<int>{1, 2, 300}));
  EXPECT_EQ(order, (std::vector<int>{7, -1}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(back.GetHomePageType(i), 2 - i);
    EXPECT_EQ(back.GetHomePageUrl(i), "R&D 'page' " + std::to_string(i) + "@http://h/?a=1&b=2");
  }
  EXPECT_EQ(back.GetLastPage(), 1);
  EXPECT_EQ(back.GetLastTVMode(), 0);
  EXPECT_EQ(back.GetUseLastPage(), 0);
  EXPECT_EQ(back.GetMiniWarningMsg(), 1);
  EXPECT_EQ(back.GetSaveSettingByAcc(), 1);
  EXPECT_EQ(back.GetGridLineType(), 1);
  EXPECT_TRUE(back.IsGridLineType1());
  EXPECT_EQ(back.GetShowDataUpdateBkClr(), 2);
  EXPECT_EQ(back.GetNewsFont(), 32);
  EXPECT_EQ(back.GetShowTSEKData(), 1);
  EXPECT_EQ(back.GetAlertHistDlgShow(), 1);
  EXPECT_EQ(back.IsShowSimQuote(), 0);
  EXPECT_EQ(back.GetSymbolColor(), "6,255,65280,16711680,1,2,3");
  EXPECT_EQ(back.GetFieldColor(), "6,-1,0,-1,7,8,9");
}

TEST_F(SysParamTest, SingleBigTabLoadsAsZeroAndIsWrittenBackAsZero) {
  WriteParams("SingleBigTab='1'");
  // Both the file and the object say 1 before the load, so the 0 afterwards can only come from the
  // load itself ignoring the attribute.
  param.SetSingleBigTab(1);
  ASSERT_TRUE(param.Reload());
  EXPECT_EQ(param.GetSingleBigTab(), 0);
  ASSERT_TRUE(param.SaveAndNotify());
  EXPECT_NE(Read("SysParam.xml").find(" SingleBigTab='0' "), std::string::npos);
}

TEST_F(SysParamTest, AbsentAttributesTakeTheirDefaults) {
  // Everything away from its default first: the load must put it back.
  param.SetAutoSavePage(0);
  param.SetRemRecentSymbol(0);
  param.SetSingleTab(0);
  param.SetLastTVMode(0);
  param.SetShowSimQuote(0);
  param.SetGridLineType(2);
  param.SetHomePageType(1, 2);
  param.SetHomePageUrl(1, "x@y");
  // Empty faces in the object must not survive the load either; both are expected to become the
  // resource strings.
  param.SetFontFaces("", "");
  WriteParams("");
  ASSERT_TRUE(param.Reload());
  std::string text, digit;
  param.GetFontFaces(text, digit);
  EXPECT_EQ(text, win::LoadStringText(36021));
  EXPECT_EQ(digit, win::LoadStringText(36022));
  // Without this check a missing string resource would go unnoticed, since an empty default would
  // equal an empty resource text.
  EXPECT_FALSE(text.empty());
  // This 14 is read from the required attributes in the file. The font size below is a true
  // default, as NewsFont is absent.
  EXPECT_EQ(param.GetDefaultFont(), 14);
  EXPECT_EQ(param.GetNewsFont(), GetDefaultFontSize());
  EXPECT_EQ(param.GetAutoSavePage(), 1);
  EXPECT_EQ(param.GetKeyBoardType(), 0);
  EXPECT_EQ(param.GetRemRecentSymbol(), 1);
  EXPECT_EQ(param.GetSingleTab(), 1);
  EXPECT_EQ(param.GetSingleFrameDockingInspect(), 1);
  EXPECT_EQ(param.GetLastTVMode(), 1);
  EXPECT_EQ(param.IsShowSimQuote(), 1);
  EXPECT_EQ(param.GetGridLineType(), 0);
  EXPECT_EQ(param.GetHomePageType(1), 0);
  EXPECT_EQ(param.GetHomePageUrl(1), "");
  EXPECT_EQ(param.GetSaveSettingByAcc(), 0);
  // An empty face in the file is no face: the default takes its place.
  WriteParams("TextFont='' DigitFont='Mono'");
  ASSERT_TRUE(param.Reload());
  param.GetFontFaces(text, digit);
  EXPECT_EQ(text, win::LoadStringText(36021));
  EXPECT_EQ(digit, "Mono");
}

TEST_F(SysParamTest, UseLastPageFollowsLastPageWhenAbsent) {
  // A written UseLastPage wins over LastPage in both directions, and only its absence copies
  // LastPage. All cases run on one object, so the last one also shows that the 1 of the case
  // before it is not carried over.
  const struct {
    const char* attrs;
    int useLastPage;
  } cases[] = {
      {"LastPage='1'", 1},
      {"LastPage='0'", 0},
      {"LastPage='1' UseLastPage='0'", 0},
      {"LastPage='0' UseLastPage='1'", 1},
      {"", 0},
  };
  for (const auto& c : cases) {
    WriteParams(c.attrs);
    ASSERT_TRUE(param.Reload()) << c.attrs;
    EXPECT_EQ(param.GetUseLastPage(), c.useLastPage) << c.attrs;
  }
}

TEST_F(SysParamTest, NumbersAreSixteenBitAndFlagsCountWhenPositive) {
  const int def = GetDefaultFontSize();
  // A number keeps its low sixteen bits, read as signed: 70000 - 65536 = 4464 and -32769 + 65536 =
  // 32767. The cut comes before the other rules, so 65536 becomes 0 and the flag is off, while
  // 65546 becomes 10 and is accepted as a font size. Sizes run from 10 to 32; 9 and 33 give the
  // default.
  const struct {
    const char* attrs;
    // std::function takes both kinds used in the table: a pointer to a getter, called with the
    // object as its first argument, and a lambda that converts the result to int.
    std::function<int(const CSysParam&)> get;
    int expected;
  } cases[] = {
      {"GridLineType='70000'", &CSysParam::GetGridLineType, 4464},
      {"GridLineType='-32769'", &CSysParam::GetGridLineType, 32767},
      {"ShowDataUpdateBkClr=' 3 '", &CSysParam::GetShowDataUpdateBkClr, 3},
      {"AutoSavePage='65536'", &CSysParam::GetAutoSavePage, 0},
      {"KeyBoardType='7'", &CSysParam::GetKeyBoardType, 1},
      {"MiniWarningMsg='-2'", &CSysParam::GetMiniWarningMsg, 0},
      {"ShowSimQuote='0'", [](const CSysParam& p) { return int(p.IsShowSimQuote()); }, 0},
      {"ShowTSEKData='2'", [](const CSysParam& p) { return int(p.GetShowTSEKData()); }, 1},
      {"NewsFont='9'", &CSysParam::GetNewsFont, def},
      {"NewsFont='33'", &CSysParam::GetNewsFont, def},
      {"NewsFont='32'", &CSysParam::GetNewsFont, 32},
      {"NewsFont='65546'", &CSysParam::GetNewsFont, 10},
  };
  for (const auto& c : cases) {
    WriteParams(c.attrs);
    ASSERT_TRUE(param.Reload()) << c.attrs;
    EXPECT_EQ(c.get(param), c.expected) << c.attrs;
  }
  // The required ones follow the same rules.
  for (const auto& [file, font, custom] :
       std::vector<std::tuple<std::string, int, int>>{{"DefaultFont='9' Custom0='3'", def, 1},
                                                      {"DefaultFont='33' Custom0='-1'", def, 0},
                                                      {"DefaultFont='10' Custom0='0'", 10, 0}}) {
    // The file is spelled out here because WriteParams already supplies DefaultFont and Custom0,
    // and a second copy would make the XML invalid.
    Write("SysParam.xml", std::string(kHeader) +
                              "<SysParam InvalidIDType='1' Custom1='1' CustomPage0='' "
                              "CustomPage1='' " +
                              file + " />");
    ASSERT_TRUE(param.Reload()) << file;
    EXPECT_EQ(param.GetDefaultFont(), font) << file;
    EXPECT_EQ(param.GetCustom0(), custom) << file;
  }
}

TEST_F(SysParamTest, HomePageListsTakeTheFirstThreeEntries) {
  // Types are split at ',' and addresses at '$'. The fourth entry of each list has no slot and
  // must be dropped without failing the load.
  WriteParams("HomePageType='2,1,0,2' HomePageUrl='a@1$b@2$c@3$d@4'");
  ASSERT_TRUE(param.Reload());
  EXPECT_EQ(param.GetHomePageType(0), 2);
  EXPECT_EQ(param.GetHomePageType(1), 1);
  EXPECT_EQ(param.GetHomePageType(2), 0);
  EXPECT_EQ(param.GetHomePageUrl(0), "a@1");
  EXPECT_EQ(param.GetHomePageUrl(2), "c@3");
  // Outside 0 to 2: nothing read, nothing kept.
  EXPECT_EQ(param.GetHomePageType(3), 0);
  EXPECT_EQ(param.GetHomePageType(-1), 0);
  EXPECT_EQ(param.GetHomePageUrl(3), "");
  // An index of 3 or -1 must be ignored by the setters. The saved text below shows that no slot
  // changed and that the surplus fourth entries are not written back.
  param.SetHomePageType(3, 1);
  param.SetHomePageUrl(-1, "z");
  ASSERT_TRUE(param.SaveAndNotify());
  EXPECT_NE(Read("SysParam.xml").find("HomePageType='2,1,0' HomePageUrl='a@1$b@2$c@3'"),
            std::string::npos);
  // Fewer entries leave the rest at their defaults.
  WriteParams("HomePageType='1' HomePageUrl='only@1'");
  // Slot 1 held type 1 and "b@2" from the load before. Reading 0 and an empty text now proves that
  // a load resets the slots it finds no entry for.
  ASSERT_TRUE(param.Reload());
  EXPECT_EQ(param.GetHomePageType(0), 1);
  EXPECT_EQ(param.GetHomePageType(1), 0);
  EXPECT_EQ(param.GetHomePageUrl(0), "only@1");
  EXPECT_EQ(param.GetHomePageUrl(1), "");
}

TEST_F(SysParamTest, ExchangeListsSurviveDefaultsAndAreReplacedOnlyWhenPresent) {
  param.SetUserDefExch({5, 6});
  param.SetUserDefExchOrder({9});
  // SetDefaults leaves the two exchange lists alone, unlike the parameters it resets. Code that
  // needs them empty has to set them empty itself.
  param.SetDefaults();
  std::vector<int> exch, order;
  param.GetUserDefExch(exch);
  EXPECT_EQ(exch, (std::vector<int>{5, 6}));

  // Only one of the two lists is present, so the other keeps 5 and 6. The empty entry between the
  // commas is skipped and does not become a 0: '3,,4' gives 3 and 4.
  WriteParams("UserDefExchOrder='3,,4'");
  ASSERT_TRUE(param.Reload());
  param.GetUserDefExch(exch);
  param.GetUserDefExchOrder(order);
  EXPECT_EQ(exch, (std::vector<int>{5, 6}));
  EXPECT_EQ(order, (std::vector<int>{3, 4}));

  // A present but empty attribute is a value here and clears the list; only an absent one keeps
  // it. The font faces differ: there an empty text counts as absent.
  WriteParams("UserDefExch=''");
  ASSERT_TRUE(param.Reload());
  exch = {42};  // the getter empties the caller's array first
  param.GetUserDefExch(exch);
  EXPECT_TRUE(exch.empty());
}

TEST_F(SysParamTest, ADamagedFileLeavesDefaultsButKeepsTheAccountFlagAndExchanges) {
  const std::string required = kRequired;
  // The cases cover no file, broken XML, a wrong root element, two missing required attributes and
  // texts that are no whole number. One bad value fails the whole load, even in an optional
  // attribute. NewsFont='' is among them, although leaving NewsFont out is fine.
  const std::string cases[] = {
      "",  // no file
      "not xml <",
      std::string(kHeader) + "<Other " + required + " />",
      std::string(kHeader) +
          "<SysParam InvalidIDType='1' Custom0='1' Custom1='1' CustomPage0='' DefaultFont='14' />",
      std::string(kHeader) +
          "<SysParam InvalidIDType='1' Custom0='1' Custom1='1' CustomPage0='' CustomPage1='' />",
      std::string(kHeader) + "<SysParam " + required + " GridLineType='1.5' />",
      std::string(kHeader) + "<SysParam " + required + " NewsFont='' />",
      std::string(kHeader) + "<SysParam " + required + " HomePageType='1,x,2' />",
      std::string(kHeader) + "<SysParam " + required + " UserDefExch='1,TW' />",
      std::string(kHeader) +
          "<SysParam InvalidIDType='one' Custom0='1' Custom1='1' CustomPage0='' CustomPage1='' "
          "DefaultFont='14' />",
  };
  for (const std::string& text : cases) {
    // The first case writes nothing, and the remaining ones must not meet the file of the case
    // before them.
    fs::remove(m_dir / "SysParam.xml");
    if (!text.empty()) Write("SysParam.xml", text);
    // These values differ from the defaults, so the checks can tell a parameter that was reset
    // from one that was kept.
    param.SetSaveSettingByAcc(1);
    param.SetUserDefExch({8});
    param.SetGridLineType(2);
    param.SetInvalidIDType(0);
    param.SetFontFaces("x", "y");
    param.SetSymbolColor("3,1,2,3");
    param.SetCustomPage0("page");
    EXPECT_FALSE(param.Reload()) << text;
    EXPECT_EQ(param.GetSaveSettingByAcc(), 1) << text;
    std::vector<int> exch;
    param.GetUserDefExch(exch);
    // This matters most for UserDefExch='1,TW': the list must still be 8 and not hold the 1 that
    // was readable before the damage.
    EXPECT_EQ(exch, (std::vector<int>{8})) << text;
    EXPECT_EQ(param.GetGridLineType(), 0) << text;
    EXPECT_EQ(param.GetInvalidIDType(), 1) << text;
    EXPECT_EQ(param.GetTextFont(), win::LoadStringText(36021)) << text;
    EXPECT_EQ(param.GetSymbolColor(), "") << text;
    EXPECT_EQ(param.GetCustomPage0(), "") << text;
  }
}

TEST_F(SysParamTest, AnUnwritableFileFailsTheSaveAndWritesNoColours) {
  param.SetDataFolder((m_dir / "missing").string());
  param.SetFieldColor("6,1,2,3,4,5,6");
  // A save does not create its folder, so it fails here. The colours are not written either, which
  // the last check covers for both files by looking for the folder.
  EXPECT_FALSE(param.SaveAndNotify());
  EXPECT_FALSE(param.SetAlertHistDlgShowAndSave(1));
  // The value is set in memory before the save is tried and is not taken back when the save fails.
  EXPECT_EQ(param.GetAlertHistDlgShow(), 1);
  EXPECT_FALSE(fs::exists(m_dir / "missing"));
}

// ---- Colour file ----

TEST_F(SysParamTest, ColorFileHoldsOneLinePerItem) {
  // The ids come from the current categories, 1 and 2, and each takes the next three values after
  // the count. The list itself holds no ids, so it can be understood only together with the items
  // it was made for.
  param.SetSymbolColor("6,255,0,0,1,2,3");
  param.SetFieldColor("");
  // Called with FALSE, the writer puts no Generation on the root element; the files written by
  // SaveAndNotify do have one.
  ASSERT_TRUE(param.WriteColorFile(FALSE));
  EXPECT_EQ(Read("SysColor.xml"), std::string(kHeader) +
                                      "<SysColor version='1.0' CCS='3'>\n"
                                      "<SymbolColor>\n"
                                      "<SymbolItem ID='1' Value ='255,0,0' />\n"
                                      "<SymbolItem ID='2' Value ='1,2,3' />\n"
                                      "</SymbolColor>\n"
                                      "<FieldColor>\n"
                                      "</FieldColor>\n"
                                      "</SysColor>");
  param.SetSymbolColor("");
  // The values -1 are written like any other number, and the second item gets id 4 because ids
  // follow the field list, not the position.
  param.SetFieldColor("6,-1,-1,-1,7,8,9");
  ASSERT_TRUE(param.WriteColorFile(FALSE));
  EXPECT_EQ(Read("SysColor.xml"), std::string(kHeader) +
                                      "<SysColor version='1.0' CCS='3'>\n"
                                      "<SymbolColor>\n"
                                      "</SymbolColor>\n"
                                      "<FieldColor>\n"
                                      "<FieldItem ID='1' Value ='-1,-1,-1' />\n"
                                      "<FieldItem ID='4' Value ='7,8,9' />\n"
                                      "</FieldColor>\n"
                                      "</SysColor>");
  // Written from a save as well, and read back unchanged.
  param.SetSymbolColor("6,255,0,0,1,2,3");
  ASSERT_TRUE(param.SaveAndNotify());
  // Both lists are emptied first, so that what is read afterwards can only come from the file.
  param.SetSymbolColor("");
  param.SetFieldColor("");
  // ReadColorFile gives 1 when both lists were taken, 0 when a list did not fit while the other
  // may still have been taken, and 2 when there was no readable file and nothing changed.
  EXPECT_EQ(param.ReadColorFile(), 1);
  EXPECT_EQ(param.GetSymbolColor(), "6,255,0,0,1,2,3");
  EXPECT_EQ(param.GetFieldColor(), "6,-1,-1,-1,7,8,9");
}

TEST_F(SysParamTest, ColorReadingFillsMissingValuesAndItemsWithDefaults) {
  param.categories = {1, 2, 3};
  param.fields = {1, 4};
  // Two values per item: the third comes from the defaults; category 3 and field 4 are absent;
  // category 9 is no current item. A later item of the same id replaces the earlier one.
  WriteColors(2,
              "<SymbolItem ID='2' Value ='5,6' />\n<SymbolItem ID='1' Value ='0,0' />\n"
              "<SymbolItem ID='1' Value ='7,8' />\n<SymbolItem ID='9' Value ='1,1' />\n",
              "<FieldItem ID='1' Value ='10,11' />\n");
  EXPECT_EQ(param.ReadColorFile(), 1);
  // The count is 3 items times 3 values. Category 1 takes 7,8 from its later entry and 0 as its
  // third value, category 2 takes 5,6 and 0, and category 3 gets the default 16777215,0,0. The
  // order is that of the categories, though the file names 2 first.
  EXPECT_EQ(param.GetSymbolColor(), "9,7,8,0,5,6,0,16777215,0,0");
  EXPECT_EQ(param.GetFieldColor(), "6,10,11,-1,-1,-1,-1");
}

TEST_F(SysParamTest, AnItemThatDoesNotFitKeepsOnlyThatList) {
  param.SetSymbolColor("6,1,1,1,2,2,2");
  param.SetFieldColor("6,3,3,3,4,4,4");
  // The file promises three values per item and item 1 has four. That spoils the whole symbol
  // list, including the correct item 2, but the field list is still read.
  WriteColors(3, "<SymbolItem ID='1' Value ='1,2,3,4' />\n<SymbolItem ID='2' Value ='5,6,7' />\n",
              "<FieldItem ID='4' Value ='9,9,9' />\n");
  EXPECT_EQ(param.ReadColorFile(), 0);
  EXPECT_EQ(param.GetSymbolColor(), "6,1,1,1,2,2,2");
  EXPECT_EQ(param.GetFieldColor(), "6,-1,-1,-1,9,9,9");

  // A value that is no number damages its list the same way.
  WriteColors(3, "", "<FieldItem ID='1' Value ='red,0,0' />\n");
  EXPECT_EQ(param.ReadColorFile(), 0);
  // An empty section is a readable list, so the symbols become defaults and the old 1,1,1,2,2,2 is
  // gone. The damaged field list keeps what the previous read gave it.
  EXPECT_EQ(param.GetSymbolColor(), "6,16777215,0,0,16777215,0,0");
  EXPECT_EQ(param.GetFieldColor(), "6,-1,-1,-1,9,9,9");
}

TEST_F(SysParamTest, ReadingWithoutFileOrItems) {
  param.SetSymbolColor("6,1,1,1,2,2,2");
  param.SetFieldColor("6,3,3,3,4,4,4");
  EXPECT_EQ(param.ReadColorFile(), 2);
  EXPECT_EQ(param.GetSymbolColor(), "6,1,1,1,2,2,2");
  // A file that is not complete XML counts the same as no file: the result is 2 and the lists
  // stay.
  Write("SysColor.xml", "<SysColor");
  EXPECT_EQ(param.ReadColorFile(), 2);
  EXPECT_EQ(param.GetFieldColor(), "6,3,3,3,4,4,4");

  // No current items: the lists become empty.
  WriteColors(3, "<SymbolItem ID='1' Value ='1,2,3' />\n", "");
  // The categories fail to be found while the fields are found but are none. Both lead to an empty
  // list and still count as read.
  param.haveCategories = false;
  param.fields.clear();
  EXPECT_EQ(param.ReadColorFile(), 1);
  EXPECT_EQ(param.GetSymbolColor(), "");
  EXPECT_EQ(param.GetFieldColor(), "");
}

TEST_F(SysParamTest, WithoutItemsNoColorFileIsWrittenButTheParametersAre) {
  param.SetSymbolColor("6,1,1,1,2,2,2");
  // One id list is missing in each round, and either is enough to stop the colour file. The save
  // succeeds all the same, since the parameters do not depend on the items.
  for (const bool symbols : {false, true}) {
    fs::remove(m_dir / "SysColor.xml");
    param.haveCategories = symbols;
    param.haveFields = !symbols;
    EXPECT_FALSE(param.WriteColorFile(FALSE));
    ASSERT_TRUE(param.SaveAndNotify());
    EXPECT_TRUE(fs::exists(m_dir / "SysParam.xml"));
    EXPECT_FALSE(fs::exists(m_dir / "SysColor.xml"));
  }
}

TEST_F(SysParamTest, OldColorAttributesBecomeTheColorFile) {
  // Category 45 stands between the other two, so it shows whether the values are assigned by id or
  // merely by position.
  param.categories = {1, 45, 2};
  param.fields = {1, 4};
  // The older format: seven values per item, no entry for category 45.
  WriteParams(
      "SymbolColor='14,11,12,13,14,15,16,17,21,22,23,24,25,26,27' "
      "FieldColor='14,-1,-1,-1,0,0,0,0,5,6,7,8,9,10,11'");
  ASSERT_TRUE(param.Reload());
  // The count 14 covers two items of seven values although there are three categories. Since 45
  // has no entry, the second group belongs to category 2. The converted file keeps all seven
  // values and says so with CCS='7'.
  EXPECT_EQ(Read("SysColor.xml"), std::string(kHeader) +
                                      "<SysColor version='1.0' CCS='7'>\n"
                                      "<SymbolColor>\n"
                                      "<SymbolItem ID='1' Value ='11,12,13,14,15,16,17' />\n"
                                      "<SymbolItem ID='2' Value ='21,22,23,24,25,26,27' />\n"
                                      "</SymbolColor>\n"
                                      "<FieldColor>\n"
                                      "<FieldItem ID='1' Value ='-1,-1,-1,0,0,0,0' />\n"
                                      "<FieldItem ID='4' Value ='5,6,7,8,9,10,11' />\n"
                                      "</FieldColor>\n"
                                      "</SysColor>");
  // Each item keeps its first three values; category 45 gets the defaults.
  const std::string symbols = "9,11,12,13,16777215,0,0,21,22,23";
  const std::string fields = "6,-1,-1,-1,5,6,7";
  EXPECT_EQ(param.GetSymbolColor(), symbols);
  EXPECT_EQ(param.GetFieldColor(), fields);

  // Now readable: the check has nothing to convert; a save writes three values per item.
  EXPECT_TRUE(param.LoadColors());
  ASSERT_TRUE(param.SaveAndNotify());
  // The old attributes are gone after a save, so from then on the colour file is the only source
  // of these lists.
  EXPECT_EQ(Read("SysParam.xml").find("SymbolColor"), std::string::npos);
  EXPECT_NE(Read("SysColor.xml").find("CCS='3'"), std::string::npos);
  CItemsParam back;
  // A list is built for the reader's own items. With the default categories 1 and 2 the second
  // object would produce six symbol values instead of nine.
  back.categories = param.categories;
  back.fields = param.fields;
  ASSERT_TRUE(back.LoadFromFolder(m_dir.string()));
  EXPECT_EQ(back.GetSymbolColor(), symbols);
  EXPECT_EQ(back.GetFieldColor(), fields);
}

TEST_F(SysParamTest, AnOldColorListThatCannotBeConvertedIsNotKeptInTheOlderFormat) {
  param.categories = {1, 2};
  param.fields = {1, 4};
  // A field value that is no number: the converted file gives no field list back.
  WriteParams(
      "SymbolColor='14,11,12,13,14,15,16,17,21,22,23,24,25,26,27' "
      "FieldColor='14,-1,-1,-1,0,0,0,0,5,6,7,8,9,1O0,11'");
  // The load as a whole succeeds even though one colour list cannot be converted.
  ASSERT_TRUE(param.Reload());
  // The two lists are converted independently, so the sound symbol list is taken: values 1 to 3 of
  // each group of seven.
  EXPECT_EQ(param.GetSymbolColor(), "6,11,12,13,21,22,23");
  // The field list ends up empty. Left as it was, its groups of seven would be misread by code
  // that counts three values per item.
  EXPECT_EQ(param.GetFieldColor(), "");
  // Nor a list the conversion cannot write at all.
  fs::remove(m_dir / "SysColor.xml");
  WriteParams("FieldColor='14'");
  EXPECT_FALSE(param.LoadColors());
  EXPECT_EQ(param.GetFieldColor(), "");
}

TEST_F(SysParamTest, CheckingTheColorsConvertsOnlyWhenTheFileIsMissing) {
  // No parameters file: nothing to check.
  EXPECT_FALSE(param.LoadColors());
  // The old attribute stays in the file through the next steps. If it were converted too early,
  // 1,2,3 would show up in place of 7,7,7.
  WriteParams("FieldColor='14,1,2,3,4,5,6,7,8,9,10,11,12,13,14'");
  // Readable colour file: nothing converted.
  WriteColors(3, "", "<FieldItem ID='1' Value ='7,7,7' />\n");
  EXPECT_TRUE(param.LoadColors());
  EXPECT_EQ(param.GetFieldColor(), "6,7,7,7,-1,-1,-1");
  // A list that does not fit: FALSE, nothing converted.
  WriteColors(3, "", "<FieldItem ID='1' Value ='7,7' />\n");
  EXPECT_FALSE(param.LoadColors());
  EXPECT_EQ(param.GetFieldColor(), "6,7,7,7,-1,-1,-1");
  // Missing: converted from the attribute.
  fs::remove(m_dir / "SysColor.xml");
  EXPECT_TRUE(param.LoadColors());
  // The 14 values are two groups of seven. Field 1 takes 1,2,3 and field 4 takes 8,9,10, the first
  // three of the second group.
  EXPECT_EQ(param.GetFieldColor(), "6,1,2,3,8,9,10");
  // An old field list without a single comma cannot be converted.
  fs::remove(m_dir / "SysColor.xml");
  WriteParams("FieldColor='14'");
  EXPECT_FALSE(param.LoadColors());
  EXPECT_FALSE(fs::exists(m_dir / "SysColor.xml"));
}

// ---- The pair of files ----

TEST_F(SysParamTest, ASaveCutShortBetweenTheFilesLoadsTheLastWholePair) {
  const std::string symbolsA = "6,1,1,1,2,2,2", fieldsA = "6,3,3,3,4,4,4";
  param.SetGridLineType(1);
  param.SetSymbolColor(symbolsA);
  param.SetFieldColor(fieldsA);
  ASSERT_TRUE(param.SaveAndNotify());
  // Equal marks are what makes the two files a pair; a load compares them before it takes the
  // colours.
  EXPECT_EQ(Mark("SysParam.xml"), Mark("SysColor.xml"));
  const std::string paramsA = Read("SysParam.xml");

  // Each later save stops after the colour file: its parameters file never comes. The second
  // cut must not take the first cut's colours for a whole pair.
  for (const char* symbols : {"6,7,7,7,8,8,8", "6,9,9,9,5,5,5"}) {
    param.SetGridLineType(2);
    param.SetSymbolColor(symbols);
    // By the second round the colour file on disk belongs to no parameters file. This save must
    // therefore leave SysColor.xml.prev as it is; copying the current file over it would lose the
    // colours that match the old parameters.
    ASSERT_TRUE(param.SaveAndNotify());
    // Putting the old bytes back leaves the disk as it would be if the save had stopped after
    // writing the colours: new colours beside old parameters.
    Write("SysParam.xml", paramsA);
    CItemsParam back;
    ASSERT_TRUE(back.LoadFromFolder(m_dir.string())) << symbols;
    EXPECT_EQ(back.GetGridLineType(), 1) << symbols;
    EXPECT_EQ(back.GetSymbolColor(), symbolsA) << symbols;
    EXPECT_EQ(back.GetFieldColor(), fieldsA) << symbols;
  }

  // Without the kept copy the colours of that save are still not taken: the defaults are.
  fs::remove(m_dir / "SysColor.xml.prev");
  CItemsParam back;
  // Colours without a partner do not fail the load. The parameters are taken, and each colour item
  // gets its default.
  ASSERT_TRUE(back.LoadFromFolder(m_dir.string()));
  EXPECT_EQ(back.GetGridLineType(), 1);
  EXPECT_EQ(back.GetSymbolColor(), "6,16777215,0,0,16777215,0,0");
  EXPECT_EQ(back.GetFieldColor(), "6,-1,-1,-1,-1,-1,-1");

  // The next whole save makes a pair again.
  back.SetSymbolColor(symbolsA);
  ASSERT_TRUE(back.SaveAndNotify());
  EXPECT_EQ(Mark("SysParam.xml"), Mark("SysColor.xml"));
  CItemsParam again;
  ASSERT_TRUE(again.LoadFromFolder(m_dir.string()));
  EXPECT_EQ(again.GetSymbolColor(), symbolsA);
}

TEST_F(SysParamTest, ASaveThatCannotWriteTheColoursKeepsTheColoursALoadTakes) {
  param.SetSymbolColor("6,1,1,1,2,2,2");
  ASSERT_TRUE(param.SaveAndNotify());
  const std::string mark = Mark("SysColor.xml");
  const std::string colors = Read("SysColor.xml");
  param.haveFields = false;  // no title manager yet: no colour file can be written
  param.SetSymbolColor("6,5,5,5,6,6,6");
  param.SetGridLineType(2);
  // The save reports success although the new symbol colours stay in memory only and do not reach
  // the disk.
  ASSERT_TRUE(param.SaveAndNotify());
  EXPECT_EQ(Read("SysColor.xml"), colors);
  // The new parameters file repeats the mark of the colour file that was left in place. A fresh
  // mark would match no colour file, and the next load would drop good colours.
  EXPECT_EQ(Mark("SysParam.xml"), mark);
  CItemsParam back;
  ASSERT_TRUE(back.LoadFromFolder(m_dir.string()));
  EXPECT_EQ(back.GetGridLineType(), 2);
  EXPECT_EQ(back.GetSymbolColor(), "6,1,1,1,2,2,2");

  // After a save cut short after its colour file, such a save does not make that file the pair.
  const std::string params = Read("SysParam.xml");
  param.haveFields = true;
  param.SetSymbolColor("6,7,7,7,7,7,7");
  ASSERT_TRUE(param.SaveAndNotify());
  // Now SysColor.xml holds 7,7,7 under a newer mark, while the parameters still match the colours
  // before it, which a load finds in the kept copy.
  Write("SysParam.xml", params);
  CItemsParam cut;
  ASSERT_TRUE(cut.LoadFromFolder(m_dir.string()));
  EXPECT_EQ(cut.GetSymbolColor(), "6,1,1,1,2,2,2");
  cut.haveFields = false;
  cut.SetGridLineType(3);
  // This save writes parameters only. Their mark has to stay that of the colours this object
  // loaded; taking the mark from the newer SysColor.xml would make the next load show 7,7,7.
  ASSERT_TRUE(cut.SaveAndNotify());
  CItemsParam later;
  ASSERT_TRUE(later.LoadFromFolder(m_dir.string()));
  EXPECT_EQ(later.GetGridLineType(), 3);
  EXPECT_EQ(later.GetSymbolColor(), "6,1,1,1,2,2,2");
}

TEST_F(SysParamTest, FilesWithoutAMarkPairAsBefore) {
  // Neither file has a Generation, and two absent marks count as a match, so the colours are
  // taken.
  WriteParams("GridLineType='1'");
  WriteColors(3, "<SymbolItem ID='1' Value ='1,2,3' />\n", "<FieldItem ID='4' Value ='4,5,6' />\n");
  ASSERT_TRUE(param.Reload());
  EXPECT_EQ(param.GetSymbolColor(), "6,1,2,3,16777215,0,0");
  EXPECT_EQ(param.GetFieldColor(), "6,-1,-1,-1,4,5,6");
  // The first save of such an installation, cut short after the colour file.
  const std::string oldParams = Read("SysParam.xml");
  param.SetSymbolColor("6,9,9,9,9,9,9");
  ASSERT_TRUE(param.SaveAndNotify());
  // The parameters without a mark now stand beside a colour file that has one, which is no pair.
  // The unmarked colours from before the save are the ones that fit.
  Write("SysParam.xml", oldParams);
  CItemsParam back;
  ASSERT_TRUE(back.LoadFromFolder(m_dir.string()));
  EXPECT_EQ(back.GetGridLineType(), 1);
  EXPECT_EQ(back.GetSymbolColor(), "6,1,2,3,16777215,0,0");
  EXPECT_EQ(back.GetFieldColor(), "6,-1,-1,-1,4,5,6");
}

// ---- Moving to another user folder ----

TEST_F(SysParamTest, RelocationReplacesEveryOccurrenceOfTheOldFolder) {
  const std::string oldFolder = (m_dir / "old").string();
  const std::string newFolder = (m_dir / "new").string();
  // Only the new folder exists on disk; the old one is just text inside the stored paths.
  fs::create_directories(m_dir / "new" / "Data");
  param.SetDataFolder(newFolder + "\\Data");
  param.SetCustomPage0(oldFolder + "\\Page\\A&B.qpg");
  param.SetCustomPage1(oldFolder + "\\Page\\二.qpg");
  ASSERT_TRUE(param.SaveAndNotify());
  // Blanks around a line go.
  const std::string path = (m_dir / "new" / "Data" / "SysParam.xml").string();
  std::string bytes;
  ASSERT_TRUE(win::ReadFileBytes(path, bytes));
  ASSERT_TRUE(win::WriteFileAtomic(path, "  " + bytes));
  // The file is made read-only, and the relocation must still be able to rewrite it.
  SetFileAttributes(path.c_str(), FILE_ATTRIBUTE_READONLY);

  param.RelocateUserFolder(oldFolder, newFolder);
  CItemsParam back;
  ASSERT_TRUE(back.LoadFromFolder(newFolder + "\\Data"));
  // The two paths stand on the same line of the file, so replacing only the first match in a line
  // would fail the second check. The '&' and the Chinese name also have to survive the rewriting.
  EXPECT_EQ(back.GetCustomPage0(), newFolder + "\\Page\\A&B.qpg");
  EXPECT_EQ(back.GetCustomPage1(), newFolder + "\\Page\\二.qpg");
  std::string after;
  ASSERT_TRUE(win::ReadFileBytes(path, after));
  // The two blanks put in front of the header are gone, so the file starts with the XML
  // declaration again.
  EXPECT_EQ(after.compare(0, sizeof kHeader - 1, kHeader), 0);
  EXPECT_EQ(after.back(), '\n');
}

TEST_F(SysParamTest, RelocationOfAMissingFileTellsTheUser) {
  win::CModalScript script;
  // An empty folder on either side ends the call without a message, even though no file was looked
  // for.
  param.RelocateUserFolder("", "x");
  param.RelocateUserFolder("x", "");
  EXPECT_TRUE(script.Requests().empty());

  // The box is raised inside the call, so its answer must be queued beforehand.
  script.Push(IDOK);
  const std::string newFolder = (m_dir / "nowhere").string();
  param.RelocateUserFolder("C:\\old", newFolder);
  ASSERT_EQ(script.Requests().size(), 1u);
  // The path is built from the new folder plus "\Data\SysParam.xml"; the folder set with
  // SetDataFolder plays no part.
  EXPECT_EQ(script.Requests()[0].text, newFolder + "\\Data\\SysParam.xml is not exist!");
  EXPECT_EQ(script.Requests()[0].caption, "File not exist!");
  // Only the button type is compared, so an icon flag may change without breaking the test.
  EXPECT_EQ(script.Requests()[0].flags & MB_TYPEMASK, MB_OK);
}

// ---- Registry ----

TEST_F(SysParamTest, UseMultiMarketIsARegistrySetting) {
  EXPECT_EQ(param.GetUseMultiMarket(), 0);  // no application key: nothing to read
  CWinApp app("qozRuvo");
  app.SetRegistryKey("QozSysParamTest");
  EXPECT_EQ(param.GetUseMultiMarket(), 0);
  // The setter writes straight to the registry, with no save of the parameters file needed.
  param.SetUseMultiMarket(1);
  EXPECT_EQ(param.GetUseMultiMarket(), 1);
  DWORD stored = 0;
  // The path is made of the registry key, the application name and the section, as the profile
  // functions of CWinApp lay it out.
  ASSERT_TRUE(win::RegReadDword(HKEY_CURRENT_USER, "Software\\QozSysParamTest\\qozRuvo\\Settings",
                                "UseMultiMarket", stored));
  EXPECT_EQ(stored, 1u);
  // The trading login reads it through the application's profile.
  EXPECT_EQ(app.GetProfileInt("Settings", "UseMultiMarket", 0), 1u);
  // Besides testing the way back, this leaves 0 in the registry, which the check before the first
  // set relies on in the next run.
  param.SetUseMultiMarket(0);
  EXPECT_EQ(param.GetUseMultiMarket(), 0);
}

}  // namespace
