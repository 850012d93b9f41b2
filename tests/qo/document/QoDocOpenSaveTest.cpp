// The page document opening its pages (installation, page store, file, web and module
// addresses), saving page, link and layout files, and the errors it leaves for its callers.

#include <gtest/gtest.h>

#include <string>

#include "PageDocTestSupport.h"
#include "qo/app/qoApp.h"
#include "qo/document/MenuRights.h"
#include "qo/pane/PageArea.h"
#include "qoUtil/AttrSet.h"

namespace {

using namespace qodoc_test;

// The text is UTF-8, the form in which page names are compared in memory. Saved files hold it as
// Big5, so checks on file bytes have to convert it first.
const std::string kQuote = "\xE5\xA0\xB1\xE5\x83\xB9";  // 報價, the installation page's name

// The test follows one system address through its sources: the installation's page, a missing
// page, a broken user copy, and the installation's page again once that copy is gone.
TEST_F(PageDocTest, SystemPageComesFromTheInstallationAndAUserCopyReplacesIt) {
  CTestDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(kSystemPage));
  EXPECT_EQ(doc.GetDocKind(), URL_PAGE);
  EXPECT_TRUE(doc.IsSystemPage());
  ASSERT_NE(doc.GetActivePage(), nullptr);
  EXPECT_EQ(doc.GetActivePage()->GetName(), kQuote);
  EXPECT_EQ(doc.GetUrlPath(), "[QOZ.RCFILE]\\Default");
  EXPECT_EQ(doc.GetModifiedLevel(), 0);
  EXPECT_EQ(doc.GetNavHistory().GetCurrentIndex(), 0);
  doc.UpdateTitle();
  EXPECT_EQ(doc.GetTitle(), "Default");

  // A page that does not exist leaves the document as it was.
  CPageSet* before = doc.GetPageSet();
  // The set's pointer is compared, not just its content: a failed open must keep the very same
  // object, because callers may still hold it.
  EXPECT_FALSE(doc.OnOpenDocument("page://[QOZ.RCFILE]\\NoSuchPage"));
  EXPECT_EQ(qoGetErrCode(), QOERR_RC_MISSING);
  EXPECT_EQ(doc.GetPageSet(), before);
  EXPECT_EQ(doc.GetUrlPath(), "[QOZ.RCFILE]\\Default");

  // The user's copy is served first; one that does not parse is dropped, so the installation's
  // page comes back on the next open.
  const fs::path copy = m_root / "User" / "Data" / "SysFile" / "Default";
  std::string message;
  // The save accepts text that is not complete XML and leaves checking to the open, which is how a
  // broken copy can be put in place here.
  ASSERT_TRUE(qoRcSaveSysFile("Default", "<Page", message)) << message;
  ASSERT_TRUE(fs::exists(copy));
  // The failing open itself deletes the broken copy. So this call reports the parse error, and the
  // same address works on the next call.
  EXPECT_FALSE(doc.OnOpenDocument(kSystemPage));
  EXPECT_EQ(qoGetErrCode(), QOERR_XML_PARSE);
  EXPECT_FALSE(fs::exists(copy));
  ASSERT_TRUE(doc.OnOpenDocument(kSystemPage));
  EXPECT_EQ(doc.GetActivePage()->GetName(), kQuote);

  // A name from an address never reaches outside its folders.
  EXPECT_FALSE(doc.OnOpenDocument("page://[QOZ.RCFILE]\\..\\..\\etc\\passwd"));
  EXPECT_EQ(qoGetErrCode(), QOERR_RC_MISSING);
}

TEST_F(PageDocTest, FitMonitorPicksTheVariantByMonitorWidth) {
  // The limits are inclusive: 800 still takes "_800", 801 to 1024 take "_1024", and from 1025 on
  // no suffix is added and the page itself is used.
  const std::pair<int, std::string> cases[] = {{640, "_800"},   {800, "_800"}, {801, "_1024"},
                                               {1024, "_1024"}, {1025, ""},    {1280, ""}};
  for (const auto& [width, suffix] : cases) EXPECT_EQ(CqoDoc::MonitorSuffixForWidth(width), suffix);

  // Without a main frame window the monitor is unknown: the page itself is loaded, and the
  // stored address keeps its query.
  CTestMainFrame frame;
  CTestDoc doc(&frame);
  ASSERT_TRUE(doc.OnOpenDocument("page://[QOZ.RCFILE]\\Default?FitMonitor"));
  EXPECT_EQ(doc.GetUrl().GetQuery(), "FitMonitor");
}

