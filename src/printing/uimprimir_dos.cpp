/*
 * Builds a form of buttons that serves as a set of printing commands, each button tied to one
 * handler of the class. A caller clicks a button and the handler runs inside the base window's
 * executa. Opening the form as a screen takes another path: exec and showEvent both reach
 * imprimeAoAbrir, which decides by the global tipo_documento whether there is anything to print.
 * The session data is reloaded at construction, before a button can be clicked.
 */
#include "printing/uimprimir_dos.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/uglobal.h"

#include <QMetaObject>
#include <QPushButton>
#include <QVBoxLayout>

namespace zx::printing {

Tfrmimprimir_dos::Tfrmimprimir_dos(QWidget* parent) : ui::Janela(parent) {
    setObjectName(QStringLiteral("frmimprimir_dos"));
    setWindowTitle(QStringLiteral("Impressão DOS"));
    auto* corpo = new QVBoxLayout(this);
    // The object name is what lets code outside the class find a button, so it must not change
    // with the caption. The helper's own captures are by reference and serve only during the
    // constructor.
    const auto botao = [&](const char* nome, const char* texto, void (Tfrmimprimir_dos::*acao)()) {
        // The captions hold accented letters and are read as UTF-8; the object names are plain
        // ASCII.
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        corpo->addWidget(b);
        // The member pointer is copied into the slot, because the helper's parameter is gone by
        // the time of a click.
        connect(b, &QPushButton::clicked, this, [this, acao] { ui::Janela::executa([this, acao] { (this->*acao)(); }); });
        return b;
    };
    btnpedido_compra = botao("btnpedido_compra", "Pedido Compra", &Tfrmimprimir_dos::btnpedido_compraClick);
    btnordem_compra = botao("btnordem_compra", "Ordem Compra", &Tfrmimprimir_dos::btnordem_compraClick);
    btnrecibo_cliente_sem_titulo = botao("btnrecibo_cliente_sem_titulo", "Recibo Cliente s/ Título",
                                         &Tfrmimprimir_dos::btnrecibo_cliente_sem_tituloClick);
    btnrecibo_cliente_com_titulo = botao("btnrecibo_cliente_com_titulo", "Recibo Cliente c/ Título",
                                         &Tfrmimprimir_dos::btnrecibo_cliente_com_tituloClick);
    btnrecibo_fornecedor_sem_titulo = botao("btnrecibo_fornecedor_sem_titulo", "Recibo Fornecedor s/ Título",
                                            &Tfrmimprimir_dos::btnrecibo_fornecedor_sem_tituloClick);
    btnrecibo_fornecedor_com_titulo = botao("btnrecibo_fornecedor_com_titulo", "Recibo Fornecedor c/ Título",
                                            &Tfrmimprimir_dos::btnrecibo_fornecedor_com_tituloClick);
    btncupom_fiscal = botao("btncupom_fiscal", "Cupom Fiscal", &Tfrmimprimir_dos::btncupom_fiscalClick);
    btnenviar_titulo_spc_por_cliente = botao("btnenviar_titulo_spc_por_cliente", "Enviar Título SPC por Cliente",
                                             &Tfrmimprimir_dos::btnenviar_titulo_spc_por_clienteClick);
    btnenviar_titulo_spc_por_periodo = botao("btnenviar_titulo_spc_por_periodo", "Enviar Título SPC por Período",
                                             &Tfrmimprimir_dos::btnenviar_titulo_spc_por_periodoClick);
    btnretirar_titulo_spc_por_cliente = botao("btnretirar_titulo_spc_por_cliente", "Retirar Título SPC por Cliente",
                                              &Tfrmimprimir_dos::btnretirar_titulo_spc_por_clienteClick);
    btnretirar_titulo_spc_por_periodo = botao("btnretirar_titulo_spc_por_periodo", "Retirar Título SPC por Período",
                                              &Tfrmimprimir_dos::btnretirar_titulo_spc_por_periodoClick);
    btnnota_fiscal_consumidor = botao("btnnota_fiscal_consumidor", "NF Consumidor",
                                      &Tfrmimprimir_dos::btnnota_fiscal_consumidorClick);
    // A worker form: even shown by mistake, nothing of it reaches the screen.
    setAttribute(Qt::WA_DontShowOnScreen);
    // The company's line counts and switches as they are now.
    if (dm && dm->Firebird.connected()) {
        // Without a data module or an open connection this is skipped, and the form is still
        // built.
        carrega_dados_sessao();
    }
}

Tfrmimprimir_dos::~Tfrmimprimir_dos() = default;

void Tfrmimprimir_dos::imprimeAoAbrir() {
    // Any other document type prints nothing here; those documents are reached only through their
    // buttons.
    if (tipo_documento == QLatin1String("NFC")) {
        ui::Janela::executa([this] { btnnota_fiscal_consumidorClick(); });
    }
}

int Tfrmimprimir_dos::exec() {
    // Opened as a screen it prints what it was handed and goes, never shown.
    imprimeAoAbrir();
    // The base exec is not called, so no modal loop starts and no show event follows to print a
    // second time. The stored result is set to agree with the returned one.
    setResult(QDialog::Rejected);
    return QDialog::Rejected;
}

void Tfrmimprimir_dos::showEvent(QShowEvent* evento) {
    // This path serves a plain show(), which doesn't pass through exec. The queued call belongs to
    // this form, so Qt drops it if the form is destroyed first.
    ui::Janela::showEvent(evento);
    // Closing inside the show would leave a modal loop running: the work and the close follow.
    QMetaObject::invokeMethod(
        this,
        [this] {
            imprimeAoAbrir();
            reject();
        },
        Qt::QueuedConnection);
}

void registra_impressao_dos() {
    // Each opening by this name builds a new form, so the company's data is read afresh each time.
    registerScreen(QStringLiteral("frmimprimir_dos"), QStringLiteral("Impressão DOS"),
                   [](QWidget* pai) { return std::make_unique<Tfrmimprimir_dos>(pai); });
}

}  // namespace zx::printing
