#include "qo/mode/ModeData.h"

#include <gtest/gtest.h>

#include "support/AttrElement.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "qo/document/FontMgr2.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/mode/KeptModeData.h"
#include "qoSymbol/ListID.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoUtil/AttrSet.h"
#include "qoUtil/XmlDoc.h"
#include "support/UiTest.h"

namespace {

// Settings that log what the base's parser hands them, and keep a symbol.
class CProbeModeData : public CModeData {
 public:
  CProbeModeData() : CModeData(7) {}
  void ParseListParam(const std::string& text) override { calls.push_back("L:" + text); }
  void ParseSymbolParam(const std::string& text) override { calls.push_back("S:" + text); }
  BOOL SetSymbolID(const std::string& symbol, BOOL bForce, BOOL bTestOnly) override {
    if (!bTestOnly) symbolSet.push_back(symbol + (bForce ? "!" : ""));
    return TRUE;
  }
  std::vector<std::string> calls;
  std::vector<std::string> symbolSet;
};

class ModeDataTest : public UiTest {};

TEST_F(ModeDataTest, NewSettingsAreEmptyAndCreatableByName) {
  std::unique_ptr<CObject> object(CRuntimeClass::CreateObject("CModeData"));
  auto* data = DYNAMIC_DOWNCAST(CModeData, object.get());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(RUNTIME_CLASS(CModeData)->m_pBaseClass, RUNTIME_CLASS(CObject));
  EXPECT_EQ(RUNTIME_CLASS(CModeData)->m_wSchema, 0xFFFFu);
  EXPECT_EQ(data->GetFontSize(), 0);
  EXPECT_EQ(data->GetTextFontFace(), "");
  EXPECT_FALSE(data->HasPaneSettings());
  EXPECT_FALSE(data->GetDefaultFaces());
  EXPECT_FALSE(data->GetUseUserFont() || data->GetUseUserList() || data->GetUseUserSymbol());
  EXPECT_EQ(data->GetModeId(), 0);
  EXPECT_EQ(data->GetSyncTradeBar(), 0);
  // What the base answers for settings without list or symbol.
  std::string symbol = "kept";
  EXPECT_FALSE(data->GetSymbolID(symbol));
  EXPECT_FALSE(data->GetLinkSymbolID(symbol));
  EXPECT_EQ(symbol, "kept");
  EXPECT_TRUE(data->SetSymbolID("2330", FALSE, FALSE));
  EXPECT_FALSE(data->IsSymbolKnown("2330"));
  EXPECT_EQ(data->GetListID(TRUE), nullptr);
  EXPECT_FALSE(data->UsesList());
  EXPECT_TRUE(data->AcceptsListType(1));
  EXPECT_FALSE(data->AcceptsListType(3));
  EXPECT_EQ(data->GetFreq(), 8);
  EXPECT_FALSE(data->GetLockSymbol());
  EXPECT_FALSE(data->GetAuxID(symbol));
}

TEST_F(ModeDataTest, ApplyDefaultsResolvesSizeAndFaces) {
  const int sysDefault = GetFontMgr2()->GetSysDefaultFontSize();
  const int widthDefault = GetDefaultFontSize();
  struct Case {
    int size;
    int expected;
  } cases[] = {{0, sysDefault}, {9, widthDefault}, {40, widthDefault},
               {10, 10},        {32, 32},          {18, 18}};
  for (const Case& c : cases) {
    CModeData data;
    data.SetFontSize(c.size);
    data.SetTextFontFace("Mine");
    data.ApplyDefaults();
    EXPECT_EQ(data.GetFontSize(), c.expected) << c.size;
    EXPECT_EQ(data.GetTextFontFace(), "Mine") << "a face that is set stays";
  }
}

TEST_F(ModeDataTest, FontSizeStepsStopAtTheTableEnds) {
  CModeData data;
  data.SetFontSize(32);
  EXPECT_FALSE(data.IncreaseFontSize());
  EXPECT_EQ(data.GetFontSize(), 32);
  EXPECT_TRUE(data.DecreaseFontSize());
  EXPECT_EQ(data.GetFontSize(), 30);
  data.SetFontSize(10);
  EXPECT_FALSE(data.DecreaseFontSize());
  EXPECT_EQ(data.GetFontSize(), 10);
  EXPECT_TRUE(data.IncreaseFontSize());
  EXPECT_EQ(data.GetFontSize(), 11);
  data.SetFontSize(GetFontMgr2()->GetSysDefaultFontSize());
  EXPECT_FALSE(data.ResetFontSize());
  data.SetFontSize(30);
  EXPECT_TRUE(data.ResetFontSize());
  EXPECT_EQ(data.GetFontSize(), GetFontMgr2()->GetSysDefaultFontSize());
}

TEST_F(ModeDataTest, ParseParamSplitsListAndSymbolParts) {
  struct Case {
    const char* text;
    std::vector<std::string> calls;
  } cases[] = {
      {"", {}},        {"L", {"L:L"}},          {"L;", {"L:L"}},
      {";S", {"S:S"}}, {"L;S", {"L:L", "S:S"}}, {"L;S;T", {"L:L", "S:S;T"}},
      {";", {}},
  };
  for (const Case& c : cases) {
    CProbeModeData data;
    data.ParseParam(c.text, FALSE);
    EXPECT_EQ(data.calls, c.calls) << c.text;
  }
}

TEST_F(ModeDataTest, ResetAllKeepsWhatTheUserFixed) {
  for (BOOL userFont : {FALSE, TRUE}) {
    for (BOOL userSymbol : {FALSE, TRUE}) {
      CProbeModeData data;
      data.SetFontSize(20);
      data.SetTextFontFace("T");
      data.SetDigitFontFace("D");
      data.SetUseUserFont(userFont);
      data.SetUseUserSymbol(userSymbol);
      data.ResetAll();
      EXPECT_EQ(data.GetFontSize(), userFont ? 20 : 0);
      EXPECT_EQ(data.GetTextFontFace(), userFont ? "T" : "");
      EXPECT_EQ(data.GetDigitFontFace(), userFont ? "D" : "");
      // The symbol is cleared by force, never in test-only mode.
      EXPECT_EQ(data.symbolSet,
                userSymbol ? std::vector<std::string>{} : std::vector<std::string>{"!"});
    }
  }
}

TEST_F(ModeDataTest, AssignTakesEveryBaseFieldAndBaseCopyFromNothing) {
  CProbeModeData source;
  source.SetFontSize(16);
  source.SetTextFontFace("T");
  source.SetDigitFontFace("D");
  source.SetPaneSettings(TRUE);
  source.SetDefaultFaces(TRUE);
  source.SetUseUserFont(TRUE);
  source.SetUseUserList(TRUE);
  source.SetUseUserSymbol(TRUE);
  source.SetSyncTradeBar(3);

  CModeData target;
  target.CopyFrom(source);
  EXPECT_EQ(target.GetFontSize(), 0);
  EXPECT_EQ(target.GetModeId(), 0);

  target.Assign(source);
  EXPECT_EQ(target.GetModeId(), 7);
  EXPECT_EQ(target.GetFontSize(), 16);
  EXPECT_EQ(target.GetTextFontFace(), "T");
  EXPECT_EQ(target.GetDigitFontFace(), "D");
  EXPECT_TRUE(target.HasPaneSettings());
  EXPECT_TRUE(target.GetDefaultFaces());
  EXPECT_TRUE(target.GetUseUserFont() && target.GetUseUserList() && target.GetUseUserSymbol());
  EXPECT_EQ(target.GetSyncTradeBar(), 3);
  target.Assign(target);
  EXPECT_EQ(target.GetFontSize(), 16);
}

TEST_F(ModeDataTest, InitAttributeReadsAbsentOrBadAsSet) {
  struct Case {
    const char* xml;
    BOOL expected;
  } cases[] = {{"<Mode Init=\"0\"/>", FALSE},
               {"<Mode Init=\"1\"/>", TRUE},
               {"<Mode/>", TRUE},
               {"<Mode Init=\"x\"/>", TRUE}};
  for (const Case& c : cases) {
    CElement element(c.xml);
    CModeData data;
    data.SetPaneSettings(!c.expected);
    EXPECT_TRUE(data.LoadInitAttr(element.set.get(), 0));
    EXPECT_EQ(data.HasPaneSettings(), c.expected) << c.xml;
  }
  CModeData data;
  EXPECT_TRUE(data.LoadInitAttr(nullptr, 0));
  EXPECT_TRUE(data.HasPaneSettings());

  CElement out("<Mode/>", TRUE);
  EXPECT_TRUE(data.SetPaneSettings(FALSE));  // the old value comes back
  EXPECT_TRUE(data.SaveInitAttr(out.set.get(), 0));
  EXPECT_EQ(out.Xml(), "<Mode Init=\"0\"/>");
  // A read-only element refuses the write; the mark is no reason to fail.
  CElement readOnly("<Mode/>");
  EXPECT_TRUE(data.SaveInitAttr(readOnly.set.get(), 0));
}

TEST_F(ModeDataTest, KeptSettingsRoundTripEveryAttributeButTheRecordKeys) {
  CElement in("<Mode Index=\"3\" Init=\"1\" FontSize=\"14\" Odd=\"&lt;a&gt;\" Empty=\"\"/>");
  CKeptModeData data(3);
  ASSERT_TRUE(data.LoadAttrs(in.set.get(), 0));
  EXPECT_EQ(data.GetModeId(), 3);
  const CModeData& base = data;
  ASSERT_EQ(base.GetKeptAttrs().size(), 3u);
  EXPECT_EQ(base.GetKeptAttrs()[1].second, "<a>");

  CKeptModeData copy(3);
  copy.CopyFrom(data);
  CElement out("<Mode/>", TRUE);
  ASSERT_TRUE(copy.SaveAttrs(out.set.get(), 0));
  EXPECT_EQ(out.Xml(), "<Mode FontSize=\"14\" Odd=\"&lt;a>\" Empty=\"\"/>");
  // Loading again replaces what was kept.
  CElement second("<Mode Other=\"1\"/>");
  ASSERT_TRUE(copy.LoadAttrs(second.set.get(), 0));
  ASSERT_EQ(copy.GetKeptAttrs().size(), 1u);
  EXPECT_FALSE(copy.LoadAttrs(nullptr, 0));
  CElement readOnly("<Mode/>");
  EXPECT_FALSE(copy.SaveAttrs(readOnly.set.get(), 0));
  // Other classes keep nothing.
  EXPECT_TRUE(CModeData().GetKeptAttrs().empty());
}

TEST_F(ModeDataTest, KeptFactoriesGiveTheirPaneType) {
  for (int type = 1; type <= 16; ++type) {
    auto factory = GetKeptModeDataFactory(type);
    ASSERT_NE(factory, nullptr) << type;
    std::unique_ptr<CObject> object(factory());
    auto* data = DYNAMIC_DOWNCAST(CKeptModeData, object.get());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetModeId(), type);
  }
  EXPECT_EQ(GetKeptModeDataFactory(0), nullptr);
  EXPECT_EQ(GetKeptModeDataFactory(17), nullptr);
}

