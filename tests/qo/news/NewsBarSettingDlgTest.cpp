// The news bar's settings dialog: what it opens with from the settings, the trees of providers
// and categories, the filter checks and what OK writes back or refuses; and the settings' rows.
#include "qo/news/NewsBarSettingDlg.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "qo/document/FontMgr2.h"
#include "qo/news/BarHosts.h"
#include "qo/news/NewsFilterTrees.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

constexpr UINT kNoProviderText = 43513;
constexpr UINT kNoCategoryText = 43514;
constexpr UINT kDefaultFaceText = 36021;

void FillDirectory(CNewsDirectory& dir) {
  dir.AddProvider("P1", "Provider one");
  dir.AddProvider("P2", "Provider two");
  dir.AddCategory("", "A", "Top A");
  dir.AddCategory("", "B", "Top B");
  dir.AddCategory("A", "A1", "Sub A1");
  dir.AddCategory("A", "A2", "Sub A2");
  dir.AddCategory("A", "A3", "Sub A3");
  dir.AddCategory("B", "B1", "Sub B1");
  // The search only moves forward: after B, a child of A and everything after it are roots.
  dir.AddCategory("A", "A4", "Sub A4");
  dir.AddCategory("B", "B2", "Sub B2");
}

std::vector<std::string> TreeTexts(CCheckTreeCtrl& tree) {
  std::vector<std::string> texts;
  tree.ForEachItem(
      [&](CCheckTreeCtrl::Item& item) { texts.push_back((item.parent ? "  " : "") + item.text); });
  return texts;
}

CCheckTreeCtrl::Item* FindItem(CCheckTreeCtrl& tree, const std::string& text) {
  CCheckTreeCtrl::Item* found = nullptr;
  tree.ForEachItem([&](CCheckTreeCtrl::Item& item) {
    if (item.text == text) found = &item;
  });
  return found;
}

// The default face when the machine has it, else nothing.
std::string DefaultFaceIfInstalled() {
  const std::string face = win::LoadStringText(kDefaultFaceText);
  return GetInstalledFontFaces().count(face) ? face : std::string();
}

class NewsBarSettingDlgTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    GetFontMgr2()->Term();
    ASSERT_EQ(GetFontMgr2()->Init(), 1);
  }
  void TearDown() override {
    GetFontMgr2()->Term();
    m_resources.Unload();
  }
  // Runs the dialog; act gets it once it shows and answers its end. Message boxes are noted
  // and answered OK.
  INT_PTR Run(CNewsBarSettingDlg& dlg, const std::function<int()>& act) {
    win::CModalScript script([&](const win::ModalRequest& r) -> int {
      if (r.kind == win::ModalKind::MessageBox) {
        m_texts.push_back(r.text);
        return IDOK;
      }
      return act();
    });
    return dlg.DoModal();
  }

  CResourceLibrary m_resources;
  std::vector<std::string> m_texts;
};

