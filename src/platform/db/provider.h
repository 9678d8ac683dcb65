#pragma once

#include "platform/db/clientdataset.h"
#include "platform/db/transaction.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace zx::db {

class Connection;

// Feeds a client dataset from a query and writes its change log back to one table, named
// after the provider. Key columns come from the table's primary key; columns of other tables
// (joined names) or of a selectable procedure that the table lacks are read only.
class Provider {
public:
    enum class UpdateMode { WhereKeyOnly, WhereAll };

    Provider(Connection& connection, std::string name);
    ~Provider();
    Provider(const Provider&) = delete;
    Provider& operator=(const Provider&) = delete;

    const std::string& name() const { return name_; }
    Connection& connection() const { return connection_; }
    void setSql(std::string sql);
    // For a dataset that only adds rows: the written table's columns and no row. FIRST 0 reads
    // none, where a false WHERE has the engine read every row of the table to test it.
    void setEmptySql();
    const std::string& sql() const { return sql_; }
    Value& param(std::string_view name);
    // The table written, when it is not the provider's name.
    void setUpdateTableName(std::string table) { updateTable_ = std::move(table); }
    const std::string& updateTableName() const { return updateTable_.empty() ? name_ : updateTable_; }
    void setUpdateMode(UpdateMode mode) { mode_ = mode; }
    // On insertion, text columns that are blank after trimming are written as NULL.
    void setBlankTextToNull(bool on) { blankToNull_ = on; }
    // Defaults to the connection's main transaction.
    void setTransaction(Transaction* transaction) { transaction_ = transaction; }
    // The read joins the main transaction when one is open, else runs in one of its own with
    // these options, ended with the last row or the dataset's close. A read-only snapshot keeps
    // a list fetched in packets whole: read committed, a row the server sent ahead and another
    // attachment changed since can lose its old blob to the garbage collector before it is read.
    void setReadOptions(const TransactionOptions& options) { readOptions_ = options; }

    // Hooks: over the whole change log before any row; before each row (set `applied` to
    // write it yourself); after each row; after the apply.
    std::function<void(Provider&, ClientDataSet&)> onUpdateData;
    std::function<void(Provider&, DeltaRecord&, UpdateKind, bool& applied)> beforeUpdateRecord;
    std::function<void(Provider&, DeltaRecord&, UpdateKind)> afterUpdateRecord;
    std::function<void(Provider&, ClientDataSet&)> afterApplyUpdates;

    // Used by ClientDataSet.
    std::vector<FieldDef> open();
    bool fetch(int rows, std::vector<std::vector<Value>>& out);  // false when no more rows
    void close();
    int applyUpdates(ClientDataSet& ds, int maxErrors);

private:
    Statement& cached(const std::string& sql, Transaction& tx);
    void giveBackQuery();
    void applyRecord(ClientDataSet& ds, Record& r, UpdateKind kind, Transaction& tx);

    Connection& connection_;
    std::string name_;
    std::string sql_;
    std::string updateTable_;
    UpdateMode mode_ = UpdateMode::WhereKeyOnly;
    bool blankToNull_ = false;
    Transaction* transaction_ = nullptr;
    TransactionOptions readOptions_;
    // The read, prepared once and run again on each open (a window reopens it per record).
    std::unique_ptr<Statement> query_;
    Transaction* queryTx_ = nullptr;
    long queryCatalog_ = -1;
    std::map<std::string, Value> params_;
    std::map<std::string, std::unique_ptr<Statement>> statements_;
};

}  // namespace zx::db
