/*
 * Plays one clerk's step at a time: passo() takes a role name and a step index, runs that role's
 * step and turns an exception into a failure of the step. The steps written here drive real
 * windows with typed keys, then judge the result by the messages shown and by globals the program
 * sets, such as numero_documento and baixa_gravada. Their saves run inside repete(), which tries
 * again on a conflict message and counts it. Answers to the program's questions must be queued
 * before the key that raises them. preparaEstacao() comes before the first step and
 * encerraEstacao() after the last, since the invoice window outlives single steps.
 */
#include "cenario/estacao.h"
#include "cenario/estacao_compras.h"
#include "cenario/estacao_oficina.h"
#include "cenario/estacao_autoridade.h"
#include "cenario/estacao_transporte.h"
#include "cenario/estacao_gerente.h"
#include "cenario/estacao_pdv.h"

#include "cenario/cheques.h"
#include "cenario/cobranca.h"
#include "cenario/pagar.h"

#include "app/registro_telas.h"
#include "sales/ufuncoes_nfe.h"
#include "common/erros_banco.h"
#include "common/uglobal.h"
#include "finance/banking/telas_banco.h"
#include "finance/payables/telas_pagar.h"
#include "finance/payables/fixture_pagar.h"
#include "finance/receivables/telas_receber.h"
#include "finance/receivables/umov_contas_receber.h"
#include "platform/db/clientdataset.h"
#include "sales/fixture_nota_venda.h"
#include "sales/nota_fiscal_venda.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QTableView>
#include <QThread>

#include <time.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace zx::test::cenario {
namespace {

// These three texts are compared with whole messages, not fragments, so a changed space or accent
// here makes a good save count as not saved.
const QString kGeracaoXml = QStringLiteral("Confirmação: Desejas Gerar o Arquivo XML da Nota Fiscal ?");
const QString kXmlGerado = QStringLiteral("Atenção: Arquivo XML gerado com sucesso!");
const QString kTransferenciaFeita = QStringLiteral("Atenção: Transferência realizada com sucesso.");
}  // namespace

// Seconds are widened to 64 bits before the multiplication, and the nanoseconds are cut to whole
// milliseconds: 2 s and 345678901 ns give 2345. The clock adds up all threads of the process.
qint64 cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<qint64>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

Parte::Parte() : cpu_(cpuMs()) {
    parede_.start();
}

// Stops neither clock, so a second call on the same object again measures from construction.
void Parte::relata(int conflitos, const QString& documento) const {
    std::printf("parte %lld %lld %d %s\n", static_cast<long long>(parede_.elapsed()),
                static_cast<long long>(cpuMs() - cpu_), conflitos, qPrintable(documento));
}

// Both ends are included, in milliseconds. The random spread keeps workstations that collided from
// all retrying at the same instant. The draw also advances `sorte`, so a conflict changes what
// later steps draw.
void aguardaMomento(std::mt19937& sorte) {
    QThread::msleep(std::uniform_int_distribution<int>(20, 200)(sorte));
}

// The system's answer to two workstations saving the same rows at once: the clerk saves again.
bool conflito(const QStringList& vistas) {
    for (const QString& m : vistas) {
        // Fragments are enough, as the messages carry other text around them; one matching message
        // makes the whole attempt a conflict.
        if (m.contains(QStringLiteral("Tente Gravar Novamente")) ||
            m.contains(QStringLiteral("foi Alterado por outro Usuário")) ||
            m.contains(QStringLiteral("Aguarde a Liberação do Registro"))) {
            return true;
        }
    }
    return false;
}

void relataConflito(const QString& oque, const QStringList& vistas) {
    // simplified() turns line breaks inside a message into spaces, keeping the report to one line.
    std::printf("conflito %s: %s\n", qPrintable(oque), qPrintable(vistas.join(QStringLiteral(" / ")).simplified()));
}

