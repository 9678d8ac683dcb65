/*
 * Turns one declaration of table, key, fields and texts into a registration window and its lookup,
 * both carried by a single catalog member. The window adds two rules to the generic one, a length
 * limit on the typed file type and a check that the type is filled. Registering the member is what
 * makes both available.
 */
#include "purchasing/ucad_layout_geracao_arquivo.h"

#include "common/mensagens.h"
#include "platform/ui/abort.h"
#include "purchasing/ucons_layout_geracao_arquivo.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

namespace zx::compras {
namespace {

class Tfrmcad_layout_geracao_arquivo : public forms::JanelaCadastro {
public:
    Tfrmcad_layout_geracao_arquivo(forms::DeclaracaoCadastro d, QWidget* pai)
        : forms::JanelaCadastro(std::move(d), pai) {
        // Another type may be typed, as long as the column keeps it.
        if (auto* tipo = qobject_cast<QComboBox*>(controle(QStringLiteral("cbtipo")))) {
            // A combo box has a line edit only while it is editable, so the limit depends on
            // comDigitacao in the declaration below.
            if (tipo->lineEdit()) {
                tipo->lineEdit()->setMaxLength(25);
            }
        }
    }

protected:
    // The generic checks run first. A missing type puts the cursor in its box before Abort stops
    // the operation.
    void valida() override {
        forms::JanelaCadastro::valida();
        if (verifica_campo_nao_informado(dataSet().fieldByName("TIPO").asString(),
                                         QStringLiteral("Tipo de Arquivo"))) {
            controle(QStringLiteral("cbtipo"))->setFocus();
            throw Abort();
        }
    }
};

}  // namespace

catalogos::Membro membro_layout_geracao_arquivo() {
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_layout_geracao_arquivo");
    d.titulo = QStringLiteral("Cadastro de Layout de Geração de Arquivo");
    d.tela_consulta = QStringLiteral("frmcons_layout_geracao_arquivo");
    d.tabela = "CAD_LAYOUT_GERACAO_ARQUIVO";
    d.por_empresa = true;
    d.chave = forms::FonteChave::Gerador;
    d.descricao = ui::edit("edtdescricao", QStringLiteral("Descrição"), "DESCRICAO", 407)
                      .maiusculas()
                      .obrigatorio()
                      .maximo(80);
    d.extras = {ui::combo("cbtipo", QStringLiteral("Tipo de Arquivo"), "TIPO", 200,
                          {QStringLiteral("Pedido de Compras")})
                    .obrigatorio()
                    .comDigitacao()};
    d.rotulo_vazio = QStringLiteral("Descrição");
    d.pergunta_exclusao = QStringLiteral("Deseja realmente excluir o registro");
    d.item_exclusao = QStringLiteral("Layout de Geração de Arquivo");
    d.mensagem_inexistente = QStringLiteral("Cadastro não Informado ou Inexistente. Verifique...");
    // The capture copies the declaration although d is a reference to a field of the local m, so
    // the factory still works after m is gone. Fields set after this point would not reach the
    // windows.
    m.fabrica_cadastro = [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcad_layout_geracao_arquivo>(d, pai);
    };
    m.consulta = consulta_layout_geracao_arquivo();
    return m;
}

void registra_tela_layout_geracao_arquivo() {
    catalogos::registra_membro(membro_layout_geracao_arquivo());
}

}  // namespace zx::compras
