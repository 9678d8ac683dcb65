#pragma once
// The backup of the main and audit databases with Firebird's gbak. A backup counts only once it
// is proven: gbak ended well, the file restores into a scratch database whose tables hold the
// rows gbak's log says it wrote, and gfix finds nothing wrong in that copy. Until then the
// files carry a temporary name, so a failed run never takes the name of a good backup.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <map>
#include <string>

namespace zx::suporte {

// The temporary ending of a file not yet proven or not yet wholly copied.
inline const QString kSufixoParcial = QStringLiteral(".part");

// The four files of a run started at `inicio` (Backup_DADOS_05-03-2024_09-07.fbk ...).
struct ArquivosBackup {
    QString dados, log_dados, historico, log_historico;
    QStringList todos() const { return {dados, log_dados, historico, log_historico}; }
};
ArquivosBackup nomes_backup(const QDateTime& inicio);

// The backup folder, with a final "/": beside the server data folder as this machine reaches it
// (the text up to the first "/Dados", found without regard to case and kept in its own case,
// followed by "backup/"); "backup/" in the program's folder when the data folder holds no
// "Dados" or cannot be reached from here.
QString pasta_backup(const QString& diretorio_servidor);

// Table name -> rows written, from gbak's verbose backup log (the last count after a table's line:
// large tables are counted as they go).
std::map<QString, qint64> linhas_log_gbak(const QString& texto_log);

// How long one tool run may take before it is ended (a backup or a restore of a large
// database takes minutes; a hung one must not hold the window for ever).
inline int limite_ferramenta_backup_ms = 4 * 60 * 60 * 1000;

struct ResultadoBackup {
    bool ok = false;
    QString falha;  // which database and why, for the problem message
};

// Backs up the database of connection text `origem` into `pasta` as `arquivo` with its log
// `arquivo_log`, proves it and only then gives both their names (replacing those of an earlier
// run in the same minute). `nome` names the database in a failure.
ResultadoBackup faz_backup_verificado(const QString& origem, const QString& pasta, const QString& arquivo,
                                      const QString& arquivo_log, const QString& nome,
                                      const std::string& usuario, const std::string& senha);

// A backup of the main database made ready to take its place: `fbk` restored with gbak -c beside
// the main database (`banco`, a local file) as DADOS_RESTAURADO.FDB, its tables holding the rows
// its backup log (Log_Backup_... beside it) reports when there is one, validated with gfix, and
// noted as pending: the swap itself is made at the next start, before anyone attaches (see
// common/restauracao_pendente.h).
ResultadoBackup prepara_restauracao(const QString& fbk, const QString& banco, const std::string& usuario,
                                    const std::string& senha);

// Copies the file to `destino` through a temporary name, flushed to the disk and then renamed
// over a file of that name: the target never holds part of a file under its final name.
bool copia_arquivo_seguro(const QString& origem, const QString& destino);

// Deletes the temporary files a run cut short left in the folder.
void remove_arquivos_parciais(const QString& pasta);

}  // namespace zx::suporte
