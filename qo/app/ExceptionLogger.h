#pragma once
// The crash report of the program. One process-wide object (made before the application object
// starts) catches the fatal signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) that nothing else
// handles and leaves a readable report before the previous handling goes on: time, exception
// code, the faulting instruction with its module, program and version, signal, registers and the
// call stack through the system's unwinder, appended to the day's report file
// "<folder>\<prefix>YYYYMMDD.rpt". A fault is given the exception code of its kind (an access
// violation C0000005, an integer division by zero C0000094, ...); a signal without one (an
// abort, a signal sent by a process) is given its number, named by the system's description of
// it. The dump is the system's core file: it is written into the log folder when the kernel's core
// pattern is a plain file name and the core size limit allows one (a sanitizer build keeps them
// off); otherwise the system's crash collector or nothing gets it, and the report says which.
//
// The handler only does what is safe in a signal handler: the settings are copied into fixed
// buffers when they are set, the texts are formatted by hand, and files are written with write.

#include <csignal>
#include <cstdint>
#include <ctime>
#include <string>

class CExceptionLogger {
 public:
  // Installs the handlers when none are installed yet, keeping the ones they replace.
  CExceptionLogger();
  // The object that installed the handlers puts the kept ones back.
  ~CExceptionLogger();
  CExceptionLogger(const CExceptionLogger&) = delete;
  CExceptionLogger& operator=(const CExceptionLogger&) = delete;

  // Keeps the folder ("//" becomes one backslash) and creates it with its parents.
  static void SetLogFolder(const std::string& folder);
  static void SetLogPrefix(const std::string& prefix);
  // The program and version named at the head of a report.
  static void SetProgramInfo(const std::string& program, const std::string& version);
  static std::string GetLogFolder();
  static std::string GetLogPrefix();
  // The report file of the day of the time (local), as the handler names it.
  static std::string GetReportPath(std::time_t when);
  static bool IsInstalled();

 private:
  bool m_bInstaller = false;  // this object installed the handlers and puts them back
};

// The exception code of a signal (with its si_code, the address it names and the stack pointer
// of the faulting thread, 0 when unknown), and the name the report gives a code.
uint32_t ExceptionCodeOfSignal(int nSignal, int nCode, uintptr_t faultAddress, uintptr_t sp);
const char* ExceptionCodeText(uint32_t nCode);

// Appends one report for the signal to the day's report file; info and context may be null
// (then there is no fault address and no registers). Answers 1.
int WriteExceptionReport(const char* name, int nSignal, const siginfo_t* info, const void* context);
// The handler of the fatal signals: the report under the name "ExceptionLogger", then the
// previous handling of the signal (the system's default when there was none).
void UnhandledExceptionFilterProc(int nSignal, siginfo_t* info, void* context);
