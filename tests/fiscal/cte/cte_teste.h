#pragma once
// What the CT-e writer and reader tests work a document with: the time zone fixed to the
// company's, the written text, one change to it, the reading back, the writer's alerts and a
// group cut out. A namespace of its own, so that lookup by TCTe never meets a file's own helpers.

#include <gtest/gtest.h>

#include <string>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_reader.h"
#include "fiscal/cte/cte_writer.h"
#include "fiscal/xml/fuso_horario.h"

namespace zx::fiscal::cte::teste {

class FusoEmpresaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN); }
};

inline std::string Escrito(TCTe& c) {
    TCTeW w(c);
    w.MontaXML();
    return w.Gerador.ArquivoFormatoXML;
}

// The first `de` replaced; a text that is not there fails the test.
inline std::string Troca(std::string x, const std::string& de, const std::string& para) {
    size_t p = x.find(de);
    EXPECT_NE(p, std::string::npos) << de;
    if (p != std::string::npos)
        x.replace(p, de.size(), para);
    return x;
}

inline void LeDocumento(TCTe& c, const std::string& xml) {
    TCTeR r(c);
    r.Leitor.AtribuiArquivo(xml);
    ASSERT_TRUE(r.LeXML());
}

inline std::string Alertas(const TGerador& g) {
    std::string s;
    for (const auto& a : g.ListaDeAlertas)
        s += a + "\n";
    return s;
}

// The first <tag>…</tag> with its tags; empty when either is missing.
inline std::string Grupo(const std::string& x, const std::string& tag) {
    size_t i = x.find("<" + tag + ">");
    size_t f = x.find("</" + tag + ">");
    return i == std::string::npos || f == std::string::npos ? std::string() : x.substr(i, f + tag.size() + 3 - i);
}

}  // namespace zx::fiscal::cte::teste
