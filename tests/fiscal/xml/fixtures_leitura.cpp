/*
 * Reads the readers' fixture files as raw bytes and edits their text in memory.
 */
#include "fiscal/xml/fixtures_leitura.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace zx::fiscal {

std::string FixtureDeLeitura(std::string_view caminho) {
    // Without ZX_SOURCE_DIR the path is relative to the working directory, so the tests must then
    // run from the source root.
    const char* dir = std::getenv("ZX_SOURCE_DIR");
    std::ifstream f(std::string(dir ? dir : ".") + "/tests/fixtures/" + std::string(caminho),
                    std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string TrocaNaFixture(std::string texto, std::string_view de, std::string_view para) {
    const size_t p = texto.find(de);
    EXPECT_NE(p, std::string::npos) << de;
    return p == std::string::npos ? texto : texto.replace(p, de.size(), para);
}

}  // namespace zx::fiscal
