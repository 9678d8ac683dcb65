/*
 * Turns a closed service order into one or more sales invoices and marks the order as invoiced
 * once such an invoice exists. A Faturamento object runs one click: it checks the order, picks the
 * invoices by order type and by whether the company uses NFe, and describes each as a Nota. For
 * each Nota, the rows are copied into a temporary dataset and the header values go into session
 * globals, which must be set before the invoice window opens. The free functions below do the
 * franchise split, the operation code and the row copying.
 */
#include "service_orders/faturamento_ordem_servico.h"

#include "app/regras_nfe.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"
#include "sales/importacao_filtros.h"
#include "sales/repasse_titulos.h"
#include "service_orders/baixa_ordem_servico.h"
#include "service_orders/nota_venda_ordem_servico.h"
#include "service_orders/ordem_servico_registros.h"
#include "service_orders/umov_ordem_servico_oficina_mecanica_opcao_nf_franquia.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace zx::ordem_servico {
namespace faturamento_detalhe {

// These texts are compared with values stored in the order and its items, so a changed letter or
// accent would send an order down another branch. kProduto and kServico are also written as the
// type of the franchise rows.
const QString kProduto = QStringLiteral("Produto");
const QString kServico = QStringLiteral("Prestação de Serviço");
const QString kSeguradoraTotal = QStringLiteral("Seguradora Total");
const QString kSeguradoraFranquia = QStringLiteral("Seguradora Franquia");
const QString kGarantia = QStringLiteral("Garantia");
const QString kCrlf = QStringLiteral("\r\n");

// A closed company dataset or an absent column reads as empty text, which makes each option
// compared with "2" count as off.
QString empresa(const char* coluna) {
    const db::Field* f = dm->qryempresa.active() ? dm->qryempresa.findField(coluna) : nullptr;
    return f ? f->asString() : QString();
}

// Blank or non-numeric text gives 0.
int empresa_inteiro(const char* coluna) {
    return empresa(coluna).trimmed().toInt();
}

// Which rows an invoice takes: the order's items, all or of one kind, or for Franquia no item at
// all, just rows made from the franchise amounts.
enum class Linhas { Todas, Produtos, Servicos, Franquia };

// One invoice of the run.
struct Nota {
    // The defaults describe an invoice to the customer with all rows and no freight, expense or
    // discount, so each branch sets only what differs.
    Linhas linhas = Linhas::Todas;
    bool so_produtos = false;  // "Garantia": only the rows of products
    bool conta_itens = false;  // the single invoice checks the company's item limits
    bool seguradora = false;   // the insurer is the party
    QString serie;
    QString base;
    QString modelo = QStringLiteral("NFe");
    double frete = 0;
    double despesa = 0;
    double desconto = 0;
    QString observacao;
    double franquia_produto = 0;  // franchise rows (0: none)
    double franquia_servico = 0;
};

// Lives for a single click. The order's values are read from the window's dataset on each use, so
// they follow a reload in the middle of the run.
class Faturamento {
public:
    explicit Faturamento(BaixaOrdemServico& janela)
        : janela_(janela), oficina_(janela.tipo() == TipoBaixa::Oficina) {}

    void executa();

private:
    db::ClientDataSet& ordem() { return janela_.cdsordem_servico(); }
    QString texto(const char* c) { return ordem().fieldByName(c).asString(); }
    double valor(const char* c) { return ordem().fieldByName(c).asFloat(); }

    void portao();
    void verifica_seguradora();
    QString observacao(bool seguradora_sem_nfe, bool seguradora_nfe);
    void faturamento_oficina();
    void faturamento_assistencia();
    void prepara(const Nota& nota);
    void mostra(const Nota& nota);
    void atualiza_status();

