/*
 * Exercises attribute sets laid over a parsed XML document: typed values kept as text, lookup and
 * creation of child elements, and output in the current code page. Tests build a SetOver, work
 * through the set or a CAttrSetHelper around it, then compare the text from GetXml or GetSaveXml.
 * Child sets write into the same document as their parent, so edits show in the parent's text. The
 * code page is state shared by the whole program: the fixture sets Big5 before each test, and
 * output follows whatever page is set when the text is taken.
 */
#include <gtest/gtest.h>

#include <string>

#include "qoUtil/AttrSet.h"
#include "qoUtil/XmlDoc.h"
#include "win/Codec.h"

namespace {

// A document and a set over its root; the set is released first.
struct SetOver {
  // The check does not stop the test, because the fatal ASSERT macros of gtest cannot be used in a
  // constructor.
  explicit SetOver(const std::string& xml, BOOL bWrite) {
    EXPECT_TRUE(doc.LoadStringA(xml)) << xml;
    set.reset(CXmlAttrSet::Create(doc, bWrite));
  }
  // Members are destroyed in reverse order of declaration, so doc has to stay above set; swapped,
  // the document would go while a set over it still exists.
  CXmlDoc doc;
  CAttrSetPtr set;
};

std::string Xml(IAttrSet* pSet) {
  std::string xml;
  EXPECT_TRUE(pSet->GetXml(xml));
  return xml;
}

class AttrSetTest : public ::testing::Test {
 protected:
  void SetUp() override { SetXmlCodePage(win::CP_BIG5); }
  // Runs after a failed assertion too, so a test that ends on GBK or UTF-8 does not pass its page
  // on to the next one.
  void TearDown() override { SetXmlCodePage(0); }
};

TEST_F(AttrSetTest, TypedValuesRoundTripThroughTheirTextForms) {
  SetOver w("<Page/>", TRUE);
  CAttrSetHelper out(w.set.get());
  // The smallest int is spelled as a difference because 2147483648 does not fit an int; its
  // negation would have a wider type and not select the int overload cleanly.
  out.SetAttr("I", -2147483647 - 1);
  out.SetAttr("B", true);
  out.SetAttr("F", false);
  out.SetAttr("T", std::string("\xE8\x82\xA1 & <\"'>"));
  // A bare literal converts to bool more readily than to std::string, so overload choice matters
  // here; reading back "literal" shows that it was stored as text.
  out.SetAttr("C", "literal");
  out.SetAttr("S", CSize(800, -600));
  out.SetAttr("R", CRect(-1, 2, 999, 1000));

  // Through the file form and back: a fresh read set over the reparsed text.
  std::string saved;
  ASSERT_TRUE(w.set->GetSaveXml(saved));
  SetOver r(saved, FALSE);
  CAttrSetHelper in(r.set.get());
  int i = 0;
  // Each flag starts as the opposite of the value expected, so a read that leaves its target alone
  // is noticed.
  bool b = false, f = true;
  std::string t, c;
  CSize s;
  CRect rc;
  in.GetAttr("I", i);
  in.GetAttr("B", b);
  in.GetAttr("F", f);
  in.GetAttr("T", t);
  in.GetAttr("C", c);
  in.GetAttr("S", s);
  in.GetAttr("R", rc);
  EXPECT_EQ(i, -2147483647 - 1);
  EXPECT_TRUE(b);
  EXPECT_FALSE(f);
  EXPECT_EQ(t, "\xE8\x82\xA1 & <\"'>");
  EXPECT_EQ(c, "literal");
  EXPECT_EQ(s, CSize(800, -600));
  EXPECT_EQ(rc, CRect(-1, 2, 999, 1000));
  // The raw texts fix the written form itself: commas without blanks, and 1 for true. A round trip
  // alone would also pass with another form that both sides understand.
  std::string raw;
  EXPECT_TRUE(r.set->GetAttrText("S", raw));
  EXPECT_EQ(raw, "800,-600");
  EXPECT_TRUE(r.set->GetAttrText("R", raw));
  EXPECT_EQ(raw, "-1,2,999,1000");
  EXPECT_TRUE(r.set->GetAttrText("B", raw));
  EXPECT_EQ(raw, "1");
}

TEST_F(AttrSetTest, ReadingAcceptsLooseFormsAndRejectsMalformedOnes) {
  struct Case {
    const char* text;
    bool intOk, boolOk, sizeOk, rectOk;
  };
  // Every text goes through all four parsers. Integers may have blanks around them and a plus
  // sign, but 2147483648 is one past the largest int and "12abc" has a tail, so both fail. Lists
  // need the exact number of pieces: "3,4," fails as a size because of its trailing comma, and
  // "1,2,3" is neither a size nor a rectangle. Blanks around the pieces are accepted.
  const Case cases[] = {
      {" 12 ", true, false, false, false},       {"+7", true, false, false, false},
      {"1", true, true, false, false},           {"TRUE", false, true, false, false},
      {"false", false, true, false, false},      {"2147483648", false, false, false, false},
      {"12abc", false, false, false, false},     {"", false, false, false, false},
      {"3, 4", false, false, true, false},       {"3,4,", false, false, false, false},
      {"1,2,3", false, false, false, false},     {"1, 2 ,3 ,4", false, false, false, true},
      {"1,2,3,4,5", false, false, false, false}, {"a,b", false, false, false, false},
  };
  for (const Case& k : cases) {
    // The targets are left without a value and are never read; just the result of each parser is
    // compared.
    int i;
    bool b;
    CSize s;
    CRect r;
    EXPECT_EQ(qoutil::ParseInt(k.text, i), k.intOk) << k.text;
    EXPECT_EQ(qoutil::ParseBool(k.text, b), k.boolOk) << k.text;
    EXPECT_EQ(qoutil::ParseSize(k.text, s), k.sizeOk) << k.text;
    EXPECT_EQ(qoutil::ParseRect(k.text, r), k.rectOk) << k.text;
  }
}

TEST_F(AttrSetTest, HelperThrowsForMissingOrUnreadableAndGivesDefaultsWhenAbsent) {
  SetOver r("<Page A=\"x\" N=\"5\"/>", FALSE);
  CAttrSetHelper h(r.set.get());
  int n = 0;
  EXPECT_THROW(h.GetAttr("Missing", n), CAttrSetException);
  EXPECT_THROW(h.GetAttr("A", n), CAttrSetException);
  // The default stands in for an absent attribute, not for a bad one: A is present with the text
  // "x", so asking for a number throws even though 3 is offered.
  EXPECT_THROW(h.GetOptionalAttr("A", n, 3), CAttrSetException);
  h.GetOptionalAttr("Missing", n, 3);
  EXPECT_EQ(n, 3);
  h.GetOptionalAttr("N", n, 3);
  EXPECT_EQ(n, 5);
  // Starts as true so that the default, false, is seen to be written.
  bool b = true;
  h.GetOptionalAttr("Missing", b, false);
  EXPECT_FALSE(b);
  CRect rc;
  h.GetOptionalAttr("Missing", rc, CRect(1, 2, 3, 4));
  EXPECT_EQ(rc, CRect(1, 2, 3, 4));
  // A read set takes no writes.
  EXPECT_THROW(h.SetAttr("N", 6), CAttrSetException);
  // The set itself reports a refusal through its result, where the helper turns the same refusal
  // into an exception. The old value 5 must still be there afterwards.
  EXPECT_FALSE(r.set->SetAttrInt("N", 6));
  EXPECT_TRUE(r.set->GetAttrInt("N", n));
  EXPECT_EQ(n, 5);
  EXPECT_FALSE(r.set->GetAttrInt("A", n));
}

TEST_F(AttrSetTest, UnknownAttributesAndChildrenSurviveEditing) {
  SetOver w(
      "<Page Version=\"110\" Extra=\"keep me\"><Other a=\"1\"/><Pages Index=\"0\" X=\"y\"/>"
      "</Page>",
      TRUE);
  // An attribute that exists is changed in its place, while a new one goes behind the others; the
  // expected text below depends on this order.
  EXPECT_TRUE(w.set->SetAttrInt("Version", 111));
  EXPECT_TRUE(w.set->SetAttrText("New", "n"));
  CAttrSetPtr page(w.set->GetChildByKey("Pages", "Index", "0"));
  ASSERT_TRUE(page);
  // The child set writes straight into the shared document, so Z appears in the parent's text with
  // no further step.
  EXPECT_TRUE(page->SetAttrInt("Z", 1));
  EXPECT_EQ(Xml(w.set.get()),
            "<Page Version=\"111\" Extra=\"keep me\" New=\"n\"><Other a=\"1\"/>"
            "<Pages Index=\"0\" X=\"y\" Z=\"1\"/></Page>");
  std::vector<std::pair<std::string, std::string>> attrs;
  // The list has the element's own attributes in document order: Version, Extra, New. Index 1 is
  // therefore Extra, and nothing of the children is counted.
  ASSERT_TRUE(w.set->GetAttrList(attrs));
  ASSERT_EQ(attrs.size(), 3u);
  EXPECT_EQ(attrs[1].first, "Extra");
  EXPECT_EQ(attrs[1].second, "keep me");
}

TEST_F(AttrSetTest, ChildrenAreFoundByKeyAndOnlyWriteSetsCreateThem) {
  // Index 1 stands before Index 0 on purpose: the lookup by key has to pass over the first
  // element, while the plain GetChild further down returns it, with N="b".
  SetOver r("<Page><Pages Index=\"1\" N=\"b\"/><Pages Index=\"0\" N=\"a\"/></Page>", FALSE);
  CAttrSetPtr zero(r.set->GetChildByKey("Pages", "Index", "0"));
  ASSERT_TRUE(zero);
  std::string n;
  EXPECT_TRUE(zero->GetAttrText("N", n));
  EXPECT_EQ(n, "a");
  // The result is put into a CAttrSetPtr even where null is expected, so a set returned against
  // expectation is still released.
  EXPECT_FALSE(CAttrSetPtr(r.set->GetChildByKey("Pages", "Index", "2")));
  EXPECT_FALSE(CAttrSetPtr(r.set->GetChild("Param")));
  CAttrSetPtr first(r.set->GetChild("Pages"));
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->GetAttrText("N", n));
  EXPECT_EQ(n, "b");

