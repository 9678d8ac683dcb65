// The end of a coupon's finishing on the till database: the discount spread over 100 items, the
// titles, settlements, cheques and payment rows of a payment in cash, cheque, three card
// instalments and store credit, and the save of it all with the coupon in one transaction.
// Part of the closing of a 100-item coupon (target for the whole closing: 1 s).
// Prints median, min and max over 7 runs.
#include "app/pos/udm_frente_caixa.h"
#include "app/sessao.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "medidas.h"
#include "platform/db/statement.h"
#include "pos/dialogos/troca_pagamento.h"
#include "pos/financeiro_cupom.h"
#include "sales/frente_caixa_teste.h"
#include "sales/rotinas_venda.h"

#include <QElapsedTimer>

#include <cstdio>
#include <string>

namespace zx::test {
namespace {

using FinanceiroCupomBench = FrenteCaixaVendaTest;

// Times the last steps of finishing seven coupons, each prepared afresh outside the clock. A pass
// inserts an open coupon with its items, opens its head in the shared data module, describes the
// payment in a TrocaPagamento, and then runs the spread, the building of the entry, the generation
// of the records and the save. The spread and the save take no arguments, so the data module must
// already be on the right coupon when they are called. The count of titles at the end confirms
// that every pass produced its full set.
TEST_F(FinanceiroCupomBench, SpreadRecordsAndSaveOfA100ItemCoupon) {
    usa_impressora_fiscal = QStringLiteral("Sim");
    ano_atual = 2026;
    for (const char* sql : {
             "INSERT INTO CAD_FRENTE_CAIXA (EMPRESA, CADASTRO, CONTA) VALUES (1, 7, 5)",
             "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (22, 'ANA CLIENTE', "
             "'2')",
             "UPDATE CAD_EMPRESA SET PLANO_CONTAS_CF_VENDA_A_VISTA = '1.1.01', "
             "PLANO_CONTAS_CF_VENDA_A_PRAZO = '1.1.02', CENTRO_CUSTO_CUPOM_FISCAL = 3, "
             "INSTRUCAO_COBRANCA_ECF = 4, SITUACAO_TITULO = 1, FORMA_PAGAMENTO_DINHEIRO = 1, "
             "FORMA_PAGAMENTO_CHEQUE_CLIENTE = 2, FORMA_PAGAMENTO_CARTAO_CREDITO = 6 WHERE "
             "CADASTRO = 1",
         }) {
        // The UPDATE among these relies on company 1 already being there: with no matching row it
        // would change nothing and raise no error.
        executaCaixa(sql);
    }
    // Called after the setup rows are written, so that what it loads already includes them.
    carrega_dados_sessao_frente_caixa();
    Tdm_frente_caixa& f = *dm_frente_caixa;
    std::vector<double> tempos;
    for (int numero = 1; numero <= 7; ++numero) {
        const std::string n = std::to_string(numero);
        // 100 items of 10.00 less a discount of 7.77.
        executaCaixa(
            "EXECUTE BLOCK AS DECLARE S INTEGER = 1; BEGIN WHILE (S <= 100) DO BEGIN "
            "INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, PRODUTO, "
            "QUANTIDADE, "
            "VALOR, TOTAL, STATUS) VALUES (1, '007', 2026, " +
            n + ", :S, 5, 1, 10, 10, 'Faturado'); S = S + 1; END END");
        // The head agrees with the items: 100 x 10 = 1000, less 7.77, gives 992.23. It starts as
        // 'Aberto' and is turned to 'Faturado' only inside the timed part.
        executaCaixa(
            "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, EMISSAO, CLIENTE, "
            "VENDEDOR, "
            "NUMERO_CUPOM_FISCAL, TOTAL_PRODUTO, TOTAL_SERVICO, TOTAL_CUPOM_FISCAL, VALOR_JUROS, "
            "VALOR_DESCONTO, STATUS, CUPOM_FISCAL_TOTALIZADO, TIPO_DOCUMENTO) VALUES (1, '007', "
            "2026, " +
            n + ", '2026-03-09', 22, 22, " + n +
            ", 1000, 0, 992.23, 0, 7.77, 'Aberto', '2', 'RV')");
        f.MOV_CUPOM_FISCAL.param("EMPRESA") = 1;
        f.MOV_CUPOM_FISCAL.param("CAIXA") = QStringLiteral("007");
        f.MOV_CUPOM_FISCAL.param("ANO") = 2026;
        f.MOV_CUPOM_FISCAL.param("NUMERO") = numero;
        // Closing first drops the previous pass's coupon, and opening then uses the parameters
        // just set. The item dataset is closed as well, so that items of the previous number do
        // not stay in it.
        f.cdscupom_fiscal.close();
        f.cdscupom_fiscal.open();
        f.cdsit_cupom_fiscal.close();

        // A new object for each pass, so cheques and instalments do not pile up from one coupon to
        // the next.
        TrocaPagamento troca;
        troca.tipo_cartao_pagamento = 4;
        troca.quantidade_parcelas_cartao = 3;
        troca.cartao_selecionado = 6;
        db::ClientDataSet& q = *troca.cds_cheques_pagamento;
        q.append();
        q.fieldByName("BANCO").setValue(1);
        q.fieldByName("NUMERO_CONTA").setAsString(QStringLiteral("998877"));
        q.fieldByName("NUMERO_CHEQUE").setAsString(QStringLiteral("123"));
        q.fieldByName("VENCIMENTO").setValue(QDate(2026, 4, 8));
        q.fieldByName("VALOR").setValue(200.0);
        q.fieldByName("NOME_CLIENTE").setAsString(QStringLiteral("ANA CLIENTE"));
        q.fieldByName("CIDADE").setValue(1);
        q.post();
        db::ClientDataSet& p = *troca.cds_parcelas_crediario;
        // The instalments fall 30 and 60 days after 9 March, on 8 April and 8 May. They are 186.11
        // and 186.12 because 372.23 does not halve into whole cents; their sum must equal
        // valor_crediario below.
        for (int i = 1; i <= 2; ++i) {
            p.append();
            p.fieldByName("VENCIMENTO").setValue(QDate(2026, 3, 9).addDays(30 * i));
            p.fieldByName("VALOR").setValue(i == 1 ? 186.11 : 186.12);
            p.fieldByName("CONDICAO_PAGAMENTO").setValue(12);
            p.post();
        }

        QElapsedTimer t;
        // Started only now, so inserting the rows and filling in the payment are not part of the
        // figure.
        t.start();
        rateia_desconto_acrescimo_cupom();
        EntradaFinanceiroCupom e = monta_entrada_financeiro_cupom(f.cdscupom_fiscal, troca);
        // The four means of payment must add up to the coupon: 120 + 200 + 300 + 372.23 = 992.23.
        // For cash, cheque and card the amount received equals the amount due.
        e.valor_dinheiro = e.recebido_dinheiro = 120;
        e.valor_cheque = e.recebido_cheque = 200;
        e.valor_cartao = e.recebido_cartao = 300;
        e.valor_crediario = 372.23;
        gera_financeiro_cupom(e);
        // The status changes in the dataset before grava_cupom_fiscal, so that one save carries
        // the finished head along with the records just generated.
        f.cdscupom_fiscal.edit();
        f.cdscupom_fiscal.fieldByName("STATUS").setAsString(QStringLiteral("Faturado"));
        f.cdscupom_fiscal.post();
        grava_cupom_fiscal();
        tempos.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        // Read after the clock; a failed save ends the test here instead of adding more samples.
        ASSERT_FALSE(erro_gravacao);
    }
    // Each coupon gives seven titles: one for cash, one for the cheque, three for the card
    // instalments and two for store credit. Seven coupons make 49.
    ASSERT_EQ(linhasCaixa(QStringLiteral("SELECT COUNT(*) FROM MOV_CONTAS_RECEBER")),
              QStringList{QStringLiteral("49")});
    std::printf("spread, payment records and save of a 100-item coupon (ms): %s\n",
                bench::Texto(tempos).c_str());
    std::printf("again: build/bin/financeiro_cupom_bench\n");
}

}  // namespace
}  // namespace zx::test
