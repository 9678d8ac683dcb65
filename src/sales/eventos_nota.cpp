/*
 * Fills two read-only lists in the sales invoice window and opens the document behind the chosen
 * line. Each list object chains itself onto the afterOpen of one of the invoice's datasets, so its
 * own query is closed, given new parameters and reopened whenever that dataset opens. Double
 * clicks and keys arrive through event filters and end in one handler per list. The handlers pass
 * the target document through shared global variables, which abreDocumentoEvento puts back, or
 * switch this same window to another invoice, and then call restaura_tela.
 */
#include "sales/eventos_nota.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "sales/gerenciar_nfe.h"
#include "sales/nota_fiscal_venda.h"
#include "sales/umov_nota_fiscal_venda.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTableView>

namespace zx {
namespace {

// Correction letters, CT-e entries referring to the invoice, authorised returns of it and
// loading runs that carried it, by date.
const char* const kSqlEventosNota =
    "SELECT C.EMPRESA, C.SERIE_NF, C.NUMERO_NF, C.SERIE_NF AS SERIE, C.NUMERO, CAST(C.EMISSAO AS DATE) AS EMISSAO, "
    "CAST('CCE' AS CHAR(15)) AS TIPO FROM MOV_IT_NOTA_CARTA_CORRECAO C "
    "WHERE C.EMPRESA = :EMPRESA AND C.SERIE_NF = :SERIE AND C.NUMERO_NF = :NUMERO "
    "UNION ALL "
    "SELECT R.EMPRESA, 0, F.NUMERO, 0, R.NUMERO, CAST(F.EMISSAO AS DATE), CAST('CTE' AS CHAR(15)) "
    "FROM MOV_IT_NOTA_COMPRA_REFERENCIADA R "
    "LEFT OUTER JOIN MOV_NOTA_FISCAL_COMPRA F ON F.EMPRESA = R.EMPRESA AND F.NUMERO = R.NUMERO "
    "WHERE R.EMPRESA = :EMPRESA AND R.SERIE_NOTA_FISCAL = :SERIE AND R.NUMERO_NOTA_FISCAL = :NUMERO "
    "UNION ALL "
    "SELECT R.EMPRESA, R.SERIE_NOTA_FISCAL, R.NUMERO_NOTA_FISCAL, N.SERIE, N.NUMERO, CAST(N.EMISSAO AS DATE), "
    "CAST('NFD' AS CHAR(15)) FROM MOV_IT_NOTA_VENDA_REFERENCIADA R "
    "LEFT OUTER JOIN MOV_NOTA_FISCAL_VENDA N ON N.EMPRESA = R.EMPRESA AND N.SERIE = R.SERIE AND N.NUMERO = R.NUMERO "
    "WHERE R.EMPRESA = :EMPRESA AND R.SERIE_NOTA_FISCAL = :SERIE AND R.NUMERO_NOTA_FISCAL = :NUMERO "
    "AND N.STATUS = 'NFE Autorizada' "
    "UNION ALL "
    "SELECT I.EMPRESA, I.SERIE_NOTA_FISCAL, I.NUMERO_NOTA_FISCAL, 0, L.NUMERO, CAST(L.EMISSAO AS DATE), "
    "CAST('Carregamento' AS CHAR(15)) FROM MOV_IT_CONTROLE_CARREGAMENTO I "
    "LEFT OUTER JOIN MOV_CONTROLE_CARREGAMENTO L ON L.EMPRESA = I.EMPRESA AND L.NUMERO = I.NUMERO "
    "WHERE I.EMPRESA = :EMPRESA AND I.SERIE_NOTA_FISCAL = :SERIE AND I.NUMERO_NOTA_FISCAL = :NUMERO "
    "ORDER BY 6";

// The order of the first product line, with its customer's name.
const char* const kSqlPedidoNota =
    "SELECT P.NUMERO_ORDEM_COMPRA, P.NUMERO, P.CLIENTE, C.NOME, P.EMISSAO, P.TOTAL_PEDIDO, P.STATUS "
    "FROM MOV_PEDIDO_VENDA P LEFT OUTER JOIN CAD_PESSOA C ON C.CADASTRO = P.CLIENTE "
    "WHERE P.EMPRESA = :EMPRESA AND P.NUMERO = :NUMERO";

// Opens another document's window, keeping this window's hand-over values as they were.
void abreDocumentoEvento(const QString& tela, int numero, Tfrmmov_nota_fiscal_venda& janela) {
    // Both values are globals shared between windows. With invoice 500 on screen and document 77
    // chosen, numero_documento is 77 only while abreTela runs and 500 again afterwards. The series
    // is saved too, although it is not set here, so a change made during the call does not stay.
    const int numeroAntes = numero_documento;
    const QString serieAntes = serie_documento;
    numero_documento = numero;
    const bool aberta = abreTela(tela, &janela);
    numero_documento = numeroAntes;
    serie_documento = serieAntes;
    if (!aberta) {
        mostra_mensagem(QStringLiteral("A tela ") + tela + QStringLiteral(" ainda não está disponível nesta versão do sistema."));
    }
}

}  // namespace

// The window is the QObject parent, so it deletes this object. The grid is looked up by object
// name and must therefore exist before construction; without it the dataset is still loaded, only
// not shown.
EventosNota::EventosNota(Tfrmmov_nota_fiscal_venda& janela)
    : QObject(&janela), janela_(janela), MOV_IT_NOTA_EVENTOS(dm->Firebird, "MOV_IT_NOTA_EVENTOS") {
    MOV_IT_NOTA_EVENTOS.setSql(kSqlEventosNota);
    cdsit_nota_eventos.setProvider(&MOV_IT_NOTA_EVENTOS);
    grade_ = janela_.findChild<QTableView*>(QStringLiteral("dbnota_fiscal_eventos"));
    if (grade_) {
        auto* modelo = new ui::ModeloGrade(cdsit_nota_eventos, grade_);
        modelo->defineColunas({{"NUMERO", QStringLiteral("Numero"), {}, true},
                               {"TIPO", QStringLiteral("Tipo"), {}, true},
                               {"EMISSAO", QStringLiteral("Emissão"), {}, true}});
        ui::ligaGrade(grade_, modelo);
        grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
        grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grade_->installEventFilter(this);
        // Qt delivers mouse events of an item view to its viewport but key presses to the view
        // itself, so the filter is needed on both.
        grade_->viewport()->installEventFilter(this);
    }
    db::ClientDataSet& n = janela_.nota().cdsnota_fiscal_venda;
    // The capture copies the earlier handler before the assignment replaces it, and that handler
    // runs first. Assigning without the chain would silently drop whatever was hooked there
    // before.
    n.afterOpen = [this, anterior = n.afterOpen](db::ClientDataSet& ds) {
        if (anterior) {
            anterior(ds);
        }
        abre();
    };
    abre();
}

// Closing first makes the next open run the query with the new parameters. Without an invoice
// line, series and number go as 0, so the query still runs and the dataset stays open with its
// columns.
void EventosNota::abre() {
    db::ClientDataSet& n = janela_.nota().cdsnota_fiscal_venda;
    const bool linha = n.active() && !n.isEmpty();
    cdsit_nota_eventos.close();
    MOV_IT_NOTA_EVENTOS.param("EMPRESA") = empresa_atual;
    MOV_IT_NOTA_EVENTOS.param("SERIE") = linha ? n.fieldByName("SERIE").asInteger() : 0;
    MOV_IT_NOTA_EVENTOS.param("NUMERO") = linha ? n.fieldByName("NUMERO").asInteger() : 0;
    cdsit_nota_eventos.open();
    for (int i = 0; i < cdsit_nota_eventos.fieldCount(); ++i) {
        cdsit_nota_eventos.field(i).readOnly = true;
    }
}

void EventosNota::dbnota_fiscal_eventosEditButtonClick() {
    db::ClientDataSet& e = cdsit_nota_eventos;
    // The number has to be above zero because the outer join can bring a loading line whose header
    // row, and so its number, is missing.
    if (!e.active() || e.isEmpty() || !(e.fieldByName("NUMERO").asInteger() > 0)) {
        return;
    }
    // TIPO is a CHAR(15), which the database pads: "CCE" arrives with twelve blanks after it, and
    // no comparison below would match without trimming.
    const QString tipo = e.fieldByName("TIPO").asString().trimmed();
    const int numero = e.fieldByName("NUMERO").asInteger();
    if (tipo == QLatin1String("CCE")) {
        // A correction letter is identified by its invoice's series and number plus its own
        // number, so three globals of its own carry the key, and numero_documento is passed on
        // unchanged.
        serie_nota_carta_correcao = e.fieldByName("SERIE_NF").asInteger();
        numero_nota_carta_correcao = e.fieldByName("NUMERO_NF").asInteger();
        numero_carta_correcao_selecionada = numero;
        abreDocumentoEvento(QStringLiteral("frmmov_nota_fiscal_venda_carta_correcao"), numero_documento, janela_);
    } else if (tipo == QLatin1String("CTE")) {
        abreDocumentoEvento(QStringLiteral("frmmov_nota_fiscal_compra"), numero, janela_);
    } else if (tipo == QLatin1String("NFD")) {
        // A return is itself a sales invoice, so it is shown in this window instead of a second
        // one.
        janela_.mostra_nota_evento(e.fieldByName("SERIE").asInteger(), numero);
    } else if (tipo == QLatin1String("Carregamento")) {
        abreDocumentoEvento(QStringLiteral("frmmov_controle_carregamento"), numero, janela_);
    }
    restaura_tela(dm->Firebird, janela_);
}

// Returning true stops the event before the grid handles it. The filter is installed only when the
// grid was found, so grade_ is set whenever this runs.
bool EventosNota::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == grade_->viewport() && evento->type() == QEvent::MouseButtonDblClick) {
        ui::Janela::executa([this] { dbnota_fiscal_eventosEditButtonClick(); });
        return true;
    }
    if (alvo != grade_ || evento->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* k = static_cast<QKeyEvent*>(evento);
    // The Enter key of the numeric pad carries KeypadModifier; left in, it would fail the
    // NoModifier comparison below.
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    if (k->key() == Qt::Key_Delete && mods == Qt::ControlModifier) {
        return true;  // no event goes away from here
    }
    if ((k->key() == Qt::Key_F3 || k->key() == Qt::Key_F4) && mods == Qt::NoModifier) {
        ui::Janela::executa([this] { dbnota_fiscal_eventosEditButtonClick(); });
        return true;
    }
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
        // Enter acts as Tab. sendEvent delivers at once, so an event on the stack is enough, and
        // it passes through this filter again, where Tab matches no case and goes on to the grid.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(grade_, &tab);
        return true;
    }
    return false;
}

