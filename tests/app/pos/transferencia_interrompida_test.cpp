// The till's transfer killed as a power cut would, at each point between its two commits, and
// run again: the server ends with every finished coupon's rows once, the till with only the
// coupon still being sold.
#include "app/pos/ambiente_ponto_falha.h"
#include "common/hash_registros.h"
#include "common/ubarra_progresso.h"
#include "sales/frente_caixa_teste.h"
#include "support/processos_teste.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <signal.h>

namespace zx::test {
namespace transferencia_interrompida {

// Coupons, items, payment lines, titles, settlements, cheques, Z reductions and their lines.
const char* const kTransfContagem =
    "SELECT (SELECT COUNT(*) FROM MOV_CUPOM_FISCAL), (SELECT COUNT(*) FROM MOV_IT_CUPOM_FISCAL), "
    "(SELECT COUNT(*) FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO), (SELECT COUNT(*) FROM "
    "MOV_CONTAS_RECEBER), "
    "(SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER), (SELECT COUNT(*) FROM MOV_CHEQUE_RECEBIDO), "
    "(SELECT COUNT(*) FROM MOV_CUPOM_FISCAL_REDUCAO_Z), (SELECT COUNT(*) FROM "
    "MOV_IT_CUPOM_FISCAL_REDUCAO_Z)";

// What the till holds before any transfer, and once only the coupon being sold is left.
const QString kTransfCaixaInteiro = QStringLiteral("3|5|1|2|2|2|1|2");
const QString kTransfCaixaSoAberto = QStringLiteral("1|2|0|1|1|1|0|0");
// The server's rows as above, then the marks of carried cheques and Z reductions.
const QString kTransfServidorVazio = QStringLiteral("0|0|0|0|0|0|0|0|0");
const QString kTransfServidorCompleto = QStringLiteral("2|3|1|1|1|1|1|2|0");
const QString kTransfServidorMarcado = QStringLiteral("2|3|1|1|1|1|1|2|2");

// The transfer as a program of its own on the test's databases, with the failpoint named
// (none: left inert).
void transfere_em_outro_processo(QProcess& p, const QString& ponto) {
    const db::ConnectionParams& dados = dm->Firebird.params();
    p.setProcessEnvironment(ambiente_ponto_falha(ponto));
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/zx_transferencia_caixa"),
            {QString::fromStdString(dados.database),
             QString::fromStdString(dm->Historico_Sistema.params().database),
             QString::fromStdString(dm_frente_caixa->Firebird.params().database),
             QString::fromStdString(dados.user), QString::fromStdString(dados.password)});
}

class TransferenciaInterrompidaTest : public FrenteCaixaVendaTest {
protected:
    void SetUp() override {
        FrenteCaixaVendaTest::SetUp();
        pausa_final_barra_progresso = 0;
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (10, 'CLIENTE')");
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 5, 'PARAFUSO')");
        executa(
            "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, "
            "'DINHEIRO')");
        executaCaixa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (10, 'CLIENTE')");
        // Coupon 1 paid with cheque 1 of the till, coupon 2 cancelled, coupon 3 still being
        // sold (its title, settlement and cheque 2 written ahead of its closing).
        cupom(1, "Faturado", 2);
        cupom(2, "Cancelado", 1);
        cupom(3, "Aberto", 2);
        executaCaixa(
            "INSERT INTO MOV_CUPOM_FISCAL_CONDICAO_PAGTO (EMPRESA, CAIXA, ANO, NUMERO, "
            "CONDICAO_PAGAMENTO, "
            "VALOR, VALOR_RECEBIDO) VALUES (1, '007', 2024, 1, 1, 5, 5)");
        for (int n : {1, 3}) {
            const std::string numero = std::to_string(n);
            executaCaixa(
                "INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, CLIENTE, VALOR, STATUS) VALUES "
                "(1, " +
                numero + ", 10, 5, 'Pendente')");
            executaCaixa(
                "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, "
                "SERIE, PARCELA, "
                "EMISSAO, VENCIMENTO, VALOR, SALDO, NUMERO_DOCUMENTO) VALUES (1, '007', 'CF', "
                "10, " +
                numero + ", '2024', 1, '2024-03-01', '2024-03-01', 5, 0, " + numero + ")");
            executaCaixa(
                "INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, "
                "SERIE, "
                "PARCELA, SEQ, DATA_PAGAMENTO, VALOR_PAGO, CHEQUE_RECEBIDO) VALUES (1, '007', "
                "'CF', 10, " +
                numero + ", '2024', 1, 1, '2024-03-01', 5, " + numero + ")");
        }
        executaCaixa(
            "INSERT INTO MOV_CUPOM_FISCAL_REDUCAO_Z (EMPRESA, NUMERO, "
            "NUMERO_SERIE_IMPRESSORA_FISCAL, "
            "DATA_MOVIMENTO, VENDA_BRUTA) VALUES (1, 5, 'EP01', '2024-03-01', 10)");
        for (int seq = 1; seq <= 2; ++seq) {
            executaCaixa(
                "INSERT INTO MOV_IT_CUPOM_FISCAL_REDUCAO_Z (EMPRESA, NUMERO, SEQ, ALIQUOTA, TOTAL, "
                "TOTALIZADOR_PARCIAL) VALUES (1, 5, " +
                std::to_string(seq) + ", 17, 5, 'T" + std::to_string(seq) + "')");
        }
    }
    void TearDown() override {
        registros_hash.clear();
        FrenteCaixaVendaTest::TearDown();
    }
    void cupom(int numero, const char* status, int itens) {
        const std::string n = std::to_string(numero);
        executaCaixa(
            "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, EMISSAO, HORA, CLIENTE, "
            "TOTAL_CUPOM_FISCAL, NUMERO_SERIE_CRIPTOGRAFADO, EMISSAO_CRIPTOGRAFADO, "
            "TIPO_DOCUMENTO_CRIPTOGRAFADO, STATUS) VALUES (1, '007', 2024, " +
            n + ", '2024-03-01', '10:00:00', 10, 5, 'S', 'E', 'T', '" + status + "')");
        for (int seq = 1; seq <= itens; ++seq) {
            executaCaixa(
                "INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, PRODUTO, "
                "QUANTIDADE, "
                "VALOR, TOTAL, STATUS) VALUES (1, '007', 2024, " +
                n + ", " + std::to_string(seq) + ", 5, 1, 2.5, 2.5, 'Faturado')");
        }
    }
    QString noCaixa() {
        return linhasCaixa(QString::fromLatin1(kTransfContagem) + " FROM RDB$DATABASE").join('/');
    }
    QString noServidor() {
        return linhas(QString::fromLatin1(kTransfContagem) +
                      ", (SELECT COUNT(*) FROM MOV_TRANSFERENCIA_FRENTE_CAIXA) FROM RDB$DATABASE")
            .join('/');
    }
    void transfereEmOutroProcesso(QProcess& p, const QString& ponto) {
        transfere_em_outro_processo(p, ponto);
    }
};

