#include "desktop/ClientRun.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "support/TestTime.h"

namespace fs = std::filesystem;

namespace {

// The port the shipped connector settings name, as scripts/run starts the broker.
constexpr char kShippedBroker[] = "127.0.0.1:18450";
// Runs of the installation that a copy must not take along: the user's pages and messages of
// earlier runs, and the test build's sample plug-ins.
constexpr const char* kNotCopied[] = {"User", "MsgRec", "Plugin"};
// The simulated market of the suite: a trading day and a pace at which a price moves within
// seconds and the Taiwan session outlasts the suite.
constexpr char kMarketSpeed[] = "10";
constexpr char kMarketStart[] = "090000";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

std::string MakePassword() {
  static const char kChars[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  std::random_device random;
  std::uniform_int_distribution<size_t> pick(0, sizeof(kChars) - 2);
  std::string password;
  for (int i = 0; i < 10; ++i) password += kChars[pick(random)];
  return password;
}

// The day every run's simulated market trades unless a row names its own: the day seeds the
// market's prices, so rows see the same charts and quotes whatever day the suite runs.
constexpr char kSuiteMarketDate[] = "20261231";

// Sets key=value in the [Market] section of the simulated market's settings.
std::string WithMarketKey(const std::string& ini, const std::string& key,
                          const std::string& value) {
  std::istringstream in(ini);
  std::string line, out;
  bool inMarket = false, set = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] == '[') {
      if (inMarket && !set) {
        out += key + "=" + value + "\n";
        set = true;
      }
      inMarket = line.rfind("[Market]", 0) == 0;
    } else if (inMarket && line.rfind(key + "=", 0) == 0) {
      if (!set) out += key + "=" + value + "\n";
      set = true;
      continue;
    }
    out += line + "\n";
  }
  if (!set) out += (inMarket ? "" : "[Market]\n") + key + "=" + value + "\n";
  return out;
}

bool IsExecutable(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IXUSR);
}

// Another test's scratch file may vanish between the listing of a folder and its copy: what is
// gone by then was never the installation's.
bool Vanished(const std::error_code& ec) { return ec == std::errc::no_such_file_or_directory; }

// A hard link where the file system allows it (the client's binary is large), else a copy.
std::error_code LinkOrCopy(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::create_hard_link(from, to, ec);
  if (!ec) return ec;
  ec.clear();
  fs::copy_file(from, to, ec);
  return ec;
}

// A folder of settings copied file by file; files that vanish while it is copied are left out.
std::error_code CopyTree(const fs::path& from, const fs::path& to, fs::path* failed) {
  std::error_code ec;
  fs::create_directories(to, ec);
  if (ec) {
    *failed = to;
    return ec;
  }
  fs::directory_iterator it(from, ec);
  if (Vanished(ec)) return {};
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const fs::path target = to / it->path().filename();
    std::error_code one;
    const fs::file_status status = it->status(one);
    if (!one && fs::is_directory(status))
      one = CopyTree(it->path(), target, failed);
    else if (!one && fs::is_regular_file(status))
      fs::copy_file(it->path(), target, one);
    if (one && !Vanished(one)) {
      if (failed->empty()) *failed = it->path();
      return one;
    }
  }
  if (ec && !Vanished(ec)) *failed = from;
  return Vanished(ec) ? std::error_code() : ec;
}

}  // namespace

CClientRun::CClientRun(fs::path bin, fs::path folder, CMarketSetting market,
                       CBrokerSetting broker, CProgramSetting program)
    : m_bin(std::move(bin)),
      m_folder(std::move(folder)),
      m_install(m_folder / "install"),
      m_market(std::move(market)),
      m_program(program),
      m_brokerSetting(std::move(broker)) {}

CClientRun::~CClientRun() { Stop(); }

bool CClientRun::Start(const std::string& display, std::string* error) {
  // One market clock for the broker and the client, as scripts/run gives them.
  char epoch[64];
  std::snprintf(epoch, sizeof epoch, "%.3f",
                std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
                    .count());
  m_marketEpoch = epoch;
  if (!PrepareFolders(error) || !CopyInstallation(error) || !MakeAccount(error) ||
      !IssueCertificate(error) || !StartBroker(error))
    return false;
  return StartProgram(display, error);
}

bool CClientRun::StartAgain(const std::string& display, std::string* error) {
  if (m_client.Running()) {
    *error = "the client still runs";
    return false;
  }
  return StartProgram(display, error);
}

