// Promotions and their items, the original price of order items, four key mirrors, the
// re-dispatch carrier, the conversion of the 1.405/2.405 natures, order addresses, ICMS by
// destination state, CEST and CENQ, the loading control and the freight-bill check.

#include "database/migrations/promocao_cest_carregamento.h"

#include "database/migrations/lote_cauda.h"

#include "common/metadados_banco.h"
#include "common/uglobal.h"
#include "database/server_logic/instaladores_financeiro.h"
#include "database/server_logic/instaladores_servicos.h"
#include "database/server_logic/instaladores_servidor.h"
#include "database/server_logic/instaladores_transporte.h"
#include "database/updater/registro_atualizacao.h"

namespace zx {

using namespace migracao;

namespace {

// A nullable column without a default; `seAdicionou` runs only when it was added.
Unidade coluna(const char* tabela, const char* nome, const char* tipo, Lote seAdicionou = {}) {
    // The length travels inside `tipo`, as in VARCHAR(8), whereas direct calls of campo elsewhere
    // pass VARCHAR and the length as two arguments. Rows that already exist hold NULL in the new
    // column until something fills it, which is why many callers pass an atualiza as the
    // follow-up. The follow-up batch is taken by value and moved on, so a long nested list is not
    // copied again here.
    return campo(tabela, nome, tipo, "", "", false, std::move(seAdicionou));
}

// A company switch that starts "1" (off) on every row when it is added.
Unidade chave_empresa(const char* nome) {
    // The "1" is written by an update and is not a column default, so a company row inserted later
    // holds NULL here unless its writer sets the switch. Because the update hangs on the column
    // being added, a company that has changed its switch since then is not set back to "1" by a
    // later run. Code that reads these switches has to cope with NULL as well as with "1".
    return coluna("CAD_EMPRESA", nome, "VARCHAR(1)", {atualiza("CAD_EMPRESA", nome, "1")});
}

// The copies of one nature group: every code starting `origem` (1.405) gets a twin starting
// `destino` (1.403.) with the same two last digits, unless that code already exists in some
// company; the original is then made inactive. One block, so a failure leaves nothing half done.
// The copy names its columns: natures carry more columns than these, which keep their defaults.
Unidade converte_natureza(const char* origem, const char* destino) {
    // The two arguments differ in shape on purpose: `origem` is five characters without the final
    // dot, to match the SUBSTRING of length 5, while `destino` is six characters with the dot,
    // because the block appends just the two last digits to it. With 1.405 and 1.403. the code
    // 1.405.01 becomes 1.403.01, which fills the eight characters of VDESTINO exactly. A longer
    // prefix would overflow that variable and make the block fail.
    const QString o = QString::fromLatin1(origem), d = QString::fromLatin1(destino);
    // The loop reads the table it inserts into, but a twin starts with the new prefix and so never
    // matches the filter of the loop. The twin is copied before the original is made inactive, so
    // it keeps the INATIVO value the original had until then. LEGISLACAO 0 and a blank
    // TRIBUTO_SIMPLES_NACIONAL become NULL in the twin. Once a twin exists its original is passed
    // over, so running the block again makes no second copy and does not touch INATIVO. The
    // two-argument arg fills %1 and %2 in one pass.
    return sql(
        QStringLiteral(
            "EXECUTE BLOCK AS\n"
            "  DECLARE VARIABLE VEMPRESA INTEGER;\n"
            "  DECLARE VARIABLE VCADASTRO VARCHAR(8);\n"
            "  DECLARE VARIABLE VDESTINO VARCHAR(8);\n"
            "BEGIN\n"
            "  FOR SELECT EMPRESA, CADASTRO FROM CAD_NATUREZA_OPERACAO\n"
            "       WHERE SUBSTRING(CADASTRO FROM 1 FOR 5) = '%1'\n"
            "        INTO :VEMPRESA, :VCADASTRO\n"
            "  DO\n"
            "  BEGIN\n"
            "    VDESTINO = '%2' || SUBSTRING(VCADASTRO FROM 7 FOR 2);\n"
            "    IF (NOT EXISTS(SELECT 1 FROM CAD_NATUREZA_OPERACAO WHERE CADASTRO = :VDESTINO)) "
            "THEN\n"
            "    BEGIN\n"
            "      INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, "
            "DESCRICAO_NOTA_FISCAL,\n"
            "        LEGISLACAO, INCIDE_ICMS, INCIDE_IPI, TRIBUTO_ICMS, TIPO, GERA_DUPLICATA,\n"
            "        GERA_FATURAMENTO_OPERACIONAL, TIPO_CONTROLE_ESTOQUE, GERA_COMISSAO_VENDEDOR, "
            "INATIVO,\n"
            "        TRIBUTO_IPI, TRIBUTO_PIS, TRIBUTO_COFINS, GERA_CREDITO_DEBITO_IPI,\n"
            "        GERA_CREDITO_DEBITO_ICMS, GERA_CREDITO_DEBITO_PIS, INCIDE_SUBST_TRIBUTARIA,\n"
            "        GERA_CREDITO_DEBITO_SUBST_TRIB, TRIBUTO_SIMPLES_NACIONAL, "
            "USA_NOTA_FISCAL_REFERENCIADA,\n"
            "        USA_PRECO_CUSTO_PRODUTO, GERA_CREDITO_DEBITO_COFINS, MOVIMENTA_ESTOQUE, "
            "DEVOLUCAO)\n"
            "      SELECT EMPRESA, :VDESTINO, DESCRICAO, DESCRICAO_NOTA_FISCAL,\n"
            "             NULLIF(LEGISLACAO, 0), INCIDE_ICMS, INCIDE_IPI, TRIBUTO_ICMS, TIPO, "
            "GERA_DUPLICATA,\n"
            "             GERA_FATURAMENTO_OPERACIONAL, TIPO_CONTROLE_ESTOQUE, "
            "GERA_COMISSAO_VENDEDOR, INATIVO,\n"
            "             TRIBUTO_IPI, TRIBUTO_PIS, TRIBUTO_COFINS, GERA_CREDITO_DEBITO_IPI,\n"
            "             GERA_CREDITO_DEBITO_ICMS, GERA_CREDITO_DEBITO_PIS, "
            "INCIDE_SUBST_TRIBUTARIA,\n"
            "             GERA_CREDITO_DEBITO_SUBST_TRIB, NULLIF(TRIBUTO_SIMPLES_NACIONAL, ''),\n"
            "             USA_NOTA_FISCAL_REFERENCIADA, USA_PRECO_CUSTO_PRODUTO, "
            "GERA_CREDITO_DEBITO_COFINS,\n"
            "             MOVIMENTA_ESTOQUE, DEVOLUCAO\n"
            "        FROM CAD_NATUREZA_OPERACAO\n"
            "       WHERE EMPRESA = :VEMPRESA AND CADASTRO = :VCADASTRO;\n"
            "      UPDATE CAD_NATUREZA_OPERACAO SET INATIVO = '2'\n"
            "       WHERE EMPRESA = :VEMPRESA AND CADASTRO = :VCADASTRO;\n"
            "    END\n"
            "  END\n"
            "END")
            .arg(o, d));
}

// The items of the purchase orders finished before the invoiced quantity existed count as
// invoiced in full; only the company running the update.
bool quantidade_faturada(MotorAtualizacao& m) {
    // One arg call fills both places marked %1, so the items and the orders are limited to the
    // same company; order numbers repeat between companies, and without the inner test an order of
    // another company with the same number could select the wrong items. An item of 12 units in a
    // finished order gets 12, while items of orders in another status keep the NULL of the new
    // column. It runs only when QUANTIDADE_FATURADA is added, because repeating it would overwrite
    // quantities recorded since. The company is read when the step runs, not when the batch is
    // built.
    return m.executa_comando_sql(
        QStringLiteral("UPDATE MOV_IT_PEDIDO_COMPRA SET QUANTIDADE_FATURADA = QUANTIDADE\n"
                       " WHERE EMPRESA = %1\n"
                       "   AND NUMERO IN (SELECT NUMERO FROM MOV_PEDIDO_COMPRA\n"
                       "                   WHERE EMPRESA = %1 AND STATUS = 'Finalizado')")
            .arg(empresa_atual));
}

// The order of the entries matters in several places. For sales-order items, a price of 100 with a
// discounted price of 90 ends as VALOR_ORIGINAL 100 and VALOR 90; with no discounted price both
// end as 100. Service-order and pre-sale items only have their price copied and keep VALOR as it
// is. The two promotion item tables declare no foreign key to MOV_PROMOCAO, so their tie to the
// header rests on the trigger at the end, which has to come after the three tables it names. The
// FROTA column added here is read again by the last batch.
Lote promocoes_espelhos() {
    return {
        chave_empresa("LISTAR_COMPRA_ITEM_VENDA"),
        campo("CAD_PESSOA", "VALOR_MINIMO_PEDIDO", "DOUBLE PRECISION", "", "0", false),
        coluna("MOV_IT_PEDIDO_VENDA", "NUMERO_PEDIDO_COMPRA", "INTEGER"),
        tela_bloqueada("frmmov_pedido_compra_importacao_venda", "PEDIDO COMPRA IMPORTACAO VENDA", 2,
                       3),
        coluna("MOV_IT_REGISTRO_PRE_VENDA", "DATA_CANCELAMENTO", "DATE"),
        coluna("MOV_IT_REGISTRO_PRE_VENDA", "HORA_CANCELAMENTO", "VARCHAR(8)"),
        coluna("MOV_CUPOM_FISCAL", "SERIE_DOC_NAO_FISCAL", "VARCHAR(10)"),
        coluna("MOV_CUPOM_FISCAL", "NUMERO_DOC_NAO_FISCAL", "INTEGER"),
        chave_empresa("VALOR_ZERADO_PEDIDO_COMPRA"),
        exclui_coluna("CAD_EMPRESA", "UTILIZA_VALOR_DESCONTO_PV"),
        // The price becomes the discounted one. An item without a discounted price (none was
        // computed where the discount was empty) keeps its price instead of losing it. Each
        // statement waits for the one before: the price is overwritten only once the original
        // stands, and the discounted prices go only once they stand in the price.
        coluna("MOV_IT_PEDIDO_VENDA", "VALOR_ORIGINAL", "DOUBLE PRECISION",
               {comando_sql("UPDATE MOV_IT_PEDIDO_VENDA SET VALOR_ORIGINAL = VALOR",
                            {comando_sql("UPDATE MOV_IT_PEDIDO_VENDA\n"
                                         "   SET VALOR = COALESCE(VALOR_COM_DESCONTO, VALOR)",
                                         {comando_sql("ALTER TABLE MOV_IT_PEDIDO_VENDA DROP "
                                                      "VALOR_COM_DESCONTO")})})}),
        coluna("MOV_IT_ORDEM_SERVICO", "VALOR_ORIGINAL", "DOUBLE PRECISION",
               {cria_tabela("UPDATE MOV_IT_ORDEM_SERVICO SET VALOR_ORIGINAL = VALOR")}),
        coluna("MOV_IT_REGISTRO_PRE_VENDA", "VALOR_ORIGINAL", "DOUBLE PRECISION",
               {cria_tabela("UPDATE MOV_IT_REGISTRO_PRE_VENDA SET VALOR_ORIGINAL = VALOR")}),
        chave_empresa("VERIFICA_PRECO_CUSTO_NT_COMPRA"),
        // Added when missing so that the drop always finds it.
        coluna("CAD_EMPRESA", "PORC_DIFERENCA_PRECO_CUSTO", "DOUBLE PRECISION"),
        exclui_coluna("CAD_EMPRESA", "PORC_DIFERENCA_PRECO_CUSTO"),
        coluna("CAD_EMPRESA", "PERC_DIFERENCA_PRECO_CUSTO", "DOUBLE PRECISION"),
        tela("frmmov_emissao_promocao", "EMISSAO PROMOCAO", 3, 5, true, false),
        gerador("MOV_PROMOCAO_001"),
        gerador("MOV_PROMOCAO_002"),
        cria_tabela("CREATE TABLE MOV_PROMOCAO (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  NUMERO INTEGER NOT NULL,\n"
                    "  USA_PRECO_PROMOCAO VARCHAR(1),\n"
                    "  DESCRICAO VARCHAR(100),\n"
                    "  TITULO VARCHAR(50),\n"
                    "  VALIDADE_DATA VARCHAR(1),\n"
                    "  VALIDADE_INICIO TIMESTAMP,\n"
                    "  VALIDADE_FIM TIMESTAMP,\n"
                    "  VALIDADE_ESTOQUE VARCHAR(1),\n"
                    "  OBSERVACAO BLOB(240),\n"
                    "  LISTAR_ESTOQUE VARCHAR(1),\n"
                    "  PRIMARY KEY (EMPRESA, NUMERO))"),
        cria_tabela("CREATE TABLE MOV_IT_PROMOCAO_PRINCIPAIS (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  NUMERO INTEGER NOT NULL,\n"
                    "  SEQ INTEGER NOT NULL,\n"
                    "  PRODUTO INTEGER,\n"
                    "  VALOR_PROMOCAO DOUBLE PRECISION,\n"
                    "  PRIMARY KEY (EMPRESA, NUMERO, SEQ))"),
        cria_tabela("CREATE TABLE MOV_IT_PROMOCAO_SECUNDARIOS (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  NUMERO INTEGER NOT NULL,\n"
                    "  SEQ INTEGER NOT NULL,\n"
                    "  PRODUTO INTEGER,\n"
                    "  PRIMARY KEY (EMPRESA, NUMERO, SEQ))"),
        chave_empresa("USA_LOGO_PROMOCAO"),
        chave_empresa("USA_LOGO_PROMOCAO_CABECALHO"),
        coluna("CAD_EMPRESA", "LOGO_PROMOCAO", "VARCHAR(150)"),
        coluna("MOV_PEDIDO_VENDA", "NUMERO_SERIE_IMPRESSO_DAV", "VARCHAR(20)"),
        coluna("MOV_ORDEM_SERVICO", "NUMERO_SERIE_IMPRESSO_DAV", "VARCHAR(20)"),
        cria_tabela("CREATE TABLE MOV_CUPOM_REDUCAO_Z_ESPELHO_2 (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  NUMERO INTEGER NOT NULL,\n"
                    "  PRIMARY KEY (EMPRESA, NUMERO),\n"
                    "  FOREIGN KEY (EMPRESA, NUMERO) REFERENCES MOV_CUPOM_FISCAL_REDUCAO_Z "
                    "(EMPRESA, NUMERO))"),
        cria_tabela("CREATE TABLE MOV_CUPOM_PAGTO_ESPELHO_2 (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  CAIXA VARCHAR(3) NOT NULL,\n"
                    "  ANO INTEGER NOT NULL,\n"
                    "  NUMERO INTEGER NOT NULL,\n"
                    "  CONDICAO_PAGAMENTO INTEGER NOT NULL,\n"
                    "  PRIMARY KEY (EMPRESA, CAIXA, ANO, NUMERO, CONDICAO_PAGAMENTO),\n"
                    "  FOREIGN KEY (EMPRESA, CAIXA, ANO, NUMERO, CONDICAO_PAGAMENTO)\n"
                    "    REFERENCES MOV_CUPOM_FISCAL_CONDICAO_PAGTO (EMPRESA, CAIXA, ANO, "
                    "NUMERO, CONDICAO_PAGAMENTO))"),
        cria_tabela("CREATE TABLE MOV_IT_PEDIDO_VENDA_ESPELHO (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  NUMERO INTEGER NOT NULL,\n"
                    "  SEQ INTEGER NOT NULL,\n"
                    "  PRIMARY KEY (EMPRESA, NUMERO, SEQ),\n"
                    "  FOREIGN KEY (EMPRESA, NUMERO, SEQ) REFERENCES MOV_IT_PEDIDO_VENDA "
                    "(EMPRESA, NUMERO, SEQ))"),
        // Sales orders and their items are edited and deleted every day: the mirror row follows
        // its item instead of keeping it (every run, so a table made before keeps up).
        Unidade::chamada([](MotorAtualizacao& m) {
            // One string serves both sides of the key, because the mirror table uses the same
            // three column names in the same order as the item table. Foreign key columns are
            // paired by position, so a change to one table's key must be made in the other and in
            // this string together.
            const QString chave = QStringLiteral("EMPRESA, NUMERO, SEQ");
            // The CREATE TABLE above declares this key without a delete rule, and Firebird then
            // refuses to delete an item that still has a mirror row. This call turns it into a
            // cascading key, so it must stay after the table is created. The mirror table and its
            // columns are passed in the place of the child and the order items in that of the
            // parent. The mirror of the service-order items further down gets no such step and
            // keeps the refusing key.
            return m.chave_estrangeira_em_cascata(chave,
                                                  QStringLiteral("MOV_IT_PEDIDO_VENDA_ESPELHO"),
                                                  chave, QStringLiteral("MOV_IT_PEDIDO_VENDA"));
        }),
        cria_tabela("CREATE TABLE MOV_IT_ORDEM_SERVICO_ESPELHO (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  NUMERO INTEGER NOT NULL,\n"
                    "  SEQ INTEGER NOT NULL,\n"
                    "  PRIMARY KEY (EMPRESA, NUMERO, SEQ),\n"
                    "  FOREIGN KEY (EMPRESA, NUMERO, SEQ) REFERENCES MOV_IT_ORDEM_SERVICO "
                    "(EMPRESA, NUMERO, SEQ))"),
        coluna("CAD_VEICULO", "FROTA", "INTEGER"),
        chave_empresa("LISTA_VEICULO_IMPRESSAO_PV"),
        sql(trigger_exclui_itens("CREATE OR ALTER TRIGGER", "MOV_PROMOCAO_01", "MOV_PROMOCAO",
                                 {"MOV_IT_PROMOCAO_PRINCIPAIS", "MOV_IT_PROMOCAO_SECUNDARIOS"},
                                 {"EMPRESA", "NUMERO"})),
    };
}

// Several steps hang on a single column. TRA_REDESPACHO decides for the whole re-dispatch group,
// so a column added to that nested list later would not reach a database that already has
// TRA_REDESPACHO; it needs an entry of its own. Within the group each column comes before the key
// that uses it. In MOV_IT_ORDEM_SERVICO_FUNCIO, SEQ is the service-order item, as the foreign key
// shows, and ITEM tells its rows apart: item 3 can have the rows ITEM 1 and ITEM 2, both with SEQ
// 3.
Lote redespacho_naturezas() {
    return {
        tela("frmmov_emissao_etiqueta_nota", "EMISSAO ETIQUETA NOTA", 3, 5, true, false),
        coluna("MOV_NOTA_FISCAL_VENDA", "DATA_EMISSAO_ETIQUETA", "DATE"),
        coluna("MOV_IT_PEDIDO_COMPRA", "NUMERO_ORDEM_COMPRA", "VARCHAR(15)"),
        indice("IDXPRODUTO_MOV_IT_CUPOM_FISCAL", "MOV_IT_CUPOM_FISCAL", "PRODUTO"),
        indice("IDXEMISSAO_MOV_CUPOM_FISCAL", "MOV_CUPOM_FISCAL", "EMISSAO"),
        altera_tipo("CAD_EMPRESA", "FILTRO_CONS_PEDIDO_COMPRA", "VARCHAR", "11"),
        tela("frmmov_importacao_produto_padrao", "IMPORTAÇÃO PADRÃO DO CADASTRO DE PRODUTOS", 3, 1,
             false, false),
        tela("frmmov_atualizacao_cadastro_produto_importado",
             "ATUALIZAÇÃO DO CADASTRO DO PRODUTO POR FORNECEDOR", 3, 1, false, false),
        coluna("CAD_IT_PRODUTO_DIMENSAO", "TIPO_DIMENSAO", "VARCHAR(12)",
               {atualiza("CAD_IT_PRODUTO_DIMENSAO", "TIPO_DIMENSAO", "MONTADO"),
                coluna("CAD_IT_PRODUTO_DIMENSAO", "PESO", "DOUBLE PRECISION")}),
        indice("IDXPRODUTO_MOV_IT_NOTA_PRODUTO", "MOV_IT_NOTA_VENDA_PRODUTO", "PRODUTO"),
        indice("IDXPRODUTO_MOV_IT_NOTA_COMPRA", "MOV_IT_NOTA_FISCAL_COMPRA", "PRODUTO"),
        coluna("MOV_EMAIL", "TIPO_ENVIO_EMAIL", "VARCHAR(10)",
               {atualiza("MOV_EMAIL", "TIPO_ENVIO_EMAIL", "Normal")}),
        coluna("CAD_TELA_SISTEMA", "TIPO_ENVIO_EMAIL", "VARCHAR(10)",
               {atualiza("CAD_TELA_SISTEMA", "TIPO_ENVIO_EMAIL", "Normal")}),
        coluna("CAD_PRODUTO", "COMBUSTIVEL_LUBRIFICANTE", "VARCHAR(1)",
               {atualiza("CAD_PRODUTO", "COMBUSTIVEL_LUBRIFICANTE", "1")}),
        cria_tabela("CREATE TABLE MOV_IT_ORDEM_SERVICO_FUNCIO (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  NUMERO INTEGER NOT NULL,\n"
                    "  SEQ INTEGER NOT NULL,\n"
                    "  ITEM INTEGER NOT NULL,\n"
                    "  FUNCIONARIO INTEGER,\n"
                    "  DATA TIMESTAMP,\n"
                    "  HORA_INICIAL VARCHAR(5),\n"
                    "  HORA_FINAL VARCHAR(5),\n"
                    "  TOTAL_HORAS VARCHAR(5),\n"
                    "  PRIMARY KEY (EMPRESA, NUMERO, ITEM, SEQ),\n"
                    "  FOREIGN KEY (EMPRESA, NUMERO, SEQ) REFERENCES MOV_IT_ORDEM_SERVICO "
                    "(EMPRESA, NUMERO, SEQ))"),
        chave_empresa("USA_TELA_FUNCION_ORDEM_SERVICO"),
        coluna("MOV_IT_ORDEM_SERVICO", "HORAS", "VARCHAR(25)"),
        coluna("MOV_IT_ORDEM_SERVICO", "LAST_HORAS", "VARCHAR(25)"),
        coluna("MOV_PEDIDO_VENDA", "NUMERO_ENTREGA_SITE", "VARCHAR(30)",
               {coluna("MOV_PEDIDO_VENDA", "NUMERO_COTACAO_SITE", "VARCHAR(30)"),
                coluna("MOV_PEDIDO_VENDA", "PREVISAO_ENTREGA_SITE", "DATE")}),
        coluna("CAD_PESSOA", "TRA_REDESPACHO", "INTEGER",
               {
                   chave("TRA_REDESPACHO", "CAD_PESSOA", "CADASTRO", "CAD_PESSOA"),
                   coluna("MOV_PEDIDO_VENDA", "TRANSPORTADORA", "INTEGER"),
                   chave("TRANSPORTADORA", "MOV_PEDIDO_VENDA", "CADASTRO", "CAD_PESSOA"),
                   coluna("MOV_PEDIDO_VENDA", "TRANSP_REDESPACHO", "INTEGER"),
                   chave("TRANSP_REDESPACHO", "MOV_PEDIDO_VENDA", "CADASTRO", "CAD_PESSOA"),
                   coluna("MOV_NOTA_FISCAL_VENDA", "TRANSP_REDESPACHO", "INTEGER"),
                   coluna("MOV_NOTA_FISCAL_VENDA", "NOME_TRANSP_REDESPACHO", "VARCHAR(80)"),
                   coluna("MOV_NOTA_FISCAL_VENDA", "ENDERECO_TRANSP_REDESPACHO", "VARCHAR(50)"),
                   coluna("MOV_NOTA_FISCAL_VENDA", "NUMERO_ENDERECO_TRANSP_REDESP", "VARCHAR(10)"),
                   coluna("MOV_NOTA_FISCAL_VENDA", "BAIRRO_TRANSP_REDESPACHO", "VARCHAR(50)"),
                   coluna("MOV_NOTA_FISCAL_VENDA", "CEP_TRANSP_REDESPACHO", "VARCHAR(10)"),
                   coluna("MOV_NOTA_FISCAL_VENDA", "CIDADE_TRANSP_REDESPACHO", "INTEGER"),
                   coluna("MOV_NOTA_FISCAL_VENDA", "NOME_CIDADE_TRANSP_REDESPACHO", "VARCHAR(50)"),
                   coluna("MOV_NOTA_FISCAL_VENDA", "ESTADO_TRANSP_REDESPACHO", "VARCHAR(2)"),
                   coluna("MOV_NOTA_FISCAL_VENDA", "CNPJ_CPF_TRANSP_REDESPACHO", "VARCHAR(18)"),
                   coluna("MOV_NOTA_FISCAL_VENDA", "IE_RG_TRANSP_REDESPACHO", "VARCHAR(18)"),
                   chave("TRANSP_REDESPACHO", "MOV_NOTA_FISCAL_VENDA", "CADASTRO", "CAD_PESSOA"),
                   chave("CIDADE_TRANSP_REDESPACHO", "MOV_NOTA_FISCAL_VENDA", "CADASTRO",
                         "CAD_CIDADE"),
               }),
        tela("frmrel_ordem_servico_horas_trabalhada", "RELATORIO DAS HORAS TRABALHADAS O.S.", 3, 4,
             false, false),
        coluna("MOV_PEDIDO_VENDA", "PARCEIRO", "INTEGER",
               {chave("PARCEIRO", "MOV_PEDIDO_VENDA", "CADASTRO", "CAD_PESSOA")}),
        coluna("MOV_IT_PEDIDO_COMPRA", "QUANTIDADE_FATURADA", "DOUBLE PRECISION",
               {Unidade::chamada(quantidade_faturada)}),
        converte_natureza("1.405", "1.403."),
        converte_natureza("2.405", "2.403."),
    };
}

// The order's address columns hang on ENDERECO_CLIENTE, and the shipper's on EXPEDIDOR, so those
// first columns stand for their whole groups. Nothing here fills them on existing rows, which
// therefore hold NULL. The two billing-term numbers have a default of 0 and are also updated to 0,
// because in Firebird the default of a new nullable column serves later inserts and leaves the
// existing rows at NULL. For the referenced purchase notes, the two-column key pairs EMPRESA with
// EMPRESA and NUMERO_NOTA_FISCAL_COMPRA with NUMERO.
Lote enderecos_historico() {
    return {
        coluna("MOV_PEDIDO_VENDA", "ENDERECO_CLIENTE", "VARCHAR(50)",
               {
                   coluna("MOV_PEDIDO_VENDA", "NUMERO_ENDERECO_CLIENTE", "VARCHAR(10)"),
                   coluna("MOV_PEDIDO_VENDA", "COMPLEMENTO_CLIENTE", "VARCHAR(50)"),
                   coluna("MOV_PEDIDO_VENDA", "BAIRRO_CLIENTE", "VARCHAR(50)"),
                   coluna("MOV_PEDIDO_VENDA", "CEP_CLIENTE", "VARCHAR(10)"),
                   coluna("MOV_PEDIDO_VENDA", "CIDADE_CLIENTE", "INTEGER"),
                   coluna("MOV_PEDIDO_VENDA", "NOME_CIDADE_CLIENTE", "VARCHAR(50)"),
                   coluna("MOV_PEDIDO_VENDA", "ESTADO_CLIENTE", "VARCHAR(2)"),
                   coluna("MOV_PEDIDO_VENDA", "FONE_01_CLIENTE", "VARCHAR(15)"),
                   coluna("MOV_PEDIDO_VENDA", "DATA_IMPORTACAO", "TIMESTAMP"),
               }),
        coluna("CAD_EMPRESA", "PRODUTO_HORAS_TRABALHADAS", "INTEGER"),
        coluna("MOV_IT_NOTA_COMPRA_REFERENCIADA", "NUMERO_NOTA_FISCAL_COMPRA", "INTEGER",
               {chave("EMPRESA, NUMERO_NOTA_FISCAL_COMPRA", "MOV_IT_NOTA_COMPRA_REFERENCIADA",
                      "EMPRESA, NUMERO", "MOV_NOTA_FISCAL_COMPRA")}),
        coluna("MOV_IT_PEDIDO_VENDA", "VALOR_FRETE", "DOUBLE PRECISION",
               {coluna("MOV_IT_PEDIDO_VENDA", "VALOR_DESPESA", "DOUBLE PRECISION")}),
        coluna("MOV_PEDIDO_VENDA", "TOTAIS_ATUALIZADOS", "VARCHAR(1)",
               {atualiza("MOV_PEDIDO_VENDA", "TOTAIS_ATUALIZADOS", "2")}),
        coluna("MOV_NOTA_FISCAL_COMPRA", "TIPO_NOTA_FISCAL_REFERENCIADA", "VARCHAR(10)"),
        coluna(
            "CAD_CONDICAO_PAGAMENTO", "TIPO_FATURAMENTO", "VARCHAR(30)",
            {
                atualiza("CAD_CONDICAO_PAGAMENTO", "TIPO_FATURAMENTO", "Normal"),
                campo("CAD_CONDICAO_PAGAMENTO", "PERIODO_FATURAMENTO", "INTEGER", "", "0", false),
                atualiza("CAD_CONDICAO_PAGAMENTO", "PERIODO_FATURAMENTO", "0"),
                campo("CAD_CONDICAO_PAGAMENTO", "QUANTIDADE_DIAS_PRAZO_PAGTO", "INTEGER", "", "0",
                      false),
                atualiza("CAD_CONDICAO_PAGAMENTO", "QUANTIDADE_DIAS_PRAZO_PAGTO", "0"),
            }),
        coluna("CAD_EMPRESA", "PLANO_CONTAS_CTE_ENTRADA", "VARCHAR(15)"),
        coluna("CAD_EMPRESA", "CENTRO_CUSTO_CTE_ENTRADA", "INTEGER"),
        coluna("CAD_EMPRESA", "PLANO_CONTAS_CTE_SAIDA", "VARCHAR(15)"),
        coluna("CAD_EMPRESA", "CENTRO_CUSTO_CTE_SAIDA", "INTEGER"),
        // The invoice history by customer or product; the listing's current text answers the same
        // four questions, with the nature and contact as wide as the invoice's own columns.
        Unidade::chamada(cria_procedure_pro_hist_nota_fiscal_venda),
        tela("frmmov_nota_fiscal_venda_faturamento_pedidos_liberados",
             "NOTA FISCAL VENDA - FATURAMENTO PEDIDOS LIBERADOS", 3, 3, true, false),
        tela("frmmov_exportacao_dados_nfe", "EXPORTACAO DE DADOS DA NFE", 3, 3, false, false),
        coluna("CAD_IT_PRODUTO_CODIGO_BARRA", "ORIGEM", "VARCHAR(20)",
               {atualiza("CAD_IT_PRODUTO_CODIGO_BARRA", "ORIGEM", "Produto")}),
        coluna(
            "MOV_CONHECIMENTO_TRANSPORTE", "EXPEDIDOR", "INTEGER",
            {
                coluna("MOV_CONHECIMENTO_TRANSPORTE", "NOME_EXPEDIDOR", "VARCHAR(70)"),
                coluna("MOV_CONHECIMENTO_TRANSPORTE", "ENDERECO_EXPEDIDOR", "VARCHAR(50)"),
                coluna("MOV_CONHECIMENTO_TRANSPORTE", "NUMERO_ENDERECO_EXPEDIDOR", "VARCHAR(10)"),
                coluna("MOV_CONHECIMENTO_TRANSPORTE", "BAIRRO_EXPEDIDOR", "VARCHAR(50)"),
                coluna("MOV_CONHECIMENTO_TRANSPORTE", "CEP_EXPEDIDOR", "VARCHAR(10)"),
                coluna("MOV_CONHECIMENTO_TRANSPORTE", "CIDADE_EXPEDIDOR", "INTEGER"),
                coluna("MOV_CONHECIMENTO_TRANSPORTE", "NOME_CIDADE_EXPEDIDOR", "VARCHAR(50)"),
                coluna("MOV_CONHECIMENTO_TRANSPORTE", "ESTADO_EXPEDIDOR", "VARCHAR(2)"),
                coluna("MOV_CONHECIMENTO_TRANSPORTE", "CNPJ_CPF_EXPEDIDOR", "VARCHAR(18)"),
                coluna("MOV_CONHECIMENTO_TRANSPORTE", "IE_RG_EXPEDIDOR", "VARCHAR(18)"),
                coluna("MOV_CONHECIMENTO_TRANSPORTE", "FONE_EXPEDIDOR", "VARCHAR(15)"),
                coluna("MOV_CONHECIMENTO_TRANSPORTE", "PAIS_EXPEDIDOR", "INTEGER"),
                coluna("MOV_CONHECIMENTO_TRANSPORTE", "NOME_PAIS_EXPEDIDOR", "VARCHAR(50)"),
                coluna("MOV_CONHECIMENTO_TRANSPORTE", "CHAVE_ACESSO_DOC_ANTERIOR", "VARCHAR(50)"),
            }),
        chave_empresa("MUDA_VEICULO_CLIENTE_OS"),
        coluna("MOV_PEDIDO_VENDA", "MOTIVO_CANCELAMENTO", "VARCHAR(50)"),
        coluna("MOV_ORDEM_SERVICO", "USUARIO_SISTEMA_OBS", "INTEGER"),
        coluna("MOV_ORDEM_SERVICO", "NOME_USUARIO_SISTEMA_OBS", "VARCHAR(50)"),
        coluna("MOV_ORDEM_SERVICO", "DATA_OBSERVACAO", "DATE"),
        coluna("MOV_ORDEM_SERVICO", "HORA_OBSERVACAO", "VARCHAR(5)"),
        coluna("MOV_ORDEM_SERVICO", "NOME_CONTATO_OBSERVACAO", "VARCHAR(50)"),
        coluna("MOV_ORDEM_SERVICO", "OBSERVACAO_OBSERVACAO", "BLOB(240)"),
    };
}

// CENQ 999 ("other framing") where the row has an IPI tax code.
Unidade cenq(const char* tabela) {
    // The table passed in must already have TRIBUTO_IPI, since the condition reads it. A
    // comparison with NULL is not true in SQL, so a row whose TRIBUTO_IPI is NULL is left out just
    // as a blank one is, and its CENQ stays NULL: a row with code 50 gets 999, a row without a
    // code gets nothing. The width of 3 equals the key of CAD_CENQ, but no foreign key ties the
    // two, so the database does not check that a code exists there.
    return coluna(tabela, "CENQ", "VARCHAR(3)",
                  {atualiza(tabela, "CENQ", "999", "TRIBUTO_IPI <> ''")});
}

// Firebird 3 turns these into ALTER ... DROP NOT NULL (see the updater).
Unidade sem_nao_nulo(const char* coluna_referenciada) {
    // A NULL in RDB$NULL_FLAG is how Firebird's catalogue marks a column that accepts NULL. The
    // table name is fixed in the text, so this helper serves MOV_IT_NOTA_COMPRA_REFERENCIADA
    // alone. The column name must be given in upper case, because the catalogue stores unquoted
    // names that way and the comparison is exact; a name in lower case would match no row and
    // raise no error. Clearing a flag that is already clear changes nothing, so the step can be
    // repeated.
    return sql(QStringLiteral("UPDATE RDB$RELATION_FIELDS SET RDB$NULL_FLAG = NULL\n"
                              " WHERE RDB$FIELD_NAME = '%1'\n"
                              "   AND RDB$RELATION_NAME = 'MOV_IT_NOTA_COMPRA_REFERENCIADA'")
                   .arg(QLatin1String(coluna_referenciada)));
}

// The list is put together in three stages: the opening entries, two loops for columns that differ
// only in name, and a long tail joined on at the end. Some entries lean on earlier batches. The
// item's NUMERO_ENTREGA_SITE is copied from the order column that redespacho_naturezas adds, and
// one of the columns passed to sem_nao_nulo is added by enderecos_historico. QUANTIDADE_COMPRADA
// is set to 0 only when the purchase-order link on the invoice items is added, since doing it on
// each run would wipe the quantities counted in between.
Lote icms_cest_cenq() {
    // CAD_IT_ALIQUOTA_ICMS_ESTADO holds rates by pair of states: ESTADO is the first part of the
    // key and SEQ numbers its rows, with the other state in ESTADO_DESTINO. The key does not
    // include ESTADO_DESTINO, so the table itself accepts the same destination twice under one
    // state, and whoever writes it must keep the pairs unique. The existing
    // CAD_ALIQUOTA_ICMS_ESTADO gets just the one new rate column.
    Lote l = {
        cria_tabela("CREATE TABLE CAD_IT_ALIQUOTA_ICMS_ESTADO (\n"
                    "  ESTADO VARCHAR(2) NOT NULL,\n"
                    "  SEQ INTEGER NOT NULL,\n"
                    "  ESTADO_DESTINO VARCHAR(2),\n"
                    "  ALIQUOTA_DESTINO DOUBLE PRECISION,\n"
                    "  PRIMARY KEY (ESTADO, SEQ))"),
        coluna("CAD_ALIQUOTA_ICMS_ESTADO", "ALIQUOTA_FCP", "DOUBLE PRECISION"),
    };
    // These eight columns belong to the invoice item: the rates, the shared percentage, the base
    // and the three resulting amounts. Each name becomes an entry of its own, so a database that
    // has some of them gets only those it lacks. The names are string literals, which live as long
    // as the program, so an entry that keeps the pointer still finds the text after the loop has
    // ended.
    for (const char* c : {"ALIQUOTA_ICMS_DESTINO", "ALIQUOTA_FCP_DESTINO", "ALIQUOTA_INTERESTADUAL",
                          "PERCENTUAL_PARTILHA", "BASE_ICMS_DESTINO", "VALOR_FCP_DESTINO",
                          "VALOR_ICMS_INTER_ORIGEM", "VALOR_ICMS_INTER_DESTINO"}) {
        // No follow-up is passed, so items invoiced before the column existed keep NULL in it
        // rather than 0. A sum over the column skips those rows, but arithmetic on one such row
        // gives NULL, so a reader that adds these values to others needs a COALESCE.
        l.push_back(coluna("MOV_IT_NOTA_VENDA_PRODUTO", c, "DOUBLE PRECISION"));
    }
    // The invoice header repeats only the three amounts of the eight item columns; rates,
    // percentage and base stay on the items, where they can differ from line to line. The names
    // are the same in both tables, so a query that joins header and items must qualify them.
    for (const char* c :
         {"VALOR_FCP_DESTINO", "VALOR_ICMS_INTER_ORIGEM", "VALOR_ICMS_INTER_DESTINO"}) {
        // Nothing in this batch adds up the items into these header columns. An existing invoice
        // therefore has NULL here, and the value has to come from the code that saves the invoice.
        l.push_back(coluna("MOV_NOTA_FISCAL_VENDA", c, "DOUBLE PRECISION"));
    }
    // Thirteen entries stand in the list at this point: two from the opening, eight for the items
    // and three for the header. The tail goes behind them in the same list that is returned.
    // CAD_CEST and CAD_CENQ are created with keys of 10 and 3 characters, the widths of the CEST
    // and CENQ columns that hold their codes, so a change of one width has to be made on both
    // sides. Where an entry adds a column together with a foreign key, the key is its follow-up,
    // as it cannot be made before the column.
    junta(l,
          {
              tela("frmcad_cest", "CADASTRO CÓDIGO ESPECIFICADOR DA SUBSTITUIÇÃO TRIBUTÁRIA", 3, 1,
                   false, false),
              cria_tabela("CREATE TABLE CAD_CEST (\n"
                          "  CADASTRO VARCHAR(10) NOT NULL,\n"
                          "  DESCRICAO BLOB(650),\n"
                          "  INATIVO VARCHAR(1),\n"
                          "  PRIMARY KEY (CADASTRO))"),
              coluna("CAD_CLASSIFICACAO_FISCAL", "CEST", "VARCHAR(10)"),
              coluna("MOV_IT_NOTA_VENDA_PRODUTO", "CEST", "VARCHAR(10)"),
              tela("frmcad_cenq", "CADASTRO ENQUADRAMENTO DO IPI", 3, 1, false, false),
              cria_tabela("CREATE TABLE CAD_CENQ (\n"
                          "  CADASTRO VARCHAR(3) NOT NULL,\n"
                          "  DESCRICAO BLOB(450),\n"
                          "  GRUPO_CST VARCHAR(10),\n"
                          "  INATIVO VARCHAR(1),\n"
                          "  PRIMARY KEY (CADASTRO))"),
              cenq("CAD_NATUREZA_OPERACAO"),
              cenq("MOV_IT_NOTA_VENDA_PRODUTO"),
              coluna("CAD_PESSOA", "CON_CONDICAO_PAGAMENTO", "INTEGER"),
              tela("frmmov_contas_receber_baixa_parceiro", "BAIXA CONTAS A RECEBER (PARCEIRO)", 4,
                   3, false, false),
              coluna("CAD_PRODUTO", "OBSERVACAO_LANCAMENTO_FISCAL", "INTEGER"),
              coluna("MOV_CONTAS_RECEBER", "COMISSAO_PARCEIRO", "FLOAT"),
              coluna("CAD_PESSOA", "CON_CONTA", "INTEGER"),
              coluna("MOV_NOTA_FISCAL_COMPRA", "NUMERO_PEDIDO_COMPRA", "INTEGER",
                     {chave("EMPRESA, NUMERO_PEDIDO_COMPRA", "MOV_NOTA_FISCAL_COMPRA",
                            "EMPRESA, NUMERO", "MOV_PEDIDO_COMPRA")}),
              coluna("MOV_NOTA_FISCAL_VENDA", "NOME_ARQUIVO_EMISSAO_ETIQUETA", "VARCHAR(80)"),
              tela("frmrel_pedido_venda_notas_fiscais", "RELATORIO PEDIDO VENDA (NOTAS FISCAIS)", 3,
                   4, false, false),
              coluna("CAD_NATUREZA_OPERACAO", "USA_DESPESA_BASE_ICMS", "VARCHAR(1)",
                     {atualiza("CAD_NATUREZA_OPERACAO", "USA_DESPESA_BASE_ICMS", "2")}),
              coluna("MOV_PEDIDO_VENDA", "DATA_CANCELAMENTO", "DATE"),
              coluna("MOV_IT_NOTA_FISCAL_COMPRA", "NUMERO_PEDIDO_COMPRA", "INTEGER",
                     {coluna("MOV_IT_NOTA_FISCAL_COMPRA", "NUMERO_ITEM_PEDIDO_COMPRA", "INTEGER"),
                      atualiza("MOV_IT_PEDIDO_COMPRA", "QUANTIDADE_COMPRADA", "0")}),
              coluna("MOV_NOTA_FISCAL_VENDA", "ENTREGUE_TRANSPORTADORA", "VARCHAR(1)",
                     {atualiza("MOV_NOTA_FISCAL_VENDA", "ENTREGUE_TRANSPORTADORA", "1")}),
              coluna("MOV_NOTA_FISCAL_VENDA", "DATA_ENTREGUE_TRANSPORTADORA", "DATE"),
              coluna("MOV_IT_PEDIDO_VENDA", "NUMERO_ENTREGA_SITE", "VARCHAR(30)",
                     {cria_tabela("UPDATE MOV_IT_PEDIDO_VENDA I\n"
                                  "   SET I.NUMERO_ENTREGA_SITE = (SELECT P.NUMERO_ENTREGA_SITE\n"
                                  "         FROM MOV_PEDIDO_VENDA P\n"
                                  "        WHERE P.EMPRESA = I.EMPRESA AND P.NUMERO = I.NUMERO)")}),
              tela("frmmov_atualiza_preco_produtos", "ATUALIZAÇÃO DE PREÇO DOS PRODUTOS", 3, 3,
                   false, false),
              indice("IDXDATA_MOV_IT_CONTAS_RECEBER", "MOV_IT_CONTAS_RECEBER",
                     "DATA_PAGAMENTO, EMPRESA"),
              tela("frmrel_contas_receber_recebido_cliente",
                   "RELATORIO CONTAS RECEBER POR CLIENTE ( RECEBIDO )", 4, 4, false, false),
              coluna("MOV_NOTA_FISCAL_VENDA", "INFORMADO_EMISSAO_NFE", "VARCHAR(1)",
                     {atualiza("MOV_NOTA_FISCAL_VENDA", "INFORMADO_EMISSAO_NFE", "1")}),
              coluna("MOV_NOTA_FISCAL_VENDA", "DATA_INFORMADO_EMISSAO_NFE", "DATE"),
              chave_empresa("IMPRIME_CUBAGEM_NFE"),
              sem_nao_nulo("SERIE_NOTA_FISCAL"),
              sem_nao_nulo("NUMERO_NOTA_FISCAL"),
              sem_nao_nulo("NUMERO_NOTA_FISCAL_COMPRA"),
              coluna("CAD_EMPRESA", "QUANTIDADE_NOTAS_LOTE", "INTEGER",
                     {atualiza("CAD_EMPRESA", "QUANTIDADE_NOTAS_LOTE", "1")}),
              tela("frmcons_aniversariante", "CONSULTA DE ANIVERSARIANTES", 3, 2, false, false),
              coluna("MOV_NOTA_FISCAL_COMPRA", "OBSERVACAO", "BLOB(240)"),
              tela("frmmov_nota_fiscal_compra_importacao_varios_xml_cte",
                   "IMPORTAÇÃO DE ARQUIVOS XML DE CTES EM MASSA", 2, 3, false, false),
              coluna("MOV_NOTA_FISCAL_COMPRA", "DATA_IMPORTACAO_XML_EM_MASSA", "DATE"),
              coluna("MOV_PEDIDO_VENDA", "DATA_ALTERACAO", "DATE"),
              coluna("MOV_PEDIDO_VENDA", "HORA_ALTERACAO", "VARCHAR(8)"),
              coluna("CAD_PESSOA", "FOR_MATRIZ", "INTEGER"),
              coluna("CAD_PESSOA", "TRA_MATRIZ", "INTEGER"),
              coluna("CAD_EMPRESA", "SITUACAO_TITULO_DEVOLUCAO", "INTEGER"),
          });
    return l;
}

// The loading control's screen, generators and item table hang on the creation of its header
// table. The triggers on service-order items and on receivable items are each rebuilt between a
// call that switches them off and one that switches them on again, so new triggers belong inside
// those pairs. PRO_MOV_IT_CONTAS_RECEBER is altered after TARIFA_RECEBER is added and before the
// receivable triggers are made. FROTA_VEICULO is filled from the integer FROTA only where it is
// NULL, so fleet 37 becomes the text 37 and a value typed in stays.
Lote carregamento_conferencia() {
    return {
        cria_tabela("CREATE TABLE MOV_CONTROLE_CARREGAMENTO (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  NUMERO INTEGER NOT NULL,\n"
                    "  TRANSPORTADORA INTEGER NOT NULL,\n"
                    "  EMISSAO DATE NOT NULL,\n"
                    "  NOME_MOTORISTA VARCHAR(50),\n"
                    "  PRIMARY KEY (EMPRESA, NUMERO),\n"
                    "  FOREIGN KEY (EMPRESA) REFERENCES CAD_EMPRESA (CADASTRO),\n"
                    "  FOREIGN KEY (TRANSPORTADORA) REFERENCES CAD_PESSOA (CADASTRO))",
                    {
                        tela("frmmov_controle_carregamento", "CONTROLE DE CARREGAMENTO", 3, 3,
                             false, false),
                        gerador("MOV_CONTROLE_CARREGAMENTO_001"),
                        gerador("MOV_CONTROLE_CARREGAMENTO_002"),
                        cria_tabela("CREATE TABLE MOV_IT_CONTROLE_CARREGAMENTO (\n"
                                    "  EMPRESA INTEGER NOT NULL,\n"
                                    "  NUMERO INTEGER NOT NULL,\n"
                                    "  SEQ INTEGER NOT NULL,\n"
                                    "  SERIE_NOTA_FISCAL INTEGER NOT NULL,\n"
                                    "  NUMERO_NOTA_FISCAL INTEGER NOT NULL,\n"
                                    "  PRIMARY KEY (EMPRESA, NUMERO, SEQ),\n"
                                    "  FOREIGN KEY (EMPRESA, NUMERO) REFERENCES "
                                    "MOV_CONTROLE_CARREGAMENTO (EMPRESA, NUMERO),\n"
                                    "  FOREIGN KEY (EMPRESA, SERIE_NOTA_FISCAL, NUMERO_NOTA_FISCAL)"
                                    " REFERENCES MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO))"),
                    }),
        Unidade::chamada(cria_trigger_mov_nota_fiscal_venda_02),
        tela("frmmov_conferencia_frete_nfe_cte",
             "CONFERÊNCIA DO FRETE ENTRE NFE EMITIDAS E CTE RECEBIDO.", 5, 4, false, false),
        coluna("MOV_NOTA_FISCAL_COMPRA", "SERVICOS_COBRADOS_CTE", "BLOB(240)",
               {coluna("MOV_NOTA_FISCAL_COMPRA", "INFORMACAO_CARGA_CTE", "BLOB(240)")}),
        coluna("MOV_NOTA_FISCAL_COMPRA", "VALOR_INSS", "FLOAT"),
        coluna("MOV_NOTA_FISCAL_COMPRA", "VALOR_IR", "FLOAT"),
        coluna("MOV_NOTA_FISCAL_COMPRA", "VALOR_CSLL", "FLOAT"),
        coluna("MOV_NOTA_FISCAL_COMPRA", "VALOR_ISS_RF", "FLOAT"),
        coluna("MOV_NOTA_FISCAL_COMPRA", "DESCRICAO_SERVICO", "VARCHAR(80)"),
        rotina(desativa_triggers_item_ordem_servico),
        Unidade::chamada(cria_trigger_mov_it_ordem_servico_02),
        Unidade::chamada(cria_trigger_mov_it_ordem_servico_03),
        rotina(ativa_triggers_item_ordem_servico),
        chave_empresa("UTILIZA_TARIFA_BOLETO_CARTAO"),
        coluna("CAD_CONTA", "TARIFA_BOLETO", "DOUBLE PRECISION"),
        coluna("CAD_FORMA_PAGAMENTO", "TARIFA_RECEBER", "DOUBLE PRECISION"),
        coluna("MOV_IT_CONTAS_RECEBER", "TARIFA_RECEBER", "DOUBLE PRECISION"),
        Unidade::chamada(altera_procedure_pro_mov_it_contas_receber),
        rotina(desativa_triggers_item_contas_receber),
        Unidade::chamada(cria_trigger_mov_it_contas_receber_02),
        Unidade::chamada(cria_trigger_mov_it_contas_receber_03),
        Unidade::chamada(cria_trigger_mov_it_contas_receber_04),
        rotina(ativa_triggers_item_contas_receber),
        chave_empresa("CONTROLA_DEVOLUCAO_VENDA"),
        // The company switch comes with the base schema; the returned stock and the received flag
        // would never come with it, so each is added by its own absence.
        coluna("CAD_PRODUTO", "ESTOQUE_DEVOLVIDO", "DOUBLE PRECISION"),
        coluna("MOV_NOTA_FISCAL_VENDA", "DEVOLUCAO_RECEBIDA", "VARCHAR(1)",
               {atualiza("MOV_NOTA_FISCAL_VENDA", "DEVOLUCAO_RECEBIDA", "1")}),
        coluna("CAD_PESSOA", "COMISSAO_PARCEIRO", "DOUBLE PRECISION"),
        coluna("CAD_PESSOA", "PAGA_COMISSAO_SOBRE_FRETE", "VARCHAR(1)",
               {atualiza("CAD_PESSOA", "PAGA_COMISSAO_SOBRE_FRETE", "1")}),
        chave_empresa("USA_REF_EXATA_CONSULTA_PRODUTO"),
        coluna("CAD_PESSOA", "USUARIO_SISTEMA_VINCULADO", "INTEGER"),
        chave_empresa("UTILIZA_SENHA_USUARIO_PV"),
        coluna("CAD_EMPRESA", "INSTRUCAO_COBRANCA_CTE_SAIDA", "INTEGER"),
        altera_tipo("CAD_VEICULO", "FROTA_VEICULO", "VARCHAR", "20",
                    {cria_tabela("UPDATE CAD_VEICULO SET FROTA_VEICULO = FROTA\n"
                                 " WHERE FROTA_VEICULO IS NULL AND FROTA IS NOT NULL")}),
        cria_tabela("CREATE TABLE CAD_VEICULO_PROPRIETARIO (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  CADASTRO INTEGER NOT NULL,\n"
                    "  SEQ INTEGER NOT NULL,\n"
                    "  PROPRIETARIO INTEGER,\n"
                    "  PRIMARY KEY (EMPRESA, CADASTRO, SEQ),\n"
                    "  FOREIGN KEY (PROPRIETARIO) REFERENCES CAD_PESSOA (CADASTRO))"),
        chave_empresa("USA_PROPRIETARIO_VEICULO"),
        tela("frmmov_gnre", "GERACAO GNRE", 3, 3, false, false),
        coluna("CAD_EMPRESA", "DIRETORIO_GUIA_GNRE", "VARCHAR(150)"),
        coluna("MOV_NOTA_FISCAL_VENDA", "GNRE_GERADA", "VARCHAR(1)",
               {atualiza("MOV_NOTA_FISCAL_VENDA", "GNRE_GERADA", "2")}),
        coluna("CAD_CONJUNTO_PRODUTO", "PRODUTO", "INTEGER"),
        coluna("CAD_CONJUNTO_PRODUTO", "DESCRICAO_PRODUTO", "VARCHAR(80)"),
        coluna("MOV_NOTA_FISCAL_VENDA", "DATA_RECTO_DEVOLUCAO", "TIMESTAMP"),
        Unidade::chamada(cria_procedure_pro_mov_nfe_devolucao_venda),
        coluna("MOV_PEDIDO_VENDA", "DATA_ENVIO_EMAIL", "TIMESTAMP"),
        coluna("CAD_EMPRESA", "CFOP_FAT_ORDEM_SERVICO_SERV", "VARCHAR(8)"),
        coluna("MOV_NOTA_FISCAL_VENDA", "ENTREGUE_CLIENTE", "VARCHAR(1)",
               {atualiza("MOV_NOTA_FISCAL_VENDA", "ENTREGUE_CLIENTE", "1"),
                coluna("MOV_NOTA_FISCAL_VENDA", "DATA_ENTREGUE_CLIENTE", "DATE")}),
        // Both order-number columns widen only from the old width of 15.
        Unidade::bloco(
            [](MotorAtualizacao& m) {
                // The width of the sales-order column decides for both. At 15 the two columns go
                // to 25; at 25, or at a width someone has chosen since, neither is touched, so the
                // step cannot narrow a wider column and does nothing once it has done its work.
                // The purchase-order item column was created with 15 by redespacho_naturezas, so
                // the two start out equal. Anyone who changes the 25 later needs a new step,
                // because this test no longer holds on an updated database.
                return obtem_tamanho_campo(m.principal(), QStringLiteral("NUMERO_ORDEM_COMPRA"),
                                           QStringLiteral("MOV_PEDIDO_VENDA")) == 15;
            },
            {altera_tipo("MOV_PEDIDO_VENDA", "NUMERO_ORDEM_COMPRA", "VARCHAR", "25"),
             altera_tipo("MOV_IT_PEDIDO_COMPRA", "NUMERO_ORDEM_COMPRA", "VARCHAR", "25")}),
        coluna("CAD_USUARIO_SISTEMA", "CADASTRO_PRECO_VENDA_PRODUTO", "VARCHAR(1)",
               {atualiza("CAD_USUARIO_SISTEMA", "CADASTRO_PRECO_VENDA_PRODUTO", "2")}),
        coluna("MOV_IT_PEDIDO_COMPRA", "NUMERO_PEDIDO_VENDA", "INTEGER"),
        cria_tabela("CREATE TABLE CAD_IT_PESSOA_PRAZO_TRANSP (\n"
                    "  CADASTRO INTEGER NOT NULL,\n"
                    "  SEQ INTEGER NOT NULL,\n"
                    "  ESTADO VARCHAR(2) NOT NULL,\n"
                    "  NOME_ESTADO VARCHAR(50) NOT NULL,\n"
                    "  PRAZO_ENTREGA INTEGER NOT NULL,\n"
                    "  PRIMARY KEY (CADASTRO, SEQ),\n"
                    "  FOREIGN KEY (CADASTRO) REFERENCES CAD_PESSOA (CADASTRO))"),
        cria_tabela("CREATE TABLE CAD_IT_EMPRESA_INSCRICAO (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  ESTADO VARCHAR(2) NOT NULL,\n"
                    "  INSCRICAO_ESTADUAL VARCHAR(18),\n"
                    "  PRIMARY KEY (EMPRESA, ESTADO),\n"
                    "  FOREIGN KEY (ESTADO) REFERENCES CAD_ALIQUOTA_ICMS_ESTADO (ESTADO))"),
        coluna("CAD_PRIVILEGIO_ACESSO", "MOSTRA_ATALHO_DESKTOP", "VARCHAR(3)",
               {atualiza("CAD_PRIVILEGIO_ACESSO", "MOSTRA_ATALHO_DESKTOP", "Nao")}),
        coluna("MOV_NOTA_FISCAL_VENDA", "INSCRICAO_ESTADUAL_ST", "VARCHAR(18)"),
        chave_empresa("UTILIZA_CONDICAO_PAGAMENTO_PV"),
        coluna("MOV_PEDIDO_VENDA", "CONDICAO_PAGAMENTO", "INTEGER"),
        tela("frmmov_conhecimento_transporte_conferencia", "CONFERENCIA CONHECIMENTO TRANSPORTE", 2,
             3, false, false),
        cria_tabela("CREATE TABLE MOV_CONHECIMENTO_CONF (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  NUMERO INTEGER NOT NULL,\n"
                    "  EMISSAO DATE,\n"
                    "  VENCIMENTO DATE,\n"
                    "  CNPJ_CPF_TRANSPORTADORA VARCHAR(18),\n"
                    "  NUMERO_DOCUMENTO VARCHAR(50),\n"
                    "  TOTAL_VALOR_FRETE DOUBLE PRECISION,\n"
                    "  VALOR_DESCONTO DOUBLE PRECISION,\n"
                    "  PRIMARY KEY (EMPRESA, NUMERO))"),
        cria_tabela("CREATE TABLE MOV_IT_CONHECIMENTO_CONF (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  NUMERO INTEGER NOT NULL,\n"
                    "  SEQ INTEGER NOT NULL,\n"
                    "  NUMERO_ENTRADA INTEGER,\n"
                    "  NUMERO_CONHECIMENTO INTEGER,\n"
                    "  PRIMARY KEY (EMPRESA, NUMERO, SEQ))"),
        coluna("MOV_CONHECIMENTO_CONF", "TRANSPORTADORA", "INTEGER"),
        gerador("MOV_CONHECIMENTO_CONF_001"),
        gerador("MOV_CONHECIMENTO_CONF_002"),
        coluna("MOV_NOTA_FISCAL_COMPRA", "STATUS_CONHECIMENTO_FRETE", "VARCHAR(10)",
               {atualiza("MOV_NOTA_FISCAL_COMPRA", "STATUS_CONHECIMENTO_FRETE", "Pendente")}),
        Unidade::chamada(cria_trigger_mov_conhecimento_conf_01),
        coluna("CAD_FRENTE_CAIXA", "ALTERA_FORMA_PAGAMENTO_CR", "VARCHAR(1)",
               {atualiza("CAD_FRENTE_CAIXA", "ALTERA_FORMA_PAGAMENTO_CR", "1")}),
        tela("frmcons_impostos", "CONSULTA DE IMPOSTOS", 5, 4, false, false),
        coluna("MOV_NOTA_FISCAL_VENDA", "OBSERVACAO_POS_FATURAMENTO", "VARCHAR(200)"),
        coluna("MOV_NOTA_FISCAL_VENDA", "DEVOLVIDO", "VARCHAR(1)"),
        coluna("MOV_NOTA_FISCAL_VENDA", "DATA_ALTERACAO_ENTREGA", "DATE",
               {cria_tabela("UPDATE MOV_NOTA_FISCAL_VENDA\n"
                            "   SET DATA_ALTERACAO_ENTREGA = DATA_ENTREGUE_CLIENTE\n"
                            " WHERE DATA_ENTREGUE_CLIENTE IS NOT NULL")}),
        cria_tabela("CREATE TABLE CAD_IT_PESSOA_TRANSP_PARCEIRO (\n"
                    "  CADASTRO INTEGER NOT NULL,\n"
                    "  SEQ INTEGER NOT NULL,\n"
                    "  PARCEIRO INTEGER NOT NULL,\n"
                    "  IDENTIFICACAO VARCHAR(80),\n"
                    "  PRIMARY KEY (CADASTRO, SEQ),\n"
                    "  FOREIGN KEY (CADASTRO) REFERENCES CAD_PESSOA (CADASTRO),\n"
                    "  FOREIGN KEY (PARCEIRO) REFERENCES CAD_PESSOA (CADASTRO))"),
        se_campo("CAD_CONJUNTO_PRODUTO", "EXPORTA_CONJUNTO_SITE", false,
                 {coluna("CAD_CONJUNTO_PRODUTO", "EXPORTA_CONJUNTO_SITE", "VARCHAR(1)"),
                  atualiza("CAD_CONJUNTO_PRODUTO", "EXPORTA_CONJUNTO_SITE", "1")}),
        coluna("CAD_PRODUTO", "PRAZO_ENTREGA", "INTEGER"),
        chave_empresa("USA_PEDIDO_LIBERADO"),
        coluna("CAD_USUARIO_SISTEMA", "USA_ICONES_AREA_TRABALHO", "VARCHAR(1)",
               {atualiza("CAD_USUARIO_SISTEMA", "USA_ICONES_AREA_TRABALHO", "1")}),
        coluna("CAD_PRIVILEGIO_ACESSO", "DESCRICAO_ATALHO", "VARCHAR(48)"),
        coluna("CAD_PESSOA", "FOR_TRANSPORTADORA", "INTEGER",
               {chave("FOR_TRANSPORTADORA", "CAD_PESSOA", "CADASTRO", "CAD_PESSOA")}),
        coluna("CAD_PESSOA", "FOR_FORMA_PAGAMENTO", "INTEGER"),
        coluna("CAD_PESSOA", "FOR_GERA_PC_UNICO_PV", "VARCHAR(1)",
               {
                   atualiza("CAD_PESSOA", "FOR_GERA_PC_UNICO_PV", "1"),
                   coluna("CAD_PESSOA", "FOR_GERA_PC_UNICO_FAIXA_CEP", "VARCHAR(1)"),
                   atualiza("CAD_PESSOA", "FOR_GERA_PC_UNICO_FAIXA_CEP", "1"),
                   coluna("CAD_PESSOA", "FOR_CEP_INICIAL_GERA_UNICO_PC", "VARCHAR(10)"),
                   coluna("CAD_PESSOA", "FOR_CEP_FINAL_GERA_UNICO_PC", "VARCHAR(10)"),
               }),
    };
}

}  // namespace

// Five batches run one after the other, split by subject, and later ones use columns and rows left
// by earlier ones, so neither the batches nor their order can be changed freely. Each list is
// built just before it is executed. Building it only assembles SQL text and callbacks; the
// database is read and changed when the batch runs, so a test such as the column width in the last
// batch sees what the earlier batches did. No result is passed back from here to the caller.
void atualiza_banco_2017_07_promocao_cest_carregamento(MotorAtualizacao& m) {
    // This batch has to precede the last one, which copies CAD_VEICULO.FROTA into FROTA_VEICULO.
    // It is also the batch that rewrites sales-order prices, moving the discounted price into
    // VALOR and dropping VALOR_COM_DESCONTO, so a statement added to a later batch can no longer
    // read the dropped column and finds the price before discount in VALOR_ORIGINAL.
    m.executa_lote(promocoes_espelhos());
    // The converted natures must exist before the fourth batch. That one adds CENQ and
    // USA_DESPESA_BASE_ICMS to the natures and fills them by update, which then reaches the new
    // 1.403 and 2.403 rows together with the others. If the conversion came later, its copies
    // would have NULL in both columns, because the INSERT does not name them and they have no
    // default.
    m.executa_lote(redespacho_naturezas());
    // NUMERO_NOTA_FISCAL_COMPRA is added to the referenced purchase notes here, with its key to
    // the purchase invoice, and the next batch names that column when it lifts NOT NULL. On
    // Firebird 3 that step becomes an ALTER, which fails on a column that does not exist, so this
    // batch has to come first.
    m.executa_lote(enderecos_historico());
    // This relies on the two batches before it: NUMERO_ENTREGA_SITE on the order header, from
    // which the order items are filled, and NUMERO_NOTA_FISCAL_COMPRA on the referenced purchase
    // notes. An order whose header has no delivery number gives its items NULL.
    m.executa_lote(icms_cest_cenq());
    // This comes last because it reads FROTA from the first batch and widens the purchase-order
    // item's NUMERO_ORDEM_COMPRA from the second. Inside it, DATA_ENTREGUE_CLIENTE must be added
    // before DATA_ALTERACAO_ENTREGA, whose follow-up copies the delivery date on the invoices that
    // have one.
    m.executa_lote(carregamento_conferencia());
}

// Registering only hands the step over to the registry; no SQL runs here and no database is needed
// yet. The update function has to match the signature the registry expects, taking a
// MotorAtualizacao by reference, and the batches run when the registry's user calls it.
void registra_passo_2017_07_promocao_cest_carregamento(RegistroAtualizacao& registro) {
    // The first two numbers repeat those in the function's name, and the third completes the
    // position given to the registry. The quoted name is the function's own name typed out again.
    // The compiler does not compare the two, so a rename has to be made in both places by hand.
    registro.registra_passo({2017, 7, 38,
                             QStringLiteral("atualiza_banco_2017_07_promocao_cest_carregamento"),
                             atualiza_banco_2017_07_promocao_cest_carregamento});
}

}  // namespace zx
