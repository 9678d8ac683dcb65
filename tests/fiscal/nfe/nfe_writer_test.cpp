/*
 * Runs the NF-e writer over documents built in memory and checks the text it produces, the alerts
 * it collects and the values it puts back into the model. The fixture gives each test a fresh
 * example and a fixed time zone mode; a writer is then built over that model, run, and searched
 * for fragments of text. The writer works on the model itself, so a test can change fields between
 * runs, and what one run stored is seen by the next. Tests that need options build the writer by
 * hand, because the helper starts from the defaults.
 */
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>

#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_exemplo.h"
#include "fiscal/nfe/nfe_writer.h"
#include "fiscal/xml/dfe_util.h"
#include "fiscal/xml/fuso_horario.h"
#include "fiscal/xml/validador_xsd.h"
#include "fiscal/xml/zona_da_maquina.h"
#include "support/schemas.h"

namespace zx::fiscal {
namespace {

// The writer refers to the model, so `w` is declared after `nfe` and destroyed before it. A test
// that replaces `nfe` must build a new writer before it writes again.
class EscritaNFe : public ::testing::Test {
protected:
    void SetUp() override {
        // The expected texts carry -03:00, which must not depend on the zone of the machine
        // running the tests.
        ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN);
        nfe = NFeExemplo();
    }
    // The setting outlives the test, so it is put back for whatever runs next in the same process,
    // including after a test that changed the mode itself.
    void TearDown() override { ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzSistema); }

    // Each call replaces the writer, so options set on the former one are lost and a reference
    // returned earlier no longer points to a live text. Keep a copy to compare two runs.
    const std::string& Escreve() {
        w = std::make_unique<TNFeW>(*nfe);
        w->MontaXML();
        return w->Gerador.ArquivoFormatoXML;
    }
    // Looks at the last writer built, so a run must come first. The match is on exact text, which
    // makes neighbouring tags in a fragment a check of their order too.
    bool Contem(const std::string& trecho) const {
        return w->Gerador.ArquivoFormatoXML.find(trecho) != std::string::npos;
    }
    // Enough that one alert holds the fragment; other alerts do not matter here.
    bool TemAlerta(const std::string& trecho) const {
        for (const auto& a : w->Gerador.ListaDeAlertas)
            if (a.find(trecho) != std::string::npos)
                return true;
        return false;
    }

    std::unique_ptr<TNFe> nfe;
    std::unique_ptr<TNFeW> w;
};

TEST_F(EscritaNFe, KeyIsComputedAndWrittenBackIntoTheModel) {
    // 0 and -1 both ask for a drawn code, which the model keeps.
    for (int pedido : {0, -1}) {
        SCOPED_TRACE(pedido);
        nfe->ide.cNF = pedido;
        Escreve();
        // 47 is the prefix "NFe" plus the 44 digits of the access key.
        ASSERT_EQ(nfe->infNFe.Id.size(), 47u);
        EXPECT_TRUE(ValidaChaveAcesso(nfe->infNFe.Id));
        EXPECT_EQ(nfe->ide.cDV, DigitoDaChave(nfe->infNFe.Id));
        EXPECT_GT(nfe->ide.cNF, 0);
        EXPECT_TRUE(CodigoNumericoPermitido(nfe->ide.cNF, nfe->ide.nNF));
        // A copy, since the next run writes Id again. By then cNF is positive, so no new code is
        // drawn and the key has to come out the same.
        std::string primeira = nfe->infNFe.Id;
        Escreve();
        EXPECT_EQ(nfe->infNFe.Id, primeira) << "a drawn code stays in the model";
    }
    // A code of zero read from a document (kept as -2) stays zero.
    nfe->ide.cNF = -2;
    Escreve();
    EXPECT_EQ(nfe->ide.cNF, 0);
    // The numeric code starts at 38: prefix 3, state 2, year and month 4, CNPJ 14, model 2, series
    // 3, number 9 and emission type 1 come before it.
    EXPECT_EQ(nfe->infNFe.Id.substr(38, 8), "00000000");

    nfe->avulsa.CNPJ = "11444777000161";
    Escreve();
    // With the CNPJ of the avulsa group filled, that one goes into the key in place of the
    // issuer's. It starts at 9, after the prefix, the state and the year and month.
    EXPECT_EQ(nfe->infNFe.Id.substr(9, 14), "11444777000161");
}

