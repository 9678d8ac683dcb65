// The receivables window's cheque run through its windows: cheques typed into the dialog, how
// they spread over the titles, the excess choices, registered cheques reused or refused, and a
// run abandoned writing nothing.

#include "finance/receivables/fixture_receber.h"
#include "finance/receivables/telas_receber.h"
#include "finance/receivables/umov_contas_receber.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/udm.h"
#include "common/historico.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/janela.h"
#include "platform/report/preview_window.h"
#include "platform/report/report_fixtures.h"
#include "platform/ui/modelo_grade.h"
#include "support/espera_alheia.h"
#include "support/scripted_messages.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace zx::test {
namespace {

struct ChequeTeste {
    int banco = 1;
    const char* agencia = "0001";
    const char* conta = "123";
    int numero = 900;
    double valor = 100;
    int caixa = ContasReceberTest::kCofre;
};

// The advance window's stand-in: keeps the hand-over and, when `grava`, saves as the real
// window does, committing the transaction the run left open.
struct Adiantamento {
    bool grava = true;
    int aberturas = 0;
    double valor = 0;
    QString historico;
    int cliente = 0;
    int conta = 0;
    bool por_cheque = false;
    bool transacao_aberta = false;
};
Adiantamento* adiantamento_atual = nullptr;

class BaixaChequeTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        mensagens();
        inicia_tique_contas_receber = [](QWidget*, std::function<void()>) {};
        executa("INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO DO BRASIL')");
        executa("INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, SALDO) VALUES "
                "(1, 4, 'ADIANTAMENTOS', 'Adiantamento', 0)");
        registerScreen(QStringLiteral("frmmov_adiantamento_recebimento"), [](QWidget* pai) -> std::unique_ptr<QDialog> {
            auto d = std::make_unique<QDialog>(pai);
            Adiantamento& a = *adiantamento_atual;
            ++a.aberturas;
            a.valor = valor_adiantamento;
            a.historico = historico_adiantamento;
            a.cliente = cliente_selecionado;
            a.conta = conta_selecionada;
            a.por_cheque = adiantamento_por_cheque;
            a.transacao_aberta = dm->Firebird.inTransaction();
            if (a.grava && dm->Firebird.inTransaction()) {
                dm->Firebird.defaultTransaction().commit();
            }
            return d;
        });
        adiantamento_atual = &adiantamento_;
    }
    void TearDown() override {
        unregisterScreen(QStringLiteral("frmmov_adiantamento_recebimento"));
        adiantamento_atual = nullptr;
        inicia_tique_contas_receber = nullptr;
        ContasReceberTest::TearDown();
    }
    std::unique_ptr<QDialog> abre() {
        TelaSubstituta pessoa(QStringLiteral("frmcons_pessoa"), kCliente);
        auto j = criaTela(QStringLiteral("frmmov_contas_receber"));
        j->show();
        QCoreApplication::processEvents();
        return j;
    }
    // Marks the titles whose number is given.
    static void marca(Driver& d, std::initializer_list<int> numeros) {
        auto* g = d.controle<QTableView>(QStringLiteral("dbgcontas_receber"));
        auto* m = static_cast<ui::ModeloGrade*>(g->model());
        for (const int n : numeros) {
            for (int l = 0; l < m->rowCount(); ++l) {
                if (m->valor(l, "NUMERO").asInteger() == n) {
                    g->setCurrentIndex(m->index(l, 0));
                    QCoreApplication::processEvents();
                    d.janela()->findChild<QAction*>(QStringLiteral("mniselecionar_titulo"))->trigger();
                }
            }
        }
    }
    // A cheque typed into the dialog's grid and stored as leaving the row does.
    static void cheque(Driver& d, const ChequeTeste& c) {
        digitaChequeGrade(d, c.banco, QString::fromLatin1(c.agencia), QString::fromLatin1(c.conta), c.numero,
                          QString::number(c.valor, 'f', 2).replace('.', ','), c.caixa);
    }
    static std::function<void(Driver&)> cheques(std::vector<ChequeTeste> lista, double desconto = 0) {
        return [lista, desconto](Driver& d) {
            for (const ChequeTeste& c : lista) {
                cheque(d, c);
            }
            if (desconto > 0) {
                d.digita(QStringLiteral("edtdesconto"), QString::number(desconto, 'f', 2).replace('.', ','));
            }
            d.clica(QStringLiteral("btngravar"));
        };
    }
    static std::function<void(Driver&)> escolhe(const char* caixa) {
        return [caixa](Driver& d) {
            d.clica(QString::fromLatin1(caixa));
            d.clica(QStringLiteral("btnvoltar"));
        };
    }
    QStringList paga(Driver& d, std::vector<std::function<void(Driver&)>> roteiros) {
        return comJanelas([&] { d.janela()->findChild<QAction*>(QStringLiteral("mnipagamento_cheque"))->trigger(); },
                          std::move(roteiros));
    }
    // NUMERO:SEQ=VALOR_PAGO/JUROS_PAGO/DESCONTO_CONCEDIDO/FORMA/CHEQUE, cheque as its NUMERO_CHEQUE.
    QStringList pagamentos() {
        return linhas(QStringLiteral(
            "SELECT I.NUMERO || ':' || I.SEQ || '=' || CAST(I.VALOR_PAGO AS NUMERIC(12,2)) || '/' || "
            "CAST(I.JUROS_PAGO AS NUMERIC(12,2)) || '/' || CAST(I.DESCONTO_CONCEDIDO AS NUMERIC(12,2)) || '/' || "
            "I.FORMA_PAGAMENTO || '/' || COALESCE(C.NUMERO_CHEQUE, 0) || '/' || I.CONTA "
            "FROM MOV_IT_CONTAS_RECEBER I LEFT JOIN MOV_CHEQUE_RECEBIDO C ON C.EMPRESA = I.EMPRESA AND "
            "C.NUMERO = I.CHEQUE_RECEBIDO ORDER BY I.NUMERO, I.SEQ"));
    }
    // NUMERO_CHEQUE=VALOR/STATUS/CLIENTE/JUROS/TROCO/ADIANTAMENTO.
    QStringList chequesGravados() {
        return linhas(QStringLiteral(
            "SELECT NUMERO_CHEQUE || '=' || CAST(VALOR AS NUMERIC(12,2)) || '/' || STATUS || '/' || CLIENTE || '/' || "
            "CAST(COALESCE(VALOR_JUROS, 0) AS NUMERIC(12,2)) || '/' || CAST(COALESCE(VALOR_TROCO, 0) AS NUMERIC(12,2)) "
            "|| '/' || CAST(COALESCE(VALOR_ADIANTAMENTO, 0) AS NUMERIC(12,2)) FROM MOV_CHEQUE_RECEBIDO ORDER BY NUMERO"));
    }
    double saldo(int numero) {
        return linhas(QStringLiteral("SELECT SALDO FROM MOV_CONTAS_RECEBER WHERE NUMERO = %1").arg(numero)).value(0).toDouble();
    }
    // No title, payment, cheque or statement line left, for the next case of a table.
    void recomeca() {
        for (const char* t : {"MOV_IT_CONTAS_RECEBER", "MOV_CHEQUE_RECEBIDO", "CAD_IT_CONTA", "MOV_CONTAS_RECEBER"}) {
            executa(std::string("DELETE FROM ") + t);
        }
        executa("UPDATE CAD_CONTA SET SALDO = 0");
    }
    void doisTitulos(double a, double b) {
        TituloTeste t;
        t.valor = a;
        titulo(t);
        t.numero = 2;
        t.valor = b;
        titulo(t);
    }

    Adiantamento adiantamento_;
};

