// Stored manifests turned into signed MDF-e by the data module's MDF-e component: each file valid
// for the authority's MDF-e and road-modal schemas by xmllint, its signature verified by xmlsec1,
// the tags the rows, the vehicles, the drivers, the cities and the route decide; the row left
// "MDFE Gerado" with its batch, file and audit row, and a failed generation leaving it as it was.
#include "transport/gera_xml_mdfe.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/mdfe/mdfe.h"
#include "fiscal/mdfe/mdfe_componente.h"
#include "fiscal/xml/datahora.h"
#include "fiscal/xml/dfe_util.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/abort.h"
#include "support/schemas.h"
#include "support/scripted_messages.h"
#include "transport/fixture_gera_cte.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <vector>

namespace zx::test {
namespace gera_xml_mdfe_casos {

// The two generation helpers lean on this text in opposite ways: gera_valido wants it as the sole
// message shown, falha wants it absent.
const char* const kSucesso = "Arquivo XML Gerado com Sucesso.";
// The same digits as carrier 801's CNPJ in SetUp, "11.222.333/0001-81", there with its
// punctuation; the expected <emit> carries them bare. The sender's below matches person 810 in the
// same way.
const char* const kCnpjEmpresa = "11222333000181";
const char* const kCnpjRemetente = "22333444000181";

// Model 57 under the company's own CNPJ, so the same n gives the test rows and the expected text
// one key.
std::string chave_cte(int n) {
    return chave_cte_teste(57, kCnpjEmpresa, n);
}
// Model 55 under the sender's CNPJ; the documents of an NF-e manifest come from here.
std::string chave_nfe(int n) {
    return chave_cte_teste(55, kCnpjRemetente, n);
}

// One document row of a manifest. The city's code and its name are separate columns, so a case can
// make them disagree, as "CAMPINAS SP" does under code 3509502. The key is stored exactly as
// given: kDoisCte holds its first one grouped, while the XML is expected to carry it plain.
struct Documento {
    std::string chave;
    int cidade;
    const char* nome_cidade;
};

// One manifest and what its XML must show. The texts wanted are substrings found anywhere in the
// document, so a long one also pins the order and adjacency of its tags.
struct Caso {
    const char* nome;
    ColunasCte cabecalho;  // over the base row
    std::vector<Documento> documentos;
    // Passed through troca before the search, so %CTE1% and the like may stand for keys.
    std::vector<const char*> contem;
    // Searched for as written, without troca: a %CTE1% here would never be found and the check
    // would pass whatever the XML holds.
    std::vector<const char*> nao_contem;
};

// Documents: the CT-e 1 and 2 unloaded in Campinas unless a case says otherwise.
const std::vector<Documento> kDoisCte = {{chave_agrupada(chave_cte(1)), 3509502, "CAMPINAS"},
                                         {chave_cte(2), 3509502, "CAMPINAS"}};

// Manifests are numbered from 1 in this order and stay in the same database. Some expectations
// rest on adjacency: <tara>8000</tara> followed at once by <prop> also says that the tractor's
// stored capacity of 30000 is not written. The plate "ABC-1234" must come out as ABC1234, while
// ABC1D23 must not lose its fourth character, hence the forbidden "ABCD23".
const Caso kCasos[] = {
    {"a CT-e manifest with insurance and endorsement, the tractor with its owner",
     {},
     kDoisCte,
     {"<cUF>35</cUF><tpAmb>2</tpAmb><tpEmit>1</tpEmit>", "<mod>58</mod><serie>1</serie>",
      "<modal>1</modal><dhEmi>2026-12-14T00:00:00-03:00</dhEmi><tpEmis>1</tpEmis>"
      "<procEmi>0</procEmi><verProc>1.0.0</verProc><UFIni>SP</UFIni><UFFim>MG</UFFim>",
      "<infMunCarrega><cMunCarrega>3550308</cMunCarrega><xMunCarrega>SAO PAULO</xMunCarrega>"
      "</infMunCarrega><infMunCarrega><cMunCarrega>3509502</cMunCarrega><xMunCarrega>CAMPINAS"
      "</xMunCarrega></infMunCarrega>",
      "<infPercurso><UFPer>SP</UFPer></infPercurso><infPercurso><UFPer>RJ</UFPer>"
      "</infPercurso><infPercurso><UFPer>MG</UFPer></infPercurso>",
      "<emit><CNPJ>11222333000181</CNPJ><IE>110042490114</IE><xNome>TRANSPORTES AGUIA LTDA"
      "</xNome><xFant>AGUIA</xFant>",
      "<fone>1133334444</fone>",
      "<veicTracao><cInt>1</cInt><placa>ABC1234</placa><tara>8000</tara>"
      "<prop><CPF>12345678909</CPF><RNTRC>87654321</RNTRC><xNome>JOAO PROPRIETARIO</xNome>"
      "<IE/><UF>SP</UF><tpProp>0</tpProp></prop>",
      "<condutor><xNome>JOSE DA SILVA</xNome><CPF>12345678909</CPF></condutor><condutor>"
      "<xNome>MARIA SOUZA</xNome><CPF>52998224725</CPF></condutor><tpRod>",
      "<tpRod>01</tpRod><tpCar>02</tpCar><UF>SP</UF></veicTracao>",
      "<infMunDescarga><cMunDescarga>3509502</cMunDescarga><xMunDescarga>CAMPINAS"
      "</xMunDescarga><infCTe><chCTe>%CTE1%</chCTe><infUnidTransp><tpUnidTransp>1"
      "</tpUnidTransp><idUnidTransp>ABC1234</idUnidTransp><infUnidCarga><tpUnidCarga>2"
      "</tpUnidCarga><idUnidCarga>ABC1234</idUnidCarga><qtdRat>1",
      "<infCTe><chCTe>%CTE2%</chCTe>",
      "<seg><infResp><respSeg>1</respSeg></infResp><infSeg>"
      "<xSeg>SEGURADORA NACIONAL DE CARGAS</xSeg><CNPJ>33444555000181</CNPJ></infSeg>"
      "<nApol>APO-123</nApol><nAver>AVER-0001</nAver></seg>",
      "<qCTe>2</qCTe><vCarga>15000.50</vCarga><cUnid>01</cUnid><qCarga>1234.5000</qCarga>",
      "<infCpl>CARGA FRAGIL</infCpl>"},
     {"<infANTT><RNTRC>", "<qNFe>", "<veicReboque>", "<infContratante>", "OUTRO MOTORISTA"}},
    {"the contractor insures; a contracting party; in tons (\"TON\" cut to the column)",
     {{"TIPO_RESPONSAVEL_SEGURO", "Contratante"},
      {"RESPONSAVEL", 810},
      {"TOMADOR", 810},
      {"UNIDADE_MEDIDA_CARGA", "TO"}},
     kDoisCte,
     {"<respSeg>2</respSeg><CNPJ>22333444000181</CNPJ>",
      "<infContratante><CNPJ>22333444000181</CNPJ></infContratante>", "<cUnid>02</cUnid>"},
     {}},
    {"an NF-e manifest: no insurance, the issuer carries its own cargo",
     {{"TIPO_DOCUMENTO", "NFe"}},
     {{chave_nfe(7), 3509502, "CAMPINAS"},
      {chave_nfe(8), 3106200, "BELO HORIZONTE"},
      {chave_nfe(9), 3106200, "BELO HORIZONTE"}},
     {"<tpEmit>2</tpEmit>", "<infNFe><chNFe>%NFE7%</chNFe>",
      "<infMunDescarga><cMunDescarga>3106200</cMunDescarga><xMunDescarga>BELO HORIZONTE"
      "</xMunDescarga><infNFe><chNFe>%NFE8%</chNFe>",
      "<qNFe>3</qNFe>"},
     {"<seg>", "<qCTe>", "<infCTe>"}},
    {"a tractor without owner: the company's road-carrier registration",
     {{"VEICULO_RNTRC", db::Value()}},
     kDoisCte,
     {"<infANTT><RNTRC>12345678</RNTRC></infANTT>"},
     {"<prop>"}},
    {"an owner company: its state registration goes",
     {{"VEICULO_CNPJ_CPF_PROPRIETARIO", "44.555.666/0001-81"},
      {"VEICULO_IE_RG_PROPRIETARIO", "110.042.490.114"},
      {"VEICULO_TIPO_PROPRIETARIO", "Outros"}},
     kDoisCte,
     {"<prop><CNPJ>44555666000181</CNPJ><RNTRC>87654321</RNTRC><xNome>JOAO PROPRIETARIO"
      "</xNome><IE>110042490114</IE><UF>SP</UF><tpProp>2</tpProp></prop>"},
     {"<infANTT><RNTRC>"}},
    {"an independent owner",
     {{"VEICULO_TIPO_PROPRIETARIO", "TAC - Independente"}},
     kDoisCte,
     {"<tpProp>1</tpProp>"},
     {}},
    {"two trailers: capacities to the even whole number, plates of both forms",
     {{"VEICULO_REBOQUE_01", 2}, {"VEICULO_REBOQUE_02", 3}},
     kDoisCte,
     {"<veicReboque><cInt>2</cInt><placa>DEF5678</placa><tara>5000</tara><capKG>12500</capKG>"
      "<tpCar>02</tpCar><UF>SP</UF></veicReboque><veicReboque><cInt>3</cInt><placa>GHI1J23"
      "</placa><tara>5100</tara><capKG>12502</capKG><tpCar>02</tpCar><UF>PR</UF></veicReboque>"},
     {}},
    {"a plate of the new form keeps its fourth character",
     {{"VEICULO_TRACAO", 4}},
     kDoisCte,
     {"<cInt>4</cInt><placa>ABC1D23</placa>", "<idUnidTransp>ABC1D23</idUnidTransp>"},
     {"ABCD23"}},
    {"one CT-e unloaded in two cities: two groups, every row counted",
     {},
     {{chave_cte(1), 3509502, "CAMPINAS"},
      {chave_cte(1), 3106200, "BELO HORIZONTE"},
      {chave_cte(2), 3509502, "CAMPINAS"}},
     {"<cMunDescarga>3106200</cMunDescarga><xMunDescarga>BELO HORIZONTE</xMunDescarga><infCTe>"
      "<chCTe>%CTE1%</chCTe>",
      "<cMunDescarga>3509502</cMunDescarga><xMunDescarga>CAMPINAS</xMunDescarga><infCTe><chCTe>"
      "%CTE1%</chCTe>",
      "<qCTe>3</qCTe>"},
     {}},
    {"one city stored under two names: one group, named from the city table",
     {},
     {{chave_cte(1), 3509502, "CAMPINAS"}, {chave_cte(2), 3509502, "CAMPINAS SP"}},
     {"<xMunDescarga>CAMPINAS</xMunDescarga><infCTe><chCTe>%CTE1%</chCTe>"},
     {"CAMPINAS SP"}},
    {"no route: no state crossed; contingency",
     {{"ROTA", db::Value()}, {"FORMA_EMISSAO", "Contingência"}},
     kDoisCte,
     {"<tpEmis>2</tpEmis>"},
     {"<infPercurso>"}},
};

// The road modal part, as the component cuts it for its own schema.
std::string parte_modal(const std::string& xml) {
    // Both tags are sought as bare text, so an opening <rodo> with attributes counts as not found
    // and the result is empty, which xml_valido reports as a failure.
    const size_t i = xml.find("<rodo>");
    const size_t f = xml.find("</rodo>");
    if (i == std::string::npos || f == std::string::npos) {
        return {};
    }
    // The cut part no longer stands under the parent that declared its namespace, so the root is
    // written again with xmlns. The 6 is the length of "<rodo>": the copy starts just after it and
    // runs up to, not including, "</rodo>".
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><rodo "
           "xmlns=\"http://www.portalfiscal.inf.br/mdfe\">" +
           xml.substr(i + 6, f - i - 6) + "</rodo>";
}

// Puts the text in a file of its own and returns true when xmllint exits with 0. The folder goes
// with the QTemporaryDir on return, so on a failure saida is what remains to explain it. The
// schema's folder and name are joined with no separator between them.
bool xmllint_aceita(const std::string& xml, const std::string& xsd, std::string& saida) {
    QTemporaryDir dir;
    const std::string arquivo = dir.path().toStdString() + "/mdfe.xml";
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before xmllint opens it. A named stream would still hold its buffer at that
    // point.
    std::ofstream(arquivo, std::ios::binary) << xml;
    return crypto::teste::Executa("xmllint",
                                  {"--noout", "--schema", pastaSchemas("mdfe-3.00") + xsd, arquivo},
                                  saida) == 0;
}

// Puts the real keys in place of the markers of an expected text. A marker missing from this list,
// such as one for NF-e 9, would stay as it is and its search would fail.
std::string troca(std::string s) {
    for (const auto& [marca, valor] : {std::pair<std::string, std::string>{"%CTE1%", chave_cte(1)},
                                       {"%CTE2%", chave_cte(2)},
                                       {"%NFE7%", chave_nfe(7)},
                                       {"%NFE8%", chave_nfe(8)}}) {
        // Each search starts again from the beginning, so repeated markers are replaced too. It
        // ends because a key does not contain its own marker; a value that did would loop forever.
        for (size_t p; (p = s.find(marca)) != std::string::npos;) {
            s.replace(p, marca.size(), valor);
        }
    }
    return s;
}

// Adds to the CT-e fixture the people, vehicles, drivers, cities and route a manifest refers to,
// then offers the steps of a test: grava_manifesto stores the rows, and gera_valido or falha runs
// the generation and checks how it ended.
class GeraXmlMdfeTest : public GeraCteTest {
protected:
    void SetUp() override {
        ZX_EXIGE_SCHEMAS("mdfe-3.00");
        GeraCteTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns from that function but not from this
        // one. Without this test the lines below would go on with an environment that may not have
        // been set up.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        std::ofstream((ambiente_->programa + QStringLiteral("/ZxMDFeServicos.ini")).toStdString())
            << "[MDFe_SP_H]\nURL-QRCode=https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode\n";
        // The figures are picked for what they show. Capacities 12500.5 and 12501.5 are both
        // halfway: rounding up would give 12501 and 12502, rounding down 12500 and 12501, and the
        // expected 12500 and 12502 come only from going to the even neighbour. The insurer's name
        // is longer than the 29 characters expected in <xSeg>; its first 30 end in a space.
        // Vehicle 4 has no capacity at all.
        for (const char* sql : {
                 "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (3509502, "
                 "'CAMPINAS', 'SP')",
                 "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (3106200, 'BELO "
                 "HORIZONTE', 'MG')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, CNPJ_CPF, TRA_RNTRC) VALUES (801, "
                 "'TRANSPORTES ÁGUIA LTDA', '11.222.333/0001-81', '12345678')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, CNPJ_CPF) VALUES (810, 'REMETENTE "
                 "PAULISTA LTDA', '22.333.444/0001-81')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, CNPJ_CPF) VALUES (820, 'SEGURADORA "
                 "NACIONAL DE CARGAS E TRANSPORTES SA', '33.444.555/0001-81')",
                 "INSERT INTO CAD_VEICULO_TRANSPORTADORA (TRANSPORTADORA, CODIGO_INTERNO, TIPO, "
                 "PLACA, ESTADO_PLACA, TARA, CAPACIDADE_KG) VALUES (801, 1, 'Tração', "
                 "'ABC-1234', 'SP', 8000, 30000)",
                 "INSERT INTO CAD_VEICULO_TRANSPORTADORA (TRANSPORTADORA, CODIGO_INTERNO, TIPO, "
                 "PLACA, ESTADO_PLACA, TARA, CAPACIDADE_KG) VALUES (801, 2, 'Reboque', "
                 "'DEF-5678', 'SP', 5000, 12500.5)",
                 "INSERT INTO CAD_VEICULO_TRANSPORTADORA (TRANSPORTADORA, CODIGO_INTERNO, TIPO, "
                 "PLACA, ESTADO_PLACA, TARA, CAPACIDADE_KG) VALUES (801, 3, 'Reboque', "
                 "'GHI1J23', 'PR', 5100, 12501.5)",
                 "INSERT INTO CAD_VEICULO_TRANSPORTADORA (TRANSPORTADORA, CODIGO_INTERNO, TIPO, "
                 "PLACA, ESTADO_PLACA, TARA) VALUES (801, 4, 'Tração', 'ABC1D23', 'SP', 7000)",
                 "INSERT INTO CAD_CONDUTOR_VEICULO (CADASTRO, TRANSPORTADORA, NOME, CPF) VALUES "
                 "(1, 801, 'JOSÉ DA SILVA', '123.456.789-09')",
                 "INSERT INTO CAD_CONDUTOR_VEICULO (CADASTRO, TRANSPORTADORA, NOME, CPF) VALUES "
                 "(2, 801, 'MARIA SOUZA', '529.982.247-25')",
                 // The same code under another carrier: not the manifest's carrier's driver.
                 "INSERT INTO CAD_CONDUTOR_VEICULO (CADASTRO, TRANSPORTADORA, NOME, CPF) VALUES "
                 "(2, 810, 'OUTRO MOTORISTA', '111.444.777-35')",
                 "INSERT INTO CAD_ROTA (CADASTRO, DESCRICAO) VALUES (7, 'SAO PAULO - BH')",
                 // Written out of order: the route's own order counts.
                 "INSERT INTO CAD_IT_ROTA_ESTADO (CADASTRO, SEQ, ESTADO) VALUES (7, 3, 'MG')",
                 "INSERT INTO CAD_IT_ROTA_ESTADO (CADASTRO, SEQ, ESTADO) VALUES (7, 1, 'SP')",
                 "INSERT INTO CAD_IT_ROTA_ESTADO (CADASTRO, SEQ, ESTADO) VALUES (7, 2, 'RJ')",
             }) {
            executa(sql);
        }
        // Series 1 and "Homologação" are what the expected <serie>1</serie> and <tpAmb>2</tpAmb>
        // answer to.
        empresa("SERIE_MDFE = 1, AMBIENTE_MDFE = 'Homologação', CERTIFICADO_DIGITAL_MDFE = '" +
                ambiente_->serie_empresa + "'");
        // A test starts with no messages left over from the preparation.
        messages().shown.clear();
    }

