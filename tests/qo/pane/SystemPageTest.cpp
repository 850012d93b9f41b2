#include <gtest/gtest.h>

#include <string>

#include "qo/pane/PageArea.h"
#include "qo/pane/PageItem.h"
#include "qo/pane/PageSet.h"
#include "qo/pane/PaneRecord.h"
#include "qoUtil/AttrSet.h"
#include "qoUtil/XmlDoc.h"
#include "win/Codec.h"
#include "win/Path.h"

namespace {

// The page and the layout the installation ships (copied next to the binaries).
TEST(SystemPageTest, InstallationPageAndLayoutLoad) {
  SetXmlCodePage(win::CP_BIG5);
  CXmlDoc doc;
  ASSERT_TRUE(doc.LoadFile(win::GetModuleFolder() + "/System/Page/Default.qop"));
  CAttrSetPtr root(CXmlAttrSet::Create(doc, FALSE));
  CPageSet set;
  // Its checksum holds even where the installation's pages would not be checked.
  ASSERT_TRUE(set.Load(root.get(), FALSE));
  EXPECT_EQ(set.m_nSystem, 1);
  ASSERT_EQ(set.m_nPageNo, 1);
  const CPageItem* page = set.GetActivePage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetName(), "\xE5\xA0\xB1\xE5\x83\xB9");  // 報價
  EXPECT_EQ(page->GetPaneNo(), 3);
  // The watch list, the tick pane (its time-and-sales list in view) and the bid/ask tab in
  // front of the K-line tab.
  const int tabs[3] = {1, 1, 2};
  const int shown[3] = {4, 1, 7};
  for (int area = 0; area < 3; ++area) {
    ASSERT_NE(page->GetAreaEntry(area), nullptr) << area;
    EXPECT_EQ(page->GetAreaEntry(area)->GetRecordCount(), tabs[area]) << area;
    EXPECT_EQ(page->GetPaneModeData(area)->GetMode(), shown[area]) << area;
  }
  EXPECT_EQ(page->GetAreaEntry(2)->m_records[0]->GetMode(), 10);

  CXmlDoc layoutDoc;
  ASSERT_TRUE(layoutDoc.LoadFile(win::GetModuleFolder() + "/System/Layout/Default.qoa"));
  CAttrSetPtr layoutRoot(CXmlAttrSet::Create(layoutDoc, FALSE));
  CPageArea layout;
  ASSERT_TRUE(layout.Load(layoutRoot.get()));
  EXPECT_TRUE(layout.IsValid());
  // The page is laid out on the same geometry.
  CPageArea fromPage;
  fromPage.LoadFromPage(*page);
  ASSERT_EQ(fromPage.GetCount(), layout.GetCount());
  for (int i = 0; i < layout.GetCount(); ++i) {
    EXPECT_EQ(fromPage.GetAreaRect(i), layout.GetAreaRect(i)) << i;
  }
  SetXmlCodePage(0);
}

}  // namespace
