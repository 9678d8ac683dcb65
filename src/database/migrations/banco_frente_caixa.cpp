// The cash-register database's steps. Each statement runs and is logged on its own on the
// cash-register connection; a refused one is logged and the step goes on.

#include "database/migrations/passos_frente_caixa.h"
#include "database/migrations/logo_marca.h"

#include "common/metadados_banco.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace zx {

namespace {

// Brings the cash-register database to its 2019 layout in three steps, which
// registra_passos_frente_caixa hands to the registry at the end. Small helpers turn column
// descriptions into SQL, and executa passes that text line by line to the command buffer of
// MotorAtualizacao, which then runs it. The buffer is shared by all commands, so the first line of
// each one must clear it. Order matters inside the steps: later calls widen, key or read columns
// that earlier calls added. A refused statement does not stop the rest, and only work that depends
// on an addition looks at its result.
QString u8(const char* s) {
    return QString::fromUtf8(s);
}

// The lines of `texto` into the buffer (cleared first), run on the cash-register database.
bool executa(MotorAtualizacao& m, const QString& texto) {
    // True for the first line only, which tells the buffer to drop the previous command. "ALTER
    // TABLE T\nDROP C" goes in as "ALTER TABLE T" with true and "DROP C" with false.
    bool primeira = true;
    // Splitting an empty text still gives one empty piece, so the buffer is cleared even then and
    // an old command cannot run a second time.
    for (const QString& linha : texto.split(QLatin1Char('\n'))) {
        m.adiciona_linha_comando(linha, primeira);
        primeira = false;
    }
    // The answer tells whether the statement stood; adiciona passes it on, and adiciona_e uses it
    // to decide on the follow-up.
    return m.executa_comando_frente_caixa();
}

// Joins the lines and lets the other overload split them again. An item may therefore hold line
// breaks of its own, as the clause list of altera_tipos does.
bool executa(MotorAtualizacao& m, const QStringList& linhas) {
    return executa(m, linhas.join(QLatin1Char('\n')));
}

// A column as the step adds it; `padrao` is the SQL literal ("'1'", "0"), null for none.
struct Coluna {
    // The struct keeps bare pointers and copies no text, so the strings must outlive it. The
    // columns described in this code are string literals, which last for the whole program.
    const char* tabela;
    const char* coluna;
    // The full SQL type with its size, as in "VARCHAR(80)". It goes into the statement unchanged,
    // and its first letters decide which empty value a filled column gets.
    const char* tipo;
    // Combined with a null padrao this selects the longer path in adiciona, where existing rows
    // may have to be filled before the constraint is set.
    bool nao_nulo = false;
    const char* padrao = nullptr;
};

// Answers whether the table holds at least one row. It asks for a constant from the first row
// instead of counting, so the size of the table does not matter.
bool tem_linhas(MotorAtualizacao& m, const QString& tabela) {
    // A table whose columns change in an open transaction is read only after its commit.
    m.confirma_alteracoes_pendentes();
    try {
        db::Statement st(*m.frente_caixa(), "SELECT FIRST 1 1 FROM " + tabela.toStdString());
        st.execute();
        const bool tem = st.next();
        // Closed at once, so that no open cursor is left on a table which the caller is about to
        // alter.
        st.close();
        return tem;
    } catch (const db::Error&) {
        return false;  // no such table: the addition itself fails and is logged
    }
}

// Gives the ADD clause without default or constraint: FAX with "VARCHAR(13)" becomes "ADD FAX
// VARCHAR(13)".
QString adicao(const Coluna& c) {
    return QStringLiteral("ADD ") + u8(c.coluna) + QLatin1Char(' ') + u8(c.tipo);
}

// "ALTER TABLE t" and "ADD c type", with DEFAULT and NOT NULL lines as the column has them.
// Firebird 3 refuses a NOT NULL column without a default on a table with rows: it is added
// nullable, the rows get the type's empty value, then the column becomes NOT NULL.
bool adiciona(MotorAtualizacao& m, const Coluna& c) {
    const QString tabela = u8(c.tabela);
    // The table is read only when the first two tests hold, so other columns cost neither the
    // query nor the commit inside tem_linhas. It has to be read before the ALTER, as the result
    // decides whether NOT NULL may be part of it.
    const bool preenche = c.nao_nulo && !c.padrao && tem_linhas(m, tabela);
    QStringList l{QStringLiteral("ALTER TABLE ") + tabela, adicao(c)};
    // Firebird's grammar wants DEFAULT before NOT NULL in a column definition, so these two blocks
    // cannot change places.
    if (c.padrao) {
        l << QStringLiteral("DEFAULT ") + u8(c.padrao);
    }
    if (c.nao_nulo && !preenche) {
        l << QStringLiteral("NOT NULL");
    }
    const bool ok = executa(m, l);
    // For NUMERO_DOCUMENTO INTEGER on a table with rows this makes three statements: the ADD
    // without NOT NULL, an UPDATE setting 0 where the column is NULL, and the ALTER that sets NOT
    // NULL. If the ADD was refused, the other two are left out.
    if (ok && preenche) {
        const QString tipo = u8(c.tipo).toUpper();
        // Only the beginning of the type is compared, so the size does not matter: VARCHAR(1)
        // counts as text and is filled with '', while INTEGER and DOUBLE PRECISION get 0.
        const bool texto = tipo.startsWith(QLatin1String("VARCHAR")) ||
                           tipo.startsWith(QLatin1String("CHAR")) ||
                           tipo.startsWith(QLatin1String("BLOB"));
        executa(m, QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ") + u8(c.coluna) +
                       QStringLiteral(" = ") +
                       (texto ? QStringLiteral("''") : QStringLiteral("0")) +
                       QStringLiteral(" WHERE ") + u8(c.coluna) + QStringLiteral(" IS NULL"));
        // Must follow the UPDATE: Firebird 3 checks the stored rows when NOT NULL is set, and a
        // single NULL left among them makes it refuse.
        executa(m, QStringLiteral("ALTER TABLE ") + tabela + QStringLiteral(" ALTER ") +
                       u8(c.coluna) + QStringLiteral(" SET NOT NULL"));
    }
    // True means that the column was added. A failed fill or a refused NOT NULL afterwards does
    // not change the answer.
    return ok;
}

// Adds the columns in the order listed, each with an ALTER TABLE of its own, so one that is
// refused does not take its neighbours with it.
void adiciona(MotorAtualizacao& m, std::initializer_list<Coluna> colunas) {
    for (const Coluna& c : colunas) {
        if (c.nao_nulo && !c.padrao) {
            adiciona(m, c);  // its filling reads whether it stood
        } else {
            // No later work depends on the result of these additions, so it is dropped here, and
            // callers of this overload cannot learn which columns stood.
            m.sem_resultado([&] { adiciona(m, c); });
        }
    }
}

// A column addition whose follow-up runs only when the addition stood.
void adiciona_e(MotorAtualizacao& m, const Coluna& c, const QString& seguinte) {
    // The follow-up usually sets a starting value. Tying it to the addition means that a run which
    // finds the column already there, and has its ADD refused, does not overwrite values changed
    // since then.
    if (adiciona(m, c)) {
        executa(m, seguinte);
    }
}

void exclui(MotorAtualizacao& m, const char* tabela, const char* coluna) {
    // The line break in the text makes executa send two buffer lines. The result is ignored, so a
    // column that is already gone does not stop the step.
    executa(m,
            QStringLiteral("ALTER TABLE ") + u8(tabela) + QStringLiteral("\nDROP ") + u8(coluna));
}

// One ALTER TABLE whose clauses give every column the same new type.
void altera_tipos(MotorAtualizacao& m, const char* tabela,
                  std::initializer_list<std::pair<const char*, const char*>> colunas) {
    // Two pairs for table T give "ALTER TABLE T", "ALTER A TYPE X," and "ALTER B TYPE X". As this
    // is a single statement, one refused clause, such as a column that does not exist, undoes the
    // change for all the columns in the call.
    QStringList l{QStringLiteral("ALTER TABLE ") + u8(tabela)};
    QStringList clausulas;
    for (const auto& [coluna, tipo] : colunas) {
        clausulas << QStringLiteral("ALTER ") + u8(coluna) + QStringLiteral(" TYPE ") + u8(tipo);
    }
    l << clausulas.join(QStringLiteral(",\n"));
    executa(m, l);
}

// Firebird 3 refuses writes to the system tables: the NOT NULL goes through ALTER. A missing
// column changes nothing, as clearing the flag of a missing row would.
void remove_nao_nulo(MotorAtualizacao& m, const char* tabela, const char* coluna) {
    // The check comes first so that a database without the column gets no failing statement in its
    // log.
    if (m.verifica_campo_existe(u8(tabela), u8(coluna), true)) {
        executa(m, QStringLiteral("ALTER TABLE ") + u8(tabela) + QStringLiteral(" ALTER ") +
                       u8(coluna) + QStringLiteral(" DROP NOT NULL"));
    }
}

// ------------------------------------------------------------- settings, persons, PIS/COFINS ---

void configuracoes_pessoas_pis_cofins(MotorAtualizacao& m) {
    adiciona(m,
             {
                 {"CAD_IT_PRODUTO_CODIGO_BARRA", "ESTOQUE", "DOUBLE PRECISION", false, "0"},
                 {"CAD_EMPRESA", "IMPRIME_COMPROVANTE_NAO_FISCAL", "VARCHAR(1)", true, "'2'"},
                 {"CAD_FRENTE_CAIXA", "DIGITA_QUANTIDADE_CUPOM_FISCAL", "VARCHAR(1)", true, "'1'"},
                 {"CAD_FRENTE_CAIXA", "TIPO_CONTROLE_FINANCEIRO_PDV", "VARCHAR(80)", true,
                  "'Utiliza a Conta / Forma de Pagamento do Frente de Caixa na Baixa de Títulos'"},
             });
    // The setting moves to the cash registers: each takes what its company had set.
    if (adiciona(m, Coluna{"CAD_FRENTE_CAIXA", "TIPO_CREDIARIO_CUPOM_FISCAL", "VARCHAR(50)", true,
                           "'Parcela(s) Definida(s) pelo Usuário'"}) &&
        m.verifica_campo_existe(QStringLiteral("CAD_EMPRESA"), QStringLiteral("TIPO_CREDIARIO_CUPOM_FISCAL"), true)) {
        // The EXISTS condition leaves out registers whose company is missing or has no value.
        // Without it the subquery would give NULL for them, the NOT NULL column would refuse it,
        // and the whole UPDATE would fail. Those registers keep the default text from the
        // addition.
        executa(m, QStringList{
                       QStringLiteral("UPDATE CAD_FRENTE_CAIXA F"),
                       QStringLiteral("   SET TIPO_CREDIARIO_CUPOM_FISCAL = (SELECT E.TIPO_CREDIARIO_CUPOM_FISCAL "
                                      "FROM CAD_EMPRESA E WHERE E.CADASTRO = F.EMPRESA)"),
                       QStringLiteral(" WHERE EXISTS (SELECT 1 FROM CAD_EMPRESA E"),
                       QStringLiteral("                WHERE E.CADASTRO = F.EMPRESA AND E.TIPO_CREDIARIO_CUPOM_FISCAL "
                                      "IS NOT NULL)")});
    }
    // Has to stay below the copy, which reads this column. After the drop the companies' old
    // values are gone.
    exclui(m, "CAD_EMPRESA", "TIPO_CREDIARIO_CUPOM_FISCAL");
    adiciona(m, {
                    {"CAD_PESSOA", "NUMERO_ENDERECO", "VARCHAR(10)"},
                    {"CAD_EMPRESA", "UTILIZA_LETRAS_CODIGO_BARRA", "VARCHAR(1)", true, "'1'"},
                });
    exclui(m, "PARAMETRO_SISTEMA", "DIRETORIO_PASTA_SKINS");
    adiciona(m, {
                    {"CAD_EMPRESA", "IMPRIME_DUPLICATA", "VARCHAR(1)", true, "'1'"},
                    {"CAD_EMPRESA", "OPCAO_DUPLICATA", "VARCHAR(10)", true, "'DOS'"},
                    {"CAD_EMPRESA", "INFORMA_PARCELA_CREDIARIO_ECF", "VARCHAR(1)", true, "'1'"},
                    {"CAD_EMPRESA", "LISTAR_CONTATO_CONS_CLIENTE", "VARCHAR(1)", true, "'1'"},
                    {"CAD_PESSOA", "CLI_PESSOA_DEPTO_COMPRAS", "VARCHAR(25)"},
                    {"CAD_PESSOA", "FONE_02", "VARCHAR(13)"},
                    {"CAD_PESSOA", "FAX", "VARCHAR(13)"},
                    {"CAD_PESSOA", "CLI_DATA_ULTIMA_CONSULTA_SPC", "DATE"},
                    {"CAD_EMPRESA", "HORARIO_REDUCAO_Z_SEG_A_SEX", "VARCHAR(5)"},
                    {"CAD_EMPRESA", "HORARIO_REDUCAO_Z_SABADO", "VARCHAR(5)"},
                    {"CAD_EMPRESA", "HORARIO_REDUCAO_Z_DOMINGO", "VARCHAR(5)"},
                });
    // Companies that use 'Referência' as bar code type start with '2'; the others keep the default
    // '1'.
    adiciona_e(m, {"CAD_EMPRESA", "USA_REFERENCIA_COMPRA_VENDA", "VARCHAR(1)", true, "'1'"},
               QStringLiteral("UPDATE CAD_EMPRESA SET USA_REFERENCIA_COMPRA_VENDA = '2'\n"
                              "WHERE TIPO_CODIGO_BARRAS = 'Referência'"));
    // BLOB(240) is Firebird's short form for a segment size of 240 and does not limit the length
    // of the text.
    adiciona(m, {
                    {"CAD_PESSOA", "CLI_OBSERVACAO", "BLOB(240)"},
                    {"CAD_EMPRESA", "USA_OBSERVACAO_CLIENTE_CF", "VARCHAR(1)", true, "'1'"},
                    {"CAD_PRODUTO", "PIS_COFINS", "VARCHAR(1)", true, "'1'"},
                    {"CAD_EMPRESA", "ALIQUOTA_PIS", "DOUBLE PRECISION", false, "0"},
                    {"CAD_EMPRESA", "ALIQUOTA_COFINS", "DOUBLE PRECISION", false, "0"},
                    {"MOV_CUPOM_FISCAL", "ALIQUOTA_PIS", "DOUBLE PRECISION", false, "0"},
                    {"MOV_CUPOM_FISCAL", "BASE_PIS", "DOUBLE PRECISION", false, "0"},
                    {"MOV_CUPOM_FISCAL", "VALOR_PIS", "DOUBLE PRECISION", false, "0"},
                    {"MOV_CUPOM_FISCAL", "ALIQUOTA_COFINS", "DOUBLE PRECISION", false, "0"},
                    {"MOV_CUPOM_FISCAL", "BASE_COFINS", "DOUBLE PRECISION", false, "0"},
                    {"MOV_CUPOM_FISCAL", "VALOR_COFINS", "DOUBLE PRECISION", false, "0"},
                    {"MOV_IT_CUPOM_FISCAL", "BASE_PIS", "DOUBLE PRECISION", false, "0"},
                    {"MOV_IT_CUPOM_FISCAL", "VALOR_PIS", "DOUBLE PRECISION", false, "0"},
                    {"MOV_IT_CUPOM_FISCAL", "BASE_COFINS", "DOUBLE PRECISION", false, "0"},
                    {"MOV_IT_CUPOM_FISCAL", "VALOR_COFINS", "DOUBLE PRECISION", false, "0"},
                });
    // After these two calls a coupon can be stored without VENDEDOR and NOME_VENDEDOR, so code
    // reading them has to expect NULL.
    remove_nao_nulo(m, "MOV_CUPOM_FISCAL", "VENDEDOR");
    remove_nao_nulo(m, "MOV_CUPOM_FISCAL", "NOME_VENDEDOR");
    adiciona(m, {
                    {"MOV_IT_CUPOM_FISCAL", "VALOR_JUROS_RATEADO", "DOUBLE PRECISION", false, "0"},
                    {"MOV_CUPOM_FISCAL", "NUMERO_CAIXA_IMPRESSORA_FISCAL", "INTEGER"},
                    {"CAD_FRENTE_CAIXA", "BITSPARADA_BALANCA", "INTEGER", false, "0"},
                    {"CAD_EMPRESA", "DIGITA_QUANTIDADE_PARCELAS_TEF", "VARCHAR(1)", true, "'1'"},
                    {"CAD_EMPRESA", "USA_GRADE_FORNECEDOR_PEDIDO", "VARCHAR(1)", true, "'1'"},
                    {"CAD_EMPRESA", "USA_GRADE_FORNECEDOR_COMPRA", "VARCHAR(1)", true, "'1'"},
                });
}

// ------------------------------------------ supplier bar codes, tax burden, fiscal classes ---

void classificacao_fiscal_carga_tributaria(MotorAtualizacao& m) {
    // CODIGO_BARRA starts at 25 characters here and is widened to 50 by the 2019_08 step. The
    // table has no foreign keys, so the database does not check that the product or supplier
    // exists.
    executa(m, QStringLiteral("CREATE TABLE CAD_IT_PRODUTO_GRADE_FORNECEDOR (\n"
                              "  EMPRESA INTEGER NOT NULL,\n"
                              "  PRODUTO INTEGER NOT NULL,\n"
                              "  SEQ INTEGER NOT NULL,\n"
                              "  FORNECEDOR INTEGER NOT NULL,\n"
                              "  CODIGO_BARRA VARCHAR(25) NOT NULL,\n"
                              "  PRIMARY KEY (EMPRESA, PRODUTO, SEQ))"));
    // NOT NULL without a default, the one column in these lists that takes the filling path of
    // adiciona. If the table has rows, they get document number 0 before the constraint is set.
    adiciona(m, {{"MOV_CONTAS_RECEBER", "NUMERO_DOCUMENTO", "INTEGER", true}});
    exclui(m, "CAD_EMPRESA", "BAIXAR_TITULO_AUTOMATICO_TEF");
    // CLASSIFICACAO_FISCAL comes in with 10 characters and is widened to 25 further down in this
    // function, so that change has to stay after this list.
    adiciona(m, {
                    {"CAD_PESSOA", "CLI_SPC", "VARCHAR(1)", true, "'1'"},
                    {"CAD_PRODUTO", "CLASSIFICACAO_FISCAL", "VARCHAR(10)"},
                    {"CAD_PRODUTO", "ALIQUOTA_IMPOSTO_NACIONAL", "DOUBLE PRECISION"},
                    {"CAD_PRODUTO", "ALIQUOTA_IMPOSTO_IMPORTACAO", "DOUBLE PRECISION"},
                    {"MOV_IT_CUPOM_FISCAL", "ALIQUOTA_IMPOSTO", "DOUBLE PRECISION"},
                    {"MOV_IT_CUPOM_FISCAL", "VALOR_IMPOSTO", "DOUBLE PRECISION"},
                    {"MOV_CUPOM_FISCAL", "VALOR_IMPOSTO", "DOUBLE PRECISION"},
                    {"MOV_IT_CUPOM_FISCAL", "REFERENCIA_PRODUTO", "VARCHAR(25)"},
                    {"CAD_PRODUTO", "PRODUTO_BAIXO_GIRO", "VARCHAR(1)"},
                    {"CAD_PRODUTO", "ESTOQUE_MINIMO", "DOUBLE PRECISION"},
                });
    // FONE_02 and FAX were added with 13 characters by configuracoes_pessoas_pis_cofins. The four
    // changes form one statement, so running this before those columns exist would leave FONE_01
    // and CELULAR at their old width too.
    altera_tipos(m, "CAD_PESSOA",
                 {{"FONE_01", "VARCHAR(15)"},
                  {"FONE_02", "VARCHAR(15)"},
                  {"FAX", "VARCHAR(15)"},
                  {"CELULAR", "VARCHAR(15)"}});
    altera_tipos(m, "MOV_CHEQUE_RECEBIDO",
                 {{"FONE_01_CLIENTE", "VARCHAR(15)"}, {"CELULAR_CLIENTE", "VARCHAR(15)"}});
    altera_tipos(m, "CAD_EMPRESA",
                 {{"FONE_01", "VARCHAR(15)"},
                  {"FONE_02", "VARCHAR(15)"},
                  {"FAX", "VARCHAR(15)"},
                  {"FONE_CONTABILIDADE", "VARCHAR(15)"},
                  {"FAX_CONTABILIDADE", "VARCHAR(15)"}});
    // These columns have neither default nor NOT NULL, so rows already stored hold NULL in them.
    // Code reading the settings has to handle NULL besides the written values.
    adiciona(m, {
                    {"CAD_EMPRESA", "USA_ABERTURA_FECHAMENTO_CAIXA", "VARCHAR(1)"},
                    {"CAD_EMPRESA", "VERIFICA_ESTOQUE_PRODUTO_VENDA", "VARCHAR(1)"},
                    {"CAD_EMPRESA", "DIGITO_CODIGO_BARRA", "INTEGER"},
                    {"MOV_CUPOM_FISCAL", "REDE_CARTAO", "VARCHAR(10)"},
                    {"MOV_CUPOM_FISCAL", "VALOR_IMPOSTO_NACIONAL", "DOUBLE PRECISION"},
                    {"MOV_CUPOM_FISCAL", "VALOR_IMPOSTO_IMPORTACAO", "DOUBLE PRECISION"},
                    {"MOV_CUPOM_FISCAL", "VALOR_IMPOSTO_ESTADUAL", "DOUBLE PRECISION"},
                    {"MOV_CUPOM_FISCAL", "VALOR_IMPOSTO_MUNICIPAL", "DOUBLE PRECISION"},
                    {"MOV_IT_CUPOM_FISCAL", "ALIQUOTA_IMPOSTO_NACIONAL", "DOUBLE PRECISION"},
                    {"MOV_IT_CUPOM_FISCAL", "ALIQUOTA_IMPOSTO_IMPORTACAO", "DOUBLE PRECISION"},
                    {"MOV_IT_CUPOM_FISCAL", "ALIQUOTA_IMPOSTO_ESTADUAL", "DOUBLE PRECISION"},
                    {"MOV_IT_CUPOM_FISCAL", "ALIQUOTA_IMPOSTO_MUNICIPAL", "DOUBLE PRECISION"},
                    {"MOV_IT_CUPOM_FISCAL", "VALOR_IMPOSTO_NACIONAL", "DOUBLE PRECISION"},
                    {"MOV_IT_CUPOM_FISCAL", "VALOR_IMPOSTO_IMPORTACAO", "DOUBLE PRECISION"},
                    {"MOV_IT_CUPOM_FISCAL", "VALOR_IMPOSTO_ESTADUAL", "DOUBLE PRECISION"},
                    {"MOV_IT_CUPOM_FISCAL", "VALOR_IMPOSTO_MUNICIPAL", "DOUBLE PRECISION"},
                });
    // As wide as CAD_CLASSIFICACAO_FISCAL.CADASTRO; runs whether or not the column was added now.
    altera_tipos(m, "CAD_PRODUTO", {{"CLASSIFICACAO_FISCAL", "VARCHAR(25)"}});
    adiciona(m, {{"CAD_USUARIO_SISTEMA", "CADASTRO_PRECO_CUSTO_PRODUTO", "VARCHAR(1)"}});
    // No key yet: the key and CEST come with the TEF part of the step.
    executa(m, QStringLiteral("CREATE TABLE CAD_CLASSIFICACAO_FISCAL (\n"
                              "  CADASTRO VARCHAR(25) NOT NULL,\n"
                              "  DESCRICAO VARCHAR(100) NOT NULL,\n"
                              "  INATIVO VARCHAR(1) DEFAULT '1' NOT NULL,\n"
                              "  ALIQUOTA_IMPOSTO_NACIONAL DOUBLE PRECISION DEFAULT '0',\n"
                              "  ALIQUOTA_IMPOSTO_IMPORTACAO DOUBLE PRECISION DEFAULT '0',\n"
                              "  ALIQUOTA_IMPOSTO_ESTADUAL DOUBLE PRECISION,\n"
                              "  ALIQUOTA_IMPOSTO_MUNICIPAL DOUBLE PRECISION,\n"
                              "  EXCESSAO_FISCAL INTEGER,\n"
                              "  CLASSIFICACAO_IMPORTADA VARCHAR(1) DEFAULT '1',\n"
                              "  VERSAO_IBPT VARCHAR(10),\n"
                              "  TABELA INTEGER)"));
    adiciona(m, {{"MOV_CUPOM_FISCAL_REDUCAO_Z", "TIPO_IMPRESSORA_FISCAL", "VARCHAR(7)"}});
    // Both columns are added by one statement, so they arrive together or not at all: if one of
    // them already exists, the other is not added either.
    executa(m, QStringLiteral("ALTER TABLE MOV_CUPOM_FISCAL\n"
                              "ADD SERIE_DOC_NAO_FISCAL VARCHAR(10),\n"
                              "ADD NUMERO_DOC_NAO_FISCAL INTEGER"));
}

// ------------------------------------------ TEF settings, Z reduction, hashes, card operators ---

void tef_reducao_z_hash_operadoras(MotorAtualizacao& m) {
    adiciona(m, {{"CAD_FRENTE_CAIXA", "ALTERA_FORMA_PAGAMENTO_CR", "VARCHAR(1)"}});
    // Windows folders of the ConvCard exchange, single backslashes as they stand.
    adiciona_e(m, {"CAD_FRENTE_CAIXA", "DIRETORIO_REQUISICAO_TEF_CONV", "VARCHAR(100)"},
               QStringLiteral("UPDATE CAD_FRENTE_CAIXA SET DIRETORIO_REQUISICAO_TEF_CONV = "
                              "'c:\\ger_convenio\\tx'"));
    // Written only on the run that adds the column, so a response folder changed later for a
    // register is kept. It goes to all registers, as the UPDATE has no condition.
    adiciona_e(m, {"CAD_FRENTE_CAIXA", "DIRETORIO_RESPOSTA_TEF_CONV", "VARCHAR(100)"},
               QStringLiteral("UPDATE CAD_FRENTE_CAIXA SET DIRETORIO_RESPOSTA_TEF_CONV = "
                              "'c:\\ger_convenio\\rx'"));
    adiciona(m, {
                    {"CAD_EMPRESA", "ABRE_COMPROVANTE_ENTREGA_ECF", "VARCHAR(1)"},
                    {"CAD_EMPRESA", "QTDE_CASA_DECIMAL_PRECO_VENDA", "VARCHAR(1)"},
                    {"CAD_EMPRESA", "USA_MOTIVO_CANC_PEDIDO_VENDA", "VARCHAR(1)"},
                    {"CAD_PESSOA", "EMAIL", "VARCHAR(120)"},
                    {"CAD_EMPRESA", "NAO_USA_SENHA_RESTRICAO_CUPOM", "VARCHAR(1)"},
                    {"MOV_CUPOM_FISCAL_REDUCAO_Z", "STATUS_ENVIO", "VARCHAR(15)"},
                    {"MOV_CUPOM_FISCAL_REDUCAO_Z", "VERSAO_IMPRESSORA_FISCAL", "VARCHAR(10)"},
                    {"MOV_CUPOM_FISCAL_REDUCAO_Z", "CREDENC_IMPRESSORA_FISCAL", "VARCHAR(30)"},
                });
    adiciona_e(
        m, {"CAD_EMPRESA", "FONTE_DESC_CONS_PRODUTO", "VARCHAR(25)"},
        QStringLiteral("UPDATE CAD_EMPRESA SET FONTE_DESC_CONS_PRODUTO = 'Times New Roman'"));
    // CEST belongs to the table created in classificacao_fiscal_carga_tributaria, so this part has
    // to run after that one.
    adiciona(m, {
                    {"CAD_EMPRESA", "UTILIZA_ENDERECO_PEDIDO_VENDA", "VARCHAR(1)"},
                    {"CAD_PRODUTO", "ESPECIFICACAO_TECNICA", "VARCHAR(50)"},
                    {"CAD_CLASSIFICACAO_FISCAL", "CEST", "VARCHAR(10)"},
                });
    // Possible because the CREATE TABLE declared CADASTRO as NOT NULL. The key is refused if two
    // stored rows share a code, and the table then stays without it while the step goes on.
    executa(m, QStringLiteral("ALTER TABLE CAD_CLASSIFICACAO_FISCAL\n"
                              "ADD CONSTRAINT PK_CAD_CLASSIFICACAO_FISCAL\n"
                              "PRIMARY KEY (CADASTRO)"));
    // HASH_MD5 takes 32 characters because an MD5 digest has 16 bytes, each written as two
    // hexadecimal digits.
    adiciona(m, {
                    {"MOV_CUPOM_FISCAL", "NUMERO_SERIE_CRIPTOGRAFADO", "VARCHAR(20)"},
                    {"MOV_CUPOM_FISCAL", "EMISSAO_CRIPTOGRAFADO", "VARCHAR(10)"},
                    {"MOV_CUPOM_FISCAL", "TIPO_DOCUMENTO_CRIPTOGRAFADO", "VARCHAR(2)"},
                    {"MOV_CUPOM_FISCAL", "HASH_MD5", "VARCHAR(32)"},
                    {"MOV_CUPOM_FISCAL", "HASH_MD5_QUANTIDADE", "INTEGER"},
                    {"MOV_IT_CUPOM_FISCAL", "HASH_MD5", "VARCHAR(32)"},
                    {"MOV_IT_CUPOM_FISCAL", "HASH_MD5_QUANTIDADE", "INTEGER"},
                    {"MOV_CUPOM_FISCAL_CONDICAO_PAGTO", "HASH_MD5", "VARCHAR(32)"},
                    {"MOV_CUPOM_FISCAL_CONDICAO_PAGTO", "HASH_MD5_QUANTIDADE", "INTEGER"},
                    {"MOV_CUPOM_FISCAL_CONDICAO_PAGTO", "VALOR_ORIGINAL", "DOUBLE PRECISION"},
                });
    // The three telephone columns were already set to 15 by the previous part, and setting the
    // same width again changes nothing. What is new here is EMAIL with 300 characters.
    altera_tipos(m, "CAD_EMPRESA",
                 {{"FONE_01", "VARCHAR(15)"},
                  {"FONE_02", "VARCHAR(15)"},
                  {"FAX", "VARCHAR(15)"},
                  {"EMAIL", "VARCHAR(300)"}});
    // OPERADORA_CARTAO has two forms: a text of 15 characters in CAD_PESSOA and an integer in
    // MOV_IT_CONTAS_RECEBER. The coupon triggers read the integer one and compare it with CLIENTE,
    // so this list has to run before they are created.
    adiciona(m, {
                    {"CAD_FRENTE_CAIXA", "UTILIZA_TEF_CIELO", "INTEGER"},
                    {"CAD_FRENTE_CAIXA", "UTILIZA_TEF_CONVCARD", "INTEGER"},
                    {"CAD_FRENTE_CAIXA", "UTILIZA_TEF_CAPPTA", "INTEGER"},
                    {"CAD_EMPRESA", "CHAVE_AUTENTICACAO_TEF_CAPPTA", "VARCHAR(50)"},
                    {"CAD_FRENTE_CAIXA", "CAPPTA_PDV", "INTEGER"},
                    {"CAD_FRENTE_CAIXA", "CAPPTA_CHAVE", "VARCHAR(50)"},
                    {"CAD_FRENTE_CAIXA", "CAPPTA_TIPO_PARCELAMENTO", "VARCHAR(20)"},
                    {"MOV_CUPOM_FISCAL", "CAPPTA_COMPROVANTE_CLIENTE", "BLOB(500)"},
                    {"MOV_CUPOM_FISCAL", "CAPPTA_COMPROVANTE_LOJA", "BLOB(500)"},
                    {"MOV_CUPOM_FISCAL", "CAPPTA_COMPROVANTE_CUPOM_REF", "INTEGER"},
                    {"MOV_CUPOM_FISCAL", "CAPPTA_COMPROVANTE_NUM_CTRL", "VARCHAR(15)"},
                    {"CAD_PESSOA", "OPERADORA_CARTAO", "VARCHAR(15)"},
                    {"CAD_PESSOA", "OPERADORA_CARTAO_CONTA", "INTEGER"},
                    {"MOV_IT_CONTAS_RECEBER", "OPERADORA_CARTAO", "INTEGER"},
                });
}

// ------------------------------------ coupon triggers, price by quantity, supplier bar codes ---

// The receivable titles of a coupon: first those of each card operator named on the
// customer's items, then the customer's own. SERIE holds the coupon's year as text; comparing
// it as text keeps a title with a non-numeric series from breaking the delete.
QStringList exclui_titulos_cupom(const QString& recuo) {
    // The conditions are built once and shared by the search and both deletes, so the three cannot
    // come to mean different coupons. OLD refers to the coupon row, so the text works only inside
    // a trigger on MOV_CUPOM_FISCAL.
    const QString titulo =
        QStringLiteral("EMPRESA = OLD.EMPRESA AND CAIXA = OLD.CAIXA AND DOCUMENTO = 'CF'");
    // For coupon 150 of the year 2019 this asks for NUMERO = 150 and SERIE = '2019'.
    const QString cupom =
        QStringLiteral("NUMERO = OLD.NUMERO AND SERIE = CAST(OLD.ANO AS VARCHAR(10))");
    // The trigger using these lines must declare VOPERADORA_CARTAO. If a coupon has three items
    // naming operator 7, DISTINCT makes the loop run once and delete the titles whose CLIENTE is
    // 7; the last DELETE then removes the customer's own. The loop finds the operators through the
    // customer's items, so it belongs before that DELETE.
    QStringList l{
        QStringLiteral("FOR SELECT DISTINCT OPERADORA_CARTAO"),
        QStringLiteral("      FROM MOV_IT_CONTAS_RECEBER"),
        QStringLiteral("     WHERE ") + titulo,
        QStringLiteral("       AND CLIENTE = OLD.CLIENTE AND ") + cupom,
        QStringLiteral("       AND OPERADORA_CARTAO IS NOT NULL AND OPERADORA_CARTAO > 0"),
        QStringLiteral("      INTO :VOPERADORA_CARTAO"),
        QStringLiteral("DO"),
        QStringLiteral("  DELETE FROM MOV_CONTAS_RECEBER"),
        QStringLiteral("   WHERE ") + titulo,
        QStringLiteral("     AND CLIENTE = :VOPERADORA_CARTAO AND ") + cupom + QLatin1Char(';'),
        QStringLiteral("DELETE FROM MOV_CONTAS_RECEBER"),
        QStringLiteral(" WHERE ") + titulo,
        QStringLiteral("   AND CLIENTE = OLD.CLIENTE AND ") + cupom + QLatin1Char(';'),
    };
    // The indent only aligns the lines with the trigger around them and has no effect on the SQL.
    for (QString& linha : l) {
        linha.prepend(recuo);
    }
    return l;
}

void cria_triggers_cupom(MotorAtualizacao& m) {
    // Picks the coupon's rows by its four key columns. The text ends with a semicolon and so
    // closes the DELETE it is added to; further conditions would have to go inside it.
    const QString chave = QStringLiteral(
        " WHERE EMPRESA = OLD.EMPRESA AND CAIXA = OLD.CAIXA AND ANO = OLD.ANO AND "
        "NUMERO = OLD.NUMERO;");
    // Fires before the coupon row goes, so its items and payment conditions are removed while
    // their parent still exists, followed by its receivable titles. CREATE OR ALTER lets the step
    // run again over an existing trigger.
    QStringList t{
        QStringLiteral("CREATE OR ALTER TRIGGER MOV_CUPOM_FISCAL_01 FOR MOV_CUPOM_FISCAL"),
        QStringLiteral("ACTIVE BEFORE DELETE POSITION 0"),
        QStringLiteral("AS"),
        QStringLiteral("  DECLARE VARIABLE VOPERADORA_CARTAO INTEGER;"),
        QStringLiteral("BEGIN"),
        QStringLiteral("  DELETE FROM MOV_IT_CUPOM_FISCAL"),
        QStringLiteral("  ") + chave,
        QStringLiteral("  DELETE FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO"),
        QStringLiteral("  ") + chave,
    };
    t << exclui_titulos_cupom(QStringLiteral("  ")) << QStringLiteral("END");
    executa(m, t);

    // Acts only on the change from 'Aberto' or 'Faturado' to 'Cancelado'. A later update of a
    // coupon that is already cancelled has 'Cancelado' as its old status and deletes nothing.
    // Unlike the delete trigger, this one keeps the items and payment conditions and removes only
    // the receivable titles.
    QStringList c{
        QStringLiteral("CREATE OR ALTER TRIGGER MOV_CUPOM_FISCAL_02 FOR MOV_CUPOM_FISCAL"),
        QStringLiteral("ACTIVE AFTER UPDATE POSITION 0"),
        QStringLiteral("AS"),
        QStringLiteral("  DECLARE VARIABLE VOPERADORA_CARTAO INTEGER;"),
        QStringLiteral("BEGIN"),
        QStringLiteral(
            "  IF (NEW.STATUS = 'Cancelado' AND OLD.STATUS IN ('Aberto', 'Faturado')) THEN"),
        QStringLiteral("  BEGIN"),
    };
    c << exclui_titulos_cupom(QStringLiteral("    ")) << QStringLiteral("  END")
      << QStringLiteral("END");
    // The trigger goes out as one command, although its body contains several semicolons.
    executa(m, c);
}

void triggers_preco_quantidade_fornecedor(MotorAtualizacao& m) {
    // The trigger bodies name MOV_IT_CONTAS_RECEBER.OPERADORA_CARTAO, which
    // tef_reducao_z_hash_operadoras adds. Firebird compiles a trigger when it is created and would
    // refuse it without that column.
    cria_triggers_cupom(m);
    altera_tipos(m, "CAD_PRODUTO", {{"DESCRICAO", "VARCHAR(120)"}});
    adiciona(m, {
                    {"CAD_USUARIO_SISTEMA", "CONFIGURAR_PRIMEIRO_ACESSO", "VARCHAR(2)"},
                    {"CAD_EMPRESA", "MOSTRA_CLIENTE_EM_ATRASO", "VARCHAR(1)"},
                    {"CAD_USUARIO_SISTEMA", "FILTRO_CONS_PRODUTO", "VARCHAR(30)"},
                });
    // The coupon item holds a product description of its own, so it gets the same 120 characters
    // as CAD_PRODUTO.DESCRICAO. If it stayed narrower, a long description would not fit on the
    // coupon.
    altera_tipos(m, "MOV_IT_CUPOM_FISCAL", {{"DESCRICAO_PRODUTO", "VARCHAR(120)"}});
    adiciona(m, {
                    {"CAD_FRENTE_CAIXA", "DESLIGA_APOS_REDUCAO_Z", "VARCHAR(1)", false, "'1'"},
                    {"CAD_EMPRESA", "USA_SENHA_RETIRADA_SANGRIA", "VARCHAR(1)", false, "'1'"},
                    {"CAD_EMPRESA", "USA_SENHA_PRECO_PRODUTO_CUPOM", "VARCHAR(1)", false, "'1'"},
                    {"CAD_EMPRESA", "USA_SENHA_QTDE_PRODUTO_CUPOM", "VARCHAR(1)", false, "'1'"},
                    {"CAD_FRENTE_CAIXA", "GRAVA_DADOS_ANTES_RZ", "VARCHAR(1)"},
                    {"CAD_EMPRESA", "USA_SENHA_VENDA_CREDIARIO", "VARCHAR(1)", false, "'1'"},
                });
    // The foreign key pairs EMPRESA and PRODUTO with the company and code of CAD_PRODUTO, so a
    // quantity price cannot be stored for a product that the same company does not have.
    m.adiciona_linha_comando(
        QStringLiteral(
            "CREATE TABLE CAD_IT_PRODUTO_PRECO_POR_QTDE (EMPRESA INTEGER NOT NULL, "
            "PRODUTO INTEGER NOT NULL, SEQ INTEGER NOT NULL, QUANTIDADE INTEGER, "
            "PERCENTUAL DOUBLE PRECISION, PRIMARY KEY (EMPRESA, PRODUTO, SEQ), "
            "FOREIGN KEY (EMPRESA, PRODUTO) REFERENCES CAD_PRODUTO (EMPRESA, CADASTRO))"),
        true);
    m.executa_comando_frente_caixa();
    // The command is put into the buffer by hand: true on the first line clears it and false on
    // the second appends. With true on both, only the ALTER clause would remain, without its
    // table.
    m.adiciona_linha_comando(QStringLiteral("ALTER TABLE CAD_EMPRESA"), true);
    m.adiciona_linha_comando(QStringLiteral("ALTER OPCAO_NOTA_PROMISSORIA TYPE VARCHAR(15)"),
                             false);
    m.executa_comando_frente_caixa();
    adiciona(m, {
                    {"CAD_EMPRESA", "ORDEM_COLUNAS_CONSULTA_PRODUTO", "VARCHAR(120)"},
                    {"CAD_EMPRESA", "USA_FORNEC_TABELA_PRECO_VENDA", "VARCHAR(1)"},
                    {"CAD_EMPRESA", "USA_SENHA_VENDA_SEM_ESTOQUE", "VARCHAR(1)"},
                    {"CAD_FRENTE_CAIXA", "VERIFICA_ULTIMA_REDUCAO", "VARCHAR(1)"},
                });
    // Every run, whether or not the column came now.
    m.adiciona_linha_comando(
        QStringLiteral("UPDATE CAD_FRENTE_CAIXA SET VERIFICA_ULTIMA_REDUCAO = '1' WHERE "
                       "VERIFICA_ULTIMA_REDUCAO IS NULL"),
        true);
    m.executa_comando_frente_caixa();
    // The fill with '1' depends on the addition having stood, so companies that changed the
    // setting later keep their choice on another run.
    if (m.adiciona_campo_tabela(QStringLiteral("UTILIZA_FORNECEDOR_COD_BARRAS"),
                                QStringLiteral("CAD_EMPRESA"), QStringLiteral("VARCHAR"),
                                QStringLiteral("1"), QString(), QStringLiteral("Não"), true)) {
        m.atualiza_campo_tabela(QStringLiteral("UTILIZA_FORNECEDOR_COD_BARRAS"),
                                QStringLiteral("CAD_EMPRESA"), QStringLiteral("1"), QString(),
                                true);
    }
    // Runs each time the step does. A company with '2' and the type 'Referência' goes back to '1',
    // while 'Simples' and 'Grade' keep '2'. A company whose type is NULL is not changed either,
    // because NOT IN gives no true result for NULL.
    m.executa_comando_sql(
        QStringLiteral(" UPDATE CAD_EMPRESA SET VALIDAR_CODIGO_BARRA_PRODUTO = '1' WHERE "
                       "VALIDAR_CODIGO_BARRA_PRODUTO = '2' AND TIPO_CODIGO_BARRAS NOT IN "
                       "('Simples','Grade') "),
        true);
    const QString barras = QStringLiteral("CAD_IT_PRODUTO_CODIGO_BARRA");
    // The key is attempted only when the column was added. The column is not filled: bar codes
    // already stored keep NULL, which a foreign key accepts, whereas 0 would have to exist as a
    // person in CAD_PESSOA.
    if (m.adiciona_campo_tabela(QStringLiteral("FORNECEDOR"), barras, QStringLiteral("INTEGER"),
                                QString(), QString(), QStringLiteral("Não"), true)) {
        m.adiciona_chave_estrangeira(QStringLiteral("FORNECEDOR"), barras,
                                     QStringLiteral("CADASTRO"), QStringLiteral("CAD_PESSOA"),
                                     true);
    }
    // Each price is treated on its own. Existing bar codes get 0 only on the run that adds the
    // column, so prices entered later are not reset.
    for (const char* preco : {"PRECO_CUSTO", "PRECO_VENDA"}) {
        if (m.adiciona_campo_tabela(u8(preco), barras, QStringLiteral("DOUBLE PRECISION"),
                                    QString(), QString(), QStringLiteral("Não"), true)) {
            m.atualiza_campo_tabela(u8(preco), barras, QStringLiteral("0"), QString(), true);
        }
    }
    // Has the same 10 characters as CEST in CAD_CLASSIFICACAO_FISCAL, so a code from there fits on
    // the product.
    m.adiciona_campo_tabela(QStringLiteral("CEST"), QStringLiteral("CAD_PRODUTO"),
                            QStringLiteral("VARCHAR"), QStringLiteral("10"), QString(),
                            QStringLiteral("Não"), true);
}

}  // namespace

