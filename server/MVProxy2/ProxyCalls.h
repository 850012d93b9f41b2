#pragma once
// (internal) What every export of the library shares: the binding check, the refusal log lines,
// the default data set, and handing an engine table to the caller.

#include <string>

#include "server/MVObj2/IMVApplication.h"
#include "win/HResult.h"
#include "win/Types.h"

class CMVClient;

namespace mvproxy::detail {

// The binding when it holds an application interface, else null.
CMVClient* Bound();
// The bound application interface, else null.
IMVApplication* App();

// "<name> Error:%x<suffix>" with the engine's result, at QOLOG_TRACE.
void LogRefusal(const char* pszName, HRESULT hr, const std::string& strSuffix = "");
// "Interface Error %d" with the engine's result in decimal, at QOLOG_TRACE.
void LogInterfaceError(HRESULT hr);
// " ID=<list>", the list cut to its first 256 characters.
std::string IDSuffix(const char* pszList);
// " Type=%d", " Freq=%d" and the like.
std::string IntSuffix(const char* pszLabel, int nValue);

// An upper-cased copy of an id or list (a null text is empty).
std::string Upper(const char* pszText);
// The caller's data set, or the default one of MVSInit for a null or empty text.
const char* DataSetOr(const char* pszDataSet);

// Hands an engine block to the caller (or frees it when not asked for) and writes the count when
// its address is given; 1 on success, 0 when the engine refused (the caller's values stay).
int HandOut(HRESULT hr, void* pBlock, int nCount, void** ppRecords, int* pnCount);

// A table read through op(&count, &records, &size): the refusal is logged as the function's line
// (or as "Interface Error" when bInterfaceLine) and gives 0.
template <class Op>
int ReadTable(Op op, void** ppRecords, int* pnCount, const char* pszName,
              const std::string& strSuffix = "", bool bInterfaceLine = false) {
  void* block = nullptr;
  SHORT count = 0;
  int size = 0;
  const HRESULT hr = op(&count, &block, &size);
  if (FAILED(hr)) {
    if (bInterfaceLine) {
      LogInterfaceError(hr);
    } else if (pszName) {
      LogRefusal(pszName, hr, strSuffix);
    }
  }
  return HandOut(hr, block, count, ppRecords, pnCount);
}

// 1 for a non-negative engine result; otherwise the refusal line (when named) and 0.
int Result(HRESULT hr, const char* pszName, const std::string& strSuffix = "");

}  // namespace mvproxy::detail