TEST_F(BaixaChequeTest, OneChequeFillsTheMarkedTitlesInTurn) {
    doisTitulos(60, 50);
    auto j = abre();
    Driver d(j.get());
    marca(d, {1, 2});
    paga(d, {cheques({ChequeTeste{}})});
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(pagamentos(), (QStringList{QStringLiteral("1:1=60.00/0.00/0.00/2/900/3"),
                                         QStringLiteral("2:1=40.00/0.00/0.00/2/900/3")}));
    EXPECT_DOUBLE_EQ(saldo(1), 0);
    EXPECT_DOUBLE_EQ(saldo(2), 10);
    EXPECT_EQ(chequesGravados(), QStringList{QStringLiteral("900=100.00/Pendente/12/0.00/0.00/0.00")});
    EXPECT_DOUBLE_EQ(saldoConta(kCofre), 100);
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT NOME_TABELA, COUNT(*) FROM HISTORICO_SISTEMA GROUP BY NOME_TABELA")),
              (QStringList{QStringLiteral("MOV_CHEQUE_RECEBIDO|1"), QStringLiteral("MOV_IT_CONTAS_RECEBER|2")}));
    confereContas();
}

// On a fiscal-printer workstation whose till settles titles on its own account, the cheque
// dialog shows no account to type: every cheque goes into the till's account.
TEST_F(BaixaChequeTest, OnATillEveryChequeGoesIntoTheTillsAccount) {
    CaixaFiscal caixa(kCaixa, QStringLiteral("CAIXA"), false);
    doisTitulos(60, 50);
    auto j = abre();
    Driver d(j.get());
    marca(d, {1, 2});
    bool ocultas = false;
    paga(d, {[&](Driver& p) {
        auto* g = p.controle<QTableView>(QStringLiteral("dbcheque_recebido"));
        auto* m = static_cast<ui::ModeloGrade*>(g->model());
        ocultas = g->isColumnHidden(m->colunaDoCampo("CONTA")) && g->isColumnHidden(m->colunaDoCampo("DESCRICAO_CONTA"));
        EXPECT_TRUE(digitaLinhaGrade(p, QStringLiteral("dbcheque_recebido"),
                                     {{"BANCO", QStringLiteral("1")},
                                      {"AGENCIA", QStringLiteral("0001")},
                                      {"NUMERO_CONTA", QStringLiteral("123")},
                                      {"NUMERO_CHEQUE", QStringLiteral("900")},
                                      {"VENCIMENTO", QStringLiteral("20/07/2024")},
                                      {"VALOR", QStringLiteral("100,00")}}));
        p.clica(QStringLiteral("btngravar"));
    }});
    EXPECT_TRUE(ocultas);
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO_CHEQUE, CONTA FROM MOV_CHEQUE_RECEBIDO")),
              QStringList{QStringLiteral("900|%1").arg(kCaixa)});
    EXPECT_DOUBLE_EQ(saldoConta(kCaixa), 100);
    EXPECT_DOUBLE_EQ(saldoConta(kCofre), 0);
    confereContas();
}