// The four parts build on each other and must keep this order: the second widens telephone columns
// from the first, the third sets the key on a table created by the second, and the fourth creates
// triggers that read a column from the third.
void atualiza_banco_frente_caixa_2019_07(MotorAtualizacao& m) {
    configuracoes_pessoas_pis_cofins(m);
    classificacao_fiscal_carga_tributaria(m);
    tef_reducao_z_hash_operadoras(m);
    triggers_preco_quantidade_fornecedor(m);
}

void atualiza_banco_frente_caixa_2019_08(MotorAtualizacao& m) {
    // The row the version is read from; an existing one keeps its values.
    m.executa_comando_sql(
        QStringLiteral(" UPDATE OR INSERT INTO PARAMETRO_SISTEMA (CADASTRO) VALUES (1) "), true);
    // Both columns are added without a fill, so they hold NULL in row 1 until a version is written
    // there.
    for (const char* coluna : {"ULTIMA_ATUALIZACAO_ANO", "ULTIMA_ATUALIZACAO_MES"}) {
        m.adiciona_campo_tabela(u8(coluna), QStringLiteral("PARAMETRO_SISTEMA"),
                                QStringLiteral("INTEGER"), QString(), QString(),
                                QStringLiteral("Não"), true);
    }
    // Widens the column that the 2019_07 step created with 25 characters, so that step has to come
    // first.
    m.altera_tipo_campo(QStringLiteral("CODIGO_BARRA"),
                        QStringLiteral("CAD_IT_PRODUTO_GRADE_FORNECEDOR"),
                        QStringLiteral("VARCHAR"), QStringLiteral("50"), true);
}

