/*
 * Builds the database rows and global session state that receivables tests start from, and offers
 * checks and grid helpers on top. SetUp fixes the clock, then writes the customers and the company
 * setup; the free functions work straight on dm->Firebird, so other fixtures can call them too.
 * Company settings live both in CAD_EMPRESA and in the loaded session, so a change to the table is
 * followed by carrega_dados_sessao. A TituloTeste serves as the key throughout: the same value
 * that inserts a title also finds it, pays it or selects it. CaixaFiscal adds a separate till
 * database for its scope.
 */
#include "finance/receivables/fixture_receber.h"

#include "app/pos/udm_frente_caixa.h"
#include "app/regras_nfe.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "finance/receivables/telas_receber.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "support/consultas.h"
#include "support/database_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTableView>

#include <atomic>
#include <cmath>
#include <filesystem>

namespace zx::test {

// The day the clock stands on, also the due date of titles that give none.
const QDate ContasReceberTest::kHoje(2024, 6, 20);

namespace {

// Gives a literal with its quotes, such as DATE '2024-06-20', or a bare NULL for an invalid date;
// that is how a title with no ultimo_pagamento is stored as never paid.
std::string data(const QDate& d) {
    return d.isValid() ? "DATE '" + d.toString(QStringLiteral("yyyy-MM-dd")).toStdString() + "'" : "NULL";
}

std::string texto(const QString& s) {
    return "'" + s.toStdString() + "'";
}

// The condition without its WHERE. A default title gives EMPRESA = 1, CAIXA 'NF', DOCUMENTO 'NF',
// CLIENTE 12, NUMERO 1, SERIE '1' and PARCELA 1, the same seven columns that tituloReceber and
// pagamento fill, so they must change together.
std::string chave(const TituloTeste& t) {
    return "EMPRESA = 1 AND CAIXA = " + texto(t.caixa) + " AND DOCUMENTO = " + texto(t.documento) +
           " AND CLIENTE = " + std::to_string(t.cliente) + " AND NUMERO = " + std::to_string(t.numero) +
           " AND SERIE = " + texto(t.serie) + " AND PARCELA = " + std::to_string(t.parcela);
}

}  // namespace

// The base goes first because the steps after it need the database and session it brings up.
void ContasReceberTest::SetUp() {
    JanelaTest::SetUp();
    // A fatal failure or a skip in the base merely returns from its SetUp, so it has to be asked
    // about here before anything touches the database.
    if (HasFatalFailure() || IsSkipped()) {
        return;
    }
    // Set before any row is written or window opened, so that whatever asks for the time sees the
    // same day.
    relogio = [] { return QDateTime(kHoje, QTime(10, 0)); };
    clientesReceber();
    preparaContasReceber();
}

void clientesReceber() {
    dm->Firebird.execute("INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
                         "TRA_ENVIAR_COMUNICADO_NFE, CLI_NAO_COBRAR_JUROS_MENSAL, NOME, TIPO_CLIENTE, "
                         "CLI_LIMITE_DEBITO_CREDIARIO, CLI_LIMITE_DEBITO_CHEQUE) "
                         "VALUES (12, '1', '1', '1', '1', 'MARIA DAS DORES', '2', 1000, 500)");
    // Differs from customer 12 in CLI_NAO_COBRAR_JUROS_MENSAL, '2' instead of '1', and in having
    // no credit or cheque limit given.
    dm->Firebird.execute("INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
                         "TRA_ENVIAR_COMUNICADO_NFE, CLI_NAO_COBRAR_JUROS_MENSAL, NOME, TIPO_CLIENTE) "
                         "VALUES (13, '1', '1', '1', '2', 'JOSE ISENTO', '2')");
}

// Runs even when SetUp stopped early, so it undoes just what may have been done: ZX_INI is removed
// only if this test set it, and the clock, a global, goes back to real time before the next test.
void ContasReceberTest::TearDown() {
    if (ini_) {
        qunsetenv("ZX_INI");
        ini_ = false;
    }
    relogio = [] { return QDateTime::currentDateTime(); };
    JanelaTest::TearDown();
}

// The text goes into the SET clause as it stands, so string values bring their own quotes. The
// reload must follow the update, or the session would keep the old settings.
void ContasReceberTest::empresa(const std::string& atribuicoes) {
    executa("UPDATE CAD_EMPRESA SET " + atribuicoes + " WHERE CADASTRO = 1");
    carrega_dados_sessao();
}

// `fluxo` is SQL and carries its own quotes, as in "'2'" or "NULL", while `tipo_baixa` is plain
// text quoted here. The form is changed first so that the reload inside empresa comes after both
// updates.
void ContasReceberTest::regraExtrato(const char* fluxo, const char* tipo_baixa) {
    executa(std::string("UPDATE CAD_FORMA_PAGAMENTO SET TIPO_BAIXA = '") + tipo_baixa +
            "' WHERE EMPRESA = 1 AND CADASTRO = 1");
    empresa(std::string("CONTROLA_FLUXO_CAIXA = ") + fluxo);
}

void ContasReceberTest::titulo(const TituloTeste& t) {
    tituloReceber(t);
}

void tituloReceber(const TituloTeste& t) {
    // Zero is a real balance, that of a settled title, so the default is marked by a negative
    // number: value 100 with saldo -1 is stored as 100, with saldo 0 as 0.
    const double saldo = t.saldo < 0 ? t.valor : t.saldo;
    const QDate venc = t.vencimento.isValid() ? t.vencimento : ContasReceberTest::kHoje;
    // The issue date is derived as 30 days before the due date: a title due 20/06/2024 is issued
    // on 21/05/2024. The number fills both NUMERO and NUMERO_DOCUMENTO, and the balance both SALDO
    // and SALDO_LIQUIDO.
    dm->Firebird.execute("INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, NUMERO_DOCUMENTO, SERIE, "
            "PARCELA, EMISSAO, VENCIMENTO, VALOR, SALDO, SALDO_LIQUIDO, ULTIMA_DATA_PAGAMENTO, REFERENCIA, "
            "ENTRADA, A_VISTA) VALUES (1, " +
            texto(t.caixa) + ", " + texto(t.documento) + ", " + std::to_string(t.cliente) + ", " +
            std::to_string(t.numero) + ", " + std::to_string(t.numero) + ", " + texto(t.serie) + ", " +
            std::to_string(t.parcela) + ", " + data(venc.addDays(-30)) + ", " + data(venc) + ", " +
            std::to_string(t.valor) + ", " + std::to_string(saldo) + ", " + std::to_string(saldo) + ", " +
            data(t.ultimo_pagamento) + ", " + texto(t.referencia) + ", '1', '1')");
}

// Mind the names: `caixa` goes to documento_referencia and `documento` to tipo_documento. Both
// default to "NF", so a swap would show only with a title that sets them apart.
void ContasReceberTest::chaveTituloLogin(const TituloTeste& t) {
    documento_referencia = t.caixa;
    tipo_documento = t.documento;
    cliente_selecionado = t.cliente;
    numero_documento = t.numero;
    serie_documento = t.serie;
    parcela_titulo = t.parcela;
}

void ContasReceberTest::pagamento(const TituloTeste& t, int seq, const QDate& dia, double valor, double juros,
                                  double desconto, int conta, int forma, int cheque) {
    // The title's own balance is not written here, so a test reads the effect of the payment
    // through saldoTitulo. A cheque number of 0 or less is stored as NULL, meaning no cheque.
    executa("INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, SEQ, "
            "DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, CONTA, FORMA_PAGAMENTO, CHEQUE_RECEBIDO) "
            "VALUES (1, " +
            texto(t.caixa) + ", " + texto(t.documento) + ", " + std::to_string(t.cliente) + ", " +
            std::to_string(t.numero) + ", " + texto(t.serie) + ", " + std::to_string(t.parcela) + ", " +
            std::to_string(seq) + ", " + data(dia) + ", " + std::to_string(valor) + ", " + std::to_string(juros) +
            ", " + std::to_string(desconto) + ", " + std::to_string(conta) + ", " + std::to_string(forma) + ", " +
            (cheque > 0 ? std::to_string(cheque) : std::string("NULL")) + ")");
}

QString ContasReceberTest::saldoTitulo(const TituloTeste& t) {
    const QStringList l = linhas(QString::fromStdString(
        "SELECT SALDO, SALDO_LIQUIDO, ULTIMA_DATA_PAGAMENTO FROM MOV_CONTAS_RECEBER WHERE " + chave(t)));
    // With no matching title this is an empty string, so a comparison fails instead of reading
    // past the list.
    return l.value(0);
}

// The seller is a CAD_PESSOA row like the customers, told apart by TIPO_VENDEDOR '2' where they
// carry TIPO_CLIENTE '2'.
void ContasReceberTest::referenciasTitulo() {
    for (const char* sql : {
             "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
             "VALUES (1, '01.01.01.01.001', 'VENDAS', 'Analítico', 'Receita')",
             "INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'LOJA')",
             "INSERT INTO CAD_INSTRUCAO_COBRANCA (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'COBRAR')",
             "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
             "TRA_ENVIAR_COMUNICADO_NFE, CLI_NAO_COBRAR_JUROS_MENSAL, NOME, TIPO_VENDEDOR) "
             "VALUES (20, '1', '1', '1', '1', 'VENDEDOR UM', '2')",
         }) {
        executa(sql);
    }
}

// The key '007', 2024, 3 is repeated in kPagamentoDoComprovante, which ties payment rows to this
// receipt; change both together. The receipt and the payment condition are inserted before the row
// that names them.
void ContasReceberTest::comprovanteCaixa() {
    executa("INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, NUMERO_SERIE_CRIPTOGRAFADO, "
            "EMISSAO_CRIPTOGRAFADO, TIPO_DOCUMENTO_CRIPTOGRAFADO) VALUES (1, '007', 2024, 3, 'X', 'X', 'X')");
    executa("INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'DINHEIRO')");
    executa("INSERT INTO MOV_CUPOM_FISCAL_CONDICAO_PAGTO (EMPRESA, CAIXA, ANO, NUMERO, CONDICAO_PAGAMENTO, VALOR, "
            "VALOR_RECEBIDO, VALOR_ORIGINAL) VALUES (1, '007', 2024, 3, 1, 50, 50, 0)");
}

// `pasta` must exist and hold no DADOS.FDB yet, since QFile::link does not replace a file. A
// failed ASSERT_TRUE leaves just this function, and the calling test goes on.
void ContasReceberTest::usaImpressoraTermica(const QString& pasta) {
    diretorio_programa.clear();
    // A link and not a copy, so a reader going through the folder sees the rows this test writes.
    ASSERT_TRUE(QFile::link(QString::fromStdString(dm->Firebird.params().database),
                            QDir(pasta).filePath(QStringLiteral("DADOS.FDB"))));
    QFile ini(QDir(pasta).filePath(QStringLiteral("zentorix.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[Zentorix]\nEmpresa=1\nServidor=%1\n").arg(pasta).toUtf8());
    // Closed before the path is published, so that the contents are on disk for whoever opens the
    // file next.
    ini.close();
    qputenv("ZX_INI", ini.fileName().toLocal8Bit());
    // Set right after the variable, so TearDown removes it even if the company update below fails.
    ini_ = true;
    empresa("UTILIZA_IMPRESSORA_TERMICA = '2'");
}

// The company update comes last in the list because it names payment forms 1 and 2, inserted just
// before it. Tests that need another setting start from these values and change them through
// empresa or regraExtrato.
void preparaContasReceber() {
    registra_telas_receber();
    for (const char* sql : {
             "INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, SALDO) VALUES (1, 1, 'CAIXA', 'Caixa', 0)",
             "INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, AGENCIA, NUMERO_CONTA, SALDO, "
             "TARIFA_BOLETO) VALUES (1, 2, 'BANCO', 'Conta Corrente', '1234-5', '99887-0', 0, 2.5)",
             "INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, SALDO) VALUES (1, 3, 'COFRE', 'Cofre', 0)",
             "INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, TIPO_BAIXA, TARIFA_RECEBER) "
             "VALUES (1, 1, 'DINHEIRO', 'Financeiro', 0)",
             "INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, TIPO_BAIXA, TARIFA_RECEBER) "
             "VALUES (1, 2, 'CHEQUE CLIENTE', 'Financeiro', 0)",
             "UPDATE CAD_EMPRESA SET TAXA_JUROS_MENSAL = 2, DIAS_ATRAZO_TAXA_JUROS_MENSAL = 5, "
             "CONTROLA_FLUXO_CAIXA = '2', UTILIZA_FINANCEIRO_CONTABIL = '1', LANCAMENTO_RETROATIVO_IT_CONTA = '2', "
             "FORMA_PAGAMENTO_CHEQUE_CLIENTE = 2, FORMA_PAGAMENTO_DINHEIRO = 1, "
             "TIPO_NUMERO_CONTAS_RECEBER = 'Número Sequencial do Sistema', EXIBIR_IMPRESSAO_BAIXAR_CONTA = '1', "
             "USA_SENHA_ALTERACAO_TAXA_JUROS = '1', UTILIZA_IMPRESSORA_TERMICA = '1' WHERE CADASTRO = 1",
         }) {
        dm->Firebird.execute(sql);
    }
    // Loads the session from the company row just changed; without it the windows would work with
    // the settings read at login.
    carrega_dados_sessao();
}

// A NULL balance and an account that does not exist both come out as 0, so a zero here does not
// prove that the account is there.
double saldoConta(int conta) {
    return linhas_consulta(dm->Firebird,
                           QStringLiteral("SELECT COALESCE(SALDO, 0) FROM CAD_CONTA WHERE EMPRESA = 1 AND CADASTRO = %1")
                               .arg(conta))
        .value(0)
        .toDouble();
}

// Runs as one block on the server, so a large quantity costs a single call. The company's switch
// is kept in FLUXO and put back at the end, whatever it was, NULL included, so the session needs
// no reload. Since the payments post nothing, the titles go in already settled, with SALDO 0
// against a payment of the full 10.
void linhasAlheias(int quantidade) {
    // Numbers far past what a test's own rows take.
    dm->Firebird.execute(std::string(R"sql(EXECUTE BLOCK AS
DECLARE I INTEGER = 1;
DECLARE N INTEGER = )sql") + std::to_string(quantidade) + R"sql(;
DECLARE FLUXO VARCHAR(1);
BEGIN
  SELECT CONTROLA_FLUXO_CAIXA FROM CAD_EMPRESA WHERE CADASTRO = 1 INTO :FLUXO;
  UPDATE CAD_EMPRESA SET CONTROLA_FLUXO_CAIXA = NULL WHERE CADASTRO = 1;
  WHILE (I <= N) DO
  BEGIN
    INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, NUMERO_DOCUMENTO, SERIE, PARCELA,
      EMISSAO, VENCIMENTO, VALOR, SALDO, SALDO_LIQUIDO, REFERENCIA, ENTRADA, A_VISTA)
    VALUES (1, 'OU', 'OU', 13, 100000 + :I, 100000 + :I, '1', 1, '2024-01-01', '2024-02-01', 10, 0, 0, 'OUTRO CLIENTE', '1', '1');
    INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, SEQ,
      DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO)
    VALUES (1, 'OU', 'OU', 13, 100000 + :I, '1', 1, 1, '2024-02-01', 10, 0, 0);
    INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, CLIENTE, STATUS, VALOR)
    VALUES (1, 100000 + :I, 1, '9999', '99', 100000 + :I, 13, 'Compensado', 10);
    I = I + 1;
  END
  UPDATE CAD_EMPRESA SET CONTROLA_FLUXO_CAIXA = :FLUXO WHERE CADASTRO = 1;
END)sql");
}