// The save tried again while the system answers that another workstation holds its rows.
Passo repete(const QString& oque, std::mt19937& sorte, const std::function<Tentativa()>& tenta) {
    // Three endings: `falha` set stops at once, a conflict loops, anything else returns after this
    // attempt. Two conflicts and then "nota 12" give conflitos 2, documento "nota 12" and no
    // failure; thirty conflicts give conflitos 30, no document and one failure.
    Passo r;
    for (int i = 0; i < kTentativas; ++i) {
        const Tentativa t = tenta();
        if (!t.falha.isEmpty()) {
            r.falhas << t.falha;
            return r;
        }
        // Tested before the document, so an attempt that showed a conflict is repeated even if it
        // also named a document.
        if (conflito(t.vistas)) {
            ++r.conflitos;
            relataConflito(oque, t.vistas);
            aguardaMomento(sorte);
            continue;
        }
        if (t.documento.isEmpty()) {
            r.falhas << oque + QStringLiteral(" not saved: ") + t.vistas.join(QStringLiteral(" / "));
        }
        r.documento = t.documento;
        return r;
    }
    r.falhas << oque + QStringLiteral(": still in conflict after %1 attempts").arg(kTentativas);
    return r;
}

namespace {

// The parameter is a reference to an array of exactly two, matching the 0 to 1 draw; a list of
// another length does not compile.
template <class T>
const T& sorteia(std::mt19937& sorte, const T (&de)[2]) {
    return de[std::uniform_int_distribution<int>(0, 1)(sorte)];
}

// For amounts of zero or more. The cents are padded to two digits: 1205 becomes "12,05" and 107
// becomes "1,07", where unpadded it would read "1,7".
QString dinheiro(int centavos) {
    return QString::number(centavos / 100) + QLatin1Char(',') + QStringLiteral("%1").arg(centavos % 100, 2, 10, QLatin1Char('0'));
}

// The counter's window stays open the whole day, as at the desk: each save leaves it on a new
// invoice under the next number.
std::unique_ptr<Tfrmmov_nota_fiscal_venda> janela_nota;

// Builds the window on first use and again after a reset of janela_nota. The globals are set
// before the constructor because the window takes its starting invoice from them.
Tfrmmov_nota_fiscal_venda& janelaNota() {
    auto& j = janela_nota;
    if (!j) {
        // A number left in the login state (a settlement leaves its title's) would have the window
        // open that invoice instead of a new one.
        numero_documento = 0;
        modelo_documento_fiscal = QStringLiteral("NFe");
        serie_documento = QStringLiteral("1");
        j = std::make_unique<Tfrmmov_nota_fiscal_venda>();
        j->show();
        QApplication::setActiveWindow(j.get());
        QCoreApplication::processEvents();
    }
    return *j;
}

}  // namespace

void preparaEstacao() {
    registra_regras_nfe();
    registra_telas_receber();
    registra_telas_banco();
    preparaAutoridade();
    preparaTransporte();
    registra_telas_pagar();
    // The receivables window's clock tick would only repaint its hint.
    inicia_tique_contas_receber = [](QWidget*, std::function<void()>) {};
    preparaCompras();
    preparaOficina();
    numero_documento = 0;
    preparaCobranca();
    // Reads off whatever the preparations showed, before the till is started.
    mensagens();
    abreCaixa();
}

// janela_nota is a namespace-level pointer; without this reset the window would live until static
// destruction, after main() has returned.
void encerraEstacao() {
    janela_nota.reset();
    encerraPdv();
}

