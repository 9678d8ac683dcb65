/*
 * Holds a table's rows in memory and lets one or more cursors browse, edit, filter, sort and
 * search them while recording each change for a later apply. Rows live in a DataStore that cursors
 * share; a cursor's view_ is a list of pointers into it, filtered and ordered for that cursor,
 * with pos_ as its place. Packets come in through fetchMore, and edits go into buffer_ until post
 * writes them to the record. Both then tell the store's active cursors, so that their views
 * follow. Rows that leave the store must leave those views too, since the views own nothing.
 */
#include "platform/db/clientdataset.h"

#include "platform/db/clientdataset_impl.h"
#include "platform/db/error.h"
#include "platform/db/expression.h"
#include "platform/db/provider.h"
#include "platform/db/win1252.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <strings.h>

namespace zx::db {
namespace {

// Splits on ';' and ',' and drops spaces and empty parts, so "A; B,,C" gives A, B, C. A listed
// name can therefore not contain a space.
std::vector<std::string> splitNames(const std::string& names) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : names) {
        if (c == ';' || c == ',') {
            if (!cur.empty()) {
                out.push_back(cur);
            }
            cur.clear();
        } else if (c != ' ') {
            cur.push_back(c);
        }
    }
    if (!cur.empty()) {
        out.push_back(cur);
    }
    return out;
}

// The sizes are compared first because a string_view need not end in a zero byte: strncasecmp then
// reads exactly a.size() characters of both.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

bool isNumeric(ColumnInfo::Type t) {
    using T = ColumnInfo::Type;
    return t == T::Integer || t == T::BigInt || t == T::Numeric || t == T::Float;
}

