// The purchase-order list: its status choices and one-shot filters, the number search inside the
// list, "Novo" opening a new order, the refusal to reopen an open order, and the road of a
// vehicle's order: closed into two instalments, the first paid by the payables desk's cash
// settlement, reopened with its titles, payment and cost going and the cash line reversed.

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "finance/payables/fixture_pagar.h"
#include "printing/impressao_dos_substituta.h"
#include "registrations/registro_cadastros.h"
#include "sales/repasse_titulos.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QCheckBox>
#include <QTableView>

#include <functional>
#include <memory>

namespace zx::test {
namespace {

const QString kTela = QStringLiteral("frmmov_ordem_compra_gerenciar");
const QString kSituacao = QStringLiteral("frmcons_situacao_cheque_contas_pagar");

class OrdemCompraGerenciarTest : public ContasPagarTest {
protected:
    void SetUp() override {
        ContasPagarTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_telas_cadastros();
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FUNCIONARIO) VALUES (35, 'JOAO MOTORISTA', '2')");
        executa("INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, DESCRICAO, PLACA) VALUES (1, 7, 'CAMINHAO', 'ABC-1234')");
        executa("INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, DESCRICAO, PLACA) VALUES (1, 8, 'FURGAO', 'XYZ-9876')");
        ordem(1, "Pendente", 7);
        ordem(2, "Fechada", 7);
        ordem(3, "Fechada", 8);
        ordem(4, "Pendente", 8);
        mensagens();
    }
    void ordem(int numero, const char* status, int veiculo) {
        executa("INSERT INTO MOV_ORDEM_COMPRA (EMPRESA, NUMERO, EMISSAO, DATA_RECEBIMENTO, FORNECEDOR, DESCRICAO, "
                "VEICULO, FUNCIONARIO, STATUS, VALOR) VALUES (1, " +
                std::to_string(numero) + ", DATE '2024-06-10', DATE '2024-06-15', 30, 'PNEUS', " +
                std::to_string(veiculo) + ", 35, '" + status + "', 350)");
    }
    // The prompt answered as a user answers it: the text typed, then Enter.
    static std::function<void(Driver&)> responde(const QString& texto) {
        return [texto](Driver& p) {
            p.digita(QStringLiteral("edtprocura"), texto);
            p.tecla(Qt::Key_Return);
        };
    }
    static std::unique_ptr<QDialog> abre() {
        auto j = criaTela(kTela);
        EXPECT_NE(j, nullptr);
        j->show();
        QCoreApplication::processEvents();
        return j;
    }
    static QStringList numeros(Driver& d) {
        return textosColuna(d.controle<QTableView>(QStringLiteral("dbordem_compra")), 0);
    }
    static void linha(Driver& d, int i) {
        auto* g = d.controle<QTableView>(QStringLiteral("dbordem_compra"));
        g->setCurrentIndex(g->model()->index(i, 0));
    }
};

// F7 to F9 choose the status; a vehicle or supplier search lists its orders once, and the next
// refresh lists every order of the status again.
TEST_F(OrdemCompraGerenciarTest, TheStatusChoicesAndTheOneShotFilters) {
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(numeros(d), (QStringList{"1", "4"})) << "open orders at first";
    const struct {
        int tecla;
        QStringList esperado;
    } status[] = {{Qt::Key_F8, {"2", "3"}}, {Qt::Key_F9, {"1", "2", "3", "4"}}, {Qt::Key_F7, {"1", "4"}}};
    for (const auto& s : status) {
        d.tecla(s.tecla);
        EXPECT_EQ(numeros(d), s.esperado);
    }
    {
        TelaSubstituta veiculo(QStringLiteral("frmcons_veiculo"), 8);
        d.tecla(Qt::Key_F9);
        d.tecla(Qt::Key_F3);
        EXPECT_EQ(veiculo.aberturas, 1);
        EXPECT_EQ(numeros(d), (QStringList{"3", "4"}));
        EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbveiculo"))->isChecked());
        d.tecla(Qt::Key_F8);
        EXPECT_EQ(numeros(d), (QStringList{"2", "3"})) << "the vehicle acted once";
    }
    {
        TelaSubstituta pessoa(QStringLiteral("frmcons_pessoa"), 31);
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(numeros(d), QStringList()) << "no order of that supplier";
    }
    d.tecla(Qt::Key_F9);
    EXPECT_EQ(comJanelas([&] { d.tecla(Qt::Key_F5); }, {responde(QStringLiteral("10062024"))}),
              QStringList{QStringLiteral("frmConsulta")});
    EXPECT_EQ(numeros(d), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(mensagens(), QStringList());
    j->reject();
}

// The number search finds only listed orders; an open order is not reopened; "Novo" opens a new
// order whatever number was handed around last.
TEST_F(OrdemCompraGerenciarTest, TheNumberSearchTheReopenRefusalAndNovo) {
    auto j = abre();
    Driver d(j.get());
    // The program's own one-value prompt, typed into.
    EXPECT_EQ(comJanelas([&] { d.tecla(Qt::Key_F2); }, {responde(QStringLiteral("2"))}),
              QStringList{QStringLiteral("frmConsulta")});
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Atenção: Número da Ordem de Compra Inexistente. Verifique...")});
    comJanelas([&] { d.tecla(Qt::Key_F2); }, {responde(QStringLiteral("4"))});
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(d.controle<QTableView>(QStringLiteral("dbordem_compra"))->currentIndex().row(), 1);
    d.clica(QStringLiteral("btnalterar"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: Somente é possível alterar Ordens de Compra \"Fechada\". Verifique...")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS FROM MOV_ORDEM_COMPRA WHERE NUMERO = 4")),
              QStringList{"Pendente"});

    int aberta = -1;
    TelaQueAbre ordem(QStringLiteral("frmmov_ordem_compra"), [&aberta] { aberta = numero_documento; });
    numero_documento = 3;  // as a print or a closing leaves it
    d.clica(QStringLiteral("btnnovo"));
    EXPECT_EQ(aberta, 0);
    j->reject();
}

// "Imprimir" hands the selected order to the text-mode form's button; with no order listed it
// says so and hands nothing.
TEST_F(OrdemCompraGerenciarTest, PrintHandsTheSelectedOrderToTheTextModeForm) {
    ImpressaoDosSubstituta impressao;
    auto j = abre();
    Driver d(j.get());
    linha(d, 1);
    d.clica(QStringLiteral("btnimprimir"));
    EXPECT_EQ(impressao.cliques, QStringList{QStringLiteral("btnordem_compra 4")});
    EXPECT_EQ(mensagens(), QStringList());
    {
        TelaSubstituta pessoa(QStringLiteral("frmcons_pessoa"), 31);
        d.tecla(Qt::Key_F4);
        ASSERT_EQ(numeros(d), QStringList());
    }
    d.clica(QStringLiteral("btnimprimir"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: Não Existem Ordens de Compra a serem Impressos. Verifique...")});
    EXPECT_EQ(impressao.cliques.size(), 1);
    j->reject();
}

// A vehicle's order closed at 350.00 into two instalments, the first paid in cash by the payables
// desk, beside an expense's cost; reopened behind the cheque gate: its titles and payment go, the
// cash line is reversed and its cost leaves the vehicle, the expense's stays.
TEST_F(OrdemCompraGerenciarTest, AReopenedOrderTakesItsTitlesPaymentAndVehicleCost) {
    executa("UPDATE MOV_ORDEM_COMPRA SET STATUS = 'Pendente', VALOR = NULL WHERE NUMERO = 2");
    executa("UPDATE MOV_ORDEM_COMPRA SET STATUS = 'Fechada', VALOR = 350 WHERE NUMERO = 2");
    executa("INSERT INTO CAD_IT_VEICULO_DESPESA (EMPRESA, VEICULO, SEQ, EMISSAO, DESCRICAO, VALOR, DOCUMENTO, "
            "FORNECEDOR, NUMERO) VALUES (1, 7, 1, DATE '2024-06-12', 'COMBUSTIVEL', 80, 'DS', 30, 11)");
    for (int parcela : {1, 2}) {
        TituloPagarTeste t;
        t.documento = QStringLiteral("OC");
        t.numero = 2;
        t.parcela = parcela;
        t.valor = 175;
        tituloPagar(t);
    }
    TituloPagarTeste primeira;
    primeira.documento = QStringLiteral("OC");
    primeira.numero = 2;
    pagamentoPagar(primeira, 1, 175, kCaixa, kDinheiro);
    executa("UPDATE MOV_CONTAS_PAGAR SET SALDO = 0, SALDO_LIQUIDO = 0 WHERE DOCUMENTO = 'OC' AND PARCELA = 1");
    const auto custos = [this] {
        return linhas(QStringLiteral("SELECT DOCUMENTO, NUMERO, VALOR FROM CAD_IT_VEICULO_DESPESA WHERE VEICULO = 7 "
                                     "ORDER BY DOCUMENTO"));
    };
    ASSERT_EQ(custos(), (QStringList{"DS|11|80", "OC|2|350"}));
    const double caixa = saldoConta(kCaixa);

    QString chave;
    TelaQueAbre gate(kSituacao, [&chave] {
        chave = tipo_documento + QLatin1Char('|') + QString::number(fornecedor_selecionado) + QLatin1Char('|') +
                QString::number(numero_documento) + QLatin1Char('|') + serie_documento + QLatin1Char('|') +
                tipo_movimento_cheque;
        confirmado = true;
    });
    auto j = abre();
    Driver d(j.get());
    d.tecla(Qt::Key_F8);
    ASSERT_EQ(numeros(d), (QStringList{"2", "3"}));
    linha(d, 0);
    messages().answers = {true, true};  // the warning, then the question
    d.clica(QStringLiteral("btnalterar"));
    EXPECT_EQ(chave, QStringLiteral("OC|30|2|1|Compra/Despesa"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS FROM MOV_ORDEM_COMPRA WHERE NUMERO = 2")), QStringList{"Pendente"});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CONTAS_PAGAR")), QStringList{"0"});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONTAS_PAGAR")), QStringList{"0"});
    EXPECT_NEAR(saldoConta(kCaixa), caixa + 175, 0.005);
    EXPECT_EQ(custos(), QStringList{"DS|11|80"});
    EXPECT_EQ(numeros(d), QStringList{"3"}) << "the list refreshed";
    j->reject();
    confereContas();
}

}  // namespace
}  // namespace zx::test
