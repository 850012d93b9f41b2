// qosnap: starts the client offscreen on the simulated market, logs in with a throw-away local
// account, opens a page, lets the market run and writes a picture of every top-level window.
// It drives the program's own application object, so the start-up is the product's; see
// README.md for why and for what it changes around it.

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <system_error>

#include <openssl/crypto.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "QOVObj/AccountFile.h"
#include "SnapOptions.h"
#include "SnapWriter.h"
#include "qo/app/FrameMgr.h"
#include "qo/app/qoApp.h"
#include "qo/base/SharedUtil.h"
#include "qo/document/UserFolders.h"
#include "qo/base/Messages.h"
#include "qo/frame/MainFrame.h"
#include "qo/frame/OZMSymbolComboBox.h"
#include "qo/pane/PageSplitWnd.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/tick/TickPaneWnd.h"
#include "qo/session/LoginDlg.h"
#include "qo/session/MgrMv.h"
#include "qo/session/MgrQov.h"
#include "qo/session/SessionHost.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/Profile.h"
#include "win/UiThread.h"
#include "win/Wnd.h"

#if defined(__SANITIZE_ADDRESS__)
// Leaks of the system libraries under a sanitizer build (the same list the test programs use).
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libQt6Gui.so\n"
         "leak:libQt6Core.so\n"
         "leak:libqoffscreen.so\n"
         "leak:libglib-2.0.so\n"
         "leak:libgobject-2.0.so\n"
         "leak:libQt6WebEngineCore.so\n";
}
#endif

namespace {

namespace fs = std::filesystem;

// Every wait is on a condition; the limit is only there so a broken start ends with a message
// instead of hanging, and is generous for a sanitizer build on a busy machine.
constexpr DWORD kWaitLimitMs = 300000;
constexpr char kUser[] = "qosnap";
constexpr DWORD kKeyPauseMs = 100;

void Say(const std::string& text) { std::fprintf(stderr, "qosnap: %s\n", text.c_str()); }

// The private folder of one run: HOME, configuration (with the account file), registry, runtime
// folder and a copy of the installation's settings. Removed at the end unless kept.
class CPrivateFolder {
 public:
  bool Make() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/qosnap-XXXXXX";
    if (!::mkdtemp(pattern.data())) return false;  // mode 0700
    m_root = pattern;
    std::error_code ec;
    for (const char* sub : {"home/.config", "registry", "run", "install"}) {
      if (!fs::create_directories(m_root / sub, ec)) return false;
      // The runtime folder's locks and sockets are only trusted in a folder of the user alone.
      fs::permissions(m_root / sub, fs::perms::owner_all, ec);
    }
    return !ec;
  }
  void Remove() {
    std::error_code ec;
    if (!m_root.empty()) fs::remove_all(m_root, ec);
  }
  const fs::path& Root() const { return m_root; }

 private:
  fs::path m_root;
};

// The installation's settings files and its user-rights document go to the private installation
// folder, so that the run's
// market settings, logs and user folders stay out of the real one. System pages, layouts and the
// resource library are still read from the program's folder.
bool CopyInstallation(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(from, ec)) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".ini" || ext == ".cfg"))
      fs::copy_file(entry.path(), to / entry.path().filename(), ec);
    if (ec) return false;
  }
  // The user-rights document (the menus) under the name this program reads it by.
  if (fs::is_regular_file(from / "QOZRUVO.XML"))
    fs::copy_file(from / "QOZRUVO.XML", to / CUserFolders::ProgramXmlName(win::GetModulePath()),
                  ec);
  if (ec) return false;
  if (fs::is_directory(from / "Config"))
    fs::copy(from / "Config", to / "Config", fs::copy_options::recursive, ec);
  else
    fs::create_directories(to / "Config", ec);
  return !ec;
}

bool WriteMarketSettings(const fs::path& install, const SnapOptions& o) {
  const std::string file = (install / "Config" / "MVSim.ini").string();
  bool ok = win::ProfileWriteString(file, "Market", "Date",
                                    std::to_string(o.date ? o.date : LastTradingDay()));
  if (!o.time.empty()) ok = ok && win::ProfileWriteString(file, "Market", "StartTime", o.time);
  if (o.speed > 0) {
    char speed[32];
    std::snprintf(speed, sizeof(speed), "%g", o.speed);
    ok = ok && win::ProfileWriteString(file, "Market", "Speed", speed);
  }
  return ok;
}