TEST_F(PageDocTest, SavedPageFileReopensIdentically) {
  CTestMainFrame frame;
  CTestDoc doc(&frame);
  ASSERT_TRUE(doc.OnNewDocument());
  EXPECT_TRUE(doc.IsUntitledPage());
  ASSERT_EQ(doc.GetPageSet()->GetPageCount(), 1);
  EXPECT_TRUE(doc.GetPageSet()->IsBlank());
  doc.GetActivePage()->SetName(kQuote);
  doc.SetPageModified(2);

  const std::string path = Path("Mine.qop");
  // A successful save does more than write the file: it resets the level, makes the file the
  // document's address and takes the title from the file name without its extension.
  ASSERT_TRUE(doc.DoSave(path.c_str(), TRUE));
  EXPECT_EQ(doc.GetModifiedLevel(), 0);
  EXPECT_EQ(doc.GetUrl().GetText(), "page://" + path);
  EXPECT_EQ(doc.GetTitle(), "Mine");
  const std::string bytes = ReadAll(path);
  // Calling rfind with position 0 matches only at the very start, so this checks the beginning of
  // the file: XML header, line break, then the page element with its version.
  EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"big5\"?>\n<Page Version=\"111\"", 0), 0u);
  EXPECT_EQ(bytes.back(), '\n');
  EXPECT_NE(bytes.find(win::Utf8ToBig5(kQuote)), std::string::npos) << "Big5 bytes in the file";

  // Another document reads the file (its checksum holds) and writes the same bytes.
  CTestDoc other;
  ASSERT_TRUE(other.OnOpenDocument(("page://" + path).c_str()));
  EXPECT_FALSE(other.IsSystemPage());
  EXPECT_EQ(other.GetActivePage()->GetName(), kQuote);
  std::string again;
  // Building the file again from the loaded set must give the same bytes. This shows that loading
  // loses nothing that saving writes, and that the checksum comes out the same.
  ASSERT_TRUE(CqoDoc::BuildPageFile(*other.GetPageSet(), again));
  EXPECT_EQ(again, bytes);

  // A file changed by hand no longer matches its checksum.
  std::string edited = bytes;
  // The nested searches skip past the end of the page's opening tag, so the attribute changed is
  // the first one after it. Ten characters are replaced by ten, and the XML stays well formed; the
  // open therefore fails with the page load error and not with a parse error.
  edited.replace(edited.find("Active=\"0\"", edited.find('>', edited.find("<Page"))), 10,
                 "Active=\"1\"");
  std::ofstream(Path("Edited.qop"), std::ios::binary) << edited;
  EXPECT_FALSE(other.OnOpenDocument(("page://" + Path("Edited.qop")).c_str()));
  EXPECT_EQ(qoGetErrCode(), QOERR_PAGE_LOAD);
}

TEST_F(PageDocTest, PageStoreEntryTakesPrecedenceOverAFile) {
  const std::string path = Path("Both.qop");
  std::ofstream(path, std::ios::binary) << PageImage("file");
  std::string message;
  // The entry is stored under the same full path as the file, and the two differ in their page
  // name, so the name shows which source was read.
  ASSERT_TRUE(GetPageDbStore()->Insert(path, PageImage("store"), message)) << message;

  CTestDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(("page://" + path).c_str()));
  EXPECT_EQ(doc.GetActivePage()->GetName(), "store");

  // A damaged entry is reported, not passed over for the file.
  ASSERT_TRUE(GetPageDbStore()->Update(path, "not xml", message));
  // The intact file is still on disk. Falling back to it would hide the damage, so the open has to
  // fail with the entry's parse error.
  EXPECT_FALSE(doc.OnOpenDocument(("page://" + path).c_str()));
  EXPECT_EQ(qoGetErrCode(), QOERR_XML_PARSE);
  EXPECT_NE(Log().find("CqoDoc::OnOpenDocument xmlDoc parser fail : " + path), std::string::npos);
}

