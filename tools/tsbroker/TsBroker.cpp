// tsbroker: the loopback broker (see README.md).
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <pthread.h>
#include <signal.h>

#include "BrokerMsgServer.h"
#include "BrokerServer.h"
#include "MVSim/SimCalendar.h"
#include "MVSim/SimMarket.h"
#include "win/Path.h"

namespace {
// Returns the exit status for a wrong command line, so callers can write return Usage(). Status 1
// is kept for a start that failed, 0 for a normal stop.
int Usage() {
  std::fprintf(stderr,
               "usage: tsbroker --config TSRUVO_XML [--port N] [--gzip] [--encrypt-answers]\n"
               "                [--accounts FILE] [--token-window MINUTES]\n"
               "                [--data DIR] [--fresh] [--market CONFIG_DIR]\n"
               "                [--msg-port N] [--msg-cert PEM --msg-key PEM]\n"
               "                [--certs DIR] [--ca PEM] [--report-accounts FILE]\n"
               "       tsbroker --hash-report-password   (reads the password from stdin)\n");
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  std::string config;
  std::string accountsFile;
  std::string reportAccountsFile;
  std::string marketFolder = win::GetModuleFolder() + "/Config";
  bool fresh = false;
  tsbroker::CBrokerOptions options;
  tsbroker::CBrokerMsgOptions msgOptions;
  options.dataFolder = tsbroker::DefaultBrokerDataFolder();
  options.certs = tsbroker::DefaultBrokerCertOptions();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that needs a value fails its test when it is the last argument and falls through
    // to the final else: "tsbroker --config" has argc 2, so at i = 1 hasValue is false and the
    // usage text is printed. The next argument is taken as the value whatever it looks like, even
    // another option.
    const bool hasValue = i + 1 < argc;
    if (arg == "--config" && hasValue)
      config = argv[++i];
    else if (arg == "--port" && hasValue)
      options.port = std::atoi(argv[++i]);
    else if (arg == "--accounts" && hasValue)
      accountsFile = argv[++i];
    else if (arg == "--report-accounts" && hasValue)
      reportAccountsFile = argv[++i];
    else if (arg == "--hash-report-password") {
      // The stored form of a report password for the report accounts file.
      std::string password;
      // Only the first line of standard input counts, without its line end. This option acts as
      // soon as it is reached, so it needs no --config and ignores the arguments after it.
      if (!std::getline(std::cin, password) || password.empty()) return Usage();
      const std::string stored = tsbroker::MakeReportPasswordHash(password);
      // An empty text means that no hash could be made; nothing goes to standard output then, so a
      // caller that collects the line gets none.
      if (stored.empty()) return 1;
      std::printf("%s\n", stored.c_str());
      return 0;
    }
    else if (arg == "--token-window" && hasValue)
      options.tokenWindowMinutes = std::atoi(argv[++i]);
    else if (arg == "--gzip")
      options.gzipAnswers = true;
    else if (arg == "--encrypt-answers")
      options.encryptAnswers = true;
    else if (arg == "--data" && hasValue)
      options.dataFolder = argv[++i];
    else if (arg == "--fresh")
      fresh = true;
    else if (arg == "--market" && hasValue)
      marketFolder = argv[++i];
    else if (arg == "--msg-port" && hasValue)
      msgOptions.port = std::atoi(argv[++i]);
    else if (arg == "--msg-cert" && hasValue)
      msgOptions.certFile = argv[++i];
    else if (arg == "--msg-key" && hasValue)
      msgOptions.keyFile = argv[++i];
    else if (arg == "--certs" && hasValue)
      options.certs.folder = argv[++i];
    else if (arg == "--ca" && hasValue)
      options.certs.caFile = argv[++i];
    else
      return Usage();
  }
  // Checked after the whole command line is read, so the options may come in any order. An empty
  // data folder is refused because the store takes it as a book in memory, which would not outlive
  // the process. The last test wants the certificate and its key together or not at all: with only
  // --msg-cert given it compares false with true and ends in the usage text.
  if (config.empty() || options.port < 0 || options.port > 65535 || options.dataFolder.empty() ||
      msgOptions.port < 0 || msgOptions.port > 65535 ||
      msgOptions.certFile.empty() != msgOptions.keyFile.empty())
    return Usage();
  tsbroker::CBrokerSecrets secrets;
  std::string error;
  if (!tsbroker::LoadBrokerSecrets(config, &secrets, &error)) {
    std::fprintf(stderr, "tsbroker: %s\n", error.c_str());
    return 1;
  }
  // Accounts file: one "account password" a line; passwords never on the command line.
  if (!accountsFile.empty()) {
    std::ifstream in(accountsFile);
    if (!in) {
      std::fprintf(stderr, "tsbroker: cannot read %s\n", accountsFile.c_str());
      return 1;
    }
    std::string account;
    // Both texts are read up to the next white space, so neither can contain a blank. An account
    // listed twice keeps the password read last.
    std::string password;
    while (in >> account >> password) options.accounts[account] = password;
  }
  // Report accounts file: one "account salt$hash" a line (--hash-report-password makes one);
  // a password changed through the report service is written back to it.
  if (!reportAccountsFile.empty()) {
    if (!tsbroker::LoadReportPasswords(reportAccountsFile, &options.reportPasswords)) {
      std::fprintf(stderr, "tsbroker: cannot read %s\n", reportAccountsFile.c_str());
      return 1;
    }
    // Set only after the load succeeded, so the server never gets the path of a file that could
    // not be read.
    options.reportPasswordsFile = reportAccountsFile;
  }
  // The server's threads inherit a mask without the stop signals; the main thread waits for them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Must stay ahead of anything that starts a thread. A thread without this mask could be given
  // the signal, whose default action ends the process before the two Stop calls below. A signal
  // that arrives during the start stays pending until sigwait takes it.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // The client's market: the same settings (MVSim.ini) give the same trades; the same epoch
  // (QO_MARKET_EPOCH) the same clock. Without one the clock runs from the broker's start.
  std::shared_ptr<mvsim::CSimMarket> market = mvsim::SharedMarket(marketFolder);
  market->Clock().StartIfIdle();
  options.market = market;
  // The constructor takes the options, so the accounts, certificates and market have to be filled
  // in before this line.
  tsbroker::CBrokerServer server(secrets, options);
  // The book is emptied before Start, so no client is answered from the old orders, and a failure
  // ends the program instead of serving them. Counters go on: if the last number handed out was
  // 57, the next is 58 after --fresh too.
  if (fresh && !server.Store().Fresh(&error)) {
    std::fprintf(stderr, "tsbroker: %s\n", error.c_str());
    return 1;
  }
  if (!server.Start(&error)) {
    std::fprintf(stderr, "tsbroker: %s\n", error.c_str());
    return 1;
  }
  // The accounts' reports, from the book's message records, checked as the pages check a client.
  tsbroker::CBrokerMsgServer messages(
      server.MsgLog(),
      [&server](const std::string& u0, const std::string& t0, const std::string& t1,
                std::vector<std::string>* accounts, std::string* text) {
        // The callback holds a reference to the server, so the server must outlive the message
        // server. It is declared first and therefore destroyed last.
        return server.CheckAccountBlock(u0, t0, t1, true, accounts, text);
      },
      msgOptions);
  if (!messages.Start(&error)) {
    std::fprintf(stderr, "tsbroker: message server: %s\n", error.c_str());
    // The page server is already running here and has to be stopped before the process gives up.
    server.Stop();
    return 1;
  }
  std::printf("tsbroker: listening on 127.0.0.1:%d\n", server.Port());
  std::printf("tsbroker: messages on 127.0.0.1:%d%s\n", messages.Port(),
              messages.IsTls() ? " (TLS)" : "");
  std::printf("tsbroker: book %s%s\n", server.Store().Path().c_str(), fresh ? " (fresh)" : "");
  // The seconds count from midnight: 34215 gives 34215 / 3600 = 9, 34215 / 60 % 60 = 30 and 34215
  // % 60 = 15, printed as 09:30:15.
  const mvsim::SimMoment now = market->Clock().Now();
  std::printf(
      "tsbroker: market seed %llu, at %d %02d:%02d:%02d, speed %g%s\n",
      static_cast<unsigned long long>(market->Settings().seed), mvsim::YmdFromDay(now.day),
      now.seconds / 3600, now.seconds / 60 % 60, now.seconds % 60, market->Settings().speed,
      market->Settings().epoch > 0 ? "" : " (no QO_MARKET_EPOCH: the client's clock differs)");
  std::printf("tsbroker: certificates %s (authority %s)\n",
              options.certs.folder.empty() ? "none" : options.certs.folder.c_str(),
              options.certs.caFile.empty() ? "none" : options.certs.caFile.c_str());
  // Standard output is buffered in blocks when it goes to a pipe or a file; without the flush a
  // reader there could miss the ports while the broker waits below.
  std::fflush(stdout);
  int signal = 0;
  sigwait(&stopSignals, &signal);
  // Stopped in the reverse order of the start, because the message server reads the server's log
  // and calls back into it.
  messages.Stop();
  server.Stop();
  return 0;
}
