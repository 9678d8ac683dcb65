// The store-credit instalment condition through its window where interest comes in: a
// registered condition's simple or compound monthly interest raises its instalments and becomes
// the surcharge, and a receipt that already carries a surcharge refuses interest of either kind
// and instalments above the amount.
#include "app/sessao.h"
#include "common/uglobal.h"
#include "pos/telas_situacao_financeira.h"
#include "pos/umov_cupom_fiscal_condicao_pagamento_crediario.h"
#include "sales/frente_caixa_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace zx::test {
namespace condicao_crediario_juros {

// The messages shown, less the notice of the missing background pictures.
QStringList mensagensJuros() {
    QStringList m = mensagens();
    m.removeIf([](const QString& t) { return t.contains(QStringLiteral("imagens de fundo")); });
    return m;
}

const QString kAcrescimoJaDado = QStringLiteral(
    "Atenção: O Sistema Identificou que o Acréscimo no Cupom Fiscal já foi Informado na tela "
    "Anterior.\r\r");

// "Gravar" pressed after a refused "Gerar": nothing was laid out.
const QString kSemParcelas =
    QStringLiteral("Atenção: Parcelas do Contas a Receber não Informado. Verifique...");

class CondicaoCrediarioJurosTest : public FrenteCaixaVendaTest {
protected:
    void SetUp() override {
        FrenteCaixaVendaTest::SetUp();
        registra_telas_situacao_financeira();
        const std::string cliente =
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (10, 'CLIENTE DEZ', '2')";
        executa(cliente);
        executaCaixa(cliente);
        usa_impressora_fiscal = QStringLiteral("Sim");
        executa(
            "UPDATE CAD_EMPRESA SET CONSULTA_HISTORICO_CLIENTE = '1', "
            "NAO_GERAR_TITULO_QUEBRADO = '1' WHERE CADASTRO = 1");
        carrega_dados_sessao();
        // The conditions come from the server on a till that uses synced data.
        executaCaixa("UPDATE CAD_EMPRESA SET USA_DADOS_SINCRONIZADOS_ECF = '2' WHERE CADASTRO = 1");
        carrega_dados_sessao_frente_caixa();
        cliente_selecionado = 10;
    }
    void TearDown() override {
        cliente_selecionado = 0;
        usa_impressora_fiscal.clear();
        FrenteCaixaVendaTest::TearDown();
    }
    // Condition `codigo` of two instalments, 30 and 60 days, half each, with its interest.
    void condicao(int codigo, const char* tipo, double taxa) {
        executa(
            "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, "
            "TIPO_TAXA_JUROS, PERCENTUAL_JUROS) VALUES (1, " +
            std::to_string(codigo) + ", 'DUAS VEZES " + std::to_string(codigo) + "', '" + tipo +
            "', " + std::to_string(taxa) + ")");
        for (int seq = 1; seq <= 2; ++seq) {
            executa(
                "INSERT INTO CAD_IT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO_PAGAMENTO, SEQ, "
                "PRAZO, PERCENTUAL) VALUES (1, " +
                std::to_string(codigo) + ", " + std::to_string(seq) + ", " +
                std::to_string(30 * seq) + ", 50)");
        }
    }
    // The dialog on 100,00 issued 2026-01-31 with the receipt's surcharge `acrescimo` (%), the
    // grid's values read after `passos`, then "Gravar".
    TrocaPagamento abre(double acrescimo, const std::function<void(Driver&)>& passos,
                        QStringList* valores) {
        TrocaPagamento t;
        t.valor_total_documento = 100;
        t.data_emissao_documento = QStringLiteral("31/01/2026");
        t.percentual_acrescimo_cupom = acrescimo;
        TrocaPagamento r;
        comJanelas(
            [&] {
                r = mostra_dialogo_pagamento<Tfrmmov_cupom_fiscal_condicao_pagamento_crediario>(t);
            },
            {[&](Driver& d) {
                passos(d);
                auto* g = d.controle<QTableWidget>(QStringLiteral("grdparcelas"));
                for (int i = 0; i < g->rowCount(); ++i) {
                    *valores << g->item(i, 4)->text();
                }
                d.clica(QStringLiteral("btngravar"));
                if (!d.janela()->isHidden()) {
                    d.tecla(Qt::Key_Escape);
                }
            }});
        return r;
    }
    static std::function<void(Driver&)> comCondicao(int codigo) {
        return [codigo](Driver& d) {
            d.digita(QStringLiteral("edtcondicao"), QString::number(codigo));
            d.foca(QStringLiteral("btngerar"));
            d.clica(QStringLiteral("btngerar"));
        };
    }
};

// 10 % simple on 100,00 makes 110,00; 4 % compound over two months makes twice the 53,0196
// instalment, 106,04; a rate with no kind of interest adds nothing. What the instalments add is
// the surcharge handed back.
TEST_F(CondicaoCrediarioJurosTest, AConditionsInterestRaisesItsInstalmentsAndIsTheSurcharge) {
    const struct {
        int codigo;
        const char* tipo;
        double taxa;
        QStringList valores;
        double total;
        double acrescimo;
    } casos[] = {
        {20, "Juros Simples", 10, {"55,00", "55,00"}, 110, 10},
        {21, "Juros Compostos", 4, {"53,02", "53,02"}, 106.04, 6.04},
        {22, "Nenhuma", 10, {"50,00", "50,00"}, 100, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        condicao(c.codigo, c.tipo, c.taxa);
        QStringList valores;
        const TrocaPagamento r = abre(0, comCondicao(c.codigo), &valores);
        EXPECT_EQ(mensagensJuros(), QStringList());
        EXPECT_EQ(valores, c.valores);
        EXPECT_TRUE(r.confirmado);
        EXPECT_DOUBLE_EQ(r.valor_total_documento, c.total);
        EXPECT_DOUBLE_EQ(r.valor_acrescimo_crediario, c.acrescimo);
        EXPECT_EQ(r.quantidade_parcelas_crediario, 2);
    }
}

// With 5 % already on the receipt: free instalments with interest and a condition with interest
// are refused before any instalment is laid out; a condition without interest passes; free
// instalments raised in the grid above the amount are refused at "Gravar".
TEST_F(CondicaoCrediarioJurosTest, AReceiptSurchargeRefusesInterestAndInstalmentsAboveTheAmount) {
    condicao(20, "Juros Simples", 10);
    condicao(21, "Juros Simples", 0);
    const auto livres = [](const char* juros, const char* primeiro_valor) {
        return [juros, primeiro_valor](Driver& d) {
            d.digita(QStringLiteral("edtvencimento"), QStringLiteral("28/02/2026"));
            d.digita(QStringLiteral("edtparcelas"), QStringLiteral("2"));
            d.digita(QStringLiteral("edtjuros"), QString::fromLatin1(juros));
            d.clica(QStringLiteral("btngerar"));
            if (primeiro_valor) {
                d.foca(QStringLiteral("grdparcelas"));
                d.tecla(Qt::Key_Return);  // "Vencto" to "Dias"
                d.tecla(Qt::Key_Return);  // to "Valor"
                for (const QChar ch : QString::fromLatin1(primeiro_valor)) {
                    QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
                }
                d.tecla(Qt::Key_Return);
            }
        };
    };
    const struct {
        const char* nome;
        std::function<void(Driver&)> passos;
        QStringList valores;
        QStringList recusa;  // empty: saved
    } casos[] = {
        {"free with interest",
         livres("5", nullptr),
         {},
         {kAcrescimoJaDado +
              QStringLiteral("Impossível Informar a Taxa de Juros Mensal. Verifique..."),
          kSemParcelas}},
        {"a condition with interest",
         comCondicao(20),
         {},
         {kAcrescimoJaDado + QStringLiteral("Somente poderá ser usado uma Forma de Pagamento que "
                                            "não Possua Taxa de Juros Mensal. Verifique..."),
          kSemParcelas}},
        {"a condition without interest", comCondicao(21), {"50,00", "50,00"}, {}},
        {"free, raised in the grid",
         livres("", "60"),
         {"60,00", "50,00"},
         {kAcrescimoJaDado + QStringLiteral("O Total de Parcelas no Crediário NÃO pode ser Maior "
                                            "que 100,00 Reais. Verifique...")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList valores;
        const TrocaPagamento r = abre(5, c.passos, &valores);
        EXPECT_EQ(valores, c.valores);
        if (c.recusa.isEmpty()) {
            EXPECT_EQ(mensagensJuros(), QStringList());
            EXPECT_TRUE(r.confirmado);
            EXPECT_DOUBLE_EQ(r.valor_total_documento, 100);
            EXPECT_DOUBLE_EQ(r.valor_acrescimo_crediario, 0);
        } else {
            EXPECT_EQ(mensagensJuros(), c.recusa);
            EXPECT_FALSE(r.confirmado);
        }
    }
}

}  // namespace condicao_crediario_juros
}  // namespace zx::test
