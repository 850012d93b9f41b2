// Page and list packages through a running frame: pages and favourites exported and imported
// again (names made unique, link files for the favourites), an empty package, a package whose
// names try to leave the user's folders, and symbol lists in and out.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../app/AppTestSupport.h"
#include "qo/app/FrameMgr.h"
#include "qo/document/UserFolders.h"
#include "qo/document/qoDoc.h"
#include "qo/frame/MainFrame.h"
#include "qo/marketdata/StockMgr.h"
#include "qoSSFile/SSFile.h"
#include "qoSymbol/SymbolListMgr.h"
#include "support/TestEnv.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"
#include "win/Path.h"

namespace {

namespace fs = std::filesystem;

class CPackageApp : public CTraceApp {
 public:
  // Set before InitInstance, which StartFrame calls on the finished object.
  CPackageApp() { m_pFrameMgrClass = RUNTIME_CLASS(CFrameMgr); }
};

// These tests call the frame's export and import methods directly instead of sending the menu
// commands, so the fixture sets no login state and scripts no open-file dialog.
class PackagesFrameTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    WriteIni("[App]\nShowSplash=0\n");
  }
  CMainFrame* StartFrame(CPackageApp& app) {
    app.m_argv = {"qozRuvo"};
    // EXPECT is used because the function returns a value; the tests stop by themselves when the
    // frame is null.
    EXPECT_TRUE(app.InitInstance());
    EXPECT_TRUE(CancelStartLogin());
    return GetFrameMgr()->GetMainFrame(0);
  }
  static fs::path Native(const std::string& path) { return win::NativePath(path); }
  static void WriteFile(const std::string& path, const std::string& text) {
    fs::create_directories(Native(path).parent_path());
    std::ofstream(Native(path), std::ios::binary) << text;
  }
  // Takes a native path, so callers convert the program's backslash paths first. A missing file
  // reads as empty text.
  static std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The address a link file holds, as the program reads it.
  static std::string LinkOf(const fs::path& file) {
    std::string url;
    // Goes through the app host, so the app must be running. On failure the test is marked failed
    // and the text is returned as it stands.
    EXPECT_TRUE(GetAppHost()->GetDocOriUrlFromFile(file.string(), url)) << file;
    return url;
  }
};

