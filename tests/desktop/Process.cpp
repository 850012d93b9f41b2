/*
 * Starts a program in its own process group, feeds it its input, and follows it until it ends.
 * Start forks and records the pid; Running is the one place that collects the wait status, and
 * WaitExit and Stop both go through it, so the status is read once and kept for StatusText. Two
 * free functions prepare a start: one builds the environment, the other looks a program up in
 * PATH.
 */
#include "desktop/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace {

// Output is added to an existing file, not written over it. The descriptor closes on exec, but the
// dup2 copies made in the child stay open.
int OpenOut(const std::filesystem::path& path) {
  if (path.empty()) return ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
}

}  // namespace

CProcess::~CProcess() { Stop(2000); }

bool CProcess::Start(const CProcessSpec& spec, std::string* error) {
  if (spec.argv.empty()) {
    *error = "no program";
    return false;
  }
  // Everything the child needs is made before the fork: after it only plain system calls.
  std::vector<char*> argv;
  // These pointers lead into spec's own strings, so spec must stay unchanged until the fork.
  for (const std::string& a : spec.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& e : spec.env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  int in[2] = {-1, -1};
  // Close-on-exec matters for the write end: if the program kept a copy, it would never see its
  // input end when the parent closes its own.
  if (::pipe2(in, O_CLOEXEC) != 0) {
    *error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  const int out = OpenOut(spec.out);
  const int err = OpenOut(spec.err);
  if (out < 0 || err < 0) {
    *error = "cannot open the output files of " + spec.argv[0];
    for (int fd : {in[0], in[1], out, err})
      if (fd >= 0) ::close(fd);
    return false;
  }
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setpgid(0, 0);
    // Ends with the suite, however the suite ends.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The death signal comes only for a parent that dies after the prctl call; a changed parent
    // pid means it died before, and the child leaves at once.
    if (::getppid() != parent) ::_exit(127);
    ::dup2(in[0], 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    if (spec.keepFd >= 0) {
      // Cleared in the child alone, so the suite's own descriptor keeps its flag.
      const int flags = ::fcntl(spec.keepFd, F_GETFD);
      ::fcntl(spec.keepFd, F_SETFD, flags & ~FD_CLOEXEC);
    }
    // A failure here or in execve shows later as exit code 127, since Start has already returned
    // true. A relative argv[0] is looked up from the new folder.
    if (!spec.cwd.empty() && ::chdir(spec.cwd.c_str()) != 0) ::_exit(127);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out);
  ::close(err);
  if (pid < 0) {
    ::close(in[1]);
    *error = std::string("fork: ") + std::strerror(errno);
    return false;
  }
  ::setpgid(pid, pid);  // also here, so that Stop finds the group even before the child ran
  m_pid = pid;
  m_ended = false;
  size_t done = 0;
  // One write may take only part of the input. An interrupted write is tried again; another error
  // ends the feeding without failing Start.
  while (done < spec.input.size()) {
    const ssize_t n = ::write(in[1], spec.input.data() + done, spec.input.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(in[1]);
  return true;
}

bool CProcess::Running() {
  if (m_pid <= 0 || m_ended) return false;
  int status = 0;
  // With WNOHANG, 0 means still running. The pid is returned once, when the child is reaped, so
  // m_ended stops later calls from asking again.
  const pid_t r = ::waitpid(m_pid, &status, WNOHANG);
  if (r == m_pid) {
    m_ended = true;
    m_status = status;
    return false;
  }
  return r == 0;
}

bool CProcess::WaitExit(int ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  // The state is checked before the clock, so 0 ms still gives one look. A process that was never
  // started gives false.
  while (Running()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return m_pid > 0;
}

void CProcess::Stop(int graceMs) {
  if (m_pid <= 0) return;
  if (Running()) {
    ::kill(-m_pid, SIGTERM);
    if (!WaitExit(graceMs)) {
      ::kill(-m_pid, SIGKILL);
      WaitExit(10000);
    }
  }
  // Whatever it started in its group (the browser engine's helpers) goes with it.
  ::kill(-m_pid, SIGKILL);
}

std::string CProcess::StatusText() const {
  if (!m_ended) return "still running";
  if (WIFEXITED(m_status)) return "exit code " + std::to_string(WEXITSTATUS(m_status));
  if (WIFSIGNALED(m_status)) {
    const int sig = WTERMSIG(m_status);
    return "killed by signal " + std::to_string(sig) + " (" + ::strsignal(sig) + ")";
  }
  return "wait status " + std::to_string(m_status);
}

// With changes "A=1" and "B", inherited entries of both names are dropped, then only "A=1" is
// added, as "B" has no equals sign.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& changes) {
  std::vector<std::string> env;
  auto nameOf = [](const std::string& e) { return e.substr(0, e.find('=')); };
  for (char** e = environ; e && *e; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    for (const std::string& c : changes) replaced = replaced || nameOf(c) == nameOf(entry);
    if (!replaced) env.push_back(entry);
  }
  for (const std::string& c : changes)
    if (c.find('=') != std::string::npos) env.push_back(c);
  return env;
}

std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path && *path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    const size_t end = dirs.find(':', start);
    const std::string dir =
        dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Empty entries are skipped: "/a::/b" tries /a and /b, not the current folder.
    if (!dir.empty()) {
      const std::string candidate = dir + "/" + name;
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return std::string();
}
