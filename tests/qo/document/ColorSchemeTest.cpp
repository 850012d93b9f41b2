// The colour table: the built-in styles of resource 141, style selection and override, the user's
// colour lists, symbol categories and the colour-picker palettes.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "qo/document/ColorScheme.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/services/SysParam.h"
#include "feed/DBData.h"
#include "qoStock/StockKey.h"
#include "win/Module.h"
#include "win/Path.h"

namespace fs = std::filesystem;

namespace {

using StyleColors = std::array<std::array<COLORREF, COLOR_SLOT_COUNT>, COLOR_STYLE_COUNT>;

// A resource library of the test's own in the module folder, current while it lives.
class CTestLibrary {
 public:
  // xml141 empty: the library has no XML resources at all.
  explicit CTestLibrary(const std::string& xml141) {
    static int serial = 0;
    m_name = "qoColorTest" + std::to_string(::getpid()) + "_" + std::to_string(++serial);
    m_folder = fs::path(win::GetModuleFolder()) / m_name;
    fs::create_directories(m_folder);
    std::ofstream(m_folder / "strings.txt") << "1\tcolour test\n";
    if (!xml141.empty()) {
      fs::create_directories(m_folder / "xml");
      std::ofstream(m_folder / "xml" / "141.xml", std::ios::binary) << xml141;
    }
    m_previous = AfxGetResourceHandle();
    m_module = LoadLibrary((m_name + ".dll").c_str());
    AfxSetResourceHandle(m_module);
  }
  ~CTestLibrary() {
    AfxSetResourceHandle(m_previous);
    FreeLibrary(m_module);
    std::error_code ec;
    fs::remove_all(m_folder, ec);
  }
  HMODULE Module() const { return m_module; }

 private:
  std::string m_name;
  fs::path m_folder;
  HINSTANCE m_previous = nullptr;
  HMODULE m_module = nullptr;
};

// The hub's symbol table, as far as the category lookup needs it.
class CCategoryStockMgr : public CStockMgr {
 public:
  BOOL LookUpSymbolValue(int nKind, const std::string& symbol, const std::string& extra,
                         long& nValue) override {
    kinds.push_back(nKind);
    auto it = categories.find(symbol);
    if (it == categories.end()) return FALSE;
    nValue = it->second;
    return TRUE;
  }
  std::map<std::string, long> categories;
  std::vector<int> kinds;
};

class ColorSchemeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_previous = AfxGetResourceHandle();
    m_library = LoadLibrary("qoVersion.dll");
    ASSERT_NE(m_library, nullptr);
    AfxSetResourceHandle(m_library);
    // The built-in table is process-wide: every test starts from the shipped styles.
    ASSERT_TRUE(CColorScheme().LoadColorSets(COLORSET_RESOURCE_ID));
    GetSysParam()->SetFieldColor("");
    GetSysParam()->SetSymbolColor("");
  }
  void TearDown() override {
    AfxSetResourceHandle(m_previous);
    FreeLibrary(m_library);
    GetSysParam()->SetFieldColor("");
    GetSysParam()->SetSymbolColor("");
  }

  static std::string ResourcePath() { return win::GetModuleFolder() + "/qoVersion/xml/141.xml"; }

  static StyleColors Selected() {
    StyleColors out{};
    for (int style = 0; style < COLOR_STYLE_COUNT; ++style) {
      CColorScheme scheme;
      scheme.SelectStyle(style);
      for (int slot = 0; slot < COLOR_SLOT_COUNT; ++slot) out[style][slot] = scheme.GetColor(slot);
    }
    return out;
  }

  HINSTANCE m_previous = nullptr;
  HMODULE m_library = nullptr;
};

TEST_F(ColorSchemeTest, NewSchemeReadsZeroUntilAStyleIsSelected) {
  CColorScheme scheme;
  for (int slot = 0; slot < COLOR_SLOT_COUNT; ++slot) ASSERT_EQ(scheme.GetColor(slot), 0u) << slot;
  std::string sheet = "x", web = "x";
  scheme.GetStyleSheet(sheet);
  scheme.GetWebStyleSheet(web);
  EXPECT_EQ(sheet, "");
  EXPECT_EQ(web, "");
  EXPECT_EQ(scheme.GetStyle(), 0);
  EXPECT_EQ(scheme.GetOverrideStyle(), 0);
  EXPECT_EQ(scheme.IsOverridden(), 0);
  EXPECT_TRUE(scheme.GetFieldColorList().empty());
  EXPECT_TRUE(scheme.GetSymbolColorList().empty());
  EXPECT_EQ(GetSchemeColor(nullptr, 20), 0u);
}

