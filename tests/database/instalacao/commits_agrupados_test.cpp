// A new installation commits its cash-register database's column changes in fewer
// transactions than an older database's update does, and runs a table's consecutive column
// additions as one statement on both new databases. The two ways must leave the same
// databases: the whole catalogue, every row and the update log, entry by entry.

#include "common/segredos.h"
#include "database/instalacao/instalacao.h"
#include "database/migrations/lote_cauda.h"
#include "database/migrations/lote_literal.h"
#include "database/migrations/registro_completo.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/connection.h"
#include "platform/db/win1252.h"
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

// Catalogue queries, each row's columns joined by '|'. Names the engine makes up (RDB$n
// domains, INTEG_n constraints, RDB$n indexes) are kept: the same statements in the same order
// make the same names, so a difference there is a difference of outcome.
const char* const kCatalogo[] = {
    // relations and views, with the view's text
    "SELECT TRIM(RDB$RELATION_NAME), RDB$RELATION_TYPE, RDB$VIEW_SOURCE, RDB$EXTERNAL_FILE "
    "FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1",
    // columns: position, domain, type, length, scale, sub-type, character set, collation,
    // nullability and defaults of the column and of its domain, computed text
    "SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), RF.RDB$FIELD_POSITION, "
    "TRIM(RF.RDB$FIELD_SOURCE), F.RDB$FIELD_TYPE, F.RDB$FIELD_LENGTH, F.RDB$CHARACTER_LENGTH, "
    "F.RDB$FIELD_SCALE, F.RDB$FIELD_PRECISION, F.RDB$FIELD_SUB_TYPE, F.RDB$SEGMENT_LENGTH, "
    "F.RDB$CHARACTER_SET_ID, F.RDB$COLLATION_ID, RF.RDB$COLLATION_ID, RF.RDB$NULL_FLAG, "
    "F.RDB$NULL_FLAG, RF.RDB$DEFAULT_SOURCE, F.RDB$DEFAULT_SOURCE, F.RDB$COMPUTED_SOURCE, "
    "RF.RDB$UPDATE_FLAG, RF.RDB$IDENTITY_TYPE "
    "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
    "WHERE RF.RDB$SYSTEM_FLAG = 0 ORDER BY 1, 2",
    // domains of their own (not a column's)
    "SELECT TRIM(RDB$FIELD_NAME), RDB$FIELD_TYPE, RDB$FIELD_LENGTH, RDB$FIELD_SCALE, "
    "RDB$NULL_FLAG, RDB$DEFAULT_SOURCE, RDB$VALIDATION_SOURCE FROM RDB$FIELDS "
    "WHERE RDB$SYSTEM_FLAG = 0 AND RDB$FIELD_NAME NOT IN (SELECT RDB$FIELD_SOURCE FROM "
    "RDB$RELATION_FIELDS) AND RDB$FIELD_NAME NOT STARTING WITH 'RDB$' ORDER BY 1",
    // indexes with their columns in order
    "SELECT TRIM(I.RDB$INDEX_NAME), TRIM(I.RDB$RELATION_NAME), I.RDB$UNIQUE_FLAG, "
    "I.RDB$INDEX_TYPE, I.RDB$INDEX_INACTIVE, I.RDB$SEGMENT_COUNT, TRIM(I.RDB$FOREIGN_KEY), "
    "I.RDB$EXPRESSION_SOURCE, (SELECT LIST(TRIM(S.RDB$FIELD_NAME), ',') FROM (SELECT "
    "S2.RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS S2 WHERE S2.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
    "ORDER BY S2.RDB$FIELD_POSITION) S) FROM RDB$INDICES I WHERE I.RDB$SYSTEM_FLAG = 0 "
    "ORDER BY 1",
    // constraints, their rules and checks
    "SELECT TRIM(C.RDB$CONSTRAINT_NAME), TRIM(C.RDB$RELATION_NAME), C.RDB$CONSTRAINT_TYPE, "
    "TRIM(C.RDB$INDEX_NAME), TRIM(R.RDB$CONST_NAME_UQ), R.RDB$UPDATE_RULE, R.RDB$DELETE_RULE "
    "FROM RDB$RELATION_CONSTRAINTS C LEFT JOIN RDB$REF_CONSTRAINTS R ON "
    "R.RDB$CONSTRAINT_NAME = C.RDB$CONSTRAINT_NAME ORDER BY 1",
    "SELECT TRIM(RDB$CONSTRAINT_NAME), TRIM(RDB$TRIGGER_NAME) FROM RDB$CHECK_CONSTRAINTS "
    "ORDER BY 1, 2",
    // triggers with their texts, state and compiled state
    "SELECT TRIM(RDB$TRIGGER_NAME), TRIM(RDB$RELATION_NAME), RDB$TRIGGER_SEQUENCE, "
    "RDB$TRIGGER_TYPE, RDB$TRIGGER_INACTIVE, RDB$VALID_BLR, RDB$TRIGGER_SOURCE FROM "
    "RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1",
    // procedures, their parameters and functions
    "SELECT TRIM(RDB$PROCEDURE_NAME), RDB$PROCEDURE_TYPE, RDB$VALID_BLR, RDB$PROCEDURE_SOURCE "
    "FROM RDB$PROCEDURES WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1",
    "SELECT TRIM(P.RDB$PROCEDURE_NAME), TRIM(P.RDB$PARAMETER_NAME), P.RDB$PARAMETER_TYPE, "
    "P.RDB$PARAMETER_NUMBER, TRIM(P.RDB$FIELD_SOURCE), F.RDB$FIELD_TYPE, F.RDB$FIELD_LENGTH, "
    "F.RDB$FIELD_SCALE FROM RDB$PROCEDURE_PARAMETERS P JOIN RDB$FIELDS F ON "
    "F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE WHERE P.RDB$SYSTEM_FLAG = 0 ORDER BY 1, 3, 4",
    "SELECT TRIM(RDB$FUNCTION_NAME), TRIM(RDB$MODULE_NAME), TRIM(RDB$ENTRYPOINT), "
    "TRIM(RDB$ENGINE_NAME), RDB$RETURN_ARGUMENT FROM RDB$FUNCTIONS WHERE RDB$SYSTEM_FLAG = 0 "
    "ORDER BY 1",
    "SELECT TRIM(A.RDB$FUNCTION_NAME), A.RDB$ARGUMENT_POSITION, A.RDB$MECHANISM, "
    "A.RDB$FIELD_TYPE, A.RDB$FIELD_LENGTH, TRIM(A.RDB$FIELD_SOURCE) FROM "
    "RDB$FUNCTION_ARGUMENTS A WHERE A.RDB$SYSTEM_FLAG = 0 ORDER BY 1, 2",
    // what depends on what
    "SELECT TRIM(RDB$DEPENDENT_NAME), RDB$DEPENDENT_TYPE, TRIM(RDB$DEPENDED_ON_NAME), "
    "RDB$DEPENDED_ON_TYPE, TRIM(RDB$FIELD_NAME) FROM RDB$DEPENDENCIES ORDER BY 1, 2, 3, 4, 5",
    // generators, exceptions, grants, roles
    "SELECT TRIM(RDB$GENERATOR_NAME), RDB$INITIAL_VALUE, RDB$GENERATOR_INCREMENT FROM "
    "RDB$GENERATORS WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1",
    "SELECT TRIM(RDB$EXCEPTION_NAME), RDB$MESSAGE FROM RDB$EXCEPTIONS ORDER BY 1",
    "SELECT TRIM(RDB$USER), TRIM(RDB$GRANTOR), RDB$PRIVILEGE, RDB$GRANT_OPTION, "
    "TRIM(RDB$RELATION_NAME), TRIM(RDB$FIELD_NAME), RDB$USER_TYPE, RDB$OBJECT_TYPE FROM "
    "RDB$USER_PRIVILEGES ORDER BY 1, 2, 3, 4, 5, 6, 7, 8",
    "SELECT TRIM(RDB$ROLE_NAME), TRIM(RDB$OWNER_NAME) FROM RDB$ROLES WHERE "
    "RDB$SYSTEM_FLAG = 0 ORDER BY 1",
};

