// The K-line pane's menus and dialogs over the simulated market: the context menu over the main
// chart and over a sub-chart, the indicator dialog that adds or changes a sub-chart, the list
// dialog of the typed codes, the buttons of the chart and of the pane with their captions and
// tips, and the volume's unit.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "qo/chart/DuelChartWnd.h"
#include "qo/chart/KChartListChoiceDlg.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartPaneIds.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qo/chart/TLBChartWnd.h"
#include "qo/chart/SubChartIndicatorDlg.h"
#include "qo/chart/TAChartWnd.h"
#include "qo/chart/ToolMgr.h"
#include "qo/ta/TAIndicator.h"
#include "qo/ta/TAObj.h"
#include "qoStock/StockKey.h"
#include "qoCommon/QoModal.h"
#include "qoSymbol/SymbolSearchDlg.h"
#include "support/ScratchHub.h"
#include "tests/qo/chart/ChartWndFixture.h"
#include "win/Controls.h"
#include "win/Dc.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/ToolTips.h"

namespace chart_menu_test {

constexpr UINT kRsiCommand = 8801;
constexpr int kRsi = 1001;
constexpr int kVolume = 2001;

class CMenuPane : public CRecordKPane {
 public:
  CToolMgr* GetChartToolMgr() const override { return tools; }
  bool HasActivePage() const override { return true; }
  CToolMgr* tools = nullptr;
};

// The item of a command in a menu as the user would see it, submenus searched; null when none.
const win::ModalMenuItem* FindItem(const std::vector<win::ModalMenuItem>& items, UINT id) {
  for (const win::ModalMenuItem& item : items) {
    if (!item.subItems.empty())
      if (const win::ModalMenuItem* in = FindItem(item.subItems, id)) return in;
    if (!item.popup && item.id == id) return &item;
  }
  return nullptr;
}

// The top-level entries of a popup without its separators: positions as the menu counts them.
const win::ModalMenuItem& At(const win::ModalRequest& r, size_t pos) { return r.items.at(pos); }

class KChartPaneMenuTest : public ChartWndFixture<CMenuPane, CTAChartWnd> {
 protected:
  // A daily chart with the default sub-charts (the volume first) loaded as the page loads it.
  void LoadPane() {
    ASSERT_NO_FATAL_FAILURE(StartEngine());
    ASSERT_TRUE(m_tools.Init(nullptr));
    m_pane = new CMenuPane;
    m_pane->tools = &m_tools;
    ASSERT_TRUE(m_pane->CreateEx(0, nullptr, "pane", WS_POPUP | WS_VISIBLE, CRect(0, 0, 804, 500),
                                 nullptr, 0));
    Data()->ApplyDefaults();
    Data()->SetFreq(8);
    Data()->SetSymbolID(kSymbol, TRUE, FALSE);
    m_pane->SetNeedUpdate();
    m_chart = dynamic_cast<CTAChartWnd*>(m_pane->GetChartWnd());
    ASSERT_NE(m_chart, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return m_chart->GetTAObj()->GetBarCount() > 0; }, 10000));
    ASSERT_TRUE(Data()->IsSubChartShown(8, 0));
    ASSERT_EQ(Data()->GetSubSetting(8, 0)->GetIndicatorId(1), kVolume);
  }
  // The middle of area k of the chart (0 the main chart), in the chart's client coordinates.
  CPoint AreaPoint(int k) const { return m_chart->GetAreaRectAt(k).CenterPoint(); }
  // A right click as the mouse makes it: the press selects the area, the release asks for the
  // menu, which the chart hands to its pane.
  void RightClick(CPoint pt) {
    const LPARAM at = MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
    m_chart->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, at);
    m_chart->SendMessage(WM_RBUTTONUP, 0, at);
  }
  const CKChartSubSetting* Sub(int i) const { return Data()->GetSubSetting(Data()->GetFreq(), i); }
  bool ModelHas(int id) const {
    for (const TAIndicatorRef& ind : m_chart->GetTAObj()->GetSubIndicators())
      if (ind && ind->GetId() == id) return true;
    return false;
  }

  CToolMgr m_tools;
};

// The controls of a dialog the script sees.
template <class T>
T* Control(const win::ModalRequest& r, int id) {
  return dynamic_cast<T*>(CWnd::FromHandle(::GetDlgItem(r.window, id)));
}