TEST_F(ModeDataTest, NoMainFrameMeansNoDisplayModeTwo) {
  EXPECT_FALSE(IsFrameDispModeTwo(nullptr));
}

}  // namespace

// ---- Symbol list binding through the hub ----

namespace {

namespace fs = std::filesystem;

// Settings that keep a list, checked against the hub when asked.
class CListModeData : public CModeData {
 public:
  CListModeData() : CModeData(5) {}
  CListID* GetListID(BOOL bCheck) override {
    if (bCheck) ActivateList(&list, bCheck);
    ++reads;
    return &list;
  }
  BOOL UsesList() const override { return uses; }
  CListID list;
  BOOL uses = TRUE;
  int reads = 0;
};

class ModeDataListTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    folder = fs::temp_directory_path() /
             ("modelist_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    ASSERT_TRUE(parent.CreateTop(0, 0, 10, 10, WS_POPUP));
    hub = std::make_unique<CStockMgr>();
    ASSERT_TRUE(hub->Create(&parent, 1001));
    ASSERT_TRUE(hub->InitData(folder.string()));
    ASSERT_TRUE(Lists()->AddSymbolList("ID_2", 1, "Mine", "2330.TW,2317.TW", 0));
    Lists()->SetTradeLists({{"ACC1", "A1", {"2330.TW"}}, {"ACC2", "A2", {"1101.TW"}}});
    g_pStockMgr = hub.get();
  }
  void TearDown() override {
    g_pStockMgr = nullptr;
    hub.reset();
    fs::remove_all(folder);
    UiTest::TearDown();
  }
  CQOSymbolListMgr* Lists() { return hub->GetSymbolListMgr(); }
  std::string DefaultName() {
    QOSymbolListInfo info{};
    EXPECT_TRUE(Lists()->GetQOSymbolListInfo(Lists()->GetDefaultListIdx(), &info, 1));
    return info.szName;
  }

