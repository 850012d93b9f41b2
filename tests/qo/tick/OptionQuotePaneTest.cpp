// The option board's call and put quote panes, made by class name as the board makes them: one
// quote table each, settings fixed on every refresh, the board's font, the contract symbol of
// message 1537, and a right click outside the symbol area handed to the board.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qo/base/Messages.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "qo/optionboard/OptionQuotePane.h"
#include "qo/tick/CallPutQuotePaneWnd.h"
#include "qoStock/StockKey.h"
#include "server/MVObj2/MVObjModule.h"
#include "support/ResourceLibrary.h"
#include "support/SimEngine.h"
#include "support/TestMainFrameHost.h"
#include "support/UiTest.h"

namespace {

// Sent as a pointer in the WPARAM of QOM_SYMBOL_TEXT by the two mouse tests. The first test uses
// literals of its own, one for each side.
constexpr char kQuoteContract[] = "TXO22400A7.TF";

// Builds the market, the engine and a recording window that stands in for the board. Tests store a
// pane in m_call or m_put as soon as it exists, so TearDown frees it even when a later ASSERT ends
// the test early.
class OptionQuotePaneTest : public UiTest {
 protected:
  // The order matters: the colour sets are loaded by resource id, so the resources come first, and
  // the engine is handed a window handle, so that window is created before it starts.
  // ASSERT_NO_FATAL_FAILURE is needed because a fatal failure inside a helper leaves only the
  // helper.
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    ASSERT_TRUE(CColorScheme().LoadColorSets(COLORSET_RESOURCE_ID));
    // Term comes first so that Init starts from a closed manager, whatever an earlier test in the
    // same process left behind.
    GetFontMgr2()->Term();
    ASSERT_EQ(GetFontMgr2()->Init(), 1);
    const std::filesystem::path base = PrepareSimMarket();
    m_engineWnd.onMessage = [](CRecordingWnd&, UINT msg, WPARAM, LPARAM, LRESULT*) {
      return msg == WM_MV_NOTIFY;
    };
    ASSERT_TRUE(m_engineWnd.CreateTop(0, 0, 40, 40));
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(base, m_engineWnd.GetSafeHwnd()));
    ASSERT_TRUE(m_board.CreateTop(0, 0, 800, 400, WS_POPUP | WS_VISIBLE));
  }
  // googletest runs this even after a failed SetUp, so null panes are skipped. The panes go before
  // their parent window, and the engine stops before the window whose handle it was given is
  // destroyed.
  void TearDown() override {
    for (auto* pane : {m_call, m_put})
      if (pane) {
        // The frame test has already destroyed its pane's window, so the handle is checked; the
        // C++ object is still there and needs the delete.
        if (pane->GetSafeHwnd()) pane->DestroyWindow();
        delete pane;  // the board deletes its panes itself
      }
    m_board.DestroyWindow();
    qoStockFini();
    StopSimEngine();
    m_engineWnd.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
    GetFontMgr2()->Term();
    m_resources.Unload();
  }
  // As the board does: by class name, created with its id, its font, then the refresh.
  COptionQuotePaneWnd* Make(const char* className, UINT id, int left) {
    // EXPECT with a plain return is used in this function because the ASSERT macros return without
    // a value and so need a void function.
    CRuntimeClass* cls = CRuntimeClass::FromName(className);
    EXPECT_NE(cls, nullptr) << className;
    if (!cls) return nullptr;
    auto* pane = dynamic_cast<COptionQuotePaneWnd*>(cls->CreateObject());
    EXPECT_NE(pane, nullptr) << className;
    if (!pane) return nullptr;
    EXPECT_TRUE(pane->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                             CRect(0, 0, 0, 0), &m_board, id));
    // Created with an empty rectangle, the pane gets its size here. Lefts of 0 and 400 with a
    // width of 380 put the two panes at 0 to 380 and 400 to 780, apart and inside the 800 wide
    // board.
    pane->MoveWindow(left, 0, 380, 400);
    IOptionQuotePane* quote = pane;
    // The fonts are given before the refresh; the settings test then reads size 14 and both faces
    // back from the tick mode data.
    quote->SetFonts(14, "Arial", "Courier");
    quote->RefreshSettings();
    return pane;
  }

  CResourceLibrary m_resources;
  CRecordingWnd m_engineWnd{"engine"};
  CRecordingWnd m_board{"board"};
  // Owned by the fixture and null until a test makes the pane.
  COptionQuotePaneWnd* m_call = nullptr;
  COptionQuotePaneWnd* m_put = nullptr;
};