    BaixaOrdemServico& janela_;
    // Workshop and technical assistance share the run but differ in status check, notes, invoice
    // split and financial defaults.
    const bool oficina_;
    // Refilled for each invoice and kept as a member because cds_importacao holds a clone of it
    // while the invoice window is open.
    db::ClientDataSet tbtemp_;
    // Set only for orders of type "Seguradora Franquia"; the insurer's and the customer's invoices
    // both draw on it.
    FranquiaNota franquia_;
};

// The checks that refuse the order leave by throwing Abort, so the lines after them can count on
// an order that may be invoiced. A No to either question returns normally.
void Faturamento::executa() {
    portao();
    const int numero = ordem().fieldByName("NUMERO").asInteger();
    // An invoice still holding the items is named before another is made of them; an order
    // settled by a coupon alone has none.
    const auto [serie, nota] = nota_viva_ordem_servico(janela_.banco(), empresa_atual, numero);
    if (nota > 0 &&
        !mostra_confirmacao(QStringLiteral("A Ordem de Serviço já possui a Nota Fiscal ") +
                                QString::number(serie) + QLatin1Char('/') + QString::number(nota) +
                                QStringLiteral(". Desejas Emitir outra Nota Fiscal ?"),
                            true)) {
        // No second invoice: an order still "Fechada" beside it is one whose status another
        // station's rows kept from being stored; it is stored now.
        atualiza_status();
        return;
    }
    if (!mostra_confirmacao(QStringLiteral("Desejas Emitir uma Nota Fiscal ?"))) {
        return;
    }
    if (oficina_) {
        verifica_seguradora();
    }
    // The items and totals used from here on come from this reload, so it has to precede the test
    // for an empty order and the building of the invoices.
    janela_.recarrega();
    // An order with no line bills nothing: said, instead of an invoice window that never comes.
    if (db::ClientDataSet& itens = janela_.cdsit_ordem_servico(); !itens.active() || itens.isEmpty()) {
        mostra_mensagem(QStringLiteral("A Ordem de Serviço não possui Produtos ou Serviços Lançados. "
                                       "Impossível Emitir uma Nota Fiscal."));
        return;
    }
    if (oficina_) {
        faturamento_oficina();
    } else {
        faturamento_assistencia();
    }
    // Runs once, after the last invoice window, and looks in the database for what was really
    // saved.
    atualiza_status();
}

// Refuses an open or cancelled order, and for technical assistance also a concluded one. The
// workshop lets "concluded" pass here. Other statuses go on, including an order already invoiced,
// for which executa has asked its own question.
void Faturamento::portao() {
    const QString status = texto("STATUS");
    QString fim;
    if (status == kAberta || (!oficina_ && status == kConcluida)) {
        fim = QStringLiteral("Feche a Ordem de Serviço para Emitir uma Nota Fiscal");
    } else if (status == kCancelada) {
        fim = QStringLiteral("Impossível Emitir uma Nota Fiscal");
    } else {
        return;
    }
    mostra_mensagem(QStringLiteral("A Ordem de Serviço do Cliente se encontra ") + status +
                    QLatin1Char('\r') + fim);
    janela_.mostra_financeiro();
    throw Abort();
}

// Applies to the two insurer types alone: both need an insurer, and the franchise type also needs
// a franchise value, since the split and the insurer's discount are built on it.
void Faturamento::verifica_seguradora() {
    const QString tipo = texto("TIPO_ORDEM_SERVICO_MECANICA");
    if (tipo != kSeguradoraTotal && tipo != kSeguradoraFranquia) {
        return;
    }
    const int seguradora = ordem().fieldByName("SEGURADORA").asInteger();
    // An insurer code of 0 is passed as empty text so that the check treats it as not filled in.
    if (verifica_campo_nao_informado(seguradora > 0 ? QString::number(seguradora) : QString(),
                                     QStringLiteral("Seguradora"))) {
        janela_.mostra_financeiro();
        janela_.foca_campo(QStringLiteral("edtseguradora"));
        throw Abort();
    }
    if (tipo == kSeguradoraFranquia &&
        verifica_valor_nao_informado(QStringLiteral("Valor da Franquia"),
                                     valor("VALOR_FRANQUIA"))) {
        janela_.mostra_financeiro();
        janela_.foca_campo(QStringLiteral("edtvalor_franquia"));
        throw Abort();
    }
}

// Builds the note printed on the invoice. The two flags select the franchise line:
// seguradora_sem_nfe for the insurer's single invoice, seguradora_nfe for the insurer's split
// invoices, neither for the customer's or for an order without franchise. Technical assistance
// gets the order number alone.
QString Faturamento::observacao(bool seguradora_sem_nfe, bool seguradora_nfe) {
    if (!oficina_) {
        return QStringLiteral("ORDEM SERVICO N.: ") + texto("NUMERO") + QLatin1Char('\r');
    }
    // The wider labels line up with "DESCONTO FRANQUIA.: ", which only this variant ends with.
    const bool largo = seguradora_sem_nfe;
    QString o =
        (largo ? QStringLiteral("ORDEM SERVICO N...: ") : QStringLiteral("ORDEM SERVICO N.: ")) +
        texto("NUMERO") + kCrlf +
        (largo ? QStringLiteral("MODELO VEICULO....: ") : QStringLiteral("MODELO VEICULO..: ")) +
        texto("PLACA_VEICULO") + QStringLiteral(" - ") + texto("DESCRICAO_VEICULO") + kCrlf +
        (largo ? QStringLiteral("KM VEICULO........: ") : QStringLiteral("KM VEICULO......: ")) +
        texto("KM_ATUAL_VEICULO") + QStringLiteral("  CHASSIS.: ") +
        texto("NUMERO_CHASSIS_VEICULO");
    if (!texto("FROTA_VEICULO").trimmed().isEmpty()) {
        o += QStringLiteral("  FROTA.: ") + texto("FROTA_VEICULO");
    }
    o += kCrlf +
         (largo ? QStringLiteral("ATENDENTE.........: ") : QStringLiteral("ATENDENTE.......: ")) +
         texto("ATENDENTE") + QStringLiteral(" - ") + texto("NOME_ATENDENTE");
    const QString franquia = ui::formataNumero(valor("VALOR_FRANQUIA"), QStringLiteral(",0.00"));
    if (seguradora_sem_nfe) {
        o += kCrlf + QStringLiteral("DESCONTO FRANQUIA.: ") + franquia;
    } else if (seguradora_nfe) {
        o += kCrlf + QStringLiteral("DESCONTO PRODUTO FRANQUIA.: ") + franquia;
    }
    return o;
}

// Chooses the workshop's invoices. Without a franchise there is one invoice, or with NFe one for
// products and one for services. With a franchise the insurer is billed for the whole order less
// the franchise, and the customer for the franchise itself.
void Faturamento::faturamento_oficina() {
    const QString tipo = texto("TIPO_ORDEM_SERVICO_MECANICA");
    const bool p = valor("TOTAL_PRODUTO") > 0;
    const bool s = valor("TOTAL_SERVICO") > 0;
    const bool nfe = empresa("UTILIZA_NFE") == QLatin1String("2");
    const double frete = valor("VALOR_FRETE");
    const double despesa = valor("VALOR_DESPESA");
    const double desconto = valor("VALOR_DESCONTO");
    const QString serie_venda = empresa("SERIE_NOTA_FISCAL_VENDA");
    const QString serie_servico = empresa("SERIE_NOTA_FISCAL_SERVICO");
    const QString base_venda = empresa("CFOP_FATURAMENTO_ORDEM_SERVICO");
    const QString base_servico = empresa("CFOP_FAT_ORDEM_SERVICO_SERV");
    // The two lambdas give the series, operation base and model of a products and of a services
    // invoice; amounts and note are added by each branch.
    const auto produtos = [&](bool seguradora) {
        Nota n;
        n.linhas = Linhas::Produtos;
        n.seguradora = seguradora;
        n.serie = serie_venda;
        n.base = base_venda;
        return n;
    };
    const auto servicos = [&](bool seguradora) {
        Nota n;
        n.linhas = Linhas::Servicos;
        n.seguradora = seguradora;
        n.serie = serie_servico;
        n.base = base_servico;
        n.modelo = QStringLiteral("NFSe");
        return n;
    };

    // Everything but the franchise type ends inside this block. The insurer is the party for
    // "Seguradora Total", the customer otherwise.
    if (tipo != kSeguradoraFranquia) {
        const bool seguradora = tipo == kSeguradoraTotal;
        const QString texto_padrao = observacao(false, false);
        if (!nfe) {
            Nota n;
            // A warranty order bills its products alone, here through so_produtos and in the NFe
            // branch by skipping the services invoice.
            n.so_produtos = tipo == kGarantia;
            n.conta_itens = true;
            n.seguradora = seguradora;
            n.serie = serie_venda;
            n.base = base_venda;
            n.frete = frete;
            n.despesa = despesa;
            n.desconto = desconto;
            n.observacao = texto_padrao;
            mostra(n);
            return;
        }
        if (p) {
            Nota n = produtos(seguradora);
            n.frete = frete;
            n.despesa = despesa;
            n.desconto = desconto;
            n.observacao = texto_padrao;
            mostra(n);
        }
        if (tipo != kGarantia && s) {
            Nota n = servicos(seguradora);
            // Freight, expense and discount belong to the order, so they go on one invoice only:
            // the products one when it exists, else the services one. Setting them on both would
            // bill them twice.
            if (!p) {
                n.frete = frete;
                n.despesa = despesa;
                n.desconto = desconto;
            }
            n.observacao = texto_padrao;
            mostra(n);
        }
        return;
    }

    const double valor_franquia = valor("VALOR_FRANQUIA");
    franquia_ = divide_franquia(valor("TOTAL_PRODUTO"), valor("TOTAL_SERVICO"), valor_franquia);
    // The choice is needed only when the order has both products and services; with one kind,
    // divide_franquia has already set which franchise invoice is made.
    if (p && s) {
        Tfrmmov_ordem_servico_oficina_mecanica_opcao_nf_franquia dialogo(franquia_,
                                                                         janela_.janela());
        dialogo.exec();
        // The dialog may have put its own title in the global, so the window's title is restored.
        titulo_tela_atual = janela_.janela()->windowTitle();
    }

    if (!nfe) {
        Nota n;
        n.conta_itens = true;
        n.seguradora = true;
        n.serie = serie_venda;
        n.base = base_venda;
        n.frete = frete;
        n.despesa = despesa;
        // The insurer does not pay the franchise, so it is added to the discount. A discount of 50
        // and a franchise of 300 give 350 off the insurer's invoice.
        n.desconto = desconto + valor_franquia;
        n.observacao = observacao(true, false);
        mostra(n);
    } else {
        const QString texto_seguradora = observacao(false, true);
        double acumulado = 0;
        if (p) {
            Nota n = produtos(true);
            n.frete = frete;
            n.despesa = despesa;
            // With both kinds present, the order's discount is divided by the percentages of
            // divide_franquia and each invoice adds its own part of the franchise. Products 600,
            // services 400, discount 100 and franchise 500 give 60 + 300 = 360 here and 40 + 200 =
            // 240 on the services, 600 in all. Freight and expense stay whole on this invoice.
            if (s) {
                n.desconto =
                    desconto > 0 ? centavos(desconto * (franquia_.percentual_produto / 100)) : 0;
                n.desconto += franquia_.valor_franquia_produto;
            } else {
                n.desconto = desconto + valor_franquia;
            }
            acumulado += n.desconto;
            n.observacao = texto_seguradora;
            mostra(n);
        }
        if (s) {
            Nota n = servicos(true);
            if (p) {
                n.desconto =
                    desconto > 0 ? centavos(desconto * (franquia_.percentual_servico / 100)) : 0;
                n.desconto += franquia_.valor_franquia_servico;
                acumulado += n.desconto;
                // The services invoice takes the cents the split left over.
                if (centavos(acumulado) != centavos(valor_franquia + desconto)) {
                    n.desconto = valor_franquia + desconto + n.desconto - acumulado;
                }
            } else {
                n.frete = frete;
                n.despesa = despesa;
                n.desconto = desconto + valor_franquia;
            }
            n.observacao = texto_seguradora;
            mostra(n);
        }
    }

    // The customer's franchise invoices.
    FranquiaNota& f = franquia_;
    const QString texto_padrao = observacao(false, false);
    double produto = 0;
    double servico = 0;
    // When only one of the two franchise invoices is wanted, it takes the other part as well, so
    // the customer still owes the full franchise. With parts 300 and 200, the product flag alone
    // gives 500 and 0, both flags give 300 and 200, and no flag gives no customer invoice.
    if (f.gera_nota_franquia_produto && f.valor_franquia_produto > 0) {
        produto = f.valor_franquia_produto;
        if (!f.gera_nota_franquia_servico && f.valor_franquia_servico > 0) {
            produto += f.valor_franquia_servico;
        }
    }
    if (f.gera_nota_franquia_servico && f.valor_franquia_servico > 0) {
        servico = f.valor_franquia_servico;
        if (!f.gera_nota_franquia_produto && f.valor_franquia_produto > 0) {
            servico += f.valor_franquia_produto;
        }
    }
    // With NFe each part becomes its own invoice, with the series and model of its kind. Without
    // it, one sales invoice carries up to two franchise rows. Freight, expense and discount stay
    // at 0, because the insurer's invoices already have them.
    if (nfe) {
        if (produto > 0) {
            Nota n = produtos(false);
            n.linhas = Linhas::Franquia;
            n.franquia_produto = produto;
            n.observacao = texto_padrao;
            mostra(n);
        }
        if (servico > 0) {
            Nota n = servicos(false);
            n.linhas = Linhas::Franquia;
            n.franquia_servico = servico;
            n.observacao = texto_padrao;
            mostra(n);
        }
    } else if (produto > 0 || servico > 0) {
        Nota n = produtos(false);
        n.linhas = Linhas::Franquia;
        n.franquia_produto = produto;
        n.franquia_servico = servico;
        n.observacao = texto_padrao;
        mostra(n);
    }
}

// Technical assistance has no insurer or franchise: one invoice without NFe, otherwise one for
// products and one for services when each has a total.
void Faturamento::faturamento_assistencia() {
    const bool p = valor("TOTAL_PRODUTO") > 0;
    const bool s = valor("TOTAL_SERVICO") > 0;
    Nota n;
    n.serie = empresa("SERIE_NOTA_FISCAL_VENDA");
    n.base = empresa("CFOP_FATURAMENTO_ORDEM_SERVICO");
    n.frete = valor("VALOR_FRETE");
    n.despesa = valor("VALOR_DESPESA");
    n.desconto = valor("VALOR_DESCONTO");
    n.observacao = observacao(false, false);
    if (empresa("UTILIZA_NFE") != QLatin1String("2")) {
        n.conta_itens = true;
        mostra(n);
        return;
    }
    if (p) {
        n.linhas = Linhas::Produtos;
        mostra(n);
    }
    if (s) {
        n.linhas = Linhas::Servicos;
        n.serie = empresa("SERIE_NOTA_FISCAL_SERVICO");
        // The same Nota is used again for the services, so the amounts already put on the products
        // invoice are cleared. An order with services alone keeps them.
        if (p) {
            n.frete = n.despesa = n.desconto = 0;
        }
        mostra(n);
    }
}

// Readies everything the invoice window takes over: first the rows, then the session globals. It
// runs anew for each invoice of the run.
void Faturamento::prepara(const Nota& nota) {
    cria_tbtemp(tbtemp_);
    db::ClientDataSet& itens = janela_.cdsit_ordem_servico();
    // A row left in edit or insert is cancelled before the copy moves through the dataset.
    if (itens.state() != db::ClientDataSet::State::Browse && itens.active()) {
        itens.cancel();
    }
    ContagemItensNota contagem;
    if (nota.linhas == Linhas::Franquia) {
        if (nota.franquia_produto > 0) {
            adiciona_produto_franquia_faturamento(tbtemp_, nota.franquia_produto);
        }
        if (nota.franquia_servico > 0) {
            adiciona_servico_franquia_faturamento(tbtemp_, nota.franquia_servico);
        }
    } else if (itens.active()) {
        // Services are copied for a services invoice or for a full one, unless so_produtos leaves
        // them out. Products are copied for everything but a services invoice.
        const bool servicos = nota.linhas == Linhas::Servicos ||
                              (nota.linhas == Linhas::Todas && !nota.so_produtos);
        contagem = copia_itens_faturamento(tbtemp_, itens, oficina_,
                                           nota.linhas != Linhas::Servicos, servicos);
    }
    const int produtos = contagem.produtos;
    const int servicos = contagem.servicos;
    // Only the single invoice is counted, and only the rows really copied, so cancelled items do
    // not use up the limit. With a limit of 20, 20 rows raise no message and 21 do. Services are
    // checked only when the company also puts them on the sales invoice.
    if (nota.conta_itens && empresa("USA_LIMITE_ITENS_NOTA_VENDA") == QLatin1String("2")) {
        const int limite_produto = empresa_inteiro("QUANTIDADE_ITENS_NOTA_PRODUTO");
        if (produtos > limite_produto) {
            texto_retorno.clear();
            mostra_mensagem(QStringLiteral("Somente é permitido lançar no máximo ") +
                                QString::number(limite_produto) +
                                QStringLiteral(" Itens na Nota Fiscal com Produtos. Verifique..."),
                            true);
        }
        const int limite_servico = empresa_inteiro("QUANTIDADE_ITENS_NOTA_SERVICO");
        if (empresa("USA_SERVICO_NOTA_FISCAL_VENDA") == QLatin1String("2") &&
            servicos > limite_servico) {
            texto_retorno.clear();
            mostra_mensagem(QStringLiteral("Somente é permitido lançar no máximo ") +
                                QString::number(limite_servico) +
                                QStringLiteral(" Itens na Nota Fiscal com Serviços. Verifique..."),
                            true);
        }
    }
    // Handed over once all rows are in the temporary dataset.
    entrega_importacao(tbtemp_);

    const QString estado_parte =
        nota.seguradora ? texto("ESTADO_SEGURADORA") : texto("ESTADO_CLIENTE");
    const QString base_cupom = empresa("CFOP_ECF_ORDEM_SERVICO");
    // An order already settled on a fiscal coupon uses the company's coupon base when one is
    // filled in; otherwise the base of the invoice kind stands.
    const QString base =
        ordem().fieldByName("NUMERO_ECF").asInteger() >= 1 && !base_cupom.trimmed().isEmpty()
            ? base_cupom
            : nota.base;
    // abre_nota_fiscal_venda_ordem_servico is given just the parent window, so the invoice's data
    // travels in these globals. All are assigned each time, including zeros and empty texts, so
    // that no value of the previous invoice in the run stays behind.
    texto_retorno = QStringLiteral("Ordem Serviço");
    serie_documento = nota.serie;
    numero_documento = 0;
    cliente_selecionado =
        ordem().fieldByName(nota.seguradora ? "SEGURADORA" : "CLIENTE").asInteger();
    vendedor_selecionado = ordem().fieldByName("ATENDENTE").asInteger();
    cfop_documento = natureza_operacao_nota(base, estado_parte, empresa("ESTADO"));
    instrucao_cobranca_selecionada = oficina_ ? empresa_inteiro("INSTRUCAO_COBRANCA_OS") : 0;
    centro_custo_selecionado = oficina_ ? empresa_inteiro("CENTRO_CUSTO_ORDEM_SERVICO") : 0;
    descricao_titulo = oficina_ ? empresa("PLANO_CONTAS_ORDEM_SERVICO") : QString();
    valor_frete = nota.frete;
    valor_despesa = nota.despesa;
    valor_desconto_item = nota.desconto;
    observacao_documento = nota.observacao;
    modelo_documento_fiscal = nota.modelo;
}

// Prepares one invoice and shows its window. The calls must keep this order, since the window
// works on what prepara left in the globals.
void Faturamento::mostra(const Nota& nota) {
    prepara(nota);
    if (oficina_) {
        // The workshop lets the screen settle before the invoice window (the event loop turns
        // meanwhile, so nothing freezes).
        QCoreApplication::processEvents();
        QEventLoop espera;
        QTimer::singleShot(1000, &espera, &QEventLoop::quit);
        espera.exec();
        libera_memoria_processo();
    }
    abre_nota_fiscal_venda_ordem_servico(janela_.janela());
    titulo_tela_atual = janela_.janela()->windowTitle();
    // The clone is released before the next prepara closes and rebuilds the dataset it was made
    // from.
    cds_importacao.reset();
}

// Both kinds decide by the invoices that exist: an invoice window left without saving leaves
// the order "Fechada".
void Faturamento::atualiza_status() {
    // The invoice window has its own screen privileges, so those of this window are loaded again,
    // even when the status stays as it is.
    tela_sistema_atual = carrega_privilegio_tela(janela_.banco(), janela_.tela_privilegio());
    // Only a closed order changes status, so a further invoice of an already invoiced order writes
    // nothing.
    if (texto("STATUS") != kFechada) {
        return;
    }
    if (nota_viva_ordem_servico(janela_.banco(), empresa_atual, ordem().fieldByName("NUMERO").asInteger())
            .second <= 0) {
        return;
    }
    janela_.bloqueia_ordem_servico();
    janela_.libera_bloqueio_registro();
    janela_.habilita_edicao_ordem_servico();
    db::ClientDataSet& o = ordem();
    // The dataset may already be in edit after the calls above; edit() is needed only from Browse.
    if (o.state() == db::ClientDataSet::State::Browse) {
        o.edit();
    }
    o.fieldByName("STATUS").setAsString(kFaturada);
    o.post();
    const bool gravada = grava_ordem_servico(janela_.banco(), o);
    // When the write fails, the reload replaces the status posted in memory, so the window does
    // not show an order as invoiced that is not stored so. Editing is switched off in either case.
    if (!gravada) {
        janela_.recarrega();
    }
    janela_.desabilita_edicao_ordem_servico();
}

}  // namespace faturamento_detalhe