  fs::path folder;
  CRecordingWnd parent{"parent"};
  std::unique_ptr<CStockMgr> hub;
};

TEST_F(ModeDataListTest, ActivateListLetsTheHubRepairTheList) {
  struct Case {
    int type;
    std::string id, expected;
  };
  const std::vector<Case> cases = {
      {1, "ID_2", "1,ID_2"},       // known user list stays
      {1, "GONE", "1,ID_1"},       // unknown user list: the default list
      {6, "ACC2", "6,ACC2"},       // known account list stays
      {6, "OLD", "6,ACC1"},        // unknown account: the first account list
      {5, "2330.TW", "5,2330.TW"}  // explicit ids are never touched
  };
  CModeData data;
  for (const Case& c : cases) {
    CListID list(c.type, c.id);
    EXPECT_TRUE(data.ActivateList(&list, 1));
    EXPECT_EQ(list.GetText(), c.expected) << c.id;
  }
  EXPECT_TRUE(data.ActivateList(nullptr, 1));
  // Without the hub the list stays as it is.
  g_pStockMgr = nullptr;
  CListID list(1, "GONE");
  EXPECT_TRUE(data.ActivateList(&list, 1));
  EXPECT_EQ(list.GetText(), "1,GONE");
}

TEST_F(ModeDataListTest, BindListToManagerKeepsAnOwnName) {
  CModeData data;
  CListID list(1, "ID_2");
  EXPECT_EQ(data.BindListToManager(&list), 0);
  EXPECT_EQ(list.GetName(), "Mine");
  EXPECT_EQ(list.GetSymbolList(), "2330.TW,2317.TW");

  CListID named(1, "ID_2");
  named.SetNameAndList("My caption", "");
  data.BindListToManager(&named);
  EXPECT_EQ(named.GetName(), "My caption");
  EXPECT_EQ(named.GetSymbolList(), "2330.TW,2317.TW");

  // A list the manager does not know keeps what it had.
  CListID unknown(1, "GONE");
  unknown.SetNameAndList("Old", "1101.TW");
  data.BindListToManager(&unknown);
  EXPECT_EQ(unknown.GetName(), "Old");
  EXPECT_EQ(unknown.GetSymbolList(), "1101.TW");

  g_pStockMgr = nullptr;
  CListID alone(1, "ID_2");
  EXPECT_EQ(data.BindListToManager(&alone), 0);
  EXPECT_EQ(alone.GetName(), "");
  EXPECT_EQ(data.BindListToManager(nullptr), 0);
}