// Each failed open leaves its code and the document as it was.
TEST_F(PageDocTest, FailedOpensReportTheirErrorsAndChangeNothing) {
  // The two files fail at different stages: the first is no XML at all, the second is well formed
  // but has the wrong root element.
  std::ofstream(Path("NotXml.qop")) << "plain text";
  std::ofstream(Path("NotPage.qop")) << "<?xml version=\"1.0\"?>\n<Link Version=\"100\"/>\n";
  // Each row has to be stopped by its own check. Numbers 1, 17, 23, -2 and an empty one are
  // refused as module numbers, while 8 is a known number refused for the missing login. In the
  // same way, a bad host fails before the web login is looked at.
  const std::pair<std::string, int> cases[] = {
      {"no address", QOERR_URL_PARSE},
      {"ftp://host/x", QOERR_URL_PARSE},
      {"page://" + Path("Missing.qop"), QOERR_EXCEPTION},
      {"page://" + Path("NotXml.qop"), QOERR_XML_PARSE},
      {"page://" + Path("NotPage.qop"), QOERR_PAGE_LOAD},
      {"module://1", QOERR_MODULE_NUMBER},
      {"module://17", QOERR_MODULE_NUMBER},
      {"module://23", QOERR_MODULE_NUMBER},
      {"module://", QOERR_MODULE_NUMBER},
      {"module://-2", QOERR_MODULE_NUMBER},
      {"module://8", QOERR_MODULE_DENIED},  // not logged in to the data service
      {"http://bad host/x", QOERR_WEB_URL},
      {"http://:80/x", QOERR_WEB_URL},
      {"http://www.example.com/news?id=1", QOERR_WEB_LOGIN},
      {"http2://www.example.com/", QOERR_WEB_LOGIN},
  };
  CTestDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(kSystemPage));
  CPageSet* set = doc.GetPageSet();
  for (const auto& [address, code] : cases) {
    // The error code outlives the call that set it. Without the reset, a row that left no code
    // could pass on the code of the row before.
    qoResetErrCode();
    EXPECT_FALSE(doc.OnOpenDocument(address.c_str())) << address;
    EXPECT_EQ(qoGetErrCode(), code) << address;
    EXPECT_EQ(doc.GetPageSet(), set) << address;
    EXPECT_EQ(doc.GetUrlPath(), "[QOZ.RCFILE]\\Default") << address;
  }
  // A missing file is the file's own error, with its text, and a log line.
  qoResetErrCode();
  // The open is repeated because the rows after the missing file have since replaced its error
  // text.
  EXPECT_FALSE(doc.OnOpenDocument(("page://" + Path("Missing.qop")).c_str()));
  EXPECT_NE(qoGetErrText().find("Missing.qop"), std::string::npos);
  EXPECT_NE(Log().find("file open error: " + Path("Missing.qop")), std::string::npos);
}

