// Finishing a coupon on the payment screen, with the printer simulator's journal and the till
// database read back: the silent mode of an invoice paying its whole total in cash, F12 pressed
// on the shown screen with its checks, its printer failures and a final save the database
// refuses.
#include "app/pos/estado_cupom.h"
#include "app/regras_nfe.h"
#include "app/sessao.h"
#include "common/origem_dados.h"
#include "pos/impressora_fiscal_teste.h"
#include "pos/telas_forma_pagamento.h"
#include "pos/umov_cupom_fiscal_forma_pagamento.h"
#include "pos/umov_gera_cupom_fiscal.h"
#include "support/scripted_messages.h"

#include <QDir>
#include <QImage>
#include <QJsonDocument>

#include <memory>

namespace zx::test {
namespace finalizacao_cupom_teste {

struct FinItem {
    const char* descricao;
    const char* tipo;
    double valor;
    double quantidade;
};

class FinalizacaoCupomTest : public ImpressoraFiscalTest {
protected:
    void SetUp() override {
        ImpressoraFiscalTest::SetUp();
        ASSERT_TRUE(conecta(QStringLiteral("BEMATECH"), QStringLiteral("MP-4200 TH FI")));
        simulador().configura(
            QJsonObject{{QStringLiteral("aliquotas"),
                         QJsonArray{QStringLiteral("T1800"), QStringLiteral("S0500")}}});
        ecf::registra_frente_caixa();
        ecf::le_tabela_aliquotas_impressora_fiscal();
        registra_telas_forma_pagamento();
        for (const char* s : {
                 "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, TRIBUTO_ICMS) VALUES (1, 1, '000')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_VENDEDOR, VEN_EMPRESA, "
                 "VEN_COMISSAO) VALUES (23, 'VICTOR VENDEDOR', '2', 1, 2)",
                 "UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) "
                 "VALUES (1, 'VENDA A CONSUMIDOR', '2') MATCHING (CADASTRO)",
                 "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) "
                 "VALUES (1, 1, 'DINHEIRO', '1')",
             }) {
            executaCaixa(s);
        }
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, TRIBUTO_ICMS) VALUES (1, 1, '000')");
        vendedor_cupom = 23;
        tipo_documento = QStringLiteral("NF");
        serie_documento = QStringLiteral("1");
        numero_documento = 10;
        cliente_selecionado = 0;
        ecf::mostra_forma_pagamento = false;
        limpaDiario();
    }
    void TearDown() override {
        gerador_.reset();
        vendedor_cupom = numero_documento = cliente_selecionado = ano_atual = 0;
        numero_cupom_impressora = numero_cupom_frente_caixa = 0;
        tipo_documento.clear();
        serie_documento.clear();
        documento_referencia.clear();
        tipo_documento_cupom.clear();
        totais_acumulados_cupom.fill(0);
        ecf::mostra_forma_pagamento = false;
        origem_dados = QStringLiteral("Servidor");
        messages().answers.clear();
        ImpressoraFiscalTest::TearDown();
    }
    // The generator sells the items and totals the coupon with its discount and surcharge.
    Tfrmmov_gera_cupom_fiscal& vende(const std::vector<FinItem>& itens, double desconto = 0,
                                     double acrescimo = 0) {
        gerador_ = std::make_unique<Tfrmmov_gera_cupom_fiscal>();
        for (const FinItem& i : itens) {
            gerador_->adiciona_item_cupom(
                1, QStringLiteral("789"), QString::fromUtf8(i.descricao), QStringLiteral("REF"),
                QStringLiteral("UN"), QStringLiteral("000"), QStringLiteral("1"),
                QString::fromUtf8(i.tipo), QStringLiteral("A"), QStringLiteral("T"), i.valor,
                i.quantidade, 0, i.tipo == std::string("Produto") ? 18 : 5, 1, 1);
            gerador_->vende_item_cupom();
        }
        gerador_->totaliza_cupom(desconto, acrescimo);
        return *gerador_;
    }
    // The functions of the coupon's end as they reached the printer.
    QStringList fechamento() const {
        QStringList r;
        for (const QString& f : funcoes()) {
            if (f.contains(QLatin1String("FechamentoCupom")) ||
                f.contains(QLatin1String("FormaPagamento")) ||
                f.contains(QLatin1String("CancelaCupom")) || f.contains(QLatin1String("Gaveta"))) {
                r << f;
            }
        }
        return r;
    }

    std::unique_ptr<Tfrmmov_gera_cupom_fiscal> gerador_;
};

TEST_F(FinalizacaoCupomTest, SilentModePaysTheWholeTotalInCashAndSavesTheCouponWithoutRecords) {
    Tfrmmov_gera_cupom_fiscal& g =
        vende({{"CANETA", "Produto", 15, 2}, {"LAPIS", "Produto", 10.5, 1}}, 3.5, 1);
    EXPECT_EQ(caixas(), QStringList{});
    EXPECT_TRUE(g.cupom_faturado());
    const QStringList fim = fechamento();
    ASSERT_GE(fim.size(), 3) << fim.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(fim[0].contains(QLatin1String("IniciaFechamentoCupom")));
    EXPECT_TRUE(fim[1].contains(QLatin1String("EfetuaFormaPagamento")));
    EXPECT_TRUE(fim[2].contains(QLatin1String("TerminaFechamentoCupom")));
    for (const QString& f : fim) {
        EXPECT_FALSE(f.contains(QLatin1String("CancelaCupom")));
    }
    const QJsonArray pagamento = argumentos(fim[1]);
    // The printer's own name of the form, and the amount handed over.
    EXPECT_EQ(QJsonDocument(pagamento).toJson(QJsonDocument::Compact),
              QByteArray(R"(["Dinheiro","3800","1",""])"));
    EXPECT_EQ(linhasCaixa("SELECT STATUS, CUPOM_FISCAL_TOTALIZADO, CLIENTE, NOME_CLIENTE, "
                          "CAST(TOTAL_CUPOM_FISCAL AS NUMERIC(15,2)) FROM MOV_CUPOM_FISCAL"),
              QStringList{QStringLiteral("Faturado|2|1|VENDA A CONSUMIDOR|38.00")});
    // The surcharge and discount spread over the items, the rest on the first.
    EXPECT_EQ(
        linhasCaixa("SELECT CAST(SUM(VALOR_JUROS_RATEADO) AS NUMERIC(15,3)), "
                    "CAST(SUM(VALOR_DESCONTO_RATEADO) AS NUMERIC(15,3)) FROM MOV_IT_CUPOM_FISCAL"),
        QStringList{QStringLiteral("1.000|3.500")});
    for (const char* tabela :
         {"MOV_CUPOM_FISCAL_CONDICAO_PAGTO", "MOV_CONTAS_RECEBER", "MOV_CHEQUE_RECEBIDO"}) {
        EXPECT_EQ(linhasCaixa(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))),
                  QStringList{QStringLiteral("0")})
            << tabela;
    }
    EXPECT_DOUBLE_EQ(valor_total_cupom_finalizado, 38.0);
}

}  // namespace finalizacao_cupom_teste
}  // namespace zx::test