TEST_F(ModeDataListTest, LookupListOffersOnlyUserLists) {
  CModeData data;
  CListID user(1, "ID_9");
  user.SetNameAndList("Carried", "2330.TW");
  data.LookupList(&user);
  EXPECT_TRUE(Lists()->CheckSymbolListExist("ID_9", 1));
  std::string name;
  EXPECT_TRUE(Lists()->GetQOSymbolListName("ID_9", 1, name));
  EXPECT_EQ(name, "Carried");

  CListID ids(5, "ID_8");
  data.LookupList(&ids);
  EXPECT_FALSE(Lists()->CheckSymbolListExist("ID_8", 1));
  data.LookupList(nullptr);
}

TEST_F(ModeDataListTest, RebindListRereadsAChangedAccountList) {
  CListModeData data;
  data.list.SetData(6, "ACC2", 1);
  data.BindListToManager(&data.list);
  ASSERT_EQ(data.list.GetSymbolList(), "1101.TW");

  // The account's holdings changed: the list drops what it read and takes the new symbols.
  Lists()->SetTradeLists({{"ACC1", "A1", {"2330.TW"}}, {"ACC2", "A2", {"2317.TW", "2454.TW"}}});
  data.RebindList(6);
  EXPECT_EQ(data.list.GetText(), "6,ACC2");
  EXPECT_EQ(data.list.GetName(), "A2");
  EXPECT_EQ(data.list.GetSymbolList(), "2317.TW,2454.TW");

  // The account went away: the hub moves the list to the first account.
  Lists()->SetTradeLists({{"ACC1", "A1", {"2330.TW"}}});
  data.RebindList(6);
  EXPECT_EQ(data.list.GetText(), "6,ACC1");
  EXPECT_EQ(data.list.GetName(), "A1");
  EXPECT_EQ(data.list.GetSymbolList(), "2330.TW");

  // Settings that use no list are left alone, and do not even read it.
  data.uses = FALSE;
  data.reads = 0;
  data.RebindList(1);
  EXPECT_EQ(data.list.GetText(), "6,ACC1");
  EXPECT_EQ(data.reads, 0);
  // The base keeps no list: nothing happens.
  CModeData base;
  base.RebindList(6);
}

