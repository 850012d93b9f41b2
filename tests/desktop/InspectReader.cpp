// The window view's answer read straight into the windows: a list of objects of known scalar
// fields, areas as lists of four numbers and the texts of a shown window as a list of strings.
// The runner asks for it ten times a second while a step waits; a general JSON tree of it cost
// more than the rest of the runner. Values convert as the general reader's do (a number reads as
// true or as its text, null as nothing), so the same answer reads the same either way.

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/ClientRun.h"

namespace {

// One scalar as it stood in the answer; text points into the answer or into a scratch string.
struct CInspectScalar {
  enum Kind { kNull, kBool, kNegative, kUnsigned, kReal, kString, kList, kObject } kind = kNull;
  bool flag = false;
  int64_t negative = 0;
  uint64_t number = 0;
  double real = 0;
  std::string_view text;  // a string's decoded text, a number's own text
};

class CInspectReader {
 public:
  CInspectReader(const std::string& json, std::vector<CInspectWindow>* windows,
                 std::vector<CShownWindow>* shown)
      : m_begin(json.data()),
        m_at(json.data()),
        m_end(json.data() + json.size()),
        m_windows(windows),
        m_shown(shown) {}

  // false with m_syntax (the answer is no list) or m_kind (a field of another kind) set.
  bool Read();

  std::string m_syntax;
  std::string m_kind;

 private:
  void Space() {
    while (m_at < m_end && (*m_at == ' ' || *m_at == '\t' || *m_at == '\n' || *m_at == '\r'))
      ++m_at;
  }
  bool Fail(const char* what) {
    if (m_syntax.empty())
      m_syntax = std::string(what) + " at character " + std::to_string(m_at - m_begin);
    return false;
  }
  bool Literal(const char* word) {
    const size_t n = std::strlen(word);
    if (size_t(m_end - m_at) < n || std::memcmp(m_at, word, n) != 0) return false;
    m_at += n;
    return true;
  }
  bool String(std::string* out, std::string_view* view);
  bool Number(CInspectScalar* v);
  bool Scalar(CInspectScalar* v, std::string* scratch);
  bool Skip(int depth);
  bool Window();
  bool Area(CArea* area, std::string* kind);
  bool Texts(std::vector<std::string>* texts, std::string* kind);