// Every style of the shipped resource sets every slot but the two text IDs, and the scheme
// reads back exactly what the file says.
TEST_F(ColorSchemeTest, ShippedStylesLoadSlotForSlot) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(ResourcePath().c_str())) << ResourcePath();
  StyleColors expected{};
  std::array<std::string, COLOR_STYLE_COUNT> sheets, webSheets;
  std::array<int, COLOR_STYLE_COUNT> seen{};
  for (pugi::xml_node set : doc.child("Result").children("Colorset")) {
    int style = set.attribute("style").as_int(-1);
    ASSERT_TRUE(style >= 0 && style < COLOR_STYLE_COUNT);
    ++seen[style];
    std::vector<int> count(COLOR_SLOT_COUNT, 0);
    for (pugi::xml_node color : set.children("color")) {
      int id = color.attribute("ID").as_int(-1);
      ASSERT_TRUE(id >= 0 && id < COLOR_SLOT_COUNT);
      ++count[id];
      if (id == COLOR_ID_STYLE_SHEET) {
        sheets[style] = color.child("BlockData").text().get();
      } else if (id == COLOR_ID_WEB_STYLE_SHEET) {
        webSheets[style] = color.child("BlockData").text().get();
      } else {
        int r = color.attribute("R").as_int(-1), g = color.attribute("G").as_int(-1),
            b = color.attribute("B").as_int(-1);
        ASSERT_TRUE(r >= 0 && r < 256 && g >= 0 && g < 256 && b >= 0 && b < 256) << id;
        expected[style][id] = RGB(r, g, b);
      }
    }
    for (int id = 0; id < COLOR_SLOT_COUNT; ++id) ASSERT_EQ(count[id], 1) << style << "/" << id;
  }
  EXPECT_EQ(seen, (std::array<int, COLOR_STYLE_COUNT>{1, 1, 1}));

  StyleColors loaded = Selected();
  for (int style = 0; style < COLOR_STYLE_COUNT; ++style) {
    for (int slot = 0; slot < COLOR_SLOT_COUNT; ++slot)
      ASSERT_EQ(loaded[style][slot], expected[style][slot]) << style << "/" << slot;
    CColorScheme scheme;
    scheme.SelectStyle(style);
    std::string sheet, web;
    scheme.GetStyleSheet(sheet);
    scheme.GetWebStyleSheet(web);
    EXPECT_EQ(sheet, sheets[style]);
    EXPECT_EQ(web, webSheets[style]);
    for (const char* token : {"[FONTSIZE_SMALL]", "[FONTSIZE_NORMAL]", "[FONTSIZE_LARGE]",
                              "[FONTSIZE_XSMALL]", "[FONTSIZE_XXSMALL]", "[FONTSIZE_XXXSMALL]"})
      EXPECT_NE(sheet.find(token), std::string::npos) << style << " " << token;
    EXPECT_NE(web.find("body{"), std::string::npos);
    // The text IDs are no colours.
    EXPECT_EQ(scheme.GetColor(COLOR_ID_STYLE_SHEET), 0u);
    EXPECT_EQ(scheme.GetColor(COLOR_ID_WEB_STYLE_SHEET), 0u);
    EXPECT_NE(scheme.GetColor(20), scheme.GetColor(21)) << "text must show on the background";
    EXPECT_NE(scheme.GetColor(28), scheme.GetColor(29)) << "rise and fall must differ";
  }
  // The dark style is the classic black background, the light one white.
  EXPECT_EQ(loaded[0][20], RGB(0, 0, 0));
  EXPECT_EQ(loaded[1][20], RGB(255, 255, 255));
  EXPECT_NE(loaded[2][20], loaded[0][20]);
  EXPECT_NE(loaded[2][20], loaded[1][20]);

  // The region variant ships the same styles.
  std::ifstream tw(ResourcePath(), std::ios::binary),
      cn(win::GetModuleFolder() + "/qoVersionTWCN/xml/141.xml", std::ios::binary);
  std::string twText((std::istreambuf_iterator<char>(tw)), {});
  std::string cnText((std::istreambuf_iterator<char>(cn)), {});
  EXPECT_EQ(twText, cnText);
}

