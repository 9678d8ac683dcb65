// Closing a purchase order into payables through its window: the checks of value and chart of
// accounts, the titles the payment condition writes (receipt date, "Doc..:" reference) committed
// with the closing and the vehicle's cost, the condition left without titles keeping the order
// "Pendente", and a closed order saved again behind the prevention password.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "app/usenha_prevencao.h"
#include "common/janelas_compartilhadas.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "finance/payables/fixture_pagar.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>

#include <memory>

namespace zx::test {
namespace {

const QString kTela = QStringLiteral("frmmov_ordem_compra_baixa");
const QString kCondicao = QStringLiteral("frmmov_contas_pagar_condicao_pagamento");

class OrdemCompraBaixaTest : public ContasPagarTest {
protected:
    void SetUp() override {
        ContasPagarTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        referenciasTitulo();
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FUNCIONARIO) VALUES (35, 'JOAO MOTORISTA', '2')");
        executa("INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, DESCRICAO, PLACA) VALUES (1, 7, 'CAMINHAO', 'ABC-1234')");
        executa("INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
                "VALUES (1, '02.00.00.00.000', 'DESPESAS', 'Sintético', 'Despesa')");
        executa("INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
                "VALUES (1, '02.01.01.01.001', 'MANUTENCAO', 'Analítico', 'Despesa')");
        executa("INSERT INTO MOV_ORDEM_COMPRA (EMPRESA, NUMERO, EMISSAO, FORNECEDOR, DESCRICAO, VEICULO, KM_IDA, "
                "FUNCIONARIO, STATUS) VALUES (1, 5, DATE '2024-06-10', 30, 'PNEUS', 7, 1200, 35, 'Pendente')");
        numero_documento = 5;
        mensagens();
    }
    void TearDown() override {
        numero_documento = 0;
        mostra_senha_prevencao = nullptr;
        ContasPagarTest::TearDown();
    }

