// Stored CT-e OS turned into signed documents by the data module's CT-e OS component: each XML
// valid for the authority's CT-e OS and road-modal schemas by xmllint, its signature verified by
// xmlsec1, the tags the row, the company and the route decide, the row left "CTE Gerada" with its
// batch, file and audit row, a failed generation leaving the row as it was, and the window's save
// offering the generation.
#include "transport/gera_xml_cte_os.h"
#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/cte/cte.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/schemas.h"
#include "support/scripted_messages.h"
#include "transport/fixture_gera_cte.h"
#include "transport/telas_transporte.h"
#include "transport/umov_conhecimento_transporte_os.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace zx::test {
namespace gera_xml_cte_os_casos {

using transporte::Tfrmmov_conhecimento_transporte_os;

// Bare text without the "Confirmação: " that mensagens() puts in front, because grava() collects
// the text of each request directly.
const char* const kGerarCteOs = "Desejas Gerar o Arquivo XML do Conhecimento de Transporte ?";
// Asked in place of the first question when the saved bill already stands as "CTE Gerada".
const char* const kGerarNovamenteCteOs =
    "O Conhecimento de Transporte já se Encontra com o Arquivo XML Gerado. Desejas Gerar o "
    "Arquivo XML Novamente ?";

// One stored row and what its XML must and must not hold. Each case is generated for real, so its
// row has to satisfy the schemas as well as the listed strings.
struct Caso {
    const char* nome;
    // Only names that grava_cte_os has in its base row take effect; a column missing there is
    // ignored.
    ColunasCte cabecalho;  // over the base row
    // Each string is searched for as one unbroken piece, so a string spanning several tags also
    // checks their order and that nothing stands between them. %NUMERO% and %CCT% are filled in by
    // com_numero.
    std::vector<const char*> contem;
    // Compared exactly as written: placeholders are not filled in here.
    std::vector<const char*> nao_contem;
    // The company's road registrations, when not the TAF alone.
    const char* registros = "NUMERO_TAF = '123456789012', NUMERO_REGISTRO_ESTADUAL = NULL";
};

// A case's position is its document number, starting at 1. The expected text also shows what
// generation changes: "SÃO PAULO" loses its accent, the address number "10" becomes "010", and
// punctuation leaves the CNPJ, the postcode and the phone. In the situation 20 case the base is
// 87.00 of a total of 108.75, which is 80 %, so the reduction is 20.00, and 12 % of 87.00 is
// 10.44.
const Caso kCasos[] = {
    {"passengers along a route of two states, taxed, a contributor taker",
     {},
     {"<cCT>%CCT%</cCT>", "<CFOP>5357</CFOP>", "<natOp>TRANSPORTE DE PASSAGEIROS</natOp>",
      "<mod>67</mod><serie>3</serie><nCT>%NUMERO%</nCT>",
      "<dhEmi>2026-12-14T00:00:00-03:00</dhEmi>", "<tpImp>1</tpImp><tpEmis>1</tpEmis>",
      "<tpAmb>2</tpAmb><tpCTe>0</tpCTe><procEmi>0</procEmi><verProc>1.0.13</verProc>",
      "<cMunEnv>3550308</cMunEnv><xMunEnv>SAO PAULO</xMunEnv><UFEnv>SP</UFEnv><modal>01</"
      "modal><tpServ>6</tpServ>",
      "<indIEToma>1</indIEToma>",
      "<cMunIni>3550308</cMunIni><xMunIni>SAO PAULO</xMunIni><UFIni>SP</UFIni>"
      "<cMunFim>3106200</cMunFim><xMunFim>BELO HORIZONTE</xMunFim><UFFim>MG</UFFim>",
      "<infPercurso><UFPer>SP</UFPer></infPercurso><infPercurso><UFPer>RJ</UFPer></"
      "infPercurso><infPercurso><UFPer>MG</UFPer></infPercurso>",
      "<emit><CNPJ>11222333000181</CNPJ><IE>110042490114</IE>", "<fone>1133334444</fone>",
      "<toma><CNPJ>22333444000181</CNPJ><IE>110042490114</IE>",
      "<enderToma><xLgr>RUA DAS FLORES</xLgr><nro>010</nro><xBairro>CENTRO</"
      "xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><CEP>01001000</CEP><UF>SP</UF>"
      "<cPais>1058</cPais><xPais>BRASIL</xPais></enderToma>",
      "<vPrest><vTPrest>108.75</vTPrest><vRec>108.75</vRec>"
      "<Comp><xNome>FRETE PESO</xNome><vComp>40.00</vComp></Comp>"
      "<Comp><xNome>FRETE VALOR</xNome><vComp>100.00</vComp></Comp>"
      "<Comp><xNome>VALOR SEC CAD</xNome><vComp>5.00</vComp></Comp>"
      "<Comp><xNome>VALOR SEGURO</xNome><vComp>2.50</vComp></Comp>"
      "<Comp><xNome>VALOR OUTROS</xNome><vComp>1.25</vComp></Comp></vPrest>",
      "<ICMS00><CST>00</CST><vBC>108.75</vBC><pICMS>12.00</pICMS><vICMS>13.05</vICMS></ICMS00>",
      "<infServico><xDescServ>FRETAMENTO TURISTICO</xDescServ><infQ><qCarga>12.0000</qCarga></"
      "infQ></infServico>",
      "<rodoOS><TAF>123456789012</TAF>"},
     {"<vTotTrib>", "<infAdFisco>", "<ICMSSN>"}},
    {"valuables, zero components left out",
     {{"TIPO_SERVICO_CTE", "Transporte de Valores"},
      {"FRETE_PESO", 0.0},
      {"VALOR_SEC_CAD", 0.0},
      {"VALOR_SEGURO", 0.0},
      {"VALOR_OUTROS", 0.0},
      {"TOTAL", 100.0},
      {"BASE_ICMS", 100.0},
      {"VALOR_ICMS", 12.0}},
     {"<tpServ>7</tpServ>",
      "<vPrest><vTPrest>100.00</vTPrest><vRec>100.00</vRec><Comp><xNome>FRETE VALOR</"
      "xNome><vComp>100.00</vComp></Comp></vPrest>"},
     {"FRETE PESO", "VALOR SEC CAD", "VALOR SEGURO", "VALOR OUTROS"}},
    {"excess baggage", {{"TIPO_SERVICO_CTE", "Excesso de Bagagem"}}, {"<tpServ>8</tpServ>"}, {}},
    {"a CNPJ taker \"Isento\" in any case is exempt, without registration",
     {{"IE_RG_TOMADOR", " Isento "}},
     {"<indIEToma>2</indIEToma>", "<toma><CNPJ>22333444000181</CNPJ><xNome>"},
     {"<toma><CNPJ>22333444000181</CNPJ><IE>"}},
    {"a CNPJ taker \"ISENTA\" is exempt",
     {{"IE_RG_TOMADOR", "isenta"}},
     {"<indIEToma>2</indIEToma>"},
     {"<toma><CNPJ>22333444000181</CNPJ><IE>"}},
    {"a CNPJ taker without registration is exempt",
     {{"IE_RG_TOMADOR", "  "}},
     {"<indIEToma>2</indIEToma>"},
     {"<toma><CNPJ>22333444000181</CNPJ><IE>"}},
    {"a CPF taker contributes nothing, its identity card never its registration",
     {{"CNPJ_CPF_TOMADOR", "123.456.789-09"}, {"IE_RG_TOMADOR", "MG1234567"}},
     {"<indIEToma>9</indIEToma>", "<toma><CPF>12345678909</CPF><xNome>"},
     {"<IE>MG1234567</IE>", "<IE>1234567</IE>"}},
    {"no route: no route state",
     {{"ROTA", db::Value()}},
     {"<tpServ>6</tpServ>"},
     {"<infPercurso>"}},
    {"a route without states", {{"ROTA", 8}}, {"<tpServ>6</tpServ>"}, {"<infPercurso>"}},
    {"situation 20 with the row's base, rate and value, the reduction the base's shortfall",
     {{"TRIBUTO_ICMS", "020"}, {"BASE_ICMS", 87.0}, {"VALOR_ICMS", 10.44}},
     {"<ICMS20><CST>20</CST><pRedBC>20.00</pRedBC><vBC>87.00</vBC><pICMS>12.00</"
      "pICMS><vICMS>10.44</vICMS></ICMS20>"},
     {"<ICMS00>"}},
    {"situation 40", {{"TRIBUTO_ICMS", "040"}}, {"<ICMS45><CST>40</CST></ICMS45>"}, {"<vBC>"}},
    {"situation 41", {{"TRIBUTO_ICMS", "041"}}, {"<ICMS45><CST>41</CST></ICMS45>"}, {"<vBC>"}},
    {"situation 51", {{"TRIBUTO_ICMS", "051"}}, {"<ICMS45><CST>51</CST></ICMS45>"}, {"<vBC>"}},
    {"situation 90 as the CT-e fills it",
     {{"TRIBUTO_ICMS", "090"}},
     {"<ICMS90><CST>90</CST><vBC>108.75</vBC><pICMS>12.00</pICMS><vICMS>13.05</vICMS>"},
     {}},
    {"the state registration number when the company has no TAF",
     {},
     {"<rodoOS><NroRegEstadual>0000000000000000000998877</NroRegEstadual>"},
     {"<TAF>"},
     "NUMERO_TAF = NULL, NUMERO_REGISTRO_ESTADUAL = '0000000000000000000998877'"},
    {"issued in contingency: the one the layout takes, with its moment and reason",
     {{"FORMA_EMISSAO_CTE", "Contingência"}},
     {"<tpEmis>5</tpEmis>",
      "<dhCont>2026-12-14T00:00:00-03:00</dhCont><xJust>EMISSAO EM CONTINGENCIA FS-DA</xJust>"},
     {}},
};

// The road modal part, as the component cuts it for its own schema.
std::string parte_modal_os(const std::string& xml) {
    // The tag is looked for without attributes. When either end is missing the result is empty,
    // which xml_valido takes as having no modal part to check.
    const size_t i = xml.find("<rodoOS>");
    const size_t f = xml.find("</rodoOS>");
    if (i == std::string::npos || f == std::string::npos) {
        return {};
    }
    // The namespace is written on the new root because inside the full document it is inherited
    // from an outer element, and the cut piece would lose it and match nothing in the schema. The
    // 8 is the length of "<rodoOS>", so the slice holds only what lies between the tags.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><rodoOS "
           "xmlns=\"http://www.portalfiscal.inf.br/cte\">" +
           xml.substr(i + 8, f - i - 8) + "</rodoOS>";
}

// True when xmllint exits with 0; `saida` receives its output for the failure message. The file is
// closed at the end of the statement that writes it, before xmllint opens it, and goes away with
// the temporary folder.
bool xmllint_aceita_os(const std::string& xml, const std::string& xsd, std::string& saida) {
    QTemporaryDir dir;
    const std::string arquivo = dir.path().toStdString() + "/cteos.xml";
    std::ofstream(arquivo, std::ios::binary) << xml;
    return crypto::teste::Executa("xmllint",
                                  {"--noout", "--schema", pastaSchemas("cte-3.00a") + xsd, arquivo},
                                  saida) == 0;
}

// Works on stored rows and on the issuance window alike. The component runs locally here:
// documents are generated, signed and validated, but no test sends one.
class GeraXmlCteOsTest : public GeraCteTest {
protected:
    void SetUp() override {
        GeraCteTest::SetUp();
        // The base SetUp can fail or skip without stopping this one; going on would use a database
        // and an `ambiente_` that may be missing.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Route 7 has three states and route 8 none, for the cases with and without <infPercurso>.
        // The ENQUADRAMENTO_TRIBUTARIO of person 610 is what the Simples Nacional test relies on,
        // and later changes.
        for (const char* sql : {
                 "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (3106200, 'BELO "
                 "HORIZONTE', 'MG')",
                 "UPDATE OR INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, "
                 "INCIDE_ICMS, TRIBUTO_ICMS) VALUES (1, '5.357.01', 'TRANSPORTE DE PASSAGEIROS', "
                 "'2', '000')",
                 "UPDATE OR INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO, NOME_ESTADO, "
                 "ALIQUOTA_ICMS) VALUES ('SP', 'SAO PAULO', 12) MATCHING (ESTADO)",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, ENDERECO, NUMERO_ENDERECO, BAIRRO, CEP, "
                 "CIDADE, CNPJ_CPF, IE_RG, FONE_01, ENQUADRAMENTO_TRIBUTARIO) VALUES (610, "
                 "'VIAÇÃO PAULISTA LTDA', 'RUA DAS FLORES', '10', 'CENTRO', '01001-000', 3550308, "
                 "'22.333.444/0001-81', '110.042.490.114', '(11) 3333-4444', "
                 "'Lucro Real ou Presumido')",
                 "INSERT INTO CAD_ROTA (CADASTRO, DESCRICAO) VALUES (7, 'SAO PAULO - BH')",
                 "INSERT INTO CAD_ROTA (CADASTRO, DESCRICAO) VALUES (8, 'SEM ESTADOS')",
                 // Written out of order: the route's own order counts.
                 "INSERT INTO CAD_IT_ROTA_ESTADO (CADASTRO, SEQ, ESTADO) VALUES (7, 3, 'MG')",
                 "INSERT INTO CAD_IT_ROTA_ESTADO (CADASTRO, SEQ, ESTADO) VALUES (7, 1, 'SP')",
                 "INSERT INTO CAD_IT_ROTA_ESTADO (CADASTRO, SEQ, ESTADO) VALUES (7, 2, 'RJ')",
             }) {
            executa(sql);
        }
        // The in-state and out-of-state natures are the same, so a bill typed in the window gets
        // 5.357.01 whichever of the two the window picks for a trip from SP to MG.
        empresa(
            "SERIE_CTE_OS = 3, NUMERO_TAF = '123456789012', NUMERO_REGISTRO_ESTADUAL = NULL, "
            "AMBIENTE_CTE_OS = 'Homologação', CFOP_CTE_OS_INTERNA = '5.357.01', "
            "CFOP_CTE_OS_EXTERNA = '5.357.01', CERTIFICADO_DIGITAL_CTE_OS = '" +
            ambiente_->serie_empresa + "'");
        // Shared with every window that opens, so a value left by another test would change what
        // the issuance window loads.
        numero_documento = 0;
        serie_documento.clear();
        zx::registra_telas_transporte();
        messages().shown.clear();
    }
    void TearDown() override {
        numero_documento = 0;
        serie_documento.clear();
        GeraCteTest::TearDown();
    }

