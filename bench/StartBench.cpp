// The start of the client as a user feels it, offscreen on the simulated market: from the start
// of the program to its login dialog (target: at most 1 s), and from pressing OK in the login
// dialog to the first main frame painted with its page's panes live (logged in, the quote engine
// connected, the default page's panes built and their first update done). The program's own
// application object runs, as qozRuvo's; the dialog is answered through the platform's modal
// hook, typing a throw-away local account into the real dialog.
//
// The program starts once per process (the quote engine binds once), so one run gives one
// figure of each; --benchmark_repetitions is not used, run the program again for more.

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <system_error>

#include "ProcessFigures.h"
#include "QOVObj/AccountFile.h"
#include "qo/app/FrameMgr.h"
#include "qo/app/qoApp.h"
#include "qo/document/UserFolders.h"
#include "qo/base/SharedUtil.h"
#include "qo/frame/MainFrame.h"
#include "qo/pane/PageSplitWnd.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/session/LoginDlg.h"
#include "qo/session/MgrMv.h"
#include "qo/session/MgrQov.h"
#include "qo/session/SessionHost.h"
#include "qo/tick/TickPaneWnd.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/UiThread.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr DWORD kWaitLimitMs = 120000;
constexpr double kLoginDialogTargetMs = 1000.0;
// From the launch of the process (the loader's work included) to the login dialog.
constexpr double kLaunchToDialogTargetMs = 100.0;
constexpr char kUser[] = "startbench";

// The peer, a bare toolkit window: its launch to first paint and its resident memory there.
struct PeerFigures {
  bool ok = false;
  double launchToPaintMs = 0;
  double rssMb = 0;
};

PeerFigures RunPeer(const fs::path& program) {
  PeerFigures peer;
  std::FILE* out = ::popen(("'" + program.string() + "'").c_str(), "r");
  if (!out) return peer;
  peer.ok = std::fscanf(out, "%lf %lf", &peer.launchToPaintMs, &peer.rssMb) == 2;
  peer.ok = ::pclose(out) == 0 && peer.ok;
  return peer;
}

struct StartFigures {
  bool ok = false;
  double launchToLoginDialogMs = 0;  // from the start over (ProcessFigures.h)
  double rssAtLoginDialogMb = 0;
  double startToLoginDialogMs = 0;
  double loginToPaintedFrameMs = 0;
};
StartFigures g_figures;
// --exit-at-dialog: the process ends at the login dialog, for profiling the road to it alone.
bool g_exitAtDialog = false;

double Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

CMainFrame* FirstFrame() {
  CFrameMgr* mgr = GetFrameMgr();
  return mgr && mgr->GetMainFrameCount() > 0 ? mgr->GetMainFrame(0) : nullptr;
}

