// 2018-01: the values the purchase invoice's XML states beside each item and header, the
// supplier's fixed-monthly-cost switch, account statement entries linked to their transfer, the
// CT-e's final-consumer flag and sales-order and supplier-interface settings of the company.
// 2018-02: the stock update from a data collector, start and end cities of freight bills entered
// as purchases, taxpayer kinds of persons, sales invoices and CT-e parties, TEF choices of cash
// registers and product descriptions of 120 characters.

#include "database/migrations/lote_cauda.h"
#include "database/migrations/passos_mensais_2017_2018.h"

#include "database/server_logic/instaladores_financeiro.h"

namespace zx {

using namespace migracao;

namespace {

// Each XML value of a purchase item, in column order.
const std::pair<const char*, const char*> kItemXml[] = {
    {"CODIGO_PRODUTO_XML", "VARCHAR(60)"},
    {"CODIGO_BARRAS_PRODUTO_XML", "VARCHAR(14)"},
    {"DESCRICAO_PRODUTO_XML", "VARCHAR(80)"},
    {"QUANTIDADE_XML", "DOUBLE PRECISION"},
    {"VALOR_XML", "DOUBLE PRECISION"},
    {"VALOR_DESCONTO_XML", "DOUBLE PRECISION"},
    {"TOTAL_XML", "DOUBLE PRECISION"},
    {"INFORMACOES_ADICIONAIS", "VARCHAR(500)"},
    {"NATUREZA_OPERACAO_XML", "VARCHAR(8)"},
    {"UNIDADE_PRODUTO_XML", "VARCHAR(3)"},
    {"CLASSIFICACAO_FISCAL_XML", "VARCHAR(10)"},
    {"CEST_XML", "VARCHAR(10)"},
    {"CEST", "VARCHAR(10)"},
    {"TRIBUTO_ICMS_XML", "VARCHAR(3)"},
    {"ALIQUOTA_ICMS_XML", "DOUBLE PRECISION"},
    {"PERCENTUAL_REDUCAO_BC_ICMS", "DOUBLE PRECISION"},
    {"PERCENTUAL_REDUCAO_BC_ICMS_XML", "DOUBLE PRECISION"},
    {"BASE_ICMS_XML", "DOUBLE PRECISION"},
    {"VALOR_ICMS_XML", "DOUBLE PRECISION"},
    {"MVA_ST", "DOUBLE PRECISION"},
    {"MVA_ST_XML", "DOUBLE PRECISION"},
    {"ALIQUOTA_ICMS_ST_XML", "DOUBLE PRECISION"},
    {"BASE_ICMS_ST_XML", "DOUBLE PRECISION"},
    {"VALOR_ICMS_ST_XML", "DOUBLE PRECISION"},
    {"BASE_ICMS_ST_RETIDO_XML", "DOUBLE PRECISION"},
    {"VALOR_ICMS_ST_RETIDO_XML", "DOUBLE PRECISION"},
    {"ALIQUOTA_CREDITO_SIMPLES_XML", "DOUBLE PRECISION"},
    {"VALOR_CREDITO_SIMPLES_XML", "DOUBLE PRECISION"},
    {"TRIBUTO_IPI_XML", "VARCHAR(2)"},
    {"ALIQUOTA_IPI_XML", "DOUBLE PRECISION"},
    {"BASE_IPI_XML", "DOUBLE PRECISION"},
    {"VALOR_IPI_XML", "DOUBLE PRECISION"},
    {"TRIBUTO_PIS_XML", "VARCHAR(2)"},
    {"ALIQUOTA_PIS_XML", "DOUBLE PRECISION"},
    {"BASE_PIS_XML", "DOUBLE PRECISION"},
    {"VALOR_PIS_XML", "DOUBLE PRECISION"},
    {"TRIBUTO_COFINS_XML", "VARCHAR(2)"},
    {"ALIQUOTA_COFINS_XML", "DOUBLE PRECISION"},
    {"BASE_COFINS_XML", "DOUBLE PRECISION"},
    {"VALOR_COFINS_XML", "DOUBLE PRECISION"},
};

// Every column here is an amount, so the list carries names alone and valores_xml_compra gives
// them one type. A column of another type needs a pair as in kItemXml. Names such as BASE_ICMS_XML
// and VALOR_IPI_XML stand in both lists without a clash, because the items and the headers are
// separate tables.
const char* const kCabecalhoXml[] = {
    "TOTAL_PRODUTO_XML", "TOTAL_NOTA_XML",    "BASE_ICMS_XML",     "VALOR_ICMS_XML",
    "BASE_ICMS_ST_XML",  "VALOR_ICMS_ST_XML", "VALOR_IPI_XML",     "VALOR_PIS_XML",
    "VALOR_COFINS_XML",  "VALOR_FRETE_XML",   "VALOR_DESPESA_XML", "VALOR_DESCONTO_XML",
};

// Tables that keep a DESCRICAO_PRODUTO of their own. They take the same 120 characters as
// CAD_PRODUTO.DESCRICAO: Firebird refuses a string longer than its column instead of cutting it,
// so a narrower copy could not store a full-length product description.
const char* const kDescricoesProduto[] = {
    "MOV_IT_CUPOM_FISCAL",       "MOV_IT_INVENTARIO",    "MOV_IT_NOTA_FISCAL_COMPRA",
    "MOV_IT_NOTA_VENDA_PRODUTO", "MOV_IT_ORDEM_SERVICO", "MOV_IT_PEDIDO_COMPRA",
    "MOV_IT_PEDIDO_VENDA",
};

// Returns 52 units, 40 item columns followed by 12 header columns, without touching the database;
// atualiza_banco_2018_01 joins them to its batch. None carries a fill, so invoices entered before
// these columns existed state no XML value.
Lote valores_xml_compra() {
    Lote l;
    for (const auto& [nome, tipo] : kItemXml) {
        // A type with its size in parentheses goes to the engine whole.
        l.push_back(campo_opcional("MOV_IT_NOTA_FISCAL_COMPRA", nome, tipo));
    }
    // The headers differ from the items in that the type is fixed here for the whole list, not
    // read from it.
    for (const char* nome : kCabecalhoXml) {
        l.push_back(campo_opcional("MOV_NOTA_FISCAL_COMPRA", nome, "DOUBLE PRECISION"));
    }
    return l;
}

// A city column of freight bills entered as purchases, its key (asked for only while the
// column has none, so runs do not pile keys up) and its name and state.
Lote cidade_cte(const char* cidade, const char* nome, const char* estado) {
    // The column comes before its key, since a foreign key cannot be declared on a column that
    // does not exist yet. The key ties only the code to CAD_CIDADE; name and state are plain text
    // on the invoice and do not follow a later change of the city's record.
    return {campo_opcional("MOV_NOTA_FISCAL_COMPRA", cidade, "INTEGER"),
            chave_se_falta(cidade, "MOV_NOTA_FISCAL_COMPRA", "CADASTRO", "CAD_CIDADE"),
            campo_opcional("MOV_NOTA_FISCAL_COMPRA", nome, "VARCHAR", "50"),
            campo_opcional("MOV_NOTA_FISCAL_COMPRA", estado, "VARCHAR", "2")};
}

// A CT-e column filled, when it arrives, from the person that another column names; a longer
// trade name is cut to the column, so one long name does not leave every row empty.
Unidade parte_cte(const char* coluna, const char* origem, const char* pessoa) {
    // The lambda below runs after this function has returned, so it captures by value. The three
    // names are held as QString copies, and `tamanho` points to a string literal, which lives as
    // long as the program.
    const QString c = QString::fromLatin1(coluna), o = QString::fromLatin1(origem),
                  p = QString::fromLatin1(pessoa);
    // One value serves as both the column's width and the SUBSTRING length, so the two cannot
    // drift apart. A FANTASIA may have up to 60 characters; only its first 20 reach the CT-e.
    const char* tamanho = "20";
    return campo_opcional("MOV_CONHECIMENTO_TRANSPORTE", coluna, "VARCHAR", tamanho,
                          {Unidade::chamada([=](MotorAtualizacao& m) {
                              // For FANTASIA_TOMADOR, FANTASIA and TOMADOR this sets
                              // T.FANTASIA_TOMADOR to the first 20 characters of P.FANTASIA, where
                              // P.CADASTRO = T.TOMADOR. A CT-e whose person is null or not found
                              // gets NULL. The UPDATE has no WHERE and rewrites every row, which
                              // is why it belongs to the column's arrival. The names are joined
                              // into the SQL as text, so pass only literals.
                              return m.executa_comando_sql(
                                  QStringLiteral("UPDATE MOV_CONHECIMENTO_TRANSPORTE T SET ") + c +
                                  QStringLiteral(" = (SELECT FIRST 1 SUBSTRING(P.") + o +
                                  QStringLiteral(" FROM 1 FOR ") + QString::fromLatin1(tamanho) +
                                  QStringLiteral(") FROM CAD_PESSOA P WHERE P.CADASTRO = T.") + p +
                                  QStringLiteral(")"));
                          })});
}

// Has to be created before kItAtualizacaoEstoque, whose foreign key refers to it. The key pairs
// EMPRESA with NUMERO, so companies 1 and 2 may both have an update number 1. An insert that
// leaves STATUS out starts as 'Pendente'.
constexpr const char* kAtualizacaoEstoque =
    "CREATE TABLE MOV_ATUALIZACAO_ESTOQUE (\n"
    "  EMPRESA INTEGER NOT NULL,\n"
    "  NUMERO INTEGER NOT NULL,\n"
    "  DATA DATE NOT NULL,\n"
    "  FUNCIONARIO INTEGER NOT NULL,\n"
    "  STATUS VARCHAR(10) DEFAULT 'Pendente' NOT NULL,\n"
    "  CAMINHO_ARQUIVO VARCHAR(300) NOT NULL,\n"
    "  PRIMARY KEY (EMPRESA, NUMERO),\n"
    "  FOREIGN KEY (FUNCIONARIO) REFERENCES CAD_PESSOA (CADASTRO))";

// EMPRESA takes part in both foreign keys, so an item can only name a product of the same company
// as its header. Neither key cascades: a header cannot be deleted while items refer to it. SEQ,
// not PRODUTO, completes the primary key, so one product may appear on several lines of the same
// update.
constexpr const char* kItAtualizacaoEstoque =
    "CREATE TABLE MOV_IT_ATUALIZACAO_ESTOQUE (\n"
    "  EMPRESA INTEGER NOT NULL,\n"
    "  NUMERO INTEGER NOT NULL,\n"
    "  SEQ INTEGER NOT NULL,\n"
    "  PRODUTO INTEGER NOT NULL,\n"
    "  QUANTIDADE DOUBLE PRECISION DEFAULT 0 NOT NULL,\n"
    "  PRIMARY KEY (EMPRESA, NUMERO, SEQ),\n"
    "  FOREIGN KEY (EMPRESA, NUMERO) REFERENCES MOV_ATUALIZACAO_ESTOQUE (EMPRESA, NUMERO),\n"
    "  FOREIGN KEY (EMPRESA, PRODUTO) REFERENCES CAD_PRODUTO (EMPRESA, CADASTRO))";

// Only the code is required, and INATIVO has no default: a row inserted without it holds NULL,
// which neither INATIVO = '1' nor INATIVO <> '1' matches. Unlike the stock update tables, this one
// has no EMPRESA, so its rows are not kept per company.
constexpr const char* kModeloEdi =
    "CREATE TABLE CAD_MODELO_EDI (\n"
    "  CADASTRO INTEGER NOT NULL,\n"
    "  DESCRICAO VARCHAR(80),\n"
    "  TIPO VARCHAR(15),\n"
    "  INATIVO VARCHAR(1),\n"
    "  PRIMARY KEY (CADASTRO))";

}  // namespace

// Gathers the month's changes in one Lote and runs them at the end. Work that needs the engine
// itself is wrapped in Unidade::chamada, which puts it off until the batch runs; a direct call
// here would act ahead of every other unit. New units have to be joined before executa_lote.
void atualiza_banco_2018_01(MotorAtualizacao& m) {
    Lote l{
        campo("CAD_PESSOA", "FOR_CUSTO_FIXO_MENSAL", "VARCHAR", "1", "1", false,
              {atualiza("CAD_PESSOA", "FOR_CUSTO_FIXO_MENSAL", "1")}),
        Unidade::chamada([](MotorAtualizacao& m) {
            // The lambda uses the engine handed to it, not the outer `m`, and captures nothing. It
            // reports true whatever the call does, since no result of the removal is looked at.
            m.exclui_trigger_existente(QStringLiteral("MOV_IT_NOTA_FISCAL_COMPRA_07"));
            return true;
        }),
    };
    // The 52 XML columns go in after the trigger's removal and before the indexes and settings
    // below.
    junta(l, valores_xml_compra());
    // Order matters where one unit rests on another: TRANSFERENCIA comes before the index that
    // names it. The CT-e's CONSUMIDOR_FINAL is filled only where it is NULL, so a value already
    // stored stays, while the fill of API_FORNECEDOR_VERIF_VND_ORD has no such condition and sets
    // every company to 1.
    junta(
        l,
        {
            indice("IDX_CAD_PESSOA_VENDEDOR", "CAD_PESSOA",
                   "VEN_EMPRESA, VEN_INATIVO, TIPO_VENDEDOR, NOME"),
            campo_opcional("CAD_IT_CONTA", "TRANSFERENCIA", "INTEGER"),
            indice("IDX_CAD_IT_CONTA_TRANSFERENCIA", "CAD_IT_CONTA", "EMPRESA , TRANSFERENCIA"),
            Unidade::chamada(cria_trigger_mov_transf_entre_contas_01),
            campo("MOV_CONHECIMENTO_TRANSPORTE", "CONSUMIDOR_FINAL", "VARCHAR", "1", "1", false,
                  {atualiza("MOV_CONHECIMENTO_TRANSPORTE", "CONSUMIDOR_FINAL", "1",
                            "CONSUMIDOR_FINAL IS NULL")}),
            campo_sinalizador("CAD_EMPRESA", "USA_COMISSAO_ITEM_PEDIDO_VENDA", "1"),
            // No company gets a number of copies here: every one keeps NULL.
            campo_opcional("CAD_EMPRESA", "QUANTIDADE_MAXIMA_COPIAS_PV", "INTEGER"),
            campo_opcional("MOV_CONFIG_CFOP_ENTRADA", "CFOP_DEVOLUCAO", "VARCHAR", "8"),
            campo_opcional("MOV_CONFIG_CFOP_ENTRADA", "DESCRICAO_CFOP_DEVOLUCAO", "VARCHAR", "80"),
            campo_sinalizador("CAD_EMPRESA", "UTILIZA_FORNECEDOR_GRADE", "2"),
            campo_sinalizador("CAD_EMPRESA", "USA_GRADE_2_ITEM_PEDIDO_VENDA", "1"),
            campo_sinalizador("CAD_EMPRESA", "PERMITE_ALTERAR_PRECO_ITEM_PV", "2"),
            campo_sinalizador("CAD_EMPRESA", "USA_IMPRESSAO_PV_PAISAGEM", "1"),
            campo_opcional("CAD_EMPRESA", "API_FORNECEDOR_VERIF_VND_ORD", "REAL", "",
                           {atualiza("CAD_EMPRESA", "API_FORNECEDOR_VERIF_VND_ORD", "1")}),
            campo_opcional("CAD_EMPRESA", "API_FORNECEDOR_HORARIO_INICIAL", "VARCHAR", "5"),
            campo_opcional("CAD_EMPRESA", "API_FORNECEDOR_HORARIO_FINAL", "VARCHAR", "5"),
        });
    // The functions that build the units are never given the engine, so up to this line nothing
    // has changed in the database.
    m.executa_lote(l);
}

// Works like atualiza_banco_2018_01, but its units lean on each other more: CAD_PESSOA.TIPO_IE is
// added and worked out first, then copied to the sales invoices and to the CT-e parties. If a copy
// were moved ahead of it, its SELECT would name a column that may not exist yet.
void atualiza_banco_2018_02(MotorAtualizacao& m) {
    // Used for the delivery party, which the CT-e names by CNPJ_CPF_ENTREGA and not by a person's
    // CADASTRO, so parte_cte does not fit it. Several persons may share a document number: if 40
    // and 75 do, ORDER BY with FIRST 1 picks 40, the same on each run. A CT-e without that number
    // is left as it is.
    const char* const cte = "MOV_CONHECIMENTO_TRANSPORTE";
    // The arrival of PESQUISA_GRADE_DESCRICAO also sets GRAVA_ESPELHO_XML_COMPRA to 1 for every
    // company. No unit of this batch creates that second column, so it has to exist beforehand.
    Lote l{
        altera_tipo("CAD_EMAIL_CONFIGURACAO_CONTA", "SENHA", "VARCHAR", "50"),
        campo_sinalizador("CAD_EMPRESA", "CARREGA_CORES_FORNEC_ITEM_PV", "1"),
        campo_opcional("CAD_IT_PRODUTO_GRADE_FORNECEDOR", "DESCRICAO_FORNECEDOR", "VARCHAR", "120"),
        campo_opcional("CAD_EMPRESA", "PESQUISA_GRADE_DESCRICAO", "VARCHAR", "1",
                       {atualiza("CAD_EMPRESA", "PESQUISA_GRADE_DESCRICAO", "1"),
                        atualiza("CAD_EMPRESA", "GRAVA_ESPELHO_XML_COMPRA", "1")}),
    };
    // The start and end cities share a table, so the two calls need different column names; each
    // adds three columns and one key.
    junta(l, cidade_cte("CIDADE_INICIO_CTE", "NOME_CIDADE_INICIO_CTE", "ESTADO_INICIO_CTE"));
    junta(l, cidade_cte("CIDADE_FIM_CTE", "NOME_CIDADE_FIM_CTE", "ESTADO_FIM_CTE"));
    // TIPO_IE depends on the length of CNPJ_CPF. With 18 characters and IE_RG 'ISENTO' a person
    // becomes 'ISENTO'; with 18 and any other IE_RG, even an empty one, 'CONTRIBUINTE'. A
    // formatted CPF has 14 characters and gives 'NÃO CONTRIBUINTE', and so does a NULL number,
    // because the comparison is then not true and ELSE applies. TRIM takes off the blanks that a
    // CASE over literals of unequal length can add.
    junta(
        l,
        {
            campo_sinalizador("CAD_EMPRESA", "UTILIZA_LOTE_ITEM_NOTA_COMPRA", "1"),
            cria_tabela(kAtualizacaoEstoque),
            cria_tabela(kItAtualizacaoEstoque),
            tela("frmmov_atualizacao_estoque", "ATUALIZACAO ESTOQUE (COLETOR DE DADOS)", 2, 3),
            gerador("MOV_ATUALIZACAO_ESTOQUE_001"),
            gerador("MOV_ATUALIZACAO_ESTOQUE_002"),
            campo_opcional("CAD_EMPRESA", "TRIBUTO_PIS_NOVO_PRODUTO", "VARCHAR", "2"),
            campo_opcional("CAD_EMPRESA", "TRIBUTO_COFINS_NOVO_PRODUTO", "VARCHAR", "2"),
            campo_opcional("CAD_EMPRESA", "TEMPO_LIMITE_GERACAO_PAF", "INTEGER", "",
                           {atualiza("CAD_EMPRESA", "TEMPO_LIMITE_GERACAO_PAF", "3")}),
            altera_tipo("CAD_PESSOA", "FANTASIA", "VARCHAR", "60"),
            campo_opcional("MOV_IT_MOVIMENTACAO_ESTOQUE", "ESTOQUE_ATUAL", "DOUBLE PRECISION"),
            campo_opcional("MOV_IT_MOVIMENTACAO_ESTOQUE", "ESTOQUE_ATUALIZADO", "DOUBLE PRECISION"),
            // A formatted CNPJ is 18 characters; everyone else is a final consumer.
            campo_opcional("CAD_PESSOA", "CONSUMIDOR_FINAL", "VARCHAR", "1",
                           {sql("UPDATE CAD_PESSOA SET CONSUMIDOR_FINAL = CASE WHEN "
                                "CHAR_LENGTH(CNPJ_CPF) = 18 THEN '1' ELSE '2' END")}),
            campo_opcional(
                "CAD_PESSOA", "TIPO_IE", "VARCHAR", "20",
                {sql("UPDATE CAD_PESSOA SET TIPO_IE = TRIM(CASE\n"
                     "  WHEN CHAR_LENGTH(CNPJ_CPF) = 18 AND COALESCE(IE_RG, '') IN ('ISENTO', "
                     "'ISENTA') THEN 'ISENTO'\n"
                     "  WHEN CHAR_LENGTH(CNPJ_CPF) = 18 THEN 'CONTRIBUINTE'\n"
                     "  ELSE 'NÃO CONTRIBUINTE' END)")}),
            campo_opcional(
                "MOV_NOTA_FISCAL_VENDA", "TIPO_IE", "VARCHAR", "20",
                {Unidade::chamada([](MotorAtualizacao& m) {
                     // The next unit rewrites every sales invoice only to fill one column. The
                     // invoice triggers are switched off first so that they do not run for each of
                     // those rows.
                     m.desativa_triggers_nota_fiscal_venda();
                     return true;
                 }),
                 sql("UPDATE MOV_NOTA_FISCAL_VENDA N SET N.TIPO_IE = (SELECT P.TIPO_IE FROM "
                     "CAD_PESSOA P WHERE P.CADASTRO = N.CLIENTE)"),
                 Unidade::chamada([](MotorAtualizacao& m) {
                     // Has to follow the UPDATE: any earlier and the triggers would run for the
                     // mass change. It belongs to the same list as the unit that switched them
                     // off, so the two are carried out or passed over together.
                     m.ativa_triggers_nota_fiscal_venda();
                     return true;
                 })}),
            parte_cte("TIPO_IE_REMETENTE", "TIPO_IE", "REMETENTE"),
            parte_cte("TIPO_IE_DESTINATARIO", "TIPO_IE", "DESTINATARIO"),
            parte_cte("TIPO_IE_TOMADOR", "TIPO_IE", "TOMADOR"),
            parte_cte("TIPO_IE_EXPEDIDOR", "TIPO_IE", "EXPEDIDOR"),
            campo_opcional(cte, "TIPO_IE_ENTREGA", "VARCHAR", "20",
                           {sql("UPDATE MOV_CONHECIMENTO_TRANSPORTE T SET T.TIPO_IE_ENTREGA = "
                                "(SELECT FIRST 1 P.TIPO_IE FROM CAD_PESSOA P WHERE P.CNPJ_CPF = "
                                "T.CNPJ_CPF_ENTREGA ORDER BY P.CADASTRO)\n"
                                "WHERE T.CNPJ_CPF_ENTREGA IS NOT NULL")}),
            parte_cte("FANTASIA_DESTINATARIO", "FANTASIA", "DESTINATARIO"),
            parte_cte("FANTASIA_TOMADOR", "FANTASIA", "TOMADOR"),
            parte_cte("FANTASIA_EXPEDIDOR", "FANTASIA", "EXPEDIDOR"),
            campo_opcional("CAD_NATUREZA_OPERACAO", "GERA_PARTILHA_ICMS", "VARCHAR", "1",
                           {atualiza("CAD_NATUREZA_OPERACAO", "GERA_PARTILHA_ICMS", "2")}),
            cria_tabela(kModeloEdi),
            tela("frmcad_modelo_edi", "CADASTRO MODELO DE EDI", 1, 1),
            campo_opcional("CAD_FRENTE_CAIXA", "UTILIZA_TEF_CIELO", "INTEGER", "",
                           {atualiza("CAD_FRENTE_CAIXA", "UTILIZA_TEF_CIELO", "2")}),
            campo_opcional("CAD_FRENTE_CAIXA", "UTILIZA_TEF_CONVCARD", "INTEGER", "",
                           {atualiza("CAD_FRENTE_CAIXA", "UTILIZA_TEF_CONVCARD", "1")}),
            campo_opcional("CAD_FRENTE_CAIXA", "UTILIZA_TEF_CAPPTA", "INTEGER", "",
                           {atualiza("CAD_FRENTE_CAIXA", "UTILIZA_TEF_CAPPTA", "1")}),
            campo_opcional("CAD_EMPRESA", "CHAVE_AUTENTICACAO_TEF_CAPPTA", "VARCHAR", "50"),
            altera_tipo("CAD_PRODUTO", "DESCRICAO", "VARCHAR", "120"),
        });
    // Adds seven units after the one that widens CAD_PRODUTO.DESCRICAO. The width here and there
    // has to stay the same.
    for (const char* t : kDescricoesProduto) {
        l.push_back(altera_tipo(t, "DESCRICAO_PRODUTO", "VARCHAR", "120"));
    }
    // DIAS_VALIDADE_ORCAMENTO is nested in the follow-ups of USA_VALIDADE_ORCAMENTO, so it arrives
    // with that column and not by itself. Companies start with the switch at 1 and no number of
    // days.
    junta(l,
          {
              campo_opcional("CAD_EMPRESA", "USA_VALIDADE_ORCAMENTO", "VARCHAR", "2",
                             {atualiza("CAD_EMPRESA", "USA_VALIDADE_ORCAMENTO", "1"),
                              campo_opcional("CAD_EMPRESA", "DIAS_VALIDADE_ORCAMENTO", "INTEGER")}),
              campo_sinalizador("CAD_USUARIO_SISTEMA", "PERMITE_ALTERAR_ITEM_FATURADO", "1"),
              campo_opcional("CAD_IT_PESSOA_TRANSP_FILIAIS", "CEP_INICIAL", "INTEGER"),
              campo_opcional("CAD_IT_PESSOA_TRANSP_FILIAIS", "CEP_FINAL", "INTEGER"),
              altera_tipo("CAD_IT_PESSOA_TRANSP_FILIAIS", "FILIAL", "VARCHAR", "6"),
              tela("frmmov_contagem_estoque", "CONTAGEM DO ESTOQUE", 2, 3),
          });
    // Has to stay after the last junta and the loop: a unit added to `l` below this call would
    // never run.
    m.executa_lote(l);
}

}  // namespace zx
