// The backup window on real databases: both databases backed up with gbak, each backup proven
// before it counts, the files in the backup folder and in the chosen folders, the last good
// backup's moment stored; and a failed backup that never replaces a good one.

#include "admin/registro_admin.h"
#include "admin/suporte/backup.h"
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/ferramentas.h"
#include "platform/db/statement.h"
#include "platform/ui/janela.h"
#include "registrations/registro_cadastros.h"
#include "support/janela_teste.h"
#include "support/processos_teste.h"
#include "support/scripted_messages.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <atomic>
#include <filesystem>
#include <map>

namespace zx::test {
namespace backup_teste {

const QString kRodada = QStringLiteral("05-03-2024_09-07");

QStringList arquivos_rodada(const QString& carimbo) {
    return {QStringLiteral("Backup_DADOS_") + carimbo + QStringLiteral(".fbk"),
            QStringLiteral("Log_Backup_DADOS_") + carimbo + QStringLiteral(".txt"),
            QStringLiteral("Backup_HISTORICO_SISTEMA_") + carimbo + QStringLiteral(".fbk"),
            QStringLiteral("Log_Backup_HISTORICO_SISTEMA_") + carimbo + QStringLiteral(".txt")};
}

QByteArray sha256(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
}

// Every file of a folder with its digest.
std::map<QString, QByteArray> retrato(const QString& pasta) {
    std::map<QString, QByteArray> r;
    for (const QString& f : QDir(pasta).entryList(QDir::Files)) {
        r[f] = sha256(pasta + QLatin1Char('/') + f);
    }
    return r;
}

// Each table of a database as its row count and a digest of its rows, each value in one fixed
// text form and the rows sorted, so two databases holding the same rows compare equal.
std::map<QString, std::pair<qint64, QByteArray>> conteudo(const db::ConnectionParams& p) {
    db::Connection c(p);
    c.connect();
    std::vector<QString> tabelas;
    {
        db::Statement t(c, "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                           "AND RDB$VIEW_BLR IS NULL AND COALESCE(RDB$RELATION_TYPE, 0) = 0");
        t.execute();
        while (t.next()) {
            tabelas.push_back(t.field(0).asString());
        }
    }
    std::map<QString, std::pair<qint64, QByteArray>> r;
    for (const QString& tabela : tabelas) {
        db::Statement s(c, ("SELECT * FROM \"" + tabela + "\"").toStdString());
        s.execute();
        std::vector<QByteArray> linhas;
        while (s.next()) {
            QByteArray linha;
            for (int i = 0; i < s.fieldCount(); ++i) {
                const db::Value& v = s.field(i);
                switch (v.type()) {
                case db::Value::Type::Null: linha += "\\N"; break;
                case db::Value::Type::String:
                case db::Value::Type::Blob: linha += QByteArray::fromStdString(v.asBytes()).toHex(); break;
                case db::Value::Type::Integer:
                case db::Value::Type::Double: linha += QByteArray::fromStdString(v.numberText()); break;
                case db::Value::Type::Date: linha += v.asDate().toString(Qt::ISODate).toLatin1(); break;
                case db::Value::Type::Time: linha += v.asTime().toString(Qt::ISODateWithMs).toLatin1(); break;
                case db::Value::Type::Timestamp: linha += v.asDateTime().toString(Qt::ISODateWithMs).toLatin1(); break;
                case db::Value::Type::Boolean: linha += v.asBoolean() ? "T" : "F"; break;
                }
                linha += '|';
            }
            linhas.push_back(linha);
        }
        std::sort(linhas.begin(), linhas.end());
        QCryptographicHash h(QCryptographicHash::Sha256);
        for (const QByteArray& l : linhas) {
            h.addData(l);
            h.addData("\n");
        }
        r[tabela] = {static_cast<qint64>(linhas.size()), h.result().toHex()};
    }
    c.disconnect();
    return r;
}

// gbak -c run by the test itself, apart from the program's runner.
bool restaura(const QString& backup, const QString& destino) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), QString::fromStdString(db::firebirdRoot()));
    env.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(db::caminho_ferramenta_firebird(QStringLiteral("gbak")), {QStringLiteral("-c"), backup, destino});
    const bool ok = aguardaFim(p) && p.exitCode() == 0;
    EXPECT_TRUE(ok) << p.readAll().toStdString();
    return ok;
}

class BackupTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> n{0};
        raiz_ = QString::fromStdString(tempDir()) + QStringLiteral("/bk_%1").arg(++n);
        dados_ = raiz_ + QStringLiteral("/Sistema/Dados");
        ASSERT_TRUE(QDir().mkpath(dados_));
        for (const char* nome : {"DADOS.FDB", "HISTORICO_SISTEMA.FDB"}) {
            ASSERT_TRUE(QFile::copy(pastaModelo() + QLatin1Char('/') + QLatin1String(nome),
                                    dados_ + QLatin1Char('/') + QLatin1String(nome)));
        }
        conectaComoAdministrador(paramsFor((dados_ + QStringLiteral("/DADOS.FDB")).toStdString()),
                                 paramsFor((dados_ + QStringLiteral("/HISTORICO_SISTEMA.FDB")).toStdString()));
        if (const auto s = testServer()) {
            // The data folder as the workstations name it, the server's folder reached here.
            diretorio_linux = QString::fromStdString(tempDir()) + QLatin1Char('/');
            diretorio_servidor = QStringLiteral("\\\\") + QString::fromStdString(s->host) + QLatin1Char('\\') +
                                 QDir(QString::fromStdString(tempDir())).relativeFilePath(dados_).replace(QLatin1Char('/'), QLatin1Char('\\'));
            porta_servidor = QString::number(s->port);
        } else {
            diretorio_servidor = dados_;
        }
        diretorio_programa = raiz_ + QStringLiteral("/programa");
        registra_telas_cadastros();
        registra_telas_admin();
        relogio = [] { return QDateTime(QDate(2024, 3, 5), QTime(9, 7, 31)); };
        messages().answers.clear();
        messages().files.clear();
        mensagens();
        ui::Janela::defineTratadorErros([](const std::exception& e) { ADD_FAILURE() << e.what(); });
    }
    void TearDown() override {
        relogio = [] { return QDateTime::currentDateTime(); };
        db::observador_ferramenta = nullptr;
        suporte::limite_ferramenta_backup_ms = 4 * 60 * 60 * 1000;
        delete dm;
        dm = nullptr;
        diretorio_linux.clear();
        porta_servidor.clear();
        diretorio_programa = QCoreApplication::applicationDirPath();
    }

    QStringList linhas(const QString& sql) {
        QStringList r;
        db::Statement s(dm->Firebird, sql.toStdString());
        s.execute();
        while (s.next()) {
            QStringList l;
            for (int i = 0; i < s.fieldCount(); ++i) {
                l << s.field(i).asString();
            }
            r << l.join(QLatin1Char('|'));
        }
        return r;
    }
    QString ultimo() {
        return linhas(QStringLiteral("SELECT CAST(DATA AS VARCHAR(10)) || ' ' || CAST(HORA AS VARCHAR(13)) FROM MOV_BACKUP WHERE NUMERO = 1")).value(0);
    }

    // Opens the window, fills the folders (by the browse button for folder 1, typed for the
    // others) and presses "Iniciar" with the answers given, one for each message in turn (a
    // plain message takes one too); the messages shown.
    QStringList roda(const std::map<int, QString>& pastas, std::vector<bool> respostas) {
        auto j = criaTela(QStringLiteral("frmbackup"));
        EXPECT_NE(j, nullptr);
        if (!j) {
            return {};
        }
        j->show();
        Driver d(j.get());
        for (const auto& [i, pasta] : pastas) {
            const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
            if (i == 1 && !pasta.isEmpty()) {
                messages().files.push_back(pasta);
                d.clica(QStringLiteral("sbdiretorio_backup_") + n);
            } else {
                d.digita(QStringLiteral("edtdiretorio_backup_") + n, pasta);
            }
        }
        for (bool r : respostas) {
            messages().answers.push_back(r);
        }
        mensagens();
        d.clica(QStringLiteral("btniniciar"));
        fechada_ = !j->isVisible();
        return mensagens();
    }

    QString pastaBackup() const { return raiz_ + QStringLiteral("/Sistema/backup"); }

    QString raiz_, dados_;
    bool fechada_ = false;
};

