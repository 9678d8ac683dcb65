#include "admin/telas_admin.h"
#include "app/registro_telas.h"
#include "forms/relatorio.h"
#include "platform/report/report.h"

#include <QDialog>

#include <memory>
#include <string>

namespace zx::admin {
namespace rel_privilegio_acesso {

using report::Align;

const QString kTela = QStringLiteral("frmrel_privilegio_acesso");
const QString kTitulo = QStringLiteral("Relatório dos Privilégios de Acesso");

// The module and routine keys carry the user's code ahead of their own, joined by a separator:
// user 1 with module 12 and user 11 with module 2 never share a key. The bare codes come too,
// so both orders sort modules and routines by number, not as text.
//
// The rows are sorted on the server by small numbers: each screen's place among the screens
// (by its module, routine and own descriptions and codes) and, in the alphabetical order, each
// user's place by name are worked out over those few rows, so the sort of every privilege
// carries only them and the record keys, and the descriptions are read by key as the report
// fetches its rows. A privilege is one row of its key (company, user, screen) and every join
// meets one row at most, so no row comes twice.
const char* const kColunas =
    R"sql(SELECT P.USUARIO_SISTEMA P_USUARIO_SISTEMA, US.NOME US_NOME,
       P.USUARIO_SISTEMA || '/' || TS.MODULO_SISTEMA TS_MODULO_SISTEMA, MS.DESCRICAO MS_DESCRICAO,
       P.USUARIO_SISTEMA || '/' || TS.MODULO_SISTEMA || '/' || TS.ROTINA_SISTEMA TS_ROTINA_SISTEMA,
       RS.DESCRICAO RS_DESCRICAO, P.TELA_SISTEMA P_TELA_SISTEMA, TS.DESCRICAO TS_DESCRICAO,
       P.PERMITE_CONSULTAR P_PERMITE_CONSULTAR, P.PERMITE_GRAVAR P_PERMITE_GRAVAR,
       P.PERMITE_EXCLUIR P_PERMITE_EXCLUIR, P.USA_SENHA_PREVENCAO_ALTERACAO P_USA_SENHA_PREVENCAO_ALTERACAO,
       TS.MODULO_SISTEMA CODIGO_MODULO_SISTEMA, TS.ROTINA_SISTEMA CODIGO_ROTINA_SISTEMA
  FROM ()sql";
const char* const kPorChave = R"sql() S
  LEFT OUTER JOIN CAD_PRIVILEGIO_ACESSO P ON (P.RDB$DB_KEY = S.CHAVE_PRIVILEGIO)
  LEFT OUTER JOIN CAD_USUARIO_SISTEMA US ON (US.EMPRESA = P.EMPRESA AND US.CADASTRO = P.USUARIO_SISTEMA)
  LEFT OUTER JOIN CAD_TELA_SISTEMA TS ON (TS.RDB$DB_KEY = S.CHAVE_TELA)
  LEFT OUTER JOIN CAD_MODULO_SISTEMA MS ON (MS.CADASTRO = TS.MODULO_SISTEMA)
  LEFT OUTER JOIN CAD_ROTINA_SISTEMA RS ON (RS.CADASTRO = TS.ROTINA_SISTEMA))sql";

// The screens with their place in each order, under the alias the filter names (TS); the
// privileges meet them by a hash join, not one index lookup per privilege.
const char* const kTelasInicio =
    R"sql(SELECT P.USUARIO_SISTEMA, P.RDB$DB_KEY CHAVE_PRIVILEGIO, TS.CHAVE CHAVE_TELA, TS.ORDEM ORDEM_TELA
  FROM CAD_PRIVILEGIO_ACESSO P
  JOIN (SELECT T.CADASTRO, T.MODULO_SISTEMA, T.ROTINA_SISTEMA, T.INATIVO, T.BLOQUEADO, T.RDB$DB_KEY CHAVE,
               ROW_NUMBER() OVER (ORDER BY )sql";
const char* const kTelasFim = R"sql() ORDEM
          FROM CAD_TELA_SISTEMA T
          LEFT OUTER JOIN CAD_MODULO_SISTEMA MS ON (MS.CADASTRO = T.MODULO_SISTEMA)
          LEFT OUTER JOIN CAD_ROTINA_SISTEMA RS ON (RS.CADASTRO = T.ROTINA_SISTEMA)) TS
    ON (TS.CADASTRO = P.TELA_SISTEMA))sql";
