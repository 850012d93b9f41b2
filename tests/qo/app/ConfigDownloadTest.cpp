// The data-service manager's download of a changed configuration file from a loopback server:
// the file replaced whole with the old one kept in the backup folder, and failures that leave
// the file as it was.

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "AppTestSupport.h"
#include "qo/app/QocMgr.h"
#include "qo/session/MgrQov.h"
#include "support/FileText.h"

namespace {

namespace fs = std::filesystem;

class CConfigServer {
 public:
  CConfigServer() {
    server.Get("/cfg/a.xml", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<Config v=\"2\"/>", "text/xml");
    });
    server.Get("/cfg/missing.xml", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("not here", "text/plain");
    });
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }
  ~CConfigServer() {
    server.stop();
    thread.join();
  }
  std::string Url(const char* path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }

  httplib::Server server;
  int port = 0;
  std::thread thread;
};

// The manager's download, reachable from the test.
class CDownloadingMgrQov : public CMgrQov {
 public:
  using CMgrQov::DownloadConfigFile;
};

using ConfigDownload = AppTest;

TEST_F(ConfigDownload, ReplacesTheFileWholeAndKeepsTheOldOne) {
  CConfigServer server;
  const fs::path target = m_install / "Cfg" / "a.xml";
  const fs::path backup = m_install / "Backup";
  fs::create_directories(target.parent_path());
  fs::create_directories(backup);
  std::ofstream(target) << "<Config v=\"1\"/>";
  CDownloadingMgrQov mgr;
  ASSERT_TRUE(mgr.DownloadConfigFile(server.Url("/cfg/a.xml"), target.string(), backup.string()));
  EXPECT_EQ(ReadAll(target), "<Config v=\"2\"/>");
  EXPECT_EQ(ReadAll(backup / "a.xml"), "<Config v=\"1\"/>");

  // A 404 and a server that is not there change nothing.
  EXPECT_FALSE(
      mgr.DownloadConfigFile(server.Url("/cfg/missing.xml"), target.string(), backup.string()));
  EXPECT_FALSE(
      mgr.DownloadConfigFile("http://127.0.0.1:1/cfg/a.xml", target.string(), backup.string()));
  EXPECT_FALSE(mgr.DownloadConfigFile("ftp://127.0.0.1/a.xml", target.string(), backup.string()));
  EXPECT_EQ(ReadAll(target), "<Config v=\"2\"/>");
  // A new file gets its folder.
  const fs::path fresh = m_install / "New" / "b.xml";
  ASSERT_TRUE(mgr.DownloadConfigFile(server.Url("/cfg/a.xml"), fresh.string(), backup.string()));
  EXPECT_EQ(ReadAll(fresh), "<Config v=\"2\"/>");
}

}  // namespace