    // CT-e OS `numero` of series 3 "CTE Pendente": 12 passengers from São Paulo to Belo Horizonte
    // along route 7 for a contributor taker of São Paulo, 100.00 + 5.00 + 2.50 + 1.25 = 108.75
    // with 40.00 of weight freight apart, 12 % ICMS of 13.05; each column replaced by `sobre`.
    void grava_cte_os(int numero, const ColunasCte& sobre) {
        // The date is fixed so that the expected <dhEmi> can be written out in full. It carries
        // midnight and not the 10:00 of HORA, because the time comes from EMISSAO. FRETE_PESO is
        // no part of TOTAL, yet it appears among the components of the value.
        ColunasCte c{{"EMPRESA", 1},
                     {"SERIE", 3},
                     {"NUMERO", numero},
                     {"EMISSAO", QDateTime(QDate(2026, 12, 14), QTime(0, 0))},
                     {"HORA", "10:00"},
                     {"STATUS", "CTE Pendente"},
                     {"FORMA_EMISSAO_CTE", "Normal"},
                     {"TIPO_CTE", "CT-e Normal"},
                     {"TIPO_SERVICO_CTE", "Transporte de Pessoas"},
                     {"NATUREZA_OPERACAO", "5.357.01"},
                     {"DESCRICAO_NATUREZA_OPERACAO", "TRANSPORTE DE PASSAGEIROS"},
                     {"TRIBUTO_ICMS", "000"},
                     {"DESCRICAO_TRIBUTO_ICMS", "TRIBUTADA"},
                     {"ALIQUOTA_ICMS", 12.0},
                     {"BASE_ICMS", 108.75},
                     {"VALOR_ICMS", 13.05},
                     {"FRETE_PESO", 40.0},
                     {"FRETE_VALOR", 100.0},
                     {"VALOR_SEC_CAD", 5.0},
                     {"VALOR_SEGURO", 2.5},
                     {"VALOR_OUTROS", 1.25},
                     {"TOTAL", 108.75},
                     {"TOMADOR", 610},
                     {"NOME_TOMADOR", "VIAÇÃO PAULISTA LTDA"},
                     {"ENDERECO_TOMADOR", "RUA DAS FLORES"},
                     {"NUMERO_ENDERECO_TOMADOR", "10"},
                     {"BAIRRO_TOMADOR", "CENTRO"},
                     {"CEP_TOMADOR", "01001-000"},
                     {"CIDADE_TOMADOR", 3550308},
                     {"NOME_CIDADE_TOMADOR", "SÃO PAULO"},
                     {"ESTADO_TOMADOR", "SP"},
                     {"CNPJ_CPF_TOMADOR", "22.333.444/0001-81"},
                     {"IE_RG_TOMADOR", "110.042.490.114"},
                     {"FONE_TOMADOR", "(11) 3333-4444"},
                     {"PAIS_TOMADOR", 1058},
                     {"NOME_PAIS_TOMADOR", "BRASIL"},
                     {"QUANTIDADE", 12},
                     {"DESCRICAO_SERVICO", "FRETAMENTO TURÍSTICO"},
                     {"ROTA", 7},
                     {"CIDADE_INICIO", 3550308},
                     {"CIDADE_TERMINO", 3106200},
                     {"PLACA", "ABC1D23"}};
        // Replaces values in place and never adds a column. The names are compared as std::string
        // because comparing two const char* would compare addresses. With {"TOMADOR", 0}, for
        // example, only that entry changes and the taker's name and address stay.
        for (const auto& [nome, valor] : sobre) {
            for (auto& b : c) {
                if (std::string(b.first) == nome) {
                    b.second = valor;
                }
            }
        }
        insere("MOV_CTE_OS", c);
    }

