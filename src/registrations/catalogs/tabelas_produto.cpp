// Product lines, technical sheets and vehicle brands: the small tables that classify
// products and vehicles. A line may name a technical sheet, a named list of items.

#include "registrations/catalogs/catalogos.h"

#include "common/mensagens.h"
#include "forms/cadastro_itens.h"
#include "forms/campo_codigo.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/abort.h"
#include "platform/ui/grade_itens.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace zx::catalogos {
namespace {

// Builds the declarations of three small per-company tables (product lines, technical sheets,
// vehicle brands) and the two windows that need behaviour of their own. Each membro function fills
// a registration half and a lookup half; for lines and sheets it also stores a factory that builds
// the window from a copy of the registration half. The line window pairs the sheet's code with its
// name, read through a join, and reaches the sheet screens by the names declared further down. The
// sheet window adds an item grid whose callbacks share one test for an empty name, so that blank
// rows can be left, dropped or skipped alike.
class Tfrmcad_linha_produto : public forms::JanelaCadastro {
public:
    // The base window is built first, with the edits of the declaration, and the constructor then
    // replaces its select. The join is a left one, so a line without a technical sheet still
    // loads, with no sheet name. The sheet is matched by company as well as by code, since the
    // same code may exist in two companies.
    Tfrmcad_linha_produto(forms::DeclaracaoCadastro d, QWidget* pai) : forms::JanelaCadastro(std::move(d), pai) {
        // The technical sheet's name comes with the row, read only and never written back.
        provider().setSql(
            "SELECT L.EMPRESA, L.CADASTRO, L.DESCRICAO, L.INATIVO, L.ESPECIFICACAO_TECNICA, "
            "E.DESCRICAO AS DESCRICAO_ESPECIF_TECNICA FROM CAD_LINHA_PRODUTO L LEFT JOIN CAD_ESPECIFICACAO_TECNICA E "
            "ON E.EMPRESA = L.EMPRESA AND E.CADASTRO = L.ESPECIFICACAO_TECNICA "
            "WHERE L.EMPRESA = :EMPRESA AND L.CADASTRO = :CADASTRO");
        // Closing and reopening makes the data set take the columns of the new select. This comes
        // before the edit and the code field below, which both name DESCRICAO_ESPECIF_TECNICA.
        dataSet().close();
        dataSet().open();
        auto* botao = new QToolButton(this);
        botao->setObjectName(QStringLiteral("sbespecificacao_tecnica"));
        botao->setToolTip(QStringLiteral("Consulta"));
        botao->setText(QStringLiteral("..."));
        formulario().layout()->addWidget(botao);
        auto* nome = static_cast<QLineEdit*>(formulario().adiciona(
            ui::edit("edtdescricao_especif_tecnica", QStringLiteral("Descrição de Especificação Técnica"),
                     "DESCRICAO_ESPECIF_TECNICA", 407)));
        // The name follows the code, so it is neither typed nor reached with Tab.
        nome->setReadOnly(true);
        nome->setFocusPolicy(Qt::NoFocus);
        forms::Catalogo espec;
        // Both screen names and the table must match those set in membro_especificacao_tecnica.
        espec.tela_cadastro = QStringLiteral("frmcad_especificacao_tecnica");
        espec.tela_consulta = QStringLiteral("frmcons_especificacao_tecnica");
        espec.tabela = "CAD_ESPECIFICACAO_TECNICA";
        espec.por_empresa = true;
        // Ties the code edit, the button and the two fields together. The edit is found by the
        // name given in the extras of membro_linha_produto; the cast is unchecked, so that control
        // has to stay a QLineEdit. The last argument lets the field ask at the time of use whether
        // the window is in edit mode.
        new forms::CampoCodigo(this, static_cast<QLineEdit*>(controle(QStringLiteral("edtespecificacao_tecnica"))),
                               botao, dataSet(), "ESPECIFICACAO_TECNICA", "DESCRICAO_ESPECIF_TECNICA", espec,
                               [this] { return emAlteracao(); });
    }
};

forms::DeclaracaoItens itens_especificacao() {
    forms::DeclaracaoItens i;
    i.tabela = "CAD_IT_ESPECIFICACAO_TECNICA";
    i.ligacao = "CADASTRO";
    // The fragment starts with a comma because it continues a column list.
    i.colunas = ", ESPECIFICACAO_TECNICA";
    i.nome_grade = QStringLiteral("dbit_especificacao_tecnica");
    i.grade = {{"ESPECIFICACAO_TECNICA", QStringLiteral("Especificação Técnica"), {}, false}};
    return i;
}

// Tests the current row of the data set. The name is trimmed, so "   " counts as empty just like
// "".
bool item_vazio(db::ClientDataSet& ds) {
    return ds.fieldByName("ESPECIFICACAO_TECNICA").asString().trimmed().isEmpty();
}

class Tfrmcad_especificacao_tecnica : public forms::JanelaCadastroItens {
public:
    // The grid and its item data set come from the base; what is set here are the callbacks that
    // both of them use. The lambdas capture the window itself and so must not outlive it.
    Tfrmcad_especificacao_tecnica(forms::DeclaracaoCadastro d, QWidget* pai)
        : forms::JanelaCadastroItens(std::move(d), itens_especificacao(), pai) {
        // Column 0 is the item name, the one column declared in itens_especificacao.
        tabela()->setColumnWidth(0, 400);
        auto& it = itens();
        // An item whose name was erased never stays in the list.
        it.afterPost = [](db::ClientDataSet& ds) {
            // The test runs after the post because erasing the text of an existing item is an
            // ordinary edit until then. An item changed from "COR" to blanks is posted and then
            // deleted.
            if (item_vazio(ds)) {
                ds.deleteRecord();
            }
        };
        // Uses the same test as the post, so a row the grid takes as untouched is also one that
        // would not be kept.
        grade().linhaIntocada = [this] { return item_vazio(itens()); };
        grade().confirmaExclusao = [this] {
            // A row still being inserted is not stored yet, so the answer is no without a question
            // to the user.
            if (itens().state() == db::ClientDataSet::State::Insert) {
                return false;
            }
            return mostra_confirmacao(QStringLiteral("Desejas Realmente Excluir ") +
                                      itens().fieldByName("ESPECIFICACAO_TECNICA").asString() +
                                      QStringLiteral(" das Especificações Tecnicas do Produto ?"));
        };
        // Enter on the empty row at the end leaves the list for the buttons.
        grade().tecla = [this](int tecla, Qt::KeyboardModifiers) {
            // False hands the key back to the grid; true, at the end, marks it as dealt with.
            if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) {
                return false;
            }
            const QModelIndex atual = tabela()->currentIndex();
            // With three rows, row 2 is the last because 2 + 1 >= 3. An invalid index, as in an
            // empty list, counts as the last row too.
            const bool ultima = !atual.isValid() || atual.row() + 1 >= tabela()->model()->rowCount();
            if (!ultima || !item_vazio(itens())) {
                return false;
            }
            // The pending blank insert is dropped before the focus moves, so it does not stay open
            // behind the buttons.
            if (itens().state() == db::ClientDataSet::State::Insert) {
                itens().cancel();
            }
            auto* gravar = controle(QStringLiteral("btngravar"));
            (gravar->isEnabled() ? gravar : controle(QStringLiteral("btnalterar")))->setFocus();
            return true;
        };
    }

protected:
    // The database's trigger takes the items with their technical sheet.
    void excluiDependentes() override {}
};

}  // namespace