TEST_F(BaixaChequeTest, TheExcessOfTheLastChequeBecomesWhatTheUserChooses) {
    struct Caso {
        const char* nome;
        const char* caixa;     // box ticked; null: the dialog closed without a choice
        int conta_troco;       // account typed for the change
        QStringList cheques;   // registered afterwards
        QStringList linhas;    // change lines: CONTA=DEBITO/CREDITO
        int adiantamentos;
    };
    const Caso casos[] = {
        {"interest", "chkjuros", 0,
         {QStringLiteral("901=30.00/Pendente/12/0.00/0.00/0.00"), QStringLiteral("902=50.00/Pendente/12/10.00/0.00/0.00")},
         {}, 0},
        {"change from the cash", "chktroco", kCaixa,
         {QStringLiteral("901=30.00/Pendente/12/0.00/0.00/0.00"), QStringLiteral("902=50.00/Pendente/12/0.00/10.00/0.00")},
         {QStringLiteral("1=10.00/0.00")}, 0},
        {"change from an advance account", "chktroco", 4,
         {QStringLiteral("901=30.00/Pendente/12/0.00/0.00/0.00"), QStringLiteral("902=50.00/Pendente/12/0.00/10.00/0.00")},
         {QStringLiteral("4=0.00/10.00")}, 0},
        {"advance", "chkadiantamento", 0,
         {QStringLiteral("901=30.00/Pendente/12/0.00/0.00/0.00"), QStringLiteral("902=50.00/Pendente/12/0.00/0.00/10.00")},
         {}, 1},
        {"no choice", nullptr, 0, {}, {}, 0},
        {"an unknown account for the change", "chktroco", 99, {}, {}, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        recomeca();
        adiantamento_ = Adiantamento{};
        TituloTeste t;
        t.valor = 70;
        titulo(t);
        auto j = abre();
        Driver d(j.get());
        std::vector<std::function<void(Driver&)>> roteiros{
            cheques({ChequeTeste{1, "0001", "123", 901, 30}, ChequeTeste{1, "0001", "123", 902, 50}})};
        roteiros.push_back(c.caixa ? escolhe(c.caixa) : std::function<void(Driver&)>([](Driver& e) {
            e.tecla(Qt::Key_Escape);
        }));
        if (c.conta_troco > 0) {
            roteiros.push_back([&c](Driver& e) {
                e.digita(QStringLiteral("edtprocura"), QString::number(c.conta_troco));
                e.clica(QStringLiteral("btnok"));
            });
        }
        mensagens();
        const QString auditados = linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA")).value(0);
        paga(d, roteiros);
        const bool gravou = !c.cheques.isEmpty();
        const QStringList m = mensagens();
        EXPECT_EQ(chequesGravados(), c.cheques) << m.join('|').toStdString();
        EXPECT_EQ(linhas(QStringLiteral("SELECT CONTA || '=' || CAST(DEBITO AS NUMERIC(12,2)) || '/' || "
                                        "CAST(CREDITO AS NUMERIC(12,2)) FROM CAD_IT_CONTA WHERE HISTORICO STARTING "
                                        "'Troco referente Cobrança Cheque Nº 902'")),
                  c.linhas);
        EXPECT_EQ(pagamentos(), gravou ? (QStringList{QStringLiteral("1:1=30.00/0.00/0.00/2/901/3"),
                                                      QStringLiteral("1:2=40.00/0.00/0.00/2/902/3")})
                                       : QStringList());
        EXPECT_DOUBLE_EQ(saldo(1), gravou ? 0 : 70);
        EXPECT_EQ(adiantamento_.aberturas, c.adiantamentos);
        if (c.adiantamentos > 0) {
            EXPECT_DOUBLE_EQ(adiantamento_.valor, 10);
            EXPECT_EQ(adiantamento_.historico, QStringLiteral("Adiantamento referente Cobrança Cheque Nº 902"));
            EXPECT_EQ(adiantamento_.cliente, kCliente);
            EXPECT_EQ(adiantamento_.conta, kCofre);
            EXPECT_TRUE(adiantamento_.por_cheque);
            EXPECT_TRUE(adiantamento_.transacao_aberta) << "the advance is saved in the run's transaction";
        }
        if (!gravou) {
            EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA")).value(0), auditados)
                << "no audit row of a dropped run";
            EXPECT_EQ(cdshistorico_sistema().changeCount(), 0) << "nor one left waiting for the next save";
            EXPECT_TRUE(m.join('|').contains(QStringLiteral("A operação foi cancelada."))) << m.join('|').toStdString();
        }
        confereContas();
    }
}

TEST_F(BaixaChequeTest, AChequeAboveThreeMarkedTitlesLeavesItsExcessAsAnAdvanceOnTheThird) {
    doisTitulos(10, 20);
    TituloTeste t;
    t.numero = 3;
    t.valor = 30;
    titulo(t);
    auto j = abre();
    Driver d(j.get());
    marca(d, {1, 2, 3});
    paga(d, {cheques({ChequeTeste{1, "0001", "123", 905, 100}}), escolhe("chkadiantamento")});
    EXPECT_EQ(adiantamento_.aberturas, 1);
    EXPECT_DOUBLE_EQ(adiantamento_.valor, 40);
    EXPECT_EQ(pagamentos(), (QStringList{QStringLiteral("1:1=10.00/0.00/0.00/2/905/3"),
                                         QStringLiteral("2:1=20.00/0.00/0.00/2/905/3"),
                                         QStringLiteral("3:1=30.00/0.00/0.00/2/905/3")}));
    EXPECT_EQ(chequesGravados(), QStringList{QStringLiteral("905=100.00/Pendente/12/0.00/0.00/40.00")});
    confereContas();
}

TEST_F(BaixaChequeTest, TheRealAdvanceWindowSavesTheExcessWithTheRunInOneCommit) {
    unregisterScreen(QStringLiteral("frmmov_adiantamento_recebimento"));
    registra_telas_receber();
    TituloTeste t;
    t.valor = 70;
    titulo(t);
    auto j = abre();
    Driver d(j.get());
    mensagens();
    paga(d, {cheques({ChequeTeste{1, "0001", "123", 902, 80}}), escolhe("chkadiantamento"), [](Driver& a) {
                 EXPECT_TRUE(dm->Firebird.inTransaction()) << "the run's rows wait for the advance's save";
                 a.digita(QStringLiteral("edtconta_adiantamento"), QStringLiteral("4"));
                 a.foca(QStringLiteral("edthistorico"));
                 a.foca(QStringLiteral("btngravar"));
                 a.tecla(Qt::Key_F10);
                 QCoreApplication::processEvents();
             }});
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_FALSE(dm->Firebird.inTransaction());
    EXPECT_EQ(pagamentos(), QStringList{QStringLiteral("1:1=70.00/0.00/0.00/2/902/3")});
    EXPECT_EQ(chequesGravados(), QStringList{QStringLiteral("902=80.00/Pendente/12/0.00/0.00/10.00")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT CLIENTE, VALOR, CONTA_ADIANTAMENTO, CONTA_DEPOSITO FROM "
                                    "MOV_ADIANTAMENTO_RECEBIMENTO")),
              QStringList{QStringLiteral("12|10|4|3")});
    confereContas();
}

