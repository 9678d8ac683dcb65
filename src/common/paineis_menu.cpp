#include "common/paineis_menu.h"

#include "common/metadados_banco.h"
#include "platform/db/statement.h"

#include <algorithm>

namespace zx {

std::vector<TelaFavorita> lista_favoritos(db::Connection& db, int empresa, int usuario) {
    std::vector<TelaFavorita> r;
    if (!verifica_tabela_existe(db, QStringLiteral("CAD_REGISTRO_TELA_FAVORITO"))) {
        return r;
    }
    const bool tem_ordem = verifica_campo_existe(db, QStringLiteral("CAD_REGISTRO_TELA_FAVORITO"),
                                                 QStringLiteral("ORDEM"));
    db::Statement st(
        db, std::string("SELECT R.TELA, R.NOME_EXIBICAO, T.NOME "
                        "FROM CAD_REGISTRO_TELA_FAVORITO R "
                        "LEFT OUTER JOIN CAD_PRIVILEGIO_ACESSO P "
                        "ON P.EMPRESA = R.EMPRESA AND P.TELA_SISTEMA = R.TELA "
                        "AND P.USUARIO_SISTEMA = R.USUARIO "
                        "LEFT OUTER JOIN CAD_TELA_SISTEMA T ON T.CADASTRO = R.TELA "
                        "WHERE R.EMPRESA = :EMPRESA AND R.USUARIO = :USUARIO "
                        "AND R.FAVORITO = 'Sim' AND P.PERMITE_CONSULTAR = 'Sim' ORDER BY ") +
                (tem_ordem ? "R.ORDEM, " : "") + "R.NOME_EXIBICAO DESC");
    st.param("EMPRESA") = empresa;
    st.param("USUARIO") = usuario;
    st.execute();
    while (st.next()) {
        r.push_back(
            {st.field(0).asInteger(), st.field(2).asString().trimmed(), st.field(1).asString()});
    }
    return r;
}

int capacidade_painel_favoritos(int altura) {
    return std::max(0, altura / 50 - 1);
}

int topo_botao_suporte(int favoritos, int capacidade) {
    return std::min(favoritos, capacidade) * 45 + 54;
}

std::vector<Lembrete> lista_lembretes(db::Connection& db, int empresa, int usuario) {
    std::vector<Lembrete> r;
    if (!verifica_tabela_existe(db, QStringLiteral("CAD_LEMBRETE"))) {
        return r;
    }
    db::Statement st(
        db,
        "SELECT L.CADASTRO, L.DATA_AGENDAMENTO, C.NOME NOME_CLIENTE, L.URGENTE, "
        "L.DESCRICAO FROM CAD_LEMBRETE L "
        "LEFT OUTER JOIN CAD_PESSOA C ON C.CADASTRO = L.CLIENTE "
        "WHERE L.EMPRESA = :EMPRESA AND L.USUARIO = :USUARIO AND L.STATUS = 'Pendente' "
        "ORDER BY L.DATA_AGENDAMENTO, L.CADASTRO");
    st.param("EMPRESA") = empresa;
    st.param("USUARIO") = usuario;
    st.execute();
    while (st.next()) {
        const int codigo = st.field(0).asInteger();
        const bool urgente = st.field(3).asString() == QLatin1String("2");
        const QString texto = (urgente ? st.field(4).asString() : st.field(2).asString()).left(30);
        r.push_back(
            {codigo, st.field(1).asDate(), QStringLiteral("Lembrete %1: ").arg(codigo) + texto});
    }
    return r;
}

}  // namespace zx
