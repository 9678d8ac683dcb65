// The day with the server stopped and started again in its middle: every workstation that met
// the dead connection on a save got the system's message, opened the program again and went on;
// the tills kept selling and moved their coupons once the server was back; nothing lost or half
// written, every check of the day holds.
#include "cenario/cenario.h"
#include "cenario/verificacoes.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace zx::test::cenario {
namespace {

TEST(CenarioServidor, TheServerRestartedInTheMiddleOfTheDayLosesNothingAndTheWorkstationsGoOn) {
    Configuracao base;
    // Every role, in two orders: each window met by the server gone answers with the system's
    // message, never the client library's words, and the program goes on.
    base.estacoes = {QStringLiteral("pdv,gerente,balcao,financeiro,compras,oficina,transporte,cobranca,pagar"),
                     QStringLiteral("compras,pagar,cobranca,transporte,oficina,financeiro,balcao,gerente,pdv")};
    base.documentos = 27;
    base.reinicia_apos = 20;
    Cenario c(Configuracao::doAmbiente(base));
    ASSERT_TRUE(c.pronto()) << c.erro().toStdString();
    const std::vector<Estacao> estacoes = c.roda();
    EXPECT_TRUE(c.reinicio().startsWith(QStringLiteral("restarted"))) << c.reinicio().toStdString();
    int reabertas = 0;
    for (const Estacao& e : estacoes) {
        SCOPED_TRACE(e.papeis.toStdString());
        EXPECT_TRUE(e.ok()) << "code " << e.codigo << "\n" << e.saida.toStdString() << e.erros.toStdString();
        EXPECT_EQ(static_cast<int>(e.salvos.size()), c.configuracao().documentos) << e.erros.toStdString();
        for (const QString& l : e.saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (l.startsWith(QLatin1String("reaberto "))) {
                ++reabertas;
                std::printf("%s\n", qPrintable(l));
            }
        }
    }
    if (reabertas == 0) {
        // What each workstation did about the restart, to tell where it fell.
        for (const Estacao& e : estacoes) {
            ADD_FAILURE() << "no save met the server gone: the restart proved nothing\n"
                          << e.papeis.toStdString() << "\n" << e.saida.toStdString();
        }
    }
    std::printf("%s; workstations opened again: %d\n", qPrintable(c.reinicio()), reabertas);
    // A save whose commit the server took as it went may not have reached its workstation.
    confereTudo(c, estacoes, static_cast<int>(estacoes.size()));
}

}  // namespace
}  // namespace zx::test::cenario
