// Import data on sales invoices and their items, the products' PIS and COFINS codes, the
// credit-sale settings and the two credit-sale report screens.

#include "database/migrations/lote_cauda.h"
#include "database/migrations/passos_2017_07_cauda.h"

namespace zx {

using namespace migracao;

void atualiza_banco_2017_07_importacao_nota_venda(MotorAtualizacao& m) {
    m.desativa_triggers_nota_fiscal_venda();
    Lote l = {
        adiciona("MOV_NOTA_FISCAL_VENDA", "NUMERO_DOCUMENTO_IMPORTACAO VARCHAR(10)"),
        adiciona("MOV_NOTA_FISCAL_VENDA", "DATA_REGISTRO_IMPORTACAO DATE"),
        adiciona("MOV_NOTA_FISCAL_VENDA", "LOCAL_DESEMBARACO_IMPORTACAO VARCHAR(60)"),
        adiciona("MOV_NOTA_FISCAL_VENDA", "UF_DESEMBARACO_IMPORTACAO VARCHAR(2)"),
        adiciona("MOV_NOTA_FISCAL_VENDA", "DATA_DESEMBARACO_IMPORTACAO DATE"),
    };
    for (const char* c : {"BASE_CALCULO_IMPORTACAO", "VALOR_IMPORTACAO", "TOTAL_IMPORTACAO_INVOICE",
                          "TOTAL_IMPORTACAO_REAL"}) {
        const QString s = QString::fromLatin1(c);
        l.push_back(sql(QStringLiteral("ALTER TABLE MOV_NOTA_FISCAL_VENDA ADD ") + s +
                            QStringLiteral(" DOUBLE PRECISION DEFAULT 0"),
                        {sql(QStringLiteral("UPDATE MOV_NOTA_FISCAL_VENDA SET ") + s +
                             QStringLiteral(" = 0"))}));
    }
    m.executa_lote(l);
    m.ativa_triggers_nota_fiscal_venda();
    m.executa_lote({
        adiciona("MOV_IT_NOTA_VENDA_PRODUTO", "VALOR_UNITARIO_INVOICE DOUBLE PRECISION DEFAULT 0",
                 {zera("MOV_IT_NOTA_VENDA_PRODUTO", "VALOR_UNITARIO_INVOICE")}),
        adiciona("MOV_IT_NOTA_VENDA_PRODUTO", "NUMERO_ADICAO_IMPORTACAO INTEGER"),
        adiciona("MOV_IT_NOTA_VENDA_PRODUTO", "SEQ_ADICAO_IMPORTACAO INTEGER"),
        adiciona("MOV_IT_NOTA_VENDA_PRODUTO", "VALOR_DESPESA_ADUANEIRA DOUBLE PRECISION DEFAULT 0",
                 {zera("MOV_IT_NOTA_VENDA_PRODUTO", "VALOR_DESPESA_ADUANEIRA")}),
        campo("CAD_PRODUTO", "ALIQUOTA_IMPORTACAO", "DOUBLE PRECISION", "", "0", false,
              {atualiza("CAD_PRODUTO", "ALIQUOTA_IMPORTACAO", "0")}),
        campo("MOV_IT_NOTA_VENDA_PRODUTO", "VALOR_OPERACAO_FINANCEIRA", "DOUBLE PRECISION", "", "0",
              false, {atualiza("MOV_IT_NOTA_VENDA_PRODUTO", "VALOR_OPERACAO_FINANCEIRA", "0")}),
        campo("MOV_IT_NOTA_VENDA_PRODUTO", "ALIQUOTA_IMPORTACAO", "DOUBLE PRECISION", "", "0",
              false, {atualiza("MOV_IT_NOTA_VENDA_PRODUTO", "ALIQUOTA_IMPORTACAO", "0")}),
        campo("MOV_IT_NOTA_VENDA_PRODUTO", "BASE_CALCULO_IMPORTACAO", "DOUBLE PRECISION", "", "0",
              false, {atualiza("MOV_IT_NOTA_VENDA_PRODUTO", "BASE_CALCULO_IMPORTACAO", "0")}),
        campo("MOV_IT_NOTA_VENDA_PRODUTO", "VALOR_IMPORTACAO", "DOUBLE PRECISION", "", "0", false,
              {atualiza("MOV_IT_NOTA_VENDA_PRODUTO", "VALOR_IMPORTACAO", "0")}),
    });
}

void atualiza_banco_2017_07_crediario(MotorAtualizacao& m) {
    m.executa_lote({
        sql("ALTER TABLE CAD_PRODUTO\n"
            "  ADD TRIBUTO_PIS VARCHAR(2),\n"
            "  ADD TRIBUTO_COFINS VARCHAR(2),\n"
            "  ADD FOREIGN KEY (TRIBUTO_PIS) REFERENCES CAD_TRIBUTO_PIS (CADASTRO),\n"
            "  ADD FOREIGN KEY (TRIBUTO_COFINS) REFERENCES CAD_TRIBUTO_COFINS (CADASTRO)",
            {sql("UPDATE CAD_PRODUTO P SET P.HASH_MD5 = UDF_GERA_CRIPTOGRAFIA(P.EMPRESA || "
                 "P.CADASTRO)")}),
        campo("CAD_PESSOA", "TRA_ENVIAR_COMUNICADO_NFE", "VARCHAR", "1", "1", true),
        campo("CAD_EMPRESA", "USA_DESCONTO_PRECO_A_VISTA", "VARCHAR", "1", "2", true),
        campo("MOV_IT_NOTA_VENDA_SERVICO", "VALOR_DESCONTO", "DOUBLE PRECISION", "", "0", false,
              {atualiza("MOV_IT_NOTA_VENDA_SERVICO", "VALOR_DESCONTO", "0")}),
        campo("MOV_NOTA_FISCAL_VENDA", "COMUNICADO_ENVIO_NFE_POR_EMAIL", "VARCHAR", "1", "1", true),
        sql("UPDATE CAD_PRODUTO P SET P.TRIBUTO_ICMS = '041',\n"
            "       P.HASH_MD5 = UDF_GERA_CRIPTOGRAFIA(P.EMPRESA || P.CADASTRO)\n"
            " WHERE P.TIPO = 'Prestação de Serviço'"),
        sql("UPDATE MOV_IT_CUPOM_FISCAL I SET I.TRIBUTO_ICMS = '041',\n"
            "       I.HASH_MD5 = UDF_GERA_CRIPTOGRAFIA(I.EMPRESA || I.CAIXA || I.ANO || I.NUMERO "
            "|| I.SEQ)\n"
            " WHERE I.BASE_ISS > 0"),
        campo("CAD_EMPRESA", "VALIDAR_CODIGO_BARRA_PRODUTO", "VARCHAR", "1", "", false,
              {atualiza("CAD_EMPRESA", "VALIDAR_CODIGO_BARRA_PRODUTO", "2")}),
        tela("frmrel_controle_crediario", "RELATORIO CONTROLE CREDIARIO", 3, 4),
        tela("frmrel_contas_receber_diario_detalhado", "RELATORIO CONTAS RECEBER DIARIO DETALHADO",
             4, 4),
        campo("CAD_EMPRESA", "DIGITA_QUANTIDADE_PARCELAS_TEF", "VARCHAR", "1", "1", true),
    });
}

}  // namespace zx
