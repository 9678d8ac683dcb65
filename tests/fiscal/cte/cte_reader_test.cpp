// The reader: documents of our own written, read and written again byte for byte; documents
// of other software built by hand from the published layout, read field by field; and broken
// or hostile texts, each refused with the system's message and nothing half read.
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_exemplo.h"
#include "fiscal/cte/cte_reader.h"
#include "fiscal/cte/cte_writer.h"
#include "fiscal/xml/dfe_excecao.h"
#include "fiscal/xml/fuso_horario.h"

namespace zx::fiscal::cte {
namespace {

std::string Fixture(const std::string& nome) {
    const char* src = std::getenv("ZX_SOURCE_DIR");
    std::ifstream f(std::string(src ? src : ".") + "/tests/fixtures/cte/" + nome, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void Le(TCTe& cte, const std::string& texto) {
    TCTeR r(cte);
    r.Leitor.AtribuiArquivo(texto);
    r.LeXML();
}

std::string Escreve(TCTe& cte) {
    TCTeW w(cte);
    w.MontaXML();
    return w.Gerador.ArquivoFormatoXML;
}

void Protocolo(TCTe& c) {
    TProcCTe& p = c.procCTe;
    p.tpAmb = taProducao;
    p.verAplic = "SP-CTe & cia";
    p.dhRecbto = CodificaDataHora(2024, 3, 15, 10, 21, 0);
    p.nProt = "135240000012345";
    p.digVal = "C2lrW+2ePHM3xvhrBOi8wFXW7Vw=";
    p.cStat = 100;
    p.xMotivo = "Autorizado o uso do CT-e <ok>";
    p.Id = "CTe135240000012345";
    p.cMsg = 200;
    p.xMsg = "Mensagem do fisco";
}

class LeitorCTe : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN); }
};

TEST_F(LeitorCTe, EveryDocumentOfTheTableReadsBackToTheSameBytesBareAndProcessed) {
    for (const CasoCTe& caso : CasosCTe()) {
        for (bool processado : {false, true}) {
            SCOPED_TRACE(std::string(caso.nome) + (processado ? " processado" : ""));
            auto c = caso.monta();
            if (processado)
                Protocolo(*c);
            std::string primeiro = Escreve(*c);
            TCTe lido;
            Le(lido, primeiro);
            std::string segundo = Escreve(lido);
            EXPECT_EQ(primeiro, segundo);
            if (processado) {
                EXPECT_EQ(lido.procCTe.Id, "CTe135240000012345");
                EXPECT_EQ(lido.procCTe.xMotivo, "Autorizado o uso do CT-e <ok>");
            }
        }
    }
}

TEST_F(LeitorCTe, ProcessedDocumentOfOtherSoftwareReadsFieldByField) {
    TCTe c;
    Le(c, Fixture("outro_cteproc_300.xml"));
    EXPECT_EQ(c.infCTe.Id, "CTe41240311222333000181570010000007771102030402");
    EXPECT_EQ(c.infCTe.versao, 3.0);
    EXPECT_EQ(c.ide.cUF, 41);
    EXPECT_EQ(c.ide.cCT, 10203040);
    EXPECT_EQ(c.ide.CFOP, 6352);
    EXPECT_EQ(c.ide.natOp, "Prestação de serviço de transporte");
    EXPECT_EQ(c.ide.nCT, 777);
    EXPECT_EQ(c.ide.dhEmi, CodificaDataHora(2024, 3, 5, 8, 15, 0));
    EXPECT_EQ(c.ide.xMunFim, "São Paulo");
    EXPECT_EQ(c.ide.indGlobalizado, iuzNao);
    EXPECT_EQ(c.ide.indIEToma, ieContribuinte);
    EXPECT_EQ(c.ide.toma4.toma, tmOutros);
    EXPECT_EQ(c.ide.toma03.toma, tmOutros);
    EXPECT_EQ(c.ide.toma4.CNPJCPF, "84226100000120");
    EXPECT_EQ(c.ide.toma4.enderToma.CEP, 80020310);
    EXPECT_EQ(c.ide.toma4.email, "fiscal@terceiro.com.br");
    // Each observation's own attribute, whatever its quotes or blanks.
    EXPECT_EQ(c.compl_.xObs, "Carga & descarga <urgente>");
    ASSERT_EQ(c.compl_.ObsCont.Count(), 2u);
    EXPECT_EQ(c.compl_.ObsCont[0].xCampo, "Pedido");
    EXPECT_EQ(c.compl_.ObsCont[0].xTexto, "PED 99");
    EXPECT_EQ(c.compl_.ObsCont[1].xCampo, "Nota \"A\"");
    ASSERT_EQ(c.compl_.ObsFisco.Count(), 1u);
    EXPECT_EQ(c.compl_.ObsFisco[0].xCampo, "Lei");
    EXPECT_EQ(c.compl_.Entrega.TipoData, tdNaoInformado);
    EXPECT_EQ(c.emit.xNome, "Transportes Paraná Ltda");
    EXPECT_EQ(c.emit.enderEmit.fone, "4133330000");
    EXPECT_EQ(c.rem.CNPJCPF, "11444777000161");
    EXPECT_EQ(c.dest.CNPJCPF, "11144477735");
    EXPECT_EQ(c.dest.enderDest.CEP, 4077000);
    EXPECT_EQ(c.vPrest.vTPrest, Currency(2345.67));
    EXPECT_EQ(c.imp.ICMS.SituTrib, cstIcms20);
    EXPECT_EQ(c.imp.ICMS.ICMS20.vICMS, Currency(253.33));
    const TInfCTeNorm& n = c.infCTeNorm;
    ASSERT_EQ(n.infCarga.infQ.Count(), 2u);
    EXPECT_EQ(n.infCarga.infQ[1].cUnid, umcUnidade);
    ASSERT_EQ(n.infDoc.infNFe.Count(), 2u);
    const TInfNFeCollectionItem& d = n.infDoc.infNFe[0];
    ASSERT_EQ(d.infUnidTransp.Count(), 2u);
    EXPECT_EQ(d.infUnidTransp[0].qtdRat, 7.25);
    EXPECT_EQ(d.infUnidTransp[0].infUnidCarga[0].qtdRat, 2.5);
    EXPECT_EQ(d.infUnidTransp[1].qtdRat, 0);
    EXPECT_EQ(d.infUnidTransp[1].infUnidCarga[0].qtdRat, 3);
    // The document's own cargo unit, beside the transport units.
    ASSERT_EQ(d.infUnidCarga.Count(), 1u);
    EXPECT_EQ(d.infUnidCarga[0].idUnidCarga, "DIRETA");
    EXPECT_EQ(d.infUnidCarga[0].tpUnidCarga, ucaOutros);
    EXPECT_EQ(n.rodo.RNTRC, "12345678");
    EXPECT_EQ(c.signature.URI, "#CTe41240311222333000181570010000007771102030402");
    EXPECT_EQ(c.signature.DigestValue, "q7vMZQ0GuJ5vFsy0cXcM1U2Kw8E=");
    EXPECT_EQ(c.signature.X509Certificate, "Q0VSVElGSUNBRE8=");
    EXPECT_EQ(c.procCTe.Id, "CTe141240000123456");
    EXPECT_EQ(c.procCTe.nProt, "141240000123456");
    EXPECT_EQ(c.procCTe.cStat, 100);
    EXPECT_EQ(c.procCTe.dhRecbto, CodificaDataHora(2024, 3, 5, 8, 16, 2));
    EXPECT_EQ(c.procCTe.verAplic, "PR-v3_0_1");
}

// A load of many invoices: every key read, in its order, each unit with its own document.
TEST_F(LeitorCTe, SixteenThousandInvoiceKeysAreReadInOrder) {
    constexpr int kChaves = 16000;
    auto chave = [](int i) {
        std::string n = std::to_string(i);
        return "3524031144477700016155001" + std::string(19 - n.size(), '0') + n;
    };
    std::string docs = "<infDoc>";
    for (int i = 0; i < kChaves; ++i) {
        docs += "<infNFe><chave>" + chave(i) + "</chave>";
        if (i % 4000 == 1)
            docs += "<infUnidTransp><tpUnidTransp>1</tpUnidTransp><idUnidTransp>T" +
                    std::to_string(i) + "</idUnidTransp><infUnidCarga><tpUnidCarga>1"
                    "</tpUnidCarga><idUnidCarga>N" + std::to_string(i) +
                    "</idUnidCarga></infUnidCarga></infUnidTransp>";
        if (i % 4000 == 2)
            docs += "<infUnidCarga><tpUnidCarga>1</tpUnidCarga><idUnidCarga>C" +
                    std::to_string(i) + "</idUnidCarga></infUnidCarga>";
        docs += "</infNFe>";
    }
    docs += "</infDoc>";
    std::string xml = Fixture("outro_cteproc_300.xml");
    const size_t de = xml.find("<infDoc>"), ate = xml.find("</infDoc>");
    ASSERT_NE(ate, std::string::npos);
    xml.replace(de, ate + 9 - de, docs);
    TCTe cte;
    Le(cte, xml);
    const auto& nfe = cte.infCTeNorm.infDoc.infNFe;
    ASSERT_EQ(nfe.Count(), static_cast<size_t>(kChaves));
    for (int i = 0; i < kChaves; ++i)
        ASSERT_EQ(nfe[i].chave, chave(i)) << i;
    for (int i = 0; i < kChaves; ++i) {
        SCOPED_TRACE(i);
        const bool transporte = i % 4000 == 1, carga = i % 4000 == 2;
        ASSERT_EQ(nfe[i].infUnidTransp.Count(), transporte ? 1u : 0u);
        ASSERT_EQ(nfe[i].infUnidCarga.Count(), carga ? 1u : 0u);
        if (transporte) {
            ASSERT_EQ(nfe[i].infUnidTransp[0].infUnidCarga.Count(), 1u);
            EXPECT_EQ(nfe[i].infUnidTransp[0].infUnidCarga[0].idUnidCarga,
                      "N" + std::to_string(i));
        }
        if (carga)
            EXPECT_EQ(nfe[i].infUnidCarga[0].idUnidCarga, "C" + std::to_string(i));
    }
}

TEST_F(LeitorCTe, DocumentBefore200CarriesItsDocumentsInTheSender) {
    TCTe c;
    Le(c, Fixture("outro_pre200.xml"));
    EXPECT_DOUBLE_EQ(c.infCTe.versao, 1.04);
    EXPECT_EQ(c.ide.forPag, fpAPagar);
    EXPECT_EQ(c.ide.toma03.toma, tmDestinatario);
    const TInfDoc& d = c.infCTeNorm.infDoc;
    ASSERT_EQ(d.infNFe.Count(), 2u);
    ASSERT_EQ(d.infNF.Count(), 1u);
    EXPECT_EQ(d.infNFe[1].chave, "35240311444777000161550010000123461556677894");
    EXPECT_EQ(d.infNF[0].nDoc, "321");
    EXPECT_EQ(d.infNF[0].vICMS, Currency(18));
    for (const TInfNFeCollectionItem& nfe : d.infNFe)
        EXPECT_EQ(nfe.dPrev, CodificaData(2010, 2, 12));
    EXPECT_EQ(d.infNF[0].dPrev, CodificaData(2010, 2, 12));
    EXPECT_EQ(c.vPrest.vTPrest, Currency(150.5));  // written with a comma
    EXPECT_EQ(c.rem.xNome, "REMETENTE ANTIGO");
}

TEST_F(LeitorCTe, CTeOSFillsItsTakerAndLeavesTheCTeTakerGroupsAlone) {
    auto os = CTeOSExemplo();
    TCTe c;
    Le(c, Escreve(*os));
    EXPECT_EQ(c.ide.mod, 67);
    EXPECT_EQ(c.toma.CNPJCPF, "11444777000161");
    EXPECT_EQ(c.toma.enderToma.xMun, "SAO PAULO");
    EXPECT_EQ(c.ide.toma4.xNome, "");
    EXPECT_EQ(c.ide.toma03.toma, tmRemetente);
    EXPECT_EQ(c.infCTeNorm.rodoOS.infFretamento.tpFretamento, tfEventual);
    EXPECT_EQ(c.imp.infTribFed.vCOFINS, Currency(45));
    ASSERT_EQ(c.ide.infPercurso.Count(), 1u);
    EXPECT_EQ(c.ide.infPercurso[0].UFPer, "SC");
}

// A text that reads, with one change made to it.
struct Quebra {
    const char* nome;
    const char* de;  // null: the whole text is `para`
    const char* para;
    const char* mensagem;  // the beginning of the system's message
};

const Quebra kQuebras[] = {
    {"tag sem fim", "</CTe>", "</CTe", "XML mal formado"},
    {"raiz errada", nullptr,
     "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" "
     "Id=\"NFe35240311444777000161550010000123451556677889\"><ide><nNF>1</nNF></ide></infNFe>"
     "</NFe>",
     "O documento não é um CT-e: elemento raiz <NFe>"},
    {"namespace errado", "<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\">",
     "<CTe xmlns=\"http://www.portalfiscal.inf.br/nfe\">", "O documento não está no namespace"},
    {"sem Id", " Id=\"CTe", " Xd=\"CTe", "Não encontrei o atributo: Id"},
    {"Id sem digitos", "Id=\"CTe35240311222333000181570010000010011123456787\"", "Id=\"CTe\"",
     "Não encontrei o atributo: Id"},
    {"versao de letras", "infCte versao=\"3.00\"", "infCte versao=\"tres\"",
     "Não encontrei o atributo: versao"},
    {"versao 4.00", "infCte versao=\"3.00\"", "infCte versao=\"4.00\"",
     "Versão 4.00 do CT-e não suportada: são lidas as versões até a 3.00"},
    {"bomba de entidades", "<CTe xmlns",
     "<!DOCTYPE CTe [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]><CTe xmlns",
     "XML com declaração DOCTYPE ou ENTITY não é aceito"},
    {"entidade desconhecida", "<xObs>", "<xObs>&b;", "XML mal formado"},
    {"cCT vazio", "<cCT>12345678</cCT>", "<cCT></cCT>", "Tag <CCT> com conteúdo inválido"},
    {"CFOP de letras", "<CFOP>6353</CFOP>", "<CFOP>63A3</CFOP>",
     "Tag <CFOP> com conteúdo inválido"},
    {"data malformada", "<dProg>2024-03-18</dProg>", "<dProg>2024-13-45</dProg>", ""},
    {"hora vazia", "<hIni>08:00:00</hIni>", "<hIni></hIni>", "Tag <HINI> com conteúdo inválido"},
    {"cUnid vazio", "<cUnid>01</cUnid>", "<cUnid></cUnid>", "Tag <CUNID> com conteúdo inválido"},
};

TEST_F(LeitorCTe, BrokenInputsAreRefusedWithTheMessageAndLeaveTheModelAsItWas) {
    auto c = CasosCTe()[0].monta();
    const std::string bom = Escreve(*c);
    for (const Quebra& q : kQuebras) {
        SCOPED_TRACE(q.nome);
        std::string texto = q.para;
        if (q.de) {
            texto = bom;
            size_t p = texto.find(q.de);
            ASSERT_NE(p, std::string::npos);
            texto.replace(p, std::strlen(q.de), q.para);
        }
        TCTe alvo;
        alvo.ide.nCT = 4242;
        alvo.compl_.xObs = "anterior";
        try {
            Le(alvo, texto);
            ADD_FAILURE() << "lido sem erro";
        } catch (const EZxDFeException& e) {
            EXPECT_EQ(std::string(e.what()).rfind(q.mensagem, 0), 0u) << e.what();
        }
        EXPECT_EQ(alvo.ide.nCT, 4242);
        EXPECT_EQ(alvo.compl_.xObs, "anterior");
        EXPECT_TRUE(alvo.infCTeNorm.infDoc.infNF.empty());
    }
}

TEST_F(LeitorCTe, OversizedDocumentIsRefused) {
    auto c = CTeExemplo();
    c->compl_.xObs = std::string(kTamanhoMaximoXML, 'x');
    TCTe alvo;
    try {
        Le(alvo, Escreve(*c));
        ADD_FAILURE() << "lido sem erro";
    } catch (const EZxDFeException& e) {
        EXPECT_NE(std::string(e.what()).find("maior que o limite"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(alvo.compl_.xObs.empty());
}

TEST_F(LeitorCTe, EscapedMarkupInATextStaysText) {
    auto c = CTeExemplo();
    c->compl_.xObs = "a <nCT>999</nCT> & </compl> b";
    TCTe lido;
    Le(lido, Escreve(*c));
    EXPECT_EQ(lido.compl_.xObs, "a <nCT>999</nCT> & </compl> b");
    EXPECT_EQ(lido.ide.nCT, 1001);
    EXPECT_EQ(lido.emit.xNome, "TRANSPORTADORA ZENTORIX LTDA");
}

TEST_F(LeitorCTe, OversizedFieldIsReadWholeAndTheWriterSaysSo) {
    auto c = CTeExemplo();
    c->compl_.xObs = std::string(2500, 'y');
    TCTe lido;
    Le(lido, Escreve(*c));
    EXPECT_EQ(lido.compl_.xObs.size(), 2500u);
    TCTeW w(lido);
    EXPECT_FALSE(w.MontaXML());
    ASSERT_EQ(w.Gerador.ListaDeAlertas.size(), 1u);
    EXPECT_NE(w.Gerador.ListaDeAlertas[0].find("xObs(Observações Gerais) - Tamanho maior que o "
                                               "máximo permitido"),
              std::string::npos)
        << w.Gerador.ListaDeAlertas[0];
}

}  // namespace
}  // namespace zx::fiscal::cte
