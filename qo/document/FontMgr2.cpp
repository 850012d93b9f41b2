#include "qo/document/FontMgr2.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "QOLog/QOLog.h"
#include "qo/base/AppLog.h"
#include "qo/document/DocumentDetail.h"
#include "qo/document/VexaFontService.h"
#include "qoCommon/QoLang.h"
#include "win/Codec.h"
#include "win/Dc.h"
#include "win/FontEnum.h"
#include "win/Gdi.h"
#include "win/Module.h"
#include "win/MulDiv.h"

namespace {

using document::detail::IDS_DEFAULT_DIGIT_FACE;
using document::detail::IDS_DEFAULT_TEXT_FACE;

// Four CJK characters: eight bytes in the editions' double-byte code pages.
constexpr const char* kCjkSample = "中文字型";

// Never destroyed with the statics, so a slot released late still reads it safely.
int g_nFontCacheGeneration = 1;

UINT FaceCodePage() { return IsTraditionChinese() ? win::CP_BIG5 : win::CP_GBK; }

// At most 31 bytes of the face, counted in the edition's code page, cut between characters; the
// UTF-8 form we keep must fit the same field, so it is cut to 31 bytes too.
std::string FaceNameOf(const std::string& face) {
  std::string cut = win::CutToBytes(face, LF_FACESIZE - 1, FaceCodePage());
  if (cut.size() > LF_FACESIZE - 1) cut = win::CutToBytes(cut, LF_FACESIZE - 1, win::CP_UTF8);
  return cut;
}

std::string CacheKey(const std::string& face, int nSize, BOOL bBold) {
  return face + "," + std::to_string(nSize) + "," + (bBold ? "1" : "0");
}

// (w + 7) / 8: the width of one of eight characters (or bytes), rounded up.
int PerEighth(int w) { return (w + 7) / 8; }

}  // namespace

CFontRef* GetLargestTextFont() {
  CFontRef* font = nullptr;
  GetFontMgr2()->GetFontRef(FONT_KIND_TEXT, std::string(), GetLargestFontSize(), &font);
  return font;
}

int GetTenPointPixelHeight() {
  CClientDC dc(nullptr);
  return std::abs(MulDiv(10, dc.GetDeviceCaps(LOGPIXELSY), 72));
}

int GetFontCacheGeneration() { return g_nFontCacheGeneration; }

// ---- CFontMgr2 ----

CFontMgr2::CFontMgr2() = default;

CFontMgr2::~CFontMgr2() { Term(); }

int CFontMgr2::Init() {
  m_pFontService.reset();
  m_pFontService = std::make_unique<IVexaFontService>(this);
  m_strTextFace = win::LoadStringText(IDS_DEFAULT_TEXT_FACE);
  m_strDigitFace = win::LoadStringText(IDS_DEFAULT_DIGIT_FACE);
  m_nTextBoldSize = 18;
  m_nDigitBoldSize = 10;
  m_installedFaces.clear();
  m_bInstalledFacesDue = true;
  return 1;
}

void CFontMgr2::Term() {
  m_pFontService.reset();
  // Slots still holding these fonts see the new generation and leave them alone.
  ++g_nFontCacheGeneration;
  m_fontMap.clear();
  m_fontList.clear();
}

void CFontMgr2::SetTextFace(const std::string& face) {
  if (!face.empty()) m_strTextFace = face;
}

void CFontMgr2::SetDigitFace(const std::string& face) {
  if (!face.empty()) m_strDigitFace = face;
}

// Every outline face of the screen by its full name; the vertical faces ('@') are left out.
void CFontMgr2::FillInstalledFaces() {
  m_installedFaces.clear();
  m_bInstalledFacesDue = false;
  LOGFONT lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  CClientDC screen(nullptr);
  ::EnumFontFamiliesEx(
      screen.GetSafeHdc(), &lf,
      [](const LOGFONT* font, const TEXTMETRIC*, DWORD type, LPARAM param) {
        if (!(type & TRUETYPE_FONTTYPE)) return 1;
        const char* name = reinterpret_cast<const ENUMLOGFONTEX*>(font)->elfFullName;
        if (name[0] && name[0] != '@')
          reinterpret_cast<std::map<std::string, std::string>*>(param)->emplace(name, name);
        return 1;
      },
      reinterpret_cast<LPARAM>(&m_installedFaces), 0);
}

void CFontMgr2::ResolveRequest(int& nKind, std::string& face, int& nSize, BOOL& bBold) const {
  if (nKind < FONT_KIND_TEXT || nKind > FONT_KIND_BOLD_DIGIT) nKind = FONT_KIND_TEXT;
  if (face.empty()) face = nKind == FONT_KIND_TEXT ? m_strTextFace : m_strDigitFace;
  if (nSize <= 0) nSize = ::GetDefaultFontSize();
  if (nKind == FONT_KIND_TEXT) {
    bBold = nSize >= m_nTextBoldSize;
  } else if (nKind == FONT_KIND_DIGIT) {
    bBold = nSize >= m_nDigitBoldSize;
  } else {
    bBold = TRUE;
  }
}