    // The row's status, batch, file name and XML text in one string, so comparing it before and
    // after a call shows whether any of them changed. Nulls read as "<null>": a row never
    // generated gives "CTE Pendente|<null>|<null>|<null>".
    QString colunas_arquivo(int numero) {
        const QStringList l = linhas(
            QStringLiteral("SELECT STATUS, NUMERO_LOTE_CTE, IDENTIFICACAO_ARQUIVO_XML_CTE, "
                           "ARQUIVO_XML_CTE FROM MOV_CTE_OS WHERE EMPRESA = 1 AND SERIE = 3 AND "
                           "NUMERO = %1")
                .arg(numero));
        // An empty string means there is no such row, which differs from a row full of nulls.
        return l.isEmpty() ? QString() : l.first();
    }
    // The number of audit rows for a change to "CTE Gerada", as text. The audit names the table
    // MOV_CONHECIMENTO_TRANSPORTE_OS although the rows themselves are in MOV_CTE_OS. It counts
    // over all documents, so tests compare it with an earlier count or with a known start of 0.
    QString auditoria() {
        return linhasHistorico(
                   QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA WHERE NOME_TABELA = "
                                  "'MOV_CONHECIMENTO_TRANSPORTE_OS' AND STATUS = 'Alteração' "
                                  "AND TEXTO LIKE '%CTE Gerada%'"))
            .join(QString());
    }

