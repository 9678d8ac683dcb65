/*
 * Declares the form for stock movement reasons and adds one check to the generic registration
 * window. membro_movimentacao_estoque() fills a declaration and stores a factory with it; the
 * factory later builds the window, whose valida() refuses a record without a movement type. The
 * two halves meet through plain strings, the column and control names, which must stay the same in
 * both.
 */
#include "stock/ucad_movimentacao_estoque.h"

#include "common/mensagens.h"
#include "platform/ui/abort.h"
#include "platform/ui/tecla_ao_soltar.h"
#include "stock/ucons_movimentacao_estoque.h"

#include <QDialog>

#include <utility>

namespace zx::estoque {
namespace {

const QString kTipoEntrada = QStringLiteral("Entrada");
const QString kTipoSaida = QStringLiteral("Saída");

class Tfrmcad_movimentacao_estoque : public forms::JanelaCadastro {
public:
    Tfrmcad_movimentacao_estoque(forms::DeclaracaoCadastro d, QWidget* pai)
        : forms::JanelaCadastro(std::move(d), pai) {
        // F10 saves when the key is released.
        new ui::TeclaAoSoltar(this, Qt::Key_F10);
    }

protected:
    // The type decides whether a line raises or lowers the stock: a reason is never saved without
    // it.
    void valida() override {
        // The generic checks run first; if they throw, the type is not examined.
        forms::JanelaCadastro::valida();
        if (verifica_campo_nao_informado(
                dataSet().fieldByName("TIPO_MOVIMENTACAO_ESTOQUE").asString(),
                QStringLiteral("Tipo da Movimentação do Estoque"))) {
            // Found by the name given in the declaration's extras. When the lookup gives null only
            // the focus is skipped: the Abort below is still thrown.
            if (QWidget* w = controle(QStringLiteral("cbtipo_movimentacao_estoque"))) {
                w->setFocus();
            }
            throw Abort();
        }
    }
};

}  // namespace

catalogos::Membro membro_movimentacao_estoque() {
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_movimentacao_estoque");
    d.titulo = QStringLiteral("Cadastro do Motivo da Movimentação do Estoque");
    d.tela_consulta = QStringLiteral("frmcons_movimentacao_estoque");
    d.tabela = "CAD_MOVIMENTACAO_ESTOQUE";
    d.por_empresa = true;
    d.chave = forms::FonteChave::Gerador;
    d.descricao =
        ui::edit("edtdescricao", QStringLiteral("Descrição do Motivo da Movimentação do Estoque"),
                 "DESCRICAO", 407)
            .maiusculas()
            .obrigatorio()
            .maximo(50);
    d.extras = {
        ui::combo("cbtipo_movimentacao_estoque", QStringLiteral("Tipo Movimentação"),
                  "TIPO_MOVIMENTACAO_ESTOQUE", 150, {kTipoSaida, kTipoEntrada})
            .obrigatorio(),
        ui::check("cbgera_custo_mensal", QStringLiteral("Gera Custo Mensal"), "GERA_CUSTO_MENSAL")};
    d.padroes = {{"GERA_CUSTO_MENSAL", QStringLiteral("1")}};
    d.rotulo_vazio = QStringLiteral("Descrição do Motivo da Movimentação do Estoque");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir a Movimentação do Estoque");
    d.item_exclusao = QStringLiteral("Motivo da Movimentação do Estoque");
    d.mensagem_inexistente = QStringLiteral(
        "Cadastro do Motivo da Movimentação do Estoque não Informado ou Inexistente. Verifique...");
    // The capture copies the declaration, since a reference into the local m would dangle after
    // the return. Fields set on d below this point would not reach the window. Each call passes a
    // fresh copy, so the constructor's move leaves the stored one intact.
    m.fabrica_cadastro = [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcad_movimentacao_estoque>(d, pai);
    };
    m.consulta = consulta_movimentacao_estoque();
    return m;
}

}  // namespace zx::estoque