void btnnota_fiscalClick(BaixaOrdemServico& janela) {
    faturamento_detalhe::Faturamento(janela).executa();
}

// Rounds to two decimals; sums of money are compared through it rather than directly.
double centavos(double valor) {
    return arredonda_valor(valor, 2);
}

// Splits the franchise between products and services in proportion to their totals. Products 600
// and services 400 give 60% and 40%, so a franchise of 500 becomes 300 and 200. With both kinds
// present, no flag is set here: which invoices to make is still to be chosen. With one kind, the
// whole amount and the flag go to it.
FranquiaNota divide_franquia(double total_produto, double total_servico, double valor_franquia) {
    FranquiaNota f;
    if (total_produto > 0 && total_servico > 0) {
        const double soma = total_servico + total_produto;
        f.percentual_produto = centavos(total_produto * (100 / soma));
        f.valor_franquia_produto = centavos(valor_franquia * (f.percentual_produto / 100));
        f.percentual_servico = centavos(total_servico * (100 / soma));
        f.valor_franquia_servico = centavos(valor_franquia * (f.percentual_servico / 100));
        // Both parts are rounded on their own and may miss the total by a cent. The services part
        // then becomes the remainder: 100.25 in equal halves, rounded to 50.13 twice, ends as
        // 50.13 and 50.12.
        if (centavos(f.valor_franquia_produto + f.valor_franquia_servico) !=
            centavos(valor_franquia)) {
            f.valor_franquia_servico = valor_franquia - f.valor_franquia_produto;
        }
    } else if (total_produto > 0) {
        f.valor_franquia_produto = valor_franquia;
        f.gera_nota_franquia_produto = true;
    } else {
        // Also reached when both totals are 0; the franchise then counts as services.
        f.valor_franquia_servico = valor_franquia;
        f.gera_nota_franquia_servico = true;
    }
    return f;
}

