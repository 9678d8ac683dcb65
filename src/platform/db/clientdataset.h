#pragma once

#include "platform/db/statement.h"
#include "platform/db/value.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zx::db {

class ClientDataSet;
class Error;
class Provider;
struct DataStore;
struct Record;

enum ProviderFlag : unsigned { pfInUpdate = 1, pfInWhere = 2, pfInKey = 4, pfHidden = 8 };
enum class FieldKind { Data, Calculated, InternalCalc, Aggregate };
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };
enum class UpdateKind { Modify = 0, Insert = 1, Delete = 2 };

struct FieldDef {
    std::string name;
    ColumnInfo::Type type = ColumnInfo::Type::String;
    int size = 0;
    int scale = 0;
    bool required = false;
    FieldKind kind = FieldKind::Data;
    unsigned providerFlags = pfInUpdate | pfInWhere;
};

// One column of a client dataset; reads and writes the dataset's current record.
class Field {
public:
    Field(ClientDataSet& owner, int index, FieldDef def);

    const std::string& fieldName() const { return def_.name; }
    int index() const { return index_; }
    ColumnInfo::Type dataType() const { return def_.type; }
    FieldKind fieldKind() const { return def_.kind; }
    int size() const { return def_.size; }
    int scale() const { return def_.scale; }
    bool required() const { return def_.required; }
    void setRequired(bool on) { def_.required = on; }
    unsigned providerFlags() const { return def_.providerFlags; }
    // Also what the provider writes by: an e-mail joined in may be left out of the WHERE.
    void setProviderFlags(unsigned flags);
    // A key field carries exactly the three flags in-update, in-where and in-key.
    bool isKey() const {
        return (def_.providerFlags & (pfInUpdate | pfInWhere | pfInKey)) ==
               (pfInUpdate | pfInWhere | pfInKey);
    }
    bool isBlob() const { return def_.type == ColumnInfo::Type::Blob; }
    bool readOnly = false;

    const Value& value() const;
    Value oldValue() const;  // the value before the unapplied changes
    bool isNull() const { return value().isNull(); }
    int asInteger() const { return value().asInteger(); }
    std::int64_t asInt64() const { return value().asInt64(); }
    double asFloat() const { return value().asDouble(); }
    QString asString() const { return value().asString(); }
    QDate asDate() const { return value().asDate(); }
    QDateTime asDateTime() const { return value().asDateTime(); }

    void setValue(const Value& v);
    void setAsString(const QString& text) { setValue(Value(text)); }
    void clear() { setValue(Value()); }
    // Text typed by the user: the on-set-text handler decides, else the text is stored.
    void setText(const QString& text);
    Field& operator=(const Value& v) {
        setValue(v);
        return *this;
    }

    std::function<void(Field&, const QString&)> onSetText;
    std::function<void(Field&)> onChange;

    const FieldDef& def() const { return def_; }

private:
    ClientDataSet& owner_;
    int index_;
    FieldDef def_;
};

// A maintained aggregate over the dataset's rows (deleted rows excluded): SUM, MAX, MIN,
// COUNT or AVG of an expression over fields. NULL while no row gives a value.
class Aggregate {
public:
    const std::string& name() const { return name_; }
    Value value() const;

    struct State;

private:
    friend class ClientDataSet;
    std::string name_;
    std::shared_ptr<State> state_;
};

// The row being applied, as the provider's hooks see it.
class DeltaRecord {
public:
    DeltaRecord(ClientDataSet& ds, Record& record, UpdateKind kind) : ds_(ds), record_(record), kind_(kind) {}
    UpdateKind kind() const { return kind_; }
    ClientDataSet& dataSet() const { return ds_; }
    int fieldCount() const;
    const Field& field(int index) const;
    int fieldIndex(std::string_view name) const;
    const Value& newValue(int index) const;
    const Value& oldValue(int index) const;
    const Value& newValue(std::string_view name) const { return newValue(require(name)); }
    const Value& oldValue(std::string_view name) const { return oldValue(require(name)); }
    // Changes the value that is written (and kept in the dataset after the apply).
    void setNewValue(std::string_view name, const Value& v);

private:
    int require(std::string_view name) const;
    ClientDataSet& ds_;
    Record& record_;
    UpdateKind kind_;
};

// In-memory rows with a change log, fed and saved by a Provider or defined in code.
class ClientDataSet {
public:
    enum class State { Inactive, Browse, Edit, Insert, CalcFields };

    ClientDataSet();
    ~ClientDataSet();
    ClientDataSet(const ClientDataSet&) = delete;
    ClientDataSet& operator=(const ClientDataSet&) = delete;

    // Data from a provider (whose name is the table it writes) or from field definitions.
    void setProvider(Provider* provider) { provider_ = provider; }
    Provider* provider() const { return provider_; }
    std::string providerName() const;
    // Rows fetched at a time; -1 fetches everything on open.
    void setPacketRecords(int rows) { packetRecords_ = rows; }
    // Off: moving never fetches; more rows come only through getNextPacket (a paging lookup
    // decides itself when to read on). last() then stands on the last row fetched.
    void setFetchOnDemand(bool on) { fetchOnDemand_ = on; }
    // Reads one more packet; the number of rows it brought (0 once the query is through).
    int getNextPacket();
    // Opens on the rows of a statement already executed, read `packetRows` at a time as the
    // cursor passes the last row read (and all of them by fetchAll, last or setRecNo): the
    // first rows are there before the last one has come. The fields are the statement's
    // columns, fixed-length text as text. The dataset keeps the statement until its last row
    // is in or the dataset closes; its transaction must last as long.
    void openStatement(std::unique_ptr<Statement> statement, int packetRows);
    // The same over the fields already defined (createDataSet first), from rows worked out as
    // they are needed: each call of `feed` moves its next rows, a value per field in their
    // order, to the end of its argument, and answers false once it has given its last. The rows
    // already in stay, and the first packet is read at once.
    using Feed = std::function<bool(std::vector<std::vector<Value>>& rows)>;
    void openFeed(Feed feed);
    // Every row is in: nothing more will be fetched.
    bool fetchedAll() const;

