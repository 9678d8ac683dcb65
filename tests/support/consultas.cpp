/*
 * Runs SQL against a test database and flattens the answers into lists of text lines, so that two
 * states can be compared with plain equality. The catalogue portrait is built from three such
 * queries, each with its own ORDER BY, because row order is otherwise up to the engine. Reading an
 * update log shares nothing with the queries but the WIN1252 decoding its bytes need.
 */
#include "support/consultas.h"

#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/value.h"
#include "platform/db/win1252.h"

#include <QFile>

#include <string_view>

namespace zx::test {

QStringList linhas_consulta(db::Connection& c, const QString& sql) {
    QStringList v;
    db::Statement st(c, sql.toStdString());
    st.execute();
    while (st.next()) {
        QStringList campos;
        for (int i = 0; i < st.fieldCount(); ++i) {
            // A row (7, NULL, 'A') becomes "7|<null>|A", so NULL and an empty string stay apart.
            campos << (st.field(i).isNull() ? QStringLiteral("<null>") : st.field(i).asString());
        }
        v << campos.join(QLatin1Char('|'));
    }
    st.close();
    return v;
}

QStringList retrato_catalogo(db::Connection& c) {
    return linhas_consulta(
               c, QStringLiteral(
                      "SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, "
                      "F.RDB$FIELD_LENGTH, COALESCE(RF.RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS RF "
                      "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                      "WHERE RF.RDB$SYSTEM_FLAG = 0 ORDER BY 1, 2")) +
           linhas_consulta(c, QStringLiteral("SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS "
                                             "WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1")) +
           linhas_consulta(c, QStringLiteral("SELECT TRIM(RDB$TRIGGER_NAME), RDB$TRIGGER_INACTIVE "
                                             "FROM RDB$TRIGGERS WHERE RDB$SYSTEM_FLAG = 0 ORDER "
                                             "BY 1"));
}

QString le_log_atualizacao(const QString& caminho) {
    QFile f(caminho);
    QByteArray b;
    if (f.open(QIODevice::ReadOnly)) {
        b = f.readAll();
        f.close();
    }
    // Removed even when it could not be opened; a missing log reads as empty text.
    QFile::remove(caminho);
    return db::fromWin1252(std::string_view(b.constData(), b.size()));
}

}  // namespace zx::test
