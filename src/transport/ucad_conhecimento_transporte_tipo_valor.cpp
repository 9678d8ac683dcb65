#include "transport/ucad_conhecimento_transporte_tipo_valor.h"

#include "transport/ucons_conhecimento_transporte_tipo_valor.h"

#include "common/mensagens.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/ui/abort.h"

#include <QDialog>
#include <QLineEdit>

namespace zx::transporte {
namespace {

const QString kRotuloSomaTotalTipoValor = QStringLiteral("Soma Total");

class Tfrmcad_conhecimento_transporte_tipo_valor : public forms::JanelaCadastro {
public:
    using forms::JanelaCadastro::JanelaCadastro;

protected:
    // A caller that hands over a type (the CT-e's value line, the company settings) gets that
    // type ready to change; with none the family opens as usual (its lookup first, when asked).
    bool verificaAcesso(bool& fecha) override {
        if (!forms::JanelaCadastro::verificaAcesso(fecha)) {
            return false;
        }
        // Every registration window leaves the last code it worked on here, and the menu clears
        // nothing: only a calling window hands a type over.
        const QWidget* chamador = parentWidget();
        const bool pelo_menu = chamador && chamador->objectName() == QLatin1String("frmmenu");
        const int entregue = pelo_menu ? 0 : codigo_registro_atual;
        if (entregue < 1) {
            return true;
        }
        fecha = false;
        // The hand-over takes the lookup's place.
        mostra_botao_novo_consulta = false;
        controle(QStringLiteral("btngravar"))->setEnabled(false);
        controle(QStringLiteral("btnalterar"))->setEnabled(permite_gravar_tela);
        controle(QStringLiteral("btnexcluir"))->setEnabled(permite_excluir_tela);
        btnlimparClick();
        edtcadastro()->setText(QString::number(entregue));
        edtcadastroExit();
        if (situacao_registro() == 0 && existe()) {
            if (permite_gravar_tela) {
                btnalterarClick();
            }
            return false;
        }
        // Not (or no longer) stored: a cleared window, the code to be typed.
        btnlimparClick();
        edtcadastro()->setFocus();
        return false;
    }

    void valida() override {
        forms::JanelaCadastro::valida();
        if (verifica_campo_nao_informado(dataSet().fieldByName("SOMA_TOTAL").asString(),
                                         kRotuloSomaTotalTipoValor)) {
            controle(QStringLiteral("cbsoma_total"))->setFocus();
            throw Abort();
        }
    }
};

}  // namespace

catalogos::Membro membro_conhecimento_transporte_tipo_valor() {
    catalogos::Membro m;
    m.consulta = declaracao_consulta_conhecimento_transporte_tipo_valor();
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_conhecimento_transporte_tipo_valor");
    d.titulo = QStringLiteral("Cadastro dos Tipos de Valores do Conhecimento de Transportes");
    d.tela_consulta = m.consulta.tela;
    d.tabela = m.consulta.tabela;
    // The seeded generator lags behind the fixed types: the next code is read from the table.
    d.chave = forms::FonteChave::MaiorMaisUm;
    d.tem_inativo = false;
    d.descricao =
        ui::edit("edtdescricao", QStringLiteral("Descrição do Tipo de Valor"), "DESCRICAO", 407)
            .maiusculas()
            .obrigatorio()
            .maximo(50);
    d.extras = {ui::combo("cbsoma_total", kRotuloSomaTotalTipoValor, "SOMA_TOTAL", 80,
                          {QStringLiteral("Sim"), QStringLiteral("Não")})
                    .obrigatorio()};
    d.padroes = {{"SOMA_TOTAL", QStringLiteral("Sim")}};
    d.rotulo_vazio = QStringLiteral("Descrição do Tipo de Valor");
    d.pergunta_exclusao = QStringLiteral("Desejas realmente excluir o tipo de valor");
    d.item_exclusao = QStringLiteral("Tipo de Valor");
    d.mensagem_inexistente =
        QStringLiteral("Cadastro do tipo de valor não informado ou inexistente. Verifique...");
    // The registration edits the main database's list, whatever the session's data origin.
    d.origem_servidor = true;
    m.fabrica_cadastro = [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcad_conhecimento_transporte_tipo_valor>(d, pai);
    };
    return m;
}

}  // namespace zx::transporte