struct PontoTransferencia {
    const char* ponto;  // ZX_PONTO_FALHA; empty: none named
    bool morre;         // the program is killed there
    QString servidor;   // what the server holds when the program is gone
    QString caixa;      // and the till
};

const PontoTransferencia kTransfPontos[] = {
    {"", false, kTransfServidorCompleto, kTransfCaixaSoAberto},
    {"transferencia_antes_confirmar_servidor", true, kTransfServidorVazio, kTransfCaixaInteiro},
    {"transferencia_servidor_gravado", true, kTransfServidorMarcado, kTransfCaixaInteiro},
    {"transferencia_caixa_excluido", true, kTransfServidorMarcado, kTransfCaixaSoAberto},
    // A point passed once in a run, named for its second pass, never fires.
    {"transferencia_servidor_gravado@2", false, kTransfServidorCompleto, kTransfCaixaSoAberto},
};

TEST_F(TransferenciaInterrompidaTest, KilledAtAnyPointTheNextTransferLeavesEachRowOnceOnTheServer) {
    // The same till data for every point: a fresh copy of both databases per row. After a kill
    // the engine frees the dead process's locks only once its deadlock timeout has passed, so
    // each row waits that long on each database.
    for (const PontoTransferencia& c : kTransfPontos) {
        SCOPED_TRACE(c.ponto);
        if (&c != &kTransfPontos[0]) {
            TearDown();
            SetUp();
        }
        ASSERT_EQ(noCaixa(), kTransfCaixaInteiro);
        QProcess p;
        transfereEmOutroProcesso(p, QString::fromLatin1(c.ponto));
        ASSERT_TRUE(aguardaInicio(p)) << p.errorString().toStdString();
        ASSERT_TRUE(aguardaFim(p)) << "still running";
        const std::string saida = p.readAllStandardError().toStdString();
        if (c.morre) {
            EXPECT_EQ(p.exitStatus(), QProcess::CrashExit) << saida;
            EXPECT_EQ(p.exitCode(), SIGKILL) << saida;
        } else {
            EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << saida;
            EXPECT_EQ(p.exitCode(), 0) << saida;
        }
        EXPECT_EQ(noServidor(), c.servidor);
        EXPECT_EQ(noCaixa(), c.caixa);

        dm_frente_caixa->transfere_dados_servidor();
        EXPECT_FALSE(erro_gravacao);
        for (const auto& m : messages().shown)
            ADD_FAILURE() << m.text.toStdString();
        EXPECT_EQ(noServidor(), kTransfServidorCompleto);
        EXPECT_EQ(noCaixa(), kTransfCaixaSoAberto);
        // The coupon being sold is whole: its items, its title, settlement and cheque.
        EXPECT_EQ(linhasCaixa(QStringLiteral(
                      "SELECT C.NUMERO, C.STATUS, (SELECT COUNT(*) FROM MOV_IT_CUPOM_FISCAL I "
                      "WHERE I.NUMERO = C.NUMERO), (SELECT MAX(NUMERO) FROM MOV_CONTAS_RECEBER), "
                      "(SELECT MAX(CHEQUE_RECEBIDO) FROM MOV_IT_CONTAS_RECEBER), "
                      "(SELECT MAX(NUMERO) FROM MOV_CHEQUE_RECEBIDO) FROM MOV_CUPOM_FISCAL C")),
                  QStringList{QStringLiteral("3|Aberto|2|3|3|3")});
        // The carried settlement points at the cheque under the number the server gave it (a
        // killed run may have used one: generators stand outside transactions).
        EXPECT_EQ(
            linhas(QStringLiteral("SELECT B.NUMERO, Q.VALOR FROM MOV_IT_CONTAS_RECEBER B "
                                  "JOIN MOV_CHEQUE_RECEBIDO Q ON Q.NUMERO = B.CHEQUE_RECEBIDO")),
            QStringList{QStringLiteral("1|5")});
        EXPECT_EQ(
            linhas(QStringLiteral("SELECT NUMERO, STATUS FROM MOV_CUPOM_FISCAL ORDER BY NUMERO")),
            (QStringList{QStringLiteral("1|Faturado"), QStringLiteral("2|Cancelado")}));
    }
}

