// The store-credit instalment condition refusing free instalments it cannot lay out: no first
// due date, no count, or a first due date before the coupon's issue. Each is said in its turn,
// no instalment is made and the dialog answers nothing.
#include "app/sessao.h"
#include "common/janelas_compartilhadas.h"
#include "common/uglobal.h"
#include "pos/telas_situacao_financeira.h"
#include "pos/umov_cupom_fiscal_condicao_pagamento_crediario.h"
#include "sales/frente_caixa_teste.h"
#include "support/scripted_messages.h"

#include <QTableWidget>

namespace zx::test {
namespace {

class CondicaoCrediarioRecusasTest : public FrenteCaixaVendaTest {
protected:
    void SetUp() override {
        FrenteCaixaVendaTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns from that function only. Without
        // this check the statements below would run on a setup that was never completed.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_telas_situacao_financeira();
        const std::string cliente =
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (10, 'CLIENTE DEZ', '2')";
        // The same customer goes in through both helpers, executa and executaCaixa, so that the
        // two databases agree on number 10.
        executa(cliente);
        executaCaixa(cliente);
        usa_impressora_fiscal = QStringLiteral("Sim");
        executa("UPDATE CAD_EMPRESA SET CONSULTA_HISTORICO_CLIENTE = '1' WHERE CADASTRO = 1");
        // Loaded again after the UPDATE, so that the session can see the changed company setting.
        carrega_dados_sessao();
        cliente_selecionado = 10;
    }
    // GoogleTest calls this even when SetUp returned early, so the globals are simply reset,
    // whether or not they had been set.
    void TearDown() override {
        cliente_selecionado = 0;
        usa_impressora_fiscal.clear();
        FrenteCaixaVendaTest::TearDown();
    }
};

TEST_F(CondicaoCrediarioRecusasTest, FreeInstalmentsNeedAFirstDueDateACountAndNoDateBeforeTheIssue) {
    struct Caso {
        const char* nome;
        const char* primeiro;
        const char* parcelas;
        const char* mensagem;
    };
    // The rows follow the order of the checks: with both fields empty only the date is reported.
    // The last row sits just outside the limit, 30/01 against an issue on 31/01.
    const Caso casos[] = {
        {"no first due date", "", "3",
         "Atenção: Data do Vencimento da 1º Parcela não Informado ou Inválido. Verifique..."},
        {"no first due date and no count: the date is said first", "", "",
         "Atenção: Data do Vencimento da 1º Parcela não Informado ou Inválido. Verifique..."},
        {"no count", "28/02/2026", "0",
         "Atenção Exclusão: Quantidade de Parcelas não informado. Preencha o campo para poder salvar o registro..."},
        {"a first due date the day before the issue", "30/01/2026", "3",
         "Atenção: Data do Vencimento não pode ser menor que a Data de Emissão. Verifique..."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TrocaPagamento t;
        t.valor_total_documento = 100;
        t.data_emissao_documento = QStringLiteral("31/01/2026");
        TrocaPagamento r;
        QStringList ditas;
        // Starts at -1 so that a dialog step that never ran cannot pass for an empty grid.
        int linhas_grade = -1;
        comJanelas(
            [&] { r = mostra_dialogo_pagamento<Tfrmmov_cupom_fiscal_condicao_pagamento_crediario>(t); },
            {[&](Driver& d) {
                d.digita(QStringLiteral("edtvencimento"), QString::fromLatin1(c.primeiro));
                d.digita(QStringLiteral("edtparcelas"), QString::fromLatin1(c.parcelas));
                // Discards whatever was said while the fields were being filled in, so that the
                // list read after the click holds the answer to "btngerar" alone.
                mensagens();
                d.clica(QStringLiteral("btngerar"));
                ditas = mensagens();
                linhas_grade = d.controle<QTableWidget>(QStringLiteral("grdparcelas"))->rowCount();
                // The dialog is left without saving, so the result must come back unconfirmed.
                d.clica(QStringLiteral("btnsair"));
            }});
        // Comparing the whole list also proves that a refusal stops at its first message.
        EXPECT_EQ(ditas, QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(linhas_grade, 0);
        EXPECT_FALSE(r.confirmado);
    }
}

}  // namespace
}  // namespace zx::test