// Selects the list row whose text holds the name, as a click does.
bool SelectRow(const win::ModalRequest& r, const std::string& name) {
  CListBox* list = Control<CListBox>(r, CSubChartIndicatorDlg::kList);
  if (!list) return false;
  for (int i = 0; i < list->GetCount(); ++i) {
    std::string text;
    list->GetText(i, text);
    if (text.find(name) == std::string::npos) continue;
    list->SetCurSel(i);
    ::SendMessage(r.window, WM_COMMAND, MAKEWPARAM(CSubChartIndicatorDlg::kList, LBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(list->GetSafeHwnd()));
    return true;
  }
  return false;
}

TEST_F(KChartPaneMenuTest, OverASubChartItsIndicatorIsCheckedAndAnotherOneReplacesIt) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  win::ModalRequest menu;
  win::CModalScript script([&](const win::ModalRequest& r) {
    menu = r;
    return static_cast<int>(kRsiCommand);
  });
  RightClick(AreaPoint(1));
  ASSERT_EQ(menu.kind, win::ModalKind::PopupMenu);
  EXPECT_EQ(Data()->GetSelectedArea(), 1) << "the press selected the sub-chart";
  // The frequencies come first, the tick frequency left out, the daily one checked.
  ASSERT_TRUE(At(menu, 0).popup);
  EXPECT_EQ(FindItem(At(menu, 0).subItems, 8602), nullptr);
  ASSERT_NE(FindItem(menu.items, 8615), nullptr);
  EXPECT_TRUE(FindItem(menu.items, 8615)->checked);
  // The indicator families are offered over a sub-chart, with its indicator checked.
  for (size_t pos = 3; pos <= 7; ++pos)
    if (!At(menu, pos).subItems.empty()) EXPECT_TRUE(At(menu, pos).enabled) << pos;
  const win::ModalMenuItem* volume = FindItem(menu.items, 8851);
  ASSERT_NE(volume, nullptr);
  EXPECT_TRUE(volume->checked);
  const win::ModalMenuItem* rsi = FindItem(menu.items, kRsiCommand);
  ASSERT_NE(rsi, nullptr);
  EXPECT_EQ(rsi->text, "RSI");
  EXPECT_TRUE(rsi->enabled);
  EXPECT_TRUE(script.Errors().empty());

  EXPECT_EQ(Sub(0)->GetIndicatorId(0), 1000);
  EXPECT_EQ(Sub(0)->GetIndicatorId(1), kRsi);
  EXPECT_TRUE(ModelHas(kRsi));
  EXPECT_FALSE(ModelHas(kVolume));
}

TEST_F(KChartPaneMenuTest, OverTheMainChartOnlyWhatThePaneCanDoIsOffered) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  win::ModalRequest menu;
  win::CModalScript script([&](const win::ModalRequest& r) {
    menu = r;
    return 8616;  // weekly
  });
  RightClick(AreaPoint(0));
  ASSERT_EQ(menu.kind, win::ModalKind::PopupMenu);
  for (size_t pos = 3; pos <= 7; ++pos) EXPECT_FALSE(At(menu, pos).enabled) << pos;
  EXPECT_TRUE(At(menu, 2).enabled) << "the main-chart overlays";
  struct Case {
    UINT id;
    bool enabled;
  };
  for (const Case& c : std::vector<Case>{{8625, true},   // candles
                                         {8627, true},   // point and figure
                                         {8628, true},   // dual symbol
                                         {8629, true},   // three-line break
                                         {8993, true},   // add a sub-chart
                                         {8994, true},   // remove the selected area
                                         {8559, false},  // export: no spreadsheet server
                                         {8560, true},   // the chart styles
                                         {8561, true},
                                         {8562, true},
                                         {8990, true},     // the inspector tool
                                         {6115, true}}) {  // the settings sheet
    const win::ModalMenuItem* item = FindItem(menu.items, c.id);
    ASSERT_NE(item, nullptr) << c.id;
    EXPECT_EQ(item->enabled, c.enabled) << c.id;
  }
  ASSERT_NE(FindItem(menu.items, 6232), nullptr) << "the trend line among the drawing tools";
  EXPECT_EQ(Data()->GetFreq(), 9);
  EXPECT_EQ(m_chart->GetTAObj()->GetBarCount() > 0, true);
}

