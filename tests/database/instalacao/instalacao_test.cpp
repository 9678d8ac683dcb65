// A fresh installation into an empty folder, end to end: the three databases, the program's
// whole update, the first company and its administrator; then a second run on the same folder.

#include "../migrations/colunas_frente_caixa.h"
#include "../migrations/falhas_log.h"

#include "common/arquivo_ini.h"
#include "common/conexao_banco.h"
#include "common/hash_registro.h"
#include "common/privilegios.h"
#include "common/segredos.h"
#include "common/uglobal.h"
#include "common/verificacao_firebird.h"
#include "database/instalacao/instalacao.h"
#include "database/migrations/registro_completo.h"
#include "database/schema/base_schema.h"
#include "database/schema/definicao_esquema.h"
#include "database/schema/primeira_empresa.h"
#include "database/schema/senha_hash.h"
#include "database/server_logic/objetos_servidor.h"
#include "database/updater/funcoes_servidor.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/db/win1252.h"
#include "support/consultas.h"
#include "support/database_fixture.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace zx {
namespace {

const QString kSenha = QStringLiteral("Teste-Instalacao-42");

// Screens the caller names: one in a module, one without, one a step registers already (in
// another letter case).
std::vector<instalacao::TelaPrograma> telas_teste() {
    return {{QStringLiteral("frmteste_instalacao_financeiro"), QStringLiteral("TESTE FINANCEIRO"),
             QStringLiteral("FINANCEIRO")},
            {QStringLiteral("frmteste_instalacao_sem_modulo"), QString(), QString()},
            {QStringLiteral("FRMMOV_CONTAS_PAGAR_FORNECEDOR"), QStringLiteral("OUTRA"),
             QStringLiteral("GERAL")}};
}

struct Arquivo {
    QStringList linhas;  // without comments and blank lines
};

// A reviewed data file of this folder, found through the source tree the harness names.
Arquivo le_arquivo(const char* nome) {
    QFile f(qEnvironmentVariable("ZX_SOURCE_DIR") + QStringLiteral("/tests/database/instalacao/") +
            QString::fromLatin1(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << f.fileName().toStdString();
    Arquivo a;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString l = in.readLine();
        if (!l.trimmed().isEmpty() && !l.startsWith(QLatin1Char('#'))) {
            a.linhas << l;
        }
    }
    return a;
}

QStringList linhas(db::Connection& c, const QString& sql) {
    return test::linhas_consulta(c, sql);
}

std::set<QString> colunas(db::Connection& c) {
    std::set<QString> s;
    for (const QString& l :
         linhas(c, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) || '.' || "
                                  "TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE "
                                  "RDB$SYSTEM_FLAG = 0"))) {
        s.insert(l);
    }
    return s;
}

QStringList retrato(db::Connection& c) {
    return test::retrato_catalogo(c) +
           linhas(c, QStringLiteral("SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES WHERE "
                                    "RDB$SYSTEM_FLAG = 0 ORDER BY 1"));
}

class InstalacaoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        pasta_ = new QString(QString::fromStdString(test::tempDir()) +
                             QStringLiteral("/instalacao/dados"));
        registra_atualizacao_completa(*registro_);
        define_arquivo_chave_segredos(*pasta_ + QStringLiteral("/../UDF/segredos.chave"));
        instalacao::OpcoesInstalacao o;
        o.pasta = *pasta_;
        o.arquivo_ini = *pasta_ + QStringLiteral("/zentorix.ini");
        o.senha_administrador = kSenha;
        o.telas = telas_teste();
        const long antes = db::attachmentsMade();
        resultado_ =
            new instalacao::ResultadoInstalacao(instalacao::prepara_pasta_dados(o, *registro_));
        anexos_ = db::attachmentsMade() - antes;
        QFile f(resultado_->log_atualizacao);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray b = f.readAll();
            log_ = new QString(db::fromWin1252(std::string_view(b.constData(), b.size())));
        } else {
            log_ = new QString;
        }
    }
    static void TearDownTestSuite() {
        define_arquivo_chave_segredos({});
        delete pasta_;
        delete resultado_;
        delete log_;
    }

    static std::unique_ptr<db::Connection> abre(const QString& caminho) {
        auto c = std::make_unique<db::Connection>(test::paramsFor(caminho.toStdString()));
        c->connect();
        return c;
    }
    // The two databases the update runs on.
    static QStringList atualizados() {
        return {instalacao::caminho_banco_dados(*pasta_),
                instalacao::caminho_banco_frente_caixa(*pasta_)};
    }
    std::unique_ptr<db::Connection> dados() {
        return abre(instalacao::caminho_banco_dados(*pasta_));
    }
    std::unique_ptr<db::Connection> caixa() {
        return abre(instalacao::caminho_banco_frente_caixa(*pasta_));
    }
    std::unique_ptr<db::Connection> historico() {
        return abre(instalacao::caminho_banco_historico(*pasta_));
    }

    static QString* pasta_;
    static instalacao::ResultadoInstalacao* resultado_;
    static QString* log_;
    static long anexos_;  // attachments the installation made
    static std::unique_ptr<RegistroAtualizacao> registro_;
};

QString* InstalacaoTest::pasta_ = nullptr;
instalacao::ResultadoInstalacao* InstalacaoTest::resultado_ = nullptr;
QString* InstalacaoTest::log_ = nullptr;
long InstalacaoTest::anexos_ = 0;
std::unique_ptr<RegistroAtualizacao> InstalacaoTest::registro_ =
    std::make_unique<RegistroAtualizacao>();

TEST_F(InstalacaoTest, CreatesTheThreeDatabasesAndStampsBothUpdatedOnesWithTheCurrentVersion) {
    EXPECT_EQ(resultado_->bancos_criados,
              (QStringList{instalacao::caminho_banco_dados(*pasta_),
                           instalacao::caminho_banco_historico(*pasta_),
                           instalacao::caminho_banco_frente_caixa(*pasta_)}));
    EXPECT_TRUE(resultado_->senha_gerada.isEmpty());
    EXPECT_FALSE(log_->isEmpty());
    // The stamp is the current version, 2019-09: the month of the run stops at the newest step.
    const QDate hoje = QDate::currentDate();
    ASSERT_GE(hoje.year() * 100 + hoje.month(), 201909);
    const QString carimbo = QStringLiteral("1|2019|9");
    for (const QString& banco : atualizados()) {
        auto c = abre(banco);
        EXPECT_EQ(linhas(*c, QStringLiteral("SELECT CADASTRO, ULTIMA_ATUALIZACAO_ANO, "
                                            "ULTIMA_ATUALIZACAO_MES FROM PARAMETRO_SISTEMA")),
                  QStringList{carimbo});
    }
    auto h = historico();
    EXPECT_EQ(linhas(*h, QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE "
                                        "RDB$GENERATOR_NAME = 'HISTORICO_SISTEMA_001'")),
              QStringList{"1"});
    // Forced writes, off while installing, are on again in all three.
    for (const QString& banco : resultado_->bancos_criados) {
        auto b = abre(banco);
        EXPECT_EQ(linhas(*b, QStringLiteral("SELECT MON$FORCED_WRITES FROM MON$DATABASE")),
                  QStringList{"1"})
            << banco.toStdString();
    }
    ArquivoIni ini(*pasta_ + QStringLiteral("/zentorix.ini"));
    EXPECT_EQ(ini.le(QStringLiteral("Zentorix"), QStringLiteral("Servidor")), *pasta_);
    EXPECT_EQ(ini.le(QStringLiteral("Zentorix"), QStringLiteral("Empresa")), QStringLiteral("1"));
    // A till working from this INI opens the cash-register database the installation made.
    diretorio_servidor = ini.le(QStringLiteral("Zentorix"), QStringLiteral("Servidor"));
    EXPECT_EQ(caminho_banco_frente_caixa(), instalacao::caminho_banco_frente_caixa(*pasta_));
    diretorio_servidor.clear();
}

// The installation makes the key its secrets are sealed under, beside the server-function
// settings and readable by its owner only.
TEST_F(InstalacaoTest, TheInstallationMakesItsSecretsKeyForItsOwnerOnly) {
    const QFileInfo chave(arquivo_chave_segredos());
    ASSERT_TRUE(chave.exists()) << chave.filePath().toStdString();
    EXPECT_EQ(chave.size(), 32);
    EXPECT_EQ(chave.permissions() & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                      QFileDevice::WriteUser),
              QFileDevice::Permissions());
}

// Every attachment makes the engine start the database again. Each new file gets its schema
// and first rows on the attachment that creates it, with forced writes off from the start;
// the update goes on with the attachments that made the main and cash-register files, and
// each file is attached once more at the end, as it takes its real name, to switch forced
// writes back on.
TEST_F(InstalacaoTest, EachDatabaseIsAttachedOnlyWhereTheInstallationNeedsIt) {
    // 8 when the update attached again, 11 when forced writes were switched on twice, 17 when
    // each file took three
    EXPECT_LE(anexos_, 6);
}

TEST_F(InstalacaoTest, EveryBaseAndStepTableAndColumnIsThere) {
    // Base objects that steps drop on purpose, and the columns and tables the main database's
    // steps add (both reviewed lists, one "TABLE.COLUMN" per line, "TABLE.*" for a table).
    const Arquivo removidos = le_arquivo("removidos_passos.tsv");
    const Arquivo adicionados = le_arquivo("objetos_passos.tsv");
    std::set<QString> removidas;
    for (const QString& l : removidos.linhas) {
        removidas.insert(
            l.section(QLatin1Char('\t'), 0, 1).replace(QLatin1Char('\t'), QLatin1Char('|')));
    }
    struct Banco {
        schema::Banco tipo;
        const char* nome;
        QString caminho;
    };
    const Banco bancos[] = {
        {schema::Banco::Dados, "DADOS", instalacao::caminho_banco_dados(*pasta_)},
        {schema::Banco::FrenteCaixa, "FRENTE_CAIXA",
         instalacao::caminho_banco_frente_caixa(*pasta_)},
        {schema::Banco::HistoricoSistema, "HISTORICO_SISTEMA",
         instalacao::caminho_banco_historico(*pasta_)}};
    for (const Banco& b : bancos) {
        SCOPED_TRACE(b.nome);
        auto c = abre(b.caminho);
        const std::set<QString> existentes = colunas(*c);
        const QString nome = QString::fromLatin1(b.nome);
        for (const auto& t : schema::definicaoBanco(b.tipo)) {
            const QString tabela = QString::fromStdString(t.nome);
            for (const auto& col : t.colunas) {
                const QString coluna = QString::fromStdString(col.nome);
                if (removidas.count(nome + QLatin1Char('|') + tabela + QLatin1Char('.') + coluna) ||
                    removidas.count(nome + QLatin1Char('|') + tabela + QStringLiteral(".*"))) {
                    EXPECT_FALSE(existentes.count(tabela + QLatin1Char('.') + coluna))
                        << "dropped by a step: "
                        << (tabela + QLatin1Char('.') + coluna).toStdString();
                    continue;
                }
                EXPECT_TRUE(existentes.count(tabela + QLatin1Char('.') + coluna))
                    << "base column missing: "
                    << (tabela + QLatin1Char('.') + coluna).toStdString();
            }
        }
        for (const QString& l : adicionados.linhas) {
            if (l.section(QLatin1Char('\t'), 0, 0) != nome) {
                continue;
            }
            const QString objeto = l.section(QLatin1Char('\t'), 1, 1);
            EXPECT_TRUE(existentes.count(objeto))
                << "step column missing: " << objeto.toStdString();
        }
        if (b.tipo == schema::Banco::FrenteCaixa) {
            for (const auto& col : test::kColunasFrenteCaixa) {
                const QString objeto = QString::fromLatin1(col.tabela) + QLatin1Char('.') +
                                       QString::fromLatin1(col.coluna);
                EXPECT_TRUE(existentes.count(objeto))
                    << "step column missing: " << objeto.toStdString();
            }
        }
    }
}

