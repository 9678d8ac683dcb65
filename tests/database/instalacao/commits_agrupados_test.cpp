// A new installation commits its cash-register database's column changes in fewer
// transactions than an older database's update does. The two ways must leave the same
// databases: the whole catalogue, every row and the update log, entry by entry.

#include "common/segredos.h"
#include "database/instalacao/instalacao.h"
#include "database/migrations/registro_completo.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/connection.h"
#include "database/instalacao/retrato_instalacao.h"
#include "support/consultas.h"
#include "support/database_fixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace zx {
namespace {

struct Instalada {
    QString pasta;
    instalacao::ResultadoInstalacao resultado;
};

Instalada instala(const QString& nome, bool agrupados, const RegistroAtualizacao& registro) {
    Instalada i;
    i.pasta = QString::fromStdString(test::tempDir()) + QStringLiteral("/commits_agrupados/") +
              nome;
    QDir(i.pasta).removeRecursively();
    instalacao::OpcoesInstalacao o;
    o.pasta = i.pasta;
    o.senha_administrador = QStringLiteral("Teste-Commits-7");
    o.commits_agrupados = agrupados;
    i.resultado = instalacao::prepara_pasta_dados(o, registro);
    return i;
}

TEST(CommitsAgrupadosTest, ANewInstallationLeavesWhatAnOlderDatabasesUpdateLeaves) {
    define_arquivo_chave_segredos(QString::fromStdString(test::tempDir()) +
                                  QStringLiteral("/commits_agrupados/segredos.chave"));
    RegistroAtualizacao registro;
    registra_atualizacao_completa(registro);
    const Instalada agrupada = instala(QStringLiteral("agrupada"), true, registro);
    const Instalada antiga = instala(QStringLiteral("antiga"), false, registro);
    define_arquivo_chave_segredos({});
    ASSERT_EQ(agrupada.resultado.bancos_criados.size(), 3);
    ASSERT_EQ(antiga.resultado.bancos_criados.size(), 3);
    EXPECT_TRUE(agrupada.resultado.falhas_nao_revisadas.isEmpty())
        << agrupada.resultado.falhas_nao_revisadas.join(QLatin1Char('\n')).toStdString();

    const QStringList log_agrupado = test::entradas_log(agrupada.resultado.log_atualizacao);
    const QStringList log_antigo = test::entradas_log(antiga.resultado.log_atualizacao);
    EXPECT_GT(log_antigo.size(), 2000);
    ASSERT_EQ(log_agrupado.size(), log_antigo.size());
    for (qsizetype i = 0; i < log_antigo.size(); ++i) {
        ASSERT_EQ(log_agrupado[i].toStdString(), log_antigo[i].toStdString()) << "entry " << i;
    }

    for (const auto& caminho :
         {&instalacao::caminho_banco_dados, &instalacao::caminho_banco_frente_caixa,
          &instalacao::caminho_banco_historico}) {
        const QStringList a = test::retrato(*test::abre_banco(caminho(agrupada.pasta)));
        const QStringList b = test::retrato(*test::abre_banco(caminho(antiga.pasta)));
        EXPECT_GT(b.size(), 100);
        ASSERT_EQ(a.size(), b.size()) << caminho(antiga.pasta).toStdString();
        for (qsizetype i = 0; i < b.size(); ++i) {
            ASSERT_EQ(a[i].toStdString(), b[i].toStdString())
                << caminho(antiga.pasta).toStdString() << " line " << i;
        }
    }
    // The one thing that differs: fewer record formats on the cash-register database, the
    // engine's own count of how often a table's columns changed in a committed transaction.
    // Rows are read through any of them alike. The main database commits as before.
    const auto formatos = [](const QString& arquivo) {
        return test::linhas_consulta(*test::abre_banco(arquivo),
                                     QStringLiteral("SELECT COUNT(*) FROM RDB$FORMATS"))
            .value(0)
            .toInt();
    };
    const int agrupados = formatos(instalacao::caminho_banco_frente_caixa(agrupada.pasta));
    const int antigos = formatos(instalacao::caminho_banco_frente_caixa(antiga.pasta));
    std::printf("cash-register database: %d record formats, an older database's way %d\n",
                agrupados, antigos);
    EXPECT_LT(agrupados, antigos);
    EXPECT_EQ(formatos(instalacao::caminho_banco_dados(agrupada.pasta)),
              formatos(instalacao::caminho_banco_dados(antiga.pasta)));
}

}  // namespace
}  // namespace zx
