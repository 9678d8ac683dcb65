#pragma once
// The digests of the rows a test looks at: written as a save of theirs leaves them, and read
// back as the marks a later save's check gives them ("S" holds, "N" reads as tampered).

#include "common/hash_registros.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"

#include <QStringList>

#include <vector>

namespace zx::test {

inline void grava_digestos(db::Connection& banco, const std::vector<RegistroHash>& linhas) {
    registros_hash = linhas;
    db::Transaction& tx = banco.defaultTransaction();
    tx.start();
    grava_hash_registros(banco);
    tx.commit();
    registros_hash.clear();
}

inline QStringList marcas_digestos(db::Connection& banco, const std::vector<RegistroHash>& linhas) {
    registros_hash = linhas;
    verifica_hash_registros(banco);
    QStringList marcas;
    for (const RegistroHash& r : registros_hash) {
        marcas << r[0];
    }
    registros_hash.clear();
    return marcas;
}

}  // namespace zx::test
