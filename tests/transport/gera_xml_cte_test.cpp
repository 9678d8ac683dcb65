// Stored freight bills turned into signed CT-e by the data module's component: each XML valid for
// the authority's document and road-modal schemas by xmllint, its signature verified by xmlsec1,
// the tags the row's options decide, the row left "CTE Gerada" with its batch and file, and a
// failed generation leaving the row as it was.
#include "transport/gera_xml_cte.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/cte/cte.h"
#include "fiscal/xml/datahora.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/schemas.h"
#include "transport/fixture_gera_cte.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace zx::test {
namespace gera_xml_cte_casos {

// The keys have to stand above the tables in this file. Objects of one source file are initialised
// in the order they are written, and kRedespacho and kCasos call c_str() on these strings while
// they are being built. Model 55 marks an NF-e key and 57 a CT-e key.
const std::string kNFe1 = chave_cte_teste(55, "11444777000161", 101);
const std::string kNFe2 = chave_cte_teste(55, "11444777000161", 102);
const std::string kNFe3 = chave_cte_teste(55, "11444777000161", 103);
// Number 900 ties this key to the row the table test stores under that number, whose file name is
// built from the same key. The substitute, complement and annulment cases point to it through
// CHAVE_ACESSO_CTE_ORIGINAL.
const std::string kCTeOriginal = chave_cte_teste(57, "11222333000181", 900);
const std::string kCTeAnulacao = chave_cte_teste(57, "11222333000181", 901);
// Issued under another CNPJ than kCTeOriginal and kCTeAnulacao, which makes it the other carrier's
// document in the substitution of type 2.
const std::string kCTeTerceiro = chave_cte_teste(57, "22333444000181", 77);
// Carries the CNPJ of the dispatcher in kRedespacho, 33.444.555/0001-81, so the previous document
// and the party named in its emiDocAnt group agree.
const std::string kCTeAnterior = chave_cte_teste(57, "33444555000181", 55);

// One row of the table: what is stored, and what the generated XML must and must not hold. The
// expectations are plain text searches, so a fragment that spans several tags also fixes their
// order and that nothing stands between them.
struct Caso {
    const char* nome;
    ColunasCte cabecalho;  // over the base header
    // Becomes the document rows of the CT-e. An empty string still makes a row, one without a key,
    // which is not the same as an empty list.
    std::vector<std::string> chaves;
    // Marks such as %ORIGINAL% and %NUMERO% are replaced before the search, since the keys and the
    // CT-e number are not literals of the table.
    std::vector<const char*> contem;
    // Searched for exactly as written, with no marks replaced. A fragment holding %NFE2% would not
    // be found in the XML and its check would pass without testing anything, so use plain tags
    // here.
    std::vector<const char*> nao_contem;
};

// The taker of its own, another state's final consumer who contributes nothing.
ColunasCte tomador_outro(const char* tipo) {
    // The punctuated CPF is deliberate input: the cases expect it in the XML as the bare digits
    // 12345678909, and the name without its accent, JOAO DA SILVA.
    ColunasCte c = parte_cte_teste("TOMADOR", "JOÃO DA SILVA", "123.456.789-09", "",
                                   "NÃO CONTRIBUINTE", 2927408, "SALVADOR", "BA");
    // The type is a parameter so that the spellings "Outro" and "Outros" run against the same
    // party and must both end in toma4.
    c.emplace_back("TIPO_TOMADOR", tipo);
    return c;
}

// Holds no TIPO_SERVICO_CTE on purpose. Used alone it shows that a normal service leaves these
// parties and the previous document out; with a service type joined to it, the same columns must
// produce them.
const ColunasCte kRedespacho = junta_colunas(
    junta_colunas(parte_cte_teste("EXPEDIDOR", "EXPRESSO PAULISTA LTDA", "33.444.555/0001-81",
                                  "110.042.490.114", "CONTRIBUINTE", 3550308, "SÃO PAULO", "SP"),
                  parte_cte_teste("RECEBEDOR", "DEPÓSITO CAMPINAS", "55.666.777/0001-81", "",
                                  "ISENTO", 3509502, "CAMPINAS", "SP")),
    {{"EXPEDIDOR", 5}, {"RECEBEDOR", 6}, {"CHAVE_ACESSO_DOC_ANTERIOR", kCTeAnterior.c_str()}});

// The position of a case is its CT-e number, and the test makes extra checks on number 1, so the
// case with three keys must stay first. Worked numbers: with a total of 150.00 and a base of
// 120.00 the reduction is (150 - 120) / 150 = 20.00%, and 12% of 120.00 gives the tax of 14.40. In
// the sharing case the remark's rate is 18 - 12 = 6,00%, which on 1.000,00 gives the 60,00 stored
// in the row.
const Caso kCasos[] = {
    {"normal with three keys and a plate",
     {},
     {kNFe1, kNFe2, kNFe3},
     {"<mod>57</mod>",
      "<nCT>%NUMERO%</nCT>",
      "<cCT>12345678</cCT>",
      "<CFOP>5353</CFOP>",
      "<natOp>PRESTACAO DE SERVICO DE TRANSPORTE</natOp>",
      "<tpImp>1</tpImp>",
      "<tpEmis>1</tpEmis>",
      "<tpAmb>2</tpAmb>",
      "<tpCTe>0</tpCTe>",
      "<verProc>1.0.13</verProc>",
      "<modal>01</modal>",
      "<tpServ>0</tpServ>",
      "<retira>1</retira>",
      "<indIEToma>1</indIEToma><toma3><toma>0</toma></toma3>",
      "<dhEmi>2026-12-14T00:00:00-03:00</dhEmi>",
      "<xFant>MOVEIS SAO JOSE</xFant>",
      "<xMun>SAO PAULO</xMun>",
      "<vTPrest>150.00</vTPrest><vRec>150.00</vRec><Comp><xNome>FRETE "
      "PESO</xNome><vComp>150.00</vComp></Comp>"
      "<Comp><xNome>PEDAGIO</xNome><vComp>20.00</vComp></Comp>",
      "<ICMS00><CST>00</CST><vBC>150.00</vBC><pICMS>12.00</pICMS><vICMS>18.00</vICMS></ICMS00>",
      "<vCarga>1000.00</vCarga><proPred>MOVEIS</proPred>",
      "<infQ><cUnid>01</cUnid><tpMed>PESO KILOS</tpMed><qCarga>250.5000</qCarga></infQ>",
      "<infUnidTransp><tpUnidTransp>1</tpUnidTransp><idUnidTransp>ABC1234</idUnidTransp></"
      "infUnidTransp>",
      "<rodo><RNTRC>12345678</RNTRC></rodo>"},
     {"<toma4>", "<exped>", "<docAnt>", "<ICMSUFFim>", "<xObs>"}},
    {"a plate of the new form stored without its dash keeps all its letters and digits",
     {{"PLACA", "ABC1D23"}},
     {kNFe1},
     {"<idUnidTransp>ABC1D23</idUnidTransp>"},
     {}},
    {"a document row without a key names no document",
     {},
     {"", kNFe2},
     {"<infDoc><infNFe><chave>%NFE2%</chave>"},
     {"<chave></chave>"}},
    {"taker \"Outro\": the taker group with its own party",
     tomador_outro("Outro"),
     {kNFe1},
     {"<indIEToma>9</indIEToma><toma4><toma>4</toma><CPF>12345678909</CPF><xNome>JOAO DA "
      "SILVA</xNome>",
      "<enderToma><xLgr>RUA DAS FLORES</xLgr>", "<cMun>2927408</cMun><xMun>SALVADOR</xMun>"},
     {"<toma3>"}},
    {"the company setting's \"Outros\" is read as \"Outro\"",
     tomador_outro("Outros"),
     {kNFe1},
     {"<toma4><toma>4</toma><CPF>12345678909</CPF>"},
     {"<toma3>"}},
    {"complement of values",
     {{"TIPO_CTE", "CT-e de Complemento de Valores"},
      {"CHAVE_ACESSO_CTE_ORIGINAL", kCTeOriginal.c_str()}},
     {kNFe1},
     {"<tpCTe>1</tpCTe>", "<infCteComp><chCTe>%ORIGINAL%</chCTe></infCteComp>"},
     {"<infCTeNorm>"}},
    {"annulment of values",
     {{"TIPO_CTE", "CT-e de Anulação de Valores"},
      {"CHAVE_ACESSO_CTE_ORIGINAL", kCTeOriginal.c_str()}},
     {kNFe1},
     {"<tpCTe>2</tpCTe>",
      "<infCteAnu><chCte>%ORIGINAL%</chCte><dEmi>2026-12-10</dEmi></infCteAnu>"},
     {"<infCTeNorm>"}},
    {"substitute annulled by an own CT-e, the taker of the original kept",
     {{"TIPO_CTE", "CT-e Substituto"},
      {"CHAVE_ACESSO_CTE_ORIGINAL", kCTeOriginal.c_str()},
      {"TIPO_CTE_SUBSTITUICAO", 1},
      {"CHAVE_ACESSO_CTE_ANULACAO", kCTeAnulacao.c_str()}},
     {kNFe1},
     {"<tpCTe>3</tpCTe>",
      "<infCteSub><chCte>%ORIGINAL%</chCte><tomaICMS><refCte>%ANULACAO%</refCte></tomaICMS>"
      "</infCteSub>"},
     {"<indAlteraToma>"}},
    {"substitute annulled by another carrier's CT-e",
     {{"TIPO_CTE", "CT-e Substituto"},
      {"CHAVE_ACESSO_CTE_ORIGINAL", kCTeOriginal.c_str()},
      {"TIPO_CTE_SUBSTITUICAO", 2},
      {"CHAVE_ACESSO_CTE_ANULACAO", kCTeTerceiro.c_str()}},
     {kNFe1},
     {"<tomaICMS><refCte>%TERCEIRO%</refCte></tomaICMS>"},
     {}},
    {"substitute annulled by a third party's NF-e, for another taker",
     {{"TIPO_CTE", "CT-e Substituto"},
      {"CHAVE_ACESSO_CTE_ORIGINAL", kCTeOriginal.c_str()},
      {"TIPO_CTE_SUBSTITUICAO", 3},
      {"CHAVE_ACESSO_NFE_ANULACAO", kNFe3.c_str()},
      {"TIPO_TOMADOR", "Destinatário"},
      {"CNPJ_CPF_TOMADOR", "22.333.444/0001-81"}},
     {kNFe1},
     {"<tomaICMS><refNFe>%NFE3%</refNFe></tomaICMS><indAlteraToma>1</indAlteraToma>"},
     {}},
    {"substitute annulled by a paper invoice",
     {{"TIPO_CTE", "CT-e Substituto"},
      {"CHAVE_ACESSO_CTE_ORIGINAL", kCTeOriginal.c_str()},
      {"TIPO_CTE_SUBSTITUICAO", 4},
      {"CNPJ_CPF_NF_ANULACAO", "11.444.777/0001-61"},
      {"MODELO_NF_ANULACAO", "01"},
      {"SERIE_NF_ANULACAO", 1},
      {"SUB_SERIE_NF_ANULACAO", 2},
      {"NUMERO_NF_ANULACAO", 123},
      {"VALOR_NF_ANULACAO", 500.0},
      {"DATA_EMISSAO_NF_ANULACAO", QDate(2026, 12, 1)}},
     {kNFe1},
     {"<refNF><CNPJ>11444777000161</CNPJ><mod>01</mod><serie>1</serie><subserie>2</"
      "subserie><nro>123</nro>"
      "<valor>500.00</valor><dEmi>2026-12-01</dEmi></refNF>"},
     {}},
    {"substitute for a taker outside the ICMS names the annulling CT-e alone",
     {{"TIPO_CTE", "CT-e Substituto"},
      {"CHAVE_ACESSO_CTE_ORIGINAL", kCTeOriginal.c_str()},
      {"TIPO_CTE_SUBSTITUICAO", 1},
      {"CHAVE_ACESSO_CTE_ANULACAO", kCTeAnulacao.c_str()},
      {"TIPO_IE_REMETENTE", "NÃO CONTRIBUINTE"},
      {"IE_RG_REMETENTE", ""}},
     {kNFe1},
     {"<indIEToma>9</indIEToma>", "<refCteAnu>%ANULACAO%</refCteAnu>"},
     {"<tomaICMS>"}},
    {"redispatch with dispatcher, receiver and the previous document",
     junta_colunas(kRedespacho, {{"TIPO_SERVICO_CTE", "Redespacho"}}),
     {kNFe1},
     {"<tpServ>2</tpServ>", "<exped><CNPJ>33444555000181</CNPJ>",
      "<receb><CNPJ>55666777000181</CNPJ><IE>ISENTO</IE>",
      "<docAnt><emiDocAnt><CNPJ>33444555000181</CNPJ><IE>110042490114</IE><UF>SP</UF>"
      "<xNome>EXPRESSO PAULISTA "
      "LTDA</xNome><idDocAnt><idDocAntEle><chCTe>%ANTERIOR%</chCTe></idDocAntEle>"},
     {}},
    {"a normal service leaves dispatcher, receiver and previous document out",
     kRedespacho,
     {kNFe1},
     {"<tpServ>0</tpServ>"},
     {"<exped>", "<receb>", "<docAnt>"}},
    {"sharing with the destination state",
     junta_colunas(tomador_outro("Outro"), {{"PERCENTUAL_PARTILHA", 100.0},
                                            {"BASE_ICMS_DESTINO", 1000.0},
                                            {"ALIQUOTA_ICMS_DESTINO", 18.0},
                                            {"ALIQUOTA_INTERESTADUAL", 12.0},
                                            {"ALIQUOTA_FCP_DESTINO", 2.0},
                                            {"VALOR_FCP_DESTINO", 20.0},
                                            {"VALOR_ICMS_INTER_DESTINO", 60.0},
                                            {"VALOR_ICMS_INTER_ORIGEM", 0.0},
                                            {"OBSERVACAO_EMISSOR", "ENTREGAR PELA MANHÃ"}}),
     {kNFe1},
     {"<ICMSUFFim><vBCUFFim>1000.00</vBCUFFim><pFCPUFFim>2.00</pFCPUFFim><pICMSUFFim>18.00</"
      "pICMSUFFim>"
      "<pICMSInter>12.00</pICMSInter>",
      "<vFCPUFFim>20.00</vFCPUFFim><vICMSUFFim>60.00</vICMSUFFim><vICMSUFIni>0.00</vICMSUFIni></"
      "ICMSUFFim>",
      "Icms Interestadual: Base: R$1.000,00 Aliq.: 6,00% Part.: 100,00% Valor: R$60,00; ",
      "Fundo Estadual de Combate a Pobreza: Aliq.: 2,00% Valor: R$20,00; ENTREGAR PELA MANH"},
     {}},
    // The code table, case by case.
    {"issued in contingency",
     {{"FORMA_EMISSAO_CTE", "Contingência"}},
     {kNFe1},
     {"<tpEmis>5</tpEmis>",
      "<dhCont>2026-12-14T00:00:00-03:00</dhCont><xJust>EMISSAO EM CONTINGENCIA FS-DA</xJust>"},
     {}},
    {"collected by the recipient, dedicated load, cubic metres",
     {{"TIPO_RETIRADA_MERCADORIA", "Sim"},
      {"INDICADOR_LOTACAO", "Sim"},
      {"UNIDADE_NOTA_FISCAL", "M3"}},
     {kNFe1},
     {"<retira>0</retira>", "<cUnid>00</cUnid><tpMed>PESO CUBADO</tpMed>"},
     {}},
    {"tonnes",
     {{"UNIDADE_NOTA_FISCAL", "TON"}},
     {kNFe1},
     {"<cUnid>02</cUnid><tpMed>PESO TONELADA</tpMed>"},
     {}},
    {"litres",
     {{"UNIDADE_NOTA_FISCAL", "LT"}},
     {kNFe1},
     {"<cUnid>04</cUnid><tpMed>PESO LITRAGEM</tpMed>"},
     {}},
    {"units",
     {{"UNIDADE_NOTA_FISCAL", "UN"}},
     {kNFe1},
     {"<cUnid>03</cUnid><tpMed>PESO UNIDADE</tpMed>"},
     {}},
    {"subcontracting",
     junta_colunas(kRedespacho, {{"TIPO_SERVICO_CTE", "Subcontratação"}}),
     {kNFe1},
     {"<tpServ>1</tpServ>", "<docAnt>"},
     {}},
    {"intermediate redispatch",
     junta_colunas(kRedespacho, {{"TIPO_SERVICO_CTE", "Redespacho Intermediário"}}),
     {kNFe1},
     {"<tpServ>3</tpServ>", "<docAnt>"},
     {}},
    {"taker the recipient: its registration type",
     {{"TIPO_TOMADOR", "Destinatário"}},
     {kNFe1},
     {"<indIEToma>2</indIEToma><toma3><toma>3</toma></toma3>"},
     {}},
    {"taker the dispatcher: the sender's registration type",
     junta_colunas(kRedespacho, {{"TIPO_TOMADOR", "Expedidor"}, {"TIPO_IE_EXPEDIDOR", "ISENTO"}}),
     {kNFe1},
     {"<indIEToma>1</indIEToma><toma3><toma>1</toma></toma3>"},
     {}},
    {"taker the receiver: the recipient's registration type",
     {{"TIPO_TOMADOR", "Recebedor"}},
     {kNFe1},
     {"<indIEToma>2</indIEToma><toma3><toma>2</toma></toma3>"},
     {}},
    {"ICMS with a reduced base: the reduction is the base's shortfall from the total",
     {{"TRIBUTO_ICMS", "020"}, {"BASE_ICMS", 120.0}, {"VALOR_ICMS", 14.4}},
     {kNFe1},
     {"<ICMS20><CST>20</CST><pRedBC>20.00</pRedBC><vBC>120.00</vBC><pICMS>12.00</"
      "pICMS><vICMS>14.40</vICMS>"},
     {}},
    {"ICMS exempt", {{"TRIBUTO_ICMS", "040"}}, {kNFe1}, {"<ICMS45><CST>40</CST></ICMS45>"}, {}},
    {"ICMS not levied", {{"TRIBUTO_ICMS", "041"}}, {kNFe1}, {"<ICMS45><CST>41</CST></ICMS45>"}, {}},
    {"ICMS others",
     {{"TRIBUTO_ICMS", "090"}},
     {kNFe1},
     {"<ICMS90><CST>90</CST><vBC>150.00</vBC><pICMS>12.00</pICMS><vICMS>18.00</vICMS>"},
     {}},
};

// The modal part as the component cuts it for its schema.
std::string parte_modal(const std::string& xml) {
    // The search wants the bare opening tag; with an attribute on it the group would count as
    // absent.
    const size_t i = xml.find("<rodo>");
    const size_t f = xml.find("</rodo>");
    // A complement or an annulment carries no infCTeNorm and so no road group. The empty result
    // tells gera_valido to leave the modal check out instead of reporting a failure.
    if (i == std::string::npos || f == std::string::npos) {
        return {};
    }
    // Inside the full document the namespace is inherited from an outer element. Cut out alone,
    // the group would belong to no namespace and the modal schema would not know it, so the root
    // is written anew with xmlns. The 6 is the length of "<rodo>": for
    // "<rodo><RNTRC>12345678</RNTRC></rodo>" i is 0 and f is 29, and the 23 characters between the
    // tags are copied.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><rodo "
           "xmlns=\"http://www.portalfiscal.inf.br/cte\">" +
           xml.substr(i + 6, f - i - 6) + "</rodo>";
}

// Hands the text to the external tool through a file in a temporary folder, which is removed with
// its content when dir goes out of scope. The tool's messages come back in saida for the caller to
// print when a check fails.
bool xmllint_aceita(const std::string& xml, const std::string& xsd, std::string& saida) {
    QTemporaryDir dir;
    const std::string arquivo = dir.path().toStdString() + "/cte.xml";
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before xmllint opens it. A named stream would still hold unwritten data at that
    // point. Binary mode keeps the bytes as they were generated.
    std::ofstream(arquivo, std::ios::binary) << xml;
    // Exit status 0 means the document is valid; another status counts as a refusal. The schema's
    // name is appended to the folder as it is, so pastaSchemas has to give a path that ends in its
    // separator.
    return crypto::teste::Executa("xmllint",
                                  {"--noout", "--schema", pastaSchemas("cte-3.00a") + xsd, arquivo},
                                  saida) == 0;
}

// Moves on by one character after each hit, so overlapping matches count too: "aa" occurs twice in
// "aaa". For a tag such as <infNFe>, which cannot overlap itself, this is the plain number of
// occurrences.
int conta(const std::string& texto, const std::string& parte) {
    int n = 0;
    for (size_t p = texto.find(parte); p != std::string::npos; p = texto.find(parte, p + 1)) {
        ++n;
    }
    return n;
}

// Adds to the shared fixture the two helpers the tests below lean on: a snapshot of the columns a
// generation writes, and a generation with its full set of checks. Both work on company 1 and
// series 1, so a test picks its row by number alone.
class GeraXmlCteTest : public GeraCteTest {
protected:
    // Taken before and after a refused generation and compared. It reads exactly the columns a
    // successful one fills: status, batch, file name and file text.
    QString colunas_arquivo(int numero) {
        const QStringList l =
            linhas(QStringLiteral("SELECT STATUS, NUMERO_LOTE_CTE, IDENTIFICACAO_ARQUIVO_XML_CTE, "
                                  "ARQUIVO_XML_CTE FROM MOV_CONHECIMENTO_TRANSPORTE "
                                  "WHERE EMPRESA = 1 AND SERIE = 1 AND NUMERO = %1")
                       .arg(numero));
        // A missing row gives an empty string, so two snapshots of a number that does not exist
        // would be equal. Store the row before taking the first one.
        return l.isEmpty() ? QString() : l.first();
    }