std::string MakePassword() {
  static const char kChars[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789-_.!";
  std::random_device random;
  std::uniform_int_distribution<size_t> pick(0, sizeof(kChars) - 2);
  std::string password;
  for (int i = 0; i < 24; ++i) password += kChars[pick(random)];
  return password;
}

// The answers a user at the screen would give: the login dialog gets the throw-away account,
// the question of the last frame's close Yes once the run is over; anything else is cancelled
// and told on stderr.
class CSnapUser {
 public:
  explicit CSnapUser(std::string password) : m_password(std::move(password)) {}
  ~CSnapUser() { OPENSSL_cleanse(m_password.data(), m_password.size()); }

  int Answer(const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::Dialog && r.resourceId == CLoginDlg::IDD && !m_bLoginTried) {
      m_bLoginTried = true;
      auto* dlg = static_cast<CDialog*>(CWnd::FromHandlePermanent(r.window));
      if (!dlg) return IDCANCEL;
      dlg->SetDlgItemText(CLoginDlg::kUserEdit, kUser);
      dlg->SetDlgItemText(CLoginDlg::kPasswordEdit, m_password.c_str());
      // Nothing of the password is to be kept for a next start.
      dlg->CheckDlgButton(CLoginDlg::kAutoLoginCheck, BST_UNCHECKED);
      OPENSSL_cleanse(m_password.data(), m_password.size());
      // The dialog logs in on OK and ends itself once the service answered.
      dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      if (win::RunMessagesUntil([] { return GetMgrQov()->GetState() == 2; }, kWaitLimitMs))
        return IDOK;
      Say("the login did not succeed");
      m_bGaveUp = true;
      return IDCANCEL;
    }
    // Asked again: the first try failed.
    if (r.kind == win::ModalKind::Dialog && r.resourceId == CLoginDlg::IDD) m_bGaveUp = true;
    if (m_bClosing && r.kind == win::ModalKind::MessageBox) return IDYES;
    if (r.kind == win::ModalKind::PopupMenu) m_menus.push_back(r.items);
    const int answer = win::ModalCancelAnswer(r);
    Say("answered " + win::DescribeModalRequest(r) + " with " + std::to_string(answer));
    return answer;
  }
  void SetClosing() { m_bClosing = true; }
  bool GaveUpLogin() const { return m_bGaveUp; }
  // The items of every popup menu asked, in order.
  const std::vector<std::vector<win::ModalMenuItem>>& Menus() const { return m_menus; }

 private:
  std::string m_password;
  bool m_bLoginTried = false;
  bool m_bGaveUp = false;
  bool m_bClosing = false;
  std::vector<std::vector<win::ModalMenuItem>> m_menus;
};

bool WaitFor(const char* what, const std::function<bool()>& done) {
  if (win::RunMessagesUntil(done, kWaitLimitMs)) return true;
  Say(std::string("gave up waiting for ") + what);
  return false;
}

// A step of the run: waits for done, but not once the program has ended or the login was given
// up (nothing would come then).
bool WaitForStep(const char* what, const CSnapUser& user, const std::function<bool()>& done) {
  bool ended = false;
  const bool ok = WaitFor(what, [&] {
    ended = GetFrameMgr() == nullptr || user.GaveUpLogin();
    return ended || done();
  });
  if (ended) Say(std::string("the program ended or the login failed before ") + what);
  return ok && !ended;
}

CMainFrame* FirstFrame() {
  CFrameMgr* mgr = GetFrameMgr();
  return mgr && mgr->GetMainFrameCount() > 0 ? mgr->GetMainFrame(0) : nullptr;
}

bool PageHoldsPanes() {
  CMainFrame* frame = FirstFrame();
  auto* view = frame ? DYNAMIC_DOWNCAST(CPageViewWnd, frame->GetActiveViewWnd()) : nullptr;
  CPageSplitWnd* split = view ? view->GetPageSplitWnd() : nullptr;
  return split && split->HoldsPanes();
}