BOOL CFontMgr2::GetFontRef(int nKind, const std::string& face, int nSize, CFontRef** ppFont) {
  if (!ppFont) return FALSE;
  std::string f = face;
  BOOL bold = FALSE;
  ResolveRequest(nKind, f, nSize, bold);
  *ppFont = DoGetFontRef(f, nSize, bold);
  return *ppFont != nullptr;
}

BOOL CFontMgr2::GetFontRefByFace(const std::string& face, int nSize, BOOL bBold,
                                 CFontRef** ppFont) {
  if (!ppFont) return FALSE;
  *ppFont = nullptr;
  if (face.empty() || nSize <= 0) return FALSE;
  *ppFont = DoGetFontRef(face, nSize, bBold);
  return *ppFont != nullptr;
}

BOOL CFontMgr2::CreateFontRef(int nKind, const std::string& face, int nSize, CFontRef** ppFont) {
  if (!ppFont) return FALSE;
  std::string f = face;
  BOOL bold = FALSE;
  ResolveRequest(nKind, f, nSize, bold);
  return CreateFontRefByFace(f, nSize, bold, ppFont);
}

BOOL CFontMgr2::CreateFontRefByFace(const std::string& face, int nSize, BOOL bBold,
                                    CFontRef** ppFont) {
  if (!ppFont) return FALSE;
  *ppFont = nullptr;
  if (face.empty() || nSize <= 0) return FALSE;
  LOGFONT lf{};
  const std::string name = FaceNameOf(face);
  std::memcpy(lf.lfFaceName, name.data(), name.size());
  lf.lfHeight = -nSize;
  lf.lfWidth = 0;
  lf.lfWeight = bBold ? FW_BOLD : FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  HFONT hFont = ::CreateFontIndirect(&lf);
  if (!hFont) return FALSE;

  std::unique_ptr<CFontRef> font(new CFontRef);  // private constructor: no make_unique
  font->m_hFont = hFont;
  CClientDC dc(nullptr);
  CFont* old = dc.SelectObject(CFont::FromHandle(hFont));
  TEXTMETRIC tm{};
  dc.GetTextMetrics(&tm);
  font->m_nHeight = std::abs(static_cast<int>(tm.tmHeight));
  int widest = 0;
  for (char digit = '0'; digit <= '9'; ++digit) {
    const int w = dc.GetTextExtent(std::string(8, digit)).cx;
    if (w > widest) widest = w;
  }
  font->m_nDigitWidth = PerEighth(widest);
  font->m_nLatinWidth = PerEighth(dc.GetTextExtent(std::string("MMMMWWWW")).cx);
  font->m_nCJKWidth = PerEighth(dc.GetTextExtent(std::string(kCjkSample)).cx);
  if (old) dc.SelectObject(old);
  *ppFont = font.release();  // the caller owns it
  return TRUE;
}

CFontRef* CFontMgr2::DoGetFontRef(const std::string& face, int nSize, BOOL bBold) {
  const std::string key = CacheKey(face, nSize, bBold);
  auto it = m_fontMap.find(key);
  if (it != m_fontMap.end() && it->second) return it->second;

  CFontRef* font = nullptr;
  if (!CreateFontRefByFace(face, nSize, bBold, &font)) return nullptr;
  font->m_strKey = key;
  m_fontList.emplace_front(font);
  m_fontMap[key] = font;

  if (static_cast<int>(m_fontList.size()) > FONT_CACHE_LIMIT) {
    if (m_fontList.back()->GetRefCount() != 0) {
      // Still held: it goes round again instead of being deleted under its holder.
      m_fontList.splice(m_fontList.begin(), m_fontList, std::prev(m_fontList.end()));
    } else {
      QoLog().Write(QOLOG_TRACE, "CFontMgr2::DoGetFontRef() delete Cache \n");
      m_fontMap.erase(m_fontList.back()->m_strKey);
      m_fontList.pop_back();
    }
  }
  return font;
}

CFontSizeSetting* CFontMgr2::GetSystemFontSetting() {
  m_systemSetting.SetSize(GetSysDefaultFontSize());
  return &m_systemSetting;
}

int CFontMgr2::GetSysDefaultFontSize() const {
  const int size = m_pFontService ? m_pFontService->GetDefaultFontSize() : 0;
  return size > 0 ? size : ::GetDefaultFontSize();
}

std::vector<CFontRef*> CFontMgr2::GetCachedFonts() const {
  std::vector<CFontRef*> fonts;
  for (const auto& font : m_fontList) fonts.push_back(font.get());
  return fonts;
}

CFontMgr2* GetFontMgr2() {
  static CFontMgr2 fonts;
  return &fonts;
}

std::map<std::string, std::string> GetInstalledFontFaces() {
  std::map<std::string, std::string> faces;
  for (const auto& [key, face] : GetFontMgr2()->GetInstalledFaces()) {
    if (!key.empty() && key[0] != '@') faces.emplace(key, face);
  }
  return faces;
}