TEST_F(InstalacaoTest, TheUpdateLogHoldsOnlyTheReviewedFailures) {
    // The program checks its own log against the same compiled-in list.
    std::set<QString> esperadas;
    for (const auto& [chave, motivo] : instalacao::falhas_revisadas()) {
        EXPECT_FALSE(motivo.trimmed().isEmpty()) << "no reason: " << chave.toStdString();
        esperadas.insert(chave);
    }
    EXPECT_GT(esperadas.size(), 200u);
    EXPECT_EQ(resultado_->falhas_nao_revisadas, QStringList());
    const int ano = QDate::currentDate().year();
    std::set<QString> obtidas;
    for (QString f : test::falhas(*log_)) {
        // The yearly generators carry the year of the run.
        f.replace(QString::number(ano + 1), QStringLiteral("<ANO+1>"));
        f.replace(QString::number(ano), QStringLiteral("<ANO>"));
        obtidas.insert(f);
    }
    test::compara(obtidas, esperadas);
}

// A main-database step that adds a column with a DEFAULT fails on a fresh database whose base
// already holds the column: the base must carry the same default, or a new database and an
// updated one fill new rows apart.
TEST_F(InstalacaoTest, ABaseColumnAStepWouldHaveAddedCarriesTheStepsDefault) {
    static const QRegularExpression adicao(QStringLiteral(
        R"(^ALTER TABLE (\w+) ADD (\w+) .*?\bDEFAULT ('(?:[^']|'')*'|[^\s,]+))"));
    const auto sem_aspas = [](QString v) {
        v = v.trimmed();
        if (v.startsWith(QLatin1String("DEFAULT"), Qt::CaseInsensitive)) {
            v = v.mid(7).trimmed();
        }
        if (v.size() >= 2 && v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\''))) {
            v = v.mid(1, v.size() - 2);
        }
        return v;
    };
    auto c = dados();
    int conferidas = 0;
    for (const QString& f : test::falhas(*log_)) {
        const QRegularExpressionMatch m = adicao.match(f);
        if (!m.hasMatch()) {
            continue;
        }
        // Empty for a column a later step dropped.
        const QStringList padrao = linhas(
            *c, QStringLiteral("SELECT CAST(COALESCE(RF.RDB$DEFAULT_SOURCE, F.RDB$DEFAULT_SOURCE, "
                               "'<none>') AS VARCHAR(200)) FROM RDB$RELATION_FIELDS RF JOIN "
                               "RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE "
                               "RF.RDB$RELATION_NAME = '%1' AND RF.RDB$FIELD_NAME = '%2'")
                    .arg(m.captured(1), m.captured(2)));
        if (padrao.isEmpty()) {
            continue;
        }
        ++conferidas;
        EXPECT_EQ(sem_aspas(padrao.first()).toStdString(), sem_aspas(m.captured(3)).toStdString())
            << f.toStdString();
    }
    EXPECT_GT(conferidas, 10);
}