  const char* m_begin;
  const char* m_at;
  const char* m_end;
  std::vector<CInspectWindow>* m_windows;
  std::vector<CShownWindow>* m_shown;
  std::string m_key;  // a key's text where it holds an escape
  std::string m_scratch;
};

void AppendUtf8(std::string* out, uint32_t c) {
  if (c < 0x80) {
    out->push_back(char(c));
  } else if (c < 0x800) {
    out->push_back(char(0xC0 | (c >> 6)));
    out->push_back(char(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out->push_back(char(0xE0 | (c >> 12)));
    out->push_back(char(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(char(0x80 | (c & 0x3F)));
  } else {
    out->push_back(char(0xF0 | (c >> 18)));
    out->push_back(char(0x80 | ((c >> 12) & 0x3F)));
    out->push_back(char(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(char(0x80 | (c & 0x3F)));
  }
}

// A string at m_at (its opening quote). Without an escape it is only viewed in the answer;
// with one it is decoded into out and viewed there.
bool CInspectReader::String(std::string* out, std::string_view* view) {
  const char* start = ++m_at;
  while (m_at < m_end && *m_at != '"' && *m_at != '\\') ++m_at;
  if (m_at >= m_end) return Fail("a string without its end");
  if (*m_at == '"') {
    *view = std::string_view(start, size_t(m_at - start));
    ++m_at;
    return true;
  }
  out->assign(start, size_t(m_at - start));
  auto hex4 = [this](uint32_t* c) {
    if (m_end - m_at < 4) return false;
    *c = 0;
    for (int i = 0; i < 4; ++i) {
      const char h = *m_at++;
      const int d = h >= '0' && h <= '9'   ? h - '0'
                    : h >= 'a' && h <= 'f' ? h - 'a' + 10
                    : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                           : -1;
      if (d < 0) return false;
      *c = *c << 4 | uint32_t(d);
    }
    return true;
  };
  while (m_at < m_end && *m_at != '"') {
    if (*m_at != '\\') {
      out->push_back(*m_at++);
      continue;
    }
    if (++m_at >= m_end) break;
    const char e = *m_at++;
    // The one-letter escapes and what they stand for.
    static constexpr char kEscapes[][2] = {{'"', '"'},  {'\\', '\\'}, {'/', '/'},  {'b', '\b'},
                                           {'f', '\f'}, {'n', '\n'},   {'r', '\r'}, {'t', '\t'}};
    bool plain = false;
    for (const auto& [letter, meaning] : kEscapes) {
      if (e != letter) continue;
      out->push_back(meaning);
      plain = true;
      break;
    }
    if (plain) continue;
    if (e != 'u') {
      --m_at;
      return Fail("a bad escape");
    }
    uint32_t c = 0;
    if (!hex4(&c)) return Fail("a bad \\u escape");
    if (c >= 0xD800 && c <= 0xDBFF) {
      uint32_t low = 0;
      if (m_end - m_at < 6 || m_at[0] != '\\' || m_at[1] != 'u')
        return Fail("a first half of a surrogate pair without its second");
      m_at += 2;
      // Any second escape is taken as the second half, as the general reader takes it.
      if (!hex4(&low)) return Fail("a bad \\u escape");
      c = 0x10000 + ((c & 0x3FF) << 10) + (low & 0x3FF);
    }
    AppendUtf8(out, c);
  }
  if (m_at >= m_end) return Fail("a string without its end");
  ++m_at;
  *view = *out;
  return true;
}

bool CInspectReader::Number(CInspectScalar* v) {
  const char* start = m_at;
  const bool minus = *m_at == '-';
  if (minus) ++m_at;
  const char* digits = m_at;
  uint64_t n = 0;
  bool overflow = false;
  while (m_at < m_end && *m_at >= '0' && *m_at <= '9') {
    const unsigned d = unsigned(*m_at++ - '0');
    if (n > (UINT64_MAX - d) / 10) overflow = true;
    n = n * 10 + d;
  }
  if (m_at == digits) return Fail("a bad number");
  bool real = overflow;
  if (m_at < m_end && *m_at == '.') {
    const char* fraction = ++m_at;
    while (m_at < m_end && *m_at >= '0' && *m_at <= '9') ++m_at;
    if (m_at == fraction) return Fail("a bad number");
    real = true;
  }
  if (m_at < m_end && (*m_at == 'e' || *m_at == 'E')) {
    ++m_at;
    if (m_at < m_end && (*m_at == '+' || *m_at == '-')) ++m_at;
    const char* exponent = m_at;
    while (m_at < m_end && *m_at >= '0' && *m_at <= '9') ++m_at;
    if (m_at == exponent) return Fail("a bad number");
    real = true;
  }
  v->text = std::string_view(start, size_t(m_at - start));
  if (!real && !minus) {
    v->kind = CInspectScalar::kUnsigned;
    v->number = n;
  } else if (!real && n <= uint64_t(INT64_MAX) + 1) {
    v->kind = n ? CInspectScalar::kNegative : CInspectScalar::kUnsigned;
    v->negative = n ? int64_t(0 - n) : 0;
    v->number = 0;
  } else {
    v->kind = CInspectScalar::kReal;
    v->real = std::strtod(std::string(v->text).c_str(), nullptr);
  }
  return true;
}

// A value of any kind; a list or an object is skipped and only its kind kept.
bool CInspectReader::Scalar(CInspectScalar* v, std::string* scratch) {
  Space();
  if (m_at >= m_end) return Fail("a missing value");
  *v = CInspectScalar();
  switch (*m_at) {
    case '"':
      v->kind = CInspectScalar::kString;
      return String(scratch, &v->text);
    case 't':
      v->kind = CInspectScalar::kBool;
      v->flag = true;
      return Literal("true") || Fail("a bad word");
    case 'f':
      v->kind = CInspectScalar::kBool;
      return Literal("false") || Fail("a bad word");
    case 'n':
      return Literal("null") || Fail("a bad word");
    case '[':
      v->kind = CInspectScalar::kList;
      return Skip(0);
    case '{':
      v->kind = CInspectScalar::kObject;
      return Skip(0);
    default:
      if (*m_at == '-' || (*m_at >= '0' && *m_at <= '9')) return Number(v);
      return Fail("a bad value");
  }
}

// Skips the list or object at m_at.
bool CInspectReader::Skip(int depth) {
  if (depth > 1000) return Fail("lists nested too deep");
  const bool object = *m_at == '{';
  const char close = object ? '}' : ']';
  ++m_at;
  Space();
  if (m_at < m_end && *m_at == close) {
    ++m_at;
    return true;
  }
  for (;;) {
    Space();
    if (object) {
      std::string_view key;
      if (m_at >= m_end || *m_at != '"') return Fail("a missing key");
      if (!String(&m_key, &key)) return false;
      Space();
      if (m_at >= m_end || *m_at != ':') return Fail("a missing colon");
      ++m_at;
    }
    Space();
    if (m_at < m_end && (*m_at == '[' || *m_at == '{')) {
      if (!Skip(depth + 1)) return false;
    } else {
      CInspectScalar ignored;
      if (!Scalar(&ignored, &m_scratch)) return false;
    }
    Space();
    if (m_at < m_end && *m_at == ',') {
      ++m_at;
      Space();  // a comma before the end is let pass
      if (m_at >= m_end || *m_at != close) continue;
    }
    if (m_at < m_end && *m_at == close) {
      ++m_at;
      return true;
    }
    return Fail(object ? "a missing comma or closing brace" : "a missing comma or closing bracket");
  }
}

// The conversions of the general reader; false where it throws.
bool AsBool(const CInspectScalar& v, bool* out) {
  switch (v.kind) {
    case CInspectScalar::kNull:
      *out = false;
      return true;
    case CInspectScalar::kBool:
      *out = v.flag;
      return true;
    case CInspectScalar::kNegative:
      *out = v.negative != 0;
      return true;
    case CInspectScalar::kUnsigned:
      *out = v.number != 0;
      return true;
    case CInspectScalar::kReal:
      *out = v.real != 0.0;
      return true;
    default:
      return false;
  }
}

bool AsUnsigned(const CInspectScalar& v, uint64_t* out) {
  switch (v.kind) {
    case CInspectScalar::kNull:
      *out = 0;
      return true;
    case CInspectScalar::kBool:
      *out = v.flag;
      return true;
    case CInspectScalar::kUnsigned:
      *out = v.number;
      return true;
    case CInspectScalar::kReal:
      if (!(v.real >= 0.0 && v.real <= 18446744073709551615.0)) return false;
      *out = uint64_t(v.real);
      return true;
    default:
      return false;
  }
}

bool AsInt(const CInspectScalar& v, int* out) {
  switch (v.kind) {
    case CInspectScalar::kNull:
      *out = 0;
      return true;
    case CInspectScalar::kBool:
      *out = v.flag;
      return true;
    case CInspectScalar::kNegative:
      if (v.negative < INT32_MIN) return false;
      *out = int(v.negative);
      return true;
    case CInspectScalar::kUnsigned:
      if (v.number > uint64_t(INT32_MAX)) return false;
      *out = int(v.number);
      return true;
    case CInspectScalar::kReal:
      if (!(v.real >= double(INT32_MIN) && v.real <= double(INT32_MAX))) return false;
      *out = int(v.real);
      return true;
    default:
      return false;
  }
}

bool AsString(const CInspectScalar& v, std::string* out) {
  switch (v.kind) {
    case CInspectScalar::kNull:
      out->clear();
      return true;
    case CInspectScalar::kBool:
      *out = v.flag ? "true" : "false";
      return true;
    case CInspectScalar::kNegative:
      *out = std::to_string(v.negative);
      return true;
    case CInspectScalar::kUnsigned:
      *out = std::to_string(v.number);
      return true;
    case CInspectScalar::kString:
      out->assign(v.text.data(), v.text.size());
      return true;
    case CInspectScalar::kReal: {
      char text[32];
      std::snprintf(text, sizeof(text), "%.17g", v.real);
      *out = text;
      return true;
    }
    default:
      return false;
  }
}

void KindError(std::string* kind, const char* field) {
  if (kind->empty()) *kind = std::string("\"") + field + "\" is of another kind";
}

// An area: four numbers; anything else leaves it empty, as a list of four other values is an
// error.
bool CInspectReader::Area(CArea* area, std::string* kind) {
  Space();
  *area = CArea();
  if (m_at >= m_end || *m_at != '[') {
    CInspectScalar ignored;
    return Scalar(&ignored, &m_scratch);
  }
  ++m_at;
  int values[4] = {};
  int count = 0;
  bool bad = false;
  Space();
  if (m_at < m_end && *m_at == ']') {
    ++m_at;
    return true;
  }
  for (;;) {
    CInspectScalar v;
    if (!Scalar(&v, &m_scratch)) return false;
    if (count < 4 && !AsInt(v, &values[count])) bad = true;
    ++count;
    Space();
    if (m_at < m_end && *m_at == ',') {
      ++m_at;
      Space();  // a comma before the end is let pass
      if (m_at >= m_end || *m_at != ']') continue;
    }
    if (m_at < m_end && *m_at == ']') {
      ++m_at;
      break;
    }
    return Fail("a missing comma or closing bracket");
  }
  if (count != 4) return true;
  if (bad) return KindError(kind, "an area's number"), true;
  *area = CArea{values[0], values[1], values[2], values[3]};
  return true;
}

// The texts of a shown window: a list of values read as text (null or no list: none).
bool CInspectReader::Texts(std::vector<std::string>* texts, std::string* kind) {
  Space();
  texts->clear();
  if (m_at >= m_end || *m_at != '[') {
    CInspectScalar v;
    if (!Scalar(&v, &m_scratch)) return false;
    if (v.kind == CInspectScalar::kObject) KindError(kind, "texts");
    return true;
  }
  ++m_at;
  Space();
  if (m_at < m_end && *m_at == ']') {
    ++m_at;
    return true;
  }
  for (;;) {
    CInspectScalar v;
    if (!Scalar(&v, &m_scratch)) return false;
    texts->emplace_back();
    if (!AsString(v, &texts->back())) KindError(kind, "texts");
    Space();
    if (m_at < m_end && *m_at == ',') {
      ++m_at;
      Space();  // a comma before the end is let pass
      if (m_at >= m_end || *m_at != ']') continue;
    }
    if (m_at < m_end && *m_at == ']') {
      ++m_at;
      return true;
    }
    return Fail("a missing comma or closing bracket");
  }
}

// One entry of the list: a window or a shown window. A field of another kind counts only where
// the entry's kind reads it (a window's texts are never read).
bool CInspectReader::Window() {
  CInspectWindow w;
  CShownWindow s;
  bool isShown = false;
  std::string windowKind, shownKind, bothKind;
  Space();
  if (m_at < m_end && *m_at == 'n') {
    if (!Literal("null")) return Fail("a bad word");
    m_windows->push_back(std::move(w));
    return true;
  }
  if (m_at >= m_end || *m_at != '{') {
    CInspectScalar ignored;
    if (!Scalar(&ignored, &m_scratch)) return false;
    if (m_kind.empty()) m_kind = "an entry of the list is no object";
    return true;
  }
  ++m_at;
  Space();
  if (m_at < m_end && *m_at == '}') {
    ++m_at;
    m_windows->push_back(std::move(w));
    return true;
  }
  for (;;) {
    Space();
    std::string_view key;
    if (m_at >= m_end || *m_at != '"') return Fail("a missing key");
    if (!String(&m_key, &key)) return false;
    Space();
    if (m_at >= m_end || *m_at != ':') return Fail("a missing colon");
    ++m_at;
    Space();
    if (key == "rect" || key == "client") {
      if (!Area(key == "rect" ? &w.rect : &w.client, &windowKind)) return false;
    } else if (key == "texts") {
      if (!Texts(&s.texts, &shownKind)) return false;
    } else {
      CInspectScalar v;
      if (!Scalar(&v, &m_scratch)) return false;
      auto flag = [&](bool* out, const char* name, std::string* kind) {
        if (!AsBool(v, out)) KindError(kind, name);
      };
      auto number = [&](uint64_t* out, const char* name) {
        if (!AsUnsigned(v, out)) KindError(&windowKind, name);
      };
      auto text = [&](std::string* out, const char* name, std::string* kind) {
        if (!AsString(v, out)) KindError(kind, name);
      };
      if (key == "shown") {
        flag(&isShown, "shown", &bothKind);
      } else if (key == "class") {
        if (!AsString(v, &w.windowClass)) {
          KindError(&windowKind, "class");
          KindError(&shownKind, "class");
        }
      } else if (key == "type") {
        text(&w.type, "type", &windowKind);
      } else if (key == "text") {
        w.hasText = true;
        text(&w.text, "text", &windowKind);
      } else if (key == "handle") {
        number(&w.handle, "handle");
      } else if (key == "parent") {
        number(&w.parent, "parent");
      } else if (key == "owner") {
        number(&w.owner, "owner");
      } else if (key == "xid") {
        uint64_t xid = 0;
        number(&xid, "xid");
        w.xid = static_cast<unsigned long>(xid);
      } else if (key == "id") {
        // A control id is a 32-bit number: the static text's -1 comes as 4294967295.
        uint64_t id = 0;
        number(&id, "id");
        w.id = static_cast<int>(static_cast<uint32_t>(id));
      } else if (key == "visible") {
        flag(&w.visible, "visible", &windowKind);
      } else if (key == "enabled") {
        flag(&w.enabled, "enabled", &windowKind);
      } else if (key == "inputEnabled") {
        flag(&w.inputEnabled, "inputEnabled", &windowKind);
      } else if (key == "focused") {
        flag(&w.focused, "focused", &windowKind);
      } else if (key == "noActivate") {
        flag(&w.noActivate, "noActivate", &windowKind);
      }
    }
    Space();
    if (m_at < m_end && *m_at == ',') {
      ++m_at;
      Space();  // a comma before the end is let pass
      if (m_at >= m_end || *m_at != '}') continue;
    }
    if (m_at < m_end && *m_at == '}') {
      ++m_at;
      break;
    }
    return Fail("a missing comma or closing brace");
  }
  const std::string& kind = !bothKind.empty() ? bothKind : isShown ? shownKind : windowKind;
  if (!kind.empty() && m_kind.empty()) m_kind = kind;
  if (!isShown) {
    m_windows->push_back(std::move(w));
  } else if (m_shown) {
    s.windowClass = std::move(w.windowClass);
    m_shown->push_back(std::move(s));
  }
  return true;
}

bool CInspectReader::Read() {
  Space();
  if (m_at >= m_end || *m_at != '[') return Fail("a value that is no list");
  ++m_at;
  Space();
  if (m_at < m_end && *m_at == ']') {
    ++m_at;
  } else {
    for (;;) {
      if (!Window()) return false;
      Space();
      if (m_at < m_end && *m_at == ',') {
        ++m_at;
        Space();  // a comma before the end is let pass
        if (m_at >= m_end || *m_at != ']') continue;
      }
      if (m_at < m_end && *m_at == ']') {
        ++m_at;
        break;
      }
      return Fail("a missing comma or closing bracket");
    }
  }
  return m_kind.empty();
}

}  // namespace

bool ParseInspect(const std::string& json, std::vector<CInspectWindow>* windows, std::string* error,
                  std::vector<CShownWindow>* shown) {
  std::vector<CInspectWindow> read;
  std::vector<CShownWindow> readShown;
  read.reserve(windows->capacity());
  CInspectReader reader(json, &read, &readShown);
  if (reader.Read()) {
    *windows = std::move(read);
    if (shown) *shown = std::move(readShown);
    return true;
  }
  if (!reader.m_syntax.empty()) {
    *error = "the window view's answer is no JSON list: " + reader.m_syntax;
    return false;
  }
  windows->clear();
  if (shown) shown->clear();
  *error = "the window view's answer holds a field of another kind: " + reader.m_kind;
  return false;
}