// Within a user the screens go by module, routine and screen, each by the order's own keys.
const char* const kTelasNumerica =
    "T.MODULO_SISTEMA, MS.DESCRICAO, T.ROTINA_SISTEMA, RS.DESCRICAO, T.CADASTRO, T.DESCRICAO";
const char* const kTelasAlfabetica =
    "MS.DESCRICAO, T.MODULO_SISTEMA, T.ROTINA_SISTEMA, RS.DESCRICAO, T.DESCRICAO, T.CADASTRO";
// Every user holding a privilege of the company, placed by name; a user without a name, or
// missing from the users, has no place and goes first, by code, as a null name sorts. The "+ 0"
// keeps the privileges' key from being used for this join, which then hashes too.
const char* const kUsuarios = R"sql(
  JOIN (SELECT X.USUARIO_SISTEMA,
               IIF(US.NOME IS NULL, NULL, ROW_NUMBER() OVER (ORDER BY US.NOME, X.USUARIO_SISTEMA)) ORDEM
          FROM (SELECT P2.USUARIO_SISTEMA FROM CAD_PRIVILEGIO_ACESSO P2 WHERE P2.EMPRESA = :EMPRESA
                 GROUP BY P2.USUARIO_SISTEMA) X
          LEFT OUTER JOIN CAD_USUARIO_SISTEMA US ON (US.EMPRESA = :EMPRESA AND US.CADASTRO = X.USUARIO_SISTEMA)) U
    ON (U.USUARIO_SISTEMA = P.USUARIO_SISTEMA + 0))sql";

forms::FiltroCodigo filtro(const char* chave, const QString& legenda, const QString& rotulo,
                           const char* tabela, const QString& coluna) {
    forms::FiltroCodigo f;
    f.chave = QLatin1String(chave);
    f.legenda = legenda;
    f.assunto = legenda;
    f.rotulo = rotulo;
    f.tabela = tabela;
    f.por_empresa = false;
    f.tela_consulta = QStringLiteral("frmcons_") + f.chave;
    f.coluna = coluna;
    return f;
}

forms::DeclaracaoRelatorio declaracao_privilegio() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTela;
    d.titulo = kTitulo;
    d.titulo_relatorio = kTitulo;
    d.caminho = forms::Caminho::C;
    d.alias = QStringLiteral("P");
    // Screens missing, inactive or blocked drop out through their own columns.
    d.condicao_inicial =
        QStringLiteral(" WHERE P.EMPRESA = :EMPRESA  AND TS.INATIVO = '1'  AND TS.BLOQUEADO = '1'");
    // The users of the company in use; F3 opens their registration.
    forms::FiltroCodigo usuario = filtro("usuario_sistema", QStringLiteral("Usuário do Sistema"),
                                         QStringLiteral("Usuário Sistema"), "CAD_USUARIO_SISTEMA",
                                         QStringLiteral("P.USUARIO_SISTEMA"));
    usuario.campo_nome = "NOME";
    usuario.por_empresa = true;
    usuario.tela_cadastro = QStringLiteral("frmcad_usuario_sistema");
    d.codigos = {
        usuario,
        filtro("modulo_sistema", QStringLiteral("Módulo do Sistema"),
               QStringLiteral("Módulo Sistema"), "CAD_MODULO_SISTEMA",
               QStringLiteral("TS.MODULO_SISTEMA")),
        filtro("rotina_sistema", QStringLiteral("Rotina do Sistema"),
               QStringLiteral("Rotina Sistema"), "CAD_ROTINA_SISTEMA",
               QStringLiteral("TS.ROTINA_SISTEMA")),
        filtro("tela_sistema", QStringLiteral("Tela do Sistema"), QStringLiteral("Tela Sistema"),
               "CAD_TELA_SISTEMA", QStringLiteral("P.TELA_SISTEMA"))};
    d.opcoes = {{QStringLiteral("gbfiltrar"), QStringLiteral(" Listar "), false, {}},
                {QStringLiteral("gbagrupar"), QStringLiteral(" Agrupar por "), false, {}},
                forms::ordem_numerica_alfabetica()};
    d.colunas = {{QStringLiteral("Cadastro"), "P_TELA_SISTEMA", 57, Align::Right},
                 {QStringLiteral("Descrição da Tela"), "TS_DESCRICAO", 401},
                 {QStringLiteral("Consultar"), "P_PERMITE_CONSULTAR", 64},
                 {QStringLiteral("Gravar"), "P_PERMITE_GRAVAR", 64},
                 {QStringLiteral("Excluir"), "P_PERMITE_EXCLUIR", 64},
                 {QStringLiteral("Senha Alt."), "P_USA_SENHA_PREVENCAO_ALTERACAO", 64}};
    return d;
}