    // Manifest `numero` of series 1 "MDFE Pendente": a road CT-e manifest of carrier 801 with
    // tractor 1 (owned by a TAC - Agregado), the drivers 1 and 2, loaded in São Paulo and
    // Campinas, along route 7 to MG, insured by the issuer; each column replaced by `sobre`, one
    // document row per `documentos`.
    void grava_manifesto(int numero, const ColunasCte& sobre,
                         const std::vector<Documento>& documentos) {
        // Columns that are null by default, such as the trailers and TOMADOR, are listed all the
        // same, because the loop below replaces entries and adds none. EMISSAO is midnight and
        // HORA says 10:00; the expected dhEmi is 2026-12-14T00:00:00-03:00, so the hour column
        // does not show in it.
        ColunasCte c{{"EMPRESA", 1},
                     {"SERIE", 1},
                     {"NUMERO", numero},
                     {"CODIGO_NUMERICO", 4711 + numero},
                     {"EMISSAO", QDateTime(QDate(2026, 12, 14), QTime(0, 0))},
                     {"HORA", "10:00"},
                     {"STATUS", "MDFE Pendente"},
                     {"ROTA", 7},
                     {"UNIDADE_MEDIDA_CARGA", "KG"},
                     {"TIPO_DOCUMENTO", "CTe"},
                     {"MODALIDADE_TRANSPORTE", "Rodoviário"},
                     {"FORMA_EMISSAO", "Normal"},
                     {"TRANSPORTADORA", 801},
                     {"VEICULO_TRACAO", 1},
                     {"VEICULO_REBOQUE_01", db::Value()},
                     {"VEICULO_REBOQUE_02", db::Value()},
                     {"VALOR_TOTAL_MERCADORIA", 15000.5},
                     {"PESO_TOTAL_MERCADORIA", 1234.5},
                     {"UF_FINAL_DESCARREGAMENTO", "MG"},
                     {"TIPO_RESPONSAVEL_SEGURO", "Emitente do MDF-e"},
                     {"RESPONSAVEL", 801},
                     {"SEGURADORA", 820},
                     {"NUMERO_APOLICE", "APO-123"},
                     {"NUMERO_AVERBACAO", "AVER-0001"},
                     {"TOMADOR", db::Value()},
                     {"OBSERVACAO", "CARGA FRÁGIL"},
                     {"VEICULO_RNTRC", "87654321"},
                     {"VEICULO_CNPJ_CPF_PROPRIETARIO", "123.456.789-09"},
                     {"VEICULO_IE_RG_PROPRIETARIO", "12.345.678-9"},
                     {"VEICULO_NOME_PROPRIETARIO", "JOÃO PROPRIETÁRIO"},
                     {"VEICULO_TIPO_PROPRIETARIO", "TAC - Agregado"}};
        // A name in `sobre` that the base row lacks is dropped without a word, and the case would
        // then run on the base values. A case that needs a new column has to have it added to the
        // list above first.
        for (const auto& [nome, valor] : sobre) {
            for (auto& b : c) {
                if (std::string(b.first) == nome) {
                    b.second = valor;
                }
            }
        }
        insere("MOV_MANIFESTO_DOC_ELETRONICO", c);
        // SEQ counts from 1 in each of the three child tables, so it is set back to 0 before each
        // loop and raised before use.
        int seq = 0;
        for (const Documento& d : documentos) {
            insere("MOV_IT_MANIFESTO_DOCUMENTO",
                   {{"EMPRESA", 1},
                    {"SERIE", 1},
                    {"NUMERO", numero},
                    {"SEQ", ++seq},
                    {"IDENTIFICACAO_ARQUIVO_XML", QString::fromStdString(d.chave)},
                    {"CIDADE_DESCARREGAMENTO", d.cidade},
                    {"NOME_CIDADE_DESCARREGAMENTO", d.nome_cidade}});
        }
        seq = 0;
        // Code 2 exists under carriers 801 and 810. The row stores the code alone, so the carrier
        // on the manifest decides that MARIA SOUZA is written and OUTRO MOTORISTA is not.
        for (int condutor : {1, 2}) {
            insere("MOV_IT_MANIFESTO_CONDUTOR", {{"EMPRESA", 1},
                                                 {"SERIE", 1},
                                                 {"NUMERO", numero},
                                                 {"SEQ", ++seq},
                                                 {"CONDUTOR", condutor}});
        }
        seq = 0;
        // The order matters: the first case expects São Paulo's <infMunCarrega> right before that
        // of Campinas.
        for (int cidade : {3550308, 3509502}) {
            insere("MOV_IT_MANIFESTO_CI_CARREGA", {{"EMPRESA", 1},
                                                   {"SERIE", 1},
                                                   {"NUMERO", numero},
                                                   {"SEQ", ++seq},
                                                   {"CIDADE", cidade}});
        }
    }
    // For tests that look at something other than the content: the base row as it stands, with
    // CT-e 1 and 2.
    void grava_manifesto(int numero) { grava_manifesto(numero, {}, kDoisCte); }