TEST_F(KChartPaneMenuTest, AddingASubChartPicksItsIndicatorAndParameters) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  int shownBefore = 0;
  for (int i = 0; i < 5; ++i) shownBefore += Data()->IsSubChartShown(8, i);
  ASSERT_LT(shownBefore, 5);
  bool dialogSeen = false;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::PopupMenu) return 8993;
    EXPECT_EQ(r.resourceId, 341u);
    dialogSeen = true;
    EXPECT_TRUE(SelectRow(r, "RSI"));
    // RSI takes a short and a long period: two rows show, labelled, the third not.
    CQOSpinBox* period = Control<CQOSpinBox>(r, CSubChartIndicatorDlg::kFirstSpin);
    CQOSpinBox* third = Control<CQOSpinBox>(r, CSubChartIndicatorDlg::kFirstSpin + 2);
    CStatic* label = Control<CStatic>(r, CSubChartIndicatorDlg::kFirstLabel);
    EXPECT_TRUE(period && period->IsWindowVisible());
    EXPECT_TRUE(third && !third->IsWindowVisible());
    std::string text;
    if (label) label->GetWindowText(text);
    EXPECT_EQ(text, win::LoadStringText(44071));
    if (period) {
      EXPECT_EQ(period->GetValue(), 6) << "the indicator's default";
      period->SetValue(9);
    }
    return IDOK;
  });
  RightClick(AreaPoint(1));
  ASSERT_TRUE(dialogSeen);
  EXPECT_TRUE(script.Errors().empty());
  // The new sub-chart follows the selected one and is selected itself.
  EXPECT_EQ(Data()->GetSelectedArea(), 2);
  ASSERT_TRUE(Sub(1)->IsShown());
  EXPECT_EQ(Sub(1)->GetIndicatorId(1), kRsi);
  EXPECT_EQ(Sub(1)->GetParam(0), 9);
  EXPECT_EQ(Sub(0)->GetIndicatorId(1), kVolume) << "the sub-chart before it stays";
  int shownAfter = 0;
  for (int i = 0; i < 5; ++i) shownAfter += Data()->IsSubChartShown(8, i);
  EXPECT_EQ(shownAfter, shownBefore + 1);
  EXPECT_TRUE(ModelHas(kRsi));
}

TEST_F(KChartPaneMenuTest, TheIndicatorDialogChangesTheSelectedSubChartAndCancelKeepsIt) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  Data()->SetSelectedArea(1);
  for (const int answer : {IDCANCEL, IDOK}) {
    SCOPED_TRACE(answer);
    win::CModalScript script([&](const win::ModalRequest& r) {
      if (r.kind != win::ModalKind::Dialog) return 0;
      CListBox* list = Control<CListBox>(r, CSubChartIndicatorDlg::kList);
      EXPECT_TRUE(list);
      // The dialog opens on the sub-chart's own indicator.
      std::string text;
      if (list && list->GetCurSel() >= 0) list->GetText(list->GetCurSel(), text);
      EXPECT_NE(text.find(win::LoadStringText(44123)), std::string::npos) << text;
      EXPECT_TRUE(SelectRow(r, "RSI"));
      return answer;
    });
    m_pane->SendMessage(WM_COMMAND, 8991, 0);
    EXPECT_EQ(Sub(0)->GetIndicatorId(1), answer == IDOK ? kRsi : kVolume);
    if (answer == IDOK) break;
  }
}

TEST_F(KChartPaneMenuTest, RemovingTakesTheSelectedSubChartAndNeverTheLastArea) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  Data()->SetSelectedArea(1);
  m_pane->SendMessage(WM_COMMAND, 8994, 0);
  EXPECT_FALSE(Sub(0)->IsShown());
  // With the main chart alone there is nothing to remove: the user is told.
  for (int i = 0; i < CKChartModeData::SUB_COUNT; ++i) Data()->GetSubSetting(8, i)->SetShown(false);
  win::CModalScript script;
  script.Push(IDOK);
  Data()->SetSelectedArea(0);
  m_pane->SendMessage(WM_COMMAND, 8994, 0);
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(script.Requests()[0].kind, win::ModalKind::MessageBox);
  EXPECT_EQ(script.Requests()[0].text, win::LoadStringText(43525));
  EXPECT_EQ(Data()->GetChartType(8), 1) << "the main chart stays";
}

