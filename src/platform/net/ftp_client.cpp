/*
 * Runs an FTP session on one libcurl handle per client. connect() creates the handle, sets the
 * options that last and logs in; each later request calls reset() first, then sets its own
 * options, then performs, so nothing carries over from the request before. The current folder is
 * kept on this side as text and built into every URL. Requests made without a handle connect
 * first, and libcurl's error codes become FtpError through failureOf() and kindOf().
 */
#include "platform/net/ftp_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <sstream>

namespace zx::net {
namespace ftp_cliente {

// call_once makes threads that arrive together wait until the one initialisation is done.
void initialiseCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Collects a listing in the std::string behind `user`. libcurl takes any return value other than
// the bytes offered as a write error and ends the transfer.
size_t appendText(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// Claims every byte as handled, so the request goes on; libcurl's default would write them to
// standard output.
size_t discardBody(char*, size_t size, size_t count, void*) {
    return size * count;
}

// fwrite counts items, so the result is scaled back to bytes. A short write, as on a full disk,
// returns less than was offered and libcurl stops with a write error.
size_t writeFile(char* data, size_t size, size_t count, void* user) {
    return std::fwrite(data, size, count, static_cast<std::FILE*>(user)) * size;
}

// A timeout counts as CannotConnect here, because the code alone does not tell a silent server
// from a stalled transfer; download() makes that distinction from the bytes received.
FtpError::Failure failureOf(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_FTP_WEIRD_SERVER_REPLY:
        case CURLE_FTP_WEIRD_PASV_REPLY:
        case CURLE_FTP_WEIRD_227_FORMAT:
        case CURLE_FTP_CANT_GET_HOST:
        case CURLE_FTP_ACCEPT_FAILED:
        case CURLE_FTP_ACCEPT_TIMEOUT:
        case CURLE_OPERATION_TIMEDOUT:
            return FtpError::Failure::CannotConnect;
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE:
        case CURLE_GOT_NOTHING:
            return FtpError::Failure::ConnectionReset;
        case CURLE_REMOTE_ACCESS_DENIED:
            return FtpError::Failure::FolderMissing;
        case CURLE_LOGIN_DENIED:
            return FtpError::Failure::LoginRefused;
        case CURLE_USE_SSL_FAILED:
            return FtpError::Failure::TlsRefused;
        default:
            return FtpError::Failure::Other;
    }
}

// Builds on failureOf() so that the two classifications of one code agree, then looks at the code
// again where the kind is finer: a rejected server certificate is Failure::Other but
// Kind::ServerCertificate.
NetError::Kind kindOf(CURLcode code) {
    switch (failureOf(code)) {
        case FtpError::Failure::CannotConnect:
            return code == CURLE_OPERATION_TIMEDOUT ? NetError::Kind::Timeout
                                                    : NetError::Kind::Connection;
        case FtpError::Failure::ConnectionReset:
            return NetError::Kind::Connection;
        case FtpError::Failure::LoginRefused:
            return NetError::Kind::Login;
        case FtpError::Failure::TlsRefused:
            return NetError::Kind::Tls;
        case FtpError::Failure::FolderMissing:
        case FtpError::Failure::Other:
            break;
    }
    if (code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CACERT_BADFILE ||
        code == CURLE_SSL_ISSUER_ERROR)
        return NetError::Kind::ServerCertificate;
    if (code == CURLE_SSL_CONNECT_ERROR || code == CURLE_USE_SSL_FAILED)
        return NetError::Kind::Tls;
    return NetError::Kind::Other;
}

// An IPv6 literal needs brackets, or its colons would be read as the start of the port: "::1"
// becomes "[::1]".
std::string hostPart(const std::string& host) {
    return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

// Percent-encodes one path segment, "/" included, so a name cannot add a folder level or start a
// query: "a b#1" becomes "a%20b%231". The result is allocated by libcurl and must go back through
// curl_free, which accepts null.
std::string escape(CURL* c, const std::string& text) {
    char* e = curl_easy_escape(c, text.c_str(), static_cast<int>(text.size()));
    std::string r = e ? e : "";
    curl_free(e);
    return r;
}

// The folder as a URL path ending in "/" (empty for the login folder). A leading "/" becomes
// "%2F", which libcurl sends as the start of its one CWD, so "/a/b" is taken from the server's
// root and not from the login folder.
std::string folderPath(CURL* c, const std::string& folder) {
    const bool absolute = !folder.empty() && folder.front() == '/';
    std::string r = absolute ? "%2F" : "";
    bool first = true;
    size_t i = 0;
    // Empty segments are skipped, so doubled and trailing slashes vanish: "/a//b/" gives "%2F",
    // then "a", then "/b", and with the closing slash "%2Fa/b/".
    while (i < folder.size()) {
        size_t j = folder.find('/', i);
        if (j == std::string::npos)
            j = folder.size();
        if (j > i) {
            if (!first)
                r += "/";
            r += escape(c, folder.substr(i, j - i));
            first = false;
        }
        i = j + 1;
    }
    // The root "/" has no segments and comes out as "%2F/"; only an empty folder stays empty.
    return r.empty() ? r : r + "/";
}

// A relative folder joined to the current one; an absolute one replaces it.
std::string joinFolder(const std::string& current, const std::string& folder) {
    if (folder.empty())
        return current;
    if (folder.front() == '/' || current.empty())
        return folder;
    // Plain text joining: "a" and "b" give "a/b", and a current folder of "/" gives "/b" without a
    // doubled slash.
    return current.back() == '/' ? current + folder : current + "/" + folder;
}

}  // namespace ftp_cliente

// The handle with everything it points to. libcurl keeps the addresses of `error` and of this
// object, so an Impl must stay where it was allocated; moving the unique_ptr that owns it is fine.
struct FtpClient::Impl {
    CURL* curl = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    std::string base;
    const Progress* progress = nullptr;
    // Points at the client's own flag, which outlives the Impl; the client cannot be copied.
    std::atomic<bool>* abort = nullptr;
    int64_t received = 0;