// Replaces the first digit of the base by 5 for a party in the company's own state and by 6 for
// another state: base "5102" with party "SP" and company "PR" gives "6102". The states are
// compared as they are, so a blank party state counts as another state.
QString natureza_operacao_nota(const QString& base, const QString& estado_parte,
                               const QString& estado_empresa) {
    const QString b = base.trimmed();
    return (estado_parte != estado_empresa ? QStringLiteral("6") : QStringLiteral("5")) + b.mid(1);
}

// Copies the wanted kinds of rows and returns how many of each were taken, which prepara checks
// against the company's limits.
ContagemItensNota copia_itens_faturamento(db::ClientDataSet& tbtemp, db::ClientDataSet& itens,
                                          bool oficina, bool produtos, bool servicos) {
    ContagemItensNota contagem;
    // Holds the screen updates bound to the items for the whole function, including the return to
    // the first row.
    ui::FonteDados::Pausa pausa(itens);
    for (itens.first(); !itens.eof(); itens.next()) {
        // Any kind of product but a service goes among the products, as the invoice window
        // sorts them.
        const bool servico = itens.fieldByName("TIPO").asString() == faturamento_detalhe::kServico;
        // The row's own kind picks the flag that decides on it; a row whose ITEM_CANCELADO is
        // anything but "Não" is skipped and not counted.
        if (!(servico ? servicos : produtos) ||
            itens.fieldByName("ITEM_CANCELADO").asString() != QStringLiteral("Não")) {
            continue;
        }
        adiciona_item_faturamento(tbtemp, itens, oficina);
        ++(servico ? contagem.servicos : contagem.produtos);
    }
    // The cursor ends on the first item, not on the row that was current before.
    itens.first();
    return contagem;
}

