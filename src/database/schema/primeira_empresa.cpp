/*
 * Prepares a new installation for its first login. The administrator's password is settled before
 * the transaction starts; the company, department and user rows then go in under fixed code 1 and
 * share a single commit. The key generators are created only after that commit, outside the
 * transaction. The audit generator of a company is a separate step on the connection the caller
 * passes for it.
 */
#include "database/schema/primeira_empresa.h"

#include "database/schema/senha_hash.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <stdexcept>
#include <string>

namespace zx::schema {

// `gerada` is written only when neither the argument nor the environment gives a password, so it
// must point at a real string whenever that can happen.
QString senhaPrimeiroAdministrador(const QString& dada, QString* gerada) {
    QString senha = dada;
    if (senha.isEmpty()) {
        senha = qEnvironmentVariable("ZX_ADMIN_PASSWORD");
    }
    if (senha.isEmpty()) {
        senha = geraSenhaAleatoria();
        *gerada = senha;
    }
    return senha;
}

ResultadoPrimeiraEmpresa criaPrimeiraEmpresa(db::Connection& db, const PrimeiraEmpresa& dados) {
    ResultadoPrimeiraEmpresa resultado;
    const QString senha = senhaPrimeiroAdministrador(dados.senhaAdministrador, &resultado.senhaGerada);

    db::Transaction tr(db);
    tr.start();
    {
        db::Statement st(db,
                         "INSERT INTO CAD_EMPRESA (CADASTRO, NOME, FANTASIA, BANCO_EM_USO, INATIVO) "
                         "VALUES (1, :NOME, :FANTASIA, '1', '1')",
                         &tr);
        st.param("NOME") = dados.nome;
        st.param("FANTASIA") = dados.fantasia;
        st.execute();
    }
    {
        db::Statement st(
            db,
            "INSERT INTO CAD_DEPARTAMENTO_EMPRESA (CADASTRO, DESCRICAO, INATIVO) "
            "VALUES (1, 'ADMINISTRAÇÃO', '1')",
            &tr);
        st.execute();
    }
    {
        db::Statement st(
            db,
            "INSERT INTO CAD_USUARIO_SISTEMA (EMPRESA, CADASTRO, NOME, LOGIN, SENHA, "
            "DEPARTAMENTO_EMPRESA, ADMINISTRADOR_SISTEMA, INATIVO, APARENCIA_VISUAL_SISTEMA, "
            "CONSULTA_PRECO_CUSTO_PRODUTO) "
            "VALUES (1, 1, 'ADMINISTRADOR DO SISTEMA', :LOGIN, :SENHA, 1, '2', '1', 'Nenhum', '2')",
            &tr);
        st.param("LOGIN") = dados.loginAdministrador;
        // Only the hash reaches the table; the plain text goes back to the caller in senhaGerada,
        // and only when it was random.
        st.param("SENHA") = geraHashSenha(senha);
        st.execute();
    }
    tr.commit();
    // The key generators would start at 0 and hand out the codes written above.
    for (const char* gerador : {"CAD_DEPARTAMENTO_EMPRESA", "CAD_USUARIO_SISTEMA_001"}) {
        db.execute(std::string("CREATE SEQUENCE ") + gerador);
        db.execute(std::string("ALTER SEQUENCE ") + gerador + " RESTART WITH 1");
    }
    return resultado;
}

void criaGeradorHistorico(db::Connection& historico, int empresa) {
    // "HISTORICO_SISTEMA_" and the company code in three digits; the audit writer never creates it
    const QString nome =
        QStringLiteral("HISTORICO_SISTEMA_%1").arg(empresa, 3, 10, QLatin1Char('0'));
    // Company 7 gives HISTORICO_SISTEMA_007; from 1000 on the name would grow a fourth digit, so
    // the range is checked before the SQL runs.
    if (empresa < 1 || empresa > 999) {
        throw std::invalid_argument("company code out of range");
    }
    historico.execute("CREATE SEQUENCE " + nome.toStdString());
}

}  // namespace zx::schema