TEST_F(NewsBarSettingDlgTest, OpensOnTheSettingsAndOkWritesThemBack) {
  CNewsBarSettingDlg dlg;
  CNewsBarModeData& data = dlg.GetSettings();
  data.SetRows(3);
  data.SetFontSize(14);
  data.SetTextFontFace("NoSuchFace");
  data.SetFilterProvider(1);
  data.SetProviders({"p2", "GONE"});
  data.SetFilterCat(1);
  data.SetCategories({"a", "A1", "a3", "B2"});
  FillDirectory(dlg.GetDirectory());
  const INT_PTR result = Run(dlg, [&] {
    EXPECT_EQ(dlg.GetRowsCombo().GetCount(), 8);
    EXPECT_EQ(dlg.GetRowsCombo().GetCurSel(), 0) << "3 rows is the first entry";
    std::string text;
    dlg.GetRowsCombo().GetLBText(7, text);
    EXPECT_EQ(text, "10");
    EXPECT_EQ(dlg.GetSizeCombo().GetSelSize(), 14);
    // An unknown face opens on the default face (no selection where it is not installed).
    CComboBox& faces = dlg.GetFaceCombo();
    EXPECT_EQ(faces.GetCurSel(),
              faces.FindStringExact(-1, win::LoadStringText(kDefaultFaceText).c_str()));

    CCheckTreeCtrl& providers = dlg.GetProviderTree();
    EXPECT_EQ(TreeTexts(providers), (std::vector<std::string>{"Provider one", "Provider two"}));
    EXPECT_EQ(FindItem(providers, "Provider one")->image, 0);
    EXPECT_EQ(FindItem(providers, "Provider two")->image, 1) << "ids match without case";

    CCheckTreeCtrl& categories = dlg.GetCategoryTree();
    EXPECT_EQ(TreeTexts(categories),
              (std::vector<std::string>{"Top A", "  Sub A1", "  Sub A2", "  Sub A3", "Top B",
                                        "  Sub B1", "Sub A4", "Sub B2"}));
    // Top A has two of its three children checked: partly, and still checked.
    CCheckTreeCtrl::Item* topA = FindItem(categories, "Top A");
    EXPECT_EQ(topA->image, 2);
    EXPECT_TRUE(topA->checked);
    EXPECT_EQ(FindItem(categories, "Sub B2")->image, 1) << "a root of its own";
    EXPECT_EQ(FindItem(categories, "Top B")->image, 0);

    dlg.GetRowsCombo().SetCurSel(7);
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(m_texts.empty());
  EXPECT_EQ(data.GetRows(), 10);
  EXPECT_EQ(data.GetFontSize(), 14);
  EXPECT_EQ(data.GetTextFontFace(), DefaultFaceIfInstalled());
  EXPECT_EQ(data.GetFilterProvider(), 1);
  EXPECT_EQ(data.GetProviders(), (std::vector<std::string>{"P2"})) << "GONE is dropped";
  EXPECT_EQ(data.GetFilterCat(), 1);
  // The partly checked parent is stored with its two checked children.
  EXPECT_EQ(data.GetCategories(), (std::vector<std::string>{"A", "A1", "A3", "B2"}));
  EXPECT_EQ(dlg.GetRecordCount(), 0u) << "the records go with OK";
}

TEST_F(NewsBarSettingDlgTest, TheFaceIsFoundByItsBeginning) {
  const auto installed = GetInstalledFontFaces();
  ASSERT_FALSE(installed.empty());
  const std::string first = installed.begin()->second;
  const std::string last = installed.rbegin()->second;
  struct Case {
    std::string face, shown;
  } cases[] = {
      {first, first},
      {last, last},
      {last.substr(0, 1), ""},  // the first face of that letter
      {"", DefaultFaceIfInstalled()},
      {"zz-no-such-face", DefaultFaceIfInstalled()},
  };
  cases[2].shown = [&] {
    for (const auto& [key, face] : installed)
      if (!face.empty() && std::tolower(static_cast<unsigned char>(face[0])) ==
                               std::tolower(static_cast<unsigned char>(last[0])))
        return face;
    return std::string();
  }();
  for (const Case& c : cases) {
    CNewsBarSettingDlg dlg;
    dlg.GetSettings().SetTextFontFace(c.face);
    EXPECT_EQ(Run(dlg, [] { return IDOK; }), IDOK) << c.face;
    EXPECT_EQ(dlg.GetSettings().GetTextFontFace(), c.shown) << c.face;
  }
}

TEST_F(NewsBarSettingDlgTest, AFilterOnWithNothingCheckedKeepsTheDialogOpen) {
  struct Case {
    int filterProvider, filterCat;
    UINT message;  // 0: accepted
  } cases[] = {
      {1, 0, kNoProviderText},
      {0, 1, kNoCategoryText},
      {1, 1, kNoProviderText},  // providers are checked first
      {0, 0, 0},
  };
  for (const Case& c : cases) {
    m_texts.clear();
    CNewsBarSettingDlg dlg;
    CNewsBarModeData& data = dlg.GetSettings();
    data.SetFilterProvider(c.filterProvider);
    data.SetFilterCat(c.filterCat);
    FillDirectory(dlg.GetDirectory());
    bool stayedOpen = false;
    const INT_PTR result = Run(dlg, [&] {
      dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      stayedOpen = !dlg.IsEnded();
      return IDCANCEL;
    });
    if (c.message) {
      EXPECT_TRUE(stayedOpen) << c.filterProvider << c.filterCat;
      EXPECT_EQ(result, IDCANCEL);
      ASSERT_EQ(m_texts.size(), 1u);
      EXPECT_EQ(m_texts[0], win::LoadStringText(c.message));
      EXPECT_EQ(data.GetFilterProvider(), c.filterProvider) << "nothing written";
    } else {
      EXPECT_FALSE(stayedOpen);
      EXPECT_EQ(result, IDOK);
      EXPECT_TRUE(m_texts.empty());
      EXPECT_TRUE(data.GetProviders().empty());
      EXPECT_TRUE(data.GetCategories().empty());
    }
  }
}

TEST_F(NewsBarSettingDlgTest, TreeNoticesSetTheFilterChecksAndUncheckingClearsATree) {
  CNewsBarSettingDlg dlg;
  dlg.GetSettings().SetProviders({"P1"});
  dlg.GetSettings().SetFilterProvider(1);
  FillDirectory(dlg.GetDirectory());
  Run(dlg, [&] {
    CButton* byProvider = static_cast<CButton*>(dlg.GetDlgItem(CNewsBarSettingDlg::kProviderCheck));
    CButton* byCategory = static_cast<CButton*>(dlg.GetDlgItem(CNewsBarSettingDlg::kCategoryCheck));
    EXPECT_EQ(byProvider->GetCheck(), BST_CHECKED);
    // A tree's check of a category turns its filter on; the provider tree's last one off.
    dlg.GetCategoryTree().ToggleItem(FindItem(dlg.GetCategoryTree(), "Top B"));
    EXPECT_EQ(byCategory->GetCheck(), BST_CHECKED);
    dlg.GetProviderTree().ToggleItem(FindItem(dlg.GetProviderTree(), "Provider one"));
    EXPECT_EQ(byProvider->GetCheck(), BST_UNCHECKED);
    // The same number from elsewhere, or with another value, changes nothing.
    dlg.SendMessage(CCheckTreeCtrl::kCheckChangedMessage, 0, 1);
    dlg.SendMessage(CCheckTreeCtrl::kCheckChangedMessage, CNewsBarSettingDlg::kProviderTree, 5);
    EXPECT_EQ(byProvider->GetCheck(), BST_UNCHECKED);
    // Unchecking the category filter clears its tree; checking it brings nothing back.
    byCategory->Click();
    EXPECT_EQ(FindItem(dlg.GetCategoryTree(), "Top B")->image, 0);
    EXPECT_EQ(FindItem(dlg.GetCategoryTree(), "Sub B1")->image, 0);
    byCategory->Click();
    EXPECT_EQ(FindItem(dlg.GetCategoryTree(), "Top B")->image, 0);
    return IDCANCEL;
  });
  EXPECT_EQ(dlg.GetSettings().GetProviders(), (std::vector<std::string>{"P1"}))
      << "Cancel writes nothing";
  EXPECT_EQ(dlg.GetRecordCount(), 0u) << "the records go with the window";
}

TEST(NewsFilterTreesTest, PartlyCheckedRootsByRule) {
  // A checked top category over its children: which rule marks it partly (image 2).
  struct Case {
    std::vector<std::string> codes;
    int anyUnchecked, someChecked;
  } cases[] = {
      {{"A", "A1"}, 2, 2},
      {{"A", "A1", "A2"}, 1, 1},
      {{"A"}, 2, 1},  // no child checked
      {{"A1"}, 0, 0},
  };
  CNewsDirectory dir;
  dir.AddCategory("", "A", "Top A");
  dir.AddCategory("A", "A1", "Sub A1");
  dir.AddCategory("A", "A2", "Sub A2");
  for (const Case& c : cases) {
    for (auto rule : {news_trees::PartlyRule::AnyUnchecked, news_trees::PartlyRule::SomeChecked}) {
      CCheckTreeCtrl tree;
      std::vector<NewsCategoryRecord> records;
      news_trees::CopyCategories(dir, records);
      news_trees::FillCategoryTree(tree, records, c.codes, rule);
      const int want =
          rule == news_trees::PartlyRule::AnyUnchecked ? c.anyUnchecked : c.someChecked;
      EXPECT_EQ(tree.GetRoots()[0]->image, want) << c.codes.size();
    }
  }
}

TEST(NewsBarModeDataTest, RowsOutsideThreeToTenBecomeThree) {
  for (auto [stored, loaded] : std::vector<std::pair<int, int>>{
           {0, 3}, {2, 3}, {3, 3}, {7, 7}, {10, 10}, {11, 3}, {-4, 3}}) {
    CNewsBarModeData data;
    data.SetRows(stored);
    data.ApplyDefaults();
    EXPECT_EQ(data.GetRows(), loaded) << stored;
  }
}

TEST_F(NewsBarSettingDlgTest, TheCommandOpensNothingWithoutANewsBar) {
  CNewsBarModeData data;
  data.SetRows(5);
  CNewsBarHost host;
  win::CModalScript script;
  EXPECT_FALSE(OpenNewsBarSettings(&host, &data, nullptr));
  EXPECT_FALSE(OpenNewsBarSettings(nullptr, &data, nullptr));
  EXPECT_TRUE(script.Requests().empty());
  EXPECT_EQ(data.GetRows(), 5);
}

}  // namespace
