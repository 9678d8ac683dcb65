/*
 * Builds the data that CT-e tests run on and drives the CT-e window the way a user would.
 * GeraCteTest prepares the fiscal environment, the base tables and company 1; FreteFaixaCepTest
 * adds people, cities and one freight rule by postal code on top. Tests can then take either of
 * two routes: grava_cte writes a finished CT-e straight into the tables, while digita_cte types
 * one through the window with the focus and grid helpers. Both fixtures depend on order, with
 * referenced rows going in before those that name them, and globals being put back before the base
 * is torn down.
 */
#include "transport/fixture_gera_cte.h"

#include "app/sessao.h"
#include "common/empresa_fiscal.h"
#include "common/uglobal.h"
#include "fiscal/xml/dfe_util.h"
#include "forms/estado_consulta.h"
#include "platform/db/statement.h"
#include "support/schemas.h"
#include "transport/umov_conhecimento_transporte.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <fstream>

namespace zx::test {

// The date is fixed at 1 December 2026 and the numeric code comes from the number (7 gives
// 10000007), so the same arguments give the same key on any day.
std::string chave_cte_teste(int modelo, const char* cnpj, int numero) {
    return fiscal::MontaChaveAcesso(35, cnpj, modelo, 1, numero, 1, 10000000 + numero,
                                    fiscal::CodificaData(2026, 12, 1));
}

// Puts a blank between groups of four: "35261200" becomes "3526 1200", and a 44-digit key becomes
// 11 groups in 54 characters. A last group may be shorter, because substr stops at the end; an
// empty key stays empty.
std::string chave_agrupada(const std::string& chave) {
    std::string r;
    for (size_t i = 0; i < chave.size(); i += 4) {
        r += (i ? " " : "") + chave.substr(i, 4);
    }
    return r;
}

// Gives the columns of one party of the CT-e, each name ending in the role: NOME with REMETENTE
// becomes NOME_REMETENTE. Street, district, postal code, phone and country are the same for every
// party.
ColunasCte parte_cte_teste(const char* papel, const char* nome, const char* cnpj, const char* ie,
                           const char* tipo_ie, int cidade, const char* nome_cidade,
                           const char* estado) {
    // The column names live as long as the program: the lists keep pointers to them.
    static std::vector<std::unique_ptr<std::string>> nomes;
    // Each name sits in its own heap string, so the pointer handed out stays good when the vector
    // grows and moves its elements. A vector of plain strings would move short names along with
    // their buffers. Every call adds 14 names.
    auto c = [papel](const char* coluna) {
        nomes.push_back(std::make_unique<std::string>(std::string(coluna) + "_" + papel));
        return nomes.back()->c_str();
    };
    return {{c("NOME"), nome},
            {c("ENDERECO"), "RUA DAS FLORES"},
            {c("NUMERO_ENDERECO"), "10"},
            {c("BAIRRO"), "CENTRO"},
            {c("CEP"), "01001-000"},
            {c("CIDADE"), cidade},
            {c("NOME_CIDADE"), nome_cidade},
            {c("ESTADO"), estado},
            {c("CNPJ_CPF"), cnpj},
            {c("IE_RG"), ie},
            {c("TIPO_IE"), tipo_ie},
            {c("FONE"), "(11) 3333-4444"},
            {c("PAIS"), 1058},
            {c("NOME_PAIS"), "BRASIL"}};
}

// Appends without looking for repeats: a column present in both lists stays twice, and insere
// would then name it twice in the INSERT. To replace a value, use the overrides of grava_cte.
ColunasCte junta_colunas(ColunasCte a, const ColunasCte& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Makes the service section of an ini file with every service pointing under `base`, which is
// joined to the path as it is and so must end in its own separator. Key and path are not always
// alike: CTeConsultaProtocolo_3.00 leads to CteConsulta. The QR code entry does not depend on
// `base`.
std::string servicos_cte_teste(const std::string& base) {
    std::string ini = "[CTe_SP_H]\n";
    for (const auto& [servico, caminho] : std::vector<std::pair<const char*, const char*>>{
             {"CTeStatusServico", "CteStatusServico"},
             {"CTeRecepcao", "CteRecepcao"},
             {"CTeRecepcaoSinc", "CteRecepcaoSinc"},
             {"CTeRetRecepcao", "CteRetRecepcao"},
             {"CTeConsultaProtocolo", "CteConsulta"},
             {"CTeInutilizacao", "CteInutilizacao"},
             {"RecepcaoEvento", "CteRecepcaoEvento"}}) {
        ini += std::string(servico) + "_3.00=" + base + caminho + "\n";
    }
    return ini + "URL-QRCode=https://dfe-portal.svrs.rs.gov.br/cte/qrCode\n";
}

// The MDF-e counterpart of servicos_cte_teste, with the same rule for the end of `base`. Here too
// the protocol query has a shorter path, MDFeConsulta.
std::string servicos_mdfe_teste(const std::string& base) {
    std::string ini = "[MDFe_SP_H]\n";
    for (const auto& [servico, caminho] : std::vector<std::pair<const char*, const char*>>{
             {"MDFeStatusServico", "MDFeStatusServico"},
             {"MDFeRecepcao", "MDFeRecepcao"},
             {"MDFeRecepcaoSinc", "MDFeRecepcaoSinc"},
             {"MDFeRetRecepcao", "MDFeRetRecepcao"},
             {"MDFeConsultaProtocolo", "MDFeConsulta"},
             {"RecepcaoEvento", "MDFeRecepcaoEvento"},
             {"MDFeConsNaoEnc", "MDFeConsNaoEnc"}}) {
        ini += std::string(servico) + "_3.00=" + base + caminho + "\n";
    }
    return ini + "URL-QRCode=https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode\n";
}

namespace {

// The default header of a stored CT-e. Its amounts agree with each other: a base of 150.00 at 12 %
// gives the ICMS of 18.00, and the total of 150.00 equals the freight row that grava_cte adds.
// Someone who overrides one of them has to keep the others in step.
ColunasCte cabecalho_cte_teste(int numero) {
    ColunasCte c{{"EMPRESA", 1},
                 {"SERIE", 1},
                 {"NUMERO", numero},
                 {"CODIGO_NUMERICO", 12345678},
                 {"EMISSAO", QDateTime(QDate(2026, 12, 14), QTime(0, 0))},
                 {"HORA", "10:00"},
                 {"STATUS", "CTE Pendente"},
                 {"FANTASIA_REMETENTE", "MÓVEIS SÃO JOSÉ"},
                 {"TIPO_TOMADOR", "Remetente"},
                 {"FORMA_PAGAMENTO", "Pago"},
                 {"FORMA_EMISSAO_CTE", "Normal"},
                 {"TIPO_CTE", "CT-e Normal"},
                 {"MODALIDADE_CTE", "Rodoviário"},
                 {"TIPO_SERVICO_CTE", "Normal"},
                 {"TIPO_RETIRADA_MERCADORIA", "Não"},
                 {"INDICADOR_LOTACAO", "Não"},
                 {"TIPO_NOTA_FISCAL", "NFe"},
                 {"MODELO_NF_REFERENCIADA", "55"},
                 {"NATUREZA_OPERACAO", "5.353.01"},
                 {"DESCRICAO_NATUREZA_OPERACAO", "PRESTAÇÃO DE SERVIÇO DE TRANSPORTE"},
                 {"DESCRICAO_NATUREZA_NOTA_FISCAL", "PRESTAÇÃO DE SERVIÇO DE TRANSPORTE"},
                 {"TRIBUTO_ICMS", "000"},
                 {"ALIQUOTA_ICMS", 12.0},
                 {"BASE_ICMS", 150.0},
                 {"VALOR_ICMS", 18.0},
                 {"TOTAL", 150.0},
                 {"TOTAL_NOTA_FISCAL", 1000.0},
                 {"UNIDADE_NOTA_FISCAL", "KG"},
                 {"QUANTIDADE_NOTA_FISCAL", 250.5},
                 {"PRODUTO_PREDOMINANTE", "MÓVEIS"},
                 {"PREVISAO_ENTREGA", QDateTime(QDate(2026, 12, 20), QTime(0, 0))},
                 {"PLACA", "ABC-1234"},
                 {"NOME_SEGURADORA", "SEGURADORA BRASILEIRA DE CARGAS E TRANSPORTES S.A."},
                 {"NUMERO_APOLICE", "123456"},
                 {"CONSUMIDOR_FINAL", "1"},
                 {"DATA_DECLARACAO_ANULACAO", QDate(2026, 12, 10)}};
    // The taker repeats the sender's data because TIPO_TOMADOR says "Remetente". The role suffix
    // keeps the three lists from sharing a column name.
    for (const ColunasCte& p :
         {parte_cte_teste("REMETENTE", "MÓVEIS SÃO JOSÉ LTDA", "11.444.777/0001-61",
                          "110.042.490.114", "CONTRIBUINTE", 3550308, "SÃO PAULO", "SP"),
          parte_cte_teste("DESTINATARIO", "LOJA DE CAMPINAS LTDA", "22.333.444/0001-81", "",
                          "ISENTO", 3509502, "CAMPINAS", "SP"),
          parte_cte_teste("TOMADOR", "MÓVEIS SÃO JOSÉ LTDA", "11.444.777/0001-61",
                          "110.042.490.114", "CONTRIBUINTE", 3550308, "SÃO PAULO", "SP")}) {
        c.insert(c.end(), p.begin(), p.end());
    }
    return c;
}

}  // namespace

void GeraCteTest::SetUp() {
    ZX_EXIGE_SCHEMAS("cte-3.00a");
    JanelaTest::SetUp();
    // Nothing below may run without a working base fixture; derived fixtures repeat this test for
    // the same reason.
    if (HasFatalFailure() || IsSkipped()) {
        return;
    }
    // Comes before the ini file and the company update, which take the program folder and the
    // certificate series from it.
    ambiente_ = std::make_unique<fiscal::teste_config::AmbienteFiscal>();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything can read it. Both sections hold the QR code entry alone, with no service
    // addresses.
    std::ofstream((ambiente_->programa + QStringLiteral("/ZxCTeServicos.ini")).toStdString())
        << "[CTe_SP_H]\nURL-QRCode=https://dfe-portal.svrs.rs.gov.br/cte/qrCode\n"
           "[CTe_SP_P]\nURL-QRCode=https://dfe-portal.svrs.rs.gov.br/cte/qrCode\n";
    // UPDATE OR INSERT lets these rows exist already: Firebird matches them by primary key and
    // overwrites the named columns. The operation 5.353.01 gets only a description here; fixtures
    // that need its tax columns fill them in later.
    for (
        const char* sql : {
            "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (3550308, 'SAO "
            "PAULO', 'SP')",
            "UPDATE CAD_ALIQUOTA_ICMS_ESTADO SET CODIGO_ESTADO_IBGE = 35 WHERE ESTADO = 'SP'",
            "UPDATE OR INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO) VALUES ('000', "
            "'TRIBUTADA')",
            "UPDATE OR INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO) VALUES ('020', "
            "'REDUCAO')",
            "UPDATE OR INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO) VALUES ('040', 'ISENTA')",
            "UPDATE OR INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO) VALUES ('041', 'NAO "
            "TRIBUTADA')",
            "UPDATE OR INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO) VALUES ('090', 'OUTRAS')",
            "UPDATE OR INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO) "
            "VALUES (1, '5.353.01', 'PRESTACAO DE SERVICO DE TRANSPORTE')",
        }) {
        executa(sql);
    }
    empresa(
        "CNPJ_CPF = '11.222.333/0001-81', INSCRICAO_ESTADUAL = '110.042.490.114', "
        "NOME = 'TRANSPORTES ÁGUIA LTDA', FANTASIA = 'ÁGUIA', ENDERECO = 'RUA UM', NUMERO = 100, "
        "BAIRRO = 'CENTRO', CIDADE = 3550308, NOME_CIDADE = 'SAO PAULO', CEP = '01001-000', "
        "FONE_01 = '(11) 3333-4444', AMBIENTE_CTE = 'Homologação', REGISTRO_TRANSPORTE_RODOVIARIO "
        "= '12345678', "
        "REGIME_TRIBUTARIO_NOTA_VENDA = '3', CERTIFICADO_DIGITAL_CTE = '" +
        ambiente_->serie_empresa + "'");
}

void GeraCteTest::TearDown() {
    // Null if SetUp stopped early, in which case the reset does nothing.
    ambiente_.reset();
    JanelaTest::TearDown();
}

// Takes the SET list as raw SQL, so text values bring their own quotes. The session data is loaded
// again after the update; changing CAD_EMPRESA with executa alone would skip that step.
void GeraCteTest::empresa(const std::string& atribuicoes) {
    executa("UPDATE CAD_EMPRESA SET " + atribuicoes + " WHERE CADASTRO = 1");
    carrega_dados_sessao();
}

// Builds one named parameter per column: two columns A and B give "A, B" and ":P0, :P1". Values
// are bound, so accents and quotes in them need no escaping, but the table and column names go
// into the SQL as they are. The list must have at least one column, and its name pointers must
// still be valid here.
void GeraCteTest::insere(const char* tabela, const ColunasCte& colunas) {
    std::string nomes, marcas;
    for (size_t i = 0; i < colunas.size(); ++i) {
        nomes += (i ? ", " : "") + std::string(colunas[i].first);
        marcas += (i ? ", :P" : ":P") + std::to_string(i);
    }
    db::Statement st(
        banco(), "INSERT INTO " + std::string(tabela) + " (" + nomes + ") VALUES (" + marcas + ")");
    for (size_t i = 0; i < colunas.size(); ++i) {
        st.param("P" + std::to_string(i)) = colunas[i].second;
    }
    st.execute();
}

// Stores a whole CT-e: the default header changed by `sobre`, one document row per key and two
// value rows. The detail rows always use company 1, series 1 and `numero`, so overriding EMPRESA,
// SERIE or NUMERO in `sobre` would part the header from its details.
void GeraCteTest::grava_cte(int numero, const ColunasCte& sobre,
                            const std::vector<std::string>& chaves) {
    ColunasCte c = cabecalho_cte_teste(numero);
    for (const auto& [nome, valor] : sobre) {
        bool achou = false;
        for (auto& b : c) {
            // Compares the text, not the pointers, since equal names may come from different
            // literals or from parte_cte_teste. An unknown column is appended, and if `sobre`
            // names one twice the last value wins.
            if (std::string(b.first) == nome) {
                b.second = valor;
                achou = true;
            }
        }
        if (!achou) {
            c.emplace_back(nome, valor);
        }
    }
    // The header goes in first, because the rows below refer to it by company, series and number.
    insere("MOV_CONHECIMENTO_TRANSPORTE", c);
    int seq = 0;
    for (const std::string& k : chaves) {
        // SEQ starts at 1 and follows the order of `chaves`; an empty list leaves the CT-e without
        // documents. The temporary grouped key lives until the end of this statement, so its
        // pointer is valid throughout insere.
        insere("MOV_IT_CONHECIMENTO_TRANSPORTE", {{"EMPRESA", 1},
                                                  {"SERIE", 1},
                                                  {"NUMERO", numero},
                                                  {"SEQ", ++seq},
                                                  {"ARQUIVO_XML_NFE", chave_agrupada(k).c_str()}});
    }
    insere("MOV_IT_CONHECIMENTO_VALOR", {{"EMPRESA", 1},
                                         {"SERIE", 1},
                                         {"NUMERO", numero},
                                         {"SEQ", 1},
                                         {"CONHECIMENTO_TIPO_VALOR", 1},
                                         {"CONHECIMENTO_TIPO_VALOR_DESC", "FRETE PESO  "},
                                         {"VALOR", 150.0},
                                         {"SOMA_TOTAL", "Sim"}});
    // The toll is marked "Não" in SOMA_TOTAL, which is why the header's total is 150.00 and not
    // 170.00.
    insere("MOV_IT_CONHECIMENTO_VALOR", {{"EMPRESA", 1},
                                         {"SERIE", 1},
                                         {"NUMERO", numero},
                                         {"SEQ", 2},
                                         {"CONHECIMENTO_TIPO_VALOR", 5},
                                         {"CONHECIMENTO_TIPO_VALOR_DESC", "PEDAGIO"},
                                         {"VALOR", 20.0},
                                         {"SOMA_TOTAL", "Não"}});
}

// The key of the invoice that FreteFaixaCepTest::nota stores under the same number: 1 gives
// invoice 4561. The offset 4560 is repeated there for NUMERO_NOTA_FISCAL, and the CNPJ is that of
// person 701, the supplier; these must change together.
std::string chave_nfe_recebimento(int numero) {
    return chave_cte_teste(55, "11444777000161", 4560 + numero);
}

// Types into whatever holds the focus and ends with Enter, so the caller must have set the focus.
// The widget is looked up for each key because the focus may move between keys; an empty text
// sends just the Enter.
void teclas_no_foco(const QString& texto) {
    for (const QChar c : texto) {
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
}

void escolhe_na_lista(Driver& d, const QString& lista, const QString& texto) {
    auto* c = d.controle<QComboBox>(lista);
    const int i = c->findText(texto);
    // The assertion returns from this helper only: the failure is recorded, but the caller carries
    // on with its next step.
    ASSERT_GE(i, 0) << texto.toStdString();
    d.foca(lista);
    c->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the user, so
    // it is sent by hand for handlers that listen to it.
    Q_EMIT c->activated(i);
    QCoreApplication::processEvents();
}

// Here `i` and `aba` must name the same grid: 0 goes with tsdocumentos, 1 with tsvalores. The page
// is shown and the window made active first, since otherwise the table could not receive the
// keyboard focus.
QTableView* grade_cte(transporte::Tfrmmov_conhecimento_transporte& j, std::size_t i, const char* aba) {
    j.abas()->setCurrentWidget(j.findChild<QWidget*>(QString::fromLatin1(aba)));
    QApplication::setActiveWindow(&j);
    QTableView* t = j.tabela(i);
    if (!t->hasFocus()) {
        t->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    return t;
}

// Enters one value row by keyboard: type, Enter, value, Enter.
void linha_valor_cte(transporte::Tfrmmov_conhecimento_transporte& j, const QString& tipo, const QString& valor) {
    grade_cte(j, 1, "tsvalores");
    db::ClientDataSet& l = j.registro().detalhe(1);
    const int antes = l.recordCount();
    teclas_no_foco(tipo);
    teclas_no_foco(valor);
    // Presses Enter through the remaining cells until the record count changes. The limit of 10
    // keeps a row that is never accepted from looping forever; the helper then returns without
    // reporting it, so the test has to check the result.
    for (int n = 0; n < 10 && l.recordCount() == antes; ++n) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QCoreApplication::processEvents();
}

// Fills in a new CT-e from the header down to the value rows. It relies on people 701, 702 and 705
// and on operation 5.353.01, which FreteFaixaCepTest provides.
void digita_cte(transporte::Tfrmmov_conhecimento_transporte& j, const QString& chave_nota,
                const std::vector<std::pair<QString, QString>>& valores) {
    Driver d(&j);
    d.digita(QStringLiteral("edtremetente"), QStringLiteral("701"));
    d.digita(QStringLiteral("edtdestinatario"), QStringLiteral("702"));
    // Counted from today, unlike the fixed dates of the stored CT-e, and typed as digits alone: 20
    // December 2026 goes in as 20122026.
    d.digita(QStringLiteral("edtprevisao_entrega"), QDate::currentDate().addDays(5).toString(QStringLiteral("ddMMyyyy")));
    d.digita(QStringLiteral("edtnatureza_operacao"), QStringLiteral("535301"));
    d.foca(QStringLiteral("edtproduto_predominante"));
    escolhe_na_lista(d, QStringLiteral("cbunidade_nota_fiscal"), QStringLiteral("KG"));
    // The service is paid by the taker registered apart.
    escolhe_na_lista(d, QStringLiteral("cbtipo_tomador"), QStringLiteral("Outro"));
    // The taker's field is on its own page, which must be in front before the field can be typed
    // in.
    j.abas()->setCurrentWidget(j.findChild<QWidget*>(QStringLiteral("tstomador")));
    d.digita(QStringLiteral("edttomador"), QStringLiteral("705"));
    d.foca(QStringLiteral("edtproduto_predominante"));
    d.digita(QStringLiteral("edtquantidade_nota_fiscal"), QStringLiteral("250"));
    d.digita(QStringLiteral("edttotal_nota_fiscal"), QStringLiteral("1000,00"));
    // Leaves the last amount field before the grid takes over.
    d.foca(QStringLiteral("edtproduto_predominante"));
    grade_cte(j, 0, "tsdocumentos");
    teclas_no_foco(chave_nota);
    // If the Enter after the key left the row still being edited, it is posted here, so that the
    // value rows start with the document already in the data set.
    if (j.registro().detalhe(0).state() != db::ClientDataSet::State::Browse) {
        j.registro().detalhe(0).post();
    }
    for (const auto& [tipo, valor] : valores) {
        linha_valor_cte(j, tipo, valor);
    }
}

void FreteFaixaCepTest::SetUp() {
    GeraCteTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) {
        return;
    }
    // The edition is a global, kept here so that TearDown can put it back; otherwise later tests
    // in the same run would inherit this one.
    edicao_anterior_ = edicao_sistema;
    edicao_sistema = edicao_cargas;
    // The country comes before the cities that point to it, and the cities before the people
    // below. São Paulo is already there from the base fixture and only gets its country.
    for (const char* sql : {
             "UPDATE OR INSERT INTO CAD_PAIS (CADASTRO, NOME) VALUES (1058, 'BRASIL')",
             "UPDATE CAD_CIDADE SET PAIS = 1058 WHERE CADASTRO = 3550308",
             "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (3509502, "
             "'CAMPINAS', 'SP', 1058)",
             "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (3548500, "
             "'SANTOS', 'SP', 1058)",
             "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (3106200, "
             "'BELO HORIZONTE', 'MG', 1058)",
             "UPDATE CAD_NATUREZA_OPERACAO SET INCIDE_ICMS = '2', TRIBUTO_ICMS = '000', "
             "DESCRICAO_NOTA_FISCAL = 'PREST. SERV. TRANSPORTE' WHERE EMPRESA = 1 AND "
             "CADASTRO = '5.353.01'",
             "UPDATE OR INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO, NOME_ESTADO, "
             "ALIQUOTA_ICMS) VALUES ('SP', 'SAO PAULO', 12) MATCHING (ESTADO)",
         }) {
        executa(sql);
    }
    // The postal codes decide who falls under the rule below, which covers 13.000-000 to
    // 13.499-999: 702 (13.100-000) and 703 (13.200-000) are inside, while 704 (30.130-000) and the
    // two people at 01001-000 are outside.
    pessoa(701,
           "'FABRICA DE MOVEIS LTDA', 'RUA DAS FLORES', '10', '01001-000', 3550308, "
           "'11.444.777/0001-61', '110.042.490.114', 'CONTRIBUINTE'");
    pessoa(702,
           "'LOJA DE CAMPINAS LTDA', 'RUA DOIS', '20', '13.100-000', 3509502, "
           "'22.333.444/0001-81', NULL, 'ISENTO'");
    pessoa(703,
           "'LOJA DE SANTOS LTDA', 'RUA TRES', '30', '13.200-000', 3548500, "
           "'33.444.555/0001-81', NULL, 'ISENTO'");
    pessoa(704,
           "'MINEIRA DISTRIBUIDORA LTDA', 'RUA MG', '8', '30.130-000', 3106200, "
           "'88.999.000/0001-81', NULL, 'ISENTO'");
    pessoa(705,
           "'ATACADO PAGADOR LTDA', 'RUA QUATRO', '40', '01001-000', 3550308, "
           "'44.555.666/0001-81', '110.042.490.114', 'CONTRIBUINTE'");
    // One rule: bands 10 kg 20.00, 50 kg 45.00, 100 kg 80.00; 0.90 per kg above; 0.3 % of
    // the goods; 5.00 more and 10 % "sob o cálculo".
    executa(
        "INSERT INTO CAD_FAIXA_CEP (EMPRESA, CADASTRO, CEP_INICIAL, CEP_FINAL, DESCRICAO, "
        "VALOR_ADICIONAL, PERCENTUAL_NOTA_FISCAL, PERCENTUAL_FIXO, INATIVO) VALUES (1, 1, "
        "'13.000-000', '13.499-999', 'INTERIOR', 5, 0.3, 10, 1)");
    // Each text fills SEQ, UNIDADE, QUANTIDADE and VALOR_FIXO in that order: the second one is the
    // band of 50 kg at 45.00.
    for (const char* banda : {"1, 'KG', 10, 20", "2, 'KG', 50, 45", "3, 'KG', 100, 80"}) {
        executa(std::string("INSERT INTO CAD_IT_FAIXA_CEP_FIXO (EMPRESA, FAIXA_CEP, SEQ, "
                            "UNIDADE, QUANTIDADE, VALOR_FIXO) VALUES (1, 1, ") +
                banda + ")");
    }
    executa(
        "INSERT INTO CAD_IT_FAIXA_CEP_EXCEDENTE (EMPRESA, FAIXA_CEP, SEQ, UNIDADE, "
        "VALOR_EXCEDENTE) VALUES (1, 1, 1, 'KG', 0.9)");
    // Each part of the charge gets a value type number of its own, 2 to 7 and 9, so the rows it
    // produces can be told apart. The operation for trips inside the state is the 5.353.01
    // prepared above.
    empresa(
        "ESTADO = 'SP', SERIE_CTE = 1, FORMA_PAGAMENTO_CTE = 'Pago', PRODUTO_PADRAO_CTE = "
        "'MÓVEIS', SERIE_NOTA_FISCAL_VENDA = 2, TOMADOR_CTE = 'Remetente', "
        "REMETENTE_PADRAO_CTE = NULL, CFOP_CTE_INTERNA = '5.353.01', CFOP_CTE_EXTERNA = "
        "NULL, PESO_POR_METRO_CUBICO = 300, TIPO_VALOR_PADRAO = 2, "
        "TIPO_VALOR_EXCEDENTE = 3, TIPO_VALOR_AD_VALOREM = 4, TIPO_VALOR_ADICIONAL = 5, "
        "TIPO_VALOR_PERC_ADICIONAL = 6, TIPO_VALOR_COLETA = 7, TIPO_VALOR_REENTREGA = 9");
    numero_documento = 0;
    serie_documento.clear();
    numero_recebimento_cte = 0;
    mensagens();
}

void FreteFaixaCepTest::TearDown() {
    // The globals and the edition are put back while the base fixture is still up.
    numero_documento = 0;
    serie_documento.clear();
    numero_recebimento_cte = 0;
    edicao_sistema = edicao_anterior_;
    GeraCteTest::TearDown();
}

// `valores` is raw SQL with exactly eight values, in the column order from NOME to TIPO_IE, quotes
// included; that is how a person can have NULL for IE_RG. The remaining columns are the same for
// everybody.
void FreteFaixaCepTest::pessoa(int codigo, const std::string& valores) {
    executa(
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME, ENDERECO, NUMERO_ENDERECO, CEP, CIDADE, "
        "CNPJ_CPF, IE_RG, TIPO_IE, BAIRRO, FONE_01, PAIS, CONSUMIDOR_FINAL, "
        "CLI_BLOQUEAR_VENDA_CREDIARIO, TIPO_CLIENTE) VALUES (" +
        std::to_string(codigo) + ", " + valores +
        ", 'CENTRO', '(11) 3333-4444', 1058, '1', '1', '2')");
}

// Stores a purchase invoice from supplier 701, numbered 4560 + `numero` and carrying the key that
// chave_nfe_recebimento gives for the same number, so a test can type that key and reach this row.
// `destinatario` should be one of the people from SetUp. Amounts are written with six decimals, as
// std::to_string does: 12.5 becomes 12.500000, and anything finer is lost.
void FreteFaixaCepTest::nota(int numero, int destinatario, double total, double peso,
                             double cubagem) {
    executa(
        "INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL, "
        "SERIE_NOTA_FISCAL, FORNECEDOR, DESTINATARIO, STATUS, TOTAL_NOTA, QUANTIDADE, "
        "PESO_BRUTO, CUBAGEM, CHAVE_ACESSO) VALUES (1, " +
        std::to_string(numero) + ", " + std::to_string(4560 + numero) + ", '1', 701, " +
        std::to_string(destinatario) + ", 'Lançada', " + std::to_string(total) + ", 1, " +
        std::to_string(peso) + ", " + std::to_string(cubagem) + ", '" +
        chave_nfe_recebimento(numero) + "')");
}

}  // namespace zx::test