// The clone shares the rows of tbtemp but has its own cursor, so the invoice window can move
// without touching the original.
void entrega_importacao(db::ClientDataSet& tbtemp) {
    auto clone = std::make_shared<db::ClientDataSet>();
    clone->cloneCursor(tbtemp);
    cds_importacao = std::move(clone);
}

// Leaves an empty, open dataset with the import layout, whether tbtemp is new or still holds the
// previous invoice's rows.
void cria_tbtemp(db::ClientDataSet& tbtemp) {
    using Tipo = db::ColumnInfo::Type;
    if (tbtemp.active()) {
        tbtemp.close();
    }
    // The columns are defined only on first use; a later call finds them and goes straight to
    // creating the dataset, as defining them again would duplicate them.
    if (tbtemp.fieldCount() == 0 && !tbtemp.findField("NUMERO")) {
        for (const db::FieldDef& f :
             {coluna_importacao("NUMERO", Tipo::Integer), coluna_importacao("SEQ", Tipo::Integer),
              coluna_importacao("PRODUTO", Tipo::Integer),
              coluna_importacao("CODIGO_BARRA", Tipo::String, 25),
              coluna_importacao("DESCRICAO_PRODUTO", Tipo::String, 120),
              coluna_importacao("REFERENCIA_PRODUTO", Tipo::String, 50),
              coluna_importacao("UNIDADE_PRODUTO", Tipo::String, 3),
              coluna_importacao("QUANTIDADE_A_FATURAR", Tipo::Float),
              coluna_importacao("VALOR_ORIGINAL", Tipo::Float),
              coluna_importacao("PERCENTUAL_DESCONTO", Tipo::Float),
              coluna_importacao("VALOR", Tipo::Float), coluna_importacao("TOTAL", Tipo::Float),
              coluna_importacao("TRIBUTO_ICMS", Tipo::String, 3),
              coluna_importacao("ALIQUOTA_ICMS", Tipo::Float),
              coluna_importacao("ALIQUOTA_IPI", Tipo::Float),
              coluna_importacao("PIS_COFINS", Tipo::String, 1),
              coluna_importacao("TIPO_PRODUTO", Tipo::String, 25),
              coluna_importacao("REGISTRO_SELECIONADO", Tipo::String, 1),
              // Filled for the workshop only; the invoice window reads them on every row.
              coluna_importacao("CODIGO_ANP", Tipo::String, 11),
              coluna_importacao("CLASSIFICACAO_FISCAL", Tipo::String, 10)}) {
            tbtemp.addFieldDef(f);
        }
    }
    tbtemp.createDataSet();
    tbtemp.addIndex("IDXNUMERO", "NUMERO");
}