TEST_F(EscritaNFe, Layout400Frame) {
    // The example comes signed, so the signature is emptied to see what the default option does
    // with an unsigned document.
    nfe->signature = TSignature();
    Escreve();
    // Check digit by hand: weighted sum 476 of the first 43 digits, remainder 3, digit 8.
    EXPECT_TRUE(
        Contem("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" "
               "Id=\"NFe35240311222333000181550010000001231123456788\"><ide><cUF>35</cUF>"
               "<cNF>12345678</cNF>"));
    EXPECT_TRUE(Contem("<cDV>8</cDV>"));
    EXPECT_TRUE(Contem("<dhEmi>2024-03-15T10:20:30-03:00</dhEmi>"));
    EXPECT_FALSE(Contem("<indPag>"));
    EXPECT_TRUE(Contem("<pag><detPag><tPag>01</tPag><vPag>100.00</vPag></detPag></pag>"));
    // Layout 4.00 writes this rate with four decimals; the 2.00 run in the next test expects the
    // same 18 with two.
    EXPECT_TRUE(Contem("<pICMS>18.0000</pICMS>"));
    EXPECT_TRUE(Contem("<vUnCom>50.0000000000</vUnCom>"));
    // In the homologation environment this fixed text is written as the recipient's name.
    EXPECT_TRUE(
        Contem("<xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>"));
    EXPECT_TRUE(Contem("<nro>100</nro>"));
    EXPECT_TRUE(Contem("<IE>111222333444</IE>"));
    EXPECT_FALSE(Contem("<Signature")) << "never signed: no signature by default";
    EXPECT_TRUE(w->Gerador.ListaDeAlertas.empty());
}

TEST_F(EscritaNFe, Layout310And200) {
    nfe->infNFe.versao = 3.1;
    // These fields are filled on purpose: their tags being absent below then shows that the layout
    // drops them, not that the model had nothing to write.
    nfe->det[0].imposto.ICMS.pFCP = 2;
    nfe->det[0].imposto.ICMS.vFCP = 2;
    nfe->infRespTec.CNPJ = "11222333000181";
    Escreve();
    EXPECT_TRUE(Contem("versao=\"3.10\""));
    EXPECT_TRUE(Contem("<indPag>0</indPag>"));
    EXPECT_TRUE(Contem("<dhEmi>2024-03-15T10:20:30-03:00</dhEmi>"));
    EXPECT_TRUE(Contem("<indIEDest>9</indIEDest>"));
    EXPECT_FALSE(Contem("<pag>")) << "no payment group in a 3.10 NF-e";
    EXPECT_FALSE(Contem("<pFCP>")) << "no FCP before 4.00";
    EXPECT_FALSE(Contem("<vFCP>"));
    EXPECT_FALSE(Contem("<infRespTec>"));

    // A version of 0 is written as layout 2.00.
    nfe->infNFe.versao = 0;
    nfe->dest.IE.clear();
    nfe->ide.NFref.NovoItem().refNFe = "35240111222333000181550010000001231123456780";
    Escreve();
    EXPECT_TRUE(Contem("versao=\"2.00\""));
    EXPECT_TRUE(Contem("<dEmi>2024-03-15</dEmi><dSaiEnt>2024-03-15</dSaiEnt>"));
    // In 2.00 the referenced documents follow cMunFG directly, hence the reference added for this
    // run.
    EXPECT_TRUE(Contem("<cMunFG>3550308</cMunFG><NFref><refNFe>"));
    EXPECT_TRUE(Contem("<pICMS>18.00</pICMS>"));
    // The IE is required in 2.00, so an empty one is kept as an empty element.
    EXPECT_TRUE(Contem("<IE/>"));
    EXPECT_FALSE(Contem("<idDest>"));
    EXPECT_FALSE(Contem("<indIEDest>"));
    // The 3.10 run wrote this indicator as 9, so the value found here was put into the model by
    // the 2.00 run, although that layout has no tag for it.
    EXPECT_EQ(nfe->dest.indIEDest, ieContribuinte);
}

