// The frame's import commands (6016 pages, 6020 symbol lists) through the open-file dialog, the
// package entries that would leave the page folder, damaged packages that must write nothing,
// and the rewrite of the user's files when the user folder moves.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

#include "../app/AppTestSupport.h"
#include "qo/app/FrameMgr.h"
#include "qo/base/PageNoTable.h"
#include "qo/document/AutoPlayList.h"
#include "qo/document/UserFolders.h"
#include "qo/frame/MainFrame.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/session/MgrQov.h"
#include "qoSSFile/SSFile.h"
#include "qoSymbol/SymbolListMgr.h"
#include "support/TestEnv.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/TextUtil.h"

namespace {

namespace fs = std::filesystem;

constexpr UINT kImportPages = 6016;
constexpr UINT kImportLists = 6020;

class CImportApp : public CTraceApp {
 public:
  // The class is set in the constructor, so it is in place before InitInstance runs. StartFrame
  // then finds the frame through GetFrameMgr().
  CImportApp() { m_pFrameMgrClass = RUNTIME_CLASS(CFrameMgr); }
};

// Each test starts its own app, builds packages in the scratch folder, sends them through the real
// import command and compares what lies on disk or in the list manager afterwards. A failed ASSERT
// inside a helper leaves just that helper, so the test goes on after it.
class ImportsFrameTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The ini has to be written before StartFrame calls InitInstance, and after the base set-up.
    WriteIni("[App]\nShowSplash=0\n");
  }
  void TearDown() override {
    // The logged-in state is not held by the app object, so it is put back here. TearDown also
    // runs after a failed ASSERT has left the test before its EndApp, so the next test does not
    // begin logged in.
    GetMgrQov()->SetState(CMgrQov::kNotConnected);
    AppTest::TearDown();
  }
  // The frame runs the import commands for a logged-in user.
  CMainFrame* StartFrame(CImportApp& app) {
    app.m_argv = {"qozRuvo"};
    // EXPECT and not ASSERT, because ASSERT can stand only in a function that returns void. The
    // tests check the returned frame for null themselves.
    EXPECT_TRUE(app.InitInstance());
    EXPECT_TRUE(CancelStartLogin());
    GetMgrQov()->SetState(CMgrQov::kLoggedIn);
    return GetFrameMgr()->GetMainFrame(0);
  }
  // The tests join the program's paths with backslashes; such a path goes through here before
  // std::filesystem or a stream gets it.
  static fs::path Native(const std::string& path) { return win::NativePath(path); }
  static void WriteFile(const std::string& path, const std::string& text) {
    // Missing parent folders are made first, so "\\Sub\\Evening.qop" can be written without
    // preparing Sub. The stream is a temporary that closes at the end of its statement, so the
    // text is on disk for the next call. An existing file is replaced.
    fs::create_directories(Native(path).parent_path());
    std::ofstream(Native(path), std::ios::binary) << text;
  }
  static std::string ReadFile(const std::string& path) {
    // A file that cannot be opened reads as empty text. A comparison with non-empty text therefore
    // also proves that the file exists, but a check that some text is absent does not.
    std::ifstream in(Native(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Every file below a folder, relative to it.
  static std::vector<std::string> FilesBelow(const fs::path& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    // The error code keeps a missing folder from throwing: the result is then an empty list.
    // Folder links are not followed, so files behind a link do not appear here and have to be
    // looked for at its target.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file()) files.push_back(fs::relative(it->path(), folder).string());
    // Directory order is unspecified; sorting lets two listings be compared with ==.
    std::sort(files.begin(), files.end());
    return files;
  }

  // Runs a command whose open-file dialog chooses the file; the titles of the dialogs and the
  // texts of the message boxes it showed.
  static std::vector<std::string> RunImport(CMainFrame* frame, UINT command,
                                            const std::string& file) {
    std::vector<std::string> seen;
    // The hook answers in place of the user. A full import gives two texts, first the file
    // dialog's title and then the result message, so tests read seen[0] and seen[1], or
    // seen.back() when just the outcome matters.
    win::CModalScript script([&](const win::ModalRequest& request) {
      seen.push_back(request.text);
      // Only a dialog that offers a place for a path gets the file. Message boxes are recorded and
      // answered with IDOK.
      if (request.kind == win::ModalKind::Dialog && request.path) *request.path = file;
      return IDOK;
    });
    // SendMessage returns after the command has been handled, so the script is still alive for
    // every question and the list is complete on return.
    frame->SendMessage(WM_COMMAND, command, 0);
    return seen;
  }

  // A package written by hand, as anyone could: texts by value name, counts as 4-byte values.
  static void WritePackage(const std::string& path, int count,
                           const std::vector<std::pair<std::string, std::string>>& texts) {
    ISSFile* file = ssFileOpen(path.c_str(), "Test", 0, SSFILE_MODE_WRITE);
    ASSERT_NE(file, nullptr);
    // Lowest byte first: 2 becomes 02 00 00 00 and 0x7FFFFFFF becomes FF FF FF 7F. The count is
    // written as given and need not match the number of entries, which is how the damaged packages
    // are made.
    const unsigned char n[4] = {static_cast<unsigned char>(count & 0xFF),
                                static_cast<unsigned char>((count >> 8) & 0xFF),
                                static_cast<unsigned char>((count >> 16) & 0xFF),
                                static_cast<unsigned char>((count >> 24) & 0xFF)};
    file->Write("FileHeadFileCount", n, 4);
    // The length comes from the string and not from a terminator, so a name with a zero byte
    // inside is stored whole.
    for (const auto& [name, text] : texts)
      file->Write(name.c_str(), text.data(), static_cast<DWORD>(text.size()));
    ASSERT_TRUE(file->Commit());
    file->Release();
  }
};

// The steps build on each other in one page folder: export, delete, import, import again over an
// edited page, then damaged packages and a cancelled dialog against the files present by then.
TEST_F(ImportsFrameTest, PagesComeBackThroughTheImportCommandAndDamagedPackagesWriteNothing) {
  CImportApp app;
  CMainFrame* frame = StartFrame(app);
  ASSERT_NE(frame, nullptr);
  const std::string pages = GetUserFolders()->GetPageFolder();
  WriteFile(pages + "\\Morning.qop", "<Page one/>");
  WriteFile(pages + "\\Sub\\Evening.qop", "<Page two/>");
  std::vector<std::string> files = {pages};
  // The folder entry is replaced in the vector by the files below it, which is the form the export
  // is given.
  CMainFrame::ExpandExportFolders(files);
  const std::string package = (QoTestScratch() / "mine.qoo").string();
  ASSERT_TRUE(frame->ExportPagePackage(package, files));
  // With the whole folder gone, the import has to make it and Sub anew, and the texts read back
  // can come only from the package.
  fs::remove_all(Native(pages));

  std::vector<std::string> seen = RunImport(frame, kImportPages, package);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], win::LoadStringText(47400)) << "the open-file dialog's title";
  EXPECT_EQ(seen[1], win::LoadStringText(47404));
  EXPECT_EQ(ReadFile(pages + "\\Morning.qop"), "<Page one/>");
  EXPECT_EQ(ReadFile(pages + "\\Sub\\Evening.qop"), "<Page two/>");

  // Again: the user's pages stay, the imported ones take free names.
  WriteFile(pages + "\\Morning.qop", "<Page edited/>");
  // The edited text tells the user's Morning.qop from the packaged one. The import must leave the
  // first alone and write its own copy as Morning(1).qop.
  seen = RunImport(frame, kImportPages, package);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1], win::LoadStringText(47404));
  EXPECT_EQ(ReadFile(pages + "\\Morning.qop"), "<Page edited/>");
  EXPECT_EQ(ReadFile(pages + "\\Morning(1).qop"), "<Page one/>");

  // Damaged packages: 47405 and not one file more below the page folder.
  const std::vector<std::string> before = FilesBelow(Native(pages));
  const std::string lost = (QoTestScratch() / "lost.qoo").string();
  // The second entry lacks its page text: the first is not written either.
  WritePackage(lost, 2,
               {{"FileContentFileName_0", "First.qop"},
                {"FileContentFileText_0", "<Page/>"},
                {"FileContentFileName_1", "Second.qop"}});
  const std::string many = (QoTestScratch() / "many.qoo").string();
  // The header claims the largest positive int while one entry exists. That entry is complete, so
  // writing entries as they are read would leave First.qop behind.
  WritePackage(many, 0x7FFFFFFF,
               {{"FileContentFileName_0", "First.qop"}, {"FileContentFileText_0", "<Page/>"}});
  const std::string cut = (QoTestScratch() / "cut.qoo").string();
  {
    const std::string whole = ReadFile(package);
    // The first half of a valid package: it begins like a real one but ends too early.
    WriteFile(cut, whole.substr(0, whole.size() / 2));
  }
  const std::string notStorage = (QoTestScratch() / "text.qoo").string();
  WriteFile(notStorage, "just some text");
  for (const std::string& bad : {lost, many, cut, notStorage}) {
    SCOPED_TRACE(bad);
    seen = RunImport(frame, kImportPages, bad);
    // Only the last message is fixed; how many came before it is left open.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), win::LoadStringText(47405));
    EXPECT_EQ(FilesBelow(Native(pages)), before);
  }

  // A cancelled dialog imports nothing and shows nothing more.
  {
    win::CModalScript script;
    // One answer is queued and one request is expected, so a result message after the cancel would
    // make the count 2.
    script.Push(IDCANCEL);
    frame->SendMessage(WM_COMMAND, kImportPages, 0);
    EXPECT_EQ(script.Requests().size(), 1u);
  }
  EXPECT_EQ(FilesBelow(Native(pages)), before);
  EndApp(app);
}

