// The customer's financial situation through its window on the template database: what closes
// it at once with "ok", the restriction lines of the store-credit limit, a late title's
// interest in the grid, the answer to "Não" and F10 with and without the restriction password.
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/usenha_prevencao.h"
#include "common/janelas_compartilhadas.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "finance/receivables/umov_contas_receber_condicao_pagamento.h"
#include "pos/telas_situacao_financeira.h"
#include "pos/ucons_situacao_financeira_cliente.h"
#include "sales/rotinas_venda.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QTableWidget>

namespace zx::test {
namespace situacao_financeira {

const QDate kSitfHoje{2026, 3, 10};

class SituacaoFinanceiraTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        relogio = [] { return QDateTime(kSitfHoje, QTime(10, 0)); };
        registra_telas_situacao_financeira();
        mostra_senha_prevencao = executa_senha_prevencao;
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (10, 'CLIENTE DEZ', "
            "'2')");
        cliente_selecionado = 10;
        empresa(
            "TIPO_CONS_HISTORICO_CLIENTE = 'Consulta o Limite de Débito e os Títulos em Atrazo', "
            "TAXA_JUROS_MENSAL = 0, DIAS_ATRAZO_TAXA_JUROS_MENSAL = 0, "
            "USA_SENHA_RESTRICAO_FINANCEIRA = '1'");
    }
    void TearDown() override {
        relogio = [] { return QDateTime::currentDateTime(); };
        mostra_senha_prevencao = nullptr;
        cliente_selecionado = 0;
        analisa_limite_crediario = analisa_limite_cheque = false;
        situacao_financeira_na_venda = situacao_financeira_no_cupom = false;
        valor_venda_crediario = valor_venda_cheque = 0;
        texto_retorno.clear();
        JanelaTest::TearDown();
    }
    void empresa(const std::string& set) {
        executa("UPDATE CAD_EMPRESA SET " + set + " WHERE CADASTRO = 1");
        carrega_dados_sessao();
    }
    void cliente(const std::string& set) {
        executa("UPDATE CAD_PESSOA SET " + set + " WHERE CADASTRO = 10");
    }
    // An open title of customer 10 with its balance and due date.
    void titulo(int parcela, double saldo, const QDate& vencimento) {
        executa(
            "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
            "PARCELA, EMISSAO, "
            "VENCIMENTO, VALOR, SALDO, NUMERO_DOCUMENTO) VALUES (1, 'NF', 'NF', 10, 1, '1', " +
            std::to_string(parcela) + ", '2026-01-01', '" +
            vencimento.toString(Qt::ISODate).toStdString() + "', " + std::to_string(saldo) + ", " +
            std::to_string(saldo) + ", 1)");
    }
    // Opens the window by name as the callers do; `roteiros` work it while it stays open.
    QStringList abre(std::vector<std::function<void(Driver&)>> roteiros = {}) {
        texto_retorno.clear();
        return comJanelas(
            [] {
                abre_tela_ou_avisa(QStringLiteral("frmcons_situacao_financeira_cliente"),
                                   QStringLiteral("Consulta da Situação Financeira do Cliente"),
                                   nullptr);
            },
            std::move(roteiros));
    }
};

TEST_F(SituacaoFinanceiraTest, NadaContraOClienteFechaSozinhaComOk) {
    // Run directly so a window that did not close itself would be closed by Esc (rejected).
    Tfrmcons_situacao_financeira_cliente janela;
    int resultado = -1;
    comJanelas([&] { resultado = janela.exec(); });
    EXPECT_EQ(resultado, QDialog::Accepted);
    EXPECT_EQ(texto_retorno, QStringLiteral("ok"));
    EXPECT_EQ(mensagens(), QStringList{});
}

TEST_F(SituacaoFinanceiraTest, LimiteDoCrediarioPeloValorDaVenda) {
    const QString linha =
        QStringLiteral("          - O Cliente Atingiu o Limite de Débito no Crediário");
    cliente("CLI_LIMITE_DEBITO_CREDIARIO = 1000");
    titulo(1, 900, kSitfHoje.addDays(20));
    struct Caso {
        double venda;
        bool restricao;
    };
    for (const Caso c : {Caso{150.0, true}, Caso{100.0, false}, Caso{0.0, false}}) {
        SCOPED_TRACE(c.venda);
        analisa_limite_crediario = true;
        valor_venda_crediario = c.venda;
        messages().answers = {false};
        abre();
        const QStringList m = mensagens();
        EXPECT_EQ(texto_retorno, QStringLiteral("ok"));  // no restriction password
        if (c.restricao) {
            ASSERT_EQ(m.size(), 1);
            EXPECT_TRUE(m[0].contains(linha)) << m[0].toStdString();
            EXPECT_TRUE(m[0].contains(QStringLiteral("O Cliente CLIENTE DEZ encontra-se: ")))
                << m[0].toStdString();
        } else {
            EXPECT_EQ(m, QStringList{});
        }
    }
    // A debt already above the limit raises nothing for a sale of 0.
    titulo(2, 500, kSitfHoje.addDays(30));
    valor_venda_crediario = 0;
    analisa_limite_crediario = true;
    abre();
    EXPECT_EQ(mensagens(), QStringList{});
}

TEST_F(SituacaoFinanceiraTest, TituloAtrasadoMostraJurosESenhaDaRestricao) {
    empresa(
        "TAXA_JUROS_MENSAL = 3, DIAS_ATRAZO_TAXA_JUROS_MENSAL = 5, USA_SENHA_RESTRICAO_FINANCEIRA "
        "= '2'");
    titulo(1, 100, kSitfHoje.addDays(-10));
    situacao_financeira_na_venda = true;
    // "Não" from a sale with the restriction password: no "ok".
    messages().answers = {false};
    abre();
    QStringList m = mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains(QStringLiteral("          - Possuí R$ 101,00 reais em Atraso")))
        << m[0].toStdString();
    EXPECT_NE(texto_retorno, QStringLiteral("ok"));

    // "Sim": the grid shows 10 days and 1.00 of interest; F10 asks the password, refused keeps
    // the window open, Esc then leaves without "ok".
    messages().answers = {true};
    QStringList senha;
    QString dias, juros, saldo;
    abre({[&](Driver& d) {
        auto* g = d.controle<QTableWidget>(QStringLiteral("grdcontas_receber"));
        ASSERT_EQ(g->rowCount(), 1);
        dias = g->item(0, 10)->text();
        juros = g->item(0, 11)->text();
        saldo = g->item(0, 12)->text();
        senha = comJanelas([&] { d.tecla(Qt::Key_F10); });
        EXPECT_TRUE(d.janela()->isVisible());
        d.tecla(Qt::Key_Escape);
    }});
    EXPECT_EQ(dias, QStringLiteral("10"));
    EXPECT_EQ(juros, QStringLiteral("1,00"));
    EXPECT_EQ(saldo, QStringLiteral("101,00"));
    EXPECT_EQ(senha, QStringList{QStringLiteral("frmsenha_prevencao")});
    EXPECT_NE(texto_retorno, QStringLiteral("ok"));

    // Outside a sale F10 answers "ok" without the password.
    situacao_financeira_na_venda = false;
    messages().answers = {true};
    QStringList sem_senha;
    abre({[&](Driver& d) { sem_senha = comJanelas([&] { d.tecla(Qt::Key_F10); }); }});
    EXPECT_EQ(sem_senha, QStringList{});
    EXPECT_EQ(texto_retorno, QStringLiteral("ok"));
}

}  // namespace situacao_financeira
}  // namespace zx::test
