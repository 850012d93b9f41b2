#include "win/FileException.h"

#include <cerrno>

namespace {

struct CauseText {
  int cause;
  const char* text;  // "%1" takes the file's name
};

// The framework's texts of the causes.
constexpr CauseText kCauseTexts[] = {
    {CFileException::genericException, "存取 %1 時發生未預期的錯誤。"},
    {CFileException::fileNotFound, "找不到 %1。"},
    {CFileException::badPath, "%1 含有不正確的路徑。"},
    {CFileException::tooManyOpenFiles, "無法開啟 %1，因為開啟的檔案太多。"},
    {CFileException::accessDenied, "拒絕存取 %1。"},
    {CFileException::invalidFile, "與 %1 相關的檔案代碼不正確。"},
    {CFileException::removeCurrentDir, "無法移除 %1，因為它是目前的目錄。"},
    {CFileException::directoryFull, "無法建立 %1，因為目錄已滿。"},
    {CFileException::badSeek, "在 %1 上搜尋失敗。"},
    {CFileException::hardIO, "存取 %1 時發生硬體 I/O 錯誤。"},
    {CFileException::sharingViolation, "存取 %1 時發生共用違規。"},
    {CFileException::lockViolation, "存取 %1 時發生鎖定違規。"},
    {CFileException::diskFull, "存取 %1 時磁碟已滿。"},
    {CFileException::endOfFile, "嘗試存取 %1 時超出了檔案結尾。"},
};

struct OsCause {
  LONG error;
  int cause;
};

constexpr OsCause kOsCauses[] = {
    {ENOENT, CFileException::fileNotFound},      {ENOTDIR, CFileException::badPath},
    {ENAMETOOLONG, CFileException::badPath},     {EMFILE, CFileException::tooManyOpenFiles},
    {ENFILE, CFileException::tooManyOpenFiles},  {EACCES, CFileException::accessDenied},
    {EPERM, CFileException::accessDenied},       {EROFS, CFileException::accessDenied},
    {EISDIR, CFileException::accessDenied},      {EBADF, CFileException::invalidFile},
    {ESPIPE, CFileException::badSeek},           {EIO, CFileException::hardIO},
    {ETXTBSY, CFileException::sharingViolation}, {ENOLCK, CFileException::lockViolation},
    {ENOSPC, CFileException::diskFull},          {EDQUOT, CFileException::diskFull},
    {EFBIG, CFileException::diskFull},
};

}  // namespace

CFileException::CFileException(int cause, LONG lOsError, LPCSTR lpszFileName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName ? lpszFileName : "") {}

int CFileException::OsErrorToException(LONG lOsError) {
  if (lOsError == 0) return none;
  for (const OsCause& c : kOsCauses)
    if (c.error == lOsError) return c.cause;
  return genericException;
}

BOOL CFileException::GetErrorMessage(std::string& text) const {
  for (const CauseText& c : kCauseTexts) {
    if (c.cause != m_cause) continue;
    text = c.text;
    const size_t at = text.find("%1");
    if (at != std::string::npos) text.replace(at, 2, m_strFileName);
    return TRUE;
  }
  text.clear();
  return FALSE;
}

int CFileException::ReportError(UINT nType) const {
  std::string text;
  if (!GetErrorMessage(text)) return 0;
  return AfxMessageBox(text.c_str(), nType);
}