// Every tick pane shown below the window has had its first update.
bool TickPanesReadyBelow(HWND hParent) {
  for (HWND h = ::GetWindow(hParent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
    if (!::IsWindowVisible(h)) continue;
    auto* pane = dynamic_cast<CTickPaneWnd*>(CWnd::FromHandlePermanent(h));
    if (pane && !pane->IsUpdatePending()) return false;
    if (!TickPanesReadyBelow(h)) return false;
  }
  return true;
}

bool PageLive() {
  CMainFrame* frame = FirstFrame();
  auto* view = frame ? DYNAMIC_DOWNCAST(CPageViewWnd, frame->GetActiveViewWnd()) : nullptr;
  CPageSplitWnd* split = view ? view->GetPageSplitWnd() : nullptr;
  return split && split->HoldsPanes() && TickPanesReadyBelow(split->GetSafeHwnd());
}

// A throw-away password for the run's own account (it lives in the private folder only).
std::string MakePassword() {
  static const char kChars[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  std::random_device random;
  std::uniform_int_distribution<size_t> pick(0, sizeof(kChars) - 2);
  std::string password;
  for (int i = 0; i < 20; ++i) password += kChars[pick(random)];
  return password;
}

// A private HOME, registry and installation folder for the run, so nothing of the user's is
// touched; removed at the end.
bool PrepareFolders(fs::path& root, const std::string& password) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/startbench-XXXXXX";
  if (!::mkdtemp(pattern.data())) return false;
  root = pattern;
  std::error_code ec;
  for (const char* sub : {"home/.config", "registry", "run", "install/Config"}) {
    fs::create_directories(root / sub, ec);
    fs::permissions(root / sub, fs::perms::owner_all, ec);
  }
  setenv("HOME", (root / "home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root / "home" / ".config").c_str(), 1);
  setenv("QO_REGISTRY_DIR", (root / "registry").c_str(), 1);
  setenv("QO_RUNTIME_DIR", (root / "run").c_str(), 1);
  // The installation's data: settings, the program's XML, the resource libraries, system pages
  // (not the programs and libraries of the build folder).
  const fs::path bin = win::GetModuleFolder();
  for (const auto& entry : fs::directory_iterator(bin, ec)) {
    const fs::path& from = entry.path();
    const std::string ext = from.extension().string();
    const fs::path to = root / "install" / from.filename();
    if (entry.is_directory()) {
      fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    } else if (entry.is_regular_file() && !ext.empty() && ext != ".so" &&
               from.filename().string().rfind("lib", 0) != 0) {
      fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    }
    if (ec) return false;
  }
  // The program's XML goes by the running program's name.
  fs::copy_file(bin / "QOZRUVO.XML",
                root / "install" / CUserFolders::ProgramXmlName(win::GetModulePath()),
                fs::copy_options::overwrite_existing, ec);
  if (ec) return false;
  // The account is made in a child process: its password hash opens OpenSSL, which the program
  // itself opens only at the login, and the dialog's resident figure is the program's.
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    CQovAccountFile accounts;
    _exit(accounts.Load() && accounts.Add(kUser, password, CQovAccountFile::kMinIterations) &&
                  accounts.Save()
              ? 0
              : 1);
  }
  int status = 0;
  return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Starts the program, logs in through its dialog and waits for the live page; the figures.
StartFigures RunStart() {
  StartFigures figures;
  fs::path root;
  const std::string password = MakePassword();
  const Clock::time_point preparing = Clock::now();
  if (!PrepareFolders(root, password)) {
    std::fprintf(stderr, "startbench: cannot prepare a private folder\n");
    return figures;
  }
  SetModuleFolderOverride((root / "install").string());
  const Clock::time_point prepared = Clock::now();
  win::EnsureUiApp();

  Clock::time_point start, dialog, ok;
  bool dialogSeen = false, loggedIn = false;
  double launchMs = 0, rssMb = 0;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::Dialog && r.resourceId == CLoginDlg::IDD && !dialogSeen) {
      dialog = Clock::now();
      launchMs = MsSinceLaunch();
      rssMb = RssMb();
      dialogSeen = true;
      if (g_exitAtDialog) {
        std::printf("launch to login dialog %.0f ms, start to login dialog %.0f ms, %.0f MB\n",
                    launchMs - Ms(preparing, prepared), Ms(start, dialog), rssMb);
        std::fflush(stdout);
        _exit(0);
      }
      auto* dlg = static_cast<CDialog*>(CWnd::FromHandlePermanent(r.window));
      if (!dlg) return IDCANCEL;
      // A person takes a moment to type: the dialog's loop waits for input first, and tells its
      // owner so (the main frame builds its first page then). The hook answers in its place.
      if (HWND owner = ::GetParent(r.window))
        ::SendMessage(owner, WM_ENTERIDLE, 0, reinterpret_cast<LPARAM>(r.window));
      dlg->SetDlgItemText(CLoginDlg::kUserEdit, kUser);
      dlg->SetDlgItemText(CLoginDlg::kPasswordEdit, password.c_str());
      dlg->CheckDlgButton(CLoginDlg::kAutoLoginCheck, BST_UNCHECKED);
      ok = Clock::now();
      dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      loggedIn = win::RunMessagesUntil([] { return GetMgrQov()->GetState() == 2; }, kWaitLimitMs);
      return loggedIn ? IDOK : IDCANCEL;
    }
    return r.kind == win::ModalKind::MessageBox ? IDYES : win::ModalCancelAnswer(r);
  });

  CqoApp app;
  const fs::path bin = win::GetModuleFolder();
  app.m_hInstance = AfxGetInstanceHandle();
  app.m_argv = {(bin / "qozRuvo").string()};
  app.m_argc = 1;
  app.m_pszExeName = "qozRuvo";
  app.m_pszAppName = app.m_pszExeName;
  app.m_pszProfileName = app.m_pszAppName;

  start = Clock::now();
  if (app.InitInstance()) {
    const bool live =
        win::RunMessagesUntil([&] { return dialogSeen; }, kWaitLimitMs) &&
        win::RunMessagesUntil(
            [&] { return loggedIn && GetMgrMv()->GetState() == CMgrMv::kConnected && PageLive(); },
            kWaitLimitMs);
    if (live) {
      // The frame's first paint with everything in place.
      CMainFrame* frame = FirstFrame();
      frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      const Clock::time_point painted = Clock::now();
      figures.ok = true;
      figures.startToLoginDialogMs = Ms(start, dialog);
      // The private folder's preparation is the benchmark's, not the program's.
      figures.launchToLoginDialogMs = launchMs - Ms(preparing, prepared);
      figures.rssAtLoginDialogMb = rssMb;
      figures.loginToPaintedFrameMs = Ms(ok, painted);
    } else {
      std::fprintf(stderr, "startbench: the login dialog or the live page did not come\n");
    }
    if (CMainFrame* frame = FirstFrame()) frame->SendMessage(WM_CLOSE);
    win::RunMessagesUntil([] { return GetFrameMgr() == nullptr; }, kWaitLimitMs);
  }
  if (CWnd* main = app.m_pMainWnd; main && main->GetSafeHwnd()) main->DestroyWindow();
  app.ExitInstance();
  SetModuleFolderOverride("");
  std::error_code ec;
  fs::remove_all(root, ec);
  return figures;
}

