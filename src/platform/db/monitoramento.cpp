/*
 * Counts the attachments other than the caller's own with one aggregate query; a NULL system flag
 * counts as a user attachment.
 */
#include "platform/db/monitoramento.h"

#include "platform/db/connection.h"
#include "platform/db/statement.h"

namespace zx::db {

int outras_conexoes(Connection& c) {
    Statement st(c, R"sql(SELECT COUNT(*) FROM MON$ATTACHMENTS
    WHERE COALESCE(MON$SYSTEM_FLAG, 0) = 0 AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION)sql");
    st.execute();
    const int n = st.next() ? st.field(0).asInteger() : 0;
    st.close();
    return n;
}

}  // namespace zx::db