TEST_F(InstalacaoTest, EveryTriggerAndProcedureIsActiveAndValid) {
    // The numbering triggers of receivable and payable titles: the 2017-07 step installs them
    // switched off.
    const QStringList inativos = {"MOV_CONTAS_PAGAR_01", "MOV_CONTAS_RECEBER_01",
                                  "MOV_IT_CONTAS_PAGAR_01", "MOV_IT_CONTAS_RECEBER_01"};
    for (const QString& banco : atualizados()) {
        SCOPED_TRACE(banco.toStdString());
        auto c = abre(banco);
        EXPECT_EQ(linhas(*c, QStringLiteral("SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS "
                                            "WHERE RDB$SYSTEM_FLAG = 0 AND RDB$TRIGGER_INACTIVE "
                                            "<> 0 ORDER BY 1")),
                  banco == instalacao::caminho_banco_dados(*pasta_) ? inativos : QStringList());
        EXPECT_EQ(linhas(*c, QStringLiteral("SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS "
                                            "WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VALID_BLR IS "
                                            "DISTINCT FROM 1")),
                  QStringList());
        EXPECT_EQ(linhas(*c, QStringLiteral("SELECT TRIM(RDB$PROCEDURE_NAME) FROM "
                                            "RDB$PROCEDURES WHERE RDB$SYSTEM_FLAG = 0 AND "
                                            "RDB$VALID_BLR IS DISTINCT FROM 1")),
                  QStringList());
    }
    auto c = dados();
    // Objects that read base tables and columns: each one is installed on a fresh database.
    static const struct {
        const char* nome;
        const char* consulta;
    } kInstalados[] = {
        {"CAD_PESSOA_01", "RDB$TRIGGERS WHERE RDB$TRIGGER_NAME"},
        {"CAD_PRODUTO_02", "RDB$TRIGGERS WHERE RDB$TRIGGER_NAME"},
        {"MOV_CHEQUE_RECEBIDO_01", "RDB$TRIGGERS WHERE RDB$TRIGGER_NAME"},
        {"MOV_CHEQUE_RECEBIDO_02", "RDB$TRIGGERS WHERE RDB$TRIGGER_NAME"},
        {"MOV_CHEQUE_RECEBIDO_03", "RDB$TRIGGERS WHERE RDB$TRIGGER_NAME"},
        {"MOV_CHEQUE_RECEBIDO_04", "RDB$TRIGGERS WHERE RDB$TRIGGER_NAME"},
        {"MOV_CHEQUE_RECEBIDO_05", "RDB$TRIGGERS WHERE RDB$TRIGGER_NAME"},
        {"MOV_CHEQUE_RECEBIDO_06", "RDB$TRIGGERS WHERE RDB$TRIGGER_NAME"},
        {"MOV_NOTA_FISCAL_COMPRA_02", "RDB$TRIGGERS WHERE RDB$TRIGGER_NAME"},
        {"PRO_CORRIGE_GRADE_FOR_DUPLICADA", "RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME"},
        {"PRO_HIST_NOTA_FISCAL_COMPRA", "RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME"},
        {"PRO_HIST_PEDIDO_VENDA", "RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME"},
        {"PRO_MOV_CONTAS_RECEBER", "RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME"},
        {"PRO_MOV_FECHAMENTO_CONVENIO", "RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME"},
    };
    for (const auto& o : kInstalados) {
        EXPECT_EQ(linhas(*c, QStringLiteral("SELECT COUNT(*) FROM %1 = '%2'")
                                 .arg(QLatin1String(o.consulta), QLatin1String(o.nome))),
                  QStringList{"1"})
            << o.nome;
    }
    // The steps only alter the receivable settlement listing: the definition they replace
    // must be there on a fresh database, and theirs must win.
    EXPECT_EQ(linhas(*c, QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE "
                                        "RDB$PROCEDURE_NAME = 'PRO_MOV_IT_CONTAS_RECEBER' AND "
                                        "RDB$PROCEDURE_SOURCE CONTAINING 'Troco'")),
              QStringList{"1"});
    EXPECT_GT(
        linhas(*c, QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$SYSTEM_FLAG = 0"))
            .value(0)
            .toInt(),
        0);
    EXPECT_GT(
        linhas(*c, QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$SYSTEM_FLAG = 0"))
            .value(0)
            .toInt(),
        0);
}

// How the main database declares the module's functions: "UDR|10" when every one is the
// external routine, "legacy|10" when all are the legacy declarations.
QStringList formas_funcoes_servidor(db::Connection& c) {
    return linhas(c, QStringLiteral("SELECT TRIM(COALESCE(RDB$ENGINE_NAME, 'legacy')), COUNT(*) "
                                    "FROM RDB$FUNCTIONS WHERE RDB$SYSTEM_FLAG = 0 AND "
                                    "RDB$FUNCTION_NAME STARTING WITH 'UDF_' GROUP BY 1"));
}

// The engine the installation runs loads the module's routines: the triggers, the procedures
// and the steps' hashing UPDATEs call them, not the legacy declarations.
TEST_F(InstalacaoTest, TheServerFunctionsAreTheModulesExternalRoutines) {
    auto c = dados();
    ASSERT_TRUE(servidor_carrega_rotinas_udr(*c));
    EXPECT_EQ(formas_funcoes_servidor(*c), QStringList{QStringLiteral("UDR|10")});
    EXPECT_EQ(linhas(*c, QStringLiteral("SELECT COUNT(*) FROM RDB$FUNCTIONS WHERE RDB$SYSTEM_FLAG = 0 "
                                        "AND RDB$ENTRYPOINT NOT STARTING WITH 'Udf.so!'")),
              QStringList{"0"});
    db::Statement st(*c, "SELECT UDF_GERA_HASH_MD5('" + chave_hash_registro().toStdString() +
                             "', 'PRODUTO A') FROM RDB$DATABASE");
    st.execute();
    ASSERT_TRUE(st.next());
    EXPECT_EQ(QByteArray::fromStdString(st.field(0).asBytes()), gera_hash_registro("PRODUTO A"));
}

std::string junta_nomes(const std::set<QString>& nomes) {
    std::string r;
    for (const QString& n : nomes) {
        r += n.toStdString() + '\n';
    }
    return r;
}

// Every trigger and procedure the program's server logic writes stands on a new database of
// its kind, switched on and compiled. One left out on purpose is named here with its reason.
TEST_F(InstalacaoTest, EveryServerObjectTheProgramDefinesStandsActiveAndValid) {
    // Name -> why a new database does without it. None today.
    static const std::map<QString, const char*> kFora = {};
    const std::map<QString, QString> caminhos = {
        {QStringLiteral("DADOS"), instalacao::caminho_banco_dados(*pasta_)},
        {QStringLiteral("FRENTE_CAIXA"), instalacao::caminho_banco_frente_caixa(*pasta_)},
        {QStringLiteral("HISTORICO_SISTEMA"), instalacao::caminho_banco_historico(*pasta_)}};
    std::map<QString, std::set<QString>> vigentes;  // "T NAME" / "P NAME", on and compiled
    for (const auto& [banco, caminho] : caminhos) {
        auto c = abre(caminho);
        for (const QString& l :
             linhas(*c, QStringLiteral(
                            "SELECT 'T ' || TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE "
                            "RDB$SYSTEM_FLAG = 0 AND RDB$TRIGGER_INACTIVE = 0 AND RDB$VALID_BLR = 1 "
                            "UNION ALL SELECT 'P ' || TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES "
                            "WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VALID_BLR = 1"))) {
            vigentes[banco].insert(l);
        }
    }
    const std::vector<ObjetoServidor> objetos = objetos_logica_servidor();
    EXPECT_GT(objetos.size(), 90u);
    std::set<QString> faltam, fora_vigentes;
    for (const ObjetoServidor& o : objetos) {
        ASSERT_TRUE(caminhos.count(o.banco)) << o.nome.toStdString();
        const QString chave = (o.trigger ? QStringLiteral("T ") : QStringLiteral("P ")) + o.nome;
        const bool vigente = vigentes[o.banco].count(chave) > 0;
        if (kFora.count(o.nome)) {
            if (vigente) {
                fora_vigentes.insert(o.banco + QLatin1Char(' ') + chave);
            }
        } else if (!vigente) {
            faltam.insert(o.banco + QLatin1Char(' ') + chave);
        }
    }
    EXPECT_EQ(junta_nomes(faltam), "") << "missing, switched off or not compiled";
    EXPECT_EQ(junta_nomes(fora_vigentes), "") << "left out on purpose, yet installed";
}

// On a copy of a new database, with cash flow controlled: a second statement line of one
// account, a second history row of one cheque and a second cost of one vehicle each take the
// next number, and the account's balance is the sum of its lines.
TEST_F(InstalacaoTest, SecondLinesOfAnAccountAChequeAndAVehicleAreSavedOnANewDatabase) {
    const char* const comum[] = {
        "UPDATE CAD_EMPRESA SET CONTROLA_FLUXO_CAIXA = '2' WHERE CADASTRO = 1",
        "INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, SALDO) "
        "VALUES (1, 1, 'CAIXA', 'Caixa', 0)",
        "INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, TIPO_BAIXA) "
        "VALUES (1, 1, 'DINHEIRO', 'Financeiro')",
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (200, 'CLIENTE')"};
    const auto recebimento = [](int seq, const char* valor) {
        return QStringLiteral("INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, "
                              "CLIENTE, NUMERO, SERIE, PARCELA, SEQ, CONTA, FORMA_PAGAMENTO, "
                              "DATA_PAGAMENTO, VALOR_PAGO) VALUES (1, '001', 'DP', 200, 1, '1', "
                              "1, %1, 1, 1, '2024-03-10', %2)")
            .arg(seq)
            .arg(QLatin1String(valor));
    };
    const auto cheque = [](int numero, const char* valor) {
        return QStringLiteral("INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, CLIENTE, CONTA, "
                              "NUMERO_CHEQUE, VALOR, STATUS, TITULAR) VALUES (1, %1, 200, 1, "
                              "50%1, %2, 'Pendente', 'FULANO')")
            .arg(numero)
            .arg(QLatin1String(valor));
    };
    const auto despesa = [](int numero, const char* descricao, const char* valor) {
        return QStringLiteral("INSERT INTO MOV_DESPESA (EMPRESA, NUMERO, DESCRICAO, VALOR, "
                              "EMISSAO, FORNECEDOR) VALUES (1, %1, '%2', %3, '2024-03-01', 200)")
            .arg(numero)
            .arg(QLatin1String(descricao), QLatin1String(valor));
    };
    const struct {
        const char* nome;
        QStringList comandos;
        const char* consulta;
        QStringList linhas;
        const char* saldo;  // account 1: its balance, its last line's, the sum of its lines
    } casos[] = {
        {"two receipts of one receivable title",
         {QStringLiteral("INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, "
                         "NUMERO, SERIE, PARCELA, NUMERO_DOCUMENTO, REFERENCIA, SALDO, "
                         "SALDO_LIQUIDO) VALUES (1, '001', 'DP', 200, 1, '1', 1, 1, 'VENDA 1', "
                         "100, 100)"),
          recebimento(1, "30"), recebimento(2, "20.5")},
         "SELECT SEQ, HISTORICO, CREDITO FROM CAD_IT_CONTA WHERE EMPRESA = 1 AND CONTA = 1 "
         "ORDER BY SEQ",
         {"1|Recto VENDA 1|30", "2|Recto VENDA 1|20.5"},
         "50.5|50.5|50.5"},
        {"two cheques on one account, the first returned",
         {cheque(1, "40"), cheque(2, "25"),
          QStringLiteral("UPDATE MOV_CHEQUE_RECEBIDO SET STATUS = 'Devolvido' WHERE NUMERO = 1")},
         "SELECT NUMERO, SEQ FROM MOV_IT_CHEQUE_RECEBIDO WHERE EMPRESA = 1 ORDER BY NUMERO, SEQ",
         {"1|1", "1|2", "2|1"},
         "25|25|25"},
        {"two expenses charged to one vehicle",
         {QStringLiteral("INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, DESCRICAO) "
                         "VALUES (1, 5, 'CAMINHAO')"),
          despesa(1, "PNEU", "300"), despesa(2, "OLEO", "80"),
          QStringLiteral("UPDATE MOV_DESPESA SET VEICULO = 5 WHERE EMPRESA = 1")},
         "SELECT SEQ, DESCRICAO, VALOR FROM CAD_IT_VEICULO_DESPESA WHERE EMPRESA = 1 AND "
         "VEICULO = 5 ORDER BY SEQ",
         {"1|PNEU|300", "2|OLEO|80"},
         "0|0|0"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        test::TestDatabase copia(instalacao::caminho_banco_dados(*pasta_).toStdString());
        auto c = copia.connect();
        for (const char* comando : comum) {
            c->execute(comando);
        }
        bool gravou = true;
        for (const QString& comando : caso.comandos) {
            try {
                c->execute(comando.toStdString());
            } catch (const db::Error& e) {
                ADD_FAILURE() << comando.toStdString() << ": " << e.what();
                gravou = false;
                break;
            }
        }
        if (!gravou) {
            continue;
        }
        EXPECT_EQ(linhas(*c, QString::fromLatin1(caso.consulta)), caso.linhas);
        EXPECT_EQ(linhas(*c, QStringLiteral(
                                 "SELECT C.SALDO, COALESCE((SELECT FIRST 1 I.SALDO FROM "
                                 "CAD_IT_CONTA I WHERE I.EMPRESA = C.EMPRESA AND I.CONTA = "
                                 "C.CADASTRO ORDER BY I.SEQ DESC), 0), COALESCE((SELECT "
                                 "SUM(I.CREDITO - I.DEBITO) FROM CAD_IT_CONTA I WHERE I.EMPRESA = "
                                 "C.EMPRESA AND I.CONTA = C.CADASTRO), 0) FROM CAD_CONTA C WHERE "
                                 "C.EMPRESA = 1 AND C.CADASTRO = 1")),
                  QStringList{QString::fromLatin1(caso.saldo)});
    }
}

// The template the window tests copy is made by the same installation: it holds the same
// triggers and procedures, in the same state, as the one above.
TEST_F(InstalacaoTest, TheWindowTestsTemplateHoldsTheSameServerObjects) {
    const QString modelo = qEnvironmentVariable("ZX_TEST_TEMPLATE_DIR");
    ASSERT_FALSE(modelo.isEmpty());
    test::TestDatabase copia((modelo + QStringLiteral("/DADOS.FDB")).toStdString());
    auto c = copia.connect();
    const QString objetos = QStringLiteral(
        "SELECT 'T ' || TRIM(RDB$TRIGGER_NAME) || ' ' || COALESCE(RDB$TRIGGER_INACTIVE, 0) || ' ' "
        "|| COALESCE(RDB$VALID_BLR, 0) FROM RDB$TRIGGERS WHERE RDB$SYSTEM_FLAG = 0 UNION ALL "
        "SELECT 'P ' || TRIM(RDB$PROCEDURE_NAME) || ' ' || COALESCE(RDB$VALID_BLR, 0) FROM "
        "RDB$PROCEDURES WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1");
    const QStringList esperados = linhas(*dados(), objetos);
    EXPECT_GT(esperados.size(), 100);
    EXPECT_EQ(linhas(*c, objetos), esperados);
}

// The list above is the whole of the server logic: every object its sources write, by a
// literal statement or by a catalogue entry, is in it.
TEST(LogicaServidorListada, EveryObjectTheSourcesWriteIsListed) {
    const QDir pasta(qEnvironmentVariable("ZX_SOURCE_DIR") +
                     QStringLiteral("/src/database/server_logic"));
    const QStringList fontes = pasta.entryList({QStringLiteral("*.cpp")}, QDir::Files);
    ASSERT_GT(fontes.size(), 10) << pasta.path().toStdString();
    static const QRegularExpression comando(QStringLiteral(
        R"(\b(?:CREATE\s+OR\s+ALTER|RECREATE|CREATE|ALTER)\s+(TRIGGER|PROCEDURE)\s+([A-Z][A-Z0-9_$]*)(?![%\w$]))"));
    static const QRegularExpression entrada(
        QStringLiteral(R"re(\{QStringLiteral\("([A-Z][A-Z0-9_$]*)"\),\s*(true|false)\b)re"));
    std::set<QString> listados;
    for (const ObjetoServidor& o : objetos_logica_servidor()) {
        listados.insert((o.trigger ? QStringLiteral("T ") : QStringLiteral("P ")) + o.nome);
    }
    std::set<QString> escritos;
    for (const QString& f : fontes) {
        QFile arquivo(pasta.filePath(f));
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << f.toStdString();
        const QString texto = QString::fromUtf8(arquivo.readAll());
        for (auto it = comando.globalMatch(texto); it.hasNext();) {
            const auto m = it.next();
            escritos.insert(m.captured(1).left(1) + QLatin1Char(' ') + m.captured(2));
        }
        for (auto it = entrada.globalMatch(texto); it.hasNext();) {
            const auto m = it.next();
            escritos.insert((m.captured(2) == QLatin1String("true") ? QStringLiteral("T ")
                                                                     : QStringLiteral("P ")) +
                            m.captured(1));
        }
    }
    EXPECT_GT(escritos.size(), 90u);
    std::set<QString> fora;
    for (const QString& e : escritos) {
        if (!listados.count(e)) {
            fora.insert(e);
        }
    }
    EXPECT_EQ(junta_nomes(fora), "");
}

TEST_F(InstalacaoTest, TheAdministratorLogsInAndTheCompanyRowIsSigned) {
    auto c = dados();
    // What the login window lists and checks.
    EXPECT_EQ(linhas(*c, QStringLiteral("SELECT CADASTRO, NOME FROM CAD_EMPRESA")),
              QStringList{"1|EMPRESA"});
    EXPECT_EQ(linhas(*c, QStringLiteral("SELECT CADASTRO, LOGIN, ADMINISTRADOR_SISTEMA, "
                                        "DEPARTAMENTO_EMPRESA FROM CAD_USUARIO_SISTEMA WHERE "
                                        "EMPRESA = 1 AND INATIVO = '1'")),
              QStringList{"1|ADMINISTRADOR|2|1"});
    const QString senha =
        linhas(*c, QStringLiteral("SELECT SENHA FROM CAD_USUARIO_SISTEMA WHERE CADASTRO = 1"))
            .value(0);
    EXPECT_FALSE(senha.contains(kSenha));
    EXPECT_TRUE(schema::verificaSenha(kSenha, senha));
    EXPECT_FALSE(schema::verificaSenha(kSenha + QLatin1Char('x'), senha));

    // The 17 identity values as the company registration hashes them.
    const QStringList v =
        linhas(*c, QStringLiteral("SELECT CADASTRO, NOME, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
                                  "COMPLEMENTO, CEP, CIDADE, CNPJ_CPF, INSCRICAO_ESTADUAL, "
                                  "INSCRICAO_MUNICIPAL, FONE_01, FONE_02, FAX, EMAIL, "
                                  "HOME_PAGE FROM CAD_EMPRESA"))
            .value(0)
            .split(QLatin1Char('|'));
    ASSERT_EQ(v.size(), 17);
    QStringList texto;
    for (const QString& x : v) {
        texto << (x == QLatin1String("<null>") ? QString() : x);
    }
    const std::string bytes = db::toWin1252(texto.join(QLatin1Char(' ')));
    const QString hash =
        QString::fromLatin1(gera_hash_registro(QByteArray(bytes.data(), int(bytes.size()))));
    EXPECT_EQ(linhas(*c, QStringLiteral("SELECT HASH_MD5, HASH_MD5_QUANTIDADE FROM CAD_EMPRESA")),
              QStringList{hash + QStringLiteral("|17")});
}

// Company settings that an update step gives a value only when it adds the column. The base
// schema already holds these columns, so on a fresh installation the additions fail and the
// first company must get the same values from the columns' defaults, as a database updated over
// the years has them. Reviewed by hand against the steps.
struct ValorEmpresa {
    const char* coluna;
    const char* valor;  // numbers compared as numbers
};

const ValorEmpresa kValoresEmpresaDados[] = {
    // Switches and texts set on the rows when the column arrives.
    {"ABRE_COMPROVANTE_ENTREGA_ECF", "1"},
    {"API_FORNECEDOR_CONEXAO", "HTTP"},
    {"API_FORNECEDOR_INTERVALO_VERIF", "1"},
    {"API_FORNECEDOR_PROMO_INTERVALO", "1"},
    {"APAGA_XML_IMPORT_NOTA_COMPRA", "2"},
    {"ATT_PRECO_CUSTO_PROD_IMP_XML", "2"},
    {"CONTROLA_DEVOLUCAO_VENDA", "1"},
    {"EMAIL_XML_EXCLUIR_EMAIL", "1"},
    {"EMAIL_XML_INTERVALO_VERIF", "1"},
    {"EMAIL_XML_SALVAR_EMAIL", "1"},
    {"EMPENHAR_ORDEM_SERVICO", "2"},
    {"ENVIA_PRODUTO_FTP", "1"},
    {"ENVIA_XML_NFE_CONTABILIDADE", "1"},
    {"ENVIA_XML_NFE_FTP", "1"},
    {"ENVIAR_EMAIL_ASSISTENCIA_NFE", "1"},
    {"EXIBE_REFERENCIA_CONS_PRODUTO", "1"},
    {"FATURAMENTO_OS_IMPRIME_CUPOM", "1"},
    {"FILTRO_CONS_PEDIDO_COMPRA", "Pendentes"},
    {"FILTRO_CONS_PEDIDO_VENDA", "Pendentes"},
    {"FONTE_DESC_CONS_PRODUTO", "Times New Roman"},
    {"FTP_CONJUNTO_DIRETORIO_SALVAR", "/home/zentorix/www/Conjuntos.processar"},
    {"FTP_PRODUTO_DIRETORIO_SALVAR", "/home/zentorix/www/Produtos.processar"},
    {"FTP_XML_DIRETORIO_SALVAR", "/home/zentorix/www/nfe"},
    {"FTP_XML_INTERVALO_VERIF", "15"},
    {"GRAVA_HIST_ITEM_NOTA_VENDA", "2"},
    {"GRAVA_HIST_ITEM_PEDIDO_COMPRA", "2"},
    {"GRAVA_HIST_ITEM_PEDIDO_VENDA", "2"},
    {"IMPORTA_INFO_COMPRA_VENDA", "1"},
    {"IMPORTAR_TRIBUTO_ICMS", "1"},
    {"IMPRIME_CUBAGEM_NFE", "1"},
    {"IMPRIME_LOGO_EXPANDIDA_NFE", "1"},
    {"LISTA_CODIGO_PRODUTO_COMPRA", "1"},
    {"LISTA_VEICULO_IMPRESSAO_PV", "1"},
    {"LISTAR_COMPRA_ITEM_VENDA", "1"},
    {"LISTAR_EQUIPAMENTO_CONSULTA_PV", "1"},
    {"MENSAGEM_ULTIMA_COMPRA_CLIENTE", "1"},
    {"MOSTRA_MSG_PROD_DUPLICADO_PV", "1"},
    {"MUDA_VEICULO_CLIENTE_OS", "1"},
    {"NAO_ALTERA_PV_ORCAMENTO", "1"},
    {"NAO_USA_SENHA_RESTRICAO_CUPOM", "1"},
    {"PED_PROD_INTERVALO_VERIF", "5"},
    {"PERC_CUSTO_PRODUTO_ADMIN", "0"},
    {"PERC_CUSTO_PRODUTO_MASTER", "0"},
    {"PERGUNTA_VINCULA_CADASTRA_PROD", "1"},
    {"PERIODO_IMPORTACAO_1_FINAL", "13:15"},
    {"PERIODO_IMPORTACAO_1_INICIAL", "12:15"},
    {"PERIODO_IMPORTACAO_2_FINAL", "07:00"},
    {"PERIODO_IMPORTACAO_2_INICIAL", "19:00"},
    {"PERMITE_ALTERAR_EMISSAO_PV", "2"},
    {"PERMITE_ALTERAR_PV_APOS_LANCTO", "2"},
    {"PERMITE_CAD_MESMA_REFERENCIA", "1"},
    {"PERMITE_DIGITAR_LOTE_BOLETO", "1"},
    {"PREENCHER_DATA_HORA_SAIDA", "1"},
    {"QTDE_CASA_DECIMAL_PRECO_VENDA", "2"},
    {"QUANTIDADE_NOTAS_LOTE", "1"},
    {"TOMADOR_CTE", "Destinatário"},
    {"USA_ASS_EMAIL_PERSONALIZADA", "1"},
    {"USA_CFOP_ENTRADA_CAD_PRODUTO", "1"},
    {"USA_CONTROLE_NFE_REMESSA_IND", "1"},
    {"USA_CONTROLE_PEDIDO_PRODUTO", "1"},
    {"USA_CONVENIO_NFE", "1"},
    {"USA_EMAIL_XML", "1"},
    {"USA_EMISSAO_ETIQUETAS_GER_NFE", "1"},
    {"USA_HORA_EMISSAO_GRAVACAO_PV", "1"},
    {"USA_IMPRESSORA_PADRAO_NFE", "2"},
    {"USA_INFO_COMPLEMENTAR_PRODUTOS", "1"},
    {"USA_INTEGRACAO_API_FORN_PROMO", "1"},
    {"USA_INTEGRACAO_API_FORNECEDOR", "1"},
    {"USA_INTEGRACAO_REPRESENTACAO", "1"},
    {"USA_LAYOUT_ESPECIFICO_EMAIL_NF", "1"},
    {"USA_LOGO_PROMOCAO", "1"},
    {"USA_LOGO_PROMOCAO_CABECALHO", "1"},
    {"USA_MOTIVO_CANC_PEDIDO_VENDA", "2"},
    {"USA_NUM_ORDEM_IMPORTACAO_NOTA", "1"},
    {"USA_PEDIDO_LIBERADO", "1"},
    {"USA_PROPRIETARIO_VEICULO", "1"},
    {"USA_REF_EXATA_CONSULTA_PRODUTO", "1"},
    {"USA_TELA_FUNCION_ORDEM_SERVICO", "1"},
    {"UTILIZA_COMPLEMENTO_ITEM_NFE", "1"},
    {"UTILIZA_CONDICAO_PAGAMENTO_PV", "1"},
    {"UTILIZA_CONTATO_CLIENTE_PV", "1"},
    {"UTILIZA_ENDERECO_PEDIDO_VENDA", "1"},
    {"UTILIZA_ENVIO_PAF_ECF", "1"},
    {"UTILIZA_FAMILIA_CAD_PRODUTO", "1"},
    {"UTILIZA_IMPRESSORA_TERMICA", "1"},
    {"UTILIZA_NOME_FANTASIA_CONS_PV", "1"},
    {"UTILIZA_REFERENCIA_PRODUTO_PV", "1"},
    {"UTILIZA_SENHA_USUARIO_PV", "1"},
    {"UTILIZA_STATUS_PEDIDO_HIST_PRO", "1"},
    {"UTILIZA_TARIFA_BOLETO_CARTAO", "1"},
    {"VALIDAR_CODIGO_BARRA_PRODUTO", "2"},
    {"VALOR_LIMITE_EMISSAO_MDE", "100000"},
    {"VALOR_ZERADO_PEDIDO_COMPRA", "1"},
    {"VERIFICA_PRECO_CUSTO_NT_COMPRA", "1"},
    // Given on addition, then set again on every database by the 2018-12 customer step.
    {"FECHA_CAD_PRODUTO_AUTOMATICO", "2"},
    {"GRAVA_ESPELHO_XML_COMPRA", "2"},
    {"USA_INFO_CAIXA_NOTA_COMPRA", "1"},
    {"VALIDA_NOMES_IMPORTACAO_COMPRA", "1"},
    // Additions that carry a DEFAULT of their own.
    {"ATUALIZA_CLIENTE_PERIODO", "1"},
    {"CADASTRA_PRODUTO_IMP_ARQ_XML", "1"},
    {"CNPJ_CPF_OBRIGATORIO_PESSOA", "2"},
    {"DIGITA_QUANTIDADE_PARCELAS_TEF", "1"},
    {"EMITE_CF_ANTES_DE_IMPRIMIR_NF", "1"},
    {"EMPENHA_ESTOQUE_PEDIDO_VENDA", "2"},
    {"EXIBE_ESTOQUE_PRODUTO_PV", "1"},
    {"IE_RG_OBRIGATORIO_PESSOA", "2"},
    {"IMPRIME_ACRESCIMO_OS_CF", "2"},
    {"IMPRIME_COMPROVANTE_NAO_FISCAL", "2"},
    {"IMPRIME_DUPLICATA", "1"},
    {"INFORMA_PARCELA_CREDIARIO_ECF", "1"},
    {"LISTAR_COMPLEMENTO_PRODUTO_NFE", "1"},
    {"LISTAR_CONTATO_CONS_CLIENTE", "1"},
    {"OBRIGA_EQUIP_ORDEM_SERVICO", "2"},
    {"OBRIGA_GRUPO_EQUIPAMENTO", "1"},
    {"OPCAO_DUPLICATA", "DOS"},
    {"OPCAO_IMPRESSAO_ORDEM_SERVICO", "Folha A4 - DOS"},
    {"OPCAO_IMPRESSAO_RECIBO", "01 Via"},
    {"PERCENTUAL_MINIMO_LUCRO_PROD", "0"},
    {"QUANTIDADE_COPIAS_PEDIDO_VENDA", "1"},
    {"TIPO_NUMERO_CONTAS_RECEBER", "Número do Documento"},
    {"TIPO_PAPEL_PADRAO_IMPRESSORA", "Folha A4"},
    {"USA_DESCONTO_PRECO_A_VISTA", "2"},
    {"USA_GRADE_FORNECEDOR_PEDIDO", "1"},
    {"USA_MARKUP_PRECO_VENDA", "1"},
    {"USA_NF_ORDEM_SERVICO", "1"},
    {"USA_OBS_CLIENTE_ORDEM_SERVICO", "1"},
    {"USA_RECEITA_MEDICA_OS", "1"},
    {"USA_UNIDADE_CONSUMO_PRODUTO", "1"},
    {"UTILIZA_COMPRA_CARTAO_BNDES", "1"},
    {"UTILIZA_LETRAS_CODIGO_BARRA", "1"},
    {"UTILIZA_TABELA_PRECO_VENDA", "1"},
};

// The cash-register steps add these with a DEFAULT; its base holds them too.
const ValorEmpresa kValoresEmpresaCaixa[] = {
    {"DIGITA_QUANTIDADE_PARCELAS_TEF", "1"},
    {"IMPRIME_COMPROVANTE_NAO_FISCAL", "2"},
    {"IMPRIME_DUPLICATA", "1"},
    {"INFORMA_PARCELA_CREDIARIO_ECF", "1"},
    {"LISTAR_CONTATO_CONS_CLIENTE", "1"},
    {"OPCAO_DUPLICATA", "DOS"},
    {"USA_GRADE_FORNECEDOR_COMPRA", "1"},
    {"USA_GRADE_FORNECEDOR_PEDIDO", "1"},
    {"UTILIZA_LETRAS_CODIGO_BARRA", "1"},
};

void confere_valores_empresa(db::Connection& c, db::Transaction* tr,
                             const std::vector<ValorEmpresa>& valores) {
    for (const ValorEmpresa& v : valores) {
        SCOPED_TRACE(v.coluna);
        db::Statement st(
            c, std::string("SELECT ") + v.coluna + " FROM CAD_EMPRESA WHERE CADASTRO = 1", tr);
        st.execute();
        ASSERT_TRUE(st.next());
        const db::Value valor = st.field(0);
        const QString esperado = QString::fromUtf8(v.valor);
        if (valor.type() == db::Value::Type::Integer || valor.type() == db::Value::Type::Double) {
            EXPECT_EQ(valor.asDouble(), esperado.toDouble());
        } else {
            EXPECT_EQ(valor.isNull() ? QStringLiteral("<null>") : valor.asString(), esperado);
        }
        st.close();
    }
}

TEST_F(InstalacaoTest, TheFirstCompanyHasTheSettingsTheStepsGiveOnAddition) {
    auto c = dados();
    confere_valores_empresa(*c, nullptr,
                            {std::begin(kValoresEmpresaDados), std::end(kValoresEmpresaDados)});
}

// A new installation sends no document to production until the user ticks it: the MDF-e like
// the NF-e and the CT-e.
TEST_F(InstalacaoTest, ANewInstallationsDocumentsStartOutsideProduction) {
    auto c = dados();
    EXPECT_EQ(linhas(*c, QStringLiteral("SELECT COALESCE(AMBIENTE_NFE, ''), COALESCE(AMBIENTE_CTE, ''), "
                                        "COALESCE(AMBIENTE_MDFE, '') FROM CAD_EMPRESA")),
              QStringList{QStringLiteral("||")});
}

// The installation writes no company into the cash-register database: a row inserted there
// takes the defaults; it is rolled back so the second run finds the database as it was.
TEST_F(InstalacaoTest, ACompanyRowOfTheCashRegisterTakesTheSettingsItsStepsGive) {
    auto c = caixa();
    db::Transaction tr(*c);
    tr.start();
    {
        db::Statement st(*c, "INSERT INTO CAD_EMPRESA (CADASTRO) VALUES (1)", &tr);
        st.execute();
    }
    confere_valores_empresa(*c, &tr,
                            {std::begin(kValoresEmpresaCaixa), std::end(kValoresEmpresaCaixa)});
    tr.rollback();
}

// Company settings that the point of sale, the financial windows and the settings window read by
// name but that no update step adds: both updated databases must carry them from their base
// schema, with the storage the settings window gives them.
struct ColunaEmpresa {
    const char* coluna;
    const char* tipo;  // as the catalogue describes it: type code / length
    bool caixa;        // the cash-register database holds it too
};

const ColunaEmpresa kColunasEmpresa[] = {
    {"USA_DADOS_SINCRONIZADOS_ECF", "37/1", true},     // check box
    {"UTILIZA_CARTAO_FIDELIDADE", "37/1", true},       // check box
    {"FORMA_PAGAMENTO_DINHEIRO", "8/4", true},         // payment-form code
    {"CENTRO_CUSTO_CUPOM_FISCAL", "8/4", true},        // cost-centre code
    {"PLANO_CONTAS_CF_VENDA_A_VISTA", "37/15", true},  // chart-of-accounts code
    {"MENSAGEM_CUPOM_FISCAL", "37/80", true},
    {"ALIQUOTA_ISS", "27/8", true},
    {"PERCENTUAL_CARTAO_FIDELIDADE", "27/8", true},
    {"DIRETORIO_ARQUIVO_BALANCA", "37/150", false},
    {"ALIQUOTA_PIS", "27/8", false},  // the cash-register steps add it there
    {"UTILIZA_NFE", "37/1", false},
};

TEST_F(InstalacaoTest, TheCompanyRowHoldsTheSettingsNoStepAdds) {
    auto d = dados();
    auto fc = caixa();
    for (const ColunaEmpresa& col : kColunasEmpresa) {
        SCOPED_TRACE(col.coluna);
        const QString sql = QStringLiteral(
                                "SELECT F.RDB$FIELD_TYPE || '/' || F.RDB$FIELD_LENGTH || '/' || "
                                "COALESCE(RF.RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS RF "
                                "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                "WHERE RF.RDB$RELATION_NAME = 'CAD_EMPRESA' AND "
                                "RF.RDB$FIELD_NAME = '%1'")
                                .arg(QString::fromLatin1(col.coluna));
        // Optional settings: a company row without them must still be written.
        const std::string esperado = std::string(col.tipo) + "/0";
        EXPECT_EQ(linhas(*d, sql).join(QLatin1Char(',')).toStdString(), esperado)
            << "main database";
        if (col.caixa) {
            EXPECT_EQ(linhas(*fc, sql).join(QLatin1Char(',')).toStdString(), esperado)
                << "cash-register database";
        }
    }
}

// Last in the file: runs the installation again on the folder.
// The main window's banner reads the support telephone and e-mail from this row.
// Foreign keys whose columns the base schema already holds: the steps that add column and key in
// one statement fail there, so a later step adds the key by itself.
struct ChaveEsperada {
    const char* tabela;
    const char* colunas;  // as the catalogue lists them, comma-joined
    const char* referencia;
};

const ChaveEsperada kChavesColunasBase[] = {
    {"CAD_EMPRESA", "CADASTRO,CENTRO_CUSTO_ORDEM_SERVICO", "CAD_CENTRO_CUSTO(EMPRESA,CADASTRO)"},
    {"CAD_EMPRESA", "CADASTRO,INSTRUCAO_COBRANCA_OS", "CAD_INSTRUCAO_COBRANCA(EMPRESA,CADASTRO)"},
    {"CAD_EMPRESA", "CADASTRO,PLANO_CONTAS_ESTOQUE_PRODUTO", "CAD_PLANO_CONTAS(EMPRESA,CADASTRO)"},
    {"CAD_EMPRESA", "CADASTRO,PLANO_CONTAS_ORDEM_SERVICO", "CAD_PLANO_CONTAS(EMPRESA,CADASTRO)"},
    {"CAD_EMPRESA", "CADASTRO,PRODUTO_FRANQUIA_ORDEM_SERVICO", "CAD_PRODUTO(EMPRESA,CADASTRO)"},
    // the service-order CFOP is renamed by its step, key and all
    {"CAD_EMPRESA", "CADASTRO,CFOP_FATURAMENTO_ORDEM_SERVICO",
     "CAD_NATUREZA_OPERACAO(EMPRESA,CADASTRO)"},
    {"CAD_PRODUTO", "FORNECEDOR", "CAD_PESSOA(CADASTRO)"},
    {"MOV_NOTA_FISCAL_VENDA", "MODALIDADE_FRETE", "CAD_MODALIDADE_FRETE(CADASTRO)"},
    {"MOV_NOTA_FISCAL_VENDA", "EMPRESA,TABELA_PRECO_VENDA", "MOV_TABELA_PRECO_VENDA(EMPRESA,NUMERO)"},
    // deleting a person with loyalty cards is refused, as for the person's other lists
    {"CAD_IT_PESSOA_CARTAO_FIDELIDADE", "CLIENTE", "CAD_PESSOA(CADASTRO)"},
};

TEST_F(InstalacaoTest, ColumnsOfTheBaseSchemaCarryTheForeignKeysTheirStepsGive) {
    auto c = dados();
    const auto segmentos = [](const char* indice) {
        return QStringLiteral("(SELECT LIST(TRIM(S.RDB$FIELD_NAME), ',') FROM (SELECT S2.RDB$FIELD_NAME "
                              "FROM RDB$INDEX_SEGMENTS S2 WHERE S2.RDB$INDEX_NAME = %1 ORDER BY "
                              "S2.RDB$FIELD_POSITION) S)")
            .arg(QLatin1String(indice));
    };
    for (const ChaveEsperada& k : kChavesColunasBase) {
        SCOPED_TRACE(std::string(k.tabela) + " " + k.colunas);
        const QStringList chaves = linhas(
            *c, QStringLiteral("SELECT %1 || ' ' || TRIM(U.RDB$RELATION_NAME) || '(' || %2 || ')/' || "
                               "TRIM(R.RDB$DELETE_RULE) || '/' || TRIM(R.RDB$UPDATE_RULE) "
                               "FROM RDB$RELATION_CONSTRAINTS C "
                               "JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = C.RDB$CONSTRAINT_NAME "
                               "JOIN RDB$RELATION_CONSTRAINTS U ON U.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ "
                               "WHERE C.RDB$RELATION_NAME = '%3' AND C.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'")
                    .arg(segmentos("C.RDB$INDEX_NAME"), segmentos("U.RDB$INDEX_NAME"),
                         QLatin1String(k.tabela)));
        const QString esperada = QStringLiteral("%1 %2/RESTRICT/RESTRICT")
                                     .arg(QLatin1String(k.colunas), QLatin1String(k.referencia));
        EXPECT_EQ(chaves.count(esperada), 1) << chaves.join(QLatin1Char('\n')).toStdString();
    }
}

// A code with no row behind it is refused; the empty setting (NULL) stays allowed. Each write is
// rolled back: the second run finds the database as the installation left it.
TEST_F(InstalacaoTest, AStrayCodeInAKeyedBaseColumnIsRefused) {
    struct Escrita {
        const char* recusada;
        const char* aceita;
    };
    const Escrita escritas[] = {
        {"UPDATE CAD_EMPRESA SET CENTRO_CUSTO_ORDEM_SERVICO = 987654",
         "UPDATE CAD_EMPRESA SET CENTRO_CUSTO_ORDEM_SERVICO = NULL"},
        {"UPDATE CAD_EMPRESA SET INSTRUCAO_COBRANCA_OS = 987654",
         "UPDATE CAD_EMPRESA SET INSTRUCAO_COBRANCA_OS = NULL"},
        {"UPDATE CAD_EMPRESA SET PLANO_CONTAS_ESTOQUE_PRODUTO = 'ZX-SEM-CONTA'",
         "UPDATE CAD_EMPRESA SET PLANO_CONTAS_ESTOQUE_PRODUTO = NULL"},
        {"UPDATE CAD_EMPRESA SET PLANO_CONTAS_ORDEM_SERVICO = 'ZX-SEM-CONTA'",
         "UPDATE CAD_EMPRESA SET PLANO_CONTAS_ORDEM_SERVICO = NULL"},
        {"UPDATE CAD_EMPRESA SET PRODUTO_FRANQUIA_ORDEM_SERVICO = 987654",
         "UPDATE CAD_EMPRESA SET PRODUTO_FRANQUIA_ORDEM_SERVICO = NULL"},
        {"INSERT INTO CAD_IT_PESSOA_CARTAO_FIDELIDADE (CLIENTE, NUMERO_CARTAO_FIDELIDADE, SEQ) "
         "VALUES (987654, 1, 1)",
         "DELETE FROM CAD_IT_PESSOA_CARTAO_FIDELIDADE WHERE CLIENTE = 987654"},
    };
    auto c = dados();
    ASSERT_EQ(linhas(*c, QStringLiteral("SELECT COUNT(*) FROM CAD_EMPRESA")),
              QStringList{QStringLiteral("1")});
    for (const Escrita& e : escritas) {
        SCOPED_TRACE(e.recusada);
        db::Transaction tr(*c);
        tr.start();
        EXPECT_THROW(c->executeImmediate(e.recusada, &tr), db::Error);
        EXPECT_NO_THROW(c->executeImmediate(e.aceita, &tr));
        tr.rollback();
    }
}

TEST_F(InstalacaoTest, TheSoftwareHouseRowCarriesTheSupportContacts) {
    auto c = dados();
    EXPECT_EQ(linhas(*c, QStringLiteral("SELECT CADASTRO, FONE, EMAIL, NOME_SOFTWARE FROM "
                                        "CAD_SOFTWARE_HOUSE")),
              QStringList{QStringLiteral("1|%1|%2|Zentorix")
                              .arg(fone_suporte_tecnico, email_suporte_tecnico)});
}

// The public tables a fresh installation carries, judged by what is known of them and not by
// the data files: the 5,570 municipalities of the IBGE, the 27 states, and the codes the fiscal
// documents write.
TEST_F(InstalacaoTest, ReferenceTablesHoldThePublicTables) {
    auto c = dados();
    const auto conta = [&](const char* sql) {
        return linhas(*c, QString::fromLatin1(sql)).value(0).toInt();
    };
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CAD_CIDADE"), 5570);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CAD_ALIQUOTA_ICMS_ESTADO"), 27);
    EXPECT_GE(conta("SELECT COUNT(*) FROM CAD_PAIS"), 230);
    // Municipalities by state, as the IBGE counts them.
    EXPECT_EQ(linhas(*c, QStringLiteral("SELECT ESTADO, COUNT(*) FROM CAD_CIDADE WHERE ESTADO IN "
                                        "('MG', 'SP', 'RS', 'BA', 'PE', 'RR', 'AP', 'DF') "
                                        "GROUP BY ESTADO ORDER BY ESTADO")),
              (QStringList{"AP|16", "BA|417", "DF|1", "MG|853", "PE|185", "RR|15", "RS|497",
                           "SP|645"}));
    // Every city of Brazil lies in the state whose IBGE code opens its own, and is active.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CAD_CIDADE C LEFT JOIN CAD_ALIQUOTA_ICMS_ESTADO E ON "
                    "E.ESTADO = C.ESTADO WHERE C.PAIS <> 1058 OR C.INATIVO <> '1' OR "
                    "E.CODIGO_ESTADO_IBGE IS NULL OR "
                    "CAST(C.CADASTRO / 100000 AS INTEGER) <> E.CODIGO_ESTADO_IBGE"),
              0);
    // The seventh digit of an IBGE code checks the first six (weights 1 and 2, the digits of
    // each product added); nine municipalities have codes that break it, and keep them.
    QStringList fora_da_regra;
    for (const QString& codigo : linhas(*c, QStringLiteral("SELECT CADASTRO FROM CAD_CIDADE ORDER BY 1"))) {
        int soma = 0;
        for (int i = 0; i < 6; ++i) {
            const int p = codigo[i].digitValue() * (i % 2 == 0 ? 1 : 2);
            soma += p / 10 + p % 10;
        }
        if (codigo.size() != 7 || (10 - soma % 10) % 10 != codigo[6].digitValue()) {
            fora_da_regra << codigo;
        }
    }
    EXPECT_EQ(fora_da_regra, (QStringList{"2201919", "2201988", "2202251", "2611533", "3117836",
                                          "3152131", "4305871", "5203939", "5203962"}));
    // The central bank's country codes end in a check digit (modulus 11, weights 2 to 4 from
    // the right); only the codes it gave later, squeezed between the old ones, do not.
    QStringList paises_fora_da_regra;
    for (const QString& l : linhas(*c, QStringLiteral("SELECT CADASTRO FROM CAD_PAIS ORDER BY 1"))) {
        const QString codigo = l.rightJustified(4, QLatin1Char('0'));
        const int soma = codigo[2].digitValue() * 2 + codigo[1].digitValue() * 3 +
                         codigo[0].digitValue() * 4;
        if ((11 - soma % 11) % 11 % 10 != codigo[3].digitValue()) {
            paises_fora_da_regra << l;
        }
    }
    EXPECT_EQ(paises_fora_da_regra,
              (QStringList{"1504", "1508", "3595", "4985", "5780", "7370", "7600"}));

    static const struct {
        const char* sql;
        const char* esperado;
    } casos[] = {
        // cMun, xMun and the state of the recipient's city; cUF of the state; cPais.
        {"SELECT CADASTRO, NOME, ESTADO, PAIS FROM CAD_CIDADE WHERE CADASTRO = 3550308",
         "3550308|SÃO PAULO|SP|1058"},
        {"SELECT CADASTRO, NOME, ESTADO, PAIS FROM CAD_CIDADE WHERE CADASTRO = 5300108",
         "5300108|BRASÍLIA|DF|1058"},
        {"SELECT NOME, ESTADO FROM CAD_CIDADE WHERE CADASTRO = 2304400", "FORTALEZA|CE"},
        {"SELECT NOME, ESTADO FROM CAD_CIDADE WHERE CADASTRO = 4106902", "CURITIBA|PR"},
        // The two municipalities an older step writes keep its names.
        {"SELECT NOME FROM CAD_CIDADE WHERE CADASTRO = 4220000", "BALNEARIO RINCAO"},
        {"SELECT CODIGO_ESTADO_IBGE, NOME_ESTADO FROM CAD_ALIQUOTA_ICMS_ESTADO WHERE ESTADO = 'SP'",
         "35|SÃO PAULO"},
        {"SELECT CODIGO_ESTADO_IBGE, NOME_ESTADO FROM CAD_ALIQUOTA_ICMS_ESTADO WHERE ESTADO = 'DF'",
         "53|DISTRITO FEDERAL"},
        {"SELECT CODIGO_ESTADO_IBGE FROM CAD_ALIQUOTA_ICMS_ESTADO WHERE ESTADO = 'RO'", "11"},
        {"SELECT CODIGO_ESTADO_IBGE FROM CAD_ALIQUOTA_ICMS_ESTADO WHERE ESTADO = 'MS'", "50"},
        {"SELECT NOME, INATIVO FROM CAD_PAIS WHERE CADASTRO = 1058", "BRASIL|1"},
        {"SELECT NOME FROM CAD_PAIS WHERE CADASTRO = 639", "ARGENTINA"},
        {"SELECT NOME FROM CAD_PAIS WHERE CADASTRO = 2496", "ESTADOS UNIDOS"},
        {"SELECT NOME FROM CAD_PAIS WHERE CADASTRO = 5860", "PARAGUAI"},
        {"SELECT NOME FROM CAD_PAIS WHERE CADASTRO = 6076", "PORTUGAL"},
        // Every model the documents write or refer to.
        {"SELECT LIST(CADASTRO, ' ') FROM (SELECT CADASTRO FROM CAD_MODELO_DOCUMENTO_FISCAL WHERE "
         "CADASTRO IN ('01', '1A', '02', '04', '2B', '2C', '2D', '55', '57', '58', '59', '65', '67') "
         "AND INATIVO = '1' ORDER BY CADASTRO)",
         "01 02 04 1A 2B 2C 2D 55 57 58 59 65 67"},
        {"SELECT DESCRICAO FROM CAD_MODELO_DOCUMENTO_FISCAL WHERE CADASTRO = '55'",
         "NOTA FISCAL ELETRÔNICA"},
        // The older step's model 65 stays as it wrote it.
        {"SELECT DESCRICAO FROM CAD_MODELO_DOCUMENTO_FISCAL WHERE CADASTRO = '65'",
         "NOTA FISCAL ELETRONICA PARA CONSUMIDOR FINAL"},
        // Origin 0 to 8 times the eleven CST of the NF-e.
        {"SELECT COUNT(*), MIN(CADASTRO), MAX(CADASTRO) FROM CAD_TRIBUTO_ICMS", "99|000|890"},
        {"SELECT DESCRICAO FROM CAD_TRIBUTO_ICMS WHERE CADASTRO = '060'",
         "ICMS COBRADO ANTERIORMENTE POR SUBSTITUIÇÃO TRIBUTÁRIA - ORIGEM 0"},
        {"SELECT LIST(CADASTRO, ' ') FROM (SELECT CADASTRO FROM CAD_TRIBUTO_SIMPLES_NACIONAL ORDER BY 1)",
         "101 102 103 201 202 203 300 400 500 900"},
        {"SELECT LIST(CADASTRO, ' ') FROM (SELECT CADASTRO FROM CAD_TRIBUTO_IPI ORDER BY 1)",
         "00 01 02 03 04 05 49 50 51 52 53 54 55 99"},
        {"SELECT COUNT(*), MIN(CADASTRO), MAX(CADASTRO) FROM CAD_TRIBUTO_PIS", "33|01|99"},
        {"SELECT COUNT(*), MIN(CADASTRO), MAX(CADASTRO) FROM CAD_TRIBUTO_COFINS", "33|01|99"},
        {"SELECT DESCRICAO FROM CAD_TRIBUTO_COFINS WHERE CADASTRO = '01'",
         "OPERAÇÃO TRIBUTÁVEL COM ALÍQUOTA BÁSICA"},
        // The regimes the NF-e writes as CRT 1, 2 and 3; the next one the window numbers is 4.
        {"SELECT LIST(CADASTRO || ' ' || DESCRICAO, ', ') FROM (SELECT * FROM CAD_REGIME_TRIBUTARIO "
         "ORDER BY CADASTRO)",
         "1 SIMPLES NACIONAL, 2 SIMPLES NACIONAL - EXCESSO DE SUBLIMITE DE RECEITA, 3 REGIME NORMAL"},
        {"SELECT GEN_ID(CAD_REGIME_TRIBUTARIO, 0) FROM RDB$DATABASE", "3"},
        {"SELECT DESCRICAO, PERMITE_QUANTIDADE_FRACIONARIA, INATIVO FROM CAD_UNIDADE_MEDIDA_PRODUTO "
         "WHERE EMPRESA = 1 AND CADASTRO = 'UN'",
         "UNIDADE|1|1"},
        {"SELECT DESCRICAO, PERMITE_QUANTIDADE_FRACIONARIA FROM CAD_UNIDADE_MEDIDA_PRODUTO "
         "WHERE EMPRESA = 1 AND CADASTRO = 'KG'",
         "QUILOGRAMA|2"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.sql);
        EXPECT_EQ(linhas(*c, QString::fromUtf8(caso.sql)), QStringList{QString::fromUtf8(caso.esperado)});
    }
}