TEST_F(PageDocTest, EmptyPageAddressModulesAndOutsideAddresses) {
  CTestDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument("page://"));
  ASSERT_NE(doc.GetPageSet(), nullptr);
  EXPECT_EQ(doc.GetPageSet()->GetPageCount(), 0);
  EXPECT_TRUE(doc.IsUntitledPage());
  // The index is kept so that the checks below test only whether it moves, whatever the history
  // held before.
  const int recorded = doc.GetNavHistory().GetCurrentIndex();

  // Module 0 is the empty view and stays out of the history; others are recorded.
  ASSERT_TRUE(doc.OnOpenDocument(CqoDoc::MakeNullModuleUrl().c_str()));
  EXPECT_EQ(CqoDoc::MakeNullModuleUrl(), "module://0");
  EXPECT_EQ(doc.GetDocKind(), URL_MODULE);
  EXPECT_EQ(doc.GetFixedViewNo(), 0);
  // A module document has no page set at all, while the bare page address above has an empty one.
  // Code that handles both has to check for null before counting pages.
  EXPECT_EQ(doc.GetPageSet(), nullptr);
  EXPECT_EQ(doc.GetNavHistory().GetCurrentIndex(), recorded);
  ASSERT_TRUE(doc.OnOpenDocument("module://7"));
  EXPECT_EQ(doc.GetFixedViewNo(), 7);
  EXPECT_EQ(doc.GetNavHistory().GetCurrentIndex(), recorded + 1);
  doc.UpdateTitle();
  EXPECT_EQ(doc.GetTitle(), win::LoadStringText(42067));
  // A description of the rights wins over the built-in title.
  GetMenuRights()->AddAddressDescription("module://7", "Profile");
  doc.UpdateTitle();
  EXPECT_EQ(doc.GetTitle(), "Profile");
  // The shared descriptions are cleared so that the title given to module 7 here does not reach
  // other tests.
  GetMenuRights()->ClearDescriptions();

  // The numbers have gaps: 22 has a class, while 17 inside the range and 23 beyond it give a null
  // pointer, so a caller has to check the result before using it.
  EXPECT_STREQ(CqoDoc::GetFixedViewClassName(22), "CFixViewExWnd");
  EXPECT_EQ(CqoDoc::GetFixedViewClassName(17), nullptr);
  EXPECT_EQ(CqoDoc::GetFixedViewClassName(23), nullptr);

  // Plain web addresses open outside the program: nothing is loaded.
  ASSERT_TRUE(doc.OnOpenDocument("ohttp://www.example.com/"));
  EXPECT_EQ(doc.GetDocKind(), URL_OHTTP);
}

TEST_F(PageDocTest, HelpMarkerIsRememberedAndPutBackInTheHistory) {
  CTestDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument("page://[QOZ.RCFILE]\\Default;VexaHELP"));
  EXPECT_TRUE(doc.GetHelpFlag());
  // The marker is taken off the document's own address and kept as a flag, while the history entry
  // gets it back, so that returning to the entry can restore the help state. The next open without
  // a marker clears the flag.
  EXPECT_EQ(doc.GetUrl().GetText(), "page://[QOZ.RCFILE]\\Default");
  ASSERT_NE(doc.GetNavHistory().GetCurrent(), nullptr);
  EXPECT_EQ(doc.GetNavHistory().GetCurrent()->GetDocUrl().GetText(),
            "page://[QOZ.RCFILE]\\Default;VexaHELP");
  ASSERT_TRUE(doc.OnOpenDocument(kSystemPage));
  EXPECT_FALSE(doc.GetHelpFlag());

  std::string out;
  // The result tells whether the text ended in a marker. One marker is removed at most, so a
  // doubled one leaves one behind. With the second argument TRUE the output ends in a marker
  // whether or not the input had one: "a" returns FALSE but gives "a;VexaHELP". Empty text stays
  // empty either way.
  EXPECT_TRUE(CqoDoc::StripHelpMarker("a;VexaHELP;VexaHELP", false, out));
  EXPECT_EQ(out, "a;VexaHELP");
  EXPECT_TRUE(CqoDoc::StripHelpMarker("a;VexaHELP", true, out));
  EXPECT_EQ(out, "a;VexaHELP");
  EXPECT_FALSE(CqoDoc::StripHelpMarker("a", true, out));
  EXPECT_EQ(out, "a;VexaHELP");
  EXPECT_FALSE(CqoDoc::StripHelpMarker("", true, out));
  EXPECT_EQ(out, "");
}