// The whole road on the embedded database and through the server: folders 1 and 3, folder 3
// missing and the user going on; the four files of the run's minute in the backup folder and
// in folder 1, the moment stored, folder 3 named; every backup restores to the rows it came
// from.
TEST_F(BackupTest, ProvenBackupsReachTheFoldersAndTheirMomentIsStored) {
    dm->Firebird.execute("UPDATE CAD_EMPRESA SET NOME = 'AÇÃO D''ÁVILA LTDA', FANTASIA = 'LOJA Ç' WHERE CADASTRO = 1");
    const QString pasta1 = raiz_ + QStringLiteral("/pendrive");
    const QString pasta3 = raiz_ + QStringLiteral("/rede/inexistente");
    ASSERT_TRUE(QDir().mkpath(pasta1));
    std::vector<QStringList> argumentos;
    db::observador_ferramenta = [&](const QString&, const QStringList& a) {
        argumentos.push_back(a);
        return QString();
    };
    const QStringList m = roda({{1, pasta1}, {3, pasta3}}, {true, true, true});
    ASSERT_EQ(m.size(), 4) << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m[0].contains(QStringLiteral("Diretório do Backup 03 não Encontrado. Desejas Continuar Mesmo Assim ?\rDiretório..:  ") + pasta3));
    EXPECT_TRUE(m[1].endsWith(QStringLiteral("Antes de Executar o Backup, Certifique-se de que Nenhuma outra Máquina na Rede Esteja com o Sistema Aberto")));
    EXPECT_TRUE(m[2].endsWith(QStringLiteral("Desejas Realmente Fazer o Backup do Sistema ?")));
    EXPECT_TRUE(m[3].endsWith(QStringLiteral("O Sistema Encontrou Problemas ao Executar o Backup no(s) Diretório(s)..: \r\r") + pasta3 + QStringLiteral("\r\r")))
        << m[3].toStdString();
    EXPECT_TRUE(fechada_);
    EXPECT_EQ(ultimo(), QStringLiteral("2024-03-05 09:07:31.0000"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT DIRETORIO_BACKUP_01, DIRETORIO_BACKUP_03 FROM MOV_BACKUP")),
              QStringList{pasta1 + QStringLiteral("/|") + pasta3});

    const QStringList esperados = arquivos_rodada(kRodada);
    for (const QString& pasta : {pastaBackup(), pasta1}) {
        QStringList presentes = QDir(pasta).entryList(QDir::Files);
        presentes.sort();
        QStringList e = esperados;
        e.sort();
        EXPECT_EQ(presentes, e) << pasta.toStdString();
    }
    EXPECT_EQ(sha256(pasta1 + QLatin1Char('/') + esperados[0]), sha256(pastaBackup() + QLatin1Char('/') + esperados[0]));

    // What the backups hold is what the databases held.
    for (const auto& [arquivo, banco] : {std::pair{esperados[0], &dm->Firebird}, std::pair{esperados[2], &dm->Historico_Sistema}}) {
        const QString copia = raiz_ + QStringLiteral("/conferencia_") + arquivo + QStringLiteral(".fdb");
        ASSERT_TRUE(restaura(pasta1 + QLatin1Char('/') + arquivo, copia));
        db::ConnectionParams p;
        p.database = copia.toStdString();
        p.user = "SYSDBA";
        const auto restaurado = conteudo(p);
        banco->disconnect();
        const auto original = conteudo(banco->params());
        banco->connect();
        EXPECT_GT(original.size(), 1u);
        EXPECT_EQ(restaurado.size(), original.size());
        QStringList diferentes;
        for (const auto& [tabela, valor] : original) {
            // The run stores its moment after the backup was taken.
            const auto it = restaurado.find(tabela);
            if (tabela != QLatin1String("MOV_BACKUP") && (it == restaurado.end() || it->second != valor)) {
                diferentes << tabela;
            }
        }
        EXPECT_EQ(diferentes, QStringList()) << arquivo.toStdString();
    }
    // The password never travelled on a command line.
    const std::string senha = dm->Firebird.params().password;
    ASSERT_FALSE(argumentos.empty());
    for (const QStringList& a : argumentos) {
        for (const QString& x : a) {
            EXPECT_FALSE(!senha.empty() && x.contains(QString::fromStdString(senha)));
        }
    }
}