// The package holds no schema of layout 2.00: its documents are held to the layout's field
// rules. Tags that came with 3.00 or later must not appear; the 2.00 forms must.
const char* const kTagsPosteriores200[] = {"<dhEmi>",
                                           "<dhSaiEnt>",
                                           "<idDest>",
                                           "<indFinal>",
                                           "<indPres>",
                                           "<indIEDest>",
                                           "<idEstrangeiro>",
                                           "<pag>",
                                           "<detPag>",
                                           "<vTroco>",
                                           "<infRespTec>",
                                           "<vBCFCP",
                                           "<pFCP",
                                           "<vFCP",
                                           "<vICMSDeson>",
                                           "<tpViaTransp>",
                                           "<vAFRMM>",
                                           "<tpIntermedio>",
                                           "<dCompet>",
                                           "<cBenef>",
                                           "<indEscala>",
                                           "<CNPJFab>",
                                           "<rastro>",
                                           "<UFSaidaPais>",
                                           "<xLocExporta>",
                                           "<xLocDespacho>",
                                           "<ICMSUFDest>",
                                           "<pST>",
                                           "<vICMSSubstituto>",
                                           "<infNFeSupl>",
                                           "<urlChave>",
                                           "<vICMSUFDest>",
                                           "<vICMSOp>",
                                           "<pDif>",
                                           "<vICMSDif>"};

TEST_F(EscritaNFe, Layout200DocumentsFollowTheLayoutFieldRules) {
    for (const CasoExemplo& caso : CasosExemplo()) {
        SCOPED_TRACE(caso.nome);
        nfe = NFeExemplo();
        caso.ajusta(*nfe);
        if (nfe->ide.mod == 65)
            continue;  // the NFC-e came with layout 3.00
        AdaptaLayout(*nfe, 2.0);
        w = std::make_unique<TNFeW>(*nfe);
        w->Opcoes.GerarTagAssinatura = taSempre;
        w->MontaXML();
        const std::string& x = w->Gerador.ArquivoFormatoXML;
        std::string alertas;
        for (const auto& a : w->Gerador.ListaDeAlertas)
            alertas += a + "\n";
        // 2.00 has no form for a foreign recipient: its empty CNPJ is alerted, as it should be.
        if (!nfe->dest.idEstrangeiro.empty())
            EXPECT_EQ(alertas, "TAG:<dest> ID:E02/CNPJ(CNPJ) - Conteúdo inválido.\n");
        else
            EXPECT_TRUE(w->Gerador.ListaDeAlertas.empty()) << alertas;

        // With no schema to judge these documents, reading the text to its end at least proves
        // that it is well-formed XML.
        QXmlStreamReader leitor(QByteArray::fromStdString(x));
        while (!leitor.atEnd())
            leitor.readNext();
        EXPECT_FALSE(leitor.hasError()) << leitor.errorString().toStdString();

        // Entries without the closing bracket match a family of tags: "<vBCFCP" also finds
        // <vBCFCPST>.
        for (const char* tag : kTagsPosteriores200)
            EXPECT_FALSE(Contem(tag)) << tag;
        EXPECT_TRUE(Contem("<infNFe versao=\"2.00\""));
        EXPECT_TRUE(Contem("<indPag>"));
        EXPECT_TRUE(Contem("<dEmi>2024-03-15</dEmi><dSaiEnt>2024-03-15</dSaiEnt><hSaiEnt>"));
        // The referenced documents stand between cMunFG and tpImp.
        size_t cMunFG = x.find("</cMunFG>"), tpImp = x.find("<tpImp>");
        size_t nfref = x.find("<NFref>");
        // 9 is the length of "</cMunFG>" and 7 that of either tag compared, so the test demands
        // that nothing stands between them.
        EXPECT_EQ(x.compare(cMunFG + 9, 7, nfref == std::string::npos ? "<tpImp>" : "<NFref>"), 0);
        EXPECT_TRUE(nfref == std::string::npos || nfref < tpImp);
        EXPECT_TRUE(Contem("<IE>") || Contem("<IE/>")) << "dest's IE is required in 2.00";
    }
}

TEST_F(EscritaNFe, TransferUnderCST60BeforeLayout400IsAnICMS60Element) {
    nfe->infNFe.versao = 3.1;
    // A reference into the model, so the change made before the second run reaches the writer
    // without further steps.
    TICMS& c = nfe->det[0].imposto.ICMS;
    c.CST = cstIcmsRep60;
    c.vBCSTRet = 100;
    c.vICMSSTRet = 18;
    Escreve();
    EXPECT_TRUE(
        Contem("<ICMS60><orig>0</orig><CST>60</CST><vBCSTRet>100.00</vBCSTRet>"
               "<vICMSSTRet>18.00</vICMSSTRet></ICMS60>"));
    EXPECT_TRUE(w->Gerador.ListaDeAlertas.empty());

    // ICMS60 has no place for the destination state's amounts. One that is filled is left out of
    // the text, but the writer tells of it under the ID of vBCSTDest.
    c.vICMSSTDest = 12;
    Escreve();
    EXPECT_FALSE(Contem("<vICMSSTDest>"));
    EXPECT_TRUE(TemAlerta("ID:N31/vBCSTDest"));
}