TEST_F(ColorSchemeTest, SlotRangeAndSelectStyleFallBack) {
  StyleColors loaded = Selected();
  CColorScheme scheme;
  EXPECT_TRUE(scheme.SelectStyle(1));
  EXPECT_EQ(scheme.GetColor(612), loaded[1][612]);
  EXPECT_NE(scheme.GetColor(612), 0u);
  for (int slot : {-1, 613, 100000, INT32_MIN}) {
    EXPECT_EQ(scheme.GetColor(slot), 0u) << slot;
    EXPECT_EQ(scheme.GetColorChecked(slot, 7), 0u) << slot;
  }
  EXPECT_EQ(scheme.GetColorChecked(21, 7), loaded[1][21]);

  for (int style : {3, -1, 99}) {
    CColorScheme other;
    other.SetStyle(1);
    EXPECT_TRUE(other.SelectStyle(style));
    EXPECT_EQ(other.GetColor(20), loaded[0][20]) << style;
    EXPECT_EQ(other.GetColor(28), loaded[0][28]) << style;
    // Selecting copies colours only; the stored style is the owner's.
    EXPECT_EQ(other.GetStyle(), 1) << style;
  }
}

// The user's rise and fall pair takes the up and down slots and outlives a change of style;
// one colour alone leaves the other slot to the style.
TEST_F(ColorSchemeTest, RiseAndFallColoursTakeTheUpAndDownSlotsAcrossStyles) {
  StyleColors loaded = Selected();
  CColorScheme scheme;
  scheme.SelectStyle(0);
  EXPECT_EQ(scheme.GetCustomColor1(), CColorScheme::kNoCustomColor);
  scheme.SetCustomColor1(RGB(1, 2, 3));
  EXPECT_EQ(scheme.GetColor(28), RGB(1, 2, 3));
  EXPECT_EQ(scheme.GetColor(29), loaded[0][29]);
  scheme.SetCustomColor2(RGB(4, 5, 6));
  for (int style : {1, 2, 0}) {
    scheme.SelectStyle(style);
    EXPECT_EQ(scheme.GetColor(28), RGB(1, 2, 3)) << style;
    EXPECT_EQ(scheme.GetColor(29), RGB(4, 5, 6)) << style;
    EXPECT_EQ(scheme.GetColor(20), loaded[style][20]) << style;
  }
}

TEST_F(ColorSchemeTest, OverrideDecidesTheEffectiveStyleButNotTheResourceIds) {
  struct Case {
    int style, override_, overrideStyle, effective;
  } cases[] = {
      {1, 0, 0, 1}, {1, 1, 0, 0}, {1, 1, 1, 2}, {0, 1, 5, 2}, {2, 1, 0, 0}, {2, 0, 1, 2},
  };
  for (const Case& c : cases) {
    CColorScheme scheme;
    scheme.SetStyle(c.style);
    scheme.SetOverride(c.override_);
    scheme.SetOverrideStyle(c.overrideStyle);
    EXPECT_EQ(scheme.GetStyle(), c.effective) << c.style << c.override_ << c.overrideStyle;
    EXPECT_EQ(scheme.IsOverridden(), c.override_);
    EXPECT_EQ(scheme.GetOverrideStyle(), c.overrideStyle);
  }

  struct Ids {
    int style, cursor, view, resource;
  } ids[] = {{0, 992, 996, 101},
             {1, 993, 997, 12030},
             {2, 994, 998, 12060},
             {7, 994, 998, 12060},
             {-1, 994, 998, 12060}};
  for (const Ids& c : ids) {
    CColorScheme scheme;
    scheme.SetStyle(c.style);
    // The override must not move them: they follow the selected style.
    scheme.SetOverride(1);
    scheme.SetOverrideStyle(c.style == 2 ? 0 : 1);
    EXPECT_EQ(scheme.GetStyleCursorID(), c.cursor) << c.style;
    EXPECT_EQ(scheme.GetViewCursorID(), c.view) << c.style;
    EXPECT_EQ(scheme.GetStyleResourceID(), c.resource) << c.style;
  }

  // Through the interface that other modules see.
  CColorScheme scheme;
  scheme.SetStyle(1);
  scheme.SelectStyle(1);
  scheme.SetOverride(1);
  const IColorScheme& face = scheme;
  EXPECT_EQ(face.GetStyle(), 0);
  EXPECT_EQ(face.GetStyleCursorID(), 993);
  EXPECT_EQ(face.GetColor(20), scheme.GetColor(20));
}