PedidosNota::PedidosNota(Tfrmmov_nota_fiscal_venda& janela)
    : QObject(&janela), janela_(janela), MOV_PEDIDO_VENDA(dm->Firebird, "MOV_PEDIDO_VENDA") {
    MOV_PEDIDO_VENDA.setSql(kSqlPedidoNota);
    cdspedido_venda.setProvider(&MOV_PEDIDO_VENDA);
    grade_ = janela_.findChild<QTableView*>(QStringLiteral("dbpedido_venda"));
    if (grade_) {
        auto* modelo = new ui::ModeloGrade(cdspedido_venda, grade_);
        modelo->defineColunas({{"NUMERO_ORDEM_COMPRA", QStringLiteral("Ordem de Compra"), {}, true},
                               {"NUMERO", QStringLiteral("Número"), {}, true},
                               {"CLIENTE", QStringLiteral("Cliente"), {}, true},
                               {"NOME", QStringLiteral("Nome do Cliente"), {}, true},
                               {"EMISSAO", QStringLiteral("Emissão"), {}, true},
                               {"TOTAL_PEDIDO", QStringLiteral("Total do Pedido"), QStringLiteral(",0.00"), true},
                               {"STATUS", QStringLiteral("Status"), {}, true}});
        ui::ligaGrade(grade_, modelo);
        grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
        grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Only the viewport is watched, so here a double click opens the order and keys keep the
        // grid's normal behaviour.
        grade_->viewport()->installEventFilter(this);
    }
    db::ClientDataSet& itens = janela_.nota().cdsit_nota_venda_produto;
    itens.afterOpen = [this, anterior = itens.afterOpen](db::ClientDataSet& ds) {
        if (anterior) {
            anterior(ds);
        }
        abre();
    };
    // The product lines may already be open by now, so the first reading does not wait for the
    // hook.
    abre();
}