    // Generates, checks the XML against both schemas and its signature, and gives the stored text.
    std::string gera_valido(int numero) {
        // The returned access key, 44 characters long, is the thread through the checks that
        // follow: the row's file name and the file on disk are both expected to be this key plus
        // "-cte.xml".
        const QString chave = transporte::GeraXMLCTe(1, 1, numero);
        EXPECT_EQ(chave.size(), 44);
        const QStringList l =
            linhas(QStringLiteral("SELECT STATUS, IDENTIFICACAO_ARQUIVO_XML_CTE FROM "
                                  "MOV_CONHECIMENTO_TRANSPORTE WHERE EMPRESA = 1 AND SERIE = 1 "
                                  "AND NUMERO = %1")
                       .arg(numero));
        // Comparing the whole list also fixes that exactly one row answers to the number.
        EXPECT_EQ(l,
                  QStringList{QStringLiteral("CTE Gerada|") + chave + QStringLiteral("-cte.xml")});
        db::Statement st(
            banco(),
            "SELECT ARQUIVO_XML_CTE FROM MOV_CONHECIMENTO_TRANSPORTE WHERE EMPRESA = 1 AND "
            "SERIE = 1 AND NUMERO = :N");
        st.param("N") = numero;
        st.execute();
        // A missing row gives an empty text here, which then fails the comparison with the file
        // and the schema check instead of breaking off the test.
        const std::string xml = st.next() ? st.field(0).asString().toStdString() : std::string();
        st.close();
        // The row holds the very file the component wrote.
        QFile f(QString::fromStdString(
                    fiscal::componentes_fiscais().ZxCTe.Configuracoes().Arquivos().PathCTe) +
                QStringLiteral("/") + chave + QStringLiteral("-cte.xml"));
        // The folder is asked of the component's own configuration, so the check follows wherever
        // the fixture has pointed it.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        EXPECT_EQ(QString::fromUtf8(f.readAll()).toStdString(), xml);
        std::string saida;
        EXPECT_TRUE(xmllint_aceita(xml, "cte_v3.00.xsd", saida)) << saida << xml;
        const std::string modal = parte_modal(xml);
        // The main schema is not enough for the road group, which has a schema of its own; it is
        // checked apart when the CT-e has one.
        if (!modal.empty()) {
            EXPECT_TRUE(xmllint_aceita(modal, "cteModalRodoviario_v3.00.xsd", saida))
                << saida << modal;
        }
        // infCte names the element the signature refers to by its Id. The verification runs on the
        // stored text, so a change made to it after signing would show up here.
        EXPECT_TRUE(crypto::teste::Xmlsec1Verifica(xml, "infCte", saida)) << saida;
        return xml;
    }
};

// Turns the marks of the table into the keys they stand for. A mark missing from this list stays
// in the fragment, which is then not found, so a typing error fails the case instead of hiding.
std::string substitui(std::string s) {
    // Pointers to the constants above, so the keys are not copied. %NUMERO% is absent because its
    // value changes with each case; the table test replaces it.
    const std::pair<const char*, const std::string*> marcas[] = {{"%ORIGINAL%", &kCTeOriginal},
                                                                 {"%ANULACAO%", &kCTeAnulacao},
                                                                 {"%TERCEIRO%", &kCTeTerceiro},
                                                                 {"%NFE3%", &kNFe3},
                                                                 {"%NFE2%", &kNFe2},
                                                                 {"%ANTERIOR%", &kCTeAnterior}};
    for (const auto& [marca, valor] : marcas) {
        // Searches from the start again after each replacement until the mark is gone. This ends
        // because no key contains a mark; a value holding its own mark would loop forever.
        for (size_t p; (p = s.find(marca)) != std::string::npos;) {
            s.replace(p, std::string(marca).size(), *valor);
        }
    }
    return s;
}

// The cases share one database and one run. The checks are EXPECTs, so a wrong fragment is
// reported under the case's name and the next case still runs; an exception out of the generation,
// however, ends the whole test.
TEST_F(GeraXmlCteTest, EveryStoredCTeOfTheTableBecomesASignedValidDocument) {
    // The CT-e the substitutes replace, with the sender as its taker.
    grava_cte(900,
              {{"STATUS", "CTE Autorizada"},
               {"IDENTIFICACAO_ARQUIVO_XML_CTE", (kCTeOriginal + "-cte.xml").c_str()}},
              {kNFe1});
    // The cases take the numbers from 1 upwards and stay far below 900, the number of the original
    // CT-e stored above.
    int numero = 0;
    for (const Caso& caso : kCasos) {
        SCOPED_TRACE(caso.nome);
        ++numero;
        grava_cte(numero, caso.cabecalho, caso.chaves);
        const std::string xml = gera_valido(numero);
        for (const char* p : caso.contem) {
            std::string parte = substitui(p);
            const size_t n = parte.find("%NUMERO%");
            // 8 is the length of "%NUMERO%". One replacement is made, so a fragment may carry this
            // mark once.
            if (n != std::string::npos) {
                parte.replace(n, 8, std::to_string(numero));
            }
            EXPECT_NE(xml.find(parte), std::string::npos) << parte << "\n" << xml;
        }
        for (const char* p : caso.nao_contem) {
            EXPECT_EQ(xml.find(p), std::string::npos) << p;
        }
        // The fragment search cannot tell one document from three. The count shows that none was
        // dropped or doubled, and the loop that each of the three keys is there.
        if (numero == 1) {
            EXPECT_EQ(conta(xml, "<infNFe>"), 3);
            for (const std::string& k : {kNFe1, kNFe2, kNFe3}) {
                EXPECT_NE(xml.find("<chave>" + k + "</chave>"), std::string::npos) << k;
            }
        }
    }
}

TEST_F(GeraXmlCteTest, SimplesNacionalWritesItsGroupAndTheCreditRemark) {
    // Set before the generation, which takes the regime from the company and not from the row. The
    // same base row gives ICMS00 in the table's first case, hence the check below that this group
    // is gone.
    empresa("REGIME_TRIBUTARIO_NOTA_VENDA = '1', ALIQUOTA_ICMS_SIMPLES_NACIONAL = 2.56");
    grava_cte(1, {}, {kNFe1});
    const std::string xml = gera_valido(1);
    EXPECT_NE(xml.find("<ICMSSN><CST>90</CST><indSN>1</indSN></ICMSSN>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("EMPRESA OPTANTE SIMPLES NACIONAL"), std::string::npos) << xml;
    EXPECT_NE(
        xml.find("NAO GERA DIREITO A CREDITO FISCAL DE ISS E IPI. PERMITE A APROV. DO CREDITO DE "
                 "ICMS NO "
                 "VALOR DE RS 18,00CORRESP. A ALIQUOTA DE 2,56% NOS TERMOS DO ART.23 DA LC N 123;"),
        std::string::npos)
        << xml;
    EXPECT_EQ(xml.find("<ICMS00>"), std::string::npos);
}

// What the layout's version leaves out of the file is still in the model the component holds:
// the insurance by the issuer, the expected delivery, the dedicated load and the delivery place.
TEST_F(GeraXmlCteTest, TheModelHoldsTheInsuranceDeliveryAndLoadTheFileLeavesOut) {
    grava_cte(1,
              {{"RESPONSAVEL_SEGURADORA", "Remetente"},
               {"INDICADOR_LOTACAO", "Sim"},
               {"LOCAL_ENTREGA", "DEPÓSITO CENTRAL"},
               {"ENDERECO_ENTREGA", "AVENIDA BRASIL"},
               {"NUMERO_ENDERECO_ENTREGA", "500"},
               {"CIDADE_ENTREGA", 3509502},
               {"ESTADO_ENTREGA", "SP"},
               {"CNPJ_CPF_ENTREGA", "22.333.444/0001-81"}},
              {kNFe1});
    // The returned text is not needed; the call is made for the model it leaves behind in the
    // component.
    gera_valido(1);
    // componentes_fiscais() gives the component the generation itself used, and item 0 is the CT-e
    // just built. The reference points into that shared object, so read it before anything else is
    // generated.
    const fiscal::cte::TCTe& c = fiscal::componentes_fiscais().ZxCTe.Conhecimentos.ObtemItem(0).CTe;
    // An ASSERT and not an EXPECT: the next lines read item 0, which an empty list does not have.
    ASSERT_EQ(c.infCTeNorm.seg.Count(), 1u);
    EXPECT_EQ(c.infCTeNorm.seg[0].respSeg, fiscal::cte::rsEmitente);
    EXPECT_EQ(c.infCTeNorm.seg[0].xSeg, "SEGURADORA BRASILEIRA DE CARGA");
    EXPECT_EQ(c.infCTeNorm.seg[0].nApol, "123456");
    EXPECT_EQ(c.infCTeNorm.rodo.lota, fiscal::cte::ltSim);
    // The delivery date is not among the columns set above; it comes from the base row.
    EXPECT_EQ(fiscal::FormataDataXML(c.infCTeNorm.rodo.dPrev), "2026-12-20");
    // The model already holds the converted values: the accent of DEPÓSITO is gone and the CNPJ is
    // down to its 14 digits.
    EXPECT_EQ(c.dest.locEnt.xNome, "DEPOSITO CENTRAL");
    EXPECT_EQ(c.dest.locEnt.CNPJCPF, "22333444000181");
    EXPECT_EQ(c.dest.locEnt.cMun, 3509502);
}

// Every value line goes in, also one that does not add up, under a name the layout's 15
// characters hold.
TEST_F(GeraXmlCteTest, ValueLinesBecomeComponentsUnderNamesTheLayoutHolds) {
    grava_cte(1, {}, {kNFe1});
    // The two leading blanks show that trimming comes before cutting. Trimmed first, 15 characters
    // give "TAXA DE DESCARG"; cut first, the blanks would use up two of them and leave "TAXA DE
    // DESCA".
    executa(
        "UPDATE MOV_IT_CONHECIMENTO_VALOR SET CONHECIMENTO_TIPO_VALOR_DESC = '  TAXA DE DESCARGA "
        "NOTURNA' "
        "WHERE NUMERO = 1 AND SEQ = 2");
    const std::string xml = gera_valido(1);
    // The fragment runs on to </vPrest>, so a third component would break it. The two lines add up
    // to 170.00 against a total of 150.00, and both must still be written.
    EXPECT_NE(xml.find("<Comp><xNome>FRETE PESO</xNome><vComp>150.00</vComp></Comp>"
                       "<Comp><xNome>TAXA DE DESCARG</xNome><vComp>20.00</vComp></Comp></vPrest>"),
              std::string::npos)
        << xml;
}

// Line breaks of the issuer's note become blanks, and a note past the layout's 2000 characters
// is cut there.
TEST_F(GeraXmlCteTest, TheIssuersNoteGoesOnOneLineWithinTheLayoutsLength) {
    // The first break is a CR LF pair and the second a lone LF; each has to end as a single blank.
    // The two lines with their blanks take 20 characters, so 1980 of the 2500 X fit before the
    // limit of 2000.
    const std::string longa = "FRAGIL\r\nNAO EMPILHAR\n" + std::string(2500, 'X');
    grava_cte(1, {{"OBSERVACAO_EMISSOR", longa.c_str()}}, {kNFe1});
    const std::string xml = gera_valido(1);
    const size_t a = xml.find("<xObs>"), b = xml.find("</xObs>");
    // Stops here when the tag is missing: npos + 6 would wrap round to a small position and the
    // checks below would compare some other part of the file.
    ASSERT_NE(a, std::string::npos) << xml;
    const std::string obs = xml.substr(a + 6, b - a - 6);
    // rfind with position 0 looks at the start of the text alone, so this is a "begins with" test.
    EXPECT_EQ(obs.rfind("FRAGIL NAO EMPILHAR XXX", 0), 0u) << obs.substr(0, 40);
    // size() counts bytes, which equal characters here because the note is plain ASCII.
    EXPECT_EQ(obs.size(), 2000u);
}

// Only the exact "Produção" of the company is production; the names then go as they are.
TEST_F(GeraXmlCteTest, TheEnvironmentComesFromTheCompanysSetting) {
    // One value of the company's setting with the environment code and the sender's text it must
    // lead to.
    struct Ambiente {
        const char* ajuste;
        const char* tpAmb;
        const char* remetente;
    };
    // The second setting differs from the first by its accents alone and must already fall back to
    // homologation, where the sender's name gives way to the fixed notice.
    const Ambiente ambientes[] = {
        {"Produção", "<tpAmb>1</tpAmb>",
         "<rem><CNPJ>11444777000161</CNPJ><IE>110042490114</IE><xNome>MOVEIS SAO JOSE "
         "LTDA</xNome>"},
        {"Producao", "<tpAmb>2</tpAmb>",
         "<xNome>CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>"},
    };
    int numero = 0;
    for (const Ambiente& a : ambientes) {
        SCOPED_TRACE(a.ajuste);
        // The setting belongs to the company and outlasts the round, so each round sets it before
        // its own CT-e is generated.
        empresa(std::string("AMBIENTE_CTE = '") + a.ajuste + "'");
        grava_cte(++numero, {}, {kNFe1});
        const std::string xml = gera_valido(numero);
        EXPECT_NE(xml.find(a.tpAmb), std::string::npos) << xml;
        EXPECT_NE(xml.find(a.remetente), std::string::npos) << xml;
    }
}

// The same rows read as paper invoices when the CT-e names a paper model.
TEST_F(GeraXmlCteTest, PaperInvoicesCarryTheirSeriesNumberDateAndAmounts) {
    int numero = 0;
    for (const char* modelo : {"01", "04"}) {
        SCOPED_TRACE(modelo);
        ++numero;
        // No keys are passed, which leaves the row inserted next as the CT-e's sole document.
        grava_cte(numero, {{"MODELO_NF_REFERENCIADA", modelo}}, {});
        insere("MOV_IT_CONHECIMENTO_TRANSPORTE", {{"EMPRESA", 1},
                                                  {"SERIE", 1},
                                                  {"NUMERO", numero},
                                                  {"SEQ", 1},
                                                  {"SERIE_NOTA_FISCAL", 2},
                                                  {"NUMERO_NOTA_FISCAL", 4567},
                                                  {"EMISSAO_NF_REFERENCIADA", QDate(2026, 12, 2)},
                                                  {"BASE_ICMS_NF_REFERENCIADA", 100.0},
                                                  {"VALOR_ICMS_NF_REFERENCIADA", 18.0},
                                                  {"BASE_ICMS_ST_NF_REFERENCIADA", 0.0},
                                                  {"VALOR_ICMS_ST_NF_REFERENCIADA", 0.0},
                                                  {"VALOR_PRODUTOS_NF_REFERENCIADA", 100.0},
                                                  {"VALOR_TOTAL_NF_REFERENCIADA", 110.5},
                                                  {"CFOP_NF_REFERENCIADA", 5102}});
        const std::string xml = gera_valido(numero);
        // Begins at <infDoc> and ends at </infDoc>, so the group must hold this one invoice and
        // nothing more. Amounts get two decimals, as 110.5 becomes 110.50.
        EXPECT_NE(
            xml.find(
                std::string("<infDoc><infNF><mod>") + modelo +
                "</mod><serie>2</serie><nDoc>4567</nDoc><dEmi>2026-12-02</dEmi><vBC>100.00</vBC>"
                "<vICMS>18.00</vICMS><vBCST>0.00</vBCST><vST>0.00</vST><vProd>100.00</vProd>"
                "<vNF>110.50</vNF><nCFOP>5102</nCFOP></infNF></infDoc>"),
            std::string::npos)
            << xml;
        EXPECT_EQ(xml.find("<infNFe>"), std::string::npos);
    }
}

// Amounts in the remarks are Brazilian whatever the workstation's language.
TEST_F(GeraXmlCteTest, SharingRemarksAreInBrazilianFormUnderAnotherLocale) {
    // A default-constructed QLocale is the current default, so this has to be taken before the
    // next line replaces it.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    grava_cte(1,
              junta_colunas(tomador_outro("Outro"), {{"PERCENTUAL_PARTILHA", 100.0},
                                                     {"BASE_ICMS_DESTINO", 12345.6},
                                                     {"ALIQUOTA_ICMS_DESTINO", 18.0},
                                                     {"ALIQUOTA_INTERESTADUAL", 12.0},
                                                     {"ALIQUOTA_FCP_DESTINO", 2.0},
                                                     {"VALOR_FCP_DESTINO", 246.91},
                                                     {"VALOR_ICMS_INTER_DESTINO", 740.74},
                                                     {"VALOR_ICMS_INTER_ORIGEM", 0.0}}),
              {kNFe1});
    const std::string xml = gera_valido(1);
    // The default locale belongs to the whole process; left in English, it would reach the tests
    // that run afterwards.
    QLocale::setDefault(antes);
    // The thousands point and decimal comma are what the other locale would turn round, into
    // 12,345.60. The figures agree with each other: 18 - 12 = 6%, and 6% of 12345.60 is 740.736,
    // rounded to 740,74.
    EXPECT_NE(xml.find("Base: R$12.345,60 Aliq.: 6,00% Part.: 100,00% Valor: R$740,74; "),
              std::string::npos)
        << xml;
    // 2% of 12345.60 is 246.912, stored and printed as 246,91.
    EXPECT_NE(xml.find("Aliq.: 2,00% Valor: R$246,91;"), std::string::npos) << xml;
}

TEST_F(GeraXmlCteTest, GeneratedCTeShareABatchUntilItIsSent) {
    // With no batch given out yet the numbering starts at 1. The three CT-e stored next have none
    // until they are generated.
    EXPECT_EQ(transporte::ProximoLote(1), 1);
    for (int n : {1, 2, 3}) {
        grava_cte(n, {}, {kNFe1});
    }
    gera_valido(1);
    gera_valido(2);
    // The second generation joins batch 1 because the first CT-e still waits in it as "CTE
    // Gerada".
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT NUMERO, NUMERO_LOTE_CTE FROM MOV_CONHECIMENTO_TRANSPORTE "
                  "WHERE EMPRESA = 1 AND SERIE = 1 AND NUMERO IN (1, 2) ORDER BY NUMERO")),
              (QStringList{QStringLiteral("1|1"), QStringLiteral("2|1")}));
    // Stands in for the sending: once no CT-e of batch 1 is waiting, the next one must open batch
    // 2.
    executa(
        "UPDATE MOV_CONHECIMENTO_TRANSPORTE SET STATUS = 'CTE Autorizada' WHERE NUMERO IN (1, 2)");
    EXPECT_EQ(transporte::ProximoLote(1), 2);
    gera_valido(3);
    // Generating again keeps it in the batch that waits.
    gera_valido(3);
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT NUMERO_LOTE_CTE FROM MOV_CONHECIMENTO_TRANSPORTE WHERE NUMERO = 3")),
              QStringList{QStringLiteral("2")});
    // Another company's batches are its own.
    EXPECT_EQ(transporte::ProximoLote(2), 1);
}