    void addFieldDef(FieldDef def);
    void createDataSet();  // in memory, empty, no provider

    void open();
    void close();
    void refresh();  // reopen, keeping nothing of the change log
    bool active() const { return state_ != State::Inactive; }
    State state() const { return state_; }

    // Navigation over the visible rows (index order, filter applied).
    void first();
    void next();
    void prior();
    void last();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty() const { return recordCount() == 0; }
    int recordCount() const;  // rows fetched so far and visible
    int recNo() const;        // 1-based, 0 when empty
    void setRecNo(int recNo);
    // A field's value in a visible row already fetched (1-based, as recNo), the cursor left
    // where it stands.
    const Value& valueAt(int recNo, int index) const;

    void append();
    void insert();
    void edit();
    void post();
    void cancel();
    void deleteRecord();

    int fieldCount() const { return static_cast<int>(fields_.size()); }
    Field& field(int index) { return *fields_.at(static_cast<std::size_t>(index)); }
    Field& fieldByName(std::string_view name);
    Field* findField(std::string_view name);

    // Change log.
    int changeCount() const;
    UpdateStatus updateStatus() const;
    void cancelUpdates();
    void revertRecord();
    void mergeChangeLog();
    // The change log as it stands, to be put back when a save that spans several datasets
    // applied this one and then rolled the whole transaction back.
    struct ChangeLogSnapshot {
        std::vector<std::pair<Record*, std::shared_ptr<Record>>> rows;
    };
    ChangeLogSnapshot snapshotChangeLog() const;
    void restoreChangeLog(const ChangeLogSnapshot& snapshot);
    // Error the server gave for the current row at the last apply, empty when none.
    std::string updateError() const;
    // Applies the change log through the provider; returns the number of rows refused.
    // More refusals than maxErrors (-1: any number) undo the whole apply.
    int applyUpdates(int maxErrors);

    // Aggregates, indexes, locate, filter.
    Aggregate& addAggregate(std::string name, std::string expression);
    Aggregate& aggregateByName(std::string_view name);
    void setIndexFieldNames(const std::string& fields);  // "A;B", ascending
    void addIndex(const std::string& name, const std::string& fields,
                  const std::string& descFields = {}, bool caseInsensitive = false);
    void setIndexName(const std::string& name);
    bool locate(const std::string& fields, const std::vector<Value>& values,
                bool caseInsensitive = false, bool partialKey = false);
    // On the active index: moves to the first row whose leading index fields are at or after
    // `values` (the last row when none is); false on an empty view.
    bool findNearest(const std::vector<Value>& values);
    void setFilter(const std::string& expression);
    void setFiltered(bool on);
    std::function<bool(ClientDataSet&)> onFilterRecord;

    // A second cursor over the same rows, with its own position, index and filter.
    void cloneCursor(ClientDataSet& source);

    // Events.
    std::function<void(ClientDataSet&)> afterOpen, onNewRecord, beforePost, afterPost, beforeEdit,
        beforeDelete, afterDelete, afterScroll, onCalcFields, beforeInsert, afterCancel;
    std::function<void(ClientDataSet&, const Error&, UpdateKind)> onReconcileError;

    // For the provider and the hooks.
    DataStore& store() const { return *store_; }
    std::vector<Record*> changeLog() const;
    const Value& currentValue(int index) const;
    void fetchAll();

private:
    friend class Field;
    friend class Provider;
    friend class DeltaRecord;
    struct Index {
        std::string name;
        std::vector<int> fields;
        std::vector<bool> descending;
        bool caseInsensitive = false;
    };

    void setCurrentValue(int index, const Value& v);
    void buildFields();
    void rebuildView();
    bool sortByExtractedKeys();
    void recordPosted(Record* r, bool inserted, bool self);
    int insertIntoView(Record* r);
    bool visible(const Record* r);
    bool less(const Record* a, const Record* b) const;
    bool fetchMore();
    void checkActive() const;
    void checkBrowse();
    void postPending();
    void calc(Record& r);
    void scrolled();
    Record* current() const;
    void notifyRemoved(Record* r);
    void notifyAdded(Record* r);
    void opened();

    Provider* provider_ = nullptr;
    std::unique_ptr<Statement> feed_;  // the statement openStatement reads from
    Feed rowFeed_;                     // or the rows openFeed hands over
    int feedPacket_ = 1;
    int packetRecords_ = -1;
    bool fetchOnDemand_ = true;
    std::shared_ptr<DataStore> store_;
    std::vector<std::unique_ptr<Field>> fields_;
    std::vector<Record*> view_;
    int pos_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    State state_ = State::Inactive;
    std::vector<Value> buffer_;  // the row being edited or inserted
    Record* editing_ = nullptr;
    std::vector<Index> indexes_;
    int activeIndex_ = -1;
    std::string filterText_;
    bool filtered_ = false;
    struct FilterHolder;
    std::unique_ptr<FilterHolder> filter_;
    std::vector<std::unique_ptr<Aggregate>> aggregates_;
};

}  // namespace zx::db