TEST_F(BaixaChequeTest, AnAdvanceWindowClosedWithoutSavingDropsTheWholeRun) {
    TituloTeste t;
    t.valor = 70;
    titulo(t);
    adiantamento_.grava = false;
    auto j = abre();
    Driver d(j.get());
    paga(d, {cheques({ChequeTeste{1, "0001", "123", 902, 80}}), escolhe("chkadiantamento")});
    EXPECT_EQ(adiantamento_.aberturas, 1);
    EXPECT_EQ(chequesGravados(), QStringList());
    EXPECT_EQ(pagamentos(), QStringList());
    EXPECT_DOUBLE_EQ(saldo(1), 70);
    EXPECT_FALSE(dm->Firebird.inTransaction());
    confereContas();
}

TEST_F(BaixaChequeTest, ARegisteredPendingChequeOfTheCustomerIsReusedOthersAreRefused) {
    struct Caso {
        const char* nome;
        int cliente;
        const char* status;
        bool pago;  // already carried by a payment row
        const char* recusa;
    };
    const Caso casos[] = {
        {"reused", kCliente, "Pendente", false, nullptr},
        {"another customer's", kIsento, "Pendente", false, "O Referido Cheque não Pertence ao Cliente MARIA DAS DORES"},
        {"passed on", kCliente, "Repassado", false, "O Cheque do Cliente encontra-se com o Status Repassado."},
        {"already paying", kCliente, "Pendente", true,
         "O Cheque do Cliente já Possuí Títulos Vinculados no Contas a Receber. Verifique..."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        recomeca();
        TituloTeste t;
        t.valor = 80;
        titulo(t);
        executa("INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, CLIENTE, "
                "STATUS, VALOR, VENCIMENTO, TITULAR, CONTA) VALUES (1, 50, 1, '0001', '123', 900, " +
                std::to_string(c.cliente) + ", '" + c.status + "', 45, DATE '2024-07-01', 'MARIA', 3)");
        if (c.pago) {
            TituloTeste outro;
            outro.numero = 9;
            outro.valor = 10;
            titulo(outro);
            pagamento(outro, 1, kHoje, 10, 0, 0, kCofre, kChequeCliente, 50);
        }
        const QString antes = pagamentos().join('|');
        auto j = abre();
        Driver d(j.get());
        marca(d, {1});
        mensagens();
        // The typed value is replaced by the registered cheque's.
        paga(d, {cheques({ChequeTeste{1, "0001", "123", 900, 99, kCaixa}})});
        const QStringList m = mensagens();
        if (!c.recusa) {
            EXPECT_EQ(m, QStringList());
            EXPECT_EQ(pagamentos(), QStringList{QStringLiteral("1:1=45.00/0.00/0.00/2/900/3")});
            EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CHEQUE_RECEBIDO")), QStringList{QStringLiteral("1")});
            EXPECT_DOUBLE_EQ(saldo(1), 35);
        } else {
            EXPECT_TRUE(m.join('|').contains(QString::fromUtf8(c.recusa))) << m.join('|').toStdString();
            EXPECT_TRUE(m.join('|').contains(QStringLiteral("Cheques do Cliente não Informado. Verifique...")))
                << m.join('|').toStdString();
            EXPECT_EQ(pagamentos().join('|'), antes);
            EXPECT_DOUBLE_EQ(saldo(1), 80);
        }
        confereContas();
    }
}

// Another workstation pays part of a marked title while the cashier types the cheque: the run
// pays the title from what it owes as stored (its interest already booked there), and leaves
// a title paid off meanwhile alone.
TEST_F(BaixaChequeTest, ATitlePaidElsewhereMeanwhileIsPaidFromItsStoredBalance) {
    struct Caso {
        const char* nome;
        int dias_atraso;      // of title 1
        double pago_fora;     // paid of title 1 by the other workstation, its interest booked
        double cheque;
        QStringList linhas;   // pagamentos()
        double saldo1, saldo2;
    };
    const Caso casos[] = {
        {"part of the first title", 0, 20, 80,
         {QStringLiteral("1:1=20.00/0.00/0.00/1/0/1"), QStringLiteral("1:2=40.00/0.00/0.00/2/910/3"),
          QStringLiteral("2:1=40.00/0.00/0.00/2/910/3")},
         0, 10},
        {"interest booked by the other payment", 30, 50, 30,
         {QStringLiteral("1:1=50.00/2.00/0.00/1/0/1"), QStringLiteral("1:2=30.00/0.00/0.00/2/910/3")}, 22, 50},
        {"the first title paid off", 0, 60, 50,
         {QStringLiteral("1:1=60.00/0.00/0.00/1/0/1"), QStringLiteral("2:1=50.00/0.00/0.00/2/910/3")}, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        recomeca();
        doisTitulos(c.dias_atraso > 0 ? 100 : 60, 50);
        executa("UPDATE MOV_CONTAS_RECEBER SET VENCIMENTO = DATEADD(-" + std::to_string(c.dias_atraso) +
                " DAY TO VENCIMENTO) WHERE NUMERO = 1");
        auto j = abre();
        Driver d(j.get());
        marca(d, {1, 2});
        auto* m = static_cast<ui::ModeloGrade*>(d.controle<QTableView>(QStringLiteral("dbgcontas_receber"))->model());
        const double juros = m->valor(0, "JUROS_ATUAL").asDouble();
        ASSERT_NEAR(juros, c.dias_atraso > 0 ? 2.0 : 0.0, 0.001);
        const auto outra_estacao = [&](Driver&) {
            db::Connection outra(banco().params());
            outra.connect();
            db::Transaction tx(outra);
            tx.start();
            db::Statement p(outra, R"sql(INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO,
 SERIE, PARCELA, SEQ, DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, CONTA, FORMA_PAGAMENTO)
 VALUES (1, 'NF', 'NF', 12, 1, '1', 1, 1, :DATA, :VALOR, :JUROS, 0, 1, 1))sql",
                            &tx);
            p.param("DATA") = kHoje;
            p.param("VALOR") = c.pago_fora;
            p.param("JUROS") = juros;
            p.execute();
            db::Statement u(outra, R"sql(UPDATE MOV_CONTAS_RECEBER SET SALDO = SALDO + :JUROS - :VALOR,
 SALDO_LIQUIDO = SALDO + :JUROS - :VALOR, ULTIMA_DATA_PAGAMENTO = :DATA WHERE EMPRESA = 1 AND NUMERO = 1)sql",
                            &tx);
            u.param("DATA") = kHoje;
            u.param("VALOR") = c.pago_fora;
            u.param("JUROS") = juros;
            u.execute();
            tx.commit();
        };
        const auto roteiro = cheques({ChequeTeste{1, "0001", "123", 910, c.cheque}});
        paga(d, {[&](Driver& dialogo) {
            outra_estacao(dialogo);
            roteiro(dialogo);
        }});
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_EQ(pagamentos(), c.linhas);
        EXPECT_NEAR(saldo(1), c.saldo1, 0.001);
        EXPECT_NEAR(saldo(2), c.saldo2, 0.001);
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CONTAS_RECEBER WHERE SALDO_LIQUIDO < 0")),
                  QStringList{QStringLiteral("0")})
            << "no title paid beyond what it owed";
        confereContas();
    }
}