void confereContas() {
    for (const QString& c : linhas_consulta(dm->Firebird, QStringLiteral("SELECT CADASTRO FROM CAD_CONTA WHERE EMPRESA = 1"))) {
        SCOPED_TRACE("account " + c.toStdString());
        // Starts again for each account. A credit of 50 followed by a debit of 20 must show line
        // balances of 50 and then 30, and leave the account at 30.
        double soma = 0;
        const QStringList l = linhas_consulta(
            dm->Firebird,
            QStringLiteral("SELECT COALESCE(CREDITO, 0) - COALESCE(DEBITO, 0), COALESCE(SALDO, 0), SEQ FROM "
                           "CAD_IT_CONTA WHERE EMPRESA = 1 AND CONTA = %1 ORDER BY DATA, SEQ")
                .arg(c));
        for (const QString& linha : l) {
            const QStringList v = linha.split(QLatin1Char('|'));
            soma += v.value(0).toDouble();
            // Half a cent of tolerance absorbs the rounding of summed doubles and still catches a
            // difference of one cent.
            EXPECT_NEAR(v.value(1).toDouble(), soma, 0.005) << "running balance of line " << v.value(2).toStdString();
        }
        // Outside the inner loop, so an account with no lines is checked as well and must stand at
        // 0.
        EXPECT_NEAR(saldoConta(c.toInt()), soma, 0.005) << "account balance against the sum of its lines";
    }
}

