#include "cenario/estacao_gerente.h"
#include "cenario/estacao_sped.h"

#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "forms/relatorio.h"
#include "platform/report/preview_window.h"
#include "reports/finance/telas_relatorios_financeiros.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace zx::test::cenario {

Passo passoGerente(int indice) {
    Passo r;
    static bool registrado = false;
    if (!registrado) {
        relatorios_financeiros::registra_telas_relatorios_financeiros();
        // No printer here: the preview is where the manager saves the PDF.
        pausa_final_barra_progresso = 0;
        forms::impressora_relatorios = {};
        forms::configura_impressora_relatorios = nullptr;
        registrado = true;
    }
    // Every third step the stock file for the accountant.
    if (indice % 3 == 2) {
        return passoSped();
    }
    const int qual = indice % 2;
    const QString tela = QString::fromLatin1(kRelatoriosGerente[qual]);
    static int impressos = 0;
    const QString pasta = qEnvironmentVariable(kAmbientePasta) + QStringLiteral("/relatorios");
    QDir().mkpath(pasta);
    const QString pdf = pasta + QStringLiteral("/%1_%2_%3.pdf")
                                    .arg(tela)
                                    .arg(QCoreApplication::applicationPid())
                                    .arg(++impressos);
    auto j = criaTela(tela);
    if (!j) {
        r.falhas << QStringLiteral("the report window %1 did not open").arg(tela);
        return r;
    }
    j->show();
    QCoreApplication::processEvents();
    // What the opening told (the server gone under it, say) is the step's, as what printing
    // and closing the window tell: none of it may reach the next step.
    QStringList vistas = mensagens();
    Driver d(j.get());
    comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); },
               {[](Driver& destino) {
                    destino.clica(QStringLiteral("rbVideo"));
                    destino.clica(QStringLiteral("btnok"));
                },
                [&](Driver& p) { static_cast<report::PreviewWindow*>(p.janela())->savePdf(pdf); }});
    j.reset();
    vistas << mensagens();
    if (!QFile::exists(pdf) || !vistas.isEmpty()) {
        r.falhas << QStringLiteral("%1 printed %2: %3")
                        .arg(tela, QFile::exists(pdf) ? QStringLiteral("with messages") : QStringLiteral("no preview"),
                             vistas.join(QStringLiteral(" / ")));
        return r;
    }
    r.documento = QStringLiteral("relatorio %1 %2").arg(tela, pdf);
    return r;
}

}  // namespace zx::test::cenario