TEST_F(PackagesFrameTest, PagesAndFavouritesComeBackFromAPackageWithNamesMadeUnique) {
  CPackageApp app;
  CMainFrame* frame = StartFrame(app);
  ASSERT_NE(frame, nullptr);
  const std::string pages = GetUserFolders()->GetPageFolder();
  const std::string favourites = GetUserFolders()->GetFavoriteFolder();
  WriteFile(pages + "\\Morning.qop", "<Page one/>");
  WriteFile(pages + "\\Sub\\Evening.qop", "<Page two/>");
  // Favourites: one to a page file, one to a system page, one to a web page.
  auto writeLink = [&](const std::string& name, const std::string& url) {
    // A link file is the region caption followed by a Link element. The address goes into the
    // attribute unescaped, so it must hold no quotes or ampersands.
    WriteFile(favourites + "\\" + name, GetAppHost()->GetRegionCaption() +
                                            "<Link Version=\"100\"><Param Url=\"" + url +
                                            "\"/></Link>");
  };
  // The page path is stored in its collapsed form, with placeholders for known folders where they
  // apply.
  writeLink("Mine.qol", "page://" + GetAppHost()->CollapsePlaceholders(pages + "\\Morning.qop"));
  writeLink("Sys\\Home.qol", "page://[QOZ.RCFILE]\\Default");
  writeLink("Web.qol", "http://example.test/news");

  std::vector<std::string> files = {pages, favourites};
  CMainFrame::ExpandExportFolders(files);
  // Two pages and three favourites. Each folder's own files come before those of its subfolders,
  // so Sys\Home.qol is last at index 4; the order of Mine and Web at 2 and 3 is left open.
  ASSERT_EQ(files.size(), 5u);
  EXPECT_EQ(files[0], pages + "\\Morning.qop") << "a folder's own files come first";
  EXPECT_EQ(files[1], pages + "\\Sub\\Evening.qop");
  EXPECT_EQ(files[4], favourites + "\\Sys\\Home.qol");

  const std::string package = (QoTestScratch() / "pages.qoo").string();
  ASSERT_TRUE(frame->ExportPagePackage(package, files));

  // Into another folder: the page files and a link file per favourite.
  const std::string target = pages + "\\Imported";
  // The favourites are removed so that the links found later can come only from the import. The
  // original pages stay where they are.
  fs::remove_all(Native(favourites));
  ASSERT_TRUE(frame->ImportPagePackage(package, target));
  EXPECT_EQ(ReadFile(Native(target + "\\Morning.qop")), "<Page one/>");
  EXPECT_EQ(ReadFile(Native(target + "\\Sub\\Evening.qop")), "<Page two/>");
  EXPECT_EQ(LinkOf(Native(favourites + "\\Sys\\Home.qol")), "page://[QOZ.RCFILE]\\Default");
  EXPECT_EQ(LinkOf(Native(favourites + "\\Web.qol")), "http://example.test/news");
  // A favourite of a page file links to the page written now.
  const std::string mine = LinkOf(Native(favourites + "\\Mine.qol"));
  // The original Morning.qop still exists, so a link to it would also lead to a file. The folder
  // name shows that the link was turned to the imported copy.
  EXPECT_NE(mine.find("Imported"), std::string::npos) << mine;
  EXPECT_TRUE(fs::exists(Native(mine.substr(std::string("page://").size()))));

  // Again: the names take (1) before their extension, and then (2).
  ASSERT_TRUE(frame->ImportPagePackage(package, target));
  ASSERT_TRUE(frame->ImportPagePackage(package, target));
  EXPECT_TRUE(fs::exists(Native(target + "\\Morning(1).qop")));
  EXPECT_TRUE(fs::exists(Native(target + "\\Morning(2).qop")));
  EXPECT_TRUE(fs::exists(Native(favourites + "\\Web(1).qol")));

  // Arguments and storages that are not a package.
  EXPECT_FALSE(frame->ExportPagePackage("", files));
  EXPECT_FALSE(frame->ExportPagePackage(package, {}));
  EXPECT_FALSE(frame->ImportPagePackage((QoTestScratch() / "none.qoo").string(), target));
  // A page that cannot be read stops the export with its message.
  {
    win::CModalScript script;
    // The answer is queued before the call, since the message comes up while the export is still
    // running.
    script.Push(IDOK);
    EXPECT_FALSE(frame->ExportPagePackage(package, {pages + "\\Gone.qop"}));
    EXPECT_EQ(script.Requests().size(), 1u);
  }
  EndApp(app);
}

TEST_F(PackagesFrameTest, ImportWritesNothingOutsideTheUsersFolders) {
  CPackageApp app;
  CMainFrame* frame = StartFrame(app);
  ASSERT_NE(frame, nullptr);
  const std::string target = GetUserFolders()->GetPageFolder();
  const fs::path outside = QoTestScratch() / "outside";
  fs::create_directories(outside);

  // A package written by hand, as anyone could.
  const std::string package = (QoTestScratch() / "evil.qoo").string();
  ISSFile* file = ssFileOpen(package.c_str(), "Test", 0, SSFILE_MODE_WRITE);
  ASSERT_NE(file, nullptr);
  // Both helpers hold the file variable by reference, so they write to whichever package it points
  // to at that moment. That is why they can serve the two later packages too.
  auto putInt = [&](const std::string& name, int value) {
    // Only the low byte is filled, which is enough for values from 0 to 255; 4 becomes 04 00 00
    // 00.
    unsigned char b[4] = {static_cast<unsigned char>(value), 0, 0, 0};
    file->Write(name.c_str(), b, 4);
  };
  auto putText = [&](const std::string& name, const std::string& text) {
    file->Write(name.c_str(), text.data(), static_cast<DWORD>(text.size()));
  };
  // Three names lead out of the page folder and the last one is good. Its link name climbs like
  // the others, so this entry must give a page but no link file.
  const std::vector<std::string> names = {"..\\..\\..\\outside\\climb.qop",
                                          (outside / "absolute.qop").string(), "C:\\drive.qop",
                                          "ok.qop"};
  putInt("FileHeadFileCount", static_cast<int>(names.size()));
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string n = std::to_string(i);
    putText("FileContentFileName_" + n, names[i]);
    putText("FileContentFileText_" + n, "<Page/>");
    putInt("FileContentFileExt_" + n, 1);
    putText("FileContentRudFileName_" + n, "..\\..\\..\\outside\\link" + n + ".qol");
  }
  // The package is committed and released before the import opens it by its path.
  ASSERT_TRUE(file->Commit());
  file->Release();

  // Entries that are skipped do not make the import fail: it reports success with one page of four
  // written.
  ASSERT_TRUE(frame->ImportPagePackage(package, target));
  EXPECT_TRUE(fs::is_empty(outside)) << "nothing written outside";
  EXPECT_FALSE(fs::exists("C:\\drive.qop"));
  EXPECT_TRUE(fs::exists(win::NativePath(target + "\\ok.qop"))) << "the good entry is kept";
  // The favourites folder may be absent or empty; both mean that no link file was written there.
  EXPECT_FALSE(fs::exists(win::NativePath(GetUserFolders()->GetFavoriteFolder())) &&
               !fs::is_empty(win::NativePath(GetUserFolders()->GetFavoriteFolder())))
      << "no link file leaves the favourites folder either";

  // An empty package imports and writes nothing; one whose page text is missing stops.
  const std::string empty = (QoTestScratch() / "empty.qoo").string();
  file = ssFileOpen(empty.c_str(), "Test", 0, SSFILE_MODE_WRITE);
  putInt("FileHeadFileCount", 0);
  ASSERT_TRUE(file->Commit());
  file->Release();
  // The target is a folder that does not exist yet, so the next check shows that an import of
  // nothing does not even create it.
  EXPECT_TRUE(frame->ImportPagePackage(empty, (QoTestScratch() / "emptyTarget").string()));
  EXPECT_FALSE(fs::exists(QoTestScratch() / "emptyTarget"));
  const std::string missing = (QoTestScratch() / "missing.qoo").string();
  file = ssFileOpen(missing.c_str(), "Test", 0, SSFILE_MODE_WRITE);
  // The count promises one entry and its name is there, but the text value is not. Unlike a bad
  // name, this ends the import with a message and a false result.
  putInt("FileHeadFileCount", 1);
  putText("FileContentFileName_0", "lost.qop");
  ASSERT_TRUE(file->Commit());
  file->Release();
  {
    win::CModalScript script;
    script.Push(IDOK);
    EXPECT_FALSE(frame->ImportPagePackage(missing, target));
    EXPECT_EQ(script.Requests().size(), 1u) << "message 35042 with the package";
  }
  EndApp(app);
}

