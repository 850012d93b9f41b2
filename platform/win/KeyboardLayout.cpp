/*
 * Keeps one keyboard layout for the whole process as a handle-sized number, with the language in
 * the low word and the variant in the high word. The first use derives it from the input method's
 * locale; after that only ActivateKeyboardLayout changes it. Names of eight hex digits are turned
 * into handles and back.
 */
#include "win/KeyboardLayout.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QLocale>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr WORD kUsEnglish = 0x0409;

// The input method locales the layout can name; others are taken as US English.
struct LocaleLanguage {
  QLocale::Language language;
  QLocale::Territory territory;  // AnyTerritory: the language's first entry
  WORD langId;
};
// The first match wins, so an entry for a territory must stand before its language's AnyTerritory
// entry.
constexpr LocaleLanguage kLanguages[] = {
    {QLocale::Chinese, QLocale::Taiwan, 0x0404},    {QLocale::Chinese, QLocale::China, 0x0804},
    {QLocale::Chinese, QLocale::HongKong, 0x0C04},  {QLocale::Chinese, QLocale::Singapore, 0x1004},
    {QLocale::Chinese, QLocale::AnyTerritory, 0x0404},
    {QLocale::English, QLocale::UnitedKingdom, 0x0809},
    {QLocale::English, QLocale::AnyTerritory, 0x0409},
    {QLocale::Japanese, QLocale::AnyTerritory, 0x0411},
    {QLocale::Korean, QLocale::AnyTerritory, 0x0412},
};

WORD InputMethodLanguage() {
  if (!QGuiApplication::instance()) return kUsEnglish;
  QInputMethod* im = QGuiApplication::inputMethod();
  if (!im) return kUsEnglish;
  const QLocale locale = im->locale();
  for (const LocaleLanguage& l : kLanguages)
    if (l.language == locale.language() &&
        (l.territory == QLocale::AnyTerritory || l.territory == locale.territory()))
      return l.langId;
  return kUsEnglish;
}

// The layout id of a name: variant in the high word, language in the low one.
HKL MakeLayout(WORD variant, WORD langId) {
  // The language's own layout repeats the language in the high word, as the handles do.
  const WORD high = variant == 0 ? langId : static_cast<WORD>(0xF000 | (variant & 0x0FFF));
  // Variant 0 with 0x0409 gives 0x04090409; variant 1 gives 0xF0010409.
  return reinterpret_cast<HKL>(static_cast<uintptr_t>(MAKELONG(langId, high)));
}

// Zero means that no layout has been set yet.
std::atomic<uintptr_t> g_current{0};

HKL Current() {
  uintptr_t v = g_current.load();
  if (v == 0) {
    // A failed exchange loads the value stored by the other thread into v, which is then returned.
    uintptr_t fresh = reinterpret_cast<uintptr_t>(MakeLayout(0, InputMethodLanguage()));
    // A layout activated meanwhile wins.
    if (!g_current.compare_exchange_strong(v, fresh)) return reinterpret_cast<HKL>(v);
    v = fresh;
  }
  return reinterpret_cast<HKL>(v);
}

}  // namespace

HKL GetKeyboardLayout(DWORD) { return Current(); }

HKL ActivateKeyboardLayout(HKL hkl, UINT) {
  // A null handle would be stored as zero and read as not set.
  if (!hkl) return nullptr;
  const HKL old = Current();
  g_current.store(reinterpret_cast<uintptr_t>(hkl));
  return old;
}

BOOL GetKeyboardLayoutName(LPSTR pwszKLID) {
  if (!pwszKLID) return FALSE;
  const uintptr_t v = reinterpret_cast<uintptr_t>(Current());
  const WORD lang = LOWORD(v), high = HIWORD(v);
  // Undoes MakeLayout: 0xF0010409 has the high word 0xF001, hence variant 1 and the name
  // "00010409".
  const WORD variant = high == lang ? 0 : static_cast<WORD>(high & 0x0FFF);
  std::snprintf(pwszKLID, KL_NAMELENGTH, "%04X%04X", static_cast<unsigned>(variant),
                static_cast<unsigned>(lang));
  return TRUE;
}

HKL LoadKeyboardLayout(LPCSTR pwszKLID, UINT flags) {
  if (!pwszKLID || std::strlen(pwszKLID) != KL_NAMELENGTH - 1) return nullptr;
  // Needed because strtoul alone would also take leading blanks, a sign or "0x".
  for (const char* p = pwszKLID; *p; ++p)
    if (!std::isxdigit(static_cast<unsigned char>(*p))) return nullptr;
  const unsigned long id = std::strtoul(pwszKLID, nullptr, 16);
  const WORD lang = static_cast<WORD>(id & 0xFFFF);
  // A larger variant would lose its top digit to the mask in MakeLayout and come back under
  // another name.
  if (lang == 0 || (id >> 16) > 0x0FFF) return nullptr;
  const HKL hkl = MakeLayout(static_cast<WORD>(id >> 16), lang);
  if (flags & KLF_ACTIVATE) ActivateKeyboardLayout(hkl, flags);
  return hkl;
}