    // The row's stored document: the file the component wrote, valid for both schemas, signed.
    std::string xml_valido(int numero, const QString& chave) {
        // EXPECT is used throughout because ASSERT needs a function returning void. A failed check
        // is reported and the remaining ones still run.
        EXPECT_EQ(chave.size(), 44);
        EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS, IDENTIFICACAO_ARQUIVO_XML_CTE FROM "
                                        "MOV_CTE_OS WHERE EMPRESA = 1 AND SERIE = 3 AND NUMERO "
                                        "= %1")
                             .arg(numero)),
                  QStringList{QStringLiteral("CTE Gerada|") + chave + QStringLiteral("-cte.xml")});
        db::Statement st(banco(),
                         "SELECT ARQUIVO_XML_CTE FROM MOV_CTE_OS WHERE EMPRESA = 1 AND SERIE = 3 "
                         "AND NUMERO = :N");
        st.param("N") = numero;
        st.execute();
        // A missing row gives an empty text, which then fails the comparison with the file and the
        // schema check.
        const std::string xml = st.next() ? st.field(0).asString().toStdString() : std::string();
        st.close();
        // The row holds the very file the component wrote, in the CT-e OS folder.
        QFile f(QString::fromStdString(
                    fiscal::componentes_fiscais().ZxCTeOS.Configuracoes().Arquivos().PathCTe) +
                QStringLiteral("/") + chave + QStringLiteral("-cte.xml"));
        // The folder is the component's own setting; its name shows that CT-e OS files are kept
        // under a folder of their own.
        EXPECT_TRUE(f.fileName().contains(QStringLiteral("CT-e OS"))) << f.fileName().toStdString();
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        // The stored text and the file have to be the same, since either may later be taken as the
        // signed document and any changed character would break the signature.
        EXPECT_EQ(QString::fromUtf8(f.readAll()).toStdString(), xml);
        std::string saida;
        EXPECT_TRUE(xmllint_aceita_os(xml, "cteOS_v3.00.xsd", saida)) << saida << xml;
        const std::string modal = parte_modal_os(xml);
        // The modal part is checked against the road-modal schema in a second run, because that
        // schema describes <rodoOS> as a root of its own.
        if (!modal.empty()) {
            EXPECT_TRUE(xmllint_aceita_os(modal, "cteModalRodoviarioOS_v3.00.xsd", saida))
                << saida << modal;
        }
        // xmlsec1 is told which element carries the Id that the signature refers to; without it
        // the reference could not be resolved.
        EXPECT_TRUE(crypto::teste::Xmlsec1Verifica(xml, "infCte", saida)) << saida;
        return xml;
    }
    // Company 1, series 3. Generation runs first, as the argument, and the row and file are read
    // afterwards, so the checks see what was committed and not what the component holds in memory.
    std::string gera_valido(int numero) {
        return xml_valido(numero, transporte::GeraXMLCTeOS(1, 3, numero));
    }

    // The window as the main menu opens it (number 0 handed over).
    static std::unique_ptr<Tfrmmov_conhecimento_transporte_os> abre() {
        // Has to be set before criaTela, as the window reads it while opening.
        numero_documento = 0;
        std::unique_ptr<QDialog> t = criaTela(QStringLiteral("frmmov_conhecimento_transporte_os"));
        // criaTela returns a plain QDialog; release hands it over to the typed pointer, which lets
        // the tests reach cabecalho().
        auto j = std::unique_ptr<Tfrmmov_conhecimento_transporte_os>(
            dynamic_cast<Tfrmmov_conhecimento_transporte_os*>(t.release()));
        j->show();
        // Key presses and focus changes reach only the active window, so it is activated and the
        // events are handled before a Driver is used.
        QApplication::setActiveWindow(j.get());
        QCoreApplication::processEvents();
        return j;
    }
    // Every field "Gravar" asks for, typed: 12 passengers from São Paulo to Belo Horizonte for
    // 100.00.
    static void cabecalhoValido(Driver& d) {
        // The taker, the cities and the amount are typed through the window's own fields, so
        // whatever it fills in or calculates from them happens as for a user.
        d.digita(QStringLiteral("edttomador"), QStringLiteral("610"));
        d.digita(QStringLiteral("edtcidade_inicio"), QStringLiteral("3550308"));
        d.digita(QStringLiteral("edtcidade_termino"), QStringLiteral("3106200"));
        d.digita(QStringLiteral("edtquantidade"), QStringLiteral("12"));
        d.digita(QStringLiteral("edtdescricao_servico"), QStringLiteral("FRETAMENTO"));
        d.digita(QStringLiteral("edtplaca"), QStringLiteral("ABC1D23"));
        d.digita(QStringLiteral("edtfrete_valor"), QStringLiteral("100"));
        // Moves off the freight field so that the 100 just typed is taken into the record before
        // the save.
        d.foca(QStringLiteral("edtvalor_outros"));
    }
    // F10 with "Gravar" focused, the questions answered in turn; gives the questions and
    // messages shown.
    static QStringList grava(Driver& d, std::deque<bool> respostas) {
        // Emptied first so that the list returned belongs to this save alone. The answers are used
        // up in the order the questions come.
        messages().shown.clear();
        messages().answers = std::move(respostas);
        d.foca(QStringLiteral("btngravar"));
        d.tecla(Qt::Key_F10);
        QCoreApplication::processEvents();
        QStringList m;
        for (const ui::MessageRequest& r : messages().shown) {
            m << r.text;
        }
        return m;
    }
};