// With a thermal printer the run's receipt is printed once the run is stored: the customer,
// the customer-cheque form, what was paid and the interest booked.
TEST_F(BaixaChequeTest, AStoredRunPrintsItsReceiptOnTheThermalPrinter) {
    QTemporaryDir pasta;
    usaImpressoraTermica(pasta.path());
    TituloTeste t;
    t.vencimento = kHoje.addDays(-30);
    titulo(t);
    auto j = abre();
    Driver d(j.get());
    const QString pdf = pasta.filePath(QStringLiteral("comprovante.pdf"));
    QStringList gravado;
    const QStringList abertas =
        paga(d, {cheques({ChequeTeste{1, "0001", "123", 920, 80}}), [&](Driver& v) {
                     gravado = linhas(QStringLiteral("SELECT VALOR_PAGO, JUROS_PAGO FROM MOV_IT_CONTAS_RECEBER"));
                     static_cast<report::PreviewWindow*>(v.janela())->savePdf(pdf);
                 }});
    EXPECT_EQ(abertas, (QStringList{QStringLiteral("frmmov_contas_receber_baixa_titulo_com_cheque_recebido"),
                                    QStringLiteral("frmvisualizacao_relatorio")}));
    EXPECT_EQ(gravado, QStringList{QStringLiteral("80|2")}) << "printed after the commit";
    EXPECT_NEAR(saldo(1), 22, 0.001);
    const QString texto = QFile::exists(pdf) ? report::testing::pdfText(pdf) : QString();
    for (const char* e : {"COMPROVANTE NÃO FISCAL", "12 - MARIA DAS DORES", "2 - CHEQUE CLIENTE", "80,00", "2,00"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(e))) << e << "\n" << texto.toStdString();
    }
    confereContas();
}

TEST_F(BaixaChequeTest, InterestAboveTheChequeIsBookedSoTheReversalGivesTheBalanceBack) {
    TituloTeste t;
    t.valor = 1000;
    t.vencimento = kHoje.addMonths(-5);
    titulo(t);
    auto j = abre();
    Driver d(j.get());
    auto* m = static_cast<ui::ModeloGrade*>(d.controle<QTableView>(QStringLiteral("dbgcontas_receber"))->model());
    const double juros = m->valor(0, "JUROS_ATUAL").asDouble();
    ASSERT_GT(juros, 50);
    paga(d, {cheques({ChequeTeste{1, "0001", "123", 903, 50}})});
    const QStringList p = linhas(QStringLiteral("SELECT VALOR_PAGO, JUROS_PAGO FROM MOV_IT_CONTAS_RECEBER"));
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p.value(0), QStringLiteral("50|%1").arg(juros)) << "the title's interest is booked";
    EXPECT_NEAR(saldo(1), 1000 + juros - 50, 0.001);
    confereContas();
    executa("DELETE FROM MOV_IT_CONTAS_RECEBER");
    EXPECT_NEAR(saldo(1), 1000, 0.001);
    confereContas();
}

