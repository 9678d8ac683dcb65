// A till on the shared server killed (SIGKILL on the till's process, as a power cut) at each
// moment of a sale where the printer, the TEF manager and the databases part ways, then started
// again: it sells on its first try, every coupon is whole or cancelled with no payment, every
// card is confirmed or undone exactly once, the printer's counters agree with the coupons on the
// server and the stock moved once. The printer simulator and the TEF manager live as long as the
// scenario; a round that fails ends the run.
#include "cenario/cenario.h"
#include "cenario/simuladores_pdv.h"
#include "cenario/verificacoes.h"

#include "pos/responder_tef_teste.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

namespace zx::test::cenario {
namespace {

struct Momento {
    const char* nome;
    const char* ponto;  // ZX_PONTO_FALHA of the killed run (common/ponto_falha.h)
};

const Momento kMomentos[] = {
    {"coupon open with items", "venda_item_gravado@1"},
    {"payment being typed", "pdv_pagamento_digitado@2"},
    {"card approved, reply not yet read", "tef_resposta_lida@1"},
    {"card approved and voucher printing", "tef_comprovante_linha@1"},
    {"coupon closed, voucher not confirmed", "venda_comprovante_impresso@1"},
    {"confirmation taken, reply not yet let go", "tef_resposta_entregue@1"},
    {"transfer to the server running, before the server committed", "transferencia_antes_confirmar_servidor@1"},
    {"transfer to the server running, after the server committed", "transferencia_servidor_gravado@1"},
};

// What a clerk must never read: the printer refusing the first coupon, or the engine's words.
const char* const kRecusas[] = {"Comando não executado", "Operation aborted", "stuck in limbo",
                                "Existe uma Transação TEF Anterior Pendente"};

TEST(CenarioPdv, ATillKilledAtEachMomentOfASaleSellsAgainOnItsFirstTry) {
    Configuracao base;
    base.estacoes = {QStringLiteral("pdv")};
    base.documentos = 2;  // a run's coupons: the first is where the kill falls
    Cenario c(base);
    ASSERT_TRUE(c.pronto()) << c.erro().toStdString();
    ASSERT_NE(c.pdv(), nullptr);
    ASSERT_EQ(c.pdv()->caixas().size(), 1u);
    ResponderTef& tef = *c.pdv()->caixas().front().tef;
    std::vector<Estacao> todas;
    int mortas = 0;
    for (const Momento& m : kMomentos) {
        SCOPED_TRACE(m.nome);
        // The manager approves the killed run's card and the next run's two.
        for (int i = 0; i < 3; ++i) {
            tef.acrescenta(QStringLiteral("CRT"),
                           QJsonObject{{QStringLiteral("tipo"), QStringLiteral("aprovada")},
                                       {QStringLiteral("linhas"), QJsonArray{QStringLiteral("VIA CLIENTE"),
                                                                             QStringLiteral("CARTAO CREDITO")}}});
        }
        qputenv("ZX_PONTO_FALHA", m.ponto);
        const std::vector<Estacao> morta = c.roda();
        qunsetenv("ZX_PONTO_FALHA");
        ASSERT_EQ(morta.size(), 1u);
        ASSERT_TRUE(morta[0].terminou) << morta[0].erros.toStdString();
        ASSERT_FALSE(morta[0].normal) << "not killed:\n" << morta[0].saida.toStdString() << morta[0].erros.toStdString();
        ++mortas;

        const std::vector<Estacao> de_novo = c.roda();
        ASSERT_EQ(de_novo.size(), 1u);
        EXPECT_TRUE(de_novo[0].ok()) << "the till did not sell again:\n"
                                     << de_novo[0].saida.toStdString() << de_novo[0].erros.toStdString();
        EXPECT_EQ(documentos(de_novo, QStringLiteral("cupom")).size(), 2) << de_novo[0].saida.toStdString();
        for (const char* recusa : kRecusas) {
            EXPECT_FALSE(de_novo[0].erros.contains(QString::fromUtf8(recusa)) ||
                         de_novo[0].saida.contains(QString::fromUtf8(recusa)))
                << recusa << ":\n"
                << de_novo[0].erros.toStdString();
        }
        // What the start and the sales told the clerk, for the run's log.
        for (const QString& l : de_novo[0].saida.split(QLatin1Char('\n'))) {
            if (l.startsWith(QLatin1String("mensagem "))) {
                std::printf("%s: %s\n", m.nome, qPrintable(l.mid(13)));
            }
        }
        todas.insert(todas.end(), morta.begin(), morta.end());
        todas.insert(todas.end(), de_novo.begin(), de_novo.end());
        {
            SCOPED_TRACE("coupons, printer and cards");
            confereCupons(c.pdv(), documentos(todas, QStringLiteral("cupom")), mortas);
        }
        {
            SCOPED_TRACE("stock");
            std::map<int, double> estoque = c.estoqueInicial();
            movimentoCupons(estoque);
            confereEstoque(estoque);
        }
        if (::testing::Test::HasFailure()) {
            break;  // the rounds after stand on this one
        }
    }
}

}  // namespace
}  // namespace zx::test::cenario