// The rows gbak reports per table, as its verbose log says them: a large table counted as it
// goes, an empty one, the lines around them.
TEST_F(BackupTest, TheRowsOfEachTableAreReadFromTheBackupLog) {
    if (testServer()) {
        GTEST_SKIP() << "no database involved";
    }
    const QString log = QStringLiteral(
        "gbak:readied database /srv/DADOS.FDB for backup\n"
        "gbak:    writing data for table CAD_PESSOA\n"
        "gbak:10000 records written\n"
        "gbak:20000 records written\n"
        "gbak:   20417 records written\n"
        "gbak:    writing data for table CAD_FAMILIA\n"
        "gbak:0 records written\n"
        "gbak:    writing index RDB$PRIMARY12\n"
        "gbak:    writing data for table MOV_BACKUP\r\n"
        "gbak:   1 records written\r\n"
        "gbak:closing file, committing, and finishing. 2529792 bytes written\n");
    const std::map<QString, qint64> esperado{
        {QStringLiteral("CAD_PESSOA"), 20417}, {QStringLiteral("CAD_FAMILIA"), 0}, {QStringLiteral("MOV_BACKUP"), 1}};
    EXPECT_EQ(suporte::linhas_log_gbak(log), esperado);
}

// Enter and the arrows move through the folders, Esc leaves without saving what was typed.
TEST_F(BackupTest, KeysMoveThroughTheFoldersAndEscLeavesWithoutSaving) {
    if (testServer()) {
        GTEST_SKIP() << "no database road involved";
    }
    auto j = criaTela(QStringLiteral("frmbackup"));
    ASSERT_NE(j, nullptr);
    j->show();
    Driver d(j.get());
    d.digita(QStringLiteral("edtdiretorio_backup_01"), QStringLiteral("/mnt/usb"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.focado(), QStringLiteral("edtdiretorio_backup_02"));
    d.tecla(Qt::Key_Down);
    EXPECT_EQ(d.focado(), QStringLiteral("edtdiretorio_backup_03"));
    d.tecla(Qt::Key_Up);
    EXPECT_EQ(d.focado(), QStringLiteral("edtdiretorio_backup_02"));
    d.foca(QStringLiteral("edtdiretorio_backup_05"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.focado(), QStringLiteral("btniniciar"));
    d.tecla(Qt::Key_Escape);
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_BACKUP")), QStringList{QStringLiteral("0")});
}

// The backup folder by where the data folder is.
TEST_F(BackupTest, TheBackupFolderSitsBesideTheDataFolder) {
    if (testServer()) {
        GTEST_SKIP() << "no database involved";
    }
    struct Caso {
        QString servidor, linux_, esperado;
    };
    const QString programa = raiz_ + QStringLiteral("/programa/backup/");
    const Caso casos[] = {
        {QStringLiteral("/srv/Sistema/DADOS"), {}, QStringLiteral("/srv/Sistema/backup/")},
        {QStringLiteral("/srv/Loja/dados/empresa"), {}, QStringLiteral("/srv/Loja/backup/")},
        {QStringLiteral("\\\\SRV\\Sistema\\Dados"), QStringLiteral("/mnt/fb/"), QStringLiteral("/mnt/fb/Sistema/backup/")},
        {QStringLiteral("/srv/Sistema/Base"), {}, programa},
        // A Windows server's folder with no way to reach it from here.
        {QStringLiteral("\\\\SRV\\Sistema\\Dados"), {}, programa},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.servidor.toStdString());
        diretorio_linux = c.linux_;
        EXPECT_EQ(suporte::pasta_backup(c.servidor), c.esperado);
    }
    diretorio_linux.clear();
}

// Refusals and the edges of a run: no folder at all, "Não" to the question, a backup folder that
// cannot be made, two runs in one minute.
TEST_F(BackupTest, RefusalsAndRunsInTheSameMinute) {
    if (testServer()) {
        GTEST_SKIP() << "the road through the server is the first case";
    }
    // "Não": the typed folder is saved all the same, nothing is backed up.
    const QString pasta2 = raiz_ + QStringLiteral("/usb");
    ASSERT_TRUE(QDir().mkpath(pasta2));
    QStringList m = roda({{2, pasta2}}, {true, false});
    EXPECT_EQ(m.size(), 2) << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(fechada_);
    EXPECT_EQ(linhas(QStringLiteral("SELECT DIRETORIO_BACKUP_02, DATA FROM MOV_BACKUP")), QStringList{pasta2 + QLatin1Char('|')});
    EXPECT_FALSE(QDir(pastaBackup()).exists());

    // A backup folder that cannot be made: the message with the support's contacts, no gbak.
    int execucoes = 0;
    db::observador_ferramenta = [&](const QString&, const QStringList&) {
        ++execucoes;
        return QString();
    };
    QFile bloqueio(raiz_ + QStringLiteral("/Sistema/backup"));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));  // a file where the folder should be
    bloqueio.close();
    m = roda({}, {true, true});
    ASSERT_EQ(m.size(), 3) << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m[2].contains(QStringLiteral("O Sistema não Conseguiu Criar a Pasta ") + pastaBackup() + QStringLiteral("/\r\rEntre em Contato com o Suporte Técnico: ")));
    EXPECT_TRUE(m[2].contains(QStringLiteral("\rEndereço de E-mail: ")));
    EXPECT_EQ(execucoes, 0);
    QFile::remove(raiz_ + QStringLiteral("/Sistema/backup"));

    // All five folders blank: proven backups in the backup folder only, the problem message with
    // no folder, the moment left as it was.
    dm->Firebird.execute("UPDATE MOV_BACKUP SET DIRETORIO_BACKUP_02 = NULL");
    m = roda({}, {true, true});
    ASSERT_EQ(m.size(), 3);
    EXPECT_TRUE(m[2].endsWith(QStringLiteral("Diretório(s)..: \r\r"))) << m[2].toStdString();
    EXPECT_EQ(ultimo(), QString());
    EXPECT_EQ(QDir(pastaBackup()).entryList(QDir::Files).size(), 4);

    // Two runs in the same minute: one set of files, the second run's.
    const QString pasta1 = raiz_ + QStringLiteral("/disco");
    ASSERT_TRUE(QDir().mkpath(pasta1));
    for (int i = 0; i < 2; ++i) {
        relogio = [i] { return QDateTime(QDate(2024, 3, 5), QTime(9, 7, 10 + 20 * i)); };
        m = roda({{1, pasta1}}, {true, true});
        ASSERT_EQ(m.size(), 3);
        EXPECT_TRUE(m[2].endsWith(QStringLiteral("Backup Executado com Sucesso. Verifique..."))) << m[2].toStdString();
    }
    EXPECT_EQ(QDir(pasta1).entryList(QDir::Files).size(), 4);
    EXPECT_EQ(QDir(pastaBackup()).entryList(QDir::Files).size(), 4);
    EXPECT_EQ(ultimo(), QStringLiteral("2024-03-05 09:07:30.0000"));
}

