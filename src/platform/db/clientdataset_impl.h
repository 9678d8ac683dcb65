#pragma once
// Rows of a client dataset, shared by its clone cursors.

#include "platform/db/clientdataset.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zx::db {

struct Record {
    std::vector<Value> values;
    std::vector<Value> original;  // as fetched or last applied; empty until first changed
    UpdateStatus status = UpdateStatus::Unmodified;
    std::uint64_t changeOrder = 0;  // position in the change log
    std::string error;
};

struct DataStore {
    std::vector<FieldDef> defs;
    std::vector<std::unique_ptr<Record>> records;  // fetch/insert order, deleted rows included
    std::vector<ClientDataSet*> cursors;           // the datasets looking at these rows
    std::uint64_t nextChange = 1;
    bool complete = true;  // every row of the provider has been fetched
};

}  // namespace zx::db
