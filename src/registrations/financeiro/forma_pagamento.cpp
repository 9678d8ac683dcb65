// Payment forms: the settlement kind decides whether a settlement moves money in an account.

#include "common/mensagens.h"
#include "platform/ui/abort.h"
#include "registrations/financeiro/financeiro.h"

#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>

namespace zx::financeiro {
namespace {

// Adds two behaviours to the window built from the declaration: select-all on the fee edit and a
// required settlement kind. Both find their controls by name, so "edttarifa_receber" and
// "cbtipo_baixa" must stay the same as in the extras of membro_forma_pagamento.
class Tfrmcad_forma_pagamento : public forms::JanelaCadastro {
public:
    Tfrmcad_forma_pagamento(forms::DeclaracaoCadastro d, QWidget* pai) : forms::JanelaCadastro(std::move(d), pai) {
        // Entering the fee selects it whole, so a typed value replaces it.
        controle(QStringLiteral("edttarifa_receber"))->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::FocusIn && alvo == controle(QStringLiteral("edttarifa_receber"))) {
            auto* e = static_cast<QLineEdit*>(alvo);
            // The zero timer runs the selection after the current event is done; selected at once,
            // a mouse click would then place the caret and drop the selection. With the edit as
            // context, the call is dropped if the edit is destroyed first.
            QTimer::singleShot(0, e, [e] { e->selectAll(); });
        }
        // The event goes on to the base whether or not it matched, so the edit still gets its
        // focus normally.
        return forms::JanelaCadastro::eventFilter(alvo, evento);
    }
    void valida() override {
        forms::JanelaCadastro::valida();
        // A true result means the field is empty. The focus is moved before the throw, since Abort
        // leaves valida at once.
        if (verifica_campo_nao_informado(dataSet().fieldByName("TIPO_BAIXA").asString(),
                                         QStringLiteral("Tipo da Baixa"))) {
            controle(QStringLiteral("cbtipo_baixa"))->setFocus();
            throw Abort();
        }
    }
};

}  // namespace

catalogos::Membro membro_forma_pagamento() {
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_forma_pagamento");
    d.titulo = QStringLiteral("Cadastro das Formas de Pagamento");
    d.tela_consulta = QStringLiteral("frmcons_forma_pagamento");
    d.tabela = "CAD_FORMA_PAGAMENTO";
    d.por_empresa = true;
    d.novo_pelo_maior = true;
    d.descricao = ui::edit("edtdescricao", QStringLiteral("Descrição da Forma de Pagamento"), "DESCRICAO", 407)
                      .maiusculas()
                      .obrigatorio()
                      .maximo(50);
    d.extras = {ui::combo("cbtipo_baixa", QStringLiteral("Tipo da Baixa"), "TIPO_BAIXA", 150,
                          {QStringLiteral("Financeiro"), QStringLiteral("Contábil")})
                    .obrigatorio(),
                ui::edit("edttarifa_receber", QStringLiteral("% Tarifa Receber"), "TARIFA_RECEBER", 100)
                    .comFormato({QStringLiteral("0.00"), QStringLiteral("0.00"), {}})};
    d.rotulo_vazio = QStringLiteral("Descrição da Forma de Pagamento");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir a Forma de Pagamento");
    d.item_exclusao = QStringLiteral("Forma de Pagamento");
    d.mensagem_inexistente = QStringLiteral("Cadastro da Forma de Pagamento não Informado ou Inexistente. Verifique...");
    // The capture copies the declaration, because the factory outlives this function's local m. A
    // field of d set below this line would not reach the window.
    m.fabrica_cadastro = [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcad_forma_pagamento>(d, pai);
    };

    auto& c = m.consulta;
    c.tela = d.tela_consulta;
    c.titulo = QStringLiteral("Consulta das Formas de Pagamento");
    c.tabela = d.tabela;
    c.por_empresa = true;
    c.titulo_descricao = QStringLiteral("Descrição da Forma de Pagamento");
    c.colunas_adicionais = {{"TIPO_BAIXA", QStringLiteral("Tipo Baixa"), 90}};
    return m;
}

std::vector<catalogos::Membro> membros() {
    return {membro_forma_pagamento(), membro_condicao_pagamento(), membro_plano_contas(), membro_conta()};
}

}  // namespace zx::financeiro
