// A new installation commits its cash-register database's column changes in fewer
// transactions than an older database's update does, and runs a table's consecutive column
// additions as one statement on both new databases. The two ways must leave the same
// databases: the whole catalogue, every row and the update log, entry by entry.

#include "common/segredos.h"
#include "database/instalacao/instalacao.h"
#include "database/instalacao/retrato_instalacao.h"
#include "database/migrations/lote_cauda.h"
#include "database/migrations/lote_literal.h"
#include "database/migrations/registro_completo.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/connection.h"
#include "support/consultas.h"
#include "support/database_fixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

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

// The same registry installed both ways into folders of their own.
struct Par {
    Instalada agrupada;
    Instalada antiga;
};

Par instala_os_dois(const QString& nome, const RegistroAtualizacao& registro) {
    define_arquivo_chave_segredos(QString::fromStdString(test::tempDir()) +
                                  QStringLiteral("/commits_agrupados/segredos.chave"));
    Par p{instala(nome + QStringLiteral("_agrupada"), true, registro),
          instala(nome + QStringLiteral("_antiga"), false, registro)};
    define_arquivo_chave_segredos({});
    return p;
}

// The engine-made names of the columns' domains (RDB$n) as one name.
QStringList sem_nomes_de_dominio(QStringList linhas) {
    static const QRegularExpression nome(QStringLiteral("\\bRDB\\$[0-9]+\\b"));
    for (QString& l : linhas) {
        l.replace(nome, QStringLiteral("RDB$n"));
    }
    return linhas;
}

// The update log entry by entry, then the three databases line by line; `dominios` false
// leaves out the engine-made names of the columns' domains.
void compara(const Par& p, qsizetype entradas_minimas, qsizetype linhas_minimas,
             bool dominios = true) {
    ASSERT_EQ(p.agrupada.resultado.bancos_criados.size(), 3);
    ASSERT_EQ(p.antiga.resultado.bancos_criados.size(), 3);
    const QStringList log_agrupado = test::entradas_log(p.agrupada.resultado.log_atualizacao);
    const QStringList log_antigo = test::entradas_log(p.antiga.resultado.log_atualizacao);
    EXPECT_GT(log_antigo.size(), entradas_minimas);
    ASSERT_EQ(log_agrupado.size(), log_antigo.size());
    for (qsizetype i = 0; i < log_antigo.size(); ++i) {
        ASSERT_EQ(log_agrupado[i].toStdString(), log_antigo[i].toStdString()) << "entry " << i;
    }
    for (const auto& caminho :
         {&instalacao::caminho_banco_dados, &instalacao::caminho_banco_frente_caixa,
          &instalacao::caminho_banco_historico}) {
        QStringList a = test::retrato(*test::abre_banco(caminho(p.agrupada.pasta)));
        QStringList b = test::retrato(*test::abre_banco(caminho(p.antiga.pasta)));
        if (!dominios) {
            a = sem_nomes_de_dominio(a);
            b = sem_nomes_de_dominio(b);
        }
        EXPECT_GT(b.size(), linhas_minimas);
        ASSERT_EQ(a.size(), b.size()) << caminho(p.antiga.pasta).toStdString();
        for (qsizetype i = 0; i < b.size(); ++i) {
            ASSERT_EQ(a[i].toStdString(), b[i].toStdString())
                << caminho(p.antiga.pasta).toStdString() << " line " << i;
        }
    }
}

int formatos(const QString& arquivo) {
    return test::linhas_consulta(*test::abre_banco(arquivo), QStringLiteral("SELECT COUNT(*) FROM RDB$FORMATS"))
        .value(0)
        .toInt();
}

TEST(CommitsAgrupadosTest, ANewInstallationLeavesWhatAnOlderDatabasesUpdateLeaves) {
    RegistroAtualizacao registro;
    registra_atualizacao_completa(registro);
    const Par p = instala_os_dois(QStringLiteral("completa"), registro);
    EXPECT_TRUE(p.agrupada.resultado.falhas_nao_revisadas.isEmpty())
        << p.agrupada.resultado.falhas_nao_revisadas.join(QLatin1Char('\n')).toStdString();
    compara(p, 2000, 100);
    // Additions did run together (hundreds of them), and never the old way.
    std::printf("column additions run together: %d\n", p.agrupada.resultado.adicoes_unidas);
    EXPECT_GT(p.agrupada.resultado.adicoes_unidas, 300);
    EXPECT_EQ(p.antiga.resultado.adicoes_unidas, 0);

    // The one thing that differs: fewer record formats on the cash-register database, the
    // engine's own count of how often a table's columns changed in a committed transaction.
    // Rows are read through any of them alike. The main database commits as before: columns
    // added in one statement make the one format their transaction made anyway.
    const int agrupados = formatos(instalacao::caminho_banco_frente_caixa(p.agrupada.pasta));
    const int antigos = formatos(instalacao::caminho_banco_frente_caixa(p.antiga.pasta));
    std::printf("cash-register database: %d record formats, an older database's way %d\n",
                agrupados, antigos);
    EXPECT_LT(agrupados, antigos);
    EXPECT_EQ(formatos(instalacao::caminho_banco_dados(p.agrupada.pasta)),
              formatos(instalacao::caminho_banco_dados(p.antiga.pasta)));
}