TEST_F(ColorSchemeTest, MissingOrMalformedResourceFailsAndKeepsTheStyles) {
  StyleColors before = Selected();
  CColorScheme selected;
  selected.SelectStyle(0);
  std::string sheetBefore;
  selected.GetStyleSheet(sheetBefore);

  const char* bad[] = {
      "",  // the library has no XML resource
      "<Result><Colorset style=\"0\"><color ID=\"20\" R=\"1\" G=\"2\" B=\"3\"/>",  // cut off
      "not xml at all",
      "<Result/>",
      "<Result><Colorsets><Colorset style=\"0\"/></Colorsets></Result>",
      "<Other><Colorset style=\"0\"><color ID=\"20\" R=\"1\" G=\"2\" B=\"3\"/></Colorset></Other>",
  };
  for (const char* xml : bad) {
    CTestLibrary library(xml);
    ASSERT_NE(library.Module(), nullptr);
    EXPECT_FALSE(CColorScheme().LoadColorSets(COLORSET_RESOURCE_ID)) << xml;
    EXPECT_EQ(Selected(), before) << xml;
  }
  // Ids that are not there, and the program module, which carries no XML.
  EXPECT_FALSE(CColorScheme().LoadColorSets(142));
  EXPECT_FALSE(CColorScheme().LoadColorSets(-141));
  AfxSetResourceHandle(AfxGetInstanceHandle());
  EXPECT_FALSE(CColorScheme().LoadColorSets(COLORSET_RESOURCE_ID));
  AfxSetResourceHandle(m_library);
  EXPECT_EQ(Selected(), before);
  std::string sheet;
  CColorScheme again;
  again.SelectStyle(0);
  again.GetStyleSheet(sheet);
  EXPECT_EQ(sheet, sheetBefore);

  // Resource types never reach outside the library's folder.
  EXPECT_NE(win::FindResourceFile(m_library, "XML", 141), "");
  EXPECT_EQ(win::FindResourceFile(m_library, "../qoVersion/xml", 141), "");
  EXPECT_EQ(win::FindResourceFile(m_library, "", 141), "");
  EXPECT_EQ(win::FindResourceFile(nullptr, "XML", 141), "");
}

// Bad entries are skipped one by one; what a later load does not mention stays as it was.
TEST_F(ColorSchemeTest, LaterLoadSkipsBadEntriesAndKeepsTheRest) {
  StyleColors before = Selected();
  CColorScheme early;
  early.SelectStyle(1);

  CTestLibrary library(R"xml(<?xml version="1.0" encoding="UTF-8"?>
<Result>
  <Colorset style="1">
    <color ID="20" R="1" G="2" B="3"/>
    <color ID="21" R="300" G="-1" B="256"/>
    <color ID="22" R="9" G="9"/>
    <color ID="23" R="x" G="9" B="9"/>
    <color ID="613" R="9" G="9" B="9"/>
    <color ID="-1" R="9" G="9" B="9"/>
    <color ID="612" R="4" G="5" B="6"/>
    <color ID="370" R="7" G="7" B="7"><BlockData><![CDATA[<style>body{}</style>]]></BlockData></color>
    <color ID="382"/>
    <color R="9" G="9" B="9"/>
  </Colorset>
  <Colorset style="3"><color ID="20" R="9" G="9" B="9"/></Colorset>
  <Colorset style="-1"><color ID="20" R="9" G="9" B="9"/></Colorset>
  <Colorset><color ID="20" R="9" G="9" B="9"/></Colorset>
  <Colorset style="2"><color ID="25" R="10" G="20" B="30"/></Colorset>
</Result>)xml");
  ASSERT_TRUE(CColorScheme().LoadColorSets(COLORSET_RESOURCE_ID));

  StyleColors after = Selected();
  StyleColors want = before;
  want[1][20] = RGB(1, 2, 3);
  want[1][21] = RGB(44, 255, 0);  // each component cut to its low byte
  want[1][612] = RGB(4, 5, 6);
  want[2][25] = RGB(10, 20, 30);
  for (int style = 0; style < COLOR_STYLE_COUNT; ++style)
    for (int slot = 0; slot < COLOR_SLOT_COUNT; ++slot)
      ASSERT_EQ(after[style][slot], want[style][slot]) << style << "/" << slot;

  CColorScheme scheme;
  scheme.SelectStyle(1);
  std::string sheet, web;
  scheme.GetStyleSheet(sheet);
  scheme.GetWebStyleSheet(web);
  EXPECT_EQ(sheet, "<style>body{}</style>");
  EXPECT_EQ(scheme.GetColor(370), 0u);
  // Without a BlockData the web style sheet of the earlier load stays.
  std::string webBefore;
  early.GetWebStyleSheet(webBefore);
  EXPECT_EQ(web, webBefore);
  EXPECT_FALSE(web.empty());

  // A scheme that selected earlier keeps its copy until it selects again.
  EXPECT_EQ(early.GetColor(20), before[1][20]);
}

