// Quote cell colours: prices against the reference and limit prices, the built-in field rules,
// the user's field settings with their up/down swap, and the cell texts built on them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/DcTestUtil.h"
#include "qo/base/FontRef.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/StockMgrLink.h"
#include "support/NullStockMgrLink.h"
#include "qo/document/ColorScheme.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/quote/QuoteCellColor.h"
#include "qo/quote/QuoteCellText.h"
#include "qo/quote/SymbolLabel.h"
#include "qo/services/SysParam.h"
#include "qoStock/StockKey.h"
#include "qoTitle/QOTitleMgr.h"
#include "support/ResourceLibrary.h"
#include "support/TestMainFrameHost.h"
#include "support/UiTest.h"
#include "win/Path.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"
#include "win/Path.h"

namespace {

// The lowest int stands for a missing value: the colour rules answer it with the normal slot, and
// GetQuoteCellText hands it back for a key without a valid quote.
constexpr int kNoCellValue = -2147483648;
constexpr int kCellColorStyle = 0;

using CTestMainFrame = CTestMainFrameHost;

// The hub as the colour rules reach it: only its title library.
class CTitleLink : public CNullStockMgrLink {
 public:
  CQOTitleMgr* GetTitleMgr() const override { return &m_titles; }
  // Mutable because the const GetTitleMgr hands out a non-const pointer to it.
  mutable CQOTitleMgr m_titles;
};

// One link shared by the whole file. TitleFields reads the same title library that SetUp offers to
// the colour rules, so both see the fields in the same order.
CTitleLink g_titleLink;
IStockMgrLink* TitleLink() { return &g_titleLink; }
// Reads g_pStockMgr at each call, so it follows the global rather than a pointer taken earlier.
IStockMgrLink* ProgramLink() { return g_pStockMgr; }

// A resource library of its own whose colour set gives every slot the rules pick a colour of
// its own (the installed sets share some, e.g. the up and limit-up text).
class CCellColorResources {
 public:
  CCellColorResources() : m_name("qoCellColorRes" + std::to_string(::getpid())) {
    m_folder = std::filesystem::path(win::GetModuleFolder()) / m_name;
    std::filesystem::create_directories(m_folder / "xml");
    std::ofstream(m_folder / "strings.txt") << "";
    std::string xml = "<Result><Colorset style='0'>";
    // Red and green hold the low and high part of the slot number, so no two slots get the same
    // colour: slot 348 becomes R 92, G 1, B 7, and slot 92 would have G 0.
    for (int slot : kCellSlots)
      xml += "<color ID='" + std::to_string(slot) + "' R='" + std::to_string(slot % 256) + "' G='" +
             std::to_string(slot / 256) + "' B='7'/>";
    xml += "</Colorset></Result>";
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // Load runs.
    std::ofstream(m_folder / "xml" / (std::to_string(COLORSET_RESOURCE_ID) + ".xml")) << xml;
  }
  // The library is released before its folder is removed. The error_code overload keeps a failed
  // removal from throwing out of the destructor.
  ~CCellColorResources() {
    if (m_module) FreeLibrary(m_module);
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
  }
  // Null on failure, which SetUp checks. Call it once per object, as the destructor frees the
  // library once.
  HMODULE Load() {
    m_module = LoadLibrary((m_name + ".dll").c_str());
    return m_module;
  }
  // A slot that a test expects has to be listed here: only these get a colour in the XML, and only
  // these are compared with each other in SetUp.
  static constexpr int kCellSlots[] = {21, 25, 28, 29, 31, 33, 60, 67, 347, 348};

