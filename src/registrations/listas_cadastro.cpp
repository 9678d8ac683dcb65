/*
 * Gives list handlers two ways to stop a post, both by throwing Abort, plus a one-row read on the
 * main connection and a duplicate search. The two refusals never return, so a caller needs no
 * return after them. The search walks a clone, not the list being posted.
 */
#include "registrations/listas_cadastro.h"

#include "app/udm.h"
#include "common/mensagens.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"

namespace zx::cadastros {

void descarta_linha(db::ClientDataSet& ds) {
    ds.cancel();
    throw Abort();
}

void recusa_linha(const QString& mensagem) {
    mostra_mensagem(mensagem);
    throw Abort();
}

std::vector<db::Value> le_primeira(const std::string& sql, const std::vector<db::Value>& ps, int colunas) {
    std::vector<db::Value> r;
    db::Statement st(dm->Firebird, sql);
    for (std::size_t i = 0; i < ps.size(); ++i) {
        // The first value binds P and the numbering starts at 2, so three values bind P, P2 and
        // P3.
        st.param("P" + (i == 0 ? std::string() : std::to_string(i + 1))) = ps[i];
    }
    st.execute();
    if (st.next()) {
        for (int i = 0; i < colunas; ++i) {
            r.push_back(st.field(i));
        }
    }
    st.close();
    return r;
}

bool repete_na_lista(db::ClientDataSet& ds, const char* seq, const std::vector<const char*>& campos) {
    std::vector<QString> valores;
    for (const char* c : campos) {
        valores.push_back(ds.fieldByName(c).asString().trimmed());
    }
    const int minha = ds.fieldByName(seq).asInteger();
    db::ClientDataSet copia;
    copia.cloneCursor(ds);
    for (copia.first(); !copia.eof(); copia.next()) {
        // Without this the row would be found equal to itself.
        if (copia.fieldByName(seq).asInteger() == minha) {
            continue;
        }
        bool igual = true;
        for (std::size_t i = 0; i < campos.size() && igual; ++i) {
            igual = copia.fieldByName(campos[i]).asString().trimmed() == valores[i];
        }
        if (igual) {
            return true;
        }
    }
    return false;
}

}  // namespace zx::cadastros