void confereBotaoConsulta(Driver& d, const BotaoConsulta& b) {
    SCOPED_TRACE(b.botao);
    // Takes the place of the real lookup screen, answers `escolhido` and counts its openings; it
    // has to live through both presses.
    TelaSubstituta consulta(QString::fromLatin1(b.consulta), b.escolhido);
    // The tab is brought up first, as the button sits on it.
    d.tecla(b.aba);
    d.clica(QString::fromLatin1(b.botao));
    EXPECT_EQ(consulta.aberturas, 1);
    EXPECT_EQ(d.texto(QString::fromLatin1(b.codigo)), QString::number(b.escolhido));
    EXPECT_EQ(d.texto(QString::fromLatin1(b.descricao)), QString::fromLatin1(b.mostra));
    // Pressed again, it seeds the lookup with the description now shown.
    d.clica(QString::fromLatin1(b.botao));
    EXPECT_EQ(consulta.aberturas, 2);
    EXPECT_EQ(consulta.texto_recebido, QString::fromLatin1(b.mostra));
}

// Replaces the global till module with one on its own database copy, so one instance at a time may
// exist. The steps depend on their order: file, connection, rows, the settlement rule, and last
// the dataset that reads them.
CaixaFiscal::CaixaFiscal(int conta, const QString& descricao, bool altera_forma) {
    static std::atomic<int> n{0};
    // The counter gives each instance in the process its own file, caixa_fiscal_1.fdb and then
    // caixa_fiscal_2.fdb, because copy_file throws when the target exists.
    arquivo_ = tempDir() + "/caixa_fiscal_" + std::to_string(++n) + ".fdb";
    std::filesystem::copy_file((pastaModelo() + QStringLiteral("/FRENTE_CAIXA.FDB")).toStdString(), arquivo_);
    dm_frente_caixa = new Tdm_frente_caixa;
    dm_frente_caixa->Firebird.setParams(paramsFor(arquivo_));
    dm_frente_caixa->Firebird.connect();
    // The workstation names its till as text, "007", while the row below has the number 7; the two
    // must stay the same till.
    numero_caixa = QStringLiteral("007");
    usa_impressora_fiscal = QStringLiteral("Sim");
    for (const std::string& sql :
         {std::string("INSERT INTO CAD_EMPRESA (CADASTRO, NOME) VALUES (1, 'LOJA DO CAIXA')"),
          "INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, " + std::to_string(conta) + ", '" +
              descricao.toStdString() + "')",
          "INSERT INTO CAD_FRENTE_CAIXA (EMPRESA, CADASTRO, CONTA, EMITE_COMPROVANTE_NAO_FISCAL, "
          "ALTERA_FORMA_PAGAMENTO_CR) VALUES (1, 7, " +
              std::to_string(conta) + ", '1', '" + (altera_forma ? "2" : "1") + "')"}) {
        db::Statement st(dm_frente_caixa->Firebird, sql);
        st.execute();
    }
    // The long text is bound as a parameter and must match the option's wording to the letter,
    // accents and slash included.
    db::Statement regra(dm_frente_caixa->Firebird, "UPDATE CAD_FRENTE_CAIXA SET TIPO_CONTROLE_FINANCEIRO_PDV = :T");
    regra.param("T") = QStringLiteral("Utiliza a Conta / Forma de Pagamento do Frente de Caixa na Baixa de Títulos");
    regra.execute();
    db::ClientDataSet& c = dm_frente_caixa->cdsfrente_caixa;
    dm_frente_caixa->CAD_FRENTE_CAIXA.param("EMPRESA") = 1;
    dm_frente_caixa->CAD_FRENTE_CAIXA.param("CADASTRO") = 7;
    // Opened after the update, so the loaded record already holds the rule.
    c.open();
}

