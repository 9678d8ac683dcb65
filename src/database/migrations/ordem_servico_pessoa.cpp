// Eighth batch of the 2017-07 baseline: company switches, the customer's late-payment block and
// the product and quotation data of service orders.

#include "database/migrations/lote_literal.h"
#include "database/migrations/passos_2017_07.h"

namespace zx {

using namespace migracao;

// Runs as step 8 of the 2017-07 group. It needs MOV_ORDEM_SERVICO and its item table, CAD_PRODUTO
// and CAD_USUARIO_SISTEMA to exist already, because it extends or reads them and creates no table
// itself.
void atualiza_banco_2017_07_ordem_servico_pessoa(MotorAtualizacao& m) {
    // The two item fills have no WHERE, so they touch every item row, and they match the product
    // by company as well as code: an item of company 2 with product 15 takes the text and unit of
    // product 15 in company 2. An item whose product is gone gets null from the subquery.
    // VALOR_ORCAMENTO is zeroed explicitly because its default reaches new rows but not those
    // already stored. The key to the quotation's user includes EMPRESA, so the user must belong to
    // the order's company; a null user is not checked.
    m.executa_lote({
        adiciona("CAD_EMPRESA", "LISTAR_CONTATO_CONS_CLIENTE VARCHAR(1) DEFAULT '1' NOT NULL"),
        adiciona("CAD_EMPRESA", "IMPRIME_ACRESCIMO_OS_CF VARCHAR(1) DEFAULT '2' NOT NULL"),
        adiciona("CAD_EMPRESA", "OPCAO_IMPRESSAO_ORDEM_SERVICO VARCHAR(30) DEFAULT 'Folha A4 - DOS' NOT NULL"),
        adiciona("CAD_PESSOA", "CLI_BLOQUEAR_VENDA_DIAS_ATRASO VARCHAR(1) DEFAULT '1' NOT NULL"),
        adiciona("CAD_PESSOA", "CLI_QUANTIDADE_DIAS_ATRASO INTEGER"),
        adiciona_obrigatoria("MOV_IT_ORDEM_SERVICO", "DESCRICAO_PRODUTO", "VARCHAR(80)",
                             {sql("UPDATE MOV_IT_ORDEM_SERVICO I\n"
                                  "   SET I.DESCRICAO_PRODUTO = (SELECT P.DESCRICAO FROM CAD_PRODUTO P\n"
                                  "                               WHERE P.EMPRESA = I.EMPRESA AND P.CADASTRO = I.PRODUTO)")}),
        adiciona_obrigatoria("MOV_IT_ORDEM_SERVICO", "UNIDADE_PRODUTO", "VARCHAR(3)",
                             {sql("UPDATE MOV_IT_ORDEM_SERVICO I\n"
                                  "   SET I.UNIDADE_PRODUTO = (SELECT P.UNIDADE FROM CAD_PRODUTO P\n"
                                  "                             WHERE P.EMPRESA = I.EMPRESA AND P.CADASTRO = I.PRODUTO)")}),
        adiciona("MOV_ORDEM_SERVICO", "DATA_ORCAMENTO DATE"),
        adiciona("MOV_ORDEM_SERVICO", "HORA_ORCAMENTO VARCHAR(5)"),
        adiciona("MOV_ORDEM_SERVICO", "NOME_CONTATO_ORCAMENTO VARCHAR(50)"),
        adiciona("MOV_ORDEM_SERVICO", "VALOR_ORCAMENTO DOUBLE PRECISION DEFAULT 0",
                 {zera("MOV_ORDEM_SERVICO", "VALOR_ORCAMENTO")}),
        adiciona("MOV_ORDEM_SERVICO", "STATUS_ORCAMENTO VARCHAR(25)"),
        adiciona("MOV_ORDEM_SERVICO", "OBSERVACAO_ORCAMENTO BLOB SUB_TYPE 0 SEGMENT SIZE 240"),
        sql("ALTER TABLE MOV_ORDEM_SERVICO\n"
            "  ADD USUARIO_SISTEMA_ORCAMENTO INTEGER,\n"
            "  ADD FOREIGN KEY (EMPRESA, USUARIO_SISTEMA_ORCAMENTO) REFERENCES CAD_USUARIO_SISTEMA (EMPRESA, CADASTRO)"),
    });
}

}  // namespace zx
