#pragma once
// Fetching files from an FTP server with libcurl: log in, change folder, list names, read a
// file's time (MDTM) and size (SIZE), and download it. Passive mode and binary transfers; the
// control connection stays open between the calls of one client.

#include "platform/net/https_client.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zx::net {

struct FtpAccount {
    std::string host;
    int port = 21;
    std::string user;
    std::string password;
    // Explicit TLS (AUTH TLS), TLS 1.2 or later with the server's certificate and name checked
    // against caFile (empty: the system's store).
    std::string caFile;
    // TLS or nothing: a server that does not take AUTH TLS (or whose answer was stripped) gets
    // no login and sends nothing. Off only for a server the user has accepted in the clear: TLS
    // is then taken when offered, and the login goes out in the clear when it is not.
    bool tlsRequired = true;
    long connectTimeoutMs = 30000;
    // A server silent this long, or a transfer stalled this long, counts as a lost connection.
    long stallTimeoutMs = 60000;
};

// What went wrong, taken from libcurl's codes: what a caller may tell the user apart.
class FtpError : public NetError {
public:
    enum class Failure {
        CannotConnect,    // no server at that address, or it could not be reached
        ConnectionReset,  // the connection went down during the exchange (a cut transfer)
        FolderMissing,    // the server refused to change into the folder
        LoginRefused,     // the user name or password was refused
        TlsRefused,       // TLS was required and the server did not take AUTH TLS
        Other
    };
    FtpError(Failure failure, Kind kind, const std::string& message)
        : NetError(kind, message), failure_(failure) {}
    Failure failure() const { return failure_; }

private:
    Failure failure_;
};

class FtpClient {
public:
    explicit FtpClient(FtpAccount account);
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    // Connects and logs in (in the login folder). Raises FtpError; its texts never hold the
    // password.
    void connect();
    bool connected() const { return connected_; }
    // Closes the connection (QUIT); a client not connected stays as it is.
    void disconnect();

    // Changes into the folder: "/a/b" from the server's root, "a/b" from the login folder.
    void changeDirectory(const std::string& folder);
    const std::string& currentDirectory() const { return folder_; }

    // The names in the current folder (NLST), in the server's order.
    std::vector<std::string> names();
    // The file's modification time in seconds since 1970 (UTC), to the second (MDTM).
    int64_t modificationTime(const std::string& name);
    int64_t size(const std::string& name);

    // Bytes received so far and the bytes the server announced (0 when it did not); false
    // stops the transfer.
    using Progress = std::function<bool(int64_t done, int64_t expected)>;
    // Downloads the file of the current folder into `localPath`, which must not exist yet (an
    // existing file is never overwritten). A transfer that fails leaves no local file.
    void download(const std::string& name, const std::string& localPath,
                  const Progress& progress = {});
    // Stops a running transfer at its next progress step (it then fails as Other).
    void abort() { abort_ = true; }

    struct Impl;

private:
    int64_t fileFact(const std::string& name, bool time);

    FtpAccount account_;
    std::unique_ptr<Impl> impl_;
    std::string folder_;
    bool connected_ = false;
    std::atomic<bool> abort_{false};
};

}  // namespace zx::net