// A referenced paper invoice of the issuer's state, of that period and model.
void NotaReferenciada(TNFe& n, const char* aamm, int modelo) {
    // The new item is already in the list, so filling the reference fills the document. State,
    // CNPJ and number are the same for each caller; only the period and the model vary.
    TRefNF& r = n.ide.NFref.NovoItem().refNF;
    r.cUF = 35;
    r.AAMM = aamm;
    r.CNPJ = "11222333000181";
    r.mod = modelo;
    r.nNF = 1;
}

// `ajusta` spoils a fresh example, and `alerta` is a fragment that one of the resulting alerts
// must hold, usually the field's ID and tag.
struct CasoAlerta {
    const char* nome;
    void (*ajusta)(TNFe&);
    const char* alerta;
};

// Many values sit just past a rule. Municipality 3550309 and CNPJ 11222333000180 each miss their
// check digit by one (8 and 81 at the end are right), as does GTIN 7891234567896, whose digit
// would be 5. The CFOP has a letter O for a zero and is reported as too short.
const CasoAlerta kAlertas[] = {
    {"UF inexistente", [](TNFe& n) { n.ide.cUF = 99; }, "ID:B02/cUF("},
    {"município inválido", [](TNFe& n) { n.ide.cMunFG = 3550309; },
     "ID:B12/cMunFG(Código do Município FG) - Conteúdo inválido."},
    {"natureza vazia", [](TNFe& n) { n.ide.natOp.clear(); },
     "ID:B04/natOp(Descrição da Natureza da Operação) - Nenhum valor informado."},
    {"natureza longa", [](TNFe& n) { n.ide.natOp = std::string(61, 'A'); },
     "Tamanho maior que o máximo permitido ["},
    {"CNPJ do emitente", [](TNFe& n) { n.emit.CNPJouCPF = "11222333000180"; },
     "TAG:<emit> ID:C02/CNPJ(CNPJ) - Conteúdo inválido."},
    {"GTIN inválido", [](TNFe& n) { n.det[0].prod.cEAN = "7891234567896"; }, "ID:I03/cEAN"},
    {"CFOP com letra", [](TNFe& n) { n.det[0].prod.CFOP = "51O2"; },
     "ID:I08/CFOP(CFOP) - Tamanho menor"},
    {"chave referenciada", [](TNFe& n) { n.ide.NFref.NovoItem().refNFe = "123"; },
     "TAG:<ide><NFref> ID:B13/refNFe(Chave de acesso das NF-e referenciadas) - Conteúdo inválido."},
    {"IPI por alíquota e por unidade",
     [](TNFe& n) {
         // Rate and unit are two exclusive ways to compute the tax, so both pairs are filled to
         // provoke the clash.
         TIPI& i = n.det[0].imposto.IPI;
         i.CST = cstIpi50;
         i.vBC = 100;
         i.pIPI = 10;
         i.qUnid = 1;
         i.vUnid = 1;
     },
     "As TAG <vBC> e <pIPI> não podem ser informadas em conjunto com as TAG <qUnid> e <vUnid>"},
    {"obsCont longo",
     [](TNFe& n) {
         // One character over the limit for the name, with a text filled in so that the name is
         // the part at fault.
         TobsCollectionItem& o = n.infAdic.obsCont.NovoItem();
         o.xCampo = std::string(21, 'x');
         o.xTexto = "a";
     },
     "ID:ZO5/xCampo(Identificação do Campo) - Tamanho maior que o máximo permitido."},
    {"QR Code curto", [](TNFe& n) { n.infNFeSupl.qrCode = std::string(80, 'q'); },
     "ID:ZX02/qrCode"},
    {"onze autXML",
     [](TNFe& n) {
         for (int i = 0; i < 11; ++i)
             n.autXML.NovoItem().CNPJouCPF = "11144477735";
     },
     "Número de ocorrências maior que o máximo permitido - Máximo 10"},
    {"seis reboques",
     [](TNFe& n) {
         // Each trailer gets a plate and a state, leaving the count, six against a maximum of
         // five, as the thing to complain about.
         for (int i = 0; i < 6; ++i) {
             n.transp.reboque.NovoItem().placa = "ABC1234";
             n.transp.reboque[i].UF = "SP";
         }
     },
     "ID:X22/reboque(Reboque) - Número de ocorrências maior que o máximo permitido - Máximo 5."},
    {"dois medicamentos em 4.00",
     [](TNFe& n) {
         for (int i = 0; i < 2; ++i)
             n.det[0].prod.med.NovoItem().cProdANVISA = "ISENTO";
     },
     "Máximo 1"},
    {"registro ANVISA truncado",
     [](TNFe& n) { n.det[0].prod.med.NovoItem().cProdANVISA = "123456"; }, "Valor inválido."},
    {"Simples sem CSOSN", [](TNFe& n) { n.emit.CRT = rtSimplesNacional; }, "ID:N12a/CSOSN"},
    {"nota referenciada de mês treze", [](TNFe& n) { NotaReferenciada(n, "2413", 1); },
     "ID:B16/AAMM(Ano e Mês) - Periodo inválido."},
    {"nota referenciada de modelo 2 antes de 4.00",
     [](TNFe& n) {
         // The version is lowered because model 2 is refused only before 4.00.
         n.infNFe.versao = 3.1;
         NotaReferenciada(n, "2401", 2);
     },
     "ID:B18/mod(Modelo) - Modelo de documento inválido."},
    {"PIS outras operações por alíquota e por quantidade",
     [](TNFe& n) {
         // Only the quantity pair is set; the base and the rate that clash with it have to come
         // from the example's own item.
         TPIS& p = n.det[0].imposto.PIS;
         p.CST = cstPis99;
         p.qBCProd = 2;
         p.vAliqProd = 1;
     },
     "ID:Q05/PISOutr(Grupo PIS outras operações) - As TAG <vBC> e <pPIS> não podem ser "
     "informadas em conjunto com as TAG <qBCProd> e <vAliqProd>."},
    {"32 dias de fornecimento de cana",
     [](TNFe& n) {
         // Numbering from 1 to 32 gives each day once, so it is the number of entries that exceeds
         // 31.
         for (int dia = 1; dia <= 32; ++dia)
             n.cana.forDia.NovoItem().dia = dia;
     },
     "ID:ZC04/forDia(Grupo de Fornecimento diário de cana) - Número de ocorrências maior que o "
     "máximo permitido - Máximo 31."},
};

