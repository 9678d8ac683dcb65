// Modules, routines and screens of the access control. Their windows check no right: they
// only need their own screen in the catalogue, since they are how the catalogue is filled.

#include "admin/catalogo_acesso.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "forms/campo_codigo.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/abort.h"
#include "registrations/lugares/linha_codigo.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <map>

namespace zx::admin {
namespace {

// The catalogue windows' opening: their own screen must be registered; no right is asked, so
// every action is open to whoever reached them (the support window's password guards that).
bool acessoCatalogo(const QString& titulo, const QString& tela) {
    // Set before the check: the screen window stays open without its row, and the rights a
    // window opened before left must not keep it from filling the catalogue.
    permite_gravar_tela = true;
    // These globals are left as set on both outcomes, so even when the function returns false the
    // window that stays open can still save and delete.
    permite_excluir_tela = true;
    usa_senha_prevencao_tela = false;
    // Any code below 1 counts as "not registered": 0 or a negative result gives the message and
    // false, 1 or more gives true. The code stays in the global either way, replacing the one left
    // by the window that was current before.
    tela_sistema_atual = busca_codigo_tela(dm->Firebird, tela);
    if (tela_sistema_atual < 1) {
        mostra_mensagem(QStringLiteral("A Tela ") + titulo +
                        QStringLiteral(" não se Encontra Cadastrada no Sistema. Verifique..."));
        return false;
    }
    return true;
}

// Serves both the module and the routine windows, which differ only in the declaration
// membroSimples hands to the constructor. Only the access check is replaced.
class Tfrmcad_modulo_rotina : public forms::JanelaCadastro {
public:
    using forms::JanelaCadastro::JanelaCadastro;

protected:
    bool verificaAcesso(bool& fecha) override {
        // Opposite choice to Tfrmcad_tela_sistema: without its row in the catalogue this window is
        // not kept open, because the missing row is entered in the screen window, not here.
        fecha = true;
        return acessoCatalogo(declaracao().titulo, declaracao().tela);
    }
};

// The screen's own registration window. It adds to the declared controls what the declaration
// cannot express: a joined query, names forced to lower case, module and routine lookups, and an
// F3 that restores this window's state after the other one closes.
class Tfrmcad_tela_sistema : public forms::JanelaCadastro {
public:
    // The base constructor runs first and creates the declared controls, which the body then finds
    // by name through controle(). The declaration is moved into the base, so later code must read
    // it through declaracao() and not through d.
    Tfrmcad_tela_sistema(forms::DeclaracaoCadastro d, QWidget* pai)
        : forms::JanelaCadastro(std::move(d), pai) {
        // The module's and routine's descriptions come with the row and are never written.
        dataSet().close();
        // Replaces the statement while the data set is closed; it is opened again right after.
        // Outer joins keep a screen whose module or routine is empty or no longer exists. The
        // aliases DESCRICAO_MODULO and DESCRICAO_ROTINA are the field names bound further down, so
        // they must change together. BLOQUEADO has no control here but must be selected, since
        // membroTela gives it a default.
        provider().setSql(
            "SELECT T.CADASTRO, T.NOME, T.INATIVO, T.DESCRICAO, T.MODULO_SISTEMA, "
            "T.ROTINA_SISTEMA, "
            "T.UTILIZA_MENU_SISTEMA, T.TIPO_ENVIO_EMAIL, T.BLOQUEADO, M.DESCRICAO AS "
            "DESCRICAO_MODULO, "
            "R.DESCRICAO AS DESCRICAO_ROTINA "
            "FROM CAD_TELA_SISTEMA T "
            "LEFT OUTER JOIN CAD_MODULO_SISTEMA M ON M.CADASTRO = T.MODULO_SISTEMA "
            "LEFT OUTER JOIN CAD_ROTINA_SISTEMA R ON R.CADASTRO = T.ROTINA_SISTEMA "
            "WHERE T.CADASTRO = :CADASTRO");
        dataSet().open();
        // The form name is the key of every rights check: always lower case.
        dataSet().fieldByName("NOME").onSetText = [](db::Field& f, const QString& t) {
            // Covers text that reaches the field by whatever route; the edit's handler below only
            // keeps what is shown in step with it while typing.
            f.setAsString(t.toLower());
        };
        if (auto* nome = qobject_cast<QLineEdit*>(controle(QStringLiteral("edtnome")))) {
            // textEdited fires for the user's typing and not for setText, so the correction inside
            // does not call itself again.
            connect(nome, &QLineEdit::textEdited, nome, [nome](const QString& t) {
                if (t != t.toLower()) {
                    // setText moves the cursor to the end. Saving and restoring the position lets
                    // someone type a capital in the middle of a name, say "frmXcad" with the
                    // cursor after the X, and go on from there.
                    const int cursor = nome->cursorPosition();
                    nome->setText(t.toLower());
                    nome->setCursorPosition(cursor);
                }
            });
        }

        // Puts a lookup button and a description edit beside a code edit and returns the button,
        // which campo needs below. The last argument names the control that follows in the form,
        // so it must already exist.
        const auto linha = [this](const char* codigo, const char* botao, const char* nome,
                                  const char* campo_nome, const QString& rotulo,
                                  const char* seguinte) {
            return lugares::linha_codigo_nome(this, formulario(), QString::fromLatin1(codigo),
                                              botao, {ui::edit(nome, rotulo, campo_nome, 300)},
                                              controle(QString::fromLatin1(seguinte)));
        };
        QToolButton* sbmodulo = linha(
            "edtmodulo_sistema", "sbmodulo_sistema", "edtdescricao_modulo", "DESCRICAO_MODULO",
            QStringLiteral("Descrição do Módulo do Sistema"), "edtrotina_sistema");
        QToolButton* sbrotina = linha(
            "edtrotina_sistema", "sbrotina_sistema", "edtdescricao_rotina", "DESCRICAO_ROTINA",
            QStringLiteral("Descrição da Rotina do Sistema"), "cbutiliza_menu_sistema");
        const auto campo = [this](const char* edit, QToolButton* botao, const char* codigo,
                                  const char* nome, const QString& cadastro,
                                  const QString& consulta, const char* tabela) {
            // The cast is unchecked: the name passed must be that of a declared line edit, unlike
            // edtnome above, which is tested first.
            auto* e = static_cast<QLineEdit*>(controle(QString::fromLatin1(edit)));
            new forms::CampoCodigo(this, e, botao, dataSet(), codigo, nome,
                                                   forms::Catalogo{cadastro, consulta, tabela},
                                                   [this] { return emAlteracao(); });
            // F3 here re-reads this window's own screen, not a right it never asked for.
            e->installEventFilter(this);
            // Remembers which registration window F3 opens for this edit. Edits missing from the
            // map keep the base class's handling in eventFilter. Qt runs the filter installed last
            // first, so this window sees the key before a filter set earlier on the same edit.
            f3_[e] = cadastro;
        };
        campo("edtmodulo_sistema", sbmodulo, "MODULO_SISTEMA", "DESCRICAO_MODULO",
              QStringLiteral("frmcad_modulo_sistema"), QStringLiteral("frmcons_modulo_sistema"),
              "CAD_MODULO_SISTEMA");
        campo("edtrotina_sistema", sbrotina, "ROTINA_SISTEMA", "DESCRICAO_ROTINA",
              QStringLiteral("frmcad_rotina_sistema"), QStringLiteral("frmcons_rotina_sistema"),
              "CAD_ROTINA_SISTEMA");
    }

protected:
    bool verificaAcesso(bool& fecha) override {
        // Left open without its own row, so that an empty catalogue can be filled from here.
        fecha = false;
        return acessoCatalogo(declaracao().titulo, declaracao().tela);
    }