TEST_F(BaixaChequeTest, ADiscountAboveTheFirstBalanceWritesItOffWithoutSpendingTheCheque) {
    doisTitulos(20, 100);
    auto j = abre();
    Driver d(j.get());
    marca(d, {1, 2});
    paga(d, {cheques({ChequeTeste{1, "0001", "123", 904, 50}}, 30)});
    EXPECT_EQ(pagamentos(), (QStringList{QStringLiteral("1:1=0.00/0.00/20.00/2/904/3"),
                                         QStringLiteral("2:1=40.00/0.00/10.00/2/904/3"),
                                         QStringLiteral("2:2=10.00/0.00/0.00/2/904/3")}));
    EXPECT_DOUBLE_EQ(saldo(1), 0);
    EXPECT_DOUBLE_EQ(saldo(2), 40);
    confereContas();
}

TEST_F(BaixaChequeTest, TheSameChequeTwiceIsRefusedAndAnotherAgencyAccepted) {
    doisTitulos(60, 50);
    auto j = abre();
    Driver d(j.get());
    mensagens();
    paga(d, {cheques({ChequeTeste{1, "0001", "123", 900, 30}, ChequeTeste{1, "0001", "123", 900, 30},
                      ChequeTeste{1, "0002", "123", 900, 40}})});
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: O Cheque do Cliente MARIA DAS DORES já se Encontra Lançado. Verifique...")});
    EXPECT_EQ(pagamentos(), (QStringList{QStringLiteral("1:1=30.00/0.00/0.00/2/900/3"),
                                         QStringLiteral("1:2=30.00/0.00/0.00/2/900/3"),
                                         QStringLiteral("2:1=10.00/0.00/0.00/2/900/3")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT AGENCIA || '=' || CAST(VALOR AS NUMERIC(12,2)) FROM MOV_CHEQUE_RECEBIDO "
                                    "ORDER BY NUMERO")),
              (QStringList{QStringLiteral("0001=30.00"), QStringLiteral("0002=40.00")}));
    confereContas();
}

// A cheque's value that is no number is said, and is not taken for 0.
TEST_F(BaixaChequeTest, AChequeValueThatIsNoNumberIsSaid) {
    doisTitulos(60, 50);
    auto j = abre();
    Driver d(j.get());
    mensagens();
    paga(d, {[](Driver& p) {
        digitaChequeGrade(p, 1, QStringLiteral("0001"), QStringLiteral("123"), 900, QStringLiteral("dez"), kCofre);
        EXPECT_EQ(mensagens().value(0), QStringLiteral("Atenção: 'dez' não é um valor numérico válido. Verifique..."));
        p.clica(QStringLiteral("btnsair"));
    }});
    EXPECT_EQ(pagamentos(), QStringList());
    EXPECT_EQ(chequesGravados(), QStringList());
}

// While a run holds the customer's titles (here its excess dialog is open, inside the run's
// transaction), another workstation may still edit a title of the customer that was paid off
// long ago, but cannot settle the open title the run is paying: two settlements of one customer
// never pay one title twice.
TEST_F(BaixaChequeTest, ARunHoldsTheCustomersOpenTitlesOnly) {
    TituloTeste pago;
    pago.numero = 2;
    pago.valor = 40;
    pago.saldo = 0;
    pago.vencimento = kHoje.addDays(-40);
    pago.ultimo_pagamento = kHoje.addDays(-30);
    titulo(pago);
    pagamento(pago, 1, kHoje.addDays(-30), 40);
    TituloTeste aberto;
    aberto.valor = 60;
    titulo(aberto);
    auto j = abre();
    Driver d(j.get());
    marca(d, {1});
    mensagens();
    // "" when the other workstation's statement went through, "travado" when the run held the row.
    const auto outra_estacao = [&](const std::string& sql) {
        db::Connection outra(banco().params());
        outra.connect();
        QString r;
        try {
            db::Transaction tx(outra);
            tx.start();
            db::Statement(outra, sql, &tx).execute();
            tx.commit();
        } catch (const db::Error& e) {
            r = e.isLockConflict() ? QStringLiteral("travado") : QString::fromUtf8(e.what());
        }
        outra.disconnect();
        return r;
    };
    QString edicao_paga;
    QString baixa_aberta;
    paga(d, {cheques({ChequeTeste{1, "0001", "123", 930, 80}}), [&](Driver& e) {
                 edicao_paga = outra_estacao(
                     "UPDATE MOV_CONTAS_RECEBER SET REFERENCIA = 'NOTA FISCAL CONFERIDA' WHERE NUMERO = 2");
                 baixa_aberta = outra_estacao(
                     "UPDATE MOV_CONTAS_RECEBER SET SALDO = 0, SALDO_LIQUIDO = 0 WHERE NUMERO = 1");
                 escolhe("chkjuros")(e);
             }});
    EXPECT_EQ(edicao_paga, QString()) << "a paid title is not held";
    EXPECT_EQ(baixa_aberta, QStringLiteral("travado")) << "the title being paid is";
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(pagamentos(), (QStringList{QStringLiteral("1:1=60.00/0.00/0.00/2/930/3"),
                                         QStringLiteral("2:1=40.00/0.00/0.00/1/0/1")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, REFERENCIA, SALDO, SALDO_LIQUIDO FROM MOV_CONTAS_RECEBER "
                                    "ORDER BY NUMERO")),
              (QStringList{QStringLiteral("1|NOTA FISCAL|0|0"), QStringLiteral("2|NOTA FISCAL CONFERIDA|0|0")}));
    // Each title's balance is its value less its payments.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT COUNT(*) FROM MOV_CONTAS_RECEBER T WHERE T.SALDO_LIQUIDO <> T.VALOR - COALESCE((SELECT "
                  "SUM(I.VALOR_PAGO + I.DESCONTO_CONCEDIDO - I.JUROS_PAGO) FROM MOV_IT_CONTAS_RECEBER I WHERE "
                  "I.EMPRESA = T.EMPRESA AND I.NUMERO = T.NUMERO), 0)")),
              QStringList{QStringLiteral("0")});
    confereContas();
}

