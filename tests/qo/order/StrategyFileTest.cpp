// The strategy files and the strategy order view's data: legs written and read back with what a
// leg has beyond a basket order, a file refused whole (the user told) or taken with the entries
// that are no legs skipped, loading that adds to the legs there, and the view data's keep-orders
// switch, legs and strategy buttons.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "qo/order/StrategyFile.h"
#include "support/ResourceLibrary.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "toolkit/PropExchange.h"
#include "win/Codec.h"
#include "win/Controls.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/Path.h"

namespace {

namespace fs = std::filesystem;

// The order view as the files see it: rows of orders, a symbol rule, a keep-orders box and the
// strategy buttons' tab numbers.
class CSfTestHost : public IStrategyViewHost {
 public:
  // The host owns its orders; AddStoredLeg appends, so the order of rows is the order of loading.
  std::vector<std::unique_ptr<COrder>> rows;
  std::vector<int> buttons;
  // Counts the OnStoredLegsAdded calls, which tells one notice per load from one per leg, and
  // shows that a refused file gives none.
  int populated = 0;
  BOOL grid = TRUE;
  // Not owned. It stays null in the tests that do not deal with the keep-orders switch.
  CButton* box = nullptr;

  // The pointers are borrowed from rows and hold only as long as those orders stay there.
  std::vector<const COrder*> GetLegOrders() const override {
    std::vector<const COrder*> out;
    for (const auto& r : rows) out.push_back(r.get());
    return out;
  }
  // Searching with rfind from position 0 makes this a prefix test: TXO22500L6.TF passes, while of
  // the futures only the exact FITXN00.TF does. FIMTX00.TF is thus a valid symbol that this view
  // turns down.
  BOOL IsLegSymbol(const std::string& symbol) override {
    return symbol.rfind("TXO", 0) == 0 || symbol == "FITXN00.TF";
  }
  BOOL AddStoredLeg(std::unique_ptr<COrder> order) override {
    rows.push_back(std::move(order));
    return TRUE;
  }
  void OnStoredLegsAdded() override { ++populated; }
  BOOL HasLegGrid() const override { return grid; }
  CButton* GetKeepOrderBox() override { return box; }
  int GetStrategyButtonCount() const override { return static_cast<int>(buttons.size()); }
  void AddStrategyButton(int nRefView) override { buttons.push_back(nRefView); }

  // Puts a space after every symbol, the last one too, so expected strings end in a space.
  std::string Symbols() const {
    std::string s;
    for (const auto& r : rows) s += r->m_strSymbol + " ";
    return s;
  }
};

// The deal type follows from the symbol: a TXO prefix makes an option, anything else a future. The
// Chinese name is there to exercise the file's Big5 encoding.
COrder SfLeg(const char* symbol, int side, double price, int volume, int cond = NX_COND_ROD) {
  COrder o;
  o.m_nDealType = std::string(symbol).rfind("TXO", 0) == 0 ? DEAL_OPTION : DEAL_FUTURE;
  o.m_strSymbol = symbol;
  o.m_strSymbolName = "臺指選擇權";
  o.m_nSide = side;
  o.m_dPrice = price;
  o.m_nVolume = volume;
  o.m_nCond = cond;
  o.m_nOrderFlags = ORDER_FLAG_ALT_BASKET;
  return o;
}

std::string SfDoc(const std::string& orders) {
  return "<VuvOrdersFile><Orders>" + orders + "</Orders></VuvOrdersFile>";
}

std::string SfEntry(const std::string& fields) { return "<Order>" + fields + "</Order>"; }

// A complete entry that is accepted as it stands, so a document that adds one bad entry to it can
// only be refused for that entry.
const char* kSfGoodLeg =
    "<ID>TXO22500L6.TF</ID><BS>B</BS><Vol>2</Vol><Price>120.5</Price><DealType>2</DealType>"
    "<Cond>I</Cond><Flags>1024</Flags><PT>0</PT>";

class StrategyFileTest : public UiTest {
 protected:
  // The folder is removed before it is made, so files left by an interrupted run cannot influence
  // a test.
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    dir = QoTestScratch() / "strategy-files";
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    resources.Unload();
    fs::remove_all(dir);
  }
  // Binary mode keeps line ends as given. The stream is a temporary, closed at the end of its
  // statement, so the file is complete before its path is returned.
  std::string Write(const char* name, const std::string& text) {
    const fs::path p = dir / name;
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }

  CResourceLibrary resources;
  fs::path dir;
};

TEST_F(StrategyFileTest, LegsGoToTheFileAndComeBackWithTheirOwnValues) {
  const COrder buy = SfLeg("TXO22500L6.TF", NX_SIDE_BUY, 120.5, 3, NX_COND_IOC);
  // 1000 is the largest volume a leg may have: it survives the round trip here, while 1001 is
  // refused in the next test.
  COrder sell = SfLeg("FITXN00.TF", NX_SIDE_SELL, 22510, 1000, NX_COND_FOK);
  sell.m_nPriceType = NX_PT_MARKET;
  sell.m_nOrderFlags = 0;  // stored as sent: written all the same
  const std::string path = (dir / "s.xml").string();
  ASSERT_TRUE(WriteStrategyFile(path, {&buy, &sell}));

  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Asking rfind for position 0 requires the declaration to be the very first bytes of the file.
  EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"big5\"?>", 0), 0u);
  EXPECT_NE(bytes.find("\n\t<Orders>\n\t\t<Order>\n\t\t\t<ID>TXO22500L6.TF</ID>"),
            std::string::npos)
      << "formatted, values as elements";
  // The literal is UTF-8 in memory, so it has to be converted before it can be found among the
  // file's bytes.
  EXPECT_NE(bytes.find(win::Utf8ToBig5("臺指選擇權")), std::string::npos) << "Big5 bytes";
  // No temporary file may stay beside the finished one.
  EXPECT_FALSE(fs::exists(path + ".tmp"));

  std::vector<COrder> legs;
  std::string error;
  // Reading restores both legs in file order, whatever their flags; leaving out entries that are
  // no legs happens in LoadStrategyFile, not here.
  ASSERT_TRUE(ReadStrategyFile(path, legs, &error)) << error;
  ASSERT_EQ(legs.size(), 2u);
  EXPECT_EQ(legs[0].m_strSymbol, "TXO22500L6.TF");
  EXPECT_EQ(legs[0].m_strSymbolName, "臺指選擇權");
  EXPECT_EQ(legs[0].m_nSide, NX_SIDE_BUY);
  EXPECT_DOUBLE_EQ(legs[0].m_dPrice, 120.5);
  EXPECT_EQ(legs[0].m_nVolume, 3);
  EXPECT_EQ(legs[0].m_nCond, NX_COND_IOC);
  EXPECT_EQ(legs[0].m_nOrderFlags, ORDER_FLAG_ALT_BASKET);
  EXPECT_EQ(legs[0].m_nDealType, DEAL_OPTION);
  EXPECT_EQ(legs[1].m_nSide, NX_SIDE_SELL);
  EXPECT_EQ(legs[1].m_nCond, NX_COND_FOK);
  EXPECT_EQ(legs[1].m_nPriceType, NX_PT_MARKET);
  EXPECT_EQ(legs[1].m_nOrderFlags, 0);
  EXPECT_EQ(legs[1].m_nVolume, 1000);
}