    // The four columns a generation would change, as one text to compare before and after. They
    // are joined by "|" with nulls spelled out, so an untouched manifest reads "MDFE
    // Pendente|<null>|<null>|<null>". The XML itself is among them, so a replaced file shows even
    // when the status stays the same. No such row gives an empty string.
    QString colunas_arquivo(int numero) {
        const QStringList l =
            linhas(QStringLiteral("SELECT STATUS, NUMERO_LOTE, IDENTIFICACAO_ARQUIVO_XML, "
                                  "ARQUIVO_XML FROM MOV_MANIFESTO_DOC_ELETRONICO WHERE EMPRESA = "
                                  "1 AND SERIE = 1 AND NUMERO = %1")
                       .arg(numero));
        return l.isEmpty() ? QString() : l.first();
    }
    // Counts over the whole history table, not for one manifest, and returns the number as text.
    // Tests therefore compare it with the total of generations so far, or with a value taken
    // earlier.
    QString auditoria() {
        return linhasHistorico(
                   QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA WHERE NOME_TABELA = "
                                  "'MOV_MANIFESTO_DOC_ELETRONICO' AND STATUS = 'Alteração' "
                                  "AND TEXTO LIKE '%MDFE Gerado%'"))
            .join(QString());
    }
    QStringList mensagens() {
        QStringList m;
        for (const ui::MessageRequest& r : messages().shown) {
            m << r.text;
        }
        return m;
    }

