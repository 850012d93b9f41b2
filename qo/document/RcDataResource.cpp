/*
 * Lends the bytes of an embedded resource to a memory file, from which LoadXmlResource copies the
 * text it parses.
 */
#include "qo/document/RcDataResource.h"

#include <string>

#include "qo/base/AppLog.h"
#include "qoUtil/XmlDoc.h"
#include "win/MemFile.h"
#include "win/Module.h"

BOOL LoadRcDataResource(HMODULE hModule, const std::string& name, CMemFile& file) {
  if (!hModule) return FALSE;
  BYTE* data = nullptr;
  DWORD size = 0;
  if (!win::LockRawDataResource(hModule, name, &data, &size) || size == 0 || !data) return FALSE;
  file.Attach(data, size, 0);
  return TRUE;
}

BOOL LoadXmlResource(CXmlDoc& doc, const std::string& name) {
  CMemFile file;
  if (!LoadRcDataResource(AfxGetResourceHandle(), name, file)) return FALSE;
  std::string text(static_cast<size_t>(file.GetLength()), '\0');
  const UINT read = file.Read(text.data(), static_cast<UINT>(text.size()));
  // The file only borrowed the module's bytes; text has its own copy by now.
  file.Detach();
  // A short read leaves no padding zeros at the end.
  text.resize(read);
  if (!doc.LoadStringA(text)) {
    QoLog().Write(QOLOG_ERROR, "LoadXmlResource: the embedded %s does not load", name.c_str());
    return FALSE;
  }
  return TRUE;
}