TEST_F(StrategyFileTest, AFileThatDoesNotReadIsRefusedWholeAndTheUserTold) {
  struct Case {
    const char* what;
    std::string text;
  };
  // Several cases put a good leg before the bad entry, to show that one bad entry refuses the good
  // one too. The text cut at 60 characters ends inside the closing BS tag. The oversized file is a
  // valid document padded with spaces, so only its length can refuse it.
  const Case cases[] = {
      {"no XML", "not a strategy"},
      {"another root", "<Orders><Order>" + std::string(kSfGoodLeg) + "</Order></Orders>"},
      {"cut short", SfDoc(SfEntry(kSfGoodLeg)).substr(0, 60)},
      {"a blank symbol",
       SfDoc(SfEntry(kSfGoodLeg) + SfEntry("<ID> </ID><DealType>2</DealType><Vol>1</Vol>"))},
      {"no finite price",
       SfDoc(
           SfEntry(kSfGoodLeg) +
           SfEntry("<ID>TXO22600L6.TF</ID><DealType>2</DealType><Vol>1</Vol><Price>nan</Price>"))},
      {"a volume of 0", SfDoc(SfEntry(kSfGoodLeg) +
                              SfEntry("<ID>TXO22600L6.TF</ID><DealType>2</DealType><Vol>0</Vol>"))},
      {"a volume of 1001",
       SfDoc(SfEntry("<ID>TXO22600L6.TF</ID><DealType>1</DealType><Vol>1001</Vol>"))},
      {"another time in force",
       SfDoc(SfEntry("<ID>TXO22600L6.TF</ID><DealType>2</DealType><Vol>1</Vol><Cond>X</Cond>"))},
      {"a flat price type",
       SfDoc(SfEntry("<ID>TXO22600L6.TF</ID><DealType>2</DealType><Vol>1</Vol><PT>3</PT>"))},
      {"an unknown kind", SfDoc(SfEntry("<ID>2330</ID><DealType>9</DealType>"))},
      {"too large", SfDoc(SfEntry(kSfGoodLeg) + std::string(kStrategyFileMaxBytes, ' '))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Write("bad.xml", c.text);
    CSfTestHost host;
    // A leg that was there before the load; a refused file must leave it alone.
    host.rows.push_back(std::make_unique<COrder>(SfLeg("TXO22000L6.TF", NX_SIDE_BUY, 1, 1)));
    win::CModalScript script;
    // One OK is queued for the one message box that each refusal shows.
    script.Push(IDOK);
    EXPECT_FALSE(LoadStrategyFile(nullptr, path, host));
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].text, win::LoadStringText(IDS_STRATEGY_FILE_REFUSED));
    EXPECT_EQ(host.rows.size(), 1u) << "nothing added, nothing taken away";
    EXPECT_EQ(host.populated, 0);
  }
  // a missing file too; an empty path (the dialog cancelled) says nothing
  CSfTestHost host;
  win::CModalScript script;
  script.Push(IDOK);
  EXPECT_FALSE(LoadStrategyFile(nullptr, (dir / "none.xml").string(), host));
  EXPECT_EQ(script.Requests().size(), 1u);
  // The count of requests stays at 1, the box of the missing file before it.
  EXPECT_FALSE(LoadStrategyFile(nullptr, "", host));
  EXPECT_EQ(script.Requests().size(), 1u);

  std::string many = "<VuvOrdersFile><Orders>";
  // The loop runs to and including the limit, which makes one entry more than allowed. All of them
  // are good legs, so only their number can be the reason.
  for (std::size_t i = 0; i <= kStrategyFileMaxLegs; ++i) many += SfEntry(kSfGoodLeg);
  std::vector<COrder> legs;
  std::string error;
  EXPECT_FALSE(ParseStrategyText(many + "</Orders></VuvOrdersFile>", legs, &error));
  EXPECT_EQ(error, "too many orders");
  // The legs must not be handed out in part, even though the entries up to the limit were valid.
  EXPECT_TRUE(legs.empty());
}