// Adds one order item as an import row. The cancelled test is made here too, so a direct call
// follows the same rule as the copying loop.
void adiciona_item_faturamento(db::ClientDataSet& tbtemp, db::ClientDataSet& item, bool oficina) {
    if (item.fieldByName("ITEM_CANCELADO").asString() != QStringLiteral("Não")) {
        return;
    }
    const auto v = [&](const char* c) { return item.fieldByName(c).value(); };
    // Quantities are rounded to 3 decimals and amounts and rates to 2: a quantity of 1.2344 goes
    // in as 1.234.
    const auto d = [&](const char* c, int casas) {
        return db::Value(arredonda_valor(item.fieldByName(c).asFloat(), casas));
    };
    tbtemp.append();
    const auto poe = [&](const char* c, const db::Value& x) { tbtemp.fieldByName(c).setValue(x); };
    for (const char* c : {"NUMERO", "SEQ", "PRODUTO", "CODIGO_BARRA", "DESCRICAO_PRODUTO",
                          "REFERENCIA_PRODUTO", "UNIDADE_PRODUTO", "TRIBUTO_ICMS", "PIS_COFINS"}) {
        poe(c, v(c));
    }
    poe("QUANTIDADE_A_FATURAR", d("QUANTIDADE", 3));
    for (const char* c : {"VALOR_ORIGINAL", "PERCENTUAL_DESCONTO", "VALOR", "TOTAL",
                          "ALIQUOTA_ICMS", "ALIQUOTA_IPI"}) {
        poe(c, d(c, 2));
    }
    poe("TIPO_PRODUTO", v("TIPO"));
    // Each row goes in already marked as selected, just like the franchise rows.
    poe("REGISTRO_SELECIONADO", db::Value(QStringLiteral("2")));
    // The tax classification and ANP code are looked up in the product record, because the order
    // item is not their source. A product that is not found leaves the classification null and the
    // ANP code empty.
    if (oficina) {
        const int produto = item.fieldByName("PRODUTO").asInteger();
        poe("CODIGO_ANP", db::Value(busca_codigo_anp(empresa_atual, produto)));
        db::Statement st(dm->Firebird,
                         "SELECT CLASSIFICACAO_FISCAL FROM CAD_PRODUTO WHERE EMPRESA = :EMPRESA "
                         "AND CADASTRO = :CADASTRO");
        st.param("EMPRESA") = empresa_atual;
        st.param("CADASTRO") = produto;
        st.execute();
        poe("CLASSIFICACAO_FISCAL", st.next() ? st.field(0) : db::Value());
        st.close();
    }
    tbtemp.post();
}

