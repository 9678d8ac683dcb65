/*
 * Declares the vehicle-model registration and builds its window. The member function describes the
 * table, edits and messages and holds a factory; registering the screen hands that factory over,
 * and the window it creates swaps in a query that also brings the brand's name. The constructor
 * looks up by name the edits the declaration created, so the names in both places have to agree.
 */
#include "service_orders/ucad_modelo_veiculo.h"

#include "app/registro_telas.h"
#include "common/mensagens.h"
#include "forms/campo_codigo.h"
#include "platform/ui/abort.h"
#include "registrations/lugares/linha_codigo.h"
#include "service_orders/ucons_modelo_veiculo.h"

#include <QDialog>
#include <QLineEdit>
#include <QToolButton>

namespace zx::ordem_servico {
namespace modelo_veiculo {
namespace {

class Tfrmcad_modelo_veiculo : public forms::JanelaCadastro {
public:
    Tfrmcad_modelo_veiculo(forms::DeclaracaoCadastro d, QWidget* pai)
        : forms::JanelaCadastro(std::move(d), pai) {
        // The brand's name comes with the model and is never written back.
        dataSet().close();
        // The dataset is closed while its SQL is replaced and reopened before the name edit is
        // bound, because DESCRICAO_MARCA_VEICULO exists only in this query. The outer join keeps a
        // model whose brand is missing; it just shows no name.
        provider().setSql(
            "SELECT M.EMPRESA, M.CADASTRO, M.DESCRICAO, M.INATIVO, M.MARCA_VEICULO, "
            "MA.DESCRICAO AS DESCRICAO_MARCA_VEICULO FROM CAD_MODELO_VEICULO M "
            "LEFT OUTER JOIN CAD_MARCA_VEICULO MA ON MA.EMPRESA = M.EMPRESA AND MA.CADASTRO = "
            "M.MARCA_VEICULO "
            "WHERE M.EMPRESA = :EMPRESA AND M.CADASTRO = :CADASTRO");
        dataSet().open();

        QToolButton* sbmarca = lugares::linha_codigo_nome(
            this, formulario(), QStringLiteral("edtmarca_veiculo"), "sbmarca_veiculo",
            {ui::edit("edtdescricao_marca_veiculo", QStringLiteral("Descrição da Marca do Veículo"),
                      "DESCRICAO_MARCA_VEICULO", 330)},
            controle(QStringLiteral("cbinativo")));
        forms::Catalogo marcas;
        marcas.tela_cadastro = QStringLiteral("frmcad_marca_veiculo");
        marcas.tela_consulta = QStringLiteral("frmcons_marca_veiculo");
        marcas.tabela = "CAD_MARCA_VEICULO";
        marcas.por_empresa = true;
        new forms::CampoCodigo(
            this, static_cast<QLineEdit*>(controle(QStringLiteral("edtmarca_veiculo"))), sbmarca,
            dataSet(), "MARCA_VEICULO", "DESCRICAO_MARCA_VEICULO", marcas,
            [this] { return emAlteracao(); });
    }

protected:
    // The base checks run first. An empty brand then shows its message, puts the focus on the code
    // and throws Abort, which stops the save before anything is written.
    void valida() override {
        forms::JanelaCadastro::valida();
        if (verifica_campo_nao_informado(dataSet().fieldByName("MARCA_VEICULO").asString(),
                                         QStringLiteral("Marca do Veículo"))) {
            controle(QStringLiteral("edtmarca_veiculo"))->setFocus();
            throw Abort();
        }
    }
};

}  // namespace
}  // namespace modelo_veiculo

catalogos::Membro membro_modelo_veiculo() {
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_modelo_veiculo");
    d.titulo = QStringLiteral("Cadastro do Modelo dos Veículos");
    d.tela_consulta = QStringLiteral("frmcons_modelo_veiculo");
    d.tabela = "CAD_MODELO_VEICULO";
    d.por_empresa = true;
    d.descricao =
        ui::edit("edtdescricao", QStringLiteral("Descrição do Modelo do Veículo"), "DESCRICAO", 407)
            .maiusculas()
            .obrigatorio()
            .maximo(50);
    d.extras = {ui::edit("edtmarca_veiculo", QStringLiteral("Marca Veículo"), "MARCA_VEICULO", 80)
                    .obrigatorio()};
    d.rotulo_vazio = QStringLiteral("Descrição do Modelo do Veículo");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir o Modelo do Veículo");
    d.item_exclusao = QStringLiteral("Modelo do Veículo");
    d.mensagem_inexistente =
        QStringLiteral("Cadastro do Modelo do Veículo não Informado ou Inexistente. Verifique...");
    m.consulta = declaracao_consulta_modelo_veiculo();
    m.fabrica_consulta = cria_consulta_modelo_veiculo;
    // The declaration is captured by copy, since d refers to the local m. It is copied as it
    // stands here, so a field of d set after this line would not reach the window.
    m.fabrica_cadastro = [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<modelo_veiculo::Tfrmcad_modelo_veiculo>(d, pai);
    };
    return m;
}

void registra_tela_modelo_veiculo() {
    const catalogos::Membro m = membro_modelo_veiculo();
    // Only the registration window is registered here; the lookup in m.consulta has its own
    // registration function.
    registerScreen(m.cadastro.tela, m.cadastro.titulo, m.fabrica_cadastro);
}

}  // namespace zx::ordem_servico