// Five entries go in and two come out. The stock entry's volume of 5000 is above a leg's limit of
// 1000, yet it does not refuse the file, because the limit is not applied to entries that are no
// legs. Flags 1 is skipped while 1024 and 1025 are taken, so the added 1 does not matter by
// itself.
TEST_F(StrategyFileTest, LoadingAddsTheLegsAndSkipsWhatIsNoLeg) {
  const std::string path = Write(
      "s.xml",
      SfDoc(SfEntry(kSfGoodLeg) +
            // a stock order, a symbol the view does not trade, a leg sent already: skipped
            SfEntry("<ID>2330</ID><DealType>0</DealType><Vol>5000</Vol><Flags>1024</Flags>") +
            SfEntry("<ID>FIMTX00.TF</ID><DealType>1</DealType><Vol>1</Vol><Flags>1024</Flags>") +
            SfEntry("<ID>TXO22600L6.TF</ID><DealType>2</DealType><Vol>1</Vol><Flags>1</Flags>") +
            SfEntry("<ID>FITXN00.TF</ID><BS>S</BS><DealType>1</DealType><Vol>1</Vol><Flags>1025</"
                    "Flags>")));
  CSfTestHost host;
  host.rows.push_back(std::make_unique<COrder>(SfLeg("TXO22000L6.TF", NX_SIDE_BUY, 1, 1)));
  win::CModalScript script;
  ASSERT_TRUE(LoadStrategyFile(nullptr, path, host));
  EXPECT_TRUE(script.Requests().empty()) << "skipped entries say nothing";
  EXPECT_EQ(host.Symbols(), "TXO22000L6.TF TXO22500L6.TF FITXN00.TF ");
  // One notice for the whole load, although two legs were added.
  EXPECT_EQ(host.populated, 1);
  EXPECT_DOUBLE_EQ(host.rows[1]->m_dPrice, 120.5) << "the file's price is kept";
  EXPECT_EQ(host.rows[1]->m_nCond, NX_COND_IOC);
  // a second load adds the legs again
  ASSERT_TRUE(LoadStrategyFile(nullptr, path, host));
  // Loading neither replaces legs nor drops duplicates: 1 leg, then 3, then 5.
  EXPECT_EQ(host.Symbols(), "TXO22000L6.TF TXO22500L6.TF FITXN00.TF TXO22500L6.TF FITXN00.TF ");

  // saving writes every row, and its file loads into an empty view as the same legs
  const std::string saved = (dir / "saved.xml").string();
  ASSERT_TRUE(SaveStrategyFile(saved, host));
  CSfTestHost other;
  ASSERT_TRUE(LoadStrategyFile(nullptr, saved, other));
  EXPECT_EQ(other.Symbols(), host.Symbols());
  // An empty path, as a cancelled dialog returns it, saves nothing and reports FALSE.
  EXPECT_FALSE(SaveStrategyFile("", host));
}

