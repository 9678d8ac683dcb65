// The budget tables give way to the pre-sale register: its two tables, their key generators
// and delete trigger, and the screens that go with it.

#include "database/migrations/pre_venda.h"
#include "database/migrations/lote_cauda.h"
#include "database/migrations/passos_2017_07_cauda.h"

namespace zx {

using namespace migracao;

namespace migracao {

Lote lote_registro_pre_venda() {
    Lote l = {
        sql("CREATE TABLE MOV_REGISTRO_PRE_VENDA (\n"
            "  EMPRESA INTEGER NOT NULL,\n"
            "  NUMERO INTEGER NOT NULL,\n"
            "  CLIENTE INTEGER NOT NULL,\n"
            "  EMISSAO DATE NOT NULL,\n"
            "  VENDEDOR INTEGER NOT NULL,\n"
            "  PERCENTUAL_COMISSAO DOUBLE PRECISION DEFAULT 0,\n"
            "  VALOR_DESCONTO DOUBLE PRECISION DEFAULT 0,\n"
            "  VALOR_ACRESCIMO DOUBLE PRECISION DEFAULT 0,\n"
            "  TOTAL_PRODUTO DOUBLE PRECISION DEFAULT 0,\n"
            "  TOTAL_REGISTRO_PRE_VENDA DOUBLE PRECISION DEFAULT 0,\n"
            "  STATUS VARCHAR(15) DEFAULT 'Pendente' NOT NULL,\n"
            "  UTILIZAR_PRECO_PROMOCAO VARCHAR(1) DEFAULT '1' NOT NULL,\n"
            "  CAIXA_ECF VARCHAR(3),\n"
            "  ANO_ECF INTEGER,\n"
            "  NUMERO_ECF INTEGER,\n"
            "  NUMERO_CUPOM_FISCAL INTEGER,\n"
            "  HASH_MD5 VARCHAR(32) NOT NULL,\n"
            "  FOREIGN KEY (EMPRESA) REFERENCES CAD_EMPRESA (CADASTRO),\n"
            "  FOREIGN KEY (CLIENTE) REFERENCES CAD_PESSOA (CADASTRO),\n"
            "  FOREIGN KEY (VENDEDOR) REFERENCES CAD_PESSOA (CADASTRO),\n"
            "  FOREIGN KEY (EMPRESA, CAIXA_ECF, ANO_ECF, NUMERO_ECF) REFERENCES MOV_CUPOM_FISCAL "
            "(EMPRESA, CAIXA, ANO, NUMERO),\n"
            "  PRIMARY KEY (EMPRESA, NUMERO))"),
    };
    junta(l, geradores_empresa("MOV_REGISTRO_PRE_VENDA"));
    junta(l,
          {
              sql("CREATE TABLE MOV_IT_REGISTRO_PRE_VENDA (\n"
                  "  EMPRESA INTEGER NOT NULL,\n"
                  "  NUMERO INTEGER NOT NULL,\n"
                  "  SEQ INTEGER NOT NULL,\n"
                  "  PRODUTO INTEGER NOT NULL,\n"
                  "  CODIGO_BARRA VARCHAR(25),\n"
                  "  QUANTIDADE DOUBLE PRECISION DEFAULT 0,\n"
                  "  VALOR DOUBLE PRECISION DEFAULT 0,\n"
                  "  PERCENTUAL_DESCONTO DOUBLE PRECISION DEFAULT 0,\n"
                  "  TOTAL DOUBLE PRECISION DEFAULT 0,\n"
                  "  PRECO_CUSTO DOUBLE PRECISION DEFAULT 0,\n"
                  "  CUSTO_MEDIO DOUBLE PRECISION DEFAULT 0,\n"
                  "  ITEM_CANCELADO VARCHAR(3) DEFAULT 'Não' NOT NULL,\n"
                  "  DATA_INCLUSAO DATE NOT NULL,\n"
                  "  TOTALIZADOR_PARCIAL VARCHAR(10),\n"
                  "  HASH_MD5 VARCHAR(32) NOT NULL,\n"
                  "  FOREIGN KEY (EMPRESA, NUMERO) REFERENCES MOV_REGISTRO_PRE_VENDA (EMPRESA, "
                  "NUMERO),\n"
                  "  FOREIGN KEY (EMPRESA, PRODUTO) REFERENCES CAD_PRODUTO (EMPRESA, CADASTRO),\n"
                  "  PRIMARY KEY (EMPRESA, NUMERO, SEQ))"),
              sql("CREATE TRIGGER MOV_REGISTRO_PRE_VENDA_02 FOR MOV_REGISTRO_PRE_VENDA\n"
                  "ACTIVE BEFORE DELETE POSITION 0\n"
                  "AS\n"
                  "BEGIN\n"
                  "  DELETE FROM MOV_IT_REGISTRO_PRE_VENDA\n"
                  "   WHERE EMPRESA = OLD.EMPRESA\n"
                  "     AND NUMERO = OLD.NUMERO;\n"
                  "END"),
              tela("frmmov_registro_pre_venda", "REGISTRO PRE VENDA", 3, 3),
              tela("frmmov_registro_pre_venda_gerenciar", "REGISTRO PRE VENDA (GERENCIAR)", 3, 3),
              tela("frmmov_emissao_etiqueta_pessoa", "EMISSAO ETIQUETA DAS PESSOAS", 3, 5),
          });
    return l;
}

}  // namespace migracao

void atualiza_banco_2017_07_exclui_orcamento(MotorAtualizacao& m) {
    m.executa_lote({
        sql("DROP GENERATOR MOV_ORCAMENTO_001"),
        sql("DROP GENERATOR MOV_ORCAMENTO_002"),
        sql("DROP PROCEDURE PRO_HIST_ORCAMENTO"),
        sql("DROP TRIGGER MOV_IT_ORCAMENTO_01"),
        sql("DROP TRIGGER MOV_ORCAMENTO_01"),
        sql("DROP TABLE MOV_IT_ORCAMENTO"),
        sql("DROP TABLE MOV_ORCAMENTO"),
    });
}

}  // namespace zx
