// The screens of the program in CAD_TELA_SISTEMA, and the first administrator's rights on them.
// The privileges window only ever writes rows for screens of the catalogue, and a user without
// a row sees nothing: a new installation would open on empty menus.
#include "database/instalacao/instalacao.h"

#include "common/geradores.h"
#include "common/metadados_banco.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <set>

namespace zx::instalacao {

// Fills the screen catalogue of a new database and then gives the first administrator full rights
// on the screens in it. registra_telas writes the screens it is handed, and
// concede_direitos_administrador reads them back from the table rather than from that list, so it
// has to run after the catalogue is filled. Both skip rows that already stand, check which
// optional columns the database has before building their INSERT, write in a transaction of their
// own and answer how many rows they wrote.
int registra_telas(db::Connection& c, const std::vector<TelaPrograma>& telas) {
    std::set<QString> existentes;
    {
        db::Statement st(c, "SELECT UPPER(TRIM(NOME)) FROM CAD_TELA_SISTEMA");
        st.execute();
        while (st.next()) {
            // Names are kept in capitals and without outer blanks, the same form the loop below
            // gives to each new name, so case and padding do not make two screens of one.
            existentes.insert(st.field(0).asString());
        }
    }
    std::map<QString, int> modulos;
    {
        db::Statement st(c, "SELECT TRIM(DESCRICAO), CADASTRO FROM CAD_MODULO_SISTEMA");
        st.execute();
        while (st.next()) {
            // emplace keeps the first code read when two modules share a description.
            modulos.emplace(st.field(0).asString().toUpper(), st.field(1).asInteger());
        }
    }
    // Turns a module description into its code. An empty or unknown description falls back to
    // GERAL, and where GERAL is not registered either, the answer is a null value and the screen
    // is written without a module.
    const auto modulo = [&](const QString& descricao) -> db::Value {
        auto it = modulos.find(descricao.isEmpty() ? QStringLiteral("GERAL") : descricao.toUpper());
        if (it == modulos.end()) {
            it = modulos.find(QStringLiteral("GERAL"));
        }
        return it == modulos.end() ? db::Value() : db::Value(it->second);
    };
    const bool envio_email =
        verifica_campo_existe(c, QStringLiteral("CAD_TELA_SISTEMA"), QStringLiteral("TIPO_ENVIO_EMAIL"));
    db::Transaction t(c);
    t.start();
    db::Statement ins(c,
                      std::string("INSERT INTO CAD_TELA_SISTEMA (CADASTRO, NOME, DESCRICAO, "
                                  "MODULO_SISTEMA, BLOQUEADO, INATIVO, UTILIZA_MENU_SISTEMA") +
                          (envio_email ? ", TIPO_ENVIO_EMAIL" : "") +
                          ") VALUES (:CADASTRO, :NOME, :DESCRICAO, :MODULO, '1', '1', "
                          "'Retaguarda'" +
                          (envio_email ? ", 'Normal'" : "") + ")",
                      &t);
    int escritas = 0;
    for (const TelaPrograma& tela : telas) {
        const QString nome = tela.nome.trimmed();
        // The insert into the set does two jobs: it refuses names already in the table and names
        // repeated in the list. With "frmabc" and " FRMABC " in the list, the first is written and
        // the second skipped.
        if (nome.isEmpty() || !existentes.insert(nome.toUpper()).second) {
            continue;
        }
        // The code is taken only after the name has passed the test, so a skipped screen uses up
        // no number.
        ins.param("CADASTRO") = gera_proximo_codigo(c, QStringLiteral("CAD_TELA_SISTEMA"));
        ins.param("NOME") = nome.left(100);
        ins.param("DESCRICAO") = (tela.descricao.isEmpty() ? nome : tela.descricao).left(100);
        ins.param("MODULO") = modulo(tela.modulo);
        ins.execute();
        ++escritas;
    }
    t.commit();
    return escritas;
}

// Gives the company's administrator with the lowest code a row of rights for each catalogued
// screen that has none for that user. Answers the number of rows written.
int concede_direitos_administrador(db::Connection& c, int empresa) {
    int administrador = 0;
    {
        db::Statement st(c,
                         "SELECT MIN(CADASTRO) FROM CAD_USUARIO_SISTEMA "
                         "WHERE EMPRESA = :EMPRESA AND ADMINISTRADOR_SISTEMA = '2'");
        st.param("EMPRESA") = empresa;
        st.execute();
        // MIN without matching users still returns one row, holding NULL, so a successful next()
        // alone does not prove that an administrator exists.
        if (st.next() && !st.field(0).isNull()) {
            administrador = st.field(0).asInteger();
        }
    }
    if (administrador == 0) {
        return 0;
    }
    // The settings that are not rights take the privileges window's neutral values.
    std::string colunas, valores;
    // colunas and valores must grow together: each column name added to one needs its value at the
    // same place in the other, or the INSERT no longer matches its SELECT.
    if (verifica_campo_existe(c, QStringLiteral("CAD_PRIVILEGIO_ACESSO"),
                              QStringLiteral("CAMPO_INICIAL"))) {
        colunas += ", CAMPO_INICIAL";
        valores += ", 'Padrao'";
    }
    if (verifica_campo_existe(c, QStringLiteral("CAD_PRIVILEGIO_ACESSO"),
                              QStringLiteral("MOSTRA_ATALHO_DESKTOP"))) {
        colunas += ", MOSTRA_ATALHO_DESKTOP";
        valores += ", 'Nao'";
    }
    db::Transaction t(c);
    t.start();
    // One statement covers the whole catalogue. With 120 screens of which 20 already have a row
    // for this user, it adds 100 and leaves the 20 with the rights they had.
    db::Statement st(c,
                     "INSERT INTO CAD_PRIVILEGIO_ACESSO (EMPRESA, USUARIO_SISTEMA, TELA_SISTEMA, "
                     "PERMITE_CONSULTAR, PERMITE_GRAVAR, PERMITE_EXCLUIR, "
                     "USA_SENHA_PREVENCAO_ALTERACAO" +
                         colunas +
                         ") SELECT :EMPRESA, :USUARIO, T.CADASTRO, 'Sim', 'Sim', 'Sim', 'Nao'" +
                         valores +
                         " FROM CAD_TELA_SISTEMA T WHERE NOT EXISTS (SELECT 1 FROM "
                         "CAD_PRIVILEGIO_ACESSO P WHERE P.EMPRESA = :EMPRESA2 AND "
                         "P.USUARIO_SISTEMA = :USUARIO2 AND P.TELA_SISTEMA = T.CADASTRO)",
                     &t);
    st.param("EMPRESA") = empresa;
    st.param("USUARIO") = administrador;
    // The subquery has placeholders of its own, so the same company and user are bound a second
    // time under these names.
    st.param("EMPRESA2") = empresa;
    st.param("USUARIO2") = administrador;
    st.execute();
    const int n = int(st.rowsAffected());
    t.commit();
    return n;
}

}  // namespace zx::instalacao
