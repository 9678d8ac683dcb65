#pragma once
// How many rows of a table the data module's connection has read so far (sequential and
// through an index): the difference around a step shows whether an index served it or every
// row was read.

#include <QString>
#include <QStringList>

#include <functional>

namespace zx::test {

inline long long leituras_tabela(const std::function<QStringList(const QString&)>& linhas, const char* tabela) {
    return linhas(QStringLiteral("SELECT COALESCE(SUM(R.MON$RECORD_SEQ_READS + R.MON$RECORD_IDX_READS), 0) "
                                 "FROM MON$ATTACHMENTS A JOIN MON$TABLE_STATS T ON T.MON$STAT_ID = A.MON$STAT_ID "
                                 "JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = T.MON$RECORD_STAT_ID "
                                 "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION AND T.MON$TABLE_NAME = '%1'")
                     .arg(QLatin1String(tabela)))
        .value(0)
        .toLongLong();
}

}  // namespace zx::test
