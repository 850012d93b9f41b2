#pragma once
// A program the suite starts: its own process group, output to files, ended with the suite.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

struct CProcessSpec {
  std::vector<std::string> argv;  // argv[0] is the program's path
  std::vector<std::string> env;   // the whole environment, "NAME=value"
  std::filesystem::path out;      // standard output (empty: /dev/null)
  std::filesystem::path err;      // standard error (empty: /dev/null)
  std::string input;              // written to standard input, which then closes
  int keepFd = -1;                // a descriptor the program inherits (Xvfb's -displayfd)
  std::filesystem::path cwd;      // its working folder (empty: the suite's)
};

class CProcess {
 public:
  CProcess() = default;
  ~CProcess();
  CProcess(const CProcess&) = delete;
  CProcess& operator=(const CProcess&) = delete;

  bool Start(const CProcessSpec& spec, std::string* error);
  pid_t Pid() const { return m_pid; }
  // True while it runs; once it ended, its wait status is kept (Status).
  bool Running();
  // Waits up to ms (scaled by the caller) for the end; true when it ended.
  bool WaitExit(int ms);
  // Ends it: SIGTERM to its process group, SIGKILL after graceMs. Keeps the status.
  void Stop(int graceMs);
  bool Ended() const { return m_ended; }
  int Status() const { return m_status; }
  // "exit code 0", "killed by signal 11 (Segmentation fault)", ...
  std::string StatusText() const;

 private:
  pid_t m_pid = -1;
  bool m_ended = false;
  int m_status = 0;
};

// The environment of this process with these "NAME=value" entries set over it; a change that
// is a bare "NAME" takes that variable out.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& changes);

// The path of a program found in PATH, empty when there is none.
std::string FindProgram(const std::string& name);