TEST_F(InstalacaoTest, ZSecondRunOpensTheDatabasesAndRunsNoStep) {
    QStringList antes;
    for (const QString& banco : atualizados()) {
        auto c = abre(banco);
        antes << retrato(*c);
    }
    instalacao::OpcoesInstalacao o;
    o.pasta = *pasta_;
    o.arquivo_ini = *pasta_ + QStringLiteral("/zentorix.ini");
    const auto r = instalacao::prepara_pasta_dados(o, *registro_);
    EXPECT_TRUE(r.bancos_criados.isEmpty());
    EXPECT_TRUE(r.senha_gerada.isEmpty());
    EXPECT_TRUE(r.log_atualizacao.isEmpty());
    EXPECT_FALSE(r.ini_gravado);
    QStringList depois;
    for (const QString& banco : atualizados()) {
        auto c = abre(banco);
        depois << retrato(*c);
    }
    EXPECT_EQ(depois, antes);
    auto c = dados();
    EXPECT_TRUE(schema::verificaSenha(
        kSenha, linhas(*c, QStringLiteral("SELECT SENHA FROM CAD_USUARIO_SISTEMA")).value(0)));
}

// Every screen of the catalogue, with every right, for the first administrator; the caller's
// screens are written where missing, in their module.
TEST_F(InstalacaoTest, TheFirstAdministratorHoldsEveryRightOnEveryScreen) {
    auto c = dados();
    const int telas =
        linhas(*c, QStringLiteral("SELECT COUNT(*) FROM CAD_TELA_SISTEMA")).value(0).toInt();
    EXPECT_GT(telas, 50);
    EXPECT_EQ(resultado_->telas_registradas, 2);
    EXPECT_EQ(resultado_->direitos_concedidos, telas);
    EXPECT_EQ(linhas(*c, QStringLiteral(
                             "SELECT COUNT(*) FROM CAD_TELA_SISTEMA T WHERE NOT EXISTS (SELECT 1 "
                             "FROM CAD_PRIVILEGIO_ACESSO P WHERE P.EMPRESA = 1 AND "
                             "P.USUARIO_SISTEMA = 1 AND P.TELA_SISTEMA = T.CADASTRO AND "
                             "P.PERMITE_CONSULTAR = 'Sim' AND P.PERMITE_GRAVAR = 'Sim' AND "
                             "P.PERMITE_EXCLUIR = 'Sim' AND P.USA_SENHA_PREVENCAO_ALTERACAO = "
                             "'Nao')")),
              QStringList{"0"});
    EXPECT_EQ(linhas(*c, QStringLiteral(
                             "SELECT T.NOME, T.DESCRICAO, M.DESCRICAO, T.BLOQUEADO, T.INATIVO "
                             "FROM CAD_TELA_SISTEMA T JOIN CAD_MODULO_SISTEMA M ON M.CADASTRO = "
                             "T.MODULO_SISTEMA WHERE T.NOME LIKE 'frmteste_instalacao%' OR "
                             "UPPER(T.NOME) = 'FRMMOV_CONTAS_PAGAR_FORNECEDOR' ORDER BY 1")),
              (QStringList{"frmmov_contas_pagar_fornecedor|BAIXA CONTAS PAGAR (FORNECEDOR)|FINANCEIRO|1|1",
                           "frmteste_instalacao_financeiro|TESTE FINANCEIRO|FINANCEIRO|1|1",
                           "frmteste_instalacao_sem_modulo|frmteste_instalacao_sem_modulo|GERAL|1|1"}));
    // What the menu reads.
    const QStringList permitidas = telas_permitidas(*c, 1, 1);
    for (const char* nome : {"frmteste_instalacao_financeiro", "frmteste_instalacao_sem_modulo",
                             "frmmov_contas_pagar_fornecedor"}) {
        EXPECT_TRUE(permitidas.contains(QLatin1String(nome))) << nome;
    }
}

