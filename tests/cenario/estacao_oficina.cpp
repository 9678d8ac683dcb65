#include "cenario/estacao_oficina.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "service_orders/telas_ordem_servico.h"
#include "support/consultas.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDialog>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

namespace zx::test::cenario {
namespace {

const QString kTelaAberturaOficina = QStringLiteral("frmmov_ordem_servico_oficina_mecanica");
const QString kTelaBaixaOficina = QStringLiteral("frmmov_ordem_servico_oficina_mecanica_baixa");
const QString kTelaNotaOficina = QStringLiteral("frmmov_nota_fiscal_venda");
const QString kXmlNotaOficina =
    QStringLiteral("Confirmação: Desejas Gerar o Arquivo XML da Nota Fiscal ?");
// Asked when the vehicle already has an order open (at this desk or another): "Sim".
const QString kVeiculoEmAberto = QStringLiteral(
    "Confirmação: O veículo já se encontra com uma ordem de serviço em aberto. Deseja realmente "
    "criar uma nova ordem "
    "de serviço para este veículo?");
// The closing grid's code and quantity columns.
constexpr int kColunaProdutoOficina = 0;
constexpr int kColunaQuantidadeOficina = 3;

// The orders this clerk opened and has not billed yet, the oldest first.
std::deque<int> ordens_abertas;

std::unique_ptr<QDialog> abreOficina(const QString& tela, int numero) {
    numero_documento = numero;
    std::unique_ptr<QDialog> j = criaTela(tela);
    if (j) {
        j->show();
        QApplication::setActiveWindow(j.get());
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    return j;
}

// Left as the clerk leaves it, whatever it kept unsaved dropped.
void fechaOficina(std::unique_ptr<QDialog>& j) {
    if (j && j->isVisible()) {
        messages().answers = {true};
        j->reject();
        messages().answers.clear();
        mensagens();
    }
    j.reset();
}

QString situacaoOrdem(int numero) {
    return linhas_consulta(
               dm->Firebird,
               QStringLiteral(
                   "SELECT STATUS FROM MOV_ORDEM_SERVICO WHERE EMPRESA = 1 AND NUMERO = %1")
                   .arg(numero))
        .value(0);
}

// Text typed into a cell of the grid's current line through the keys, ended by Enter.
void celulaOficina(QTableView* g, int coluna, const QString& texto) {
    g->setFocus();
    g->setCurrentIndex(g->model()->index(std::max(g->currentIndex().row(), 0), coluna));
    QCoreApplication::processEvents();
    for (const QChar c : texto) {
        QWidget* alvo = QApplication::focusWidget();
        QTest::sendKeyEvent(QTest::Click, alvo ? alvo : g, static_cast<Qt::Key>(c.unicode()),
                            QString(c), Qt::NoModifier);
    }
    QWidget* alvo = QApplication::focusWidget();
    QTest::keyClick(alvo ? alvo : g, Qt::Key_Return);
    QCoreApplication::processEvents();
}

struct PecaOficina {
    int produto;
    int quantidade;
};

// One part typed on the grid's open line, which is then left for a new one.
void pecaOficina(Driver& d, const PecaOficina& p) {
    auto* g = d.controle<QTableView>(QStringLiteral("dbordem_servico"));
    celulaOficina(g, kColunaProdutoOficina, QString::number(p.produto));
    celulaOficina(g, kColunaQuantidadeOficina, QString::number(p.quantidade));
    g->setFocus();
    g->setCurrentIndex(g->model()->index(g->currentIndex().row(), g->model()->columnCount() - 1));
    QCoreApplication::processEvents();
    QWidget* alvo = QApplication::focusWidget();
    QTest::keyClick(alvo ? alvo : g, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// The order typed into the opening window and saved with "Gravar".
Passo abreOrdem(std::mt19937& sorte) {
    return repete(QStringLiteral("service order"), sorte, [&] {
        Tentativa t;
        std::unique_ptr<QDialog> j = abreOficina(kTelaAberturaOficina, 0);
        if (!j) {
            t.falha = QStringLiteral("the service-order window did not open");
            return t;
        }
        mensagens();
        Driver d(j.get());
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("REVISAO DOS FREIOS"));
        d.foca(QStringLiteral("edtprevisao_entrega"));
        messages().answers = {true};
        d.digita(QStringLiteral("edtveiculo"), QString::number(kVeiculoOficina));
        d.digita(QStringLiteral("edtcliente"), QString::number(kClienteOficina));
        d.digita(QStringLiteral("edtatendente"), QString::number(kAtendenteOficina));
        d.foca(QStringLiteral("edtnome_solicitante"));
        numero_documento = 0;
        d.clica(QStringLiteral("btngravar"));
        QCoreApplication::processEvents();
        messages().answers.clear();
        t.vistas = mensagens();
        t.vistas.removeAll(kVeiculoEmAberto);
        // Saved: its number left behind, the window on a new order.
        if (t.vistas.isEmpty() && numero_documento > 0 &&
            d.texto(QStringLiteral("edtdescricao")).isEmpty()) {
            t.documento = QStringLiteral("ordem %1").arg(numero_documento);
            ordens_abertas.push_back(numero_documento);
        }
        fechaOficina(j);
        return t;
    });
}

// The payment condition the invoice's save opens: its total laid out in two monthly
// instalments from a month on, stored.
std::function<void(Driver&)> condicaoNotaOficina(bool& gravou) {
    return [&gravou](Driver& c) {
        c.tecla(Qt::Key_F11);
        c.digita(QStringLiteral("edtvencimento_a_prazo"),
                 QDate::currentDate().addMonths(1).toString(QStringLiteral("dd/MM/yyyy")));
        c.digita(QStringLiteral("edtparcelas_a_prazo"), QStringLiteral("2"));
        c.clica(QStringLiteral("btngerar"));
        c.clica(QStringLiteral("btngravar"));
        QCoreApplication::processEvents();
        gravou = !c.janela()->isVisible();
        if (!gravou) {
            messages().answers = {true, true};  // left without its instalments
        }
    };
}

// The invoice window "Nota" opened, filled from the order: saved with F10 (again while another
// workstation holds its rows), then left.
std::function<void(Driver&)> gravaNotaOficina(std::mt19937& sorte, Passo& nota) {
    return [&sorte, &nota](Driver& n) {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
        mensagens();  // the closing's questions
        nota = repete(QStringLiteral("service-order invoice"), sorte, [&] {
            Tentativa t;
            numero_documento = 0;
            bool vencida = false;
            const QStringList abertas =
                comJanelas([&] { n.tecla(Qt::Key_F10); }, {condicaoNotaOficina(vencida)});
            messages().answers.clear();
            t.vistas = mensagens();
            const QStringList feito{QStringLiteral("Atenção: Nota Fiscal Nº %1 Gravada com Sucesso.").arg(numero_documento),
                                    kXmlNotaOficina};
            if (t.vistas == feito && numero_documento > 0) {
                t.documento = QStringLiteral("nota %1").arg(numero_documento);
                if (!vencida) {
                    t.falha = QStringLiteral("invoice %1 saved without its due dates (windows: %2)")
                                  .arg(numero_documento)
                                  .arg(abertas.join(QLatin1Char(',')));
                }
            }
            return t;
        });
        messages().answers = {true};
        n.tecla(Qt::Key_Escape);
        messages().answers.clear();
    };
}

// The order closed in the closing window with its parts typed into the grid and saved with
// F10: closing it answered "Sim", its invoice asked for and saved.
Passo faturaOrdem(std::mt19937& sorte) {
    const int ordem = ordens_abertas.front();
    // One part or both, each on one line (a product typed again is asked about).
    std::vector<PecaOficina> pecas;
    const int primeira = std::uniform_int_distribution<int>(0, 1)(sorte);
    const int n = std::uniform_int_distribution<int>(1, 2)(sorte);
    for (int i = 0; i < n; ++i) {
        pecas.push_back(
            {kProdutos[(primeira + i) % 2], std::uniform_int_distribution<int>(1, 3)(sorte)});
    }
    Passo nota;
    QString faturada;  // the invoice saved, kept over an attempt whose status was refused
    Passo r = repete(QStringLiteral("service-order closing"), sorte, [&] {
        Tentativa t;
        const QString antes = situacaoOrdem(ordem);
        std::unique_ptr<QDialog> j = abreOficina(kTelaBaixaOficina, ordem);
        if (!j) {
            t.falha = QStringLiteral("the closing window did not open");
            return t;
        }
        QApplication::setActiveWindow(j.get());
        QCoreApplication::processEvents();
        mensagens();
        Driver d(j.get());
        // An attempt that closed it and failed at its invoice left the parts stored.
        if (antes == QLatin1String("Aberta")) {
            for (const PecaOficina& p : pecas) {
                pecaOficina(d, p);
            }
        }
        d.foca(QStringLiteral("edtdata_fechamento"));
        nota = Passo();
        // Closing it asked; then another invoice refused where one was saved, or the invoice
        // asked for.
        messages().answers = antes == QLatin1String("Aberta") ? std::deque<bool>{true, true}
                             : faturada.isEmpty()             ? std::deque<bool>{true}
                                                              : std::deque<bool>{false};
        const QStringList abertas =
            comJanelas([&] { d.tecla(Qt::Key_F10); }, {gravaNotaOficina(sorte, nota)});
        messages().answers.clear();
        t.vistas = mensagens();
        if (!nota.documento.isEmpty()) {
            faturada = nota.documento.section(QLatin1Char(' '), 1);
        }
        if (!nota.falhas.isEmpty()) {
            t.falha = nota.falhas.join(QStringLiteral("; "));
        } else if (situacaoOrdem(ordem) == QLatin1String("Faturada") && !faturada.isEmpty()) {
            t.documento = QStringLiteral("faturada %1 %2").arg(ordem).arg(faturada);
        } else if (t.vistas.isEmpty()) {
            t.vistas << QStringLiteral("(order %1 was %2, windows: %3)")
                            .arg(ordem)
                            .arg(antes, abertas.join(QLatin1Char(',')));
        }
        fechaOficina(j);
        return t;
    });
    r.conflitos += nota.conflitos;
    if (!r.documento.isEmpty()) {
        ordens_abertas.pop_front();
    }
    return r;
}

}  // namespace

void preparaOficina() {
    registra_telas_ordem_servico();
    registra_tela_nota_fiscal_venda();
    ordens_abertas.clear();
}

Passo passoOficina(int indice, std::mt19937& sorte) {
    return indice % 2 == 1 && !ordens_abertas.empty() ? faturaOrdem(sorte) : abreOrdem(sorte);
}

}  // namespace zx::test::cenario
