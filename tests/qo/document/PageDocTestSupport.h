#pragma once
// Page documents without windows: a main frame stand-in that answers the frame's dialogs and
// opens pages on one document, and a fixture with the real resource library, a scratch
// installation root, a fresh page store and the main log.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "qo/base/AppLog.h"
#include "qo/base/SharedUtil.h"
#include "qo/document/DocUrl.h"
#include "qo/document/PageDbStore.h"
#include "qo/document/UserFolders.h"
#include "qo/document/qoDoc.h"
#include "qo/frame/MainFrame.h"
#include "qo/pane/PageItem.h"
#include "qo/pane/PageSet.h"
#include "qo/services/SysParam.h"
#include "qoCommon/QoCommon.h"
#include "qoRcFile/QoRcFile.h"
#include "qoUtil/XmlDoc.h"
#include <pugixml.hpp>
#include "support/FileText.h"
#include "support/ResourceLibrary.h"
#include "support/TestEnv.h"
#include "win/Codec.h"
#include "win/Module.h"
#include "win/Path.h"

namespace qodoc_test {

// The system page of the resource file.
inline constexpr char kSystemPage[] = "page://[QOZ.RCFILE]\\Default";

namespace fs = std::filesystem;

// Records what the document asks of its main frame; dialogs answer as the test set them.
class CTestMainFrame : public CMainFrame {
 public:
  BOOL ActivatePage(int nTabId, BOOL, BOOL) override {
    activated.push_back(nTabId);
    return TRUE;
  }
  void ShowErrorMessage(UINT nMessageId, const std::string& text) override {
    errors.emplace_back(nMessageId, text);
  }
  BOOL RunSavePageDialog(std::string& path, BOOL& bSystem) override {
    saveProposals.push_back(path);
    if (savePath.empty()) return FALSE;
    path = savePath;
    bSystem = saveSystem;
    return TRUE;
  }
  BOOL RunLayoutFileDialog(std::string& path) override {
    if (layoutPath.empty()) return FALSE;
    path = layoutPath;
    return TRUE;
  }
  std::string GetTabHomeAddress(int) override { return homeAddress; }
  std::string BuildTab3Address() override { return "page://tab3.qop"; }
  BOOL OpenLink(const std::string& address, int) override {
    links.push_back(address);
    return TRUE;
  }
  // Opens on the one document, as the frame does with its active page.
  CqoDoc* OpenPageByAddress(const std::string& address, int) override {
    opened.push_back(address);
    const std::string url = IsUrlText(address) ? address : "page://" + address;
    return doc && doc->OnOpenDocument(url.c_str()) ? doc : nullptr;
  }

  CqoDoc* doc = nullptr;
  std::vector<int> activated;
  std::vector<std::pair<UINT, std::string>> errors;
  std::vector<std::string> saveProposals;
  std::string savePath;
  BOOL saveSystem = FALSE;
  std::string layoutPath;
  std::string homeAddress;
  std::vector<std::string> links;
  std::vector<std::string> opened;
};

// A document whose main frame is the stand-in.
class CTestDoc : public CqoDoc {
 public:
  explicit CTestDoc(CTestMainFrame* pFrame = nullptr) : m_pFrame(pFrame) {
    if (pFrame) pFrame->doc = this;
  }
  CMainFrame* GetMainFrame() const override { return m_pFrame; }
  // As the framework does when the document closes.
  ~CTestDoc() override { DeleteContents(); }

 private:
  CTestMainFrame* m_pFrame;
};

class PageDocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_root = QoTestScratch() / "pagedoc";
    fs::remove_all(m_root);
    fs::create_directories(m_root / "Config");
    fs::create_directories(m_root / "User" / "Page");
    fs::create_directories(m_root / "User" / "Recent");
    fs::create_directories(m_root / "User" / "Data");
    SetModuleFolderOverride(m_root.string());
    ASSERT_TRUE(GetUserFolders()->SetRootFromModule(nullptr));
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    qoRCFileInit("TW");
    SetXmlCodePage(win::CP_BIG5);
    qoRcSetSystemFolder("", TRUE);
    qoRCSetPath((m_root / "User" / "Data").c_str());
    GetPageDbStore()->Reset();
    GetSysParam()->SetAutoSavePage(0);
    GetSysParam()->SetSingleBigTab(0);
    qoResetErrCode();
    ASSERT_TRUE(QoLog().Open((m_root / "Log").string().c_str(), "Qo", "QO", FALSE));
  }
  void TearDown() override {
    GetPageDbStore()->Reset();
    QoLog().Close();
    qoRcSetSystemFolder("", TRUE);
    qoRCSetPath("");
    SetXmlCodePage(0);
    m_resources.Unload();
    SetModuleFolderOverride("");
    GetUserFolders()->SetRootFromModule(nullptr);
  }

  std::string Log() { return ReadAll(QoLog().GetFilePath()); }
  std::string Path(const std::string& name) const {
    return (m_root / "User" / "Page" / name).string();
  }

  // A page file image of one blank page with the given name.
  static std::string PageImage(const std::string& pageName) {
    CTestDoc doc;
    EXPECT_TRUE(doc.OnNewDocument());
    doc.GetActivePage()->SetName(pageName);
    std::string bytes;
    EXPECT_TRUE(CqoDoc::BuildPageFile(*doc.GetPageSet(), bytes));
    return bytes;
  }

  fs::path m_root;
  CResourceLibrary m_resources;
};

}  // namespace qodoc_test
