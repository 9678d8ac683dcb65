// Monthly steps 2019-07 to 2019-09: vehicle owners, numeric codes and cubage of fiscal
// documents, NOTFIS mail reading, the value types and value lines of transport documents,
// purchase and sales indexes with their history procedures, taxable XML data of purchase items
// and the list of products whose bar codes change. Also the registration of every monthly step
// from 2018-04 on.

#include "database/migrations/logo_marca.h"
#include "database/migrations/lote_cauda.h"
#include "database/migrations/passos_mensais_2018_2019.h"

#include "common/metadados_banco.h"
#include "database/server_logic/instaladores_financeiro.h"
#include "database/server_logic/instaladores_servidor.h"
#include "database/server_logic/instaladores_transporte.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/statement.h"

namespace zx {

using namespace migracao;

namespace {

// The one customer whose delivery-control address was set by this step.
constexpr const char* kCorrigeEmailControleEntrega =
    "UPDATE CAD_EMPRESA SET EMAIL_CONTROLE_ENTREGA = 'controle.entregas@example.com'\n"
    " WHERE CNPJ_CPF = '11.222.333/0001-81'";

constexpr const char* kTriggerAlteracaoCodigoBarra =
    "CREATE OR ALTER TRIGGER CAD_IT_PRODUTO_CODIGO_BARRA_03 FOR CAD_IT_PRODUTO_CODIGO_BARRA\n"
    "ACTIVE AFTER INSERT OR UPDATE POSITION 0\n"
    "AS\n"
    "BEGIN\n"
    "  IF (NOT EXISTS(SELECT 1 FROM CAD_IT_PRODUTO_ALTERACAO\n"
    "                  WHERE EMPRESA = NEW.EMPRESA AND PRODUTO = NEW.PRODUTO)) THEN\n"
    "    INSERT INTO CAD_IT_PRODUTO_ALTERACAO (EMPRESA, PRODUTO)\n"
    "    VALUES (NEW.EMPRESA, NEW.PRODUTO);\n"
    "END";

struct TipoValor {
    int cadastro;
    const char* descricao;
    const char* soma_total;
};
const TipoValor kTiposValor[] = {
    {1, "FRETE PESO", "Não"}, {2, "FRETE VALOR", "Sim"}, {3, "SEC/CAT", "Sim"},
    {4, "ADEME", "Sim"},      {5, "AGENDAMENTO", "Sim"}, {6, "SEGURO", "Sim"},
    {7, "ITR", "Sim"},        {8, "PEDAGIO", "Sim"},     {9, "OUTROS", "Sim"},
};

// The fixed value types, the generator at the highest of them: only with the table's creation.
Lote tipos_valor_fixos() {
    Lote l;
    for (const TipoValor& t : kTiposValor) {
        const QString texto =
            QStringLiteral(
                "INSERT INTO CAD_CONHECIMENTO_TIPO_VALOR (CADASTRO, "
                "DESCRICAO, SOMA_TOTAL) VALUES (%1, '%2', '%3')")
                .arg(t.cadastro)
                .arg(QString::fromUtf8(t.descricao), QString::fromUtf8(t.soma_total));
        l.push_back(sql(texto));
    }
    l.push_back(gerador("CAD_CONHECIMENTO_TIPO_VALOR_001"));
    l.push_back(comando_sql("SET GENERATOR CAD_CONHECIMENTO_TIPO_VALOR_001 TO 9"));
    return l;
}

Unidade campo_empresa(const char* coluna, const char* tipo, const char* tamanho,
                      const char* valor = nullptr) {
    Lote seAdicionou;
    if (valor) {
        seAdicionou.push_back(atualiza("CAD_EMPRESA", coluna, valor));
    }
    return campo("CAD_EMPRESA", coluna, tipo, tamanho, "", false, std::move(seAdicionou));
}

Unidade tipo_valor_empresa(const char* coluna, Lote depois = {}) {
    Lote l{chave(coluna, "CAD_EMPRESA", "CADASTRO", "CAD_CONHECIMENTO_TIPO_VALOR")};
    junta(l, std::move(depois));
    return campo("CAD_EMPRESA", coluna, "INTEGER", "", "", false, std::move(l));
}

// Widened only from the length it was created with; any other length is left alone.
Unidade amplia_resfriamento() {
    return Unidade::bloco(
        [](MotorAtualizacao& m) {
            return obtem_tamanho_campo(m.principal(), QStringLiteral("INF_NUT_RESFRIAMENTO"),
                                       QStringLiteral("CAD_PRODUTO")) == 30;
        },
        {altera_tipo("CAD_PRODUTO", "INF_NUT_RESFRIAMENTO", "VARCHAR", "50")});
}

// The NFS-e password is kept sealed, which takes more than the 50 characters it was created with;
// a column already wide enough is left alone.
Unidade amplia_senha_nfse() {
    return Unidade::bloco(
        [](MotorAtualizacao& m) {
            const int tamanho = obtem_tamanho_campo(m.principal(), QStringLiteral("PASSWORD_NFSE"),
                                                    QStringLiteral("CAD_EMPRESA"));
            return tamanho > 0 && tamanho < 200;
        },
        {altera_tipo("CAD_EMPRESA", "PASSWORD_NFSE", "VARCHAR", "200")});
}

// The 2017-07 move of the invoices' freight indicators into their modality kept them in a holding
// column when no modality row existed yet to take them; the modality rows came later. Once every
// held code has its modality the values move over (a modality already chosen stays) and the
// holding column goes; while one has none, every value stays held. The modality column of a
// database made from the base schema has no foreign key to refuse such a code, hence the test.
Unidade conclui_modalidade_frete() {
    return Unidade::bloco(
        [](MotorAtualizacao& m) {
            if (!m.verifica_campo_existe(QStringLiteral("MOV_NOTA_FISCAL_VENDA"),
                                         QStringLiteral("TEMP_INDICADOR_TIPO_FRETE"))) {
                return false;
            }
            m.confirma_alteracoes_pendentes();
            db::Statement st(m.principal(),
                             "SELECT COUNT(*) FROM MOV_NOTA_FISCAL_VENDA N\n"
                             " WHERE N.TEMP_INDICADOR_TIPO_FRETE IS NOT NULL AND N.MODALIDADE_FRETE IS NULL\n"
                             "   AND NOT EXISTS (SELECT 1 FROM CAD_MODALIDADE_FRETE M\n"
                             "                    WHERE M.CADASTRO = N.TEMP_INDICADOR_TIPO_FRETE)");
            st.execute();
            return st.next() && st.field(0).asInteger() == 0;
        },
        {sql("UPDATE MOV_NOTA_FISCAL_VENDA SET MODALIDADE_FRETE = TEMP_INDICADOR_TIPO_FRETE\n"
             " WHERE TEMP_INDICADOR_TIPO_FRETE IS NOT NULL AND MODALIDADE_FRETE IS NULL",
             {exclui_coluna("MOV_NOTA_FISCAL_VENDA", "TEMP_INDICADOR_TIPO_FRETE")})});
}

// Columns the base schema already holds made the steps that add column and key in one statement
// fail, so the key never came; the cards' owner had none at all. Each key is added where it is
// missing; rows that would break it keep it out (the refusal is logged, nothing is deleted).
Lote chaves_colunas_da_base() {
    struct Chave {
        const char* colunas;
        const char* tabela;
        const char* referencia;
        const char* tabela_referencia;
    };
    static const Chave kChaves[] = {
        {"CADASTRO, CFOP_ORDEM_SERVICO", "CAD_EMPRESA", "EMPRESA, CADASTRO", "CAD_NATUREZA_OPERACAO"},
        {"CADASTRO, PRODUTO_FRANQUIA_ORDEM_SERVICO", "CAD_EMPRESA", "EMPRESA, CADASTRO", "CAD_PRODUTO"},
        {"CADASTRO, PLANO_CONTAS_ORDEM_SERVICO", "CAD_EMPRESA", "EMPRESA, CADASTRO", "CAD_PLANO_CONTAS"},
        {"CADASTRO, CENTRO_CUSTO_ORDEM_SERVICO", "CAD_EMPRESA", "EMPRESA, CADASTRO", "CAD_CENTRO_CUSTO"},
        {"CADASTRO, INSTRUCAO_COBRANCA_OS", "CAD_EMPRESA", "EMPRESA, CADASTRO",
         "CAD_INSTRUCAO_COBRANCA"},
        {"CADASTRO, PLANO_CONTAS_ESTOQUE_PRODUTO", "CAD_EMPRESA", "EMPRESA, CADASTRO",
         "CAD_PLANO_CONTAS"},
        {"FORNECEDOR", "CAD_PRODUTO", "CADASTRO", "CAD_PESSOA"},
        {"MODALIDADE_FRETE", "MOV_NOTA_FISCAL_VENDA", "CADASTRO", "CAD_MODALIDADE_FRETE"},
        {"EMPRESA, TABELA_PRECO_VENDA", "MOV_NOTA_FISCAL_VENDA", "EMPRESA, NUMERO",
         "MOV_TABELA_PRECO_VENDA"},
        {"CLIENTE", "CAD_IT_PESSOA_CARTAO_FIDELIDADE", "CADASTRO", "CAD_PESSOA"},
    };
    Lote l;
    for (const Chave& c : kChaves) {
        l.push_back(chave_se_falta(c.colunas, c.tabela, c.referencia, c.tabela_referencia));
    }
    return l;
}

}  // namespace

void atualiza_banco_2019_07(MotorAtualizacao& m) {
    m.executa_lote({
        campo("CAD_EMPRESA", "EMAIL_CONTROLE_ENTREGA", "VARCHAR", "100", "", false,
              {comando_sql(kCorrigeEmailControleEntrega)}),
        instala(cria_procedure_pro_mov_contas_pagar),
        campo("CAD_PESSOA", "FOR_SALDO_BONIFICACAO", "DOUBLE PRECISION", "", "", false),
        tela("frmrel_estoque_produto_pneus", "RELATORIO ESTOQUE DOS PRODUTOS (PNEUS)", 2, 4),
        campo("CAD_VEICULO_TRANSPORTADORA", "CNPJ_CPF_PROPRIETARIO", "VARCHAR", "18", "", false),
        campo("CAD_VEICULO_TRANSPORTADORA", "IE_RG_PROPRIETARIO", "VARCHAR", "18", "", false),
        campo("CAD_VEICULO_TRANSPORTADORA", "NOME_PROPRIETARIO", "VARCHAR", "60", "", false),
        campo("CAD_VEICULO_TRANSPORTADORA", "TIPO_PROPRIETARIO", "VARCHAR", "30", "", false),
        campo("MOV_MANIFESTO_DOC_ELETRONICO", "VEICULO_RNTRC", "VARCHAR", "8", "", false),
        campo("MOV_MANIFESTO_DOC_ELETRONICO", "VEICULO_CNPJ_CPF_PROPRIETARIO", "VARCHAR", "18", "",
              false),
        campo("MOV_MANIFESTO_DOC_ELETRONICO", "VEICULO_IE_RG_PROPRIETARIO", "VARCHAR", "18", "",
              false),
        campo("MOV_MANIFESTO_DOC_ELETRONICO", "VEICULO_NOME_PROPRIETARIO", "VARCHAR", "60", "",
              false),
        campo("MOV_MANIFESTO_DOC_ELETRONICO", "VEICULO_TIPO_PROPRIETARIO", "VARCHAR", "30", "",
              false),
        campo("MOV_NOTA_FISCAL_VENDA", "CODIGO_NUMERICO", "INTEGER", "", "", false,
              {comando_sql("UPDATE MOV_NOTA_FISCAL_VENDA SET CODIGO_NUMERICO = NUMERO")}),
        campo("MOV_CONHECIMENTO_TRANSPORTE", "CODIGO_NUMERICO", "INTEGER", "", "", false,
              {comando_sql("UPDATE MOV_CONHECIMENTO_TRANSPORTE SET CODIGO_NUMERICO = NUMERO")}),
        campo("MOV_MANIFESTO_DOC_ELETRONICO", "CODIGO_NUMERICO", "INTEGER", "", "", false,
              {comando_sql("UPDATE MOV_MANIFESTO_DOC_ELETRONICO SET CODIGO_NUMERICO = NUMERO")}),
        tela("frmmov_nota_fiscal_compra_gerenciar_mde_gerar_arquivo",
             "EXPORTAR ARQUIVO MANIFESTAÇÃO DO DESTINATÁRIO", 2, 3),
        instala("cria_triggers_controle_carregamento"),
        campo("CAD_EMPRESA", "PESO_POR_METRO_CUBICO", "DOUBLE PRECISION", "", "", false),
        campo("MOV_NOTA_FISCAL_COMPRA", "CUBAGEM", "DOUBLE PRECISION", "", "", false),
        campo("MOV_CONHECIMENTO_TRANSPORTE", "CUBAGEM", "DOUBLE PRECISION", "", "", false),
        instala(cria_trigger_mov_pedido_venda_02),
        indice("IDX_MOV_NOTA_FISCAL_COMPRA_03", "MOV_NOTA_FISCAL_COMPRA", "EMPRESA,RECEBIMENTO"),
        indice("IDX_MOV_IT_NOTA_COMP_EMP_PROD", "MOV_IT_NOTA_FISCAL_COMPRA", "EMPRESA,PRODUTO"),
        indice("IDX_MOV_IT_INVENTARIO_PRODUTO", "MOV_IT_INVENTARIO", "EMPRESA,NUMERO,PRODUTO"),
        campo("CAD_USUARIO_SISTEMA", "PADRAO_IMPRESSAO", "VARCHAR", "20", "", false,
              {atualiza("CAD_USUARIO_SISTEMA", "PADRAO_IMPRESSAO", "VIDEO")}),
    });
}

void atualiza_banco_2019_08(MotorAtualizacao& m) {
    m.executa_lote({
        campo("CAD_CLASSIFICACAO_FISCAL", "TIPO_CLASSIFICACAO", "VARCHAR", "1", "", false,
              {atualiza("CAD_CLASSIFICACAO_FISCAL", "TIPO_CLASSIFICACAO", "0")}),
        cria_tabela("CREATE TABLE CAD_IT_CEST (\n"
                    "  CADASTRO VARCHAR(10) NOT NULL,\n"
                    "  SEQ INTEGER NOT NULL,\n"
                    "  CLASSIFICACAO_FISCAL VARCHAR(25),\n"
                    "  PRIMARY KEY (CADASTRO, SEQ),\n"
                    "  FOREIGN KEY (CADASTRO) REFERENCES CAD_CEST (CADASTRO))"),
        campo_empresa("USA_EMAIL_NOTFIS", "VARCHAR", "1", "1"),
        campo_empresa("EMAIL_NOTFIS_SALVAR_EMAIL", "VARCHAR", "1", "1"),
        campo_empresa("EMAIL_NOTFIS_EXCLUIR_EMAIL", "VARCHAR", "1", "1"),
        campo_empresa("EMAIL_NOTFIS_DIRETORIO_SALVAR", "VARCHAR", "150"),
        campo_empresa("EMAIL_NOTFIS_INTERVALO_VERIF", "REAL", "", "1"),
        campo_empresa("EMAIL_NOTFIS_HOST", "VARCHAR", "100"),
        campo_empresa("EMAIL_NOTFIS_PORTA", "INTEGER", ""),
        campo_empresa("EMAIL_NOTFIS_USUARIO", "VARCHAR", "50"),
        campo_empresa("EMAIL_NOTFIS_SENHA", "VARCHAR", "20"),
        campo_empresa("PERIODO_NOTFIS_1_INICIAL", "VARCHAR", "5", "00:01"),
        campo_empresa("PERIODO_NOTFIS_1_FINAL", "VARCHAR", "5", "12:15"),
        campo_empresa("PERIODO_NOTFIS_2_INICIAL", "VARCHAR", "5", "12:20"),
        campo_empresa("PERIODO_NOTFIS_2_FINAL", "VARCHAR", "5", "23:59"),
        amplia_resfriamento(),
        cria_tabela("CREATE TABLE CAD_CONHECIMENTO_TIPO_VALOR (\n"
                    "  CADASTRO INTEGER NOT NULL,\n"
                    "  DESCRICAO VARCHAR(50),\n"
                    "  SOMA_TOTAL VARCHAR(3) NOT NULL,\n"
                    "  PRIMARY KEY (CADASTRO))",
                    tipos_valor_fixos()),
        cria_tabela("CREATE TABLE MOV_IT_CONHECIMENTO_VALOR (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  SERIE INTEGER NOT NULL,\n"
                    "  NUMERO INTEGER NOT NULL,\n"
                    "  SEQ INTEGER NOT NULL,\n"
                    "  CONHECIMENTO_TIPO_VALOR INTEGER,\n"
                    "  CONHECIMENTO_TIPO_VALOR_DESC VARCHAR(50),\n"
                    "  VALOR DOUBLE PRECISION,\n"
                    "  SOMA_TOTAL VARCHAR(3),\n"
                    "  FOREIGN KEY (EMPRESA, SERIE, NUMERO) REFERENCES MOV_CONHECIMENTO_TRANSPORTE "
                    "(EMPRESA, SERIE, NUMERO),\n"
                    "  FOREIGN KEY (CONHECIMENTO_TIPO_VALOR) REFERENCES "
                    "CAD_CONHECIMENTO_TIPO_VALOR (CADASTRO),\n"
                    "  PRIMARY KEY (EMPRESA, SERIE, NUMERO, SEQ))",
                    {instala(cria_procedure_pro_grava_valor_conhecimento),
                     instala(cria_procedure_pro_gera_valor_conhecimento),
                     comando_sql("EXECUTE PROCEDURE PRO_GERA_VALOR_CONHECIMENTO")}),
        tela("frmcad_conhecimento_transporte_tipo_valor",
             "CADASTRO TIPO DE VALOR DO CONHECIMENTO DE TRANSPORTE", 3, 1),
        campo_empresa("TIPO_GERACAO_FATURA_CTE", "VARCHAR", "30", "Emissão do CT-e"),
        campo_empresa("VENDEDOR_PADRAO_CTE", "INTEGER", ""),
        indice("IDX_MOV_NOTA_FISCAL_COMPRA_04", "MOV_NOTA_FISCAL_COMPRA", "EMPRESA,STATUS"),
        indice("IDX_MOV_NOTA_FISCAL_COMPRA_05", "MOV_NOTA_FISCAL_COMPRA", "EMPRESA"),
        indice("MOV_IT_NOTA_COMP_EMP_NUM_PROD", "MOV_IT_NOTA_FISCAL_COMPRA",
               "EMPRESA,NUMERO,PRODUTO"),
        instala(cria_procedure_pro_hist_nota_fiscal_compra),
        indice("MOV_IT_PED_COMP_EMP_NUM_PROD", "MOV_IT_PEDIDO_COMPRA", "EMPRESA,NUMERO,PRODUTO"),
        instala(cria_procedure_pro_hist_pedido_compra),
        indice("MOV_IT_REC_MERC_EMP_NUM_PROD", "MOV_IT_RECEBIMENTO_MERCADORIA",
               "EMPRESA,NUMERO,PRODUTO"),
        indice("IDX_MOV_CUPOM_FISCAL_STATUS", "MOV_CUPOM_FISCAL", "EMPRESA,STATUS"),
        instala(cria_procedure_pro_hist_cupom_fiscal),
        indice("IDX_MOV_IT_NOTA_VENDA_PROD", "MOV_IT_NOTA_VENDA_PRODUTO", "EMPRESA,PRODUTO"),
        indice("IDX_MOV_IT_NOTA_VENDA_SERV", "MOV_IT_NOTA_VENDA_SERVICO", "EMPRESA,SERVICO"),
        instala(cria_procedure_pro_hist_nota_fiscal_venda),
        instala("cria_procedure_pro_hist_ordem_servico"),
        indice("IDX_MOV_IT_PED_VENDA_PROD", "MOV_IT_PEDIDO_VENDA",
               "EMPRESA,PRODUTO,ITEM_CANCELADO"),
        instala(cria_procedure_pro_hist_pedido_venda),
        altera_tipo("MOV_IT_NOTA_FISCAL_COMPRA", "CODIGO_BARRAS_PRODUTO_XML", "VARCHAR", "25"),
        campo("MOV_IT_NOTA_FISCAL_COMPRA", "CODIGO_BARRAS_TRIBUTAVEL_XML", "VARCHAR", "25", "",
              false),
        campo("MOV_IT_NOTA_FISCAL_COMPRA", "VALOR_TRIBUTAVEL_XML", "DOUBLE PRECISION", "", "",
              false),
        campo("MOV_IT_NOTA_FISCAL_COMPRA", "QUANTIDADE_TRIBUTAVEL_XML", "DOUBLE PRECISION", "", "",
              false),
        campo("MOV_IT_NOTA_FISCAL_COMPRA", "UNIDADE_TRIBUTAVEL_XML", "VARCHAR", "3", "", false),
        campo_empresa("VERIFICA_CODIGO_BARRAS_TRIB", "VARCHAR", "1", "1"),
        indice("IDXCODIGO_BARRA_PRODUTO", "CAD_IT_PRODUTO_CODIGO_BARRA", "EMPRESA, CODIGO_BARRA"),
        campo("CAD_PRODUTO", "NAO_EXPORTAR_FRENTE_CAIXA", "VARCHAR", "1", "", false,
              {atualiza("CAD_PRODUTO", "NAO_EXPORTAR_FRENTE_CAIXA", "1")}),
    });
}

void atualiza_banco_2019_09(MotorAtualizacao& m) {
    m.executa_lote({
        campo("MOV_CONHECIMENTO_TRANSPORTE", "SERIE_CONHECIMENTO_ORIGEM", "INTEGER", "", "", false),
        campo("MOV_CONHECIMENTO_TRANSPORTE", "NUMERO_CONHECIMENTO_ORIGEM", "INTEGER", "", "",
              false),
        instala(cria_procedure_pro_busca_produto),
        instala(cria_trigger_mov_it_nota_fiscal_compra_02),
        instala(cria_trigger_mov_it_nota_fiscal_compra_04),
        campo_empresa("IMPRIME_AVALISTA_PROMISSORIA", "VARCHAR", "1", "1"),
        campo("CAD_USUARIO_SISTEMA", "RESPONSAVEL_PEDIDO_COMPRA", "VARCHAR", "1", "", false,
              {atualiza("CAD_USUARIO_SISTEMA", "RESPONSAVEL_PEDIDO_COMPRA", "1")}),
        campo("CAD_PRODUTO", "INF_NUT_PESADO_NA_VENDA", "VARCHAR", "1", "1", false,
              {atualiza("CAD_PRODUTO", "INF_NUT_PESADO_NA_VENDA", "1")}),
        comando_sql(kTriggerAlteracaoCodigoBarra),
        // Databases updated through 2017-07 before the coupon payment mirror read its payment
        // condition as the fill wrote it, where every payment line showed as missing.
        Unidade::bloco(
            [](MotorAtualizacao& motor) {
                return motor.verifica_campo_existe(QStringLiteral("MOV_CUPOM_FISCAL_PAGTO_ESPELHO"),
                                                   QStringLiteral("CONDICAO_PAGAMENTO"));
            },
            {sql(procedure_espelho_cupom_fiscal_pagto())}),
        campo_empresa("FORMA_PAGAMENTO_CTE", "VARCHAR", "10", "Pago"),
        // Value type 2 is "FRETE VALOR".
        tipo_valor_empresa("TIPO_VALOR_PADRAO",
                           {atualiza("CAD_EMPRESA", "TIPO_VALOR_PADRAO", "2")}),
        tipo_valor_empresa("TIPO_VALOR_EXCEDENTE"),
        tipo_valor_empresa("TIPO_VALOR_AD_VALOREM"),
        tipo_valor_empresa("TIPO_VALOR_ADICIONAL"),
        tipo_valor_empresa("TIPO_VALOR_PERC_ADICIONAL"),
        tipo_valor_empresa("TIPO_VALOR_COLETA"),
        tipo_valor_empresa("TIPO_VALOR_REENTREGA"),
        // Databases stamped before the tax situation tables kept a description and an
        // inactive flag (the registration windows read and write both).
        campo("CAD_TRIBUTO_ICMS", "INATIVO", "VARCHAR", "1", "1", false,
              {atualiza("CAD_TRIBUTO_ICMS", "INATIVO", "1")}),
        campo("CAD_TRIBUTO_IPI", "DESCRICAO", "VARCHAR", "50", "", false),
        campo("CAD_TRIBUTO_IPI", "INATIVO", "VARCHAR", "1", "1", false,
              {atualiza("CAD_TRIBUTO_IPI", "INATIVO", "1")}),
        campo("CAD_TRIBUTO_PIS", "DESCRICAO", "VARCHAR", "120", "", false),
        campo("CAD_TRIBUTO_PIS", "INATIVO", "VARCHAR", "1", "1", false,
              {atualiza("CAD_TRIBUTO_PIS", "INATIVO", "1")}),
        campo("CAD_TRIBUTO_COFINS", "DESCRICAO", "VARCHAR", "120", "", false),
        campo("CAD_TRIBUTO_COFINS", "INATIVO", "VARCHAR", "1", "1", false,
              {atualiza("CAD_TRIBUTO_COFINS", "INATIVO", "1")}),
        // Databases stamped before the partner-settlement screen's caption was mended.
        comando_sql("UPDATE CAD_TELA_SISTEMA SET DESCRICAO = 'BAIXA CONTAS A RECEBER (PARCEIRO)'\n"
                    " WHERE NOME = 'frmmov_contas_receber_baixa_parceiro'\n"
                    "   AND DESCRICAO = 'BAIXA CONTAS RECEBER (PARCEIRO)'"),
        amplia_senha_nfse(),
        conclui_modalidade_frete(),
        Unidade::chamada([](MotorAtualizacao& motor) { return converte_logo_marca(motor, false); }),
    });
    // After the freight modality move above, which fills the modality column it guards.
    m.executa_lote(chaves_colunas_da_base());
}

void registra_passos_mensais_2018_04_a_2019_09(RegistroAtualizacao& registro) {
    struct Passo {
        int ano, mes;
        const char* nome;
        void (*executa)(MotorAtualizacao&);
    };
    static const Passo kPassos[] = {
        {2018, 4, "atualiza_banco_2018_04", atualiza_banco_2018_04},
        {2018, 5, "atualiza_banco_2018_05", atualiza_banco_2018_05},
        {2018, 6, "atualiza_banco_2018_06", atualiza_banco_2018_06},
        {2018, 7, "atualiza_banco_2018_07", atualiza_banco_2018_07},
        {2018, 8, "atualiza_banco_2018_08", atualiza_banco_2018_08},
        {2018, 9, "atualiza_banco_2018_09", atualiza_banco_2018_09},
        {2018, 10, "atualiza_banco_2018_10", atualiza_banco_2018_10},
        {2018, 11, "atualiza_banco_2018_11", atualiza_banco_2018_11},
        {2018, 12, "atualiza_banco_2018_12", atualiza_banco_2018_12},
        {2019, 1, "atualiza_banco_2019_01", atualiza_banco_2019_01},
        {2019, 2, "atualiza_banco_2019_02", atualiza_banco_2019_02},
        {2019, 3, "atualiza_banco_2019_03", atualiza_banco_2019_03},
        {2019, 4, "atualiza_banco_2019_04", atualiza_banco_2019_04},
        {2019, 5, "atualiza_banco_2019_05", atualiza_banco_2019_05},
        {2019, 6, "atualiza_banco_2019_06", atualiza_banco_2019_06},
        {2019, 7, "atualiza_banco_2019_07", atualiza_banco_2019_07},
        {2019, 8, "atualiza_banco_2019_08", atualiza_banco_2019_08},
        {2019, 9, "atualiza_banco_2019_09", atualiza_banco_2019_09},
    };
    for (const Passo& p : kPassos) {
        registro.registra_passo({p.ano, p.mes, 1, QString::fromLatin1(p.nome), p.executa});
    }
}

}  // namespace zx
