// Makes the test template at the current schema, once per build: a fresh installation into the
// folder given, then the catalogue row of every screen the program registers and every right
// on it for the first administrator (rows a later installation writes itself are kept).

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "database/instalacao/instalacao.h"
#include "database/migrations/registro_completo.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "registrations/registro_cadastros.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

void grava_telas(zx::db::Connection& c) {
    int proximo = 0;
    {
        zx::db::Statement st(c, "SELECT COALESCE(MAX(CADASTRO), 0) FROM CAD_TELA_SISTEMA");
        st.execute();
        st.next();
        proximo = st.field(0).asInteger();
        st.close();
    }
    for (const auto& t : zx::telasRegistradas()) {
        int codigo = 0;
        {
            zx::db::Statement st(c, "SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE LOWER(NOME) = :NOME");
            st.param("NOME") = t.nome;
            st.execute();
            if (st.next()) {
                codigo = st.field(0).asInteger();
            }
            st.close();
        }
        if (codigo == 0) {
            codigo = ++proximo;
            zx::db::Statement st(c,
                                 "INSERT INTO CAD_TELA_SISTEMA (CADASTRO, NOME, DESCRICAO, MODULO_SISTEMA, "
                                 "ROTINA_SISTEMA, INATIVO, BLOQUEADO) VALUES (:C, :N, :D, 1, 1, '1', '1')");
            st.param("C") = codigo;
            st.param("N") = t.nome;
            st.param("D") = t.titulo.left(100);
            st.execute();
        }
        zx::db::Statement st(c,
                             "UPDATE OR INSERT INTO CAD_PRIVILEGIO_ACESSO (EMPRESA, USUARIO_SISTEMA, "
                             "TELA_SISTEMA, PERMITE_CONSULTAR, PERMITE_GRAVAR, PERMITE_EXCLUIR, "
                             "USA_SENHA_PREVENCAO_ALTERACAO) VALUES (1, 1, :T, 'Sim', 'Sim', 'Sim', :NAO) "
                             "MATCHING (EMPRESA, USUARIO_SISTEMA, TELA_SISTEMA)");
        st.param("T") = codigo;
        st.param("NAO") = QStringLiteral("Não");
        st.execute();
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: zx_modelo_banco <folder>\n");
        return 2;
    }
    const QString pasta = QString::fromLocal8Bit(argv[1]);
    QDir(pasta).removeRecursively();
    QDir().mkpath(pasta);
    try {
        zx::db::initFirebirdRoot();
        zx::RegistroAtualizacao registro;
        zx::registra_atualizacao_completa(registro);
        zx::instalacao::OpcoesInstalacao opcoes;
        opcoes.pasta = pasta;
        opcoes.senha_administrador = QStringLiteral("Modelo-de-Teste-1");
        zx::instalacao::prepara_pasta_dados(opcoes, registro);
        zx::registra_telas_cadastros();
        zx::db::ConnectionParams p;
        p.database = zx::instalacao::caminho_banco_dados(pasta).toStdString();
        p.user = "SYSDBA";
        p.forcedWrites = false;
        zx::db::Connection c(p);
        c.connect();
        grava_telas(c);
        c.disconnect();
    } catch (const zx::db::Error& e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    QFile(pasta + QStringLiteral("/pronto")).open(QIODevice::WriteOnly);
    return 0;
}
