#pragma once
// The quote-engine session manager: the real-time quote connection. Its phases bind the quote
// engine once that binding is built; until then they keep the base behaviour.

#include <string>

#include "qo/session/MgrBase.h"

class CMgrMv : public CMgrBase {
 public:
  CMgrMv();

  // The region the engine serves: stored upper-cased; an empty text stores "TW".
  void SetRegion(const std::string& region);
  const std::string& GetRegion() const { return m_strRegion; }

 private:
  std::string m_strRegion = "TW";
};
