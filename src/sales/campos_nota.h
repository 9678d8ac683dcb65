#pragma once
// A column of a dataset read by name for the invoice's documents: absent columns and NULLs read
// as empty or 0.

#include "platform/db/clientdataset.h"

#include <QString>

namespace zx::campos_nota {

inline QString texto(db::ClientDataSet& ds, const char* campo) {
    db::Field* f = ds.findField(campo);
    return f ? f->asString() : QString();
}
inline double decimal(db::ClientDataSet& ds, const char* campo) {
    db::Field* f = ds.findField(campo);
    return f && !f->isNull() ? f->asFloat() : 0.0;
}
inline int inteiro(db::ClientDataSet& ds, const char* campo) {
    db::Field* f = ds.findField(campo);
    return f && !f->isNull() ? f->asInteger() : 0;
}

}  // namespace zx::campos_nota
