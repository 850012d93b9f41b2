// The download dialog over a loopback server: progress, the end codes, the status label, and the
// file name a page may ask for.

#include "qo/document/DownloadDlg.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "support/LoopbackHttpServer.h"
#include "support/TestStringLibrary.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class DownloadDlgTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_folder = QoTestScratch() / "download-dialog";
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
  }
  // Runs the dialog modally until it ends by itself, or presses the answer first when given.
  int RunDialog(CDownloadDlg& dlg, std::function<void(HWND)> whileOpen = {}) {
    win::CModalScript script([&](const win::ModalRequest& request) {
      if (whileOpen) whileOpen(request.window);
      EXPECT_TRUE(PumpUntil([&] { return dlg.IsEnded(); }));
      return IDCANCEL;
    });
    return static_cast<int>(dlg.DoModal());
  }

  std::filesystem::path m_folder;
  CTestStringLibrary m_strings{{{CDownloadDlg::kFailedText, "Download failed"},
                                {CDownloadDlg::kFinishedText, "Download finished"}}};
};

TEST(DownloadDlgText, PercentAndStatusLabel) {
  struct {
    long long received, total;
    int percent;
  } percents[] = {{0, 200, 0}, {1, 200, 0},     {199, 200, 99}, {200, 200, 100},
                  {50, 0, 0},  {300, 200, 100}, {1, 3, 33}};
  for (const auto& c : percents)
    EXPECT_EQ(CDownloadDlg::PercentOf(c.received, c.total), c.percent)
        << c.received << " of " << c.total;

  struct {
    const char* current;
    int percent;
    const char* shown;
  } labels[] = {
      {"Downloading", 5, "Downloading: 5%"},        // no colon: the whole text is the label
      {"Downloading: 5%", 42, "Downloading: 42%"},  // later reports replace only the number
      {":odd", 7, ":odd: 7%"},                      // a colon at the start is no label's end
      {"", 0, ": 0%"},
  };
  for (const auto& c : labels)
    EXPECT_EQ(CDownloadDlg::StatusWithPercent(c.current, c.percent), c.shown) << c.current;
}

TEST(DownloadDlgText, TargetPathStaysInsideTheFolder) {
  const std::string folder = (QoTestScratch() / "download-target").string();
  std::filesystem::create_directories(folder);
  struct {
    const char* address;
    const char* name;  // empty: refused
  } cases[] = {
      {"http://host/files/setup.exe", "setup.exe"},
      {"http://host/files/setup.exe?v=2#top", "setup.exe"},
      {"http://host/files/", ""},
      {"http://host/files/..", ""},
      {"http://host/files/..\\..\\evil.sh", ""},
      {"http://host/files/C:evil", ""},
  };
  for (const auto& c : cases) {
    std::string out = "untouched";
    const bool ok = MakeDownloadTargetPath(folder, c.address, out);
    EXPECT_EQ(ok, *c.name != '\0') << c.address;
    if (ok) {
      EXPECT_EQ(out, (std::filesystem::path(folder) / c.name).string()) << c.address;
    }
  }
}

TEST_F(DownloadDlgTest, FinishedDownloadEndsWithOkAndFullProgress) {
  CLoopbackHttpServer server;
  const std::string body(300000, 'x');
  server.server.Get("/pkg/tool.bin", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(body, "application/octet-stream");
  });
  const auto target = m_folder / "tool.bin";
  CDownloadDlg dlg;
  dlg.SetJob(server.Url("/pkg/tool.bin"), target.string());
  bool cancelDisabled = false;
  std::string status;
  int pos = -1;
  win::CModalScript script([&](const win::ModalRequest& request) {
    EXPECT_TRUE(PumpUntil([&] { return dlg.IsEnded(); }));
    // The window still stands while DoModal unwinds: what it showed last.
    if (::IsWindow(request.window)) {
      cancelDisabled = !::IsWindowEnabled(::GetDlgItem(request.window, IDCANCEL));
      CWnd::FromHandle(::GetDlgItem(request.window, CDownloadDlg::kStatusId))
          ->GetWindowText(status);
      pos = dlg.GetProgress().GetPos();
    }
    return IDCANCEL;
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetTotalSize(), static_cast<int>(body.size()));
  EXPECT_EQ(ReadFile(target), body);
  EXPECT_TRUE(cancelDisabled);
  EXPECT_EQ(status, "Download finished");
  EXPECT_EQ(pos, 100);
  EXPECT_FALSE(dlg.GetDownloader().IsRunning());
  // The file is not made executable nor started: it is only where it was asked to be.
  EXPECT_EQ(std::filesystem::status(target).permissions() & std::filesystem::perms::owner_exec,
            std::filesystem::perms::none);
}

TEST_F(DownloadDlgTest, FailedDownloadEndsWithCancelAndLeavesNoFile) {
  CLoopbackHttpServer server;
  server.server.Get("/gone.bin", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content("missing", "text/plain");
  });
  const auto target = m_folder / "gone.bin";
  CDownloadDlg dlg;
  dlg.SetJob(server.Url("/gone.bin"), target.string());
  EXPECT_EQ(RunDialog(dlg), IDCANCEL);
  EXPECT_FALSE(std::filesystem::exists(target));

  // The object is reused: the next job runs on its own.
  server.server.Get("/next.bin", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("abc", "application/octet-stream");
  });
  dlg.SetJob(server.Url("/next.bin"), (m_folder / "next.bin").string());
  EXPECT_EQ(RunDialog(dlg), IDOK);
  EXPECT_EQ(ReadFile(m_folder / "next.bin"), "abc");
}

TEST_F(DownloadDlgTest, EmptyJobStartsNothing) {
  CDownloadDlg dlg;
  dlg.SetJob("", (m_folder / "x.bin").string());
  EXPECT_EQ(
      RunDialog(
          dlg, [](HWND dialog) { CWnd::FromHandle(dialog)->SendMessage(WM_COMMAND, IDCANCEL, 0); }),
      IDCANCEL);
  EXPECT_FALSE(dlg.GetDownloader().IsRunning());
  EXPECT_EQ(dlg.GetInternet(), nullptr);
}

TEST_F(DownloadDlgTest, CancelStopsTheWorkerAndClosesTheSession) {
  CLoopbackHttpServer server;
  server.server.Get("/slow.bin", [&](const httplib::Request&, httplib::Response& res) {
    server.WaitForRelease();
    res.set_content("late", "application/octet-stream");
  });
  CDownloadDlg dlg;
  dlg.SetJob(server.Url("/slow.bin"), (m_folder / "slow.bin").string());
  const int result = RunDialog(dlg, [&](HWND dialog) {
    EXPECT_TRUE(dlg.GetDownloader().IsRunning());
    CWnd::FromHandle(dialog)->SendMessage(WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_FALSE(dlg.GetDownloader().IsRunning());
  EXPECT_EQ(dlg.GetInternet(), nullptr);
  server.Release();
}

}  // namespace