// Where each column stands on the page: left and width.
struct Posicao {
    const char* campo;
    double esquerda;
    double largura;
};
const Posicao kPosicoes[] = {
    {"P_TELA_SISTEMA", 6, 51},        {"TS_DESCRICAO", 60, 397},
    {"P_PERMITE_CONSULTAR", 461, 60}, {"P_PERMITE_GRAVAR", 525, 60},
    {"P_PERMITE_EXCLUIR", 590, 60},   {"P_USA_SENHA_PREVENCAO_ALTERACAO", 654, 60}};

class Tfrmrel_privilegio_acesso : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_privilegio_acesso(QWidget* pai)
        : forms::JanelaRelatorio(declaracao_privilegio(), pai) {}

protected:
    std::string consulta(const std::string& filtro) const override {
        const bool numerica = marcada(QStringLiteral("cbordem_numerica"));
        std::string ordenadas = kTelasInicio;
        ordenadas += numerica ? kTelasNumerica : kTelasAlfabetica;
        ordenadas += kTelasFim;
        if (!numerica) {
            ordenadas += kUsuarios;
        }
        ordenadas += "\n" + filtro + "\n ORDER BY ";
        ordenadas += numerica ? "P.USUARIO_SISTEMA, TS.ORDEM" : "U.ORDEM, P.USUARIO_SISTEMA, TS.ORDEM";
        return kColunas + ordenadas + kPorChave;
    }

    // Each user on a page of their own, their screens under module and routine.
    void ajusta_relatorio(report::Report& r) override {
        for (const Posicao& p : kPosicoes) {
            const QString campo = QString::fromLatin1(p.campo).toLower();
            for (const auto& [banda, prefixo] :
                 {std::pair{"colunas", "qrl"}, std::pair{"detalhe", "qrd"}}) {
                QRectF& rect = r.element(QLatin1String(banda), QLatin1String(prefixo) + campo).rect;
                rect.setLeft(p.esquerda);
                rect.setWidth(p.largura);
            }
        }
        forms::GrupoRelatorio usuario;
        usuario.nome = QStringLiteral("usuario_sistema");
        usuario.campo = QStringLiteral("P_USUARIO_SISTEMA");
        usuario.cabecalho = {{{}, "P_USUARIO_SISTEMA", 57, Align::Right}, {{}, "US_NOME", 400}};
        usuario.somas = false;
        forms::agrupa_pagina(r, declaracao().colunas, usuario).newPageOnBreak = true;
        grupo_recuado(r, QStringLiteral("modulo_sistema"), QStringLiteral("TS_MODULO_SISTEMA"),
                      "MS_DESCRICAO", 20);
        grupo_recuado(r, QStringLiteral("rotina_sistema"), QStringLiteral("TS_ROTINA_SISTEMA"),
                      "RS_DESCRICAO", 40);
        // Nothing at the foot of the pages: the user's rule closes each of them.
        r.band(QStringLiteral("rodape")).visible = false;
    }

private:
    // A group whose header prints its description alone, `recuo` in from the left; no footer.
    void grupo_recuado(report::Report& r, const QString& nome, const QString& chave,
                       const char* descricao, double recuo) const {
        forms::GrupoRelatorio g;
        g.nome = nome;
        g.campo = chave;
        g.cabecalho = {{{}, descricao, 500}};
        g.rodape = false;
        forms::agrupa_pagina(r, declaracao().colunas, g);
        r.element(QStringLiteral("cabecalho_") + nome,
                  QStringLiteral("qrd") + nome + u'_' + QString::fromLatin1(descricao).toLower())
            .rect.moveLeft(recuo);
    }
};

}  // namespace rel_privilegio_acesso

void registra_tela_rel_privilegio_acesso() {
    using namespace rel_privilegio_acesso;
    registerScreen(kTela, kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmrel_privilegio_acesso>(pai);
    });
}

}  // namespace zx::admin
