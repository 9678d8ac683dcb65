// Coupon items, payment lines, Z reductions and their items get their row hash, computed
// once when the column arrives; the batch's marker column goes last.

#include "database/migrations/lote_cauda.h"
#include "database/migrations/passos_2017_07_cauda.h"

namespace zx {

using namespace migracao;

namespace {

Unidade hash_tabela(const char* tabela, const QString& hash, Lote depois = {}) {
    Lote preenche = {sql(QStringLiteral("UPDATE ") + QString::fromLatin1(tabela) +
                         QStringLiteral(" SET HASH_MD5 = ") + hash)};
    junta(preenche, std::move(depois));
    return adiciona_obrigatoria(tabela, "HASH_MD5", "VARCHAR(32)", std::move(preenche));
}

Lote lote_hash_cupom_fiscal() {
    return {
        hash_tabela(
            "MOV_IT_CUPOM_FISCAL",
            hash_registro(
                {{"EMPRESA", 'I'}, {"CAIXA", 'S'}, {"ANO", 'I'}, {"NUMERO", 'I'}, {"SEQ", 'I'}},
                {{"PRODUTO", 'I'},
                 {"CODIGO_BARRA", 'S'},
                 {"DESCRICAO_PRODUTO", 'S'},
                 {"UNIDADE_PRODUTO", 'S'},
                 {"QUANTIDADE", 'F'},
                 {"VALOR", 'F'},
                 {"PERCENTUAL_DESCONTO", 'F'},
                 {"TOTAL", 'F'},
                 {"TRIBUTO_ICMS", 'S'},
                 {"ALIQUOTA_ICMS", 'F'},
                 {"BASE_ICMS", 'F'},
                 {"VALOR_ICMS", 'F'},
                 {"BASE_ISS", 'F'},
                 {"VALOR_ISS", 'F'},
                 {"PRECO_CUSTO", 'F'},
                 {"CUSTO_MEDIO", 'F'},
                 {"STATUS", 'S'},
                 {"VALOR_DESCONTO_RATEADO", 'F'},
                 {"TIPO_INDICADOR_CALCULO", 'S'},
                 {"TIPO_MERCADORIA_MANUFATURADA", 'S'},
                 {"TOTALIZADOR_PARCIAL", 'S'},
                 {"BASE_PIS", 'F'},
                 {"VALOR_PIS", 'F'},
                 {"BASE_COFINS", 'F'},
                 {"VALOR_COFINS", 'F'},
                 {"VALOR_JUROS_RATEADO", 'F'}})),
        hash_tabela("MOV_CUPOM_FISCAL_CONDICAO_PAGTO", hash_registro({{"EMPRESA", 'I'},
                                                                      {"CAIXA", 'S'},
                                                                      {"ANO", 'I'},
                                                                      {"NUMERO", 'I'},
                                                                      {"CONDICAO_PAGAMENTO", 'I'}},
                                                                     {{"VALOR", 'F'},
                                                                      {"VALOR_RECEBIDO", 'F'},
                                                                      {"CONTA", 'I'},
                                                                      {"SUPRIMENTO_CAIXA", 'S'},
                                                                      {"SANGRIA_CAIXA", 'S'}})),
        // The company's label switch is redefined on the run that brings the Z-reduction hash.
        hash_tabela("MOV_CUPOM_FISCAL_REDUCAO_Z",
                    hash_registro({{"EMPRESA", 'I'}, {"NUMERO", 'I'}}, valores_reducao_z()),
                    {exclui("CAD_EMPRESA", "IMPRIME_QTD_CAIXA_ETIQUETA")}),
        hash_tabela(
            "MOV_IT_CUPOM_FISCAL_REDUCAO_Z",
            hash_registro({{"EMPRESA", 'I'}, {"NUMERO", 'I'}, {"SEQ", 'I'}},
                          {{"ALIQUOTA", 'F'}, {"TOTAL", 'F'}, {"TOTALIZADOR_PARCIAL", 'S'}})),
        adiciona("CAD_EMPRESA", "IMPRIME_QTD_CAIXA_ETIQUETA VARCHAR(1) DEFAULT '1' NOT NULL"),
        adiciona("CAD_FRENTE_CAIXA", "BITSPARADA_BALANCA INTEGER DEFAULT 0"),
        exclui("CAD_EMPRESA", "GERA_SINTEGRA"),
    };
}

}  // namespace

void atualiza_banco_2017_07_hash_cupom_fiscal(MotorAtualizacao& m) {
    m.executa_lote(lote_hash_cupom_fiscal());
}

}  // namespace zx