    // The body runs before the members are destroyed, so the error buffer still exists while the
    // handle is being closed.
    ~Impl() {
        if (curl)
            curl_easy_cleanup(curl);  // QUIT on a live connection
    }

    // Prefers the error buffer, which is specific to this request, and falls back on libcurl's
    // general text for the code when the buffer is empty.
    [[noreturn]] void fail(CURLcode code) {
        std::string detail = error[0] ? error : curl_easy_strerror(code);
        throw FtpError(ftp_cliente::failureOf(code), ftp_cliente::kindOf(code), detail);
    }

    // One request on the kept connection, with the options of the previous one cleared.
    void reset(const std::string& address) {
        // Emptied by hand so that fail() cannot report the text of an earlier request.
        error[0] = '\0';
        received = 0;
        progress = nullptr;
        // libcurl copies the string, so a temporary address is enough.
        curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
        // These are the defaults for a request; a caller that needs something else sets it after
        // reset(), since an option set before would be undone here.
        curl_easy_setopt(curl, CURLOPT_NOBODY, 0L);
        curl_easy_setopt(curl, CURLOPT_DIRLISTONLY, 0L);
        curl_easy_setopt(curl, CURLOPT_FILETIME, 0L);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, ftp_cliente::discardBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, nullptr);
    }

    std::string url(const std::string& folder, const std::string& name = {}) const {
        return base + ftp_cliente::folderPath(curl, folder) +
               (name.empty() ? "" : ftp_cliente::escape(curl, name));
    }

    void perform() {
        const CURLcode code = curl_easy_perform(curl);
        if (code != CURLE_OK)
            fail(code);
    }

    // libcurl calls this only while CURLOPT_NOPROGRESS is 0, which download() sets. Any non-zero
    // result ends the transfer with CURLE_ABORTED_BY_CALLBACK, which failureOf() reports as Other.
    static int onProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t,
                          curl_off_t) {
        auto* self = static_cast<Impl*>(user);
        // Stored before the checks, because download() reads it to see whether a timed-out
        // transfer had begun.
        self->received = dlnow;
        if (self->abort && *self->abort)
            return 1;
        // The caller may have passed an empty function, and calling that would throw.
        if (self->progress && *self->progress && !(*self->progress)(dlnow, dltotal))
            return 1;
        return 0;
    }
};

