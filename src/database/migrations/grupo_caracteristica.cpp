// Fifth batch of the 2017-07 baseline: equipment feature groups and the service-order,
// receivable and sales-order item columns that come with them.

#include "database/migrations/lote_literal.h"
#include "database/migrations/passos_2017_07.h"

namespace zx {

using namespace migracao;

namespace {

Lote lote_grupo_caracteristica() {
    Lote l = {
        adiciona("MOV_IT_NOTA_VENDA_PRODUTO", "NUMERO_ORDEM_SERVICO_IMPORTADO INTEGER"),
        adiciona("MOV_IT_NOTA_VENDA_PRODUTO", "SEQ_ORDEM_SERVICO_IMPORTADO INTEGER"),
        // A later step renames this column and adds CFOP_ECF_ORDEM_SERVICO: not again after it.
        se_campo("CAD_EMPRESA", "CFOP_ECF_ORDEM_SERVICO", false,
                 {sql("ALTER TABLE CAD_EMPRESA\n"
                      "  ADD CFOP_ORDEM_SERVICO VARCHAR(8),\n"
                      "  ADD FOREIGN KEY (CADASTRO, CFOP_ORDEM_SERVICO) REFERENCES CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO)")}),
        tela("frmrel_ordem_servico_oficina_mecanica_resumido",
             "RELATORIO ORDEM SERVICO (OFICINA MECANICA) RESUMIDO", 3, 4),
        tela("frmrel_ordem_servico_oficina_mecanica_detalhado",
             "RELATORIO ORDEM SERVICO (OFICINA MECANICA) DETALHADO", 3, 4),
        tela("frmmov_alteracao_markup_produto_por_grupo_subgrupo_linha",
             "ALTERACAO MARKUP PRODUTO POR GRUPO / SUBGRUPO / LINHA", 3, 3),
        adiciona("MOV_IT_CONTAS_RECEBER", "PERCENTUAL_DESCONTO_CONCEDIDO DOUBLE PRECISION DEFAULT 0"),
        Unidade::chamada([](MotorAtualizacao& m) {
            m.adiciona_campo_tabela(QStringLiteral("COMPROVANTE_CAIXA"), QStringLiteral("MOV_IT_CONTAS_RECEBER"),
                                    QStringLiteral("VARCHAR"), QStringLiteral("3"), QString(),
                                    QStringLiteral("Não"));
            m.adiciona_campo_tabela(QStringLiteral("COMPROVANTE_ANO"), QStringLiteral("MOV_IT_CONTAS_RECEBER"),
                                    QStringLiteral("INTEGER"), QString(), QString(), QStringLiteral("Não"));
            m.adiciona_campo_tabela(QStringLiteral("COMPROVANTE_NUMERO"), QStringLiteral("MOV_IT_CONTAS_RECEBER"),
                                    QStringLiteral("INTEGER"), QString(), QString(), QStringLiteral("Não"));
            return true;
        }),
        adiciona("CAD_EMPRESA", "USA_GRADE_FORNECEDOR_PRODUTO VARCHAR(1) DEFAULT '1' NOT NULL"),
        adiciona("CAD_EMPRESA", "USA_NF_ORDEM_SERVICO VARCHAR(1) DEFAULT '1' NOT NULL"),
        sql("CREATE TABLE CAD_GRUPO_CARACTERISTICA (\n"
            "  EMPRESA INTEGER NOT NULL,\n"
            "  CADASTRO INTEGER NOT NULL,\n"
            "  DESCRICAO VARCHAR(50) NOT NULL,\n"
            "  INATIVO VARCHAR(1) DEFAULT '1' NOT NULL,\n"
            "  FOREIGN KEY (EMPRESA) REFERENCES CAD_EMPRESA (CADASTRO),\n"
            "  PRIMARY KEY (EMPRESA, CADASTRO))"),
    };
    junta(l, geradores_empresa("CAD_GRUPO_CARACTERISTICA"));
    junta(l, {
        tela("frmcad_grupo_caracteristica", "CADASTRO GRUPO CARACTERISTICA EQUIPAMENTO", 3, 1),
        sql("ALTER TABLE CAD_EQUIPAMENTO\n"
            "  ADD LOCALIZACAO VARCHAR(50),\n"
            "  ADD GRUPO_CARACTERISTICA INTEGER,\n"
            "  ADD FOREIGN KEY (EMPRESA, GRUPO_CARACTERISTICA) REFERENCES CAD_GRUPO_CARACTERISTICA (EMPRESA, CADASTRO)"),
        exclui("CAD_PESSOA", "CLI_OPCAO_COBRANCA_CONTRATO"),
        exclui("CAD_EMPRESA", "USA_NUMERO_SERIE_PRODUTO"),
        exclui("CAD_PRODUTO", "USA_NUMERO_SERIE"),
        adiciona("CAD_EMPRESA", "OBRIGA_EQUIP_ORDEM_SERVICO VARCHAR(1) DEFAULT '2' NOT NULL"),
        adiciona("MOV_IT_PEDIDO_VENDA", "DESCRICAO_PRODUTO VARCHAR(80)",
                 {sql("UPDATE MOV_IT_PEDIDO_VENDA I\n"
                      "   SET I.DESCRICAO_PRODUTO = (SELECT P.DESCRICAO FROM CAD_PRODUTO P\n"
                      "                               WHERE P.EMPRESA = I.EMPRESA AND P.CADASTRO = I.PRODUTO)")}),
        adiciona("MOV_IT_PEDIDO_VENDA", "UNIDADE_PRODUTO VARCHAR(3)",
                 {sql("UPDATE MOV_IT_PEDIDO_VENDA I\n"
                      "   SET I.UNIDADE_PRODUTO = (SELECT P.UNIDADE FROM CAD_PRODUTO P\n"
                      "                             WHERE P.EMPRESA = I.EMPRESA AND P.CADASTRO = I.PRODUTO)")}),
        sql("ALTER TABLE CAD_EMPRESA\n"
            "  ADD PRODUTO_FRANQUIA_ORDEM_SERVICO INTEGER,\n"
            "  ADD FOREIGN KEY (CADASTRO, PRODUTO_FRANQUIA_ORDEM_SERVICO) REFERENCES CAD_PRODUTO (EMPRESA, CADASTRO)"),
        exclui("MOV_ORDEM_SERVICO", "DESCRICAO_EQUIPAMENTO"),
    });
    return l;
}

}  // namespace

void atualiza_banco_2017_07_grupo_caracteristica(MotorAtualizacao& m) {
    m.executa_lote(lote_grupo_caracteristica());
}

}  // namespace zx
