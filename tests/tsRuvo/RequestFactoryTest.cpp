// The request factories: the pages of every command in posting order, the market gates, and a
// page whose class is not built making nothing.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tsRuvo/TradeSrvRequest.h"
#include "tsRuvo/TradeSrvRequestFactory.h"

namespace factorytest {

struct PageCase {
  int market;
  int command;
  std::vector<std::string> pages;  // empty: not served
};

std::vector<std::string> PageNames(int market, int command) {
  std::vector<std::string> names;
  for (const TradeSrvPageEntry& e : GetTradeSrvPages(market, command)) names.push_back(e.page);
  return names;
}

TEST(TradeSrvRequestFactory, PagesPerCommand) {
  const std::vector<PageCase> cases = {
      {1, 7, {}},
      {1, 8, {"eCASignCheck.aspx"}},
      {1, 12, {"eQueryAct.aspx"}},
      {1, 13, {}},
      {2, 0, {}},
      {2, 1, {"eOrder.aspx"}},
      {2, 2, {"eModifyOrder.aspx"}},
      {2, 50, {"eModifyOrder.aspx"}},
      {2, 3, {"eQueryAll.aspx"}},
      {2, 11, {"eQueryAll.aspx"}},
      {2, 47, {"eQueryAll.aspx"}},
      {2, 7, {"eCredit.aspx", "ePositionlist.aspx"}},
      {2, 36, {"eCredit.aspx", "ePositionlist.aspx"}},
      {2, 16, {}},
      {2, 17, {}},
      {2, 51, {}},
      {2, 37, {"ePositionlist.aspx"}},
      {2, 42, {"ePositionList.aspx"}},
      {2, 23, {"eMatch.aspx"}},
      {2, 49, {"eQueryTrade2.aspx"}},
      {3, 0, {}},
      {3, 3, {"eOrderUnderwriting.aspx"}},
      {3, 5, {}},
      {4, 1, {"efOrder.aspx"}},
      {4, 17, {"efQueryAll.aspx"}},
      {4, 18, {}},
      {4, 19, {}},
      {4, 47, {"efModifyOrder.aspx"}},
      {4, 48, {}},
      {4, 49, {"efPosition.aspx"}},
      {4, 51, {"eMITfModifyOrderV2.aspx"}},
      {4, 52, {}},
      {5, 3, {}},
      {5, 12, {}},
      {5, 1, {"eHKOrder.aspx"}},
      {5, 28, {"eHKTrans2.aspx"}},
      {5, 29, {}},
      {6, 0, {}},
      {6, 1, {"eXMultiOrder.aspx"}},
      {6, 3, {"eXMultiOrder.aspx"}},
      {6, 4, {"eXMultiCancelOrder.aspx"}},
      {6, 5, {"%s.aspx"}},
      {6, 7, {}},
      {7, 1, {}},
  };
  for (const PageCase& c : cases)
    EXPECT_EQ(PageNames(c.market, c.command), c.pages) << "market " << c.market << " command "
                                                       << c.command;
}

// Classes of one page, constructor flags and the u5 list are told apart.
TEST(TradeSrvRequestFactory, VariantsFlagsAndU5) {
  struct EntryCase {
    int market;
    int command;
    TradeSrvPageEntry entry;
  };
  auto entry = [](const char* page, int variant, int flag, bool withU5) {
    TradeSrvPageEntry e;
    e.page = page;
    e.variant = variant;
    e.flag = flag;
    e.withU5 = withU5;
    return e;
  };
  const std::vector<EntryCase> cases = {
      {1, 12, entry("eQueryAct.aspx", kTradeSrvFirstClass, -1, true)},
      {2, 6, entry("eRtPosition.aspx", kTradeSrvFirstClass, 1, false)},
      {2, 18, entry("eRtPosition.aspx", kTradeSrvFirstClass, 0, false)},
      {2, 32, entry("eQueryHisOrder.aspx", kTradeSrvSecondClass, -1, false)},
      {2, 43, entry("eTransMoney.aspx", kTradeSrvThirdClass, -1, false)},
      {2, 30, entry("eIExecute.aspx", kTradeSrvFirstClass, -1, false)},
      {4, 38, entry("eIExecute.aspx", kTradeSrvFuturesClass, -1, false)},
      {4, 26, entry("efPosition.aspx", kTradeSrvFirstClass, 0, false)},
      {4, 43, entry("efPosition.aspx", kTradeSrvSecondClass, -1, false)},
      {5, 7, entry("eHKRtPosition.aspx", kTradeSrvFirstClass, 1, false)},
      {5, 25, entry("eHKRtPosition.aspx", kTradeSrvFirstClass, 0, false)},
      {5, 19, entry("", 1, -1, false)},
      {5, 22, entry("", 4, -1, false)},
  };
  for (const EntryCase& c : cases) {
    const std::vector<TradeSrvPageEntry> pages = GetTradeSrvPages(c.market, c.command);
    ASSERT_EQ(pages.size(), 1u) << c.market << "/" << c.command;
    EXPECT_EQ(pages[0], c.entry) << c.market << "/" << c.command;
  }
}

// A request class of the tests: remembers how it was made.
class CMadeRequest : public CTradeSrvRequest {
 public:
  CMadeRequest(std::string page, int flag, std::vector<std::string> u5)
      : m_page(std::move(page)), m_flag(flag), m_madeU5(std::move(u5)) {}
  std::string GetPageName() override { return m_page; }
  std::string m_page;
  int m_flag;
  std::vector<std::string> m_madeU5;
};

template <const char* kPage>
CTradeSrvRequest* MakeTestRequest(int flag, const std::vector<std::string>& u5) {
  return new CMadeRequest(kPage, flag, u5);
}

CTradeSrvRequest* MakeNothing(int, const std::vector<std::string>&) { return nullptr; }
CTradeSrvRequest* MakeThrowing(int, const std::vector<std::string>&) { throw std::bad_alloc(); }

constexpr char kCredit[] = "eCredit.aspx";
constexpr char kPositionlist[] = "ePositionlist.aspx";
constexpr char kQueryAct[] = "eQueryAct.aspx";
constexpr char kHKOrder[] = "eHKOrder.aspx";
constexpr char kMultiOrder[] = "eXMultiOrder.aspx";
constexpr char kRtPosition[] = "eRtPosition.aspx";

struct ListOwner {
  TradeSrvRequestList list;
  ~ListOwner() {
    for (CTradeSrvRequest* r : list) delete r;
  }
  CMadeRequest* At(std::size_t i) const { return static_cast<CMadeRequest*>(list.at(i)); }
};

TEST(TradeSrvRequestFactory, MakesRegisteredClassesInPostingOrder) {
  CTradeSrvRequestMakerRegistration credit(kCredit, 1, &MakeTestRequest<kCredit>);
  CTradeSrvRequestMakerRegistration list(kPositionlist, 1, &MakeTestRequest<kPositionlist>);
  CTradeSrvRequestMakerRegistration position(kRtPosition, 1, &MakeTestRequest<kRtPosition>);
  CTradeSrvRequestMakerRegistration act(kQueryAct, 1, &MakeTestRequest<kQueryAct>);

  ListOwner made;
  ASSERT_EQ(CreateTradeSrvRequests(1, 2, 7, made.list, {}), 1);
  ASSERT_EQ(made.list.size(), 2u);
  EXPECT_EQ(made.At(0)->m_page, "eCredit.aspx");
  EXPECT_EQ(made.At(1)->m_page, "ePositionlist.aspx");

  ListOwner flags;
  ASSERT_EQ(CreateTradeSrvRequests(1, 2, 6, flags.list, {}), 1);
  ASSERT_EQ(CreateTradeSrvRequests(1, 2, 18, flags.list, {}), 1);
  EXPECT_EQ(flags.At(0)->m_flag, 1);
  EXPECT_EQ(flags.At(1)->m_flag, 0);

  // Market 1 needs no flag and hands the u5 list to the account query.
  ListOwner accounts;
  ASSERT_EQ(CreateTradeSrvRequests(0, 1, 12, accounts.list, {"a", "b"}), 1);
  EXPECT_EQ(accounts.At(0)->m_madeU5, (std::vector<std::string>{"a", "b"}));
}

TEST(TradeSrvRequestFactory, MarketGates) {
  CTradeSrvRequestMakerRegistration credit(kCredit, 1, &MakeTestRequest<kCredit>);
  CTradeSrvRequestMakerRegistration list(kPositionlist, 1, &MakeTestRequest<kPositionlist>);
  CTradeSrvRequestMakerRegistration hk(kHKOrder, 1, &MakeTestRequest<kHKOrder>);
  CTradeSrvRequestMakerRegistration multi(kMultiOrder, 1, &MakeTestRequest<kMultiOrder>);
  struct GateCase {
    int flags;
    int market;
    int command;
    int answer;
  };
  const std::vector<GateCase> cases = {
      {0, 2, 7, 0},  {2, 2, 7, 0},  {1, 2, 7, 1},  {1, 5, 1, 0},
      {17, 5, 1, 1}, {16, 5, 1, 1}, {0, 6, 3, 1},  {0, 6, 7, 0},
      {0, 6, 0, 0},  {31, 9, 1, 0}, {31, 0, 1, 0},
  };
  for (const GateCase& c : cases) {
    ListOwner made;
    EXPECT_EQ(CreateTradeSrvRequests(c.flags, c.market, c.command, made.list, {}), c.answer)
        << "flags " << c.flags << " market " << c.market << " command " << c.command;
    EXPECT_EQ(made.list.empty(), c.answer == 0);
  }
}

TEST(TradeSrvRequestFactory, PageWithoutClassOrFailedMakingMakesNothing) {
  {
    // The second page of stock command 7 makes nothing: 0, the caller frees what was made.
    CTradeSrvRequestMakerRegistration credit(kCredit, 1, &MakeTestRequest<kCredit>);
    CTradeSrvRequestMakerRegistration positions("ePositionlist.aspx", 1, &MakeNothing);
    ListOwner made;
    EXPECT_EQ(CreateTradeSrvRequests(1, 2, 7, made.list, {}), 0);
    EXPECT_EQ(made.list.size(), 1u);
  }
  const PFN_TRADESRVREQUESTMAKER built = FindTradeSrvRequestMaker(kHKOrder, 1);
  {
    CTradeSrvRequestMakerRegistration nothing(kHKOrder, 1, &MakeNothing);
    ListOwner made;
    EXPECT_EQ(CreateTradeSrvRequests(16, 5, 1, made.list, {}), 0);
    EXPECT_TRUE(made.list.empty());
  }
  {
    CTradeSrvRequestMakerRegistration throwing(kHKOrder, 1, &MakeThrowing);
    ListOwner made;
    EXPECT_EQ(CreateTradeSrvRequests(16, 5, 1, made.list, {}), 0);
    EXPECT_TRUE(made.list.empty());
  }
  // A registration gone puts back the maker it replaced, or leaves none where there was none.
  EXPECT_EQ(FindTradeSrvRequestMaker(kHKOrder, 1), built);
  { CTradeSrvRequestMakerRegistration unused(kHKOrder, 9, &MakeNothing); }
  EXPECT_EQ(FindTradeSrvRequestMaker(kHKOrder, 9), nullptr);
}

// The library's own classes: every page of the tables may be posted (it is on the known page
// list), each class uses the trade server exactly when its page is a trade page, and each allows
// encryption. Commands whose classes are not built make nothing and are skipped.
TEST(TradeSrvRequestFactory, BuiltClassesMatchTheirPages) {
  const std::set<std::string> tradePages = {"eOrder.aspx",
                                            "eModifyOrder.aspx",
                                            "eMultiOrder.aspx",
                                            "eMultiCancelOrder.aspx",
                                            "eIOrderSet.aspx",
                                            "eIExecute.aspx",
                                            "eIOrderCancel.aspx",
                                            "eIOrderMultiCancel.aspx",
                                            "eCancelUnderwriting.aspx",
                                            "eOrderUnderwriting.aspx",
                                            "efOrder.aspx",
                                            "efModifyOrder.aspx",
                                            "efMultiOrder.aspx",
                                            "efMultiCancelOrder.aspx",
                                            "efIOrderSet.aspx",
                                            "eMITfOrderV2.aspx",
                                            "eMITfModifyOrderV2.aspx",
                                            "eHKOrder.aspx",
                                            "eHKModifyOrder.aspx",
                                            "eHKMultiOrder.aspx",
                                            "eHKMultiCancelOrder.aspx",
                                            "eHKQueryWithdraw.aspx",
                                            "eHKCancelPreDelete.aspx",
                                            "eXMultiOrder.aspx",
                                            "eXMultiCancelOrder.aspx"};
  int made = 0;
  for (int market = 1; market <= 6; ++market) {
    for (int command = 0; command <= 60; ++command) {
      const std::vector<TradeSrvPageEntry> pages = GetTradeSrvPages(market, command);
      for (const TradeSrvPageEntry& e : pages) {
        if (e.page.empty() || e.page == "%s.aspx") continue;  // named by the class at run time
        EXPECT_TRUE(IsKnownTradeSrvPage(e.page)) << e.page;
      }
      ListOwner list;
      if (!CreateTradeSrvRequests(31, market, command, list.list, {})) continue;
      ASSERT_EQ(list.list.size(), pages.size()) << market << "/" << command;
      for (std::size_t i = 0; i < pages.size(); ++i) {
        CTradeSrvRequest* request = list.list[i];
        EXPECT_EQ(request->IsTradeRequest() != 0, tradePages.count(pages[i].page) == 1)
            << market << "/" << command << " " << pages[i].page;
        EXPECT_EQ(request->AllowsEncryption(), 1) << market << "/" << command;
        ++made;
      }
    }
  }
  EXPECT_GT(made, 0);
}

}  // namespace factorytest