// Creates the yearly generators if the 2019/7 update is still reported as pending, then widens
// four company columns and converts the logo. The last two parts need an open cash-register
// connection and are passed over without one.
void atualiza_banco_frente_caixa_2019_09(MotorAtualizacao& m) {
    if (m.verifica_atualizacao_pendente_frente_caixa(2019, 7)) {
        m.cria_geradores_anuais_frente_caixa();
    }
    // Company settings copied from the main database must fit there as they fit in the main
    // one (the settings window's texts, the sealed NFS-e password); only a narrower column is
    // widened, so a later run changes nothing.
    struct Largura {
        const char* coluna;
        // The least number of characters the column must have. It is a lower limit, so a wider
        // column is left alone.
        int tamanho;
    };
    // To widen another company column, add a row here. The loop rewrites the type as VARCHAR, so
    // only columns of that type belong in the list.
    static const Largura kLarguras[] = {
        {"TIPO_TEF", 15},
        {"TIPO_RECIBO_TEF_DISCADO", 50},
        {"TIPO_COMPLEMENTO_PRODUTO_NFE", 30},
        {"PASSWORD_NFSE", 200},
    };
    // May be null, which is why it is tested before each use below.
    db::Connection* caixa = m.frente_caixa();
    for (const Largura& l : kLarguras) {
        const QString coluna = u8(l.coluna);
        // Without a connection the width counts as 0, which the next test takes as nothing to do.
        const int atual =
            caixa ? obtem_tamanho_campo(*caixa, coluna, QStringLiteral("CAD_EMPRESA")) : 0;
        // With TIPO_TEF at 10 the column is widened to 15; at 15 or 20 it stays as it is. The test
        // for more than 0 keeps the ALTER away from a column whose width could not be read.
        if (atual > 0 && atual < l.tamanho) {
            m.altera_tipo_campo(coluna, QStringLiteral("CAD_EMPRESA"), QStringLiteral("VARCHAR"),
                                QString::number(l.tamanho), true);
        }
    }
    if (caixa) {
        converte_logo_marca(m, true);
    }
}

// Registers the three steps from the oldest month to the newest, each with its year, month, name
// and function. The name is plain text beside the function pointer, so renaming a function does
// not rename its entry and both have to be changed together.
void registra_passos_frente_caixa(RegistroAtualizacao& registro) {
    registro.registra_passo_frente_caixa({2019, 7, 1,
                                          QStringLiteral("atualiza_banco_frente_caixa_2019_07"),
                                          atualiza_banco_frente_caixa_2019_07});
    registro.registra_passo_frente_caixa({2019, 8, 1,
                                          QStringLiteral("atualiza_banco_frente_caixa_2019_08"),
                                          atualiza_banco_frente_caixa_2019_08});
    registro.registra_passo_frente_caixa({2019, 9, 1,
                                          QStringLiteral("atualiza_banco_frente_caixa_2019_09"),
                                          atualiza_banco_frente_caixa_2019_09});
}

}  // namespace zx