    // Checks the data set's values in the order of the form and stops at the first one missing:
    // focus goes to its control and Abort ends the save. With both name and module empty, only the
    // name is reported.
    void valida() override {
        auto& ds = dataSet();
        const auto exige = [&](const char* campo, const char* nome, const QString& rotulo) {
            if (verifica_campo_nao_informado(ds.fieldByName(campo).asString(), rotulo)) {
                controle(QString::fromLatin1(nome))->setFocus();
                throw Abort();
            }
        };
        exige("NOME", "edtnome", QStringLiteral("Nome da Tela"));
        exige("DESCRICAO", "edtdescricao", QStringLiteral("Descrição da Tela"));
        exige("MODULO_SISTEMA", "edtmodulo_sistema", QStringLiteral("Módulo do Sistema"));
        exige("ROTINA_SISTEMA", "edtrotina_sistema", QStringLiteral("Rotina do Sistema"));
    }

    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F3) {
            // The map is searched by the object's address, so the same key pressed in another
            // control falls through to the base class.
            if (auto it = f3_.find(alvo); it != f3_.end()) {
                const QString tela = it->second;
                // The window opened by abreTela may leave its own title, screen code and rights in
                // the globals. Once it returns, the title and then the catalogue access are set
                // again for this window; doing this before the call would let the other window
                // overwrite them.
                executa([this, tela] {
                    abreTela(tela, nullptr);
                    titulo_tela_atual = windowTitle();
                    acessoCatalogo(declaracao().titulo, declaracao().tela);
                });
                // Consumes the key, so neither the edit nor another filter acts on the same F3.
                return true;
            }
        }
        return forms::JanelaCadastro::eventFilter(alvo, evento);
    }

private:
    std::map<QObject*, QString> f3_;
};

