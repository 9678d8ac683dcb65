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
#include "fiscal/xml/validador_xsd.h"
#include "support/schemas.h"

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
    {"versao 5.00", "infCte versao=\"3.00\"", "infCte versao=\"5.00\"",
     "Versão 5.00 do CT-e não suportada: são lidas as versões até a 4.00"},
    {"versao 3.50", "infCte versao=\"3.00\"", "infCte versao=\"3.50\"",
     "Versão 3.50 do CT-e não suportada: são lidas as versões até a 4.00"},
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

namespace zx::fiscal::cte {
namespace {


// The schema demands the signature element: placeholder values, as a signer leaves them.
std::string ComAssinatura(const std::string& cte) {
    std::string x = cte;
    x.insert(x.rfind("</CTe>"),
             "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
             "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
             "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>"
             "<Reference URI=\"#CTe" + CTe40Exemplo(TipoCTe40::Rodoviario).chave + "\"><Transforms>"
             "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
             "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
             "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/>"
             "<DigestValue>C2lrW+2ePHM3xvhrBOi8wFXW7Vw=</DigestValue></Reference></SignedInfo>"
             "<SignatureValue>aGVsbG8gd29ybGQ=</SignatureValue><KeyInfo><X509Data>"
             "<X509Certificate>TUlJQ2VydGlmaWNhZG8=</X509Certificate></X509Data></KeyInfo>"
             "</Signature>");
    return x;
}

// The modal part as the authority's modal schema judges it.
std::string Modal(const std::string& xml) {
    const size_t a = xml.find('>', xml.find("<infModal")) + 1;
    std::string g = xml.substr(a, xml.find("</infModal>") - a);
    const size_t fim = g.find_first_of(" >", 1);
    return g.insert(fim, " xmlns=\"http://www.portalfiscal.inf.br/cte\"");
}

void ValidaCTe40(const std::string& xml, const char* schema) {
    std::vector<std::string> erros;
    EXPECT_TRUE(ValidadorXSD(::zx::test::pastaSchemas("cte-4.00") + schema).Valida(xml, erros))
        << (erros.empty() ? "" : erros[0]) << "\n" << xml;
}

struct Caso40 {
    const char* nome;
    TipoCTe40 tipo;
    const char* modal;  // the modal schema; none for a complement
};

// Carriers write 4.00 today: each kind, judged by the 4.00 schemas, is read field by field from
// the 4.00 names; what the model does not hold is said per document; written back it is 3.00.
TEST_F(LeitorCTe, ACarriersLayout400DocumentReadsFieldByField) {
    ZX_EXIGE_SCHEMAS("cte-4.00");
    const Caso40 casos[] = {
        {"rodoviario", TipoCTe40::Rodoviario, "cteModalRodoviario_v4.00.xsd"},
        {"multimodal", TipoCTe40::Multimodal, "cteMultiModal_v4.00.xsd"},
        {"complemento", TipoCTe40::Complemento, nullptr},
    };
    for (const Caso40& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const CTe40 e = CTe40Exemplo(caso.tipo);
        const std::string assinado = ComAssinatura(e.xml);
        const std::string proc = CTeProc40(assinado, e.chave);
        ValidaCTe40(assinado, "cte_v4.00.xsd");
        ValidaCTe40(proc, "procCTe_v4.00.xsd");
        if (caso.modal)
            ValidaCTe40(Modal(proc), caso.modal);

        TCTe c;
        TCTeR r(c);
        r.Leitor.AtribuiArquivo(proc);
        ASSERT_TRUE(r.LeXML());
        EXPECT_EQ(c.infCTe.Id, "CTe" + e.chave);
        EXPECT_EQ(c.infCTe.versao, 4.0);
        EXPECT_EQ(c.ide.cUF, 35);
        EXPECT_EQ(c.ide.nCT, 4001);
        EXPECT_EQ(c.ide.serie, 1);
        EXPECT_EQ(c.ide.CFOP, 6353);
        EXPECT_EQ(c.ide.dhEmi, CodificaDataHora(2024, 5, 20, 9, 30, 0));
        EXPECT_EQ(c.ide.dhEmiFuso, "-03:00");
        EXPECT_EQ(c.ide.modal, caso.tipo == TipoCTe40::Multimodal ? mtMultimodal : mtRodoviario);
        EXPECT_EQ(c.ide.tpCTe, caso.tipo == TipoCTe40::Complemento ? tcComplemento : tcNormal);
        EXPECT_EQ(c.ide.cMunIni, 3550308);
        EXPECT_EQ(c.ide.xMunFim, "CURITIBA");
        EXPECT_EQ(c.ide.UFFim, "PR");
        EXPECT_EQ(c.ide.toma03.toma, tmRemetente);
        EXPECT_EQ(c.compl_.xObs, "CARGA PALETIZADA");
        EXPECT_EQ(c.emit.CNPJ, "11222333000181");
        EXPECT_EQ(c.emit.IE, "123456789012");
        EXPECT_EQ(c.emit.xNome, "TRANSPORTADORA ZENTORIX LTDA");
        EXPECT_EQ(c.emit.enderEmit.CEP, 1310100);
        EXPECT_EQ(c.emit.enderEmit.fone, "1133334444");
        EXPECT_EQ(c.emit.CRT, rtRegimeNormal);
        EXPECT_EQ(c.rem.CNPJCPF, "11444777000161");
        EXPECT_EQ(c.rem.enderReme.xLgr, "RUA DA INDUSTRIA");
        EXPECT_EQ(c.dest.CNPJCPF, "11144477735");
        EXPECT_EQ(c.dest.enderDest.cMun, 4106902);
        EXPECT_EQ(c.vPrest.vTPrest, Currency(1234.5));
        EXPECT_EQ(c.vPrest.vRec, Currency(1234.5));
        ASSERT_EQ(c.vPrest.Comp.Count(), 2u);
        EXPECT_EQ(c.vPrest.Comp[1].xNome, "PEDAGIO");
        EXPECT_EQ(c.vPrest.Comp[1].vComp, Currency(234.5));
        EXPECT_EQ(c.imp.ICMS.SituTrib, cstIcms00);
        EXPECT_EQ(c.imp.ICMS.ICMS00.vBC, Currency(1234.5));
        EXPECT_EQ(c.imp.ICMS.ICMS00.pICMS, Currency(12));
        EXPECT_EQ(c.imp.ICMS.ICMS00.vICMS, Currency(148.14));
        EXPECT_EQ(c.imp.vTotTrib, Currency(148.14));
        const TInfCTeNorm& n = c.infCTeNorm;
        if (caso.tipo == TipoCTe40::Complemento) {
            EXPECT_EQ(c.infCteComp.chCTe, ChaveCTeExemplo(7));
            EXPECT_TRUE(n.infDoc.infNFe.empty());
            // The second complemented CT-e is named, not dropped unseen.
            EXPECT_EQ(r.Alertas,
                      std::vector<std::string>{"CT-e 4.00: o grupo <infCteComp> nº 2 (chave " +
                                               ChaveCTeExemplo(8) +
                                               ") não foi lido: é guardado só o primeiro CT-e "
                                               "complementado"});
        } else {
            EXPECT_EQ(r.Alertas, std::vector<std::string>());
            EXPECT_EQ(n.infCarga.vCarga, Currency(25000));
            EXPECT_EQ(n.infCarga.vCargaAverb, Currency(25000));
            ASSERT_EQ(n.infCarga.infQ.Count(), 1u);
            EXPECT_EQ(n.infCarga.infQ[0].qCarga, Currency(1234.5678));
            ASSERT_EQ(n.infDoc.infNFe.Count(), 2u);
            EXPECT_EQ(n.infDoc.infNFe[0].chave, ChaveNFeExemplo(1));
            EXPECT_EQ(n.infDoc.infNFe[1].chave, ChaveNFeExemplo(2));
            EXPECT_EQ(n.cobr.fat.nFat, "FAT-4001");
            ASSERT_EQ(n.cobr.dup.Count(), 1u);
            EXPECT_EQ(n.cobr.dup[0].dVenc, CodificaData(2024, 6, 20));
            if (caso.tipo == TipoCTe40::Multimodal) {
                EXPECT_EQ(n.multimodal.COTM, "1234567890");
                EXPECT_EQ(n.multimodal.indNegociavel, inNegociavel);
                EXPECT_EQ(n.multimodal.xSeg, "SEGURADORA BRASIL");
                EXPECT_EQ(n.multimodal.CNPJ, "11444777000161");
                EXPECT_EQ(n.multimodal.nApol, "APOL-77");
                EXPECT_EQ(n.multimodal.nAver, "AVER-1");
                EXPECT_EQ(n.rodo.RNTRC, "");
            } else {
                EXPECT_EQ(n.rodo.RNTRC, "12345678");
            }
        }
        EXPECT_EQ(c.infRespTec.xContato, "SUPORTE TRANSPSYS");
        EXPECT_EQ(c.infCTeSupl.qrCodCTe,
                  "https://nfe.fazenda.sp.gov.br/CTeConsulta/qrCode?chCTe=" + e.chave +
                      "&tpAmb=1");
        EXPECT_EQ(c.signature.URI, "#CTe" + e.chave);
        EXPECT_EQ(c.procCTe.versao, "4.00");
        EXPECT_EQ(c.procCTe.chCTe, e.chave);
        EXPECT_EQ(c.procCTe.nProt, "135240004001001");
        EXPECT_EQ(c.procCTe.cStat, 100);
        EXPECT_EQ(c.procCTe.dhRecbto, CodificaDataHora(2024, 5, 20, 9, 31, 5));

        // The model written again is a 3.00 document: the layout this system writes.
        const std::string escrito = Escreve(c);
        EXPECT_NE(escrito.find("<infCte versao=\"3.00\""), std::string::npos);
        EXPECT_EQ(escrito.find("versao=\"4.00\""), std::string::npos);
        EXPECT_EQ(escrito.find("versaoModal=\"4.00\""), std::string::npos);
        EXPECT_EQ(escrito.find("<CRT>"), std::string::npos);
    }
}

// The tax reform's group, which the model does not hold, is said once; the rest still reads.
TEST_F(LeitorCTe, TheReformGroupIsSaidOnce) {
    std::string xml = CTe40Exemplo(TipoCTe40::Rodoviario).xml;
    xml.insert(xml.find("</imp>"), "<IBSCBS><CST>000</CST><cClassTrib>000001</cClassTrib><gIBSCBS><vBC>1.00</vBC>"
                                   "</gIBSCBS></IBSCBS>");
    TCTe c;
    TCTeR r(c);
    r.Leitor.AtribuiArquivo(xml);
    ASSERT_TRUE(r.LeXML());
    EXPECT_EQ(r.Alertas,
              std::vector<std::string>{"CT-e: o grupo <IBSCBS> (IBS e CBS da reforma tributária) não foi lido"});
    EXPECT_EQ(c.vPrest.vTPrest, Currency(1234.5));
}

// The groups only 4.00 has: the relief and its benefit code are kept; the others are said.
TEST_F(LeitorCTe, TheLayout400OnlyGroupsAreKeptOrSaid) {
    std::string xml =
        CTe40Exemplo(TipoCTe40::Rodoviario,
                     "<ICMS20><CST>20</CST><pRedBC>10.00</pRedBC><vBC>1111.05</vBC>"
                     "<pICMS>12.00</pICMS><vICMS>133.33</vICMS><vICMSDeson>14.81</vICMSDeson>"
                     "<cBenef>SP800001</cBenef></ICMS20>")
            .xml;
    xml.replace(xml.find("<CRT>3</CRT>"), 12, "<CRT>4</CRT>");
    xml.insert(xml.find("</infCte>"),
               "<infSolicNFF><xSolic>EMITIR NFF</xSolic></infSolicNFF>"
               "<infPAA><CNPJPAA>11444777000161</CNPJPAA><PAASignature>"
               "<SignatureValue>aGVsbG8=</SignatureValue><RSAKeyValue><Modulus>aGVsbG8=</Modulus>"
               "<Exponent>AQAB</Exponent></RSAKeyValue></PAASignature></infPAA>");
    if (!::zx::test::faltaSchemas("cte-4.00"))
        ValidaCTe40(ComAssinatura(xml), "cte_v4.00.xsd");
    TCTe c;
    TCTeR r(c);
    r.Leitor.AtribuiArquivo(xml);
    ASSERT_TRUE(r.LeXML());
    EXPECT_EQ(c.emit.CRT, rtSimplesNacionalMEI);
    EXPECT_EQ(c.imp.ICMS.SituTrib, cstIcms20);
    EXPECT_EQ(c.imp.ICMS.ICMS20.pRedBC, Currency(10));
    EXPECT_EQ(c.imp.ICMS.ICMS20.vICMS, Currency(133.33));
    EXPECT_EQ(c.imp.ICMS.vICMSDeson, Currency(14.81));
    EXPECT_EQ(c.imp.ICMS.cBenef, "SP800001");
    EXPECT_EQ(r.Alertas, (std::vector<std::string>{"CT-e 4.00: o grupo <infSolicNFF> não foi lido",
                                                   "CT-e 4.00: o grupo <infPAA> não foi lido"}));
    // A 3.00 document keeps its reading: the same names there are no 4.00 groups.
    TCTe antigo;
    Le(antigo, Escreve(*CTeExemplo()));
    EXPECT_EQ(antigo.infCTe.versao, 3.0);
    EXPECT_EQ(antigo.imp.ICMS.cBenef, "");
}

}  // namespace
}  // namespace zx::fiscal::cte