  SetOver w("<Page/>", TRUE);
  {
    // The first call finds nothing and creates a Pages element with Index="0" already set; the
    // second finds that element, so the text below has one Pages and not two.
    CAttrSetPtr a(w.set->GetChildByKey("Pages", "Index", "0"));
    CAttrSetPtr b(w.set->GetChildByKey("Pages", "Index", "0"));  // the same element again
    CAttrSetPtr p(w.set->GetChild("Param"));
    ASSERT_TRUE(a && b && p);
    EXPECT_TRUE(b->IsWriteSet());
  }
  // Taken after the child sets are gone: the elements they created belong to the document and
  // outlive them.
  EXPECT_EQ(Xml(w.set.get()), "<Page><Pages Index=\"0\"/><Param/></Page>");
}

// A read set finds keyed children through an index of them; the answers are a walk's: the first
// child of that name in document order whose key has exactly that text.
TEST_F(AttrSetTest, ReadSetFindsKeyedChildrenAsAWalkInDocumentOrderDoes) {
  // The text is built from near misses: a second Index="1", "01" beside "1", a blank before the 3,
  // an empty key, a child without the key, another element name with the same key, and a
  // grandchild with Index="5" that must not be found from the root. Key="1" on the last child
  // needs a lookup by a different attribute.
  const std::string xml =
      "<Page><Pages Index=\"1\" N=\"a\"/><Other Index=\"0\" N=\"other\"/><Pages N=\"no key\"/>"
      "<Pages Index=\"0\" N=\"b\"><Pages Index=\"5\" N=\"grandchild\"/></Pages>"
      "<Pages Index=\"1\" N=\"duplicate\"/><Pages Index=\"01\" N=\"zero one\"/>"
      "<Pages Index=\" 3\" N=\"blank\"/><Pages Index=\"\" N=\"empty\"/>"
      "<Pages Key=\"1\" Index=\"4\" N=\"c\"/></Page>";
  struct Case {
    const char* child;
    const char* key;
    const char* text;
    const char* found;  // its N, null for none
  } cases[] = {
      {"Pages", "Index", "0", "b"},         {"Pages", "Index", "1", "a"},
      {"Pages", "Index", "01", "zero one"}, {"Pages", "Index", " 3", "blank"},
      {"Pages", "Index", "3", nullptr},     {"Pages", "Index", "", "empty"},
      {"Pages", "Index", "4", "c"},         {"Pages", "Key", "1", "c"},
      {"Pages", "Index", "2", nullptr},     {"Pages", "Index", "5", nullptr},
      {"Other", "Index", "0", "other"},     {"Other", "Index", "1", nullptr},
      {"None", "Index", "0", nullptr},      {"Pages", "N", "no key", "no key"},
  };
  SetOver r(xml, FALSE);
  SetOver w(xml, TRUE);
  // The second round reads through the indexes the first one made.
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.child) + " " + c.key + "=[" + c.text + "]");
      CAttrSetPtr child(r.set->GetChildByKey(c.child, c.key, c.text));
      // Misses leave the loop before the write set is asked. It would create the missing child,
      // and the comparison of both texts at the end would fail.
      if (!c.found) {
        EXPECT_FALSE(child);
        continue;
      }
      ASSERT_TRUE(child);
      std::string n;
      EXPECT_TRUE(child->GetAttrText("N", n));
      EXPECT_EQ(n, c.found);
      EXPECT_FALSE(child->IsWriteSet());
      CAttrSetPtr walked(w.set->GetChildByKey(c.child, c.key, c.text));
      ASSERT_TRUE(walked);
      EXPECT_TRUE(walked->GetAttrText("N", n));
      EXPECT_EQ(n, c.found);
    }
  }
  // The write set created nothing: every key it was asked for exists.
  EXPECT_EQ(Xml(w.set.get()), Xml(r.set.get()));
}