TEST_F(ColorSchemeTest, ColourListsComeFromTheSystemParameters) {
  struct Case {
    const char* text;
    std::vector<UINT> list;
  } cases[] = {
      {"", {}},
      // The text leads with the number of values; the arrays hold the values only.
      {"3,1,2,3", {1, 2, 3}},
      {" 3 , 255 , -3 ,4294967295,", {255, 0xFFFFFFFDu, 0xFFFFFFFFu}},
      {"1,16711680", {16711680}},
      {"1,-2147483648", {0x80000000u}},
      {"0", {}},
      // A count that is not the number of values: the list is damaged.
      {"2,1,2,3", {}},
      {"4,1,2,3", {}},
      {"16711680", {}},
      // Malformed: an entry skipped would move every later row onto another field.
      {"3,1,,2", {}},
      {"3,1,x,3", {}},
      {"1,1 2", {}},
      {"1,4294967296", {}},
      {"1,-2147483649", {}},
      {",", {}},
      {"1,0x10", {}},
      {"2,1;2", {}},
      {"+", {}},
  };
  for (const Case& c : cases) {
    CColorScheme scheme;
    scheme.SetFieldColorList({7, 7, 7});
    scheme.SetSymbolColorList({8});
    GetSysParam()->SetFieldColor(c.text);
    GetSysParam()->SetSymbolColor(c.text);
    scheme.SelectStyle(0);
    EXPECT_EQ(scheme.GetFieldColorList(), c.list) << c.text;
    EXPECT_EQ(scheme.GetSymbolColorList(), c.list) << c.text;
  }

  // Each list reloads on its own.
  CColorScheme scheme;
  GetSysParam()->SetFieldColor("3,1,2,3");
  GetSysParam()->SetSymbolColor("3,4,5,6");
  scheme.SelectStyle(0);
  GetSysParam()->SetFieldColor("1,9");
  GetSysParam()->SetSymbolColor("1,10");
  scheme.LoadSymbolColorList();
  EXPECT_EQ(scheme.GetFieldColorList(), (std::vector<UINT>{1, 2, 3}));
  EXPECT_EQ(scheme.GetSymbolColorList(), (std::vector<UINT>{10}));
  scheme.LoadColorList();
  EXPECT_EQ(scheme.GetFieldColorList(), (std::vector<UINT>{9}));
  // The colour dialogs hand in their own copy.
  std::vector<UINT> mine{1, 1, 1};
  scheme.SetFieldColorList(mine);
  mine.push_back(2);
  EXPECT_EQ(scheme.GetFieldColorList().size(), 3u);
}