// The screen lookup: three search boxes, the caller's condition on the user's privilege row.
class Tfrmcons_tela_sistema : public forms::JanelaConsulta {
public:
    using forms::JanelaConsulta::JanelaConsulta;

protected:
    // Turns the caller's global filter into a condition once and keeps it. condicao() returns the
    // kept text, so a later change of filtro_relatorio has no effect until this runs again.
    void antesDaConsulta() override { condicao_ = condicao_chamador_tela(filtro_relatorio); }
    std::string condicao() const override { return condicao_; }
    // Both parameters belong to the privilege join in membroTela's selecao, not to the optional
    // condition, so they must be filled even when condicao() is empty.
    void parametros(db::Provider& p) const override {
        p.param("EMPRESA_PRIVILEGIO") = empresa_atual;
        p.param("USUARIO_PRIVILEGIO") = usuario_logado;
    }
    // Mode 1 is cbnome, the second entry of c.modos in membroTela counting from 0. Reordering that
    // list means changing this number. "FRMCAD" typed there searches for "frmcad"; in the other
    // modes the text passes unchanged.
    QString ajustaPesquisa(int modo, const QString& texto) override {
        // The form names are kept in lower case.
        return modo == 1 ? texto.toLower() : texto;
    }

private:
    std::string condicao_;
};

// Texts that tell the module member from the routine member. montaMembros fills them by position,
// so the order of the fields matters. The accented ones are read as UTF-8, while sujeito is read
// as Latin-1 and must stay plain ASCII.
struct Textos {
    const char* sujeito;  // modulo_sistema, rotina_sistema
    const char* titulo_cadastro;
    const char* titulo_consulta;
    const char* tabela;
    const char* descricao;  // "Descrição do Módulo do Sistema"
    const char* pergunta;
    const char* item;
    const char* inexistente;
};

// Builds the registration and lookup pair of a plain code-and-description table. The window names
// come from sujeito: "modulo_sistema" gives frmcad_modulo_sistema and frmcons_modulo_sistema, the
// names the screen window uses for its lookups and F3.
catalogos::Membro membroSimples(const Textos& t) {
    catalogos::Membro m;
    const QString sujeito = QString::fromLatin1(t.sujeito);
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_") + sujeito;
    d.titulo = QString::fromUtf8(t.titulo_cadastro);
    d.tela_consulta = QStringLiteral("frmcons_") + sujeito;
    d.tabela = t.tabela;
    d.chave = forms::FonteChave::Gerador;
    d.descricao = ui::edit("edtdescricao", QString::fromUtf8(t.descricao), "DESCRICAO", 407)
                      .maiusculas()
                      .obrigatorio()
                      .maximo(50);
    d.rotulo_vazio = QString::fromUtf8(t.descricao);
    d.pergunta_exclusao = QString::fromUtf8(t.pergunta);
    d.item_exclusao = QString::fromUtf8(t.item);
    d.mensagem_inexistente = QString::fromUtf8(t.inexistente);
    d.teclas_cadastro = true;
    // A module or routine unblocked from the start, as the menu reads them.
    d.extras = {ui::edit("edtbloqueado", QString(), "BLOQUEADO", 0)};
    d.padroes = {{"BLOQUEADO", QStringLiteral("1")}};
    // The lambda copies the declaration as it stands here, although d is a reference into m. A
    // setting added to d after this line would not reach the windows the factory makes.
    m.fabrica_cadastro = [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        auto j = std::make_unique<Tfrmcad_modulo_rotina>(d, pai);
        // The edit exists only to carry BLOQUEADO with its default into the row, so the user never
        // sees it.
        if (auto* b = j->findChild<QWidget*>(QStringLiteral("edtbloqueado"))) {
            b->hide();
        }
        return j;
    };

    auto& c = m.consulta;
    c.tela = d.tela_consulta;
    c.titulo = QString::fromUtf8(t.titulo_consulta);
    c.tabela = t.tabela;
    c.titulo_descricao = QString::fromUtf8(t.descricao);
    c.minimo_registros = 10;
    return m;
}

