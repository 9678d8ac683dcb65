/*
 * Backs up a Firebird database, restores it for use, and copies or clears the files around that
 * work. Both database routines follow one path: temporary names are cleared, a tool runs, its log
 * text becomes a map of table to row count, the restored copy is counted against that map and
 * checked with gfix, and a rename gives the final name last. Failures of the tools and checks
 * travel as text in ResultadoBackup, with database errors caught and turned into such text. Each
 * tool run has its own time limit, so the three runs of one verified backup may together take
 * three times limite_ferramenta_backup_ms.
 */
#include "admin/suporte/backup.h"

#include "common/arquivos_processos.h"
#include "common/conexao_banco.h"
#include "common/restauracao_pendente.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/ferramentas.h"
#include "platform/db/statement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace zx::suporte {
namespace backup_verificado {

// The width of 2 is a minimum: 7 gives "07" and 12 stays "12". The file names depend on this fixed
// width.
QString dois_digitos(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// An empty folder becomes "/", the root, so callers must pass a real folder.
QString com_barra(QString pasta) {
    return pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
}

// Removes a file; true when it is gone.
bool apaga(const QString& arquivo) {
    // The error code is ignored because the answer comes from looking again afterwards: a file
    // that was never there counts as gone, which lets callers clear names without testing them
    // first.
    std::error_code ec;
    std::filesystem::remove(arquivo.toStdString(), ec);
    return !QFileInfo::exists(arquivo);
}

// Writes the file's data and its folder entry to the disk.
bool sincroniza(const QString& arquivo) {
    const int fd = ::open(QFile::encodeName(arquivo).constData(), O_RDONLY);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// A rename replaces the target in one step, but only within one file system. That is why the
// temporary names here are built in the same folder as the final ones.
bool renomeia_sobre(const QString& de, const QString& para) {
    std::error_code ec;
    std::filesystem::rename(de.toStdString(), para.toStdString(), ec);
    return !ec;
}

// The step that failed and why: the last line of the tool's log when it wrote one (it names the
// cause better than the console), else of its output.
QString falha_ferramenta(const QString& nome, const QString& etapa, const db::ResultadoFerramenta& r,
                         const QString& log = {}) {
    QString texto = nome + QStringLiteral(": ") + etapa;
    // The three cases exclude each other in this order. When none applies, as when gfix ends with
    // 0 but printed something, the text names just the step and the tool's last line follows it.
    if (r.tempo_esgotado) {
        texto += QStringLiteral(" interrompido pelo tempo limite");
    } else if (!r.iniciou) {
        texto += QStringLiteral(" não pôde ser iniciado");
    } else if (r.codigo != 0) {
        texto += QStringLiteral(" terminou com o código ") + QString::number(r.codigo);
    }
    // After a timeout the log is passed over and the last line of the tool's own output is used.
    QString ultima = r.tempo_esgotado ? QString() : db::ultima_linha_texto(log);
    if (ultima.isEmpty()) {
        ultima = r.ultima_linha();
    }
    return ultima.isEmpty() ? texto : texto + QStringLiteral(" - ") + ultima;
}

// A file that cannot be opened reads as empty text, the same as an empty one. Callers rely on
// this: linhas_log_gbak then finds no tables, and falha_ferramenta turns to the tool's output.
QString le_texto(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromLocal8Bit(f.readAll());
}

// The restored copy holds, table by table, the rows the log says were written.
QString confere_linhas(const QString& banco, const std::map<QString, qint64>& esperado, const std::string& usuario,
                       const std::string& senha) {
    db::ConnectionParams p;
    p.database = banco.toStdString();
    p.user = usuario;
    p.password = senha;
    db::Connection c(p);
    c.connect();
    std::map<QString, qint64> encontrado;
    {
        // Lists ordinary stored tables: system tables, views, and external or temporary tables are
        // left out by the three conditions. TRIM removes the padding of the catalogue's names so
        // that they match those in the log. The enclosing block ends the statements before the
        // disconnect.
        db::Statement tabelas(c,
                              "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                              "AND RDB$VIEW_BLR IS NULL AND COALESCE(RDB$RELATION_TYPE, 0) = 0");
        tabelas.execute();
        std::vector<QString> nomes;
        while (tabelas.next()) {
            nomes.push_back(tabelas.field(0).asString());
        }
        for (const QString& t : nomes) {
            QString citado = t;
            // Names are quoted to keep their case and odd characters, so a quote inside one has to
            // be doubled: A"B is sent as "A""B".
            citado.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            db::Statement conta(c, ("SELECT COUNT(*) FROM \"" + citado + "\"").toStdString());
            conta.execute();
            conta.next();
            encontrado[t] = conta.field(0).asInt64();
        }
    }
    // The connection ends before the function returns normally, because the callers run gfix on
    // the same file next and its validation needs the database to itself.
    c.disconnect();
    for (const auto& [tabela, linhas] : encontrado) {
        const auto it = esperado.find(tabela);
        // A count is never negative, so -1 makes a table unknown to the log differ even when it is
        // empty: 0 rows found against -1 is reported.
        const qint64 no_log = it == esperado.end() ? -1 : it->second;
        if (no_log != linhas) {
            return QStringLiteral("a tabela ") + tabela + QStringLiteral(" restaurada tem ") + QString::number(linhas) +
                   QStringLiteral(" registros, o log informa ") + QString::number(no_log);
        }
    }
    // The first pass sees just the tables that exist in the copy. This one catches a table the log
    // counted that the restore did not create.
    for (const auto& [tabela, linhas] : esperado) {
        if (!encontrado.count(tabela)) {
            return QStringLiteral("a tabela ") + tabela + QStringLiteral(" não foi restaurada");
        }
    }
    return {};
}

}  // namespace backup_verificado

using namespace backup_verificado;

// The four names share one stamp taken from a single time, precise to the minute.
// prepara_restauracao finds a log by putting "Log_" before the backup's base name, so the two
// patterns must change together.
ArquivosBackup nomes_backup(const QDateTime& inicio) {
    const QDate d = inicio.date();
    const QTime t = inicio.time();
    const QString carimbo = dois_digitos(d.day()) + QLatin1Char('-') + dois_digitos(d.month()) + QLatin1Char('-') +
                            QString::number(d.year()) + QLatin1Char('_') + dois_digitos(t.hour()) + QLatin1Char('-') +
                            dois_digitos(t.minute());
    ArquivosBackup a;
    a.dados = QStringLiteral("Backup_DADOS_") + carimbo + QStringLiteral(".fbk");
    a.log_dados = QStringLiteral("Log_Backup_DADOS_") + carimbo + QStringLiteral(".txt");
    a.historico = QStringLiteral("Backup_HISTORICO_SISTEMA_") + carimbo + QStringLiteral(".fbk");
    a.log_historico = QStringLiteral("Log_Backup_HISTORICO_SISTEMA_") + carimbo + QStringLiteral(".txt");
    return a;
}

QString pasta_backup(const QString& diretorio_servidor) {
    const QString local = troca_barra_invertida(pasta_servidor_local(diretorio_servidor));
    // For "/srv/Dados/loja.fdb" the match is at 4, left(5) keeps "/srv/" and the result is
    // "/srv/backup/". The search does not ask for a "/" after the name, so "/srv/dados2/" matches
    // as well.
    const qsizetype i = local.indexOf(QStringLiteral("/dados"), 0, Qt::CaseInsensitive);
    if (!local.isEmpty() && i >= 0) {
        // The path keeps its own case: on this system another case names another folder.
        return local.left(i + 1) + QStringLiteral("backup/");
    }
    return obtem_diretorio_programa() + QStringLiteral("/backup/");
}

// Walks the log remembering the last table named, and gives it the counts that follow. "writing
// data for table CLIENTES", "10000 records written", "12345 records written" leaves CLIENTES =
// 12345, since each count overwrites the one before. A count ahead of the first table is ignored,
// and a table with no count line gets no entry. Trimming each line also drops the carriage return
// of a Windows log.
std::map<QString, qint64> linhas_log_gbak(const QString& texto_log) {
    static const QRegularExpression tabela(QStringLiteral("^gbak:\\s*writing data for table (.+?)\\s*$"));
    static const QRegularExpression linhas(QStringLiteral("^gbak:\\s*(\\d+) records? written\\s*$"));
    std::map<QString, qint64> r;
    QString atual;
    for (const QString& l : texto_log.split(QLatin1Char('\n'))) {
        const QString linha = l.trimmed();
        if (auto m = tabela.match(linha); m.hasMatch()) {
            atual = m.captured(1);
        } else if (auto n = linhas.match(linha); n.hasMatch() && !atual.isEmpty()) {
            // A large table is counted every 10,000 rows as it goes: the last count is its own.
            r[atual] = n.captured(1).toLongLong();
        }
    }
    return r;
}

// Runs gbak -b, then gbak -c into a scratch database, then the row comparison and gfix, each only
// if the step before it went well. Every failure up to the validation deletes the unproven backup
// and returns with `falha` set.
ResultadoBackup faz_backup_verificado(const QString& origem, const QString& pasta, const QString& arquivo,
                                      const QString& arquivo_log, const QString& nome,
                                      const std::string& usuario, const std::string& senha) {
    ResultadoBackup res;
    const QString base = com_barra(pasta);
    const QString parcial = base + arquivo + kSufixoParcial;
    const QString log_parcial = base + arquivo_log + kSufixoParcial;
    const QString restaurado = base + QStringLiteral("Verificacao_") + arquivo + QStringLiteral(".fdb") + kSufixoParcial;
    const QString log_restauracao = base + QStringLiteral("Verificacao_") + arquivo_log + kSufixoParcial;
    // gbak refuses a log that exists, and a scratch copy left behind would be restored over.
    for (const QString& f : {parcial, log_parcial, restaurado, log_restauracao}) {
        if (!apaga(f)) {
            res.falha = nome + QStringLiteral(": não foi possível apagar ") + f;
            return res;
        }
    }
    const QString gbak = db::caminho_ferramenta_firebird(QStringLiteral("gbak"));
    // The -v option is what makes gbak write the per-table lines that linhas_log_gbak reads, and
    // -y sends them to the log file. Without either there would be no counts to compare.
    const db::ResultadoFerramenta b =
        db::executa_ferramenta_firebird(gbak, {QStringLiteral("-b"), QStringLiteral("-v"), QStringLiteral("-y"),
                                               log_parcial, origem, parcial},
                                        usuario, senha, limite_ferramenta_backup_ms);
    // Read before the result is tested, because both outcomes use it: the failure message quotes
    // its last line, and the success path takes the row counts from it.
    const QString texto_log = le_texto(log_parcial);
    if (!b.sucesso()) {
        res.falha = falha_ferramenta(nome, QStringLiteral("gbak"), b, texto_log);
        apaga(parcial);
        return res;
    }
    const std::map<QString, qint64> esperado = linhas_log_gbak(texto_log);
    // With no counts the comparison would have nothing to hold the copy against, so the backup is
    // refused as unproven.
    if (esperado.empty()) {
        res.falha = nome + QStringLiteral(": o log do gbak não informa as tabelas copiadas");
        apaga(parcial);
        return res;
    }
    // The scratch copy is restored with this machine's engine: it proves the file here.
    const db::ResultadoFerramenta c =
        db::executa_ferramenta_firebird(gbak, {QStringLiteral("-c"), QStringLiteral("-y"), log_restauracao, parcial,
                                               restaurado},
                                        usuario, senha, limite_ferramenta_backup_ms);
    QString erro;
    if (!c.sucesso()) {
        erro = falha_ferramenta(nome, QStringLiteral("restauração (gbak -c)"), c, le_texto(log_restauracao));
    } else {
        try {
            const QString diferenca = confere_linhas(restaurado, esperado, usuario, senha);
            if (!diferenca.isEmpty()) {
                erro = nome + QStringLiteral(": ") + diferenca;
            }
        } catch (const db::Error& e) {
            erro = nome + QStringLiteral(": a cópia restaurada não abriu - ") + QString::fromStdString(e.what());
        }
        // Validation is the slowest check on a copy already known to be whole, so it is skipped
        // once an error is set, which also keeps the first cause in the message.
        if (erro.isEmpty()) {
            const db::ResultadoFerramenta v = db::executa_ferramenta_firebird(
                db::caminho_ferramenta_firebird(QStringLiteral("gfix")),
                {QStringLiteral("-v"), QStringLiteral("-full"), restaurado}, usuario, senha, limite_ferramenta_backup_ms);
            // gfix reports what it found on its output, even when it ends with 0.
            if (!v.sucesso() || !v.saida.trimmed().isEmpty()) {
                erro = falha_ferramenta(nome, QStringLiteral("validação (gfix -v -full)"), v);
            }
        }
    }
    // The scratch database and its log go whatever the outcome. The messages were built earlier,
    // so nothing below needs these files.
    apaga(restaurado);
    apaga(log_restauracao);
    if (!erro.isEmpty()) {
        res.falha = erro;
        apaga(parcial);
        return res;
    }
    // The order matters: both files are flushed before either is renamed, so a final name is not
    // given to data still waiting in memory. The chain stops at the first step that fails.
    if (!sincroniza(parcial) || !sincroniza(log_parcial) || !renomeia_sobre(parcial, base + arquivo) ||
        !renomeia_sobre(log_parcial, base + arquivo_log)) {
        res.falha = nome + QStringLiteral(": não foi possível dar o nome final a ") + arquivo;
        return res;
    }
    res.ok = true;
    return res;
}

// Works beside the live database and does not touch it: the restored file is built and checked
// under a temporary name, renamed, and then marked for the next start.
ResultadoBackup prepara_restauracao(const QString& fbk, const QString& banco, const std::string& usuario,
                                    const std::string& senha) {
    ResultadoBackup res;
    const QFileInfo destino(banco);
    const QString pasta = com_barra(destino.absolutePath());
    const QString pronto = pasta + QString::fromLatin1(kArquivoRestaurado);
    const QString parcial = pronto + kSufixoParcial;
    const QString log = pasta + QStringLiteral("Log_Restauracao_DADOS.txt") + kSufixoParcial;
    // `pronto` is cleared too, so a copy prepared earlier cannot be taken for the result of this
    // attempt if it fails.
    for (const QString& f : {parcial, log, pronto}) {
        if (!apaga(f)) {
            res.falha = QStringLiteral("não foi possível apagar ") + f;
            return res;
        }
    }
    const QString gbak = db::caminho_ferramenta_firebird(QStringLiteral("gbak"));
    const db::ResultadoFerramenta c = db::executa_ferramenta_firebird(
        gbak, {QStringLiteral("-c"), QStringLiteral("-y"), log, fbk, parcial}, usuario, senha, limite_ferramenta_backup_ms);
    QString erro;
    if (!c.sucesso()) {
        erro = falha_ferramenta(QFileInfo(fbk).fileName(), QStringLiteral("restauração (gbak -c)"), c, le_texto(log));
    } else {
        // The rows the backup wrote, when its log stands beside it.
        const QFileInfo copia(fbk);
        // For "Backup_DADOS_05-03-2024_09-07.fbk" this gives
        // "Log_Backup_DADOS_05-03-2024_09-07.txt" in the same folder, the name nomes_backup makes.
        const QString log_backup = copia.absolutePath() + QStringLiteral("/Log_") + copia.completeBaseName() +
                                   QStringLiteral(".txt");
        const std::map<QString, qint64> esperado = linhas_log_gbak(le_texto(log_backup));
        try {
            // A missing or unreadable log leaves the map empty and the comparison is skipped. The
            // gfix validation below still has to pass.
            if (!esperado.empty()) {
                erro = confere_linhas(parcial, esperado, usuario, senha);
            }
        } catch (const db::Error& e) {
            erro = QStringLiteral("a cópia restaurada não abriu - ") + QString::fromStdString(e.what());
        }
        if (erro.isEmpty()) {
            const db::ResultadoFerramenta v = db::executa_ferramenta_firebird(
                db::caminho_ferramenta_firebird(QStringLiteral("gfix")), {QStringLiteral("-v"), QStringLiteral("-full"), parcial},
                usuario, senha, limite_ferramenta_backup_ms);
            if (!v.sucesso() || !v.saida.trimmed().isEmpty()) {
                erro = falha_ferramenta(QFileInfo(fbk).fileName(), QStringLiteral("validação (gfix -v -full)"), v);
            }
        }
    }
    apaga(log);
    if (!erro.isEmpty()) {
        apaga(parcial);
        res.falha = erro;
        return res;
    }
    // The mark comes last, so it is made only when a flushed file already stands under its final
    // name. If any step fails, both names are deleted and nothing is left to swap in.
    if (!sincroniza(parcial) || !renomeia_sobre(parcial, pronto) || !marca_restauracao_pendente(destino.absolutePath())) {
        apaga(parcial);
        apaga(pronto);
        res.falha = QStringLiteral("não foi possível preparar ") + pronto;
        return res;
    }
    res.ok = true;
    return res;
}

// The old file at `destino` stays in place until the final rename, so a failed copy costs only the
// temporary file. The source is only read.
bool copia_arquivo_seguro(const QString& origem, const QString& destino) {
    const QString parcial = destino + kSufixoParcial;
    if (!apaga(parcial)) {
        return false;
    }
    std::error_code ec;
    std::filesystem::copy_file(origem.toStdString(), parcial.toStdString(),
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec || !sincroniza(parcial) || !renomeia_sobre(parcial, destino)) {
        apaga(parcial);
        return false;
    }
    return true;
}

// Must not run while a backup is writing to the folder, since it would delete that run's files.
// The temporary files of prepara_restauracao match none of these patterns; its next call clears
// them.
void remove_arquivos_parciais(const QString& pasta) {
    const QDir d(pasta);
    // Only what a run of ours names: a target folder may hold other people's files.
    const QStringList nossos = {QStringLiteral("Backup_*") + kSufixoParcial, QStringLiteral("Log_Backup_*") + kSufixoParcial,
                                QStringLiteral("Verificacao_*") + kSufixoParcial};
    for (const QString& f : d.entryList(nossos, QDir::Files | QDir::Hidden)) {
        apaga(d.filePath(f));
    }
}

}  // namespace zx::suporte
