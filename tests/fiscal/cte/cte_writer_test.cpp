// The writer's choices that a schema cannot judge: keys, alerts, names, groups left out.
#include <gtest/gtest.h>
#include <clocale>
#include <functional>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_exemplo.h"
#include "fiscal/cte/cte_writer.h"
#include "fiscal/xml/dfe_util.h"
#include "fiscal/xml/fuso_horario.h"

namespace zx::fiscal::cte {
namespace {

// Checks the writer's decisions on whole documents: the access key, the alert lines and the groups
// that come or go with the data. The usual path is to build an example, change it, run MontaXML
// and then read the text, the key and the alert list from the writer. MontaXML also changes the
// document it was given, and several tests look at the Id, the check digit or the authorised list
// there afterwards. A table of faulty documents feeds one test that expects each to be refused
// with its own alert and still be written to the end.
class EscritorCTe : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN); }
};

// Puts each alert on its own line, so a fragment can be searched in one string and a failure
// prints the full list.
std::string Juntas(const std::vector<std::string>& alertas) {
    std::string s;
    for (const auto& a : alertas)
        s += a + "\n";
    return s;
}

TEST_F(EscritorCTe, KeyAndIdComputedByHand) {
    // 35 | 2403 | 11222333000181 | 57 | 001 | 000001001 | 1 | 12345678 | DV by modulo 11
    auto c = CTeExemplo();
    // The writer keeps working on this document, so the values read from it after MontaXML are
    // those the run filled in.
    TCTeW w(*c);
    w.MontaXML();
    // Weights 2 to 9, repeated from the right over the first 43 digits, sum to 477. The remainder
    // by 11 is 4, and 11 - 4 gives the final 7.
    EXPECT_EQ(w.Chave, "35240311222333000181570010000010011123456787");
    EXPECT_EQ(c->infCTe.Id, "CTe35240311222333000181570010000010011123456787");
    // The check digit is stored back into the document and must equal the last digit of the key.
    EXPECT_EQ(c->ide.cDV, 7);
    EXPECT_EQ(c->ide.cCT, 12345678);
    EXPECT_NE(w.Gerador.ArquivoFormatoXML.find(
                  "<infCte versao=\"3.00\" Id=\"CTe35240311222333000181570010000010011123456787\">"),
              std::string::npos);

    // A CT-e OS's Id also begins with "CTe".
    auto os = CTeOSExemplo();
    TCTeW wo(*os);
    wo.MontaXML();
    // Only the model differs, 67 for 57, which adds 8 to the sum: 485 leaves a remainder of 1, and
    // since 11 - 1 does not fit one digit the check digit becomes 0.
    EXPECT_EQ(os->infCTe.Id, "CTe35240311222333000181670010000010011123456780");
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(wo.Gerador.ArquivoFormatoXML.rfind(
                  "<CTeOS xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\">", 0),
              0u);
}

// One change to the example and the alert it must raise (a piece of the alert line).
struct CasoAlerta {
    const char* nome;
    // Builds the document when called. The table therefore holds no documents, and none is created
    // while the program's static data is being set up.
    std::function<std::unique_ptr<TCTe>()> monta;
    const char* alerta;
};

// Makes a fresh example, applies the change and hands ownership to the caller, so no two rows
// share a document.
std::unique_ptr<TCTe> Com(std::function<void(TCTe&)> ajusta) {
    auto c = CTeExemplo();
    ajusta(*c);
    return c;
}