TEST_F(InstalacaoTest, ZZAScreenAddedLaterIsRegisteredWithTheAdministratorsRightsOnTheNextRun) {
    instalacao::OpcoesInstalacao o;
    o.pasta = *pasta_;
    o.telas = telas_teste();
    o.telas.push_back({QStringLiteral("frmteste_instalacao_nova"), QStringLiteral("NOVA"),
                       QStringLiteral("GERENCIAL")});
    const auto r = instalacao::prepara_pasta_dados(o, *registro_);
    EXPECT_TRUE(r.log_atualizacao.isEmpty());
    EXPECT_EQ(r.telas_registradas, 1);
    EXPECT_EQ(r.direitos_concedidos, 1);
    auto c = dados();
    EXPECT_TRUE(telas_permitidas(*c, 1, 1).contains(QStringLiteral("frmteste_instalacao_nova")));
    // A right the administrator was refused since stays refused.
    c->execute("UPDATE CAD_PRIVILEGIO_ACESSO SET PERMITE_EXCLUIR = 'Nao' WHERE TELA_SISTEMA = "
               "(SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = 'frmteste_instalacao_nova')");
    const auto r2 = instalacao::prepara_pasta_dados(o, *registro_);
    EXPECT_EQ(r2.telas_registradas, 0);
    EXPECT_EQ(r2.direitos_concedidos, 0);
    EXPECT_EQ(linhas(*c, QStringLiteral("SELECT P.PERMITE_EXCLUIR FROM CAD_PRIVILEGIO_ACESSO P "
                                        "JOIN CAD_TELA_SISTEMA T ON T.CADASTRO = P.TELA_SISTEMA "
                                        "WHERE T.NOME = 'frmteste_instalacao_nova'")),
              QStringList{"Nao"});
}