TEST_F(PageDocTest, SaveFailuresAreShownByTheFrame) {
  CTestMainFrame frame;
  CTestDoc doc(&frame);
  ASSERT_TRUE(doc.OnNewDocument());
  // The value is kept because the dialog below sets the flag before the write is tried, and a
  // failed write has to put it back.
  const int system = doc.GetPageSet()->m_nSystem;
  // A folder that does not exist: the file's own error, shown with message 35043.
  const std::string path = (m_root / "nowhere" / "x.qop").string();
  // With no path passed to DoSave, the frame is asked for one; these two members are the answers
  // it gives.
  frame.savePath = path;
  frame.saveSystem = TRUE;
  EXPECT_FALSE(doc.DoSave(nullptr, TRUE));
  ASSERT_EQ(frame.errors.size(), 1u);
  // Two codes are involved: the frame shows the page save error together with the path, while the
  // stored error code keeps the underlying file error.
  EXPECT_EQ(frame.errors[0], std::make_pair(static_cast<UINT>(QOERR_PAGE_SAVE), path));
  EXPECT_EQ(qoGetErrCode(), QOERR_EXCEPTION);
  EXPECT_EQ(doc.GetPageSet()->m_nSystem, system) << "the system flag the dialog set is undone";
  EXPECT_TRUE(doc.IsUntitledPage());

  // A cancelled dialog saves nothing and shows nothing.
  frame.savePath.clear();
  EXPECT_FALSE(doc.DoSave(nullptr, TRUE));
  // The list is not cleared in between, so a count that is still 1 means the cancelled save added
  // no error.
  EXPECT_EQ(frame.errors.size(), 1u);
}

TEST_F(PageDocTest, LinkFilesWriteTheAddressAndReadBack) {
  CTestDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  // SaveLinkFile returns 0 when there is nothing to link to, and also below when there is no file
  // name to write to. Only a page with an address and a target file gives 1.
  EXPECT_EQ(doc.SaveLinkFile(Path("untitled.qol")), 0) << "an untitled page has no address";
  ASSERT_TRUE(doc.OnOpenDocument(kSystemPage));
  EXPECT_EQ(doc.SaveLinkFile(""), 0);
  ASSERT_EQ(doc.SaveLinkFile(Path("Quote.qol")), 1);
  const std::string bytes = ReadAll(Path("Quote.qol"));
  // The file is compared byte for byte, including the tab, the blank before the closing slash and
  // the last line break, so any change in the layout of the output fails here.
  EXPECT_EQ(bytes,
            "<?xml version=\"1.0\" encoding=\"big5\"?>\n<Link Version=\"100\">\n"
            "\t<Param Url=\"page://[QOZ.RCFILE]\\Default\" />\n</Link>\n");

  // Only the first row can be read. The others fail for a different version, for a missing
  // parameter element, and for a value that is not an address.
  const std::pair<std::string, int> reads[] = {
      {bytes, 1},
      {"<Link Version=\"101\"><Param Url=\"page://x\"/></Link>", 0},
      {"<Link Version=\"100\"/>", 0},
      {"<Link Version=\"100\"><Param Url=\"nothing\"/></Link>", 0},
  };
  for (const auto& [text, result] : reads) {
    CXmlDoc xml;
    ASSERT_TRUE(xml.LoadStringA(text));
    // The preset text shows that a failed read leaves the caller's string untouched.
    std::string url = "unchanged";
    EXPECT_EQ(CqoDoc::ReadLinkUrl(xml.GetRootElement(), url), result) << text;
    EXPECT_EQ(url, result ? "page://[QOZ.RCFILE]\\Default" : "unchanged");
  }
}