catalogos::Membro membroTela() {
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_tela_sistema");
    d.titulo = QStringLiteral("Cadastro das Telas do Sistema");
    d.tela_consulta = QStringLiteral("frmcons_tela_sistema");
    d.tabela = "CAD_TELA_SISTEMA";
    d.chave = forms::FonteChave::Gerador;
    // The main field of the registration is the form name, hence no upper-casing here, while the
    // lookup below uses DESCRICAO as its description.
    d.descricao =
        ui::edit("edtnome", QStringLiteral("Nome da Tela"), "NOME", 407).obrigatorio().maximo(100);
    d.extras = {
        ui::edit("edtdescricao", QStringLiteral("Descrição da Tela"), "DESCRICAO", 407)
            .maiusculas()
            .obrigatorio()
            .maximo(100),
        ui::edit("edtmodulo_sistema", QStringLiteral("Módulo"), "MODULO_SISTEMA", 80).obrigatorio(),
        ui::edit("edtrotina_sistema", QStringLiteral("Rotina"), "ROTINA_SISTEMA", 80).obrigatorio(),
        ui::combo("cbutiliza_menu_sistema", QStringLiteral("Utiliza no Menu do Sistema"),
                  "UTILIZA_MENU_SISTEMA", 150,
                  {QStringLiteral("Retaguarda"), QStringLiteral("Frente de Caixa")}),
        ui::combo("cbtipo_envio_email", QStringLiteral("Tipo de envio do Email"),
                  "TIPO_ENVIO_EMAIL", 100, {QStringLiteral("Normal"), QStringLiteral("HTML")}),
    };
    // A new screen is unblocked, as the menu reads it.
    d.padroes = {{"UTILIZA_MENU_SISTEMA", QStringLiteral("Retaguarda")},
                 {"TIPO_ENVIO_EMAIL", QStringLiteral("Normal")},
                 {"BLOQUEADO", QStringLiteral("1")}};
    d.rotulo_vazio = QStringLiteral("Nome da Tela");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir a Tela do Sistema");
    d.item_exclusao = QStringLiteral("Tela do Sistema");
    d.mensagem_inexistente =
        QStringLiteral("Cadastro da Tela do Sistema não Informado ou Inexistente. Verifique...");
    // The lookup starts from the name typed.
    d.semente_descricao = true;
    m.fabrica_cadastro = [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcad_tela_sistema>(d, pai);
    };

    auto& c = m.consulta;
    c.tela = d.tela_consulta;
    c.titulo = QStringLiteral("Consulta das Telas do Sistema");
    c.tabela = "CAD_TELA_SISTEMA";
    c.campo_descricao = "DESCRICAO";
    c.tamanho_descricao = 100;
    c.titulo_descricao = QStringLiteral("Descrição da Tela");
    // The outer join on privileges keeps screens for which the user has no privilege row. When
    // condicao() adds P.PERMITE_CONSULTAR = 'Sim', those rows have a null there and drop out. The
    // aliases T, M and P are relied on by that condition, by the expressions below and by the
    // search modes.
    c.selecao =
        "SELECT T.CADASTRO, T.DESCRICAO, T.NOME, M.DESCRICAO AS DESCRICAO_MODULO, T.INATIVO "
        "FROM CAD_TELA_SISTEMA T "
        "LEFT OUTER JOIN CAD_PRIVILEGIO_ACESSO P ON P.EMPRESA = :EMPRESA_PRIVILEGIO "
        "AND P.USUARIO_SISTEMA = :USUARIO_PRIVILEGIO AND P.TELA_SISTEMA = T.CADASTRO "
        "LEFT OUTER JOIN CAD_MODULO_SISTEMA M ON M.CADASTRO = T.MODULO_SISTEMA";
    // Qualified because CADASTRO exists in both T and M; the bare name would be ambiguous in the
    // joined statement.
    c.expressao_codigo = "T.CADASTRO";
    c.expressao_inativo = "T.INATIVO";
    c.colunas = {{"CADASTRO", QStringLiteral("Cadastro"), 55},
                 {"DESCRICAO", QStringLiteral("Descrição da Tela"), 300},
                 {"NOME", QStringLiteral("Nome da Tela"), 200},
                 {"DESCRICAO_MODULO", QStringLiteral("Módulo do Sistema"), 150},
                 {"INATIVO", QStringLiteral("Inativo"), 0, false}};
    // Ticking one box clears the others; the first ticked decides (description at start).
    c.modos = {
        {"cbdescricao", QStringLiteral("Pesquisar pelo Descrição da Tela ( F2 )"), Qt::Key_F2,
         "T.DESCRICAO", "DESCRICAO", "", "CADASTRO", QString(), QStringLiteral("ftString"), 100},
        {"cbnome", QStringLiteral("Pesquisar pelo Nome da Tela ( F3 )"), Qt::Key_F3, "T.NOME",
         "NOME", "", "", QString(), QStringLiteral("ftString"), 100},
        {"cbmodulo", QStringLiteral("Pesquisar pelo Módulo da Tela ( F4 )"), Qt::Key_F4,
         "M.DESCRICAO", "DESCRICAO_MODULO", "T.NOME", "NOME", QString(), QStringLiteral("ftString"),
         50},
    };
    c.minimo_registros = 19;
    // As with the registration factory, c is copied here, so it must be complete by this point.
    m.fabrica_consulta = [c](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcons_tela_sistema>(c, pai);
    };
    return m;
}

