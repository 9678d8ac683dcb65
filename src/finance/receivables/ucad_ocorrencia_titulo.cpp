/*
 * Describes the occurrence types of titles as a catalogue member: a lookup declaration, a
 * registration declaration and a window class of its own. membro_ocorrencia_titulo takes the
 * lookup's screen and table names into the registration, so both work on the same table, and then
 * stores a factory holding a copy of the finished declaration. When the factory runs, the window's
 * constructor swaps in a joined SELECT and adds the button and the read-only description that go
 * with the situation code.
 */
#include "finance/receivables/ucad_ocorrencia_titulo.h"

#include "finance/receivables/ucons_ocorrencia_titulo.h"
#include "forms/campo_codigo.h"
#include "registrations/catalogs/catalogos.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLineEdit>
#include <QToolButton>

namespace zx::receber {
namespace {

class Tfrmcad_ocorrencia_titulo : public forms::JanelaCadastro {
public:
    Tfrmcad_ocorrencia_titulo(forms::DeclaracaoCadastro d, QWidget* pai) : forms::JanelaCadastro(std::move(d), pai) {
        // The situation's description comes with the row, read only and never written back.
        provider().setSql(
            "SELECT O.EMPRESA, O.CADASTRO, O.DESCRICAO, O.INATIVO, O.SITUACAO_TITULO, "
            "S.DESCRICAO AS DESCRICAO_SITUACAO_TITULO FROM CAD_OCORRENCIA_TITULO O LEFT JOIN CAD_SITUACAO_TITULO S "
            "ON S.EMPRESA = O.EMPRESA AND S.CADASTRO = O.SITUACAO_TITULO "
            "WHERE O.EMPRESA = :EMPRESA AND O.CADASTRO = :CADASTRO");
        // Reopened because the statement has changed: DESCRICAO_SITUACAO_TITULO, shown by the edit
        // below, comes from this join. Being a LEFT JOIN, it still returns an occurrence that has
        // no situation.
        dataSet().close();
        dataSet().open();
        auto* botao = new QToolButton(this);
        botao->setObjectName(QStringLiteral("sbsituacao_titulo"));
        botao->setToolTip(QStringLiteral("Consulta"));
        botao->setText(QStringLiteral("..."));
        formulario().layout()->addWidget(botao);
        auto* nome = static_cast<QLineEdit*>(formulario().adiciona(
            ui::edit("edtdescricao_situacao_titulo", QStringLiteral("Descrição da Situação do Título"),
                     "DESCRICAO_SITUACAO_TITULO", 407)));
        nome->setReadOnly(true);
        nome->setFocusPolicy(Qt::NoFocus);
        forms::Catalogo situacao;
        situacao.tela_cadastro = QStringLiteral("frmcad_situacao_titulo");
        situacao.tela_consulta = QStringLiteral("frmcons_situacao_titulo");
        situacao.tabela = "CAD_SITUACAO_TITULO";
        situacao.por_empresa = true;
        situacao.pesquisa_descricao = true;
        // edtsituacao_titulo must exist by now; it comes from the extras of the declaration, under
        // that same name. The last argument asks emAlteracao whenever it is called, not once here.
        new forms::CampoCodigo(this, static_cast<QLineEdit*>(controle(QStringLiteral("edtsituacao_titulo"))), botao,
                               dataSet(), "SITUACAO_TITULO", "DESCRICAO_SITUACAO_TITULO", situacao,
                               [this] { return emAlteracao(); });
    }
};

}  // namespace

catalogos::Membro membro_ocorrencia_titulo() {
    catalogos::Membro m;
    m.consulta = declaracao_consulta_ocorrencia_titulo();
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_ocorrencia_titulo");
    d.titulo = QStringLiteral("Cadastro das Ocorrências do Título");
    d.tela_consulta = m.consulta.tela;
    d.tabela = m.consulta.tabela;
    d.por_empresa = true;
    d.chave = forms::FonteChave::Gerador;
    d.descricao = ui::edit("edtdescricao", QStringLiteral("Descrição da Ocorrência do Título"), "DESCRICAO", 407)
                      .maiusculas()
                      .obrigatorio()
                      .maximo(50);
    d.extras = {ui::edit("edtsituacao_titulo", QStringLiteral("Situação Título"), "SITUACAO_TITULO", 80)};
    d.rotulo_vazio = QStringLiteral("Descrição da Ocorrência do Título");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir a Ocorrência do Título");
    d.item_exclusao = QStringLiteral("Ocorrência do Título");
    d.mensagem_inexistente = QStringLiteral("Cadastro da Ocorrência do Título não Informado ou Inexistente. Verifique...");
    // d is captured by value, so the declaration has to be complete before this line; later
    // changes to m.cadastro would not reach the windows. Each call gives the new window its own
    // copy.
    m.fabrica_cadastro = [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcad_ocorrencia_titulo>(d, pai);
    };
    return m;
}

}  // namespace zx::receber
