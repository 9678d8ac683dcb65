#include "database/instalacao/retrato_instalacao.h"

#include "platform/db/connection.h"
#include "platform/db/win1252.h"
#include "support/consultas.h"
#include "support/database_fixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

// Catalogue queries, each row's columns joined by '|'. Names the engine makes up (RDB$n
// domains, INTEG_n constraints, RDB$n indexes) are kept: the same statements in the same order
// make the same names, so a difference there is a difference of outcome.
const char* const kCatalogo[] = {
    // relations and views, with the view's text
    "SELECT TRIM(RDB$RELATION_NAME), RDB$RELATION_TYPE, RDB$VIEW_SOURCE, RDB$EXTERNAL_FILE "
    "FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1",
    // columns: position, domain, type, length, scale, sub-type, character set, collation,
    // nullability and defaults of the column and of its domain, computed text
    "SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), RF.RDB$FIELD_POSITION, "
    "TRIM(RF.RDB$FIELD_SOURCE), F.RDB$FIELD_TYPE, F.RDB$FIELD_LENGTH, F.RDB$CHARACTER_LENGTH, "
    "F.RDB$FIELD_SCALE, F.RDB$FIELD_PRECISION, F.RDB$FIELD_SUB_TYPE, F.RDB$SEGMENT_LENGTH, "
    "F.RDB$CHARACTER_SET_ID, F.RDB$COLLATION_ID, RF.RDB$COLLATION_ID, RF.RDB$NULL_FLAG, "
    "F.RDB$NULL_FLAG, RF.RDB$DEFAULT_SOURCE, F.RDB$DEFAULT_SOURCE, F.RDB$COMPUTED_SOURCE, "
    "RF.RDB$UPDATE_FLAG, RF.RDB$IDENTITY_TYPE "
    "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
    "WHERE RF.RDB$SYSTEM_FLAG = 0 ORDER BY 1, 2",
    // domains of their own (not a column's)
    "SELECT TRIM(RDB$FIELD_NAME), RDB$FIELD_TYPE, RDB$FIELD_LENGTH, RDB$FIELD_SCALE, "
    "RDB$NULL_FLAG, RDB$DEFAULT_SOURCE, RDB$VALIDATION_SOURCE FROM RDB$FIELDS "
    "WHERE RDB$SYSTEM_FLAG = 0 AND RDB$FIELD_NAME NOT IN (SELECT RDB$FIELD_SOURCE FROM "
    "RDB$RELATION_FIELDS) AND RDB$FIELD_NAME NOT STARTING WITH 'RDB$' ORDER BY 1",
    // indexes with their columns in order
    "SELECT TRIM(I.RDB$INDEX_NAME), TRIM(I.RDB$RELATION_NAME), I.RDB$UNIQUE_FLAG, "
    "I.RDB$INDEX_TYPE, I.RDB$INDEX_INACTIVE, I.RDB$SEGMENT_COUNT, TRIM(I.RDB$FOREIGN_KEY), "
    "I.RDB$EXPRESSION_SOURCE, (SELECT LIST(TRIM(S.RDB$FIELD_NAME), ',') FROM (SELECT "
    "S2.RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS S2 WHERE S2.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
    "ORDER BY S2.RDB$FIELD_POSITION) S) FROM RDB$INDICES I WHERE I.RDB$SYSTEM_FLAG = 0 "
    "ORDER BY 1",
    // constraints, their rules and checks
    "SELECT TRIM(C.RDB$CONSTRAINT_NAME), TRIM(C.RDB$RELATION_NAME), C.RDB$CONSTRAINT_TYPE, "
    "TRIM(C.RDB$INDEX_NAME), TRIM(R.RDB$CONST_NAME_UQ), R.RDB$UPDATE_RULE, R.RDB$DELETE_RULE "
    "FROM RDB$RELATION_CONSTRAINTS C LEFT JOIN RDB$REF_CONSTRAINTS R ON "
    "R.RDB$CONSTRAINT_NAME = C.RDB$CONSTRAINT_NAME ORDER BY 1",
    "SELECT TRIM(RDB$CONSTRAINT_NAME), TRIM(RDB$TRIGGER_NAME) FROM RDB$CHECK_CONSTRAINTS "
    "ORDER BY 1, 2",
    // triggers with their texts, state and compiled state
    "SELECT TRIM(RDB$TRIGGER_NAME), TRIM(RDB$RELATION_NAME), RDB$TRIGGER_SEQUENCE, "
    "RDB$TRIGGER_TYPE, RDB$TRIGGER_INACTIVE, RDB$VALID_BLR, RDB$TRIGGER_SOURCE FROM "
    "RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1",
    // procedures, their parameters and functions
    "SELECT TRIM(RDB$PROCEDURE_NAME), RDB$PROCEDURE_TYPE, RDB$VALID_BLR, RDB$PROCEDURE_SOURCE "
    "FROM RDB$PROCEDURES WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1",
    "SELECT TRIM(P.RDB$PROCEDURE_NAME), TRIM(P.RDB$PARAMETER_NAME), P.RDB$PARAMETER_TYPE, "
    "P.RDB$PARAMETER_NUMBER, TRIM(P.RDB$FIELD_SOURCE), F.RDB$FIELD_TYPE, F.RDB$FIELD_LENGTH, "
    "F.RDB$FIELD_SCALE FROM RDB$PROCEDURE_PARAMETERS P JOIN RDB$FIELDS F ON "
    "F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE WHERE P.RDB$SYSTEM_FLAG = 0 ORDER BY 1, 3, 4",
    "SELECT TRIM(RDB$FUNCTION_NAME), TRIM(RDB$MODULE_NAME), TRIM(RDB$ENTRYPOINT), "
    "TRIM(RDB$ENGINE_NAME), RDB$RETURN_ARGUMENT FROM RDB$FUNCTIONS WHERE RDB$SYSTEM_FLAG = 0 "
    "ORDER BY 1",
    "SELECT TRIM(A.RDB$FUNCTION_NAME), A.RDB$ARGUMENT_POSITION, A.RDB$MECHANISM, "
    "A.RDB$FIELD_TYPE, A.RDB$FIELD_LENGTH, TRIM(A.RDB$FIELD_SOURCE) FROM "
    "RDB$FUNCTION_ARGUMENTS A WHERE A.RDB$SYSTEM_FLAG = 0 ORDER BY 1, 2",
    // what depends on what
    "SELECT TRIM(RDB$DEPENDENT_NAME), RDB$DEPENDENT_TYPE, TRIM(RDB$DEPENDED_ON_NAME), "
    "RDB$DEPENDED_ON_TYPE, TRIM(RDB$FIELD_NAME) FROM RDB$DEPENDENCIES ORDER BY 1, 2, 3, 4, 5",
    // generators, exceptions, grants, roles
    "SELECT TRIM(RDB$GENERATOR_NAME), RDB$INITIAL_VALUE, RDB$GENERATOR_INCREMENT FROM "
    "RDB$GENERATORS WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1",
    "SELECT TRIM(RDB$EXCEPTION_NAME), RDB$MESSAGE FROM RDB$EXCEPTIONS ORDER BY 1",
    "SELECT TRIM(RDB$USER), TRIM(RDB$GRANTOR), RDB$PRIVILEGE, RDB$GRANT_OPTION, "
    "TRIM(RDB$RELATION_NAME), TRIM(RDB$FIELD_NAME), RDB$USER_TYPE, RDB$OBJECT_TYPE FROM "
    "RDB$USER_PRIVILEGES ORDER BY 1, 2, 3, 4, 5, 6, 7, 8",
    "SELECT TRIM(RDB$ROLE_NAME), TRIM(RDB$OWNER_NAME) FROM RDB$ROLES WHERE "
    "RDB$SYSTEM_FLAG = 0 ORDER BY 1",
};

