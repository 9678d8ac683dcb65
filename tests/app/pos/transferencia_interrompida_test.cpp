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
    // The transfer as a program of its own, with the failpoint named (none: left inert).
    void transfereEmOutroProcesso(QProcess& p, const QString& ponto) {
        const db::ConnectionParams& dados = dm->Firebird.params();
        p.setProcessEnvironment(ambiente_ponto_falha(ponto));
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/zx_transferencia_caixa"),
                {QString::fromStdString(dados.database),
                 QString::fromStdString(dm->Historico_Sistema.params().database),
                 QString::fromStdString(dm_frente_caixa->Firebird.params().database),
                 QString::fromStdString(dados.user), QString::fromStdString(dados.password)});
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

}  // namespace transferencia_interrompida
}  // namespace zx::test