// Another workstation holds an open title of the customer when the run starts: the run waits for
// its commit instead of refusing at once, and pays the marked title.
TEST_F(BaixaChequeTest, ARunWaitsForAnotherWorkstationHoldingTheCustomersTitles) {
    doisTitulos(60, 50);
    auto j = abre();
    Driver d(j.get());
    marca(d, {1});
    mensagens();
    db::Connection outra(banco().params());
    outra.connect();
    db::Transaction alheia(outra);
    std::optional<EsperaAlheia> espera;
    paga(d, {[&](Driver& p) {
        alheia.start();
        db::Statement(outra, "UPDATE MOV_CONTAS_RECEBER SET REFERENCIA = 'NOTA FISCAL CONFERIDA' WHERE NUMERO = 2",
                      &alheia)
            .execute();
        espera.emplace(outra, alheia, std::vector<std::string>{"WITH LOCK"});
        cheques({ChequeTeste{1, "0001", "123", 931, 60}})(p);
    }});
    ASSERT_TRUE(espera);
    espera->termina();
    EXPECT_TRUE(espera->viuEspera()) << "the run never waited on the titles";
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(pagamentos(), QStringList{QStringLiteral("1:1=60.00/0.00/0.00/2/931/3")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, REFERENCIA, SALDO FROM MOV_CONTAS_RECEBER ORDER BY NUMERO")),
              (QStringList{QStringLiteral("1|NOTA FISCAL|0"), QStringLiteral("2|NOTA FISCAL CONFERIDA|50")}));
    espera.reset();
    outra.disconnect();
    confereContas();
}

TEST_F(BaixaChequeTest, TheExcessDialogAsksForAChoiceBeforeGoingBack) {
    TituloTeste t;
    t.valor = 70;
    titulo(t);
    auto j = abre();
    Driver d(j.get());
    mensagens();
    paga(d, {cheques({ChequeTeste{1, "0001", "123", 902, 80}}), [](Driver& e) {
                 e.clica(QStringLiteral("btnvoltar"));
                 EXPECT_TRUE(e.janela()->isVisible());
                 EXPECT_EQ(e.focado(), QStringLiteral("chkjuros"));
                 e.clica(QStringLiteral("chkjuros"));
                 e.clica(QStringLiteral("chktroco"));
                 EXPECT_FALSE(e.controle<QCheckBox>(QStringLiteral("chkjuros"))->isChecked());
                 e.clica(QStringLiteral("chkjuros"));
                 e.clica(QStringLiteral("btnvoltar"));
             }});
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Nenhuma das opções foi selecionada. Favor selecionar "
                                                      "uma opção para prosseguir.")});
    EXPECT_EQ(chequesGravados(), QStringList{QStringLiteral("902=80.00/Pendente/12/10.00/0.00/0.00")});
    confereContas();
}