TEST_F(PackagesFrameTest, SymbolListsTravelInAListPackage) {
  CPackageApp app;
  CMainFrame* frame = StartFrame(app);
  ASSERT_NE(frame, nullptr);
  CQOSymbolListMgr* lists = g_pStockMgr->GetSymbolListMgr();
  ASSERT_NE(lists, nullptr);
  ASSERT_TRUE(lists->AddSymbolList("Tech", LIST_TYPE_USER, "Tech", "2330.TW,2454.TW", 1));
  const std::string folder = QoTestScratch().string();
  // Folder and file name are passed separately here, while the import takes one full path.
  ASSERT_TRUE(frame->ExportListPackage(folder, "lists.qsl", {"Tech"}));
  EXPECT_FALSE(frame->ExportListPackage(folder, "none.qsl", {}));

  // The package's list in text form; importing it adds the list to the user's lists.
  ISSFile* file = ssFileOpen((folder + "\\lists.qsl").c_str(), "Test", 0, SSFILE_MODE_READ);
  ASSERT_NE(file, nullptr);
  char text[64] = {};
  // At most 63 of the 64 zeroed bytes are filled, so the text keeps its terminator even if the
  // value is longer.
  file->Read("FileContentSymbolList_0", text, sizeof text - 1);
  EXPECT_EQ(std::string(text), "1,Tech");
  file->Release();
  const std::string other = (QoTestScratch() / "other.qsl").string();
  file = ssFileOpen(other.c_str(), "Test", 0, SSFILE_MODE_WRITE);
  const unsigned char one[4] = {1, 0, 0, 0};
  file->Write("FileHeadFileCount", one, 4);
  // The length 10 is that of "1,Imported" without its terminator.
  file->Write("FileContentSymbolList_0", "1,Imported", 10);
  ASSERT_TRUE(file->Commit());
  file->Release();
  // The list must be absent first, or finding it after the import would prove nothing.
  EXPECT_FALSE(lists->CheckSymbolListExist("Imported", LIST_TYPE_USER));
  ASSERT_TRUE(frame->ImportListPackage(other));
  EXPECT_TRUE(lists->CheckSymbolListExist("Imported", LIST_TYPE_USER));
  EXPECT_FALSE(frame->ImportListPackage((QoTestScratch() / "none.qsl").string()));
  EndApp(app);
}

}  // namespace
