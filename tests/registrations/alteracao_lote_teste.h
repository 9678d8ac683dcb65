#pragma once
// What the tests of the bulk price windows share: the list as its grid shows it, a field typed
// afresh and the products' row hashes.

#include "common/hash_registros.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "support/janela_teste.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QStringList>
#include <QTableView>

#include <initializer_list>

namespace zx::test {

// The "dbproduto" grid's rows as shown, cells joined by '|'.
inline QStringList linhasLista(QWidget* janela) {
    auto* g = janela->findChild<QTableView*>(QStringLiteral("dbproduto"));
    QStringList l;
    for (int r = 0; r < g->model()->rowCount(); ++r) {
        QStringList c;
        for (int k = 0; k < g->model()->columnCount(); ++k) {
            c << g->model()->index(r, k).data().toString();
        }
        l << c.join(QLatin1Char('|'));
    }
    return l;
}

// An edit emptied, then typed into (an empty text leaves it empty).
inline void poe(Driver& d, const QString& nome, const QString& texto) {
    d.foca(nome);
    d.controle<QLineEdit>(nome)->clear();
    d.digita(nome, texto);
}

inline RegistroHash hashProduto(int codigo) {
    return registro_hash(QStringLiteral("CAD_PRODUTO"),
                         {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                          {QStringLiteral("CADASTRO"), QString::number(codigo)}});
}

// The products' digests as the product window leaves them, so that a later check can tell.
inline void hashValido(db::Connection& banco, std::initializer_list<int> codigos) {
    registros_hash.clear();
    for (int c : codigos) {
        registros_hash.push_back(hashProduto(c));
    }
    banco.defaultTransaction().startIfNone();
    grava_hash_registros(banco);
    banco.defaultTransaction().commit();
}

// Whether the product's row still matches its digest.
inline bool hashConfere(db::Connection& banco, int codigo) {
    registros_hash = {hashProduto(codigo)};
    verifica_hash_registros(banco);
    return registros_hash.front()[0] == QLatin1String("S");
}

}  // namespace zx::test