TEST_F(EscritaNFe, WriterAlertsAndStillWritesTheDocument) {
    for (const CasoAlerta& c : kAlertas) {
        SCOPED_TRACE(c.nome);
        nfe = NFeExemplo();
        c.ajusta(*nfe);
        Escreve();
        EXPECT_FALSE(w->Gerador.ListaDeAlertas.empty());
        EXPECT_TRUE(TemAlerta(c.alerta))
            << (w->Gerador.ListaDeAlertas.empty() ? std::string("none")
                                                  : w->Gerador.ListaDeAlertas[0]);
        // The closing tags show that an alert does not stop the writing: the document is complete
        // even when a field is wrong.
        EXPECT_TRUE(Contem("</infNFe>"));
        EXPECT_TRUE(Contem("</NFe>"));
    }
}

// With the option on, an address missing its municipality code gets the code of its name, and
// one missing the name gets the name of its code, from the state's municipality file.
TEST_F(EscritaNFe, MunicipalityFilesCompleteTheAddresses) {
    QTemporaryDir dir;
    // The file name carries the state's code, 35, and each line a municipality code and its name.
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the writer looks for it.
    std::ofstream(dir.filePath("MunIBGE-UF35.txt").toStdString())
        << "3550308 SAO PAULO\n3509502 CAMPINAS\n";
    nfe->emit.enderEmit.xMun.clear();
    nfe->dest.enderDest.cMun = 0;
    nfe->dest.enderDest.xMun = "Campinas";
    // Built by hand because Escreve would start a writer with the default options.
    w = std::make_unique<TNFeW>(*nfe);
    w->Opcoes.NormatizarMunicipios = true;
    w->Opcoes.PathArquivoMunicipios = dir.path().toStdString();
    w->MontaXML();
    EXPECT_TRUE(Contem("<cMun>3550308</cMun><xMun>SAO PAULO</xMun>"));
    // The name is found whatever its case, "Campinas" against CAMPINAS in the file, and the text
    // written keeps the model's spelling; only the missing code is filled in.
    EXPECT_TRUE(Contem("<cMun>3509502</cMun><xMun>Campinas</xMun>"));
    // The message is evaluated only when the expectation fails, and then the list has a first
    // element.
    EXPECT_TRUE(w->Gerador.ListaDeAlertas.empty()) << w->Gerador.ListaDeAlertas[0];

    // Off, the file is not read: the empty name and the code 0 are written and told.
    Escreve();
    // The same model is told of again, so the values completed in the first run went into the text
    // and not into the model.
    EXPECT_TRUE(TemAlerta("ID:C11/xMun(Nome do Município) - Nenhum valor informado."));
    EXPECT_TRUE(TemAlerta("ID:E10/cMun(Código do Município) - Conteúdo inválido."));
}

