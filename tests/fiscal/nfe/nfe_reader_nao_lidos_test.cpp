// What the NF-e reader does not take is named, each element once: judged on documents the
// writer makes of every group it has (nothing named) and on documents carrying elements of the
// authority's layout the model does not hold, each fixture valid against the shipped schema.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_exemplo.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_writer.h"
#include "fiscal/xml/fixtures_leitura.h"
#include "fiscal/xml/fuso_horario.h"
#include "fiscal/xml/validador_xsd.h"
#include "support/schemas.h"

namespace zx::fiscal {
namespace {

using Nomes = std::vector<std::string>;

// The bare NFe, with a placeholder signature: what the schema judges.
std::string EscreveNFe(TNFe& nfe) {
    TNFeW w(nfe);
    w.Opcoes.GerarTagAssinatura = taSempre;
    w.MontaXML();
    return w.Gerador.ArquivoFormatoXML;
}

// The reader's NaoLidos and the alerts that say them; a failure when the text is refused.
Nomes LeNaoLidos(const std::string& xml, std::vector<std::string>* alertas = nullptr) {
    TNFe nfe;
    TNFeR r(nfe);
    r.Leitor.AtribuiArquivo(xml);
    try {
        r.LeXML();
    } catch (const EZxDFeException& e) {
        ADD_FAILURE() << e.what();
        return {"(recusado)"};
    }
    if (alertas)
        *alertas = r.Alertas;
    return r.NaoLidos;
}

class NaoLidosNFe : public ::testing::Test {
protected:
    void SetUp() override { ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN); }
};

// Every group and tax variant the writer has, in both layouts read, and the stored sample files:
// the reader takes all of it.
TEST_F(NaoLidosNFe, WhatTheWriterAndTheSamplesHoldIsAllRead) {
    for (double versao : {4.0, 3.1}) {
        for (const CasoExemplo& caso : CasosExemplo()) {
            SCOPED_TRACE(std::string(caso.nome) + " / " + std::to_string(versao));
            auto nfe = NFeExemplo(2);
            caso.ajusta(*nfe);
            AdaptaLayout(*nfe, versao);
            EXPECT_EQ(LeNaoLidos(EscreveNFe(*nfe)), Nomes{});
        }
    }
    for (const char* arquivo :
         {"nfe/nfeproc_400_identado.xml", "nfe/nfce_310_compacta.xml",
          "nfe/ida_e_volta/nfce_mei_pix_troco.xml",
          "nfe/ida_e_volta/nfe_icms61_credito_presumido.xml", "nfe/emissores/envi_nfe.xml",
          "nfe/emissores/prefixos.xml", "nfe/emissores/latin1.xml", "danfe/nfe_21_itens.xml",
          "danfe/nfce_pix_troco.xml", "danfe/nfe_contingencia.xml"}) {
        SCOPED_TRACE(arquivo);
        const std::string xml = FixtureDeLeitura(arquivo);
        ASSERT_FALSE(xml.empty());
        EXPECT_EQ(LeNaoLidos(xml), Nomes{});
    }
}

// One edit of the written example: `de` replaced by `para`, each time it occurs.
struct EdicaoNFe {
    const char* de;
    const char* para;
};
struct CasoNaoLidoNFe {
    const char* nome;
    std::vector<EdicaoNFe> edicoes;
    Nomes esperado;
};

std::string EditaNFe(std::string xml, const std::vector<EdicaoNFe>& edicoes) {
    for (const EdicaoNFe& e : edicoes) {
        const std::string de = e.de, para = e.para;
        size_t p = xml.find(de);
        EXPECT_NE(p, std::string::npos) << de;
        for (; p != std::string::npos; p = xml.find(de, p + para.size()))
            xml.replace(p, de.size(), para);
    }
    return xml;
}

// Elements of the layout the model does not hold, at the places the schema gives them: each
// named once, in document order, a group not taken by itself and not by its children, a leaf
// inside a group that is taken by its own name; the alerts say the same.
TEST_F(NaoLidosNFe, EachElementTheModelDoesNotHoldIsNamedOnce) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    const ValidadorXSD esquema(::zx::test::pastaSchemas("nfe-PL_009_V4") + "nfe_v4.00.xsd");
    const std::vector<CasoNaoLidoNFe> casos = {
        {"código de barras próprio em cada item (dito uma vez)",
         {{"</cEAN>", "</cEAN><cBarra>7891234567895</cBarra>"}},
         {"<cBarra>"}},
        {"observações do item",
         {{"</det>",
           "<obsItem><obsCont xCampo=\"lote\"><xTexto>L1</xTexto></obsCont></obsItem></det>"}},
         {"<obsItem>"}},
        {"ato concessório do processo referenciado",
         {{"</infAdic>", "<procRef><nProc>123</nProc><indProc>0</indProc>"
                         "<tpAto>08</tpAto></procRef></infAdic>"}},
         {"<tpAto>"}},
        {"embalagem do produto e dados da NFF",
         {{"</indTot>", "</indTot><infProdNFF><cProdFisco>12345678901234</cProdFisco>"
                        "<cOperNFF>1</cOperNFF></infProdNFF><infProdEmb><xEmb>CAIXA</xEmb>"
                        "<qVolEmb>1.000</qVolEmb><uEmb>UN</uEmb></infProdEmb>"}},
         {"<infProdNFF>", "<infProdEmb>"}},
        {"solicitação da NFF ao fim do documento",
         {{"</infRespTec>",
           "</infRespTec><infSolicNFF><xSolic>EMITIR</xSolic></infSolicNFF>"}},
         {"<infSolicNFF> (solicitação da NFF)"}},
    };
    for (const CasoNaoLidoNFe& c : casos) {
        SCOPED_TRACE(c.nome);
        auto nfe = NFeExemplo(2);
        nfe->infAdic.infCpl = "OBSERVACAO";
        nfe->infRespTec.CNPJ = "11222333000181";
        nfe->infRespTec.xContato = "RESPONSAVEL";
        nfe->infRespTec.email = "resp@exemplo.com.br";
        nfe->infRespTec.fone = "1133334444";
        const std::string base = EscreveNFe(*nfe);
        ASSERT_EQ(LeNaoLidos(base), Nomes{});
        const std::string xml = EditaNFe(base, c.edicoes);
        std::vector<std::string> erros;
        EXPECT_TRUE(esquema.Valida(xml, erros)) << (erros.empty() ? "" : erros[0]);
        std::vector<std::string> alertas;
        EXPECT_EQ(LeNaoLidos(xml, &alertas), c.esperado);
        Nomes ditos;
        for (const std::string& a : alertas)
            if (a.rfind("NF-e: o grupo ", 0) == 0)
                ditos.push_back(a.substr(14, a.size() - 14 - std::string(" não foi lido").size()));
        EXPECT_EQ(ditos, c.esperado);
    }
}

}  // namespace
}  // namespace zx::fiscal