// Fills the placeholders of an expected string: for document 3, "<nCT>%NUMERO%</nCT>" becomes
// "<nCT>3</nCT>" and %CCT% becomes 00000003.
std::string com_numero(std::string s, int numero, const std::string& cct) {
    for (const auto& [marca, valor] :
         {std::pair<std::string, std::string>{"%NUMERO%", std::to_string(numero)},
          {"%CCT%", cct}}) {
        // Searches from the start again after each replacement until none is left. It ends because
        // the values are digits and cannot contain the marker.
        for (size_t p; (p = s.find(marca)) != std::string::npos;) {
            s.replace(p, marca.size(), valor);
        }
    }
    return s;
}

// All cases share one database, each under its own number. The key's last variable part follows
// the number, so the expected <cCT> can be worked out beforehand.
TEST_F(GeraXmlCteOsTest, EveryStoredCteOsBecomesASignedValidDocument) {
    int numero = 0;
    for (const Caso& caso : kCasos) {
        SCOPED_TRACE(caso.nome);
        ++numero;
        // Applied for every case, also those with the default, so the registration number set by
        // one case does not carry over into the next.
        empresa(caso.registros);
        grava_cte_os(numero, caso.cabecalho);
        const std::string xml = gera_valido(numero);
        // The key's numeric code is the number, in the key's eight digits.
        char cct[16];
        // Padded with zeros to eight digits: document 12 gives 00000012.
        std::snprintf(cct, sizeof cct, "%08d", numero);
        for (const char* p : caso.contem) {
            const std::string parte = com_numero(p, numero, cct);
            EXPECT_NE(xml.find(parte), std::string::npos) << parte << "\n" << xml;
        }
        for (const char* p : caso.nao_contem) {
            EXPECT_EQ(xml.find(p), std::string::npos) << p << "\n" << xml;
        }
    }
}

// The company's phone: eleven digits lose the first, ten go whole.
TEST_F(GeraXmlCteOsTest, TheCompanysPhoneOfElevenDigitsLosesItsFirst) {
    // "(11) 93333-4444" has the digits 11933334444; dropping the first leaves 1933334444. "(11)
    // 3333-4444" has ten and is written as 1133334444.
    const struct {
        const char* fone;
        const char* escrito;
    } fones[] = {{"(11) 93333-4444", "<fone>1933334444</fone>"},
                 {"(11) 3333-4444", "<fone>1133334444</fone>"}};
    int numero = 0;
    for (const auto& f : fones) {
        SCOPED_TRACE(f.fone);
        empresa(std::string("FONE_01 = '") + f.fone + "'");
        grava_cte_os(++numero, {});
        const std::string xml = gera_valido(numero);
        // The taker has the phone (11) 3333-4444 too, so a search of the whole document could find
        // the wrong one. Starting at <enderEmit> and requiring the match before </enderEmit> ties
        // it to the company's address.
        const size_t emit = xml.find("<enderEmit>");
        ASSERT_NE(emit, std::string::npos) << xml;
        EXPECT_NE(xml.find(f.escrito, emit), std::string::npos) << xml;
        EXPECT_LT(xml.find(f.escrito, emit), xml.find("</enderEmit>")) << xml;
    }
}

