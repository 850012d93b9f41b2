#include "qo/document/FileDownloader.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "qo/base/AppLog.h"
#include "win/Path.h"
#include "win/Wnd.h"

namespace {

// The longest stall of a transfer, and the largest file taken, so a dead or endless server
// cannot hold the worker or the memory for ever.
constexpr DWORD kReceiveTimeoutMs = 30000;
constexpr DWORD kMaxFileBytes = 512u * 1024 * 1024;
constexpr DWORD kReadChunk = 64 * 1024;

}  // namespace

struct CFileDownloader::Shared {
  std::mutex mutex;
  std::condition_variable done;
  bool stop = false;
  bool running = false;
  HWND hReportWnd = nullptr;

  bool Stopped() {
    std::lock_guard lock(mutex);
    return stop;
  }
  // Nothing is posted once the owner stopped waiting for this worker.
  void Report(WPARAM kind, LPARAM value) {
    std::lock_guard lock(mutex);
    if (!stop && hReportWnd) ::PostMessage(hReportWnd, QOM_DOWNLOAD_REPORT, kind, value);
  }
};

namespace {

struct Job {
  std::string address;
  std::string target;
  HINTERNET hInternet = nullptr;
};

// The declared body length from the raw answer headers, -1 when there is none.
long long ContentLength(const std::string& headers) {
  static const std::string kName = "content-length:";
  size_t at = 0;
  while (at < headers.size()) {
    size_t end = headers.find("\r\n", at);
    if (end == std::string::npos) end = headers.size();
    std::string line = headers.substr(at, end - at);
    at = end + 2;
    if (line.size() < kName.size()) continue;
    bool same = true;
    for (size_t i = 0; i < kName.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(line[i])) == kName[i];
    if (!same) continue;
    try {
      return std::stoll(line.substr(kName.size()));
    } catch (...) {
      return -1;
    }
  }
  return -1;
}

struct CHandle {
  HINTERNET h = nullptr;
  ~CHandle() {
    if (h) InternetCloseHandle(h);
  }
};

// One download; true when the whole answer is in the target file.
bool RunDownload(const Job& job, CFileDownloader::Shared& shared) {
  HttpUrlParts parts;
  if (!CrackHttpUrl(job.address, parts)) {
    QoLog().Write(QOLOG_ERROR, "CFileDownloader: not an http address: %s", job.address.c_str());
    return false;
  }
  CHandle connection;
  connection.h = InternetConnect(job.hInternet, parts.host.c_str(), parts.nPort, nullptr, nullptr,
                                 INTERNET_SERVICE_HTTP, 0, 0);
  if (!connection.h) return false;
  DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_UI;
  if (parts.nScheme == INTERNET_SCHEME_HTTPS) flags |= INTERNET_FLAG_SECURE;
  CHandle request;
  request.h = HttpOpenRequest(connection.h, "GET", parts.target.c_str(), nullptr, nullptr, nullptr,
                              flags, 0);
  if (!request.h) return false;
  DWORD timeout = kReceiveTimeoutMs;
  InternetSetOption(request.h, INTERNET_OPTION_RECEIVE_TIMEOUT, &timeout, sizeof timeout);
  DWORD limit = kMaxFileBytes;
  InternetSetOption(request.h, INTERNET_OPTION_MAX_ANSWER_SIZE, &limit, sizeof limit);
  if (!HttpSendRequest(request.h, nullptr, 0, nullptr, 0)) {
    QoLog().Write(QOLOG_ERROR, "CFileDownloader: the request failed (%u): %s",
                  static_cast<unsigned>(GetLastError()), job.address.c_str());
    return false;
  }
  char status[16] = {};
  DWORD length = sizeof status;
  if (!HttpQueryInfo(request.h, HTTP_QUERY_STATUS_CODE, status, &length, nullptr) ||
      std::string(status) != "200") {
    QoLog().Write(QOLOG_ERROR, "CFileDownloader: status %s for %s", status, job.address.c_str());
    return false;
  }
  std::string headers(4096, '\0');
  length = static_cast<DWORD>(headers.size());
  if (!HttpQueryInfo(request.h, HTTP_QUERY_RAW_HEADERS_CRLF, headers.data(), &length, nullptr)) {
    headers.assign(length, '\0');
    if (!HttpQueryInfo(request.h, HTTP_QUERY_RAW_HEADERS_CRLF, headers.data(), &length, nullptr))
      length = 0;
  }
  headers.resize(length);
  const long long total = ContentLength(headers);
  shared.Report(kDownloadTotalSize, static_cast<LPARAM>(total > 0 ? total : 0));

  std::FILE* file = std::fopen(win::NativePath(job.target).c_str(), "wb");
  if (!file) {
    QoLog().Write(QOLOG_ERROR, "CFileDownloader: cannot write %s", job.target.c_str());
    return false;
  }
  bool ok = true;
  long long received = 0;
  std::string chunk(kReadChunk, '\0');
  for (;;) {
    if (shared.Stopped()) {
      ok = false;
      break;
    }
    DWORD read = 0;
    if (!InternetReadFile(request.h, chunk.data(), kReadChunk, &read)) {
      ok = false;
      break;
    }
    if (read == 0) break;
    if (std::fwrite(chunk.data(), 1, read, file) != read) {
      ok = false;
      break;
    }
    received += read;
    shared.Report(kDownloadProgress, static_cast<LPARAM>(received));
  }
  if (std::fclose(file) != 0) ok = false;
  if (ok && total >= 0 && received != total) ok = false;  // a cut answer is no file
  // A broken-off download leaves nothing behind that looks like the file.
  if (!ok) std::remove(win::NativePath(job.target).c_str());
  return ok;
}

}  // namespace

