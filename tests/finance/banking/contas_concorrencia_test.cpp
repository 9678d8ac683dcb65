// Two workstations posting to the same accounts at once: a transfer through its window while
// another attachment saves the opposite transfer, and a cheque deposit beside a transfer that
// holds the cash account. Each waits for the other's commit and stores; nothing is left to the
// clerk to save again, and every balance equals its lines.
#include "cheque_ciclo_test.h"

#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace zx::test {
namespace {

const QString kConfirma =
    QStringLiteral("Confirmação: Deseja realmente fazer a transferência entre as contas?");
const QString kSucesso = QStringLiteral("Atenção: Transferência realizada com sucesso.");
const QString kConfirmaDeposito = QStringLiteral(
    "Confirmação: Desejas Realmente Depositar os Cheques dos Clientes para a Conta Bancária ?");

// The other workstation: its own attachment and a save's transaction that does not wait: the
// save here, while it waits, must hold nothing this one goes on to write.
class OutraEstacao {
public:
    explicit OutraEstacao(const db::ConnectionParams& p)
        : banco_(p), monitor_(p), tx_(banco_, db::TransactionOptions{}) {
        banco_.connect();
        monitor_.connect();
        tx_.start();
    }
    void executa(const std::string& sql) {
        db::Statement st(banco_, sql, &tx_);
        st.execute();
        st.close();
    }
    // Once attachment `outra` runs a write that is held (or `fim` says it is done), the rest
    // of this save runs and commits, on a thread of its own.
    void terminaQuandoEsperar(std::int64_t outra, const std::atomic<bool>& fim,
                              std::vector<std::string> resto) {
        fio_ = std::thread([this, outra, &fim, resto = std::move(resto)] {
            try {
                const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                while (!fim && !esperando(outra) && std::chrono::steady_clock::now() < limite) {
                    std::this_thread::yield();
                }
                viu_espera_ = !fim;
                for (const std::string& sql : resto) {
                    executa(sql);
                }
                tx_.commit();
            } catch (const std::exception& e) {
                erro_ = e.what();
                tx_.rollback();
            }
        });
    }
    // The thread's end: the engine's refusal, empty when it committed.
    std::string junta() {
        if (fio_.joinable()) {
            fio_.join();
        }
        return erro_;
    }
    bool viuEspera() const { return viu_espera_; }

private:
    bool esperando(std::int64_t outra) {
        db::Transaction olhar(monitor_);
        olhar.start();
        db::Statement st(monitor_,
                         "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = :A AND "
                         "MON$STATE = 1 AND (MON$SQL_TEXT CONTAINING 'INSERT' OR "
                         "MON$SQL_TEXT CONTAINING 'UPDATE')",
                         &olhar);
        st.param("A") = outra;
        st.execute();
        const bool sim = st.next() && st.field(0).asInteger() > 0;
        st.close();
        olhar.commit();
        return sim;
    }

    db::Connection banco_;
    db::Connection monitor_;
    db::Transaction tx_;
    std::thread fio_;
    std::string erro_;
    bool viu_espera_ = false;
};

class ContasConcorrenciaTest : public CicloChequeTest {
protected:
    void SetUp() override {
        CicloChequeTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        numero_documento = 0;
        for (int conta : {kCaixa, kBanco}) {
            executa("INSERT INTO CAD_IT_CONTA (EMPRESA, CONTA, SEQ, DATA, HISTORICO, REFERENCIA, "
                    "DEBITO, CREDITO, SALDO) VALUES (1, " +
                    std::to_string(conta) + ", 0, DATE '2024-06-01', 'SALDO INICIAL', 'ABERTURA', 0, 1000, 0)");
        }
        atual_ = std::stoll(linhas(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).value(0).toStdString());
    }
    void TearDown() override {
        numero_documento = 0;
        CicloChequeTest::TearDown();
    }