void PedidosNota::abre() {
    db::ClientDataSet& itens = janela_.nota().cdsit_nota_venda_produto;
    int pedido = 0;
    if (itens.active() && !itens.isEmpty()) {
        // Only the first line counts: lines from orders 120, 120 and 135 list order 120 alone.
        // This moves the cursor of the window's own product dataset, so the first product is the
        // current one after abre().
        itens.first();
        pedido = itens.fieldByName("NUMERO_PEDIDO_IMPORTADO").asInteger();
    }
    cdspedido_venda.close();
    MOV_PEDIDO_VENDA.param("EMPRESA") = empresa_atual;
    MOV_PEDIDO_VENDA.param("NUMERO") = pedido;
    cdspedido_venda.open();
    for (int i = 0; i < cdspedido_venda.fieldCount(); ++i) {
        cdspedido_venda.field(i).readOnly = true;
    }
}

void PedidosNota::dbpedido_vendaDblClick() {
    db::ClientDataSet& p = cdspedido_venda;
    if (!p.active() || p.isEmpty()) {
        return;
    }
    abreDocumentoEvento(QStringLiteral("frmmov_pedido_venda"), p.fieldByName("NUMERO").asInteger(), janela_);
    restaura_tela(dm->Firebird, janela_);
}

bool PedidosNota::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == grade_->viewport() && evento->type() == QEvent::MouseButtonDblClick) {
        ui::Janela::executa([this] { dbpedido_vendaDblClick(); });
        return true;
    }
    return false;
}

// Neither pointer is kept, as the window owns both objects. A second call would add another pair
// and chain the hooks again, so each opening would run the queries twice.
void liga_eventos_nota(Tfrmmov_nota_fiscal_venda& janela) {
    new EventosNota(janela);
    new PedidosNota(janela);
}

void Tfrmmov_nota_fiscal_venda::mostra_nota_evento(int serie, int numero) {
    // Another invoice in place of one being typed would drop what was typed.
    if (emEdicao()) {
        return;
    }
    // Unlike in abreDocumentoEvento, the globals are not put back here, as it is this window that
    // changes document.
    serie_documento = QString::number(serie);
    numero_documento = numero;
    // The key goes in the order company, series, number. The display and the tab change only when
    // the record opens.
    if (registro().abre({db::Value(empresa_atual), db::Value(serie), db::Value(numero)})) {
        mostraGravado();
        selecionaAba(Aba::Produtos);
    }
}

}  // namespace zx