bool CClientRun::StartProgram(const std::string& display, std::string* error) {
  m_display = display;
  CProcessSpec client;
  client.argv = {(m_install / "qozRuvo").string()};
  client.env = Environment(display);
  client.out = m_folder / "client.out";
  client.err = m_folder / "client.err";
  client.cwd = m_folder;
  return m_client.Start(client, error);
}

bool CClientRun::RunSecondStart(const std::vector<std::string>& args, int ms,
                                std::string* error) {
  CProcessSpec second;
  second.argv = {(m_install / "qozRuvo").string()};
  second.argv.insert(second.argv.end(), args.begin(), args.end());
  second.env = Environment(m_display);
  second.out = m_folder / "second.out";
  second.err = m_folder / "second.err";
  second.cwd = m_folder;
  CProcess process;
  if (!process.Start(second, error)) return false;
  if (process.WaitExit(QoScaledMs(ms))) return true;
  process.Stop(QoScaledMs(2000));
  *error = "the second start did not end";
  return false;
}

void CClientRun::Stop() {
  m_client.Stop(QoScaledMs(5000));
  m_broker.Stop(3000);
}

bool CClientRun::PrepareFolders(std::string* error) {
  std::error_code ec;
  // A run of its own: what a run before left there (a repeated suite) goes first.
  fs::remove_all(m_folder, ec);
  for (const char* sub : {"home/.config", "home/.local/state", "home/.cache", "registry", "run"})
    fs::create_directories(m_folder / sub, ec);
  // The runtime folder holds the program's sockets and locks: the user's alone.
  fs::permissions(m_folder / "run", fs::perms::owner_all, ec);
  if (ec) *error = "cannot make the folders in " + m_folder.string() + ": " + ec.message();
  return !ec;
}

bool CClientRun::CopyInstallation(std::string* error) {
  std::error_code ec;
  fs::create_directories(m_install, ec);
  fs::directory_iterator it(m_bin, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const fs::path from = it->path();
    const std::string name = from.filename().string();
    const fs::path to = m_install / name;
    std::error_code one;
    fs::path failed;
    const fs::file_status status = it->status(one);
    if (one) {
      // gone already
    } else if (fs::is_directory(status)) {
      bool skip = false;
      for (const char* n : kNotCopied) skip = skip || name == n;
      if (!skip) one = CopyTree(from, to, &failed);
    } else if (fs::is_regular_file(status)) {
      const bool library = name.size() > 3 && name.compare(name.size() - 3, 3, ".so") == 0;
      if (name == "qozRuvo" || library)
        one = LinkOrCopy(from, to);
      else if (!IsExecutable(from))
        fs::copy_file(from, to, one);  // settings and documents; not the other programs
    }
    if (one && !Vanished(one)) {
      *error = "cannot copy " + (failed.empty() ? from : failed).string() + ": " + one.message();
      return false;
    }
  }
  if (ec && !Vanished(ec)) {
    *error = "cannot list " + m_bin.string() + ": " + ec.message();
    return false;
  }
  if (!fs::exists(m_install / "qozRuvo")) {
    *error = "no program qozRuvo in " + m_bin.string();
    return false;
  }
  const fs::path market = m_install / "Config" / "MVSim.ini";
  std::string ini = ReadFile(market);
  ini = WithMarketKey(ini, "Date", m_market.date.empty() ? kSuiteMarketDate : m_market.date);
  ini = WithMarketKey(ini, "StartTime",
                      m_market.startTime.empty() ? kMarketStart : m_market.startTime);
  ini = WithMarketKey(ini, "Speed", m_market.speed.empty() ? kMarketSpeed : m_market.speed);
  if (!WriteFile(market, ini)) {
    *error = "cannot write " + market.string();
    return false;
  }
  if (m_program.editSystemPages) {
    const fs::path settings = m_install / "qo.ini";
    std::string text = ReadFile(settings);
    const size_t at = text.find("EditSystemPage=0");
    if (at == std::string::npos || !WriteFile(settings, text.replace(at, 16, "EditSystemPage=1"))) {
      *error = "cannot set EditSystemPage in " + settings.string();
      return false;
    }
  }
  for (const auto& [name, text] : m_program.files) {
    const fs::path file = m_install / name;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (!WriteFile(file, text)) {
      *error = "cannot write " + file.string();
      return false;
    }
  }
  if (!m_program.plugins.empty()) {
    const fs::path folder = m_install / "Plugin";
    std::error_code made;
    fs::create_directories(folder, made);
    // The loader takes only a folder of the user's that others cannot write.
    fs::permissions(folder, fs::perms::owner_all, made);
    for (const auto& [name, copyName] : m_program.plugins) {
      std::error_code copied;
      fs::copy_file(m_bin / "Plugin" / name, folder / copyName,
                    fs::copy_options::overwrite_existing, copied);
      if (copied) {
        *error = "cannot copy the plug-in " + name + ": " + copied.message();
        return false;
      }
    }
  }
  for (const auto& [menu, items] : m_program.menuItems) {
    const fs::path rights = m_install / "QOZRUVO.XML";
    std::string text = ReadFile(rights);
    const size_t named = text.find("name=\"" + menu + "\"");
    const size_t at = named == std::string::npos ? named : text.find("</Menu>", named);
    if (at == std::string::npos || !WriteFile(rights, text.insert(at, items))) {
      *error = "cannot put the menu items into " + menu + " of " + rights.string();
      return false;
    }
  }
  if (!m_program.rightsUrls.empty()) {
    const fs::path rights = m_install / "QOZRUVO.XML";
    std::string text = ReadFile(rights);
    std::string items = m_program.rightsUrls;
    for (size_t at = items.find("{INSTALL}"); at != std::string::npos; at = items.find("{INSTALL}"))
      items.replace(at, 9, m_install.string());
    const std::string open = "<Urls>";
    const size_t urls = text.find(open);
    const size_t at = urls == std::string::npos ? urls : urls + open.size();
    if (at == std::string::npos || !WriteFile(rights, text.insert(at, items))) {
      *error = "cannot put the address items into " + rights.string();
      return false;
    }
  }
  return true;
}

