// The exported functions of whole exchanges, groups, trade symbols and trading ids.
#include <string>

#include "server/MVProxy2/MVClient.h"
#include "server/MVProxy2/MVProxy.h"
#include "server/MVProxy2/ProxyCalls.h"

using namespace mvproxy::detail;

namespace {

// Shared by the two group lookups that take a type, so their suffix reads the same way: the type
// first, then the id.
std::string TypeIDSuffix(int nType, const char* pszID) {
  return IntSuffix("Type", nType) + IDSuffix(pszID);
}

// The id lookups answer S_FALSE for an unknown id: only S_OK is a find.
int Found(HRESULT hr) { return hr == S_OK ? 1 : 0; }

}  // namespace

extern "C" {

// ---- Whole exchanges and groups ----

int MVAddExchange(int nExch) {
  IMVApplication* app = App();
  // Without an engine object the answer is 0 and nothing is called or reported through Result.
  return app ? Result(app->AddExchange(nExch), "MVAddExchange") : 0;
}

int MVRemoveExchange(int nExch) {
  IMVApplication* app = App();
  return app ? Result(app->RemoveExchange(nExch), "MVRemoveExchange") : 0;
}

// Goes to the client directly instead of through App(), because it tells two cases apart: 0 when
// there is no client, -1 when the client has no engine object or the engine refuses. A caller must
// therefore test for a negative value before using the result as a count, and a plain 0 can also
// be the engine's own answer.
int MVGetGroupTypeCount() {
  CMVClient* client = TheMVClient();
  if (!client) return 0;
  if (!client->m_pApp) return -1;
  SHORT count = 0;
  const HRESULT hr = client->m_pApp->GetGroupTypeCount(&count);
  // Only failure codes end here; a success code such as S_FALSE goes on and returns whatever count
  // holds, 0 if the engine wrote nothing.
  if (FAILED(hr)) {
    LogRefusal("MVGetGroupTypeCount", hr);
    return -1;
  }
  return count;
}

int MVGetSubGroup(int nType, const char* pszID, void** ppRecords, int* pnCount) {
  IMVApplication* app = App();
  if (!app) return 0;
  // The lambda binds the type and id, and ReadTable supplies the three out-arguments, so the
  // reading and handing out of the table stay in one place for these exports.
  return ReadTable(
      [&](SHORT* n, void** pp, int* size) { return app->GetSubGroup(nType, pszID, n, pp, size); },
      ppRecords, pnCount, "MVGetSubGroup", TypeIDSuffix(nType, pszID));
}

int MVGetGroupSymbol(int nType, const char* pszID, void** ppRecords, int* pnCount, int nFlag) {
  IMVApplication* app = App();
  if (!app) return 0;
  // nFlag goes last, after the size, and is not part of the suffix.
  return ReadTable([&](SHORT* n, void** pp,
                       int* size) { return app->GetGroupSymbol(nType, pszID, n, pp, size, nFlag); },
                   ppRecords, pnCount, "MVGetGroupSymbol", TypeIDSuffix(nType, pszID));
}

int MVFindSymbolGroup(const char* pszID, const char* pszText2, const char* pszText3,
                      void** ppRecords, int* pnCount) {
  IMVApplication* app = App();
  if (!app) return 0;
  return ReadTable(
      [&](SHORT* n, void** pp, int* size) {
        return app->FindSymbolGroup(pszID, pszText2, pszText3, n, pp, size);
      },
      ppRecords, pnCount, "MVFindSymbolGroup", IDSuffix(pszID));
}

// ---- Trade symbols and trading ids ----

int MVGetTradeID(const char* pszID, char* pszOut) {
  IMVApplication* app = App();
  // The uppercase copy is a temporary that lives until the whole expression ends, so its pointer
  // is valid for the length of the engine call but not beyond it.
  return app ? Found(app->GetTradeID(Upper(pszID).c_str(), pszOut)) : 0;
}

int MVGetVexaID(int nExch, const char* pszID, char* pszOut) {
  IMVApplication* app = App();
  // Unlike MVGetTradeID, the id reaches the engine in the caller's own case.
  return app ? Found(app->GetVexaID(nExch, pszID, pszOut)) : 0;
}

int MVVexa2EXID() { return 0; }

int MVEX2VexaID() { return 0; }

int MVEX2VexaID2(int nExch, const char* pszID, void** ppRecords, int* pnCount) {
  IMVApplication* app = App();
  if (!app) return 0;
  // Cleared before the engine is asked, so the caller's count does not keep an old value from here
  // on; with no engine object the return above leaves it untouched.
  if (pnCount) *pnCount = 0;
  return ReadTable(
      [&](SHORT* n, void** pp, int* size) { return app->EX2VexaID2(nExch, pszID, n, pp, size); },
      ppRecords, pnCount, nullptr, "", true);
}

int MVFindTradeSymbol(int a, int b, const char* pszText, void** ppRecords, int* pnCount,
                      int nValue) {
  IMVApplication* app = App();
  if (!app) return 0;
  // Kept in a named local because the lambda captures it by reference and takes its pointer only
  // when ReadTable runs it.
  const std::string text = Upper(pszText);
  return ReadTable(
      [&](SHORT* n, void** pp, int* size) {
        // The engine wants nValue between the count and the table pointer, not last as in this
        // function's own parameters.
        return app->FindTradeSymbol(a, b, text.c_str(), n, nValue, pp, size);
      },
      ppRecords, pnCount, "MVFindSymbol");
}

int MVGetTradeSymbolInfo(int a, int b, void** ppRecords, int* pnCount) {
  IMVApplication* app = App();
  if (!app) return 0;
  // ReadTable's callbacks take a SHORT count, so this table is read by hand. The block and count
  // start empty so that HandOut gets defined values even if the engine fails without writing them.
  void* block = nullptr;
  int count = 0;
  int size = 0;
  // The one table whose count the engine gives as an int.
  const HRESULT hr = app->GetTradeSymbolInfo(a, b, &count, &block, &size);
  if (FAILED(hr)) LogInterfaceError(hr);
  // Reached after a failure as well: HandOut receives hr and settles the return value for both
  // outcomes. The size is needed only for the engine's signature and goes no further.
  return HandOut(hr, block, count, ppRecords, pnCount);
}

int MVGetTradeSymbolInfo2(const char* pszID, SymbolInfoRecord* pRecord) {
  IMVApplication* app = App();
  // The engine is told the record size, so the constant and the layout of SymbolInfoRecord have to
  // change together.
  return app ? Found(app->GetTradeSymbolInfo2(Upper(pszID).c_str(), MV_SYMBOL_INFO_RECORD_SIZE,
                                              pRecord))
             : 0;
}

int MVGetTradeSymbolInfos(int a, int b, const char* pszText, void** ppRecords, int* pnCount) {
  IMVApplication* app = App();
  if (!app) return 0;
  return ReadTable([&](SHORT* n, void** pp,
                       int* size) { return app->GetTradeSymbolInfos(a, b, pszText, n, pp, size); },
                   ppRecords, pnCount, nullptr, "", true);
}

int MVGetTradeBaseAttrs(const char* pszList, void** ppRecords, int* pnCount) {
  IMVApplication* app = App();
  if (!app) return 0;
  // The list is uppercased as one string and passed on in a single call; it is not split here.
  const std::string list = Upper(pszList);
  return ReadTable([&](SHORT* n, void** pp,
                       int* size) { return app->GetTradeBaseAttrs(list.c_str(), n, pp, size); },
                   ppRecords, pnCount, nullptr, "", true);
}

int MVGetTradeAttr(int nExch, void** ppRecords, int* pnCount) {
  IMVApplication* app = App();
  if (!app) return 0;
  return ReadTable(
      [&](SHORT* n, void** pp, int* size) { return app->GetTradeAttr(nExch, n, pp, size); },
      ppRecords, pnCount, nullptr, "", true);
}

int MVGetTradeAttr2(const char* pszID, void* pRecord) {
  IMVApplication* app = App();
  // pRecord is untyped, so the compiler cannot check it: the caller's buffer must hold
  // MV_TRADE_ATTR_RECORD_SIZE bytes, the size announced to the engine.
  return app ? Found(app->GetTradeAttr2(Upper(pszID).c_str(), MV_TRADE_ATTR_RECORD_SIZE, pRecord))
             : 0;
}

}  // extern "C"
