#pragma once

#include <string>
#include <string_view>

namespace zx::crypto {

// Secrets kept in settings files are sealed with AES-256-GCM under a key read from a key file
// that only its owner may read. A sealed text is "zxs1:" followed by Base64 of nonce, tag and
// cipher text; tampering or a wrong key makes opening fail.

// The 32-byte key of the file. Raises CryptoError (FileNotFound when it is missing) when the
// file can be read by its group or by others, or has the wrong size.
std::string readKeyFile(const std::string& path);
// The same, creating the file (mode 0600) with random bytes when missing. Processes creating
// it at once all end up with the one key that landed first.
std::string readOrCreateKeyFile(const std::string& path);

// Any non-empty key text is stretched to the cipher's key (SHA-256).
std::string sealText(std::string_view key, std::string_view plain);
bool isSealed(std::string_view text);
// Raises CryptoError(Corrupted) when the text was not sealed with this key or was altered.
std::string openText(std::string_view key, std::string_view sealed);

}  // namespace zx::crypto
