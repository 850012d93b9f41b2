#pragma once
// Small functions shared by the whole program: folders of the installation, file and process
// tests, removal of files by pattern, the local addresses, the browser and the front window,
// console commands with their output, a time-stamped log line, Base64, MD5, and comparisons of
// time stamps and version texts. They keep no state except the cached program folder, and may
// run on any thread (the window ones on the UI thread).

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "win/Time.h"
#include "win/Types.h"

class CEdit;

// ---- Folders and files ----

// The folder of the program file (the installation folder), without a trailing separator. The
// first answer is kept for the life of the process, whatever module later calls name; a null
// module is the program itself.
std::string GetModuleFolder(HINSTANCE hModule = nullptr);

// Test seam: start-up then treats folder as the installation folder, so "\qo.ini", the logs and
// the user folders of a test lie in its scratch folder. The resource libraries still come from
// the executable's folder (win/Module.h). An empty folder goes back to the program's own.
void SetModuleFolderOverride(const std::string& folder);

// GetModuleFolder followed by "\user\data\" and by "\User\Sound\".
std::string GetUserDataFolder();
std::string GetUserSoundFolder();

BOOL IsDirectory(const std::string& path);
BOOL IsFile(const std::string& path);
// The path ends in "exe", compared without case.
BOOL IsExeFile(const std::string& path);
// A path without a drive letter or leading separator is taken under the program folder. TRUE
// when the file exists and could be opened for running it: FALSE for a program that is running.
BOOL CanOpenExecutable(const std::string& path);
// Removes the files of folder that match pattern ('*' and '?'); the first one that cannot be
// removed ends the walk. Only inside the program folder or the user's home: any other folder,
// and a pattern that names a folder, are refused with a log line.
void DeleteFilesInFolder(const std::string& folder, const std::string& pattern);

// ---- Processes and network ----

// The ids of the running processes whose program name (without its extension) equals name,
// compared without case. The list is emptied first.
void FindProcessIds(const std::string& name, std::vector<DWORD>& ids);
// The machine's IPv4 addresses in ascending order, each as "a.b.c.d " (a blank after every
// one), without 0.0.0.0 and 127.0.0.1; an address is written only when it fits with the
// terminating zero. The buffer is emptied first. FALSE for no buffer or no interface list.
BOOL GetLocalIPAddresses(char* buffer, int size);

// ---- Windows and the browser ----

// Opens the address in the desktop's browser (http, https and mailto only). The browser takes no
// request headers, caption or target window: they are dropped. FALSE when it was not opened.
BOOL OpenUrlInBrowser(const std::string& url, const std::string& headers, const std::string& title,
                      const std::string& target);
// Shows a minimised window maximised and makes the window the foreground one; FALSE for null.
BOOL BringWindowToFront(HWND hWnd);
// Appends "<HH:MM:SS> <text>\r\n" at the end of the edit box and scrolls to it; FALSE for null.
BOOL AppendLogLine(CEdit* pEdit, const std::string& text);

// ---- Commands ----

// Runs a command line (a program and its arguments, split at blanks, double quotes grouping;
// never through a shell), waits for it to end without a limit and gives what it wrote to its
// standard output. FALSE for an empty command or when it cannot be started.
BOOL RunAndCaptureOutput(const std::string& command, std::string& output);
// Four echo requests to the host, and its route (at most 15 hops, no name looked up for the
// hops), written as the console programs write them, over the system's unprivileged ICMP socket
// (win/Icmp.h). FALSE for an empty host, one that is not a host name or address, and where the
// system grants no such socket (win::IsIcmpEchoAvailable); a raised stop flag ends them early.
BOOL RunPing(const std::string& host, std::string& output, const std::atomic<bool>* stop = nullptr);
BOOL RunTracert(const std::string& host, std::string& output,
                const std::atomic<bool>* stop = nullptr);
// Every line feed not preceded by a carriage return gets one.
void ToCrLf(std::string& text);

// ---- Encodings and digests ----

// Standard Base64 (RFC 4648 alphabet, '=' fill) of the text's bytes up to its first zero.
std::string Base64Encode(const std::string& text);
// Groups of four characters; a group with a character outside the alphabet ('=' excepted in
// its last two places) gives nothing, '=' gives a zero byte, and the result ends at its first
// zero byte. A text whose length is not a multiple of four gives an empty result.
std::string Base64Decode(const std::string& text);
// The first min(16, size) bytes of the MD5 digest of the text's bytes up to its first zero,
// through the cryptographic service; FALSE when it fails.
BOOL MD5Digest(const std::string& text, unsigned char* out, int size);

// ---- Times and versions ----

// Exactly 14 digits, YYYYMMDDHHMMSS, as a local time; FALSE for any other text.
BOOL ParseCompactTime(const std::string& text, CTime& out);
// FALSE when either time is invalid; else TRUE when their local dates agree.
BOOL IsSameDay(CTime a, CTime b);
// Texts of at least 15 characters, "YYYYMMDD?HHMMSS": *pLater becomes 1 when a is later than b,
// else 0, and the answer is TRUE. FALSE (flag untouched) for a shorter text.
BOOL IsLaterTimeStamp(const std::string& a, const std::string& b, int* pLater);
// Each full stop becomes the digit zero and the texts are compared byte by byte: TRUE when a
// sorts after b (so 1.2.9 ranks above 1.2.10); *pEqual, when given, tells whether they match.
BOOL IsNewerVersion(const std::string& a, const std::string& b, int* pEqual);

// ---- Resource texts ----

// A resource string used as a format with one text argument: its first "%s" takes the argument
// (other characters stay as they are, so a text never acts as a printf format).
std::string FormatResourceText(UINT stringId, const std::string& argument);

// ---- Formats from outside ----
// A format's first "%s" replaced by the value and "%%" by "%", every other character kept: for
// formats that come from settings, links or resources, where no other conversion may be read.
std::string FillFirstTextSlot(const std::string& format, const std::string& value);
