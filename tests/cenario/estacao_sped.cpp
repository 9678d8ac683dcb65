/*
 * Drives the inventory window through one full round: type the period, generate, save, reopen by
 * number, export to a text file. Each stage collects the messages shown since the last one and
 * goes on only if they are what it expects; otherwise they go into the step's failures and it
 * returns at once. The global numero_documento brings the saved number out of the window, and
 * answers are set before the click that asks for them.
 */
#include "cenario/estacao_sped.h"

#include "cenario/estacao_gerente.h"

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "forms/janela_movimento.h"
#include "stock/telas_estoque.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>

namespace zx::test::cenario {

namespace {
const QString kSpedConcluido = QStringLiteral("Geração do Inventário Concluída. Verifique...");
}  // namespace

Passo passoSped() {
    Passo r;
    static bool registrado = false;
    if (!registrado) {
        registra_telas_estoque();
        registrado = true;
    }
    static int gerados = 0;
    const QString pasta = qEnvironmentVariable(kAmbientePasta) + QStringLiteral("/sped");
    QDir().mkpath(pasta);
    // Process id and counter keep names apart between workstations and between steps: the second
    // call in process 4321 writes inventario_4321_2.txt. The counter moves on even if the step
    // fails later.
    const QString arquivo =
        pasta + QStringLiteral("/inventario_%1_%2.txt").arg(QCoreApplication::applicationPid()).arg(++gerados);

    numero_documento = 0;  // a new inventory, as the menu opens the window
    std::unique_ptr<QDialog> tela = criaTela(QStringLiteral("frmmov_inventario"));
    // Null both when no screen was created and when it is of another type, so one test covers the
    // two.
    auto* j = dynamic_cast<forms::JanelaMovimento*>(tela.get());
    if (!j) {
        r.falhas << QStringLiteral("the inventory window did not open");
        return r;
    }
    j->show();
    QApplication::setActiveWindow(j);
    QCoreApplication::processEvents();
    mensagens();
    Driver d(j);
    const QDate hoje = QDate::currentDate();
    // Both dates come from one reading of the clock; on 5 March 2024 the fields get 01012024 and
    // 05032024.
    d.digita(QStringLiteral("edtdata_inicial"), QDate(hoje.year(), 1, 1).toString(QStringLiteral("ddMMyyyy")));
    d.digita(QStringLiteral("edtdata_final"), hoje.toString(QStringLiteral("ddMMyyyy")));
    d.digita(QStringLiteral("edtfuncionario"), QString::number(kEstoquistaSped));
    d.digita(QStringLiteral("edtnumero_livro"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtdata_inicial"));
    mensagens();
    // "Desejas Realmente Gerar o Inventário…": the balances are read now, while the others move them.
    messages().answers = {true};
    d.clica(QStringLiteral("btngerar"));
    QCoreApplication::processEvents();
    messages().answers.clear();
    QApplication::setActiveWindow(j);
    QStringList vistas = mensagens();
    if (vistas.size() != 1) {
        r.falhas << QStringLiteral("generating the inventory: ") + vistas.join(QStringLiteral(" / "));
        messages().answers = {true};
        j->reject();
        mensagens();
        return r;
    }
    d.tecla(Qt::Key_F10);
    QCoreApplication::processEvents();
    vistas = mensagens();
    // Zeroed before the window was created, so 1 or more here means a number was given since. The
    // copy is kept for the reopening and the file's checks.
    const int numero = numero_documento;
    if (!vistas.isEmpty() || numero < 1) {
        r.falhas << QStringLiteral("saving the inventory: ") + vistas.join(QStringLiteral(" / "));
        messages().answers = {true};
        j->reject();
        mensagens();
        return r;
    }
    // Saved, the window is on a new one: the manager opens the stored one by its number.
    d.digita(QStringLiteral("edtnumero"), QString::number(numero));
    d.foca(QStringLiteral("edtdata_inicial"));
    vistas = mensagens();
    // Silence alone does not prove the stored inventory was loaded, so the window's own record
    // must carry the number too.
    if (!vistas.isEmpty() || j->registro().numero() != numero) {
        r.falhas << QStringLiteral("opening inventory %1: ").arg(numero) + vistas.join(QStringLiteral(" / "));
        j->reject();
        mensagens();
        return r;
    }
    // Its file through "Gerar Arq.TXT", answering "Sim" to the question: reason 01 and the month
    // of its final date, as offered.
    messages().answers = {true};
    // The scripts are nested because each click opens the next dialog: the options first, then the
    // file dialog from its OK.
    comJanelas([&] { d.clica(QStringLiteral("btngerar_arquivo_txt")); },
               {[&](Driver& opcao) {
                   comJanelas([&] { opcao.clica(QStringLiteral("btnok")); },
                              {[&](Driver& f) {
                                  if (auto* dlg = qobject_cast<QFileDialog*>(f.janela())) {
                                      f.digita(QStringLiteral("fileNameEdit"), arquivo);
                                      // QFileDialog makes accept() protected; through the public
                                      // QDialog one the virtual call still reaches it.
                                      static_cast<QDialog*>(dlg)->accept();
                                  }
                              }});
               }});
    vistas = mensagens();
    messages().answers.clear();
    j->reject();
    mensagens();
    // The question is recorded along with the outcome; once it is dropped, exactly one message
    // must remain.
    if (!vistas.isEmpty() && vistas.first() == QStringLiteral("Confirmação: Desejas Gerar o Arquivo do Inventário ?")) {
        vistas.removeFirst();
    }
    if (vistas.size() != 1 || !vistas.first().contains(kSpedConcluido) || !QFile::exists(arquivo)) {
        r.falhas << QStringLiteral("the SPED file of inventory %1 was not written: %2")
                        .arg(numero)
                        .arg(vistas.join(QStringLiteral(" / ")));
        return r;
    }
    r.documento = QStringLiteral("sped %1 %2").arg(numero).arg(arquivo);
    return r;
}

}  // namespace zx::test::cenario