TEST_F(AttrSetTest, XmlTextIsInTheProgramCodePage) {
  SetOver w("<Page/>", TRUE);
  EXPECT_TRUE(w.set->SetAttrText("Name", "\xE8\x82\xA1\xE7\xA5\xA8"));  // 股票
  EXPECT_EQ(Xml(w.set.get()),
            "<Page Name=\"" + win::Utf8ToBig5("\xE8\x82\xA1\xE7\xA5\xA8") + "\"/>");
  // The values are held independently of the code page and converted on output, so the same set
  // gives GBK bytes once the page is switched, without being written again.
  SetXmlCodePage(win::CP_GBK);
  EXPECT_EQ(Xml(w.set.get()),
            "<Page Name=\"" + win::Utf8ToGb2312("\xE8\x82\xA1\xE7\xA5\xA8") + "\"/>");
  // The saved form is indented and reads back to the same element.
  CAttrSetPtr child(w.set->GetChild("Param"));
  child.reset();
  std::string saved;
  ASSERT_TRUE(w.set->GetSaveXml(saved));
  EXPECT_NE(saved.find("\n\t<Param"), std::string::npos);
  EXPECT_NE(saved.back(), '\n');
  // Read back while the page is still GBK; the saved bytes are in that page, so switching it
  // before this line would change how they are decoded.
  SetOver back(saved, FALSE);
  EXPECT_EQ(Xml(back.set.get()), Xml(w.set.get()));
}

