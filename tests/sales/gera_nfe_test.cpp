// Saved invoices turned into signed NF-e and NFC-e by the data module's component: each XML
// valid for the authority's schema by xmllint, its signature verified by xmlsec1, and the tags
// that the invoice's kind decides.
#include "app/udm.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/nfe/nfe.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/db/statement.h"
#include "sales/fixture_nota_venda.h"
#include "sales/gera_nfe.h"
#include "sales/gera_nfe_teste.h"
#include "support/schemas.h"
#include "support/scripted_messages.h"

#include <QDate>
#include <QDateTime>

#include <functional>
#include <QProcess>
#include <QTemporaryDir>
#include "support/processos_teste.h"

namespace zx::test {
namespace gera_nfe_casos {

// One instalment of an invoice, written to MOV_CONTAS_RECEBER by the table test. The value of
// forma is what the payment tag tPag is expected to show, such as "01" for the cash cases.
struct Titulo {
    int parcela;
    double valor;
    const char* forma;
};

// One row of the table test: what to save, which titles to add, and which fragments the signed XML
// must and must not hold. The name is more than a label, because the two discount cases are
// recognised by how theirs begins.
struct Caso {
    const char* nome;
    const char* modelo;  // "NFe" or "NFCe"
    // An empty list leaves the base header as it is. Totals are not worked out from the lines, so
    // a case that changes the line values sets TOTAL_NOTA and TOTAL_PRODUTO as well.
    ColunasNota cabecalho;   // over the base header
    // The number of entries is the number of invoice lines: {{}} is one unchanged base line, and
    // the discount cases have three entries for three lines.
    std::vector<ColunasNota> itens;  // each over the base line
    std::vector<ColunasNota> referenciadas;
    // Without titles the two models differ: the NFC-e case expects the full 100.00 as cash, tPag
    // 01, and the interstate NF-e case expects tPag 90.
    std::vector<Titulo> titulos;
    // Fragments are compared as plain text. One that spans several tags therefore also fixes their
    // order and that nothing stands between them. The mark %NUMERO% is replaced by the invoice's
    // number before the search.
    std::vector<const char*> contem;
    // Searched for in the whole document and taken literally; %NUMERO% is not replaced here.
    std::vector<const char*> nao_contem;
};

// Counts how often parte occurs, moving on by one character after each hit, so overlapping hits
// count too: "aa" is found twice in "aaa". Whole tags cannot overlap. An empty parte would match
// at every position, 4 times in a text of 3 characters.
int conta(const std::string& texto, const std::string& parte) {
    int n = 0;
    for (size_t p = texto.find(parte); p != std::string::npos; p = texto.find(parte, p + 1)) {
        ++n;
    }
    return n;
}

// Checks one document against the NF-e 4.00 layout with the external xmllint program. The result
// is true only when the program ends normally with code 0; what it wrote to its error stream goes
// to saida for the failure message.
bool xmllint_aceita(const std::string& xml, std::string& saida) {
    // The folder and the document in it are removed when the function returns, so calls leave
    // nothing behind and cannot meet each other's file.
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("nfe.xml"));
    QFile f(arquivo);
    f.open(QIODevice::WriteOnly);
    f.write(xml.data(), static_cast<qint64>(xml.size()));
    // Closing writes out the buffered bytes; xmllint opens the file by name and could otherwise
    // read a document cut short.
    f.close();
    QProcess p;
    p.start(QStringLiteral("xmllint"),
            {QStringLiteral("--noout"), QStringLiteral("--schema"),
             QString::fromStdString(pastaSchemas("nfe-PL_009_V4") + "nfe_v4.00.xsd"), arquivo});
    // The exit code and the complete error text exist only after the process has ended, so both
    // are read below this wait.
    zx::test::aguardaFim(p);
    saida = p.readAllStandardError().toStdString();
    // The exit code means something only after a normal end, so a crash of the program has to be
    // ruled out separately.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

const ColunasNota kLinhaSemDesconto{{"TOTAL", 100.0}};

// The figures of each case fit together, so change them as a set. In the sharing case 19 less 7 on
// 100 gives 12.00, and the taxes 13.45 and 18.00 add up to 31.45. With substitution, 100 plus a
// margin of 40 % is 140; 18 % of that is 25.20, less 18.00 leaves 7.20, and the invoice totals
// 107.20. In the box case 24 units at 12 to the box are 2 boxes, at 12 times 10.00 = 120.00 each.
const Caso kCasos[] = {
    {"NFC-e to a consumer with a CPF, paid in cash",
     "NFCe",
     {{"CNPJ_CPF_CLIENTE", "123.456.789-09"}, {"TIPO_IE", "CONTRIBUINTE"}},
     {{}},
     {},
     {{1, 100.0, "01"}},
     {"<mod>65</mod>", "<indFinal>1</indFinal>", "<indPres>1</indPres>", "<tpImp>4</tpImp>",
      "<indIEDest>9</indIEDest>", "<CPF>12345678909</CPF>", "<qrCode>", "<tPag>01</tPag>"},
     {"<fat>", "<dup>"}},
    // An NFC-e's payments are what the consumer paid: they add up to its total, none is "without
    // payment", and what no title covers was paid in cash.
    {"NFC-e with part of its total on a title: the rest in cash",
     "NFCe",
     {{"CNPJ_CPF_CLIENTE", "123.456.789-09"}},
     {{}},
     {},
     {{1, 60.0, "15"}},
     {"<tPag>15</tPag><vPag>60.00</vPag>", "<tPag>01</tPag><vPag>40.00</vPag>"},
     {"<tPag>90</tPag>", "<fat>"}},
    {"NFC-e without titles: paid in cash",
     "NFCe",
     {{"CNPJ_CPF_CLIENTE", "123.456.789-09"}},
     {{}},
     {},
     {},
     {"<tPag>01</tPag><vPag>100.00</vPag>"},
     {"<tPag>90</tPag>"}},
    {"NFC-e paid over its total: the change",
     "NFCe",
     {{"CNPJ_CPF_CLIENTE", "123.456.789-09"}, {"TOTAL_NOTA", 90.0}, {"TOTAL_PRODUTO", 90.0}},
     {{{"TOTAL", 90.0}, {"VALOR", 90.0}}},
     {},
     {{1, 100.0, "01"}},
     {"<tPag>01</tPag><vPag>100.00</vPag>", "<vTroco>10.00</vTroco>"},
     {"<tPag>90</tPag>"}},
    {"interstate sale to a final consumer shares the ICMS with the destination",
     "NFe",
     {{"NATUREZA_OPERACAO_01", "6108"}, {"CLIENTE", 2}, {"ESTADO_CLIENTE", "BA"}, {"CIDADE_CLIENTE", 2927408},
      {"NOME_CIDADE_CLIENTE", "SALVADOR"}, {"CNPJ_CPF_CLIENTE", "123.456.789-09"}, {"IE_RG_CLIENTE", ""},
      {"TIPO_IE", "NÃO CONTRIBUINTE"}, {"NOTA_VENDA_CONSUMIDOR_FINAL", "2"}, {"VALOR_FCP_DESTINO", 2.0},
      {"VALOR_ICMS_INTER_DESTINO", 12.0}, {"VALOR_IMPOSTO_NACIONAL", 13.45}, {"VALOR_IMPOSTO_ESTADUAL", 18.0}},
     {{{"NATUREZA_OPERACAO", "6108"}, {"PERCENTUAL_PARTILHA", 100.0}, {"BASE_ICMS_DESTINO", 100.0},
       {"ALIQUOTA_FCP_DESTINO", 2.0}, {"ALIQUOTA_ICMS_DESTINO", 19.0}, {"ALIQUOTA_INTERESTADUAL", 7.0},
       {"VALOR_FCP_DESTINO", 2.0}, {"VALOR_ICMS_INTER_DESTINO", 12.0}, {"VALOR_ICMS_INTER_ORIGEM", 0.0},
       {"VALOR_IMPOSTO_NACIONAL", 13.45}, {"VALOR_IMPOSTO_ESTADUAL", 18.0}}},
     {},
     {},
     {"<idDest>2</idDest>", "<indFinal>1</indFinal>", "<indIEDest>9</indIEDest>", "<ICMSUFDest>",
      "<pICMSInterPart>100.0000</pICMSInterPart>", "<vICMSUFDest>12.00</vICMSUFDest>", "<vTotTrib>31.45</vTotTrib>",
      // The writer keeps one blank where the text had two.
      "Val Aprox Tributos R$: Nacional: 13,45 Estadual: 18,00 Fonte:IBPT;",
      "Icms Interestadual: Base: R$100,00 Aliq.: 12,00% Part.: 100,00% Valor: R$12,00; ",
      "Fundo Estadual de Combate a Pobreza: Aliq.: 2,00% Valor: R$2,00;", "<tPag>90</tPag>"},
     {}},
    {"Simples Nacional lines carry a CSOSN and no CST",
     "NFe",
     {{"REGIME_TRIBUTARIO", 1}},
     {{{"TRIBUTO_SIMPLES_NACIONAL", "102"}, {"TOTAL", 50.0}, {"VALOR", 50.0}},
      {{"TRIBUTO_SIMPLES_NACIONAL", "101"}, {"TOTAL", 50.0}, {"VALOR", 50.0}, {"ALIQUOTA_DEBITO_ICMS", 2.56},
       {"VALOR_DEBITO_ICMS", 1.28}}},
     {},
     {},
     {"<CRT>1</CRT>", "<ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102>", "<CSOSN>101</CSOSN>",
      "<vCredICMSSN>1.28</vCredICMSSN>"},
     {"<ICMS00>"}},
    {"tax substitution by value-added margin",
     "NFe",
     {{"NATUREZA_OPERACAO_01", "5403"}, {"BASE_SUBSTITUICAO_TRIBUTARIA", 140.0},
      {"VALOR_SUBSTITUICAO_TRIBUTARIA", 7.2}, {"TOTAL_NOTA", 107.2}},
     {{{"NATUREZA_OPERACAO", "5403"}, {"TRIBUTO_ICMS", "010"}, {"MVA_SUBST_TRIBUTARIA", 40.0},
       {"BASE_SUBST_TRIBUTARIA", 140.0}, {"ALIQUOTA_SUBST_TRIBUTARIA", 18.0}, {"VALOR_SUBST_TRIBUTARIA", 7.2}}},
     {},
     {},
     {"<ICMS10>", "<modBC>3</modBC>", "<modBCST>4</modBCST>", "<pMVAST>40.0000</pMVAST>",
      "<vICMSST>7.20</vICMSST>", "<vST>7.20</vST>"},
     {}},
    {"import entry from a supplier abroad",
     "NFe",
     {{"NATUREZA_OPERACAO_01", "3102"}, {"NOTA_FISCAL_ENTRADA", "2"}, {"CLIENTE", 4}, {"PAIS_CLIENTE", 2496},
      {"NOME_PAIS_CLIENTE", "ESTADOS UNIDOS"}, {"DOCUMENTO_ESTRANGEIRO", "P12345"}, {"CNPJ_CPF_CLIENTE", ""},
      {"NUMERO_DOCUMENTO_IMPORTACAO", "1234567890"}, {"DATA_REGISTRO_IMPORTACAO", QDate(2026, 12, 1)},
      {"LOCAL_DESEMBARACO_IMPORTACAO", "SANTOS"}, {"UF_DESEMBARACO_IMPORTACAO", "SP"},
      {"DATA_DESEMBARACO_IMPORTACAO", QDate(2026, 12, 2)}, {"VALOR_IMPORTACAO", 10.0}},
     {{{"NATUREZA_OPERACAO", "3102"}, {"PRODUTO", 2}, {"TRIBUTO_ICMS", "200"}, {"NUMERO_ADICAO_IMPORTACAO", 1},
       {"SEQ_ADICAO_IMPORTACAO", 1}, {"BASE_CALCULO_IMPORTACAO", 100.0}, {"VALOR_IMPORTACAO", 10.0}}},
     {},
     {},
     {"<tpNF>0</tpNF>", "<idDest>3</idDest>", "<nDI>1234567890</nDI>", "<xLocDesemb>SANTOS</xLocDesemb>",
      "<cExportador>4</cExportador>", "<nAdicao>1</nAdicao>", "<vII>10.00</vII>", "<orig>2</orig>",
      "<idEstrangeiro>P12345</idEstrangeiro>"},
     {}},
    {"liquefied gas with an ANP code: the repasse variant of situation 60",
     "NFe",
     {{"NATUREZA_OPERACAO_01", "5405"}},
     {{{"NATUREZA_OPERACAO", "5405"}, {"PRODUTO", 3}, {"TRIBUTO_ICMS", "060"}, {"CODIGO_ANP", "210203001"},
       {"TOTAL", 50.0}, {"VALOR", 50.0}},
      {{"NATUREZA_OPERACAO", "5405"}, {"PRODUTO", 3}, {"TRIBUTO_ICMS", "060"}, {"TOTAL", 50.0}, {"VALOR", 50.0}}},
     {},
     {},
     {"<cProdANP>210203001</cProdANP>", "<pGLP>60.0000</pGLP>", "<pGNn>30.0000</pGNn>", "<UFCons>SC</UFCons>",
      "<ICMSST>", "<ICMS60>"},
     {}},
    {"return of two NF-e with its titles",
     "NFe",
     {{"FINALIDADE_EMISSAO_NFE", "Devolução"}, {"MODELO_NOTA_REFERENCIADA", "55"}, {"NATUREZA_OPERACAO_01", "5202"}},
     {{{"NATUREZA_OPERACAO", "5202"}}},
     {{{"SEQ", 1}, {"IDENTIFICACAO_ARQUIVO_XML", "35261211222333000181550010000000011000000015"}},
      {{"SEQ", 2}, {"IDENTIFICACAO_ARQUIVO_XML", "NFe35261211222333000181550010000000021000000020"}}},
     {{1, 60.0, "15"}, {2, 40.0, "15"}},
     {"<finNFe>4</finNFe>", "<refNFe>35261211222333000181550010000000011000000015</refNFe>",
      "<refNFe>35261211222333000181550010000000021000000020</refNFe>", "<tPag>90</tPag><vPag>0.00</vPag>",
      "<nDup>001</nDup>", "<nDup>002</nDup>", "<vOrig>100.00</vOrig>"},
     {"<tPag>15</tPag>"}},
    {"producer invoice referenced, rural fund in the taxpayer text",
     "NFe",
     {{"MODELO_NOTA_REFERENCIADA", "04"}, {"NOTA_FISCAL_PRODUTOR", "2"}, {"VALOR_PRODUTOR", 1.5},
      {"PERCENTUAL_FUNDO_RURAL", 1.5}},
     {{}},
     {{{"SEQ", 1}, {"CODIGO_ESTADO_IBGE", 35}, {"EMISSAO", QDate(2026, 11, 5)}, {"CNPJ_CPF", "123.456.789-09"},
       {"INSCRICAO_ESTADUAL", "isento"}, {"SERIE_NOTA_FISCAL", 1}, {"NUMERO_NOTA_FISCAL", 55}}},
     {},
     {"<refNFP><cUF>35</cUF><AAMM>2611</AAMM><CPF>12345678909</CPF><IE>ISENTO</IE><mod>04</mod>",
      "FUNDO RURAL: RS 1,50 (1,50%) SOBRE O TOTAL DA NOTA FISCAL; ;"},
     {}},
    {"fiscal coupon referenced without its receipt row",
     "NFe",
     {{"MODELO_NOTA_REFERENCIADA", "2D"}, {"NATUREZA_OPERACAO_01", "5929"}},
     {{{"NATUREZA_OPERACAO", "5929"}}},
     {{{"SEQ", 1}, {"NUMERO_CUPOM_FISCAL", 123}, {"NUMERO_ECF", 9}, {"NUMERO_CONTADOR_CUPOM_FISCAL", 4}}},
     {},
     {"<refECF><mod>2D</mod><nECF>001</nECF><nCOO>000123</nCOO></refECF>"},
     {}},
    {"customer abroad: no delivery place even when one is filled",
     "NFe",
     {{"NATUREZA_OPERACAO_01", "7101"}, {"CLIENTE", 4}, {"PAIS_CLIENTE", 2496},
      {"NOME_PAIS_CLIENTE", "ESTADOS UNIDOS"}, {"DOCUMENTO_ESTRANGEIRO", "P12345"}, {"CNPJ_CPF_CLIENTE", ""},
      {"ENDERECO_ENTREGA_CLIENTE", "RUA DA ENTREGA"}, {"CIDADE_ENTREGA_CLIENTE", 3550308}},
     {{{"NATUREZA_OPERACAO", "7101"}}},
     {},
     {},
     {"<idDest>3</idDest>", "<idEstrangeiro>P12345</idEstrangeiro>", "<cMun>9999999</cMun>",
      "<xMun>EXTERIOR</xMun>", "<UF>EX</UF>", "<cPais>2496</cPais>"},
     {"<entrega>", "<CEP>01001000</CEP></enderDest>"}},
    {"box unit: commercial unit the box, tax unit the product's",
     "NFe",
     {{"TOTAL_PRODUTO", 240.0}, {"TOTAL_NOTA", 240.0}},
     {{{"CONVERSAO", 12.0}, {"QUANTIDADE", 24.0}, {"VALOR", 10.0}, {"TOTAL", 240.0}, {"UNIDADE_CONVERSAO", "CX"},
       {"CODIGO_BARRA", "2000000000008"}}},
     {},
     {},
     {"<cEAN>SEM GTIN</cEAN>", "<uCom>CX</uCom><qCom>2.0000</qCom><vUnCom>120.0000000000</vUnCom>",
      "<cEANTrib>SEM GTIN</cEANTrib><uTrib>UN</uTrib><qTrib>24.0000</qTrib><vUnTrib>10.0000000000</vUnTrib>"},
     {}},
    {"discount spread short by a cent: the first line takes it",
     "NFe",
     {{"VALOR_DESCONTO", 10.0}, {"TOTAL_NOTA", 290.0}, {"TOTAL_PRODUTO", 300.0}},
     {{{"VALOR_DESCONTO_RATEADO", 3.33}}, {{"VALOR_DESCONTO_RATEADO", 3.33}}, {{"VALOR_DESCONTO_RATEADO", 3.33}}},
     {},
     {},
     {"<vDesc>3.34</vDesc>", "<vDesc>10.00</vDesc>"},
     {}},
    {"discount spread over by six cents: taken off the first line",
     "NFe",
     {{"VALOR_DESCONTO", 10.0}, {"TOTAL_NOTA", 290.0}, {"TOTAL_PRODUTO", 300.0}},
     {{{"VALOR_DESCONTO_RATEADO", 3.34}}, {{"VALOR_DESCONTO_RATEADO", 3.34}}, {{"VALOR_DESCONTO_RATEADO", 3.34}}},
     {},
     {},
     {"<vDesc>3.32</vDesc>", "<vDesc>10.00</vDesc>"},
     {"<vDesc>3.33</vDesc>"}},
    {"complementary invoice inside the state: carrier, vehicle, trailer and exit time",
     "NFe",
     {{"FINALIDADE_EMISSAO_NFE", "Complementar"}, {"MODALIDADE_FRETE", 3}, {"TRANSPORTADORA", 3},
      {"CNPJ_CPF_TRANSPORTADORA", "22.333.444/0001-90"}, {"NOME_TRANSPORTADORA", "TRANSPORTES ÁGUIA"},
      {"IE_RG_TRANSPORTADORA", "isenta"}, {"ESTADO_TRANSPORTADORA", "SP"}, {"PLACA", "ABC-1D23"},
      {"UF_PLACA", "SP"}, {"PLACA_REBOQUE", "XYZ 9A87"}, {"UF_PLACA_REBOQUE", "PR"},
      {"DATA_SAIDA", QDate(2026, 12, 15)}, {"HORA_SAIDA", "14:35"}, {"VOLUME", 3.0}, {"ESPECIE", "CAIXAS"},
      {"PESO_BRUTO", 12.5}},
     {{}},
     {},
     {},
     {"<indPres>0</indPres>", "<finNFe>2</finNFe>", "<dhSaiEnt>2026-12-15T14:35:00-03:00</dhSaiEnt>", "<modFrete>0</modFrete>",
      "<transporta><CNPJ>22333444000190</CNPJ><xNome>TRANSPORTES AGUIA</xNome><IE>ISENTO</IE>",
      "<veicTransp><placa>ABC1D23</placa><UF>SP</UF></veicTransp>", "<reboque><placa>XYZ9A87</placa><UF>PR</UF>",
      "<vol><qVol>3</qVol><esp>CAIXAS</esp><pesoB>12.500</pesoB></vol>"},
     {}},
    {"interstate sale by a carrier with a vehicle writes no vehicle; an exit time of three digits gives midnight",
     "NFe",
     {{"NATUREZA_OPERACAO_01", "6102"}, {"CLIENTE", 3}, {"ESTADO_CLIENTE", "MG"}, {"MODALIDADE_FRETE", 9},
      {"TRANSPORTADORA", 3}, {"NOME_TRANSPORTADORA", "TRANSPORTES"}, {"PLACA", "ABC1D23"}, {"UF_PLACA", "SP"},
      {"DATA_SAIDA", QDate(2026, 12, 15)}, {"HORA_SAIDA", "9:30"}},
     {{{"NATUREZA_OPERACAO", "6102"}}},
     {},
     {},
     {"<idDest>2</idDest>", "<modFrete>9</modFrete>", "<dhSaiEnt>2026-12-15T00:00:00", "<indPres>9</indPres>"},
     {"<veicTransp>"}},
    {"payments over the total give change",
     "NFe",
     {{"TOTAL_NOTA", 90.0}, {"TOTAL_PRODUTO", 90.0}},
     {{{"TOTAL", 90.0}, {"VALOR", 90.0}}},
     {},
     {{1, 60.0, "01"}, {2, 40.0, "15"}},
     {"<tPag>01</tPag><vPag>60.00</vPag>", "<tPag>15</tPag><vPag>40.00</vPag>", "<vTroco>10.00</vTroco>",
      "<nFat>%NUMERO%</nFat>"},
     {"<tPag>90</tPag>"}},
    {"payments under the total leave the rest as a no-payment entry",
     "NFe",
     {{"TOTAL_NOTA", 120.0}, {"TOTAL_PRODUTO", 120.0}},
     {{{"TOTAL", 120.0}, {"VALOR", 120.0}}},
     {},
     {{1, 60.0, "01"}, {2, 40.0, "15"}},
     {"<tPag>01</tPag><vPag>60.00</vPag>", "<tPag>15</tPag><vPag>40.00</vPag>",
      "<tPag>90</tPag><vPag>0.00</vPag>"},
     {"<vTroco>"}},
    // A sale under an agreement bills the agreement: its titles are the agreement's person's.
    {"agreement sale: the agreement's titles are the payments and the instalments",
     "NFe",
     {{"CONVENIO", 2}},
     {{}},
     {},
     {{1, 100.0, "15"}},
     {"<tPag>15</tPag><vPag>100.00</vPag>", "<nDup>001</nDup><dVenc>2027-01-10</dVenc><vDup>100.00</vDup>"},
     {"<tPag>90</tPag>"}},
    {"instalments numbered in their order, whatever order they were entered in",
     "NFe",
     {},
     {{}},
     {},
     {{3, 10.0, "15"}, {1, 50.0, "15"}, {2, 40.0, "15"}},
     {"<vOrig>100.00</vOrig>", "<vLiq>100.00</vLiq>", "<nDup>001</nDup><dVenc>2027-01-10</dVenc><vDup>50.00</vDup>",
      "<nDup>002</nDup><dVenc>2027-01-10</dVenc><vDup>40.00</vDup>",
      "<nDup>003</nDup><dVenc>2027-01-10</dVenc><vDup>10.00</vDup>"},
     {"<nDup>004</nDup>"}},
    {"legislation code before the legislation note",
     "NFe",
     {{"LEGISLACAO", 5}, {"OBSERVACAO_LEGISLACAO", "ISENTO CONF. RICMS"}},
     {{}},
     {},
     {},
     {"5 - ISENTO CONF. RICMS"},
     {}},
    {"legislation note alone without a code",
     "NFe",
     {{"LEGISLACAO", 0}, {"OBSERVACAO_LEGISLACAO", "ISENTO CONF. RICMS"}},
     {{}},
     {},
     {},
     {";ISENTO CONF. RICMS</infCpl>"},
     {"0 - ISENTO"}},
};

// Puts the issuing set-up on top of the invoice registrations. The tests here read the generated
// document from the one shared component, so each of them looks at it before generating the next.
class GeraNfeTest : public NotaVendaTest {
protected:
    void SetUp() override {
        // Comes first so that the database work is spared when the macro leaves SetUp.
        ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
        NotaVendaTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Runs only once the company and its registrations are in place, after the check that the
        // base SetUp got through.
        prepara_emissao_nfe();
    }
};

// Takes every case along the same path: save the invoice, add its titles, generate, then check the
// layout, the signature and the fragments. All cases share one database, so earlier invoices and
// titles stay there while later ones run. A failed ASSERT ends the whole table, whereas a failed
// EXPECT lets the remaining cases go on.
TEST_F(GeraNfeTest, EverySavedInvoiceOfTheTableBecomesASignedValidDocument) {
    int numero = 100;
    for (const Caso& caso : kCasos) {
        SCOPED_TRACE(caso.nome);
        // The first case is invoice 101. A case put in the middle shifts the numbers after it,
        // which is why a case that expects its own number writes %NUMERO%.
        ++numero;
        // Must come before the titles, which are copied from the saved invoice's row.
        grava_nota_teste(numero, caso.cabecalho, caso.itens, caso.referenciadas);
        for (const Titulo& t : caso.titulos) {
            // INSERT from SELECT takes the number and the person from the invoice, and would
            // silently write nothing if that row were missing. The person is the agreement when
            // CONVENIO is above zero, otherwise the customer; a null CONVENIO counts as 0. For the
            // agreement case, with CONVENIO 2, the title therefore belongs to person 2. All titles
            // share one due date, so it cannot tell them apart: instalments entered as 3, 1, 2 can
            // be put in order only by PARCELA.
            executa("INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, NUMERO_DOCUMENTO, SERIE, PARCELA, "
                    "VENCIMENTO, VALOR, SALDO, FORMA_PAGAMENTO_NFE) SELECT 1, 'NF', 'NF', "
                    "IIF(COALESCE(CONVENIO, 0) > 0, CONVENIO, CLIENTE), NUMERO, NUMERO, '1', " +
                    std::to_string(t.parcela) + ", DATE '2027-01-10', " + std::to_string(t.valor) + ", " +
                    std::to_string(t.valor) + ", '" + t.forma +
                    "' FROM MOV_NOTA_FISCAL_VENDA WHERE EMPRESA = 1 AND SERIE = 1 AND NUMERO = " +
                    std::to_string(numero));
        }
        ASSERT_TRUE(gera_xml_nota_fiscal_eletronica(1, 1, numero, QString::fromLatin1(caso.modelo)));
        fiscal::TZxNFe& componente = fiscal::componentes_fiscais().ZxNFe1;
        // A count of 1 also shows that the documents of the earlier cases did not pile up in the
        // component. It must hold before item 0 is read.
        ASSERT_EQ(componente.NotasFiscais.Count(), 1u);
        const std::string xml = componente.NotasFiscais.ObtemItem(0).XMLAssinado;
        std::string saida;
        // Validity and signature are separate checks, since a well-signed document can still break
        // the layout and a valid one can carry a wrong signature. Each call puts its own output in
        // saida, so a failure shows the text of its own tool.
        EXPECT_TRUE(xmllint_aceita(xml, saida)) << saida;
        EXPECT_TRUE(crypto::teste::Xmlsec1Verifica(xml, "infNFe", saida)) << saida;
        // Each fragment is copied into a string, so that replacing the mark leaves the shared
        // table untouched.
        for (std::string parte : caso.contem) {
            const auto p = parte.find("%NUMERO%");
            if (p != std::string::npos) {
                // The 8 is the length of %NUMERO%. Only the first mark in a fragment is replaced.
                parte.replace(p, 8, std::to_string(numero));
            }
            EXPECT_NE(xml.find(parte), std::string::npos) << parte << "\n" << xml;
        }
        for (const char* parte : caso.nao_contem) {
            EXPECT_EQ(xml.find(parte), std::string::npos) << parte;
        }
        if (std::string(caso.modelo) == "NFCe") {
            // The authority refuses an NFC-e whose payments less the change are not its total.
            const auto valores = [&xml](const std::string& tag) {
                // Adds up every occurrence of a tag, because one document can hold several
                // payments: 60.00 on a title and 40.00 in cash count as 100.00. A tag that does
                // not occur gives 0, so a document without vTroco needs no special treatment.
                double soma = 0;
                for (size_t p = xml.find("<" + tag + ">"); p != std::string::npos; p = xml.find("<" + tag + ">", p + 1)) {
                    // Skips the opening tag: its name plus the two angle brackets, so 4 + 2 = 6
                    // characters for vPag. The value then runs up to the next opening bracket.
                    const size_t inicio = p + tag.size() + 2;
                    soma += QString::fromStdString(xml.substr(inicio, xml.find('<', inicio) - inicio)).toDouble();
                }
                return soma;
            };
            // In the change case 100.00 paid less 10.00 back equals the total of 90.00. The
            // tolerance is well under a cent, so it takes up the rounding of binary fractions but
            // no real difference.
            EXPECT_NEAR(valores("vPag") - valores("vTroco"), valores("vNF"), 0.001) << xml;
        }
        // Three shares of 3.33 make 9.99, one cent short of 10.00. The first line becomes 3.34,
        // and this count proves that the other two stayed at 3.33. The case is found by the start
        // of its name, so renaming it would switch the check off without any failure.
        if (std::string(caso.nome).rfind("discount spread short", 0) == 0) {
            EXPECT_EQ(conta(xml, "<vDesc>3.33</vDesc>"), 2);
        }
        // Three shares of 3.34 make 10.02, so the first line goes down by 0.02 to 3.32 and exactly
        // two lines must still show 3.34. This also depends on how the case's name begins.
        if (std::string(caso.nome).rfind("discount spread over", 0) == 0) {
            EXPECT_EQ(conta(xml, "<vDesc>3.34</vDesc>"), 2);
        }
    }
}

// The issue time is the moment of generating, in the company's state, not the midnight of the
// stored date; a date typed earlier keeps its day.
TEST_F(GeraNfeTest, TheIssueTimeIsTheMomentOfIssueInTheStatesTime) {
    // Puts the global clock back when the test ends. The destructor also runs when an ASSERT
    // returns early, so a frozen time cannot reach the tests that follow.
    struct Volta {
        // Copies the clock in use at the moment the object is created, so volta has to exist
        // before relogio is replaced below.
        std::function<QDateTime()> antes = relogio;
        ~Volta() { relogio = antes; }
    } volta;
    // Fixed at 21:20:30 UTC, which is 18:20:30 at the offset of -03:00 that the expected tags
    // carry.
    relogio = [] { return QDateTime(QDate(2026, 12, 14), QTime(21, 20, 30), Qt::UTC); };
    // The first two cases show that both models treat the clock alike. The third has an earlier
    // stored date, 10 December, and expects that day joined to the clock's time of day.
    struct {
        const char* modelo;
        QDate emissao;
        const char* dhEmi;
    } const casos[] = {
        {"NFCe", QDate(2026, 12, 14), "<dhEmi>2026-12-14T18:20:30-03:00</dhEmi>"},
        {"NFe", QDate(2026, 12, 14), "<dhEmi>2026-12-14T18:20:30-03:00</dhEmi>"},
        {"NFe", QDate(2026, 12, 10), "<dhEmi>2026-12-10T18:20:30-03:00</dhEmi>"},
    };
    int numero = 300;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.dhEmi);
        // The stored date has no time of day, so the time in the expected tag can come only from
        // the replaced clock.
        grava_nota_teste(++numero, {{"EMISSAO", caso.emissao}}, {{}}, {});
        ASSERT_TRUE(gera_xml_nota_fiscal_eletronica(1, 1, numero, QString::fromLatin1(caso.modelo)));
        const std::string xml = fiscal::componentes_fiscais().ZxNFe1.NotasFiscais.ObtemItem(0).XMLAssinado;
        EXPECT_NE(xml.find(caso.dhEmi), std::string::npos) << xml;
    }
    // A machine on UTC just past midnight: the invoice it dated today is issued at the state's
    // moment, on the state's day, never a day ahead of it.
    relogio = [] { return QDateTime(QDate(2026, 12, 15), QTime(1, 20, 30), Qt::UTC); };
    // 01:20:30 UTC on the 15th is 22:20:30 on the 14th at -03:00. The expected day is thus one
    // before the stored EMISSAO, unlike the earlier date above, which was kept.
    grava_nota_teste(++numero, {{"EMISSAO", QDate(2026, 12, 15)}}, {{}}, {});
    ASSERT_TRUE(gera_xml_nota_fiscal_eletronica(1, 1, numero, QStringLiteral("NFCe")));
    const std::string xml = fiscal::componentes_fiscais().ZxNFe1.NotasFiscais.ObtemItem(0).XMLAssinado;
    EXPECT_NE(xml.find("<dhEmi>2026-12-14T22:20:30-03:00</dhEmi>"), std::string::npos) << xml;
}

