/*
 * Lists the sales orders tied to one goods receipt in a read-only grid and opens the chosen one in
 * the sales-order window. The company and the receipt come from the globals `empresa_atual` and
 * `numero_recebimento_consulta`, read on each `Consulta`, so they must be set before the window
 * loads. Enter and a double click both lead to `abrePedido`, which hands the order number over
 * through the global `numero_documento` and then reads the list again.
 */
#include "transport/umov_recebimento_mercadoria_consulta_pedido.h"

#include "app/registro_telas.h"
#include "app/teclas_cadastro.h"
#include "app/udm.h"
#include "common/privilegios.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/ui/modelo_grade.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace zx::transporte {
namespace {

const QString kTelaPedidosRecebimento =
    QStringLiteral("frmmov_recebimento_mercadoria_consulta_pedido");
const QString kTituloPedidosRecebimento = QStringLiteral("Pedidos de Venda com Produtos Liberados");

// The path runs from the receipt's NF-e to the purchase invoice, the items of its purchase order,
// the sales order each item was bought for, and that order's items. DISTINCT covers the whole row,
// not just NUMERO: an order with three released items would otherwise be listed three times. The
// WHERE tests also drop what the outer joins left unmatched, since a comparison with a null status
// is not true and neither is its NOT.
const char* const kSqlPedidosRecebimento =
    R"sql(SELECT DISTINCT(PV.NUMERO) NUMERO, PV.EMISSAO, PV.CLIENTE, CL.NOME, PV.NOME_CONTATO,
       PV.PREVISAO_ENTREGA_SITE, CL.FONE_01, PV.STATUS, PV.TOTAL_PEDIDO
  FROM MOV_IT_RECEBIMENTO_MERCAD_NOTA IRM
  LEFT OUTER JOIN MOV_NOTA_FISCAL_COMPRA NC ON (NC.EMPRESA = IRM.EMPRESA AND NC.NUMERO = IRM.NUMERO_LANCAMENTO_COMPRA)
  LEFT OUTER JOIN MOV_IT_PEDIDO_COMPRA IPC ON (IPC.EMPRESA = NC.EMPRESA AND IPC.NUMERO = NC.NUMERO_PEDIDO_COMPRA)
  LEFT OUTER JOIN MOV_PEDIDO_VENDA PV ON (PV.EMPRESA = IPC.EMPRESA AND PV.NUMERO = IPC.NUMERO_PEDIDO_VENDA)
  LEFT OUTER JOIN MOV_IT_PEDIDO_VENDA IPV ON (IPV.EMPRESA = PV.EMPRESA AND IPV.NUMERO = PV.NUMERO)
  LEFT OUTER JOIN CAD_PESSOA CL ON (CL.CADASTRO = PV.CLIENTE)
 WHERE IRM.EMPRESA = :EMPRESA AND IRM.NUMERO = :NUMERO
   AND ((PV.STATUS = 'Pendente') OR (PV.STATUS = 'Liberado Parcial')) AND NOT(IPV.STATUS <> 'Liberado'))sql";

}  // namespace

