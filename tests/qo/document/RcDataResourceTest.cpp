// The embedded raw-data resources of a resource library: read in place into a memory file that
// cannot grow; a missing or empty resource leaves the memory file alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <pugixml.hpp>
#include <unistd.h>

#include "qo/base/SharedUtil.h"
#include "qo/document/ProgramConfig.h"
#include "qo/document/RcDataResource.h"
#include "qo/document/UserFolders.h"
#include "support/TestAppHost.h"
#include "support/TestEnv.h"
#include "qoUtil/XmlDoc.h"
#include "win/MemFile.h"
#include "win/Module.h"
#include "win/Path.h"

namespace {

namespace fs = std::filesystem;

// A resource library of its own next to the test program, with two embedded files.
class RcDataResourceTest : public ::testing::Test {
 protected:
  // The process id in the name keeps test programs running at the same time from sharing a folder.
  // The files are written before LoadLibrary is called with the folder's own name plus ".dll"; no
  // such library file is created here, so the handle has to come from the folder.
  void SetUp() override {
    m_name = "qoRcDataFixture" + std::to_string(::getpid());
    m_folder = fs::path(win::GetModuleFolder()) / m_name;
    fs::create_directories(m_folder / "xml");
    std::ofstream(m_folder / "strings.txt") << "";
    std::ofstream(m_folder / "xml" / "Rights.xml") << "<Configuration><TopMenu/></Configuration>";
    // Opening the stream and dropping it at once creates a file of zero bytes, so this resource
    // exists but has no content, unlike "Nope.xml", which is never created.
    std::ofstream(m_folder / "xml" / "Empty.xml");
    m_library = LoadLibrary((m_name + ".dll").c_str());
    ASSERT_NE(m_library, nullptr);
  }
  // gtest also runs this after a failed assertion in SetUp, so the handle may still be null. The
  // error_code overload keeps a failed delete from throwing.
  void TearDown() override {
    if (m_library) FreeLibrary(m_library);
    std::error_code ignored;
    fs::remove_all(m_folder, ignored);
  }
  std::string m_name;
  fs::path m_folder;
  HMODULE m_library = nullptr;
};

TEST_F(RcDataResourceTest, MissingEmptyAndUnsafeNamesLeaveTheFileAlone) {
  BYTE before[4] = {1, 2, 3, 4};
  // Names are given relative to the xml folder, as "Rights.xml" alone succeeds in the next test. A
  // name with a folder part is therefore refused even when it spells out the place where an
  // existing file lies.
  for (const char* name : {"Nope.xml", "Empty.xml", "../strings.txt", "", "xml/Rights.xml"}) {
    CMemFile file;
    file.Attach(before, sizeof(before));
    EXPECT_FALSE(LoadRcDataResource(m_library, name, file)) << name;
    EXPECT_EQ(file.GetLength(), sizeof(before)) << name;
    // Comparing the pointer, not the bytes, shows that the very buffer attached above is still in
    // place.
    EXPECT_EQ(file.Detach(), before) << name;
  }
  CMemFile file;
  EXPECT_FALSE(LoadRcDataResource(nullptr, "Rights.xml", file));
  EXPECT_FALSE(file.IsAttached());
}

TEST_F(RcDataResourceTest, AResourceIsReadInPlaceAndCannotGrow) {
  CMemFile first;
  CMemFile second;
  ASSERT_TRUE(LoadRcDataResource(m_library, "Rights.xml", first));
  ASSERT_TRUE(LoadRcDataResource(m_library, "Rights.xml", second));
  const std::string expected = "<Configuration><TopMenu/></Configuration>";
  ASSERT_EQ(first.GetLength(), expected.size());
  std::string text(expected.size(), '\0');
  // The request is for 51 bytes but text has room for 41, so Read must stop at the end of the
  // resource and report 41.
  EXPECT_EQ(first.Read(text.data(), static_cast<UINT>(text.size() + 10)), expected.size());
  EXPECT_EQ(text, expected);
  // No copy: both files read the module's bytes.
  BYTE* a = first.Detach();
  BYTE* b = second.Detach();
  EXPECT_EQ(a, b);
  CMemFile full;
  full.Attach(a, static_cast<UINT>(expected.size()));
  // Reading all 41 bytes moves the position to the end, so the one-byte write below would need a
  // larger buffer and is refused.
  full.Read(text.data(), static_cast<UINT>(text.size()));
  EXPECT_FALSE(full.Write("x", 1));
  full.Detach();
}

// The handle outlives the test body while TearDown frees m_library, so the previous handle has to
// be put back before the test ends.
TEST_F(RcDataResourceTest, XmlResourceOfTheCurrentResourceHandle) {
  HINSTANCE previous = AfxGetResourceHandle();
  AfxSetResourceHandle(m_library);
  CXmlDoc doc;
  EXPECT_TRUE(LoadXmlResource(doc, "Rights.xml"));
  EXPECT_STREQ(doc.GetRootElement().name(), "Configuration");
  CXmlDoc none;
  EXPECT_FALSE(LoadXmlResource(none, "Empty.xml"));
  AfxSetResourceHandle(previous);
}

// LoadProgramConfig takes no region argument; the cases below differ only in what this application
// object answers.
class CRegionApp : public CTestAppHost {
 public:
  const std::string& GetRegionCode() const override { return region; }
  std::string region;
};

TEST_F(RcDataResourceTest, RegionDecidesBetweenTheEmbeddedProgramXmlAndTheFile) {
  // The embedded copy and the file on disk share this one name and differ only in their root
  // element, which therefore tells which of the two was read.
  const std::string name = CUserFolders::ProgramXmlName(win::GetModulePath());
  std::ofstream(m_folder / "xml" / name) << "<Embedded/>";
  const fs::path root = QoTestScratch() / "program-xml";
  fs::create_directories(root);
  std::ofstream(root / name) << "<File/>";
  SetModuleFolderOverride(root.string());
  ASSERT_TRUE(GetUserFolders()->SetRootFromModule(nullptr));
  HINSTANCE previous = AfxGetResourceHandle();
  AfxSetResourceHandle(m_library);
  // With both copies present, "CN" takes the embedded one, while "TW" and an empty region take the
  // file.
  const struct {
    const char* region;
    const char* root;
  } cases[] = {{"CN", "Embedded"}, {"TW", "File"}, {"", "File"}};
  for (const auto& c : cases) {
    CRegionApp app;
    app.region = c.region;
    CXmlDoc doc;
    ASSERT_TRUE(LoadProgramConfig(doc)) << c.region;
    EXPECT_STREQ(doc.GetRootElement().name(), c.root) << c.region;
  }
  // Without an embedded copy another region's edition reads the file.
  fs::remove(m_folder / "xml" / name);
  CRegionApp app;
  app.region = "CN";
  CXmlDoc doc;
  ASSERT_TRUE(LoadProgramConfig(doc));
  EXPECT_STREQ(doc.GetRootElement().name(), "File");
  AfxSetResourceHandle(previous);
  // The folder override is cleared first, because SetRootFromModule works out the root from it;
  // the other order would leave the scratch folder as root for later tests.
  SetModuleFolderOverride("");
  GetUserFolders()->SetRootFromModule(nullptr);
}

}  // namespace
