// A company's day on one server, reduced: two workstations (each counter, finance and carrier in
// turn) saving sales invoices, receivable settlements, transfers, CT-e and manifests through their
// windows at once, on the same customers, products, titles and accounts; then every check of
// the day. And the same day with one workstation killed in the middle of a save. Each case starts
// a server of its own, so ctest runs them as separate processes (see CMakeLists.txt).
#include "cenario/cenario.h"
#include "cenario/verificacoes.h"

#include "app/udm.h"
#include "support/consultas.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

namespace zx::test::cenario {
namespace {

TEST(CenarioServidor, TwoWorkstationsWorkingTheSameRowsLoseNothingAndEveryBalanceMatchesItsPostings) {
    Cenario c(Configuracao::doAmbiente());
    ASSERT_TRUE(c.pronto()) << c.erro().toStdString();
    const std::vector<Estacao> estacoes = c.roda();
    int salvos = 0;
    for (const Estacao& e : estacoes) {
        SCOPED_TRACE(e.papeis.toStdString());
        EXPECT_TRUE(e.ok()) << "ended " << (e.terminou ? "" : "not ") << "by itself, code " << e.codigo << "\n"
                            << e.saida.toStdString() << e.erros.toStdString();
        EXPECT_EQ(static_cast<int>(e.salvos.size()), c.configuracao().documentos) << e.erros.toStdString();
        salvos += static_cast<int>(e.salvos.size());
    }
    EXPECT_GT(salvos, 0);
    for (const char* tipo : {"nota", "baixa", "transferencia", "compra", "importacao", "ordem", "faturada", "cte", "mdfe",
                             "cupom", "relatorio", "remessa", "retorno", "pagamento", "cheque", "repasse", "sped",
                             "chequerecebido", "deposito"}) {
        const int n = static_cast<int>(documentos(estacoes, QString::fromLatin1(tipo)).size());
        EXPECT_GT(n, 0) << "no " << tipo << " saved: the checks would prove nothing";
        std::printf("%s: %d\n", tipo, n);
    }
    std::printf("conflicts retried: %d\n", conflitos(estacoes));
    confereTudo(c, estacoes);
}

// Killed once its invoice was committed in the main database and not yet in the audit one: the
// other workstation goes on, and after the next start the killed save is whole or absent, with
// its audit row or without it, and every check holds.
TEST(CenarioServidor, AWorkstationKilledInTheMiddleOfASaveLeavesItsWorkWholeOrAbsent) {
    Configuracao base;
    base.documentos = 40;
    base.morre = 0;
    base.morre_em = 10;
    Cenario c(Configuracao::doAmbiente(base));
    ASSERT_TRUE(c.pronto()) << c.erro().toStdString();
    const std::vector<Estacao> estacoes = c.roda();
    ASSERT_EQ(estacoes.size(), 2u);
    const Estacao& morta = estacoes[0];
    EXPECT_TRUE(morta.terminou);
    EXPECT_FALSE(morta.normal) << "it ended by itself:\n" << morta.saida.toStdString() << morta.erros.toStdString();
    // It died in the first save from `morre_em` on that commits both databases: a batch, and a
    // return read that settled nothing, write no audit row.
    ASSERT_GE(static_cast<int>(morta.salvos.size()), c.configuracao().morre_em) << "it died in the save after these";
    for (std::size_t k = c.configuracao().morre_em; k < morta.salvos.size(); ++k) {
        const QString& d = morta.salvos[k].documento;
        EXPECT_TRUE((d.startsWith(QLatin1String("remessa ")) || d.startsWith(QLatin1String("retorno "))) &&
                    d.endsWith(QLatin1String(" 0")))
            << "it saved " << d.toStdString() << " after document " << c.configuracao().morre_em;
    }
    const Estacao& viva = estacoes[1];
    EXPECT_TRUE(viva.ok()) << viva.saida.toStdString() << viva.erros.toStdString();
    EXPECT_EQ(static_cast<int>(viva.salvos.size()), c.configuracao().documentos);
    confereTudo(c, estacoes, 1);
}

// Three return files the bank wrote for three batches, read by two workstations at once and
// then by a third: each title they pay is settled once, by one of them, and the later reads tell
// it as already processed and settle nothing.
TEST(CenarioServidor, ABankReturnReadTwiceSettlesItsTitlesOnce) {
    Configuracao base;
    base.documentos = 3;
    Cenario c(Configuracao::doAmbiente(base));
    ASSERT_TRUE(c.pronto()) << c.erro().toStdString();
    const auto rodada = [&c](const QStringList& papeis) {
        const std::vector<Estacao> e = c.roda(papeis);
        for (const Estacao& s : e) {
            EXPECT_TRUE(s.ok()) << s.saida.toStdString() << s.erros.toStdString();
        }
        return e;
    };
    // What the reads of a round settled, over its workstations.
    const auto baixados = [](const std::vector<Estacao>& e) {
        int n = 0;
        for (const QString& r : documentos(e, QStringLiteral("retorno"))) {
            n += r.section(QLatin1Char(' '), 1, 1).toInt();
        }
        return n;
    };
    std::vector<Estacao> todas = rodada({QStringLiteral("remessa")});
    const int enviados = linhas_consulta(dm->Firebird, QStringLiteral("SELECT COUNT(*) FROM MOV_CONTAS_RECEBER WHERE "
                                                                      "NUMERO_LOTE_BOLETO_BANCARIO > 0"))
                             .value(0)
                             .toInt();
    ASSERT_EQ(documentos(todas, QStringLiteral("remessa")).size(), 3) << "three batches, each answered";
    ASSERT_GT(enviados, 0);
    EXPECT_EQ(linhas_consulta(dm->Firebird, QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER")),
              QStringList{QStringLiteral("0")})
        << "nothing settled before a return is read";

    const std::vector<Estacao> juntas = rodada({QStringLiteral("retorno"), QStringLiteral("retorno")});
    EXPECT_EQ(baixados(juntas), enviados) << "each title settled by one of the two";
    // Every title the bank paid is settled once, whatever the two told.
    EXPECT_EQ(linhas_consulta(dm->Firebird,
                              QStringLiteral("SELECT T.NUMERO_DOCUMENTO_BOLETO, T.SALDO, (SELECT COUNT(*) FROM "
                                             "MOV_IT_CONTAS_RECEBER I WHERE I.EMPRESA = T.EMPRESA AND I.CAIXA = T.CAIXA "
                                             "AND I.DOCUMENTO = T.DOCUMENTO AND I.CLIENTE = T.CLIENTE AND I.NUMERO = "
                                             "T.NUMERO AND I.SERIE = T.SERIE AND I.PARCELA = T.PARCELA) FROM "
                                             "MOV_CONTAS_RECEBER T WHERE T.NUMERO_LOTE_BOLETO_BANCARIO > 0 AND (T.SALDO "
                                             "> 0 OR (SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER I WHERE I.EMPRESA = "
                                             "T.EMPRESA AND I.CAIXA = T.CAIXA AND I.DOCUMENTO = T.DOCUMENTO AND "
                                             "I.CLIENTE = T.CLIENTE AND I.NUMERO = T.NUMERO AND I.SERIE = T.SERIE AND "
                                             "I.PARCELA = T.PARCELA) <> 1)")),
              QStringList())
        << "paid titles left open or settled twice (boleto|balance|settlements)";
    for (const Estacao& e : juntas) {
        const QStringList lidos = documentos({e}, QStringLiteral("retorno"));
        ASSERT_FALSE(lidos.isEmpty());
        EXPECT_EQ(lidos.front().section(QLatin1Char(' '), 0, 0), QStringLiteral("3")) << "each read the three files";
    }
    for (const Estacao& e : juntas) {
        std::printf("read at once: %s (conflicts %d)\n", qPrintable(documentos({e}, QStringLiteral("retorno")).join(u'/')),
                    conflitos({e}));
    }
    // Each file's read told on its own beside the step, by what it found: "retorno" where it
    // settled, "releitura" where the other workstation had. Returns what the settling reads
    // settled, over the workstations.
    const auto partes = [](const std::vector<Estacao>& e) {
        int n = 0;
        for (const Estacao& s : e) {
            SCOPED_TRACE(s.saida.toStdString());
            std::set<QString> arquivos;
            qint64 partes_ms = 0, passos_ms = 0;
            for (const auto& p : s.partes) {
                const QStringList v = p.documento.split(QLatin1Char(' '));
                if (v.size() != 3) {
                    ADD_FAILURE() << "a read told as " << p.documento.toStdString();
                    continue;
                }
                EXPECT_EQ(p.papel, QStringLiteral("retorno"));
                EXPECT_TRUE(arquivos.insert(v[1]).second) << "read twice by one workstation: " << v[1].toStdString();
                if (v[0] == QLatin1String("retorno")) {
                    n += v[2].toInt();
                } else {
                    EXPECT_EQ(v[0], QStringLiteral("releitura"));
                    EXPECT_EQ(v[2], QStringLiteral("0")) << "a read of a settled file settled " << v[2].toStdString();
                }
                partes_ms += p.ms;
            }
            EXPECT_EQ(arquivos.size(), 3u) << "each file's read told once";
            for (const auto& p : s.salvos) {
                passos_ms += p.ms;
            }
            EXPECT_LE(partes_ms, passos_ms) << "the reads are timed within their steps";
        }
        return n;
    };
    EXPECT_EQ(partes(juntas), enviados);
    const std::vector<Estacao> depois = rodada({QStringLiteral("retorno")});
    EXPECT_EQ(baixados(depois), 0) << "read again, nothing more settled";
    EXPECT_EQ(partes(depois), 0);
    for (const auto& p : depois.front().partes) {
        EXPECT_TRUE(p.documento.startsWith(QLatin1String("releitura "))) << p.documento.toStdString();
    }
    EXPECT_EQ(linhas_consulta(dm->Firebird, QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER")),
              QStringList{QString::number(enviados)});
    for (const auto* r : {&juntas, &depois}) {
        todas.insert(todas.end(), r->begin(), r->end());
    }
    confereTudo(c, todas);
}

}  // namespace
}  // namespace zx::test::cenario