// Declares the product line's registration and lookup. The sheet code is an extra edit here; its
// button and name are added by the window class.
Membro membro_linha_produto() {
    Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_linha_produto");
    d.titulo = QStringLiteral("Cadastro da Linha dos Produtos");
    d.tela_consulta = QStringLiteral("frmcons_linha_produto");
    d.tabela = "CAD_LINHA_PRODUTO";
    d.por_empresa = true;
    d.descricao = ui::edit("edtdescricao", QStringLiteral("Descrição da Linha do Produto"), "DESCRICAO", 407)
                      .maiusculas()
                      .obrigatorio()
                      .maximo(50);
    // The control name is looked up again in the constructor of Tfrmcad_linha_produto, so the two
    // must change together.
    d.extras = {ui::edit("edtespecificacao_tecnica", QStringLiteral("Espec. Técnica"), "ESPECIFICACAO_TECNICA", 80)};
    d.rotulo_vazio = QStringLiteral("Descrição da Linha do Produto");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir a Linha do Produto");
    d.item_exclusao = QStringLiteral("Linha do Produto");
    d.mensagem_inexistente = QStringLiteral("Cadastro da Linha do Produto não Informado ou Inexistente. Verifique...");
    // The capture copies the declaration although d is a reference, so the factory stays valid
    // after m is returned. The copy is taken here: a field of d set below this point would not
    // reach the window.
    m.fabrica_cadastro = [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcad_linha_produto>(d, pai);
    };

    auto& c = m.consulta;
    // The lookup reuses the screen name and table of d, which therefore have to be filled first.
    c.tela = d.tela_consulta;
    c.titulo = QStringLiteral("Consulta da Linha dos Produtos");
    c.tabela = d.tabela;
    c.por_empresa = true;
    c.titulo_descricao = QStringLiteral("Descrição da Linha do Produto");
    return m;
}

