#pragma once
// Internet messages (RFC 5322 with MIME) as the mail programs expect them: a multipart/related
// body with one text part and Base64 attachments, inline pictures found by Content-ID.

#include <string>
#include <vector>

namespace zx::net {

struct MimeAttachment {
    std::string fileName;     // UTF-8, the name only
    std::string contentType;  // "application/pdf"
    std::string data;         // the file's bytes
    std::string contentId;    // set for a picture the text shows by "cid:"; empty otherwise
};

struct MimeMessage {
    std::string fromName;     // UTF-8
    std::string fromAddress;  // may be empty (a draft handed to the mail program)
    std::vector<std::string> to;
    std::string subject;      // UTF-8
    std::string text;         // ISO-8859-1 bytes
    bool html = false;
    std::vector<MimeAttachment> attachments;
    std::vector<std::string> extraHeaders;  // "Name: value"
    // RFC 5322 date; empty gives the current time.
    std::string date;
};

// The message with CR LF line ends, ready for SMTP DATA or a .eml file. Header texts outside
// ASCII are encoded words; header values lose any CR or LF.
std::string buildMime(const MimeMessage& message);

std::string base64(const std::string& bytes);

}  // namespace zx::net