// An export remittance is taxed in the NCM's export unit: pieces sold by the unit, weighed in KG.
TEST_F(GeraNfeTest, AnExportRemittanceIsTaxedInTheNcmsExportUnit) {
    // The seeded natures leave this column out, so the export treatment has to be turned on for
    // 5102 here, before the invoice is generated.
    executa("UPDATE CAD_NATUREZA_OPERACAO SET CFOP_REMESSA_EXPORTACAO = '2' WHERE EMPRESA = 1 AND CADASTRO = '5102'");
    // The export unit belongs to the classification, not to the product, so this would affect
    // every product that carries 61091000; in the seeded rows those are products 1 and 2.
    executa("UPDATE CAD_CLASSIFICACAO_FISCAL SET UNIDADE_MEDIDA_EXPORTACAO = 'KG' WHERE CADASTRO = '61091000'");
    // Quantity and weight differ on purpose, so that the two units cannot be confused: 10 pieces
    // at 3.00 are 30.00, and the line's gross weight is 25.
    grava_nota_teste(90, {{"TOTAL_PRODUTO", 30.0}, {"TOTAL_NOTA", 30.0}},
                     {{{"UNIDADE_PRODUTO", "PC"}, {"QUANTIDADE", 10.0}, {"VALOR", 3.0}, {"TOTAL", 30.0}, {"PESO_BRUTO", 25.0}}},
                     {});
    ASSERT_TRUE(gera_xml_nota_fiscal_eletronica(1, 1, 90, QStringLiteral("NFe")));
    const std::string xml = fiscal::componentes_fiscais().ZxNFe1.NotasFiscais.ObtemItem(0).XMLAssinado;
    std::string saida;
    EXPECT_TRUE(gera_nfe_casos::xmllint_aceita(xml, saida)) << saida;
    EXPECT_NE(xml.find("<uCom>PC</uCom><qCom>10.0000</qCom>"), std::string::npos) << xml;
    // The taxed quantity is the weight of the whole line, 25, and the unit price is worked out
    // again so that the total holds: 30.00 / 25 = 1.20 per KG.
    EXPECT_NE(xml.find("<uTrib>KG</uTrib><qTrib>25.0000</qTrib><vUnTrib>1.2000000000</vUnTrib>"), std::string::npos) << xml;
}