    // A transfer as the window stores it, by the other workstation: the lower account held
    // first, the destination's "in" line, the origin's "out" line, then the row.
    static std::vector<std::string> transferencia(int numero, int origem, int destino, const char* valor) {
        const std::string o = std::to_string(origem);
        const std::string d = std::to_string(destino);
        const std::string n = std::to_string(numero);
        const auto linha = [&](const std::string& conta, const char* debito, const char* credito) {
            return "INSERT INTO CAD_IT_CONTA (EMPRESA, CONTA, SEQ, DATA, HISTORICO, REFERENCIA, DEBITO, "
                   "CREDITO, SALDO, TRANSFERENCIA) VALUES (1, " +
                   conta + ", 0, CURRENT_DATE, 'TRANSFERENCIA', 'OUTRA ESTACAO', " + debito + ", " + credito +
                   ", 0, " + n + ")";
        };
        return {linha(d, "0", valor), linha(o, valor, "0"),
                "INSERT INTO MOV_TRANSF_ENTRE_CONTAS (EMPRESA, NUMERO, DATA, CONTA_ORIGEM, CONTA_DESTINO, "
                "VALOR, REFERENCIA, DATA_TRANSACAO) VALUES (1, " +
                    n + ", CURRENT_DATE, " + o + ", " + d + ", " + valor + ", 'OUTRA ESTACAO', CURRENT_DATE)"};
    }
    static std::string trava(int conta) {
        return "UPDATE CAD_CONTA SET SALDO = SALDO WHERE EMPRESA = 1 AND CADASTRO = " + std::to_string(conta);
    }

    void transfereNaJanela(int origem, int destino, const QString& valor) {
        Driver& d = abre(QStringLiteral("frmmov_extrato_financeiro_transferencia"));
        janela_->show();
        QCoreApplication::processEvents();
        mensagens();
        d.digita(QStringLiteral("edtconta_origem"), QString::number(origem));
        d.digita(QStringLiteral("edtconta_destino"), QString::number(destino));
        d.digita(QStringLiteral("edtvalor"), valor);
        d.digita(QStringLiteral("edtreferencia"), QStringLiteral("esta estacao"));
        d.foca(QStringLiteral("edtconta_origem"));
        messages().answers = {true, true};
        d.foca(QStringLiteral("btngravar"));
        d.tecla(Qt::Key_F10);
        QCoreApplication::processEvents();
        messages().answers.clear();
    }

    // Each account's balance against its lines: "conta|saldo|soma|saldo da última linha".
    QStringList saldos() {
        return linhas(QStringLiteral(
            "SELECT C.CADASTRO, C.SALDO, (SELECT SUM(COALESCE(I.CREDITO, 0) - COALESCE(I.DEBITO, 0)) FROM CAD_IT_CONTA I "
            "WHERE I.EMPRESA = C.EMPRESA AND I.CONTA = C.CADASTRO), (SELECT FIRST 1 I.SALDO FROM CAD_IT_CONTA I "
            "WHERE I.EMPRESA = C.EMPRESA AND I.CONTA = C.CADASTRO ORDER BY I.DATA DESC, I.SEQ DESC) "
            "FROM CAD_CONTA C WHERE C.EMPRESA = 1 AND C.CADASTRO IN (1, 2) ORDER BY C.CADASTRO"));
    }