// A change that makes a generated CT-e impossible to generate again, and the error it must give.
struct Falha {
    const char* nome;
    // Written by UPDATE over the row already stored, not merged into a new one.
    ColunasCte cabecalho;
    std::vector<std::string> chaves;
    // Looked for inside the exception's text, so a part that identifies the rule is enough.
    const char* mensagem;
};

TEST_F(GeraXmlCteTest, AFailedGenerationLeavesTheRowAsItWas) {
    const Falha falhas[] = {
        {"a key short of a digit fails the schema",
         {},
         {kNFe1.substr(0, 43)},
         "Falha na validação dos dados do Conhecimento"},
        // Without documents there is no empty key: the layout's own rule on the documents speaks.
        {"no document carried", {}, {}, "infDoc"},
        {"\"Outro\" without its taker",
         {{"TIPO_TOMADOR", "Outro"}, {"NOME_TOMADOR", ""}, {"CNPJ_CPF_TOMADOR", ""}},
         {kNFe1},
         "Tomador não Informado ou Inválido. Verifique..."},
    };
    int numero = 0;
    for (const Falha& f : falhas) {
        SCOPED_TRACE(f.nome);
        ++numero;
        // Generated once, then changed into a CT-e that cannot be generated.
        grava_cte(numero, {}, {kNFe2});
        // A first, successful generation gives the row a status, batch, file name and file to
        // lose. On a row never generated, a failure that wiped them would go unnoticed.
        gera_valido(numero);
        const QString antes = colunas_arquivo(numero);
        // The old document rows go first; with kNFe2 left in place, the short key would not be
        // alone and the case without documents would still have one.
        executa("DELETE FROM MOV_IT_CONHECIMENTO_TRANSPORTE WHERE NUMERO = " +
                std::to_string(numero));
        // A column name cannot be a statement parameter, so it is joined into the text, while the
        // value is bound and keeps its type.
        for (const auto& [coluna, valor] : f.cabecalho) {
            db::Statement st(banco(), "UPDATE MOV_CONHECIMENTO_TRANSPORTE SET " +
                                          std::string(coluna) +
                                          " = :V WHERE EMPRESA = 1 AND SERIE = 1 AND NUMERO = :N");
            st.param("V") = valor;
            st.param("N") = numero;
            st.execute();
        }
        for (const std::string& k : f.chaves) {
            insere("MOV_IT_CONHECIMENTO_TRANSPORTE", {{"EMPRESA", 1},
                                                      {"SERIE", 1},
                                                      {"NUMERO", numero},
                                                      {"SEQ", 9},
                                                      {"ARQUIVO_XML_NFE", k.c_str()}});
        }
        try {
            // Reaching the line after this call means nothing was thrown. ADD_FAILURE records that
            // without throwing, so the catch below does not swallow it.
            transporte::GeraXMLCTe(1, 1, numero);
            ADD_FAILURE() << "generated";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(f.mensagem), std::string::npos) << e.what();
        }
        EXPECT_EQ(colunas_arquivo(numero), antes);
    }
    // A CT-e already sent keeps the authority's file.
    for (const char* status : {"CTE Autorizada", "CTE Cancelada", "CTE Inutilizada", "Faturada"}) {
        SCOPED_TRACE(status);
        ++numero;
        // Status, file name and batch 4 are stored directly, since these states come after the
        // generation and not from it.
        grava_cte(numero,
                  {{"STATUS", status},
                   {"IDENTIFICACAO_ARQUIVO_XML_CTE", "autorizada-cte.xml"},
                   {"NUMERO_LOTE_CTE", 4}},
                  {kNFe1});
        const QString antes = colunas_arquivo(numero);
        try {
            transporte::GeraXMLCTe(1, 1, numero);
            ADD_FAILURE() << "generated";
        } catch (const std::exception& e) {
            // Compared whole, because the message must name the very status that stopped it.
            EXPECT_EQ(std::string(e.what()),
                      std::string("O Conhecimento de Transporte se encontra ") + status +
                          ". Impossível Gerar o Arquivo XML");
        }
        EXPECT_EQ(colunas_arquivo(numero), antes);
    }
    try {
        // No row has number 999: the loops above stored a handful of CT-e counted from 1.
        transporte::GeraXMLCTe(1, 1, 999);
        ADD_FAILURE() << "generated";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Conhecimento de Transporte não Localizado. Verifique...");
    }
}

