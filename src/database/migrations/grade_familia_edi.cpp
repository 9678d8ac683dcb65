// Product colours, grades and families, the background services' settings, EDI models, the
// entry CFOP map, transfers between accounts, the row-hash counts with nullable hashes, file
// layouts and supplier types: the last step of the 2017-07 baseline.

#include "database/migrations/grade_familia_edi.h"

#include "database/migrations/lote_cauda.h"

#include "common/metadados_banco.h"
#include "common/uglobal.h"
#include "database/server_logic/instaladores_financeiro.h"
#include "database/server_logic/instaladores_servicos.h"
#include "database/server_logic/instaladores_servidor.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/statement.h"
#include "platform/db/value.h"

#include <vector>

namespace zx {

using namespace migracao;

namespace {

// One column added through adiciona_campo_tabela, never NOT NULL. `tipo` carries its size in
// brackets ("VARCHAR(1)", "BLOB(240)"); `valor`, when given, is written into every row only
// when this call added the column.
struct ColunaGrade {
    const char* tabela;
    const char* coluna;
    const char* tipo;
    // A null pointer means that existing rows are left as they are, which for a new nullable
    // column is NULL. The text is given without quotes, for numbers as well.
    const char* valor = nullptr;
    // Independent of valor: the label counters further down pass "0" here and nullptr as valor, so
    // no update is issued for the rows already there.
    const char* padrao = "";
};

// Turns one row of the tables below into a unit. It splits the type into the name and size that
// campo takes separately, and puts the row update, if there is one, among the follow-ups that run
// only when the column was added. That is why values users change later are not reset by another
// run.
Unidade coluna_grade(const ColunaGrade& c, Lote seAdicionou = {}) {
    const QString tipo = QString::fromLatin1(c.tipo);
    // The position of the bracket decides the split: "VARCHAR(15)" gives 7, hence "VARCHAR" and
    // "15"; "DOUBLE PRECISION" gives -1, hence the whole text and an empty size.
    const int i = tipo.indexOf(QLatin1Char('('));
    // Kept in a named variable, like the size below, because constData() points into it and must
    // stay valid during the call to campo.
    const QByteArray base = (i < 0 ? tipo : tipo.left(i)).toLatin1();
    // Drops the last character without looking at it, so the closing bracket must end the type
    // text; a trailing blank would leave the bracket in the size.
    const QByteArray tamanho = i < 0 ? QByteArray() : tipo.mid(i + 1).chopped(1).toLatin1();
    if (c.valor) {
        // Placed at the front so that the value is in the rows before any other follow-up, such as
        // a key or an update, gets to them.
        seAdicionou.insert(seAdicionou.begin(), atualiza(c.tabela, c.coluna, c.valor));
    }
    return campo(c.tabela, c.coluna, base.constData(), tamanho.constData(), c.padrao, false,
                 std::move(seAdicionou));
}

// Shorthand for runs of columns that need no follow-up beyond their own value. The list order is
// kept, and a column with a key or a special update goes through coluna_grade directly.
Lote colunas(std::initializer_list<ColunaGrade> lista) {
    Lote l;
    for (const ColunaGrade& c : lista) {
        l.push_back(coluna_grade(c));
    }
    return l;
}

// Adapts a function without a result to a unit that must report one. It reports true whatever
// happened inside, so a step whose outcome matters, such as condicoes_convcard, is passed to
// Unidade::chamada directly.
Unidade executa_grade(std::function<void(MotorAtualizacao&)> f) {
    return Unidade::chamada([f = std::move(f)](MotorAtualizacao& m) {
        f(m);
        return true;
    });
}

Unidade exclui_trigger(const char* nome) {
    // The lambda runs long after this function has returned, so it captures its own copy of the
    // name instead of the pointer.
    const QString n = QString::fromLatin1(nome);
    return executa_grade([n](MotorAtualizacao& m) { m.exclui_trigger_existente(n); });
}

// The step asks the catalogue itself: the column changes held together are committed first.
Unidade se_tipo(const char* tabela, const char* coluna_grade, const char* tipo, Lote unidades) {
    // The arguments become QStrings here because the condition below is evaluated when the batch
    // runs, not when it is built. Inside this function coluna_grade is the parameter, a column
    // name, and hides the function of that name.
    const QString t = QString::fromLatin1(tabela), c = QString::fromLatin1(coluna_grade),
                  esperado = QString::fromLatin1(tipo);
    // The nested units run only if the column has the expected type at that moment. Since they
    // remove the column and a new type follows, the test is false on later runs and the new
    // contents are kept.
    return Unidade::bloco(
        [=](MotorAtualizacao& m) {
            // Without this commit the catalogue query could still see the table as it was before
            // the column changes that are waiting.
            m.confirma_alteracoes_pendentes();
            return obtem_tipo_campo(m.principal(), t, c) == esperado;
        },
        std::move(unidades));
}

// Runs an installer the step calls by name; its own result is logged by the updater.
Unidade instalador(bool (*f)(MotorAtualizacao&)) {
    // The result of f is dropped, so the unit counts as done even when the installer reports
    // failure, and the batch goes on to the next unit.
    return executa_grade([f](MotorAtualizacao& m) { f(m); });
}

// ---------------------------------------------------------------------------------------------
// Order-item mirror, Convcard payment conditions, colours, grades, families.

// Two Convcard card conditions in every company, company by company. The first refused insert
// ends the block (a company that has them already); rows committed before it stay.
bool condicoes_convcard(MotorAtualizacao& m) {
    // Column changes still held back are committed before the companies are read and the payment
    // conditions written, in the same order as se_tipo does it.
    m.confirma_alteracoes_pendentes();
    // The company numbers are read into memory in full before the first insert. The inserts are
    // committed as they go, and a cursor left open over CAD_EMPRESA would not be sure to survive
    // that.
    std::vector<int> empresas;
    {
        db::Statement st(m.principal(), "SELECT CADASTRO FROM CAD_EMPRESA");
        st.execute();
        while (st.next()) {
            empresas.push_back(st.field(0).asInteger());
        }
        // Closed at once, and the block around it ends the statement's life before any command is
        // sent through the updater.
        st.close();
    }
    // The numbers 9 and 10 are fixed and the same in each company. With companies 1 and 2 the
    // inserts go (1, 9), (1, 10), (2, 9), (2, 10).
    static const struct {
        int cadastro;
        const char* descricao;
    } kCondicoes[] = {{9, "CARTAO DE CREDITO (CONVCARD)"}, {10, "CARTAO DE DEBITO (CONVCARD)"}};
    for (int empresa : empresas) {
        for (const auto& c : kCondicoes) {
            // The flag is true on the line that begins the statement and false on the one that
            // continues it; the two lines are then run together as one command.
            m.adiciona_linha_comando(
                QStringLiteral("INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, "
                               "TIPO_TAXA_JUROS, PERCENTUAL_JUROS, INATIVO, TIPO_FATURAMENTO, "
                               "PERIODO_FATURAMENTO, QUANTIDADE_DIAS_PRAZO_PAGTO)"),
                true);
            // The values are pasted into the text, and only the description stands in quotes. It
            // must therefore contain neither an apostrophe nor a percent marker, because the
            // chained arg calls would treat a marker as a place still to be filled. The two texts
            // above contain neither.
            m.adiciona_linha_comando(QStringLiteral("VALUES (%1, %2, '%3', 'Nenhuma', 0, 1, "
                                                    "'Normal', 0, 0)")
                                         .arg(empresa)
                                         .arg(c.cadastro)
                                         .arg(QLatin1String(c.descricao)),
                                     false);
            // Returning false tells the batch that the unit did not complete. With no company in
            // the table the loop is never entered and the result is true.
            if (!m.executa_comando_banco_principal()) {
                return false;
            }
        }
    }
    return true;
}

// Builds the first of the five parts. The units depend on their order: a table is created before a
// key refers to it, as with CAD_FAMILIA and the product's FAMILIA column, and later parts add
// columns to MOV_REQUISICAO_SERVICO and CAD_IT_CLASSIFICACAO_FISCAL, both created here.
Lote parte_produto_familia() {
    Lote l;
    // CREATE OR ALTER replaces the trigger on each run, whatever body it had before. From then on
    // each inserted order item also puts its key into the mirror table; if that second insert
    // fails, the item's own insert is undone with it.
    l.push_back(
        comando_sql("CREATE OR ALTER TRIGGER MOV_IT_PEDIDO_VENDA_02 FOR MOV_IT_PEDIDO_VENDA\n"
                    "ACTIVE AFTER INSERT POSITION 0\n"
                    "AS\n"
                    "BEGIN\n"
                    "  INSERT INTO MOV_IT_PEDIDO_VENDA_ESPELHO (EMPRESA, NUMERO, SEQ)\n"
                    "  VALUES (NEW.EMPRESA, NEW.NUMERO, NEW.SEQ);\n"
                    "END"));
    junta(l, colunas({
                 {"CAD_CONTA", "BLOQUEIA_LANC_OUTROS_CAIXAS", "VARCHAR(1)", "1"},
                 {"CAD_CONTA", "NUMERO_INICIAL_BOLETO", "INTEGER"},
             }));
    l.push_back(
        tela("frmmov_exportacao_dados_entre_empresas", "EXPORTACAO DADOS ENTRE EMPRESAS", 3, 3));
    // The doubled backslashes are C++ escapes, so the rows receive c:\ger_convenio\tx and
    // c:\ger_convenio\rx. The paths are written only when the columns are new, so a register
    // pointed elsewhere afterwards keeps its setting.
    junta(l, colunas({
                 {"CAD_FRENTE_CAIXA", "DIRETORIO_REQUISICAO_TEF_CONV", "VARCHAR(100)",
                  "c:\\ger_convenio\\tx"},
                 {"CAD_FRENTE_CAIXA", "DIRETORIO_RESPOSTA_TEF_CONV", "VARCHAR(100)",
                  "c:\\ger_convenio\\rx"},
             }));
    // A call rather than fixed SQL, because the rows to insert depend on which companies the
    // database holds.
    l.push_back(Unidade::chamada(condicoes_convcard));
    junta(l, colunas({
                 {"CAD_PESSOA", "FOR_PERCENTUAL_FRETE_COMPRA", "DOUBLE PRECISION", "0", "0"},
                 {"MOV_NOTA_FISCAL_VENDA", "RETORNO_PRODUTO_COM_DEFEITO", "VARCHAR(1)", "1", "0"},
                 {"CAD_USUARIO_SISTEMA", "RESPONSAVEL_ASSISTENCIA", "VARCHAR(1)", "1", "0"},
             }));
    // The key is the sequence within the product, so a product can have many colours and COR
    // itself may stay NULL. The colour is looked up by company and number, so it must be
    // registered in the product's own company.
    l.push_back(
        comando_sql("CREATE TABLE CAD_IT_PRODUTO_COR (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  CADASTRO INTEGER NOT NULL,\n"
                    "  SEQ INTEGER NOT NULL,\n"
                    "  COR INTEGER,\n"
                    "  FOREIGN KEY (EMPRESA, CADASTRO) REFERENCES CAD_PRODUTO (EMPRESA, "
                    "CADASTRO),\n"
                    "  FOREIGN KEY (EMPRESA, COR) REFERENCES CAD_COR_PRODUTO (EMPRESA, "
                    "CADASTRO),\n"
                    "  PRIMARY KEY (EMPRESA, CADASTRO, SEQ))"));
    // Built like the colour table, but GRADE refers to CAD_GRADE_PRODUTO by number alone: grades
    // are shared between companies while colours belong to one.
    l.push_back(
        comando_sql("CREATE TABLE CAD_IT_PRODUTO_GRADE (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  CADASTRO INTEGER NOT NULL,\n"
                    "  SEQ INTEGER NOT NULL,\n"
                    "  GRADE INTEGER,\n"
                    "  FOREIGN KEY (EMPRESA, CADASTRO) REFERENCES CAD_PRODUTO (EMPRESA, "
                    "CADASTRO),\n"
                    "  FOREIGN KEY (GRADE) REFERENCES CAD_GRADE_PRODUTO (CADASTRO),\n"
                    "  PRIMARY KEY (EMPRESA, CADASTRO, SEQ))"));
    l.push_back(coluna_grade(
        {"MOV_NOTA_FISCAL_VENDA", "RETORNO_PRODUTO_ASSISTENCIA", "VARCHAR(1)", "1", "0"}));
    l.push_back(tela("frmmov_emissao_etiqueta_produto_informacao_nutricional",
                     "EMISSAO ETIQUETA PRODUTO INF NUTRICIONAL", 3, 5));
    junta(l, colunas({
                 {"MOV_ORDEM_SERVICO", "SERIE_NOTA_DEVOLUCAO", "INTEGER"},
                 {"MOV_ORDEM_SERVICO", "NUMERO_NOTA_DEVOLUCAO", "INTEGER"},
             }));
    // The key is a follow-up of the column, so it is attempted once, on the run that adds the
    // column. At that point CONTA_EMAIL is NULL in the existing rows, and a foreign key lets NULL
    // pass.
    l.push_back(coluna_grade(
        {"CAD_USUARIO_SISTEMA", "CONTA_EMAIL", "INTEGER"},
        {chave("CONTA_EMAIL", "CAD_USUARIO_SISTEMA", "CADASTRO", "CAD_EMAIL_CONFIGURACAO_CONTA")}));
    junta(l, colunas({
                 {"CAD_USUARIO_SISTEMA", "UTILIZA_OUTLOOK_ENVIO_EMAIL", "VARCHAR(1)", "1"},
                 {"CAD_USUARIO_SISTEMA", "UTILIZA_ZENTORIX_ENVIO_EMAIL", "VARCHAR(1)", "1"},
                 {"CAD_USUARIO_SISTEMA", "USUARIO_CLIENTE", "VARCHAR(1)", "1"},
             }));
    // Links a system user to several clients. The user is identified by company and number, but
    // the client by CADASTRO alone, because CAD_PESSOA is not divided by company.
    l.push_back(
        comando_sql("CREATE TABLE CAD_IT_USUARIO_SISTEMA_CLIENTE (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  CADASTRO INTEGER NOT NULL,\n"
                    "  SEQ INTEGER NOT NULL,\n"
                    "  CLIENTE INTEGER NOT NULL,\n"
                    "  FOREIGN KEY (EMPRESA, CADASTRO) REFERENCES CAD_USUARIO_SISTEMA "
                    "(EMPRESA, CADASTRO),\n"
                    "  FOREIGN KEY (CLIENTE) REFERENCES CAD_PESSOA (CADASTRO),\n"
                    "  PRIMARY KEY (EMPRESA, CADASTRO, SEQ))"));
    junta(l, colunas({
                 {"CAD_EMPRESA", "USA_EMAIL_XML", "VARCHAR(1)", "1"},
                 {"CAD_EMPRESA", "EMAIL_XML_SALVAR_EMAIL", "VARCHAR(1)", "1"},
                 {"CAD_EMPRESA", "EMAIL_XML_EXCLUIR_EMAIL", "VARCHAR(1)", "1"},
                 {"CAD_EMPRESA", "EMAIL_XML_DIRETORIO_SALVAR", "VARCHAR(150)"},
                 {"CAD_EMPRESA", "EMAIL_XML_INTERVALO_VERIF", "REAL", "1"},
                 {"CAD_EMPRESA", "EMAIL_XML_HOST", "VARCHAR(100)"},
                 {"CAD_EMPRESA", "EMAIL_XML_PORTA", "INTEGER"},
                 {"CAD_EMPRESA", "EMAIL_XML_USUARIO", "VARCHAR(50)"},
                 {"CAD_EMPRESA", "EMAIL_XML_SENHA", "VARCHAR(20)"},
                 {"CAD_EMPRESA", "EMAIL_XML_MODALIDADE_FRETE", "INTEGER"},
                 {"CAD_EMPRESA", "ABRE_COMPROVANTE_ENTREGA_ECF", "VARCHAR(1)", "1"},
                 {"CAD_PRODUTO", "INF_NUT_COLESTEROL", "DOUBLE PRECISION"},
                 {"CAD_PRODUTO", "INF_NUT_FERRO", "DOUBLE PRECISION"},
             }));
    // In BLOB(240) the number is the segment size and not a limit on the text, so a request may be
    // longer than that. The table is created in this part because URGENCIA, SERIE_REGISTRO and
    // NUMERO_REGISTRO are added to it in later ones.
    l.push_back(
        comando_sql("CREATE TABLE MOV_REQUISICAO_SERVICO (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  NUMERO INTEGER NOT NULL,\n"
                    "  TIPO_REQUISICAO VARCHAR(50),\n"
                    "  REQUISICAO BLOB(240),\n"
                    "  PRIMARY KEY (EMPRESA, NUMERO))"));
    junta(l,
          colunas({
              {"CAD_EMPRESA", "ENVIA_XML_NFE_FTP", "VARCHAR(1)", "1"},
              {"CAD_EMPRESA", "FTP_XML_HOST", "VARCHAR(100)"},
              {"CAD_EMPRESA", "FTP_XML_PORTA", "INTEGER"},
              {"CAD_EMPRESA", "FTP_XML_USUARIO", "VARCHAR(50)"},
              {"CAD_EMPRESA", "FTP_XML_SENHA", "VARCHAR(20)"},
              {"CAD_EMPRESA", "FTP_XML_DIRETORIO_SALVAR", "VARCHAR(150)", "/home/zentorix/www/nfe"},
              {"CAD_EMPRESA", "FTP_XML_INTERVALO_VERIF", "REAL", "15"},
          }));
    // Existing operations start with the consumer code equal to the ordinary one, so a row with
    // '060' in TRIBUTO_ICMS has '060' in both. The copy runs only when the column is added and
    // does not undo later edits.
    l.push_back(
        coluna_grade({"CAD_NATUREZA_OPERACAO", "TRIBUTO_ICMS_CONSUMIDOR", "VARCHAR(3)"},
                     {comando_sql("UPDATE CAD_NATUREZA_OPERACAO SET TRIBUTO_ICMS_CONSUMIDOR = "
                                  "TRIBUTO_ICMS")}));
    // The same arrangement for the Simples Nacional code, copied from TRIBUTO_SIMPLES_NACIONAL,
    // which therefore has to exist before this batch runs.
    l.push_back(
        coluna_grade({"CAD_NATUREZA_OPERACAO", "TRIBUTO_SIMPLES_CONSUMIDOR", "VARCHAR(3)"},
                     {comando_sql("UPDATE CAD_NATUREZA_OPERACAO SET TRIBUTO_SIMPLES_CONSUMIDOR = "
                                  "TRIBUTO_SIMPLES_NACIONAL")}));
    // One row per sequence within a fiscal classification. ESTADO is not part of the key, so the
    // table itself does not prevent the same state from appearing twice under one classification.
    l.push_back(
        comando_sql("CREATE TABLE CAD_IT_CLASSIFICACAO_FISCAL (\n"
                    "  CADASTRO VARCHAR(25) NOT NULL,\n"
                    "  SEQ INTEGER NOT NULL,\n"
                    "  ESTADO VARCHAR(2),\n"
                    "  ALIQUOTA_ESTADO DOUBLE PRECISION,\n"
                    "  PRIMARY KEY (CADASTRO, SEQ))"));
    l.push_back(tela("frmcad_familia", "CADASTRO FAMILIAS", 3, 1));
    l.push_back(
        comando_sql("CREATE TABLE CAD_FAMILIA (\n"
                    "  CADASTRO INTEGER NOT NULL,\n"
                    "  DESCRICAO VARCHAR(80),\n"
                    "  INATIVO VARCHAR(1),\n"
                    "  PRIMARY KEY (CADASTRO))"));
    l.push_back(coluna_grade({"CAD_EMPRESA", "UTILIZA_FAMILIA_CAD_PRODUTO", "VARCHAR(1)", "1"}));
    // Must follow the creation of CAD_FAMILIA, since the key nested here refers to it. The family
    // is found by CADASTRO alone, so one list of families serves the products of all companies.
    l.push_back(coluna_grade({"CAD_PRODUTO", "FAMILIA", "INTEGER"},
                             {chave("FAMILIA", "CAD_PRODUTO", "CADASTRO", "CAD_FAMILIA")}));
    return l;
}

// ---------------------------------------------------------------------------------------------
// Partner channels, settlement screens, commission partners, site settings.

// Two screen rows that older versions wrote with each other's name swap back by their
// description; every run writes its statement to the log, also when nothing is crossed.
Unidade desfaz_tela_trocada(const char* nome_errado, const char* descricao, const char* nome) {
    // The arguments are not in the order of the parameters: %1 is the name to write, %2 the wrong
    // name to look for and %3 the description that proves the row is crossed. FIRST 1 keeps the
    // subquery to a single value. When no row is crossed the subquery gives NULL, the comparison
    // is never true and nothing changes.
    return sql(QStringLiteral("UPDATE CAD_TELA_SISTEMA SET NOME = '%1'\n"
                              " WHERE CADASTRO = (SELECT FIRST 1 CADASTRO FROM CAD_TELA_SISTEMA\n"
                              "                    WHERE NOME = '%2' AND DESCRICAO = '%3')")
                   .arg(QLatin1String(nome), QLatin1String(nome_errado), QLatin1String(descricao)));
}

// Second part. Besides adding columns it repairs the two crossed screen names before the
// settlement screens are registered, and it extends CAD_IT_CLASSIFICACAO_FISCAL, so it has to run
// after parte_produto_familia.
Lote parte_parceiros_baixas() {
    Lote l;
    l.push_back(tela("frmcons_faturamento_periodo", "CONSULTA FATURAMENTO PERIODO", 3, 2));
    junta(l, colunas({
                 {"CAD_IT_CLASSIFICACAO_FISCAL", "LEGISLACAO", "INTEGER"},
                 {"MOV_IT_NOTA_VENDA_PRODUTO", "LEGISLACAO", "INTEGER"},
                 {"MOV_CONTROLE_CARREGAMENTO", "STATUS", "VARCHAR(25)"},
                 {"MOV_IT_CONTROLE_CARREGAMENTO", "STATUS", "VARCHAR(25)"},
                 {"CAD_PESSOA", "PERMITE_FATURAR_SEPARADO_PV", "VARCHAR(1)", "1"},
                 {"CAD_PESSOA", "CON_MAXIMO_PARCELAS", "INTEGER"},
             }));
    l.push_back(tela("frmrel_curva_abc_venda_por_fornecedor",
                     "RELATORIO CURVA ABC VENDA POR FORNECEDOR", 3, 4));
    junta(l, colunas({
                 {"CAD_EMPRESA", "GRAVA_HIST_ITEM_PEDIDO_COMPRA", "VARCHAR(1)", "2"},
                 {"CAD_EMPRESA", "GRAVA_HIST_ITEM_PEDIDO_VENDA", "VARCHAR(1)", "2"},
                 {"CAD_EMPRESA", "GRAVA_HIST_ITEM_NOTA_VENDA", "VARCHAR(1)", "2"},
             }));
    l.push_back(
        comando_sql("CREATE TABLE CAD_IT_PESSOA_CANAL_PARCEIRO (\n"
                    "  CADASTRO INTEGER NOT NULL,\n"
                    "  SEQ INTEGER NOT NULL,\n"
                    "  NOME VARCHAR(50) NOT NULL,\n"
                    "  FOREIGN KEY (CADASTRO) REFERENCES CAD_PESSOA (CADASTRO),\n"
                    "  PRIMARY KEY (CADASTRO, SEQ))"));
    junta(l, colunas({
                 {"CAD_PESSOA", "FOR_TIPO_ENVIO_EMAIL", "VARCHAR(50)", "Não agrupar"},
                 {"CAD_PESSOA", "CON_LIBERACAO_FINANCEIRO", "VARCHAR(40)",
                  "Entrega NFe para transportadora"},
                 {"CAD_PESSOA", "TRA_CARREGAMENTO_AUTOMATICO", "VARCHAR(1)", "1"},
                 {"MOV_IT_NOTA_CARTA_CORRECAO", "MUDANCA_TRANSPORTADORA", "VARCHAR(1)", "1"},
             }));
    l.push_back(coluna_grade(
        {"MOV_IT_NOTA_CARTA_CORRECAO", "TRANSPORTADORA", "INTEGER"},
        {chave("TRANSPORTADORA", "MOV_IT_NOTA_CARTA_CORRECAO", "CADASTRO", "CAD_PESSOA")}));
    // The drop is tied to the column being there, so a database without it does not log a refused
    // statement. The old setting is not converted: QTDE_CASA_DECIMAL_PRECO_VENDA below starts at 2
    // in each company.
    l.push_back(se_campo("CAD_EMPRESA", "AUMENTA_CASAS_CONS_PRODUTO", true,
                         {exclui_coluna("CAD_EMPRESA", "AUMENTA_CASAS_CONS_PRODUTO")}));
    junta(l, colunas({
                 {"CAD_EMPRESA", "QTDE_CASA_DECIMAL_PRECO_VENDA", "VARCHAR(1)", "2"},
                 {"CAD_PESSOA", "TRA_ENTREGA_AUTOMATICA", "VARCHAR(1)", "1"},
             }));
    // Both repairs come before the kBaixas loop, which registers these same two names, so that the
    // loop meets rows whose name and description already agree.
    l.push_back(desfaz_tela_trocada("frmmov_contas_receber_alteracao",
                                    "BAIXA CONTAS PAGAR (ALTERACAO)",
                                    "frmmov_contas_pagar_alteracao"));
    // Once the first repair has renamed its row, two rows can carry the name
    // frmmov_contas_pagar_alteracao. The description is what makes this statement choose the one
    // that belongs to receivables.
    l.push_back(desfaz_tela_trocada("frmmov_contas_pagar_alteracao",
                                    "BAIXA CONTAS A RECEBER (ALTERACAO)",
                                    "frmmov_contas_receber_alteracao"));
    // Names and descriptions are paired by hand, and the descriptions of the two ALTERACAO entries
    // are the same texts that the repairs above search for. Change them in both places or in
    // neither.
    static const struct {
        const char* nome;
        const char* descricao;
    } kBaixas[] = {
        {"frmmov_contas_pagar_baixa_titulo", "BAIXA CONTAS PAGAR (BAIXA TITULO)"},
        {"frmmov_contas_pagar_baixa_titulo_com_dinheiro",
         "BAIXA CONTAS PAGAR (BAIXA TITULO DINHEIRO)"},
        {"frmmov_contas_pagar_baixa_titulo_com_cheque_emitido",
         "BAIXA CONTAS PAGAR (BAIXA TITULO CHEQUE EMPRESA)"},
        {"frmmov_contas_pagar_baixa_titulo_com_cheque_recebido",
         "BAIXA CONTAS PAGAR (BAIXA TITULO CHEQUE CLIENTE)"},
        {"frmmov_contas_pagar_alteracao", "BAIXA CONTAS PAGAR (ALTERACAO)"},
        {"frmmov_contas_receber_baixa_titulo", "BAIXA CONTAS A RECEBER (BAIXA TITULO)"},
        {"frmmov_contas_receber_baixa_titulo_com_dinheiro",
         "BAIXA CONTAS A RECEBER (BAIXA TITULO DINHEIRO)"},
        {"frmmov_contas_receber_baixa_titulo_com_cheque_recebido",
         "BAIXA CONTAS A RECEBER (BAIXA TITULO CHEQUE CLIENTE)"},
        {"frmmov_contas_receber_alteracao", "BAIXA CONTAS A RECEBER (ALTERACAO)"},
    };
    // The settlement screens all go in with the same pair of numbers, 4 and 3; a screen that needs
    // another pair has to be registered outside this list.
    for (const auto& b : kBaixas) {
        l.push_back(tela(b.nome, b.descricao, 4, 3));
    }
    l.push_back(coluna_grade({"CAD_CONJUNTO_PRODUTO", "TOTAL_PRECO_CUSTO", "DOUBLE PRECISION"}));
    junta(l, colunas({
                 {"CAD_CONJUNTO_PRODUTO", "TOTAL_PRECO_BASE_FORNECEDOR", "DOUBLE PRECISION"},
                 {"CAD_CONJUNTO_PRODUTO", "TOTAL_CUSTO_MEDIO", "DOUBLE PRECISION"},
                 {"CAD_PESSOA", "USA_CONDICAO_PAGAMENTO_FIXA", "VARCHAR(1)", "1"},
                 {"CAD_SUBGRUPO_PRODUTO", "INTEGRA_PRODUTOS_MARKETPLACE", "VARCHAR(1)", "2"},
                 {"CAD_EMPRESA", "USA_LAYOUT_ESPECIFICO_EMAIL_NF", "VARCHAR(1)", "1"},
             }));
    // The company's column may come with the base schema; its key is made wherever it is missing.
    l.push_back(coluna_grade({"CAD_EMPRESA", "CONTA_EMAIL_PADRAO_ENVIO_NFE", "INTEGER"}));
    l.push_back(chave_se_falta("CONTA_EMAIL_PADRAO_ENVIO_NFE", "CAD_EMPRESA", "CADASTRO",
                               "CAD_EMAIL_CONFIGURACAO_CONTA"));
    junta(l, colunas({
                 {"CAD_EMPRESA", "USA_CFOP_ENTRADA_CAD_PRODUTO", "VARCHAR(1)", "1"},
                 {"CAD_EMPRESA", "PLANO_CONTAS_IMP_NOTA_COMPRA", "VARCHAR(15)"},
                 {"CAD_EMPRESA", "CENTRO_CUSTO_IMP_NOTA_COMPRA", "INTEGER"},
                 {"CAD_USUARIO_SISTEMA", "RESPONSAVEL_LANCAMENTO_CTE", "VARCHAR(1)", "1"},
                 {"CAD_USUARIO_SISTEMA", "ADMINISTRADOR_MASTER", "VARCHAR(1)", "1"},
                 {"CAD_PRODUTO", "PERC_MARGEM_PRECO_VENDA", "DOUBLE PRECISION", "0"},
                 {"CAD_PRODUTO", "PERC_MARGEM_PRECO_PROMOCAO", "DOUBLE PRECISION", "0"},
                 {"CAD_EMPRESA", "PERC_CUSTO_PRODUTO_ADMIN", "DOUBLE PRECISION", "0"},
                 {"CAD_EMPRESA", "PERC_CUSTO_PRODUTO_MASTER", "DOUBLE PRECISION", "0"},
                 {"CAD_EMPRESA", "USA_EMISSAO_ETIQUETAS_GER_NFE", "VARCHAR(1)", "1"},
                 {"CAD_EMPRESA", "FATURAMENTO_OS_IMPRIME_CUPOM", "VARCHAR(1)", "1"},
                 {"CAD_EMPRESA", "INSTRUCAO_IMP_NOTA_COMPRA", "INTEGER"},
                 {"CAD_EMPRESA", "VALIDA_NOMES_IMPORTACAO_COMPRA", "VARCHAR(1)", "2"},
             }));
    // The setting leaves the group and comes back below on the subgroup with the value 2 in each
    // row. The values held by the groups are not carried over.
    l.push_back(se_campo("CAD_GRUPO_PRODUTO", "VALIDAR_VALORES", true,
                         {exclui_coluna("CAD_GRUPO_PRODUTO", "VALIDAR_VALORES")}));
    // The times are text in HH:MM form, which fills the five characters. The second period begins
    // at 19:00 and ends at 07:00, so it passes midnight, and a plain test of start <= now <= end
    // would never be true for it.
    junta(l, colunas({
                 {"CAD_SUBGRUPO_PRODUTO", "VALIDAR_VALORES", "VARCHAR(1)", "2"},
                 {"CAD_EMPRESA", "PERIODO_IMPORTACAO_1_INICIAL", "VARCHAR(5)", "12:15"},
                 {"CAD_EMPRESA", "PERIODO_IMPORTACAO_1_FINAL", "VARCHAR(5)", "13:15"},
                 {"CAD_EMPRESA", "PERIODO_IMPORTACAO_2_INICIAL", "VARCHAR(5)", "19:00"},
                 {"CAD_EMPRESA", "PERIODO_IMPORTACAO_2_FINAL", "VARCHAR(5)", "07:00"},
             }));
    l.push_back(tela("frmrel_nota_fiscal_venda_d_detalhado",
                     "RELATORIO NOTA FISCAL VENDA SERIE D-1 DETALHADO", 3, 4));
    l.push_back(
        coluna_grade({"CAD_IT_PRODUTO_ESPECIF_TECNICA", "ORDEM", "INTEGER"},
                     {comando_sql("UPDATE CAD_IT_PRODUTO_ESPECIF_TECNICA SET ORDEM = SEQ")}));
    junta(l, colunas({
                 {"CAD_EMPRESA", "USA_CONTROLE_PEDIDO_PRODUTO", "VARCHAR(1)", "1"},
                 {"CAD_EMPRESA", "PED_PROD_INTERVALO_VERIF", "REAL", "5"},
             }));
    // PARCEIRO is mandatory and must exist in CAD_PESSOA, while COMISSAO may be NULL. CADASTRO is
    // a text of up to 30 characters here, not a number as in most tables of this step.
    l.push_back(
        comando_sql("CREATE TABLE CAD_IT_ESTRUTURA_COMISSAO_PARC (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  CADASTRO VARCHAR(30) NOT NULL,\n"
                    "  SEQ INTEGER NOT NULL,\n"
                    "  PARCEIRO INTEGER NOT NULL,\n"
                    "  COMISSAO DOUBLE PRECISION,\n"
                    "  FOREIGN KEY (PARCEIRO) REFERENCES CAD_PESSOA (CADASTRO),\n"
                    "  PRIMARY KEY (EMPRESA, CADASTRO, SEQ))"));
    junta(l, colunas({
                 {"CAD_PESSOA", "COD_PARCEIRO_SITE", "INTEGER"},
                 {"CAD_MODELO_ETIQUETA", "ORDEM_IMPRESSAO", "VARCHAR(25)"},
                 {"MOV_CONTAS_PAGAR", "DATA_ALTERACAO", "TIMESTAMP"},
             }));
    // Kept after the block that adds DATA_ALTERACAO to MOV_CONTAS_PAGAR, because Firebird compiles
    // a procedure against the columns that exist at that moment.
    l.push_back(instalador(cria_procedure_pro_mov_contas_pagar));
    junta(l, colunas({
                 {"CAD_PESSOA", "TRA_COLETA_PROPRIA", "VARCHAR(1)", "1"},
                 {"CAD_REGISTRO_TELA_FAVORITO", "ORDEM", "INTEGER"},
                 {"CAD_EMPRESA", "SERVIDOR_MYSQL_SITE", "VARCHAR(100)"},
                 {"CAD_EMPRESA", "BASE_MYSQL_SITE", "VARCHAR(50)"},
                 {"CAD_EMPRESA", "USUARIO_MYSQL_SITE", "VARCHAR(25)"},
                 {"CAD_EMPRESA", "SENHA_MYSQL_SITE", "VARCHAR(50)"},
                 {"CAD_ESTRUTURA_PRODUTO", "TAXONOMIA_GOOGLE", "VARCHAR(15)"},
                 {"CAD_EMPRESA", "FTP_XML_HORARIO_INICIAL", "VARCHAR(5)"},
                 {"CAD_EMPRESA", "FTP_XML_HORARIO_FINAL", "VARCHAR(5)"},
                 {"MOV_REQUISICAO_SERVICO", "URGENCIA", "VARCHAR(10)"},
                 {"CAD_EMPRESA", "PREENCHER_DATA_HORA_SAIDA", "VARCHAR(1)", "1"},
             }));
    l.push_back(tela("frmrel_curva_abc_venda_por_cliente_pedido",
                     "RELATORIO CURVA ABC VENDA POR CLIENTE (PEDIDOS DE VENDA)", 3, 4, true,
                     false));
    // On every run: a database that has the municipality refuses the second insert by its key.
    l.push_back(
        comando_sql("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS, INATIVO)\n"
                    "VALUES (4220000, 'BALNEARIO RINCAO', 'SC', 1058, 1)"));
    // A unit of its own, so that a refusal of the municipality above does not prevent this one
    // from being inserted.
    l.push_back(
        comando_sql("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS, INATIVO)\n"
                    "VALUES (4212650, 'PESCARIA BRAVA', 'SC', 1058, 1)"));
    return l;
}

// ---------------------------------------------------------------------------------------------
// EDI models, carrier branches, supplier API.

// A text label column goes, with its values, so that it comes back as INTEGER.
Unidade etiqueta_api_inteira(const char* tabela) {
    // Works only as the first half of a pair: the caller must add the column again as INTEGER
    // right afterwards. Once it is an integer the type test fails, so later runs keep the label
    // numbers entered since.
    return se_tipo(tabela, "API_FORNECEDOR_ETIQUETA", "String",
                   {exclui_coluna(tabela, "API_FORNECEDOR_ETIQUETA")});
}

// Third part. It creates the EDI models and the carrier branches, then the columns that use them.
// For the supplier API it first clears away columns of the wrong type and then adds them again.
Lote parte_edi_fornecedor() {
    Lote l;
    junta(l, colunas({{"CAD_PESSOA", "VERIFICA_CTE_EMITIDO", "VARCHAR(1)", "2"}}));
    l.push_back(coluna_grade(
        {"MOV_IT_NOTA_CARTA_CORRECAO", "REDESPACHO", "INTEGER"},
        {chave("REDESPACHO", "MOV_IT_NOTA_CARTA_CORRECAO", "CADASTRO", "CAD_PESSOA")}));
    junta(l, colunas({
                 {"CAD_IT_EMPRESA_INSCRICAO", "LEGISLACAO", "INTEGER"},
                 {"MOV_NOTA_FISCAL_VENDA", "LEGISLACAO_ST", "INTEGER"},
                 {"MOV_PEDIDO_VENDA", "ID_PEDIDO_SITE", "INTEGER"},
                 {"MOV_IT_PEDIDO_VENDA", "STATUS", "VARCHAR(15)"},
             }));
    l.push_back(
        comando_sql("CREATE TABLE CAD_MODELO_EDI (\n"
                    "  CADASTRO INTEGER NOT NULL,\n"
                    "  DESCRICAO VARCHAR(80),\n"
                    "  TIPO VARCHAR(15),\n"
                    "  INATIVO VARCHAR(1),\n"
                    "  PRIMARY KEY (CADASTRO))"));
    l.push_back(gerador("CAD_MODELO_EDI"));
    l.push_back(tela("frmcad_modelo_edi", "CADASTRO MODELO DE EDI", 1, 1));
    // The model table has to exist first, as the key nested here refers to it. Carriers already
    // registered have no model, and their NULL satisfies the key.
    l.push_back(
        coluna_grade({"CAD_PESSOA", "TRA_MODELO_EDI", "INTEGER"},
                     {chave("TRA_MODELO_EDI", "CAD_PESSOA", "CADASTRO", "CAD_MODELO_EDI")}));
    // Order numbers repeat across companies, so this key stands only where NUMERO alone is
    // unique; elsewhere it is refused and logged, and the column stays.
    l.push_back(coluna_grade(
        {"MOV_SERVICO_ATENDIMENTO_CLIENTE", "PEDIDO", "INTEGER"},
        {chave("PEDIDO", "MOV_SERVICO_ATENDIMENTO_CLIENTE", "NUMERO", "MOV_PEDIDO_VENDA")}));
    junta(l, colunas({
                 {"CAD_EMPRESA", "USA_MOTIVO_CANC_PEDIDO_VENDA", "VARCHAR(1)", "2"},
                 {"CAD_USUARIO_SISTEMA", "RESPONSAVEL_PEDIDO_VENDA", "VARCHAR(1)", "1"},
             }));
    l.push_back(tela("frmrel_curva_abc_venda_por_produto_pedido",
                     "RELATORIO CURVA ABC VENDA POR PRODUTO (PEDIDOS DE VENDA)", 3, 4, true,
                     false));
    junta(l, colunas({
                 {"CAD_EMPRESA", "EMAIL_NFE_HOST", "VARCHAR(100)"},
                 {"CAD_EMPRESA", "EMAIL_NFE_PORTA", "INTEGER"},
                 {"CAD_EMPRESA", "EMAIL_NFE_USUARIO", "VARCHAR(50)"},
                 {"CAD_EMPRESA", "EMAIL_NFE_SENHA", "VARCHAR(20)"},
                 {"CAD_EMPRESA", "CFOP_COMPRA_INTERNA", "VARCHAR(8)"},
                 {"CAD_EMPRESA", "CFOP_COMPRA_EXTERNA", "VARCHAR(8)"},
                 {"MOV_IT_PEDIDO_VENDA", "VALOR_FRETE_RATEADO", "DOUBLE PRECISION"},
                 {"MOV_IT_PEDIDO_VENDA", "VALOR_DESCONTO_RATEADO", "DOUBLE PRECISION"},
                 {"MOV_IT_PEDIDO_VENDA", "VALOR_DESPESA_RATEADO", "DOUBLE PRECISION"},
                 {"CAD_PESSOA", "FOR_PREV_ENTREGA_PROD_ESTOQUE", "INTEGER"},
                 {"MOV_IT_PEDIDO_VENDA_HISTORICO", "HORA", "VARCHAR(5)"},
                 {"MOV_IT_ASSISTENCIA_HISTORICO", "HORA", "VARCHAR(5)"},
                 {"CAD_PRODUTO", "ATUALIZACAO_AUTOMATICA_PRECO", "VARCHAR(1)", "1"},
                 {"MOV_IT_NOTA_FISCAL_COMPRA", "LOTE", "VARCHAR(25)"},
                 {"CAD_EMPRESA", "USA_CONTROLE_NFE_REMESSA_IND", "VARCHAR(1)", "1"},
                 {"CAD_PESSOA", "VEN_RECEBE_RESTANTE_COMISSAO", "VARCHAR(1)", "1"},
                 {"CAD_EMPRESA", "NAO_USA_SENHA_RESTRICAO_CUPOM", "VARCHAR(1)", "1"},
                 {"MOV_RECEITA", "USUARIO_SENHA_PREVENCAO", "INTEGER", "0"},
                 {"MOV_PEDIDO_VENDA", "USUARIO_SENHA_PREVENCAO", "INTEGER", "0"},
                 {"MOV_NOTA_FISCAL_VENDA", "USUARIO_SENHA_PREVENCAO", "INTEGER", "0"},
             }));
    // The service-order history procedure is dropped only where this build can bring it back.
    l.push_back(Unidade::bloco(
        [](MotorAtualizacao& m) {
            // Asks whether an installer is registered under this name and does not call it. The
            // explicit conversion to bool is there because the lambda must return a plain
            // condition.
            return static_cast<bool>(
                m.instalador(QStringLiteral("cria_procedure_pro_hist_ordem_servico")));
        },
        {executa_grade([](MotorAtualizacao& m) {
            m.exclui_procedure_existente(QStringLiteral("PRO_HIST_ORDEM_SERVICO"));
        })}));
    l.push_back(tela("frmrel_nota_fiscal_compra_remessa_industrializacao",
                     "RELATORIO NF COMPRA REMESSA INDUSTRIALIZACAO", 2, 4));
    // One row per branch of a carrier. Both the carrier and the city must exist, and FILIAL is
    // text of three characters, so a code such as 001 keeps its leading zeros.
    l.push_back(
        comando_sql("CREATE TABLE CAD_IT_PESSOA_TRANSP_FILIAIS (\n"
                    "  CADASTRO INTEGER NOT NULL,\n"
                    "  SEQ INTEGER NOT NULL,\n"
                    "  CIDADE INTEGER NOT NULL,\n"
                    "  FILIAL VARCHAR(3) NOT NULL,\n"
                    "  FOREIGN KEY (CADASTRO) REFERENCES CAD_PESSOA (CADASTRO),\n"
                    "  FOREIGN KEY (CIDADE) REFERENCES CAD_CIDADE (CADASTRO),\n"
                    "  PRIMARY KEY (CADASTRO, SEQ))"));
    // The starting values of EXPORTAR_API_FORNECEDOR differ on purpose of the table: purchase
    // orders and their items receive 0, while CAD_PESSOA receives 1. The columns share a name, so
    // check the table before reusing a value.
    junta(l, colunas({
                 {"MOV_IT_NOTA_CARTA_CORRECAO", "MUDANCA_VOLUME", "VARCHAR(1)", "1"},
                 {"MOV_IT_NOTA_CARTA_CORRECAO", "VOLUME", "DOUBLE PRECISION"},
                 {"CAD_EMPRESA", "PLANO_CONTAS_DEVOLUCAO_NFE", "VARCHAR(15)"},
                 {"CAD_EMPRESA", "USA_INTEGRACAO_API_FORNECEDOR", "VARCHAR(1)", "1"},
                 {"CAD_EMPRESA", "API_FORNECEDOR_ENDERECO", "VARCHAR(200)"},
                 {"CAD_EMPRESA", "API_FORNECEDOR_TOKEN", "VARCHAR(40)"},
                 {"CAD_EMPRESA", "API_FORNECEDOR_INTERVALO_VERIF", "REAL", "1"},
                 {"MOV_PEDIDO_COMPRA", "EXPORTAR_API_FORNECEDOR", "VARCHAR(1)", "0"},
                 {"MOV_IT_PEDIDO_COMPRA", "EXPORTAR_API_FORNECEDOR", "VARCHAR(1)", "0"},
                 {"CAD_PESSOA", "EXPORTAR_API_FORNECEDOR", "VARCHAR(1)", "1"},
                 {"MOV_NOTA_FISCAL_COMPRA", "RECEBIDO", "VARCHAR(1)", "1"},
             }));
    // Not tied to any new column, so it runs each time the step does. Any purchase order still
    // marked 'Efetuado' becomes 'Finalizado', and code should no longer rely on the first of the
    // two words.
    l.push_back(
        comando_sql("UPDATE MOV_PEDIDO_COMPRA SET STATUS = 'Finalizado'\n"
                    " WHERE STATUS = 'Efetuado'"));
    junta(l, colunas({
                 {"CAD_EMPRESA", "API_FORNECEDOR_PUBLIC_KEY", "VARCHAR(30)"},
                 {"CAD_EMPRESA", "API_FORNECEDOR_PRIVATE_KEY", "VARCHAR(50)"},
                 {"CAD_EMPRESA", "API_FORNECEDOR_AMAZON_S3", "VARCHAR(50)"},
                 {"CAD_EMPRESA", "API_FORNECEDOR_BUCKET", "VARCHAR(30)"},
                 {"CAD_EMPRESA", "API_FORNECEDOR_CONEXAO", "VARCHAR(5)", "HTTP"},
                 {"CAD_PESSOA", "EXPORTAR_ETIQUETA_API_FORNEC", "VARCHAR(1)", "1"},
             }));
    // The removal of the text column has to come before the line that adds the integer one. In the
    // reverse order the add would find the name taken, and the removal would then leave the table
    // without the column.
    l.push_back(etiqueta_api_inteira("CAD_EMPRESA"));
    l.push_back(coluna_grade({"CAD_EMPRESA", "API_FORNECEDOR_ETIQUETA", "INTEGER"}));
    // The same pair for CAD_PESSOA. Each table is tested for itself, so one may be converted while
    // the other already holds an integer.
    l.push_back(etiqueta_api_inteira("CAD_PESSOA"));
    l.push_back(coluna_grade({"CAD_PESSOA", "API_FORNECEDOR_ETIQUETA", "INTEGER"}));
    l.push_back(coluna_grade({"MOV_PEDIDO_VENDA", "MODALIDADE_FRETE_SITE", "VARCHAR(50)"}));
    return l;
}

// ---------------------------------------------------------------------------------------------
// Entry CFOP map, representation settings, indexes, transfers between accounts.

Lote parte_cfop_transferencias() {
    // Fourth part. It adds the nullable HASH_MD5 columns of the sales invoice tables, on which the
    // last part relies, and two changes of column type that first look at the catalogue.
    Lote l;
    // Both CFOPs are looked up together with EMPRESA, so a mapping can only join operations
    // registered in the same company. The key is a running number, which means the table does not
    // by itself prevent one outgoing CFOP from being mapped twice.
    l.push_back(
        comando_sql("CREATE TABLE MOV_CONFIG_CFOP_ENTRADA (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  NUMERO INTEGER NOT NULL,\n"
                    "  CFOP_SAIDA VARCHAR(8) NOT NULL,\n"
                    "  DESCRICAO_CFOP_SAIDA VARCHAR(80) NOT NULL,\n"
                    "  CFOP_ENTRADA VARCHAR(8) NOT NULL,\n"
                    "  DESCRICAO_CFOP_ENTRADA VARCHAR(80) NOT NULL,\n"
                    "  FOREIGN KEY (EMPRESA) REFERENCES CAD_EMPRESA (CADASTRO),\n"
                    "  FOREIGN KEY (EMPRESA, CFOP_SAIDA) REFERENCES CAD_NATUREZA_OPERACAO "
                    "(EMPRESA, CADASTRO),\n"
                    "  FOREIGN KEY (EMPRESA, CFOP_ENTRADA) REFERENCES CAD_NATUREZA_OPERACAO "
                    "(EMPRESA, CADASTRO),\n"
                    "  PRIMARY KEY (EMPRESA, NUMERO))"));
    l.push_back(tela("frmmov_configuracao_cfop_entrada", "CONFIGURAÇÕES DA CFOP DE ENTRADA", 1, 3));
    l.push_back(gerador("MOV_CONFIG_CFOP_ENTRADA_001"));
    junta(l, colunas({
                 {"MOV_REQUISICAO_SERVICO", "SERIE_REGISTRO", "INTEGER"},
                 {"MOV_REQUISICAO_SERVICO", "NUMERO_REGISTRO", "INTEGER"},
                 {"MOV_IT_NOTA_VENDA_PRODUTO", "ULTIMA_ETIQUETA", "INTEGER", nullptr, "0"},
                 {"MOV_NOTA_FISCAL_VENDA", "ULTIMO_SEQ_ETIQUETA", "INTEGER", nullptr, "0"},
                 {"MOV_IT_PEDIDO_VENDA", "ULTIMA_ETIQUETA", "INTEGER", nullptr, "0"},
                 {"MOV_PEDIDO_VENDA", "ULTIMO_SEQ_ETIQUETA", "INTEGER", nullptr, "0"},
                 {"CAD_USUARIO_SISTEMA", "MATA_PROCESSO_OUTLOOK", "VARCHAR(1)", "1"},
                 {"CAD_PESSOA", "FOR_ETIQUETA_PRODUTOS", "VARCHAR(1)", "1"},
                 {"MOV_NOTA_FISCAL_COMPRA", "QUANTIDADE", "DOUBLE PRECISION"},
                 {"MOV_NOTA_FISCAL_COMPRA", "PESO_LIQUIDO", "DOUBLE PRECISION"},
                 {"MOV_NOTA_FISCAL_COMPRA", "PESO_BRUTO", "DOUBLE PRECISION"},
                 {"CAD_EMPRESA", "USA_INTEGRACAO_REPRESENTACAO", "VARCHAR(1)", "1"},
                 {"CAD_EMPRESA", "INTERVALO_ENVIO_PED_REPRES", "INTEGER"},
                 {"CAD_PESSOA", "FOR_ENVIAR_PEDIDOS_REPRES", "VARCHAR(1)", "1"},
                 {"CAD_PESSOA", "SERVIDOR_BASE_REPRESENTACAO", "VARCHAR(100)"},
                 {"CAD_PESSOA", "PORTA_BASE_REPRESENTACAO", "INTEGER"},
                 {"CAD_PESSOA", "BASE_REPRESENTACAO", "VARCHAR(50)"},
                 {"CAD_PESSOA", "BASE_REPRESENTACAO_HIST", "VARCHAR(50)"},
                 {"CAD_PESSOA", "USUARIO_BASE_REPRESENTACAO", "VARCHAR(25)"},
                 {"CAD_PESSOA", "SENHA_BASE_REPRESENTACAO", "VARCHAR(50)"},
                 {"CAD_PESSOA", "CADASTRO_EMPRESA_REPRESENTACAO", "INTEGER"},
                 {"CAD_PESSOA", "CADASTRO_VENDEDOR_REPRES", "INTEGER"},
             }));
    l.push_back(Unidade::chamada([](MotorAtualizacao& m) {
        // The updater's own answer is returned, so the batch knows whether the change took place.
        // Unlike the e-mail column further down, this one is set to 100 without first asking for
        // its present size.
        return m.altera_tipo_campo(QStringLiteral("ESPECIFICACAO_TECNICA"),
                                   QStringLiteral("CAD_PRODUTO"), QStringLiteral("VARCHAR"),
                                   QStringLiteral("100"));
    }));
    junta(l, colunas({
                 {"CAD_PESSOA", "USA_CODIGO_BARRA_CARREGAMENTO", "VARCHAR(1)", "2"},
                 {"MOV_IT_RELAC_PRODUTO_ETIQUETA", "TIPO_ETIQUETA", "VARCHAR(50)"},
                 {"CAD_EMPRESA", "PERGUNTA_VINCULA_CADASTRA_PROD", "VARCHAR(1)", "1"},
                 {"MOV_PEDIDO_VENDA", "DAV_IMPRESSO_DATA", "TIMESTAMP"},
             }));
    // Each entry gives the index name, the table and the column list. EMPRESA leads wherever the
    // table has it, so an index helps only searches that name the company; CAD_PESSOA is shared by
    // the companies and is indexed by NOME alone. The two label indexes differ in SERIE_DOCUMENTO,
    // because invoices are identified by series and number and orders by number only.
    static const char* const kIndices[][3] = {
        {"IDXPEDIDO_MOV_IT_RELAC_ETIQ", "MOV_IT_RELAC_PRODUTO_ETIQUETA",
         "EMPRESA, TIPO_DOCUMENTO, NUMERO_DOCUMENTO, SEQ_PRODUTO_DOCUMENTO"},
        {"IDXNOTA_MOV_IT_RELAC_ETIQ", "MOV_IT_RELAC_PRODUTO_ETIQUETA",
         "EMPRESA, TIPO_DOCUMENTO, SERIE_DOCUMENTO, NUMERO_DOCUMENTO, SEQ_PRODUTO_DOCUMENTO"},
        {"IDXPEDIDO_MOV_IT_NOTA_PRODUTO", "MOV_IT_NOTA_VENDA_PRODUTO",
         "EMPRESA, NUMERO_PEDIDO_IMPORTADO"},
        {"IDXEMISSAO_MOV_PEDIDO_VENDA", "MOV_PEDIDO_VENDA", "EMPRESA, EMISSAO"},
        // Firebird 3 names have at most 31 characters.
        {"IDXORDEM_COMPRA_MOV_PED_VENDA", "MOV_PEDIDO_VENDA", "EMPRESA, NUMERO_ORDEM_COMPRA"},
        {"IDX_DESCRICAO_CAD_PRODUTO", "CAD_PRODUTO", "EMPRESA, DESCRICAO"},
        {"IDX_REFERENCIA_CAD_PRODUTO", "CAD_PRODUTO", "EMPRESA, REFERENCIA"},
        {"IDX_EMISSAO_MOV_NOTA_VENDA", "MOV_NOTA_FISCAL_VENDA", "EMPRESA, EMISSAO"},
        {"IDX_FINALIDADE_MOV_NOTA_VENDA", "MOV_NOTA_FISCAL_VENDA",
         "EMPRESA, FINALIDADE_EMISSAO_NFE"},
        {"IDX_NOME_CAD_PESSOA", "CAD_PESSOA", "NOME"},
    };
    for (const auto& i : kIndices) {
        // Each index is its own unit, so one that cannot be created does not hold back the rest of
        // the list.
        l.push_back(indice(i[0], i[1], i[2]));
    }
    junta(l, colunas({
                 {"CAD_EMPRESA", "PERMITE_CAD_MESMA_REFERENCIA", "VARCHAR(1)", "1"},
                 {"MOV_CUPOM_FISCAL_REDUCAO_Z", "STATUS_ENVIO", "VARCHAR(15)"},
                 {"MOV_CUPOM_FISCAL_REDUCAO_Z", "VERSAO_IMPRESSORA_FISCAL", "VARCHAR(10)"},
                 {"MOV_CUPOM_FISCAL_REDUCAO_Z", "CREDENC_IMPRESSORA_FISCAL", "VARCHAR(30)"},
                 {"MOV_CUPOM_FISCAL_REDUCAO_Z", "RECIBO_PAF_ECF", "VARCHAR(36)"},
                 {"CAD_PRODUTO", "INF_NUT_ORIGEM", "VARCHAR(30)"},
                 {"CAD_PRODUTO", "INF_NUT_LOTE", "VARCHAR(30)"},
                 {"CAD_EMPRESA", "AMBIENTE_PAF_ECF", "VARCHAR(15)"},
                 {"CAD_EMPRESA", "CREDENCIAMENTO_PAF_ECF", "VARCHAR(20)"},
                 {"CAD_EMPRESA", "USA_IMPRESSORA_PADRAO_NFE", "VARCHAR(1)", "2"},
                 {"CAD_EMPRESA", "UTILIZA_ENDERECO_PEDIDO_VENDA", "VARCHAR(1)", "1"},
                 {"CAD_USUARIO_SISTEMA", "RESPONSAVEL_ENVIO_REDUCAO_Z", "VARCHAR(1)", "1"},
                 {"CAD_EMPRESA", "FONTE_DESC_CONS_PRODUTO", "VARCHAR(25)", "Times New Roman"},
                 {"CAD_EMPRESA", "UTILIZA_ENVIO_PAF_ECF", "VARCHAR(1)", "1"},
                 {"MOV_INVENTARIO", "TIPO", "VARCHAR(15)", "Anual"},
                 {"MOV_INVENTARIO", "STATUS_ENVIO", "VARCHAR(15)"},
                 {"MOV_INVENTARIO", "RECIBO_PAF_ECF", "VARCHAR(36)"},
                 {"CAD_USUARIO_SISTEMA", "RESPONSAVEL_CARREGAMENTO", "VARCHAR(1)", "1"},
             }));
    // Both accounts are tied to the row's single EMPRESA, so a transfer always stays within one
    // company. All columns are mandatory, REFERENCIA included, and a screen that leaves it blank
    // must still send a text.
    l.push_back(
        comando_sql("CREATE TABLE MOV_TRANSF_ENTRE_CONTAS (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  NUMERO INTEGER NOT NULL,\n"
                    "  DATA DATE NOT NULL,\n"
                    "  CONTA_ORIGEM INTEGER NOT NULL,\n"
                    "  CONTA_DESTINO INTEGER NOT NULL,\n"
                    "  VALOR DOUBLE PRECISION NOT NULL,\n"
                    "  REFERENCIA VARCHAR(80) NOT NULL,\n"
                    "  DATA_TRANSACAO DATE NOT NULL,\n"
                    "  FOREIGN KEY (EMPRESA) REFERENCES CAD_EMPRESA (CADASTRO),\n"
                    "  FOREIGN KEY (EMPRESA, CONTA_ORIGEM) REFERENCES CAD_CONTA (EMPRESA, "
                    "CADASTRO),\n"
                    "  FOREIGN KEY (EMPRESA, CONTA_DESTINO) REFERENCES CAD_CONTA (EMPRESA, "
                    "CADASTRO),\n"
                    "  PRIMARY KEY (EMPRESA, NUMERO))"));
    l.push_back(gerador("MOV_TRANSF_ENTRE_CONTAS_001"));
    // The four HASH_MD5 columns added here accept NULL from the start. For that reason the last
    // part gives these tables a count column but does not call hash_anulavel for them.
    junta(l, colunas({
                 {"CAD_SOFTWARE_HOUSE", "DATA_LAUDO_PAF_ECF", "VARCHAR(10)"},
                 {"MOV_NOTA_FISCAL_VENDA", "HASH_MD5", "VARCHAR(32)"},
                 {"MOV_IT_NOTA_VENDA_PRODUTO", "HASH_MD5", "VARCHAR(32)"},
                 {"MOV_IT_NOTA_VENDA_SERVICO", "HASH_MD5", "VARCHAR(32)"},
                 {"MOV_IT_NOTA_VENDA_REFERENCIADA", "HASH_MD5", "VARCHAR(32)"},
                 {"CAD_EMPRESA", "ENVIA_PRODUTO_FTP", "VARCHAR(1)", "1"},
                 {"CAD_EMPRESA", "FTP_PRODUTO_HOST", "VARCHAR(100)"},
                 {"CAD_EMPRESA", "FTP_PRODUTO_PORTA", "INTEGER"},
                 {"CAD_EMPRESA", "FTP_PRODUTO_USUARIO", "VARCHAR(50)"},
                 {"CAD_EMPRESA", "FTP_PRODUTO_SENHA", "VARCHAR(20)"},
                 {"CAD_EMPRESA", "FTP_PRODUTO_DIRETORIO_SALVAR", "VARCHAR(150)",
                  "/home/zentorix/www/Produtos.processar"},
                 {"CAD_EMPRESA", "FTP_CONJUNTO_DIRETORIO_SALVAR", "VARCHAR(150)",
                  "/home/zentorix/www/Conjuntos.processar"},
             }));
    // Widened only from exactly 120.
    l.push_back(Unidade::chamada([](MotorAtualizacao& m) {
        // The size is read from the catalogue, so pending column changes are committed first, as
        // in se_tipo.
        m.confirma_alteracoes_pendentes();
        // With a size of 120 the column goes on to be widened to 300; the next run then reads 300
        // and stops here. A database where somebody chose 80 or 500 is left as it is.
        if (obtem_tamanho_campo(m.principal(), QStringLiteral("EMAIL"),
                                QStringLiteral("CAD_PESSOA")) != 120) {
            // Tells the batch that nothing was changed, which is the normal outcome on each run
            // after the first.
            return false;
        }
        return m.altera_tipo_campo(QStringLiteral("EMAIL"), QStringLiteral("CAD_PESSOA"),
                                   QStringLiteral("VARCHAR"), QStringLiteral("300"));
    }));
    junta(l, colunas({
                 {"CAD_EMPRESA", "IMPORTA_INFO_COMPRA_VENDA", "VARCHAR(1)", "1"},
                 {"CAD_IT_PRODUTO_FOTO", "DATA_ALTERACAO", "TIMESTAMP"},
                 {"CAD_IT_CONJUNTO_PRODUTO_FOTO", "DATA_ALTERACAO", "TIMESTAMP"},
             }));
    // A blob signature image goes, with its contents, so that it comes back as a file name.
    l.push_back(se_tipo("CAD_EMPRESA", "IMAGEM_ASS_EMAIL", "Blob",
                        {exclui_coluna("CAD_EMPRESA", "IMAGEM_ASS_EMAIL")}));
    // IMAGEM_ASS_EMAIL must be added after the block above has removed the blob of the same name.
    // On a later run its type is no longer Blob, so the file names stored in it are kept.
    junta(l, colunas({
                 {"CAD_EMPRESA", "IMAGEM_ASS_EMAIL", "VARCHAR(240)"},
                 {"CAD_EMPRESA", "TEXTO_ASS_EMAIL", "BLOB(240)"},
                 {"CAD_EMPRESA", "USA_ASS_EMAIL_PERSONALIZADA", "VARCHAR(1)", "1"},
                 {"CAD_EMPRESA", "IMPRIME_LOGO_EXPANDIDA_NFE", "VARCHAR(1)", "1"},
                 {"CAD_PESSOA", "SEXO", "VARCHAR(10)"},
                 {"CAD_USUARIO_SISTEMA", "UTILIZA_WLM_ENVIO_EMAIL", "VARCHAR(1)", "1"},
                 {"CAD_EMPRESA", "USA_INTEGRACAO_API_FORN_PROMO", "VARCHAR(1)", "1"},
                 {"CAD_EMPRESA", "API_FORNECEDOR_PROMO_INTERVALO", "REAL", "1"},
             }));
    // Serves the search for the purchase items that came from a given sales order, within one
    // company.
    l.push_back(indice("IDXPEDIDO_MOV_IT_PEDIDO_COMPRA", "MOV_IT_PEDIDO_COMPRA",
                       "EMPRESA, NUMERO_PEDIDO_VENDA"));
    return l;
}

// ---------------------------------------------------------------------------------------------
// Row-hash counts, nullable hashes, trigger replacement, file layouts, supplier types.

// The hash column accepts NULL from now on: the application writes it after the row. The
// engine turns this catalogue write into DROP NOT NULL on Firebird 3.
Unidade hash_anulavel(const char* tabela) {
    // In this catalogue NULL in the flag means that the column accepts NULL. Table and column
    // names are stored there in capitals, so the name must be passed in capitals; a name that
    // matches nothing changes no row and raises no error.
    return sql(QStringLiteral("UPDATE RDB$RELATION_FIELDS SET RDB$NULL_FLAG = NULL\n"
                              " WHERE RDB$FIELD_NAME = 'HASH_MD5' AND RDB$RELATION_NAME = '%1'")
                   .arg(QLatin1String(tabela)));
}

Unidade quantidade_hash(const char* tabela) {
    // Added without a starting value, so existing rows have NULL here until something writes the
    // count. Readers must expect NULL and not only zero.
    return coluna_grade({tabela, "HASH_MD5_QUANTIDADE", "INTEGER"});
}

// The first supplier type belongs to the company running the update.
bool primeiro_tipo_fornecedor(MotorAtualizacao& m) {
    // empresa_atual is read when the unit runs, so it must be set before the update starts. The
    // number 1 is fixed because the suppliers are pointed at type 1 later in the same block.
    return m.executa_comando_sql(
        QStringLiteral("INSERT INTO CAD_TIPO_FORNECEDOR (EMPRESA, CADASTRO, DESCRICAO, "
                       "COMPRA_PARA_COMERCIALIZACAO)\n"
                       "VALUES (%1, 1, 'FORNECEDOR DE PRODUTOS PARA REVENDA', '2')")
            .arg(empresa_atual));
}

// Last part. For most tables it goes through the same three stages: add the count column, let
// HASH_MD5 accept NULL, then reinstall or remove triggers. The middle stage matters because a row
// is now inserted before its hash is known, and a NOT NULL column would refuse it.
Lote parte_hash_tipos_fornecedor() {
    Lote l;
    // The company table gets the count and loses its trigger, but no call here changes its hash
    // column.
    l.push_back(quantidade_hash("CAD_EMPRESA"));
    l.push_back(exclui_trigger("CAD_EMPRESA_01"));

    // The two installers that follow belong to different tables: one trigger sits on the product
    // and the other on the purchase invoice items.
    l.push_back(quantidade_hash("CAD_PRODUTO"));
    l.push_back(hash_anulavel("CAD_PRODUTO"));
    l.push_back(instalador(cria_trigger_cad_produto_01));
    l.push_back(instalador(cria_trigger_mov_it_nota_fiscal_compra_05));

    // The order header needs no change of triggers here; the trigger removed below belongs to its
    // items.
    l.push_back(quantidade_hash("MOV_PEDIDO_VENDA"));
    l.push_back(hash_anulavel("MOV_PEDIDO_VENDA"));

    l.push_back(quantidade_hash("MOV_IT_PEDIDO_VENDA"));
    l.push_back(hash_anulavel("MOV_IT_PEDIDO_VENDA"));
    l.push_back(exclui_trigger("MOV_IT_PEDIDO_VENDA_01"));

    // There is no hash_anulavel call for the sales invoice, because the previous part created its
    // HASH_MD5 as a nullable column. The same holds for the three invoice tables that follow.
    l.push_back(quantidade_hash("MOV_NOTA_FISCAL_VENDA"));
    l.push_back(instalador(cria_trigger_mov_nota_fiscal_venda_04));
    l.push_back(exclui_trigger("MOV_NOTA_FISCAL_VENDA_05"));
    // The encoded issue date is computed for existing invoices on the run that adds the column.
    // Invoices saved after that are not covered by this statement.
    l.push_back(
        coluna_grade({"MOV_NOTA_FISCAL_VENDA", "EMISSAO_CRIPTOGRAFADO", "VARCHAR(10)"},
                     {comando_sql("UPDATE MOV_NOTA_FISCAL_VENDA SET EMISSAO_CRIPTOGRAFADO = "
                                  "UDF_GERA_CRIPTOGRAFIA(EMISSAO)")}));

    l.push_back(quantidade_hash("MOV_IT_NOTA_VENDA_PRODUTO"));
    l.push_back(exclui_trigger("MOV_IT_NOTA_VENDA_PRODUTO_05"));
    l.push_back(quantidade_hash("MOV_IT_NOTA_VENDA_SERVICO"));
    l.push_back(exclui_trigger("MOV_IT_NOTA_VENDA_SERVICO_03"));
    // The table's name has 30 characters, so the trigger below uses the shortened REFERENC to stay
    // within the limit of 31 once the suffix is added.
    l.push_back(quantidade_hash("MOV_IT_NOTA_VENDA_REFERENCIADA"));
    l.push_back(exclui_trigger("MOV_IT_NOTA_VENDA_REFERENC_01"));

    // Triggers 01 and 02 are installed again while 04 is removed, so the number in a trigger's
    // name does not tell whether it is still in use.
    l.push_back(quantidade_hash("MOV_ORDEM_SERVICO"));
    l.push_back(hash_anulavel("MOV_ORDEM_SERVICO"));
    l.push_back(instalador(cria_trigger_mov_ordem_servico_01));
    l.push_back(instalador(cria_trigger_mov_ordem_servico_02));
    l.push_back(exclui_trigger("MOV_ORDEM_SERVICO_04"));

    l.push_back(quantidade_hash("MOV_IT_ORDEM_SERVICO"));
    l.push_back(hash_anulavel("MOV_IT_ORDEM_SERVICO"));
    // Installed after the count column and the nullable hash, because a trigger is compiled
    // against the table as it stands at that moment.
    l.push_back(instalador(cria_trigger_mov_it_ordem_servico_02));
    l.push_back(instalador(cria_trigger_mov_it_ordem_servico_03));
    l.push_back(exclui_trigger("MOV_IT_ORDEM_SERVICO_01"));

    l.push_back(coluna_grade({"MOV_ORDEM_SERVICO", "DAV_IMPRESSO_DATA", "TIMESTAMP"}));

    // Here a procedure is reinstalled along with the trigger. It comes last in the group, when the
    // table already has its new form.
    l.push_back(quantidade_hash("MOV_REGISTRO_PRE_VENDA"));
    l.push_back(hash_anulavel("MOV_REGISTRO_PRE_VENDA"));
    l.push_back(exclui_trigger("MOV_REGISTRO_PRE_VENDA_01"));
    l.push_back(instalador(cria_trigger_mov_registro_pre_venda_03));
    l.push_back(instalador(cria_procedure_pro_mov_registro_pre_venda));

    l.push_back(quantidade_hash("MOV_IT_REGISTRO_PRE_VENDA"));
    l.push_back(hash_anulavel("MOV_IT_REGISTRO_PRE_VENDA"));
    l.push_back(exclui_trigger("MOV_IT_REGISTRO_PRE_VENDA_01"));
    l.push_back(instalador(cria_trigger_mov_it_registro_pre_venda_02));
    l.push_back(instalador(cria_trigger_mov_it_registro_pre_venda_03));
    l.push_back(instalador(cria_trigger_mov_it_registro_pre_venda_04));

    // The receipt tables follow from here: header, items, payment conditions and Z reductions,
    // each with its own count and its own exchange of triggers.
    l.push_back(quantidade_hash("MOV_CUPOM_FISCAL"));
    l.push_back(hash_anulavel("MOV_CUPOM_FISCAL"));
    l.push_back(instalador(cria_trigger_mov_cupom_fiscal_03));
    l.push_back(exclui_trigger("MOV_CUPOM_FISCAL_05"));

    l.push_back(quantidade_hash("MOV_IT_CUPOM_FISCAL"));
    l.push_back(hash_anulavel("MOV_IT_CUPOM_FISCAL"));
    l.push_back(instalador(cria_trigger_mov_it_cupom_fiscal_01));
    l.push_back(instalador(cria_trigger_mov_it_cupom_fiscal_02));
    l.push_back(exclui_trigger("MOV_IT_CUPOM_FISCAL_03"));

    // This table's name already has 31 characters, so its triggers are called COND_PAGTO instead
    // of CONDICAO_PAGTO. Search for the short form when looking for them.
    l.push_back(quantidade_hash("MOV_CUPOM_FISCAL_CONDICAO_PAGTO"));
    l.push_back(hash_anulavel("MOV_CUPOM_FISCAL_CONDICAO_PAGTO"));
    l.push_back(exclui_trigger("MOV_CUPOM_FISCAL_COND_PAGTO_02"));
    l.push_back(instalador(cria_trigger_mov_cupom_fiscal_cond_pagto_03));

    l.push_back(quantidade_hash("MOV_CUPOM_FISCAL_REDUCAO_Z"));
    l.push_back(hash_anulavel("MOV_CUPOM_FISCAL_REDUCAO_Z"));
    l.push_back(exclui_trigger("MOV_CUPOM_FISCAL_REDUCAO_Z_02"));
    l.push_back(instalador(cria_trigger_mov_cupom_fiscal_reducao_z_03));

    // Tables that lose their trigger and get no other in its place, listed as table and trigger.
    // In the first pair the two texts are the same: that trigger bears the table's own name, since
    // a suffix would take its 29 characters past 31.
    static const char* const kHashNoServidor[][2] = {
        {"MOV_IT_CUPOM_FISCAL_REDUCAO_Z", "MOV_IT_CUPOM_FISCAL_REDUCAO_Z"},
        {"CAD_SOFTWARE_HOUSE", "CAD_SOFTWARE_HOUSE_01"},
        {"CAD_IMPRESSORA_FISCAL", "CAD_IMPRESSORA_FISCAL_01"},
    };
    // Does in one pass what the groups above spell out. A table that also needs an installer does
    // not fit this list and has to be written out like them.
    for (const auto& [tabela, trigger] : kHashNoServidor) {
        l.push_back(quantidade_hash(tabela));
        l.push_back(hash_anulavel(tabela));
        l.push_back(exclui_trigger(trigger));
    }

    l.push_back(
        comando_sql("CREATE TABLE CAD_LAYOUT_GERACAO_ARQUIVO (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  CADASTRO INTEGER NOT NULL,\n"
                    "  DESCRICAO VARCHAR(80),\n"
                    "  TIPO VARCHAR(25),\n"
                    "  INATIVO VARCHAR(1),\n"
                    "  PRIMARY KEY (EMPRESA, CADASTRO))"));
    // The four flags come before the two service-order procedures below, so that the procedures
    // are compiled when the item columns already exist.
    junta(l, colunas({
                 {"MOV_IT_PEDIDO_VENDA", "NOVO_REGISTRO", "VARCHAR(3)"},
                 {"MOV_IT_PEDIDO_VENDA", "REGISTRO_EXCLUIDO", "VARCHAR(3)"},
                 {"MOV_IT_ORDEM_SERVICO", "NOVO_REGISTRO", "VARCHAR(3)"},
                 {"MOV_IT_ORDEM_SERVICO", "REGISTRO_EXCLUIDO", "VARCHAR(3)"},
             }));
    // Named by text and not by function pointer as in the instalador calls, so a misspelt name is
    // not caught by the compiler.
    l.push_back(instala("cria_procedure_pro_mov_ordem_servico"));
    l.push_back(instala("cria_procedure_pro_mov_ordem_servico_mecanica"));
    l.push_back(gerador("CAD_LAYOUT_GERACAO_ARQUIVO_001"));
    l.push_back(tela("frmcad_layout_geracao_arquivo", "CADASTRO LAYOUT GERACAO_ARQUIVO", 1, 1));
    junta(l, colunas({
                 {"CAD_PESSOA", "FOR_PRAZO_FATURAMENTO", "INTEGER"},
                 {"CAD_PESSOA", "FOR_AUTORIZA_PROMOCAO", "VARCHAR(1)", "1"},
                 {"MOV_TABELA_PRECO_PROMOCAO", "ENVIAR_SITE", "VARCHAR(1)", "1"},
                 {"MOV_TABELA_PRECO_PROMOCAO", "TABELA_PRECO_SITE", "VARCHAR(20)"},
                 {"CAD_EMPRESA", "GRAVA_ESPELHO_XML_COMPRA", "VARCHAR(1)", "1"},
                 {"CAD_EMPRESA", "TIPO_ITEM_PROD_IMPORT_COMPRA", "INTEGER"},
             }));
    // Everything after the table runs only on the run that creates it, each part on its own.
    l.push_back(
        comando_sql("CREATE TABLE CAD_TIPO_FORNECEDOR (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  CADASTRO INTEGER NOT NULL,\n"
                    "  DESCRICAO VARCHAR(50),\n"
                    "  COMPRA_PARA_COMERCIALIZACAO VARCHAR(1),\n"
                    "  PRIMARY KEY (EMPRESA, CADASTRO))",
                    {
                        Unidade::chamada(primeiro_tipo_fornecedor),
                        gerador("CAD_TIPO_FORNECEDOR"),
                        comando_sql("ALTER SEQUENCE CAD_TIPO_FORNECEDOR RESTART WITH 1"),
                        tela("frmcad_tipo_fornecedor", "CADASTRO TIPO DE FORNECEDOR", 2, 1),
                        coluna_grade({"CAD_PESSOA", "FOR_TIPO_FORNECEDOR", "INTEGER"},
                                     {comando_sql("UPDATE CAD_PESSOA SET FOR_TIPO_FORNECEDOR = 1\n"
                                                  " WHERE TIPO_FORNECEDOR = '2'")}),
                    }));
    // Products already registered are marked 'Sincronizado' when the column is added. A product
    // entered later has NULL unless its status is written with it.
    junta(l, colunas({
                 {"CAD_EMPRESA", "VENDEDOR_PADRAO_NFE", "INTEGER"},
                 {"CAD_EMPRESA", "USA_INFO_CAIXA_NOTA_COMPRA", "VARCHAR(1)", "2"},
                 {"CAD_EMPRESA", "ENVIAR_EMAIL_ASSISTENCIA_NFE", "VARCHAR(1)", "1"},
                 {"CAD_EMPRESA", "TAMANHO_DESC_ITEM_NOTA_COMPRA", "INTEGER"},
                 {"CAD_PRODUTO", "STATUS_INTEGRACAO_API", "VARCHAR(15)", "Sincronizado"},
             }));
    return l;
}

}  // namespace

// The five parts run one after another, and their order matters. The second and fourth extend
// tables created by the first, and the fifth depends on hash columns added by the fourth. A unit
// moved to another part has to stay behind whatever it refers to.
void atualiza_banco_2017_07_grade_familia_edi(MotorAtualizacao& m) {
    m.executa_lote(parte_produto_familia());
    m.executa_lote(parte_parceiros_baixas());
    m.executa_lote(parte_edi_fornecedor());
    m.executa_lote(parte_cfop_transferencias());
    m.executa_lote(parte_hash_tipos_fornecedor());
}

// Gives the updater the version, the step's number and name, and the function to call. The
// function must be called while the registry is being filled, or the step is not known to it.
void registra_passo_2017_07_grade_familia_edi(RegistroAtualizacao& registro) {
    // The name is typed by hand beside the function pointer, so renaming the function leaves the
    // text unchanged without any error from the compiler.
    registro.registra_passo({2017, 7, 39,
                             QStringLiteral("atualiza_banco_2017_07_grade_familia_edi"),
                             atualiza_banco_2017_07_grade_familia_edi});
}

}  // namespace zx