// The program itself, as scripts/run starts it, gives a folder with every trigger and procedure
// of the installation above (the reference), in the same state, and a log with only reviewed
// failures.
TEST_F(InstalacaoTest, TheProgramPreparesTheSameFolderAsScriptsRun) {
    const QString programa = qEnvironmentVariable("ZX_PROGRAMA");
    ASSERT_FALSE(programa.isEmpty());
    const QString pasta = QString::fromStdString(test::tempDir()) + QStringLiteral("/programa");
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("ZX_ADMIN_PASSWORD"));
    p.setProcessEnvironment(env);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(programa, {QStringLiteral("--ini"), pasta + QStringLiteral("/zentorix.ini"),
                       QStringLiteral("--cria-dados"), pasta});
    ASSERT_TRUE(p.waitForFinished(600000));
    const QString saida = QString::fromUtf8(p.readAll());
    ASSERT_EQ(p.exitCode(), 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("Usuário ADMINISTRADOR, senha"))) << saida.toStdString();
    const QString log = saida.section(QStringLiteral("registro da atualização: "), 1).section(
        QLatin1Char('\n'), 0, 0);
    ASSERT_TRUE(QFileInfo::exists(log)) << saida.toStdString();
    EXPECT_EQ(instalacao::falhas_nao_revisadas(log, QDate::currentDate().year()), QStringList());
    const QString objetos = QStringLiteral(
        "SELECT 'T ' || TRIM(RDB$TRIGGER_NAME) || ' ' || COALESCE(RDB$TRIGGER_INACTIVE, 0) || ' ' "
        "|| COALESCE(RDB$VALID_BLR, 0) FROM RDB$TRIGGERS WHERE RDB$SYSTEM_FLAG = 0 UNION ALL "
        "SELECT 'P ' || TRIM(RDB$PROCEDURE_NAME) || ' ' || COALESCE(RDB$VALID_BLR, 0) FROM "
        "RDB$PROCEDURES WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1");
    for (const auto& caminho : {&instalacao::caminho_banco_dados, &instalacao::caminho_banco_frente_caixa}) {
        auto referencia = abre(caminho(*pasta_));
        auto feito = abre(caminho(pasta));
        const QStringList esperados = linhas(*referencia, objetos);
        EXPECT_FALSE(esperados.isEmpty());
        EXPECT_EQ(linhas(*feito, objetos), esperados);
    }
    // Every screen of the program's menu, with the administrator's rights.
    auto c = abre(instalacao::caminho_banco_dados(pasta));
    EXPECT_EQ(linhas(*c, QStringLiteral("SELECT COUNT(*) FROM CAD_TELA_SISTEMA WHERE NOME IN "
                                        "('frmrel_privilegio_acesso', 'frmcad_pessoa', "
                                        "'frmmov_email', 'frmatualizacao')")),
              QStringList{"4"});
    EXPECT_EQ(linhas(*c, QStringLiteral("SELECT COUNT(*) FROM CAD_TELA_SISTEMA T WHERE NOT EXISTS "
                                        "(SELECT 1 FROM CAD_PRIVILEGIO_ACESSO P WHERE P.EMPRESA = 1 "
                                        "AND P.USUARIO_SISTEMA = 1 AND P.TELA_SISTEMA = T.CADASTRO "
                                        "AND P.PERMITE_CONSULTAR = 'Sim')")),
              QStringList{"0"});
}

