// The symbol information module: page texts cut into two trimmed fields of 19 characters, a
// page that cannot be shown emptying the module, subscriptions rolled back on a bad page, the
// notices that reload, and the fields drawn.
#include "qo/tick/TickSymbolInfoWnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TickChildFixture.h"
#include "feed/DBData.h"
#include "qoStock/StockKey.h"
#include "server/MVProxy2/MVProxy.h"

namespace {

// A window whose symbol carries the pages the test gives it.
class CPagedSymbolInfoWnd : public CTickSymbolInfoWnd {
 public:
  // The attribute and the text are set apart, so a test can pair a good text with a kind that the
  // window refuses.
  struct Page {
    FixPageAttr attr;
    std::string text;
  };
  std::vector<Page> m_pages;
  std::vector<int> m_added;
  std::vector<int> m_removed;
  // Counts page reads, which lets a test tell a reload from a notice that was ignored.
  int m_nReads = 0;

  int GetFixPageAttrCount(CStockKey*) override { return static_cast<int>(m_pages.size()); }
  // The index is not checked here, so it must stay below GetFixPageAttrCount.
  BOOL GetFixPageAttr(CStockKey*, int i, FixPageAttr* pAttr) override {
    *pAttr = m_pages[static_cast<size_t>(i)].attr;
    return TRUE;
  }
  // Subscribing always succeeds, so a rollback in these tests can only come from the page's
  // attribute. The index lists keep the order of the calls.
  BOOL AddFixPage(CStockKey*, int i, int) override {
    m_added.push_back(i);
    return TRUE;
  }
  BOOL RemoveFixPage(CStockKey*, int i) override {
    m_removed.push_back(i);
    return TRUE;
  }
  // Gives at most nLength characters. A shorter page gives its whole text, and the returned count
  // tells the caller how much there was.
  int ReadFixPageField(CStockKey*, int i, int, int nLength, std::string* pData) override {
    ++m_nReads;
    *pData = m_pages[static_cast<size_t>(i)].text.substr(0, static_cast<size_t>(nLength));
    return static_cast<int>(pData->size());
  }
};

TEST(SymbolInfoItemTest, CutsTwoTrimmedFields) {
  // Characters 0 to 18 make the first field and 19 to 37 the second; anything from 38 on is
  // dropped, like the "c" of the 39-character text. A second part that is not complete is left
  // empty, not cut short: "short" has 5 of its 19 characters and yields "".
  struct Case {
    const char* name;
    std::string text;
    const char* first;
    const char* second;
  } cases[] = {
      {"60 characters",
       std::string(" Lot 500 shares    ") + "  Board: Main      " + std::string(22, 'x'),
       "Lot 500 shares", "Board: Main"},
      {"39 characters", std::string(19, 'a') + std::string(19, 'b') + "c", "aaaaaaaaaaaaaaaaaaa",
       "bbbbbbbbbbbbbbbbbbb"},
      {"a blank field", std::string(19, ' ') + std::string(19, 'b'), "", "bbbbbbbbbbbbbbbbbbb"},
      {"one field only", std::string(19, 'a') + "short", "aaaaaaaaaaaaaaaaaaa", ""},
  };
  for (const Case& c : cases) {
    CSymbolInfoItem item;
    item.CutFields(c.text);
    EXPECT_STREQ(item.fields[0], c.first) << c.name;
    EXPECT_STREQ(item.fields[1], c.second) << c.name;
    // The count stays 2 even when a field is blank or missing, so it does not tell how many fields
    // hold text.
    EXPECT_EQ(item.nFieldCount, 2) << c.name;
  }
}

class TickSymbolInfoWndTest : public tick_test::ChildWndFixture<CPagedSymbolInfoWnd> {
 protected:
  // The page's width is the length of its text, so the text alone decides whether the page is long
  // enough to load.
  static CPagedSymbolInfoWnd::Page MakePage(const std::string& text, int kind = 1) {
    return {{kind, static_cast<int>(text.size()), 1}, text};
  }
};

TEST_F(TickSymbolInfoWndTest, PagesLoadAndDraw) {
  ASSERT_TRUE(MakeChild(300, 200));
  // Each of the first two strings is padded to exactly 19 characters, which puts "rest" at
  // position 38, behind both fields. The second page has 39 characters, the shortest length that
  // loads here.
  m_wnd->m_pages = {MakePage(std::string("Lot size 500       ") + "Sector Tech        " + "rest"),
                    MakePage(std::string(19, 'q') + std::string(20, 'r'))};
  m_wnd->OnSymbolChanged();
  EXPECT_EQ(m_wnd->m_added, (std::vector<int>{0, 1}));
  ASSERT_EQ(m_wnd->GetItems().size(), 2u);
  const auto texts = Texts(Paint());
  EXPECT_TRUE(Has(texts, "Lot size 500"));
  EXPECT_TRUE(Has(texts, "Sector Tech"));
  EXPECT_TRUE(Has(texts, std::string(19, 'q')));
  EXPECT_FALSE(Has(texts, "rest"));

  // A page of 38 bytes leaves the module empty.
  m_wnd->m_pages.push_back(MakePage(std::string(38, 'z')));
  // Loading is all or nothing: the third page is one character too short, and the two good pages
  // before it are dropped as well.
  EXPECT_FALSE(m_wnd->LoadItems());
  EXPECT_TRUE(m_wnd->GetItems().empty());
  EXPECT_TRUE(Texts(Paint()).empty());
}

TEST_F(TickSymbolInfoWndTest, BadPageKindRollsBackSubscriptions) {
  ASSERT_TRUE(MakeChild(300, 200));
  // Kind 2 on the last page makes the subscription fail only after pages 0 and 1 were added. Both
  // are removed again, and page 2 is in neither list because it was never added.
  m_wnd->m_pages = {MakePage(std::string(40, 'a')), MakePage(std::string(40, 'b')),
                    MakePage(std::string(40, 'c'), 2)};
  EXPECT_FALSE(m_wnd->SubscribePages());
  EXPECT_EQ(m_wnd->m_added, (std::vector<int>{0, 1}));
  EXPECT_EQ(m_wnd->m_removed, (std::vector<int>{0, 1}));
  EXPECT_FALSE(m_wnd->LoadItems());
  EXPECT_TRUE(m_wnd->GetItems().empty());
}

TEST_F(TickSymbolInfoWndTest, NoticesThatReload) {
  ASSERT_TRUE(MakeChild(300, 200));
  m_wnd->m_pages = {MakePage(std::string(40, 'a'))};
  m_wnd->OnSymbolChanged();
  // The symbol change has already subscribed and read the page, so the list is cleared and the
  // read count kept as the starting point for the notices below.
  m_wnd->m_added.clear();
  const int reads = m_wnd->m_nReads;
  // Neither notice reads a page: the first has the wrong type though it is current, the second the
  // right type but is not current.
  m_wnd->OnMVDataNotify(MVS_SymbolTick, nullptr, TRUE);
  m_wnd->OnMVDataNotify(MVS_InfoDataChange, nullptr, FALSE);
  EXPECT_EQ(m_wnd->m_nReads, reads);
  m_wnd->OnMVDataNotify(MVS_InfoDataChange, nullptr, TRUE);
  // One page means one read per reload. The data change reads again under the existing
  // subscription, whereas the exchange change below subscribes anew.
  EXPECT_EQ(m_wnd->m_nReads, reads + 1);
  EXPECT_TRUE(m_wnd->m_added.empty());
  m_wnd->OnMVDataNotify(MVS_ExchChange, nullptr, TRUE);
  EXPECT_EQ(m_wnd->m_added, (std::vector<int>{0}));
  // A data reload empties the items although the page is still there to be read.
  m_wnd->OnDataReload();
  EXPECT_TRUE(m_wnd->GetItems().empty());
}

TEST_F(TickSymbolInfoWndTest, TheStandInLibraryServesNoPages) {
  CTickSymbolInfoWnd plain;
  // Starts filled to show that a read without a page clears the caller's text as well as returning
  // 0.
  std::string data = "x";
  EXPECT_EQ(plain.GetFixPageAttrCount(Key()), 0);
  EXPECT_EQ(plain.ReadFixPageField(Key(), 0, 0, 40, &data), 0);
  EXPECT_TRUE(data.empty());
}

// The window's own page operations read the key's fixed page from its extended attributes: one
// page, of kind 1 when it is a text page, with the attribute's columns and rows.
TEST(TickSymbolInfoPagesTest, TheKeysFixedPageIsTheOnlyPage) {
  // A page that is not text still counts as a page and reports its columns and rows, but with kind
  // 0. An attribute without SIZE gives no page at all, even though its columns and rows are
  // present.
  struct Case {
    const char* name;
    const char* attr;  // nullptr: the symbol has none
    int count;
    int kind, columns, rows;
  } const cases[] = {
      {"a text page", "PAGE=1;COLS=80;ROWS=23;SIZE=1840;TEXT=1", 1, 1, 80, 23},
      {"not a text page", "PAGE=3;COLS=40;ROWS=2;SIZE=80;TEXT=0", 1, 0, 40, 2},
      {"no size", "PAGE=1;COLS=80;ROWS=23", 0, 0, 0, 0},
      {"no page", nullptr, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    CStockKey key;
    key.SetExtAttrText(EXT_ATTR_FIX_PAGE, c.attr ? c.attr : "");
    CTickSymbolInfoWnd wnd;
    EXPECT_EQ(wnd.GetFixPageAttrCount(&key), c.count) << c.name;
    // A new attribute for each case keeps values of the case before from passing as this one's.
    // Where there is no page, its numbers are expected to be zero.
    FixPageAttr attr;
    EXPECT_EQ(wnd.GetFixPageAttr(&key, 0, &attr) != FALSE, c.count == 1) << c.name;
    EXPECT_EQ(attr.nKind, c.kind) << c.name;
    EXPECT_EQ(attr.nColumns, c.columns) << c.name;
    EXPECT_EQ(attr.nRows, c.rows) << c.name;
    // Index 1 is refused even when the symbol has a page, since the only valid index is 0.
    EXPECT_FALSE(wnd.GetFixPageAttr(&key, 1, &attr)) << c.name << ": a second page";
    EXPECT_EQ(wnd.GetFixPageAttrCount(nullptr), 0);
  }
}

}  // namespace