TEST_F(OptionQuotePaneTest, EachPaneShowsTheContractInItsOneQuoteTable) {
  m_call = Make(IOptionQuotePane::kCallPaneClass, IOptionQuotePane::kCallPaneID, 0);
  m_put = Make(IOptionQuotePane::kPutPaneClass, IOptionQuotePane::kPutPaneID, 400);
  ASSERT_TRUE(m_call && m_put);
  EXPECT_TRUE(m_call->IsKindOf(RUNTIME_CLASS(CCallQuotePaneWnd)));
  EXPECT_TRUE(m_put->IsKindOf(RUNTIME_CLASS(CPutQuotePaneWnd)));
  // The two ids differ in one letter, so each side is checked with its own contract and its own
  // table class.
  const struct {
    COptionQuotePaneWnd* pane;
    CRuntimeClass* table;
    const char* id;
  } sides[] = {{m_call, RUNTIME_CLASS(CCallReportTickQuoteWnd), "TXO22400A7.TF"},
               {m_put, RUNTIME_CLASS(CPutReportTickQuoteWnd), "TXO22400M7.TF"}};
  for (const auto& s : sides) {
    // Only index 1 has a class: one child, the quote table.
    for (int i : {0, 2, 47, 48, 49}) EXPECT_EQ(s.pane->GetChildClass(i), nullptr) << i;
    // Class index and child slot are separate counts: the class at index 1 is the one whose window
    // sits in slot 0.
    EXPECT_EQ(s.pane->GetChildClass(1), s.table);
    ASSERT_NE(s.pane->GetChild(0), nullptr);
    EXPECT_EQ(s.pane->GetChild(0)->GetRuntimeClass(), s.table);
    for (int i = 1; i < CTickPaneWnd::kChildSlots; ++i)
      EXPECT_EQ(s.pane->GetChild(i), nullptr) << i;

    // SendMessage returns only after the pane has handled the text, so the key can be read on the
    // next line.
    s.pane->SendMessage(QOM_SYMBOL_TEXT, reinterpret_cast<WPARAM>(s.id), 0);
    ASSERT_NE(s.pane->GetStockKey(), nullptr) << s.id;
    EXPECT_TRUE(s.pane->GetStockKey()->IsMyID(s.id));
    CTickChildWnd* table = s.pane->GetChild(0);
    // The table becomes visible through the message loop, hence the pumping instead of a direct
    // check.
    ASSERT_TRUE(PumpUntil([&] { return table->GetSafeHwnd() && table->IsWindowVisible(); }));
    // Compares pointers: the table works on the pane's own key object, not on an equal one.
    EXPECT_EQ(table->GetStockKey(), s.pane->GetStockKey());
  }
}

TEST_F(OptionQuotePaneTest, EveryRefreshPutsTheFixedSettingsBack) {
  m_call = Make(IOptionQuotePane::kCallPaneClass, IOptionQuotePane::kCallPaneID, 0);
  ASSERT_NE(m_call, nullptr);
  // The same settings object is read after both refreshes, so the checks see what RefreshSettings
  // wrote into it.
  CTickModeData* settings = m_call->GetTickModeData();
  // Four settings are moved off their fixed values. Subchart and ShowInd are left alone and only
  // read afterwards.
  settings->SetLayout(3);
  settings->SetShowTab(1);
  settings->SetInd(4);
  settings->SetShowBenchmark(true);
  m_call->RefreshSettings();
  EXPECT_EQ(settings->GetLayout(), 1);
  EXPECT_EQ(settings->GetSubchart(), 2);
  EXPECT_EQ(settings->GetShowTab(), 0);
  EXPECT_EQ(settings->GetInd(), 0);
  EXPECT_EQ(settings->GetShowInd(), 0);
  EXPECT_FALSE(settings->GetShowBenchmark());
  // The board's font, and with a size of 0 the default faces.
  EXPECT_EQ(settings->GetFontSize(), 14);
  EXPECT_EQ(settings->GetTextFontFace(), "Arial");
  EXPECT_EQ(settings->GetDigitFontFace(), "Courier");
  EXPECT_FALSE(settings->GetDefaultFaces());
  m_call->SetFonts(0, "", "");
  m_call->RefreshSettings();
  EXPECT_TRUE(settings->GetDefaultFaces());
}

