#pragma once

// What the readers' tests share: their fixture files, small edits of them, and a reading that
// gives its error text.
#include <string>
#include <string_view>

#include "fiscal/xml/dfe_excecao.h"

namespace zx::fiscal {

// A file under tests/fixtures, whole; empty when it cannot be read.
std::string FixtureDeLeitura(std::string_view caminho);

// The text with the first `de` replaced; a test failure when the text holds no `de`.
std::string TrocaNaFixture(std::string texto, std::string_view de, std::string_view para);

// The error the reader `R` (TNFeR, TCTeR, TMDFeR) gives for `xml` read into `doc`; empty when it
// read.
template <class R, class Doc>
std::string ErroAoLerFixture(Doc& doc, const std::string& xml) {
    R r(doc);
    r.Leitor.AtribuiArquivo(xml);
    try {
        r.LeXML();
    } catch (const EZxDFeException& e) {
        return e.what();
    }
    return {};
}

}  // namespace zx::fiscal