// The suite's demo account, made once: qoaccount's key derivation takes a second of processor
// time under the sanitizers, and every client of a run may hold the same account. Later clients
// get the first one's account file, and its password, in their own folders.
namespace {
struct CSuiteAccount {
  std::string password;
  std::string file;  // the account file's bytes; empty until the first client has made it
};

CSuiteAccount& SuiteAccount() {
  static CSuiteAccount account;
  return account;
}
}  // namespace

bool CClientRun::MakeAccount(std::string* error) {
  const fs::path folder = m_folder / "home" / ".config" / "qozRuvo" / "qov";
  const fs::path file = folder / "accounts";
  CSuiteAccount& suite = SuiteAccount();
  if (!suite.file.empty()) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::permissions(folder, fs::perms::owner_all, ec);
    if (ec || !WriteFile(file, suite.file)) {
      *error = "cannot write the account file " + file.string();
      return false;
    }
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, ec);
    m_password = suite.password;
    return true;
  }
  m_password = MakePassword();
  CProcess account;
  CProcessSpec spec;
  spec.argv = {(m_bin / "qoaccount").string(), "add", kUser};
  spec.env = Environment("");
  spec.input = m_password + "\n";
  spec.out = m_folder / "qoaccount.log";
  spec.err = m_folder / "qoaccount.log";
  if (!account.Start(spec, error)) return false;
  if (!account.WaitExit(QoScaledMs(60000)) || account.StatusText() != "exit code 0") {
    *error = "qoaccount add " + std::string(kUser) + ": " + account.StatusText() + "; see " +
             spec.err.string();
    return false;
  }
  suite.file = ReadFile(file);
  if (!suite.file.empty()) suite.password = m_password;
  return true;
}

// As scripts/run issues one for its demo account: qocert in the client's configuration folder
// (the certificate folder "qozRuvo/MY" and the authority "qozRuvo/testca" beside it).
bool CClientRun::IssueCertificate(std::string* error) {
  if (m_brokerSetting.certifiedAccount.empty()) return true;
  CProcess issue;
  CProcessSpec spec;
  spec.argv = {(m_bin / "qocert").string(), "issue", m_brokerSetting.certifiedAccount};
  spec.env = Environment("");
  spec.out = m_folder / "qocert.log";
  spec.err = m_folder / "qocert.log";
  if (!issue.Start(spec, error)) return false;
  if (!issue.WaitExit(QoScaledMs(60000)) || issue.StatusText() != "exit code 0") {
    *error = "qocert issue " + m_brokerSetting.certifiedAccount + ": " + issue.StatusText() +
             "; see " + spec.err.string();
    return false;
  }
  return true;
}

