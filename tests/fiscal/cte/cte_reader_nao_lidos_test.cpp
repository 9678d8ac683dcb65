// What the CT-e reader does not take is named, each element once: judged on the documents the
// writer makes of every group it has and on carriers' 4.00 documents (nothing named), and on
// documents carrying elements of the authority's layouts the model does not hold, valid against
// the shipped schemas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_exemplo.h"
#include "fiscal/cte/cte_reader.h"
#include "fiscal/cte/cte_writer.h"
#include "fiscal/xml/fixtures_leitura.h"
#include "fiscal/xml/fuso_horario.h"
#include "fiscal/xml/validador_xsd.h"
#include "support/schemas.h"

namespace zx::fiscal::cte {
namespace {

using NomesCTe = std::vector<std::string>;

NomesCTe NaoLidosDoCTe(const std::string& xml, std::vector<std::string>* alertas = nullptr) {
    TCTe cte;
    TCTeR r(cte);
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

std::string EscreveCTe(TCTe& cte, bool processado) {
    if (processado) {
        cte.procCTe.tpAmb = taProducao;
        cte.procCTe.verAplic = "SP-CTe";
        cte.procCTe.dhRecbto = CodificaDataHora(2024, 3, 15, 10, 21, 0);
        cte.procCTe.nProt = "135240000012345";
        cte.procCTe.digVal = "C2lrW+2ePHM3xvhrBOi8wFXW7Vw=";
        cte.procCTe.cStat = 100;
        cte.procCTe.xMotivo = "Autorizado o uso do CT-e";
        cte.procCTe.Id = "CTe135240000012345";
    }
    TCTeW w(cte);
    w.MontaXML();
    return w.Gerador.ArquivoFormatoXML;
}

class NaoLidosCTe : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN); }
};

TEST_F(NaoLidosCTe, WhatTheWriterAndTheCarriersWriteIsAllRead) {
    for (const CasoCTe& caso : CasosCTe()) {
        for (bool processado : {false, true}) {
            SCOPED_TRACE(std::string(caso.nome) + (processado ? " processado" : ""));
            auto c = caso.monta();
            EXPECT_EQ(NaoLidosDoCTe(EscreveCTe(*c, processado)), NomesCTe{});
        }
    }
    for (TipoCTe40 tipo : {TipoCTe40::Rodoviario, TipoCTe40::Multimodal, TipoCTe40::Complemento}) {
        SCOPED_TRACE(static_cast<int>(tipo));
        const CTe40 c = CTe40Exemplo(tipo);
        EXPECT_EQ(NaoLidosDoCTe(c.xml), NomesCTe{});
        EXPECT_EQ(NaoLidosDoCTe(CTeProc40(c.xml, c.chave)), NomesCTe{});
    }
    for (const char* arquivo : {"cte/outro_cteproc_300.xml", "cte/emissores/latin1.xml",
                                "cte/emissores/prefixos.xml"}) {
        SCOPED_TRACE(arquivo);
        const std::string xml = FixtureDeLeitura(arquivo);
        ASSERT_FALSE(xml.empty());
        EXPECT_EQ(NaoLidosDoCTe(xml), NomesCTe{});
    }
}

// The modal part of a document as its own schema judges it.
std::string ParteDoModal(const std::string& xml) {
    const size_t a = xml.find('>', xml.find("<infModal")) + 1;
    std::string g = xml.substr(a, xml.find("</infModal>") - a);
    return g.insert(g.find_first_of(" >", 1), " xmlns=\"http://www.portalfiscal.inf.br/cte\"");
}

// Elements of the layouts the model does not hold, where the schema puts them: a leaf inside a
// group the reader takes is named by itself; the 4.00 groups with the system's words; the
// ElementosNaoLidosCTe an import asks for names the same.
TEST_F(NaoLidosCTe, EachElementTheModelDoesNotHoldIsNamedOnce) {
    ZX_EXIGE_SCHEMAS("cte-3.00");
    ZX_EXIGE_SCHEMAS("cte-4.00");
    {
        SCOPED_TRACE("ferrovia de origem do tráfego mútuo (3.00)");
        const CasoCTe* ferrov = nullptr;
        for (const CasoCTe& c : CasosCTe())
            if (std::string(c.nome) == "ferroviario")
                ferrov = &c;
        ASSERT_NE(ferrov, nullptr);
        std::string xml = EscreveCTe(*ferrov->monta(), true);
        const size_t p = xml.find("</vFrete>", xml.find("<trafMut>"));
        ASSERT_NE(p, std::string::npos) << xml;
        xml.insert(p + 9, "<chCTeFerroOrigem>" + ChaveCTeExemplo(5) + "</chCTeFerroOrigem>");
        std::vector<std::string> erros;
        EXPECT_TRUE(ValidadorXSD(::zx::test::pastaSchemas("cte-3.00") +
                                 "cteModalFerroviario_v3.00.xsd")
                        .Valida(ParteDoModal(xml), erros))
            << (erros.empty() ? "" : erros[0]);
        std::vector<std::string> alertas;
        EXPECT_EQ(NaoLidosDoCTe(xml, &alertas), NomesCTe{"<chCTeFerroOrigem>"});
        EXPECT_EQ(alertas, std::vector<std::string>{"CT-e: o grupo <chCTeFerroOrigem> não foi lido"});
        EXPECT_EQ(ElementosNaoLidosCTe(xml), NomesCTe{"<chCTeFerroOrigem>"});
    }
    {
        SCOPED_TRACE("solicitação da NFF e assinatura do PAA (4.00)");
        std::string xml = CTe40Exemplo(TipoCTe40::Rodoviario).xml;
        xml.insert(xml.find("</infCte>"),
                   "<infSolicNFF><xSolic>EMITIR NFF</xSolic></infSolicNFF>"
                   "<infPAA><CNPJPAA>11444777000161</CNPJPAA><PAASignature>"
                   "<SignatureValue>aGVsbG8=</SignatureValue><RSAKeyValue><Modulus>aGVsbG8=</Modulus>"
                   "<Exponent>AQAB</Exponent></RSAKeyValue></PAASignature></infPAA>");
        const NomesCTe esperado{"<infSolicNFF> (solicitação da NFF)", "<infPAA> (assinatura do PAA)"};
        EXPECT_EQ(NaoLidosDoCTe(xml), esperado);
        EXPECT_EQ(ElementosNaoLidosCTe(xml), esperado);
    }
    {
        SCOPED_TRACE("um texto que o leitor recusa: os grupos que o sistema nomeia");
        EXPECT_EQ(ElementosNaoLidosCTe("<CTe><infCte><imp><IBSCBS/></imp></infCte></CTe>"),
                  NomesCTe{"<IBSCBS> (IBS e CBS da reforma tributária)"});
    }
}

}  // namespace
}  // namespace zx::fiscal::cte
