// 2,000 mass-mail lines sent to the loopback SMTP sink by the background sender, while a 10 ms
// timer of the interface thread keeps running: messages per second (target >= 50) and the
// timer's worst lateness (target <= 50 ms), over 5 runs (median, min, max).
#include "app/envio_mala_direta.h"
#include "app/sessao.h"
#include "app/umenu.h"
#include "common/envio_email.h"
#include "medidas.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/net/servidor_smtp_teste.h"
#include "printing/uthread_mov_mala_direta.h"
#include "support/janela_teste.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>

namespace zx::printing {
namespace {

using MalaDiretaBench = test::JanelaTest;

// Each round sends the same batch again and expects all 2,000 lines to succeed again. Sending runs
// on the sender's thread while this thread stays in an event loop, so a late timer tick shows the
// interface being held up.
TEST_F(MalaDiretaBench, Sends2000LinesWhileTheInterfaceTimerRuns) {
    constexpr int kLinhas = 2000;
    net::teste::ServidorSmtp srv;
    registra_envio_mala_direta();
    arquivo_ca_email = QString::fromStdString(net::teste::ServidorSmtp::ArquivoCA());
    // The port is known only once the sink exists, so the company's mail settings are written
    // after it, and the session data are loaded after both updates.
    executa("UPDATE CAD_EMPRESA SET NOME = 'LOJA', EMAIL_SERVIDOR_SAIDA = '127.0.0.1', EMAIL_PORTA_SAIDA = " +
            std::to_string(srv.Porta()) +
            ", EMAIL_NOME_USUARIO = 'loja@teste.local', EMAIL_SENHA = 'S3nh@-Correta', EMAIL_REQUER_AUTENTICACAO = '2' "
            "WHERE CADASTRO = 1");
    executa("UPDATE CAD_USUARIO_SISTEMA SET EMAIL = 'vendas@loja.local' WHERE CADASTRO = 1");
    carrega_dados_sessao();
    {
        // The scope ends the transaction and its prepared statements before the sending starts.
        db::Transaction t(banco());
        t.start();
        executa("INSERT INTO MOV_MALA_DIRETA (EMPRESA, NUMERO, DESCRICAO, STATUS, ASSUNTO, TEXTO_CORPO_EMAIL) "
                "VALUES (1, 1, 'BENCH', 'Pendente', 'Ofertas', 'Texto da oferta')");
        db::Statement p(banco(), "INSERT INTO CAD_PESSOA (CADASTRO, NOME, EMAIL) VALUES (:C, 'PESSOA', :E)", &t);
        db::Statement l(banco(), "INSERT INTO MOV_IT_MALA_DIRETA (EMPRESA, NUMERO, SEQ, CLIENTE, EMAIL_ENVIADO) "
                                 "VALUES (1, 1, :S, :C, 'N')", &t);
        for (int i = 1; i <= kLinhas; ++i) {
            p.param("C") = 100000 + i;
            p.param("E") = QStringLiteral("cliente%1@bench.local").arg(i);
            p.execute();
            l.param("S") = i;
            l.param("C") = 100000 + i;
            l.execute();
        }
        t.commit();
    }
    Tfrmmenu menu;
    // The global points at a local object, so it is cleared at the end, before menu is destroyed.
    frmmenu = &menu;
    std::vector<double> taxas, atrasos;
    for (int rodada = 0; rodada < 5; ++rodada) {
        QElapsedTimer relogio, parede;
        double pior = 0;
        QTimer ui;
        ui.setInterval(10);
        ui.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ui, &QTimer::timeout, [&] {
            const double ms = static_cast<double>(relogio.nsecsElapsed()) / 1e6;
            // Lateness is the gap since the previous tick less the 10 ms interval set above, and
            // the two must change together: a tick after 37 ms counts as 27 ms late. Early ticks
            // leave the worst value alone, and the restart keeps one delay from being added to the
            // next.
            pior = std::max(pior, ms - 10);
            relogio.restart();
        });
        QEventLoop laco;
        QTimer vigia;
        vigia.setInterval(20);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            // Polling every 20 ms can add about that much to the wall time, which is little beside
            // the 40 s that 2,000 messages take at the target rate.
            if (!menu.thread_mala_direta() || !menu.thread_mala_direta()->em_execucao()) {
                laco.quit();
            }
        });
        parede.start();
        // The clocks and the interface timer start before the sender, so the cost of starting it
        // counts in both results.
        relogio.start();
        ui.start();
        ASSERT_TRUE(menu.inicia_envio_mala_direta(1, kLinhas));
        // The watcher starts only after the sender has been launched, or it could find no thread
        // and end the loop at once.
        vigia.start();
        laco.exec();
        const double segundos = static_cast<double>(parede.nsecsElapsed()) / 1e9;
        ui.stop();
        EXPECT_EQ(menu.thread_mala_direta()->enviados_com_sucesso(), kLinhas);
        menu.timerthreadTimer();
        taxas.push_back(kLinhas / segundos);
        atrasos.push_back(pior);
    }
    frmmenu = nullptr;
    std::printf("messages per second (target >= 50):          %s\n", bench::Texto(taxas, "%.1f").c_str());
    std::printf("interface timer's worst lateness, ms (<= 50): %s\n", bench::Texto(atrasos, "%.1f").c_str());
    std::printf("again: build/bin/mala_direta_bench\n");
}

}  // namespace
}  // namespace zx::printing