    // The row's stored document: the file the component wrote under the key and "-mdfe.xml",
    // valid for both schemas, signed.
    std::string xml_valido(int numero, const QString& chave) {
        // A key has 44 digits and "-mdfe.xml" adds 9 characters, which is the 53 expected below.
        // Asking the database for the length as well shows that the column holds the name whole
        // and without padding.
        EXPECT_EQ(chave.size(), 44);
        EXPECT_EQ(
            linhas(QStringLiteral("SELECT STATUS, IDENTIFICACAO_ARQUIVO_XML, "
                                  "CHAR_LENGTH(IDENTIFICACAO_ARQUIVO_XML) FROM "
                                  "MOV_MANIFESTO_DOC_ELETRONICO WHERE EMPRESA = 1 AND "
                                  "SERIE = 1 AND NUMERO = %1")
                       .arg(numero)),
            QStringList{QStringLiteral("MDFE Gerado|") + chave + QStringLiteral("-mdfe.xml|53")});
        db::Statement st(banco(),
                         "SELECT ARQUIVO_XML FROM MOV_MANIFESTO_DOC_ELETRONICO WHERE EMPRESA = 1 "
                         "AND SERIE = 1 AND NUMERO = :N");
        st.param("N") = numero;
        st.execute();
        // With no row the text is empty; the checks below then fail with their own messages
        // instead of reading a field that is not there.
        const std::string xml = st.next() ? st.field(0).asString().toStdString() : std::string();
        st.close();
        QFile f(QString::fromStdString(
                    fiscal::componentes_fiscais().ZxMDFe.Configuracoes().Arquivos().PathMDFe) +
                QStringLiteral("/") + chave + QStringLiteral("-mdfe.xml"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        // The file on disk and the column must hold the same text, so what the tools check below,
        // taken from the column, stands for both.
        EXPECT_EQ(QString::fromUtf8(f.readAll()).toStdString(), xml);
        std::string saida;
        EXPECT_TRUE(xmllint_aceita(xml, "mdfe_v3.00.xsd", saida)) << saida << xml;
        // The road part goes through its own schema in a separate run. The emptiness check comes
        // first so that a missing <rodo> is reported with the full XML, not as a puzzling xmllint
        // error about an empty file.
        const std::string modal = parte_modal(xml);
        EXPECT_FALSE(modal.empty()) << xml;
        EXPECT_TRUE(xmllint_aceita(modal, "mdfeModalRodoviario_v3.00.xsd", saida))
            << saida << modal;
        // The signature refers to an element by its Id, and xmlsec1 has to be told which element
        // carries it: infMDFe.
        EXPECT_TRUE(crypto::teste::Xmlsec1Verifica(xml, "infMDFe", saida)) << saida;
        return xml;
    }
    // Generates manifest `numero` of company 1, series 1, and returns its checked XML. The message
    // list is compared whole, so a warning shown beside the success also fails. An exception is
    // not caught here and fails the test.
    std::string gera_valido(int numero) {
        messages().shown.clear();
        const QString chave = transporte::gera_arquivo_xml(1, 1, numero);
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(kSucesso)});
        return xml_valido(numero, chave);
    }
    // A generation that fails: its message, and nothing said of a success.
    std::string falha(int numero) {
        messages().shown.clear();
        // Returned unchanged when nothing is thrown, so an unexpected success appears in the
        // comparison as "generated" and matches none of the expected errors.
        std::string erro = "generated";
        try {
            transporte::gera_arquivo_xml(1, 1, numero);
        } catch (const Abort&) {
            erro = "Abort";
        } catch (const std::exception& e) {
            erro = e.what();
        }
        EXPECT_FALSE(mensagens().contains(QString::fromUtf8(kSucesso)));
        return erro;
    }
};

// The cases share one database and manifests pile up in it, so each takes the next number. The
// trace puts the case's name beside a failure, since the assertions are the same lines for every
// case.
TEST_F(GeraXmlMdfeTest, EveryStoredManifestBecomesASignedValidDocument) {
    int numero = 0;
    for (const Caso& caso : kCasos) {
        SCOPED_TRACE(caso.nome);
        grava_manifesto(++numero, caso.cabecalho, caso.documentos);
        const std::string xml = gera_valido(numero);
        for (const char* p : caso.contem) {
            const std::string parte = troca(p);
            EXPECT_NE(xml.find(parte), std::string::npos) << parte << "\n" << xml;
        }
        for (const char* p : caso.nao_contem) {
            EXPECT_EQ(xml.find(p), std::string::npos) << p << "\n" << xml;
        }
    }
}

// Which document row the window's grid stood on decides nothing: an NF-e manifest whose
// invoices are of series 0 is a service provider's, any invoice of a series its own cargo.
TEST_F(GeraXmlMdfeTest, TheIssuerTypeFollowsTheManifestsKindAndItsRows) {
    // Built directly because the series must be 0, the fourth argument, and chave_nfe takes only a
    // number.
    const std::string serie0 = fiscal::MontaChaveAcesso(35, kCnpjRemetente, 55, 0, 5, 1, 10000005,
                                                        fiscal::CodificaData(2026, 12, 1));
    // The series 0 invoice is stored first and the other second, and the answer is still 2:
    // looking at the first row alone would give 1. Manifest 2 keeps only the series 0 invoice and
    // gives 1.
    grava_manifesto(1, {{"TIPO_DOCUMENTO", "NFe"}},
                    {{serie0, 3509502, "CAMPINAS"}, {chave_nfe(7), 3509502, "CAMPINAS"}});
    EXPECT_NE(gera_valido(1).find("<tpEmit>2</tpEmit>"), std::string::npos);
    grava_manifesto(2, {{"TIPO_DOCUMENTO", "NFe"}}, {{serie0, 3509502, "CAMPINAS"}});
    EXPECT_NE(gera_valido(2).find("<tpEmit>1</tpEmit>"), std::string::npos);
}

// The company's phone: eleven digits (a leading trunk zero) lose the first, ten go whole.
TEST_F(GeraXmlMdfeTest, TheCompanysPhoneOfElevenDigitsLosesItsFirst) {
    // "(011) 3333-4444" has the digits 01133334444, eleven, and loses the 0; "(11) 3333-4444" has
    // ten and keeps them. Both must give 1133334444. The closing </enderEmit> in the expected text
    // also fixes the phone as the last tag of the address.
    const struct {
        const char* fone;
        const char* escrito;
    } fones[] = {{"(011) 3333-4444", "<fone>1133334444</fone></enderEmit>"},
                 {"(11) 3333-4444", "<fone>1133334444</fone></enderEmit>"}};
    int numero = 0;
    for (const auto& f : fones) {
        SCOPED_TRACE(f.fone);
        empresa(std::string("FONE_01 = '") + f.fone + "'");
        grava_manifesto(++numero);
        const std::string xml = gera_valido(numero);
        EXPECT_NE(xml.find(f.escrito), std::string::npos) << xml;
    }
}

TEST_F(GeraXmlMdfeTest, GeneratedManifestsShareABatchUntilTheyAreSent) {
    // With no manifest stored yet the first batch is 1.
    EXPECT_EQ(transporte::obtem_numero_lote(1), 1);
    for (int n : {1, 2, 3, 4}) {
        grava_manifesto(n);
    }
    EXPECT_EQ(auditoria(), QStringLiteral("0"));
    for (int n : {1, 2, 3}) {
        gera_valido(n);
    }
    // One audit row for each of the three generations; manifest 4, stored but not generated, adds
    // none.
    EXPECT_EQ(auditoria(), QStringLiteral("3"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, NUMERO_LOTE FROM MOV_MANIFESTO_DOC_ELETRONICO "
                                    "WHERE NUMERO IN (1, 2, 3) ORDER BY NUMERO")),
              (QStringList{QStringLiteral("1|1"), QStringLiteral("2|1"), QStringLiteral("3|1")}));
    // Batch 1 now has no manifest left in "MDFE Gerado", so the next generation must open batch 2
    // instead of joining it.
    executa(
        "UPDATE MOV_MANIFESTO_DOC_ELETRONICO SET STATUS = 'MDFE Autorizado' WHERE NUMERO IN (1, "
        "2, 3)");
    gera_valido(4);
    // Generating again keeps it in the batch that waits.
    gera_valido(4);
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT NUMERO_LOTE FROM MOV_MANIFESTO_DOC_ELETRONICO WHERE NUMERO = 4")),
              QStringList{QStringLiteral("2")});
    // The CT-e's batches are theirs, another company's its own.
    executa(
        "INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, STATUS, "
        "NUMERO_LOTE_CTE) VALUES (1, 1, 1, 'CTE Gerada', 40)");
    // The CT-e row waits in batch 40 for the same company; were it counted, this would not be 2.
    // Company 2 has no manifests, so its numbering starts at 1.
    EXPECT_EQ(transporte::obtem_numero_lote(1), 2);
    EXPECT_EQ(transporte::obtem_numero_lote(2), 1);
}