// Each alert text joins the field's identifier, its name and description and the reason for
// refusal. The texts must match the writer's letter by letter, accents included.
const CasoAlerta kAlertas[] = {
    {"natOp longa", [] { return Com([](TCTe& c) { c.ide.natOp = std::string(61, 'N'); }); },
     "ID:#008/natOp(Descrição da Natureza da Operação) - Tamanho maior que o máximo permitido ["},
    {"natOp vazia", [] { return Com([](TCTe& c) { c.ide.natOp = ""; }); },
     "ID:#008/natOp(Descrição da Natureza da Operação) - Nenhum valor informado."},
    {"xJust curta",
     [] {
         return Com([](TCTe& c) {
             // The reason is written only for this emission type, so without it the short text
             // would never be measured.
             c.ide.tpEmis = teFSDA;
             c.ide.dhCont = c.ide.dhEmi;
             c.ide.xJust = "curta";
         });
     },
     "ID:#058/xJust(Justificativa de entrada em contingencia) - Tamanho menor que o mínimo "
     "permitido [curta]."},
    {"onze autXML",
     [] {
         return Com([](TCTe& c) {
             // The counter gives eleven different numbers, one above the limit of 10.
             for (int i = 0; i < 11; ++i)
                 c.autXML.AdicionaNovo().CNPJCPF = NumeroComZeros(i + 1, 9) + "00";
         });
     },
     "ID:#415/autXML(Autorizados para download do XML do DF-e) - Número de ocorrências maior que "
     "o máximo permitido - Máximo 10."},
    {"onze ObsCont",
     [] {
         return Com([](TCTe& c) {
             // Ten are added to the one the example already has, which makes the eleven of the
             // row's name.
             for (int i = 0; i < 10; ++i)
                 c.compl_.ObsCont.AdicionaNovo().xTexto = "x";
         });
     },
     "ID:#091/ObsCont(Observações de interesse do contribuite) - Número de ocorrências maior que "
     "o máximo permitido - Máximo 10."},
    {"991 passagens",
     [] {
         return Com([](TCTe& c) {
             // One passage more than the 990 allowed.
             for (int i = 0; i < 991; ++i)
                 c.compl_.fluxo.pass.AdicionaNovo().xPass = "P";
         });
     },
     "ID:#065/pass(Passagens) - Número de ocorrências maior que o máximo permitido - Máximo 990."},
    {"cinco veiculos",
     [] {
         return Com([](TCTe& c) {
             c.infCTe.versao = 2.0;
             c.infCTeNorm.rodo.lota = ltSim;
             c.infCTeNorm.rodo.dPrev = c.ide.dhEmi;
             for (int i = 0; i < 5; ++i) {
                 // The vehicles are filled in and differ in nothing; the alert looked for concerns
                 // their number, 5 against a limit of 4.
                 TVeicCollectionItem& v = c.infCTeNorm.rodo.veic.AdicionaNovo();
                 v.RENAVAM = "123456789";
                 v.placa = "ABC1234";
                 v.tara = v.capKG = v.capM3 = 1;
                 v.UF = "SP";
             }
         });
     },
     "ID:#21/veic(Veiculos) - Número de ocorrências maior que o máximo permitido - Máximo 4."},
    {"tres idDocAnt",
     [] {
         return Com([](TCTe& c) {
             TEmiDocAntCollectionItem& e = c.infCTeNorm.docAnt.emiDocAnt.AdicionaNovo();
             e.CNPJCPF = "11444777000161";
             e.IE = "123";
             e.UF = "SP";
             e.xNome = "ANTERIOR";
             // Three groups under one issuer, each with a single electronic document, so it is the
             // group that exceeds its limit of 2 and not the documents inside it.
             for (int i = 0; i < 3; ++i)
                 e.idDocAnt.AdicionaNovo().idDocAntEle.AdicionaNovo().chCTe = ChaveCTeExemplo(i);
         });
     },
     "ID:#351/idDocAnt(Documentos de transporte anterior) - Número de ocorrências maior que o "
     "máximo permitido - Máximo 02."},
    {"chave de NF-e invalida",
     [] {
         return Com([](TCTe& c) {
             std::string k = ChaveNFeExemplo(1);
             // Replaces the last digit with one that is sure to differ: a 0 becomes 1 and anything
             // else becomes 0. The length stays the same, so only the check digit is wrong.
             k.back() = k.back() == '0' ? '1' : '0';
             c.infCTeNorm.infDoc.infNFe[0].chave = k;
         });
     },
     "ID:#298/chave(Chave de acesso das NF-e referenciadas) - Conteúdo inválido."},
    {"CNPJ do emitente invalido", [] { return Com([](TCTe& c) { c.emit.CNPJ = "11222333000182"; }); },
     "ID:#098/CNPJ(CNPJ(MF)) - Conteúdo inválido."},
    {"CPF do destinatario invalido",
     [] { return Com([](TCTe& c) { c.dest.CNPJCPF = "11144477736"; }); },
     "ID:#180/CPF(CPF) - Conteúdo inválido."},
    {"UF invalida", [] { return Com([](TCTe& c) { c.ide.UFEnv = "XX"; }); },
     "ID:#024/UFEnv(Sigla da UF) - Conteúdo inválido."},
    {"municipio invalido", [] { return Com([](TCTe& c) { c.rem.enderReme.cMun = 3550309; }); },
     "ID:#124/cMun(Código do Município) - Conteúdo inválido."},
    {"IE do emitente invalida para SP",
     [] { return Com([](TCTe& c) { c.emit.IE = "110.042.490.115"; }); },
     "ID:#099/IE(Inscrição Estadual) - Conteúdo inválido."},
    {"IE do remetente invalida para SP",
     [] { return Com([](TCTe& c) { c.rem.IE = "110042490115"; }); },
     "ID:#115/IE(Inscrição Estadual) - Conteúdo inválido."},
    {"IE do emitente da ordem de coleta invalida",
     [] {
         return Com([](TCTe& c) {
             TOccCollectionItem& o = c.infCTeNorm.rodo.occ.AdicionaNovo();
             o.nOcc = 1;
             o.dEmi = c.ide.dhEmi;
             o.emiOcc.CNPJ = "11444777000161";
             // One off from the registration ending in 114 that the next test accepts for SP, so
             // only the last check digit is wrong. The state below matters, because a registration
             // is judged by the rules of its state.
             o.emiOcc.IE = "110042490115";
             o.emiOcc.UF = "SP";
         });
     },
     "ID:#13/IE(Inscrição Estadual) - Conteúdo inválido."},
    {"IE da ferrovia envolvida invalida",
     [] {
         return Com([](TCTe& c) {
             // The modal is changed together with the rail record; the registration of the railway
             // is again the one ending in 115, with SP in its address.
             c.ide.modal = mtFerroviario;
             TFerroEnvCollectionItem& f = c.infCTeNorm.ferrov.ferroEnv.AdicionaNovo();
             f.CNPJ = "11444777000161";
             f.IE = "110042490115";
             f.xNome = "FERROVIA";
             f.enderFerro.xLgr = "RUA A";
             f.enderFerro.cMun = 3550308;
             f.enderFerro.xMun = "SAO PAULO";
             f.enderFerro.UF = "SP";
         });
     },
     "ID:#12/IE(Inscrição Estadual) - Conteúdo inválido."},
    {"SUFRAMA invalida", [] { return Com([](TCTe& c) { c.dest.ISUF = "123456788"; }); },
     "ID:#184/ISUF(Inscrição na SUFRAMA) - Conteúdo inválido."},
    {"QR curto", [] { return Com([](TCTe& c) { c.infCTeSupl.qrCodCTe = "https://a.b?chCTe=1"; }); },
     "ID:#196/qrCodCTe(Texto com o QR-Code impresso no DACTE) - Tamanho menor que o mínimo "
     "permitido [<![CDATA[https://a.b?chCTe=1]]>]."},
};

