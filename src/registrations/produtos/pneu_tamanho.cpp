// Tyre sizes: each belongs to a rim of the same company; the product window lists the sizes
// of the rim it has chosen.

#include "common/mensagens.h"
#include "common/uglobal.h"
#include "forms/campo_codigo.h"
#include "platform/db/provider.h"
#include "platform/ui/abort.h"
#include "registrations/produtos/produtos.h"

#include <QBoxLayout>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <optional>

namespace zx::produtos {
namespace {

// The rim field has no key of its own: only its button opens the rim lookup.
class SemTeclas : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true ends the key's delivery, so the line edit never receives F3 or F4. Any other
    // key or event returns false and goes on as usual.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(e)->key();
            return tecla == Qt::Key_F3 || tecla == Qt::Key_F4;
        }
        return false;
    }
};

class Tfrmcad_pneu_tamanho : public forms::JanelaCadastro {
public:
    // The declaration is moved into the base class, so the body must not read d again. It works
    // through the base's provider, data set and form, which exist by the time it runs.
    Tfrmcad_pneu_tamanho(forms::DeclaracaoCadastro d, QWidget* pai) : forms::JanelaCadastro(std::move(d), pai) {
        // This statement adds DESCRICAO_ARO, which the name field and the code field below both
        // use. The left join keeps a size whose rim is not found, with a null name, and matching
        // EMPRESA as well stops a rim with the same code in another company from supplying it.
        provider().setSql(
            "SELECT PT.EMPRESA, PT.CADASTRO, PT.DESCRICAO, PT.INATIVO, PT.ARO, PA.DESCRICAO AS DESCRICAO_ARO "
            "FROM CAD_PNEU_TAMANHO PT LEFT JOIN CAD_PNEU_ARO PA ON PA.EMPRESA = PT.EMPRESA AND PA.CADASTRO = PT.ARO "
            "WHERE PT.EMPRESA = :EMPRESA AND PT.CADASTRO = :CADASTRO");
        // Reopened so that the data set works from the statement just set, before the controls
        // that name DESCRICAO_ARO are attached.
        dataSet().close();
        dataSet().open();
        auto* nome = static_cast<QLineEdit*>(formulario().adiciona(
            ui::edit("edtdescricao_aro", QStringLiteral("Descrição do Aro"), "DESCRICAO_ARO", 407)));
        // The rim's name is shown, not typed: it cannot be edited, and focus passes it by.
        nome->setReadOnly(true);
        nome->setFocusPolicy(Qt::NoFocus);
        auto* botao = new QToolButton(this);
        botao->setObjectName(QStringLiteral("sbaro"));
        botao->setToolTip(QStringLiteral("Consulta"));
        botao->setText(QStringLiteral("..."));
        formulario().layout()->addWidget(botao);
        forms::Catalogo aro;
        aro.tela_cadastro = QStringLiteral("frmcad_pneu_aro");
        aro.tela_consulta = QStringLiteral("frmcons_pneu_aro");
        aro.tabela = "CAD_PNEU_ARO";
        aro.por_empresa = true;
        aro.teclas = false;
        // The field comes from the extras in membro_pneu_tamanho, under this same object name. The
        // cast is unchecked, so renaming it there or making it another kind of control breaks this
        // line.
        auto* codigo = static_cast<QLineEdit*>(controle(QStringLiteral("edtaro")));
        new forms::CampoCodigo(this, codigo, botao, dataSet(), "ARO", "DESCRICAO_ARO", aro,
                               [this] { return emAlteracao(); });
        // Qt runs the filter installed last first, so this one has to follow the CampoCodigo to
        // come ahead of whatever was installed on the field before it. The field is its parent and
        // destroys it.
        codigo->installEventFilter(new SemTeclas(codigo));
    }

protected:
    // The family's own checks run first. The rim is then tested on the data set's value, not on
    // the text in the control, and Abort leaves validation with the focus already on the rim
    // field.
    void valida() override {
        forms::JanelaCadastro::valida();
        if (verifica_campo_nao_informado(dataSet().fieldByName("ARO").asString(), QStringLiteral("Aro do Pneu"))) {
            controle(QStringLiteral("edtaro"))->setFocus();
            throw Abort();
        }
    }
};