// The forced-tag setting makes the substitute's ICMS (and pST of ICMSST) appear even at zero,
// always or in the one environment it names.
TEST_F(EscritaNFe, ForcedTagsFollowTheSettingAndTheEnvironment) {
    struct Caso {
        TForcarGeracaoTag opcao;
        TdfeTipoAmbiente ambiente;
        bool forcada;
    };
    // The four settings crossed with the two environments, so that a setting naming one
    // environment is also seen to do nothing in the other.
    const Caso casos[] = {
        {fgtNunca, taProducao, false},           {fgtNunca, taHomologacao, false},
        {fgtSempre, taProducao, true},           {fgtSempre, taHomologacao, true},
        {fgtSomenteProducao, taProducao, true},  {fgtSomenteProducao, taHomologacao, false},
        {fgtSomenteHomologacao, taProducao, false}, {fgtSomenteHomologacao, taHomologacao, true},
    };
    for (TdfeSituacaoTributariaICMS cst : {cstIcms60, cstIcmsRep60}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::to_string(cst) + " / " + std::to_string(c.opcao) + " / " +
                         std::to_string(c.ambiente));
            nfe = NFeExemplo();
            nfe->ide.tpAmb = c.ambiente;
            TICMS& icms = nfe->det[0].imposto.ICMS;
            // Starts from an empty group. Only the withheld base and tax are then given values,
            // which leaves the forced fields at zero, where the setting makes a difference.
            icms = TICMS();
            icms.CST = cst;
            icms.vBCSTRet = 90;
            icms.vICMSSTRet = 6.2;
            w = std::make_unique<TNFeW>(*nfe);
            w->Opcoes.ForcarGerarTagRejeicao938 = c.opcao;
            w->MontaXML();
            // Comparing with the flag checks both directions: the tag must be there when forced
            // and must be missing when not.
            EXPECT_EQ(Contem("<vICMSSubstituto>0.00</vICMSSubstituto>"), c.forcada);
            // ICMS60 always carries pST; ICMSST only when forced.
            EXPECT_EQ(Contem("<pST>0.0000</pST>"), cst == cstIcms60 || c.forcada);
        }
    }
}

TEST_F(EscritaNFe, AttributeTextsAreEscaped) {
    TobsCollectionItem& o = nfe->infAdic.obsFisco.NovoItem();
    // Holds a quote, a less-than sign and outer spaces: the first two come out as entities and the
    // spaces are trimmed.
    o.xCampo = " a\"b<c ";
    o.xTexto = "x";
    Escreve();
    EXPECT_TRUE(Contem("<obsFisco xCampo=\"a&quot;b&lt;c\"><xTexto>x</xTexto></obsFisco>"));
}

// At the system zone, on a UTC machine, the authorisation time is the issuer's state's unless
// the protocol was read with an offset of its own, which is kept.
TEST_F(EscritaNFe, OnAUtcMachineTheReceiptTimeIsTheStatesOrTheOneRead) {
    // Replaces the mode chosen in SetUp, under which the machine's zone would not come into play.
    ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzSistema);
    ZonaDaMaquina utc("UTC");
    nfe->procNFe.nProt = "135240000012345";
    nfe->procNFe.chNFe = "35240311222333000181550010000001231123456788";
    nfe->procNFe.cStat = 100;
    nfe->procNFe.xMotivo = "Autorizado o uso da NF-e";
    // Without an offset, 10:21 is taken as the machine's UTC time and becomes 07:21 at -03:00.
    // With "-02:00" read from the protocol, the clock stays at 10:21 and only that offset is
    // added.
    const struct {
        const char* fusoLido;
        const char* escrito;
    } casos[] = {
        {"", "<dhRecbto>2024-03-15T07:21:00-03:00</dhRecbto>"},
        {"-02:00", "<dhRecbto>2024-03-15T10:21:00-02:00</dhRecbto>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escrito);
        nfe->procNFe.dhRecbto = CodificaDataHora(2024, 3, 15, 10, 21, 0);
        nfe->procNFe.dhRecbtoFuso = c.fusoLido;
        EXPECT_NE(Escreve().find(c.escrito), std::string::npos) << w->Gerador.ArquivoFormatoXML;
    }
}