// A Simples Nacional company: its group, and for a taker of "Lucro Real ou Presumido" with ICMS
// the tax and the credit text; the file takes the text's line breaks as the layout allows.
TEST_F(GeraXmlCteOsTest, SimplesNacionalCarriesTheTaxAndTheCreditTextForARealProfitTaker) {
    // With this regime the company's tax group is <ICMSSN> even though the row says situation 000.
    empresa("REGIME_TRIBUTARIO_NOTA_VENDA = '1', ALIQUOTA_ICMS_SIMPLES_NACIONAL = 2.56");
    grava_cte_os(1, {});
    const std::string xml = gera_valido(1);
    // The 13.05 is the row's VALOR_ICMS. The company's 2.56 % is only quoted in the text; applied
    // to 108.75 it would give about 2.78.
    EXPECT_NE(xml.find("<ICMSSN><CST>90</CST><indSN>1</indSN></ICMSSN></ICMS><vTotTrib>13.05</"
                       "vTotTrib><infAdFisco>"),
              std::string::npos)
        << xml;
    // After a generation the component still holds the document at index 0, so the text can be
    // read as it was before being written to the file, with its line breaks.
    EXPECT_EQ(fiscal::componentes_fiscais().ZxCTeOS.Conhecimentos.ObtemItem(0).CTe.imp.infAdFisco,
              "EMPRESA OPTANTE SIMPLES NACIONAL \r\nNAO GERA DIREITO A CREDITO FISCAL DE ISS E "
              "IPI \r\nPERMITE O APROV. DO CREDITO DE ICMS NO VALOR DE RS 13,05\r\nCORRESP. A "
              "ALIQUOTA 2,56% NOS TERMOS DO ART.23 DA LC N 123.;");
    // The layout's text has no line breaks: the file takes them as separators.
    EXPECT_NE(xml.find("<infAdFisco>EMPRESA OPTANTE SIMPLES NACIONAL ;NAO GERA DIREITO A CREDITO "
                       "FISCAL DE ISS E IPI ;PERMITE O APROV. DO CREDITO DE ICMS NO VALOR DE RS "
                       "13,05;CORRESP. A ALIQUOTA 2,56% NOS TERMOS DO ART.23 DA LC N "
                       "123.;</infAdFisco>"),
              std::string::npos)
        << xml;
    EXPECT_EQ(xml.find("<ICMS00>"), std::string::npos);

    // Another regime of the taker, or no ICMS: the group alone.
    executa(
        "UPDATE CAD_PESSOA SET ENQUADRAMENTO_TRIBUTARIO = 'Simples Nacional' WHERE CADASTRO "
        "= 610");
    // The taker's regime is read from the person at generation time, not from the CT-e OS row, so
    // changing CAD_PESSOA is enough to change the outcome of row 2.
    grava_cte_os(2, {});
    // Here TOMADOR 0 names no person and the ICMS is zero; the document still has to be valid,
    // because the taker's data in the XML comes from the row's own columns.
    grava_cte_os(3, {{"TOMADOR", 0}, {"VALOR_ICMS", 0.0}});
    for (int n : {2, 3}) {
        const std::string outro = gera_valido(n);
        EXPECT_NE(outro.find("<ICMSSN><CST>90</CST><indSN>1</indSN></ICMSSN>"), std::string::npos)
            << outro;
        EXPECT_EQ(outro.find("<vTotTrib>"), std::string::npos) << outro;
        EXPECT_EQ(outro.find("<infAdFisco>"), std::string::npos) << outro;
    }
}

// The stored row: "CTE Gerada", the batch, the name the component wrote, the text, and its audit
// row stored with it, not left for some later save.
TEST_F(GeraXmlCteOsTest, TheGeneratedRowIsStoredWithItsAuditRowAtOnce) {
    grava_cte_os(1, {});
    // Inserting the row directly leaves no audit entry, so the 1 counted below can only come from
    // the generation.
    EXPECT_EQ(auditoria(), QStringLiteral("0"));
    const QString chave = transporte::GeraXMLCTeOS(1, 3, 1);
    // Called for its checks; the text it returns is not needed.
    xml_valido(1, chave);
    EXPECT_EQ(auditoria(), QStringLiteral("1"));
    // QString::arg leaves a doubled percent sign alone, so LIKE receives two wildcards in a row,
    // which match the same as one. The key in the text proves that the audit row belongs to this
    // document.
    EXPECT_EQ(linhasHistorico(
                  QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA WHERE NOME_TABELA = "
                                 "'MOV_CONHECIMENTO_TRANSPORTE_OS' AND TEXTO LIKE '%%%1-cte.xml%%'")
                      .arg(chave)),
              QStringList{QStringLiteral("1")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO_LOTE_CTE FROM MOV_CTE_OS WHERE NUMERO = 1")),
              QStringList{QStringLiteral("1")});
}

