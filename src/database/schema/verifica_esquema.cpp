/*
 * Compares a live database with the base-schema definition and lists the differences as text. The
 * Firebird catalogue is read once into a map keyed by table and column, with each type rebuilt as
 * DDL text. The definition is then walked in its own order and each column looked up in that map.
 */
#include "database/schema/verifica_esquema.h"

#include "database/schema/base_schema.h"
#include "database/schema/definicao_esquema.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"

#include <map>
#include <utility>

namespace zx::schema {
namespace {

struct Declarada {
    std::string tipo;
    bool notNull = false;
};

std::string trim(std::string s) {
    while (!s.empty() && s.back() == ' ') {
        s.pop_back();
    }
    return s;
}

}  // namespace

// The result is compared as plain text with the type in the data file, so spelling and spacing
// must match it exactly: "NUMERIC(9, 2)" would differ from "NUMERIC(9,2)".
std::string tipoDeclarado(int tipo, int subtipo, int tamanho, int precisao, int escala) {
    // Firebird keeps NUMERIC and DECIMAL in integer types with a negative scale: type 8, subtype
    // 1, precision 9, scale -2 gives "NUMERIC(9,2)". The subtype test also catches scale 0, where
    // NUMERIC(9,0) would otherwise read as INTEGER.
    const auto numerico = [&](const char* inteiro) {
        if (escala < 0 || subtipo == 1 || subtipo == 2) {
            return std::string(subtipo == 2 ? "DECIMAL(" : "NUMERIC(") + std::to_string(precisao) +
                   "," + std::to_string(-escala) + ")";
        }
        return std::string(inteiro);
    };
    // These are the type codes of RDB$FIELD_TYPE.
    switch (tipo) {
        case 7:
            return numerico("SMALLINT");
        case 8:
            return numerico("INTEGER");
        case 16:
            return numerico("BIGINT");
        case 10:
            return "FLOAT";
        case 27:
            return "DOUBLE PRECISION";
        case 12:
            return "DATE";
        case 13:
            return "TIME";
        case 35:
            return "TIMESTAMP";
        case 23:
            return "BOOLEAN";
        case 14:
            return "CHAR(" + std::to_string(tamanho) + ")";
        case 37:
            return "VARCHAR(" + std::to_string(tamanho) + ")";
        case 261:
            return subtipo == 1 ? "BLOB SUB_TYPE TEXT" : "BLOB SUB_TYPE BINARY";
        default:
            // An unlisted code still yields a text, so the column is reported as a type difference
            // instead of stopping the check.
            return "TYPE " + std::to_string(tipo);
    }
}

// The check runs one way: columns the database has beyond the definition are not reported, and
// neither keys, defaults nor indexes are compared. An empty result means every defined column
// exists with the expected type and nullability.
std::vector<std::string> verificaEsquemaBase(db::Connection& db, Banco banco) {
    // One query over the catalogue for the whole database: faster than one per table.
    db::Statement st(
        db,
        "SELECT TRIM(RF.RDB$RELATION_NAME) TABELA, TRIM(RF.RDB$FIELD_NAME) COLUNA, "
        "F.RDB$FIELD_TYPE TIPO, COALESCE(F.RDB$FIELD_SUB_TYPE, 0) SUBTIPO, "
        "COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH) TAMANHO, "
        "COALESCE(F.RDB$FIELD_PRECISION, 0) PRECISAO, COALESCE(F.RDB$FIELD_SCALE, 0) ESCALA, "
        "COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) NAO_NULO "
        "FROM RDB$RELATION_FIELDS RF "
        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE COALESCE(RF.RDB$SYSTEM_FLAG, 0) = 0");
    st.execute();
    std::map<std::pair<std::string, std::string>, Declarada> existentes;
    while (st.next()) {
        Declarada d;
        d.tipo = tipoDeclarado(
            st.fieldByName("TIPO").asInteger(), st.fieldByName("SUBTIPO").asInteger(),
            st.fieldByName("TAMANHO").asInteger(), st.fieldByName("PRECISAO").asInteger(),
            st.fieldByName("ESCALA").asInteger());
        // The query takes the column's own flag first and the domain's when that is null, so a NOT
        // NULL inherited from a domain counts too.
        d.notNull = st.fieldByName("NAO_NULO").asInteger() != 0;
        existentes[{trim(st.fieldByName("TABELA").asBytes()),
                    trim(st.fieldByName("COLUNA").asBytes())}] = d;
    }

    std::vector<std::string> diferencas;
    for (const auto& t : definicaoBanco(banco)) {
        for (const auto& c : t.colunas) {
            const std::string nome = t.nome + "." + c.nome;
            auto it = existentes.find({t.nome, c.nome});
            // A missing table shows up here as one entry for each of its columns.
            if (it == existentes.end()) {
                diferencas.push_back(nome + ": missing");
                continue;
            }
            if (it->second.tipo != c.tipo) {
                diferencas.push_back(nome + ": " + c.tipo + " expected, " + it->second.tipo +
                                     " found");
            }
            // Independent of the type test, so one column can add two entries.
            if (it->second.notNull != c.notNull) {
                diferencas.push_back(nome +
                                     (c.notNull ? ": NOT NULL expected" : ": nullable expected"));
            }
        }
    }
    return diferencas;
}

}  // namespace zx::schema