// The log check the program makes after a first installation.
TEST(InstalacaoFalhasTest, OnlyFailuresOutsideTheReviewedListAreReported) {
    const QString regra = QString(100, QLatin1Char('=')) + QStringLiteral("\r\n");
    const QString log =
        regra + QStringLiteral("ALTER TABLE CAD_EMPRESA DROP GERA_SINTEGRA\r\n\r\nErro..:  x\r\n") +
        regra + QStringLiteral("CREATE TRIGGER NOVO_01 FOR X\r\n\r\nErro..:  y\r\n") + regra +
        QStringLiteral("ALTER TABLE CAD_PESSOA\r\n  ADD NOVA INTEGER\r\nErro..:  z\r\n") + regra +
        QStringLiteral("CREATE TABLE BEM_SUCEDIDA (A INTEGER)\r\n");
    const QString arquivo = QString::fromStdString(test::tempDir()) + QStringLiteral("/falhas.log");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(db::toWin1252(log).c_str());
    f.close();
    EXPECT_EQ(instalacao::falhas_log(log),
              (QStringList{"ALTER TABLE CAD_EMPRESA DROP GERA_SINTEGRA",
                           "ALTER TABLE CAD_PESSOA ADD NOVA INTEGER", "CREATE TRIGGER NOVO_01 FOR X"}));
    EXPECT_EQ(instalacao::falhas_nao_revisadas(arquivo, 2030),
              (QStringList{"ALTER TABLE CAD_PESSOA ADD NOVA INTEGER", "CREATE TRIGGER NOVO_01 FOR X"}));
    EXPECT_FALSE(instalacao::falhas_nao_revisadas(arquivo + QStringLiteral(".nao"), 2030).isEmpty());
}

