// The shared-server day with the authority slow and then refusing: after a few requests the
// simulator answers slowly, then refuses every request for a minute. The counters go on: each
// invoice is saved with its XML, the send shows the clear message and the invoice waits,
// generated; nothing is numbered twice nor lost. Once the authority is back, one send takes
// every waiting invoice to its authorisation.
#include "app/udm.h"
#include "cenario/autoridade.h"
#include "cenario/cenario.h"
#include "cenario/estacao_autoridade.h"
#include "cenario/verificacoes.h"
#include "support/consultas.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace zx::test::cenario {
namespace {

int aguardando() {
    return linhas_consulta(
               dm->Firebird,
               QStringLiteral("SELECT COUNT(*) FROM MOV_NOTA_FISCAL_VENDA WHERE STATUS = "
                              "'NFE Gerada'"))
        .value(0)
        .toInt();
}

TEST(CenarioAutoridade,
     SlowThenRefusingForAMinuteLeavesEveryInvoiceAuthorisedOrWaitingAndNoneNumberedTwice) {
    Configuracao base;
    base.documentos = 16;
    // After 4 requests, 3 slow replies, then every request refused for a minute.
    base.agenda_autoridade = QStringLiteral("4:3:60");
    Cenario c(Configuracao::doAmbiente(base));
    ASSERT_TRUE(c.pronto()) << c.erro().toStdString();
    const std::vector<Estacao> estacoes = c.roda();
    for (const Estacao& e : estacoes) {
        SCOPED_TRACE(e.papeis.toStdString());
        EXPECT_TRUE(e.ok()) << e.saida.toStdString() << e.erros.toStdString();
        EXPECT_EQ(static_cast<int>(e.salvos.size()), c.configuracao().documentos)
            << e.erros.toStdString();
    }
    const QString agenda = c.autoridade().agenda();
    EXPECT_TRUE(agenda.contains(QStringLiteral("agenda: lenta"))) << agenda.toStdString();
    EXPECT_TRUE(agenda.contains(QStringLiteral("agenda: recusada NFeAutorizacao4")))
        << "no send met the refusal: " << agenda.toStdString();
    const QStringList notas = documentos(estacoes, QStringLiteral("nota"));
    ASSERT_FALSE(notas.isEmpty());
    // The workshop's invoices are billed without their XML and stay waiting by design.
    const QStringList oficina = notasOficina(estacoes);
    {
        SCOPED_TRACE("while the authority refused");
        confereNumeracaoNotas(notas + oficina);
        confereNFe(true, 0, oficina);
    }
    std::printf("invoices %lld, waiting for the authority at the end of the day: %d\n",
                static_cast<long long>(notas.size()), aguardando());

    // Back: the clerk sends what waited, once.
    c.autoridade().encerraRecusa();
    preparaAutoridade();
    QString inesperadas;
    const QStringList envio = enviaNotasGeradas(inesperadas);
    EXPECT_EQ(inesperadas, QString()) << envio.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(aguardando(), 0) << envio.join(QStringLiteral(" / ")).toStdString();
    {
        SCOPED_TRACE("once the authority was back");
        confereNFe(false, 0, oficina);
    }
    confereTudo(c, estacoes);
}

}  // namespace
}  // namespace zx::test::cenario
