/*
 * Reads rows for a client dataset with one query and writes the dataset's change log back to a
 * single table. open reuses or prepares the read, binds the named parameters and works out from
 * the table's columns and primary key which fields can be written; fetch then hands out the rows
 * in packets. applyUpdates turns logged records into INSERT, UPDATE or DELETE statements guided by
 * those field flags, in a transaction it starts or under a savepoint in one already active.
 * Catalog facts are cached on the connection, so its providers share them.
 */
#include "platform/db/provider.h"

#include "platform/db/clientdataset_impl.h"
#include "platform/db/connection.h"
#include "platform/db/connection_impl.h"
#include "platform/db/error.h"
#include "platform/db/transaction.h"
#include "platform/db/win1252.h"

#include <set>

namespace zx::db {
namespace {

// A quote inside the name is doubled, so a"b becomes "a""b" and cannot end the identifier early.
std::string quoted(const std::string& identifier) {
    std::string out = "\"";
    for (char c : identifier) {
        out.push_back(c);
        if (c == '"') {
            out.push_back('"');
        }
    }
    return out + "\"";
}

std::set<std::string> namesOf(Connection& c, const char* sql, const std::string& table) {
    std::set<std::string> out;
    Statement st(c, sql);
    st.param(0) = Value::bytes(table);
    st.execute();
    while (st.next()) {
        std::string n = st.field(0).asBytes();
        // Trailing padding is cut from the name. For a name of blanks alone the search gives npos,
        // and npos + 1 wraps to 0, which erases it all.
        n.erase(n.find_last_not_of(' ') + 1);
        out.insert(n);
    }
    return out;
}

// A table's columns and primary key in one read. The key's index is found first and its
// segments read by index name: joined the other way round, the engine reads every index
// segment of the database for each table a program opens on a new attachment.
Connection::Impl::TableMeta tableMetaOf(Connection& c, const std::string& table) {
    Connection::Impl::TableMeta m;
    Statement st(c,
                 "SELECT 'C', RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? "
                 "UNION ALL "
                 "SELECT 'K', S.RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS S WHERE S.RDB$INDEX_NAME = "
                 "(SELECT C.RDB$INDEX_NAME FROM RDB$RELATION_CONSTRAINTS C "
                 "WHERE C.RDB$RELATION_NAME = ? AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY')");
    // Both halves of the union ask about the same table, and the literal in the first column tells
    // a column from a key segment. A table without a primary key yields no 'K' rows, so its `keys`
    // stays empty.
    st.param(0) = Value::bytes(table);
    st.param(1) = Value::bytes(table);
    st.execute();
    while (st.next()) {
        std::string n = st.field(1).asBytes();
        n.erase(n.find_last_not_of(' ') + 1);
        (st.field(0).asBytes() == "K" ? m.keys : m.columns).insert(std::move(n));
    }
    return m;
}

bool isText(ColumnInfo::Type t) {
    return t == ColumnInfo::Type::String || t == ColumnInfo::Type::FixedChar ||
           t == ColumnInfo::Type::Memo;
}

// Only spaces count as blank, and so does an empty text; a tab does not.
bool blank(const Value& v) {
    const auto t = v.textView();
    return t.find_first_not_of(' ') == std::string_view::npos;
}

// What the server would cut, refuse with its bare truncation error or store as '?' is refused
// here, naming the column, before anything of the row is written.
void checkStorable(const FieldDef& d, const Value& v) {
    if (v.unmapped() != 0) {
        throw Error("Field " + d.name + " holds the character " + codePointName(v.unmapped()) +
                    ", which the database's character set (WIN1252) cannot store");
    }
    // Blobs, memos and columns with no positive size have no length to check. A String of size 10
    // holding 12 characters is refused.
    const bool sized = d.type == ColumnInfo::Type::String || d.type == ColumnInfo::Type::FixedChar;
    if (sized && d.size > 0 && !v.isNull() && v.textView().size() > static_cast<std::size_t>(d.size)) {
        throw Error("Field " + d.name + " holds " + std::to_string(v.textView().size()) +
                    " characters; the column holds at most " + std::to_string(d.size));
    }
}

}  // namespace

Provider::Provider(Connection& connection, std::string name)
    : connection_(connection), name_(std::move(name)) {}

Provider::~Provider() {
    giveBackQuery();
}

// Offers the read to the connection under the transaction and catalog run it was prepared with,
// which may no longer be the current ones. query_ is empty afterwards on every path, so a second
// call does nothing.
void Provider::giveBackQuery() {
    // A statement orphaned by its connection's end is not prepared, and the connection is
    // not reached then.
    if (query_ && query_->prepared()) {
        try {
            connection_.impl().keepRead(sql_, queryTx_, queryCatalog_, std::move(query_));
        } catch (const Error&) {
            // Ending the read's own transaction failed: the statement is simply not kept.
        }
    }
    query_.reset();
}

void Provider::setSql(std::string sql) {
    // The old read goes back before sql_ changes, because it is kept under that text; in the other
    // order it would be filed under the wrong query. The parameters are cleared as well, so they
    // have to be set after the SQL.
    giveBackQuery();
    sql_ = std::move(sql);
    params_.clear();
}

void Provider::setEmptySql() {
    std::string sql = "SELECT FIRST 0 * FROM ";
    sql += updateTableName();
    setSql(std::move(sql));
}

Value& Provider::param(std::string_view name) {
    std::string key(name);
    // Keys are upper case, like the names translateParams collects, so "id" and "Id" reach the
    // same value. The returned reference holds until setSql clears the map.
    for (char& c : key) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return params_[key];
}

std::vector<FieldDef> Provider::open() {
    Transaction* tx = connection_.inTransaction() ? &connection_.defaultTransaction() : nullptr;
    auto& cat = connection_.impl();
    cat.checkCatalog();
    // The held statement serves again only while it is prepared and both the transaction and the
    // catalog run are the ones it was made for. Otherwise it goes back, and a matching one is
    // taken from the connection or built.
    if (!query_ || !query_->prepared() || queryTx_ != tx || queryCatalog_ != cat.catalogRun) {
        giveBackQuery();
        query_ = cat.takeRead(sql_, tx);
        if (!query_) {
            query_ = std::make_unique<Statement>(connection_, sql_, tx);
        }
        queryTx_ = tx;
        queryCatalog_ = cat.catalogRun;
    }
    query_->setOwnTransactionOptions(readOptions_);
    query_->clearParams();
    for (const auto& [name, value] : params_) {
        // A name set through param but absent from the query text is passed over, not refused.
        if (query_->hasParam(name)) {
            query_->param(name) = value;
        }
    }
    query_->execute();

    const std::string table = updateTableName();
    // The catalog is read only when the connection has no entry for this table yet; reopening the
    // same query finds it here.
    auto meta = cat.tableMeta.find(table);
    if (meta == cat.tableMeta.end()) {
        meta = cat.tableMeta.emplace(table, tableMetaOf(connection_, table)).first;
    }
    const auto& columns = meta->second.columns;
    const auto& keys = meta->second.keys;
    // Every relation name is read in one statement the first time one is asked: a query
    // joining many tables would otherwise ask once per table.
    auto isTable = [&](const std::string& relation) {
        if (!cat.relationsRead) {
            cat.relations = namesOf(connection_, "SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$RELATION_NAME <> ?",
                                    std::string());
            cat.relationsRead = true;
        }
        return cat.relations.count(relation) != 0;
    };
    std::vector<FieldDef> defs;
    for (int i = 0; i < query_->fieldCount(); ++i) {
        const ColumnInfo c = query_->column(i);
        FieldDef d;
        d.name = c.name;
        d.type = c.type;
        d.size = c.size;
        d.scale = c.scale;
        // A column is written when the table has it: a column of the table itself, or an
        // output of a procedure or expression whose name the table has. Columns joined in from
        // other tables are read only.
        std::string column;
        if (c.relation == table) {
            column = c.field;
        } else if (c.relation.empty() || !isTable(c.relation)) {
            column = c.name;
        }
        if (!column.empty() && columns.count(column)) {
            // Blobs and memos can be written but are left out of pfInWhere, so a WhereAll
            // condition does not compare them.
            d.providerFlags = c.type == ColumnInfo::Type::Blob || c.type == ColumnInfo::Type::Memo
                                  ? pfInUpdate
                                  : pfInUpdate | pfInWhere;
            if (keys.count(column)) {
                d.providerFlags |= pfInKey;
            }
        } else {
            d.providerFlags = 0;
        }
        defs.push_back(std::move(d));
    }
    return defs;
}

bool Provider::fetch(int rows, std::vector<std::vector<Value>>& out) {
    // Before open, and once the last row has closed the cursor, there is nothing to read and `out`
    // is left as it was.
    if (!query_ || !query_->active()) {
        return false;
    }
    return query_->fetch(rows, out);  // closes the cursor at the end; the statement stays prepared
}

// query_ stays in place, so the next open can run it again.
void Provider::close() {
    if (query_) {
        query_->close();
    }
}

// Write statements are kept by their full text. Records that change the same columns and have the
// same NULLs in their condition produce the same text, and so share one prepared statement; one
// that is no longer prepared is replaced in its slot.
Statement& Provider::cached(const std::string& sql, Transaction& tx) {
    auto& st = statements_[sql];
    if (!st || !st->prepared()) {
        st = std::make_unique<Statement>(connection_, &tx);
        st->prepare(sql);
    }
    return *st;
}

// Builds the text and `params` in step: whenever a question mark is added its value is pushed too,
// because the binding at the end goes by position alone.
void Provider::applyRecord(ClientDataSet& ds, Record& r, UpdateKind kind, Transaction& tx) {
    const auto& defs = ds.store().defs;
    const std::string table = quoted(updateTableName());
    std::string sql;
    std::vector<Value> params;

    auto where = [&](const std::vector<Value>& old) {
        // With WhereKeyOnly but no key field in the dataset, byKey is false and the condition
        // falls back to comparing the pfInWhere fields. `old` is indexed like `defs`, so a
        // modified or deleted record needs its original values filled in.
        bool byKey = mode_ == UpdateMode::WhereKeyOnly &&
                     std::any_of(defs.begin(), defs.end(), [](const FieldDef& d) {
                         return d.kind == FieldKind::Data && (d.providerFlags & pfInKey);
                     });
        std::string w;
        for (std::size_t i = 0; i < defs.size(); ++i) {
            const FieldDef& d = defs[i];
            const bool use = d.kind == FieldKind::Data &&
                             (byKey ? (d.providerFlags & pfInKey) != 0 : (d.providerFlags & pfInWhere) != 0);
            if (!use) {
                continue;
            }
            w += w.empty() ? " WHERE " : " AND ";
            // In SQL "= NULL" matches no row, so a null old value becomes IS NULL and pushes no
            // parameter.
            if (old[i].isNull()) {
                w += quoted(d.name) + " IS NULL";
            } else {
                w += quoted(d.name) + " = ?";
                params.push_back(old[i]);
            }
        }
        // Without a condition the statement would hit every row of the table.
        if (w.empty()) {
            throw Error("Unable to find record: no key fields for table " + updateTableName());
        }
        return w;
    };

    switch (kind) {
        case UpdateKind::Insert: {
            std::string cols, marks;
            for (std::size_t i = 0; i < defs.size(); ++i) {
                const FieldDef& d = defs[i];
                if (d.kind != FieldKind::Data || !(d.providerFlags & pfInUpdate)) {
                    continue;
                }
                // A copy, so turning blank text into NULL changes what is sent and not the record
                // in the dataset.
                Value v = r.values[i];
                checkStorable(d, v);
                // With blankToNull_ on, blank text is sent as an explicit NULL. A value that is
                // already null is left out of the column list instead, which lets the column's
                // default apply.
                if (blankToNull_ && isText(d.type) && !v.isNull() && blank(v)) {
                    v = Value();
                } else if (v.isNull()) {
                    continue;
                }
                cols += (cols.empty() ? "" : ", ") + quoted(d.name);
                marks += marks.empty() ? "?" : ", ?";
                params.push_back(std::move(v));
            }
            // Reached when no writable field has a value to send.
            if (cols.empty()) {
                throw Error("Nothing to insert into " + updateTableName());
            }
            sql = "INSERT INTO " + table + " (" + cols + ") VALUES (" + marks + ")";
            break;
        }
        case UpdateKind::Modify: {
            std::string set;
            for (std::size_t i = 0; i < defs.size(); ++i) {
                const FieldDef& d = defs[i];
                // Only fields that differ from the original enter the SET list, so columns this
                // record did not touch are not overwritten.
                if (d.kind != FieldKind::Data || !(d.providerFlags & pfInUpdate) ||
                    r.values[i] == r.original[i]) {
                    continue;
                }
                checkStorable(d, r.values[i]);
                set += (set.empty() ? "" : ", ") + quoted(d.name) + " = ?";
                params.push_back(r.values[i]);
            }
            if (set.empty()) {
                // The caller still counts the record as applied, and it leaves the change log
                // without a statement having run.
                return;  // nothing of this table changed
            }
            // The SET values are already in `params` when the condition adds its own, which
            // matches the order of the marks. Changing NAME on the row with ID 7 gives SET "NAME"
            // = ? WHERE "ID" = ?, bound to the new name and then 7.
            sql = "UPDATE " + table + " SET " + set + where(r.original);
            break;
        }
        case UpdateKind::Delete: sql = "DELETE FROM " + table + where(r.original); break;
    }

    Statement& st = cached(sql, tx);
    for (std::size_t i = 0; i < params.size(); ++i) {
        st.param(static_cast<int>(i)) = params[i];
    }
    st.execute();
    // No row matched the old values: it was deleted, or a compared column has changed since it was
    // read.
    if (kind != UpdateKind::Insert && st.rowsAffected() == 0) {
        throw Error("Record not found or changed by another user", {gds::update_conflict}, -913);
    }
}

// Returns the number of refused records. A negative maxErrors sets no limit; with 0 the first
// refusal undoes the whole apply, and with 2 the third does. An empty log returns before any hook
// runs or a transaction starts.
int Provider::applyUpdates(ClientDataSet& ds, int maxErrors) {
    const auto log = ds.changeLog();
    if (log.empty()) {
        return 0;
    }
    if (onUpdateData) {
        onUpdateData(*this, ds);
    }
    Transaction& tx = transaction_ ? *transaction_ : connection_.defaultTransaction();
    // Has to be read before startIfNone, after which the transaction would look active in either
    // case.
    const bool own = !tx.active();
    tx.startIfNone();
    // Inside a transaction that was already active, the savepoint lets a failed apply be undone
    // without losing the work done there earlier.
    if (!own) {
        connection_.executeImmediate("SAVEPOINT ZX_APPLY", &tx);
    }
    auto undo = [&] {
        if (own) {
            tx.rollback();
        } else {
            connection_.executeImmediate("ROLLBACK TO SAVEPOINT ZX_APPLY", &tx);
        }
    };

    int errors = 0;
    std::vector<Record*> done;
    try {
        for (Record* r : log) {
            const UpdateKind kind = r->status == UpdateStatus::Inserted ? UpdateKind::Insert
                                    : r->status == UpdateStatus::Deleted ? UpdateKind::Delete
                                                                         : UpdateKind::Modify;
            DeltaRecord delta(ds, *r, kind);
            try {
                bool applied = false;
                if (beforeUpdateRecord) {
                    beforeUpdateRecord(*this, delta, kind, applied);
                }
                // A hook that set `applied` has written the row itself; afterUpdateRecord still
                // runs and the record counts as done.
                if (!applied) {
                    applyRecord(ds, *r, kind, tx);
                }
                if (afterUpdateRecord) {
                    afterUpdateRecord(*this, delta, kind);
                }
                r->error.clear();
                done.push_back(r);
            } catch (const Error& e) {
                r->error = e.what();
                ++errors;
                if (ds.onReconcileError) {
                    ds.onReconcileError(ds, e, kind);
                }
                // This only leaves the loop; the same test below it does the undoing.
                if (maxErrors >= 0 && errors > maxErrors) {
                    break;
                }
            }
        }
    } catch (...) {
        undo();
        throw;
    }
    // Returning before the change log is touched leaves every record pending, including those
    // whose statements had succeeded.
    if (maxErrors >= 0 && errors > maxErrors) {
        undo();
        return errors;
    }
    // The commit comes before the records are marked, so if it throws the change log is still
    // whole.
    if (own) {
        tx.commit();
    } else {
        connection_.executeImmediate("RELEASE SAVEPOINT ZX_APPLY", &tx);
    }
    // What the server took leaves the change log; refused rows stay with their error.
    auto& recs = ds.store().records;
    std::set<Record*> applied(done.begin(), done.end());
    // Deleted records are removed before the loop below resets the status; the other way round
    // they would come back as unmodified rows.
    recs.erase(std::remove_if(recs.begin(), recs.end(),
                              [&](const auto& r) {
                                  return applied.count(r.get()) && r->status == UpdateStatus::Deleted;
                              }),
               recs.end());
    for (auto& r : recs) {
        if (applied.count(r.get())) {
            r->status = UpdateStatus::Unmodified;
            r->original.clear();
        }
    }
    if (afterApplyUpdates) {
        afterApplyUpdates(*this, ds);
    }
    return errors;
}

}  // namespace zx::db