Passo passoBalcao(std::mt19937& sorte) {
    Passo r;
    Tfrmmov_nota_fiscal_venda& j = janelaNota();
    db::ClientDataSet& c = j.nota().cdsnota_fiscal_venda;
    // A save should have left the dataset on a new invoice; Browse means it did not. The reset
    // destroys what `j` and `c` refer to, so neither may be used after it, and the next step
    // builds a new window.
    if (c.state() == db::ClientDataSet::State::Browse) {
        r.falhas << QStringLiteral("the invoice window is not on a new invoice: ") + mensagens().join(QStringLiteral(" / "));
        janela_nota.reset();  // the clerk closes it and opens it again
        return r;
    }
    NotaVendaTest::cabecalhoValido(c);
    Driver d(&j);
    // The customer and the products typed as the clerk types them: the window fills in what
    // the NF-e takes from their records (address, document, NCM, unit, price, taxes).
    const int cliente = sorteia(sorte, kClientesNota);
    d.digita(QStringLiteral("edtcliente"), QString::number(cliente));
    d.foca(QStringLiteral("edtnatureza_operacao_01"));
    d.digita(QStringLiteral("edtnatureza_operacao_01"), QStringLiteral("5102"));
    d.foca(QStringLiteral("edtemissao"));
    j.selecionaAba(Tfrmmov_nota_fiscal_venda::Aba::Produtos);
    auto* grade = d.controle<QTableView>(QStringLiteral("dbnota_venda_produto"));
    grade->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    const auto celula = [&](int coluna, const QString& texto) {
        grade->setFocus();
        // With no current cell the row is -1, which max() raises to 0; otherwise the row being
        // typed is kept.
        grade->setCurrentIndex(grade->model()->index(std::max(grade->currentIndex().row(), 0), coluna));
        for (const QChar ch : texto) {
            // A digit's Unicode value equals its Qt key code, and the callers pass only digits.
            d.tecla(ch.unicode());
        }
        d.tecla(Qt::Key_Return);
    };
    const int linhas = std::uniform_int_distribution<int>(1, 3)(sorte);
    for (int seq = 1; seq <= linhas; ++seq) {
        celula(0, QString::number(sorteia(sorte, kProdutos)));
        celula(6, QString::number(std::uniform_int_distribution<int>(1, 4)(sorte)));
        // Past the last column the line is posted and the next one opened.
        grade->setCurrentIndex(grade->model()->index(grade->currentIndex().row(), grade->model()->columnCount() - 1));
        d.tecla(Qt::Key_Return);
    }
    // Typing is expected to be silent, so one message is enough to fail the step and drop the
    // window.
    if (const QStringList m = mensagens(); !m.isEmpty()) {
        r.falhas << QStringLiteral("typing the invoice: ") + m.join(QStringLiteral(" / "));
        messages().answers = {true};  // the window's question on leaving changes unsaved
        j.reject();
        mensagens();
        janela_nota.reset();
        return r;
    }
    // Only the save is repeated, on the invoice already typed. Replacing `r` loses nothing, as
    // each earlier failure has returned.
    r = repete(QStringLiteral("invoice"), sorte, [&] {
        Tentativa t;
        // Cleared for each attempt, so that a number above zero afterwards comes from this save
        // and not from the one before.
        numero_documento = 0;
        // With the authority there, the XML is generated and signed, for the send below.
        messages().answers = {haAutoridade()};
        d.tecla(Qt::Key_F10);
        messages().answers.clear();
        t.vistas = mensagens();
        // Built after the key, since the number in the expected text is the one the save has just
        // put in numero_documento.
        QStringList feito{QStringLiteral("Atenção: Nota Fiscal Nº %1 Gravada com Sucesso.").arg(numero_documento),
                          kGeracaoXml};
        if (haAutoridade()) {
            feito << kXmlGerado;
        }
        // The whole list must match, in order. An extra message leaves the document empty, which
        // repete() reports as not saved unless it is a conflict.
        if (t.vistas == feito && numero_documento > 0) {
            t.documento = QStringLiteral("nota %1").arg(numero_documento);
        }
        return t;
    });
    if (!r.falhas.isEmpty()) {
        messages().answers = {true};  // the window's question on leaving changes unsaved
        j.reject();
        mensagens();
    } else if (haAutoridade()) {
        // The invoice is already saved here, so a failed send adds its failures and conflicts but
        // keeps the invoice's document.
        const Passo envio = repete(QStringLiteral("sending"), sorte, [&] {
            Tentativa t;
            // Unexpected messages land in `falha` and end the retries; a conflict message is not
            // among them, so it still leads to another send.
            t.vistas = enviaNotasGeradas(t.falha);
            // Filled in only so that repete() does not take a send without conflict for an unsaved
            // document.
            t.documento = r.documento;
            return t;
        });
        r.conflitos += envio.conflitos;
        r.falhas << envio.falhas;
    }
    return r;
}