// Three-way order used by the indexes, locate and findNearest. NULL sorts before every value and
// equals another NULL. The type of a chooses the comparison, and sortByExtractedKeys has to give
// the same outcome, so a change here must be made there too.
int compareValues(const Value& a, const Value& b, bool caseInsensitive) {
    if (a.isNull() || b.isNull()) {
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    }
    const auto ta = a.type();
    if (ta == Value::Type::Integer || ta == Value::Type::Double || ta == Value::Type::Boolean) {
        const double x = a.asDouble();
        const double y = b.asDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (ta == Value::Type::Date && b.type() == Value::Type::Date) {
        // Plain days: a date and time in local time would ask the time zone at every comparison.
        const QDate x = a.asDate();
        const QDate y = b.asDate();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Reached when at least one side carries a time of day, so both are widened to a date and time
    // before comparing.
    if (ta == Value::Type::Date || ta == Value::Type::Timestamp) {
        const QDateTime x = a.asDateTime();
        const QDateTime y = b.asDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (ta == Value::Type::Time) {
        return a.asTime() < b.asTime() ? -1 : (b.asTime() < a.asTime() ? 1 : 0);
    }
    if (caseInsensitive) {
        return a.asString().compare(b.asString(), Qt::CaseInsensitive);
    }
    // Without caseInsensitive the texts are compared as raw bytes, with no conversion to QString.
    const int c = a.textView().compare(b.textView());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

// ---- Aggregate ---------------------------------------------------------------------------------

struct Aggregate::State {
    // Says both which aggregate is wanted and how to compute the value that one row contributes.
    Expression expression;
    long double sum = 0;
    long long count = 0;  // rows that gave a value
    std::multiset<double> values;  // for MAX and MIN

    // Adds a row's value with sign +1 and takes it out again with -1. A change to a row is thus a
    // -1 with the old values followed by a +1 with the new ones, and the total never needs a pass
    // over all rows. NULLs count for nothing, in COUNT and AVG as well.
    void add(const Value& v, int sign) {
        if (v.isNull()) {
            return;
        }
        const double d = v.asDouble();
        count += sign;
        sum += sign * static_cast<long double>(d);
        if (expression.aggregate() == Expression::Aggregate::Max ||
            expression.aggregate() == Expression::Aggregate::Min) {
            if (sign > 0) {
                values.insert(d);
            } else if (auto it = values.find(d); it != values.end()) {
                // Erasing by iterator removes a single occurrence. With 5, 5 and 3 held, taking
                // out one 5 leaves the maximum at 5; erasing by value would drop both and give 3.
                values.erase(it);
            }
        }
    }
    void reset() {
        sum = 0;
        count = 0;
        values.clear();
    }
};

Value Aggregate::value() const {
    const State& s = *state_;
    // With no values the result is NULL, for COUNT too. This check also protects the division in
    // AVG and the reads of the first and last element of the multiset below.
    if (s.count <= 0) {
        return {};
    }
    switch (s.expression.aggregate()) {
        case Expression::Aggregate::Sum: return Value(static_cast<double>(s.sum));
        case Expression::Aggregate::Count: return Value(static_cast<std::int64_t>(s.count));
        case Expression::Aggregate::Avg: return Value(static_cast<double>(s.sum / s.count));
        case Expression::Aggregate::Max: return Value(*s.values.rbegin());
        case Expression::Aggregate::Min: return Value(*s.values.begin());
        default: return {};
    }
}

// ---- Field -------------------------------------------------------------------------------------

Field::Field(ClientDataSet& owner, int index, FieldDef def)
    : owner_(owner), index_(index), def_(std::move(def)) {}

const Value& Field::value() const {
    return owner_.currentValue(index_);
}

// The value before the pending changes: a modified or deleted record keeps it in original, while
// the others have only their current values. It reads the record, not the edit buffer, so during
// an edit of an unmodified row it still gives the stored value.
Value Field::oldValue() const {
    Record* r = owner_.current();
    if (!r) {
        return {};
    }
    if (r->status == UpdateStatus::Modified || r->status == UpdateStatus::Deleted) {
        return r->original[static_cast<std::size_t>(index_)];
    }
    return r->values[static_cast<std::size_t>(index_)];
}

// setCurrentValue throws when the dataset is not being edited, so onChange runs only after a value
// was really stored.
void Field::setValue(const Value& v) {
    owner_.setCurrentValue(index_, v);
    if (onChange) {
        onChange(*this);
    }
}

// A handler replaces the plain assignment: with onSetText set, nothing is stored unless the
// handler does it.
void Field::setText(const QString& text) {
    if (onSetText) {
        onSetText(*this, text);
    } else {
        setAsString(text);
    }
}

// ---- DeltaRecord -------------------------------------------------------------------------------

int DeltaRecord::fieldCount() const {
    return ds_.fieldCount();
}
const Field& DeltaRecord::field(int index) const {
    return ds_.field(index);
}
int DeltaRecord::fieldIndex(std::string_view name) const {
    for (int i = 0; i < ds_.fieldCount(); ++i) {
        if (sameName(ds_.field(i).fieldName(), name)) {
            return i;
        }
    }
    return -1;
}
int DeltaRecord::require(std::string_view name) const {
    const int i = fieldIndex(name);
    if (i < 0) {
        throw Error("Field not found: " + std::string(name));
    }
    return i;
}
const Value& DeltaRecord::newValue(int index) const {
    return record_.values.at(static_cast<std::size_t>(index));
}
// original is filled only once a loaded row is modified or deleted. For an inserted row it is
// empty, and the current value stands in for the old one.
const Value& DeltaRecord::oldValue(int index) const {
    const auto i = static_cast<std::size_t>(index);
    return record_.original.empty() ? record_.values.at(i) : record_.original.at(i);
}
// Writes straight into the record: no view, aggregate, status or change order is updated.
void DeltaRecord::setNewValue(std::string_view name, const Value& v) {
    record_.values[static_cast<std::size_t>(require(name))] = v;
}

// ---- ClientDataSet -----------------------------------------------------------------------------

struct ClientDataSet::FilterHolder {
    Expression expression;
};

ClientDataSet::ClientDataSet() : store_(std::make_shared<DataStore>()) {
    store_->cursors.push_back(this);
}

// The store may outlive this cursor through its clones, and it calls every cursor in the list. One
// left behind here would be called after its destruction.
ClientDataSet::~ClientDataSet() {
    auto& c = store_->cursors;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

std::string ClientDataSet::providerName() const {
    return provider_ ? provider_->name() : std::string{};
}

void ClientDataSet::addFieldDef(FieldDef def) {
    if (active()) {
        throw Error("Fields cannot be defined on an open dataset");
    }
    store_->defs.push_back(std::move(def));
}

// A Field holds its own copy of the definition. The store's copy is changed as well, so that
// fields built from it later, such as those of a cloned cursor, get the same flags.
void Field::setProviderFlags(unsigned flags) {
    def_.providerFlags = flags;
    auto& defs = owner_.store().defs;
    if (static_cast<std::size_t>(index_) < defs.size()) {
        defs[static_cast<std::size_t>(index_)].providerFlags = flags;
    }
}

// Destroys the old Field objects, so a pointer or reference from findField or fieldByName must not
// be kept across an open.
void ClientDataSet::buildFields() {
    fields_.clear();
    for (std::size_t i = 0; i < store_->defs.size(); ++i) {
        fields_.push_back(std::make_unique<Field>(*this, static_cast<int>(i), store_->defs[i]));
    }
    // Aggregates and indexes name fields: they are resolved again against the new fields.
    for (auto& a : aggregates_) {
        a->state_->reset();
    }
}

void ClientDataSet::createDataSet() {
    if (active()) {
        close();
    }
    store_->records.clear();
    // There is no source to read from, so the store is marked complete and fetchMore returns at
    // once.
    store_->complete = true;
    buildFields();
    // The state is set before first(), which refuses to run on a closed dataset.
    state_ = State::Browse;
    rebuildView();
    first();
}

// Does nothing on an open dataset. Without a provider it starts an empty table from the field
// definitions; with one, the provider supplies the definitions and the rows.
void ClientDataSet::open() {
    if (active()) {
        return;
    }
    if (!provider_) {
        if (store_->defs.empty()) {
            throw Error("The dataset has no provider and no field definitions");
        }
        createDataSet();
        return;
    }
    store_->records.clear();
    store_->defs = provider_->open();
    store_->complete = false;
    buildFields();
    // fetchMore passes rows only to active cursors, so this cursor has to be in Browse before the
    // first packet is read.
    state_ = State::Browse;
    if (packetRecords_ < 0) {
        fetchAll();
    } else {
        fetchMore();
    }
    opened();
}

// Takes ownership of the statement and reads its rows in packets of at least one row. The
// statement is kept in feed_ until its last packet has been read or the dataset is closed.
void ClientDataSet::openStatement(std::unique_ptr<Statement> statement, int packetRows) {
    close();
    std::vector<FieldDef> defs;
    for (int i = 0; i < statement->fieldCount(); ++i) {
        const ColumnInfo c = statement->column(i);
        FieldDef d;
        d.name = c.name;
        // Fixed and variable length texts become the same field type.
        d.type = c.type == ColumnInfo::Type::FixedChar ? ColumnInfo::Type::String : c.type;
        d.size = c.size;
        d.scale = c.scale;
        defs.push_back(std::move(d));
    }
    store_->records.clear();
    store_->defs = std::move(defs);
    store_->complete = false;
    feed_ = std::move(statement);
    feedPacket_ = std::max(packetRows, 1);
    buildFields();
    state_ = State::Browse;
    fetchMore();
    opened();
}

// Adds rows from a callback to a dataset that is already open, keeping those it has. The callback
// fills a list of rows, whose values follow the order of the field definitions, and returns
// whether there is more to come.
void ClientDataSet::openFeed(Feed feed) {
    checkBrowse();
    feed_.reset();
    rowFeed_ = std::move(feed);
    store_->complete = false;
    fetchMore();
    first();
}

bool ClientDataSet::fetchedAll() const {
    return store_->complete;
}

// Last step of both ways of opening from a source. The view is rebuilt and the cursor put on the
// first row before afterOpen runs, and the first afterScroll comes after it.
void ClientDataSet::opened() {
    rebuildView();
    pos_ = view_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = view_.empty();
    if (afterOpen) {
        afterOpen(*this);
    }
    scrolled();
}

// An edit in progress is dropped, not posted. Field definitions, indexes, the filter and the
// aggregates stay for the next open.
void ClientDataSet::close() {
    if (!active()) {
        return;
    }
    if (provider_) {
        provider_->close();
    }
    feed_.reset();
    rowFeed_ = nullptr;
    state_ = State::Inactive;
    editing_ = nullptr;
    buffer_.clear();
    view_.clear();
    pos_ = -1;
    eof_ = bof_ = true;
    // Other cursors on the store still point at its records, so the records are freed only when
    // this cursor is the sole one.
    if (store_->cursors.size() == 1) {
        store_->records.clear();
    }
}

void ClientDataSet::refresh() {
    close();
    open();
}

// Reads one packet from the callback, the statement or the provider, in that order of preference,
// and returns whether any row came. A source may deliver rows in the same call in which it reports
// its end: complete is then already set, but those rows are still added below.
bool ClientDataSet::fetchMore() {
    if (store_->complete || (!provider_ && !feed_ && !rowFeed_)) {
        return false;
    }
    std::vector<std::vector<Value>> rows;
    if (rowFeed_) {
        store_->complete = !rowFeed_(rows);
        if (store_->complete) {
            rowFeed_ = nullptr;
        }
    } else if (feed_) {
        store_->complete = !feed_->fetch(feedPacket_, rows);
        if (store_->complete) {
            feed_.reset();  // its cursor is closed; the transaction may end
        }
    } else {
        // A negative packet size is passed on as -1. A size of 0 is raised to 1, since asking for
        // no rows would make no progress.
        const int n = packetRecords_ < 0 ? -1 : std::max(packetRecords_, 1);
        store_->complete = !provider_->fetch(n, rows);
    }
    if (rows.empty()) {
        return false;
    }
    for (auto& row : rows) {
        auto r = std::make_unique<Record>();
        r->values = std::move(row);
        // The row may be shorter than the definitions, as with calculated fields. The missing
        // values become NULL, so every field index is valid in the record.
        r->values.resize(store_->defs.size());
        // Calculated fields are filled in before the row reaches aggregates, filters and indexes,
        // which may all use them.
        calc(*r);
        // The pointer stays good after the move into the store: only the owning pointer moves, the
        // record itself stays where it is.
        Record* raw = r.get();
        store_->records.push_back(std::move(r));
        for (ClientDataSet* c : store_->cursors) {
            if (c->active()) {
                // Fetched rows count in the aggregates as posted ones do.
                for (auto& a : c->aggregates_) {
                    a->state_->add(a->state_->expression.evaluate([&](int i) -> const Value& {
                        return raw->values[static_cast<std::size_t>(i)];
                    }), +1);
                }
                c->notifyAdded(raw);
            }
        }
    }
    return true;
}

void ClientDataSet::fetchAll() {
    while (fetchMore()) {
    }
}

// Returns how many rows entered the store, not how many are visible: if 50 arrive and a filter
// hides 40, the result is 50.
int ClientDataSet::getNextPacket() {
    checkBrowse();
    const std::size_t before = store_->records.size();
    fetchMore();
    return static_cast<int>(store_->records.size() - before);
}

void ClientDataSet::checkActive() const {
    if (!active()) {
        throw Error("Cannot perform this operation on a closed dataset");
    }
}

// Returns null when pos_ is -1 or past the view. The record belongs to the store.
Record* ClientDataSet::current() const {
    if (pos_ < 0 || pos_ >= static_cast<int>(view_.size())) {
        return nullptr;
    }
    return view_[static_cast<std::size_t>(pos_)];
}

const Value& ClientDataSet::currentValue(int index) const {
    static const Value null;
    const auto i = static_cast<std::size_t>(index);
    // While editing, reads come from the buffer, so fields show the unposted values and the record
    // stays as it was until post.
    if (state_ == State::Edit || state_ == State::Insert) {
        return buffer_.at(i);
    }
    const Record* r = current();
    return r ? r->values.at(i) : null;
}

void ClientDataSet::setCurrentValue(int index, const Value& v) {
    const auto i = static_cast<std::size_t>(index);
    if (state_ == State::Edit || state_ == State::Insert) {
        buffer_.at(i) = v;
        return;
    }
    // Inside onCalcFields, writes go directly to the record being calculated and never touch the
    // edit buffer.
    if (state_ == State::CalcFields && editing_) {
        editing_->values.at(i) = v;
        return;
    }
    throw Error("Dataset not in edit or insert mode");
}

// Runs onCalcFields with the record posing as the current row. The record may not be in any view
// yet, so it is pushed at the end of view_ for the length of the call and pos_ points to it.
// State, editing record and position are put back afterwards.
void ClientDataSet::calc(Record& r) {
    if (!onCalcFields) {
        return;
    }
    const State saved = state_;
    Record* savedEditing = editing_;
    std::vector<Record*> savedView;
    // The handler reads and writes the record through the fields: show it the record.
    state_ = State::CalcFields;
    editing_ = &r;
    const int savedPos = pos_;
    view_.push_back(&r);
    pos_ = static_cast<int>(view_.size()) - 1;
    try {
        onCalcFields(*this);
    } catch (...) {
        // The record may be about to be destroyed by the same exception, as when fetchMore still
        // owns it, so its pointer must not stay in the view.
        view_.pop_back();
        pos_ = savedPos;
        state_ = saved;
        editing_ = savedEditing;
        throw;
    }
    view_.pop_back();
    pos_ = savedPos;
    state_ = saved;
    editing_ = savedEditing;
}

// Decides whether this cursor shows a row. Deleted rows are hidden always; with filtering on, a
// row has to pass both the filter expression and onFilterRecord, where they are set.
bool ClientDataSet::visible(const Record* r) {
    if (r->status == UpdateStatus::Deleted) {
        return false;
    }
    if (!filtered_) {
        return true;
    }
    if (filter_) {
        const bool ok = filter_->expression.test([&](int i) -> const Value& {
            return r->values[static_cast<std::size_t>(i)];
        });
        if (!ok) {
            return false;
        }
    }
    if (onFilterRecord) {
        const State saved = state_;
        const int savedPos = pos_;
        // The handler looks at the dataset's current row, so the tested row is made current for
        // the call. rebuildView calls this while view_ is half filled, which works because the
        // push and the pop leave the rows before them alone.
        view_.push_back(const_cast<Record*>(r));
        pos_ = static_cast<int>(view_.size()) - 1;
        // In Edit or Insert the fields would read the edit buffer instead of the tested row.
        state_ = State::Browse;
        const bool ok = onFilterRecord(*this);
        view_.pop_back();
        pos_ = savedPos;
        state_ = saved;
        return ok;
    }
    return true;
}

// Order of the active index. The first field that differs decides, with its sign turned for a
// descending one. Rows equal in all fields are less in neither direction, which the stable sort
// and the binary searches rely on.
bool ClientDataSet::less(const Record* a, const Record* b) const {
    if (activeIndex_ < 0) {
        return false;
    }
    const Index& ix = indexes_[static_cast<std::size_t>(activeIndex_)];
    for (std::size_t k = 0; k < ix.fields.size(); ++k) {
        const auto f = static_cast<std::size_t>(ix.fields[k]);
        int c = compareValues(a->values[f], b->values[f], ix.caseInsensitive);
        if (ix.descending[k]) {
            c = -c;
        }
        if (c != 0) {
            return c < 0;
        }
    }
    return false;
}

// The sort keys of an index's fields taken out of the rows once, when every field holds one kind
// of value (numbers, dates or texts compared as bytes, NULLs beside them): each comparison then
// reads plain numbers and bytes, with the outcome compareValues gives.
bool ClientDataSet::sortByExtractedKeys() {
    // Needs an active index. On false, view_ is untouched and the caller must sort it with less().
    const Index& ix = indexes_[static_cast<std::size_t>(activeIndex_)];
    const std::size_t k = ix.fields.size();
    const std::size_t n = view_.size();
    if (k == 0 || n < 2) {
        return true;
    }
    enum class Kind { Unknown, Number, Day, Bytes };
    struct Key {
        bool null = true;
        double number = 0.0;  // numbers, and dates as their day numbers
        std::string_view bytes;
    };
    // One block holds all keys, row by row: with k = 2, the keys of row 3 are at 6 and 7.
    std::vector<Key> keys(n * k);
    for (std::size_t f = 0; f < k; ++f) {
        const auto field = static_cast<std::size_t>(ix.fields[f]);
        Kind kind = Kind::Unknown;
        for (std::size_t i = 0; i < n; ++i) {
            const Value& v = view_[i]->values[field];
            const Value::Type t = v.type();
            if (t == Value::Type::Null) {
                continue;
            }
            const Kind own = t == Value::Type::Integer || t == Value::Type::Double || t == Value::Type::Boolean
                                 ? Kind::Number
                             : t == Value::Type::Date                      ? Kind::Day
                             : t == Value::Type::String && !ix.caseInsensitive ? Kind::Bytes
                                                                              : Kind::Unknown;
            // Two kinds in one field, or a kind with no plain key, such as a timestamp or a text
            // that ignores case, leave the whole sort to less().
            if (own == Kind::Unknown || (kind != Kind::Unknown && own != kind)) {
                return false;
            }
            kind = own;
            Key& key = keys[i * k + f];
            key.null = false;
            if (own == Kind::Number) {
                key.number = v.asDouble();
            } else if (own == Kind::Day) {
                key.number = static_cast<double>(v.asDate().toJulianDay());
            } else {
                // Only a view of the text is kept, so the records must not change while the sort
                // runs.
                key.bytes = v.textView();
            }
        }
    }
    std::vector<std::uint32_t> order(n);
    for (std::size_t i = 0; i < n; ++i) {
        order[i] = static_cast<std::uint32_t>(i);
    }
    const auto compare = [&](std::uint32_t a, std::uint32_t b) {
        const Key* x = &keys[a * k];
        const Key* y = &keys[b * k];
        for (std::size_t f = 0; f < k; ++f) {
            int c = 0;
            // Within a field the kinds are the same, so the keys need no tag: a numeric key never
            // sets bytes, whose data() stays null, and that selects the numeric comparison.
            if (x[f].null || y[f].null) {
                c = x[f].null == y[f].null ? 0 : (x[f].null ? -1 : 1);
            } else if (!x[f].bytes.data() && !y[f].bytes.data()) {
                c = x[f].number < y[f].number ? -1 : (x[f].number > y[f].number ? 1 : 0);
            } else {
                const int t = x[f].bytes.compare(y[f].bytes);
                c = t < 0 ? -1 : (t > 0 ? 1 : 0);
            }
            if (ix.descending[f]) {
                c = -c;
            }
            if (c != 0) {
                return c < 0;
            }
        }
        return false;
    };
    // Row numbers are sorted instead of the wider keys, and stably, so rows with equal keys keep
    // the order they have in the store.
    std::stable_sort(order.begin(), order.end(), compare);
    std::vector<Record*> sorted(n);
    for (std::size_t i = 0; i < n; ++i) {
        sorted[i] = view_[order[i]];
    }
    view_ = std::move(sorted);
    return true;
}

// Builds the view anew from the store, then returns to the row that was current, or to the first
// row if that one is gone.
void ClientDataSet::rebuildView() {
    // This pointer is only compared, never followed: cancelUpdates calls this after freeing
    // records that the old view still lists.
    Record* keep = current();
    view_.clear();
    for (auto& r : store_->records) {
        if (visible(r.get())) {
            view_.push_back(r.get());
        }
    }
    if (activeIndex_ >= 0 && !sortByExtractedKeys()) {
        std::stable_sort(view_.begin(), view_.end(),
                         [this](const Record* a, const Record* b) { return less(a, b); });
    }
    auto it = std::find(view_.begin(), view_.end(), keep);
    pos_ = it != view_.end() ? static_cast<int>(it - view_.begin()) : (view_.empty() ? -1 : 0);
    eof_ = bof_ = view_.empty();
}

int ClientDataSet::insertIntoView(Record* r) {
    if (activeIndex_ < 0) {
        view_.push_back(r);
        return static_cast<int>(view_.size()) - 1;
    }
    // upper_bound places the row after its equals, as the stable sort would for a row added last:
    // a 2 put into 1, 2, 2, 3 lands at index 3. The view must already be in order, without r in
    // it.
    auto at = std::upper_bound(view_.begin(), view_.end(), r,
                               [this](const Record* a, const Record* b) { return less(a, b); });
    const int index = static_cast<int>(at - view_.begin());
    view_.insert(at, r);
    return index;
}

// Keeps this cursor's rows and position right after a row was posted; the cost does not grow
// with the rows already there unless an index or a filter asks for it.
void ClientDataSet::recordPosted(Record* r, bool inserted, bool self) {
    const bool show = visible(r);
    if (inserted) {
        if (!show) {
            return;
        }
        const int at = insertIntoView(r);
        // The cursor that posted moves to the new row. The others stay on their own row: with pos_
        // at 4 and an insertion at 2, that row is now at 5.
        if (self || pos_ < 0) {
            pos_ = at;
        } else if (at <= pos_) {
            ++pos_;
        }
    } else {
        if (activeIndex_ < 0 && !filtered_) {
            return;  // the row stays where it is
        }
        // The old place is found by identity: its sort values may have changed.
        const int old = self && current() == r ? pos_ : static_cast<int>(std::find(view_.begin(), view_.end(), r) - view_.begin());
        // std::find gives the end when the row was hidden until now, which makes old equal to the
        // size.
        const bool wasThere = old < static_cast<int>(view_.size());
        if (wasThere && show) {
            // Still in order between its neighbours (its sort values unchanged, say): it keeps
            // its place, so equals keep their order and a walk that edits row by row goes on.
            const auto n = static_cast<int>(view_.size());
            if ((old == 0 || !less(r, view_[static_cast<std::size_t>(old - 1)])) &&
                (old + 1 >= n || !less(view_[static_cast<std::size_t>(old + 1)], r))) {
                if (self) {
                    pos_ = old;
                }
                eof_ = bof_ = false;
                return;
            }
        }
        if (wasThere) {
            // The row has to leave before it is put back, because its new values may be out of
            // order at the old place and would mislead the binary search.
            view_.erase(view_.begin() + old);
            if (!self && old < pos_) {
                --pos_;
            }
        }
        if (show) {
            const int at = insertIntoView(r);
            if (self) {
                pos_ = at;
            } else if (at <= pos_) {
                ++pos_;
            }
        } else if (self) {
            // The edited row no longer passes the filter: the cursor takes the row that moved into
            // its place, or the last one, or -1 when none is left.
            pos_ = std::min(old, static_cast<int>(view_.size()) - 1);
        }
    }
    if (pos_ >= static_cast<int>(view_.size())) {
        pos_ = static_cast<int>(view_.size()) - 1;
    }
    eof_ = bof_ = view_.empty();
}

// Places a fetched row in this cursor's view and keeps the cursor on the row it was on. A cursor
// with no row moves to the new one.
void ClientDataSet::notifyAdded(Record* r) {
    if (visible(r)) {
        const int at = insertIntoView(r);
        if (pos_ < 0) {
            pos_ = at;
        } else if (at <= pos_) {
            ++pos_;
        }
    }
}

// Must run before the record is freed. If the current row is the one removed, the following row
// slides into its place, or the cursor falls back to the last row; otherwise the cursor stays on
// its row.
void ClientDataSet::notifyRemoved(Record* r) {
    Record* keep = current();
    auto it = std::find(view_.begin(), view_.end(), r);
    if (it == view_.end()) {
        return;
    }
    const int removed = static_cast<int>(it - view_.begin());
    view_.erase(it);
    if (keep == r) {
        pos_ = std::min(removed, static_cast<int>(view_.size()) - 1);
    } else if (removed < pos_) {
        --pos_;
    }
    if (view_.empty()) {
        pos_ = -1;
        eof_ = bof_ = true;
    }
}

void ClientDataSet::scrolled() {
    if (afterScroll) {
        afterScroll(*this);
    }
}

void ClientDataSet::postPending() {
    if (state_ == State::Edit || state_ == State::Insert) {
        post();
    }
}

// Moving or searching leaves the current row, so an edit in progress is posted first. An exception
// from that post, such as a missing required value, stops the move.
void ClientDataSet::checkBrowse() {
    checkActive();
    postPending();
}

void ClientDataSet::first() {
    checkBrowse();
    pos_ = view_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = view_.empty();
    scrolled();
}

void ClientDataSet::next() {
    checkBrowse();
    // On the last loaded row, one more packet is fetched before the end is decided.
    if (pos_ + 1 >= static_cast<int>(view_.size()) && fetchOnDemand_) {
        fetchMore();
    }
    if (pos_ + 1 < static_cast<int>(view_.size())) {
        ++pos_;
        bof_ = eof_ = false;
        scrolled();
    } else {
        // The end is reported only when a step fails, and pos_ stays on the last row. With 3 rows,
        // the third call to next() from the first row leaves pos_ at 2 and sets eof_, so a loop
        // that runs until eof_ handles every row.
        eof_ = true;
    }
}

void ClientDataSet::prior() {
    checkBrowse();
    if (pos_ > 0) {
        --pos_;
        bof_ = eof_ = false;
        scrolled();
    } else {
        bof_ = true;
    }
}

void ClientDataSet::last() {
    checkBrowse();
    // With fetchOnDemand_ off, this is the last row loaded so far.
    if (fetchOnDemand_) {
        fetchAll();
    }
    pos_ = static_cast<int>(view_.size()) - 1;
    eof_ = true;
    bof_ = view_.empty();
    scrolled();
}

int ClientDataSet::recordCount() const {
    return static_cast<int>(view_.size());
}

// Counts from 1; 0 means there is no current row.
int ClientDataSet::recNo() const {
    return pos_ + 1;
}

void ClientDataSet::setRecNo(int recNo) {
    checkBrowse();
    // Packets are fetched until the wanted row is loaded or the source has no more, whatever
    // fetchOnDemand_ says.
    while (recNo > static_cast<int>(view_.size()) && fetchMore()) {
    }
    if (recNo < 1 || recNo > static_cast<int>(view_.size())) {
        throw Error("Record number out of range: " + std::to_string(recNo));
    }
    pos_ = recNo - 1;
    eof_ = bof_ = false;
    scrolled();
}

// Reads a loaded row by its number in the view, without moving the cursor or fetching. An edit in
// progress is not seen, as its values are still in the buffer.
const Value& ClientDataSet::valueAt(int recNo, int index) const {
    checkActive();
    if (recNo < 1 || recNo > static_cast<int>(view_.size()) || index < 0 || index >= fieldCount()) {
        throw Error("Record number out of range: " + std::to_string(recNo));
    }
    return view_[static_cast<std::size_t>(recNo - 1)]->values.at(static_cast<std::size_t>(index));
}

Field& ClientDataSet::fieldByName(std::string_view name) {
    if (Field* f = findField(name)) {
        return *f;
    }
    throw Error("Field '" + std::string(name) + "' not found");
}

Field* ClientDataSet::findField(std::string_view name) {
    for (auto& f : fields_) {
        if (sameName(f->fieldName(), name)) {
            return f.get();
        }
    }
    return nullptr;
}

// Starts a new row in the buffer alone; the store gets a record only in post. pos_ does not move,
// so cancel leaves the cursor on the row it was on.
void ClientDataSet::append() {
    checkBrowse();
    if (beforeInsert) {
        beforeInsert(*this);
    }
    buffer_.assign(store_->defs.size(), Value{});
    editing_ = nullptr;
    // The state comes before onNewRecord, so that the handler can set default values through the
    // fields.
    state_ = State::Insert;
    try {
        if (onNewRecord) {
            onNewRecord(*this);
        }
    } catch (...) {
        // Without this, a failing handler would leave the dataset stuck in a half started
        // insertion.
        cancel();
        throw;
    }
}

// The position makes no difference: the new row's place is decided when it is posted.
void ClientDataSet::insert() {
    append();
}

// Copies the current row into the buffer. With no current row it starts a new one instead, and
// during an edit or insertion it does nothing.
void ClientDataSet::edit() {
    checkActive();
    if (state_ == State::Edit || state_ == State::Insert) {
        return;
    }
    Record* r = current();
    if (!r) {
        append();
        return;
    }
    if (beforeEdit) {
        beforeEdit(*this);
    }
    buffer_ = r->values;
    editing_ = r;
    state_ = State::Edit;
}

// Writes the buffer to the store. The checks come first and change nothing, so if one throws, the
// row is still in edit with its typed values. After that the order is: take the old values out of
// the aggregates, replace the values, run the calculated fields, add the new values, tell the
// cursors.
void ClientDataSet::post() {
    checkActive();
    if (state_ != State::Edit && state_ != State::Insert) {
        return;
    }
    if (beforePost) {
        beforePost(*this);  // may abort: the row stays in edit
    }
    for (const auto& f : fields_) {
        if (f->required() && f->fieldKind() == FieldKind::Data &&
            buffer_[static_cast<std::size_t>(f->index())].isNull()) {
            throw Error("Field '" + f->fieldName() + "' must have a value");
        }
    }
    Record* r = editing_;
    const bool inserting = state_ == State::Insert;
    if (inserting) {
        auto rec = std::make_unique<Record>();
        rec->status = UpdateStatus::Inserted;
        rec->changeOrder = store_->nextChange++;
        r = rec.get();
        store_->records.push_back(std::move(rec));
    } else {
        // The old values have to be subtracted while the record still holds them.
        for (auto& a : aggregates_) {
            a->state_->add(a->state_->expression.evaluate([&](int i) -> const Value& {
                return r->values[static_cast<std::size_t>(i)];
            }), -1);
        }
        // Only the first change saves the original and takes a change number. A value that goes 1,
        // 2, 3 over two posts keeps 1 as its original, and an inserted row remains Inserted
        // however often it is edited.
        if (r->status == UpdateStatus::Unmodified) {
            r->original = r->values;
            r->status = UpdateStatus::Modified;
            r->changeOrder = store_->nextChange++;
        }
    }
    r->values = std::move(buffer_);
    buffer_.clear();
    editing_ = nullptr;
    // Set before calc, which restores the state it finds, and before the cursors test the row with
    // their filters.
    state_ = State::Browse;
    calc(*r);
    for (auto& a : aggregates_) {
        a->state_->add(a->state_->expression.evaluate([&](int i) -> const Value& {
            return r->values[static_cast<std::size_t>(i)];
        }), +1);
    }
    // Done last, when the record has its final values, because filters and indexes read them.
    for (ClientDataSet* c : store_->cursors) {
        if (c->active()) {
            c->recordPosted(r, inserting, c == this);
        }
    }
    if (afterPost) {
        afterPost(*this);
    }
}

// The record was never touched during the edit, so dropping the buffer is enough to undo it.
void ClientDataSet::cancel() {
    if (state_ != State::Edit && state_ != State::Insert) {
        return;
    }
    buffer_.clear();
    editing_ = nullptr;
    state_ = State::Browse;
    if (afterCancel) {
        afterCancel(*this);
    }
}

// During an insertion this only abandons the new row. Otherwise an edit in progress is cancelled
// first, so that the stored row is the one deleted.
void ClientDataSet::deleteRecord() {
    checkActive();
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    cancel();
    Record* r = current();
    if (!r) {
        throw Error("Cannot delete: the dataset is empty");
    }
    if (beforeDelete) {
        beforeDelete(*this);
    }
    for (auto& a : aggregates_) {
        a->state_->add(a->state_->expression.evaluate([&](int i) -> const Value& {
            return r->values[static_cast<std::size_t>(i)];
        }), -1);
    }
    // All views let go of the row before the record can be freed below.
    for (ClientDataSet* c : store_->cursors) {
        if (c->active()) {
            c->notifyRemoved(r);
        }
    }
    // A row that was never applied leaves no trace in the change log. Any other row stays in the
    // store, marked Deleted and hidden by visible(), so that the deletion can still be applied or
    // undone.
    if (r->status == UpdateStatus::Inserted) {
        auto& recs = store_->records;
        recs.erase(std::find_if(recs.begin(), recs.end(), [r](const auto& p) { return p.get() == r; }));
    } else {
        // An already modified row keeps its first original and its place in the change order.
        if (r->status == UpdateStatus::Unmodified) {
            r->original = r->values;
            r->changeOrder = store_->nextChange++;
        }
        r->status = UpdateStatus::Deleted;
    }
    if (afterDelete) {
        afterDelete(*this);
    }
}

int ClientDataSet::changeCount() const {
    return static_cast<int>(std::count_if(store_->records.begin(), store_->records.end(), [](const auto& r) {
        return r->status != UpdateStatus::Unmodified;
    }));
}

// Pending changes in the order in which each row was first changed, not in store order: editing
// row 5 and then row 2 gives 5, 2. The records still belong to the store.
std::vector<Record*> ClientDataSet::changeLog() const {
    std::vector<Record*> out;
    for (auto& r : store_->records) {
        if (r->status != UpdateStatus::Unmodified) {
            out.push_back(r.get());
        }
    }
    std::sort(out.begin(), out.end(),
              [](const Record* a, const Record* b) { return a->changeOrder < b->changeOrder; });
    return out;
}

// A row being inserted has no record yet, so the state answers for it. An edit does not show here
// until it is posted.
UpdateStatus ClientDataSet::updateStatus() const {
    if (state_ == State::Insert) {
        return UpdateStatus::Inserted;
    }
    const Record* r = current();
    return r ? r->status : UpdateStatus::Unmodified;
}

std::string ClientDataSet::updateError() const {
    const Record* r = current();
    return r ? r->error : std::string{};
}

// Returns the store to the rows as loaded: inserted ones are removed, and modified and deleted
// ones get their original values back.
void ClientDataSet::cancelUpdates() {
    checkActive();
    cancel();
    auto& recs = store_->records;
    recs.erase(std::remove_if(recs.begin(), recs.end(),
                              [](const auto& r) { return r->status == UpdateStatus::Inserted; }),
               recs.end());
    for (auto& r : recs) {
        if (r->status != UpdateStatus::Unmodified) {
            r->values = std::move(r->original);
            r->original.clear();
            r->status = UpdateStatus::Unmodified;
            r->error.clear();
        }
    }
    for (ClientDataSet* c : store_->cursors) {
        if (c->active()) {
            // The views may still list the freed insertions and lack the restored deletions, so
            // they are rebuilt before anything reads them.
            c->rebuildView();
            for (auto& a : c->aggregates_) {
                a->state_->reset();
                // Every remaining row is Unmodified by now, so no deleted ones need to be skipped.
                for (auto& r : recs) {
                    a->state_->add(a->state_->expression.evaluate([&](int i) -> const Value& {
                        return r->values[static_cast<std::size_t>(i)];
                    }), +1);
                }
            }
        }
    }
}

// Pairs each changed record's address with a copy of its contents, so that restoreChangeLog can
// bring back the pending changes. Unchanged rows are not included.
ClientDataSet::ChangeLogSnapshot ClientDataSet::snapshotChangeLog() const {
    ChangeLogSnapshot s;
    for (const auto& r : store_->records) {
        if (r->status != UpdateStatus::Unmodified) {
            s.rows.emplace_back(r.get(), std::make_shared<Record>(*r));
        }
    }
    return s;
}

void ClientDataSet::restoreChangeLog(const ChangeLogSnapshot& snapshot) {
    auto& recs = store_->records;
    // A record in the snapshot may have been freed since, so its address is looked up among the
    // living ones before it is written through.
    std::set<Record*> present;
    for (const auto& r : recs) {
        present.insert(r.get());
    }
    for (const auto& [ptr, copy] : snapshot.rows) {
        if (present.count(ptr)) {
            *ptr = *copy;
        } else {
            // An applied deletion left the store: it comes back as a pending deletion.
            recs.push_back(std::make_unique<Record>(*copy));
        }
    }
    for (ClientDataSet* c : store_->cursors) {
        if (c->active()) {
            c->rebuildView();
            for (auto& a : c->aggregates_) {
                a->state_->reset();
                for (auto& r : recs) {
                    // Pending deletions are still in the store but must not count in the totals.
                    if (r->status != UpdateStatus::Deleted) {
                        a->state_->add(a->state_->expression.evaluate([&](int i) -> const Value& {
                            return r->values[static_cast<std::size_t>(i)];
                        }), +1);
                    }
                }
            }
        }
    }
}

// Undoes the pending changes of the current row only. An inserted row disappears; a modified one
// gets its original values back.
void ClientDataSet::revertRecord() {
    checkActive();
    cancel();
    Record* r = current();
    if (!r || r->status == UpdateStatus::Unmodified) {
        return;
    }
    // Takes out the changed values first; the original ones are added after the restore. For an
    // inserted row this subtraction is all that is needed.
    for (auto& a : aggregates_) {
        a->state_->add(a->state_->expression.evaluate([&](int i) -> const Value& {
            return r->values[static_cast<std::size_t>(i)];
        }), -1);
    }
    if (r->status == UpdateStatus::Inserted) {
        for (ClientDataSet* c : store_->cursors) {
            if (c->active()) {
                c->notifyRemoved(r);
            }
        }
        auto& recs = store_->records;
        recs.erase(std::find_if(recs.begin(), recs.end(), [r](const auto& p) { return p.get() == r; }));
        return;
    }
    r->values = std::move(r->original);
    r->original.clear();
    r->status = UpdateStatus::Unmodified;
    for (auto& a : aggregates_) {
        a->state_->add(a->state_->expression.evaluate([&](int i) -> const Value& {
            return r->values[static_cast<std::size_t>(i)];
        }), +1);
    }
}

// Makes the current contents the new starting point, with nothing pending. The rows removed here
// were taken out of the views when they were deleted, so no view is rebuilt.
void ClientDataSet::mergeChangeLog() {
    auto& recs = store_->records;
    recs.erase(std::remove_if(recs.begin(), recs.end(),
                              [](const auto& r) { return r->status == UpdateStatus::Deleted; }),
               recs.end());
    for (auto& r : recs) {
        r->status = UpdateStatus::Unmodified;
        r->original.clear();
        r->error.clear();
    }
}

int ClientDataSet::applyUpdates(int maxErrors) {
    checkActive();
    // An edit in progress is not in the change log until it is posted.
    postPending();
    if (!provider_) {
        throw Error("The dataset has no provider to apply its changes");
    }
    return provider_->applyUpdates(*this, maxErrors);
}

// The expression's field names are turned into column numbers here, once, so the fields must be
// defined beforehand and keep their order while the aggregate is in use. The returned reference
// stays valid when more aggregates are added, because each is held by pointer.
Aggregate& ClientDataSet::addAggregate(std::string name, std::string expression) {
    auto a = std::make_unique<Aggregate>();
    a->name_ = std::move(name);
    a->state_ = std::make_shared<Aggregate::State>();
    a->state_->expression = Expression::compile(expression, [this](std::string_view n) {
        for (std::size_t i = 0; i < store_->defs.size(); ++i) {
            if (sameName(store_->defs[i].name, n)) {
                return static_cast<int>(i);
            }
        }
        return -1;
    });
    if (a->state_->expression.aggregate() == Expression::Aggregate::None) {
        throw Error("An aggregate needs SUM, MAX, MIN, COUNT or AVG: " + expression);
    }
    // Counts the rows already loaded; later ones are added as they are fetched or posted.
    for (auto& r : store_->records) {
        if (r->status != UpdateStatus::Deleted) {
            a->state_->add(a->state_->expression.evaluate([&](int i) -> const Value& {
                return r->values[static_cast<std::size_t>(i)];
            }), +1);
        }
    }
    aggregates_.push_back(std::move(a));
    return *aggregates_.back();
}

Aggregate& ClientDataSet::aggregateByName(std::string_view name) {
    for (auto& a : aggregates_) {
        if (sameName(a->name(), name)) {
            return *a;
        }
    }
    throw Error("Aggregate not found: " + std::string(name));
}

// descFields names those of the fields that sort downwards: fields "A;B" with descFields "B" sorts
// by A ascending, then B descending. An index with the same name is replaced. An unknown field
// throws before the list of indexes is touched.
void ClientDataSet::addIndex(const std::string& name, const std::string& fields,
                             const std::string& descFields, bool caseInsensitive) {
    Index ix;
    ix.name = name;
    ix.caseInsensitive = caseInsensitive;
    const auto desc = splitNames(descFields);
    for (const auto& f : splitNames(fields)) {
        int index = -1;
        for (std::size_t i = 0; i < store_->defs.size(); ++i) {
            if (sameName(store_->defs[i].name, f)) {
                index = static_cast<int>(i);
            }
        }
        if (index < 0) {
            throw Error("Index field not found: " + f);
        }
        ix.fields.push_back(index);
        ix.descending.push_back(std::any_of(desc.begin(), desc.end(),
                                            [&](const std::string& d) { return sameName(d, f); }));
    }
    indexes_.erase(std::remove_if(indexes_.begin(), indexes_.end(),
                                  [&](const Index& i) { return i.name == name; }),
                   indexes_.end());
    indexes_.push_back(std::move(ix));
}

// An empty name turns sorting off and returns the view to store order. The current row stays
// current.
void ClientDataSet::setIndexName(const std::string& name) {
    activeIndex_ = -1;
    for (std::size_t i = 0; i < indexes_.size(); ++i) {
        if (indexes_[i].name == name) {
            activeIndex_ = static_cast<int>(i);
        }
    }
    if (!name.empty() && activeIndex_ < 0) {
        throw Error("Index not found: " + name);
    }
    if (active()) {
        rebuildView();
    }
}

void ClientDataSet::setIndexFieldNames(const std::string& fields) {
    if (fields.empty()) {
        setIndexName({});
        return;
    }
    addIndex("__fields", fields);
    // Needed even when this index was already active: addIndex removes the old entry and appends
    // the new one, so its position in the list may have changed.
    setIndexName("__fields");
}

// Loads all rows and looks through the view from the top, wherever the cursor is. The cursor moves
// only on a match.
bool ClientDataSet::locate(const std::string& fields, const std::vector<Value>& values,
                           bool caseInsensitive, bool partialKey) {
    checkBrowse();
    fetchAll();
    std::vector<int> idx;
    for (const auto& f : splitNames(fields)) {
        idx.push_back(fieldByName(f).index());
    }
    if (idx.size() != values.size()) {
        throw Error("Locate needs one value per field");
    }
    for (std::size_t p = 0; p < view_.size(); ++p) {
        bool match = true;
        for (std::size_t k = 0; k < idx.size() && match; ++k) {
            const Value& have = view_[p]->values[static_cast<std::size_t>(idx[k])];
            const Value& want = values[k];
            if (want.isNull() || have.isNull()) {
                // A NULL matches only another NULL.
                match = want.isNull() && have.isNull();
            } else if (isNumeric(store_->defs[static_cast<std::size_t>(idx[k])].type)) {
                // Numbers match within a small tolerance, so 0.1 + 0.2 is found when looking for
                // 0.3.
                match = std::fabs(have.asDouble() - want.asDouble()) < 1e-9;
            } else if (want.type() == Value::Type::String || have.type() == Value::Type::String) {
                QString a = have.asString();
                const QString b = want.asString();
                if (partialKey) {
                    // With partialKey only the beginning of the text is compared: "SAN" finds
                    // "SANTOS", and an empty text matches any row whose field is not NULL.
                    a = a.left(b.size());
                }
                match = a.compare(b, caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
            } else {
                match = compareValues(have, want, caseInsensitive) == 0;
            }
        }
        if (match) {
            pos_ = static_cast<int>(p);
            eof_ = bof_ = false;
            scrolled();
            return true;
        }
    }
    return false;
}

// Goes to the first row that is not before the given values in index order, or to the last row if
// all are before them. With 10, 20 and 30, looking for 25 gives 30, and so does 99. True means
// only that there was a row to go to, not an exact match. Only rows already loaded are searched.
bool ClientDataSet::findNearest(const std::vector<Value>& values) {
    checkBrowse();
    if (activeIndex_ < 0) {
        throw Error("findNearest needs an active index");
    }
    const Index& ix = indexes_[static_cast<std::size_t>(activeIndex_)];
    // Fewer values than index fields are enough: the rows are then compared by the leading fields
    // alone.
    const std::size_t n = std::min(values.size(), ix.fields.size());
    const auto before = [&](const Record* r) {
        for (std::size_t k = 0; k < n; ++k) {
            const auto f = static_cast<std::size_t>(ix.fields[k]);
            int c = compareValues(r->values[f], values[k], ix.caseInsensitive);
            if (ix.descending[k]) {
                c = -c;
            }
            if (c != 0) {
                return c < 0;
            }
        }
        return false;
    };
    if (view_.empty()) {
        return false;
    }
    // The binary search works only because the view is sorted by the same comparisons, directions
    // and case rule that before uses.
    auto at = std::partition_point(view_.begin(), view_.end(), before);
    if (at == view_.end()) {
        --at;
    }
    pos_ = static_cast<int>(at - view_.begin());
    bof_ = eof_ = false;
    scrolled();
    return true;
}

// Compiles the text and binds its field names to column numbers, so the fields must be defined
// first. The rows shown change at once only when filtering is switched on; otherwise the filter
// waits for setFiltered.
void ClientDataSet::setFilter(const std::string& expression) {
    filterText_ = expression;
    if (expression.empty()) {
        filter_.reset();
    } else {
        auto holder = std::make_unique<FilterHolder>();
        holder->expression = Expression::compile(expression, [this](std::string_view n) {
            for (std::size_t i = 0; i < store_->defs.size(); ++i) {
                if (sameName(store_->defs[i].name, n)) {
                    return static_cast<int>(i);
                }
            }
            return -1;
        });
        filter_ = std::move(holder);
    }
    if (active() && filtered_) {
        rebuildView();
    }
}

// Switches both the filter expression and onFilterRecord on or off. An edit in progress is posted
// before the view is rebuilt.
void ClientDataSet::setFiltered(bool on) {
    filtered_ = on;
    if (active()) {
        checkBrowse();
        rebuildView();
    }
}

// Makes this dataset a second cursor over the source's rows. Edits posted through either are seen
// by both, while position, index and filter are each cursor's own.
void ClientDataSet::cloneCursor(ClientDataSet& source) {
    source.checkActive();
    close();
    auto& mine = store_->cursors;
    // Leaves the old store's list before the store is replaced, as that store may live on through
    // other cursors.
    mine.erase(std::remove(mine.begin(), mine.end(), this), mine.end());
    store_ = source.store_;
    store_->cursors.push_back(this);
    // The clone has no source of its own: new rows reach it when the source fetches them, and
    // closing it does not close the source's provider.
    provider_ = nullptr;
    buildFields();
    state_ = State::Browse;
    rebuildView();
    pos_ = view_.empty() ? -1 : 0;
}

}  // namespace zx::db
