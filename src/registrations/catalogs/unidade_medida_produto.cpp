// Units of measure: keyed by the abbreviation the user types, per company.

#include "registrations/catalogs/catalogos.h"

#include "common/mensagens.h"
#include "platform/ui/abort.h"

#include <QDialog>

namespace zx::catalogos {
namespace {

// Declares the units of measure, whose key is a short text typed by the user instead of a number,
// and adds one rule to their registration window. The window checks the description before the
// record is accepted: it must be filled and must differ from the abbreviation. The membro function
// describes the registration and the lookup, which both have to treat the key as text.
class Tfrmcad_unidade_medida_produto : public forms::JanelaCadastro {
public:
    using forms::JanelaCadastro::JanelaCadastro;

protected:
    // Replaces the base check without calling it, so the required description is tested here. Both
    // values are read from the data set, not from the edits.
    void valida() override {
        const QString sigla = dataSet().fieldByName("CADASTRO").asString();
        const QString descricao = dataSet().fieldByName("DESCRICAO").asString();
        // The cursor goes to the description first, and Abort then ends the operation in progress.
        if (verifica_campo_nao_informado(descricao, QStringLiteral("Descrição da Unidade de Medida"))) {
            focaDescricao();
            throw Abort();
        }
        // Both sides are trimmed, so "KG " equals "KG", but the comparison is case sensitive. Two
        // empty values do not get this far, as an empty description has already thrown.
        if (descricao.trimmed() == sigla.trimmed()) {
            focaDescricao();
            mostra_mensagem(QStringLiteral("A Descrição da Unidade de Medida do Produto não pode ser igual a Sigla de "
                                           "Cadastro. Por Favor Verifique."),
                            true);
        }
    }
};

}  // namespace

Membro membro_unidade_medida_produto() {
    Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_unidade_medida_produto");
    d.titulo = QStringLiteral("Cadastro da Unidade de Medida dos Produtos");
    d.tela_consulta = QStringLiteral("frmcons_unidade_medida_produto");
    d.tabela = "CAD_UNIDADE_MEDIDA_PRODUTO";
    d.por_empresa = true;
    // The key is typed text up to 3 wide; chave_texto in the lookup below is the counterpart and
    // must change with it.
    d.chave = forms::FonteChave::Texto;
    d.largura_chave = 3;
    d.rotulo_chave = QStringLiteral("Sigla");
    d.rotulo_chave_vazia = QStringLiteral("Sigla da Unidade de Medida");
    d.descricao = ui::edit("edtdescricao", QStringLiteral("Descrição da Unidade de Medida do Produto"), "DESCRICAO", 407)
                      .maiusculas()
                      .obrigatorio()
                      .maximo(50);
    d.extras = {ui::check("cbpermite_quantidade_fracionaria",
                          QStringLiteral("Permite Efetuar Compras e Vendas com Quantidade Fracionária"),
                          "PERMITE_QUANTIDADE_FRACIONARIA"),
                ui::edit("edtfator_conversao", QStringLiteral("Fator Conversão"), "FATOR_CONVERSAO", 100)
                    .comFormato({QStringLiteral(",0.000"), QStringLiteral("0.000"), {}})};
    // The field named here is the one bound to the check box among the extras.
    d.padroes = {{"PERMITE_QUANTIDADE_FRACIONARIA", QStringLiteral("1")}};
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir a Unidade de Medida");
    d.item_exclusao = QStringLiteral("Unidade de Medida do Produto");
    d.mensagem_inexistente =
        QStringLiteral("Cadastro da Unidade de Medida do Produto não Informado ou Inexistente. Verifique...");
    // The declaration is captured by copy, so it has to be complete at this point and outlives the
    // local m.
    m.fabrica_cadastro = [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcad_unidade_medida_produto>(d, pai);
    };

    auto& c = m.consulta;
    c.tela = d.tela_consulta;
    c.titulo = QStringLiteral("Consulta da Unidade de Medida dos Produtos");
    c.tabela = d.tabela;
    c.por_empresa = true;
    c.chave_texto = true;
    c.titulo_codigo = QStringLiteral("Sigla");
    c.titulo_descricao = QStringLiteral("Descrição da Unidade de Medida");
    c.digito_troca_campo = false;
    return m;
}

}  // namespace zx::catalogos
