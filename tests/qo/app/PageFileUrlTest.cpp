// The address a page file stands for, by its root element.

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>

#include "qo/app/PageFileUrl.h"
#include "qoUtil/XmlDoc.h"

TEST(PageFileUrl, PagesAndLinksNameTheirAddress) {
  const struct {
    const char* name;
    const char* xml;
    int error;
    const char* url;
  } cases[] = {
      {"a page stands for its own path", "<Page Version=\"100\"/>", 0,
       "page://User\\Page\\a.qpg"},
      {"a link holds its address",
       "<Link Version=\"100\"><Param Url=\"http://[QOZ.HTMLSERVER]/x\"/></Link>", 0,
       "http://[QOZ.HTMLSERVER]/x"},
      {"a link of another version", "<Link Version=\"99\"><Param Url=\"http://h/x\"/></Link>",
       kPageFileLinkError, ""},
      {"a link without an address", "<Link Version=\"100\"><Param/></Link>", kPageFileLinkError,
       ""},
      {"a link whose address does not parse",
       "<Link Version=\"100\"><Param Url=\"no address\"/></Link>", kPageFileLinkError, ""},
      {"another root", "<Layout/>", kPageFileKindError, ""},
  };
  for (const auto& c : cases) {
    CXmlDoc doc;
    ASSERT_TRUE(doc.LoadStringA(c.xml)) << c.name;
    std::string url;
    EXPECT_EQ(PageFileUrlOfRoot(doc.GetRootElement(), "User\\Page\\a.qpg", url), c.error)
        << c.name;
    EXPECT_EQ(url, c.url) << c.name;
  }
}
