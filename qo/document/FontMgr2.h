#pragma once
// The program-wide font cache. Every window takes its fonts from here (through its font
// setting): one font per face, size and weight, shared by all windows, with the metrics the
// quote windows lay out with. Up to 50 fonts are kept; creating one more evicts the oldest
// unreferenced font, never one that is still held. UI thread only.
//
// Font sizes are pixel heights from a fixed table of 15 sizes: 10, 11, 12, 13, 14, 15, 16, 18, 20,
// 22, 24, 26, 28, 30, 32. Kinds: 0 text, 1 digit, 2 bold digit; text fonts are bold from 18,
// digit fonts from 10.

#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "qo/base/FontRef.h"
#include "qo/base/FontSizes.h"
#include "qo/document/FontSizeSetting.h"
#include "win/Types.h"

class IVexaFontService;

// Fonts the cache keeps before it evicts.
inline constexpr int FONT_CACHE_LIMIT = 50;

// The text font of size 32 with the default face (cached, not referenced for the caller).
CFontRef* GetLargestTextFont();
// The pixel height of a 10-point font on the screen.
int GetTenPointPixelHeight();
// Counts the font cache's lives: it changes whenever the cache ends (Term), so holders can tell
// that a font they kept is gone.
int GetFontCacheGeneration();

// What other modules see of the font cache; the order of the operations is fixed.
class IFontMgr {
 public:
  virtual int GetSmallestFontSize() = 0;
  virtual int GetLargestFontSize() = 0;
  virtual int GetMidFontSize() = 0;
  virtual int GetDefaultFontSize() = 0;
  virtual const std::map<std::string, std::string>& GetInstalledFaces() = 0;
  virtual BOOL GetFontRefByFace(const std::string& face, int nSize, BOOL bBold,
                                CFontRef** ppFont) = 0;
  virtual BOOL GetFontRef(int nKind, const std::string& face, int nSize, CFontRef** ppFont) = 0;
  virtual BOOL GetKindFont(int nKind, int nSize, CFontRef** ppFont) = 0;
  virtual BOOL GetFont(int nSize, CFontRef** ppFont) = 0;
  virtual CFontSizeSetting* GetSystemFontSetting() = 0;
  virtual int StepFontSize(int nSize, int nSteps) = 0;
  virtual BOOL CanStepFontSize(int nSize, BOOL bUp) = 0;
  virtual int NextFontSize(int nSize, BOOL bUp) = 0;
  virtual int Init() = 0;
  virtual void Term() = 0;
  virtual void SetTextFace(const std::string& face) = 0;
  virtual void SetDigitFace(const std::string& face) = 0;
  virtual BOOL CreateFontRefByFace(const std::string& face, int nSize, BOOL bBold,
                                   CFontRef** ppFont) = 0;
  virtual BOOL CreateFontRef(int nKind, const std::string& face, int nSize, CFontRef** ppFont) = 0;
  virtual ~IFontMgr() = default;
};

class CFontMgr2 : public IFontMgr {
 public:
  CFontMgr2();
  ~CFontMgr2() override;
  CFontMgr2(const CFontMgr2&) = delete;
  CFontMgr2& operator=(const CFontMgr2&) = delete;

  int GetSmallestFontSize() override { return ::GetSmallestFontSize(); }
  int GetLargestFontSize() override { return ::GetLargestFontSize(); }
  int GetMidFontSize() override { return ::GetMidFontSize(); }
  int GetDefaultFontSize() override { return ::GetDefaultFontSize(); }
  // Face names of the screen's TrueType families (key and value alike), once Init ran; gathered
  // on first use, since that opens every font of the system.
  const std::map<std::string, std::string>& GetInstalledFaces() override {
    if (m_bInstalledFacesDue) FillInstalledFaces();
    return m_installedFaces;
  }

  // The cached font of that face, size and weight. FALSE (and *ppFont null) for an empty face, a
  // size of 0 or less, or a font that cannot be made; FALSE for a null ppFont.
  BOOL GetFontRefByFace(const std::string& face, int nSize, BOOL bBold, CFontRef** ppFont) override;
  // The cached font of a kind: kinds off 0..2 count as 0, an empty face is the manager's face
  // of the kind, a size of 0 or less the default size; the weight follows the kind and size.
  BOOL GetFontRef(int nKind, const std::string& face, int nSize, CFontRef** ppFont) override;
  BOOL GetKindFont(int nKind, int nSize, CFontRef** ppFont) override {
    return GetFontRef(nKind, std::string(), nSize, ppFont);
  }
  BOOL GetFont(int nSize, CFontRef** ppFont) override {
    return GetFontRef(FONT_KIND_TEXT, std::string(), nSize, ppFont);
  }
  // The manager's own setting, at the system default font size.
  CFontSizeSetting* GetSystemFontSetting() override;
  int StepFontSize(int nSize, int nSteps) override { return ::StepFontSize(nSize, nSteps); }
  BOOL CanStepFontSize(int nSize, BOOL bUp) override { return ::CanStepFontSize(nSize, bUp); }
  int NextFontSize(int nSize, BOOL bUp) override { return ::NextFontSize(nSize, bUp); }

  // Starts the cache: the host font service, the default faces (strings 36021 and 36022 of the
  // resource library), the bold sizes and the installed faces. Returns 1.
  int Init() override;
  // Ends the cache: the host font service goes and every cached font is deleted.
  void Term() override;
  // An empty face changes nothing; fonts already cached keep their face.
  void SetTextFace(const std::string& face) override;
  void SetDigitFace(const std::string& face) override;
  // As GetFontRefByFace and GetFontRef, but a new font outside the cache that the caller owns
  // and deletes.
  BOOL CreateFontRefByFace(const std::string& face, int nSize, BOOL bBold,
                           CFontRef** ppFont) override;
  BOOL CreateFontRef(int nKind, const std::string& face, int nSize, CFontRef** ppFont) override;

  // The cached font for face, size and weight, made when missing; null when it cannot be made.
  CFontRef* DoGetFontRef(const std::string& face, int nSize, BOOL bBold);

  const std::string& GetTextFace() const { return m_strTextFace; }
  const std::string& GetDigitFace() const { return m_strDigitFace; }
  // The system parameter "DefaultFont", through the host font service; the screen default
  // before the service exists.
  int GetSysDefaultFontSize() const;
  IVexaFontService* GetFontService() const { return m_pFontService.get(); }
  // The cached fonts, newest first.
  std::vector<CFontRef*> GetCachedFonts() const;

 private:
  // Resolves kind, face, size and weight as GetFontRef does.
  void ResolveRequest(int& nKind, std::string& face, int& nSize, BOOL& bBold) const;
  void FillInstalledFaces();

  std::string m_strTextFace;
  int m_nTextBoldSize = 18;
  std::string m_strDigitFace;
  int m_nDigitBoldSize = 10;
  std::unordered_map<std::string, CFontRef*> m_fontMap;  // into m_fontList
  std::list<std::unique_ptr<CFontRef>> m_fontList;
  std::map<std::string, std::string> m_installedFaces;
  bool m_bInstalledFacesDue = false;  // Init ran and the faces are not gathered yet
  CFontSizeSetting m_systemSetting;
  std::unique_ptr<IVexaFontService> m_pFontService;
};

CFontMgr2* GetFontMgr2();

// The installed faces the font manager knows, without the vertical faces (names starting with
// "@"); the settings pages fill their face boxes from it.
std::map<std::string, std::string> GetInstalledFontFaces();