namespace faturamento_detalhe {

// Adds a single row for the franchise, billed as the product the company has set for it. NUMERO
// and SEQ are left unset, since no order item stands behind the row.
void adiciona_franquia(db::ClientDataSet& tbtemp, double valor, const QString& tipo) {
    const int produto = empresa_inteiro("PRODUTO_FRANQUIA_ORDEM_SERVICO");
    db::Statement st(dm->Firebird,
                     R"sql(SELECT DESCRICAO, UNIDADE, TRIBUTO_ICMS, ALIQUOTA_ICMS, ALIQUOTA_IPI,
       CLASSIFICACAO_FISCAL
  FROM CAD_PRODUTO
 WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO)sql");
    st.param("EMPRESA") = empresa_atual;
    st.param("CADASTRO") = produto;
    st.execute();
    const bool achou = st.next();
    // The company's own franchise texts and rates where its row keeps them, else the product's.
    const auto dado = [&](const char* coluna_empresa, int coluna_produto) {
        const QString e = empresa(coluna_empresa);
        return !e.trimmed().isEmpty() || !achou ? db::Value(e) : st.field(coluna_produto);
    };
    tbtemp.append();
    const auto poe = [&](const char* c, const db::Value& x) { tbtemp.fieldByName(c).setValue(x); };
    const auto dinheiro = [](double x) { return db::Value(arredonda_valor(x, 2)); };
    poe("PRODUTO", db::Value(produto));
    poe("CODIGO_BARRA", db::Value(QString::number(produto)));
    poe("DESCRICAO_PRODUTO", dado("DESCRICAO_FRANQUIA", 0));
    poe("UNIDADE_PRODUTO", dado("UNIDADE_FRANQUIA", 1));
    // With a quantity of 1 and no discount, original value, value and total are all the same
    // rounded amount.
    poe("QUANTIDADE_A_FATURAR", db::Value(1.0));
    poe("VALOR_ORIGINAL", dinheiro(valor));
    poe("VALOR", dinheiro(valor));
    poe("TOTAL", dinheiro(valor));
    poe("PERCENTUAL_DESCONTO", db::Value(0.0));
    poe("TRIBUTO_ICMS", dado("TRIBUTO_ICMS_FRANQUIA", 2));
    poe("ALIQUOTA_ICMS", dinheiro(dado("ALIQUOTA_ICMS_FRANQUIA", 3).asDouble()));
    poe("ALIQUOTA_IPI", dinheiro(dado("ALIQUOTA_IPI_FRANQUIA", 4).asDouble()));
    poe("PIS_COFINS", db::Value(QStringLiteral("1")));
    // The type is what sets a product franchise apart from a service one; both use the same
    // product code.
    poe("TIPO_PRODUTO", db::Value(tipo));
    poe("REGISTRO_SELECIONADO", db::Value(QStringLiteral("2")));
    poe("CLASSIFICACAO_FISCAL", achou ? st.field(5) : db::Value());
    st.close();
    tbtemp.post();
}

}  // namespace faturamento_detalhe

void adiciona_produto_franquia_faturamento(db::ClientDataSet& tbtemp,
                                           double valor_franquia_produto) {
    faturamento_detalhe::adiciona_franquia(tbtemp, valor_franquia_produto,
                                           faturamento_detalhe::kProduto);
}

void adiciona_servico_franquia_faturamento(db::ClientDataSet& tbtemp,
                                           double valor_franquia_servico) {
    faturamento_detalhe::adiciona_franquia(tbtemp, valor_franquia_servico,
                                           faturamento_detalhe::kServico);
}

// Gives an empty text when the company has no such product.
QString busca_codigo_anp(int empresa, int produto) {
    db::Statement st(
        dm->Firebird,
        "SELECT CODIGO_ANP FROM CAD_PRODUTO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
    st.param("EMPRESA") = empresa;
    st.param("CADASTRO") = produto;
    st.execute();
    const QString codigo = st.next() ? st.field(0).asString() : QString();
    st.close();
    return codigo;
}

}  // namespace zx::ordem_servico
