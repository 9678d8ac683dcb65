#include "database/schema/base_schema.h"

#include "database/schema/definicao_esquema.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <span>
#include <string>

namespace zx::schema {
namespace {

void executa(db::Connection& db, db::Transaction& tr, const std::string& sql) {
    db::Statement st(db, &tr);
    st.setParamCheck(false);
    st.prepare(sql);
    st.execute();
}

// Rows the access-control catalogue needs before any screen is registered: the screen rows
// that the update steps insert point at these module and routine codes.
struct Codigo {
    int cadastro;
    const char* descricao;
};
constexpr Codigo modulos[] = {
    {1, "GERAL"},      {2, "COMPRAS"},   {3, "VENDAS"},
    {4, "FINANCEIRO"}, {5, "GERENCIAL"}, {6, "RECURSOS HUMANOS"},
};
constexpr Codigo rotinas[] = {
    {1, "CADASTROS"}, {2, "CONSULTAS"}, {3, "MOVIMENTOS"}, {4, "RELATORIOS"}, {5, "EMISSOES"},
};

void semeiaCodigos(db::Connection& db, db::Transaction& tr, const char* tabela,
                   std::span<const Codigo> codigos) {
    db::Statement st(
        db,
        std::string("INSERT INTO ") + tabela +
            " (CADASTRO, DESCRICAO, INATIVO, BLOQUEADO) VALUES (:CADASTRO, :DESCRICAO, '1', '1')",
        &tr);
    for (const auto& c : codigos) {
        st.param("CADASTRO") = c.cadastro;
        st.param("DESCRICAO") = c.descricao;
        st.execute();
    }
    // the key generator named after the table continues after the built-in rows
    db::Statement gerador(db,
                          std::string("SELECT GEN_ID(") + tabela + ", " +
                              std::to_string(codigos.size()) + ") FROM RDB$DATABASE",
                          &tr);
    gerador.execute();
    gerador.next();
}

void semeiaLinhas(db::Connection& db, db::Transaction& tr, Banco banco) {
    // GENERATORS has exactly one row: "SELECT GEN_ID(g, 1) ... FROM GENERATORS" takes one value.
    executa(db, tr, "INSERT INTO GENERATORS (ID) VALUES (1)");
    if (banco == Banco::HistoricoSistema) {
        return;
    }
    executa(db, tr, "INSERT INTO PARAMETRO_SISTEMA (CADASTRO) VALUES (1)");
    if (banco == Banco::Dados) {
        semeiaCodigos(db, tr, "CAD_MODULO_SISTEMA", modulos);
        semeiaCodigos(db, tr, "CAD_ROTINA_SISTEMA", rotinas);
    }
}

}  // namespace

void criaBancoDados(const db::ConnectionParams& params, Banco banco) {
    // Every commit reaches the disk before it returns: a power cut loses no saved sale.
    db::ConnectionParams criacao = params;
    criacao.forcedWrites = true;
    db::Connection db(criacao);
    criaBancoDados(db, banco);
}

void criaBancoDados(db::Connection& db, Banco banco) {
    db.create(tamanhoPagina, "WIN1252");
    criaEsquemaBase(db, banco);
}

void criaEsquemaBase(db::Connection& db, Banco banco) {
    // Metadata changes of one transaction are committed together, and the rows that follow
    // see the new tables only after that commit: tables first, rows in a second transaction.
    {
        db::Transaction tr(db, db::TransactionOptions{.isolation = db::Isolation::Snapshot});
        tr.start();
        executa(db, tr, "CREATE TABLE GENERATORS (ID INTEGER NOT NULL PRIMARY KEY)");
        for (const auto& tabela : definicaoBanco(banco)) {
            executa(db, tr, ddlCriaTabela(tabela));
        }
        for (const auto& tabela : definicaoBanco(banco)) {
            for (const auto& indice : ddlCriaIndices(tabela)) {
                executa(db, tr, indice);
            }
        }
        if (banco == Banco::Dados) {
            executa(db, tr, "CREATE SEQUENCE CAD_MODULO_SISTEMA");
            executa(db, tr, "CREATE SEQUENCE CAD_ROTINA_SISTEMA");
            // The update steps only ever ALTER this procedure (databases of the first versions
            // had it); a new database gets an empty definition for them to replace.
            executa(db, tr,
                    "CREATE PROCEDURE PRO_MOV_IT_CONTAS_RECEBER (E_EVENTO VARCHAR(30), "
                    "E_EMPRESA INTEGER, E_CAIXA VARCHAR(3), E_DOCUMENTO VARCHAR(2), "
                    "E_CLIENTE INTEGER, E_NUMERO INTEGER, E_SERIE INTEGER, E_PARCELA INTEGER, "
                    "E_DATA_PAGAMENTO DATE) AS BEGIN END");
        }
        tr.commit();
    }
    db::Transaction tr(db);
    tr.start();
    semeiaLinhas(db, tr, banco);
    tr.commit();
}

}  // namespace zx::schema
