// The routes with the ordered states they cross.

#include "common/mensagens.h"
#include "forms/cadastro_itens.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/abort.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/modelo_grade.h"
#include "registrations/fiscal/fiscal.h"
#include "registrations/fiscal/linhas_estado.h"

#include <QDialog>
#include <QTableView>

namespace zx::cadastros_fiscais {
namespace {

// Declares the route registration as data plus one window class: CAD_ROTA is the main table, and
// its states are item lines in CAD_IT_ROTA_ESTADO. membro_rota fills the window and lookup
// declarations and supplies a factory; when that factory runs, Tfrmcad_rota combines its copy of
// the declaration with estadosRota and hooks the state handling onto the grid. The same
// kEstadoRota goes to the line hookup and to the key handler, so both work under one set of rules.
const RegrasEstado kEstadoRota = estado_unico(QStringLiteral("Rota"));

forms::DeclaracaoItens estadosRota() {
    forms::DeclaracaoItens i;
    i.tabela = "CAD_IT_ROTA_ESTADO";
    i.ligacao = "CADASTRO";
    // The leading comma lets this continue a column list. The name comes from a scalar subquery,
    // so a state with no row in CAD_ALIQUOTA_ICMS_ESTADO keeps its line and shows a null name.
    i.colunas = ", ESTADO, (SELECT E.NOME_ESTADO FROM CAD_ALIQUOTA_ICMS_ESTADO E "
                "WHERE E.ESTADO = CAD_IT_ROTA_ESTADO.ESTADO) AS NOME_ESTADO";
    i.nome_grade = QStringLiteral("dbestado");
    i.grade = {{"ESTADO", QStringLiteral("Estado"), {}, false},
               {"NOME_ESTADO", QStringLiteral("Nome do Estado"), {}, true}};
    i.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir o Estado da Rota ?");
    return i;
}

class Tfrmcad_rota : public forms::JanelaCadastroItens {
public:
    Tfrmcad_rota(forms::DeclaracaoCadastro d, QWidget* pai) : forms::JanelaCadastroItens(std::move(d), estadosRota(), pai) {
        liga_linhas_estado(*this, kEstadoRota);
        grade().linhaIntocada = [this] { return itens().fieldByName("ESTADO").asString().trimmed().isEmpty(); };
        grade().tecla = [this](int tecla, Qt::KeyboardModifiers) {
            // The shared state handling gets the key first; the Enter rule below sees only what it
            // declined.
            if (tecla_linha_estado(*this, kEstadoRota, tecla)) {
                return true;
            }
            // Enter on an empty last line leaves the grid for the "Inativo" box.
            const QModelIndex atual = tabela()->currentIndex();
            // With 3 rows, row 2 passes (2 + 1 >= 3) and row 1 does not, so Enter on an empty line
            // further up falls through to false.
            if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && atual.isValid() && atual.column() == 0 &&
                itens().fieldByName("ESTADO").asString().trimmed().isEmpty() &&
                atual.row() + 1 >= tabela()->model()->rowCount()) {
                controle(QStringLiteral("cbinativo"))->setFocus();
                return true;
            }
            return false;
        };
    }

protected:
    // The route's own trigger (CAD_ROTA_01) deletes its states with it.
    void excluiDependentes() override {}
};

}  // namespace

catalogos::Membro membro_rota() {
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_rota");
    d.titulo = QStringLiteral("Cadastro das Rotas");
    d.tela_consulta = QStringLiteral("frmcons_rota");
    d.tabela = "CAD_ROTA";
    d.chave = forms::FonteChave::Gerador;
    d.descricao = ui::edit("edtdescricao", QStringLiteral("Descrição da Rota"), "DESCRICAO", 407)
                      .maiusculas()
                      .obrigatorio()
                      .maximo(50);
    d.extras = {ui::edit("edtsigla", QStringLiteral("Sigla"), "SIGLA", 100).maiusculas().maximo(10)};
    d.campos_teclas = {QStringLiteral("edtsigla")};
    d.rotulo_vazio = QStringLiteral("Descrição da Rota / Praça");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir a Rota");
    d.item_exclusao = QStringLiteral("Rota");
    d.mensagem_inexistente = QStringLiteral("Cadastro da Rota \\ Praça não Informado ou Inexistente. Verifique...");
    // The capture copies the declaration as it stands here, so a field of d set after this line
    // would not reach the window.
    m.fabrica_cadastro = [d](QWidget* pai) -> std::unique_ptr<QDialog> { return std::make_unique<Tfrmcad_rota>(d, pai); };

    auto& c = m.consulta;
    c.tela = d.tela_consulta;
    c.titulo = QStringLiteral("Consulta das Rotas");
    c.tabela = d.tabela;
    c.titulo_descricao = QStringLiteral("Descrição da Rota / Praça");
    c.colunas_adicionais = {{"SIGLA", QStringLiteral("Sigla"), 80}};
    return m;
}

}  // namespace zx::cadastros_fiscais