std::vector<catalogos::Membro> montaMembros() {
    std::vector<catalogos::Membro> l;
    l.push_back(membroSimples(
        {"modulo_sistema", "Cadastro dos Módulos do Sistema", "Consulta dos Módulos do Sistema",
         "CAD_MODULO_SISTEMA", "Descrição do Módulo do Sistema",
         "Desejas Realmente Excluir o Módulo do Sistema", "Módulo do Sistema",
         "Cadastro do Módulo do Sistema não Informado ou Inexistente. Verifique..."}));
    l.push_back(membroSimples(
        {"rotina_sistema", "Cadastro das Rotinas do Sistema", "Consulta das Rotinas do Sistema",
         "CAD_ROTINA_SISTEMA", "Descrição da Rotina do Sistema",
         "Desejas Realmente Excluir a Rotina do Sistema", "Rotina do Sistema",
         "Cadastro da Rotina do Sistema não Informado ou Inexistente. Verifique..."}));
    l.push_back(membroTela());
    return l;
}

}  // namespace

// Translates the caller's filter into a condition without its leading AND. An empty result means
// no extra restriction, so an unrecognised filter lists all screens, whatever the user's
// privilege.
std::string condicao_chamador_tela(const QString& filtro) {
    // Only fragments we wrote ourselves reach the statement; any other text is dropped.
    const QString f = filtro.simplified();
    // simplified() trims the ends and reduces runs of spaces, so "  AND  P.PERMITE_CONSULTAR =
    // 'Sim' " matches. It adds no spaces and the case counts, so the same text with ='Sim' written
    // together, or in lower case, does not.
    if (f.compare(QLatin1String("AND P.PERMITE_CONSULTAR = 'Sim'"), Qt::CaseSensitive) == 0) {
        return "P.PERMITE_CONSULTAR = 'Sim'";
    }
    return {};
}

const std::vector<catalogos::Membro>& membros_catalogo() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::vector<catalogos::Membro> lista = montaMembros();
    return lista;
}

}  // namespace zx::admin
