// qoaccount: adds, changes, locks and lists the accounts of the local login service.
// Passwords are read from standard input (one line), never from the command line, and are
// never printed.

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <string>

#include <openssl/crypto.h>

#include "QOVObj/AccountFile.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: qoaccount [--file PATH] add USER      (password on standard input)\n"
               "       qoaccount [--file PATH] passwd USER   (password on standard input)\n"
               "       qoaccount [--file PATH] lock|unlock|remove USER\n"
               "       qoaccount [--file PATH] list\n");
  return 2;
}

bool ReadLine(std::string& out) {
  if (!std::getline(std::cin, out)) return false;
  if (!out.empty() && out.back() == '\r') out.pop_back();
  return true;
}

// One line from stdin; at a terminal without echo and asked twice.
bool ReadPassword(std::string& password) {
  if (!::isatty(STDIN_FILENO)) return ReadLine(password) && !password.empty();
  termios old{};
  ::tcgetattr(STDIN_FILENO, &old);
  termios quiet = old;
  quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  std::string again;
  std::fprintf(stderr, "Password: ");
  bool ok = ReadLine(password);
  std::fprintf(stderr, "\nAgain: ");
  ok = ok && ReadLine(again);
  std::fprintf(stderr, "\n");
  ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &old);
  ok = ok && !password.empty() && password == again;
  OPENSSL_cleanse(again.data(), again.size());
  if (!ok) std::fprintf(stderr, "qoaccount: the passwords are empty or differ\n");
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  int i = 1;
  std::string path = CQovAccountFile::DefaultPath();
  if (i + 1 < argc && std::strcmp(argv[i], "--file") == 0) {
    path = argv[i + 1];
    i += 2;
  }
  if (i >= argc) return Usage();
  const std::string command = argv[i++];
  const std::string user = i < argc ? argv[i++] : std::string();
  if (i != argc || (command != "list" && user.empty())) return Usage();

  CQovAccountFile file(path);
  if (!file.Load()) {
    std::fprintf(stderr, "qoaccount: cannot read %s\n", path.c_str());
    return 1;
  }
  if (command == "list") {
    for (const std::string& u : file.Users())
      std::printf("%s%s\n", u.c_str(), file.IsLocked(u) ? "\tlocked" : "");
    return 0;
  }

  // Names are checked first to fail before a password is asked for; the change itself is made
  // under the file's lock on what the file holds then, so parallel runs lose nothing.
  std::function<bool(CQovAccountFile&)> change;
  std::string password;
  if (command == "add" || command == "passwd") {
    if (command == "add" && !CQovAccountFile::IsValidUser(user)) {
      std::fprintf(stderr, "qoaccount: invalid user name\n");
      return 1;
    }
    if (command == "add" && file.Exists(user)) {
      std::fprintf(stderr, "qoaccount: %s exists\n", user.c_str());
      return 1;
    }
    if (command == "passwd" && !file.Exists(user)) {
      std::fprintf(stderr, "qoaccount: no account %s\n", user.c_str());
      return 1;
    }
    if (!ReadPassword(password)) {
      OPENSSL_cleanse(password.data(), password.size());
      std::fprintf(stderr, "qoaccount: no password given\n");
      return 1;
    }
    if (command == "add")
      change = [&](CQovAccountFile& f) { return f.Add(user, password); };
    else
      change = [&](CQovAccountFile& f) { return f.SetPassword(user, password); };
  } else if (command == "lock" || command == "unlock") {
    change = [&](CQovAccountFile& f) { return f.SetLocked(user, command == "lock"); };
  } else if (command == "remove") {
    change = [&](CQovAccountFile& f) { return f.Remove(user); };
  } else {
    return Usage();
  }
  bool changed = false;  // the change applied: a failure after it is one of writing
  const bool ok = file.Update([&](CQovAccountFile& f) { return changed = change(f); });
  OPENSSL_cleanse(password.data(), password.size());
  if (!ok && !changed) {
    std::fprintf(stderr, "qoaccount: %s %s failed\n", command.c_str(), user.c_str());
    return 1;
  }
  if (!ok) {
    std::fprintf(stderr, "qoaccount: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}
