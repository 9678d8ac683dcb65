// First batch of the 2017-07 baseline: receivables closing, delivery receipt, maintenance
// contract, sales price tables, gift vouchers and the columns that come with them.

#include "database/migrations/lote_literal.h"
#include "database/migrations/passos_2017_07.h"

namespace zx {

using namespace migracao;

namespace {

// Advances a company's new promotion-table generator, just created at 0, to the company's
// highest table number.
#define ZX_APOS_TABELAS_PROMOCAO(empresa, sufixo)                                               \
    sql("EXECUTE BLOCK AS\n"                                                                   \
        "  DECLARE VARIABLE V_ULTIMO BIGINT;\n"                                                \
        "BEGIN\n"                                                                              \
        "  SELECT MAX(NUMERO) FROM MOV_TABELA_PRECO_PROMOCAO\n"                                \
        "   WHERE EMPRESA = " empresa "\n"                                                     \
        "    INTO :V_ULTIMO;\n"                                                                \
        "  IF (V_ULTIMO > 0) THEN\n"                                                           \
        "    V_ULTIMO = GEN_ID(MOV_TABELA_PRECO_PROMOCAO_" sufixo ", V_ULTIMO);\n"             \
        "END")

// Assembles the batch in pieces because geradores_empresa returns a list of its own, which has to
// be spliced in between literal entries. The position of an entry is its place in the run, so a
// table must stand before the foreign keys, triggers and columns that name it. Nothing reaches the
// database while the list is built; that happens when the caller hands it to executa_lote.
Lote lote() {
    // The closing table opens the batch because MOV_CONTAS_RECEBER gets a foreign key to it
    // further down. Its key is the company plus a number, so two companies can both have a closing
    // 1. References to collection instruction, cost centre and chart of accounts carry EMPRESA as
    // well, which keeps a closing from pointing at another company's row; CAD_PESSOA is keyed by
    // CADASTRO alone, so customer and seller are shared between companies.
    Lote l = {
        tela("frmrel_contas_pagar_retroativo_por_fornecedor_detalhado",
             "RELATORIO CONTAS PAGAR RETROATIVO POR FORNECEDOR DETALHADO", 4, 4),
        tela("frmrel_contas_receber_retroativo_por_cliente_detalhado",
             "RELATORIO CONTAS RECEBER RETROATIVO POR CLIENTE DETALHADO", 4, 4),
        tela("frmmov_cancelamento_cobranca_boleto_bancario", "CANCELAMENTO COBRANCA BOLETO BANCARIO", 4, 3),
        sql("CREATE TABLE MOV_FECHAMENTO_RECEBER (\n"
            "  EMPRESA INTEGER NOT NULL,\n"
            "  NUMERO INTEGER NOT NULL,\n"
            "  CLIENTE INTEGER NOT NULL,\n"
            "  EMISSAO DATE NOT NULL,\n"
            "  VALOR DOUBLE PRECISION DEFAULT 0 NOT NULL,\n"
            "  TAXA_JUROS_MENSAL DOUBLE PRECISION DEFAULT 0,\n"
            "  DATA_CALCULO_JUROS DATE,\n"
            "  VENDEDOR INTEGER NOT NULL,\n"
            "  INSTRUCAO_COBRANCA INTEGER NOT NULL,\n"
            "  CENTRO_CUSTO INTEGER NOT NULL,\n"
            "  PLANO_CONTAS VARCHAR(15) NOT NULL,\n"
            "  OBSERVACAO VARCHAR(80),\n"
            "  FOREIGN KEY (EMPRESA) REFERENCES CAD_EMPRESA (CADASTRO),\n"
            "  FOREIGN KEY (CLIENTE) REFERENCES CAD_PESSOA (CADASTRO),\n"
            "  FOREIGN KEY (VENDEDOR) REFERENCES CAD_PESSOA (CADASTRO),\n"
            "  FOREIGN KEY (EMPRESA, INSTRUCAO_COBRANCA) REFERENCES CAD_INSTRUCAO_COBRANCA (EMPRESA, CADASTRO),\n"
            "  FOREIGN KEY (EMPRESA, CENTRO_CUSTO) REFERENCES CAD_CENTRO_CUSTO (EMPRESA, CADASTRO),\n"
            "  FOREIGN KEY (EMPRESA, PLANO_CONTAS) REFERENCES CAD_PLANO_CONTAS (EMPRESA, CADASTRO),\n"
            "  PRIMARY KEY (EMPRESA, NUMERO))"),
    };
    // Spliced in right behind the CREATE TABLE whose numbers these generators serve. No trigger of
    // this batch fills NUMERO, so whoever inserts a closing has to supply it.
    junta(l, geradores_empresa("MOV_FECHAMENTO_RECEBER"));
    // The closing columns of MOV_CONTAS_RECEBER come before trigger 01, because Firebird rejects a
    // trigger body that names an unknown column. On deletion, trigger 01 first frees the closed
    // titles: one closed at 150.00 gets 150.00 back as SALDO and SALDO_LIQUIDO, its closing values
    // return to 0 and its closing number to NULL. Without that NULL the foreign key would refuse
    // the delete. Trigger 02 then removes the closing's own instalments, recognised only by the
    // marks 'FE', 'FE' and series 1 with the same customer and number, so the code that writes
    // them must keep those marks.
    junta(l, {
        tela("frmmov_fechamento_contas_receber", "FECHAMENTO CONTAS RECEBER", 4, 3),
        sql("ALTER TABLE MOV_CONTAS_RECEBER\n"
            "  ADD NUMERO_FECHAMENTO_RECEBER INTEGER,\n"
            "  ADD FOREIGN KEY (EMPRESA, NUMERO_FECHAMENTO_RECEBER) REFERENCES MOV_FECHAMENTO_RECEBER (EMPRESA, NUMERO)"),
        adiciona("MOV_CONTAS_RECEBER", "VALOR_FECHAMENTO_RECEBER DOUBLE PRECISION DEFAULT 0"),
        adiciona("MOV_CONTAS_RECEBER", "JUROS_FECHAMENTO_RECEBER DOUBLE PRECISION DEFAULT 0"),
        adiciona("MOV_CONTAS_RECEBER", "SALDO_FECHAMENTO_RECEBER DOUBLE PRECISION DEFAULT 0"),
        sql("CREATE TRIGGER MOV_FECHAMENTO_RECEBER_01 FOR MOV_FECHAMENTO_RECEBER\n"
            "ACTIVE BEFORE DELETE POSITION 0\n"
            "AS\n"
            "  DECLARE VARIABLE V_CAIXA VARCHAR(3);\n"
            "  DECLARE VARIABLE V_DOCUMENTO VARCHAR(2);\n"
            "  DECLARE VARIABLE V_CLIENTE INTEGER;\n"
            "  DECLARE VARIABLE V_NUMERO INTEGER;\n"
            "  DECLARE VARIABLE V_SERIE INTEGER;\n"
            "  DECLARE VARIABLE V_PARCELA INTEGER;\n"
            "BEGIN\n"
            "  /* Estornando os titulos vinculados ao fechamento */\n"
            "  FOR SELECT CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA\n"
            "        FROM MOV_CONTAS_RECEBER\n"
            "       WHERE EMPRESA = OLD.EMPRESA\n"
            "         AND NUMERO_FECHAMENTO_RECEBER = OLD.NUMERO\n"
            "       GROUP BY CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA\n"
            "        INTO :V_CAIXA, :V_DOCUMENTO, :V_CLIENTE, :V_NUMERO, :V_SERIE, :V_PARCELA\n"
            "  DO\n"
            "  BEGIN\n"
            "    UPDATE MOV_CONTAS_RECEBER\n"
            "       SET SALDO = UDF_FORMAT_FLOAT(VALOR_FECHAMENTO_RECEBER, 2),\n"
            "           SALDO_LIQUIDO = UDF_FORMAT_FLOAT(VALOR_FECHAMENTO_RECEBER, 2),\n"
            "           NUMERO_FECHAMENTO_RECEBER = NULL,\n"
            "           VALOR_FECHAMENTO_RECEBER = 0,\n"
            "           JUROS_FECHAMENTO_RECEBER = 0,\n"
            "           SALDO_FECHAMENTO_RECEBER = 0\n"
            "     WHERE EMPRESA = OLD.EMPRESA\n"
            "       AND CAIXA = :V_CAIXA\n"
            "       AND DOCUMENTO = :V_DOCUMENTO\n"
            "       AND CLIENTE = :V_CLIENTE\n"
            "       AND NUMERO = :V_NUMERO\n"
            "       AND SERIE = :V_SERIE\n"
            "       AND PARCELA = :V_PARCELA;\n"
            "  END\n"
            "END"),
        sql("CREATE TRIGGER MOV_FECHAMENTO_RECEBER_02 FOR MOV_FECHAMENTO_RECEBER\n"
            "ACTIVE AFTER DELETE POSITION 0\n"
            "AS\n"
            "BEGIN\n"
            "  /* Excluindo as parcelas do fechamento */\n"
            "  DELETE FROM MOV_CONTAS_RECEBER\n"
            "   WHERE EMPRESA = OLD.EMPRESA\n"
            "     AND CAIXA = 'FE'\n"
            "     AND DOCUMENTO = 'FE'\n"
            "     AND CLIENTE = OLD.CLIENTE\n"
            "     AND NUMERO = OLD.NUMERO\n"
            "     AND SERIE = 1;\n"
            "END"),
        tela("frmmov_emissao_carta_aviso_debito", "EMISSAO CARTA AVISO DEBITO", 4, 5),
        tela("frmmov_inventario", "INVENTARIO FISICO E FINANCEIRO", 2, 3),
        sql("ALTER TABLE CAD_EMPRESA\n"
            "  ADD REGISTRO_JUNTA VARCHAR(20),\n"
            "  ADD DATA_REGISTRO_JUNTA DATE,\n"
            "  ADD REGISTRO_CONSELHO VARCHAR(20),\n"
            "  ADD CPF_RESPONSAVEL VARCHAR(14)"),
        tela("frmrel_venda_margem_contribuicao_por_produto", "RELATORIO VENDA PRODUTO (MARGEM CONTRIBUICAO)", 3, 4),
        tela("frmmov_emissao_aviso_embarque", "EMISSAO AVISO EMBARQUE PRODUTOS", 3, 5),
        tela("frmrel_estoque_produto_retroativo", "RELATORIO ESTOQUE PRODUTOS RETROATIVO", 2, 4),
        sql("CREATE TABLE MOV_COMPROVANTE_ENTREGA (\n"
            "  EMPRESA INTEGER NOT NULL,\n"
            "  NUMERO INTEGER NOT NULL,\n"
            "  CLIENTE INTEGER NOT NULL,\n"
            "  EMISSAO DATE NOT NULL,\n"
            "  DESCRICAO VARCHAR(80) NOT NULL,\n"
            "  OBSERVACAO BLOB SUB_TYPE 0 SEGMENT SIZE 240,\n"
            "  FOREIGN KEY (EMPRESA) REFERENCES CAD_EMPRESA (CADASTRO),\n"
            "  FOREIGN KEY (CLIENTE) REFERENCES CAD_PESSOA (CADASTRO),\n"
            "  PRIMARY KEY (EMPRESA, NUMERO))"),
    });
    // The delivery receipt is numbered per company like the closing, so its generators follow its
    // table in the same way. The receipt has no item table and gets no trigger in this batch.
    junta(l, geradores_empresa("MOV_COMPROVANTE_ENTREGA"));
    // The maintenance contract needs two switches, one on the company and one on the person, and
    // both start at '1' through a NOT NULL default. The contract day has neither default nor fill,
    // so it is NULL for people already registered until someone enters it. MOV_CONTRATO_MANUTENCAO
    // holds no customer column: one row stands for a whole launch with its date, seller and
    // accounts, and the titles it produces are rows of MOV_CONTAS_RECEBER. The list ends with that
    // table so that its generators can follow directly.
    junta(l, {
        tela("frmmov_comprovante_entrega", "EMISSAO COMPROVANTE ENTREGA", 3, 5),
        tela("frmrel_privilegio_acesso", "RELATORIO PRIVILEGIO ACESSO SISTEMA", 5, 4),
        tela("frmrel_prazo_medio_compra_venda", "RELATORIO PRAZO MEDIO COMPRA E VENDA", 5, 4),
        tela("frmrel_venda_diaria_resumido", "RELATORIO VENDA DIARIA RESUMIDO", 3, 4),
        tela("frmrel_venda_diaria_detalhado", "RELATORIO VENDA DIARIA DETALHADO", 3, 4),
        adiciona("CAD_EMPRESA", "UTILIZA_CONTRATO_MANUTENCAO VARCHAR(1) DEFAULT '1' NOT NULL"),
        adiciona("CAD_PESSOA", "CLI_CONTRATO_MANUTENCAO VARCHAR(1) DEFAULT '1' NOT NULL"),
        adiciona("CAD_PESSOA", "CLI_DIA_CONTRATO_MANUTENCAO INTEGER"),
        adiciona("CAD_PESSOA", "CLI_VALOR_CONTRATO_MANUTENCAO DOUBLE PRECISION DEFAULT 0"),
        sql("CREATE TABLE MOV_CONTRATO_MANUTENCAO (\n"
            "  EMPRESA INTEGER NOT NULL,\n"
            "  NUMERO INTEGER NOT NULL,\n"
            "  EMISSAO DATE NOT NULL,\n"
            "  VALOR DOUBLE PRECISION DEFAULT 0 NOT NULL,\n"
            "  VENDEDOR INTEGER NOT NULL,\n"
            "  INSTRUCAO_COBRANCA INTEGER NOT NULL,\n"
            "  CENTRO_CUSTO INTEGER NOT NULL,\n"
            "  PLANO_CONTAS VARCHAR(15) NOT NULL,\n"
            "  OBSERVACAO VARCHAR(80),\n"
            "  FOREIGN KEY (EMPRESA) REFERENCES CAD_EMPRESA (CADASTRO),\n"
            "  FOREIGN KEY (VENDEDOR) REFERENCES CAD_PESSOA (CADASTRO),\n"
            "  FOREIGN KEY (EMPRESA, INSTRUCAO_COBRANCA) REFERENCES CAD_INSTRUCAO_COBRANCA (EMPRESA, CADASTRO),\n"
            "  FOREIGN KEY (EMPRESA, CENTRO_CUSTO) REFERENCES CAD_CENTRO_CUSTO (EMPRESA, CADASTRO),\n"
            "  FOREIGN KEY (EMPRESA, PLANO_CONTAS) REFERENCES CAD_PLANO_CONTAS (EMPRESA, CADASTRO),\n"
            "  PRIMARY KEY (EMPRESA, NUMERO))"),
    });
    // Generators for the contract launches, placed before the next list registers the screen
    // frmmov_contrato_manutencao, so the screen is not offered ahead of its numbering.
    junta(l, geradores_empresa("MOV_CONTRATO_MANUTENCAO"));
    // No foreign key ties a contract launch to its titles, so the trigger finds them by the marks
    // 'CM', 'CM', the launch number and series 1. It does not filter by customer, unlike the
    // closing trigger, since the launch names none and all of its titles have to go. In the price
    // tables the header is created before the items because the item's foreign key refers to it;
    // an item also refers to the product by company and code, so a table can only price products
    // of its own company.
    junta(l, {
        tela("frmmov_contrato_manutencao", "LANCAMENTO CONTRATO MANUTENCAO MENSAL", 4, 3),
        sql("CREATE TRIGGER MOV_CONTRATO_MANUTENCAO_01 FOR MOV_CONTRATO_MANUTENCAO\n"
            "ACTIVE AFTER DELETE POSITION 0\n"
            "AS\n"
            "BEGIN\n"
            "  /* Excluindo os titulos do lancamento */\n"
            "  DELETE FROM MOV_CONTAS_RECEBER\n"
            "   WHERE EMPRESA = OLD.EMPRESA\n"
            "     AND CAIXA = 'CM'\n"
            "     AND DOCUMENTO = 'CM'\n"
            "     AND NUMERO = OLD.NUMERO\n"
            "     AND SERIE = 1;\n"
            "END"),
        adiciona("CAD_EMPRESA", "IMPRIME_CONTRATO_COMPRA_VENDA VARCHAR(1) DEFAULT '1' NOT NULL"),
        sql("CREATE TABLE MOV_TABELA_PRECO_VENDA (\n"
            "  EMPRESA INTEGER NOT NULL,\n"
            "  NUMERO INTEGER NOT NULL,\n"
            "  EMISSAO DATE NOT NULL,\n"
            "  DESCRICAO VARCHAR(80) NOT NULL,\n"
            "  INATIVO VARCHAR(1) DEFAULT '1' NOT NULL,\n"
            "  FOREIGN KEY (EMPRESA) REFERENCES CAD_EMPRESA (CADASTRO),\n"
            "  PRIMARY KEY (EMPRESA, NUMERO))"),
        sql("CREATE TABLE MOV_IT_TABELA_PRECO_VENDA (\n"
            "  EMPRESA INTEGER NOT NULL,\n"
            "  NUMERO INTEGER NOT NULL,\n"
            "  SEQ INTEGER NOT NULL,\n"
            "  PRODUTO INTEGER NOT NULL,\n"
            "  CODIGO_BARRA VARCHAR(25),\n"
            "  PRECO_VENDA DOUBLE PRECISION DEFAULT 0 NOT NULL,\n"
            "  FOREIGN KEY (EMPRESA, NUMERO) REFERENCES MOV_TABELA_PRECO_VENDA (EMPRESA, NUMERO),\n"
            "  FOREIGN KEY (EMPRESA, PRODUTO) REFERENCES CAD_PRODUTO (EMPRESA, CADASTRO),\n"
            "  PRIMARY KEY (EMPRESA, NUMERO, SEQ))"),
    });
    // Only the header table gets generators. The items need none, because the insert trigger in
    // the next list numbers them within their price table.
    junta(l, geradores_empresa("MOV_TABELA_PRECO_VENDA"));
    // The header trigger runs BEFORE DELETE because the items refer to the header and would block
    // its removal. The item trigger numbers lines itself and overwrites any SEQ the insert brings:
    // with items 1, 2 and 3 stored the next one gets 4, and in an empty table MAX gives NULL,
    // which becomes 0 and then 1. The order and invoice columns that refer to a price table are
    // nullable; a NULL there means no price table, and Firebird does not check the two-column key
    // then. They come after the table they refer to.
    junta(l, {
        sql("CREATE TRIGGER MOV_TABELA_PRECO_VENDA_01 FOR MOV_TABELA_PRECO_VENDA\n"
            "ACTIVE BEFORE DELETE POSITION 0\n"
            "AS\n"
            "BEGIN\n"
            "  DELETE FROM MOV_IT_TABELA_PRECO_VENDA\n"
            "   WHERE EMPRESA = OLD.EMPRESA\n"
            "     AND NUMERO = OLD.NUMERO;\n"
            "END"),
        sql("CREATE TRIGGER MOV_IT_TABELA_PRECO_VENDA_01 FOR MOV_IT_TABELA_PRECO_VENDA\n"
            "ACTIVE BEFORE INSERT POSITION 0\n"
            "AS\n"
            "  DECLARE VARIABLE V_SEQ INTEGER;\n"
            "BEGIN\n"
            "  SELECT MAX(SEQ)\n"
            "    FROM MOV_IT_TABELA_PRECO_VENDA\n"
            "   WHERE EMPRESA = NEW.EMPRESA\n"
            "     AND NUMERO = NEW.NUMERO\n"
            "    INTO :V_SEQ;\n"
            "  IF (V_SEQ IS NULL) THEN\n"
            "    V_SEQ = 0;\n"
            "  NEW.SEQ = V_SEQ + 1;\n"
            "END"),
        tela("frmmov_tabela_preco_venda", "TABELA PRECO VENDA PRODUTOS", 3, 3),
        adiciona("CAD_EMPRESA", "UTILIZA_TABELA_PRECO_VENDA VARCHAR(1) DEFAULT '1' NOT NULL"),
        sql("ALTER TABLE MOV_PEDIDO_VENDA\n"
            "  ADD TABELA_PRECO_VENDA INTEGER,\n"
            "  ADD FOREIGN KEY (EMPRESA, TABELA_PRECO_VENDA) REFERENCES MOV_TABELA_PRECO_VENDA (EMPRESA, NUMERO)"),
        sql("ALTER TABLE MOV_NOTA_FISCAL_VENDA\n"
            "  ADD TABELA_PRECO_VENDA INTEGER,\n"
            "  ADD FOREIGN KEY (EMPRESA, TABELA_PRECO_VENDA) REFERENCES MOV_TABELA_PRECO_VENDA (EMPRESA, NUMERO)"),
        sql("ALTER TABLE CAD_PRODUTO\n"
            "  ADD FORNECEDOR INTEGER,\n"
            "  ADD FOREIGN KEY (FORNECEDOR) REFERENCES CAD_PESSOA (CADASTRO)"),
        tela("frmrel_estoque_produto_por_grade", "RELATORIO ESTOQUE PRODUTOS POR GRADE", 2, 4),
        sql("CREATE TABLE MOV_CONTROLE_VALE_PRESENTE (\n"
            "  EMPRESA INTEGER NOT NULL,\n"
            "  NUMERO INTEGER NOT NULL,\n"
            "  EMISSAO DATE NOT NULL,\n"
            "  CLIENTE INTEGER NOT NULL,\n"
            "  VENDEDOR INTEGER NOT NULL,\n"
            "  INSTRUCAO_COBRANCA INTEGER NOT NULL,\n"
            "  FORMA_PAGAMENTO VARCHAR(50),\n"
            "  OBSERVACAO BLOB SUB_TYPE 0 SEGMENT SIZE 240,\n"
            "  FOREIGN KEY (EMPRESA) REFERENCES CAD_EMPRESA (CADASTRO),\n"
            "  FOREIGN KEY (CLIENTE) REFERENCES CAD_PESSOA (CADASTRO),\n"
            "  FOREIGN KEY (VENDEDOR) REFERENCES CAD_PESSOA (CADASTRO),\n"
            "  FOREIGN KEY (EMPRESA, INSTRUCAO_COBRANCA) REFERENCES CAD_INSTRUCAO_COBRANCA (EMPRESA, CADASTRO),\n"
            "  PRIMARY KEY (EMPRESA, NUMERO))"),
    });
    // Numbers for the gift voucher headers. Voucher items are numbered by neither a generator nor
    // a trigger in this batch, so an insert has to bring its own SEQ.
    junta(l, geradores_empresa("MOV_CONTROLE_VALE_PRESENTE"));
    // Each zera_nulos follows the adiciona of its column: a default on a nullable column serves
    // only rows inserted later, so older rows would stay NULL and spoil sums. The promotion
    // generators are renamed from two to three digits by creating the new ones, advancing them and
    // dropping the old ones last. GEN_ID adds its step to the 0 of a new generator: if the
    // company's highest table is 37 the generator stands at 37 and the next number is 38. With no
    // tables MAX is NULL, the test fails and numbering starts at 1.
    junta(l, {
        sql("CREATE TABLE MOV_IT_CONTROLE_VALE_PRESENTE (\n"
            "  EMPRESA INTEGER NOT NULL,\n"
            "  NUMERO INTEGER NOT NULL,\n"
            "  SEQ INTEGER NOT NULL,\n"
            "  PRODUTO INTEGER NOT NULL,\n"
            "  NOME_CLIENTE VARCHAR(80) NOT NULL,\n"
            "  QUANTIDADE DOUBLE PRECISION DEFAULT 0 NOT NULL,\n"
            "  QUANTIDADE_BAIXADA DOUBLE PRECISION DEFAULT 0 NOT NULL,\n"
            "  SITUACAO VARCHAR(10) DEFAULT 'Pendente' NOT NULL,\n"
            "  FOREIGN KEY (EMPRESA, NUMERO) REFERENCES MOV_CONTROLE_VALE_PRESENTE (EMPRESA, NUMERO),\n"
            "  FOREIGN KEY (EMPRESA, PRODUTO) REFERENCES CAD_PRODUTO (EMPRESA, CADASTRO),\n"
            "  PRIMARY KEY (EMPRESA, NUMERO, SEQ))"),
        tela("frmmov_controle_vale_presente", "CONTROLE VALE PRESENTE", 3, 3),
        sql("CREATE TRIGGER MOV_CONTROLE_VALE_PRESENTE_01 FOR MOV_CONTROLE_VALE_PRESENTE\n"
            "ACTIVE BEFORE DELETE POSITION 0\n"
            "AS\n"
            "BEGIN\n"
            "  DELETE FROM MOV_IT_CONTROLE_VALE_PRESENTE\n"
            "   WHERE EMPRESA = OLD.EMPRESA\n"
            "     AND NUMERO = OLD.NUMERO;\n"
            "END"),
        adiciona("PARAMETRO_SISTEMA", "DIRETORIO_FTP VARCHAR(100)"),
        adiciona("CAD_EMPRESA", "USA_VEICULO_PEDIDO_VENDA VARCHAR(1) DEFAULT '1' NOT NULL"),
        adiciona("CAD_EMPRESA", "USA_EQUIPAMENTO_PEDIDO_VENDA VARCHAR(1) DEFAULT '1' NOT NULL"),
        sql("ALTER TABLE MOV_PEDIDO_VENDA\n"
            "  ADD VEICULO INTEGER,\n"
            "  ADD FOREIGN KEY (EMPRESA, VEICULO) REFERENCES CAD_VEICULO (EMPRESA, CADASTRO)"),
        sql("ALTER TABLE MOV_PEDIDO_VENDA\n"
            "  ADD EQUIPAMENTO INTEGER,\n"
            "  ADD FOREIGN KEY (EMPRESA, EQUIPAMENTO) REFERENCES CAD_EQUIPAMENTO (EMPRESA, CADASTRO)"),
        tela("frmrel_carga_por_rota", "RELATORIO CARGA POR ROTA", 3, 4),
        adiciona("CAD_EMPRESA", "OPCAO_IMPRESSAO_PEDIDO_VENDA VARCHAR(10) DEFAULT 'Folha A4' NOT NULL"),
        tela("frmrel_estoque_produto_carregamento", "RELATORIO ESTOQUE DOS PRODUTOS ( CARREGAMENTO )", 3, 4),
        adiciona("MOV_IT_PEDIDO_VENDA", "PRECO_CUSTO DOUBLE PRECISION DEFAULT 0"),
        zera_nulos("MOV_IT_PEDIDO_VENDA", "PRECO_CUSTO"),
        adiciona("MOV_IT_PEDIDO_VENDA", "CUSTO_MEDIO DOUBLE PRECISION DEFAULT 0"),
        zera_nulos("MOV_IT_PEDIDO_VENDA", "CUSTO_MEDIO"),
        adiciona("CAD_EMPRESA", "TIPO_GERACAO_CODIGO_BARRA VARCHAR(15)"),
        adiciona("CAD_EMPRESA", "PREFIXO_CODIGO_BARRA_EAN13 INTEGER"),
        tela("frmmov_gera_codigo_barra", "GERA CODIGO BARRA", 2, 3),
        adiciona("CAD_EMPRESA", "USA_ORCAMENTO_ORDEM_SERVICO VARCHAR(1) DEFAULT '1' NOT NULL"),
        tela("frmrel_pedido_venda_resumido_mensal", "RELATORIO PEDIDO VENDA RESUMIDO MENSAL", 3, 4),
        adiciona("CAD_NATUREZA_OPERACAO", "INCIDE_SUBST_TRIBUTARIA VARCHAR(1) DEFAULT '1' NOT NULL"),
        adiciona("MOV_IT_NOTA_VENDA_PRODUTO", "MVA_SUBST_TRIBUTARIA DOUBLE PRECISION DEFAULT 0"),
        adiciona("CAD_EMPRESA", "OPCAO_ASSINATURA_PEDIDO_VENDA VARCHAR(20) DEFAULT 'Nome do Usuário' NOT NULL"),
        adiciona("CAD_NATUREZA_OPERACAO", "GERA_CREDITO_DEBITO_SUBST_TRIB VARCHAR(1) DEFAULT '1' NOT NULL"),
        adiciona("MOV_IT_NOTA_VENDA_PRODUTO", "BASE_DEBITO_SUBST_TRIBUTARIA DOUBLE PRECISION DEFAULT 0"),
        zera_nulos("MOV_IT_NOTA_VENDA_PRODUTO", "BASE_DEBITO_SUBST_TRIBUTARIA"),
        adiciona("MOV_IT_NOTA_VENDA_PRODUTO", "VALOR_DEBITO_SUBST_TRIBUTARIA DOUBLE PRECISION DEFAULT 0"),
        zera_nulos("MOV_IT_NOTA_VENDA_PRODUTO", "VALOR_DEBITO_SUBST_TRIBUTARIA"),
        adiciona("MOV_NOTA_FISCAL_VENDA", "BASE_DEBITO_SUBST_TRIBUTARIA DOUBLE PRECISION DEFAULT 0"),
        zera_nulos("MOV_NOTA_FISCAL_VENDA", "BASE_DEBITO_SUBST_TRIBUTARIA"),
        adiciona("MOV_NOTA_FISCAL_VENDA", "VALOR_DEBITO_SUBST_TRIBUTARIA DOUBLE PRECISION DEFAULT 0"),
        zera_nulos("MOV_NOTA_FISCAL_VENDA", "VALOR_DEBITO_SUBST_TRIBUTARIA"),
        // The stored tables were numbered by the two-digit generators: a new one starting at 0
        // would hand their numbers out again and the company's next tables could not be saved.
        sql("CREATE GENERATOR MOV_TABELA_PRECO_PROMOCAO_001", {ZX_APOS_TABELAS_PROMOCAO("1", "001")}),
        sql("CREATE GENERATOR MOV_TABELA_PRECO_PROMOCAO_002", {ZX_APOS_TABELAS_PROMOCAO("2", "002")}),
        sql("DROP GENERATOR MOV_TABELA_PRECO_PROMOCAO_01"),
        sql("DROP GENERATOR MOV_TABELA_PRECO_PROMOCAO_02"),
        adiciona("CAD_EMPRESA", "TAMANHO_ETIQUETA VARCHAR(100) DEFAULT 'Gôndula 01 Coluna'"),
        tela("frmmov_emissao_codigo_barra_grade_produto", "EMISSAO CODIGO BARRA GRADE PRODUTO", 3, 5),
        adiciona("CAD_EMPRESA", "DIAS_ATRASO_SPC INTEGER"),
        adiciona("CAD_EMPRESA", "ENQUADRAMENTO_TRIBUTARIO VARCHAR(20)"),
        adiciona("CAD_EMPRESA", "ALIQUOTA_ICMS_SIMPLES_NACIONAL DOUBLE PRECISION DEFAULT 0"),
        adiciona("MOV_IT_NOTA_VENDA_PRODUTO", "ALIQUOTA_DEBITO_ICMS DOUBLE PRECISION DEFAULT 0"),
        zera_nulos("MOV_IT_NOTA_VENDA_PRODUTO", "ALIQUOTA_DEBITO_ICMS"),
        adiciona("MOV_IT_NOTA_VENDA_PRODUTO", "BASE_DEBITO_ICMS DOUBLE PRECISION DEFAULT 0"),
        zera_nulos("MOV_IT_NOTA_VENDA_PRODUTO", "BASE_DEBITO_ICMS"),
        adiciona("MOV_IT_NOTA_VENDA_PRODUTO", "VALOR_DEBITO_ICMS DOUBLE PRECISION DEFAULT 0"),
        zera_nulos("MOV_IT_NOTA_VENDA_PRODUTO", "VALOR_DEBITO_ICMS"),
        adiciona("MOV_NOTA_FISCAL_VENDA", "BASE_DEBITO_ICMS DOUBLE PRECISION DEFAULT 0"),
        zera_nulos("MOV_NOTA_FISCAL_VENDA", "BASE_DEBITO_ICMS"),
        adiciona("MOV_NOTA_FISCAL_VENDA", "VALOR_DEBITO_ICMS DOUBLE PRECISION DEFAULT 0"),
        zera_nulos("MOV_NOTA_FISCAL_VENDA", "VALOR_DEBITO_ICMS"),
    });
    return l;
}

}  // namespace

// Entry point of the step. The rebuild of triggers and procedures and the batch are separate calls
// on the engine, and the batch comes last because it creates triggers of its own on the new
// tables.
void atualiza_banco_2017_07_contratos_vale_presente(MotorAtualizacao& m) {
    // Rebuilt before the batch, so the stored triggers are installed against the schema as it
    // stands without the tables and columns added below. A rebuilt trigger or procedure must
    // therefore not depend on anything that only lote() creates.
    m.recria_todas_triggers();
    m.recria_todas_procedures();
    // The list is built at this point and passed straight on. Entries run in list order, which the
    // foreign keys and trigger bodies above depend on.
    m.executa_lote(lote());
}

}  // namespace zx