TEST_F(TransferenciaInterrompidaTest,
       ACouponCancelledAtTheTillAfterItsRowsReachedTheServerIsCancelledThere) {
    QProcess p;
    transfereEmOutroProcesso(p, QStringLiteral("transferencia_servidor_gravado"));
    ASSERT_TRUE(aguardaInicio(p)) << p.errorString().toStdString();
    ASSERT_TRUE(aguardaFim(p)) << "still running";
    ASSERT_EQ(p.exitStatus(), QProcess::CrashExit);
    ASSERT_EQ(noServidor(), kTransfServidorMarcado);
    // The till's last coupon cancelled before the next transfer ran.
    executaCaixa("UPDATE MOV_CUPOM_FISCAL SET STATUS = 'Cancelado' WHERE NUMERO = 1");

    dm_frente_caixa->transfere_dados_servidor();
    EXPECT_FALSE(erro_gravacao);
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, STATUS FROM MOV_CUPOM_FISCAL ORDER BY NUMERO")),
              (QStringList{QStringLiteral("1|Cancelado"), QStringLiteral("2|Cancelado")}));
    EXPECT_EQ(noCaixa(), kTransfCaixaSoAberto);
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_TRANSFERENCIA_FRENTE_CAIXA")),
              QStringList{QStringLiteral("0")});
}

