// The store-credit instalment condition through its window, on a till database beside the
// server: free instalments and their cents, monthly interest, a registered condition without
// broken cents, due dates at the end of shorter months, codes the till keeps for itself, and a
// customer the financial situation refuses.
#include "app/sessao.h"
#include "app/usenha_prevencao.h"
#include "common/janelas_compartilhadas.h"
#include "common/uglobal.h"
#include "pos/telas_situacao_financeira.h"
#include "pos/umov_cupom_fiscal_condicao_pagamento_crediario.h"
#include "sales/frente_caixa_teste.h"
#include "support/scripted_messages.h"

#include <QLineEdit>
#include <QTableWidget>

namespace zx::test {
namespace condicao_crediario {

// The messages shown, less the notice of the missing background pictures.
QStringList kCredMensagens() {
    QStringList m = mensagens();
    m.removeIf([](const QString& t) { return t.contains(QStringLiteral("imagens de fundo")); });
    return m;
}

class CondicaoCrediarioTest : public FrenteCaixaVendaTest {
protected:
    void SetUp() override {
        FrenteCaixaVendaTest::SetUp();
        registra_telas_situacao_financeira();
        for (const auto& sql :
             {std::string(
                  "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (10, 'CLIENTE "
                  "DEZ', '2')"),
              std::string("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (11, 'SO "
                          "FORNECEDOR', '1')")}) {
            executa(sql);
            executaCaixa(sql);
        }
        empresa("CONSULTA_HISTORICO_CLIENTE = '1', NAO_GERAR_TITULO_QUEBRADO = '1'");
        cliente_selecionado = 10;
    }
    void TearDown() override {
        cliente_selecionado = 0;
        texto_retorno.clear();
        usa_impressora_fiscal.clear();
        FrenteCaixaVendaTest::TearDown();
    }
    void empresa(const std::string& set) {
        executa("UPDATE CAD_EMPRESA SET " + set + " WHERE CADASTRO = 1");
        carrega_dados_sessao();
    }
    // Opens the dialog on `valor` issued 2026-01-31, runs `passos` on it, reads the grid's due
    // dates and values, and presses "Gravar" when `grava`.
    TrocaPagamento abre(double valor, const std::function<void(Driver&)>& passos,
                        QStringList* vencimentos, QStringList* valores, bool grava = true) {
        TrocaPagamento t;
        t.valor_total_documento = valor;
        t.data_emissao_documento = QStringLiteral("31/01/2026");
        TrocaPagamento r;
        comJanelas(
            [&] {
                r = mostra_dialogo_pagamento<Tfrmmov_cupom_fiscal_condicao_pagamento_crediario>(t);
            },
            {[&](Driver& d) {
                passos(d);
                auto* g = d.controle<QTableWidget>(QStringLiteral("grdparcelas"));
                for (int i = 0; i < g->rowCount(); ++i) {
                    if (vencimentos) {
                        *vencimentos << g->item(i, 2)->text();
                    }
                    if (valores) {
                        *valores << g->item(i, 4)->text();
                    }
                }
                if (grava) {
                    d.clica(QStringLiteral("btngravar"));
                }
            }});
        return r;
    }
};

TEST_F(CondicaoCrediarioTest, ParcelasLivres) {
    struct Caso {
        double valor;
        const char* primeiro;
        const char* parcelas;
        const char* juros;
        QStringList valores;
        QStringList vencimentos;
        double total;
        double acrescimo;
    };
    const Caso casos[] = {
        {100,
         "28/02/2026",
         "3",
         "",
         {"33,33", "33,33", "33,34"},
         {"28/02/2026", "28/03/2026", "28/04/2026"},
         100,
         0},
        {100, "28/02/2026", "2", "5", {"52,50", "52,50"}, {"28/02/2026", "28/03/2026"}, 105, 5},
        {90,
         "31/01/2026",
         "3",
         "",
         {"30,00", "30,00", "30,00"},
         {"31/01/2026", "28/02/2026", "31/03/2026"},
         90,
         0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.parcelas);
        QStringList venc, val;
        const TrocaPagamento r = abre(
            c.valor,
            [&](Driver& d) {
                d.digita(QStringLiteral("edtvencimento"), QString::fromLatin1(c.primeiro));
                d.digita(QStringLiteral("edtparcelas"), QString::fromLatin1(c.parcelas));
                d.digita(QStringLiteral("edtjuros"), QString::fromLatin1(c.juros));
                d.clica(QStringLiteral("btngerar"));
            },
            &venc, &val);
        EXPECT_EQ(val, c.valores);
        EXPECT_EQ(venc, c.vencimentos);
        EXPECT_TRUE(r.confirmado);
        EXPECT_DOUBLE_EQ(r.valor_total_documento, c.total);
        EXPECT_DOUBLE_EQ(r.valor_acrescimo_crediario, c.acrescimo);
        EXPECT_EQ(r.quantidade_parcelas_crediario, c.valores.size());
        EXPECT_EQ(r.cds_parcelas_crediario->recordCount(), c.valores.size());
    }
}

TEST_F(CondicaoCrediarioTest, CondicaoCadastradaSemCentavos) {
    empresa("NAO_GERAR_TITULO_QUEBRADO = '2'");
    // The conditions come from the server on a till that uses synced data.
    executaCaixa("UPDATE CAD_EMPRESA SET USA_DADOS_SINCRONIZADOS_ECF = '2'");
    usa_impressora_fiscal = QStringLiteral("Sim");
    carrega_dados_sessao_frente_caixa();
    executa(
        "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 20, 'TRES "
        "VEZES')");
    executa(
        "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 5, 'A "
        "VISTA')");
    int seq = 0;
    for (const auto& [prazo, pct] : {std::pair{30, 30}, std::pair{60, 30}, std::pair{90, 40}}) {
        executa(
            "INSERT INTO CAD_IT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO_PAGAMENTO, SEQ, PRAZO, "
            "PERCENTUAL) "
            "VALUES (1, 20, " +
            std::to_string(++seq) + ", " + std::to_string(prazo) + ", " + std::to_string(pct) +
            ")");
    }
    QStringList val;
    const TrocaPagamento r = abre(
        99.99,
        [&](Driver& d) {
            d.digita(QStringLiteral("edtcondicao"), QStringLiteral("20"));
            d.foca(QStringLiteral("btngerar"));
            EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_condicao")),
                      QStringLiteral("TRES VEZES"));
            EXPECT_FALSE(d.habilitado(QStringLiteral("edtparcelas")));
            d.clica(QStringLiteral("btngerar"));
        },
        nullptr, &val);
    EXPECT_EQ(val, (QStringList{"29,00", "29,00", "41,99"}));
    EXPECT_DOUBLE_EQ(r.valor_total_documento, 99.99);