// The failures run one after another on the same database. The state taken after the first good
// generation is what they are held against, and the audit count is compared once at the end to
// cover them all.
TEST_F(GeraXmlMdfeTest, AFailedGenerationSaysWhatFailedAndLeavesTheRowAsItWas) {
    grava_manifesto(1);
    // Generated once first, so the row already has a batch, a key and a file for a failed second
    // attempt to spoil.
    gera_valido(1);
    const QString antes = colunas_arquivo(1);
    const QString historico = auditoria();

    // A schema violation: a manifest without its drivers.
    executa("DELETE FROM MOV_IT_MANIFESTO_CONDUTOR WHERE NUMERO = 1");
    EXPECT_NE(falha(1).find("condutor"), std::string::npos);
    EXPECT_EQ(colunas_arquivo(1), antes);

    // A manifest already sent keeps the authority's file.
    int numero = 1;
    // Each status goes into the expected message word for word: "O Manifesto se encontra MDFE
    // Autorizado. Impossível Gerar o Arquivo XML".
    for (const char* status : {"MDFE Autorizado", "MDFE Cancelado", "MDFE Encerrado"}) {
        SCOPED_TRACE(status);
        grava_manifesto(++numero, {{"STATUS", status}}, kDoisCte);
        const QString gravado = colunas_arquivo(numero);
        EXPECT_EQ(falha(numero), std::string("O Manifesto se encontra ") + status +
                                     ". Impossível Gerar o Arquivo XML");
        EXPECT_EQ(colunas_arquivo(numero), gravado);
    }
    EXPECT_EQ(falha(999), "Manifesto Nº 999 não Localizado. Verifique...");

    // The database refuses the write: told by the dataset, no success, nothing stored.
    grava_manifesto(10);
    // Manifest 10 has no batch yet and satisfies the constraint; writing a batch number to it is
    // what breaks the rule. Manifest 1 already has one, but Firebird does not check existing rows
    // when a CHECK is added.
    executa(
        "ALTER TABLE MOV_MANIFESTO_DOC_ELETRONICO ADD CONSTRAINT CK_TESTE_RECUSA CHECK "
        "(NUMERO_LOTE IS NULL)");
    EXPECT_EQ(falha(10), "Abort");
    EXPECT_FALSE(mensagens().isEmpty());
    EXPECT_EQ(colunas_arquivo(10), QStringLiteral("MDFE Pendente|<null>|<null>|<null>"));
    EXPECT_EQ(auditoria(), historico);
}