// The caller's rim, when it gave one, narrows the list; it goes to the statement as a bound
// number, never as text.
class Tfrmcons_pneu_tamanho : public forms::JanelaConsulta {
public:
    using forms::JanelaConsulta::JanelaConsulta;

protected:
    // Tests the same aro() as parametros, so the :ARO marker and its value are present together or
    // absent together.
    std::string condicao() const override { return aro() ? "ARO = :ARO" : std::string(); }
    void parametros(db::Provider& p) const override {
        if (const auto a = aro()) {
            p.param("ARO") = *a;
        }
    }

private:
    // Text that is not a whole number gives no filter: " 16 " narrows to rim 16, while "" or "16a"
    // lists the sizes of every rim. "0" is a number too, so it asks for rim 0 and does not lift
    // the filter. Both callers read the shared text afresh, so it must not change between them.
    static std::optional<int> aro() {
        bool ok = false;
        const int a = filtro_relatorio.trimmed().toInt(&ok);
        return ok ? std::optional<int>(a) : std::nullopt;
    }
};

}  // namespace

catalogos::Membro membro_pneu_tamanho() {
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_pneu_tamanho");
    d.titulo = QStringLiteral("Cadastro dos Tamanho dos Pneus");
    d.tela_consulta = QStringLiteral("frmcons_pneu_tamanho");
    d.tabela = "CAD_PNEU_TAMANHO";
    d.por_empresa = true;
    d.descricao = ui::edit("edtdescricao", QStringLiteral("Descrição do Tamanho dos Pneus"), "DESCRICAO", 407)
                      .maiusculas()
                      .obrigatorio()
                      .maximo(50);
    d.extras = {ui::edit("edtaro", QStringLiteral("Aro"), "ARO", 80).obrigatorio()};
    d.rotulo_vazio = QStringLiteral("Descrição do Tamanho do Pneu");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir o Tamanho do Pneu");
    d.item_exclusao = QStringLiteral("Tamanho do Pneu");
    d.mensagem_inexistente = QStringLiteral("Cadastro do Tamanho do Pneu não Informado ou Inexistente. Verifique...");
    d.limpa_filtro_consulta = true;
    // The capture copies the declaration as it stands here, although d is a reference into m. A
    // field of d set after this line would not reach the window.
    m.fabrica_cadastro = [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcad_pneu_tamanho>(d, pai);
    };

    auto& c = m.consulta;
    // The lookup takes its name and table from the registration declared above, so d has to be
    // filled in first.
    c.tela = d.tela_consulta;
    c.titulo = QStringLiteral("Consulta dos Tamanhos dos Pneus");
    c.tabela = d.tabela;
    c.por_empresa = true;
    c.titulo_descricao = QStringLiteral("Descrição do Tamanho dos Pneus");
    // The rim's name joins in a derived table, so the family's company condition stays plain.
    c.selecao = "SELECT EMPRESA, CADASTRO, DESCRICAO, ARO, DESCRICAO_ARO, INATIVO FROM "
                "(SELECT PT.EMPRESA, PT.CADASTRO, PT.DESCRICAO, PT.ARO, PA.DESCRICAO AS DESCRICAO_ARO, PT.INATIVO "
                "FROM CAD_PNEU_TAMANHO PT LEFT JOIN CAD_PNEU_ARO PA ON PA.EMPRESA = PT.EMPRESA AND "
                "PA.CADASTRO = PT.ARO) PT";
    c.colunas = {{"CADASTRO", QStringLiteral("Cadastro"), 50},
                 {"DESCRICAO", c.titulo_descricao, 300},
                 {"ARO", QStringLiteral("Aro"), 50},
                 {"DESCRICAO_ARO", QStringLiteral("Descrição do Aro"), 300},
                 {"INATIVO", QStringLiteral("Inativo"), 0, false}};
    c.digito_troca_campo = false;
    // The factory outlives this function's local m, so it holds its own copy, taken once the
    // columns and options are complete.
    const auto declaracao = c;
    m.fabrica_consulta = [declaracao](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcons_pneu_tamanho>(declaracao, pai);
    };
    return m;
}

}  // namespace zx::produtos