TEST_F(KChartPaneMenuTest, TheButtonsCarryCaptionsAndTipsAndSwitchTheFrequency) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  // The resource library has no images for the frequency buttons: they show their captions.
  struct Button {
    int freq;
    const char* caption;
  };
  const Button buttons[CTAChartWnd::kFreqButtonCount] = {
      {2, "1"}, {3, "5"}, {7, "60"}, {8, "日"}, {9, "週"}, {10, "月"}, {14, "季"}, {16, "年"}};
  for (int i = 0; i < CTAChartWnd::kFreqButtonCount; ++i) {
    CQOTwoStateBtn& button = m_chart->GetFreqButton(i);
    std::string caption, tip;
    button.GetWindowText(caption);
    EXPECT_EQ(caption, buttons[i].caption) << i;
    m_chart->GetToolTip()->GetText(tip, &button);
    EXPECT_EQ(tip, CFrequencyUtility::GetKChartString(buttons[i].freq)) << i;
    EXPECT_EQ(button.GetCheck(), buttons[i].freq == 8 ? 1 : 0) << i;
  }
  // A click on the 60-minute button.
  m_chart->SendMessage(WM_COMMAND, MAKEWPARAM(13004, BN_CLICKED),
                       reinterpret_cast<LPARAM>(m_chart->GetFreqButton(2).GetSafeHwnd()));
  EXPECT_EQ(Data()->GetFreq(), 7);
  EXPECT_EQ(m_chart->GetFreqButton(2).GetCheck(), 1);
  EXPECT_EQ(m_chart->GetFreqButton(3).GetCheck(), 0);

  // The pane's buttons tell what they do; the frequency menu's has no image and a caption.
  const UINT tips[CKChartPaneWnd::kButtonCount] = {43655, 43650, 43651, 43652, 43680};
  for (int i = 0; i < CKChartPaneWnd::kButtonCount; ++i) {
    std::string tip;
    m_pane->GetToolTip()->GetText(tip, &m_pane->GetButton(i));
    EXPECT_EQ(tip, win::LoadStringText(tips[i])) << i;
    EXPECT_FALSE(tip.empty()) << i;
  }
  std::string caption;
  m_pane->GetButton(0).GetWindowText(caption);
  EXPECT_FALSE(m_pane->GetButton(0).HasImage());
  EXPECT_EQ(caption, "▼");
  win::ModalRequest menu;
  win::CModalScript script([&](const win::ModalRequest& r) {
    menu = r;
    return 8615;
  });
  m_pane->SendMessage(WM_COMMAND, MAKEWPARAM(CKChartPaneWnd::kFreqButtonId, BN_CLICKED),
                      reinterpret_cast<LPARAM>(m_pane->GetButton(0).GetSafeHwnd()));
  ASSERT_EQ(menu.kind, win::ModalKind::PopupMenu);
  EXPECT_EQ(FindItem(menu.items, 8602), nullptr);
  ASSERT_NE(FindItem(menu.items, 8609), nullptr);
  EXPECT_TRUE(FindItem(menu.items, 8609)->checked) << "60 minutes is shown";
  EXPECT_EQ(FindItem(menu.items, 8801), nullptr) << "only the frequencies";
  EXPECT_EQ(Data()->GetFreq(), 8);
}