// Follows the batch number through its life: documents generated while a batch waits join it, and
// once none of its documents is waiting the next number is taken.
TEST_F(GeraXmlCteOsTest, GeneratedCteOsShareABatchUntilItIsSent) {
    // With no CT-e OS stored at all, numbering starts at 1.
    EXPECT_EQ(transporte::proximo_lote_cte_os(1), 1);
    // Document 3 is stored from the beginning but has no batch until it is generated, so it
    // neither opens nor holds one.
    for (int n : {1, 2, 3}) {
        grava_cte_os(n, {});
    }
    gera_valido(1);
    gera_valido(2);
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, NUMERO_LOTE_CTE FROM MOV_CTE_OS WHERE "
                                    "EMPRESA = 1 AND NUMERO IN (1, 2) ORDER BY NUMERO")),
              (QStringList{QStringLiteral("1|1"), QStringLiteral("2|1")}));
    // Both documents of batch 1 leave the generated status, so nothing waits there any more and
    // the next batch is 2.
    executa("UPDATE MOV_CTE_OS SET STATUS = 'CTE Autorizada' WHERE NUMERO IN (1, 2)");
    EXPECT_EQ(transporte::proximo_lote_cte_os(1), 2);
    gera_valido(3);
    // Generating again keeps it in the batch that waits.
    gera_valido(3);
    // The second generation of document 3 finds batch 2 still waiting, with only itself in it, and
    // must not move on to 3.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO_LOTE_CTE FROM MOV_CTE_OS WHERE NUMERO = 3")),
              QStringList{QStringLiteral("2")});
    // The CT-e's batches are theirs, another company's its own.
    executa(
        "INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, STATUS, "
        "NUMERO_LOTE_CTE) VALUES (1, 1, 1, 'CTE Gerada', 40)");
    // The 40 belongs to the CT-e table and is passed over: a shared numbering would answer with 40
    // here.
    EXPECT_EQ(transporte::proximo_lote_cte_os(1), 2);
    EXPECT_EQ(transporte::proximo_lote_cte_os(2), 1);
}

TEST_F(GeraXmlCteOsTest, AFailedGenerationLeavesTheRowAsItWas) {
    // A schema violation: the service's description the layout requires.
    grava_cte_os(1, {});
    // Generated once successfully, so that there is a file, a batch and an audit row that the
    // failing attempt could damage.
    gera_valido(1);
    executa("UPDATE MOV_CTE_OS SET DESCRICAO_SERVICO = NULL WHERE NUMERO = 1");
    // Taken after the description is removed, so any difference later comes from the failed
    // generation.
    const QString antes = colunas_arquivo(1);
    const QString historico = auditoria();
    try {
        transporte::GeraXMLCTeOS(1, 3, 1);
        // Reached only when no exception came, which is the failure being tested for.
        ADD_FAILURE() << "generated";
    } catch (const std::exception& e) {
        // The message has to name the offending element, so that the user can tell which field to
        // fill.
        EXPECT_NE(std::string(e.what()).find("xDescServ"), std::string::npos) << e.what();
    }
    EXPECT_EQ(colunas_arquivo(1), antes);
    EXPECT_EQ(auditoria(), historico);

    // Situation 20 on the whole service's value: no reduction, which the layout refuses.
    grava_cte_os(2, {{"TRIBUTO_ICMS", "020"}});
    // The base of 108.75 equals the total, so the reduction works out as 0. The valid case in
    // kCasos uses 87.00 and gets 20.00.
    try {
        transporte::GeraXMLCTeOS(1, 3, 2);
        ADD_FAILURE() << "generated";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("pRedBC"), std::string::npos) << e.what();
    }
    // This row was never generated, so an untouched row still has nulls in all three file columns.
    EXPECT_EQ(colunas_arquivo(2), QStringLiteral("CTE Pendente|<null>|<null>|<null>"));

    // A CT-e OS already sent keeps the authority's file.
    int numero = 2;
    // Numbers 3 to 6, one for each status. The rows are complete and would generate if pending, so
    // the status alone causes the refusal.
    for (const char* status :
         {"CTE Autorizada", "CTE Cancelada", "CTE Inutilizada", "CTE Enviada"}) {
        SCOPED_TRACE(status);
        grava_cte_os(++numero, {{"STATUS", status}});
        const QString gravado = colunas_arquivo(numero);
        try {
            transporte::GeraXMLCTeOS(1, 3, numero);
            ADD_FAILURE() << "generated";
        } catch (const std::exception& e) {
            // The text is compared in full because it is shown to the user, with the status put
            // into the sentence.
            EXPECT_EQ(std::string(e.what()),
                      std::string("O Conhecimento de Transporte se encontra ") + status +
                          ". Impossível Gerar o Arquivo XML");
        }
        EXPECT_EQ(colunas_arquivo(numero), gravado);
    }
    try {
        // No row has this number, which gives a message of its own and not that of a status.
        transporte::GeraXMLCTeOS(1, 3, 999);
        ADD_FAILURE() << "generated";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Conhecimento de Transporte não Localizado. Verifique...");
    }
    // One count for the whole test: of all the attempts above, only the first successful
    // generation left an audit row.
    EXPECT_EQ(auditoria(), historico);
}

// Another workstation holding the CT-e OS: the database's refusal comes back, nothing is written,
// no audit row stays; once it lets go the generation goes through.
TEST_F(GeraXmlCteOsTest, ACteOsHeldByAnotherWorkstationIsRefusedAndLeftAlone) {
    grava_cte_os(1, {});
    const QString antes = colunas_arquivo(1);
    // A second connection is needed: a lock taken on the test's own connection might not stand in
    // the way of the generation.
    db::Connection outra(banco().params());
    outra.connect();
    {
        // The block ends the other workstation's transaction and statement before the generation
        // is tried again.
        db::Transaction t(outra);
        t.start();
        db::Statement trava(outra,
                            "SELECT NUMERO FROM MOV_CTE_OS WHERE EMPRESA = 1 AND SERIE = 3 AND "
                            "NUMERO = 1 WITH LOCK",
                            &t);
        // WITH LOCK takes hold of a row as it is fetched, so the row must be read by next(), and
        // not only selected by execute(). Closing the statement does not let it go; the
        // transaction keeps the lock until commit.
        trava.execute();
        ASSERT_TRUE(trava.next());
        trava.close();
        try {
            transporte::GeraXMLCTeOS(1, 3, 1);
            ADD_FAILURE() << "generated";
        } catch (const std::exception& e) {
            // Firebird reports an update conflict with the word "deadlock", also when only one
            // side is waiting.
            EXPECT_NE(std::string(e.what()).find("deadlock"), std::string::npos) << e.what();
        }
        // Reading is still possible while the row is locked, as Firebird gives readers the last
        // committed version.
        EXPECT_EQ(colunas_arquivo(1), antes);
        EXPECT_EQ(auditoria(), QStringLiteral("0"));
        t.commit();
    }
    // The same row, now free. A count of exactly 1 also shows that the refused attempt left no
    // audit row behind to be stored with this one.
    gera_valido(1);
    EXPECT_EQ(auditoria(), QStringLiteral("1"));
}

