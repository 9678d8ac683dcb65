/*
 * Reads the environment anew on each call to find a package's folder and to tell a CI run.
 */
#include "support/schemas.h"

#include <cstdlib>
#include <filesystem>

namespace zx::test {

namespace {

std::string pasta() {
    const char* dir = std::getenv("ZX_SCHEMAS_DIR");
    return dir ? dir : "";
}

}  // namespace

std::string pastaSchemas(const std::string& pacote) {
    return pasta() + "/" + pacote + "/";
}

std::optional<std::string> faltaSchemas(const std::string& pacote) {
    const std::string dir = pastaSchemas(pacote);
    std::error_code erro;
    // With no folder set, dir would be "/pacote/" at the root, so that is ruled out first; erro
    // keeps is_directory from throwing.
    if (!pasta().empty() && std::filesystem::is_directory(dir, erro))
        return std::nullopt;
    return "the authority's XSD package is missing: " +
           (pasta().empty() ? std::string("ZX_SCHEMAS_DIR is not set") : dir + " does not exist") +
           " (configure with -DZX_SCHEMAS_DIR=<folder holding " + pacote + "/>; see the README)";
}

bool emIntegracaoContinua() {
    const char* ci = std::getenv("CI");
    // The comparison is exact: "false" means no, "FALSE" counts as CI.
    return ci && *ci && std::string(ci) != "0" && std::string(ci) != "false";
}

}  // namespace zx::test