std::unique_ptr<QDialog> receberComTituloMarcado(std::mt19937& sorte, QString& falha) {
    auto j = criaTela(QStringLiteral("frmmov_contas_receber"));
    if (!j) {
        falha = QStringLiteral("the receivables window did not open");
        return j;
    }
    j->show();
    QCoreApplication::processEvents();
    auto* grade = Driver(j.get()).controle<QTableView>(QStringLiteral("dbgcontas_receber"));
    const int titulos = grade->model()->rowCount();
    // Must come before the draw: with no rows its range would be 0 to -1, which the distribution
    // does not allow. Returning null also destroys the window.
    if (titulos == 0) {
        falha = QStringLiteral("no title left to settle");
        return nullptr;
    }
    grade->setCurrentIndex(grade->model()->index(std::uniform_int_distribution<int>(0, titulos - 1)(sorte), 0));
    j->findChild<QAction*>(QStringLiteral("mniselecionar_titulo"))->trigger();
    mensagens();
    return j;
}

Passo passoFinanceiro(std::mt19937& sorte) {
    // Drawn outside the attempt, so a retry pays the same amount, while the window is reopened and
    // the title drawn afresh. At most 1500 cents, or 15,00, goes against a title seeded at 1000.
    const int centavos = std::uniform_int_distribution<int>(100, kMaiorBaixaCentavos)(sorte);
    return repete(QStringLiteral("settlement"), sorte, [&] {
        Tentativa t;
        // Has to exist before the receivables window opens, as it answers the customer lookup for
        // this attempt.
        TelaSubstituta pessoa(QStringLiteral("frmcons_pessoa"), kClienteTitulos);
        auto j = receberComTituloMarcado(sorte, t.falha);
        if (!j) {
            return t;
        }
        Driver d(j.get());
        // Cleared first, so that true after F6 can only come from this settlement.
        baixa_gravada = false;
        comJanelas([&] { d.tecla(Qt::Key_F6); },
                   {preencheBaixaDinheiro(dinheiro(centavos), {}, QDate::currentDate().toString(QStringLiteral("ddMMyyyy")))});
        t.vistas = mensagens();
        if (baixa_gravada) {
            t.documento = QStringLiteral("baixa %1").arg(centavos);
        }
        return t;
    });
}

Passo passoTransferencia(std::mt19937& sorte) {
    const int origem = sorteia(sorte, kContas);
    // Takes the other of the two accounts, so origin and destination always differ.
    const int destino = origem == kContas[0] ? kContas[1] : kContas[0];
    const int centavos = std::uniform_int_distribution<int>(100, 20000)(sorte);
    return repete(QStringLiteral("transfer"), sorte, [&] {
        Tentativa t;
        auto j = criaTela(QStringLiteral("frmmov_extrato_financeiro_transferencia"));
        if (!j) {
            t.falha = QStringLiteral("the transfer window did not open");
            return t;
        }
        j->show();
        QCoreApplication::processEvents();
        mensagens();
        Driver d(j.get());
        d.digita(QStringLiteral("edtconta_origem"), QString::number(origem));
        d.digita(QStringLiteral("edtconta_destino"), QString::number(destino));
        d.digita(QStringLiteral("edtvalor"), dinheiro(centavos));
        d.digita(QStringLiteral("edtreferencia"), QStringLiteral("cenario"));
        d.foca(QStringLiteral("edtconta_origem"));
        // Two questions are answered yes. The list is emptied after the save, so an unused answer
        // cannot reach a later question.
        messages().answers = {true, true};
        d.foca(QStringLiteral("btngravar"));
        d.tecla(Qt::Key_F10);
        QCoreApplication::processEvents();
        messages().answers.clear();
        t.vistas = mensagens();
        // Unlike the invoice, other messages beside the success text are accepted here, though
        // repete() still looks for a conflict among them first.
        if (t.vistas.contains(kTransferenciaFeita)) {
            t.documento = QStringLiteral("transferencia %1").arg(centavos);
        }
        return t;
    });
}