// Columns whose values differ from any installation to the next whatever the commits: the
// administrator's password hash carries a random salt.
bool valor_da_instalacao(const QString& tabela, const QString& coluna) {
    return tabela == QLatin1String("CAD_USUARIO_SISTEMA") && coluna == QLatin1String("SENHA");
}

QStringList retrato(db::Connection& c) {
    QStringList r;
    for (const char* sql : kCatalogo) {
        r << QStringLiteral("-- ") + QString::fromLatin1(sql).left(60);
        r += test::linhas_consulta(c, QString::fromLatin1(sql));
    }
    // Generators with their values.
    for (const QString& g : test::linhas_consulta(
             c, QStringLiteral("SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE "
                               "RDB$SYSTEM_FLAG = 0 ORDER BY 1"))) {
        r << g + QStringLiteral(" = ") +
                 test::linhas_consulta(c, QStringLiteral("SELECT GEN_ID(\"%1\", 0) FROM "
                                                         "RDB$DATABASE")
                                              .arg(g))
                     .value(0);
    }
    // Every row of every table, in the order of all its columns.
    for (const QString& t : test::linhas_consulta(
             c, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE "
                               "RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL ORDER BY 1"))) {
        QStringList colunas;
        int n = 0;
        for (const QString& col : test::linhas_consulta(
                 c, QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE FROM "
                                   "RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME "
                                   "= RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = '%1' "
                                   "ORDER BY RF.RDB$FIELD_POSITION")
                        .arg(t))) {
            const QString nome = col.section(QLatin1Char('|'), 0, 0);
            const bool blob = col.section(QLatin1Char('|'), 1, 1) == QLatin1String("261");
            colunas << (valor_da_instalacao(t, nome)
                            ? QStringLiteral("'-'")
                            : blob ? QStringLiteral("OCTET_LENGTH(\"%1\") || ':' || HASH(\"%1\")")
                                         .arg(nome)
                                   : QStringLiteral("\"%1\"").arg(nome));
            ++n;
        }
        QStringList ordem;
        for (int i = 1; i <= n && i <= 255; ++i) {
            ordem << QString::number(i);
        }
        r << QStringLiteral("-- rows of ") + t;
        r += test::linhas_consulta(c, QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY %3")
                                          .arg(colunas.join(QStringLiteral(", ")), t,
                                               ordem.join(QStringLiteral(", "))));
    }
    return r;
}