FtpClient::FtpClient(FtpAccount account) : account_(std::move(account)) {}

// Defined here, where Impl is complete: the unique_ptr needs the full type to delete it.
FtpClient::~FtpClient() = default;

// Works on a local Impl and hands it to the client only after the login succeeded. When anything
// throws, the local handle is freed and the client stays disconnected, its old connection already
// closed.
void FtpClient::connect() {
    ftp_cliente::initialiseCurl();
    disconnect();
    auto impl = std::make_unique<Impl>();
    impl->curl = curl_easy_init();
    if (!impl->curl)
        throw FtpError(FtpError::Failure::Other, NetError::Kind::Other, "libcurl could not start");
    CURL* c = impl->curl;
    const FtpAccount& a = account_;
    impl->base = "ftp://" + ftp_cliente::hostPart(a.host) + ":" + std::to_string(a.port) + "/";
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, impl->error);
    curl_easy_setopt(c, CURLOPT_IPRESOLVE, static_cast<long>(CURL_IPRESOLVE_V4));
    // Straight to the server: no proxy taken from the environment.
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS,
                     a.connectTimeoutMs > 0 ? a.connectTimeoutMs : 30000L);
    // libcurl takes whole seconds here, so the time is rounded up: 1500 ms gives 2, 60000 ms gives
    // 60. The minimum is 1, because 0 would switch the low-speed check off. No limit is set on the
    // total time, so a long download may go on while at least one byte a second arrives.
    const long stallSeconds = std::max(1L, (a.stallTimeoutMs + 999) / 1000);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, stallSeconds);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, stallSeconds);
    // folderPath() depends on this mode: the whole path goes in a single CWD.
    curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L);
    // TLS always, or (on a server accepted in the clear) when offered; offered but failing (an
    // untrusted certificate) fails the connection, before the login goes out. "Try" logs in
    // over a connection whose AUTH TLS was stripped: never the default.
    curl_easy_setopt(c, CURLOPT_USE_SSL,
                     static_cast<long>(a.tlsRequired ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    curl_easy_setopt(c, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
    // This sets the lowest version accepted, not the only one.
    curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!a.caFile.empty())
        curl_easy_setopt(c, CURLOPT_CAINFO, a.caFile.c_str());
    curl_easy_setopt(c, CURLOPT_USERNAME, a.user.empty() ? "anonymous" : a.user.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, a.password.c_str());
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Impl::onProgress);
    // This address stays valid when the unique_ptr is moved into impl_ below.
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, impl.get());
    impl->abort = &abort_;
    // Must precede CURLOPT_NOBODY, which it sets back to 0.
    impl->reset(impl->base);
    // A bare request on the login folder: greeting, TLS, login, and the connection kept.
    curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    impl->perform();
    impl_ = std::move(impl);
    folder_.clear();
    connected_ = true;
}

// Also used by connect() to start afresh. The folder is forgotten along with the connection, so a
// request that reconnects later begins in the login folder.
void FtpClient::disconnect() {
    impl_.reset();
    connected_ = false;
    folder_.clear();
}

// The new folder is recorded only after the request succeeded; when the server refuses it, the
// client keeps its old folder and its handle. Connecting comes first because connect() clears
// folder_, which the join reads.
void FtpClient::changeDirectory(const std::string& folder) {
    if (!impl_)
        connect();
    const std::string target = ftp_cliente::joinFolder(folder_, folder);
    impl_->reset(impl_->url(target));
    curl_easy_setopt(impl_->curl, CURLOPT_NOBODY, 1L);
    impl_->perform();
    folder_ = target;
}

