/*
 * Opens the sales invoice window by name and fills a new invoice from hand-off globals that hold
 * their values before the call. The filling has to wait for the window's own start, so a
 * zero-delay timer queued ahead of exec() runs preenche() inside the modal loop. That function
 * sets the header values, saves the header and then imports the items; the rows in cds_importacao
 * are dropped on both ways out.
 */
#include "service_orders/nota_venda_ordem_servico.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/db/value.h"
#include "platform/ui/janela.h"
#include "sales/cabecalho_nota.h"
#include "sales/itens_importados_nota.h"
#include "sales/repasse_titulos.h"
#include "sales/umov_nota_fiscal_venda.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace zx::ordem_servico {
namespace nota_venda_os {

const QString kTelaNota = QStringLiteral("frmmov_nota_fiscal_venda");

namespace {

// True when TIPO_VENDEDOR is "2" on a registration tied to the logged company or to no company; a
// person not found does not sell.
bool atendente_vende(int pessoa) {
    db::Statement st(dm->Firebird, R"sql(SELECT TIPO_VENDEDOR FROM CAD_PESSOA
WHERE CADASTRO = :CADASTRO AND (VEN_EMPRESA = :EMPRESA OR VEN_EMPRESA IS NULL))sql");
    st.param("CADASTRO") = pessoa;
    st.param("EMPRESA") = empresa_atual;
    st.execute();
    const bool vende = st.next() && st.field(0).asString() == QLatin1String("2");
    st.close();
    return vende;
}

}  // namespace

// Runs once the window has shown and started its new invoice: the window's own opening resets
// the series to its kind's, so the handed one is put back first.
void preenche(Tfrmmov_nota_fiscal_venda& j, const QString& serie) {
    // Without a header, an open edit or the right to save, the window stays as it started.
    CabecalhoNota* c = CabecalhoNota::da(&j);
    if (!c || !j.emEdicao() || !permite_gravar_tela) {
        return;
    }
    db::ClientDataSet& n = j.nota().cdsnota_fiscal_venda;
    if (n.fieldByName("SERIE").asString() != serie) {
        c->serieDigitada(serie);
    }
    // Kept across the customer step, so that whatever that step does to this shared text is
    // undone.
    const QString texto = texto_retorno;
    c->aplicaCliente(cliente_selecionado);
    texto_retorno = texto;
    c->aplicaNatureza01(db::Value(cfop_documento), false);
    // The order's attendant sells the invoice; one the registration does not hold as the
    // company's seller is said, and the invoice keeps the seller it started with.
    if (vendedor_selecionado < 1 || atendente_vende(vendedor_selecionado)) {
        c->aplicaPadrao(QStringLiteral("vendedor"), db::Value(vendedor_selecionado));
    }
    // Compares the invoice's row, not the lookup: attendant 7 refused above stays silent when the
    // invoice already began with seller 7.
    if (vendedor_selecionado > 0 && n.fieldByName("VENDEDOR").asInteger() != vendedor_selecionado) {
        mostra_mensagem(QStringLiteral("O Atendente ") + QString::number(vendedor_selecionado) +
                        QStringLiteral(" da Ordem de Serviço não está cadastrado como Vendedor da Empresa "
                                       "e não foi levado à Nota Fiscal. Informe o Vendedor da Nota ou "
                                       "cadastre o Atendente como Vendedor. Verifique..."));
    }
    c->aplicaPadrao(QStringLiteral("instrucao_cobranca"),
                    db::Value(instrucao_cobranca_selecionada));
    c->aplicaPadrao(QStringLiteral("centro_custo"), db::Value(centro_custo_selecionado));
    c->aplicaPadrao(QStringLiteral("plano_contas"), db::Value(descricao_titulo));
    j.btngravarClick();
    importa_itens_ordem_servico(j);
}

}  // namespace nota_venda_os

bool abre_nota_fiscal_venda_ordem_servico(QWidget* chamador) {
    // Copied before the window is created; the timer's lambda carries this copy.
    const QString serie = serie_documento;
    auto tela = criaTela(nota_venda_os::kTelaNota, chamador);
    // The cast gives null for a missing window and for one of another type alike.
    auto* nota = qobject_cast<Tfrmmov_nota_fiscal_venda*>(tela.get());
    if (!nota) {
        cds_importacao.reset();
        mostra_mensagem(QStringLiteral(
            "A tela \"Emissão da Nota Fiscal de Venda\" ainda não está disponível nesta "
            "versão do sistema. Esta etapa foi deixada de lado."));
        return false;
    }
    QPointer<Tfrmmov_nota_fiscal_venda> guarda(nota);
    QTimer::singleShot(0, nota, [guarda, serie] {
        if (guarda && guarda->isVisible()) {
            ui::Janela::executa([&] { nota_venda_os::preenche(*guarda, serie); });
        }
    });
    tela->exec();
    // The window goes before the rows it imported from; true below means shown, not saved.
    tela.reset();
    cds_importacao.reset();
    return true;
}

}  // namespace zx::ordem_servico