bool CClientRun::MakeReportAccounts(const fs::path& file, std::string* error) {
  m_reportPassword = MakePassword();
  CProcess hash;
  CProcessSpec spec;
  spec.argv = {(m_bin / "tsbroker").string(), "--hash-report-password"};
  spec.env = Environment("");
  spec.input = m_reportPassword + "\n";
  spec.out = m_folder / "report-hash.out";
  spec.err = m_folder / "report-hash.err";
  if (!hash.Start(spec, error)) return false;
  if (!hash.WaitExit(QoScaledMs(60000)) || hash.StatusText() != "exit code 0") {
    *error = "tsbroker --hash-report-password: " + hash.StatusText() + "; see " + spec.err.string();
    return false;
  }
  std::string stored = ReadFile(spec.out);
  stored.erase(stored.find_last_not_of("\r\n") + 1);
  std::error_code ec;
  fs::remove(spec.out, ec);
  std::string text;
  for (const char* account : kReportAccounts) text += std::string(account) + " " + stored + "\n";
  if (stored.empty() || !WriteFile(file, text)) {
    *error = "cannot write the report accounts file " + file.string();
    return false;
  }
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, ec);
  return true;
}

bool CClientRun::StartBroker(std::string* error) {
  const fs::path settings = m_install / "Config" / "tsRuvo.xml";
  const fs::path reportAccounts = m_folder / "report-accounts";
  if (!MakeReportAccounts(reportAccounts, error)) return false;
  CProcessSpec spec;
  // As scripts/run starts it, on a free port of its own instead of the shipped one.
  spec.argv = {(m_bin / "tsbroker").string(),
               "--config",
               settings.string(),
               "--port",
               "0",
               "--msg-port",
               "0",
               "--gzip",
               "--encrypt-answers",
               // The market of the client's copy: its trades are the ones the broker fills from.
               "--market",
               (m_install / "Config").string(),
               // Without report passwords every report login answers 10.
               "--report-accounts",
               reportAccounts.string()};
  if (!m_brokerSetting.certifiedAccount.empty()) {
    // The certificates the client signs with, and the authority that issued them.
    const fs::path config = m_folder / "home" / ".config" / "qozRuvo";
    for (const std::string& arg : {std::string("--certs"), (config / "MY").string(),
                                   std::string("--ca"), (config / "testca" / "ca.crt.pem").string()})
      spec.argv.push_back(arg);
  }
  spec.env = Environment("");
  spec.out = m_folder / "broker.out";
  spec.err = m_folder / "broker.err";
  if (!m_broker.Start(spec, error)) return false;
  const std::string kListening = "listening on 127.0.0.1:";
  std::string out;
  WaitUntil(
      [&] {
        out = ReadFile(spec.out);
        return out.find('\n', out.find(kListening)) != std::string::npos || !m_broker.Running();
      },
      30000);
  const size_t at = out.find(kListening);
  if (at == std::string::npos) {
    *error = "the broker did not start (" + m_broker.StatusText() + "); see " + spec.err.string();
    return false;
  }
  m_port = std::atoi(out.c_str() + at + kListening.size());
  // The client's copy of the connector settings points at this broker.
  std::string xml = ReadFile(settings);
  const std::string own = "127.0.0.1:" + std::to_string(m_port);
  size_t replaced = 0;
  for (size_t p = xml.find(kShippedBroker); p != std::string::npos;
       p = xml.find(kShippedBroker, p)) {
    xml.replace(p, std::strlen(kShippedBroker), own);
    p += own.size();
    ++replaced;
  }
  if (m_port <= 0 || replaced == 0 || !WriteFile(settings, xml)) {
    *error =
        "cannot point " + settings.string() + " at the broker's port " + std::to_string(m_port);
    return false;
  }
  // The login service's report service: this broker's report pages.
  const fs::path install = m_install / "qo.ini";
  std::string qoIni = ReadFile(install);
  const size_t reportAt = qoIni.find(std::string("Server=") + kShippedBroker);
  if (reportAt == std::string::npos ||
      !WriteFile(install, qoIni.replace(reportAt + 7, std::strlen(kShippedBroker), own))) {
    *error = "cannot point " + install.string() + " at the broker's report pages";
    return false;
  }
  // The service's message server: the broker's own port of its reports.
  const std::string kMessages = "messages on 127.0.0.1:";
  const size_t messagesAt = out.find(kMessages);
  const int messagePort =
      messagesAt == std::string::npos ? 0 : std::atoi(out.c_str() + messagesAt + kMessages.size());
  const fs::path services = m_install / "NXProxy2.ini";
  std::string ini = ReadFile(services);
  const size_t portAt = ini.find("MsgPort=");
  if (messagePort <= 0 || portAt == std::string::npos) {
    *error = "cannot point " + services.string() + " at the broker's message port";
    return false;
  }
  ini.replace(portAt, ini.find('\n', portAt) - portAt, "MsgPort=" + std::to_string(messagePort));
  if (!WriteFile(services, ini)) {
    *error = "cannot write " + services.string();
    return false;
  }
  return true;
}