TEST_F(EscritaNFe, ProcessedDocumentCarriesTheEscapedProtocolAndValidates) {
    nfe->procNFe.nProt = "135240000012345";
    nfe->procNFe.chNFe = "35240311222333000181550010000001231123456788";
    nfe->procNFe.tpAmb = taHomologacao;
    nfe->procNFe.verAplic = "SP_NFE_PL009_V4";
    nfe->procNFe.dhRecbto = CodificaDataHora(2024, 3, 15, 10, 21, 0);
    nfe->procNFe.digVal = "C2lrW+2ePHM3xvhrBOi8wFXW7Vw=";
    nfe->procNFe.cStat = 100;
    // The markup characters are there to be escaped: taken as they are, <teste> would become an
    // element inside xMotivo.
    nfe->procNFe.xMotivo = "Autorizado o uso da NF-e <teste> & cia";
    Escreve();
    EXPECT_TRUE(Contem("<xMotivo>Autorizado o uso da NF-e &lt;teste&gt; &amp; cia</xMotivo>"));
    EXPECT_FALSE(Contem("<cMsg>"));

    // The envelope routine around the signed document, judged by procNFe_v4.00.xsd.
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    // The checks above need no schema and run even without the package. From here on the schema
    // judges, and it requires the signature.
    w->Opcoes.GerarTagAssinatura = taSempre;
    // Without a protocol number the writer gives the bare document, which is what the envelope
    // routine has to wrap.
    nfe->procNFe.nProt.clear();
    w->MontaXML();
    TProcNFe proc;
    proc.XMLDocumento = w->Gerador.ArquivoFormatoXML;
    proc.versao = "4.00";
    // Drops the prefix "NFe" of the Id and leaves the 44 digits.
    proc.chNFe = nfe->infNFe.Id.substr(3);
    proc.nProt = "135240000012345";
    proc.tpAmb = taHomologacao;
    proc.verAplic = "SP_NFE_PL009_V4";
    proc.dhRecbto = CodificaDataHora(2024, 3, 15, 10, 21, 0);
    proc.digVal = "C2lrW+2ePHM3xvhrBOi8wFXW7Vw=";
    proc.cStat = 100;
    proc.xMotivo = "Autorizado o uso da NF-e";
    proc.cMsg = 1;
    proc.xMsg = "Mensagem";
    proc.XMLProtocolo.clear();
    // Fields mode needs the file; give the protocol text built from the same fields instead.
    TProcNFe campos = proc;
    // The document now has to come from the file named in ArquivoNFe, not from text already in
    // memory.
    campos.XMLDocumento.clear();
    QTemporaryDir dir;
    std::string arquivo = dir.filePath("nfe.xml").toStdString();
    {
        // The inner block ends the life of the QFile, which flushes and closes it before
        // MontaNFeProc reads the file.
        QFile f(QString::fromStdString(arquivo));
        f.open(QIODevice::WriteOnly);
        f.write(proc.XMLDocumento.data(), static_cast<qint64>(proc.XMLDocumento.size()));
    }
    campos.ArquivoNFe = arquivo;
    ASSERT_TRUE(campos.MontaNFeProc());
    ValidadorXSD v(::zx::test::pastaSchemas("nfe-PL_009_V4") + "procNFe_v4.00.xsd");
    std::vector<std::string> erros;
    bool valido = v.Valida(campos.Gerador.ArquivoFormatoXML, erros);
    EXPECT_TRUE(valido) << (erros.empty() ? "" : erros[0]) << "\n"
                        << campos.Gerador.ArquivoFormatoXML;
    // At the system zone on a UTC machine the protocol from the fields carries the issuer's
    // state's time (the application's state, SP), or the offset it was read with.
    {
        ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzSistema);
        ZonaDaMaquina utc("UTC");
        for (const auto& [fuso, escrito] :
             {std::pair{"", "<dhRecbto>2024-03-15T07:21:00-03:00</dhRecbto>"},
              std::pair{"-02:00", "<dhRecbto>2024-03-15T10:21:00-02:00</dhRecbto>"}}) {
            campos.dhRecbtoFuso = fuso;
            // The parts of the last run are kept: the protocol is built again from the fields.
            campos.XMLDocumento.clear();
            // With the protocol of the former pass left here, the new offset would not show in the
            // text.
            campos.XMLProtocolo.clear();
            ASSERT_TRUE(campos.MontaNFeProc());
            EXPECT_NE(campos.Gerador.ArquivoFormatoXML.find(escrito), std::string::npos)
                << campos.Gerador.ArquivoFormatoXML;
        }
        // Back to the fixture's mode, since the writer runs once more below.
        ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN);
    }

    // And the writer's own nfeProc form.
    nfe->procNFe.nProt = "135240000012345";
    // The number set again makes the same writer, signature option included, wrap the document
    // together with its protocol.
    w->MontaXML();
    EXPECT_TRUE(v.Valida(w->Gerador.ArquivoFormatoXML, erros)) << (erros.empty() ? "" : erros[0]);
}