TEST_F(ColorSchemeTest, CategoryIndexMapsRecordKeysToPositions) {
  CColorScheme scheme;
  scheme.RebuildCategoryIndex({{"1", "Listed"}, {"3", "OTC"}, {}, {"6"}, {"3", "again"}});
  int index = 99;
  EXPECT_TRUE(scheme.FindCategoryIndex(1, index));
  EXPECT_EQ(index, 0);
  EXPECT_TRUE(scheme.FindCategoryIndex(6, index));
  EXPECT_EQ(index, 3);
  EXPECT_TRUE(scheme.FindCategoryIndex(3, index));
  EXPECT_EQ(index, 4) << "a later record of the same key wins";
  index = 99;
  EXPECT_FALSE(scheme.FindCategoryIndex(2, index));
  EXPECT_EQ(index, -1);
  EXPECT_FALSE(scheme.FindCategoryIndex(-1, index));

  // Rebuilding starts from empty; selecting a style rebuilds from the symbol key library's
  // category records, none before the engine served them.
  scheme.RebuildCategoryIndex({{"2"}});
  EXPECT_FALSE(scheme.FindCategoryIndex(1, index));
  EXPECT_TRUE(scheme.FindCategoryIndex(2, index));
  EXPECT_EQ(index, 0);
  CStockKey::FreeInfoData();
  scheme.SelectStyle(0);
  EXPECT_FALSE(scheme.FindCategoryIndex(2, index));
  EXPECT_EQ(index, -1);

  // The served records, in their order: the position of a category's line.
  CStockKey::SetInfoRecords(INFO_SYMBOL_CATEGORIES, {{"4", "指數"}, {"1", "股票"}, {"6", "其他"}});
  scheme.SelectStyle(1);
  EXPECT_TRUE(scheme.FindCategoryIndex(4, index));
  EXPECT_EQ(index, 0);
  EXPECT_TRUE(scheme.FindCategoryIndex(1, index));
  EXPECT_EQ(index, 1);
  EXPECT_TRUE(scheme.FindCategoryIndex(6, index));
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(scheme.FindCategoryIndex(2, index));

  // Records that come after the style was selected are indexed when the symbol list is read
  // again.
  CStockKey::SetInfoRecords(INFO_SYMBOL_CATEGORIES, {{"2", "期貨"}});
  EXPECT_FALSE(scheme.FindCategoryIndex(2, index));
  scheme.LoadSymbolColorList();
  EXPECT_TRUE(scheme.FindCategoryIndex(2, index));
  EXPECT_EQ(index, 0);
  EXPECT_FALSE(scheme.FindCategoryIndex(4, index));
  CStockKey::FreeInfoData();
}

TEST_F(ColorSchemeTest, SymbolCategoryColourFollowsTheEffectiveStyle) {
  CCategoryStockMgr hub;
  hub.categories = {{"2330.TW", 3}, {"1101.TW", 1}, {"0050.TW", 6},
                    {"ZERO", 0},    {"SEVEN", 7},   {"NEG", -1}};
  CStockMgr* saved = g_pStockMgr;
  g_pStockMgr = &hub;
  StyleColors styles = Selected();

  struct Case {
    const char* symbol;
    int style, override_, overrideStyle, slot;
  } cases[] = {
      {"2330.TW", 2, 0, 0, 412},  // category 3 under style 2
      {"2330.TW", 1, 1, 1, 412},  // the override makes it style 2
      {"2330.TW", 1, 0, 0, 411},
      {"1101.TW", 0, 0, 0, 389},
      {"1101.TW", 1, 1, 0, 389},
      {"0050.TW", 1, 0, 0, 420},
      {"ZERO", 2, 0, 0, 24},
      {"SEVEN", 2, 0, 0, 24},
      {"NEG", 0, 0, 0, 24},
      {"UNKNOWN", 1, 0, 0, 24},
      // A stored style outside 0..2 reads style 0's slot, never the next category's.
      {"1101.TW", 5, 0, 0, 389},
  };
  for (const Case& c : cases) {
    CColorScheme scheme;
    scheme.SetStyle(c.style);
    scheme.SelectStyle(c.style);
    scheme.SetOverride(c.override_);
    scheme.SetOverrideStyle(c.overrideStyle);
    int selected = c.style >= 0 && c.style < COLOR_STYLE_COUNT ? c.style : 0;
    EXPECT_EQ(scheme.GetSymbolCategoryColor(c.symbol), styles[selected][c.slot])
        << c.symbol << " style " << c.style;
  }
  for (int kind : hub.kinds) EXPECT_EQ(kind, SYMBOL_VALUE_CATEGORY);
  EXPECT_FALSE(hub.kinds.empty());

  // The three slots of a category differ per style in the shipped styles, so a wrong offset
  // would show.
  EXPECT_NE(styles[2][412], styles[2][411]);

  g_pStockMgr = nullptr;
  CColorScheme scheme;
  scheme.SelectStyle(2);
  scheme.SetStyle(2);
  EXPECT_EQ(scheme.GetSymbolCategoryColor("2330.TW"), styles[2][24]);
  g_pStockMgr = saved;
}

