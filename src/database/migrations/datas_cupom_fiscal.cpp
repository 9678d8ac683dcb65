// Fiscal coupons get their final emission date and time where missing, and their row hash,
// computed once when the column arrives.

#include "database/migrations/lote_cauda.h"
#include "database/migrations/passos_2017_07_cauda.h"
#include "database/updater/funcoes_servidor.h"

namespace zx {

using namespace migracao;

namespace {

QString declaracao(const char* funcao) {
    const QString prefixo = QStringLiteral("DECLARE EXTERNAL FUNCTION ") +
                            QString::fromLatin1(funcao) + QLatin1Char(' ');
    for (const QString& d : declaracoes_funcoes_servidor()) {
        if (d.startsWith(prefixo)) {
            return d;
        }
    }
    return {};
}

Lote lote_datas_cupom_fiscal() {
    const QString hash =
        hash_registro({{"EMPRESA", 'I'}, {"CAIXA", 'S'}, {"ANO", 'I'}, {"NUMERO", 'I'}},
                      {{"TIPO_DOCUMENTO", 'S'},
                       {"MARCA_IMPRESSORA_FISCAL", 'S'},
                       {"MODELO_IMPRESSORA_FISCAL", 'S'},
                       {"TIPO_IMPRESSORA_FISCAL", 'S'},
                       {"NUMERO_SERIE_IMPRESSORA_FISCAL", 'S'},
                       {"NUMERO_CUPOM_FISCAL", 'I'},
                       {"NUMERO_CONTADOR_CUPOM_FISCAL", 'I'},
                       {"CONTADOR_COMPROVANTE_CDC", 'I'},
                       {"CONTADOR_OPERACAO_NAO_FISCAL", 'I'},
                       {"CONTADOR_RELATORIO_GERENCIAL", 'I'},
                       {"USUARIO_IMPRESSORA_FISCAL", 'I'},
                       {"MF_ADICIONAL_IMPRESSORA_FISCAL", 'S'},
                       {"NUMERO_CAIXA_IMPRESSORA_FISCAL", 'I'},
                       {"EMISSAO", 'D'},
                       {"HORA", 'T'},
                       {"CLIENTE", 'I'},
                       {"NOME_CLIENTE", 'S'},
                       {"ENDERECO_CLIENTE", 'S'},
                       {"BAIRRO_CLIENTE", 'S'},
                       {"CEP_CLIENTE", 'S'},
                       {"CIDADE_CLIENTE", 'S'},
                       {"ESTADO_CLIENTE", 'S'},
                       {"CNPJ_CPF_CLIENTE", 'S'},
                       {"IE_RG_CLIENTE", 'S'},
                       {"VENDEDOR", 'I'},
                       {"NOME_VENDEDOR", 'S'},
                       {"PERCENTUAL_COMISSAO", 'F'},
                       {"CONVENIO", 'I'},
                       {"NOME_CONVENIO", 'S'},
                       {"ALIQUOTA_ISS", 'F'},
                       {"BASE_ISS", 'F'},
                       {"VALOR_ISS", 'F'},
                       {"BASE_ICMS", 'F'},
                       {"VALOR_ICMS", 'F'},
                       {"ALIQUOTA_PIS", 'F'},
                       {"BASE_PIS", 'F'},
                       {"VALOR_PIS", 'F'},
                       {"ALIQUOTA_COFINS", 'F'},
                       {"BASE_COFINS", 'F'},
                       {"VALOR_COFINS", 'F'},
                       {"VALOR_DESCONTO", 'F'},
                       {"VALOR_JUROS", 'F'},
                       {"TOTAL_PRODUTO", 'F'},
                       {"TOTAL_SERVICO", 'F'},
                       {"TOTAL_CUPOM_FISCAL", 'F'},
                       {"OBSERVACAO", 'S'},
                       {"STATUS", 'S'},
                       {"DOCUMENTO", 'S'},
                       {"SERIE_DOCUMENTO", 'I'},
                       {"NUMERO_DOCUMENTO", 'I'},
                       {"CUPOM_FISCAL_TOTALIZADO", 'S'},
                       {"DATA_FINAL_EMISSAO", 'D'},
                       {"HORA_FINAL_EMISSAO", 'T'},
                       {"NUMERO_CARTAO_FIDELIDADE", 'I'},
                       {"PERCENTUAL_CARTAO_FIDELIDADE", 'F'},
                       {"RESGATE_CARTAO_FIDELIDADE", 'S'}});
    return {
        sql("UPDATE MOV_CUPOM_FISCAL SET DATA_FINAL_EMISSAO = EMISSAO WHERE DATA_FINAL_EMISSAO IS "
            "NULL"),
        sql("UPDATE MOV_CUPOM_FISCAL SET HORA_FINAL_EMISSAO = HORA WHERE HORA_FINAL_EMISSAO IS "
            "NULL"),
        sql(declaracao("UDF_TIME_TO_STR")),
        adiciona_obrigatoria(
            "MOV_CUPOM_FISCAL", "HASH_MD5", "VARCHAR(32)",
            {sql(QStringLiteral("UPDATE MOV_CUPOM_FISCAL SET HASH_MD5 = ") + hash)}),
    };
}

}  // namespace

void atualiza_banco_2017_07_datas_cupom_fiscal(MotorAtualizacao& m) {
    m.executa_lote(lote_datas_cupom_fiscal());
}

}  // namespace zx