Passo passo(const QString& papel, int indice, std::mt19937& sorte) {
    Passo r;
    // Set before each step is called, so the handler below can say which kind of step threw.
    const char* nome = "";
    try {
        if (papel == QLatin1String("balcao")) {
            nome = "invoice";
            return passoBalcao(sorte);
        }
        if (papel == QLatin1String("compras")) {
            nome = indice % 2 == 0 ? "purchase invoice" : "supplier NF-e import";
            return passoCompras(indice, sorte);
        }
        if (papel == QLatin1String("oficina")) {
            nome = "service order";
            return passoOficina(indice, sorte);
        }
        if (papel == QLatin1String("transporte")) {
            nome = "transport";
            return passoTransporte(indice, sorte);
        }
        if (papel == QLatin1String("financeiro")) {
            // Even indices settle and odd ones transfer: 0 is a settlement, 1 a transfer.
            nome = indice % 2 == 0 ? "settlement" : "transfer";
            return indice % 2 == 0 ? passoFinanceiro(sorte) : passoTransferencia(sorte);
        }
        if (papel == QLatin1String("gerente")) {
            nome = "report";
            return passoGerente(indice);
        }
        if (papel == QLatin1String("pdv")) {
            nome = "coupon";
            return passoPdv(sorte);
        }
        // Billing alternates a boleto batch (the bank answering it) and the returns' reading.
        if (papel == QLatin1String("cobranca") || papel == QLatin1String("remessa") || papel == QLatin1String("retorno")) {
            // "remessa" always sends and "retorno" always reads, whatever the index; "cobranca"
            // sends at 0, 2, 4 and reads at 1, 3, 5.
            const bool remessa = papel == QLatin1String("remessa") || (papel == QLatin1String("cobranca") && indice % 2 == 0);
            nome = remessa ? "boleto batch" : "bank return";
            // Only "cobranca" reads the return right after its batch; under "remessa" it is left
            // for a later reading.
            return remessa ? passoRemessa(sorte, papel == QLatin1String("cobranca")) : passoRetorno(sorte);
        }
        if (papel == QLatin1String("cheques")) {
            nome = indice % 2 == 0 ? "cheque taken" : "cheque deposit";
            return passoCheques(indice, sorte);
        }
        if (papel == QLatin1String("pagar")) {
            nome = "payment";
            return passoPagar(indice, sorte);
        }
    } catch (const std::exception& e) {
        // What the script did as a clerk (opening a window, typing) runs in the program under its
        // handler, as every menu entry and key does: the clerk reads what the handler tells.
        trata_erro_aplicacao(e);
        // Read after the handler has run, so its message is included. The result is a fresh Passo:
        // conflicts counted before the exception are not carried over.
        r.falhas << QStringLiteral("%1: exception out of the window, told as: %2")
                        .arg(QLatin1String(nome), mensagens().join(QStringLiteral(" / ")));
        return r;
    }
    // A mistyped role becomes a reported failure instead of a step that quietly saved nothing.
    r.falhas << QStringLiteral("unknown role: ") + papel;
    return r;
}

}  // namespace zx::test::cenario
