// Thirteenth batch of the 2017-07 baseline: PIS/COFINS of fiscal coupons and their items, the
// reduced ICMS base of invoice items and two company switches.

#include "database/migrations/lote_literal.h"
#include "database/migrations/passos_2017_07.h"

namespace zx {

using namespace migracao;

namespace {

// Companies that invoice their service orders from the start.
const char* const kFaturaOrdemServico =
    "UPDATE CAD_EMPRESA SET USA_NF_ORDEM_SERVICO = '2'\n"
    " WHERE CNPJ_CPF IN ('11.222.333/0001-81', '12.345.678/0001-95',\n"
    "                    '11.444.777/0001-61', '98.765.432/0001-98')";

Lote lote_cupom_fiscal() {
    return {
        adiciona("CAD_EMPRESA", "USA_REFERENCIA_COMPRA_VENDA VARCHAR(1) DEFAULT '1' NOT NULL",
                 {sql("UPDATE CAD_EMPRESA SET USA_REFERENCIA_COMPRA_VENDA = '2' WHERE TIPO_CODIGO_BARRAS = 'Referência'"),
                  sql("UPDATE CAD_EMPRESA SET TIPO_CODIGO_BARRAS = 'Simples' WHERE TIPO_CODIGO_BARRAS = 'Referência'")}),
        adiciona("MOV_IT_NOTA_VENDA_PRODUTO", "BASE_CALCULO_REDUCAO_ICMS DOUBLE PRECISION DEFAULT 0",
                 {zera_nulos("MOV_IT_NOTA_VENDA_PRODUTO", "BASE_CALCULO_REDUCAO_ICMS"),
                  sql("UPDATE MOV_IT_NOTA_VENDA_PRODUTO\n"
                      "   SET BASE_CALCULO_REDUCAO_ICMS = (PERCENTUAL_REDUCAO_ICMS / 100) * TOTAL\n"
                      " WHERE PERCENTUAL_REDUCAO_ICMS > 0")}),
        adiciona("MOV_IT_NOTA_VENDA_PRODUTO", "VALOR_PRODUTOR_RATEADO DOUBLE PRECISION DEFAULT 0",
                 {zera_nulos("MOV_IT_NOTA_VENDA_PRODUTO", "VALOR_PRODUTOR_RATEADO")}),
        adiciona("CAD_EMPRESA", "USA_OBSERVACAO_CLIENTE_CF VARCHAR(1) DEFAULT '1' NOT NULL"),
        adiciona("MOV_CUPOM_FISCAL", "ALIQUOTA_PIS DOUBLE PRECISION DEFAULT 0",
                 {zera("MOV_CUPOM_FISCAL", "ALIQUOTA_PIS"), sql(kFaturaOrdemServico)}),
        adiciona("MOV_CUPOM_FISCAL", "BASE_PIS DOUBLE PRECISION DEFAULT 0", {zera("MOV_CUPOM_FISCAL", "BASE_PIS")}),
        adiciona("MOV_CUPOM_FISCAL", "VALOR_PIS DOUBLE PRECISION DEFAULT 0", {zera("MOV_CUPOM_FISCAL", "VALOR_PIS")}),
        adiciona("MOV_CUPOM_FISCAL", "ALIQUOTA_COFINS DOUBLE PRECISION DEFAULT 0",
                 {zera("MOV_CUPOM_FISCAL", "ALIQUOTA_COFINS")}),
        adiciona("MOV_CUPOM_FISCAL", "BASE_COFINS DOUBLE PRECISION DEFAULT 0", {zera("MOV_CUPOM_FISCAL", "BASE_COFINS")}),
        adiciona("MOV_CUPOM_FISCAL", "VALOR_COFINS DOUBLE PRECISION DEFAULT 0", {zera("MOV_CUPOM_FISCAL", "VALOR_COFINS")}),
        adiciona("MOV_IT_CUPOM_FISCAL", "BASE_PIS DOUBLE PRECISION DEFAULT 0", {zera("MOV_IT_CUPOM_FISCAL", "BASE_PIS")}),
        adiciona("MOV_IT_CUPOM_FISCAL", "VALOR_PIS DOUBLE PRECISION DEFAULT 0", {zera("MOV_IT_CUPOM_FISCAL", "VALOR_PIS")}),
        adiciona("MOV_IT_CUPOM_FISCAL", "BASE_COFINS DOUBLE PRECISION DEFAULT 0",
                 {zera("MOV_IT_CUPOM_FISCAL", "BASE_COFINS")}),
        adiciona("MOV_IT_CUPOM_FISCAL", "VALOR_COFINS DOUBLE PRECISION DEFAULT 0",
                 {zera("MOV_IT_CUPOM_FISCAL", "VALOR_COFINS")}),
    };
}

}  // namespace

void atualiza_banco_2017_07_cupom_fiscal(MotorAtualizacao& m) {
    m.executa_lote(lote_cupom_fiscal());
}

}  // namespace zx