namespace {
// A list that answers the id of whatever it follows rather than the id it holds.
class CFollowingListID : public CListID {
 public:
  using CListID::CListID;
  const std::string& GetID() const override { return current; }
  std::string current;
};

class CFollowingModeData : public CModeData {
 public:
  CFollowingModeData() : CModeData(5) {}
  CListID* GetListID(BOOL) override { return &list; }
  BOOL UsesList() const override { return TRUE; }
  CFollowingListID list{6, "ACC1"};
};
}  // namespace

TEST_F(ModeDataListTest, RebindListTakesRenamesAndKeepsTheListType) {
  CListModeData data;
  data.list.SetData(6, "ACC2", 1);
  data.BindListToManager(&data.list);
  ASSERT_EQ(data.list.GetName(), "A2");

  // Renamed under the same id: the old name must not survive.
  Lists()->SetTradeLists({{"ACC1", "A1", {"2330.TW"}}, {"ACC2", "Renamed", {"1101.TW"}}});
  data.RebindList(6);
  EXPECT_EQ(data.list.GetText(), "6,ACC2");
  EXPECT_EQ(data.list.GetName(), "Renamed");
  EXPECT_EQ(data.list.GetSymbolList(), "1101.TW");

  // A notice of another kind for an unchanged id leaves the account list an account list.
  data.RebindList(0);
  EXPECT_EQ(data.list.GetText(), "6,ACC2");
  EXPECT_EQ(data.list.GetName(), "Renamed");
}

TEST_F(ModeDataListTest, RebindListMovesAListToTheIdItNowAnswers) {
  struct Case {
    std::string current, stored, name;
  };
  const std::vector<Case> cases = {
      {"ACC2", "ACC2", "A2"},  // the text it answers becomes the id it holds
      {"ACC1", "ACC1", "A1"},  // same text: kept
      {"", "ACC1", "A1"},      // an empty text is not taken
  };
  for (const Case& c : cases) {
    CFollowingModeData data;
    data.list.SetNameAndList("stale", "stale");
    data.list.current = c.current;
    data.RebindList(6);
    EXPECT_EQ(data.list.CListID::GetID(), c.stored) << c.current;
    EXPECT_EQ(data.list.GetType(), 6) << c.current;
    EXPECT_EQ(data.list.GetName(), c.name) << c.current;
  }
}