// A database whose server functions cannot be loaded gets no step: the message names the module.
TEST(InstalacaoUdfTest, AModuleThatDoesNotLoadStopsTheInstallationBeforeAnyStep) {
    const QString pasta = QString::fromStdString(test::tempDir()) + QStringLiteral("/sem_udf");
    QDir().mkpath(pasta);
    const QString dados = instalacao::caminho_banco_dados(pasta);
    {
        const auto p = test::paramsFor(dados.toStdString());
        schema::criaBancoDados(p, schema::Banco::Dados);
        db::Connection c(p);
        c.connect();
        c.execute("DECLARE EXTERNAL FUNCTION UDF_COPY CSTRING(255), INTEGER, INTEGER RETURNS "
                  "CSTRING(255) FREE_IT ENTRY_POINT 'udf_copy' MODULE_NAME 'ModuloAusente'");
        schema::PrimeiraEmpresa e;
        e.senhaAdministrador = kSenha;
        schema::criaPrimeiraEmpresa(c, e);
        try {
            instalacao::verifica_modulo_funcoes_servidor(c);
            ADD_FAILURE() << "a function of a missing module answered";
        } catch (const std::runtime_error& erro) {
            const QString m = QString::fromUtf8(erro.what());
            EXPECT_TRUE(m.contains(QStringLiteral("(Udf) não carrega"))) << erro.what();
            EXPECT_TRUE(m.contains(QStringLiteral("UDF/Udf.so"))) << erro.what();
        }
    }
    RegistroAtualizacao registro;
    registra_atualizacao_completa(registro);
    instalacao::OpcoesInstalacao o;
    o.pasta = pasta;
    EXPECT_THROW(instalacao::prepara_pasta_dados(o, registro), std::runtime_error);
    db::Connection c(test::paramsFor(dados.toStdString()));
    c.connect();
    // No step ran: no trigger, and not even the version stamp's columns, which the first step
    // adds.
    EXPECT_EQ(linhas(c, QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$SYSTEM_FLAG = 0")),
              QStringList{"0"});
    EXPECT_EQ(linhas(c, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE "
                                       "RDB$RELATION_NAME = 'PARAMETRO_SISTEMA' AND "
                                       "RDB$FIELD_NAME = 'ULTIMA_ATUALIZACAO_ANO'")),
              QStringList{"0"});
}

// A folder an earlier build prepared (main database at the base schema with its company, never
// updated; no cash-register database) is finished like a new installation.
TEST(InstalacaoRetomadaTest, AFolderNeverUpdatedGetsTheWholeUpdateAndItsMissingDatabase) {
    const QString pasta = QString::fromStdString(test::tempDir()) + QStringLiteral("/retomada");
    QDir().mkpath(pasta);
    const QString dados = instalacao::caminho_banco_dados(pasta);
    {
        const auto p = test::paramsFor(dados.toStdString());
        schema::criaBancoDados(p, schema::Banco::Dados);
        db::Connection c(p);
        c.connect();
        for (const QString& d : declaracoes_funcoes_servidor()) {
            c.execute(d.toStdString());
        }
        schema::PrimeiraEmpresa e;
        e.senhaAdministrador = kSenha;
        schema::criaPrimeiraEmpresa(c, e);
    }
    RegistroAtualizacao registro;
    registra_atualizacao_completa(registro);
    instalacao::OpcoesInstalacao o;
    o.pasta = pasta;
    const auto r = instalacao::prepara_pasta_dados(o, registro);
    EXPECT_EQ(r.bancos_criados, (QStringList{instalacao::caminho_banco_historico(pasta),
                                             instalacao::caminho_banco_frente_caixa(pasta)}));
    // The legacy declarations it was made with are the module's routines after the update.
    {
        db::Connection d(test::paramsFor(dados.toStdString()));
        d.connect();
        EXPECT_EQ(formas_funcoes_servidor(d), QStringList{QStringLiteral("UDR|10")});
    }
    EXPECT_FALSE(r.log_atualizacao.isEmpty());
    auto c = std::make_unique<db::Connection>(test::paramsFor(dados.toStdString()));
    c->connect();
    EXPECT_EQ(linhas(*c, QStringLiteral("SELECT ULTIMA_ATUALIZACAO_ANO, ULTIMA_ATUALIZACAO_MES "
                                        "FROM PARAMETRO_SISTEMA")),
              QStringList{QStringLiteral("2019|9")});
    EXPECT_EQ(linhas(*c, QStringLiteral("SELECT HASH_MD5_QUANTIDADE, MON$FORCED_WRITES FROM "
                                        "CAD_EMPRESA, MON$DATABASE")),
              QStringList{"17|1"});
    EXPECT_TRUE(schema::verificaSenha(
        kSenha, linhas(*c, QStringLiteral("SELECT SENHA FROM CAD_USUARIO_SISTEMA")).value(0)));
}

TEST(InstalacaoErroTest, AFolderThatCannotBeMadeIsReportedAndLeavesNothing) {
    const QString arquivo = QString::fromStdString(test::tempDir()) + QStringLiteral("/um_arquivo");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    RegistroAtualizacao registro;
    instalacao::OpcoesInstalacao o;
    o.pasta = arquivo + QStringLiteral("/dados");
    EXPECT_THROW(instalacao::prepara_pasta_dados(o, registro), std::runtime_error);
    o.pasta = QString();
    EXPECT_THROW(instalacao::prepara_pasta_dados(o, registro), std::runtime_error);
}

}  // namespace
}  // namespace zx