// Lines imported from customer orders name the customers' purchase orders in the text.
TEST_F(GeraNfeTest, TheAdditionalTextNamesThePurchaseOrdersTheLinesCameFrom) {
    // The order headers go in before their lines, which refer to them by number.
    for (const char* pedido : {"77", "78"}) {
        executa(std::string("INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, STATUS, EMISSAO, EMISSAO_CRIPTOGRAFADO) "
                            "VALUES (1, ") + pedido + ", 'Faturado', '2026-12-01', 'X')");
    }
    for (const char* linha : {"77, 1, 4501", "78, 1, 4502"}) {
        executa(std::string("INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, NUMERO_PEDIDO_COMPRA, PRODUTO, "
                            "QUANTIDADE, QUANTIDADE_FATURADA, VALOR, TOTAL, STATUS, DATA_INCLUSAO) VALUES (1, ") +
                linha + ", 1, 1, 1, 100, 100, 'Faturado', '2026-12-01')");
    }
    // The invoice lines carry only the order and its line number. The purchase numbers 4501 and
    // 4502 are not given to the invoice, so they have to be looked up in the order lines. Two base
    // lines of 100 make the total of 200.
    grava_nota_teste(41, {{"TOTAL_NOTA", 200.0}, {"TOTAL_PRODUTO", 200.0}},
                     {{{"NUMERO_PEDIDO_IMPORTADO", 77}, {"SEQ_PEDIDO_IMPORTADO", 1}},
                      {{"NUMERO_PEDIDO_IMPORTADO", 78}, {"SEQ_PEDIDO_IMPORTADO", 1}}},
                     {});
    ASSERT_TRUE(gera_xml_nota_fiscal_eletronica(1, 1, 41, QStringLiteral("NFe")));
    const std::string xml = fiscal::componentes_fiscais().ZxNFe1.NotasFiscais.ObtemItem(0).XMLAssinado;
    // Both numbers are expected in one list, in the order of the invoice lines and separated by a
    // comma.
    EXPECT_NE(xml.find("Pedido de Compra.: 4501, 4502;"), std::string::npos) << xml;
}