TEST_F(ImportsFrameTest, PackageEntriesThatLeaveThePageFolderAreSkipped) {
  CImportApp app;
  CMainFrame* frame = StartFrame(app);
  ASSERT_NE(frame, nullptr);
  const std::string pages = GetUserFolders()->GetPageFolder();
  const fs::path outside = QoTestScratch() / "outside";
  fs::create_directories(outside);
  // The page folder must exist before the link can be made inside it.
  fs::create_directories(Native(pages));
  // A folder link inside the page folder that leads out of it.
  fs::create_directory_symlink(outside, Native(pages) / "door");

  // The names climb with either separator, name no file at all, start at a root or a drive, or
  // carry a colon or a zero byte; the last two go through the link. "Sub\\..\\..\\climb.qop" goes
  // down one folder and up two, so it would land beside the page folder, where the check on its
  // parent looks.
  const std::vector<std::string> hostile = {
      "..\\climb.qop",
      "Sub\\..\\..\\climb.qop",
      "Sub/../../climb.qop",
      "..",
      ".",
      "Sub\\",
      "Sub\\.",
      "",
      (outside / "absolute.qop").string(),
      "\\rooted.qop",
      "C:\\drive.qop",
      "page.qop:stream",
      std::string("nul\0.qop", 8),
      "door\\through.qop",
      "door/through.qop",
  };
  // An entry's name and text are tied together by the index at the end of their value names.
  std::vector<std::pair<std::string, std::string>> values;
  for (size_t i = 0; i < hostile.size(); ++i) {
    values.push_back({"FileContentFileName_" + std::to_string(i), hostile[i]});
    values.push_back({"FileContentFileText_" + std::to_string(i), "<Page bad/>"});
  }
  // The good entry comes last, so it arrives only if the import carries on past the bad ones. With
  // 15 bad names it gets index 15 and the count is 16.
  const std::string good = std::to_string(hostile.size());
  values.push_back({"FileContentFileName_" + good, "Kept\\good.qop"});
  values.push_back({"FileContentFileText_" + good, "<Page good/>"});
  const std::string package = (QoTestScratch() / "hostile.qoo").string();
  WritePackage(package, static_cast<int>(hostile.size()) + 1, values);

  const std::vector<std::string> seen = RunImport(frame, kImportPages, package);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), win::LoadStringText(47404)) << "the good entry is imported";
  EXPECT_TRUE(fs::is_empty(outside)) << "nothing written outside";
  // The whole listing is compared, so a bad entry written under a changed name inside the page
  // folder would fail too. Files behind "door" are not listed, hence the separate check that the
  // outside folder is empty.
  EXPECT_EQ(FilesBelow(Native(pages)), std::vector<std::string>{"Kept/good.qop"});
  EXPECT_FALSE(fs::exists(QoTestScratch() / "climb.qop"));
  EXPECT_FALSE(fs::exists(Native(pages).parent_path() / "climb.qop"));
  EndApp(app);
}