TEST_F(ModeDataListTest, ListFromAChoiceTakesNameAndSymbolsByType) {
  std::string groupName;
  ASSERT_TRUE(Lists()->GetGroupName(1, "G01", groupName, 0));
  struct Case {
    int type;
    std::string id, text, name, symbols;
  };
  const std::vector<Case> cases = {
      {1, "ID_2", "1,ID_2", "Mine", "2330.TW,2317.TW"},
      {2, "G01", "2,G01", groupName, ""},
      {6, "ACC2", "6,ACC2", "A2", ""},
      {5, "2330.TW", "5,2330.TW", DefaultName(), ""},
  };
  for (const Case& c : cases) {
    CListID list;
    list.SetNameAndList("stale", "stale");
    MakeListIDFromChoice(&list, c.type, c.id);
    EXPECT_EQ(list.GetText(), c.text) << c.type;
    EXPECT_EQ(list.GetName(), c.name) << c.type;
    EXPECT_EQ(list.GetSymbolList(), c.symbols) << c.type;
  }
  MakeListIDFromChoice(nullptr, 1, "ID_2");

  // Without the hub only the id is set: nothing read for another id stays with it.
  g_pStockMgr = nullptr;
  CListID list;
  list.SetNameAndList("stale", "stale");
  MakeListIDFromChoice(&list, 1, "ID_2");
  EXPECT_EQ(list.GetText(), "1,ID_2");
  EXPECT_EQ(list.GetName(), "");
  EXPECT_EQ(list.GetSymbolList(), "");
}

// ---- The list and symbol a settings class keeps, served by the base ----

// Settings that name their list and symbol with a rule chosen by the test.
class CKeptModeDataProbe : public CModeData {
 public:
  CKeptModeDataProbe(KeptListRef::Check check, KeptListRef::Store store,
                     KeptSymbolRef::OnSet onSet = KeptSymbolRef::OnSet::Nothing)
      : CModeData(12), m_check(check), m_store(store), m_eOnSet(onSet) {}
  KeptListRef KeptList() override { return {&list, m_check, m_store}; }
  KeptSymbolRef KeptSymbol() override { return {&symbol, m_eOnSet}; }
  using KeptListRef = CModeData::KeptListRef;
  using OnSet = CModeData::KeptSymbolRef::OnSet;
  CListID list;
  std::string symbol;

 private:
  KeptListRef::Check m_check;
  KeptListRef::Store m_store;
  KeptSymbolRef::OnSet m_eOnSet;
};
using Rule = CKeptModeDataProbe::KeptListRef;

// A list that answers another id than it holds, as one that follows a selection does.
class CFollowingList : public CListID {
 public:
  CFollowingList(int type, const std::string& id, std::string followed)
      : CListID(type, id), m_followed(std::move(followed)) {}
  const std::string& GetID() const override { return m_followed; }

 private:
  std::string m_followed;
};

TEST_F(ModeDataListTest, KeptListIsCheckedAsItsRuleSays) {
  struct Case {
    Rule::Check check;
    int type;
    std::string id, text;
  };
  const std::vector<Case> cases = {
      {Rule::Check::Activate, 1, "GONE", "1,ID_1"},  // the hub repairs it
      {Rule::Check::None, 1, "GONE", "1,GONE"},      // handed out as it is
      {Rule::Check::IdsOrActivate, 1, "GONE", "1,ID_1"},
      {Rule::Check::IdsOrActivate, 5, "2330.TW", "5,2330.TW"},  // an id list keeps its ids
  };
  for (const Case& c : cases) {
    CKeptModeDataProbe data(c.check, Rule::Store::Copy);
    data.list = CListID(c.type, c.id);
    EXPECT_EQ(data.GetListID(TRUE), &data.list);
    EXPECT_EQ(data.list.GetText(), c.text) << c.id << " " << static_cast<int>(c.check);
  }
  // Settings that keep no list have none to give and take none.
  CModeData none;
  EXPECT_EQ(none.GetListID(TRUE), nullptr);
  CListID given(1, "ID_2");
  none.SetListID(&given);
  none.SetListID(nullptr);
}