std::vector<std::string> CClientRun::Environment(const std::string& display) const {
  const fs::path home = m_folder / "home";
  std::vector<std::string> changes = {
      "HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / ".config").string(),
      "XDG_STATE_HOME=" + (home / ".local/state").string(),
      "XDG_CACHE_HOME=" + (home / ".cache").string(),
      "XDG_RUNTIME_DIR=" + (m_folder / "run").string(),
      "QO_RUNTIME_DIR=" + (m_folder / "run").string(),
      "QO_REGISTRY_DIR=" + (m_folder / "registry").string(), "TZ=Asia/Taipei",
      "QO_MARKET_EPOCH=" + m_marketEpoch,
      // The test programs' switches are not the product's.
      "QO_MODAL_NONINTERACTIVE", "QO_TEST_SCRATCH", "QO_TEST_TMP", "WAYLAND_DISPLAY",
      "GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX"};
  if (!display.empty()) {
    changes.push_back("DISPLAY=" + display);
    changes.push_back("QT_QPA_PLATFORM=xcb");
    changes.push_back("QO_INSPECT=1");
  }
#ifdef QO_DESKTOP_LSAN_SUPPRESSIONS
  // Leaks inside the system's libraries only, as the test programs pass them.
  changes.push_back(std::string("LSAN_OPTIONS=suppressions=") + QO_DESKTOP_LSAN_SUPPRESSIONS);
#endif
#if defined(__SANITIZE_ADDRESS__)
  // The client runs the browser engine, which frees some of its own objects through a type of
  // another size (platform/web/README.md): that check is off for it, as in the browser test
  // programs; the rest of the inherited settings stay.
  const char* asan = std::getenv("ASAN_OPTIONS");
  changes.push_back(std::string("ASAN_OPTIONS=") + (asan && *asan ? std::string(asan) + ":" : "") +
                    "new_delete_type_mismatch=0");
#endif
  // The suite's X server has no graphics processor: the toolkit's web views would draw through
  // the software GL rasteriser, a seventh of the suite's processor time, where its own software
  // renderer shows the same pages.
  changes.push_back("QT_QUICK_BACKEND=software");
  if (!std::getenv("QTWEBENGINE_CHROMIUM_FLAGS"))
    changes.push_back("QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox --disable-gpu");
  return EnvironmentWith(changes);
}

bool CClientRun::Inspect(std::vector<CInspectWindow>* windows, std::string* error,
                         std::vector<CShownWindow>* shown) {
  if (!m_client.Running()) {
    *error = "the client is not running (" + m_client.StatusText() + ")";
    return false;
  }
  const std::string path =
      (m_folder / "run" / ("inspect-" + std::to_string(m_client.Pid()) + ".sock")).string();
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof(addr.sun_path)) {
    *error = "the socket path is too long: " + path;
    return false;
  }
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) != 0) {
    if (fd >= 0) ::close(fd);
    *error = "the window view does not answer at " + path;
    return false;
  }
  const char request[] = "windows\n";
  bool ok = ::send(fd, request, sizeof(request) - 1, MSG_NOSIGNAL) == sizeof(request) - 1;
  std::string answer;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(QoScaledMs(30000));
  while (ok) {
    const int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          deadline - std::chrono::steady_clock::now())
                                          .count());
    pollfd p{fd, POLLIN, 0};
    if (left <= 0 || ::poll(&p, 1, left) <= 0) {
      ok = false;
      break;
    }
    char buffer[65536];
    const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    answer.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  if (!ok || answer.empty()) {
    *error = "the window view gave no answer (the client's UI thread is busy or gone)";
    return false;
  }
  return ParseInspect(answer, windows, error, shown);
}

std::string CClientRun::ClientErrors() const { return ReadFile(m_folder / "client.err"); }

std::string CClientRun::SanitizerReport() const {
  const std::string text = ClientErrors();
  size_t first = std::string::npos;
  for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                           "AddressSanitizer:DEADLYSIGNAL", "ERROR: UndefinedBehaviorSanitizer"}) {
    const size_t at = text.find(mark);
    if (at != std::string::npos && at < first) first = at;
  }
  if (first == std::string::npos) return std::string();
  const size_t lineStart = text.rfind('\n', first);
  return text.substr(lineStart == std::string::npos ? 0 : lineStart + 1, 12000);
}

fs::path CClientRun::LogFolder() const {
  return m_folder / "home" / ".local/state" / "qozRuvo" / "Log";
}