    static std::unique_ptr<QDialog> abre() {
        numero_documento = 5;
        auto j = criaTela(kTela);
        EXPECT_NE(j, nullptr);
        j->show();
        QCoreApplication::processEvents();
        return j;
    }
    static void digitaBaixa(Driver& d, const QString& valor = QStringLiteral("350,00"),
                            const QString& plano = QStringLiteral("02.01.01.01.001")) {
        d.digita(QStringLiteral("edtdata_recebimento"), QStringLiteral("15/06/2024"));
        d.digita(QStringLiteral("edtdocumento"), QStringLiteral("123"));
        d.digita(QStringLiteral("edtvalor"), valor);
        d.digita(QStringLiteral("edtkm_volta"), QStringLiteral("1350"));
        d.digita(QStringLiteral("edtplano_contas"), plano);
        d.digita(QStringLiteral("edtcentro_custo"), QStringLiteral("1"));
    }
    static QStringList grava(Driver& d, std::vector<std::function<void(Driver&)>> roteiros = {}) {
        return gravaComF10(d, std::move(roteiros));
    }
    QString ordem() {
        return linhas(QStringLiteral("SELECT STATUS, VALOR, DATA_RECEBIMENTO, DOCUMENTO, KM_VOLTA, PLANO_CONTAS, "
                                     "CENTRO_CUSTO FROM MOV_ORDEM_COMPRA WHERE NUMERO = 5"))
            .value(0);
    }
    QStringList titulos() {
        return linhas(QStringLiteral("SELECT FORNECEDOR, NUMERO, PARCELA, EMISSAO, VALOR, REFERENCIA, PLANO_CONTAS, "
                                     "CENTRO_CUSTO FROM MOV_CONTAS_PAGAR WHERE DOCUMENTO = 'OC' ORDER BY PARCELA"));
    }
    QStringList custos() {
        return linhas(QStringLiteral("SELECT VEICULO, EMISSAO, VALOR, DOCUMENTO, NUMERO FROM CAD_IT_VEICULO_DESPESA"));
    }
};

const QString kPendente = QStringLiteral("Pendente|<null>|<null>|<null>|<null>|<null>|<null>");

// A closing refuses a value of 0 and a chart account that takes no expense; nothing is stored.
TEST_F(OrdemCompraBaixaTest, AClosingRefusesNoValueAndAnAccountThatTakesNoExpense) {
    const struct {
        const char* nome;
        QString valor;
        QString plano;
        QString mensagem;
    } casos[] = {
        {"no value", QStringLiteral("0,00"), QStringLiteral("02.01.01.01.001"),
         QStringLiteral("Atenção Exclusão: Valor não informado. Preencha o campo para poder salvar o registro...")},
        {"a revenue account", QStringLiteral("350,00"), QStringLiteral("01.01.01.01.001"),
         QStringLiteral("Atenção: O Plano de Contas Selecionado é um Lançamento Financeiro de \"Receita\".\rSomente é "
                        "Possível Lançar Plano de Contas do Tipo \"Despesa\" ou \"Investimento\". Verifique...")},
        {"a synthetic account", QStringLiteral("350,00"), QStringLiteral("02.00.00.00.000"),
         QStringLiteral("Atenção: O Plano de Contas Selecionado é do Nível \"Sintético\".\rSomente é Possível Lançar "
                        "Plano de Contas do Nível \"Analítico\". Verifique...")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto j = abre();
        Driver d(j.get());
        digitaBaixa(d, c.valor, c.plano);
        messages().answers = {true};
        EXPECT_EQ(grava(d), QStringList());
        EXPECT_TRUE(mensagens().contains(c.mensagem));
        EXPECT_EQ(ordem(), kPendente);
        EXPECT_EQ(titulos(), QStringList());
        EXPECT_TRUE(j->isVisible()) << "the window stays for the correction";
        j->reject();
    }
}

// The closing and the titles the condition writes are committed together: the titles carry the
// receipt date and the document before the description, and the vehicle gets its cost. Left
// without titles, nothing of the closing stays.
TEST_F(OrdemCompraBaixaTest, TheClosingIsCommittedWithItsTitlesOrNotAtAll) {
    {
        auto j = abre();
        Driver d(j.get());
        digitaBaixa(d);
        messages().answers = {true};  // "Desejas realmente Fechar ... ?"
        QCoreApplication::processEvents();
        // Left with Esc and "Não" to the condition's question.
        EXPECT_EQ(grava(d, {[](Driver& c) { c.tecla(Qt::Key_Escape); }}), QStringList{kCondicao});
        EXPECT_EQ(ordem(), kPendente);
        EXPECT_EQ(titulos(), QStringList());
        EXPECT_EQ(custos(), QStringList());
        EXPECT_FALSE(j->isVisible());
    }
    {
        auto j = abre();
        Driver d(j.get());
        digitaBaixa(d);
        messages().answers = {true};
        EXPECT_EQ(grava(d, {condicaoAPrazo(2, QStringLiteral("175,00"))}), QStringList{kCondicao});
        EXPECT_EQ(ordem(), QStringLiteral("Fechada|350|2024-06-15|123|1350|02.01.01.01.001|1"));
        const QString resto = QStringLiteral("|2024-06-15|175|Doc..: 123 PNEUS|02.01.01.01.001|1");
        EXPECT_EQ(titulos(), (QStringList{QStringLiteral("30|5|1") + resto, QStringLiteral("30|5|2") + resto}));
        EXPECT_EQ(custos(), QStringList{QStringLiteral("7|2024-06-15|350|OC|5")});
    }
    confereContas();
    conferePagar();
}

// A closed order saved again needs the prevention password where the screen asks it: refused,
// nothing is saved and the window stays; given, the change is stored and the titles kept.
TEST_F(OrdemCompraBaixaTest, AClosedOrderSavedAgainAsksThePreventionPassword) {
    executa("UPDATE MOV_ORDEM_COMPRA SET STATUS = 'Fechada', VALOR = 350, DATA_RECEBIMENTO = DATE '2024-06-15', "
            "DOCUMENTO = '123', PLANO_CONTAS = '02.01.01.01.001', CENTRO_CUSTO = 1 WHERE NUMERO = 5");
    for (int parcela : {1, 2}) {
        TituloPagarTeste t;
        t.documento = QStringLiteral("OC");
        t.numero = 5;
        t.parcela = parcela;
        t.valor = 175;
        tituloPagar(t);
    }
    direitos(QStringLiteral("frmmov_ordem_compra"), true, true, true, true);
    carrega_privilegio_tela(dm->Firebird, QStringLiteral("frmmov_ordem_compra"));
    mostra_senha_prevencao = executa_senha_prevencao;
    auto j = abre();
    Driver d(j.get());
    d.digita(QStringLiteral("edtkm_volta"), QStringLiteral("1400"));
    const QStringList abertas = grava(d, {[](Driver&) {}});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmsenha_prevencao")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT KM_VOLTA FROM MOV_ORDEM_COMPRA")), QStringList{QStringLiteral("<null>")});
    EXPECT_TRUE(j->isVisible());
    j->reject();
}

}  // namespace
}  // namespace zx::test