// A failed backup never replaces the last good one: a database that does not exist, a gbak
// that writes half a file and fails, a gbak stopped by the time limit. Folder 1 keeps its files
// byte for byte, no file takes a backup's final name, the moment stays, the failure is named;
// the next run sweeps the leftovers.
TEST_F(BackupTest, AFailedBackupNeverReplacesTheLastGoodOne) {
    if (testServer()) {
        GTEST_SKIP() << "the road through the server is the first case";
    }
    const QString pasta1 = raiz_ + QStringLiteral("/disco");
    ASSERT_TRUE(QDir().mkpath(pasta1));
    QStringList m = roda({{1, pasta1}}, {true, true});
    ASSERT_EQ(m.size(), 3);
    ASSERT_TRUE(m[2].endsWith(QStringLiteral("Backup Executado com Sucesso. Verifique...")));
    const auto bom = retrato(pasta1);
    const QString momento = ultimo();

    const QString meio = raiz_ + QStringLiteral("/gbak_meio.sh");
    {
        QFile f(meio);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Writes half a backup where it was told (the last argument) and fails.
        f.write("#!/bin/sh\nfor a; do alvo=$a; done\nhead -c 5000 /dev/urandom > \"$alvo\"\necho 'gbak: ERROR: disco cheio'\nexit 1\n");
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const QString parado = raiz_ + QStringLiteral("/gbak_parado.sh");
    {
        QFile f(parado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nfor a; do alvo=$a; done\necho parcial > \"$alvo\"\nexec sleep 600\n");
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        QString falha;
    };
    const Caso casos[] = {
        {"database missing",
         [&] { diretorio_servidor = raiz_ + QStringLiteral("/Outro/Dados"); QDir().mkpath(diretorio_servidor); },
         QStringLiteral("DADOS.FDB: gbak terminou com o código 1")},
        {"half a file",
         [&] { db::observador_ferramenta = [&](const QString& p, const QStringList&) { return p.endsWith(QStringLiteral("gbak")) ? meio : QString(); }; },
         QStringLiteral("DADOS.FDB: gbak terminou com o código 1 - gbak: ERROR: disco cheio")},
        {"time limit",
         [&] {
             suporte::limite_ferramenta_backup_ms = 500;
             db::observador_ferramenta = [&](const QString& p, const QStringList&) { return p.endsWith(QStringLiteral("gbak")) ? parado : QString(); };
         },
         QStringLiteral("DADOS.FDB: gbak interrompido pelo tempo limite")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        relogio = [] { return QDateTime(QDate(2024, 3, 6), QTime(18, 30, 0)); };
        c.prepara();
        const QString bk = suporte::pasta_backup(diretorio_servidor);
        m = roda({}, {true, true});
        ASSERT_EQ(m.size(), 3);
        EXPECT_TRUE(m[2].contains(QStringLiteral("O Sistema Encontrou Problemas ao Executar o Backup no(s) Diretório(s)..: \r\r") + pasta1 + QStringLiteral("/\r\r")))
            << m[2].toStdString();
        EXPECT_TRUE(m[2].contains(c.falha)) << m[2].toStdString();
        EXPECT_EQ(retrato(pasta1), bom);
        EXPECT_EQ(ultimo(), momento);
        for (const QString& pasta : {pasta1, pastaBackup(), bk}) {
            for (const QString& f : arquivos_rodada(QStringLiteral("06-03-2024_18-30"))) {
                EXPECT_FALSE(QFile::exists(pasta + QLatin1Char('/') + f)) << (pasta + QLatin1Char('/') + f).toStdString();
            }
        }
        db::observador_ferramenta = nullptr;
        suporte::limite_ferramenta_backup_ms = 4 * 60 * 60 * 1000;
        diretorio_servidor = dados_;
    }
    // A leftover of a run cut short, then a good run: swept away.
    QFile sobra(pastaBackup() + QStringLiteral("/Backup_DADOS_06-03-2024_18-30.fbk.part"));
    ASSERT_TRUE(sobra.open(QIODevice::WriteOnly));
    sobra.close();
    relogio = [] { return QDateTime(QDate(2024, 3, 7), QTime(8, 0, 0)); };
    m = roda({}, {true, true});
    ASSERT_EQ(m.size(), 3);
    EXPECT_TRUE(m[2].endsWith(QStringLiteral("Backup Executado com Sucesso. Verifique...")));
    EXPECT_TRUE(QDir(pastaBackup()).entryList({QStringLiteral("*.part")}, QDir::Files).isEmpty());
    EXPECT_EQ(ultimo(), QStringLiteral("2024-03-07 08:00:00.0000"));
}

}  // namespace backup_teste
}  // namespace zx::test
