#pragma once
// How many rows of a table a connection has read so far (sequential and through an index): the
// difference around a step shows whether an index served it or every row was read.

#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QString>

namespace zx::test {

// In a transaction of its own: the monitoring tables are a snapshot taken once a transaction,
// and a window holding the connection's default transaction would keep reading the first one.
inline long long leituras_tabela(db::Connection& banco, const char* tabela) {
    db::Transaction t(banco);
    t.start();
    db::Statement st(
        banco,
        "SELECT COALESCE(SUM(R.MON$RECORD_SEQ_READS + R.MON$RECORD_IDX_READS), 0) "
        "FROM MON$ATTACHMENTS A JOIN MON$TABLE_STATS T ON T.MON$STAT_ID = A.MON$STAT_ID "
        "JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = T.MON$RECORD_STAT_ID "
        "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION AND T.MON$TABLE_NAME = :TABELA",
        &t);
    st.param("TABELA") = QString::fromLatin1(tabela);
    st.execute();
    const long long n = st.next() ? st.field(0).asInt64() : 0;
    st.close();
    t.commit();
    return n;
}

}  // namespace zx::test
