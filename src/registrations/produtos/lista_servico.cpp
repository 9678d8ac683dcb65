// The service list of the complementary law on services: codes "##.##" typed by the user,
// shared by every company, with a level and a long description.

#include "common/mensagens.h"
#include "platform/ui/abort.h"
#include "registrations/chave_mascarada.h"
#include "registrations/produtos/produtos.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace zx::produtos {
namespace {

// Adds two things to the masked-key window: the required-field checks in valida, and a focus move
// when the change button is clicked.
class Tfrmcad_lista_servico : public catalogos::ComChaveMascarada<forms::JanelaCadastro> {
public:
    // The dot is part of the stored code.
    Tfrmcad_lista_servico(forms::DeclaracaoCadastro d, QWidget* pai)
        : ComChaveMascarada(QStringLiteral("lista servico"), QStringLiteral("##.##"), std::move(d), pai) {
        // "Alterar" leaves the user on the level, found or not.
        connect(static_cast<QPushButton*>(controle(QStringLiteral("btnalterar"))), &QPushButton::clicked, this,
                [this] { controle(QStringLiteral("cbnivel"))->setFocus(); });
    }

protected:
    // Checks the level first, then the description, and stops at the first one missing. With both
    // empty the user gets one message, about the level, and the focus lands on cbnivel.
    void valida() override {
        const auto exige = [this](const QString& valor, const QString& rotulo, const char* campo) {
            if (verifica_campo_nao_informado(valor, rotulo)) {
                // The focus has to move before the throw, because Abort leaves valida at once and
                // nothing after it runs.
                controle(QString::fromLatin1(campo))->setFocus();
                throw Abort();
            }
        };
        auto& ds = dataSet();
        exige(ds.fieldByName("NIVEL").asString(), QStringLiteral("Nível da Lista de Serviço"), "cbnivel");
        exige(ds.fieldByName("DESCRICAO").asString(), QStringLiteral("Descrição da Lista de Serviço"), "medescricao");
    }
};

}  // namespace

// Fills the registration half first, since the consultation half below copies its screen name and
// table from it.
catalogos::Membro membro_lista_servico() {
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_lista_servico");
    d.titulo = QStringLiteral("Cadastro da Lista de Serviços (Lei Complementar 116/03)");
    d.tela_consulta = QStringLiteral("frmcons_lista_servico");
    d.tabela = "CAD_LISTA_SERVICO";
    d.chave = forms::FonteChave::Texto;
    // Five characters because the dot is stored too: "14.01" takes five, not four.
    d.largura_chave = 5;
    d.rotulo_chave_vazia = QStringLiteral("Código da Lista de Serviço");
    d.descricao = ui::memo("medescricao",
                           QStringLiteral("Descrição da Lista de Serviço, de acordo com a Lei Complementar 116/03"),
                           "DESCRICAO", 407, 90)
                      .maiusculas()
                      .obrigatorio();
    d.extras = {ui::combo("cbnivel", QStringLiteral("Nível"), "NIVEL", 150,
                          {QStringLiteral("Sintético"), QStringLiteral("Analítico")})
                    .obrigatorio()};
    d.rotulo_vazio = QStringLiteral("Descrição da Lista de Serviço");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir a Lista de Serviço");
    d.exclusao_pelo_codigo = true;
    d.item_exclusao = QStringLiteral("Lista de Serviço");
    d.mensagem_inexistente = QStringLiteral("Cadastro da Lista de Serviço não Informado ou Inexistente. Verifique...");
    d.semente_descricao = false;
    // The capture copies the declaration as it stands here, so settings made to d below this point
    // would not reach the window. A capture by reference would dangle, because m is a local of
    // this function.
    m.fabrica_cadastro = [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcad_lista_servico>(d, pai);
    };

    auto& c = m.consulta;
    // Screen name and table come from the registration half, so the two windows cannot drift
    // apart.
    c.tela = d.tela_consulta;
    c.titulo = QStringLiteral("Consulta da Lista de Serviços (Lei Complementar 116/03)");
    c.tabela = d.tabela;
    c.chave_texto = true;
    c.em_memoria = true;
    c.tamanho_descricao = 150;
    c.titulo_descricao = QStringLiteral("Descrição da Lista de Serviço (Lei Complementar 116/03)");
    c.colunas_adicionais = {{"NIVEL", QStringLiteral("Nível"), 80}};
    // The same key text the window class gives its base together with the mask; the size below is
    // that of the mask "##.##".
    c.tipo_prompt_codigo = QStringLiteral("lista servico");
    c.tamanho_prompt_codigo = 5;
    return m;
}

}  // namespace zx::produtos
