// tsbroker: the loopback broker (see README.md).
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include <pthread.h>
#include <signal.h>

#include "BrokerServer.h"

namespace {
int Usage() {
  std::fprintf(stderr,
               "usage: tsbroker --config TSRUVO_XML [--port N] [--gzip] [--encrypt-answers]\n"
               "                [--accounts FILE] [--token-window MINUTES]\n");
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  std::string config;
  std::string accountsFile;
  tsbroker::CBrokerOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--config" && hasValue) config = argv[++i];
    else if (arg == "--port" && hasValue) options.port = std::atoi(argv[++i]);
    else if (arg == "--accounts" && hasValue) accountsFile = argv[++i];
    else if (arg == "--token-window" && hasValue) options.tokenWindowMinutes = std::atoi(argv[++i]);
    else if (arg == "--gzip") options.gzipAnswers = true;
    else if (arg == "--encrypt-answers") options.encryptAnswers = true;
    else return Usage();
  }
  if (config.empty() || options.port < 0 || options.port > 65535) return Usage();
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
    std::string password;
    while (in >> account >> password) options.accounts[account] = password;
  }
  // The server's threads inherit a mask without the stop signals; the main thread waits for them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  tsbroker::CBrokerServer server(secrets, options);
  if (!server.Start(&error)) {
    std::fprintf(stderr, "tsbroker: %s\n", error.c_str());
    return 1;
  }
  std::printf("tsbroker: listening on 127.0.0.1:%d\n", server.Port());
  std::fflush(stdout);
  int signal = 0;
  sigwait(&stopSignals, &signal);
  server.Stop();
  return 0;
}