// A statement of several additions that the engine refuses is undone whole; its additions then
// run one by one, so each refusal is logged against its own statement and column, and those
// that stand are made as the old way makes them. A column already there or already waiting
// never joins a statement.
TEST(CommitsAgrupadosTest, ARefusedAdditionIsLoggedAgainstItsOwnStatementAndColumn) {
    using namespace migracao;
    RegistroAtualizacao registro;
    registro.registra_passo(
        {2019, 9, 1, QStringLiteral("colunas"), [](MotorAtualizacao& m) {
             m.executa_lote({
                 adiciona("PARAMETRO_SISTEMA", "ULTIMA_ATUALIZACAO_ANO INTEGER"),
                 adiciona("PARAMETRO_SISTEMA", "ULTIMA_ATUALIZACAO_MES INTEGER"),
                 sql("CREATE TABLE ZX_COLUNAS (CADASTRO INTEGER NOT NULL)"),
                 adiciona("ZX_COLUNAS", "NOME VARCHAR(10)"),
                 adiciona("ZX_COLUNAS", "TIPO DOMINIO_QUE_NAO_EXISTE"),
                 adiciona("ZX_COLUNAS", "QUANTIDADE INTEGER DEFAULT 0 NOT NULL"),
                 adiciona("ZX_COLUNAS", "NOME INTEGER"),
                 adiciona("ZX_COLUNAS", "CADASTRO INTEGER"),
                 adiciona("ZX_COLUNAS", "VALOR NUMERIC(15,2) DEFAULT 1"),
                 campo("ZX_COLUNAS", "ATIVO", "VARCHAR", "1", "", false,
                       {atualiza("ZX_COLUNAS", "ATIVO", "2")}),
                 adiciona("ZX_COLUNAS", "OBSERVACAO VARCHAR(20)"),
             });
         }});
    registro.registra_passo_frente_caixa(
        {2019, 9, 1, QStringLiteral("colunas"), [](MotorAtualizacao& m) {
             m.sem_resultado([&] {
                 for (const char* c :
                      {"ULTIMA_ATUALIZACAO_ANO INTEGER", "ULTIMA_ATUALIZACAO_MES INTEGER",
                       "ULTIMA_ATUALIZACAO_ANO SMALLINT"}) {
                     m.adiciona_linha_comando(QStringLiteral("ALTER TABLE PARAMETRO_SISTEMA ADD ") +
                                                  QString::fromLatin1(c),
                                              true);
                     m.executa_comando_frente_caixa();
                 }
             });
         }});
    const Par p = instala_os_dois(QStringLiteral("recusas"), registro);
    // The one difference: the refused statement made NOME's domain before it met TIPO's
    // missing one, and the engine does not give back a name it has drawn, so the domains of
    // the columns made after it (one each, named RDB$n by the engine) get later numbers. Only
    // its own column names such a domain, and no statement does; what the domains hold (type,
    // length, default, nullability) is compared like every other line.
    compara(p, 10, 10, /*dominios=*/false);
    // Together: the two stamp columns of each database, then VALOR with ATIVO; not the three
    // that the engine refused as one statement.
    EXPECT_EQ(p.agrupada.resultado.adicoes_unidas, 6);
    EXPECT_EQ(p.antiga.resultado.adicoes_unidas, 0);

    const QStringList log = test::entradas_log(p.agrupada.resultado.log_atualizacao);
    const auto entrada = [&](const QString& inicio) {
        for (const QString& e : log) {
            if (e.startsWith(inicio)) {
                return e;
            }
        }
        return QString();
    };
    const QString erro = QStringLiteral("\nErro..:");
    for (const char* ok : {"ALTER TABLE ZX_COLUNAS ADD NOME VARCHAR(10)",
                           "ALTER TABLE ZX_COLUNAS ADD QUANTIDADE INTEGER DEFAULT 0 NOT NULL",
                           "ALTER TABLE ZX_COLUNAS ADD VALOR NUMERIC(15,2) DEFAULT 1",
                           "ALTER TABLE ZX_COLUNAS ADD OBSERVACAO VARCHAR(20)",
                           " UPDATE ZX_COLUNAS SET ATIVO = 2"}) {
        const QString e = entrada(QString::fromLatin1(ok));
        EXPECT_FALSE(e.isEmpty()) << ok;
        EXPECT_FALSE(e.contains(erro)) << e.toStdString();
    }
    for (const auto& [recusada, nome] :
         {std::pair{"ALTER TABLE ZX_COLUNAS ADD TIPO DOMINIO_QUE_NAO_EXISTE",
                    "DOMINIO_QUE_NAO_EXISTE"},
          std::pair{"ALTER TABLE ZX_COLUNAS ADD NOME INTEGER", "NOME"},
          std::pair{"ALTER TABLE ZX_COLUNAS ADD CADASTRO INTEGER", "CADASTRO"},
          std::pair{"ALTER TABLE PARAMETRO_SISTEMA ADD ULTIMA_ATUALIZACAO_ANO SMALLINT",
                    "ULTIMA_ATUALIZACAO_ANO"}}) {
        const QString e = entrada(QString::fromLatin1(recusada));
        ASSERT_TRUE(e.contains(erro)) << recusada << "\n" << e.toStdString();
        EXPECT_TRUE(e.mid(e.indexOf(erro)).contains(QString::fromLatin1(nome))) << e.toStdString();
    }
    const auto dados = test::abre_banco(instalacao::caminho_banco_dados(p.agrupada.pasta));
    EXPECT_EQ(test::linhas_consulta(
                  *dados, QStringLiteral("SELECT LIST(TRIM(RDB$FIELD_NAME), ',') FROM "
                                         "(SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS "
                                         "WHERE RDB$RELATION_NAME = 'ZX_COLUNAS' "
                                         "ORDER BY RDB$FIELD_POSITION)")),
              QStringList{QStringLiteral("CADASTRO,NOME,QUANTIDADE,VALOR,ATIVO,OBSERVACAO")});
}

}  // namespace
}  // namespace zx