TEST_F(OptionQuotePaneTest, ARightClickOutsideTheSymbolAreaIsTheBoards) {
  m_call = Make(IOptionQuotePane::kCallPaneClass, IOptionQuotePane::kCallPaneID, 0);
  ASSERT_NE(m_call, nullptr);
  m_call->SendMessage(QOM_SYMBOL_TEXT, reinterpret_cast<WPARAM>(kQuoteContract), 0);
  CPoint low(200, 390);  // the quote table's area, far below the title
  // WM_CONTEXTMENU carries screen coordinates, unlike the mouse button messages, so the client
  // point is converted first.
  m_call->ClientToScreen(&low);
  // Drops what the board recorded while the pane was made and given its symbol, so the count of 1
  // belongs to this click.
  m_board.Clear();
  m_call->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_call->GetSafeHwnd()),
                      MAKELPARAM(low.x, low.y));
  ASSERT_EQ(m_board.Count(WM_CONTEXTMENU), 1);
  const RecordedMsg* menu = m_board.Last(WM_CONTEXTMENU);
  // The board gets the message unchanged: wParam still names the pane, not the board, and lParam
  // is still the screen point.
  EXPECT_EQ(menu->wParam, reinterpret_cast<WPARAM>(m_call->GetSafeHwnd()));
  EXPECT_EQ(menu->lParam, static_cast<LPARAM>(MAKELPARAM(low.x, low.y)));
}

// A main frame that keeps the symbol texts and the commands it was handed.
class CQuotePaneFrame : public CTestMainFrameHost {
 public:
  // Both pointers refer to vectors of the test and are not owned. The vectors must outlive the
  // frame's window; null switches the recording off.
  std::vector<std::string>* symbols = nullptr;
  std::vector<UINT>* commands = nullptr;
  void PutSymbolText(const std::string& text, int, int, int) override {
    if (symbols) symbols->push_back(text);
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // The low word of wParam is the command id, the high word the notification code. The command
    // is recorded first and then still handled by the base class.
    if (commands) commands->push_back(LOWORD(wParam));
    return CTestMainFrameHost::OnCommand(wParam, lParam);
  }
};

TEST_F(OptionQuotePaneTest, TheSymbolGoesToTheSymbolBoxAndFrameCommandsToTheFrame) {
  std::vector<std::string> symbols;
  std::vector<UINT> commands;
  auto* frame = new CQuotePaneFrame;  // deletes itself with its window
  frame->symbols = &symbols;
  frame->commands = &commands;
  ASSERT_TRUE(frame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
  frame->MoveWindow(0, 0, 900, 500);
  CRecordingWnd board{"frame board"};
  ASSERT_TRUE(board.CreateChild(frame, 7000, 0, 0, 800, 400));
  // Make is not used here because it parents the pane to m_board, which has no main frame above
  // it.
  CRuntimeClass* cls = CRuntimeClass::FromName(IOptionQuotePane::kCallPaneClass);
  ASSERT_NE(cls, nullptr);
  m_call = dynamic_cast<COptionQuotePaneWnd*>(cls->CreateObject());
  ASSERT_NE(m_call, nullptr);
  ASSERT_TRUE(m_call->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 380, 400), &board,
                             IOptionQuotePane::kCallPaneID));
  m_call->RefreshSettings();
  m_call->SendMessage(QOM_SYMBOL_TEXT, reinterpret_cast<WPARAM>(kQuoteContract), 0);
  ASSERT_NE(m_call->GetStockKey(), nullptr);
  const CRect area = m_call->GetTitleRect(m_call->GetTickModeData()->GetPageType(), TRUE);
  // An empty title rectangle would make its centre meaningless as a click point, so the test stops
  // here.
  ASSERT_FALSE(area.IsRectEmpty());
  const CPoint inside = area.CenterPoint();
  // Button messages take client coordinates, so the centre goes in unconverted. Windows sends
  // WM_LBUTTONDBLCLK in place of a second press; the three messages together yield two symbol
  // texts.
  m_call->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inside.x, inside.y));
  m_call->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(inside.x, inside.y));
  m_call->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(inside.x, inside.y));
  EXPECT_EQ(symbols, (std::vector<std::string>{kQuoteContract, kQuoteContract}));
  // Below the title nothing goes to the symbol box.
  m_call->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inside.x, 390));
  EXPECT_EQ(symbols.size(), 2u);

  // A high word and lParam of 0 is the form a menu command has. The list below requires the ids
  // once each and in this order.
  for (UINT id : {3501u, 4000u, 6729u, 6730u}) m_call->SendMessage(WM_COMMAND, id, 0);
  EXPECT_EQ(commands, (std::vector<UINT>{3501, 4000, 6729, 6730}));
  // Inner windows go first. Only the pane's window ends here; TearDown deletes its object, while
  // the frame frees itself, so it must not be touched afterwards.
  m_call->DestroyWindow();
  board.DestroyWindow();
  frame->DestroyWindow();
}

}  // namespace