// Declares the technical sheet, whose window also holds the item list. The product line's code
// field opens these two screens by name.
Membro membro_especificacao_tecnica() {
    Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_especificacao_tecnica");
    d.titulo = QStringLiteral("Cadastro da Especificação Técnica dos Produtos");
    d.tela_consulta = QStringLiteral("frmcons_especificacao_tecnica");
    d.tabela = "CAD_ESPECIFICACAO_TECNICA";
    d.por_empresa = true;
    d.descricao = ui::edit("edtdescricao", QStringLiteral("Descrição da Linha do Produto"), "DESCRICAO", 407)
                      .maiusculas()
                      .obrigatorio()
                      .maximo(50);
    // The sheet has no inactive flag; the lookup below says the same and the two must agree.
    d.tem_inativo = false;
    d.rotulo_vazio = QStringLiteral("Descrição da Linha do Produto");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir a Linha do Produto");
    d.item_exclusao = QStringLiteral("Linha do Produto");
    d.mensagem_inexistente = QStringLiteral("Cadastro da Linha do Produto não Informado ou Inexistente. Verifique...");
    m.fabrica_cadastro = [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcad_especificacao_tecnica>(d, pai);
    };

    auto& c = m.consulta;
    c.tela = d.tela_consulta;
    c.titulo = QStringLiteral("Consulta da Especificação Técnica dos Produtos");
    c.tabela = d.tabela;
    c.por_empresa = true;
    c.titulo_descricao = QStringLiteral("Descrição da Especificação Técnica do Produto");
    // EMPRESA is added to the lookup's columns, again with the leading comma that continues the
    // list.
    c.colunas_extras = ", EMPRESA";
    c.tem_inativo = false;
    c.tecla_f12 = false;
    return m;
}

// Each company keeps its own brands: its models and vehicles join them by company.
Membro membro_marca_veiculo() {
    // No factory is set for the brand: the declarations alone describe it, with no window class of
    // its own in this code.
    Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_marca_veiculo");
    d.titulo = QStringLiteral("Cadastro das Marcas dos Veículos");
    d.tela_consulta = QStringLiteral("frmcons_marca_veiculo");
    d.tabela = "CAD_MARCA_VEICULO";
    d.por_empresa = true;
    d.descricao = ui::edit("edtdescricao", QStringLiteral("Descrição da Marca do Veículo"), "DESCRICAO", 407)
                      .maiusculas()
                      .obrigatorio()
                      .maximo(50);
    d.rotulo_vazio = QStringLiteral("Descrição da Marca do Veículo");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir a Marca do Veículo");
    d.item_exclusao = QStringLiteral("Marca do Veículo");
    d.mensagem_inexistente = QStringLiteral("Cadastro da Marca do Veículo não Informado ou Inexistente. Verifique...");

    auto& c = m.consulta;
    c.tela = d.tela_consulta;
    c.titulo = QStringLiteral("Consulta da Marca dos Veículos");
    c.tabela = d.tabela;
    c.por_empresa = true;
    c.titulo_descricao = QStringLiteral("Descrição da Marca do Veículo");
    return m;
}

}  // namespace zx::catalogos