// The update log's entries without their header line (the database's path and the time of the
// entry): statement, error when it failed.
QStringList entradas_log(const QString& caminho) {
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    const QByteArray b = f.readAll();
    const QString log = db::fromWin1252(std::string_view(b.constData(), b.size()));
    const QString regra = QString(100, QLatin1Char('=')) + QStringLiteral("\r\n");
    QStringList r;
    for (const QString& e : log.split(regra, Qt::SkipEmptyParts)) {
        QStringList l = e.split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.last().isEmpty()) {
            l.removeLast();
        }
        if (!l.isEmpty()) {
            l.removeLast();  // the header
        }
        r << l.join(QStringLiteral("\n"));
    }
    return r;
}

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

std::unique_ptr<db::Connection> abre(const QString& caminho) {
    auto c = std::make_unique<db::Connection>(test::paramsFor(caminho.toStdString()));
    c->connect();
    return c;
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
    const QStringList log_agrupado = entradas_log(p.agrupada.resultado.log_atualizacao);
    const QStringList log_antigo = entradas_log(p.antiga.resultado.log_atualizacao);
    EXPECT_GT(log_antigo.size(), entradas_minimas);
    ASSERT_EQ(log_agrupado.size(), log_antigo.size());
    for (qsizetype i = 0; i < log_antigo.size(); ++i) {
        ASSERT_EQ(log_agrupado[i].toStdString(), log_antigo[i].toStdString()) << "entry " << i;
    }
    for (const auto& caminho :
         {&instalacao::caminho_banco_dados, &instalacao::caminho_banco_frente_caixa,
          &instalacao::caminho_banco_historico}) {
        QStringList a = retrato(*abre(caminho(p.agrupada.pasta)));
        QStringList b = retrato(*abre(caminho(p.antiga.pasta)));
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
    return test::linhas_consulta(*abre(arquivo), QStringLiteral("SELECT COUNT(*) FROM RDB$FORMATS"))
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

    const QStringList log = entradas_log(p.agrupada.resultado.log_atualizacao);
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
    const auto dados = abre(instalacao::caminho_banco_dados(p.agrupada.pasta));
    EXPECT_EQ(test::linhas_consulta(
                  *dados, QStringLiteral("SELECT LIST(TRIM(RDB$FIELD_NAME), ',') FROM "
                                         "(SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS "
                                         "WHERE RDB$RELATION_NAME = 'ZX_COLUNAS' "
                                         "ORDER BY RDB$FIELD_POSITION)")),
              QStringList{QStringLiteral("CADASTRO,NOME,QUANTIDADE,VALOR,ATIVO,OBSERVACAO")});
}

}  // namespace
}  // namespace zx