TEST_F(ImportsFrameTest, SymbolListsComeBackWithTheirSymbolsAndDamagedFilesAddNone) {
  CImportApp app;
  CMainFrame* frame = StartFrame(app);
  ASSERT_NE(frame, nullptr);
  CQOSymbolListMgr* lists = g_pStockMgr->GetSymbolListMgr();
  ASSERT_NE(lists, nullptr);
  // The name differs from the id, so the later check on the name shows that it travels by itself
  // and is not filled in from the id.
  ASSERT_TRUE(lists->AddSymbolList("Tech", LIST_TYPE_USER, "Tech stocks", "2330.TW,2454.TW", 1));
  const std::string folder = QoTestScratch().string();
  ASSERT_TRUE(frame->ExportListPackage(folder, "lists.dsl", {"Tech"}));
  const std::string package = folder + "/lists.dsl";

  // Importing its own export keeps the list as it was.
  std::vector<std::string> seen = RunImport(frame, kImportLists, package);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], win::LoadStringText(47401));
  EXPECT_EQ(seen[1], win::LoadStringText(47404));
  // The string starts empty on each call, so symbols from an earlier question cannot pass for an
  // answer.
  auto symbolsOf = [&](const std::string& id) {
    std::string symbols;
    lists->GetSymbolListIDs(LIST_TYPE_USER, id, symbols, nullptr);
    return symbols;
  };
  auto nameOf = [&](const std::string& id) {
    std::string name;
    lists->GetQOSymbolListName(id, LIST_TYPE_USER, name);
    return name;
  };
  EXPECT_EQ(symbolsOf("Tech"), "2330.TW,2454.TW");

  // Gone and back again, with its name and symbols.
  ASSERT_TRUE(lists->RemoveSymbolList("Tech", LIST_TYPE_USER));
  // Counted after the removal, so count + 1 means that the import added exactly one list.
  const int count = lists->GetQOSymbolListCount(LIST_TYPE_USER);
  seen = RunImport(frame, kImportLists, package);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1], win::LoadStringText(47404));
  EXPECT_EQ(lists->GetQOSymbolListCount(LIST_TYPE_USER), count + 1);
  EXPECT_EQ(nameOf("Tech"), "Tech stocks");
  EXPECT_EQ(symbolsOf("Tech"), "2330.TW,2454.TW");

  // A file of ids only (an older export): a new id is added, a known one keeps its symbols.
  const std::string idsOnly = (QoTestScratch() / "ids.dsl").string();
  // An entry is the list type and the id with a comma between. These two carry no name or symbols,
  // and the import must not take that as a reason to empty the known list.
  WritePackage(idsOnly, 2,
               {{"FileContentSymbolList_0", "1,Tech"}, {"FileContentSymbolList_1", "1,Fresh"}});
  seen = RunImport(frame, kImportLists, idsOnly);
  EXPECT_EQ(seen.back(), win::LoadStringText(47404));
  EXPECT_EQ(symbolsOf("Tech"), "2330.TW,2454.TW");
  EXPECT_TRUE(lists->CheckSymbolListExist("Fresh", LIST_TYPE_USER));

  // Damaged files: 47405 and none of their lists.
  const std::string missing = (QoTestScratch() / "missing.dsl").string();
  // In each damaged file that has entries the first one is valid, so a list added before the whole
  // file is checked would show up. Here the count says 3 and entry 2 does not exist.
  WritePackage(missing, 3,
               {{"FileContentSymbolList_0", "1,FromMissing"}, {"FileContentSymbolList_1", "1,B"}});
  const std::string wrongType = (QoTestScratch() / "group.dsl").string();
  // The second entry starts with 2 where the list entries start with 1.
  WritePackage(wrongType, 2,
               {{"FileContentSymbolList_0", "1,FromGroup"}, {"FileContentSymbolList_1", "2,x,y"}});
  const std::string longId = (QoTestScratch() / "long.dsl").string();
  // The second id is 80 characters long, and the import must refuse the whole file for it.
  WritePackage(longId, 2,
               {{"FileContentSymbolList_0", "1,FromLong"},
                {"FileContentSymbolList_1", "1," + std::string(80, 'x')}});
  const std::string notStorage = (QoTestScratch() / "text.dsl").string();
  WriteFile(notStorage, "1,FromText");
  // Taken after "Fresh" was added, as the base for all four damaged files.
  const int kept = lists->GetQOSymbolListCount(LIST_TYPE_USER);
  for (const std::string& bad : {missing, wrongType, longId, notStorage}) {
    SCOPED_TRACE(bad);
    seen = RunImport(frame, kImportLists, bad);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), win::LoadStringText(47405));
    EXPECT_EQ(lists->GetQOSymbolListCount(LIST_TYPE_USER), kept);
  }
  // The ids are checked as well, since an equal count alone would not show one list replacing
  // another.
  for (const char* id : {"FromMissing", "FromGroup", "FromLong", "FromText"})
    EXPECT_FALSE(lists->CheckSymbolListExist(id, LIST_TYPE_USER)) << id;
  EndApp(app);
}

