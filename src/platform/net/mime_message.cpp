#include "platform/net/mime_message.h"

#include <atomic>
#include <ctime>
#include <random>

namespace zx::net {

namespace {

constexpr char kCrlf[] = "\r\n";

bool isAscii(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80 || (c < 0x20 && c != '\t'))
            return false;
    return true;
}

// A header value never breaks the header block it sits in.
std::string oneLine(const std::string& s) {
    std::string r;
    r.reserve(s.size());
    for (char c : s)
        r += (c == '\r' || c == '\n') ? ' ' : c;
    return r;
}

std::string encodedWord(const std::string& utf8) {
    std::string s = oneLine(utf8);
    if (isAscii(s))
        return s;
    return "=?UTF-8?B?" + base64(s) + "?=";
}

// A display name in quotes, or an encoded word (which may not be quoted).
std::string mailbox(const std::string& name, const std::string& address) {
    std::string a = oneLine(address);
    if (name.empty())
        return "<" + a + ">";
    std::string n = oneLine(name);
    if (!isAscii(n))
        return encodedWord(n) + " <" + a + ">";
    std::string quoted;
    for (char c : n) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return "\"" + quoted + "\" <" + a + ">";
}

std::string fileNameParameters(const std::string& name) {
    std::string n = oneLine(name);
    if (isAscii(n)) {
        std::string quoted;
        for (char c : n)
            if (c != '"' && c != '\\')
                quoted += c;
        return "name=\"" + quoted + "\"";
    }
    // RFC 2231: percent-encoded UTF-8.
    static const char hex[] = "0123456789ABCDEF";
    std::string enc;
    for (unsigned char c : n) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '.' || c == '-' || c == '_')
            enc += static_cast<char>(c);
        else {
            enc += '%';
            enc += hex[c >> 4];
            enc += hex[c & 15];
        }
    }
    return "name*=UTF-8''" + enc;
}

std::string wrapped(const std::string& encoded) {
    std::string r;
    for (size_t i = 0; i < encoded.size(); i += 76)
        r += encoded.substr(i, 76) + kCrlf;
    return r;
}

std::string nowRfc5322() {
    static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    long offset = local.tm_gmtoff / 60;
    char sign = offset < 0 ? '-' : '+';
    if (offset < 0)
        offset = -offset;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld",
                  days[local.tm_wday], local.tm_mday, months[local.tm_mon], local.tm_year + 1900,
                  local.tm_hour, local.tm_min, local.tm_sec, sign, offset / 60, offset % 60);
    return buf;
}

std::string uniqueToken() {
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%08x%08x.%u", rd(), rd(), counter.fetch_add(1));
    return buf;
}

std::string domainOf(const std::string& address) {
    auto at = address.rfind('@');
    return at == std::string::npos ? std::string("localhost") : address.substr(at + 1);
}

}  // namespace

std::string base64(const std::string& bytes) {
    static const char table[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                     (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                     static_cast<unsigned char>(bytes[i + 2]);
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += table[(v >> 6) & 63];
        out += table[v & 63];
    }
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? table[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string buildMime(const MimeMessage& m) {
    const std::string boundary = "=_zx_" + uniqueToken();
    std::string out;
    auto header = [&](const std::string& name, const std::string& value) {
        out += name + ": " + value + kCrlf;
    };
    header("Date", m.date.empty() ? nowRfc5322() : oneLine(m.date));
    if (!m.fromAddress.empty())
        header("From", mailbox(m.fromName, m.fromAddress));
    if (!m.to.empty()) {
        std::string to;
        for (const std::string& a : m.to)
            to += (to.empty() ? "" : ", ") + mailbox({}, a);
        header("To", to);
    }
    header("Subject", encodedWord(m.subject));
    header("Message-ID", "<" + uniqueToken() + "@" + oneLine(domainOf(m.fromAddress)) + ">");
    header("X-Priority", "3");
    for (const std::string& h : m.extraHeaders)
        out += oneLine(h) + kCrlf;
    header("MIME-Version", "1.0");
    header("Content-Type", "multipart/related; boundary=\"" + boundary + "\"");
    out += kCrlf;
    out += "This is a multi-part message in MIME format.";
    out += kCrlf;

    out += "--" + boundary + kCrlf;
    header("Content-Type",
           std::string(m.html ? "text/html" : "text/plain") + "; charset=\"ISO-8859-1\"");
    header("Content-Transfer-Encoding", "base64");
    out += kCrlf;
    out += wrapped(base64(m.text));

    for (const MimeAttachment& a : m.attachments) {
        out += "--" + boundary + kCrlf;
        std::string type = a.contentType.empty() ? "application/octet-stream" : a.contentType;
        header("Content-Type", oneLine(type) + "; " + fileNameParameters(a.fileName));
        header("Content-Transfer-Encoding", "base64");
        std::string disposition = a.contentId.empty() ? "attachment" : "inline";
        std::string params = fileNameParameters(a.fileName);
        header("Content-Disposition", disposition + "; file" + params);
        if (!a.contentId.empty())
            header("Content-ID", "<" + oneLine(a.contentId) + ">");
        out += kCrlf;
        out += wrapped(base64(a.data));
    }
    out += "--" + boundary + "--" + kCrlf;
    return out;
}

}  // namespace zx::net