TEST_F(EscritorCTe, EachProblemRaisesItsAlertAndTheTextIsStillWritten) {
    for (const CasoAlerta& caso : kAlertas) {
        SCOPED_TRACE(caso.nome);
        auto c = caso.monta();
        TCTeW w(*c);
        // Switched on for all rows, since some of them depend on the state registrations being
        // checked.
        w.Opcoes.ValidarInscricoes = true;
        // The return value reports whether the document is free of alerts, and each row has at
        // least one.
        EXPECT_FALSE(w.MontaXML());
        std::string alertas = Juntas(w.Gerador.ListaDeAlertas);
        // A search and not an equality, so further alerts raised by the same change do not matter.
        EXPECT_NE(alertas.find(caso.alerta), std::string::npos) << alertas;
        // An alert does not stop the writing: the closing root tag must be there in spite of it.
        EXPECT_NE(w.Gerador.ArquivoFormatoXML.find("</CTe>"), std::string::npos);
    }
}

TEST_F(EscritorCTe, StateRegistrationsValidForTheirStateRaiseNoAlert) {
    // Valid in SP; the recipient's IE is checked against PR, ISENTO everywhere.
    auto c = Com([](TCTe& c) {
        // The same number with and without dots, so both forms must be accepted. Its last digit
        // follows from the other eleven: weighted 3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2 they sum to
        // 125, and the remainder by 11 is 4.
        c.emit.IE = "110.042.490.114";
        c.rem.IE = "110042490114";
        c.dest.IE = "ISENTO";
    });
    TCTeW w(*c);
    w.Opcoes.ValidarInscricoes = true;
    w.MontaXML();
    // Only alerts on a registration count here, which is why the result of MontaXML is not
    // asserted.
    EXPECT_EQ(Juntas(w.Gerador.ListaDeAlertas).find("/IE("), std::string::npos)
        << Juntas(w.Gerador.ListaDeAlertas);
    // The same SP registration given to a PR recipient is refused.
    c->dest.IE = "110042490114";
    // A second writer on the same document starts with its own list of alerts, so what is found
    // below comes from this run.
    TCTeW w2(*c);
    w2.Opcoes.ValidarInscricoes = true;
    EXPECT_FALSE(w2.MontaXML());
    EXPECT_NE(Juntas(w2.Gerador.ListaDeAlertas).find("/IE(Inscrição Estadual) - Conteúdo inválido."),
              std::string::npos);
}

