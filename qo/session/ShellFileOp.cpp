#include "qo/session/ShellFileOp.h"

#include "win/Path.h"

BOOL ShellFileOperation(LPCSTR from, LPCSTR to, int nFunction) {
  if (!from || !*from) return FALSE;
  switch (nFunction) {
    case QO_FO_COPY:
      return to && *to && CopyFile(from, to, FALSE);
    case QO_FO_MOVE:
    case QO_FO_RENAME:
      return to && *to && MoveFileEx(from, to, MOVEFILE_REPLACE_EXISTING);
    case QO_FO_DELETE:
      return DeleteFile(from);
    default:
      return FALSE;
  }
}