    // A code below 20 is refused when typed.
    abre(
        10,
        [&](Driver& d) {
            d.digita(QStringLiteral("edtcondicao"), QStringLiteral("5"));
            d.foca(QStringLiteral("edtvencimento"));
            EXPECT_EQ(d.texto(QStringLiteral("edtcondicao")), QString());
            EXPECT_TRUE(d.habilitado(QStringLiteral("edtparcelas")));
        },
        nullptr, nullptr, false);
    const QStringList m = kCredMensagens();
    ASSERT_EQ(m.size(), 1) << m.join(QStringLiteral(" // ")).toStdString();
    EXPECT_TRUE(m[0].contains(
        QStringLiteral("A Condição de Pagamento A VISTA não poderá ser usado no Crediário")))
        << m[0].toStdString();
}

TEST_F(CondicaoCrediarioTest, ClienteRecusado) {
    // Not a customer: the dialog says so and closes.
    cliente_selecionado = 11;
    TrocaPagamento t;
    t.valor_total_documento = 10;
    const TrocaPagamento r =
        mostra_dialogo_pagamento<Tfrmmov_cupom_fiscal_condicao_pagamento_crediario>(t);
    EXPECT_FALSE(r.confirmado);
    EXPECT_EQ(
        kCredMensagens(),
        QStringList{QStringLiteral("Atenção: Cliente no Crediário não Informado. Verifique...")});

    // Blocked for store credit, with the restriction password: "Não" gives no instalments.
    cliente_selecionado = 10;
    executa("UPDATE CAD_PESSOA SET CLI_BLOQUEAR_VENDA_CREDIARIO = '2' WHERE CADASTRO = 10");
    empresa(
        "CONSULTA_HISTORICO_CLIENTE = '2', USA_SENHA_RESTRICAO_FINANCEIRA = '2', "
        "NAO_USA_SENHA_RESTRICAO_CUPOM = '1'");
    messages().answers = {false};
    const TrocaPagamento b = abre(
        100,
        [&](Driver& d) {
            d.digita(QStringLiteral("edtvencimento"), QStringLiteral("28/02/2026"));
            d.digita(QStringLiteral("edtparcelas"), QStringLiteral("1"));
            d.clica(QStringLiteral("btngerar"));
        },
        nullptr, nullptr);
    EXPECT_FALSE(b.confirmado);
    const QStringList m = kCredMensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains(QStringLiteral("          - Bloqueado na Venda Crediário")))
        << m[0].toStdString();
    EXPECT_FALSE(analisa_limite_crediario);

    // Over the store-credit limit: 900.00 owed of 1000.00, 150.00 more is refused, 100.00 taken.
    executa(
        "UPDATE CAD_PESSOA SET CLI_BLOQUEAR_VENDA_CREDIARIO = '1', CLI_LIMITE_DEBITO_CREDIARIO = "
        "1000 "
        "WHERE CADASTRO = 10");
    executa(
        "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
        "PARCELA, EMISSAO, "
        "VENCIMENTO, VALOR, SALDO, NUMERO_DOCUMENTO) VALUES (1, 'NF', 'NF', 10, 1, '1', 1, "
        "CURRENT_DATE, "
        "CURRENT_DATE + 60, 900, 900, 1)");
    empresa("TIPO_CONS_HISTORICO_CLIENTE = 'Consulta Somente o Limite de Débito do Cliente'");
    for (const auto& [valor, aceito] : {std::pair{150.0, false}, std::pair{100.0, true}}) {
        SCOPED_TRACE(valor);
        messages().answers = {false};
        const TrocaPagamento l = abre(
            valor,
            [&](Driver& d) {
                d.digita(QStringLiteral("edtvencimento"), QStringLiteral("28/02/2026"));
                d.digita(QStringLiteral("edtparcelas"), QStringLiteral("1"));
                d.clica(QStringLiteral("btngerar"));
            },
            nullptr, nullptr);
        EXPECT_EQ(l.confirmado, aceito);
        const QStringList ml = kCredMensagens();
        if (aceito) {
            EXPECT_EQ(ml, QStringList{});
        } else {
            ASSERT_EQ(ml.size(), 1);
            EXPECT_TRUE(ml[0].contains(
                QStringLiteral("          - O Cliente Atingiu o Limite de Débito no Crediário")))
                << ml[0].toStdString();
        }
    }
}

}  // namespace condicao_crediario
}  // namespace zx::test
