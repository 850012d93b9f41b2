#include "qo/session/ShellFileOp.h"

#include "win/Error.h"
#include "win/Path.h"

int ShellFileOperation(LPCSTR from, LPCSTR to, int nFunction) {
  // A missing path does nothing; that is told as a failure, never as the shell's 0.
  if (!from || !*from || !to || !*to) return ERROR_INVALID_PARAMETER;
  BOOL done = FALSE;
  switch (nFunction) {
    case QO_FO_COPY:
      done = CopyFile(from, to, FALSE);
      break;
    case QO_FO_MOVE:
    case QO_FO_RENAME:
      done = MoveFileEx(from, to, MOVEFILE_REPLACE_EXISTING);
      break;
    case QO_FO_DELETE:
      done = DeleteFile(from);
      break;
    default:
      return ERROR_INVALID_PARAMETER;
  }
  if (done) return ERROR_SUCCESS;
  const DWORD code = GetLastError();
  return code != ERROR_SUCCESS ? static_cast<int>(code) : ERROR_INVALID_DATA;
}
