/*
 * Answers questions about tables, columns, indexes, generators and key constraints by querying the
 * Firebird system tables through the caller's connection. Two private helpers carry the work: one
 * runs a query and takes its first value, the other turns that value into yes or no and remembers
 * a yes on the connection. The public functions supply the SQL and the names to look for. Finding
 * nothing is a normal result, which the caller sees as false, 0 or an empty string.
 */
#include "common/metadados_banco.h"

#include "platform/db/statement.h"

#include <initializer_list>
#include <optional>
#include <string>

namespace zx {
namespace {

// The first column of the first row, or nothing. Names always travel as parameters.
std::optional<db::Value> primeiroValor(db::Connection& db, const char* sql,
                                       std::initializer_list<QString> nomes) {
    // Firebird names have at most 31 characters: a longer one names nothing (and would only
    // overflow the parameter).
    for (const QString& nome : nomes) {
        if (nome.size() > 31) {
            return std::nullopt;
        }
    }
    db::Statement st(db, sql);
    int i = 0;
    // Parameters are filled by position, so the list must follow the order of the question marks
    // in the SQL.
    for (const QString& nome : nomes) {
        st.param(i++) = nome;
    }
    st.execute();
    if (!st.next()) {
        return std::nullopt;
    }
    db::Value v = st.field(0);
    st.close();
    return v;
}

// Whether the catalogue has it: a yes is kept by the connection for its attachment, so a window
// that asks at every open and save asks the server once.
bool existe(db::Connection& db, const char* sql, std::initializer_list<QString> nomes) {
    // The key is the SQL plus each name, split by a control character that keeps ("AB", "C") apart
    // from ("A", "BC").
    std::string pergunta = sql;
    for (const QString& nome : nomes) {
        pergunta += '\x1f';
        pergunta += nome.toStdString();
    }
    if (db.catalogueAnswer(pergunta)) {
        return true;
    }
    const auto v = primeiroValor(db, sql, nomes);
    const bool sim = v && !v->asString().trimmed().isEmpty();
    // A no is not kept: a column missing now may be added later, as abre_modo_atualizacao does,
    // and the next question must see it.
    if (sim) {
        db.keepCatalogueAnswer(pergunta, "1");
    }
    return sim;
}

// %1 takes the wanted column. RDB$TYPES describes the codes of many catalogue fields, so the join
// is limited to RDB$FIELD_TYPE; without that, one number would match several rows. The parameters
// are the table, then the column.
const char* const kTipoCampo =
    "SELECT %1 FROM RDB$RELATION_FIELDS RF "
    "JOIN RDB$FIELDS F ON RF.RDB$FIELD_SOURCE = F.RDB$FIELD_NAME "
    "JOIN RDB$TYPES T ON T.RDB$FIELD_NAME = 'RDB$FIELD_TYPE' AND F.RDB$FIELD_TYPE = T.RDB$TYPE "
    "WHERE RF.RDB$RELATION_NAME = ? AND RF.RDB$FIELD_NAME = ?";

}  // namespace

bool verifica_tabela_existe(db::Connection& db, const QString& tabela) {
    return existe(db, "SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?",
                  {tabela});
}

bool verifica_campo_existe(db::Connection& db, const QString& tabela, const QString& campo) {
    return existe(db,
                  "SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS "
                  "WHERE RDB$RELATION_NAME = ? AND RDB$FIELD_NAME = ?",
                  {tabela.toUpper(), campo.toUpper()});
}

bool verifica_indice_existe(db::Connection& db, const QString& tabela, const QString& indice) {
    return existe(db,
                  "SELECT RDB$INDEX_NAME FROM RDB$INDICES "
                  "WHERE RDB$RELATION_NAME = ? AND RDB$INDEX_NAME = ?",
                  {tabela.toUpper(), indice.toUpper()});
}

bool verifica_gerador_existe(db::Connection& db, const QString& gerador) {
    return existe(db, "SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = ?",
                  {gerador.toUpper()});
}

int obtem_tamanho_campo(db::Connection& db, const QString& campo, const QString& tabela) {
    // The temporary byte array behind constData() lives until the whole expression ends, which
    // covers the call; a pointer kept in a variable beforehand would dangle.
    const auto v = primeiroValor(db, QString::fromLatin1(kTipoCampo)
                                         .arg(QLatin1String("F.RDB$FIELD_LENGTH"))
                                         .toLatin1()
                                         .constData(),
                                 {tabela.toUpper(), campo.toUpper()});
    return v ? v->asInteger() : 0;
}

QString obtem_tipo_campo(db::Connection& db, const QString& tabela, const QString& campo) {
    const auto v = primeiroValor(
        db, QString::fromLatin1(kTipoCampo).arg(QLatin1String("T.RDB$TYPE_NAME")).toLatin1().constData(),
        {tabela.toUpper(), campo.toUpper()});
    if (!v) {
        return {};
    }
    // Catalogue names can come padded with blanks, and a padded "VARYING" would match no entry
    // below.
    const QString tipo = v->asString().trimmed();
    static const struct {
        const char* catalogo;
        const char* nome;
    } kNomes[] = {{"VARYING", "String"}, {"LONG", "Integer"}, {"DOUBLE", "Double Precision"},
                  {"BLOB", "Blob"},      {"DATE", "Date"}};
    for (const auto& n : kNomes) {
        if (tipo == QLatin1String(n.catalogo)) {
            return QString::fromLatin1(n.nome);
        }
    }
    return tipo;
}

QString obtem_chave_primaria_tabela(db::Connection& db, const QString& tabela) {
    const auto v = primeiroValor(db,
                                 "SELECT RDB$CONSTRAINT_NAME FROM RDB$RELATION_CONSTRAINTS "
                                 "WHERE RDB$RELATION_NAME = ? AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'",
                                 {tabela});
    return v ? v->asString().trimmed() : QString();
}

QString busca_chave_primaria_tabela(db::Connection& db, const QString& tabela) {
    QString nome = obtem_chave_primaria_tabela(db, tabela.toUpper());
    if (nome.startsWith(QLatin1Char('\''))) {
        nome.remove(0, 1);
    }
    return nome;
}

QString obtem_chave_estrangeira_tabela(db::Connection& db, const QString& origem,
                                       const QString& destino) {
    // The path runs from the foreign key of `origem` through RDB$REF_CONSTRAINTS to the primary or
    // unique constraint it points at, whose table must be `destino`. Sorting by name makes the
    // choice repeatable when several keys link the two tables: FK_A is returned before FK_B.
    const auto v = primeiroValor(
        db,
        "SELECT ORIGEM.RDB$CONSTRAINT_NAME FROM RDB$RELATION_CONSTRAINTS ORIGEM "
        "JOIN RDB$REF_CONSTRAINTS C ON C.RDB$CONSTRAINT_NAME = ORIGEM.RDB$CONSTRAINT_NAME "
        "JOIN RDB$RELATION_CONSTRAINTS DESTINO ON DESTINO.RDB$CONSTRAINT_NAME = C.RDB$CONST_NAME_UQ "
        "WHERE ORIGEM.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' AND ORIGEM.RDB$RELATION_NAME = ? "
        "AND DESTINO.RDB$RELATION_NAME = ? ORDER BY ORIGEM.RDB$CONSTRAINT_NAME",
        {origem.toUpper(), destino.toUpper()});
    return v ? v->asString().trimmed() : QString();
}

}  // namespace zx