TEST_F(EscritorCTe, HomologationReplacesThePartiesNamesButNotTheIssuerNorTheTakers) {
    auto c = CTeExemplo();
    c->ide.tpAmb = taHomologacao;
    // The taker is a party of its own, with number, name and address, so its name can be told
    // apart from those of the sender and the addressee.
    c->ide.toma4.toma = tmOutros;
    c->ide.toma4.CNPJCPF = "84226100000120";
    c->ide.toma4.xNome = "TOMADOR";
    c->ide.toma4.enderToma = c->rem.enderReme;
    TCTeW w(*c);
    ASSERT_TRUE(w.MontaXML()) << Juntas(w.Gerador.ListaDeAlertas);
    const std::string& x = w.Gerador.ArquivoFormatoXML;
    const std::string fixo =
        "<xNome>CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>";
    size_t n = 0;
    // Moves one character past each hit and searches again, which counts the occurrences of the
    // fixed name.
    for (size_t p = x.find(fixo); p != std::string::npos; p = x.find(fixo, p + 1))
        ++n;
    EXPECT_EQ(n, 2u);  // rem and dest
    EXPECT_NE(x.find("<xNome>TRANSPORTADORA ZENTORIX LTDA</xNome>"), std::string::npos);
    EXPECT_NE(x.find("<xNome>TOMADOR</xNome>"), std::string::npos);
    // With a named taker in toma4 there must be no toma3.
    // PartiesAddressesAndTakersAsTheLayoutWantsThem gives toma4 a registration but sets no name,
    // and there both are written.
    EXPECT_EQ(x.find("<toma3>"), std::string::npos);
}