TEST_F(ModeDataListTest, KeptListStoresAsItsRuleSays) {
  struct Case {
    Rule::Store store;
    std::string keptId, givenHeldAfter;
  };
  const std::vector<Case> cases = {
      {Rule::Store::RefreshGiven, "ID_2", "ID_2"},  // the given list takes its followed id too
      {Rule::Store::RefreshCopy, "ID_2", "OLD"},    // only the copy does
      {Rule::Store::Copy, "OLD", "OLD"},            // copied as it holds
  };
  for (const Case& c : cases) {
    CKeptModeDataProbe data(Rule::Check::None, c.store);
    CFollowingList given(1, "OLD", "ID_2");
    data.SetListID(&given);
    EXPECT_EQ(data.list.CListID::GetID(), c.keptId) << static_cast<int>(c.store);
    EXPECT_EQ(given.CListID::GetID(), c.givenHeldAfter) << static_cast<int>(c.store);
    EXPECT_EQ(data.list.GetType(), 1);
    // A null list changes nothing.
    data.SetListID(nullptr);
    EXPECT_EQ(data.list.CListID::GetID(), c.keptId);
  }
}

TEST_F(ModeDataListTest, KeptSymbolIsGivenWhenSetAndStoredByItsRule) {
  CKeptModeDataProbe plain(Rule::Check::None, Rule::Store::Copy);
  std::string out = "untouched";
  EXPECT_FALSE(plain.GetSymbolID(out));
  EXPECT_EQ(out, "untouched");
  // Without a rule the base stores nothing and answers TRUE.
  EXPECT_TRUE(plain.SetSymbolID("2330.TW", TRUE, FALSE));
  EXPECT_EQ(plain.symbol, "");
  plain.symbol = "2330.TW";
  EXPECT_TRUE(plain.GetSymbolID(out));
  EXPECT_EQ(out, "2330.TW");

  // The hub's symbol table knows no symbol here: only force stores one, an empty one never.
  struct Case {
    std::string symbol;
    BOOL force, testOnly, result;
    std::string held;
  };
  const std::vector<Case> cases = {
      {"9999.TW", FALSE, FALSE, FALSE, "1101.TW"},
      {"9999.TW", TRUE, FALSE, TRUE, "9999.TW"},
      {"9999.TW", TRUE, TRUE, TRUE, "9999.TW"},  // test-only does not hold back an unknown one
      {"", TRUE, FALSE, FALSE, "1101.TW"},
  };
  for (const Case& c : cases) {
    CKeptModeDataProbe data(Rule::Check::None, Rule::Store::Copy,
                            CKeptModeDataProbe::OnSet::LookUp);
    data.symbol = "1101.TW";
    EXPECT_EQ(data.SetSymbolID(c.symbol, c.force, c.testOnly), c.result) << c.symbol << c.force;
    EXPECT_EQ(data.symbol, c.held) << c.symbol << c.force << c.testOnly;
  }
  // Taken as given: any symbol, even an empty or unknown one and only tested, is stored.
  for (const Case& c : cases) {
    CKeptModeDataProbe data(Rule::Check::None, Rule::Store::Copy,
                            CKeptModeDataProbe::OnSet::AsGiven);
    data.symbol = "1101.TW";
    EXPECT_TRUE(data.SetSymbolID(c.symbol, c.force, c.testOnly)) << c.symbol;
    EXPECT_EQ(data.symbol, c.symbol);
  }
}

}  // namespace