    std::int64_t atual_ = 0;
};

// Cash to bank here while the other workstation moves bank to cash: the two saves lock the same
// two accounts, and meet in the middle of them unless both take them in one order.
TEST_F(ContasConcorrenciaTest, OppositeTransfersAtOnceBothStoreAndBalancesMatchTheirLines) {
    OutraEstacao outra(banco().params());
    outra.executa(trava(kCaixa));
    std::atomic<bool> fim{false};
    outra.terminaQuandoEsperar(atual_, fim, [&] {
        std::vector<std::string> v{trava(kBanco)};
        for (const std::string& s : transferencia(900, kBanco, kCaixa, "40")) {
            v.push_back(s);
        }
        return v;
    }());
    transfereNaJanela(kCaixa, kBanco, QStringLiteral("25,00"));
    fim = true;
    EXPECT_EQ(outra.junta(), "");
    EXPECT_TRUE(outra.viuEspera()) << "the window's save waited for the other workstation";
    EXPECT_EQ(mensagens(), (QStringList{kConfirma, kSucesso}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT CONTA_ORIGEM, CONTA_DESTINO, VALOR FROM MOV_TRANSF_ENTRE_CONTAS "
                                    "ORDER BY NUMERO")),
              (QStringList{QStringLiteral("1|2|25"), QStringLiteral("2|1|40")}));
    // Each transfer's two lines carry its number (a save run again takes a fresh one).
    EXPECT_EQ(linhas(QStringLiteral("SELECT I.CONTA, I.DEBITO, I.CREDITO, T.REFERENCIA FROM CAD_IT_CONTA I "
                                    "JOIN MOV_TRANSF_ENTRE_CONTAS T ON T.EMPRESA = I.EMPRESA AND T.NUMERO = "
                                    "I.TRANSFERENCIA ORDER BY T.NUMERO, I.CONTA")),
              (QStringList{QStringLiteral("1|25|0|ESTA ESTACAO"), QStringLiteral("2|0|25|ESTA ESTACAO"),
                           QStringLiteral("1|0|40|OUTRA ESTACAO"), QStringLiteral("2|40|0|OUTRA ESTACAO")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_CONTA WHERE TRANSFERENCIA IS NOT NULL")),
              QStringList{QStringLiteral("4")});
    EXPECT_EQ(saldos(), (QStringList{QStringLiteral("1|1015|1015|1015"), QStringLiteral("2|985|985|985")}));
}

// A cheque deposit takes the cheque out of the cash account while another workstation's transfer
// from cash to the bank holds that account; then a transfer here into the bank while the other
// workstation deposits a cheque from the cash account.
TEST_F(ContasConcorrenciaTest, AChequeDepositBesideATransferOfTheSameAccountsBothStore) {
    chequeRecebido({.numero = 1, .numero_cheque = 1001, .valor = 100, .titular = QStringLiteral("TITULAR UM")});
    chequeRecebido({.numero = 2, .numero_cheque = 1002, .valor = 30, .titular = QStringLiteral("TITULAR DOIS")});
    {
        OutraEstacao outra(banco().params());
        outra.executa(trava(kCaixa));
        std::atomic<bool> fim{false};
        std::vector<std::string> v{trava(kBanco)};
        for (const std::string& s : transferencia(900, kCaixa, kBanco, "40")) {
            v.push_back(s);
        }
        outra.terminaQuandoEsperar(atual_, fim, v);
        Driver& d = abre(QStringLiteral("frmmov_cheque_recebido_deposito"));
        d.digita(QStringLiteral("edtconta"), QString::number(kBanco));
        d.tecla(Qt::Key_Return);
        mensagens();
        ASSERT_TRUE(digitaLinhaGrade(d, QStringLiteral("dbcheque_recebido"),
                                     {{"BANCO", QStringLiteral("1")},
                                      {"AGENCIA", QStringLiteral("ag1")},
                                      {"NUMERO_CONTA", QStringLiteral("cc1")},
                                      {"NUMERO_CHEQUE", QStringLiteral("1001")}}));
        messages().answers = {true};
        d.clica(QStringLiteral("btngravar"));
        QCoreApplication::processEvents();
        messages().answers.clear();
        fim = true;
        EXPECT_EQ(outra.junta(), "");
        EXPECT_TRUE(outra.viuEspera()) << "the deposit waited for the other workstation";
        EXPECT_EQ(mensagens(), QStringList{kConfirmaDeposito});
    }
    EXPECT_EQ(coluna(1, "STATUS || '|' || CONTA"), QStringLiteral("Depósito Pendente|2"));
    {
        OutraEstacao outra(banco().params());
        outra.executa("UPDATE MOV_CHEQUE_RECEBIDO SET STATUS = 'Depósito Pendente', CONTA = 2, "
                      "DATA_CHEQUE_DEPOSITADO = CURRENT_DATE WHERE EMPRESA = 1 AND NUMERO = 2");
        std::atomic<bool> fim{false};
        outra.terminaQuandoEsperar(atual_, fim, {});
        transfereNaJanela(kCaixa, kBanco, QStringLiteral("25,00"));
        fim = true;
        EXPECT_EQ(outra.junta(), "");
        EXPECT_TRUE(outra.viuEspera()) << "the window's save waited for the other workstation";
        EXPECT_EQ(mensagens(), (QStringList{kConfirma, kSucesso}));
    }
    EXPECT_EQ(coluna(2, "STATUS || '|' || CONTA"), QStringLiteral("Depósito Pendente|2"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT CONTA_ORIGEM, CONTA_DESTINO, VALOR FROM MOV_TRANSF_ENTRE_CONTAS "
                                    "ORDER BY NUMERO")),
              (QStringList{QStringLiteral("1|2|25"), QStringLiteral("1|2|40")}));
    // The cash account: its opening, both cheques in and out, and both transfers out; the bank
    // gets both transfers (a deposit reaches it once released).
    EXPECT_EQ(saldos(), (QStringList{QStringLiteral("1|935|935|935"), QStringLiteral("2|1065|1065|1065")}));
}

}  // namespace
}  // namespace zx::test
