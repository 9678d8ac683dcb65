#pragma once
// The authority's XSD packages, which the tests judge documents with: the folder ZX_SCHEMAS_DIR
// names holds them (by default the copy the build installs beside the program, bin/Schemas, from
// the repository's authority/schemas).

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zx::test {

// The folder of one package (e.g. "nfe-PL_009_V4"), ending in '/'.
std::string pastaSchemas(const std::string& pacote);

// Why the package cannot be read (the folder is missing), or nothing when it is there.
std::optional<std::string> faltaSchemas(const std::string& pacote);

// CI runs must not pass by skipping: there a missing package fails the test.
bool emIntegracaoContinua();

}  // namespace zx::test

// At the start of a test (or its SetUp, or SetUpTestSuite) that needs a package: skips it,
// saying which folder is missing, or fails it under CI.
#define ZX_EXIGE_SCHEMAS(pacote)                                   \
    do {                                                           \
        if (auto zx_falta_ = ::zx::test::faltaSchemas(pacote)) {   \
            if (::zx::test::emIntegracaoContinua())                \
                FAIL() << *zx_falta_;                              \
            else                                                   \
                GTEST_SKIP() << *zx_falta_;                        \
        }                                                          \
    } while (0)