CFileDownloader::CFileDownloader() = default;

CFileDownloader::~CFileDownloader() { Stop(); }

bool CFileDownloader::SetJob(const std::string& address, const std::string& targetPath,
                             int nJobOption) {
  if (address.empty() || targetPath.empty()) return false;
  m_strAddress = address;
  m_strTarget = targetPath;
  m_nJobOption = nJobOption;
  return true;
}

void CFileDownloader::SetReportWnd(HWND hWnd) {
  if (::IsWindow(hWnd)) m_hReportWnd = hWnd;
}

bool CFileDownloader::IsRunning() const {
  if (!m_pShared) return false;
  std::lock_guard lock(m_pShared->mutex);
  return m_pShared->running && !m_pShared->stop;
}

bool CFileDownloader::Start() {
  if (m_strAddress.empty() || m_strTarget.empty() || IsRunning()) return false;
  auto shared = std::make_shared<Shared>();
  shared->running = true;
  shared->hReportWnd = m_hReportWnd;
  m_pShared = shared;
  Job job{m_strAddress, m_strTarget, m_hInternet};
  std::thread([shared, job] {
    const bool ok = RunDownload(job, *shared);
    shared->Report(ok ? kDownloadFinished : kDownloadFailed, 0);
    std::lock_guard lock(shared->mutex);
    shared->running = false;
    shared->done.notify_all();
  }).detach();
  return true;
}

void CFileDownloader::Stop() {
  if (!m_pShared) return;
  std::unique_lock lock(m_pShared->mutex);
  // Waited for once: a worker left running holds nothing of ours but the shared state.
  if (m_pShared->stop) return;
  m_pShared->stop = true;
  if (!m_pShared->done.wait_for(lock, std::chrono::milliseconds(kStopWaitMs),
                                [this] { return !m_pShared->running; }))
    QoLog().Write(QOLOG_WARNING, "CFileDownloader::Stop: the worker still runs; left to end");
}

bool MakeDownloadTargetPath(const std::string& folder, const std::string& address,
                            std::string& out) {
  std::string name = address.substr(0, address.find_first_of("?#"));
  name = name.substr(name.rfind('/') + 1);
  // Only a plain name: no folder part of either kind, nothing that climbs.
  if (name.empty() || name == "." || name == ".." || name.find_first_of("\\:") != std::string::npos)
    return false;
  return win::JoinInside(folder, name, out);
}