// Reads the whole listing into memory before splitting it, so a transfer that fails throws and
// gives no partial list.
std::vector<std::string> FtpClient::names() {
    if (!impl_)
        connect();
    std::string text;
    impl_->reset(impl_->url(folder_));
    curl_easy_setopt(impl_->curl, CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(impl_->curl, CURLOPT_WRITEFUNCTION, ftp_cliente::appendText);
    curl_easy_setopt(impl_->curl, CURLOPT_WRITEDATA, &text);
    impl_->perform();
    std::vector<std::string> r;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // getline removes only the "\n" of the "\r\n" that ends FTP lines.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Some servers answer NLST with the folder in front of each name.
        line.erase(0, line.find_last_of('/') + 1);
        // Tested after the folder was cut off, so "dir/." is dropped like ".". For a name without
        // a slash, find_last_of gives npos, and npos + 1 wraps to 0, erasing nothing.
        if (!line.empty() && line != "." && line != "..")
            r.push_back(line);
    }
    return r;
}

int64_t FtpClient::modificationTime(const std::string& name) {
    return fileFact(name, true);
}

int64_t FtpClient::size(const std::string& name) {
    return fileFact(name, false);
}

// MDTM or SIZE of a file of the current folder: a request without the body.
int64_t FtpClient::fileFact(const std::string& name, bool time) {
    if (!impl_)
        connect();
    impl_->reset(impl_->url(folder_, name));
    curl_easy_setopt(impl_->curl, CURLOPT_NOBODY, 1L);
    // Without a body libcurl still asks for the size; the time is asked only when this is on.
    curl_easy_setopt(impl_->curl, CURLOPT_FILETIME, time ? 1L : 0L);
    impl_->perform();
    // libcurl reports an unknown time or size as -1, so 0 stays a valid answer, such as the size
    // of an empty file.
    curl_off_t v = -1;
    const CURLcode got = curl_easy_getinfo(
        impl_->curl, time ? CURLINFO_FILETIME_T : CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &v);
    if (got != CURLE_OK || v < 0)
        throw FtpError(FtpError::Failure::Other, NetError::Kind::Other,
                       std::string("the server gave no ") + (time ? "modification time" : "size") +
                           " for " + name);
    return v;
}

// The local file is created before the request, so a path that cannot be opened fails without any
// transfer.
void FtpClient::download(const std::string& name, const std::string& localPath,
                         const Progress& progress) {
    if (!impl_)
        connect();
    // Clears a stop meant for an earlier transfer; an abort() counts from here on.
    abort_ = false;
    // "x": never over a file that is there already.
    std::FILE* f = std::fopen(localPath.c_str(), "wbx");
    if (!f)
        throw FtpError(FtpError::Failure::Other, NetError::Kind::Other,
                       localPath + ": " + std::strerror(errno));
    impl_->reset(impl_->url(folder_, name));
    curl_easy_setopt(impl_->curl, CURLOPT_WRITEFUNCTION, ftp_cliente::writeFile);
    curl_easy_setopt(impl_->curl, CURLOPT_WRITEDATA, f);
    curl_easy_setopt(impl_->curl, CURLOPT_NOPROGRESS, 0L);
    impl_->progress = &progress;
    const CURLcode code = curl_easy_perform(impl_->curl);
    // The function belongs to the caller and may be gone after this call, so the pointer is not
    // kept.
    impl_->progress = nullptr;
    // Bytes may still sit in the stdio buffer when libcurl reports success; flushing brings a late
    // write failure to light before the file counts as complete.
    const bool written = std::fflush(f) == 0 && std::ferror(f) == 0;
    std::fclose(f);
    // The file is closed by now, which Windows requires before it can be deleted.
    if (code != CURLE_OK || !written) {
        std::remove(localPath.c_str());
        if (code == CURLE_OK)
            throw FtpError(FtpError::Failure::Other, NetError::Kind::Other,
                           localPath + ": the file could not be written");
        // A transfer that stalls after it began was cut, not refused.
        if (code == CURLE_OPERATION_TIMEDOUT && impl_->received > 0) {
            // A stall after 4096 bytes is thus ConnectionReset, one at 0 bytes goes through fail()
            // as CannotConnect; the kind is Timeout in both.
            std::string detail = impl_->error[0] ? impl_->error : curl_easy_strerror(code);
            throw FtpError(FtpError::Failure::ConnectionReset, NetError::Kind::Timeout, detail);
        }
        impl_->fail(code);
    }
}

}  // namespace zx::net