TEST_F(EscritorCTe, FederalTaxesOfACTeOSFollowTheINSSRule) {
    struct Caso {
        const char* nome;
        // Eleven digits stand for a person and fourteen for a company; an empty text with another
        // country code stands for a taker abroad.
        const char* doc;
        TTipoServicoCTe tpServ;
        int cPais;
        const char* esperado;  // empty: no infTribFed
    };
    // The zero vINSS is due when the taker is a company or is abroad and the service carries
    // people or excess baggage. A person as taker, or cash transport, leaves the group out.
    const Caso casos[] = {
        {"CNPJ pessoas", "11444777000161", tsTranspPessoas, 1058,
         "<infTribFed><vINSS>0.00</vINSS></infTribFed>"},
        {"CNPJ bagagem", "11444777000161", tsExcessoBagagem, 1058,
         "<infTribFed><vINSS>0.00</vINSS></infTribFed>"},
        {"CPF pessoas", "11144477735", tsTranspPessoas, 1058, ""},
        {"CNPJ valores", "11444777000161", tsTranspValores, 1058, ""},
        {"exterior pessoas", "", tsTranspPessoas, 5860,
         "<infTribFed><vINSS>0.00</vINSS></infTribFed>"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        auto c = CTeOSExemplo();
        // Sets the federal amounts to zero, so the group can appear only through the rule on vINSS
        // and not because of a value in the example.
        c->imp.infTribFed = TinfTribFed();
        c->toma.CNPJCPF = k.doc;
        c->toma.enderToma.cPais = k.cPais;
        c->ide.tpServ = k.tpServ;
        TCTeW w(*c);
        w.MontaXML();
        const std::string& x = w.Gerador.ArquivoFormatoXML;
        if (*k.esperado)
            EXPECT_NE(x.find(k.esperado), std::string::npos) << x;
        else
            EXPECT_EQ(x.find("<infTribFed>"), std::string::npos) << x;
    }
    auto cte = CTeExemplo();
    // Even an amount above zero does not bring the group into a CT-e that is not an OS.
    cte->imp.infTribFed.vPIS = Currency(10);
    TCTeW w(*cte);
    w.MontaXML();
    EXPECT_EQ(w.Gerador.ArquivoFormatoXML.find("<infTribFed>"), std::string::npos);
}

TEST_F(EscritorCTe, PartiesAddressesAndTakersAsTheLayoutWantsThem) {
    auto c = CTeExemplo();
    // A house number of one digit is padded to three, 7 to 007.
    c->rem.enderReme.nro = "7";
    c->rem.IE = "ISENTO";
    // Without a number and with a country other than Brazil, the addressee is written with a CNPJ
    // of fourteen zeros.
    c->dest.CNPJCPF = "";
    c->dest.xNome = "CLIENTE EXTERIOR";
    c->dest.enderDest.cPais = 1600;
    // The missing town code is replaced by 9999999, and the town and state become EXTERIOR and EX,
    // while the country code stays as given.
    c->dest.enderDest.cMun = 0;
    c->ide.toma4.IE = "123456";  // a registration alone writes toma4 beside toma3
    c->ide.toma4.toma = tmOutros;
    c->ide.toma4.CNPJCPF = "84226100000120";
    c->ide.toma4.enderToma = c->rem.enderReme;
    // A quotation mark and a less-than sign would break the attribute, so they must come out as
    // entities.
    c->compl_.ObsCont[0].xCampo = "a\"<b";
    c->compl_.Entrega.TipoHora = thNoHorario;
    c->compl_.Entrega.comHora.tpHor = thNoHorario;
    // Hour, minute and second are all below ten, so each needs its leading zero: 07:05:09.
    c->compl_.Entrega.comHora.hProg = CodificaDataHora(1899, 12, 30, 7, 5, 9);
    // Puts the locale of the environment in force for the whole process, so the text expected
    // below has to hold under whatever number format it brings.
    std::setlocale(LC_ALL, "");
    TCTeW w(*c);
    w.MontaXML();
    const std::string& x = w.Gerador.ArquivoFormatoXML;
    EXPECT_NE(x.find("<nro>007</nro>"), std::string::npos);
    EXPECT_NE(x.find("<IE>ISENTO</IE>"), std::string::npos);
    EXPECT_NE(x.find("<dest><CNPJ>00000000000000</CNPJ>"), std::string::npos);
    EXPECT_NE(x.find("<cMun>9999999</cMun><xMun>EXTERIOR</xMun><CEP>01001000</CEP><UF>EX</UF>"
                     "<cPais>1600</cPais>"),
              std::string::npos);
    EXPECT_NE(x.find("<toma3><toma>0</toma></toma3><toma4><toma>4</toma>"), std::string::npos);
    EXPECT_NE(x.find("<ObsCont xCampo=\"a&quot;&lt;b\">"), std::string::npos);
    EXPECT_NE(x.find("<hProg>07:05:09</hProg>"), std::string::npos);
    EXPECT_EQ(c->rem.enderReme.cPais, 1058);  // written back into the document
}

TEST_F(EscritorCTe, VersionDecidesTheGroupsOfTheLayout) {
    auto c = CTeExemplo();
    c->infCTe.versao = 2.0;
    c->infCTeNorm.rodo.dPrev = c->ide.dhEmi;
    TCTeW w(*c);
    w.MontaXML();
    // Refers to the writer's own text and not to a copy, so these checks must stay before the
    // second MontaXML, which writes that text anew.
    const std::string& x2 = w.Gerador.ArquivoFormatoXML;
    EXPECT_NE(x2.find("<forPag>0</forPag>"), std::string::npos);
    EXPECT_NE(x2.find("<toma03>"), std::string::npos);
    EXPECT_NE(x2.find("<dhEmi>2024-03-15T10:20:30</dhEmi>"), std::string::npos);
    EXPECT_EQ(x2.find("<infRespTec>"), std::string::npos);
    EXPECT_EQ(x2.find("<indIEToma>"), std::string::npos);

    c->infCTe.versao = 0;  // neither 2.00 nor 3.00: the attribute says 2.00
    w.MontaXML();
    // The version is settled during the run, so it is read only after MontaXML.
    EXPECT_EQ(w.VersaoDF, ve200);
    EXPECT_NE(w.Gerador.ArquivoFormatoXML.find("<infCte versao=\"2.00\""), std::string::npos);
    // The attribute says 2.00, yet forPag is missing: that element depends on the document's own
    // version being 2.00 and not on the fallback.
    EXPECT_EQ(w.Gerador.ArquivoFormatoXML.find("<forPag>"), std::string::npos);
}

TEST_F(EscritorCTe, TechnicalResponsibleCarriesTheCSRTHashWhenConfigured) {
    auto c = CTeExemplo();
    TCTeW w(*c);
    // An identifier above zero brings in the two CSRT elements, and it is written with three
    // digits, 001.
    w.IdCSRT = 1;
    w.CSRT = "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO";
    ASSERT_TRUE(w.MontaXML()) << Juntas(w.Gerador.ListaDeAlertas);
    // The hash takes in the access key, which exists only after MontaXML, so the expected text is
    // put together here and not before the run.
    std::string esperado = "<fone>1133334444</fone><idCSRT>001</idCSRT><hashCSRT>" +
                           CalculaHashCSRT(w.CSRT, w.Chave) + "</hashCSRT></infRespTec>";
    EXPECT_NE(w.Gerador.ArquivoFormatoXML.find(esperado), std::string::npos);
}

TEST_F(EscritorCTe, ProtocolAndSignatureFollowTheirRecords) {
    auto c = CTeExemplo();
    c->signature.SignatureValue = "";  // half signed: no element under the default option
    // The protocol number is what calls for the envelope; the reason and the time of receipt only
    // fill it.
    c->procCTe.nProt = "135240000012345";
    c->procCTe.xMotivo = "A & B";
    c->procCTe.dhRecbto = CodificaDataHora(2024, 3, 15, 10, 21, 0);
    TCTeW w(*c);
    w.MontaXML();
    const std::string& x = w.Gerador.ArquivoFormatoXML;
    EXPECT_EQ(x.find("<Signature"), std::string::npos);
    EXPECT_EQ(x.rfind("<cteProc versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\">", 0),
              0u);
    // No Id is given to the protocol here, so infProt must open without the attribute.
    EXPECT_NE(x.find("</CTe><protCTe versao=\"3.00\"><infProt><tpAmb>1</tpAmb>"),
              std::string::npos);
    EXPECT_NE(x.find("<dhRecbto>2024-03-15T10:21:00-03:00</dhRecbto>"), std::string::npos);
    EXPECT_NE(x.find("<xMotivo>A &amp; B</xMotivo></infProt></protCTe></cteProc>"),
              std::string::npos);
}

TEST_F(EscritorCTe, AutXMLDropsThePartiesOwnNumbers) {
    auto c = CTeExemplo();
    // Of the three numbers only the middle one belongs to neither the sender nor the addressee.
    c->autXML.AdicionaNovo().CNPJCPF = "11444777000161";  // the sender
    c->autXML.AdicionaNovo().CNPJCPF = "84226100000120";
    // The punctuation must not hide the match with the addressee's number, so the two have to be
    // compared by their digits.
    c->autXML.AdicionaNovo().CNPJCPF = "111.444.777-35";  // the addressee, as stored
    TCTeW w(*c);
    ASSERT_TRUE(w.MontaXML()) << Juntas(w.Gerador.ListaDeAlertas);
    // The numbers are removed from the document's own list and not merely skipped in the text. The
    // assertion stops the test before the first item is read from a list that might be empty.
    ASSERT_EQ(c->autXML.Count(), 1u);
    EXPECT_EQ(c->autXML[0].CNPJCPF, "84226100000120");
    EXPECT_NE(w.Gerador.ArquivoFormatoXML.find("<autXML><CNPJ>84226100000120</CNPJ></autXML>"
                                               "<infRespTec>"),
              std::string::npos);
}

}  // namespace
}  // namespace zx::fiscal::cte