TEST_F(ImportsFrameTest, MovingTheUserFolderRewritesTheFilesThatNameIt) {
  CImportApp app;
  CMainFrame* frame = StartFrame(app);
  ASSERT_NE(frame, nullptr);
  const std::string data = GetUserFolders()->GetDataFolder();
  const std::string newFolder = GetUserFolders()->GetUserFolder(TRUE);
  // The ampersand makes the plain and the escaped form of the folder differ, so the rewrite has to
  // find both. The old folder is never created; it matters only as text in the files.
  const std::string oldFolder = "C:\\Old & Co\\User";
  // The files as the data folder keeps them: attribute values escaped.
  const std::string escapedOld = "C:\\Old &amp; Co\\User";
  WriteFile(data + "\\SysParam.xml", "<?xml version=\"1.0\"?>\n<SysParam CustomPage0=\"" +
                                         escapedOld + "\\Page\\a.qop\"/>\n");
  // Here the folder stands with a bare ampersand between single quotes, unlike in the other two
  // files, and the new folder is expected unescaped as well.
  WriteFile(data + "\\PageNo.xml",
            "<Configuration>\n\t<Page ID='500' URL='C:\\Old & Co\\User\\Page\\b.qop'/>\n"
            "</Configuration>\n");
  WriteFile(data + "\\BookMark.xml",
            "<BOOKMARK>\n\t<ITEM Url=\"page://" + escapedOld + "\\Page\\c.qop\"/>\n</BOOKMARK>\n");
  // The play list is written by its own Save and read back by LoadAutoPlayList, so this part does
  // not depend on how its file looks.
  CAutoPlayListSet set;
  auto list = std::make_unique<CAutoPlayList>();
  list->m_strName = "Morning";
  list->m_strID = NewGuidText();
  list->AddItem(CAutoPlayItem("d", oldFolder + "\\Page\\d.qop", 10));
  // The set takes over the list; the local pointer is empty afterwards.
  ASSERT_TRUE(set.Add(std::move(list)));
  ASSERT_TRUE(set.Save(data));

  {
    win::CModalScript script;  // no message box may show
    frame->RebaseUserFolderFiles(oldFolder, newFolder);
    EXPECT_TRUE(script.Requests().empty());
  }
  const std::string escapedNew = win::EscapeXmlAttribute(newFolder);
  EXPECT_NE(ReadFile(data + "\\SysParam.xml").find(escapedNew + "\\Page\\a.qop"),
            std::string::npos);
  EXPECT_NE(ReadFile(data + "\\PageNo.xml").find(newFolder + "\\Page\\b.qop"), std::string::npos);
  EXPECT_NE(ReadFile(data + "\\BookMark.xml").find(escapedNew + "\\Page\\c.qop"),
            std::string::npos);
  // This catches an old path left beside a new one. A missing file would pass here, but the
  // searches above have already shown that each file has content.
  for (const char* file : {"\\SysParam.xml", "\\PageNo.xml", "\\BookMark.xml"})
    EXPECT_EQ(ReadFile(data + file).find("Old"), std::string::npos) << file;
  CAutoPlayListSet loaded;
  ASSERT_TRUE(LoadAutoPlayList(&loaded, data));
  CAutoPlayList* read = nullptr;
  ASSERT_TRUE(loaded.GetAt(0, &read));
  CAutoPlayItem item;
  ASSERT_TRUE(read->GetItem(0, &item));
  EXPECT_EQ(item.m_strUrl, newFolder + "\\Page\\d.qop");

  // An empty folder on either side changes nothing.
  const std::string bookmarks = ReadFile(data + "\\BookMark.xml");
  // An empty old folder would match everywhere, and an empty new one would cut the folder out of
  // the paths. The second call passes the folder the files name by now, so there is something it
  // could wrongly rewrite.
  frame->RebaseUserFolderFiles("", newFolder);
  frame->RebaseUserFolderFiles(newFolder, "");
  EXPECT_EQ(ReadFile(data + "\\BookMark.xml"), bookmarks);
  EndApp(app);
}

}  // namespace
