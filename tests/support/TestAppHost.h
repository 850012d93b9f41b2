/*
 * Answers CAppHost's queries with constants or with the public members a test sets, so the code
 * under test runs with no ini file or resource text behind it. The setter and the getters share no
 * state beyond those members: storing a message pump mode changes nothing that is read back.
 * String getters return references into this object, so it must outlive what callers keep from
 * them.
 */
#pragma once
// The application object of a test that needs one (the registry's company and product keys, the
// performance log): every value a plain default, the few a test cares about set on the object.

#include <string>

#include "qo/base/AppHost.h"

class CTestAppHost : public CAppHost {
 public:
  BOOL IsCheckSanity() const override { return FALSE; }
  BOOL IsEditSystemPage() const override { return FALSE; }
  int GetRTVersion() const override { return 0; }
  int GetMessagePumpMode() const override { return 0; }
  void SetMessagePumpMode(int) override {}
  BOOL IsLogPerformance() const override { return m_bLogPerformance; }
  LONGLONG GetCounterTicksPerMs() const override { return m_nTicksPerMs; }
  // Hands back the caller's own default whatever the two names are, so a read with default 5 gives
  // 5.
  int ReadIniInt(const char*, const char*, int d) const override { return d; }
  const std::string& GetAppId() const override { return m_strAppId; }
  const std::string& GetRegionCode() const override { return m_empty; }
  const std::string& GetCompanyKey() const override { return m_strCompany; }
  const std::string& GetProductKey() const override { return m_strProduct; }
  const std::string& GetVersionText() const override { return m_empty; }
  const std::string& GetLongVersionText() const override { return m_empty; }
  const std::string& GetEditionLoginText() const override { return m_empty; }
  const std::string& GetResourceText(int) const override { return m_empty; }
  const std::string& GetPaneTypeText(int) const override { return m_empty; }
  BOOL IsAppInitReady() const override { return TRUE; }
  int GetProductMode() const override { return 0; }
  int GetEditionValue() const override { return 0; }
  CFrameMgrHost* GetFrameMgrHost() const override { return nullptr; }
  std::string CollapsePlaceholders(const std::string& text) const override { return text; }

  BOOL m_bLogPerformance = FALSE;
  // Being nonzero, it keeps a division by it defined; at 1, a difference of 250 ticks counts as
  // 250 ms.
  LONGLONG m_nTicksPerMs = 1;
  std::string m_strAppId;
  std::string m_strCompany;
  std::string m_strProduct;

 private:
  // A member because the getters return references, which a local string could not back.
  std::string m_empty;
};
