#pragma once
// The framework's file exception: why a file call failed, the file's name, and the framework's
// own report of it, a box with the framework's text for the cause (in the program's language)
// and the file's name in it.

#include <string>

#include "win/MessageBox.h"
#include "win/Types.h"

class CFileException {
 public:
  // The framework's causes, in its order.
  enum {
    none,
    genericException,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile
  };

  explicit CFileException(int cause = none, LONG lOsError = -1, LPCSTR lpszFileName = nullptr);

  // The cause of a system error number (errno here); genericException for one without its own.
  static int OsErrorToException(LONG lOsError);

  // The framework's text of the cause with the file's name in it; FALSE for none.
  BOOL GetErrorMessage(std::string& text) const;
  // Shows that text (AfxMessageBox) and answers the button pressed.
  int ReportError(UINT nType = MB_OK) const;

  int m_cause;
  LONG m_lOsError;
  std::string m_strFileName;
};