// F4 on the bank lists the customer's registered cheques: the one chosen fills the row as it is
// registered and pays as typed with its identity would.
TEST_F(BaixaChequeTest, F4OnTheBankTakesARegisteredChequeOfTheCustomer) {
    TituloTeste t;
    t.valor = 80;
    titulo(t);
    executa("INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, CLIENTE, "
            "NOME_CLIENTE, STATUS, VALOR, EMISSAO, VENCIMENTO, TITULAR, CONTA) VALUES (1, 50, 1, '0001', '123', 905, " +
            std::to_string(kCliente) + ", 'MARIA DAS DORES', 'Pendente', 45, DATE '2024-06-01', DATE '2024-07-01', "
            "'MARIA', 3)");
    auto j = abre();
    Driver d(j.get());
    marca(d, {1});
    mensagens();
    QString linha;
    paga(d, {[&](Driver& c) {
        auto* g = c.controle<QTableView>(QStringLiteral("dbcheque_recebido"));
        auto* m = static_cast<ui::ModeloGrade*>(g->model());
        g->setFocus();
        g->setCurrentIndex(m->index(m->rowCount() - 1, m->colunaDoCampo("BANCO")));
        comJanelas([&] { c.tecla(Qt::Key_F4); },
                   {[](Driver& consulta) {
                       EXPECT_EQ(filtro_relatorio, QStringLiteral("CLIENTE"));
                       consulta.foca(QStringLiteral("dbconsulta"));
                       consulta.tecla(Qt::Key_Return);
                   }});
        db::ClientDataSet& ds = m->dataSet();
        QStringList v;
        for (const char* campo : {"BANCO", "NOME_BANCO", "AGENCIA", "NUMERO_CONTA", "NUMERO_CHEQUE", "VENCIMENTO", "DIAS",
                                  "VALOR", "CONTA", "DESCRICAO_CONTA", "TITULAR"}) {
            v << ds.fieldByName(campo).asString();
        }
        linha = v.join(u'|');
        ui::Janela::executa([&] { ds.post(); });
        c.clica(QStringLiteral("btngravar"));
    }});
    EXPECT_EQ(linha, QStringLiteral("1|BANCO DO BRASIL|0001|123|905|2024-07-01|11|45|3|COFRE|MARIA"));
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(pagamentos(), QStringList{QStringLiteral("1:1=45.00/0.00/0.00/2/905/3")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CHEQUE_RECEBIDO")), QStringList{QStringLiteral("1")});
    confereContas();
}

// The dialog's keys: F4 looks up the row's bank or account, F3 opens their registration and the
// receivables' rights come back afterwards, F2 the product lookup, Enter on a new row without a
// bank goes to "%", and "%" gives the discount over what is owed.
TEST_F(BaixaChequeTest, TheChequeDialogsKeysLookUpRegisterAndLeaveTheGridForThePercentage) {
    TituloTeste t;
    t.valor = 80;
    titulo(t);
    const int telaReceber = linhas(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = "
                                                  "'frmmov_contas_receber'"))
                                .value(0)
                                .toInt();
    auto j = abre();
    Driver d(j.get());
    TelaSubstituta chequesCliente(QStringLiteral("frmcons_cheque_recebido"));
    TelaSubstituta contas(QStringLiteral("frmcons_conta"), kCofre);
    TelaSubstituta cheques(QStringLiteral("frmmov_cheque_recebido"));
    TelaSubstituta cadastroConta(QStringLiteral("frmcad_conta"));
    TelaSubstituta produtos(QStringLiteral("frmcons_produto_individual"));
    QStringList visto;
    paga(d, {[&](Driver& c) {
        auto* g = c.controle<QTableView>(QStringLiteral("dbcheque_recebido"));
        auto* m = static_cast<ui::ModeloGrade*>(g->model());
        db::ClientDataSet& ds = m->dataSet();
        const auto naColuna = [&](const char* campo) {
            c.janela()->activateWindow();  // a closed lookup leaves no window active offscreen
            g->setFocus();
            g->setCurrentIndex(m->index(m->rowCount() - 1, m->colunaDoCampo(campo)));
            QCoreApplication::processEvents();
        };
        // A window opened by F3 loads its own rights; the dialog takes the receivables' back.
        const auto outraTela = [] {
            tela_sistema_atual = -1;
            permite_gravar_tela = false;
        };
        naColuna("BANCO");
        c.tecla(Qt::Key_F4);
        visto << ds.fieldByName("BANCO").asString() + u'/' + ds.fieldByName("NOME_BANCO").asString();
        naColuna("CONTA");
        c.tecla(Qt::Key_F4);
        visto << ds.fieldByName("CONTA").asString() + u'/' + ds.fieldByName("DESCRICAO_CONTA").asString();
        for (const char* campo : {"BANCO", "CONTA"}) {
            naColuna(campo);
            outraTela();
            c.tecla(Qt::Key_F3);
            visto << QString::number(tela_sistema_atual == telaReceber) +
                         QString::number(c.habilitado(QStringLiteral("btngravar")));
        }
        c.tecla(Qt::Key_F2);
        ds.cancel();
        ui::FonteDados::avisaMudanca(ds);
        // Enter on a new last row with no bank: on to "%", the row dropped.
        cheque(c, ChequeTeste{1, "0001", "123", 950, 30});
        naColuna("BANCO");
        ui::Janela::executa([&] {
            if (ds.state() == db::ClientDataSet::State::Browse) {
                ds.append();
            }
        });
        QCoreApplication::processEvents();
        naColuna("BANCO");
        c.tecla(Qt::Key_Return);
        visto << c.focado() + u'/' + QString::number(ds.recordCount());
        c.digita(QStringLiteral("edtpercentual_desconto"), QStringLiteral("10"));
        c.foca(QStringLiteral("edttotal_cheques"));
        c.tecla(Qt::Key_Tab);
        visto << c.texto(QStringLiteral("edtdesconto"));
        c.digita(QStringLiteral("edtpercentual_desconto"), QStringLiteral("x"));
        c.tecla(Qt::Key_Tab);
        visto << c.texto(QStringLiteral("edtdesconto"));
        c.clica(QStringLiteral("btnsair"));
    }});
    EXPECT_EQ(visto, (QStringList{QStringLiteral("/"), QStringLiteral("3/COFRE"), QStringLiteral("11"),
                                  QStringLiteral("11"), QStringLiteral("edtpercentual_desconto/1"),
                                  QStringLiteral("8,00"), QString()}));
    EXPECT_EQ(chequesCliente.aberturas, 1);
    EXPECT_EQ(contas.aberturas, 1);
    EXPECT_EQ(cheques.aberturas, 1);
    EXPECT_EQ(cadastroConta.aberturas, 1);
    EXPECT_EQ(produtos.aberturas, 1);
    EXPECT_EQ(pagamentos(), QStringList());
    confereContas();
}

TEST_F(BaixaChequeTest, TitlesPaidOffLeaveTheCreditBureauOnTheDateAskedAndABadDateWritesNothing) {
    doisTitulos(60, 50);
    executa("UPDATE MOV_CONTAS_RECEBER SET DATA_ENTRADA_SPC = DATE '2024-06-01'");
    struct Caso {
        const char* nome;
        const char* data;
        QStringList saidas;
    };
    const Caso casos[] = {
        {"a bad date", "31022024", {QStringLiteral("1|<null>"), QStringLiteral("2|<null>")}},
        {"a date", "19062024", {QStringLiteral("1|2024-06-19"), QStringLiteral("2|<null>")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto j = abre();
        Driver d(j.get());
        marca(d, {1, 2});
        messages().answers = {true};
        mensagens();
        paga(d, {cheques({ChequeTeste{1, "0001", "123", 900, 70}}), [&c](Driver& e) {
                     e.digita(QStringLiteral("edtprocura"), QString::fromLatin1(c.data));
                     e.clica(QStringLiteral("btnok"));
                 }});
        const QStringList m = mensagens();
        EXPECT_TRUE(m.join('|').contains(QStringLiteral("Existem Títulos que Foram Enviados ao SPC."))) << m.join('|').toStdString();
        EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, DATA_SAIDA_SPC FROM MOV_CONTAS_RECEBER ORDER BY NUMERO"))
                      .join(';')
                      .toStdString(),
                  c.saidas.join(';').toStdString())
            << m.join('|').toStdString();
        confereContas();
    }
    EXPECT_EQ(pagamentos(), (QStringList{QStringLiteral("1:1=60.00/0.00/0.00/2/900/3"),
                                         QStringLiteral("2:1=10.00/0.00/0.00/2/900/3")}));
}

}  // namespace
}  // namespace zx::test