TEST_F(KChartPaneMenuTest, TypedCodesOpenTheListsOfFrequenciesAndChartTypes) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  {
    win::CModalScript script([&](const win::ModalRequest& r) {
      EXPECT_EQ(r.resourceId, 340u);
      CListBox* list = Control<CListBox>(r, CKChartListChoiceDlg::kList);
      EXPECT_TRUE(list);
      if (!list) return IDCANCEL;
      EXPECT_EQ(list->GetCount(), 22);
      EXPECT_EQ(list->GetCurSel(), 13) << "the daily row";
      std::string row;
      list->GetText(14, row);
      EXPECT_EQ(row, KChartListItemText(15, CFrequencyUtility::GetDlgString(9)));
      list->SetCurSel(14);
      return IDOK;
    });
    EXPECT_TRUE(m_pane->OnPageCommand("*00"));
    EXPECT_EQ(Data()->GetFreq(), 9);
  }
  {
    // The sixth row is the three-line break: the pane makes its window.
    int asked = 0;
    win::CModalScript script([&](const win::ModalRequest& r) {
      ++asked;
      if (r.kind == win::ModalKind::MessageBox) return IDOK;
      CListBox* list = Control<CListBox>(r, CKChartListChoiceDlg::kList);
      EXPECT_TRUE(list && list->GetCount() == 7);
      if (list) list->SetCurSel(5);
      return IDOK;
    });
    EXPECT_TRUE(m_pane->OnPageCommand("*01"));
    EXPECT_EQ(asked, 1) << "the list only";
    EXPECT_EQ(Data()->GetChartType(9), 6);
    EXPECT_NE(dynamic_cast<CTLBChartWnd*>(m_pane->GetChartWnd()), nullptr);
  }
}

// The list dialog shrinks to a short list: the seven chart types leave one row of room below them,
// the frame keeps its margin round the list, and the buttons and the dialog's bottom move up by
// what the list gave up; the 22 frequencies keep the full height.
TEST_F(KChartPaneMenuTest, TheListDialogShrinksToAShortList) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  struct Layout {
    CRect dialog, frame, list, ok, cancel;
    int rows = 0, rowHeight = 0;
  };
  auto measure = [&](CKChartChoice& source) {
    source.BuildItems();
    Layout out;
    win::CModalScript script([&](const win::ModalRequest& r) {
      CWnd* dlg = CWnd::FromHandle(r.window);
      auto rectOf = [&](int id) {
        CRect rc;
        ::GetWindowRect(::GetDlgItem(r.window, id), &rc);
        dlg->ScreenToClient(&rc);
        return rc;
      };
      dlg->GetWindowRect(&out.dialog);
      out.frame = rectOf(CKChartListChoiceDlg::kFrame);
      out.list = rectOf(CKChartListChoiceDlg::kList);
      out.ok = rectOf(IDOK);
      out.cancel = rectOf(IDCANCEL);
      std::vector<std::string> items;
      source.GetItems(items);
      out.rows = static_cast<int>(items.size());
      CClientDC dc(dlg);
      for (const std::string& item : items)
        out.rowHeight = std::max(out.rowHeight, static_cast<int>(dc.GetTextExtent(item).cy));
      return IDCANCEL;
    });
    CKChartListChoiceDlg dialog(&source, m_pane);
    EXPECT_EQ(qoDoModal(&dialog, 0, 1, 0), IDCANCEL);
    return out;
  };
  CFreqChoice freqs;
  CChartTypeChoice types;
  const Layout full = measure(freqs);
  const Layout shrunk = measure(types);
  ASSERT_EQ(shrunk.rows, 7);
  ASSERT_GT(shrunk.rowHeight, 0);
  EXPECT_EQ(shrunk.list.Height(), (shrunk.rows + 1) * shrunk.rowHeight);
  const int saved = full.list.Height() - shrunk.list.Height();
  EXPECT_GT(saved, 0);
  EXPECT_EQ(shrunk.frame.Height(), shrunk.list.Height() + 2 * (shrunk.list.top - shrunk.frame.top));
  EXPECT_EQ(shrunk.frame.top, full.frame.top);
  for (auto [a, b] : {std::pair{shrunk.ok, full.ok}, std::pair{shrunk.cancel, full.cancel}}) {
    EXPECT_EQ(a.top, b.top - saved);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.Height(), b.Height());
  }
  EXPECT_EQ(shrunk.dialog.Height(), full.dialog.Height() - saved);
  EXPECT_EQ(shrunk.dialog.Width(), full.dialog.Width());
}

TEST_F(KChartPaneMenuTest, AStocksVolumeShowsAsSharesAndSaysSo) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  TAIndicatorRef volume;
  for (const TAIndicatorRef& ind : m_chart->GetTAObj()->GetSubIndicators())
    if (ind && ind->GetId() == kVolume) volume = ind;
  ASSERT_TRUE(volume);
  // The bars hold lots; the sub-chart writes them as shares (lots times the lot size), so its
  // unit names shares, not an amount of money.
  ASSERT_EQ(m_chart->GetTAObj()->GetLotSize(), 1000);
  std::string unit, text;
  volume->GetUnitText(m_pane->GetStockKey(), 8, 12000.0, 0, &unit);
  EXPECT_EQ(unit, "股");
  volume->FormatValue(m_pane->GetStockKey(), 8, &text, 12.0, 0, 0, false);
  EXPECT_EQ(text, "12000");
}