TEST_F(EscritaNFe, NFCeWithoutRecipientHasNoDestAndHomologationDescription) {
    nfe->ide.mod = 65;
    nfe->dest = TDest();
    // A second item is needed to show that only the first one's description gives way to the
    // homologation text; the other keeps its own.
    AdicionaItemExemplo(*nfe);
    Escreve();
    EXPECT_FALSE(Contem("<dest>"));
    EXPECT_FALSE(Contem("<dhSaiEnt>"));
    EXPECT_TRUE(
        Contem("<xProd>NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xProd>"));
    EXPECT_TRUE(Contem("<xProd>CAMISETA DE ALGODAO TAMANHO M</xProd>"));
    // The same empty recipient under model 55: an NF-e still writes the group, with the missing
    // CNPJ as fourteen zeros.
    nfe->ide.mod = 55;
    Escreve();
    EXPECT_TRUE(Contem("<dest><CNPJ>00000000000000</CNPJ>"));
}

// A recipient abroad is written with its foreign id in place of CNPJ or CPF and the foreign
// municipality and state, whatever the model's address holds; the issuer's address never is.
TEST_F(EscritaNFe, RecipientAbroadGetsTheForeignIdAndAddressCodes) {
    // The CNPJ is emptied so that the foreign id is the only identification left to write.
    nfe->dest.CNPJouCPF.clear();
    nfe->dest.idEstrangeiro = "AR20123456";
    nfe->dest.enderDest.cPais = 639;
    nfe->dest.enderDest.xPais = "ARGENTINA";
    // The issuer gets the foreign country too, to prove that it is ignored: the text must still
    // hold its own municipality and state and country 1058.
    nfe->emit.enderEmit.cPais = 639;
    Escreve();
    EXPECT_TRUE(Contem("<dest><idEstrangeiro>AR20123456</idEstrangeiro><xNome>"));
    EXPECT_TRUE(Contem("<cMun>9999999</cMun><xMun>EXTERIOR</xMun><UF>EX</UF>"));
    EXPECT_TRUE(Contem("<cPais>639</cPais><xPais>ARGENTINA</xPais>"));
    EXPECT_TRUE(Contem("<enderEmit><xLgr>RUA DAS FLORES</xLgr><nro>100</nro><xBairro>CENTRO"
                       "</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP</UF>"));
    EXPECT_TRUE(Contem("<cPais>1058</cPais>"));

    // A foreign country without an id still gives the foreign form, as an empty id.
    nfe->dest.idEstrangeiro.clear();
    Escreve();
    EXPECT_TRUE(Contem("<dest><idEstrangeiro/><xNome>"));
}

TEST_F(EscritaNFe, SignatureFollowsTheOption) {
    // The two conditional options are tried with and without a signature in the model and give
    // opposite results; the other two are tried where they go against the model's state.
    struct {
        TdfeTagAssinatura opcao;
        bool assinado;
        bool esperado;
    } casos[] = {{taNunca, true, false},
                 {taSempre, false, true},
                 {taSomenteSeAssinada, true, true},
                 {taSomenteSeAssinada, false, false},
                 {taSomenteParaNaoAssinada, false, true},
                 {taSomenteParaNaoAssinada, true, false}};
    for (const auto& c : casos) {
        // Option and state in one number: an option of value 2 with a signed model reads 21.
        SCOPED_TRACE(static_cast<int>(c.opcao) * 10 + c.assinado);
        nfe = NFeExemplo();
        if (!c.assinado)
            nfe->signature = TSignature();
        w = std::make_unique<TNFeW>(*nfe);
        w->Opcoes.GerarTagAssinatura = c.opcao;
        w->MontaXML();
        EXPECT_EQ(Contem("<Signature xmlns="), c.esperado);
        if (c.esperado) {
            // The signature has to point to the Id of this document, which the writer has just
            // stored in the model.
            EXPECT_TRUE(Contem("<Reference URI=\"#" + nfe->infNFe.Id + "\">"));
        }
    }
}

}  // namespace
}  // namespace zx::fiscal