TEST_F(PageDocTest, LayoutFilesRoundTripAndReportBadContent) {
  CTestMainFrame frame;
  CTestDoc doc(&frame);
  ASSERT_TRUE(doc.OnOpenDocument(kSystemPage));
  const std::string path = (m_root / "User" / "Quote.qoa").string();
  frame.layoutPath = path;
  // The command goes through OnCmdMsg, so the command route, the frame's choice of path and the
  // writing are tested together.
  doc.OnCmdMsg(ID_QO_SAVE_LAYOUT, CN_COMMAND, nullptr, nullptr);
  EXPECT_TRUE(frame.errors.empty());
  CPageArea saved;
  ASSERT_EQ(CqoDoc::LoadLayoutFile(path, saved), 1);
  CPageArea fromPage;
  // The expected rectangles are taken from the open page itself, so the comparison holds the file
  // to the page and not to fixed numbers.
  fromPage.LoadFromPage(*doc.GetActivePage());
  ASSERT_EQ(saved.GetCount(), 3);
  for (int i = 0; i < saved.GetCount(); ++i)
    EXPECT_EQ(saved.GetAreaRect(i), fromPage.GetAreaRect(i)) << i;
  EXPECT_EQ(ReadAll(path).rfind("<?xml version=\"1.0\" encoding=\"big5\"?>\n<Layout", 0), 0u);

  // The installation's layout.
  CPageArea resource;
  ASSERT_EQ(CqoDoc::LoadLayoutResource("Layout\\Default.qoa", resource), 1);
  EXPECT_EQ(resource.GetCount(), 3);

  std::ofstream(Path("bad.qoa")) << "<Layout";
  std::ofstream(Path("empty.qoa")) << "<Layout Version=\"100\"/>";
  // All four fail with 0 but are told apart by the code: an empty name leaves none, broken XML
  // gives the parse error, a layout without areas the layout error, and a missing file the file
  // error.
  const std::pair<std::string, int> cases[] = {{"", 0},
                                               {Path("bad.qoa"), QOERR_XML_PARSE},
                                               {Path("empty.qoa"), QOERR_LAYOUT_LOAD},
                                               {Path("gone.qoa"), QOERR_EXCEPTION}};
  for (const auto& [file, code] : cases) {
    qoResetErrCode();
    CPageArea area;
    EXPECT_EQ(CqoDoc::LoadLayoutFile(file, area), 0) << file;
    EXPECT_EQ(qoGetErrCode(), code) << file;
  }
  CPageArea missing;
  // A missing resource reports the layout error, unlike a missing file above, which reports the
  // file error.
  EXPECT_EQ(CqoDoc::LoadLayoutResource("NoLayout", missing), 0);
  EXPECT_EQ(qoGetErrCode(), QOERR_LAYOUT_LOAD);

  // A layout that cannot be written is shown with message 35045.
  frame.layoutPath = (m_root / "nowhere" / "x.qoa").string();
  doc.OnCmdMsg(ID_QO_SAVE_LAYOUT, CN_COMMAND, nullptr, nullptr);
  // The successful save at the start added no error, so a count of 1 belongs to this failed save.
  ASSERT_EQ(frame.errors.size(), 1u);
  EXPECT_EQ(frame.errors[0].first, static_cast<UINT>(QOERR_LAYOUT_SAVE));
}

TEST_F(PageDocTest, HeaderAndPlaceholderHelpersOfTheApplication) {
  EXPECT_EQ(CqoApp::FormatRegionCaption("TW"), "<?xml version=\"1.0\" encoding=\"big5\"?>\n");
  EXPECT_EQ(CqoApp::FormatRegionCaption("CN"), "<?xml version=\"1.0\" encoding=\"gb2312\"?>\n");
  // An empty region code gives an empty encoding; no default is put in its place.
  EXPECT_EQ(CqoApp::FormatRegionCaption(""), "<?xml version=\"1.0\" encoding=\"\"?>\n");
  // The placeholder counts only at the very start of the path, and the separator after it goes
  // too. A path without it there gives an empty string, not the path itself, so callers can tell
  // the two cases apart.
  const std::pair<std::string, std::string> strips[] = {
      {"[QOZ.RCFILE]\\Default", "Default"},
      {"[QOZ.RCFILE]\\Sub\\Page", "Sub\\Page"},
      {"C:\\[QOZ.RCFILE]\\Default", ""},
      {"Default", ""},
  };
  for (const auto& [path, stripped] : strips)
    EXPECT_EQ(CqoApp::StripRcFilePlaceholder(path), stripped) << path;

  // TakeParam returns the value and cuts the parameter out of the text together with one
  // separator. Taking "PG," returns "3" and leaves "1101;Key=7". An absent name returns an empty
  // string and changes nothing. Taking the last one, "Key=", also removes the semicolon before it
  // and leaves "1101".
  std::string text = "1101;PG,3;Key=7";
  EXPECT_EQ(CqoDoc::TakeParam(text, "PG,"), "3");
  EXPECT_EQ(text, "1101;Key=7");
  EXPECT_EQ(CqoDoc::TakeParam(text, "Other"), "");
  EXPECT_EQ(text, "1101;Key=7");
  EXPECT_EQ(CqoDoc::TakeParam(text, "Key="), "7");
  EXPECT_EQ(text, "1101");
}

}  // namespace
