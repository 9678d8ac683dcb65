// Transport documents (CT-e with its correction letters, MDF-e with vehicles, drivers and route
// states), series D and NFS-e settings, the product catalogue tables (technical specifications,
// structure, photos, dimensions, sets, variations, colours, change log), the documents addressed
// to the company, mass mail, further person addresses, borderôs, the split tax burden and the
// software house's row.

#include "database/migrations/lote_cauda.h"
#include "database/migrations/passos_2017_07_email_cte.h"

#include "common/metadados_banco.h"
#include "common/uglobal.h"
#include "common/verificacao_firebird.h"
#include "database/server_logic/instaladores_servicos.h"
#include "common/software_house.h"
#include "database/server_logic/instaladores_transporte.h"
#include "platform/db/statement.h"

#include <QCoreApplication>
#include <QDir>

namespace zx {

using namespace migracao;

namespace {

// The outside NFS-e service the company's service invoices are uploaded to.
constexpr const char* kServidorNfse = "nfse.zentorix.com.br";

// Turns a value into a quoted SQL literal. Each apostrophe is doubled, so D'Oeste becomes
// 'D''Oeste' and does not end the literal early. The argument is copied first because replace
// changes the string in place. An empty value gives an empty literal, not NULL. The result already
// carries its outer quotes, so a caller must not add any.
QString texto_sql(const QString& v) {
    return QLatin1Char('\'') + QString(v).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

// Builds the unit for a trigger that clears item tables when their header row goes. The caller
// chooses the opening words: with CREATE OR ALTER TRIGGER an existing trigger of that name is
// replaced, while Firebird refuses a plain CREATE TRIGGER for a name already taken.
Unidade trigger(const char* comando, const char* nome, const char* tabela,
                std::initializer_list<const char*> itens,
                std::initializer_list<const char*> chaves) {
    // One list of key columns is passed for the header and all its item tables, so the items must
    // use the header's column names. CAD_CONJUNTO_PRODUTO, for instance, has EMPRESA and CADASTRO,
    // and both of its item tables have them too.
    return sql(trigger_exclui_itens(comando, nome, tabela, itens, chaves));
}

// Deleting a product deletes its rows in the item tables first.
Unidade trigger_exclusao_produto() {
    // The photo table stores the product code in CADASTRO where the others use PRODUTO, so its
    // condition differs and must not be made uniform. Firebird checks the tables a trigger body
    // names when the trigger is created, so each of them has to exist by then. CREATE OR ALTER
    // lets the same unit stand twice in the batch. A new item table of the product needs its own
    // DELETE here, or its rows outlive the product or, with a foreign key, block the deletion.
    return sql(
        QStringLiteral("CREATE OR ALTER TRIGGER CAD_PRODUTO_02 FOR CAD_PRODUTO\n"
                       "ACTIVE BEFORE DELETE POSITION 0\n"
                       "AS\n"
                       "BEGIN\n"
                       "  DELETE FROM CAD_IT_PRODUTO_COMPOSICAO\n"
                       "   WHERE EMPRESA = OLD.EMPRESA AND PRODUTO = OLD.CADASTRO;\n"
                       "  DELETE FROM CAD_IT_PRODUTO_CODIGO_BARRA\n"
                       "   WHERE EMPRESA = OLD.EMPRESA AND PRODUTO = OLD.CADASTRO;\n"
                       "  DELETE FROM CAD_IT_PRODUTO_GRADE_FORNECEDOR\n"
                       "   WHERE EMPRESA = OLD.EMPRESA AND PRODUTO = OLD.CADASTRO;\n"
                       "  DELETE FROM CAD_IT_PRODUTO_FOTO\n"
                       "   WHERE EMPRESA = OLD.EMPRESA AND CADASTRO = OLD.CADASTRO;\n"
                       "  DELETE FROM CAD_IT_PRODUTO_ESPECIF_TECNICA\n"
                       "   WHERE EMPRESA = OLD.EMPRESA AND PRODUTO = OLD.CADASTRO;\n"
                       "  DELETE FROM CAD_IT_PRODUTO_DIMENSAO\n"
                       "   WHERE EMPRESA = OLD.EMPRESA AND PRODUTO = OLD.CADASTRO;\n"
                       "  DELETE FROM CAD_IT_PRODUTO_ALTERACAO_PRECO\n"
                       "   WHERE EMPRESA = OLD.EMPRESA AND PRODUTO = OLD.CADASTRO;\n"
                       "  DELETE FROM CAD_IT_PRODUTO_VARIACAO\n"
                       "   WHERE EMPRESA = OLD.EMPRESA AND PRODUTO = OLD.CADASTRO;\n"
                       "  DELETE FROM CAD_IT_PRODUTO_ALTERACAO\n"
                       "   WHERE EMPRESA = OLD.EMPRESA AND PRODUTO = OLD.CADASTRO;\n"
                       "END"));
}

// A column of an older type goes (with its values) and comes back with the new one.
Unidade troca_tipo(const char* tabela, const char* coluna, const char* tipo_antigo,
                   const char* tipo_novo) {
    // The names are copied into QString values because the lambda below runs only when the batch
    // is executed, after this function has returned. The SQL type for the new column stays with
    // the campo unit; the lambda needs only the old type, written the way obtem_tipo_campo reports
    // it ('String'), not the way SQL declares it.
    const QString t = QString::fromLatin1(tabela), c = QString::fromLatin1(coluna),
                  antigo = QString::fromLatin1(tipo_antigo);
    // The work is split between the call, which may drop the column, and the campo unit handed
    // over with it, which adds the column when it is missing. Together they cover three states.
    // COR_PRODUTO as text is dropped and comes back as INTEGER; COR_PRODUTO already an integer
    // matches nothing and keeps its values; a missing COR_PRODUTO is simply added.
    return Unidade::chamada(
        [t, c, antigo](MotorAtualizacao& m) {
            // The type is read from the catalogue of the main database, so changes made by earlier
            // units are confirmed first; otherwise the reading could miss them.
            m.confirma_alteracoes_pendentes();
            // The exact old type is the only trigger for the drop. This makes a repeated run
            // harmless to data: once the column has its new type the comparison fails and the
            // colour codes entered since then stay.
            if (obtem_tipo_campo(m.principal(), t, c) == antigo) {
                // Column first, table second: the reverse of obtem_tipo_campo just above. Both are
                // QString, so a swap would compile and only show at run time.
                m.exclui_campo_tabela(c, t);
            }
            // The result is true with or without a drop, because the campo unit that follows is
            // needed in both cases: to put back a dropped column or to add one that never existed.
            return true;
        },
        {campo(tabela, coluna, tipo_novo, "", "", false)});
}

// An integer service rate becomes a real one in place, so each product keeps its rate; a
// missing column is added.
Unidade aliquota_servico_real() {
    // Unlike troca_tipo this unit changes the type in place. Integer to double precision loses
    // nothing, so a rate of 5 is still 5 afterwards, whereas dropping the column would wipe the
    // rate of every product. The campo unit at the end then matters only for a database without
    // the column.
    return Unidade::chamada(
        [](MotorAtualizacao& m) {
            // Confirmed before the catalogue is read, for the same reason as in troca_tipo: the
            // type found must include what earlier units changed.
            m.confirma_alteracoes_pendentes();
            // 'Integer' is the name obtem_tipo_campo gives the type, compared with its capital
            // letter. A column that is already real does not match, so a later run skips the
            // change.
            if (obtem_tipo_campo(m.principal(), QStringLiteral("CAD_PRODUTO"),
                                 QStringLiteral("ALIQUOTA_SERVICO")) == QLatin1String("Integer")) {
                // The last argument is the length, left empty since DOUBLE PRECISION takes none;
                // the call that widens a VARCHAR later in this file passes 120 there. As in
                // exclui_campo_tabela, the column comes before the table.
                m.altera_tipo_campo(QStringLiteral("ALIQUOTA_SERVICO"),
                                    QStringLiteral("CAD_PRODUTO"),
                                    QStringLiteral("DOUBLE PRECISION"), QString());
            }
            // True also when nothing was converted, so the campo unit below gets its turn on a
            // database that lacks the column.
            return true;
        },
        {campo("CAD_PRODUTO", "ALIQUOTA_SERVICO", "DOUBLE PRECISION", "", "", false)});
}

// Files for the web shop go to the Temp folder beside the program, on every company still
// without a folder of its own.
bool diretorio_arquivo_site(MotorAtualizacao& m) {
    // The program-wide folder wins when it is set. Otherwise Qt gives the folder of the
    // executable, which needs an existing QCoreApplication object.
    const QString programa =
        diretorio_programa.isEmpty() ? QCoreApplication::applicationDirPath() : diretorio_programa;
    // The path is stored as text in the database, so it is written with the separators of the
    // platform: on Windows the forward slashes that QDir produces become backslashes.
    const QString pasta = QDir::toNativeSeparators(QDir(programa).filePath(QStringLiteral("Temp")));
    // mkpath also creates missing parent folders and succeeds when the folder is already there, so
    // running the step again does no harm.
    QDir().mkpath(pasta);
    // Only NULL is replaced. A company that has chosen a folder keeps it, and after the first run
    // there is nothing left to fill unless a company is added without one. The path goes through
    // texto_sql because a folder name may contain an apostrophe. The column must exist by now; the
    // batch adds it in the unit just before this call.
    return m.executa_comando_sql(
        QStringLiteral("UPDATE CAD_EMPRESA SET DIRETORIO_ARQUIVO_SITE = %1\n"
                       " WHERE DIRETORIO_ARQUIVO_SITE IS NULL")
            .arg(texto_sql(pasta)));
}

// The software house's row, inserted or rewritten on every run.
bool software_house(MotorAtualizacao& m) {
    // Pending changes are confirmed before the row is looked up and written, so the step starts
    // from a settled schema and data.
    m.confirma_alteracoes_pendentes();
    // The row is fed from two places: fixed identification comes from this constant, while phone,
    // version and e-mail come from program-wide variables. Those variables must hold their values
    // before the batch runs, since they are read at this moment.
    const IdentificacaoSoftwareHouse& s = kSoftwareHouse;
    // The constants are UTF-8 text, so accented names have to be decoded as such; fromLatin1 would
    // turn each accented letter into two characters.
    const auto u = [](const char* v) { return QString::fromUtf8(v); };
    // One table of column and value feeds both the insert and the update, so the two statements
    // cannot drift apart. A new column of the row needs a single line here. The key CADASTRO is
    // left out on purpose, because the insert writes it as a fixed 1 and the update uses it as its
    // condition.
    const std::pair<const char*, QString> valores[] = {
        {"NOME", u(s.nome)},
        {"CNPJ", u(s.cnpj)},
        {"INSCRICAO_ESTADUAL", u(s.inscricao_estadual)},
        {"INSCRICAO_MUNICIPAL", u(s.inscricao_municipal)},
        {"ENDERECO", u(s.endereco)},
        {"BAIRRO", u(s.bairro)},
        {"NOME_CIDADE", u(s.cidade)},
        {"ESTADO", u(s.estado)},
        {"FONE", fone_suporte_tecnico},
        {"PESSOA_CONTATO", u(s.contato)},
        {"NOME_SOFTWARE", u(s.software)},
        {"ARQUIVO_EXECUTAVEL", u(s.executavel)},
        {"VERSAO_SOFTWARE", versao_sistema},
        {"NUMERO_LAUDO_PAF_ECF", u(s.laudo_paf_ecf)},
        {"EMAIL", email_suporte_tecnico},
        {"HOME_PAGE", u(s.home_page)},
    };
    // The table is used as a single-row table: the row is always number 1. This query only asks
    // whether it exists, which decides between update and insert below.
    m.adiciona_linha_comando(
        QStringLiteral("SELECT CADASTRO FROM CAD_SOFTWARE_HOUSE WHERE CADASTRO = 1"), true);
    // If the lookup fails the function stops before writing. Going on would mean guessing whether
    // the row exists, and a wrong guess ends in a duplicate key or in an update that reaches no
    // row.
    if (!m.abre_consulta_comando()) {
        return false;
    }
    // The answer is kept in a variable because the query is closed on the next line, before the
    // write that depends on it.
    const bool existe = m.consulta().next();
    // Closed before the statements below, so that no open cursor on CAD_SOFTWARE_HOUSE remains
    // while its definition or its row is changed.
    m.consulta().close();
    // Three lists are filled in one pass. The insert uses colunas and literais, which must stay in
    // the same order because SQL pairs them by position; the update uses atribuicoes, where each
    // entry already joins the name with its value.
    QStringList colunas, literais, atribuicoes;
    for (const auto& [coluna, valor] : valores) {
        colunas << QString::fromLatin1(coluna);
        literais << texto_sql(valor);
        // Gives a piece such as NOME = 'Casa', indented by two blanks. The column name goes in as
        // it is, which holds because the names come from the fixed table above; only the value is
        // quoted.
        atribuicoes << QStringLiteral("  ") + QString::fromLatin1(coluna) + QStringLiteral(" = ") +
                           texto_sql(valor);
    }
    // Needed only for the insert, which leaves HASH_MD5 out of its columns and would otherwise be
    // refused for a missing value. The update does not touch that column, so an existing row needs
    // no such change.
    if (!existe) {
        // The row hash is filled by no one (a later 2017-07 step drops the constraint for good):
        // left NOT NULL, the first installation would never get the row its banner reads.
        m.executa_comando_sql(QStringLiteral(
            "UPDATE RDB$RELATION_FIELDS SET RDB$NULL_FLAG = NULL WHERE RDB$FIELD_NAME = "
            "'HASH_MD5' AND RDB$RELATION_NAME = 'CAD_SOFTWARE_HOUSE'"));
    }
    // With the columns NOME and CNPJ and the values A and B, the update reads SET NOME = 'A', CNPJ
    // = 'B' WHERE CADASTRO = 1, and the insert reads (CADASTRO, NOME, CNPJ) VALUES (1, 'A', 'B').
    // The insert's literal 1 has to stay first in the values because CADASTRO is first in the
    // column list.
    const QString comando =
        existe
            ? QStringLiteral("UPDATE CAD_SOFTWARE_HOUSE SET\n") +
                  atribuicoes.join(QStringLiteral(",\n")) + QStringLiteral("\n WHERE CADASTRO = 1")
            : QStringLiteral("INSERT INTO CAD_SOFTWARE_HOUSE (CADASTRO, ") +
                  colunas.join(QStringLiteral(", ")) + QStringLiteral(")\nVALUES (1, ") +
                  literais.join(QStringLiteral(", ")) + QLatin1Char(')');
    // The outcome of the write is the outcome of the unit, so a refused insert or update is
    // reported to the batch.
    return m.executa_comando_sql(comando);
}

// Puts the two service order triggers in place again. The batch calls it right after it has added
// and filled EMPENHAR_ORDEM_SERVICO on the company.
bool reinstala_triggers_ordem_servico(MotorAtualizacao& m) {
    // Deactivation comes first and activation last, so the service order triggers are off while
    // their definitions are being replaced. A trigger added to this set belongs between the two
    // calls.
    desativa_triggers_ordem_servico(m);
    cria_trigger_mov_ordem_servico_01(m);
    cria_trigger_mov_ordem_servico_02(m);
    // Without this last call the triggers switched off at the start would stay off, and service
    // orders would be saved without them.
    ativa_triggers_ordem_servico(m);
    return true;
}

// A tax-burden column: added, then (only then) filled with a copy of `origem`, or 0, on every
// row or on the rows of `condicao`; `depois` follows the fill in the same run.
Unidade imposto(const char* tabela, const char* coluna, const char* origem,
                const char* condicao = "", Lote depois = {}) {
    // A null origem means there is nothing to copy and the column starts at 0. Otherwise origem is
    // the name of a column in the same table and goes into the SQL without quotes. For
    // VALOR_IMPOSTO_NACIONAL on MOV_CUPOM_FISCAL the text is UPDATE MOV_CUPOM_FISCAL SET
    // VALOR_IMPOSTO_NACIONAL = VALOR_IMPOSTO.
    QString u = QStringLiteral("UPDATE %1 SET %2 = %3")
                    .arg(QLatin1String(tabela), QLatin1String(coluna),
                         origem != nullptr ? QLatin1String(origem) : QLatin1String("0"));
    // An empty condition means every row. The text is dereferenced here, so condicao must never be
    // null, while origem may be. With a condition, the rows outside it are not filled and keep
    // NULL in the new column.
    if (*condicao != '\0') {
        u += QStringLiteral(" WHERE ") + QLatin1String(condicao);
    }
    // The fill is the first unit of the list and depois is appended behind it, so follow-up
    // statements see the column already filled.
    Lote preenche = {sql(u)};
    junta(preenche, std::move(depois));
    // The list travels with the campo unit instead of standing beside it. That ties the fill to
    // the creation of the column: on a later run the column exists, and values written by the
    // program since then are not overwritten by the old ones.
    return campo(tabela, coluna, "DOUBLE PRECISION", "", "", false, std::move(preenche));
}

// A copied tax column whose old column goes only once its values stand in the new one.
Unidade imposto_copiado(const char* tabela, const char* coluna, const char* origem) {
    // The three actions are nested: the copy hangs on the creation of the new column, and the drop
    // of the old one hangs on the copy. Placed side by side, the drop could be reached without the
    // copy and the tax values would be lost. There is no condition, unlike in the coupon columns,
    // because the old column disappears and each row must have been carried over. Afterwards
    // nothing may name the old column on this table.
    return campo(tabela, coluna, "DOUBLE PRECISION", "", "", false,
                 {sql(QStringLiteral("UPDATE %1 SET %2 = %3")
                          .arg(QLatin1String(tabela), QLatin1String(coluna), QLatin1String(origem)),
                      {exclui_coluna(tabela, origem)})});
}

// Splits one tax burden into national, import, state and municipal parts. The single old value
// moves to the national part, and the other three start at 0, since the old data holds no
// division. A coupon with VALOR_IMPOSTO 12.50 ends with 12.50 national and 0 for the rest, so the
// sum of the parts is still the old total.
Lote carga_tributaria() {
    // Coupons are filled from this year on only; earlier ones keep NULL in the new columns. The
    // coupon tables also keep their old VALOR_IMPOSTO and ALIQUOTA_IMPOSTO, so the former value of
    // those rows can still be read there.
    static const char* const kAno = "ANO >= 2015";
    // The product update rides on the import rate of the coupon items, so it runs once, when that
    // column is created, and does not reset product rates later. It takes both rates from the
    // product's fiscal classification; a product whose classification matches no row gets NULL,
    // because a subquery without a row yields NULL. The invoice tables use imposto_copiado for the
    // old columns and imposto for the parts that start at 0. Service items get no import columns,
    // only national, state and municipal ones.
    return {
        campo("CAD_CLASSIFICACAO_FISCAL", "ALIQUOTA_IMPOSTO_ESTADUAL", "DOUBLE PRECISION", "", "",
              false),
        campo("CAD_CLASSIFICACAO_FISCAL", "ALIQUOTA_IMPOSTO_MUNICIPAL", "DOUBLE PRECISION", "", "",
              false),
        imposto("MOV_CUPOM_FISCAL", "VALOR_IMPOSTO_NACIONAL", "VALOR_IMPOSTO", kAno),
        imposto("MOV_CUPOM_FISCAL", "VALOR_IMPOSTO_IMPORTACAO", nullptr, kAno),
        imposto("MOV_CUPOM_FISCAL", "VALOR_IMPOSTO_ESTADUAL", nullptr, kAno),
        imposto("MOV_CUPOM_FISCAL", "VALOR_IMPOSTO_MUNICIPAL", nullptr, kAno),
        imposto("MOV_IT_CUPOM_FISCAL", "ALIQUOTA_IMPOSTO_NACIONAL", "ALIQUOTA_IMPOSTO", kAno),
        imposto("MOV_IT_CUPOM_FISCAL", "ALIQUOTA_IMPOSTO_IMPORTACAO", nullptr, kAno,
                {sql(QStringLiteral(
                    "UPDATE CAD_PRODUTO P\n"
                    "   SET P.ALIQUOTA_IMPOSTO_NACIONAL = (SELECT C.ALIQUOTA_IMPOSTO_NACIONAL\n"
                    "         FROM CAD_CLASSIFICACAO_FISCAL C\n"
                    "        WHERE C.CADASTRO = P.CLASSIFICACAO_FISCAL),\n"
                    "       P.ALIQUOTA_IMPOSTO_IMPORTACAO = (SELECT C.ALIQUOTA_IMPOSTO_IMPORTACAO\n"
                    "         FROM CAD_CLASSIFICACAO_FISCAL C\n"
                    "        WHERE C.CADASTRO = P.CLASSIFICACAO_FISCAL)"))}),
        imposto("MOV_IT_CUPOM_FISCAL", "ALIQUOTA_IMPOSTO_ESTADUAL", nullptr, kAno),
        imposto("MOV_IT_CUPOM_FISCAL", "ALIQUOTA_IMPOSTO_MUNICIPAL", nullptr, kAno),
        imposto("MOV_IT_CUPOM_FISCAL", "VALOR_IMPOSTO_NACIONAL", "VALOR_IMPOSTO", kAno),
        imposto("MOV_IT_CUPOM_FISCAL", "VALOR_IMPOSTO_IMPORTACAO", nullptr, kAno),
        imposto("MOV_IT_CUPOM_FISCAL", "VALOR_IMPOSTO_ESTADUAL", nullptr, kAno),
        imposto("MOV_IT_CUPOM_FISCAL", "VALOR_IMPOSTO_MUNICIPAL", nullptr, kAno),
        // The invoices' single burden value splits; the old column goes once copied.
        imposto_copiado("MOV_NOTA_FISCAL_VENDA", "VALOR_IMPOSTO_NACIONAL", "VALOR_IMPOSTO"),
        imposto("MOV_NOTA_FISCAL_VENDA", "VALOR_IMPOSTO_IMPORTACAO", nullptr),
        imposto("MOV_NOTA_FISCAL_VENDA", "VALOR_IMPOSTO_ESTADUAL", nullptr),
        imposto("MOV_NOTA_FISCAL_VENDA", "VALOR_IMPOSTO_MUNICIPAL", nullptr),
        imposto_copiado("MOV_IT_NOTA_VENDA_PRODUTO", "ALIQUOTA_IMPOSTO_NACIONAL",
                        "ALIQUOTA_IMPOSTO"),
        imposto("MOV_IT_NOTA_VENDA_PRODUTO", "ALIQUOTA_IMPOSTO_IMPORTACAO", nullptr),
        imposto("MOV_IT_NOTA_VENDA_PRODUTO", "ALIQUOTA_IMPOSTO_ESTADUAL", nullptr),
        imposto("MOV_IT_NOTA_VENDA_PRODUTO", "ALIQUOTA_IMPOSTO_MUNICIPAL", nullptr),
        imposto_copiado("MOV_IT_NOTA_VENDA_PRODUTO", "VALOR_IMPOSTO_NACIONAL", "VALOR_IMPOSTO"),
        imposto("MOV_IT_NOTA_VENDA_PRODUTO", "VALOR_IMPOSTO_IMPORTACAO", nullptr),
        imposto("MOV_IT_NOTA_VENDA_PRODUTO", "VALOR_IMPOSTO_ESTADUAL", nullptr),
        imposto("MOV_IT_NOTA_VENDA_PRODUTO", "VALOR_IMPOSTO_MUNICIPAL", nullptr),
        imposto_copiado("MOV_IT_NOTA_VENDA_SERVICO", "ALIQUOTA_IMPOSTO_NACIONAL",
                        "ALIQUOTA_IMPOSTO"),
        imposto("MOV_IT_NOTA_VENDA_SERVICO", "ALIQUOTA_IMPOSTO_ESTADUAL", nullptr),
        imposto("MOV_IT_NOTA_VENDA_SERVICO", "ALIQUOTA_IMPOSTO_MUNICIPAL", nullptr),
        imposto_copiado("MOV_IT_NOTA_VENDA_SERVICO", "VALOR_IMPOSTO_NACIONAL", "VALOR_IMPOSTO"),
        imposto("MOV_IT_NOTA_VENDA_SERVICO", "VALOR_IMPOSTO_ESTADUAL", nullptr),
        imposto("MOV_IT_NOTA_VENDA_SERVICO", "VALOR_IMPOSTO_MUNICIPAL", nullptr),
    };
}

// Builds the first part of the electronic transport document: its header and item tables, the
// delete trigger, two screens and the company settings. The header comes first because the items
// refer to it by company, series and number. The payer setting begins here as a number and is
// replaced by a text at the end of segunda_metade, so the two places have to be changed together.
Lote conhecimento_transporte() {
    // The header keeps name, address and tax number of sender, recipient and delivery place beside
    // their codes, so a document does not depend on the current person record for them. In the
    // CFOP keys the company's own CADASTRO plays the part of EMPRESA, which limits the setting to
    // operation natures of that same company. Each chave_se_falta follows the campo of its column,
    // since a key cannot be made on a missing column. PLACA has its own unit, so a table created
    // earlier without it receives it too.
    return {
        cria_tabela("CREATE TABLE MOV_CONHECIMENTO_TRANSPORTE (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  SERIE INTEGER NOT NULL,\n"
                    "  NUMERO INTEGER NOT NULL,\n"
                    "  EMISSAO TIMESTAMP,\n"
                    "  HORA VARCHAR(5),\n"
                    "  REMETENTE INTEGER,\n"
                    "  NOME_REMETENTE VARCHAR(70),\n"
                    "  FANTASIA_REMETENTE VARCHAR(20),\n"
                    "  ENDERECO_REMETENTE VARCHAR(50),\n"
                    "  NUMERO_ENDERECO_REMETENTE VARCHAR(10),\n"
                    "  BAIRRO_REMETENTE VARCHAR(50),\n"
                    "  CEP_REMETENTE VARCHAR(10),\n"
                    "  CIDADE_REMETENTE INTEGER,\n"
                    "  NOME_CIDADE_REMETENTE VARCHAR(50),\n"
                    "  ESTADO_REMETENTE VARCHAR(2),\n"
                    "  CNPJ_CPF_REMETENTE VARCHAR(18),\n"
                    "  IE_RG_REMETENTE VARCHAR(18),\n"
                    "  FONE_REMETENTE VARCHAR(15),\n"
                    "  PAIS_REMETENTE INTEGER,\n"
                    "  NOME_PAIS_REMETENTE VARCHAR(50),\n"
                    "  DESTINATARIO INTEGER,\n"
                    "  NOME_DESTINATARIO VARCHAR(70),\n"
                    "  ENDERECO_DESTINATARIO VARCHAR(50),\n"
                    "  NUMERO_ENDERECO_DESTINATARIO VARCHAR(10),\n"
                    "  BAIRRO_DESTINATARIO VARCHAR(50),\n"
                    "  CEP_DESTINATARIO VARCHAR(10),\n"
                    "  CIDADE_DESTINATARIO INTEGER,\n"
                    "  NOME_CIDADE_DESTINATARIO VARCHAR(50),\n"
                    "  ESTADO_DESTINATARIO VARCHAR(2),\n"
                    "  CNPJ_CPF_DESTINATARIO VARCHAR(18),\n"
                    "  IE_RG_DESTINATARIO VARCHAR(18),\n"
                    "  FONE_DESTINATARIO VARCHAR(15),\n"
                    "  PAIS_DESTINATARIO INTEGER,\n"
                    "  NOME_PAIS_DESTINATARIO VARCHAR(50),\n"
                    "  LOCAL_ENTREGA VARCHAR(70),\n"
                    "  ENDERECO_ENTREGA VARCHAR(50),\n"
                    "  NUMERO_ENDERECO_ENTREGA VARCHAR(10),\n"
                    "  BAIRRO_ENTREGA VARCHAR(50),\n"
                    "  CEP_ENTREGA VARCHAR(10),\n"
                    "  CIDADE_ENTREGA INTEGER,\n"
                    "  NOME_CIDADE_ENTREGA VARCHAR(50),\n"
                    "  ESTADO_ENTREGA VARCHAR(2),\n"
                    "  CNPJ_CPF_ENTREGA VARCHAR(18),\n"
                    "  FORMA_PAGAMENTO VARCHAR(10),\n"
                    "  FORMA_EMISSAO_CTE VARCHAR(20),\n"
                    "  TIPO_CTE VARCHAR(50),\n"
                    "  MODALIDADE_CTE VARCHAR(15),\n"
                    "  TIPO_SERVICO_CTE VARCHAR(30),\n"
                    "  TIPO_RETIRADA_MERCADORIA VARCHAR(3),\n"
                    "  NATUREZA_OPERACAO VARCHAR(8),\n"
                    "  DESCRICAO_NATUREZA_OPERACAO VARCHAR(70),\n"
                    "  DESCRICAO_NATUREZA_NOTA_FISCAL VARCHAR(50),\n"
                    "  TRIBUTO_ICMS VARCHAR(8),\n"
                    "  DESCRICAO_TRIBUTO_ICMS VARCHAR(50),\n"
                    "  ALIQUOTA_ICMS DOUBLE PRECISION,\n"
                    "  BASE_ICMS DOUBLE PRECISION,\n"
                    "  VALOR_ICMS DOUBLE PRECISION,\n"
                    "  FRETE_PESO DOUBLE PRECISION,\n"
                    "  FRETE_VALOR DOUBLE PRECISION,\n"
                    "  VALOR_SEC_CAD DOUBLE PRECISION,\n"
                    "  VALOR_SEGURO DOUBLE PRECISION,\n"
                    "  VALOR_ITR DOUBLE PRECISION,\n"
                    "  VALOR_ADEME DOUBLE PRECISION,\n"
                    "  VALOR_OUTROS DOUBLE PRECISION,\n"
                    "  TOTAL DOUBLE PRECISION,\n"
                    "  STATUS VARCHAR(25),\n"
                    "  TIPO_NOTA_FISCAL VARCHAR(3),\n"
                    "  TOTAL_NOTA_FISCAL DOUBLE PRECISION,\n"
                    "  UNIDADE_NOTA_FISCAL VARCHAR(3),\n"
                    "  QUANTIDADE_NOTA_FISCAL DOUBLE PRECISION,\n"
                    "  PRODUTO_PREDOMINANTE VARCHAR(60),\n"
                    "  OUTRAS_CARACTERISTICAS_CARGA VARCHAR(30),\n"
                    "  PREVISAO_ENTREGA TIMESTAMP,\n"
                    "  INDICADOR_LOTACAO VARCHAR(3),\n"
                    "  NUMERO_LOTE_CTE INTEGER,\n"
                    "  IDENTIFICACAO_ARQUIVO_XML_CTE VARCHAR(60),\n"
                    "  ARQUIVO_XML_CTE BLOB SUB_TYPE 1 SEGMENT SIZE 240,\n"
                    "  PROTOCOLO_ENVIO_CTE VARCHAR(25),\n"
                    "  NUMERO_RECIBO_CTE VARCHAR(25),\n"
                    "  PROTOCOLO_CANCELAMENTO_CTE VARCHAR(25),\n"
                    "  PROTOCOLO_INUTILIZACAO_CTE VARCHAR(25),\n"
                    "  MOTIVO_CANCELAMENTO VARCHAR(100),\n"
                    "  SERIE_NOTA INTEGER,\n"
                    "  NUMERO_NOTA INTEGER,\n"
                    "  FOREIGN KEY (REMETENTE) REFERENCES CAD_PESSOA (CADASTRO),\n"
                    "  FOREIGN KEY (DESTINATARIO) REFERENCES CAD_PESSOA (CADASTRO),\n"
                    "  FOREIGN KEY (TRIBUTO_ICMS) REFERENCES CAD_TRIBUTO_ICMS (CADASTRO),\n"
                    "  FOREIGN KEY (EMPRESA, NATUREZA_OPERACAO) REFERENCES CAD_NATUREZA_OPERACAO "
                    "(EMPRESA, CADASTRO),\n"
                    "  PRIMARY KEY (EMPRESA, SERIE, NUMERO))"),
        cria_tabela("CREATE TABLE MOV_IT_CONHECIMENTO_TRANSPORTE (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  SERIE INTEGER NOT NULL,\n"
                    "  NUMERO INTEGER NOT NULL,\n"
                    "  SEQ INTEGER NOT NULL,\n"
                    "  ARQUIVO_XML_NFE VARCHAR(60),\n"
                    "  SERIE_NOTA_FISCAL INTEGER,\n"
                    "  NUMERO_NOTA_FISCAL INTEGER,\n"
                    "  FOREIGN KEY (EMPRESA, SERIE, NUMERO) REFERENCES MOV_CONHECIMENTO_TRANSPORTE "
                    "(EMPRESA, SERIE, NUMERO),\n"
                    "  PRIMARY KEY (EMPRESA, SERIE, NUMERO, SEQ))"),
        Unidade::chamada(cria_trigger_mov_conhecimento_transporte_01),
        tela("frmmov_conhecimento_transporte", "EMISSÃO CONHECIMENTO TRANSPORTE ELETRÔNICO", 3, 3),
        tela("frmmov_conhecimento_transporte_gerenciar_cte",
             "GERENCIAMENTO CONHECIMENTO TRANSPORTE ELETRÔNICO", 3, 3),
        campo("CAD_EMPRESA", "SERIE_CTE", "INTEGER", "", "", false),
        campo("CAD_EMPRESA", "EMPRESA_IMPORTACAO_CTE", "INTEGER", "", "", false),
        campo("CAD_EMPRESA", "CERTIFICADO_DIGITAL_CTE", "VARCHAR", "50", "", false),
        campo("CAD_EMPRESA", "AMBIENTE_CTE", "VARCHAR", "15", "", false),
        campo("CAD_EMPRESA", "OPCAO_IMPRESSAO_CTE", "VARCHAR", "10", "", false),
        campo("CAD_EMPRESA", "PRODUTO_PADRAO_CTE", "VARCHAR", "60", "", false),
        campo("CAD_EMPRESA", "REGISTRO_TRANSPORTE_RODOVIARIO", "VARCHAR", "60", "", false),
        // The company's CT-e columns may stand without their keys (a database whose company
        // table already had them): the keys go in wherever they are missing.
        campo("CAD_EMPRESA", "CFOP_CTE_INTERNA", "VARCHAR", "8", "", false),
        chave_se_falta("CADASTRO, CFOP_CTE_INTERNA", "CAD_EMPRESA", "EMPRESA, CADASTRO",
                       "CAD_NATUREZA_OPERACAO"),
        campo("CAD_EMPRESA", "CFOP_CTE_EXTERNA", "VARCHAR", "8", "", false),
        chave_se_falta("CADASTRO, CFOP_CTE_EXTERNA", "CAD_EMPRESA", "EMPRESA, CADASTRO",
                       "CAD_NATUREZA_OPERACAO"),
        campo("CAD_EMPRESA", "REMETENTE_PADRAO_CTE", "INTEGER", "", "", false),
        chave_se_falta("REMETENTE_PADRAO_CTE", "CAD_EMPRESA", "CADASTRO", "CAD_PESSOA"),
        // The payer column lives only until the end of this step, which replaces it by the text
        // TOMADOR_CTE: once that exists, adding it again would only be dropped again.
        se_campo("CAD_EMPRESA", "TOMADOR_CTE", false,
                 {campo("CAD_EMPRESA", "TOMADOR_SERVICO_CTE", "INTEGER", "", "", false,
                        {chave("TOMADOR_SERVICO_CTE", "CAD_EMPRESA", "CADASTRO", "CAD_PESSOA")})}),
        campo("MOV_CONHECIMENTO_TRANSPORTE", "PLACA", "VARCHAR", "8", "", false),
    };
}

// Extends the product catalogue. Where a unit carries further units in braces, those belong to its
// first run, such as the fill of a new column; units at the top level are each judged by
// themselves. Generators ending in 001 and 002 serve company 1 and company 2 separately.
Lote produtos() {
    // The set tables, their generators and their trigger are nested in the creation of
    // CAD_CONJUNTO_PRODUTO, so they appear together with the header. The copy into
    // CAD_IT_PRODUTO_VARIACAO hangs on the new table, and the drop of the colour list hangs on the
    // copy. COR_PRODUTO turns into an integer only after CAD_COR_PRODUTO has been created, the
    // table in which colours have numbered rows; the old colour texts are not converted. Fills
    // such as Mensal or '1' reach rows already stored, so no reader meets NULL in those switches
    // after the update.
    return {
        cria_tabela("CREATE TABLE CAD_IT_PRODUTO_ESPECIF_TECNICA (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  PRODUTO INTEGER NOT NULL,\n"
                    "  SEQ INTEGER NOT NULL,\n"
                    "  ESPECIFICACAO_TECNICA VARCHAR(150),\n"
                    "  DESCRICAO VARCHAR(240),\n"
                    "  PRIMARY KEY (EMPRESA, PRODUTO, SEQ))"),
        tela("frmcad_especificacao_tecnica", "CADASTRO ESPECIFICACAO TECNICA DE PRODUTO", 3, 1),
        cria_tabela("CREATE TABLE CAD_ESPECIFICACAO_TECNICA (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  CADASTRO INTEGER NOT NULL,\n"
                    "  DESCRICAO VARCHAR(50),\n"
                    "  PRIMARY KEY (EMPRESA, CADASTRO))"),
        cria_tabela("CREATE TABLE CAD_IT_ESPECIFICACAO_TECNICA (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  CADASTRO INTEGER NOT NULL,\n"
                    "  SEQ INTEGER NOT NULL,\n"
                    "  ESPECIFICACAO_TECNICA VARCHAR(150),\n"
                    "  PRIMARY KEY (EMPRESA, CADASTRO, SEQ))"),
        gerador("CAD_ESPECIFICACAO_TECNICA_001"),
        gerador("CAD_ESPECIFICACAO_TECNICA_002"),
        trigger("CREATE OR ALTER TRIGGER", "CAD_ESPECIFICACAO_TECNICA_01",
                "CAD_ESPECIFICACAO_TECNICA", {"CAD_IT_ESPECIFICACAO_TECNICA"},
                {"EMPRESA", "CADASTRO"}),
        campo("CAD_LINHA_PRODUTO", "ESPECIFICACAO_TECNICA", "INTEGER", "", "", false),
        campo("CAD_PRODUTO", "PERCENTUAL_DESCONTO_BOLETO", "DOUBLE PRECISION", "", "", false),
        campo("CAD_PRODUTO", "PALAVRAS_CHAVE", "VARCHAR", "250", "", false),
        campo("CAD_PRODUTO", "FRETE_GRATIS", "VARCHAR", "1", "", false,
              {atualiza("CAD_PRODUTO", "FRETE_GRATIS", "1")}),
        campo("CAD_PESSOA", "TIPO_CONTRATO_MANUTENCAO", "VARCHAR", "10", "", false,
              {atualiza("CAD_PESSOA", "TIPO_CONTRATO_MANUTENCAO", "Mensal")}),
        cria_tabela("CREATE TABLE CAD_ESTRUTURA_PRODUTO (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  CADASTRO VARCHAR(30) NOT NULL,\n"
                    "  DESCRICAO VARCHAR(50),\n"
                    "  INATIVO VARCHAR(1),\n"
                    "  PRIMARY KEY (EMPRESA, CADASTRO))"),
        tela("frmcad_estrutura_produto", "CADASTRO ESTRUTURA DO PRODUTO", 3, 1),
        campo("CAD_PRODUTO", "ESTRUTURA_PRODUTO", "VARCHAR", "30", "", false),
        campo("CAD_PRODUTO", "DESCRICAO_ESTRUTURA", "VARCHAR", "50", "", false),
        campo("CAD_PRODUTO", "POSICAO_PAGINA", "INTEGER", "", "", false),
        cria_tabela("CREATE TABLE CAD_IT_PRODUTO_FOTO (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  CADASTRO INTEGER NOT NULL,\n"
                    "  SEQ INTEGER NOT NULL,\n"
                    "  DESCRICAO VARCHAR(50),\n"
                    "  PRIMARY KEY (EMPRESA, CADASTRO, SEQ))"),
        cria_tabela("CREATE TABLE CAD_IT_PRODUTO_DIMENSAO (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  PRODUTO INTEGER NOT NULL,\n"
                    "  SEQ INTEGER NOT NULL,\n"
                    "  ALTURA DOUBLE PRECISION,\n"
                    "  LARGURA DOUBLE PRECISION,\n"
                    "  PROFUNDIDADE DOUBLE PRECISION,\n"
                    "  PRIMARY KEY (EMPRESA, PRODUTO, SEQ))"),
        tela("frmrel_estoque_produto_sem_movimentacao",
             "RELATORIO ESTOQUE DOS PRODUTOS ( SEM MOVIMENTACAO )", 3, 4),
        tela("frmrel_conhecimento_transporte_resumido",
             "RELATORIO CONHECIMENTO TRANSPORTE RESUMIDO", 3, 4),
        tela("frmcad_conjunto_produto", "CADASTRO CONJUNTO DE PRODUTO", 3, 1),
        cria_tabela("CREATE TABLE CAD_CONJUNTO_PRODUTO (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  CADASTRO INTEGER NOT NULL,\n"
                    "  DESCRICAO VARCHAR(50),\n"
                    "  TOTAL_PRODUTOS DOUBLE PRECISION,\n"
                    "  INATIVO VARCHAR(1),\n"
                    "  PRIMARY KEY (EMPRESA, CADASTRO))",
                    {
                        cria_tabela("CREATE TABLE CAD_IT_CONJUNTO_PRODUTO (\n"
                                    "  EMPRESA INTEGER NOT NULL,\n"
                                    "  CADASTRO INTEGER NOT NULL,\n"
                                    "  SEQ INTEGER NOT NULL,\n"
                                    "  PRODUTO INTEGER,\n"
                                    "  CODIGO_BARRA VARCHAR(25),\n"
                                    "  QUANTIDADE DOUBLE PRECISION,\n"
                                    "  PRIMARY KEY (EMPRESA, CADASTRO, SEQ))"),
                        cria_tabela("CREATE TABLE CAD_IT_CONJUNTO_PRODUTO_FOTO (\n"
                                    "  EMPRESA INTEGER NOT NULL,\n"
                                    "  CADASTRO INTEGER NOT NULL,\n"
                                    "  SEQ INTEGER NOT NULL,\n"
                                    "  DESCRICAO VARCHAR(50),\n"
                                    "  PRIMARY KEY (EMPRESA, CADASTRO, SEQ))"),
                        gerador("CAD_CONJUNTO_PRODUTO_001"),
                        gerador("CAD_CONJUNTO_PRODUTO_002"),
                        trigger("CREATE OR ALTER TRIGGER", "CAD_CONJUNTO_PRODUTO_01",
                                "CAD_CONJUNTO_PRODUTO",
                                {"CAD_IT_CONJUNTO_PRODUTO", "CAD_IT_CONJUNTO_PRODUTO_FOTO"},
                                {"EMPRESA", "CADASTRO"}),
                    }),
        campo("CAD_PRODUTO", "OBSERVACAO_SITE", "BLOB SUB_TYPE 1 SEGMENT SIZE 240", "", "", false),
        // The old colour list moves to the variations in one statement, so the old table goes
        // only once every row stands in the new one.
        cria_tabela("CREATE TABLE CAD_IT_PRODUTO_VARIACAO (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  CADASTRO INTEGER NOT NULL,\n"
                    "  PRODUTO INTEGER NOT NULL,\n"
                    "  PRIMARY KEY (EMPRESA, CADASTRO, PRODUTO))",
                    {sql("INSERT INTO CAD_IT_PRODUTO_VARIACAO (EMPRESA, CADASTRO, PRODUTO)\n"
                         "SELECT EMPRESA, CADASTRO, PRODUTO FROM CAD_IT_PRODUTO_LISTA_COR",
                         {sql("DROP TABLE CAD_IT_PRODUTO_LISTA_COR")})}),
        trigger_exclusao_produto(),
        campo("CAD_EMPRESA", "USA_INFO_COMPLEMENTAR_PRODUTOS", "VARCHAR", "1", "", false,
              {atualiza("CAD_EMPRESA", "USA_INFO_COMPLEMENTAR_PRODUTOS", "1")}),
        campo("CAD_PESSOA", "FOR_CONTATO", "VARCHAR", "30", "", false),
        campo("CAD_PESSOA", "TRA_CONTATO", "VARCHAR", "30", "", false),
        cria_tabela("CREATE TABLE CAD_COR_PRODUTO (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  CADASTRO INTEGER NOT NULL,\n"
                    "  DESCRICAO VARCHAR(50),\n"
                    "  PRIMARY KEY (EMPRESA, CADASTRO))",
                    {tela("frmcad_cor_produto", "CADASTRO COR DO PRODUTO", 3, 1),
                     gerador("CAD_COR_PRODUTO_001"), gerador("CAD_COR_PRODUTO_002")}),
        troca_tipo("CAD_PRODUTO", "COR_PRODUTO", "String", "INTEGER"),
        // The change log of products, and its trigger; the delete trigger above names the log,
        // so it is installed again once the log exists.
        Unidade::bloco(
            [](MotorAtualizacao& m) {
                // True while the log is missing, which lets the whole block run; once the table
                // exists all three statements are skipped. The log keeps at most one row for each
                // product: trigger CAD_PRODUTO_04 inserts only when none is there, so a product
                // saved three times is still listed once. If its row is removed, the next save
                // lists it again. The test inside the trigger is needed because the primary key
                // would otherwise reject the second save of a product.
                return !verifica_tabela_existe(m.principal(),
                                               QStringLiteral("CAD_IT_PRODUTO_ALTERACAO"));
            },
            {
                sql("CREATE TABLE CAD_IT_PRODUTO_ALTERACAO (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  PRODUTO INTEGER NOT NULL,\n"
                    "  PRIMARY KEY (EMPRESA, PRODUTO))"),
                sql("CREATE OR ALTER TRIGGER CAD_PRODUTO_04 FOR CAD_PRODUTO\n"
                    "ACTIVE AFTER INSERT OR UPDATE POSITION 0\n"
                    "AS\n"
                    "BEGIN\n"
                    "  IF (NOT EXISTS (SELECT 1 FROM CAD_IT_PRODUTO_ALTERACAO\n"
                    "                   WHERE EMPRESA = NEW.EMPRESA\n"
                    "                     AND PRODUTO = NEW.CADASTRO)) THEN\n"
                    "    INSERT INTO CAD_IT_PRODUTO_ALTERACAO (EMPRESA, PRODUTO)\n"
                    "    VALUES (NEW.EMPRESA, NEW.CADASTRO);\n"
                    "END"),
                trigger_exclusao_produto(),
            }),
        campo("CAD_EMPRESA", "MOSTRA_MSG_PROD_DUPLICADO_PV", "VARCHAR", "1", "", false,
              {atualiza("CAD_EMPRESA", "MOSTRA_MSG_PROD_DUPLICADO_PV", "1")}),
        campo("CAD_PESSOA", "CLI_CPF_RESPONSAVEL", "VARCHAR", "15", "", false),
        tela("frmmov_nota_fiscal_servico", "NOTA FISCAL SERVICO", 3, 3),
        tela("frmmov_nota_fiscal_venda_gerenciar_nfse", "NOTA FISCAL SERVICO - GERENCIAR NFE", 3,
             3),
        aliquota_servico_real(),
    };
}

// First half of the batch: transport document, then the settings below, then the product
// catalogue. The second half relies on it, since it adds columns to the transport document and to
// the product sets and writes to company columns created here.
Lote primeira_metade() {
    Lote l = conhecimento_transporte();
    // Most switches start at '1'; PERMITE_ALTERAR_PV_APOS_LANCTO is filled with '2' instead, so
    // check the value before copying a line. A series D note has its own text series and number as
    // key and refers to the sales invoice through SERIE_NOTA_FISCAL and NUMERO_NOTA_FISCAL; its
    // table and its screen come together. The three old NFS-e columns go before the upload and
    // query addresses come in. Those two stay empty here and are written by a call in
    // segunda_metade.
    junta(l, {
                 campo("CAD_PRODUTO", "PRODUTO_BAIXO_GIRO", "VARCHAR", "1", "", false,
                       {atualiza("CAD_PRODUTO", "PRODUTO_BAIXO_GIRO", "1")}),
                 campo("CAD_EMPRESA", "UTILIZA_REFERENCIA_PRODUTO_PV", "VARCHAR", "1", "", false,
                       {atualiza("CAD_EMPRESA", "UTILIZA_REFERENCIA_PRODUTO_PV", "1")}),
                 sql("INSERT INTO CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO, INATIVO)\n"
                     "VALUES (65, 'NOTA FISCAL ELETRONICA PARA CONSUMIDOR FINAL', '1')"),
                 cria_tabela("CREATE TABLE MOV_NOTA_FISCAL_VENDA_D (\n"
                             "  EMPRESA INTEGER NOT NULL,\n"
                             "  SERIE VARCHAR(5) NOT NULL,\n"
                             "  NUMERO INTEGER NOT NULL,\n"
                             "  NUMERO_NOTA_FISCAL INTEGER NOT NULL,\n"
                             "  SERIE_NOTA_FISCAL INTEGER NOT NULL,\n"
                             "  EMISSAO TIMESTAMP,\n"
                             "  NUMERO_BLOCO INTEGER NOT NULL,\n"
                             "  STATUS VARCHAR(10),\n"
                             "  FOREIGN KEY (EMPRESA, SERIE_NOTA_FISCAL, NUMERO_NOTA_FISCAL) "
                             "REFERENCES MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO),\n"
                             "  PRIMARY KEY (EMPRESA, SERIE, NUMERO))",
                             {tela("frmmov_nota_fiscal_venda_serie_d",
                                   "EMISSAO NOTA FISCAL VENDA (SERIE D)", 3, 3)}),
                 campo("CAD_EMPRESA", "LISTA_CODIGO_PRODUTO_COMPRA", "VARCHAR", "1", "", false,
                       {atualiza("CAD_EMPRESA", "LISTA_CODIGO_PRODUTO_COMPRA", "1")}),
                 campo("CAD_EMPRESA", "ENVIA_XML_NFE_CONTABILIDADE", "VARCHAR", "1", "", false,
                       {atualiza("CAD_EMPRESA", "ENVIA_XML_NFE_CONTABILIDADE", "1")}),
                 campo("CAD_EMPRESA", "UTILIZA_COMPLEMENTO_ITEM_NFE", "VARCHAR", "1", "", false,
                       {atualiza("CAD_EMPRESA", "UTILIZA_COMPLEMENTO_ITEM_NFE", "1")}),
                 // Not tied to the company switch: a database that already has the switch would
                 // otherwise never get the item column.
                 campo("MOV_IT_NOTA_VENDA_PRODUTO", "COMPLEMENTO", "VARCHAR", "120", "", false),
                 tela("frmrel_alteracao_preco_venda_produto",
                      "RELATORIO ALTERACAO PRECO VENDA PRODUTO", 3, 4),
                 campo("CAD_EMPRESA", "PERMITE_ALTERAR_PV_APOS_LANCTO", "VARCHAR", "1", "", false,
                       {atualiza("CAD_EMPRESA", "PERMITE_ALTERAR_PV_APOS_LANCTO", "2")}),
                 exclui_coluna("CAD_EMPRESA", "UTILIZA_NFSE"),
                 exclui_coluna("CAD_EMPRESA", "NFSE_ENDERECO_WEB_SERVICE_URL"),
                 exclui_coluna("CAD_EMPRESA", "NFSE_ENDERECO_WEB_SERVICE_WSDL"),
                 campo("CAD_EMPRESA", "CODIGO_CIDADE_NFSE", "INTEGER", "", "", false),
                 campo("CAD_PRODUTO", "CODIGO_SERVICO", "INTEGER", "", "", false),
                 campo("CAD_PRODUTO", "TRIBUTA_MUNICIPIO_PRESTADOR", "VARCHAR", "1", "", false,
                       {atualiza("CAD_PRODUTO", "TRIBUTA_MUNICIPIO_PRESTADOR", "1")}),
                 campo("CAD_PRODUTO", "SITUACAO_TRIBUTARIA_SERVICO", "INTEGER", "", "", false),
                 campo("CAD_EMPRESA", "ENDERECO_UPLOAD_NFSE", "VARCHAR", "150", "", false),
                 campo("CAD_EMPRESA", "ENDERECO_CONSULTA_NFSE", "VARCHAR", "150", "", false),
                 campo("CAD_EMPRESA", "LOGIN_NFSE", "VARCHAR", "50", "", false),
                 campo("CAD_EMPRESA", "PASSWORD_NFSE", "VARCHAR", "50", "", false),
                 campo("CAD_EMPRESA", "LISTAR_EQUIPAMENTO_CONSULTA_PV", "VARCHAR", "1", "", false,
                       {atualiza("CAD_EMPRESA", "LISTAR_EQUIPAMENTO_CONSULTA_PV", "1")}),
                 campo("CAD_EMPRESA", "FILTRO_CONS_PEDIDO_VENDA", "VARCHAR", "10", "", false,
                       {atualiza("CAD_EMPRESA", "FILTRO_CONS_PEDIDO_VENDA", "Pendentes")}),
             });
    // The product list is appended after the company and service columns. It ends with the service
    // rate, whose conversion looks only at CAD_PRODUTO and so does not depend on the entries
    // before it.
    junta(l, produtos());
    return l;
}

// Builds the electronic manifest in order of dependency: vehicles and drivers of a carrier, states
// of a route, the manifest itself and then its item tables. Changing this order would break the
// foreign keys at creation.
Lote manifesto() {
    // The vehicle keys pair TRANSPORTADORA with the vehicle code, so the towing vehicle and both
    // trailers must belong to the manifest's carrier. The towing vehicle is required, while a
    // trailer may be NULL and is then not checked. A driver is keyed by CADASTRO and
    // TRANSPORTADORA together, and the manifest's driver rows hold only the code, with no foreign
    // key to the driver table. The trigger at the end names all three item tables and therefore
    // comes after them; without it their foreign keys would block the deletion of a manifest.
    return {
        cria_tabela("CREATE TABLE CAD_VEICULO_TRANSPORTADORA (\n"
                    "  TRANSPORTADORA INTEGER NOT NULL,\n"
                    "  CODIGO_INTERNO INTEGER NOT NULL,\n"
                    "  TIPO VARCHAR(10),\n"
                    "  PLACA VARCHAR(8),\n"
                    "  TARA INTEGER,\n"
                    "  CAPACIDADE_KG DOUBLE PRECISION,\n"
                    "  CAPACIDADE_M3 DOUBLE PRECISION,\n"
                    "  FOREIGN KEY (TRANSPORTADORA) REFERENCES CAD_PESSOA (CADASTRO),\n"
                    "  PRIMARY KEY (TRANSPORTADORA, CODIGO_INTERNO))"),
        // A key column must be NOT NULL on Firebird 3.
        cria_tabela("CREATE TABLE CAD_CONDUTOR_VEICULO (\n"
                    "  CADASTRO INTEGER NOT NULL,\n"
                    "  TRANSPORTADORA INTEGER NOT NULL,\n"
                    "  NOME VARCHAR(80) NOT NULL,\n"
                    "  CPF VARCHAR(18) NOT NULL,\n"
                    "  FOREIGN KEY (TRANSPORTADORA) REFERENCES CAD_PESSOA (CADASTRO),\n"
                    "  PRIMARY KEY (CADASTRO, TRANSPORTADORA))",
                    {gerador("CAD_CONDUTOR_VEICULO"),
                     tela("frmcad_condutor_veiculo", "CADASTRO CONDUTOR VEICULO", 1, 1)}),
        cria_tabela("CREATE TABLE CAD_IT_ROTA_ESTADO (\n"
                    "  CADASTRO INTEGER NOT NULL,\n"
                    "  SEQ INTEGER NOT NULL,\n"
                    "  ESTADO VARCHAR(2),\n"
                    "  FOREIGN KEY (CADASTRO) REFERENCES CAD_ROTA (CADASTRO),\n"
                    "  PRIMARY KEY (CADASTRO, SEQ))"),
        Unidade::chamada(cria_trigger_cad_rota_01),
        cria_tabela("CREATE TABLE MOV_MANIFESTO_DOC_ELETRONICO (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  SERIE INTEGER NOT NULL,\n"
                    "  NUMERO INTEGER NOT NULL,\n"
                    "  EMISSAO TIMESTAMP,\n"
                    "  HORA VARCHAR(5),\n"
                    "  STATUS VARCHAR(20),\n"
                    "  ROTA INTEGER,\n"
                    "  UNIDADE_MEDIDA_CARGA VARCHAR(2),\n"
                    "  TIPO_DOCUMENTO VARCHAR(3),\n"
                    "  MODALIDADE_TRANSPORTE VARCHAR(20),\n"
                    "  FORMA_EMISSAO VARCHAR(20),\n"
                    "  TRANSPORTADORA INTEGER NOT NULL,\n"
                    "  VEICULO_TRACAO INTEGER NOT NULL,\n"
                    "  VEICULO_REBOQUE_01 INTEGER,\n"
                    "  VEICULO_REBOQUE_02 INTEGER,\n"
                    "  NUMERO_LOTE INTEGER,\n"
                    "  IDENTIFICACAO_ARQUIVO_XML VARCHAR(60),\n"
                    "  ARQUIVO_XML BLOB SUB_TYPE 1 SEGMENT SIZE 240,\n"
                    "  NUMERO_RECIBO VARCHAR(25),\n"
                    "  PROTOCOLO_ENVIO VARCHAR(25),\n"
                    "  PROTOCOLO_CANCELAMENTO VARCHAR(25),\n"
                    "  PROTOCOLO_ENCERRAMENTO VARCHAR(25),\n"
                    "  MOTIVO_CANCELAMENTO VARCHAR(100),\n"
                    "  OBSERVACAO BLOB SUB_TYPE 1 SEGMENT SIZE 240,\n"
                    "  VALOR_TOTAL_MERCADORIA DOUBLE PRECISION,\n"
                    "  PESO_TOTAL_MERCADORIA DOUBLE PRECISION,\n"
                    "  FOREIGN KEY (TRANSPORTADORA) REFERENCES CAD_PESSOA (CADASTRO),\n"
                    "  FOREIGN KEY (TRANSPORTADORA, VEICULO_TRACAO) REFERENCES "
                    "CAD_VEICULO_TRANSPORTADORA (TRANSPORTADORA, CODIGO_INTERNO),\n"
                    "  FOREIGN KEY (TRANSPORTADORA, VEICULO_REBOQUE_01) REFERENCES "
                    "CAD_VEICULO_TRANSPORTADORA (TRANSPORTADORA, CODIGO_INTERNO),\n"
                    "  FOREIGN KEY (TRANSPORTADORA, VEICULO_REBOQUE_02) REFERENCES "
                    "CAD_VEICULO_TRANSPORTADORA (TRANSPORTADORA, CODIGO_INTERNO),\n"
                    "  PRIMARY KEY (EMPRESA, SERIE, NUMERO))"),
        cria_tabela("CREATE TABLE MOV_IT_MANIFESTO_DOCUMENTO (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  SERIE INTEGER NOT NULL,\n"
                    "  NUMERO INTEGER NOT NULL,\n"
                    "  SEQ INTEGER NOT NULL,\n"
                    "  IDENTIFICACAO_ARQUIVO_XML VARCHAR(60),\n"
                    "  SERIE_NFE INTEGER,\n"
                    "  NUMERO_NFE INTEGER,\n"
                    "  SERIE_CTE INTEGER,\n"
                    "  NUMERO_CTE INTEGER,\n"
                    "  CIDADE_DESCARREGAMENTO INTEGER,\n"
                    "  NOME_CIDADE_DESCARREGAMENTO VARCHAR(60),\n"
                    "  FOREIGN KEY (EMPRESA, SERIE, NUMERO) REFERENCES "
                    "MOV_MANIFESTO_DOC_ELETRONICO (EMPRESA, SERIE, NUMERO),\n"
                    "  PRIMARY KEY (EMPRESA, SERIE, NUMERO, SEQ))"),
        cria_tabela("CREATE TABLE MOV_IT_MANIFESTO_CONDUTOR (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  SERIE INTEGER NOT NULL,\n"
                    "  NUMERO INTEGER NOT NULL,\n"
                    "  SEQ INTEGER NOT NULL,\n"
                    "  CONDUTOR INTEGER NOT NULL,\n"
                    "  FOREIGN KEY (EMPRESA, SERIE, NUMERO) REFERENCES "
                    "MOV_MANIFESTO_DOC_ELETRONICO (EMPRESA, SERIE, NUMERO),\n"
                    "  PRIMARY KEY (EMPRESA, SERIE, NUMERO, SEQ))"),
        cria_tabela("CREATE TABLE MOV_IT_MANIFESTO_CI_CARREGA (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  SERIE INTEGER NOT NULL,\n"
                    "  NUMERO INTEGER NOT NULL,\n"
                    "  SEQ INTEGER NOT NULL,\n"
                    "  CIDADE INTEGER NOT NULL,\n"
                    "  FOREIGN KEY (CIDADE) REFERENCES CAD_CIDADE (CADASTRO),\n"
                    "  FOREIGN KEY (EMPRESA, SERIE, NUMERO) REFERENCES "
                    "MOV_MANIFESTO_DOC_ELETRONICO (EMPRESA, SERIE, NUMERO),\n"
                    "  PRIMARY KEY (EMPRESA, SERIE, NUMERO, SEQ))"),
        trigger("CREATE TRIGGER", "MOV_MANIFESTO_DOC_ELETRONICO_01", "MOV_MANIFESTO_DOC_ELETRONICO",
                {"MOV_IT_MANIFESTO_DOCUMENTO", "MOV_IT_MANIFESTO_CONDUTOR",
                 "MOV_IT_MANIFESTO_CI_CARREGA"},
                {"EMPRESA", "SERIE", "NUMERO"}),
        tela("frmmov_manifesto_documento_fiscal", "EMISSÃO MANIFESTO ELETRONICO DOCUMENTO FISCAL",
             3, 3),
        tela("frmmov_manifesto_documento_fiscal_gerenciar",
             "GERENCIAMENTO MANIFESTO ELETRONICO DOCUMENTO FISCAL", 3, 3),
    };
}

// Second half of the batch. It works on tables and columns made in the first half, so it cannot
// run ahead of it, and it is itself divided into lists where one part needs what an earlier part
// has created.
Lote segunda_metade() {
    // A correction letter is keyed by document plus SEQ, so one transport document can have
    // several, and each correction inside a letter adds ITEM to that key. The trigger follows both
    // tables because it deletes the items by the four columns they share with the letter. The web
    // address call needs the two company columns from primeira_metade, and the folder call needs
    // DIRETORIO_ARQUIVO_SITE from the unit right before it. The two updates on CAD_TELA_SISTEMA
    // reach a single screen, chosen by its name.
    Lote l = {
        cria_tabela("CREATE TABLE CAD_CAMPOS_CARTA_CORRECAO_CTE (\n"
                    "  CADASTRO INTEGER NOT NULL,\n"
                    "  DESCRICAO VARCHAR(50),\n"
                    "  GRUPO_CAMPO VARCHAR(50),\n"
                    "  NOME_CAMPO VARCHAR(50),\n"
                    "  TIPO_CAMPO VARCHAR(25),\n"
                    "  PRIMARY KEY (CADASTRO))"),
        gerador("CAD_CAMPOS_CARTA_CORRECAO_CTE"),
        cria_tabela("CREATE TABLE MOV_CARTA_CORRECAO_CTE (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  SERIE INTEGER NOT NULL,\n"
                    "  NUMERO INTEGER NOT NULL,\n"
                    "  SEQ INTEGER NOT NULL,\n"
                    "  EMISSAO TIMESTAMP,\n"
                    "  LOTE_CCE INTEGER,\n"
                    "  PROTOCOLO_ENVIO_CCE VARCHAR(25),\n"
                    "  IDENTIFICACAO_XML VARCHAR(60),\n"
                    "  ARQUIVO_XML BLOB SUB_TYPE 1 SEGMENT SIZE 240,\n"
                    "  STATUS VARCHAR(25),\n"
                    "  PRIMARY KEY (EMPRESA, SERIE, NUMERO, SEQ))"),
        cria_tabela("CREATE TABLE MOV_IT_CARTA_CORRECAO_CTE (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  SERIE INTEGER NOT NULL,\n"
                    "  NUMERO INTEGER NOT NULL,\n"
                    "  SEQ INTEGER NOT NULL,\n"
                    "  ITEM INTEGER NOT NULL,\n"
                    "  CAMPO_CORRECAO INTEGER,\n"
                    "  VALOR_CORRECAO VARCHAR(150),\n"
                    "  PRIMARY KEY (EMPRESA, SERIE, NUMERO, SEQ, ITEM))"),
        tela("frmmov_carta_correcao_cte",
             "EMISSAO DA CARTA DE CORRECAO ELETRONICA DO CONHECIMENTO DE TRANSPORTE", 3, 3),
        campo("MOV_EMAIL", "REGISTRO_EXCLUIDO", "VARCHAR", "1", "", false),
        trigger("CREATE OR ALTER TRIGGER", "MOV_CARTA_CORRECAO_CTE_01", "MOV_CARTA_CORRECAO_CTE",
                {"MOV_IT_CARTA_CORRECAO_CTE"}, {"EMPRESA", "SERIE", "NUMERO", "SEQ"}),
        tela("frmrel_produto_por_fornecedor", "RELATORIO DE PRODUTOS POR FORNECEDOR", 2, 4),
        campo("CAD_USUARIO_SISTEMA", "FILTRO_CONS_PRODUTO", "VARCHAR", "30", "", false,
              {atualiza("CAD_USUARIO_SISTEMA", "FILTRO_CONS_PRODUTO", "Cadastro")}),
        campo("CAD_PRIVILEGIO_ACESSO", "CAMPO_INICIAL", "VARCHAR", "30", "", false,
              {atualiza("CAD_PRIVILEGIO_ACESSO", "CAMPO_INICIAL", "Padrao")}),
        exclui_coluna("MOV_NOTA_FISCAL_VENDA", "PROTOCOLO_ENVIO_NFSE"),
        exclui_coluna("MOV_NOTA_FISCAL_VENDA", "NUMERO_LOTE_NFSE"),
        Unidade::chamada([](MotorAtualizacao& m) {
            // HTTPS: the login and password travel in the posted form, and the program's
            // client refuses plain HTTP, so an http:// address would end every upload.
            const QString base = QStringLiteral("https://") + QLatin1String(kServidorNfse) +
                                 QStringLiteral("/datacenter/include/nfw/importa_nfw/");
            // Written without looking at the present content, so an address typed by hand is
            // replaced when this unit runs. A company needing a different upload address has to be
            // considered here.
            m.atualiza_campo_tabela(
                QStringLiteral("ENDERECO_UPLOAD_NFSE"), QStringLiteral("CAD_EMPRESA"),
                base + QStringLiteral("nfw_import_upload.php?eletron=1"), QString());
            // Built from the same base as the upload address, so a sent note is looked up on the
            // server that received it. Only the last part of the path differs.
            m.atualiza_campo_tabela(QStringLiteral("ENDERECO_CONSULTA_NFSE"),
                                    QStringLiteral("CAD_EMPRESA"),
                                    base + QStringLiteral("nfw_import_view_nf.php"), QString());
            return true;
        }),
        atualiza("CAD_TELA_SISTEMA", "INATIVO", "2",
                 "NOME = 'frmmov_nota_fiscal_venda_gerenciar_rps'"),
        atualiza("CAD_TELA_SISTEMA", "BLOQUEADO", "2",
                 "NOME = 'frmmov_nota_fiscal_venda_gerenciar_rps'"),
        campo("CAD_EMPRESA", "MENSAGEM_ULTIMA_COMPRA_CLIENTE", "VARCHAR", "1", "", false,
              {atualiza("CAD_EMPRESA", "MENSAGEM_ULTIMA_COMPRA_CLIENTE", "1")}),
        campo("CAD_EMPRESA", "DIAS_ULTIMA_COMPRA_CLIENTE", "INTEGER", "", "", false),
        campo("MOV_PEDIDO_VENDA", "HORA_EMISSAO", "VARCHAR", "5", "", false),
        campo("CAD_EMPRESA", "VALOR_LIMITE_EMISSAO_MDE", "DOUBLE PRECISION", "", "", false,
              {atualiza("CAD_EMPRESA", "VALOR_LIMITE_EMISSAO_MDE", "100000")}),
        cria_tabela("CREATE TABLE MOV_REGISTRO_NF_DESTINADA (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  NUMERO INTEGER NOT NULL,\n"
                    "  NSU VARCHAR(15),\n"
                    "  CNPJ_CPF VARCHAR(18),\n"
                    "  CHAVE_ACESSO VARCHAR(44),\n"
                    "  NOME_DESTINATARIO VARCHAR(80),\n"
                    "  EMISSAO TIMESTAMP,\n"
                    "  DATA_MANIFESTACAO TIMESTAMP,\n"
                    "  TOTAL DOUBLE PRECISION,\n"
                    "  STATUS VARCHAR(20),\n"
                    "  SITUACAO VARCHAR(20),\n"
                    "  PROTOCOLO_ENVIO VARCHAR(25),\n"
                    "  NUMERO_LOTE INTEGER,\n"
                    "  PRIMARY KEY (EMPRESA, NUMERO))"),
        campo("CAD_EMPRESA", "DIRETORIO_ARQUIVO_SITE", "VARCHAR", "250", "", false),
        Unidade::chamada(diretorio_arquivo_site),
        tela_bloqueada("frmmov_exportacao_site", "EXPORTACAO PRODUTOS PARA O SITE", 3, 3),
        campo("MOV_PEDIDO_VENDA", "NUMERO_ORDEM_COMPRA", "VARCHAR", "15", "", false),
        campo("CAD_EMPRESA", "PERMITE_DIGITAR_LOTE_BOLETO", "VARCHAR", "1", "", false,
              {atualiza("CAD_EMPRESA", "PERMITE_DIGITAR_LOTE_BOLETO", "1")}),
        campo("CAD_PESSOA", "TRA_RNTRC", "VARCHAR", "12", "", false),
        campo("CAD_EMPRESA", "SERIE_MDFE", "INTEGER", "", "", false),
    };
    // The manifest has to be in place before the next list, which adds ESTADO_PLACA to the
    // carrier's vehicles and the unloading state and CIOT number to the manifest.
    junta(l, manifesto());
    // The manifest certificate starts as a copy of the NF-e certificate. The copy, the environment
    // column and its fill are nested under the certificate column, so a certificate chosen later
    // is not overwritten. In the mass mail the trigger comes after both tables because it clears
    // the recipients of a deleted mailing, each known by company, number and SEQ. The further
    // addresses of a person are keyed by customer and SEQ without a company, in line with
    // CAD_PESSOA, which is shared. SITE_ENDERECO and SITE_ITEM_PEDIDO are plain integers without
    // foreign keys.
    junta(
        l,
        {
            campo("CAD_PRODUTO", "PRECO_UNIDADE_CALCULO", "DOUBLE PRECISION", "", "", false),
            campo("CAD_PRODUTO", "QUANTIDADE_UNIDADE_CALCULO", "DOUBLE PRECISION", "", "", false),
            campo("CAD_PRODUTO", "UNIDADE_CALCULO", "VARCHAR", "3", "", false),
            campo("CAD_PESSOA", "FOR_PREVISAO_ENTREGA", "INTEGER", "", "", false),
            campo("CAD_EMPRESA", "FILTRO_CONS_PEDIDO_COMPRA", "VARCHAR", "10", "", false,
                  {atualiza("CAD_EMPRESA", "FILTRO_CONS_PEDIDO_COMPRA", "Pendentes")}),
            campo("CAD_CONJUNTO_PRODUTO", "ESTRUTURA_CONJUNTO", "VARCHAR", "30", "", false),
            campo("CAD_CONJUNTO_PRODUTO", "DESCRICAO_ESTRUTURA_CONJUNTO", "VARCHAR", "50", "",
                  false),
            Unidade::chamada([](MotorAtualizacao& m) {
                // The first half creates DESCRICAO with 50 characters, and this widens it to 120.
                // Keeping the change apart from the CREATE TABLE also reaches databases where the
                // table already exists. A longer VARCHAR keeps the stored texts. The result is
                // returned here, so a refused change is reported to the batch.
                return m.altera_tipo_campo(QStringLiteral("DESCRICAO"),
                                           QStringLiteral("CAD_CONJUNTO_PRODUTO"),
                                           QStringLiteral("VARCHAR"), QStringLiteral("120"));
            }),
            campo("CAD_EMPRESA", "PERMITE_ALTERAR_EMISSAO_PV", "VARCHAR", "1", "", false,
                  {atualiza("CAD_EMPRESA", "PERMITE_ALTERAR_EMISSAO_PV", "2")}),
            campo("CAD_VEICULO_TRANSPORTADORA", "ESTADO_PLACA", "VARCHAR", "3", "", false),
            campo("MOV_MANIFESTO_DOC_ELETRONICO", "UF_FINAL_DESCARREGAMENTO", "VARCHAR", "3", "",
                  false),
            campo("MOV_CONHECIMENTO_TRANSPORTE", "NUMERO_APOLICE", "VARCHAR", "20", "", false),
            campo("MOV_CONHECIMENTO_TRANSPORTE", "SEGURADORA", "INTEGER", "", "", false),
            campo("MOV_CONHECIMENTO_TRANSPORTE", "NOME_SEGURADORA", "VARCHAR", "150", "", false),
            campo("MOV_CONHECIMENTO_TRANSPORTE", "RESPONSAVEL_SEGURADORA", "VARCHAR", "15", "",
                  false),
            campo("CAD_EMPRESA", "CERTIFICADO_DIGITAL_MDFE", "VARCHAR", "70", "", false,
                  {sql("UPDATE CAD_EMPRESA SET CERTIFICADO_DIGITAL_MDFE = CERTIFICADO_DIGITAL_NFE"),
                   campo("CAD_EMPRESA", "AMBIENTE_MDFE", "VARCHAR", "15", "", false),
                   atualiza("CAD_EMPRESA", "AMBIENTE_MDFE", "Produção")}),
            tela("frmmov_mala_direta", "EMISSÃO MALA DIRETA", 1, 1),
            cria_tabela("CREATE TABLE MOV_MALA_DIRETA (\n"
                        "  EMPRESA INTEGER NOT NULL,\n"
                        "  NUMERO INTEGER NOT NULL,\n"
                        "  DESCRICAO VARCHAR(100),\n"
                        "  EMISSAO TIMESTAMP,\n"
                        "  STATUS VARCHAR(10),\n"
                        "  ASSUNTO VARCHAR(50),\n"
                        "  ARQUIVO_ANEXO VARCHAR(100),\n"
                        "  TEXTO_CORPO_EMAIL BLOB SUB_TYPE 1 SEGMENT SIZE 240,\n"
                        "  PRIMARY KEY (EMPRESA, NUMERO))"),
            cria_tabela("CREATE TABLE MOV_IT_MALA_DIRETA (\n"
                        "  EMPRESA INTEGER NOT NULL,\n"
                        "  NUMERO INTEGER NOT NULL,\n"
                        "  SEQ INTEGER NOT NULL,\n"
                        "  CLIENTE INTEGER,\n"
                        "  EMAIL_ENVIADO VARCHAR(3),\n"
                        "  PRIMARY KEY (EMPRESA, NUMERO, SEQ))"),
            gerador("MOV_MALA_DIRETA_001"),
            trigger("CREATE OR ALTER TRIGGER", "MOV_MALA_DIRETA_01", "MOV_MALA_DIRETA",
                    {"MOV_IT_MALA_DIRETA"}, {"EMPRESA", "NUMERO"}),
            campo("CAD_EMPRESA", "EMAIL_SERVIDOR_SAIDA", "VARCHAR", "40", "", false),
            campo("CAD_EMPRESA", "EMAIL_PORTA_SAIDA", "INTEGER", "", "", false),
            campo("CAD_EMPRESA", "EMAIL_NOME_USUARIO", "VARCHAR", "50", "", false),
            campo("CAD_EMPRESA", "EMAIL_SENHA", "VARCHAR", "30", "", false),
            campo("CAD_EMPRESA", "EMAIL_REQUER_AUTENTICACAO", "VARCHAR", "1", "", false),
            campo("CAD_EMPRESA", "USA_HORA_EMISSAO_GRAVACAO_PV", "VARCHAR", "1", "", false,
                  {atualiza("CAD_EMPRESA", "USA_HORA_EMISSAO_GRAVACAO_PV", "1")}),
            campo("MOV_MANIFESTO_DOC_ELETRONICO", "NUMERO_CIOT", "VARCHAR", "30", "", false),
            exclui_coluna("CAD_PESSOA", "TRA_CIOT"),
            campo("MOV_IT_CONTAS_RECEBER", "USUARIO_SISTEMA", "INTEGER", "", "", false),
            tela_bloqueada("frmmov_importacao_site", "IMPORTACAO PRODUTOS DO SITE", 3, 3),
            campo("CAD_PRODUTO", "COMPRE_JUNTO", "INTEGER", "", "", false),
            cria_tabela("CREATE TABLE CAD_IT_PESSOA_ENDERECO (\n"
                        "  CLIENTE INTEGER NOT NULL,\n"
                        "  SEQ INTEGER NOT NULL,\n"
                        "  CADASTRO_SITE INTEGER,\n"
                        "  DESCRICAO VARCHAR(50),\n"
                        "  CONTATO VARCHAR(80),\n"
                        "  CEP VARCHAR(10),\n"
                        "  TIPO VARCHAR(20),\n"
                        "  ENDERECO VARCHAR(50),\n"
                        "  NUMERO VARCHAR(10),\n"
                        "  COMPLEMENTO VARCHAR(30),\n"
                        "  BAIRRO VARCHAR(50),\n"
                        "  CIDADE INTEGER,\n"
                        "  NOME_CIDADE VARCHAR(50),\n"
                        "  ESTADO VARCHAR(2),\n"
                        "  PRIMARY KEY (CLIENTE, SEQ))"),
            campo("CAD_PESSOA", "USUARIO_SITE", "INTEGER", "", "", false),
            campo("MOV_PEDIDO_VENDA", "SITE_ENDERECO", "INTEGER", "", "", false),
            campo("MOV_IT_PEDIDO_VENDA", "SITE_ITEM_PEDIDO", "INTEGER", "", "", false),
            campo("MOV_CUPOM_FISCAL", "REDE_CARTAO", "VARCHAR", "10", "", false),
            campo("CAD_PESSOA", "FOR_OPERADORA_CARTAO", "VARCHAR", "1", "", false,
                  {atualiza("CAD_PESSOA", "FOR_OPERADORA_CARTAO", "1")}),
            campo("CAD_PESSOA", "FOR_OPERADORA_CARTAO_NOME", "VARCHAR", "10", "", false),
            campo("CAD_ESTRUTURA_PRODUTO", "SEO_TITULO", "VARCHAR", "250", "", false),
            campo("CAD_ESTRUTURA_PRODUTO", "SEO_DESCRICAO", "VARCHAR", "250", "", false),
            campo("CAD_ESTRUTURA_PRODUTO", "SEO_PALAVRAS_CHAVE", "VARCHAR", "250", "", false),
            campo("CAD_ESTRUTURA_PRODUTO", "SEO_TEXTO_TITULO", "BLOB SUB_TYPE 1 SEGMENT SIZE 2000",
                  "", "", false),
            campo("CAD_ESTRUTURA_PRODUTO", "SEO_TEXTO_RODAPE", "BLOB SUB_TYPE 1 SEGMENT SIZE 2000",
                  "", "", false),
            tela_bloqueada("frmmov_alteracao_preco_produto_site",
                           "ALTERACAO PRECO VENDA PRODUTO ( SITE )", 3, 3),
            tela("frmrel_balancete_financeiro_diario_resumido",
                 "RELATORIO BALANCETE FINANCEIRO DIARIO RESUMIDO", 4, 4),
            tela("frmmov_nota_fiscal_venda_carta_correcao",
                 "NOTA FISCAL VENDA CARTA DE CORRECAO ELETRONICA", 3, 3),
        });
    // The tax split comes in as a list of its own. It drops VALOR_IMPOSTO and ALIQUOTA_IMPOSTO
    // from the invoice tables, and no entry after this point names those columns; one that needs
    // the old values would have to go before it.
    junta(l, carga_tributaria());
    // A borderô item identifies its title by cash code, document, number, series, instalment and
    // customer, because the title has no single number of its own. The service order triggers are
    // put in again after EMPENHAR_ORDEM_SERVICO is filled. Existing transport documents get
    // Destinatário as payer type, and the payer's data sits in the document itself, as for the
    // other parties. The last entry acts only while TOMADOR_SERVICO_CTE is present: it drops it
    // and sets TOMADOR_CTE to Destinatário for each company, without converting the old numbers.
    // On later runs the first half finds TOMADOR_CTE and does not bring the old column back.
    junta(
        l,
        {
            tela("frmmov_bordero", "EMISSAO BORDERO", 4, 3),
            cria_tabela("CREATE TABLE MOV_BORDERO (\n"
                        "  EMPRESA INTEGER NOT NULL,\n"
                        "  CADASTRO INTEGER NOT NULL,\n"
                        "  SITUACAO_TITULO INTEGER,\n"
                        "  EMISSAO TIMESTAMP,\n"
                        "  TOTAL DOUBLE PRECISION,\n"
                        "  CONTA INTEGER,\n"
                        "  NOME_BANCO VARCHAR(50),\n"
                        "  TIPO_BORDERO VARCHAR(25),\n"
                        "  PRIMARY KEY (EMPRESA, CADASTRO))"),
            cria_tabela("CREATE TABLE MOV_IT_BORDERO (\n"
                        "  EMPRESA INTEGER NOT NULL,\n"
                        "  CADASTRO INTEGER NOT NULL,\n"
                        "  SEQ INTEGER NOT NULL,\n"
                        "  CAIXA VARCHAR(3),\n"
                        "  DOCUMENTO VARCHAR(2),\n"
                        "  NUMERO INTEGER,\n"
                        "  SERIE INTEGER,\n"
                        "  PARCELA INTEGER,\n"
                        "  CLIENTE INTEGER,\n"
                        "  PRIMARY KEY (EMPRESA, CADASTRO, SEQ))"),
            gerador("MOV_BORDERO_001"),
            gerador("MOV_BORDERO_002"),
            campo("CAD_INSTRUCAO_COBRANCA", "DESCONTAR_TITULO_BANCO", "VARCHAR", "1", "", false,
                  {atualiza("CAD_INSTRUCAO_COBRANCA", "DESCONTAR_TITULO_BANCO", "1")}),
            campo("MOV_CONTAS_RECEBER", "BORDERO_NUMERO", "INTEGER", "", "", false),
            campo("MOV_CONTAS_RECEBER", "BORDERO_BANCO", "INTEGER", "", "", false),
            campo("MOV_CONTAS_RECEBER", "BORDERO_CONTA", "INTEGER", "", "", false),
            // A user without the consulting right gets no registration right either: the column
            // is NOT NULL.
            campo(
                "CAD_USUARIO_SISTEMA", "CADASTRO_PRECO_CUSTO_PRODUTO", "VARCHAR", "1", "", true,
                {sql("UPDATE CAD_USUARIO_SISTEMA\n"
                     "   SET CADASTRO_PRECO_CUSTO_PRODUTO = COALESCE(CONSULTA_PRECO_CUSTO_PRODUTO, "
                     "'1')")}),
            campo("MOV_NOTA_FISCAL_VENDA", "DOCUMENTO_ESTRANGEIRO", "VARCHAR", "20", "", false),
            campo("MOV_CONHECIMENTO_TRANSPORTE", "OBSERVACAO_EMISSOR",
                  "BLOB SUB_TYPE 1 SEGMENT SIZE 240", "", "", false),
            campo("CAD_EMPRESA", "EMPENHAR_ORDEM_SERVICO", "VARCHAR", "1", "", false,
                  {atualiza("CAD_EMPRESA", "EMPENHAR_ORDEM_SERVICO", "2")}),
            Unidade::chamada(reinstala_triggers_ordem_servico),
            campo("CAD_NATUREZA_OPERACAO", "DEVOLUCAO", "VARCHAR", "1", "", false,
                  {atualiza("CAD_NATUREZA_OPERACAO", "DEVOLUCAO", "1")}),
            campo("CAD_EMPRESA", "UTILIZA_STATUS_PEDIDO_HIST_PRO", "VARCHAR", "1", "", false,
                  {atualiza("CAD_EMPRESA", "UTILIZA_STATUS_PEDIDO_HIST_PRO", "1")}),
            campo("CAD_EMPRESA", "EMAIL_MDFE", "VARCHAR", "200", "", false),
            campo("MOV_CONHECIMENTO_TRANSPORTE", "TIPO_TOMADOR", "VARCHAR", "25", "", false,
                  {atualiza("MOV_CONHECIMENTO_TRANSPORTE", "TIPO_TOMADOR", "Destinatário")}),
            campo("MOV_CONHECIMENTO_TRANSPORTE", "TOMADOR", "INTEGER", "", "", false),
            campo("MOV_CONHECIMENTO_TRANSPORTE", "NOME_TOMADOR", "VARCHAR", "70", "", false),
            campo("MOV_CONHECIMENTO_TRANSPORTE", "ENDERECO_TOMADOR", "VARCHAR", "50", "", false),
            campo("MOV_CONHECIMENTO_TRANSPORTE", "NUMERO_ENDERECO_TOMADOR", "VARCHAR", "10", "",
                  false),
            campo("MOV_CONHECIMENTO_TRANSPORTE", "BAIRRO_TOMADOR", "VARCHAR", "50", "", false),
            campo("MOV_CONHECIMENTO_TRANSPORTE", "CEP_TOMADOR", "VARCHAR", "10", "", false),
            campo("MOV_CONHECIMENTO_TRANSPORTE", "CIDADE_TOMADOR", "INTEGER", "", "", false),
            campo("MOV_CONHECIMENTO_TRANSPORTE", "NOME_CIDADE_TOMADOR", "VARCHAR", "50", "", false),
            campo("MOV_CONHECIMENTO_TRANSPORTE", "ESTADO_TOMADOR", "VARCHAR", "2", "", false),
            campo("MOV_CONHECIMENTO_TRANSPORTE", "CNPJ_CPF_TOMADOR", "VARCHAR", "18", "", false),
            campo("MOV_CONHECIMENTO_TRANSPORTE", "IE_RG_TOMADOR", "VARCHAR", "18", "", false),
            campo("MOV_CONHECIMENTO_TRANSPORTE", "FONE_TOMADOR", "VARCHAR", "15", "", false),
            campo("MOV_CONHECIMENTO_TRANSPORTE", "PAIS_TOMADOR", "INTEGER", "", "", false),
            campo("MOV_CONHECIMENTO_TRANSPORTE", "NOME_PAIS_TOMADOR", "VARCHAR", "50", "", false),
            campo("CAD_CONJUNTO_PRODUTO", "OBSERVACAO", "BLOB SUB_TYPE 1 SEGMENT SIZE 2000", "", "",
                  false),
            campo("CAD_EMPRESA", "USA_CONVENIO_NFE", "VARCHAR", "1", "", false,
                  {atualiza("CAD_EMPRESA", "USA_CONVENIO_NFE", "1")}),
            campo("MOV_NOTA_FISCAL_VENDA", "CONVENIO", "INTEGER", "", "", false),
            Unidade::chamada(software_house),
            tela("frmrel_cupom_fiscal_item_cancelado", "RELATORIO CUPOM FISCAL ITEM CANCELADO", 3,
                 4),
            campo("MOV_NOTA_FISCAL_VENDA", "COMPLEMENTO", "VARCHAR", "50", "", false),
            campo("MOV_CUPOM_FISCAL_REDUCAO_Z", "TIPO_IMPRESSORA_FISCAL", "VARCHAR", "7", "",
                  false),
            campo("MOV_IT_PEDIDO_VENDA", "HORA_INCLUSAO", "VARCHAR", "8", "", false),
            campo("MOV_IT_PEDIDO_VENDA", "DATA_CANCELAMENTO", "DATE", "", "", false),
            campo("MOV_IT_PEDIDO_VENDA", "HORA_CANCELAMENTO", "VARCHAR", "8", "", false),
            campo("MOV_IT_ORDEM_SERVICO", "HORA_INCLUSAO", "VARCHAR", "8", "", false),
            campo("MOV_IT_ORDEM_SERVICO", "DATA_CANCELAMENTO", "DATE", "", "", false),
            campo("MOV_IT_ORDEM_SERVICO", "HORA_CANCELAMENTO", "VARCHAR", "8", "", false),
            campo("CAD_EMPRESA", "USA_NUM_ORDEM_IMPORTACAO_NOTA", "VARCHAR", "1", "", false,
                  {atualiza("CAD_EMPRESA", "USA_NUM_ORDEM_IMPORTACAO_NOTA", "1")}),
            campo("CAD_EMPRESA", "APAGA_XML_IMPORT_NOTA_COMPRA", "VARCHAR", "1", "", false,
                  {atualiza("CAD_EMPRESA", "APAGA_XML_IMPORT_NOTA_COMPRA", "2")}),
            campo("CAD_EMPRESA", "ATT_PRECO_CUSTO_PROD_IMP_XML", "VARCHAR", "1", "", false,
                  {atualiza("CAD_EMPRESA", "ATT_PRECO_CUSTO_PROD_IMP_XML", "2")}),
            campo("CAD_EMPRESA", "IMPORTAR_TRIBUTO_ICMS", "VARCHAR", "1", "", false,
                  {atualiza("CAD_EMPRESA", "IMPORTAR_TRIBUTO_ICMS", "1")}),
            se_campo("CAD_EMPRESA", "TOMADOR_SERVICO_CTE", true,
                     {exclui_coluna("CAD_EMPRESA", "TOMADOR_SERVICO_CTE"),
                      campo("CAD_EMPRESA", "TOMADOR_CTE", "VARCHAR", "15", "", false,
                            {atualiza("CAD_EMPRESA", "TOMADOR_CTE", "Destinatário")})}),
        });
    return l;
}

}  // namespace

// Entry point of the step. Both halves are joined into one list and handed over together, so the
// engine sees a single batch in a single order.
void atualiza_banco_2017_07_cte_mdfe_produtos(MotorAtualizacao& m) {
    // Building the list does not touch the database: the functions only put together SQL texts and
    // calls. The lambdas inside run later, during executa_lote, and find the database as the units
    // before them have left it.
    Lote l = primeira_metade();
    // The second half must come after the first. It alters CAD_CONJUNTO_PRODUTO and
    // MOV_CONHECIMENTO_TRANSPORTE, fills the NFS-e addresses and removes the temporary payer
    // column, all of which the first half has put there.
    junta(l, segunda_metade());
    // The batch was written so that most parts can meet a database that already has them: columns
    // are tested, fills hang on new columns and type changes look at the present type. A new entry
    // should follow the same pattern.
    m.executa_lote(l);
}

}  // namespace zx