TEST_F(AttrSetTest, ValuesTheCodePageLacksAreWrittenAsCharacterReferences) {
  SetOver w("<Page/>", TRUE);
  // "é", a chart emoji and "股": only the last is in Big5.
  const std::string value = "caf\xC3\xA9 \xF0\x9F\x93\x88 \xE8\x82\xA1 &";
  ASSERT_TRUE(w.set->SetAttrText("Name", value));
  std::string saved;
  ASSERT_TRUE(w.set->GetSaveXml(saved));
  // Each missing character becomes one reference with its full code point: the bytes C3 A9 give
  // E9, and the four bytes of the emoji give 1F4C8 and not two halves. The last character stays as
  // Big5 bytes.
  EXPECT_NE(saved.find("caf&#xE9; &#x1F4C8; " + win::Utf8ToBig5("\xE8\x82\xA1") + " &amp;"),
            std::string::npos)
      << saved;
  // A question mark is the usual substitute in code page conversions; finding one would mean that
  // a character was lost.
  EXPECT_EQ(saved.find('?'), std::string::npos) << saved;
  SetOver back("<?xml version=\"1.0\" encoding=\"big5\"?>\n" + saved, FALSE);
  std::string text;
  ASSERT_TRUE(back.set->GetAttrText("Name", text));
  EXPECT_EQ(text, value);
  // The one-line form, which page checksums are taken over, is the same on both sides.
  EXPECT_EQ(Xml(back.set.get()), Xml(w.set.get()));
}