// Every tick pane shown below the window has had its first update (children chosen and placed).
bool TickPanesReadyBelow(HWND hParent) {
  for (HWND h = ::GetWindow(hParent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
    if (!::IsWindowVisible(h)) continue;
    auto* pane = dynamic_cast<CTickPaneWnd*>(CWnd::FromHandlePermanent(h));
    if (pane && !pane->IsUpdatePending()) return false;
    if (!TickPanesReadyBelow(h)) return false;
  }
  return true;
}

bool PageTickPanesReady() {
  CMainFrame* frame = FirstFrame();
  auto* view = frame ? DYNAMIC_DOWNCAST(CPageViewWnd, frame->GetActiveViewWnd()) : nullptr;
  CPageSplitWnd* split = view ? view->GetPageSplitWnd() : nullptr;
  return split && TickPanesReadyBelow(split->GetSafeHwnd());
}

// A page file is opened by its path, anything else as a system page of the installation.
std::string PageAddress(const std::string& page) {
  const bool file = page.find('/') != std::string::npos || fs::path(page).extension() == ".qop";
  if (file) return fs::absolute(page).lexically_normal().string();
  return "[QOZ.RCFILE]\\" + page;
}

Json::Value RunSettings(const SnapOptions& o) {
  Json::Value run;
  run["page"] = o.page.empty() ? std::string("(default)") : o.page;
  run["time"] = o.time.empty() ? std::string("(installation)") : o.time;
  run["date"] = o.date ? o.date : LastTradingDay();
  run["seconds"] = o.seconds;
  run["user"] = kUser;
  return run;
}

// Types the text into the main frame's symbol box as key strokes, and waits for the search of
// the typed text to settle (its drop-down is then shown).
bool TypeIntoSymbolBox(CMainFrame* frame, const std::string& text, const CSnapUser& user) {
  auto* box = dynamic_cast<COZMSymbolComboBox*>(frame->FindSymbolBox(FALSE));
  COZMSymbolEdit* edit = box ? box->GetOZMEdit() : nullptr;
  if (!edit) {
    Say("no symbol box to type into");
    return false;
  }
  edit->SetFocus();
  if (!WaitForStep("the symbol box's focus", user,
                   [&] { return ::GetFocus() == edit->GetSafeHwnd(); }))
    return false;
  for (char c : text) {
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wScan = in[1].ki.wScan = static_cast<WORD>(c);
    in[0].ki.dwFlags = KEYEVENTF_UNICODE;
    in[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof in[0]);
    // A key at a time, as a person types: the box handles each change before the next.
    win::RunMessagesFor(kKeyPauseMs);
  }
  if (!WaitForStep("the symbol box's search", user,
                   [&] { return edit->GetLastSearched() == text && edit->GetPendingCount() == 0; }))
    return false;
  const bool shown = box->GetSymbolList() && box->GetSymbolList()->IsListVisible();
  std::string rows;
  for (int i = 0; i < box->GetCount() && i < 8; ++i) rows += " " + box->GetLBText(i);
  Say("typed " + text + ": " + std::to_string(box->GetCount()) + " row(s) in the drop-down (" +
      rows + " ), " + (shown ? "shown" : "not shown"));
  return true;
}

void WriteMenuItems(std::ostream& out, const std::vector<win::ModalMenuItem>& items, int depth) {
  for (const win::ModalMenuItem& item : items) {
    out << std::string(static_cast<size_t>(depth) * 2, ' ');
    if (item.separator) {
      out << "----\n";
      continue;
    }
    out << (item.checked ? "[x] " : "") << item.text;
    if (item.id) out << "  (" << item.id << ")";
    if (!item.enabled) out << "  disabled";
    out << "\n";
    if (item.popup || !item.subItems.empty()) WriteMenuItems(out, item.subItems, depth + 1);
  }
}

// Right-click on the tray icon; the menu it asks is written to menus.txt.
bool SnapTrayMenu(const SnapOptions& o, const CSnapUser& user) {
  CFrameMgr* mgr = GetFrameMgr();
  if (!mgr) return false;
  const size_t before = user.Menus().size();
  mgr->SendMessage(QOM_TRAY_NOTIFY, 0, MAKELPARAM(WM_RBUTTONUP, 0));
  if (!WaitForStep("the tray menu", user, [&] { return user.Menus().size() > before; }))
    return false;
  std::ofstream out(fs::path(o.out) / "menus.txt", std::ios::app);
  out << "tray menu\n";
  WriteMenuItems(out, user.Menus().back(), 1);
  return static_cast<bool>(out);
}

// Logs in, opens the page, lets the market run and writes the pictures. The program is started
// and ended by the caller.
bool Snap(const SnapOptions& o, const CSnapUser& user) {
  if (!WaitForStep("the main frame", user, [] { return FirstFrame() != nullptr; })) return false;
  if (!WaitForStep("the login", user, [] { return GetMgrQov()->GetState() == 2; })) return false;
  if (!WaitForStep("the quote engine", user,
                   [] { return GetMgrMv()->GetState() == CMgrMv::kConnected; }))
    return false;
  CMainFrame* frame = FirstFrame();
  if (!frame) return false;
  frame->ShowWindow(SW_RESTORE);
  frame->MoveWindow(0, 0, o.width, o.height);
  frame->RecalcLayout();
  if (!o.page.empty() && !frame->OpenPageByAddress(PageAddress(o.page), 0)) {
    Say("the page " + o.page + " did not open");
    return false;
  }
  if (!WaitForStep("the page's panes", user, PageHoldsPanes)) return false;
  if (!WaitForStep("the tick panes", user, PageTickPanesReady)) return false;
  // The windows the commands open are in the pictures too.
  for (unsigned command : o.commands)
    if (CFrameMgr* frameMgr = GetFrameMgr()) frameMgr->SendMessage(WM_COMMAND, command, 0);
  for (unsigned command : o.frameCommands) {
    frame->SendMessage(WM_COMMAND, command, 0);
    win::RunMessagesFor(200);
  }
  if (!o.type.empty() && !TypeIntoSymbolBox(frame, o.type, user)) return false;
  std::error_code ec;
  fs::create_directories(o.out, ec);
  if (o.tray && !SnapTrayMenu(o, user)) return false;
  win::RunMessagesFor(static_cast<DWORD>(o.seconds) * 1000);
  if (!o.type.empty()) {
    auto* box = dynamic_cast<COZMSymbolComboBox*>(frame->FindSymbolBox(FALSE));
    if (box && box->GetSymbolList())
      Say(std::string("the drop-down at the pictures: ") +
          (box->GetSymbolList()->IsListVisible() ? "shown" : "not shown"));
  }
  std::string error;
  const int written = WriteSnapshots(o.out, RunSettings(o), &error);
  if (written < 0) Say(error);
  if (written == 0) Say("no visible window to take a picture of");
  if (written > 0) Say(std::to_string(written) + " picture(s) in " + o.out);
  return written > 0;
}

}  // namespace