// The window's save offers the generation once the bill is stored: "Sim" generates it, "Não"
// leaves it pending, and a generated bill saved again is asked about generating anew.
TEST_F(GeraXmlCteOsTest, TheWindowsSaveOffersTheGenerationOfTheStoredBill) {
    // Three saves of the same bill: declined, accepted after a change, and declined once it has
    // been generated.
    auto j = abre();
    Driver d(j.get());
    cabecalhoValido(d);
    // The table is empty, so the bill gets number 1. Declining still leaves it stored.
    EXPECT_EQ(grava(d, {false}), QStringList{QString::fromUtf8(kGerarCteOs)});
    EXPECT_EQ(colunas_arquivo(1), QStringLiteral("CTE Pendente|<null>|<null>|<null>"));

    // After a save the window stands on a new bill, so number 1 has to be called up again before
    // it can be altered.
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtplaca"));
    d.clica(QStringLiteral("btnalterar"));
    // Changed from 12 so that the XML can show it was made from the newly saved row and not from
    // the earlier one.
    d.digita(QStringLiteral("edtquantidade"), QStringLiteral("14"));
    EXPECT_EQ(grava(d, {true}), QStringList{QString::fromUtf8(kGerarCteOs)});
    // The window does not hand back the key, so it is taken from the component. The Id is "CTe"
    // followed by the 44 digits, and right(44) drops the prefix.
    const std::string xml = xml_valido(
        1, QString::fromStdString(
               fiscal::componentes_fiscais().ZxCTeOS.Conhecimentos.ObtemItem(0).CTe.infCTe.Id)
               .right(44));
    EXPECT_NE(xml.find("<qCarga>14.0000</qCarga>"), std::string::npos) << xml;
    // The window starts the next bill.
    EXPECT_EQ(j->cabecalho().fieldByName("NUMERO").asInteger(), 2);

    d.digita(QStringLiteral("edtnumero"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtplaca"));
    d.clica(QStringLiteral("btnalterar"));
    d.digita(QStringLiteral("edtquantidade"), QStringLiteral("15"));
    // Declining skips only the new XML: the quantity of 15 is stored and the status stays "CTE
    // Gerada".
    EXPECT_EQ(grava(d, {false}), QStringList{QString::fromUtf8(kGerarNovamenteCteOs)});
    EXPECT_EQ(linhas(QStringLiteral("SELECT QUANTIDADE, STATUS FROM MOV_CTE_OS WHERE NUMERO = 1")),
              QStringList{QStringLiteral("15|CTE Gerada")});
}

// A generation the component refuses is shown; the bill stays stored and pending and the window
// starts the next one.
TEST_F(GeraXmlCteOsTest, AGenerationRefusedFromTheWindowIsShownAndTheBillStaysPending) {
    // Six digits: the layout's state registration number has 25.
    empresa("NUMERO_TAF = NULL, NUMERO_REGISTRO_ESTADUAL = '998877'");
    // Opened after the company change, so the window and the generation both work with the
    // six-digit number.
    auto j = abre();
    Driver d(j.get());
    cabecalhoValido(d);
    const QStringList m = grava(d, {true});
    // ASSERT, because m[0] and m[1] are read next. The first message is the question, the second
    // the component's error.
    ASSERT_EQ(m.size(), 2) << m.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(m[0], QString::fromUtf8(kGerarCteOs));
    EXPECT_TRUE(m[1].contains(QStringLiteral("NroRegEstadual"))) << m[1].toStdString();
    // The save and the generation are separate steps: the bill was stored before the question, so
    // the refusal takes back nothing but the file.
    EXPECT_EQ(colunas_arquivo(1), QStringLiteral("CTE Pendente|<null>|<null>|<null>"));
    EXPECT_EQ(auditoria(), QStringLiteral("0"));
    // The number moves on to 2 although the generation failed, since number 1 is taken by the
    // stored bill.
    EXPECT_EQ(j->cabecalho().fieldByName("NUMERO").asInteger(), 2);
}

// A save the database refuses asks nothing: there is no stored bill to generate.
TEST_F(GeraXmlCteOsTest, ARefusedSaveOffersNoGeneration) {
    // The bill is filled in before the constraint is added, so the typing meets no obstacle and
    // only the save is refused: a quantity of 12 is not below 0.
    auto j = abre();
    Driver d(j.get());
    cabecalhoValido(d);
    // The database refuses every new CT-e OS.
    executa("ALTER TABLE MOV_CTE_OS ADD CONSTRAINT CK_TESTE_RECUSA CHECK (QUANTIDADE < 0)");
    // Two answers are ready in case questions come up; a wrongly offered generation would then be
    // accepted and show in the list. The database's own message is not compared.
    const QStringList m = grava(d, {true, true});
    EXPECT_FALSE(m.contains(QString::fromUtf8(kGerarCteOs)))
        << m.join(QStringLiteral(" | ")).toStdString();
    // No row and no audit entry: the refused save left nothing that a generation could have worked
    // on.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CTE_OS")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(auditoria(), QStringLiteral("0"));
}

}  // namespace gera_xml_cte_os_casos
}  // namespace zx::test
