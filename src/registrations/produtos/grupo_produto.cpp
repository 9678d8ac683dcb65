// Product groups and subgroups: a subgroup belongs to a group of the same company and holds
// the marketplace and value-validation switches.

#include "common/mensagens.h"
#include "common/uglobal.h"
#include "forms/campo_codigo.h"
#include "platform/ui/abort.h"
#include "registrations/produtos/produtos.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLineEdit>
#include <QToolButton>

namespace zx::produtos {
namespace {

// Registration window of a subgroup: it adds the parent group's name and a lookup button to the
// declared fields. The base constructor has already made the declared controls, which is why the
// constructor body can find edtgrupo_produto by its name.
class Tfrmcad_subgrupo_produto : public forms::JanelaCadastro {
public:
    Tfrmcad_subgrupo_produto(forms::DeclaracaoCadastro d, QWidget* pai) : forms::JanelaCadastro(std::move(d), pai) {
        // The row comes with its group's name, read only.
        provider().setSql(
            "SELECT S.EMPRESA, S.CADASTRO, S.DESCRICAO, S.INATIVO, S.GRUPO_PRODUTO, "
            "S.INTEGRA_PRODUTOS_MARKETPLACE, S.VALIDAR_VALORES, G.DESCRICAO AS DESCRICAO_GRUPO_PRODUTO "
            "FROM CAD_SUBGRUPO_PRODUTO S LEFT JOIN CAD_GRUPO_PRODUTO G ON G.EMPRESA = S.EMPRESA AND "
            "G.CADASTRO = S.GRUPO_PRODUTO WHERE S.EMPRESA = :EMPRESA AND S.CADASTRO = :CADASTRO");
        // Opened again so that the dataset takes its fields from the SELECT just set; the name box
        // added next is bound to DESCRICAO_GRUPO_PRODUTO, which comes from that join.
        dataSet().close();
        dataSet().open();
        auto* nome = static_cast<QLineEdit*>(formulario().adiciona(
            ui::edit("edtdescricao_grupo_produto", QStringLiteral("Descrição do Grupo do Produto"),
                     "DESCRICAO_GRUPO_PRODUTO", 407)));
        // The name belongs to the group's table, not to the subgroup row, so it can be neither
        // typed nor reached with Tab.
        nome->setReadOnly(true);
        nome->setFocusPolicy(Qt::NoFocus);
        auto* botao = new QToolButton(this);
        botao->setObjectName(QStringLiteral("sbgrupo_produto"));
        botao->setToolTip(QStringLiteral("Consulta"));
        botao->setText(QStringLiteral("..."));
        formulario().layout()->addWidget(botao);
        forms::Catalogo grupo;
        grupo.tela_cadastro = QStringLiteral("frmcad_grupo_produto");
        grupo.tela_consulta = QStringLiteral("frmcons_grupo_produto");
        grupo.tabela = "CAD_GRUPO_PRODUTO";
        // Groups are looked up by company, as in the join above, which pairs a subgroup with a
        // group of the same EMPRESA.
        grupo.por_empresa = true;
        // The cast is not checked: it relies on membro_subgrupo_produto declaring an edit control
        // with exactly this name.
        auto* edit = static_cast<QLineEdit*>(controle(QStringLiteral("edtgrupo_produto")));
        // The field answers the window's F4 and F3 itself.
        new forms::CampoCodigo(this, edit, botao, dataSet(), "GRUPO_PRODUTO", "DESCRICAO_GRUPO_PRODUTO", grupo,
                               [this] { return emAlteracao(); });
    }

protected:
    // Runs the common checks first, then requires a group. Throwing Abort is what stops the save,
    // so a check added here must also throw to have effect.
    void valida() override {
        forms::JanelaCadastro::valida();
        if (verifica_campo_nao_informado(dataSet().fieldByName("GRUPO_PRODUTO").asString(),
                                         QStringLiteral("Grupo do Produto"))) {
            // Focus has to move before the throw, since nothing after it runs.
            controle(QStringLiteral("edtgrupo_produto"))->setFocus();
            throw Abort();
        }
    }
};

}  // namespace

// Describes the group's registration and lookup windows as data. The lookup takes its screen name
// and table from the registration part, so those are changed in one place.
catalogos::Membro membro_grupo_produto() {
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_grupo_produto");
    d.titulo = QStringLiteral("Cadastro dos Grupos dos Produtos");
    d.tela_consulta = QStringLiteral("frmcons_grupo_produto");
    d.tabela = "CAD_GRUPO_PRODUTO";
    d.por_empresa = true;
    d.descricao = ui::edit("edtdescricao", QStringLiteral("Descrição do Grupo do Produto"), "DESCRICAO", 407)
                      .maiusculas()
                      .obrigatorio()
                      .maximo(50);
    d.extras = {ui::edit("edtpercentual_comissao", QStringLiteral("% Comissão"), "PERCENTUAL_COMISSAO", 100)
                    .comFormato({QStringLiteral(",0.00"), QStringLiteral("0.00"), {}})};
    d.rotulo_vazio = QStringLiteral("Descrição do Grupo do Produto");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir o Grupo do Produto");
    d.item_exclusao = QStringLiteral("Grupo do Produto");
    d.mensagem_inexistente = QStringLiteral("Cadastro do Grupo do Produto não Informado ou Inexistente. Verifique...");

    auto& c = m.consulta;
    c.tela = d.tela_consulta;
    c.titulo = QStringLiteral("Consulta dos Grupos dos Produtos");
    c.tabela = d.tabela;
    c.por_empresa = true;
    c.titulo_descricao = QStringLiteral("Descrição do Grupo do Produto");
    return m;
}

// Built like the group's member, with two additions: a factory for the window class above and a
// lookup query that also brings the group's name.
catalogos::Membro membro_subgrupo_produto() {
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_subgrupo_produto");
    d.titulo = QStringLiteral("Cadastro dos SubGrupos dos Produtos");
    d.tela_consulta = QStringLiteral("frmcons_subgrupo_produto");
    d.tabela = "CAD_SUBGRUPO_PRODUTO";
    d.por_empresa = true;
    d.descricao = ui::edit("edtdescricao", QStringLiteral("Descrição do SubGrupo do Produto"), "DESCRICAO", 407)
                      .maiusculas()
                      .obrigatorio()
                      .maximo(50);
    d.extras = {ui::edit("edtgrupo_produto", QStringLiteral("Grupo Produto"), "GRUPO_PRODUTO", 80).obrigatorio(),
                ui::check("cbintegra_produtos_marketplace", QStringLiteral("Integra produtos marketplace"),
                          "INTEGRA_PRODUTOS_MARKETPLACE"),
                ui::check("cbvalidar_valores", QStringLiteral("Validar Alterações nos Valores"), "VALIDAR_VALORES")};
    // Sets the starting value of the marketplace column in a new row; VALIDAR_VALORES is given
    // none here.
    d.padroes = {{"INTEGRA_PRODUTOS_MARKETPLACE", QStringLiteral("2")}};
    d.rotulo_vazio = QStringLiteral("Descrição do SubGrupo do Produto");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir o SubGrupo do Produto");
    d.item_exclusao = QStringLiteral("SubGrupo do Produto");
    d.mensagem_inexistente =
        QStringLiteral("Cadastro do SubGrupo do Produto não Informado ou Inexistente. Verifique...");
    // The declaration is captured by copy because d refers to the local m, which is gone by the
    // time the window is made. The copy is taken at this line, so a setting added to d further
    // down would not reach the window.
    m.fabrica_cadastro = [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcad_subgrupo_produto>(d, pai);
    };

    auto& c = m.consulta;
    c.tela = d.tela_consulta;
    c.titulo = QStringLiteral("Consulta dos SubGrupos dos Produtos");
    c.tabela = d.tabela;
    c.por_empresa = true;
    c.titulo_descricao = QStringLiteral("Descrição do SubGrupo do Produto");
    // The group's name joins in a derived table, so the family's company condition stays plain.
    c.selecao = "SELECT EMPRESA, CADASTRO, DESCRICAO, GRUPO_PRODUTO, DESCRICAO_GRUPO_PRODUTO, INATIVO FROM "
                "(SELECT S.EMPRESA, S.CADASTRO, S.DESCRICAO, S.GRUPO_PRODUTO, G.DESCRICAO AS DESCRICAO_GRUPO_PRODUTO, "
                "S.INATIVO FROM CAD_SUBGRUPO_PRODUTO S LEFT JOIN CAD_GRUPO_PRODUTO G ON G.EMPRESA = S.EMPRESA AND "
                "G.CADASTRO = S.GRUPO_PRODUTO) S";
    // The field names here must be among the columns of the outer SELECT above.
    c.colunas = {{"CADASTRO", QStringLiteral("Cadastro"), 50},
                 {"DESCRICAO", c.titulo_descricao, 300},
                 {"GRUPO_PRODUTO", QStringLiteral("Grupo"), 50},
                 {"DESCRICAO_GRUPO_PRODUTO", QStringLiteral("Descrição do Grupo do Produto"), 300},
                 {"INATIVO", QStringLiteral("Inativo"), 0, false}};
    forms::ModoPesquisa subgrupo{"cbdescricao", QStringLiteral("Pesquisar pelo SubGrupo ( F2 )"), Qt::Key_F2,
                                 "DESCRICAO", "DESCRICAO"};
    subgrupo.tamanho_prompt = 50;
    // Searches the group's name under the alias the derived table gives it, so renaming that alias
    // in selecao breaks this mode.
    forms::ModoPesquisa grupo{"cbgrupo", QStringLiteral("Pesquisar pelo Grupo ( F3 )"), Qt::Key_F3,
                              "DESCRICAO_GRUPO_PRODUTO", "DESCRICAO_GRUPO_PRODUTO", "DESCRICAO", "DESCRICAO"};
    grupo.tamanho_prompt = 50;
    c.modos = {subgrupo, grupo};
    c.minimo_registros = 19;
    return m;
}

// Opens the subgroup lookup over the caller and returns the code chosen, or 0 when none was. A
// positive grupo_produto limits the list to that group.
int consulta_subgrupo_produto(QWidget* chamador, int grupo_produto) {
    // A fresh declaration for this call, so the condition set below does not carry over to later
    // lookups.
    forms::DeclaracaoConsulta c = membro_subgrupo_produto().consulta;
    // The restriction is the caller's argument, built from a number: no filter a report left
    // behind reaches this lookup.
    if (grupo_produto > 0) {
        // For group 12 the condition is "GRUPO_PRODUTO = 12"; with zero or a negative number no
        // condition is set and the list covers the subgroups of every group.
        c.condicao = [grupo_produto] { return "GRUPO_PRODUTO = " + std::to_string(grupo_produto); };
    }
    // Cleared first, otherwise closing the window without a choice would return the code left by
    // an earlier lookup.
    codigo_retorno = 0;
    {
        // The inner block destroys the lookup before the title is put back, so nothing done while
        // it closes can overwrite the caller's title.
        forms::JanelaConsulta janela(c, chamador);
        janela.exec();
    }
    // Without a caller there is no title to restore, and the global is left as the lookup set it.
    if (chamador) {
        titulo_tela_atual = chamador->windowTitle();
    }
    return codigo_retorno;
}

// Gathers the declarations of the product catalogues. They are built anew at each call, so
// changing a returned member does not affect the next caller's list.
std::vector<catalogos::Membro> membros() {
    return {membro_grupo_produto(), membro_subgrupo_produto(), membro_lista_servico(), membro_pneu_tamanho(),
            membro_estrutura_produto(), membro_promocao(),
            membro_conjunto_produto()};
}

}  // namespace zx::produtos