 private:
  std::string m_name;
  std::filesystem::path m_folder;
  HMODULE m_module = nullptr;
};

// Every test starts from a scheme without field settings, a main frame outside display mode 2, a
// key with known prices and the title link in place. Tests change these freely, since the fixture
// is built anew for each one.
class QuoteCellColorTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    HMODULE own = m_cellColors.Load();
    ASSERT_NE(own, nullptr);
    // Has to come before LoadColorSets, which then reads the XML written by m_cellColors. The sets
    // are loaded through a temporary scheme and picked up by m_scheme when it selects its style.
    AfxSetResourceHandle(own);
    ASSERT_TRUE(CColorScheme().LoadColorSets(COLORSET_RESOURCE_ID));
    m_scheme.SelectStyle(kCellColorStyle);
    m_scheme.SetFieldColorList({});
    const std::vector<int> slots(std::begin(CCellColorResources::kCellSlots),
                                 std::end(CCellColorResources::kCellSlots));
    // Compares every pair before a test body runs. If two slots shared a colour, an expectation
    // could pass with the wrong slot.
    for (size_t i = 0; i < slots.size(); ++i)
      for (size_t j = i + 1; j < slots.size(); ++j)
        ASSERT_NE(Slot(slots[i]), Slot(slots[j])) << slots[i] << " " << slots[j];
    m_frame = new CTestMainFrame;
    ASSERT_TRUE(m_frame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW));
    // Reference 1000, limits 1100 and 900, last 1050.
    m_key = std::make_unique<CStockKey>("2330.TW", 1, 0);
    m_key->SetField(6, 1000);
    m_key->SetField(10, 1100);
    m_key->SetField(11, 900);
    m_key->SetField(48, 1050);
    // Colour settings are located through the title library, so the link has to be in place before
    // a test looks one up.
    SetStockMgrLinkSource(&TitleLink);
  }
  void TearDown() override {
    SetStockMgrLinkSource(&ProgramLink);
    // SetUp may have stopped at a failed assertion, with no frame or no window yet.
    if (m_frame && m_frame->GetSafeHwnd()) m_frame->DestroyWindow();
    // The installed colours back for the tests after this one.
    m_resources.Unload();
    // Loaded again so that the colour sets are read from the installed library and not from the
    // one SetUp made current.
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    EXPECT_TRUE(CColorScheme().LoadColorSets(COLORSET_RESOURCE_ID));
    m_resources.Unload();
  }
  // Expected colours are written as slots: 21 is normal, 28 up, 29 down, 347 and 348 the limit up
  // and limit down texts, 67 a negative text, 31 the limit background and 60 the change mark.
  COLORREF Slot(int n) const { return m_scheme.GetColor(n); }
  // Field settings of style 0: every field -1 but the ones given.
  void SetFieldSettings(const std::vector<std::pair<int, int>>& settings) {
    // Each field takes three values in the list, the first being that of style 0. For the second
    // title field, at index 1, the value goes to index 3. An unknown field fails the test and
    // leaves the scheme as it was.
    const std::vector<int> fields = TitleFields();
    std::vector<UINT> list(fields.size() * 3, static_cast<UINT>(-1));
    for (const auto& [field, value] : settings) {
      const auto it = std::find(fields.begin(), fields.end(), field);
      ASSERT_NE(it, fields.end()) << field;
      list[static_cast<size_t>(it - fields.begin()) * 3] = static_cast<UINT>(value);
    }
    m_scheme.SetFieldColorList(list);
  }
  // The title library's fields in table order.
  static std::vector<int> TitleFields() {
    // Joins the groups in the order the library names them. A field's place in this list decides
    // where its settings lie, so sorting it or dropping entries would move settings to other
    // fields.
    std::vector<int> ids;
    for (const std::string& group : g_titleLink.m_titles.GetFieldGroupNames()) {
      std::vector<int> fields;
      g_titleLink.m_titles.GetFieldGroupContent(group, fields);
      ids.insert(ids.end(), fields.begin(), fields.end());
    }
    return ids;
  }
  size_t FieldCount() { return TitleFields().size(); }

  CResourceLibrary m_resources;
  CCellColorResources m_cellColors;
  CColorScheme m_scheme;
  CTestMainFrame* m_frame = nullptr;  // deletes itself with its window
  std::unique_ptr<CStockKey> m_key;
};