// Over the dual-symbol chart's second title line the menu is the compare symbol's, with the
// compare search just before 加入自選清單; the symbol taken in that search becomes the compare
// symbol of every frequency and the chart's second line.
TEST_F(KChartPaneMenuTest, TheCompareTitleChoosesANewCompareSymbol) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  // The symbol list manager the search dialog lists from.
  CScratchHub hub;
  ASSERT_TRUE(hub.Start("kpanecompare"));
  m_pane = new CMenuPane;
  ASSERT_TRUE(m_pane->CreateEx(0, nullptr, "pane", WS_POPUP | WS_VISIBLE, CRect(0, 0, 804, 500),
                               nullptr, 0));
  Data()->ApplyDefaults();
  Data()->SetFreq(8);
  Data()->SetSymbolID(kSymbol, TRUE, FALSE);
  Data()->SetCompareSymbolForAllFreqs("2317.TW");
  Data()->SetTypeForAllFreqs(4);
  m_pane->SetNeedUpdate();
  auto* duel = dynamic_cast<CDuelChartWnd*>(m_pane->GetChartWnd());
  ASSERT_NE(duel, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return !duel->GetData().GetBars(CDuelChartData::kCompare).empty(); },
                        10000));
  const CRect second(duel->GetSecondTitleRect());
  ASSERT_FALSE(second.IsRectEmpty());

  std::vector<win::ModalMenuItem> items;
  std::vector<std::string> listed;
  int menus = 0;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::PopupMenu) {
      ++menus;
      items = r.items;
      return static_cast<int>(kchart::ids::kCompareSearch);
    }
    auto* dlg = dynamic_cast<CSymbolSearchDlg*>(CWnd::FromHandlePermanent(r.window));
    if (!dlg) return IDCANCEL;
    dlg->SetDlgItemText(CSymbolSearchDlg::kEdit, "2454");
    listed = dlg->GetListed();
    return IDOK;  // the only symbol listed
  });
  const CPoint at = second.CenterPoint();
  const LPARAM lp = MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y));
  duel->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, lp);
  duel->SendMessage(WM_RBUTTONUP, 0, lp);
  ASSERT_EQ(menus, 1);
  size_t search = items.size(), add = items.size();
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].id == kchart::ids::kCompareSearch) search = i;
    if (items[i].id == kchart::ids::kAddToList) add = i;
  }
  ASSERT_LT(search, items.size());
  EXPECT_TRUE(items[search].enabled);
  EXPECT_EQ(items[search].text, win::LoadStringText(43681));
  EXPECT_EQ(add, search + 1) << "the compare search stands just before 加入自選清單";
  ASSERT_EQ(listed, std::vector<std::string>{"2454.TW"});
  for (int freq : {1, 8, 9})
    EXPECT_EQ(Data()->GetMainSetting(freq)->GetCompareSymbol(), "2454.TW") << freq;
  ASSERT_NE(duel->GetSecondStockKey(), nullptr);
  std::string id;
  duel->GetSecondStockKey()->GetID(id);
  EXPECT_EQ(id, "2454.TW") << "the chart's second line is the new symbol";

  // Over the pane's own title the menu has no compare search.
  items.clear();
  const CPoint own = CRect(duel->GetChartRect()).CenterPoint();
  const LPARAM lpOwn = MAKELPARAM(static_cast<WORD>(own.x), static_cast<WORD>(own.y));
  win::CModalScript close([&](const win::ModalRequest& r) {
    items = r.items;
    return 0;
  });
  duel->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, lpOwn);
  duel->SendMessage(WM_RBUTTONUP, 0, lpOwn);
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(FindItem(items, kchart::ids::kCompareSearch), nullptr);
  EXPECT_NE(FindItem(items, kchart::ids::kAddToList), nullptr);
}

}  // namespace chart_menu_test