// Generates invoice 7 first, so that the component holds a document that a failed call could
// disturb; with an empty component the last check would have nothing to compare.
TEST_F(GeraNfeTest, AnInvoiceNotFoundIsReportedAndLeavesTheComponentAlone) {
    grava_nota_teste(7, {}, {{}}, {});
    ASSERT_TRUE(gera_xml_nota_fiscal_eletronica(1, 1, 7, QStringLiteral("NFe")));
    // Drops whatever the first generation may have shown, so that the count below covers the
    // failed call alone.
    messages().shown.clear();
    // Number 8 was never saved. The result is false with a message to the user, not an exception
    // as for a layout fault.
    EXPECT_FALSE(gera_xml_nota_fiscal_eletronica(1, 1, 8, QStringLiteral("NFe")));
    // Must stop the test when the count is wrong, because the next line reads the first message.
    ASSERT_EQ(messages().shown.size(), 1u);
    EXPECT_EQ(messages().shown[0].text, QStringLiteral("A Nota Fiscal Informada não foi Localizada. Verifique..."));
    // The one document still there is the one from invoice 7, so the search for the invoice comes
    // before the component is emptied.
    EXPECT_EQ(fiscal::componentes_fiscais().ZxNFe1.NotasFiscais.Count(), 1u);
}

TEST_F(GeraNfeTest, ASchemaFaultRaisesTheComponentsValidationError) {
    // A CFOP of three digits cannot pass the layout.
    grava_nota_teste(9, {}, {{{"NATUREZA_OPERACAO", "510"}}}, {});
    // Caught by hand because the wording of the error is checked as well as the fact that one is
    // thrown.
    try {
        gera_xml_nota_fiscal_eletronica(1, 1, 9, QStringLiteral("NFe"));
        // Reached only when the generation returns normally; without it, a document accepted by
        // mistake would let the test pass.
        ADD_FAILURE() << "no validation error";
    } catch (const std::exception& e) {
        // Looks for a part of the message only, so the details around it may change without
        // breaking the test.
        EXPECT_NE(std::string(e.what()).find("Falha na validação dos dados da nota"), std::string::npos) << e.what();
    }
}

}  // namespace gera_nfe_casos
}  // namespace zx::test
