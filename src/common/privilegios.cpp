/*
 * Looks up what the logged-in user may do on a screen and copies the answer into the login
 * globals. le_direitos makes the query; verifica_privilegio_tela and carrega_privilegio_tela
 * publish its result, the first with a message on refusal, the second quietly. The globals hold
 * one screen at a time, so a check for another window overwrites them and restaura_tela has to
 * load them again afterwards. verifica_senha_prevencao reads the same globals and so answers for
 * the screen loaded last.
 */
#include "common/privilegios.h"

#include "common/janelas_compartilhadas.h"
#include "common/mensagens.h"
#include "common/metadados_banco.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/ui/janela.h"

#include <QWidget>

#include <string>

namespace zx {
namespace {

const QString kSim = QStringLiteral("Sim");

// Columns a later update adds: read when the database has them.
std::string colunas_opcionais(db::Connection& db, bool com_campo_inicial) {
    // Each piece starts with its own comma because it is appended to a fixed column list; an empty
    // result leaves the statement valid.
    std::string sql;
    if (com_campo_inicial && verifica_campo_existe(db, QStringLiteral("CAD_PRIVILEGIO_ACESSO"),
                                                   QStringLiteral("CAMPO_INICIAL"))) {
        sql += ", P.CAMPO_INICIAL";
    }
    if (verifica_campo_existe(db, QStringLiteral("CAD_TELA_SISTEMA"),
                              QStringLiteral("TIPO_ENVIO_EMAIL"))) {
        sql += ", T.TIPO_ENVIO_EMAIL";
    }
    return sql;
}

// The defaults refuse everything, so a query that finds no row needs no special handling: it gives
// no rights and screen 0.
struct Direitos {
    bool consultar = false;
    bool gravar = false;
    bool excluir = false;
    bool senha = false;
    int tela = 0;
    QString campo_inicial;
    QString tipo_envio_email;
};

// Both a screen missing from the catalogue and a user with no privilege row for it leave the join
// empty, and the defaults of Direitos come back.
Direitos le_direitos(db::Connection& db, const QString& nome_tela, bool com_campo_inicial) {
    const std::string sql =
        "SELECT P.PERMITE_CONSULTAR, P.PERMITE_GRAVAR, P.PERMITE_EXCLUIR, "
        "P.USA_SENHA_PREVENCAO_ALTERACAO, P.TELA_SISTEMA" +
        colunas_opcionais(db, com_campo_inicial) +
        " FROM CAD_TELA_SISTEMA T "
        "JOIN CAD_PRIVILEGIO_ACESSO P ON P.EMPRESA = :EMPRESA AND P.USUARIO_SISTEMA = :USUARIO_SISTEMA "
        "AND P.TELA_SISTEMA = T.CADASTRO "
        "WHERE T.NOME = :NOME_TELA";
    db::Statement st(db, sql);
    st.param("EMPRESA") = empresa_atual;
    st.param("USUARIO_SISTEMA") = usuario_logado;
    st.param("NOME_TELA") = nome_tela;
    st.execute();
    Direitos d;
    if (st.next()) {
        d.consultar = st.fieldByName("PERMITE_CONSULTAR").asString() == kSim;
        d.gravar = st.fieldByName("PERMITE_GRAVAR").asString() == kSim;
        d.excluir = st.fieldByName("PERMITE_EXCLUIR").asString() == kSim;
        d.senha = st.fieldByName("USA_SENHA_PREVENCAO_ALTERACAO").asString() == kSim;
        d.tela = st.fieldByName("TELA_SISTEMA").asInteger();
        // The select list varies with the database and with com_campo_inicial, so the index is
        // tested before the field is read by name.
        if (st.fieldIndex("CAMPO_INICIAL") >= 0) {
            d.campo_inicial = st.fieldByName("CAMPO_INICIAL").asString();
        }
        if (st.fieldIndex("TIPO_ENVIO_EMAIL") >= 0) {
            d.tipo_envio_email = st.fieldByName("TIPO_ENVIO_EMAIL").asString();
        }
    }
    st.close();
    return d;
}

}  // namespace

bool verifica_privilegio_tela(db::Connection& db, const QString& nome_tela, const QString& titulo) {
    // Cleared before the query, so neither a refusal nor an exception in the query leaves the
    // previous screen's rights in force.
    permite_gravar_tela = false;
    permite_excluir_tela = false;
    usa_senha_prevencao_tela = false;
    const Direitos d = le_direitos(db, nome_tela, true);
    if (!d.consultar) {
        tela_sistema_atual = 0;
        mostra_mensagem(
            QStringLiteral("Usuário ") + login_usuario +
            QStringLiteral(" não tem Permissão para Consultar a Tela ") + titulo +
            QStringLiteral("\rVerifique com o Administrador do Sistema da sua Empresa"));
        return false;
    }
    tela_sistema_atual = d.tela;
    tipo_envio_email_tela = d.tipo_envio_email;
    permite_gravar_tela = d.gravar;
    permite_excluir_tela = d.excluir;
    usa_senha_prevencao_tela = d.senha;
    campo_inicial_tela = d.campo_inicial;
    return true;
}

// Does not set tela_sistema_atual itself: the caller assigns the returned code, as restaura_tela
// does. It reads without CAMPO_INICIAL and leaves campo_inicial_tela alone.
int carrega_privilegio_tela(db::Connection& db, const QString& nome_tela) {
    const Direitos d = le_direitos(db, nome_tela, false);
    if (!d.consultar) {
        permite_gravar_tela = false;
        permite_excluir_tela = false;
        usa_senha_prevencao_tela = false;
        return 0;
    }
    tipo_envio_email_tela = d.tipo_envio_email;
    permite_gravar_tela = d.gravar;
    permite_excluir_tela = d.excluir;
    usa_senha_prevencao_tela = d.senha;
    return d.tela;
}

void restaura_tela(db::Connection& db, const QWidget& janela) {
    titulo_tela_atual = janela.windowTitle();
    // A window allowed at its opening by another screen than its form name (the invoice
    // window's consumer and service kinds) gets that screen's rights back, not the form's.
    const QString tela = janela.property("tela_privilegio").toString();
    tela_sistema_atual = carrega_privilegio_tela(db, tela.isEmpty() ? janela.objectName() : tela);
}

void exige_privilegio_tela(db::Connection& db, ui::Janela& janela, std::function<void()> prepara) {
    // The lambda holds references, so the connection and the window must still exist when the
    // check runs. Form name and title are read at that moment, not now.
    janela.verificaAoMostrar(
        [&db, &janela] { return verifica_privilegio_tela(db, janela.objectName(), janela.windowTitle()); },
        std::move(prepara));
}

int busca_codigo_tela(db::Connection& db, const QString& nome_tela) {
    db::Statement st(db, "SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = :NOME_TELA");
    st.param("NOME_TELA") = nome_tela;
    st.execute();
    const int codigo = st.next() ? st.field(0).asInteger() : 0;
    st.close();
    return codigo >= 1 ? codigo : 0;
}

// The password is asked only when the caller does not waive it and the current screen requires it;
// otherwise the change goes on without a dialog.
bool verifica_senha_prevencao(bool dispensa) {
    if (dispensa || !usa_senha_prevencao_tela) {
        return true;
    }
    return confirma_senha_prevencao();
}

// Company and user are parameters, not the login globals, so it can answer for another user. In
// the BLOQUEADO and INATIVO columns '1' is the value that lets a screen or module through.
QStringList telas_permitidas(db::Connection& db, int empresa, int usuario) {
    db::Statement st(db,
                     "SELECT T.NOME FROM CAD_PRIVILEGIO_ACESSO P "
                     "JOIN CAD_TELA_SISTEMA T ON T.CADASTRO = P.TELA_SISTEMA "
                     "JOIN CAD_MODULO_SISTEMA M ON M.CADASTRO = T.MODULO_SISTEMA "
                     "WHERE P.EMPRESA = :EMPRESA AND P.USUARIO_SISTEMA = :USUARIO "
                     "AND P.PERMITE_CONSULTAR = 'Sim' "
                     "AND T.BLOQUEADO = '1' AND T.INATIVO = '1' "
                     "AND M.BLOQUEADO = '1' AND M.INATIVO = '1'");
    st.param("EMPRESA") = empresa;
    st.param("USUARIO") = usuario;
    st.execute();
    QStringList nomes;
    while (st.next()) {
        nomes << st.field(0).asString().trimmed();
    }
    return nomes;
}

}  // namespace zx
