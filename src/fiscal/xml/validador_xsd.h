#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zx::fiscal {

// Validation of an XML text against one XSD file of the authority's packages (libxml2).
// The schema is parsed once, when the validator is made; raises EZxDFeException when the
// schema cannot be loaded.
class ValidadorXSD {
public:
    explicit ValidadorXSD(const std::string& arquivoXSD);
    ~ValidadorXSD();
    ValidadorXSD(const ValidadorXSD&) = delete;
    ValidadorXSD& operator=(const ValidadorXSD&) = delete;

    // True when valid; otherwise the errors, one line each (line number and message).
    bool Valida(std::string_view xml, std::vector<std::string>& erros) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zx::fiscal