// A card sale and a cheque sale of the till, cancelled there, before or after their rows
// reached the server: the server ends as the till does, with no title, settlement or cheque in
// hand of them, the stock back once and the till's account as its postings say.
class CancelamentoLevadoTest : public FrenteCaixaVendaTest {
protected:
    void SetUp() override {
        FrenteCaixaVendaTest::SetUp();
        pausa_final_barra_progresso = 0;
        // The server posts settlements and cheques to the till's account 1.
        executa("UPDATE CAD_EMPRESA SET CONTROLA_FLUXO_CAIXA = '2' WHERE CADASTRO = 1");
        executa("INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, SALDO) VALUES "
                "(1, 1, 'CAIXA 007', 'Caixa', 0)");
        executa("INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, TIPO_BAIXA) VALUES "
                "(1, 1, 'CARTAO DE CREDITO', 'Financeiro')");
        executa("INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, TIPO_BAIXA) VALUES "
                "(1, 2, 'CHEQUE', 'Financeiro')");
        for (const char* c : {"(1, 2, 'CHEQUE')", "(1, 4, 'CARTAO')"}) {
            executa(std::string("INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) "
                                "VALUES ") +
                    c);
        }
        for (const char* p : {"(10, 'CLIENTE')", "(20, 'OPERADORA DO CARTAO')"}) {
            executa(std::string("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES ") + p);
            executaCaixa(std::string("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES ") + p);
        }
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, CONTROLA_ESTOQUE, ESTOQUE) "
                "VALUES (1, 5, 'PARAFUSO', '2', 10)");
        // Coupon 1: two at 25,00 by credit card, the customer's title settled by the card into
        // the till's account, the operator's open for what it owes.
        cupom(1, 2, 25, 4);
        titulo(10, 1, 0);
        titulo(20, 1, 50);
        executaCaixa("INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, "
                     "SERIE, PARCELA, SEQ, DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, "
                     "FORMA_PAGAMENTO, CONTA, OPERADORA_CARTAO) VALUES (1, '007', 'CF', 10, 1, '2024', "
                     "1, 1, '2024-03-01', 50, 0, 0, 1, 1, 20)");
        // Coupon 2: one at 30,00 by cheque, the till's cheque 1 in hand.
        cupom(2, 1, 30, 2);
        titulo(10, 2, 0);
        executaCaixa("INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, CLIENTE, NUMERO_CHEQUE, "
                     "EMISSAO, VENCIMENTO, VALOR, STATUS, CONTA) VALUES (1, 1, 10, 123456, "
                     "'2024-03-01', '2024-03-01', 30, 'Pendente', 1)");
        executaCaixa("INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, "
                     "SERIE, PARCELA, SEQ, DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, "
                     "FORMA_PAGAMENTO, CONTA, CHEQUE_RECEBIDO) VALUES (1, '007', 'CF', 10, 2, '2024', "
                     "1, 1, '2024-03-01', 30, 0, 0, 2, 1, 1)");
    }
    void TearDown() override {
        registros_hash.clear();
        FrenteCaixaVendaTest::TearDown();
    }
    void cupom(int numero, int quantidade, double valor, int condicao) {
        const std::string n = std::to_string(numero);
        const std::string total = std::to_string(quantidade * valor);
        executaCaixa("INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, EMISSAO, HORA, CLIENTE, "
                     "TOTAL_CUPOM_FISCAL, NUMERO_SERIE_CRIPTOGRAFADO, EMISSAO_CRIPTOGRAFADO, "
                     "TIPO_DOCUMENTO_CRIPTOGRAFADO, STATUS) VALUES (1, '007', 2024, " +
                     n + ", '2024-03-01', '10:00:00', 10, " + total + ", 'S', 'E', 'T', 'Faturado')");
        executaCaixa("INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, PRODUTO, "
                     "QUANTIDADE, VALOR, TOTAL, STATUS) VALUES (1, '007', 2024, " +
                     n + ", 1, 5, " + std::to_string(quantidade) + ", " + std::to_string(valor) + ", " +
                     total + ", 'Faturado')");
        executaCaixa("INSERT INTO MOV_CUPOM_FISCAL_CONDICAO_PAGTO (EMPRESA, CAIXA, ANO, NUMERO, "
                     "CONDICAO_PAGAMENTO, VALOR, VALOR_RECEBIDO, SUPRIMENTO_CAIXA, SANGRIA_CAIXA) "
                     "VALUES (1, '007', 2024, " +
                     n + ", " + std::to_string(condicao) + ", " + total + ", " + total + ", '1', '1')");
    }
    void titulo(int cliente, int numero, double saldo) {
        const std::string valor = numero == 1 ? "50" : "30";
        executaCaixa("INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
                     "PARCELA, EMISSAO, VENCIMENTO, VALOR, SALDO, SALDO_LIQUIDO, NUMERO_DOCUMENTO, "
                     "REFERENCIA) VALUES (1, '007', 'CF', " +
                     std::to_string(cliente) + ", " + std::to_string(numero) + ", '2024', 1, '2024-03-01', "
                     "'2024-03-01', " + valor + ", " + std::to_string(saldo) + ", " +
                     std::to_string(saldo) + ", " + std::to_string(numero) + ", 'CUPOM FISCAL')");
    }
    // The till's cancellation of both coupons, as its cancel button leaves its database.
    void cancelaNoCaixa() {
        executaCaixa("UPDATE MOV_CUPOM_FISCAL SET STATUS = 'Cancelado' WHERE EMPRESA = 1 AND "
                     "CAIXA = '007' AND ANO = 2024");
    }
    QString contagem(db::Connection& banco) {
        return linhas_consulta(banco, QString::fromLatin1(kTransfContagem) + " FROM RDB$DATABASE").join('/');
    }
    QString estoque() {
        return linhas(QStringLiteral("SELECT CAST(ESTOQUE AS NUMERIC(15,3)) FROM CAD_PRODUTO WHERE "
                                     "EMPRESA = 1 AND CADASTRO = 5"))
            .join('/');
    }
    QString saldoConta() {
        return linhas(QStringLiteral("SELECT CAST(SALDO AS NUMERIC(15,2)) FROM CAD_CONTA WHERE "
                                     "EMPRESA = 1 AND CADASTRO = 1"))
            .join('/');
    }
    // The account's balance and the sum of its postings, then each posting whose running
    // balance is not the sum of those up to it.
    QStringList contaForaDosLancamentos() {
        QStringList fora = linhas(QStringLiteral(
            "SELECT CAST(C.SALDO AS NUMERIC(15,2)), CAST((SELECT COALESCE(SUM(I.CREDITO - I.DEBITO), 0) "
            "FROM CAD_IT_CONTA I WHERE I.EMPRESA = 1 AND I.CONTA = 1) AS NUMERIC(15,2)) FROM CAD_CONTA C "
            "WHERE C.EMPRESA = 1 AND C.CADASTRO = 1 AND CAST(C.SALDO AS NUMERIC(15,2)) <> CAST((SELECT "
            "COALESCE(SUM(I.CREDITO - I.DEBITO), 0) FROM CAD_IT_CONTA I WHERE I.EMPRESA = 1 AND "
            "I.CONTA = 1) AS NUMERIC(15,2))"));
        qint64 corrido = 0;
        for (const QString& l : linhas(QStringLiteral(
                 "SELECT SEQ, CAST(CREDITO * 100 AS BIGINT) - CAST(DEBITO * 100 AS BIGINT), "
                 "CAST(SALDO * 100 AS BIGINT), HISTORICO FROM CAD_IT_CONTA WHERE EMPRESA = 1 AND CONTA = 1 "
                 "ORDER BY DATA, SEQ"))) {
            const QStringList c = l.split(u'|');
            corrido += c.value(1).toLongLong();
            if (c.value(2).toLongLong() != corrido) {
                fora << l;
            }
        }
        return fora;
    }
};