// Another workstation holding the CT-e: the database's refusal comes back, nothing is written, and
// once it lets go the generation goes through.
TEST_F(GeraXmlCteTest, ACTeHeldByAnotherWorkstationIsRefusedByTheDatabaseAndLeftAlone) {
    grava_cte(1, {}, {kNFe1});
    const QString antes = colunas_arquivo(1);
    // A second connection to the same database plays the other workstation; a lock taken on the
    // fixture's own connection might not stand in the generation's way.
    db::Connection outra(banco().params());
    outra.connect();
    {
        // The lock belongs to this transaction and lasts until its commit. The block also ends the
        // statement and the transaction before the final generation.
        db::Transaction t(outra);
        t.start();
        db::Statement trava(
            outra,
            "SELECT NUMERO FROM MOV_CONHECIMENTO_TRANSPORTE WHERE EMPRESA = 1 AND SERIE = 1 "
            "AND NUMERO = 1 WITH LOCK",
            &t);
        trava.execute();
        // WITH LOCK takes hold of a row when it is fetched, so executing alone is not enough.
        // Without the lock the refusal below would not be tested, hence the ASSERT.
        ASSERT_TRUE(trava.next());
        trava.close();
        try {
            // The lock is held by this same thread, so the generation has to be refused at once;
            // if it waited for the row, the test would hang.
            transporte::GeraXMLCTe(1, 1, 1);
            ADD_FAILURE() << "generated";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("deadlock"), std::string::npos) << e.what();
        }
        // Read while the lock still stands, so the comparison shows what the refused attempt
        // itself left behind.
        EXPECT_EQ(colunas_arquivo(1), antes);
        t.commit();
    }
    // Shows that the refusal left nothing behind to block a new attempt: the same CT-e now passes
    // the full set of checks.
    gera_valido(1);
}

}  // namespace gera_xml_cte_casos
}  // namespace zx::test