std::vector<COLORREF> PaletteFromFile(const std::string& path, int list) {
  pugi::xml_document doc;
  std::vector<COLORREF> out;
  if (!doc.load_file(path.c_str())) return out;
  int position = 0;
  for (pugi::xml_node palette : doc.child("Result").child("SelectSymbolColor").children()) {
    if (position++ != list) continue;
    for (pugi::xml_node color : palette.children("Color")) {
      int r = 0, g = 0, b = 0;
      if (std::sscanf(color.attribute("RGB").value(), "(%d,%d,%d)", &r, &g, &b) == 3)
        out.push_back(RGB(r, g, b));
    }
  }
  return out;
}

TEST_F(ColorSchemeTest, PalettesOfTheShippedResource) {
  CColorScheme scheme;
  std::vector<std::vector<COLORREF>> seen;
  for (int list = 0; list < 3; ++list) {
    std::vector<COLORREF> want = PaletteFromFile(ResourcePath(), list);
    ASSERT_EQ(want.size(), 64u) << list;
    std::vector<COLORREF> got(64, 0xDEADBEEF);
    scheme.LoadSelectSymbolColors(64, got.data(), list);
    EXPECT_EQ(got, want) << list;
    seen.push_back(got);
  }
  EXPECT_NE(seen[0], seen[1]);

  // More asked than the palette has, or a palette that is not there: the rest is 0.
  std::vector<COLORREF> more(70, 0xDEADBEEF);
  scheme.LoadSelectSymbolColors(70, more.data(), 1);
  EXPECT_TRUE(std::equal(seen[1].begin(), seen[1].end(), more.begin()));
  for (int i = 64; i < 70; ++i) EXPECT_EQ(more[i], 0u) << i;
  std::vector<COLORREF> none(4, 0xDEADBEEF);
  scheme.LoadSelectSymbolColors(4, none.data(), 3);
  EXPECT_EQ(none, std::vector<COLORREF>(4, 0));
  scheme.LoadSelectSymbolColors(4, none.data(), -1);
  EXPECT_EQ(none, std::vector<COLORREF>(4, 0));
  std::vector<COLORREF> few(4, 0xDEADBEEF);
  scheme.LoadSelectSymbolColors(2, few.data(), 0);
  EXPECT_EQ(few[0], seen[0][0]);
  EXPECT_EQ(few[1], seen[0][1]);
  EXPECT_EQ(few[2], 0xDEADBEEFu) << "only the asked count is written";
  scheme.LoadSelectSymbolColors(0, few.data(), 0);
  scheme.LoadSelectSymbolColors(5, nullptr, 0);
}

TEST_F(ColorSchemeTest, PaletteEntriesOutOfPlaceAreSkipped) {
  CTestLibrary library(R"xml(<Result>
  <SelectSymbolColor>
    <Palette/>
    <Palette>
      <Color List="0" RGB="(255,0,0)"/>
      <Color List="5" RGB="(1,1,1)"/>
      <Color List="2"/>
      <Colour List="3" RGB="(2,2,2)"/>
      <Color List="4" RGB="(1,2)"/>
      <Color List="5" RGB=" (300, 16,-1) "/>
      <Color List="6" RGB="(x,7,8)"/>
      <Color List="7" RGB="0,0,255"/>
    </Palette>
  </SelectSymbolColor>
</Result>)xml");
  CColorScheme scheme;
  std::vector<COLORREF> got(6, 0xDEADBEEF);
  scheme.LoadSelectSymbolColors(6, got.data(), 1);
  EXPECT_EQ(got, (std::vector<COLORREF>{RGB(255, 0, 0), RGB(44, 16, 255), RGB(0, 7, 8),
                                        RGB(0, 0, 255), 0, 0}));
  scheme.LoadSelectSymbolColors(6, got.data(), 0);
  EXPECT_EQ(got, std::vector<COLORREF>(6, 0));

  // The palettes are read from the resource each time: without one nothing is filled.
  CTestLibrary empty("<Result/>");
  got.assign(3, 0xDEADBEEF);
  scheme.LoadSelectSymbolColors(3, got.data(), 0);
  EXPECT_EQ(got, std::vector<COLORREF>(3, 0));
}

}  // namespace