struct CasoCancelamento {
    const char* descricao;
    bool levado_antes;      // the rows reached the server before the cancellation
    QString servidor_antes; // what the server holds when the till cancels
    bool deposita;          // the office sent the cheque to the bank before the cancellation
    QString servidor_fim;   // what the server holds at the end
    int lancamentos;        // the account's postings at the end: each receipt and its reversal
};

const CasoCancelamento kCasosCancelamento[] = {
    {"cancelled before any transfer", false, QStringLiteral("0|0|0|0|0|0|0|0"), false,
     QStringLiteral("2|2|2|0|0|0|0|0"), 0},
    // A transfer whose till deletion never ran: the server holds the sales, the till too.
    {"cancelled after its rows reached the server", true, QStringLiteral("2|2|2|3|2|1|0|0"), false,
     QStringLiteral("2|2|2|0|0|0|0|0"), 4},
    // A cheque no longer in hand is not undone here: it stays, with the withdrawal for the
    // deposit that took it out of the till's account.
    {"cancelled after its cheque went to the bank", true, QStringLiteral("2|2|2|3|2|1|0|0"), true,
     QStringLiteral("2|2|2|0|0|1|0|0"), 4},
};

TEST_F(CancelamentoLevadoTest, ACancelledSaleLeavesNoTitleSettlementOrChequeOnTheServerAndItsStockBackOnce) {
    for (const CasoCancelamento& c : kCasosCancelamento) {
        SCOPED_TRACE(c.descricao);
        if (&c != &kCasosCancelamento[0]) {
            TearDown();
            SetUp();
        }
        if (c.levado_antes) {
            QProcess p;
            transfere_em_outro_processo(p, QStringLiteral("transferencia_servidor_gravado"));
            ASSERT_TRUE(aguardaInicio(p)) << p.errorString().toStdString();
            ASSERT_TRUE(aguardaFim(p)) << "still running";
            ASSERT_EQ(p.exitStatus(), QProcess::CrashExit) << p.readAllStandardError().toStdString();
            // The sales there: stock out, the card's receipt and the cheque in the account.
            EXPECT_EQ(estoque(), QStringLiteral("7.000"));
            EXPECT_EQ(saldoConta(), QStringLiteral("80.00"));
        }
        if (c.deposita) {
            executa("UPDATE MOV_CHEQUE_RECEBIDO SET STATUS = 'Depósito Pendente' WHERE EMPRESA = 1");
        }
        EXPECT_EQ(contagem(dm->Firebird), c.servidor_antes);
        cancelaNoCaixa();
        // The till's own cancellation removed both titles of the card sale and the cheque
        // sale's title; their settlements and the cheque wait for the transfer.
        EXPECT_EQ(contagem(dm_frente_caixa->Firebird), QStringLiteral("2|2|2|0|2|1|0|0"));

        dm_frente_caixa->transfere_dados_servidor();
        EXPECT_FALSE(erro_gravacao);
        for (const auto& m : messages().shown) {
            ADD_FAILURE() << m.text.toStdString();
        }
        EXPECT_EQ(contagem(dm_frente_caixa->Firebird), QStringLiteral("0|0|0|0|0|0|0|0"));
        // The server as the till: both coupons cancelled with their items and payment lines;
        // no title, no settlement, no cheque in hand of them.
        EXPECT_EQ(contagem(dm->Firebird), c.servidor_fim);
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CHEQUE_RECEBIDO WHERE STATUS = 'Pendente'")),
                  QStringList{QStringLiteral("0")});
        EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, STATUS FROM MOV_CUPOM_FISCAL ORDER BY NUMERO")),
                  (QStringList{QStringLiteral("1|Cancelado"), QStringLiteral("2|Cancelado")}));
        // The stock out and back once, the month's sales back to nothing.
        EXPECT_EQ(estoque(), QStringLiteral("10.000"));
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_VENDA_MENSAL_PRODUTO WHERE "
                                        "QUANTIDADE <> 0 OR TOTAL <> 0")),
                  QStringList{QStringLiteral("0")});
        // Every receipt in the till's account taken back: the balance its postings make, 0.
        EXPECT_EQ(contaForaDosLancamentos(), QStringList{});
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*), CAST(COALESCE(SUM(CREDITO - DEBITO), 0) AS "
                                        "NUMERIC(15,2)) FROM CAD_IT_CONTA WHERE EMPRESA = 1 AND CONTA = 1")),
                  QStringList{QStringLiteral("%1|0.00").arg(c.lancamentos)});
        EXPECT_EQ(saldoConta(), QStringLiteral("0.00"));

        // Once more: nothing left to move, nothing moves twice.
        dm_frente_caixa->transfere_dados_servidor();
        EXPECT_FALSE(erro_gravacao);
        EXPECT_EQ(contagem(dm->Firebird), c.servidor_fim);
        EXPECT_EQ(estoque(), QStringLiteral("10.000"));
    }
}

}  // namespace transferencia_interrompida
}  // namespace zx::test
