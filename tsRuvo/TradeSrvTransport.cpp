#include "tsRuvo/TradeSrvTransport.h"

#include <zlib.h>

#include "QOLog/QOLog.h"
#include "QoPack2/QoPack2.h"
#include "tsRuvo/TradeSrvCrypto.h"
#include "tsRuvo/TradeSrvHttpSession.h"
#include "tsRuvo/TradeSrvLogMask.h"
#include "tsRuvo/TradeSrvLogs.h"
#include "tsRuvo/TradeSrvPost.h"
#include "tsRuvo/TradeSrvResources.h"
#include "tsRuvo/TradeSrvSocketRequest.h"
#include "win/TextCase.h"
#include "win/Time.h"

namespace {

// The value of the first header of that name (ignoring case) in a name/value list.
std::string TransportHeaderValue(const std::vector<std::string>& headers, const std::string& name) {
  for (size_t i = 0; i + 1 < headers.size(); i += 2) {
    if (win::EqualNoCase(headers[i], name)) return headers[i + 1];
  }
  return {};
}

// Whether the gzip members of the bytes unpack to at most limit bytes. Counted through a scratch
// piece, nothing kept. A broken stream counts as within: the unpacking refuses it then.
bool UnpacksWithin(const std::string& bytes, size_t limit) {
  z_stream z{};
  // 16 + window bits: gzip framing, as the packing library reads it.
  if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return true;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  unsigned char piece[16384];
  size_t total = 0;
  bool within = true;
  for (;;) {
    z.next_out = piece;
    z.avail_out = sizeof piece;
    const int rc = inflate(&z, Z_NO_FLUSH);
    total += sizeof piece - z.avail_out;
    if (total > limit) {
      within = false;
      break;
    }
    if (rc == Z_STREAM_END) {
      if (z.avail_in == 0 || inflateReset(&z) != Z_OK) break;
      continue;  // another member follows
    }
    if (rc != Z_OK || (z.avail_in == 0 && z.avail_out != 0)) break;
  }
  inflateEnd(&z);
  return within;
}

std::string ReplaceNumber(std::string text, long long value) {
  const size_t at = text.find("%d");
  if (at != std::string::npos) text.replace(at, 2, std::to_string(value));
  return text;
}

}  // namespace

CTradeSrvTransport::CTradeSrvTransport(int encrypt, int socketEncrypt,
                                       const std::string& encryptMethod,
                                       std::vector<std::string> phrases)
    : m_encrypt(encrypt),
      m_socketEncrypt(socketEncrypt),
      m_encryptMethod(encryptMethod.empty() ? "M1" : encryptMethod),
      m_phrases(std::move(phrases)) {}

CTradeSrvTransport::~CTradeSrvTransport() = default;

void CTradeSrvTransport::SetMaxAnswerSize(int bytes) {
  if (bytes > 0) m_maxAnswerSize = bytes;
}

void CTradeSrvTransport::SetProxy(const std::string& proxy, const std::string& bypass,
                                  const std::string& user, const std::string& password) {
  m_proxy = proxy;
  m_proxyBypass = bypass;
  m_proxyUser = user;
  m_proxyPassword = password;
}

std::string CTradeSrvTransport::GetErrorText(int status, int httpStatus, DWORD systemError) {
  switch (status) {
    case kPostHttpStatus:
      return ReplaceNumber(TradeSrvLoadString(4000), httpStatus);
    case kPostSendFailed:
      return ReplaceNumber(TradeSrvLoadString(4001), systemError);
    case kPostBodyFailed:
      return TradeSrvLoadString(4005);
    case kPostUnpackFailed:
      return TradeSrvLoadString(4006);
    case kPostDecryptFailed:
      return TradeSrvLoadString(4007);
    case kPostTooLarge:
      return TradeSrvLoadString(4003);
    default:
      return TradeSrvLoadString(4008);
  }
}

BOOL CTradeSrvTransport::BuildBody(const std::string& params, int encrypt, int socket,
                                   std::vector<std::string>& headers, std::string& body) {
  const int on = socket ? m_socketEncrypt : m_encrypt;
  if (on && encrypt && m_encryptMethod == "M1") {
    return EncryptRequestBody(m_phrases, params + "&Enc=" + m_encryptMethod, headers, body);
  }
  body = params;
  return TRUE;
}