void BM_StartToLoginDialog(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(g_figures.startToLoginDialogMs / 1e3);
  state.counters["ms"] = g_figures.startToLoginDialogMs;
  state.counters["target_ms"] = kLoginDialogTargetMs;
  state.counters["within_target"] = g_figures.startToLoginDialogMs <= kLoginDialogTargetMs;
  state.counters["launch_ms"] = g_figures.launchToLoginDialogMs;
  state.counters["launch_target_ms"] = kLaunchToDialogTargetMs;
  state.counters["rss_mb"] = g_figures.rssAtLoginDialogMb;
}

void BM_LoginToFirstPaintedMainFrame(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(g_figures.loginToPaintedFrameMs / 1e3);
  state.counters["ms"] = g_figures.loginToPaintedFrameMs;
}

}  // namespace

int main(int argc, char** argv) {
  // --tick-clock: the launch in the kernel's 10 ms ticks, with no start over (for perf and strace).
  bool tickClock = false;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--tick-clock") == 0) tickClock = true;
  if (!tickClock) RelaunchTimed(argv);
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (!std::getenv("TZ")) setenv("TZ", "Asia/Taipei", 1);
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--exit-at-dialog") == 0) g_exitAtDialog = true;
  // Ours, not the benchmark library's.
  int kept = 1;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--tick-clock") != 0 && std::strcmp(argv[i], "--exit-at-dialog") != 0)
      argv[kept++] = argv[i];
  argc = kept;
  benchmark::Initialize(&argc, argv);
  const fs::path peerProgram = fs::path(win::GetModuleFolder()) / "bench_start_peer";
  g_figures = RunStart();
  if (!g_figures.ok) return 1;
  const PeerFigures peer = RunPeer(peerProgram);
  benchmark::RegisterBenchmark("BM_StartToLoginDialog", BM_StartToLoginDialog)
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_LoginToFirstPaintedMainFrame", BM_LoginToFirstPaintedMainFrame)
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  std::printf("start to login dialog: %.0f ms (target: at most %.0f ms) %s\n",
              g_figures.startToLoginDialogMs, kLoginDialogTargetMs,
              g_figures.startToLoginDialogMs <= kLoginDialogTargetMs ? "within" : "OVER");
  std::printf("login to first painted main frame: %.0f ms\n", g_figures.loginToPaintedFrameMs);
  std::printf("launch of the process to login dialog: %.0f ms (target: at most %.0f ms) %s; "
              "resident at the login dialog: %.0f MB\n",
              g_figures.launchToLoginDialogMs, kLaunchToDialogTargetMs,
              g_figures.launchToLoginDialogMs <= kLaunchToDialogTargetMs ? "within" : "OVER",
              g_figures.rssAtLoginDialogMb);
  if (peer.ok) {
    std::printf("peer, a bare toolkit window: launch to first paint %.0f ms, resident %.0f MB\n",
                peer.launchToPaintMs, peer.rssMb);
  } else {
    std::printf("peer, a bare toolkit window: did not run (%s)\n", peerProgram.c_str());
  }
  benchmark::Shutdown();
  return 0;
}
