#pragma once
// One run of the program as scripts/run starts it, in a private folder: HOME and the XDG
// folders, a registry folder, a private runtime folder, a copy of the installation folder (the
// program reads its settings next to its binary, and the connector's settings name the broker's
// port), a login account "demo" with a random password, the loopback broker on a port of its
// own, and the client on the suite's display with the platform's read-only window view on.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "desktop/Picture.h"
#include "desktop/Process.h"

// A window as the platform's view (QO_INSPECT) reports it.
struct CInspectWindow {
  uint64_t handle = 0;
  std::string windowClass;  // the window class ("Edit", "QOZMainWnd", ...)
  std::string type;         // the run-time class ("CMainFrame", ...)
  int id = 0;
  bool hasText = false;  // a password edit's text is never reported
  std::string text;
  CArea rect;    // the window on the screen, with its frame
  CArea client;  // its client area on the screen
  bool visible = false;
  bool enabled = false;
  bool inputEnabled = false;  // input reaches it: it and every window above it are enabled
  bool focused = false;
  uint64_t parent = 0;
  uint64_t owner = 0;
  bool noActivate = false;  // shown without taking the activation (a notice)
  unsigned long xid = 0;    // top-level windows: the X window
};

// A window of the toolkit's own that the view saw shown since its previous answer (it may be
// gone again): its class and what it read then, its title first.
struct CShownWindow {
  std::string windowClass;
  std::vector<std::string> texts;
};

// Parses the view's answer; false with a reason. The windows shown since the previous answer go
// to `shown` where it is given.
bool ParseInspect(const std::string& json, std::vector<CInspectWindow>* windows,
                  std::string* error, std::vector<CShownWindow>* shown = nullptr);

// The simulated market a run trades: empty fields keep the suite's (the last weekday from the
// Taiwan opening, 10 simulated seconds a second).
struct CMarketSetting {
  std::string startTime;  // HHMMSS
  std::string speed;      // simulated seconds per real second
  std::string date;       // yyyymmdd, a Monday to Friday (empty: the suite's day)
};

// The broker a run trades with: empty fields keep the suite's (no account has a certificate).
struct CBrokerSetting {
  // An account whose test certificate is issued into the client's certificate folder, which
  // the broker reads too: its stock orders must come signed.
  std::string certifiedAccount;
};

// The accounts the suite's broker gives a report password (made at test time, ReportPassword).
// The second is one of seven digits, as the report login panel takes.
inline constexpr const char* kReportAccounts[] = {"A12345-07", "1234567"};

// The installation's own settings a run changes (\qo.ini): empty keeps the shipped ones.
struct CProgramSetting {
  // EditSystemPage=1: the program edits system pages and offers their own windows.
  bool editSystemPages = false;
  // Address items put into the rights document of the copy (QOZRUVO.XML, first in "<Urls>", so
  // they come before a shipped item of the same type), "{INSTALL}" standing for the copy's
  // folder, and files written into the copy (path inside it, text): pages a row serves in place
  // of the shipped ones or of a web service.
  std::string rightsUrls;
  std::vector<std::pair<std::string, std::string>> files;
  // Menu items put into a top menu of the rights document (the menu's name, as "Trade", and the
  // items, put before its "</Menu>").
  std::vector<std::pair<std::string, std::string>> menuItems;
  // Plug-ins of the build's plug-in folder copied into the copy's (the build's file, the name
  // it has in the copy, as the library of a plug-in the program knows by name).
  std::vector<std::pair<std::string, std::string>> plugins;
};

class CClientRun {
 public:
  static constexpr char kUser[] = "demo";

  // bin: the build's binaries (qozRuvo, tsbroker, qoaccount and the installation's files).
  CClientRun(std::filesystem::path bin, std::filesystem::path folder,
             CMarketSetting market = {}, CBrokerSetting broker = {},
             CProgramSetting program = {});
  ~CClientRun();
  CClientRun(const CClientRun&) = delete;
  CClientRun& operator=(const CClientRun&) = delete;

  // Makes the folders, the installation copy and the account, starts the broker and the client.
  bool Start(const std::string& display, std::string* error);
  // Starts the program again in the same folders (its HOME, registry and installation copy),
  // once it ended, as a person starts it again; the broker keeps running.
  bool StartAgain(const std::string& display, std::string* error);
  // Starts the program once more beside the running one, in the same folders and with these
  // arguments, as a person starts it again, and waits up to ms (scaled) for that start to end.
  bool RunSecondStart(const std::vector<std::string>& args, int ms, std::string* error);
  // Ends the broker and, when still running, the client (SIGTERM, then SIGKILL).
  void Stop();

  const std::filesystem::path& Folder() const { return m_folder; }
  // The client's copy of the installation folder (its settings name this run's broker).
  const std::filesystem::path& Install() const { return m_install; }
  const std::string& Password() const { return m_password; }
  // The report password of the kReportAccounts at this run's broker.
  const std::string& ReportPassword() const { return m_reportPassword; }
  int BrokerPort() const { return m_port; }
  CProcess& Client() { return m_client; }
  bool ClientRunning() { return m_client.Running(); }

  // The view's windows now, and the toolkit's windows shown since the last look; false with a
  // reason (the client ended, no answer).
  bool Inspect(std::vector<CInspectWindow>* windows, std::string* error,
               std::vector<CShownWindow>* shown = nullptr);

  // The client's standard error, and the sanitizer's reports in it (empty: none).
  std::string ClientErrors() const;
  std::string SanitizerReport() const;
  // The client's log folder (XDG_STATE_HOME/qozRuvo/Log).
  std::filesystem::path LogFolder() const;

 private:
  bool PrepareFolders(std::string* error);
  bool CopyInstallation(std::string* error);
  bool MakeAccount(std::string* error);
  bool IssueCertificate(std::string* error);
  bool StartBroker(std::string* error);
  // The broker's report accounts file: each of kReportAccounts with the run's report password.
  bool MakeReportAccounts(const std::filesystem::path& file, std::string* error);
  bool StartProgram(const std::string& display, std::string* error);
  std::vector<std::string> Environment(const std::string& display) const;
  std::string m_display;  // the client's last display

  std::filesystem::path m_bin;
  std::filesystem::path m_folder;
  std::filesystem::path m_install;
  CMarketSetting m_market;
  CProgramSetting m_program;
  CBrokerSetting m_brokerSetting;
  std::string m_password;
  std::string m_reportPassword;
  std::string m_marketEpoch;  // QO_MARKET_EPOCH of the broker and the client
  int m_port = 0;
  CProcess m_broker;
  CProcess m_client;
};