int CTradeSrvTransport::DecodeAnswer(const std::string& bytes,
                                     const std::vector<std::string>& headers,
                                     std::string& answer) {
  const size_t limit = static_cast<size_t>(m_maxAnswerSize);
  if (bytes.size() > limit) return kPostTooLarge;
  std::string plain;
  if (win::LowerAscii(TransportHeaderValue(headers, "Content-Encoding")).find("gzip") !=
      std::string::npos) {
    // The packing library unpacks whole: a bomb is measured, never unpacked.
    if (!UnpacksWithin(bytes, limit)) return kPostTooLarge;
    BYTE* out = nullptr;
    int outLength = 0;
    const int ok = QoPack2A(static_cast<int>(bytes.size()),
                            reinterpret_cast<const BYTE*>(bytes.data()), &out, &outLength);
    if (ok && out && outLength > 0) plain.assign(reinterpret_cast<const char*>(out), outLength);
    QoPack2Free(out);
    if (!ok || outLength <= 0) return kPostUnpackFailed;
  } else {
    plain = bytes;
  }
  // Only the exact method name "M1" means an encrypted answer.
  if (TransportHeaderValue(headers, "X-ZW-EncMethod") == "M1") {
    if (!DecryptAnswerBody(m_phrases, headers, plain, answer)) return kPostDecryptFailed;
  } else {
    answer = std::move(plain);
  }
  return kPostOk;
}

BOOL CTradeSrvTransport::Post(CTradeSrvHttpSession& session, const std::string& url,
                              const std::string& params, std::string& answer, int& status,
                              int encrypt, int timeoutSeconds) {
  status = kPostOk;
  std::vector<std::string> encHeaders;
  std::string body;
  if (!BuildBody(params, encrypt, 0, encHeaders, body)) {
    status = kPostBodyFailed;
    return FALSE;
  }
  if (!encHeaders.empty() && encHeaders.size() % 2 == 0) {
    for (size_t i = 0; i + 1 < encHeaders.size(); i += 2) session.SetHeader(encHeaders[i], encHeaders[i + 1]);
  }
  session.SetHeader("Content-Type", "application/x-www-form-urlencoded");
  session.SetHeader("Content-Length", std::to_string(body.size()));
  const int httpStatus = session.SendPost(url, body.data(), static_cast<int>(body.size()), nullptr,
                                          nullptr, timeoutSeconds * 1000);
  if (httpStatus == 0) {
    status = kPostSendFailed;
    return FALSE;
  }
  if (httpStatus != 200) {
    status = kPostHttpStatus;
    return FALSE;
  }
  const int decoded = DecodeAnswer(session.GetAnswer(), session.GetAnswerHeaders(), answer);
  if (decoded != kPostOk) {
    status = decoded;
    answer.clear();
    return FALSE;
  }
  return TRUE;
}

BOOL CTradeSrvTransport::Send(CTradeSrvPost& post) {
  CTradeSrvHttpSession session;
  if (!session.Open(m_proxy, m_proxyBypass)) return FALSE;
  if (m_acceptGzip) session.SetHeader("Accept-Encoding", "gzip");
  session.SetMaxAnswerSize(static_cast<DWORD>(m_maxAnswerSize));
  const DWORD start = GetTickCount();
  int status = kPostOk;
  const BOOL ok = Post(session, post.m_url, post.m_params, post.m_answer, status, post.m_encrypt,
                       post.m_timeout);
  post.m_duration = static_cast<int>(GetTickCount() - start);
  if (!ok) {
    post.m_errorCode = kTransportError;
    post.m_errorText = GetErrorText(status, session.GetHttpStatus(), session.GetLastErrorCode());
  }
  TradeSrvGeneralLog().Write(QOLOG_INFO, "TimeCost: %d ms, URL: %s?%s", post.m_duration,
                             post.m_url.c_str(),
                             FormatParamsForLog(post.m_params, post.m_url).c_str());
  return ok;
}

BOOL CTradeSrvTransport::BuildSocketBody(CTradeSrvSocketRequest& request, int encrypt,
                                         CTradeSrvPost& scratch) {
  std::vector<std::string> headers;
  std::string body;
  if (!BuildBody(request.m_params, encrypt, 1, headers, body)) {
    scratch.m_errorCode = kTransportError;
    scratch.m_errorText = GetErrorText(kPostBodyFailed, 0, 0);
    return FALSE;
  }
  headers.push_back("Accept-Encoding");
  headers.push_back("gzip");
  request.m_headers = std::move(headers);
  request.m_bodyLength = static_cast<int>(body.size());
  request.m_body = std::move(body);
  return TRUE;
}

BOOL CTradeSrvTransport::DecodeSocketAnswer(CTradeSrvPost& post,
                                            const std::vector<std::string>& answerHeaders) {
  const int decoded = DecodeAnswer(post.m_answerBytes, answerHeaders, post.m_answer);
  if (decoded == kPostOk) return TRUE;
  post.m_answer.clear();
  post.m_errorCode = kTransportError;
  post.m_errorText = GetErrorText(decoded, 0, 0);
  return FALSE;
}