TEST_F(AttrSetTest, NamesTheCodePageLacksRefuseTheWholeText) {
  // Character references are allowed in XML values but not in names, so a name outside the code
  // page has no written form and the whole output is refused.
  const std::string lacking = "Nam\xC3\xA9";  // "é" is not in Big5
  struct Case {
    const char* what;
    void (*build)(IAttrSet*, const std::string&);
  };
  const Case cases[] = {
      {"attribute of the element",
       [](IAttrSet* p, const std::string& n) { p->SetAttrText(n, "1"); }},
      {"child element", [](IAttrSet* p, const std::string& n) { CAttrSetPtr(p->GetChild(n)); }},
      {"attribute of a child",
       [](IAttrSet* p, const std::string& n) {
         // The element has no Pages child yet, so this creates one and the bad name sits a level
         // below the root; the refusal has to cover the whole tree.
         CAttrSetPtr child(p->GetChildByKey("Pages", "Index", "0"));
         child->SetAttrText(n, "1");
       }},
  };
  for (const Case& c : cases) {
    SetOver w("<Page Version=\"1\"/>", TRUE);
    c.build(w.set.get(), lacking);
    // Filled beforehand to show that a refusal empties the output instead of leaving older text in
    // it.
    std::string xml = "old";
    EXPECT_FALSE(w.set->GetSaveXml(xml)) << c.what;
    EXPECT_TRUE(xml.empty()) << c.what;
    EXPECT_FALSE(w.set->GetXml(xml)) << c.what;
    // The same name is written where the code page holds it.
    SetXmlCodePage(win::CP_UTF8);
    EXPECT_TRUE(w.set->GetSaveXml(xml)) << c.what;
    // Put back for the next case, which expects the refusal under Big5.
    SetXmlCodePage(win::CP_BIG5);
  }

  // Readers that keep names they were given ask first.
  EXPECT_FALSE(qoutil::IsWritableName(lacking));
  EXPECT_FALSE(qoutil::IsWritableName("\xE7\xAE\x80"));  // 简, simplified only
  EXPECT_TRUE(qoutil::IsWritableName("Name"));
  EXPECT_TRUE(qoutil::IsWritableName("\xE8\x82\xA1"));  // 股
  SetXmlCodePage(win::CP_GBK);
  EXPECT_TRUE(qoutil::IsWritableName("\xE7\xAE\x80"));
  SetXmlCodePage(win::CP_UTF8);
  EXPECT_TRUE(qoutil::IsWritableName(lacking));
}

}  // namespace