Tfrmmov_recebimento_mercadoria_consulta_pedido::Tfrmmov_recebimento_mercadoria_consulta_pedido(
    QWidget* pai)
    : ui::Janela(pai),
      provider_(std::make_unique<db::Provider>(dm->Firebird, "MOV_PEDIDO_VENDA")),
      pedidos_(std::make_unique<db::ClientDataSet>()) {
    setObjectName(kTelaPedidosRecebimento);
    setWindowTitle(kTituloPedidosRecebimento);
    resize(900, 420);
    provider_->setSql(kSqlPedidosRecebimento);
    pedidos_->setProvider(provider_.get());
    grade_ = new QTableView(this);
    grade_->setObjectName(QStringLiteral("dbpedidos"));
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* modelo = new ui::ModeloGrade(*pedidos_, this);
    modelo->defineColunas(
        {{"NUMERO", QStringLiteral("Número"), {}, true},
         {"EMISSAO", QStringLiteral("Emissão"), {}, true},
         {"NOME", QStringLiteral("Nome/Razão Social"), {}, true},
         {"PREVISAO_ENTREGA_SITE", QStringLiteral("Prazo de Entrega"), {}, true},
         {"FONE_01", QStringLiteral("Fone"), {}, true},
         {"STATUS", QStringLiteral("Status"), {}, true},
         {"TOTAL_PEDIDO", QStringLiteral("Total"), QStringLiteral(",0.00"), true}});
    ui::ligaGrade(grade_, modelo);
    // The key presses go to the grid, which has the focus, so they have to be caught there and not
    // in the window.
    grade_->installEventFilter(this);
    connect(grade_, &QAbstractItemView::doubleClicked, this,
            [this] { executa([this] { abrePedido(); }); });
    (new QVBoxLayout(this))->addWidget(grade_);
    // Ctrl+H: the audit history of the order on the row.
    defineTecla(
        Qt::Key_H, [this] { trata_tecla_cadastro(Qt::Key_H, 2, this, *pedidos_); },
        Qt::ControlModifier);
    // The constructor runs no query: privileges and orders are read in this callback, so the
    // globals count with the values they have then.
    verificaAoMostrar({}, [this] {
        carrega_privilegio_tela(dm->Firebird, kTelaPedidosRecebimento);
        Consulta();
    });
}

Tfrmmov_recebimento_mercadoria_consulta_pedido::~Tfrmmov_recebimento_mercadoria_consulta_pedido() {
    // Qt would delete the grid only in the base destructor, after `pedidos_` and `provider_` are
    // gone. Deleting it here takes the view away while the dataset behind its model still exists;
    // Qt also removes it from the window's children, so it is not deleted twice.
    delete grade_;
}

void Tfrmmov_recebimento_mercadoria_consulta_pedido::Consulta() {
    inicia_barra_progresso(0, QStringLiteral("Filtrando os Pedidos de Venda..."), true);
    // Closed first, so that `open` runs the statement again with the parameters set below.
    pedidos_->close();
    provider_->param("EMPRESA") = empresa_atual;
    provider_->param("NUMERO") = numero_recebimento_consulta;
    try {
        pedidos_->open();
    } catch (...) {
        // The progress bar must come down on failure too; the error then goes on to the caller.
        finaliza_barra_progresso();
        throw;
    }
    finaliza_barra_progresso();
}

void Tfrmmov_recebimento_mercadoria_consulta_pedido::abrePedido() {
    // Without a current order there is nothing to open: a closed or empty list, or a null or zero
    // number, ends here silently.
    if (!pedidos_->active() || pedidos_->isEmpty() || pedidos_->fieldByName("NUMERO").isNull() ||
        pedidos_->fieldByName("NUMERO").asInteger() < 1) {
        return;
    }
    // `numero_documento` is shared with other windows, so its earlier value is kept and put back
    // once the call returns.
    const int anterior = numero_documento;
    numero_documento = pedidos_->fieldByName("NUMERO").asInteger();
    abre_tela_ou_avisa(QStringLiteral("frmmov_pedido_venda"), QStringLiteral("Pedido de Venda"),
                       this);
    numero_documento = anterior;
    // Makes this window's title and privileges the current ones again, then rereads the list: an
    // order that no longer meets the query's status tests disappears from it.
    titulo_tela_atual = windowTitle();
    carrega_privilegio_tela(dm->Firebird, kTelaPedidosRecebimento);
    Consulta();
}

bool Tfrmmov_recebimento_mercadoria_consulta_pedido::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == grade_ && evento->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(evento);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            k->modifiers() == Qt::NoModifier) {
            executa([this] { abrePedido(); });
            // Consumed, so the grid does not also act on the key.
            return true;
        }
        // Ctrl+Delete is swallowed before the grid sees it.
        if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::ControlModifier) {
            return true;
        }
    }
    return ui::Janela::eventFilter(alvo, evento);
}

void registra_tela_recebimento_mercadoria_consulta_pedido() {
    registerScreen(kTelaPedidosRecebimento, kTituloPedidosRecebimento,
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmmov_recebimento_mercadoria_consulta_pedido>(pai);
                   });
}

}  // namespace zx::transporte