// Another workstation holding the manifest: refused, nothing written; once it lets go it goes.
TEST_F(GeraXmlMdfeTest, AManifestHeldByAnotherWorkstationIsRefused) {
    grava_manifesto(1);
    const QString antes = colunas_arquivo(1);
    // A second connection to the same database plays the other workstation; a lock held by the
    // fixture's own connection might not stand in its way.
    db::Connection outra(banco().params());
    outra.connect();
    {
        db::Transaction t(outra);
        t.start();
        db::Statement trava(outra,
                            "SELECT NUMERO FROM MOV_MANIFESTO_DOC_ELETRONICO WHERE EMPRESA = 1 "
                            "AND SERIE = 1 AND NUMERO = 1 WITH LOCK",
                            &t);
        trava.execute();
        // Firebird locks a row under WITH LOCK as it is fetched, so the fetch is what takes hold
        // of the manifest. Without the row there is no conflict to test, hence the fatal
        // assertion.
        ASSERT_TRUE(trava.next());
        // Closing the cursor does not release the row: the lock belongs to the transaction and
        // lasts until the commit below.
        trava.close();
        EXPECT_NE(falha(1).find("deadlock"), std::string::npos);
        EXPECT_EQ(colunas_arquivo(1), antes);
        EXPECT_EQ(auditoria(), QStringLiteral("0"));
        // Nothing was changed, but ending the transaction frees the row, and the same generation
        // then succeeds with the first audit row.
        t.commit();
    }
    gera_valido(1);
    EXPECT_EQ(auditoria(), QStringLiteral("1"));
}

}  // namespace gera_xml_mdfe_casos
}  // namespace zx::test
