// Monthly steps 2018-10 to 2019-02: cash-register and company options, the CEP range of a
// carrier's branches turned into text, conversion data of sales-invoice items and products,
// wider transport and service columns, and the lock of other cash accounts' entries.

#include "database/migrations/lote_cauda.h"
#include "database/migrations/passos_mensais_2018_2019.h"

#include "common/metadados_banco.h"
#include "database/server_logic/instaladores_financeiro.h"
#include "database/server_logic/instaladores_servicos.h"

namespace zx {

using namespace migracao;

namespace {

// The software house's FTP server for updates.
constexpr const char* kHostFtpAtualizacao = "ftp.zentorix.com.br";

constexpr const char* kFiliais = "CAD_IT_PESSOA_TRANSP_FILIAIS";

// A branch's CEP column becomes VARCHAR(10) holding the former number padded to 8 digits. It is
// converted only while it is not text yet (or a conversion was left half-way): converting a
// text column again would cut every CEP typed with more than 8 characters.
Unidade converte_cep(const char* coluna) {
    const QString c = QString::fromLatin1(coluna);
    const QString antiga = c + QStringLiteral("_OLD");
    const QString tabela = QString::fromLatin1(kFiliais);
    return Unidade::bloco(
        [=](MotorAtualizacao& m) {
            return m.verifica_campo_existe(tabela, antiga) ||
                   obtem_tipo_campo(m.principal(), tabela, c) != QLatin1String("String");
        },
        {
            Unidade::chamada(
                [=](MotorAtualizacao& m) { return m.renomeia_campo_tabela(c, antiga, tabela); }),
            campo(kFiliais, coluna, "VARCHAR", "10", "", false),
            // The numbers go only once they stand as texts; a refused copy leaves them for the
            // next update, which finds the old column and copies again, into the rows nobody
            // has filled meanwhile (on the first run that is every row).
            Unidade::chamada(
                [=](MotorAtualizacao& m) {
                    m.adiciona_linha_comando(
                        QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ") + c +
                            QStringLiteral(" = LPAD(CAST(") + antiga +
                            QStringLiteral(" AS VARCHAR(11)), 8, '0') WHERE ") + c +
                            QStringLiteral(" IS NULL"),
                        true);
                    return m.executa_comando_banco_principal() && m.confirma_alteracoes_pendentes();
                },
                {Unidade::chamada(
                    [=](MotorAtualizacao& m) { return m.exclui_campo_tabela(antiga, tabela); })}),
        });
}

// Changing a column to the type it already has would still spend one of the table's format
// versions on every complete update.
Unidade quantidade_caixa_real() {
    return Unidade::chamada([](MotorAtualizacao& m) {
        const QString t = QStringLiteral("MOV_IT_NOTA_FISCAL_COMPRA"),
                      c = QStringLiteral("QUANTIDADE_CAIXA");
        m.confirma_alteracoes_pendentes();
        if (obtem_tipo_campo(m.principal(), t, c) == QLatin1String("Double Precision")) {
            return false;
        }
        return m.altera_tipo_campo(c, t, QStringLiteral("DOUBLE PRECISION"), QString());
    });
}

}  // namespace

void atualiza_banco_2018_10(MotorAtualizacao& m) {
    m.executa_lote({
        campo("CAD_FRENTE_CAIXA", "DESLIGA_APOS_REDUCAO_Z", "VARCHAR", "1", "", false,
              {atualiza("CAD_FRENTE_CAIXA", "DESLIGA_APOS_REDUCAO_Z", "1")}),
        tela("frmmov_exportacao_duplicatas", "EXPORTAÇÃO DE DUPLICATAS PAGAS", 4, 3),
        tela("frmrel_venda_financeiro", "RELATÓRIO VENDAS X FINANCEIRO", 3, 4),
        campo("CAD_NATUREZA_OPERACAO", "TRANSFERENCIA_ENTRE_FILIAIS", "VARCHAR", "1", "", false,
              {atualiza("CAD_NATUREZA_OPERACAO", "TRANSFERENCIA_ENTRE_FILIAIS", "1")}),
        tela("frmmov_validacao_documento_fiscal_entrada", "VALIDAÇÃO DOCUMENTOS FISCAIS DE ENTRADA",
             2, 3),
        campo("CAD_CONTA", "PESSOA", "INTEGER", "", "", false),
        converte_cep("CEP_INICIAL"),
        converte_cep("CEP_FINAL"),
        campo("CAD_EMPRESA", "TIPO_PADRAO_EMISSAO_RECIBO", "VARCHAR", "10", "", false,
              {atualiza("CAD_EMPRESA", "TIPO_PADRAO_EMISSAO_RECIBO", "Receita")}),
        campo("CAD_EMPRESA", "USA_FORNEC_TABELA_PRECO_VENDA", "VARCHAR", "1", "", false,
              {atualiza("CAD_EMPRESA", "USA_FORNEC_TABELA_PRECO_VENDA", "1")}),
        campo("MOV_IT_TABELA_PRECO_VENDA", "FORNECEDOR", "INTEGER", "", "", false,
              {chave("FORNECEDOR", "MOV_IT_TABELA_PRECO_VENDA", "CADASTRO", "CAD_PESSOA")}),
        campo("MOV_IT_NOTA_VENDA_PRODUTO", "CONVERSAO", "DOUBLE PRECISION", "", "", false,
              {atualiza("MOV_IT_NOTA_VENDA_PRODUTO", "CONVERSAO", "1")}),
        campo("MOV_IT_NOTA_VENDA_PRODUTO", "UNIDADE_CONVERSAO", "VARCHAR", "3", "", false),
        campo("MOV_IT_NOTA_VENDA_PRODUTO", "CODIGO_BARRA_TRIBUTAVEL", "VARCHAR", "25", "", false,
              {atualiza("MOV_IT_NOTA_VENDA_PRODUTO", "CODIGO_BARRA_TRIBUTAVEL", "")}),
    });
}

void atualiza_banco_2018_11(MotorAtualizacao& m) {
    m.executa_lote({
        campo("MOV_NOTA_FISCAL_COMPRA", "INFORMADO_SPED", "VARCHAR", "1", "", false),
        campo("MOV_NOTA_FISCAL_COMPRA", "DATA_INFORMADO_SPED", "DATE", "", "", false),
        indice("IDXNR_SERIE_MOV_CUPOM_FISCAL", "MOV_CUPOM_FISCAL",
               "EMPRESA,NUMERO_SERIE_IMPRESSORA_FISCAL,EMISSAO,TIPO_DOCUMENTO"),
        indice("IDXPROD_MOV_IT_CUPOM_FISCAL", "MOV_IT_CUPOM_FISCAL",
               "EMPRESA,CAIXA,ANO,NUMERO,PRODUTO"),
        campo("CAD_EMPRESA", "SITE_DIF_PERC_ENVIO_PRODUTO", "DOUBLE PRECISION", "", "", false,
              {atualiza("CAD_EMPRESA", "SITE_DIF_PERC_ENVIO_PRODUTO", "10")}),
        campo("CAD_EMPRESA", "BAIXAR_PAGAR_DEVOLUCAO_COMPRA", "VARCHAR", "1", "", false,
              {atualiza("CAD_EMPRESA", "BAIXAR_PAGAR_DEVOLUCAO_COMPRA", "1")}),
        campo("CAD_EMPRESA", "FORMA_PAGTO_DEVOLUCAO_COMPRA", "INTEGER", "", "", false),
        campo("CAD_EMPRESA", "CONFIGURACAO_TLS", "VARCHAR", "25", "", false,
              {atualiza("CAD_EMPRESA", "CONFIGURACAO_TLS", "Utilizar versão 1.2")}),
        tela("frmcons_produto_corredor", "CONSULTA PRODUTOS CORREDOR", 3, 2),
        campo("MOV_NOTA_FISCAL_VENDA", "SITUACAO_PEDIDO_VENDA_ORIGINAL", "VARCHAR", "25", "",
              false),
        campo("CAD_ALIQUOTA_ICMS_ESTADO", "DATA_ALTERACAO", "TIMESTAMP", "", "", false),
        campo("CAD_ALIQUOTA_ICMS_ESTADO", "HORA_ALTERACAO", "TIME", "", "", false),
        campo("CAD_EMPRESA", "USA_SENHA_RETIRADA_SANGRIA", "VARCHAR", "1", "", false,
              {atualiza("CAD_EMPRESA", "USA_SENHA_RETIRADA_SANGRIA", "1")}),
    });
}

void atualiza_banco_2018_12(MotorAtualizacao& m) {
    m.executa_lote({
        tela("frmrel_curva_abc_pedido_compra_por_fornecedor",
             "RELATORIO CURVA ABC PEDIDO COMPRA POR FORNECEDOR", 2, 4),
        campo("CAD_EMPRESA", "USA_SENHA_PRECO_PRODUTO_CUPOM", "VARCHAR", "1", "", false,
              {atualiza("CAD_EMPRESA", "USA_SENHA_PRECO_PRODUTO_CUPOM", "1")}),
        campo("CAD_PRODUTO", "FATOR_CONVERSAO", "DOUBLE PRECISION", "", "", false,
              {atualiza("CAD_PRODUTO", "FATOR_CONVERSAO", "1")}),
        campo("CAD_EMPRESA", "USA_SENHA_QTDE_PRODUTO_CUPOM", "VARCHAR", "1", "", false,
              {atualiza("CAD_EMPRESA", "USA_SENHA_QTDE_PRODUTO_CUPOM", "1")}),
        campo("MOV_IT_PEDIDO_VENDA", "PREV_ENTREGA", "INTEGER", "", "", false),
        campo("MOV_IT_PEDIDO_VENDA", "PREV_ENTREGA_ESTOQUE", "INTEGER", "", "", false),
    });
}

void atualiza_banco_2019_01(MotorAtualizacao& m) {
    m.executa_lote({
        campo("MOV_IT_RECEBIMENTO_MERCADORIA", "CODIGO_BARRA_LIDO", "VARCHAR", "44", "", false),
        altera_tipo("MOV_IT_RECEBIMENTO_MERCADORIA", "CODIGO_BARRA_LIDO", "VARCHAR", "44"),
        quantidade_caixa_real(),
        instala(cria_trigger_mov_cupom_fiscal_reducao_z_04),
        campo("CAD_FRENTE_CAIXA", "GRAVA_DADOS_ANTES_RZ", "VARCHAR", "1", "", false,
              {atualiza("CAD_FRENTE_CAIXA", "GRAVA_DADOS_ANTES_RZ", "1")}),
        campo("MOV_CONTAS_PAGAR", "PROVISAO", "VARCHAR", "1", "", false,
              {atualiza("MOV_CONTAS_PAGAR", "PROVISAO", "1")}),
        instala(cria_procedure_pro_mov_contas_pagar),
        campo("MOV_NOTA_FISCAL_COMPRA", "DESTINATARIO", "INTEGER", "", "", false,
              {chave("DESTINATARIO", "MOV_NOTA_FISCAL_COMPRA", "CADASTRO", "CAD_PESSOA")}),
        campo("MOV_NOTA_FISCAL_COMPRA", "CNPJ_CPF_DESTINATARIO", "VARCHAR", "18", "", false),
        altera_tipo("MOV_CONHECIMENTO_TRANSPORTE", "FANTASIA_REMETENTE", "VARCHAR", "60"),
        altera_tipo("MOV_CONHECIMENTO_TRANSPORTE", "FANTASIA_DESTINATARIO", "VARCHAR", "60"),
        altera_tipo("MOV_CONHECIMENTO_TRANSPORTE", "FANTASIA_TOMADOR", "VARCHAR", "60"),
        altera_tipo("MOV_CONHECIMENTO_TRANSPORTE", "FANTASIA_EXPEDIDOR", "VARCHAR", "60"),
        altera_tipo("MOV_CONHECIMENTO_TRANSPORTE", "FANTASIA_RECEBEDOR", "VARCHAR", "60"),
        altera_tipo("MOV_IT_NOTA_VENDA_SERVICO", "DESCRICAO_SERVICO", "VARCHAR", "120"),
        atualiza("PARAMETRO_SISTEMA", "ENDERECO_FTP", kHostFtpAtualizacao),
        campo("CAD_EMPRESA", "UTILIZA_FATOR_CONVERSAO", "VARCHAR", "1", "", false,
              {atualiza("CAD_EMPRESA", "UTILIZA_FATOR_CONVERSAO", "2")}),
        altera_tipo("CAD_TRIBUTO_ICMS", "DESCRICAO", "VARCHAR", "100"),
    });
}

void atualiza_banco_2019_02(MotorAtualizacao& m) {
    m.executa_lote({
        campo("CAD_EMPRESA", "USA_SENHA_VENDA_CREDIARIO", "VARCHAR", "1", "", false,
              {atualiza("CAD_EMPRESA", "USA_SENHA_VENDA_CREDIARIO", "1")}),
        comando_sql("UPDATE CAD_CONTA SET BLOQUEIA_LANC_OUTROS_CAIXAS = '2'\n"
                    " WHERE BLOQUEIA_LANC_OUTROS_CAIXAS IS NULL"),
        campo("CAD_EMPRESA", "DESCONTA_ST_TOTAL_NF_COMPRA", "VARCHAR", "1", "", false,
              {atualiza("CAD_EMPRESA", "DESCONTA_ST_TOTAL_NF_COMPRA", "2")}),
    });
}

}  // namespace zx