TEST_F(StrategyFileTest, TheViewDataKeepsTheSwitchTheLegsAndReadsTheButtons) {
  CRecordingWnd parent{"view"};
  ASSERT_TRUE(parent.CreateTop(0, 0, 200, 100));
  CButton box;
  ASSERT_TRUE(box.Create("keep", WS_CHILD | BS_AUTOCHECKBOX, CRect(0, 0, 50, 20), &parent, 730));
  CSfTestHost host;
  host.box = &box;
  box.SetCheck(BST_CHECKED);
  host.rows.push_back(std::make_unique<COrder>(SfLeg("TXO22500L6.TF", NX_SIDE_BUY, 10, 1)));
  host.rows.push_back(std::make_unique<COrder>(SfLeg("TXO22600L6.TF", NX_SIDE_SELL, 5, 1)));

  // FALSE makes the node a store and TRUE a load; the same Exchange() serves both directions.
  CXTPPropExchangeXMLNode store(FALSE, "View-4");
  CStrategyViewData(host).Exchange(&store);
  const std::string xml = store.GetXML();
  EXPECT_NE(xml.find("KeepOrder"), std::string::npos);
  EXPECT_EQ(xml.find("StrategyButtons"), std::string::npos) << "the buttons are never stored";

  // the page's view data with the template's buttons: one without RefView and one of -1 make none
  const std::string page = xml.substr(0, xml.rfind("</View-4>")) +
                           "<StrategyButtons><StrategyButton RefView='0'/><StrategyButton/>"
                           "<StrategyButton RefView='-1'/><StrategyButton RefView='3'/>"
                           "</StrategyButtons></View-4>";
  CXTPPropExchangeXMLNode load(TRUE, "View-4");
  ASSERT_TRUE(load.LoadFromString(page));
  CSfTestHost view;
  CButton box2;
  ASSERT_TRUE(box2.Create("keep", WS_CHILD | BS_AUTOCHECKBOX, CRect(0, 0, 50, 20), &parent, 731));
  view.box = &box2;
  CStrategyViewData(view).Exchange(&load);
  EXPECT_EQ(box2.GetCheck(), BST_CHECKED);
  EXPECT_EQ(view.Symbols(), "TXO22500L6.TF TXO22600L6.TF ") << "checked or not, every row";
  // RefView 0 is a valid tab number and must not be taken for a missing one; only the absent value
  // and -1 are dropped.
  EXPECT_EQ(view.buttons, (std::vector<int>{0, 3}));
  // a view that has its buttons reads none again
  CXTPPropExchangeXMLNode again(TRUE, "View-4");
  ASSERT_TRUE(again.LoadFromString(page));
  // Only the rows are cleared. The two buttons stay, so a count of 2 afterwards means the
  // template's buttons were not added a second time.
  view.rows.clear();
  CStrategyViewData(view).Exchange(&again);
  EXPECT_EQ(view.buttons.size(), 2u);

  // a layout without "KeepOrder" leaves the box unchecked; without a grid no leg is read
  CXTPPropExchangeXMLNode bare(TRUE, "View-4");
  ASSERT_TRUE(bare.LoadFromString("<View-4><Orders>" + SfEntry(kSfGoodLeg) + "</Orders></View-4>"));
  CSfTestHost noGrid;
  noGrid.grid = FALSE;
  // The box is still checked from the loads before, so finding it unchecked below proves that the
  // missing value was applied and not just passed over.
  noGrid.box = &box2;
  CStrategyViewData(noGrid).Exchange(&bare);
  EXPECT_EQ(box2.GetCheck(), BST_UNCHECKED);
  EXPECT_TRUE(noGrid.rows.empty());
  parent.DestroyWindow();
}

TEST_F(StrategyFileTest, AStrategyButtonPerCommandAtMost) {
  std::string xml = "<View-4><StrategyButtons>";
  // Twelve buttons with distinct, valid tab numbers, so nothing but the limit can reduce their
  // count.
  for (int i = 0; i < 12; ++i) xml += "<StrategyButton RefView='" + std::to_string(i) + "'/>";
  CXTPPropExchangeXMLNode load(TRUE, "View-4");
  ASSERT_TRUE(load.LoadFromString(xml + "</StrategyButtons></View-4>"));
  // This view has no keep-orders box, and its layout no legs; Exchange() has to cope with both and
  // still read the buttons.
  CSfTestHost view;
  CStrategyViewData(view).Exchange(&load);
  EXPECT_EQ(view.buttons.size(), static_cast<std::size_t>(kStrategyMaxButtons));
}

TEST_F(StrategyFileTest, TheDialogOpensInTheStrategyFolder) {
  const fs::path folder = win::NativePath(GetStrategyFolder());
  // The program folder's "User" is made at start-up; the dialog makes one level below it.
  const bool madeUser = fs::create_directory(folder.parent_path().parent_path());
  // Removed first, so that the folder found after the dialog must have been made by
  // PickStrategyFile.
  fs::remove_all(folder);
  // Plays the file dialog: writes the chosen path through the request, where it has one, and
  // answers OK.
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.path) *r.path = (folder / "mine.xml").string();
    return IDOK;
  });
  EXPECT_EQ(PickStrategyFile(nullptr, FALSE), (folder / "mine.xml").string());
  EXPECT_TRUE(fs::is_directory(folder)) << "made when missing";
  // Declared while the first script is still in scope; the newer one answers, so the second call
  // sees a cancel and returns an empty path.
  win::CModalScript cancel;
  cancel.Push(IDCANCEL);
  EXPECT_EQ(PickStrategyFile(nullptr, TRUE), "");
  fs::remove_all(folder);
  // Removed only if this test made it, because otherwise it holds data that is not the test's own.
  if (madeUser) fs::remove_all(folder.parent_path().parent_path());
}

}  // namespace