// Columns whose values differ from any installation to the next whatever the commits: the
// administrator's password hash carries a random salt.
bool valor_da_instalacao(const QString& tabela, const QString& coluna) {
    return tabela == QLatin1String("CAD_USUARIO_SISTEMA") && coluna == QLatin1String("SENHA");
}

}  // namespace

QStringList retrato(db::Connection& c) {
    QStringList r;
    for (const char* sql : kCatalogo) {
        r << QStringLiteral("-- ") + QString::fromLatin1(sql).left(60);
        r += linhas_consulta(c, QString::fromLatin1(sql));
    }
    // Generators with their values.
    for (const QString& g : linhas_consulta(
             c, QStringLiteral("SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE "
                               "RDB$SYSTEM_FLAG = 0 ORDER BY 1"))) {
        r << g + QStringLiteral(" = ") +
                 linhas_consulta(c, QStringLiteral("SELECT GEN_ID(\"%1\", 0) FROM "
                                                         "RDB$DATABASE")
                                              .arg(g))
                     .value(0);
    }
    // Every row of every table, in the order of all its columns.
    for (const QString& t : linhas_consulta(
             c, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE "
                               "RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL ORDER BY 1"))) {
        QStringList colunas;
        int n = 0;
        for (const QString& col : linhas_consulta(
                 c, QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE FROM "
                                   "RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME "
                                   "= RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = '%1' "
                                   "ORDER BY RF.RDB$FIELD_POSITION")
                        .arg(t))) {
            const QString nome = col.section(QLatin1Char('|'), 0, 0);
            const bool blob = col.section(QLatin1Char('|'), 1, 1) == QLatin1String("261");
            colunas << (valor_da_instalacao(t, nome)
                            ? QStringLiteral("'-'")
                            : blob ? QStringLiteral("OCTET_LENGTH(\"%1\") || ':' || HASH(\"%1\")")
                                         .arg(nome)
                                   : QStringLiteral("\"%1\"").arg(nome));
            ++n;
        }
        QStringList ordem;
        for (int i = 1; i <= n && i <= 255; ++i) {
            ordem << QString::number(i);
        }
        r << QStringLiteral("-- rows of ") + t;
        r += linhas_consulta(c, QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY %3")
                                          .arg(colunas.join(QStringLiteral(", ")), t,
                                               ordem.join(QStringLiteral(", "))));
    }
    return r;
}

// The update log's entries without their header line (the database's path and the time of the
// entry): statement, error when it failed.
QStringList entradas_log(const QString& caminho) {
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    const QByteArray b = f.readAll();
    const QString log = db::fromWin1252(std::string_view(b.constData(), b.size()));
    const QString regra = QString(100, QLatin1Char('=')) + QStringLiteral("\r\n");
    QStringList r;
    for (const QString& e : log.split(regra, Qt::SkipEmptyParts)) {
        QStringList l = e.split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.last().isEmpty()) {
            l.removeLast();
        }
        if (!l.isEmpty()) {
            l.removeLast();  // the header
        }
        r << l.join(QStringLiteral("\n"));
    }
    return r;
}

std::unique_ptr<db::Connection> abre_banco(const QString& caminho) {
    auto c = std::make_unique<db::Connection>(paramsFor(caminho.toStdString()));
    c->connect();
    return c;
}

}  // namespace zx::test
