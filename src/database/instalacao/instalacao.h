#pragma once
// The data folder of an installation: on the first run the main, audit and cash-register
// databases at the base schema, the first company and its administrator; on every run the
// program's whole update, when a registered step is due. Nothing here asks anything.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>
#include <functional>

namespace zx {

class RegistroAtualizacao;
namespace db {
class Connection;
class Transaction;
}

namespace instalacao {

// A screen the program can open, as the caller knows it (its menu and its screen registry).
struct TelaPrograma {
    QString nome;       // form name, "frmcad_banco"
    QString descricao;  // shown in the privileges window
    QString modulo;     // CAD_MODULO_SISTEMA.DESCRICAO ("GERAL"); empty: GERAL
};

struct OpcoesInstalacao {
    QString pasta;
    // zentorix.ini to point at the folder when it names no server folder yet; empty: none.
    QString arquivo_ini;
    // From a setting; when empty, ZX_ADMIN_PASSWORD; when that is empty too, a random one.
    QString senha_administrador;
    // Written to CAD_TELA_SISTEMA where missing; the first administrator gets every right on
    // every screen the database then holds.
    std::vector<TelaPrograma> telas;
    // Told when this run waits for another one preparing the same folder.
    std::function<void(const QString&)> aviso;
    // Called each time the preparation has moved on (a database made, a statement of the update
    // logged, a closing step done); a kill between two calls leaves a folder the next run
    // finishes.
    std::function<void()> progresso;
    // Shows the password made up for the administrator. Until a call has returned, the
    // password waits in an owner-only file of the folder (kept from before the folder is put in
    // place), and every later run on the folder shows it again: a run killed before showing it
    // never leaves an installation nobody can log into. Without it the file goes at the end of
    // the run and the caller shows ResultadoInstalacao::senha_gerada.
    std::function<void(const QString&)> mostra_senha;
    // A new cash-register database takes its update's column changes in fewer commits
    // (MotorAtualizacao::define_frente_caixa_nova), and a new database a table's consecutive
    // column additions in one statement (define_principal_nova). Off, they run as on an older
    // database: the tests compare the two.
    bool commits_agrupados = true;
    // A folder of new-installation databases the build made with this same installation
    // (prepara_modelo_instalacao). A new data folder starts from copies of them when they were
    // made for this program's schema on this day; otherwise, or when empty, the update runs here.
    QString pasta_modelo;
};

struct ResultadoInstalacao {
    QStringList bancos_criados;  // paths of the database files this call created
    // Made up for the administrator, to be shown: on the run that made it, or on a later one
    // when no earlier run got to show it.
    QString senha_gerada;
    QString log_atualizacao;     // the update log of this call; empty when no step was due
    bool ini_gravado = false;
    int telas_registradas = 0;    // CAD_TELA_SISTEMA rows this call wrote
    int direitos_concedidos = 0;  // privilege rows this call gave the first administrator
    // Failures of a first installation's log that the reviewed list does not hold; a run with
    // any of them did not succeed.
    QStringList falhas_nao_revisadas;
    // Column additions of the update that ran together with others in one statement.
    int adicoes_unidas = 0;
    bool copiada = false;  // the databases are copies of OpcoesInstalacao::pasta_modelo's
};

QString caminho_banco_dados(const QString& pasta);
QString caminho_banco_historico(const QString& pasta);
QString caminho_banco_frente_caixa(const QString& pasta);
// The owner-only file holding the administrator's made-up password until it was shown.
QString caminho_senha_pendente(const QString& pasta);

// Creates what is missing in the folder and runs the update with `registro`. Throws
// std::runtime_error or db::Error with the reason; a database whose creation failed is not
// left behind half made. One run at a time per folder: a second one waits for the first. A run
// with steps due takes the update lock and leaves, changing nothing, when another holds it.
ResultadoInstalacao prepara_pasta_dados(const OpcoesInstalacao& opcoes,
                                        const RegistroAtualizacao& registro);

// The new-installation folder beside the program, which the build makes.
QString pasta_modelo_programa();
// Makes in `destino` (replacing what it holds, atomically) the three databases of a fresh
// installation by `registro`, its update log, and what they were made for. Throws
// std::runtime_error or db::Error; a failed or unreviewed installation leaves `destino` as it was.
void prepara_modelo_instalacao(const QString& destino, const RegistroAtualizacao& registro);
// Why the folder cannot serve a new installation now; empty when it can.
QString motivo_modelo_inutil(const QString& pasta_modelo, const RegistroAtualizacao& registro);

// The server functions the database declares must load before any step runs: without them
// most triggers and procedures fail to compile. Throws std::runtime_error naming the module.
void verifica_modulo_funcoes_servidor(db::Connection& c);

// Writes the CAD_TELA_SISTEMA row of each screen the database does not have (active,
// unblocked, in its module); answers how many.
int registra_telas(db::Connection& c, const std::vector<TelaPrograma>& telas);
// Gives the company's first administrator (its lowest-coded administrator) every right on
// every screen he has no privilege row for; answers how many rows were written.
int concede_direitos_administrador(db::Connection& c, int empresa);

// The failed statements of an update log (its text), each known by its first line, and the
// second when the first only names the table; sorted, once each.
QStringList falhas_log(const QString& log);
// The reviewed failures of a first installation: statement key -> reason. <ANO> and <ANO+1>
// stand for the year of the run and the next.
const std::map<QString, QString>& falhas_revisadas();
// The failures of the log file that the reviewed list does not hold, for a run in `ano`.
QStringList falhas_nao_revisadas(const QString& arquivo_log, int ano);

// The company row's identity hash (HASH_MD5), over its kColunasHashEmpresa identity columns
// (HASH_MD5_QUANTIDADE): the stored values, their hash, and the stored row's hash (empty when
// the company does not exist).
inline constexpr int kColunasHashEmpresa = 17;
// Those columns, in the order their values are hashed.
extern const char* const kColunasIdentidadeEmpresa[kColunasHashEmpresa];
// `t`: the save's open transaction, whose writes the reading sees (none: a reading of its own).
QStringList valores_hash_empresa(db::Connection& c, int empresa, bool* existe = nullptr,
                                 db::Transaction* t = nullptr);
QByteArray hash_valores_empresa(const QStringList& valores);
QByteArray hash_empresa(db::Connection& c, int empresa, db::Transaction* t = nullptr);

}  // namespace instalacao
}  // namespace zx