TEST_F(QuoteCellColorTest, PricesAgainstReferenceAndLimits) {
  struct Case {
    const char* what;
    int price;
    int field;
    BOOL limit;
    BOOL same;
    BOOL follow;
    BOOL mode2;
    int slot;
  };
  // With mode 2 and the limit flag the last price, 1050, decides: 950 in field 49 still comes out
  // as up, while fields 10 and 11 keep the limit colours. Following also turns 1100 into plain up,
  // unless the value is flagged as its own. That flag without following does the reverse and
  // reduces 900 at the limit down to plain down.
  const std::vector<Case> cases = {
      {"above the reference", 1050, 48, TRUE, 0, 0, FALSE, 28},
      {"below the reference", 950, 48, TRUE, 0, 0, FALSE, 29},
      {"at the reference", 1000, 48, TRUE, 0, 0, FALSE, 21},
      {"no price", kNoCellValue, 48, TRUE, 0, 0, FALSE, 21},
      {"at the limit up", 1100, 48, TRUE, 0, 0, FALSE, 347},
      {"at the limit down", 900, 48, TRUE, 0, 0, FALSE, 348},
      {"limit up without the limit flag", 1100, 49, FALSE, 0, 0, FALSE, 347},
      {"display mode 2: the last price decides", 1100, 48, TRUE, 0, 0, TRUE, 28},
      {"display mode 2: a low price follows the last", 950, 49, TRUE, 0, 0, TRUE, 28},
      {"display mode 2: the limit up cell", 1100, 10, TRUE, 0, 0, TRUE, 347},
      {"display mode 2: the limit down cell", 900, 11, TRUE, 0, 0, TRUE, 348},
      {"display mode 2 without the limit flag", 1100, 48, FALSE, 0, 0, TRUE, 347},
      {"following at the limit up", 1100, 52, TRUE, 0, 1, FALSE, 28},
      {"following its own value at the limit up", 1100, 52, TRUE, 1, 1, FALSE, 347},
      {"the same value at the limit down", 900, 48, TRUE, 1, 0, FALSE, 29},
  };
  for (const Case& c : cases) {
    m_frame->m_bMode2 = c.mode2;
    EXPECT_EQ(
        GetPriceColor(m_frame, &m_scheme, m_key.get(), c.price, c.field, c.limit, c.same, c.follow),
        Slot(c.slot))
        << c.what;
    // GetPriceColorSlot has no follow argument, so the following cases are left to GetPriceColor.
    // A price of 0 gets its own check below.
    if (!c.follow && c.price > 0) {
      EXPECT_EQ(GetPriceColorSlot(m_frame, &m_scheme, m_key.get(), c.price, c.field, c.limit,
                                  c.same, nullptr),
                c.slot)
          << c.what;
    }
  }
  // Set outright, so the checks below don't depend on which case stands last in the table.
  m_frame->m_bMode2 = FALSE;
  // Zero counts as no price. Compared with the reference of 1000 it would otherwise be down, slot
  // 29.
  EXPECT_EQ(GetPriceColorSlot(m_frame, &m_scheme, m_key.get(), 0, 48, TRUE, 0, nullptr), 21);
  // No reference: normal.
  CStockKey bare("X", 1, 0);
  bare.SetField(48, 1050);
  EXPECT_EQ(GetPriceColor(m_frame, &m_scheme, &bare, 1050, 48, TRUE, 0, 0), Slot(21));
  // A window without a main frame: normal.
  CRecordingWnd alone;
  ASSERT_TRUE(alone.CreateEx(0, nullptr, "alone", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  // The same price, field and key give slot 28 through m_frame, so the window alone makes the
  // difference.
  EXPECT_EQ(GetPriceColor(&alone, &m_scheme, m_key.get(), 1050, 48, TRUE, 0, 0), Slot(21));
  alone.DestroyWindow();
}

TEST_F(QuoteCellColorTest, ExpandMarkShowsOutsideDisplayMode2) {
  std::string mark;
  GetExpandMark(mark, m_frame);
  EXPECT_EQ(mark, ">>");
  m_frame->m_bMode2 = TRUE;
  // mark still holds ">>" here, so the function has to clear it and not just leave it alone.
  GetExpandMark(mark, m_frame);
  EXPECT_EQ(mark, "");
}

TEST_F(QuoteCellColorTest, SwappedSettingTurnsUpAndLimitColours) {
  // Field 49 keeps the built-in rule and serves as the control: 1050 is down in the swapped field
  // 48 but still up in 49.
  SetFieldSettings({{48, FIELD_COLOR_FOLLOW_SWAP}, {78, FIELD_COLOR_FOLLOW_SWAP}});
  EXPECT_EQ(GetFieldColorSetting(48, &m_scheme), FIELD_COLOR_FOLLOW_SWAP);
  EXPECT_EQ(GetFieldColorSetting(49, &m_scheme), FIELD_COLOR_RULE);
  // The swap covers limits as well as directions: 1100 is the limit up, yet it takes the limit
  // down slot.
  EXPECT_EQ(GetPriceColor(m_frame, &m_scheme, m_key.get(), 1100, 48, TRUE, 0, 0), Slot(348));
  EXPECT_EQ(GetPriceColor(m_frame, &m_scheme, m_key.get(), 1050, 48, TRUE, 0, 0), Slot(29));
  EXPECT_EQ(GetPriceColor(m_frame, &m_scheme, m_key.get(), 1050, 49, TRUE, 0, 0), Slot(28));
  qo_test::MemDc m(4, 4);
  EXPECT_EQ(GetFieldTextColor(m_frame, &m.dc, &m_scheme, m_key.get(), 78, 1, "+1", TRUE), Slot(29));
  EXPECT_EQ(GetFieldTextColor(m_frame, &m.dc, &m_scheme, m_key.get(), 78, -1, "-1", TRUE),
            Slot(28));
}

TEST_F(QuoteCellColorTest, BuiltInRuleOfEachField) {
  // These feed the fields that take their colour from another one. Their cases pass 0 or 7 as the
  // value, so the direction has to come from the key: 50 in field 865 makes 229 up, 49 in field
  // 871 makes 849 down.
  m_key->SetField(865, 50);
  m_key->SetField(871, 49);
  m_key->SetField(473, 2);
  m_key->SetField(53, 1);
  m_key->SetField(863, -3);
  m_key->SetField(78, 5);
  CStockKey option("TXO.TF", 6, 0);
  CStockKey future("TXF.TF", 2, 0);
  // 990 in field 82 lies below the last price of 1000, which colours field 51 of a future as up.
  // For a stock the same field goes by field 53 instead.
  future.SetField(82, 990);
  future.SetField(48, 1000);
  CStockKey type10("X", 10, 0);
  struct Case {
    const char* what;
    const CStockKey* key;
    int field;
    int value;
    const char* text;
    int slot;
  };
  // Field 130 goes by its text: -15 is slot 67 when shown as "-1.5" but normal when shown as "--".
  // Fields 15 and 14 have a fixed direction, so the positive value 3 is up in one and down in the
  // other.
  const std::vector<Case> cases = {
      {"change 0", m_key.get(), 78, 0, "0", 21},
      {"change up", m_key.get(), 78, 1, "+1", 28},
      {"change down", m_key.get(), 78, -1, "-1", 29},
      {"change missing", m_key.get(), 78, kNoCellValue, "--", 21},
      {"always up", m_key.get(), 15, 3, "3", 28},
      {"always down", m_key.get(), 14, 3, "3", 29},
      {"price above the reference", m_key.get(), 49, 1020, "1020", 28},
      {"price at the limit up", m_key.get(), 48, 1100, "1100", 347},
      {"price missing", m_key.get(), 48, kNoCellValue, "--", 21},
      {"negative text", m_key.get(), 130, -15, "-1.5", 67},
      {"negative text shown as dashes", m_key.get(), 130, -15, "--", 21},
      {"positive text", m_key.get(), 130, 15, "1.5", 21},
      {"market price of an option", &option, 17, 999999999, "", 21},
      {"market price of field 226", m_key.get(), 226, 999999999, "", 21},
      {"117 up", m_key.get(), 117, 5, "5", 28},
      {"118 down", m_key.get(), 118, 5, "5", 29},
      {"117 of 0", m_key.get(), 117, 0, "0", 21},
      {"117 of type 10", &type10, 117, 5, "5", 21},
      {"229 from field 865", m_key.get(), 229, 0, "", 28},
      {"849 from field 871", m_key.get(), 849, 0, "", 29},
      {"469 from field 473", m_key.get(), 469, 0, "", 28},
      {"51 of a stock from field 53", m_key.get(), 51, 7, "7", 29},
      {"51 of a future: bid below last", &future, 51, 7, "7", 28},
      {"103 above the reference", m_key.get(), 103, 1050, "", 28},
      {"864 from field 863", m_key.get(), 864, 0, "", 29},
      {"79 from the change", m_key.get(), 79, 0, "", 28},
      {"plain field", m_key.get(), 52, 5, "5", 21},
  };
  // The rules need a real DC. Without one even field 15, up in the table above, comes out normal.
  qo_test::MemDc m(4, 4);
  for (const Case& c : cases)
    EXPECT_EQ(GetFieldTextColor(m_frame, &m.dc, &m_scheme, c.key, c.field, c.value, c.text, TRUE),
              Slot(c.slot))
        << c.what;
  // Without a DC, scheme or key no rule applies.
  EXPECT_EQ(GetFieldTextColor(m_frame, nullptr, &m_scheme, m_key.get(), 15, 1, "1", TRUE),
            Slot(21));
}

TEST_F(QuoteCellColorTest, CellColourFollowsTheSettings) {
  // As a setting this is the positive number 1 + 2 * 256 + 3 * 65536 = 197121, so it can't be
  // mistaken for the negative codes that select a rule.
  const COLORREF fixed = RGB(1, 2, 3);
  SetFieldSettings(
      {{52, FIELD_COLOR_FOLLOW}, {13, static_cast<int>(fixed)}, {2, FIELD_COLOR_FOLLOW}});
  qo_test::MemDc m(4, 4);
  // The flag is passed by pointer and decides whether the setting counts: with 0 the fixed colour
  // of field 13 is ignored and the cell is normal.
  const int use = 1;
  const int noUse = 0;
  EXPECT_EQ(GetCellColor(m_frame, &m.dc, &m_scheme, m_key.get(), 13, 5, &use, "5"), fixed);
  EXPECT_EQ(GetCellColor(m_frame, &m.dc, &m_scheme, m_key.get(), 13, 5, &noUse, "5"), Slot(21));
  // Like the last price (1050 above the reference).
  EXPECT_EQ(GetCellColor(m_frame, &m.dc, &m_scheme, m_key.get(), 52, 5, &use, "5"), Slot(28));
  // Field 2 has the same follow setting as field 52 but stays normal, so the setting alone doesn't
  // give a cell the last price's colour.
  EXPECT_EQ(GetCellColor(m_frame, &m.dc, &m_scheme, m_key.get(), 2, 0, &use, "n"), Slot(21));
  COLORREF sign = 0;
  EXPECT_TRUE(GetSignColor(&m_scheme, 38, -5, &sign));
  EXPECT_EQ(sign, Slot(29));
  // FALSE doesn't mean a missing value: field 154 without a value still returns TRUE and gives the
  // normal colour.
  EXPECT_FALSE(GetSignColor(&m_scheme, 39, 5, &sign));
  EXPECT_TRUE(GetSignColor(&m_scheme, 154, kNoCellValue, &sign));
  EXPECT_EQ(sign, Slot(21));
}

TEST_F(QuoteCellColorTest, SettingListOfTheWrongLengthIsCleared) {
  // Three values can't match a list of three per title field. Such a list is dropped as a whole
  // and not applied to the first field, and each field falls back to its built-in rule.
  m_scheme.SetFieldColorList({1, 2, 3});
  EXPECT_EQ(GetFieldColorSetting(48, &m_scheme), FIELD_COLOR_RULE);
  EXPECT_TRUE(m_scheme.GetFieldColorList().empty());
  SetFieldSettings({{48, FIELD_COLOR_FOLLOW}});
  EXPECT_EQ(GetFieldColorSetting(48, &m_scheme), FIELD_COLOR_FOLLOW);
  // Ids that are no title field also answer with the built-in rule. They must leave the list
  // alone, which the length check at the end confirms.
  EXPECT_EQ(GetFieldColorSetting(0, &m_scheme), FIELD_COLOR_RULE);
  EXPECT_EQ(GetFieldColorSetting(999, &m_scheme), FIELD_COLOR_RULE);
  EXPECT_EQ(m_scheme.GetFieldColorList().size(), FieldCount() * 3);
}

TEST_F(QuoteCellColorTest, SettingsSavedInTheParametersReachTheCells) {
  // The parameters keep the list as its value count, then the values.
  const std::vector<int> fields = TitleFields();
  const auto it = std::find(fields.begin(), fields.end(), 48);
  ASSERT_NE(it, fields.end());
  // With only two fields, the second being 48, the text would be "6,-1,-1,-1,-2,-1,-1". The -2 is
  // read back as the follow setting, -1 as the built-in rule.
  std::string text = std::to_string(fields.size() * 3);
  for (size_t i = 0; i < fields.size() * 3; ++i)
    text += i == static_cast<size_t>(it - fields.begin()) * 3 ? ",-2" : ",-1";
  GetSysParam()->SetFieldColor(text);
  // Storing the text only changes the parameters; this call carries it into the scheme.
  m_scheme.LoadColorList();
  EXPECT_EQ(GetFieldColorSetting(48, &m_scheme), FIELD_COLOR_FOLLOW);
  EXPECT_EQ(GetSysParam()->GetFieldColor(), text);
  EXPECT_EQ(m_scheme.GetFieldColorList().size(), fields.size() * 3);
  // The parameters aren't part of the fixture, so the list is emptied here to keep it out of later
  // tests.
  GetSysParam()->SetFieldColor("");
  m_scheme.LoadColorList();
}

TEST_F(QuoteCellColorTest, CellTextsAndTheirColours) {
  // Needed for real texts: without a valid quote the cells show dashes, as the idle key below
  // does.
  m_key->SetQuoteValid(true);
  m_key->SetField(78, -20);
  m_key->SetField(52, 5);
  struct Case {
    int field;
    const char* text;
    int slot;
  };
  // Stored prices are in hundredths for this key: 1050 prints as "10.50" and a change of -20 as
  // "-0.20".
  const std::vector<Case> cases = {
      {48, "10.50", 28},
      {78, "-0.20", 29},
      {121, "", 21},
  };
  qo_test::MemDc m(4, 4);
  for (const Case& c : cases) {
    std::string text;
    COLORREF color = 0;
    int value = 0;
    GetQuoteCellText(m_frame, &m.dc, 60, m_key.get(), nullptr, nullptr, &m_scheme, c.field, 0,
                     nullptr, &text, &color, &value, FALSE);
    EXPECT_EQ(text, c.text) << c.field;
    EXPECT_EQ(color, Slot(c.slot)) << c.field;
  }
  // A key without a valid quote shows dashes.
  CStockKey idle("X", 1, 0);
  std::string text;
  int value = 0;
  // The colour pointer may be null when a caller wants just the text and the value.
  GetQuoteCellText(m_frame, &m.dc, 60, &idle, nullptr, nullptr, &m_scheme, 48, 0, nullptr, &text,
                   nullptr, &value, FALSE);
  EXPECT_EQ(text, "--");
  EXPECT_EQ(value, kNoCellValue);

  // Array texts: trailing blanks trimmed, extensions cut on request, indexes checked.
  const std::vector<std::string> items = {"2330.TW  ", ".hidden", "name"};
  // A marker that shows whether the function wrote to its output.
  std::string out = "keep";
  GetArrayText(&out, items, 0, FALSE);
  EXPECT_EQ(out, "2330.TW");
  GetArrayText(&out, items, 0, TRUE);
  EXPECT_EQ(out, "2330");
  // The dot is the first character, so cutting the extension leaves nothing.
  GetArrayText(&out, items, 1, TRUE);
  EXPECT_EQ(out, "");
  out = "keep";
  // Index 3 is one past the last item. This and -1 leave the output untouched instead of clearing
  // it.
  GetArrayText(&out, items, 3, FALSE);
  GetArrayText(&out, items, -1, FALSE);
  EXPECT_EQ(out, "keep");
}

TEST_F(QuoteCellColorTest, LargeValuesWithUnits) {
  struct Case {
    double value;
    int kind;
    BOOL two;
    std::string text;
  };
  // The divisor follows the size of the value: 123456 is divided by a thousand, 2.5e10 by 1e10 and
  // 3e12 by 1e12. The kind picks the unit: letters for 2, a loaded string for 1 on the two larger
  // steps, none for 0. The flag asks for two decimals.
  const std::vector<Case> cases = {
      {123456, 1, FALSE, "123K"},
      {2.5e10, 2, TRUE, "2.50HM"},
      {3e12, 2, FALSE, "3MM"},
      {3e12, 1, TRUE, "3.00" + win::LoadStringText(41115)},
      {-2e10, 1, FALSE, "-2" + win::LoadStringText(41062)},
      {5e10, 0, FALSE, "5"},
  };
  for (const Case& c : cases) {
    std::string text;
    FormatLargeValueWithUnit(&c.value, &text, c.kind, c.two);
    EXPECT_EQ(text, c.text) << c.value;
  }
}

TEST_F(QuoteCellColorTest, PaintedCellsCarryTheirMarksAndColours) {
  m_key->SetQuoteValid(true);
  m_key->SetField(78, 20);
  m_key->SetField(48, 1100);  // at the limit up
  LOGFONT lf{};
  // A negative height asks for the character height and not the cell height.
  lf.lfHeight = -12;
  CFontRef font(::CreateFontIndirect(&lf));
  qo_test::TestFont testFont;
  CQuoteCellOwner owner;
  owner.bUpDownMarks = TRUE;

  // A rising change: an up triangle left of the number, the text right-aligned in the up colour.
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 200, 40));
  PaintQuoteCell(m_frame, &dc, CRect(0, 0, 120, 20), m_key.get(), nullptr, &font, &m_scheme, 78, 0,
                 nullptr, owner, FALSE, FALSE);
  auto texts = rec.Find("DrawText");
  // An assertion and not an expectation, because the next lines index the first element.
  ASSERT_EQ(texts.size(), 1u) << rec.Dump();
  EXPECT_EQ(texts[0].text, "0.20");
  EXPECT_EQ(texts[0].colour, Slot(28));
  EXPECT_TRUE(texts[0].flags & DT_RIGHT);
  auto tri = rec.Find("Polygon");
  ASSERT_EQ(tri.size(), 1u);
  EXPECT_EQ(tri[0].colour, Slot(28));
  // y grows downwards, so the smaller value is the higher point.
  EXPECT_LT(tri[0].pts[0].y, tri[0].pts[1].y) << "apex on top";

  // A price at the limit up: drawn on the opaque limit background; a change marks the number.
  rec.Clear();
  PaintQuoteCell(m_frame, &dc, CRect(0, 0, 120, 20), m_key.get(), nullptr, &font, &m_scheme, 48, 0,
                 nullptr, owner, TRUE, FALSE);
  texts = rec.Find("DrawText");
  ASSERT_EQ(texts.size(), 1u) << rec.Dump();
  EXPECT_EQ(texts[0].colour, Slot(347));
  EXPECT_EQ(texts[0].bkMode, OPAQUE);
  EXPECT_EQ(texts[0].colour2, Slot(31));
  auto box = rec.Find("FrameRect");
  ASSERT_EQ(box.size(), 1u);
  EXPECT_EQ(box[0].colour, Slot(60));
  // The cell ends at 120, so the mark stops two pixels short of its right edge.
  EXPECT_EQ(box[0].rc.right, 118);
  // The DC is left as it was found.
  EXPECT_EQ(dc.GetBkMode(), OPAQUE);
}

}  // namespace