int main(int argc, char** argv) {
  SnapOptions options;
  std::string error;
  if (!ParseSnapOptions(argc, argv, options, &error)) {
    Say(error);
    std::fputs(SnapUsage(), stderr);
    return 2;
  }
  if (!options.page.empty() && PageAddress(options.page).front() == '/' &&
      !fs::is_regular_file(PageAddress(options.page))) {
    Say("no page file " + options.page);
    return 2;
  }

  CPrivateFolder folder;
  if (!folder.Make()) {
    Say("cannot make a private folder");
    return 1;
  }
  const fs::path root = folder.Root();
  setenv("HOME", (root / "home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root / "home" / ".config").c_str(), 1);
  setenv("XDG_STATE_HOME", (root / "home" / ".local" / "state").c_str(), 1);  // the logs
  setenv("QO_REGISTRY_DIR", (root / "registry").c_str(), 1);
  setenv("QO_RUNTIME_DIR", (root / "run").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);

  const fs::path bin = win::GetModuleFolder();
  const fs::path install = root / "install";
  bool ok = CopyInstallation(bin, install) && WriteMarketSettings(install, options);
  if (!ok) Say("cannot prepare the installation folder in " + root.string());

  std::string password = MakePassword();
  if (ok) {
    CQovAccountFile accounts;
    ok = accounts.Load() && accounts.Add(kUser, password, CQovAccountFile::kMinIterations) &&
         accounts.Save();
    if (!ok) Say("cannot make the login account");
  }

  if (ok) {
    SetModuleFolderOverride(install.string());
    win::EnsureUiApp();
    CSnapUser user(password);
    OPENSSL_cleanse(password.data(), password.size());
    win::CModalScript script([&](const win::ModalRequest& r) { return user.Answer(r); });
    CqoApp app;
    // What the framework's start does with a command line of the program alone.
    app.m_hInstance = AfxGetInstanceHandle();
    app.m_argv = {(bin / "qozRuvo").string()};
    app.m_argc = 1;
    app.m_pszExeName = "qozRuvo";
    if (app.m_pszAppName.empty()) app.m_pszAppName = app.m_pszExeName;
    if (app.m_pszProfileName.empty()) app.m_pszProfileName = app.m_pszAppName;
    if (app.InitInstance()) {
      ok = Snap(options, user);
      user.SetClosing();
      // The user closes the frame: the program logs out and ends as it always does.
      if (CMainFrame* frame = FirstFrame()) frame->SendMessage(WM_CLOSE);
      if (!WaitFor("the program to end", [] { return GetFrameMgr() == nullptr; })) {
        ok = false;
        if (CWnd* main = app.m_pMainWnd; main && main->GetSafeHwnd()) main->DestroyWindow();
      }
    } else {
      Say("the program did not start");
      ok = false;
      if (CWnd* main = app.m_pMainWnd; main && main->GetSafeHwnd()) main->DestroyWindow();
    }
    app.ExitInstance();
  }
  OPENSSL_cleanse(password.data(), password.size());

  if (options.keep)
    Say("kept " + root.string());
  else
    folder.Remove();
  return ok ? 0 : 1;
}