// The module goes before the file, so that its connection no longer holds the database when it is
// removed. The globals are emptied, not put back to earlier values.
CaixaFiscal::~CaixaFiscal() {
    delete dm_frente_caixa;
    dm_frente_caixa = nullptr;
    numero_caixa.clear();
    usa_impressora_fiscal.clear();
    std::error_code ec;
    // The error_code form reports a failure without throwing, which a destructor must not do; a
    // file left behind does not fail the test.
    std::filesystem::remove(arquivo_, ec);
}

// mensagens empties the list, so messages without "Extrato" are lost here; a test that also needs
// those has to call mensagens itself.
QStringList avisosExtrato() {
    QStringList ditas;
    for (const QString& m : mensagens()) {
        if (m.contains(QStringLiteral("Extrato"))) {
            ditas << m;
        }
    }
    return ditas;
}

bool digitaLinhaGrade(Driver& d, const QString& grade, const std::vector<std::pair<const char*, QString>>& celulas) {
    auto* m = static_cast<ui::ModeloGrade*>(d.controle<QTableView>(grade)->model());
    db::ClientDataSet& ds = m->dataSet();
    ui::Janela::executa([&] {
        // Appends only from Browse; a row already being inserted is filled in as it stands.
        if (ds.state() == db::ClientDataSet::State::Browse) {
            ds.append();
        }
    });
    QCoreApplication::processEvents();
    // The row typed into is taken to be the last one, where append puts it, so it is worked out
    // after the events have run.
    const int linha = m->rowCount() - 1;
    for (const auto& [campo, texto] : celulas) {
        // A refused cell shows as the dataset being back in Browse; writing on would then change a
        // stored row instead of the new one.
        if (ds.state() == db::ClientDataSet::State::Browse) {
            return false;
        }
        m->setData(m->index(linha, m->colunaDoCampo(campo)), texto, Qt::EditRole);
    }
    // Stores the row explicitly, as no focus change happens here to do it.
    ui::Janela::executa([&] { ds.post(); });
    QCoreApplication::processEvents();
    return true;
}

// Two accounts are involved: `conta` is the customer's bank account and goes to NUMERO_CONTA,
// while `caixa` is the company's account and goes to CONTA. The cells are filled in the order
// listed.
bool digitaChequeGrade(Driver& d, int banco, const QString& agencia, const QString& conta, int numero,
                       const QString& valor, int caixa, const QString& vencimento) {
    return digitaLinhaGrade(d, QStringLiteral("dbcheque_recebido"),
                            {{"BANCO", QString::number(banco)},
                             {"AGENCIA", agencia},
                             {"NUMERO_CONTA", conta},
                             {"NUMERO_CHEQUE", QString::number(numero)},
                             {"VENCIMENTO", vencimento},
                             {"VALOR", valor},
                             {"CONTA", QString::number(caixa)}});
}

}  // namespace zx::test
