#include "qo/services/VexaUSNamedPipeMgr.h"

BOOL CVexaUSNamedPipeMgr::CheckEOD(int) { return FALSE; }

BOOL CVexaUSNamedPipeMgr::OpenPage(const std::string&) { return FALSE; }

BOOL CVexaUSNamedPipeMgr::OfferSilentDownload() { return FALSE; }

BOOL CVexaUSNamedPipeMgr::SyncSymbolList(int, const std::string&, const std::string&,
                                         const std::vector<std::string>&) {
  return FALSE;
}
