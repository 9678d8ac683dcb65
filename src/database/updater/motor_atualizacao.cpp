/*
 * Brings a database to the current schema by running dated steps against it, logging each
 * statement with its outcome. Steps fill a line buffer or call the schema routines; both end in
 * executa_texto_principal or executa_texto_frente_caixa, which run a statement in its own
 * transaction or add it to the open group of column changes on one table. Code that reads the
 * catalogue or needs earlier changes committed calls confirma_alteracoes_pendentes first.
 * executa_atualizacao drives a run: log, stored version, steps, new version, script files. The
 * lock on the company row is taken and released by separate calls.
 */
#include "database/updater/motor_atualizacao.h"

#include "common/conexao_banco.h"
#include "common/geradores.h"
#include "common/log_erro.h"
#include "common/metadados_banco.h"
#include "common/uglobal.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/ferramentas.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/db/win1252.h"
#include "platform/os/service_manager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace zx {
namespace {

// Buffer lines, log entries and server messages are all joined with this break, whatever platform
// the program runs on.
const QString kCrLf = QStringLiteral("\r\n");

// Doubles each quote inside the text, as SQL asks: D'AGUA becomes 'D''AGUA'. Values placed
// directly in a statement's text go through here.
QString literal(const QString& texto) {
    QString t = texto;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// Trailing blanks and control characters mean nothing at the end of a statement line.
QString sem_finais(const QString& linha) {
    int n = linha.size();
    while (n > 0 && linha[n - 1] <= QLatin1Char(' ')) {
        --n;
    }
    return linha.left(n);
}

// Keeps the separator the folder already uses: a folder with backslashes and no slash gets a
// backslash, every other one a slash. An empty folder would give "/name", a path at the root, so
// callers check for an empty folder before they use the result.
QString junta(const QString& pasta, const QString& nome) {
    const QChar sep = pasta.contains(QLatin1Char('\\')) && !pasta.contains(QLatin1Char('/'))
                          ? QLatin1Char('\\')
                          : QLatin1Char('/');
    return pasta.endsWith(sep) ? pasta + nome : pasta + sep + nome;
}

// The server folder's "Upgrade" folder as this machine reaches it; empty when it cannot (a
// \\HOST folder with no local path), so no file is made under an odd name.
QString pasta_upgrade() {
    const QString local = pasta_servidor_local(diretorio_servidor);
    return local.isEmpty() ? QString() : junta(local, QStringLiteral("Upgrade"));
}

// What the user reads when a file of the run cannot be made (the error box shows it).
std::string mensagem_arquivo_nao_criado(const QString& arquivo) {
    return (QStringLiteral("Não foi possível criar o arquivo ") + arquivo +
            QStringLiteral(". Verifique..."))
        .toLocal8Bit()
        .toStdString();
}

// Firebird 3 keeps object names of at most 31 characters; a longer name bound to a catalogue
// look-up raises a truncation error instead of finding nothing. No such object can exist.
bool cabe_no_catalogo(std::initializer_list<QString> nomes) {
    for (const QString& n : nomes) {
        if (n.trimmed().size() > 31) {
            return false;
        }
    }
    return true;
}

// Folds CRLF to LF before widening LF to CRLF; widening directly would turn a CRLF already in the
// message into CR CR LF.
QString mensagem(const db::Error& e) {
    QString m = e.message();
    m.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m.replace(QLatin1Char('\n'), kCrLf);
    return m;
}

// One statement in a transaction of its own, committed (or rolled back); the server's message
// when it failed, a null text when it ran.
QString executa_isolado(db::Connection& c, const QString& sql) {
    try {
        // The attachment may have been closed since the last statement, so it is opened again
        // here; a failure to connect is then reported like a failure of the statement.
        if (!c.connected()) {
            c.connect();
        }
        c.executeImmediate(sql.toStdString());
        return {};
    } catch (const db::Error& e) {
        const QString m = mensagem(e);
        return m.isNull() ? QStringLiteral("") : m;  // never null: null means it ran
    }
}

// A catalogue read kept prepared between uses; prepared again after the attachment was closed in
// between (the scripts' gfix run).
db::Statement& leitura_preparada(std::unique_ptr<db::Statement>& st, db::Connection& db,
                                 const char* sql) {
    if (!st || !st->prepared()) {
        st = std::make_unique<db::Statement>(db);
        st->prepare(sql);
    }
    return *st;
}

// Accepts names that can be written without quotes, given in upper case: CLIENTE_01 passes, while
// "1A" and "A B" do not. adapta_comando asks this before it builds a statement out of names taken
// from a text.
bool identificador_simples(const QString& nome) {
    static const QRegularExpression re(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    return re.match(nome).hasMatch();
}

// The table of a statement that gives the table a new record format: ADD, DROP or retype of a
// column. Empty for everything else, constraints included.
QString tabela_nova_versao(const QString& sql) {
    // ALTER TABLE T ADD X INTEGER and ALTER TABLE T ALTER X TYPE DATE give "T"; ADD CONSTRAINT,
    // ALTER X SET NOT NULL and ALTER X TO Y give an empty text and so run outside a group. DROP X
    // counts only when nothing but blanks follows the name, so a DROP with further clauses runs
    // alone too.
    static const QRegularExpression re(
        QStringLiteral("^\\s*ALTER\\s+TABLE\\s+([A-Z0-9_$]+)\\s+(?:ADD\\s+(?!CONSTRAINT\\b|"
                       "PRIMARY\\b|UNIQUE\\b|FOREIGN\\b|CHECK\\b)[A-Z0-9_$]+\\s|DROP\\s+(?!"
                       "CONSTRAINT\\b)[A-Z0-9_$]+\\s*$|ALTER\\s+(?:COLUMN\\s+)?[A-Z0-9_$]+\\s+TYPE"
                       "\\s)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sql);
    return m.hasMatch() ? m.captured(1).toUpper() : QString();
}

// "ADD <column> <type> [DEFAULT ...] [NOT NULL]" of a one-clause column addition that can share
// an ALTER TABLE with others; false for anything with a constraint, a computed or identity
// column, several clauses, quoted names or comments, which run as written.
bool adicao_simples(const QString& sql, const QString& tabela, QString* coluna,
                    QString* clausula) {
    // Group 1 is the table, group 2 the clause without trailing blanks and group 3 the column. For
    // "ALTER TABLE T ADD X VARCHAR(10) DEFAULT 'A'" the clause is "ADD X VARCHAR(10) DEFAULT 'A'",
    // ready to be joined with others after one ALTER TABLE.
    static const QRegularExpression re(
        QStringLiteral("^\\s*ALTER\\s+TABLE\\s+([A-Z0-9_$]+)\\s+(ADD\\s+([A-Z0-9_$]+)\\s.*\\S)\\s*$"),
        QRegularExpression::CaseInsensitiveOption |
            QRegularExpression::DotMatchesEverythingOption);
    // Looks at the whole clause, quoted text included, so a default such as 'CHECK' also turns the
    // addition away. That costs only the joining: the statement then runs as written.
    static const QRegularExpression restricao(
        QStringLiteral("\\b(?:CONSTRAINT|PRIMARY|UNIQUE|FOREIGN|REFERENCES|CHECK|COMPUTED|"
                       "GENERATED|IDENTITY|ADD\\s.*\\bADD)\\b"),
        QRegularExpression::CaseInsensitiveOption |
            QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(sql);
    if (!m.hasMatch() || m.captured(1).toUpper() != tabela) {
        return false;
    }
    const QString c = m.captured(2);
    if (restricao.match(c).hasMatch() || c.contains(QLatin1Char('"')) ||
        c.contains(QLatin1Char(';')) || c.contains(QLatin1String("--")) ||
        c.contains(QLatin1String("/*"))) {
        return false;
    }
    // A comma outside parentheses and quotes starts another clause.
    int nivel = 0;
    // NUMERIC(15,2) passes because its comma is at depth 1, while "ADD X INTEGER, ADD Y DATE" has
    // one at depth 0. A doubled quote inside a literal flips the flag twice and leaves it as it
    // was.
    bool aspas = false;
    for (const QChar ch : c) {
        if (ch == QLatin1Char('\'')) {
            aspas = !aspas;
        } else if (!aspas && ch == QLatin1Char('(')) {
            ++nivel;
        } else if (!aspas && ch == QLatin1Char(')')) {
            --nivel;
        } else if (!aspas && nivel == 0 && ch == QLatin1Char(',')) {
            return false;
        }
    }
    // An unclosed quote or parenthesis would swallow the clauses joined after it, so such a text
    // is left to run, and fail, by itself.
    if (aspas || nivel != 0) {
        return false;
    }
    *coluna = m.captured(3).toUpper();
    *clausula = c;
    return true;
}

// The value adiciona_campo_tabela writes into existing rows before it makes a new column NOT NULL.
// Only the start of the type is compared: VARCHAR(20) gives '', TIMESTAMP the current moment, and
// a type not listed, such as INTEGER or NUMERIC(15,2), gives 0.
QString valor_vazio(const QString& tipo) {
    const QString t = tipo.toUpper();
    if (t.startsWith(QLatin1String("VARCHAR")) || t.startsWith(QLatin1String("CHAR")) ||
        t.startsWith(QLatin1String("BLOB"))) {
        return QStringLiteral("''");
    }
    if (t.startsWith(QLatin1String("DATE"))) {
        return QStringLiteral("CURRENT_DATE");
    }
    // Tested before TIME, because TIMESTAMP starts with TIME as well and would otherwise be filled
    // with CURRENT_TIME.
    if (t.startsWith(QLatin1String("TIMESTAMP"))) {
        return QStringLiteral("CURRENT_TIMESTAMP");
    }
    if (t.startsWith(QLatin1String("TIME"))) {
        return QStringLiteral("CURRENT_TIME");
    }
    return QStringLiteral("0");
}

// Stopped before the main database's steps and started after them, in this order both times.
const char* const kServicos[] = {"zentorix_gerenciamento", "zentorix_xml_cte"};

}  // namespace

// ALTER TABLE statements of one table held in one transaction: Firebird keeps at most 255
// record formats per table and makes one per committed transaction that changes the table,
// so a step that adds many columns one by one must not commit each of them. Their log entries
// wait for the commit; a commit that fails is retried statement by statement.
struct MotorAtualizacao::Pendente {
    // Upper case, as tabela_nova_versao returns it; the runners compare it exactly to decide
    // whether the next statement still belongs to this group.
    QString tabela;
    bool frente_caixa = false;  // a new cash-register database's group
    std::unique_ptr<db::Transaction> tx;
    struct Entrada {
        QString texto;  // as logged
        QString sql;    // as executed
        // Null means the statement ran, the same convention as executa_isolado; an empty but
        // non-null text is still a failure.
        QString erro;
    };
    // In order of execution. The last entry matters: its outcome is what
    // confirma_alteracoes_pendentes returns.
    std::vector<Entrada> entradas;
    // Column additions not run yet (a database just created, their outcome read by nobody),
    // to run as one statement.
    struct Adicao {
        QString texto;
        QString sql;
        QString coluna;
        QString clausula;  // "ADD <column> ..."
    };
    // These have not reached the server yet. executa_adiadas must empty the list before another
    // statement of the group runs and before the commit, or the order of the changes would be
    // lost.
    std::vector<Adicao> adiadas;

    // One statement into the transaction; its entry waits for the commit. A failed one is
    // undone by its own savepoint; the others stay.
    bool executa(db::Connection& db, const QString& texto, const QString& sql) {
        try {
            db.executeImmediate(sql.toStdString(), tx.get());
            entradas.push_back({texto, sql, QString()});
            return true;
        } catch (const db::Error& e) {
            entradas.push_back({texto, sql, mensagem(e)});
            return false;
        }
    }
};

// The dependents run only when the command succeeded and its group committed. Without dependents
// the outcome goes unread, which lets a column addition wait and be joined with others.
UnidadeLote UnidadeLote::comando(QStringList linhas, std::vector<UnidadeLote> dependentes) {
    UnidadeLote u;
    u.tipo = Tipo::Comando;
    u.linhas = std::move(linhas);
    u.filhas = std::move(dependentes);
    return u;
}

UnidadeLote UnidadeLote::registro_tela(QString tela, QString descricao, int modulo, int rotina) {
    UnidadeLote u;
    u.tipo = Tipo::Tela;
    u.tela = std::move(tela);
    u.descricao = std::move(descricao);
    u.modulo = modulo;
    u.rotina = rotina;
    return u;
}

// The units inside run when the guard returns true. Their failures do not stop the units beside
// them, whereas an exception from the guard itself leaves the batch.
UnidadeLote UnidadeLote::bloco(std::function<bool(MotorAtualizacao&)> guarda,
                               std::vector<UnidadeLote> unidades) {
    UnidadeLote u;
    u.tipo = Tipo::Guarda;
    u.guarda = std::move(guarda);
    u.filhas = std::move(unidades);
    return u;
}

// Here the routine's own return value decides whether the dependents run; a routine that returns
// false because there was nothing to do also holds them back.
UnidadeLote UnidadeLote::chamada(std::function<bool(MotorAtualizacao&)> executa,
                                 std::vector<UnidadeLote> dependentes) {
    UnidadeLote u;
    u.tipo = Tipo::Rotina;
    u.executa = std::move(executa);
    u.filhas = std::move(dependentes);
    return u;
}

MotorAtualizacao::MotorAtualizacao(db::Connection& principal)
    : MotorAtualizacao(principal, registro_atualizacao()) {}

// The clock is held as a function. Log names, log headers, archive names and the yearly generators
// take the time from it, while the lock's mark and the stored version use the system's and the
// server's time.
MotorAtualizacao::MotorAtualizacao(db::Connection& principal, const RegistroAtualizacao& registro)
    : principal_(principal),
      registro_(registro),
      relogio_([] { return QDateTime::currentDateTime(); }) {}

MotorAtualizacao::~MotorAtualizacao() {
    try {
        // Comes first because committing also writes the waiting entries to the log, which is
        // therefore closed last.
        confirma_alteracoes_pendentes();
    } catch (const std::exception&) {
        // The engine is going away; whatever could not be committed is rolled back with it.
    }
    if (tomou_bloqueio_) {
        // The attachment may outlive this updater (the data module's): a lock not given back
        // is left for the next updater to take over, not held by nobody for ever.
        desmarca_bloqueio();
    }
    consulta_.reset();
    campo_principal_.reset();
    definicao_valida_[0].reset();
    definicao_valida_[1].reset();
    chamadas_procedure_.reset();
    campo_frente_caixa_.reset();
    fecha_log_atualizacao();
}

// A null pointer stands for "not open": the cash-register runner and the methods that read and
// write its version throw in that case. The path serves the log headers.
void MotorAtualizacao::define_frente_caixa(db::Connection* frente_caixa, const QString& caminho) {
    campo_frente_caixa_.reset();  // prepared on the database given before
    frente_caixa_ = frente_caixa;
    caminho_frente_caixa_ = caminho;
}

void MotorAtualizacao::define_ferramentas(const QString& isql, const QString& gfix,
                                          int limite_ms) {
    isql_ = isql;
    gfix_ = gfix;
    limite_ferramenta_ms_ = limite_ms;
}

// ---------------------------------------------------------------------------------- lock ---

namespace {

// The holder's mark: a session variable of its lock attachment, which the engine drops with the
// attachment, however the process ended. Others read it through the monitoring tables, which
// show every attachment to the owner and SYSDBA, the only users that can run an update.
QString variavel_bloqueio() {
    // The name carries the company number, so company 3 uses ZX_BLOQUEIO_ATUALIZACAO_3 and a mark
    // for one company is not read as a mark for another in the same database.
    return QStringLiteral("ZX_BLOQUEIO_ATUALIZACAO_%1").arg(empresa_atual);
}

// The mark of a live holder; empty when none.
QString detentor_vivo(db::Connection& c, db::Transaction* tx) {
    // MON$CONTEXT_VARIABLES lists variables of sessions and of transactions; the test on
    // MON$ATTACHMENT_ID keeps those of sessions. An empty result means "no holder", so a mark with
    // an empty value is replaced by a general text instead of being returned as it is.
    db::Statement st(c,
                     "SELECT FIRST 1 MON$VARIABLE_VALUE FROM MON$CONTEXT_VARIABLES "
                     "WHERE MON$ATTACHMENT_ID IS NOT NULL AND MON$VARIABLE_NAME = :NOME",
                     tx);
    st.param("NOME") = variavel_bloqueio();
    st.execute();
    QString r;
    if (st.next()) {
        r = st.field(0).asString();
        if (r.isEmpty()) {
            r = QStringLiteral("outra estação");
        }
    }
    st.close();
    return r;
}

// "existe" separates a company row that is missing from one whose column is empty or null; both
// return an empty text.
QString le_banco_em_uso(db::Connection& c, db::Transaction* tx, bool* existe) {
    db::Statement st(c, "SELECT BANCO_EM_USO FROM CAD_EMPRESA WHERE CADASTRO = :EMPRESA", tx);
    st.param("EMPRESA") = empresa_atual;
    st.execute();
    *existe = st.next();
    const QString v = *existe ? st.field(0).asString() : QString();
    st.close();
    return v;
}

}  // namespace

// Setting the variable to NULL removes it, which is how the mark is taken away. The variable
// belongs to the attachment, not to the transaction passed in, so a rollback leaves it in place.
void MotorAtualizacao::marca_bloqueio(db::Transaction* tx, bool marca) {
    db::Statement st(principal_,
                     "SELECT RDB$SET_CONTEXT('USER_SESSION', :NOME, :VALOR) FROM RDB$DATABASE", tx);
    st.param("NOME") = variavel_bloqueio();
    st.param("VALOR") = marca ? db::Value(marca_bloqueio_) : db::Value();
    st.execute();
    st.next();  // the function runs as the row is fetched
    st.close();
}

// True means the update may go on, false that another holder is named in detentor_. The lock has
// two halves: "2" in BANCO_EM_USO, which outlives a crash, and a session mark, which does not. A
// "2" without a live mark is therefore a leftover. With toma false the method looks at both and
// changes neither.
bool MotorAtualizacao::verifica_banco_em_uso(bool toma) {
    confirma_alteracoes_pendentes();
    detentor_.clear();
    aviso_assumido_.clear();
    if (tomou_bloqueio_) {
        // This updater's own lock counts as taken too: a second run needs a new updater.
        detentor_ = marca_bloqueio_;
        return false;
    }
    if (!toma) {
        try {
            bool existe = false;
            // Any value but "2" counts as free, an empty one and a missing company row included.
            if (le_banco_em_uso(principal_, nullptr, &existe) != QLatin1String("2")) {
                return true;
            }
        } catch (const db::Error&) {
            return true;  // no such column: never locked, as it always was
        }
        try {
            detentor_ = detentor_vivo(principal_, nullptr);
        } catch (const db::Error&) {
            detentor_ = QStringLiteral("outra estação");  // cannot tell: taken
        }
        return detentor_.isEmpty();
    }

    // Read, test the holder and take in one snapshot that does not wait: an updater that
    // committed its "2" before this snapshot marked itself before committing, and one that
    // commits after it makes this take's UPDATE fail. The mark goes on this updater's own
    // attachment, which ends with its process.
    QString antes;
    try {
        db::TransactionOptions o;
        o.isolation = db::Isolation::Snapshot;
        o.wait = false;
        db::Transaction tx(principal_, o);
        tx.start();
        bool existe = false;
        antes = le_banco_em_uso(principal_, &tx, &existe);
        if (!existe) {
            return true;  // no company row: nothing to lock
        }
        {
            // Runs even when the column already holds "2": writing the row creates the new version
            // on which two updaters collide. It also comes before the search for a holder, so an
            // updater that is taking the lock at this moment shows up as a conflict and not as an
            // unmarked "2".
            db::Statement up(principal_,
                             "UPDATE CAD_EMPRESA SET BANCO_EM_USO = '2' WHERE CADASTRO = :EMPRESA",
                             &tx);
            up.param("EMPRESA") = empresa_atual;
            up.execute();
        }
        if (antes == QLatin1String("2")) {
            try {
                detentor_ = detentor_vivo(principal_, &tx);
            } catch (const db::Error& e) {
                // A conflict is not "cannot tell"; it goes to the outer handler, which reports
                // that another updater is taking the lock.
                if (e.isLockConflict()) {
                    throw;
                }
                detentor_ = QStringLiteral("outra estação");  // cannot tell: taken
            }
            // The rollback undoes this updater's write and leaves the row as the live holder
            // committed it.
            if (!detentor_.isEmpty()) {
                tx.rollback();
                return false;
            }
        }
        marca_bloqueio_ = QStringLiteral("estação %1, processo %2, desde %3")
                              .arg(busca_nome_computador())
                              .arg(QCoreApplication::applicationPid())
                              .arg(QDateTime::currentDateTime().toString(
                                  QStringLiteral("dd/MM/yyyy hh:mm:ss")));
        // Set before the commit: from the moment others can read the "2", the mark beside it can
        // be read too. The other way round, a second updater could take the lock for a leftover in
        // between.
        marca_bloqueio(&tx, true);
        tx.commit();
    } catch (const db::Error& e) {
        try {
            marca_bloqueio(nullptr, false);  // session variables do not roll back
        } catch (const db::Error&) {
        }
        if (!e.isLockConflict()) {
            return true;  // no such column: never locked, as it always was
        }
        // Another updater is taking it right now.
        try {
            // The other updater may not have set its mark yet, in which case the search returns
            // nothing and the general text stands in for its name.
            detentor_ = detentor_vivo(principal_, nullptr);
        } catch (const db::Error&) {
        }
        if (detentor_.isEmpty()) {
            detentor_ = QStringLiteral("outra estação");
        }
        return false;
    }
    // Set after the commit has gone through, so that the destructor and libera_banco_em_uso give
    // back only a lock this object really holds.
    tomou_bloqueio_ = true;
    // The lock was free only because its former holder had no live attachment. The takeover is
    // recorded in the error log and kept in aviso_assumido_.
    if (antes == QLatin1String("2")) {
        aviso_assumido_ =
            QStringLiteral("O bloqueio de atualização deixado por uma atualização interrompida "
                           "(quem o tinha não está mais conectado ao banco de dados) foi assumido "
                           "por esta atualização: %1.")
                .arg(marca_bloqueio_);
        grava_log_erro(aviso_assumido_);
    }
    return true;
}

// Removes the mark alone and leaves BANCO_EM_USO at "2", which the next updater then finds without
// a holder. It swallows every standard exception because the destructor calls it.
void MotorAtualizacao::desmarca_bloqueio() noexcept {
    try {
        if (principal_.connected()) {
            marca_bloqueio(nullptr, false);
        }
    } catch (const std::exception&) {
        // The attachment is gone, and its mark with it.
    }
}

// The mark dies with its attachment, so each deliberate reconnection has to be followed by this
// call, or a running update would look like an interrupted one. It does nothing when this updater
// does not hold the lock.
void MotorAtualizacao::renova_bloqueio() {
    if (!tomou_bloqueio_) {
        return;
    }
    try {
        if (!principal_.connected()) {
            principal_.connect();
        }
        marca_bloqueio(nullptr, true);
    } catch (const db::Error&) {
        // Without its attachment the "2" is free for the next updater to take over.
    }
}

void MotorAtualizacao::reabre_principal() {
    // The open group's transaction belongs to the attachment about to be closed, so it is
    // committed first. What is known of triggers and procedures is dropped as well, since others
    // may redefine them while this updater is disconnected.
    confirma_alteracoes_pendentes();
    definicoes_.clear();
    principal_.disconnect();
    principal_.connect();
    renova_bloqueio();
}

// The column goes back to "1" before the mark is removed; if that write fails, the "2" stays and
// loses its mark below. The flag is cleared in both cases, so a second call, or the destructor,
// finds nothing to release.
void MotorAtualizacao::libera_banco_em_uso() {
    if (!tomou_bloqueio_) {
        return;
    }
    try {
        confirma_alteracoes_pendentes();
        db::Statement st(principal_,
                         "UPDATE CAD_EMPRESA SET BANCO_EM_USO = '1' WHERE CADASTRO = :EMPRESA");
        st.param("EMPRESA") = empresa_atual;
        st.execute();
    } catch (const std::exception&) {
        // Best effort: without its mark the "2" left is taken over by the next updater.
    }
    tomou_bloqueio_ = false;
    desmarca_bloqueio();
}

// ----------------------------------------------------------------------- gate and stamp ---

namespace {

// A full run, a database without the two columns, a missing row and null values all give 0/0.
// Compared with that, each step with a real year is pending.
std::pair<int, int> le_versao(db::Connection& db, bool completa) {
    if (completa || !verifica_campo_existe(db, QStringLiteral("PARAMETRO_SISTEMA"),
                                           QStringLiteral("ULTIMA_ATUALIZACAO_ANO")) ||
        !verifica_campo_existe(db, QStringLiteral("PARAMETRO_SISTEMA"),
                               QStringLiteral("ULTIMA_ATUALIZACAO_MES"))) {
        return {0, 0};
    }
    db::Statement st(db,
                     "SELECT ULTIMA_ATUALIZACAO_ANO, ULTIMA_ATUALIZACAO_MES FROM PARAMETRO_SISTEMA "
                     "WHERE CADASTRO = 1");
    st.execute();
    std::pair<int, int> v{0, 0};
    if (st.next()) {
        const auto& a = st.field(0);
        const auto& m = st.field(1);
        v = {a.isNull() ? 0 : a.asInteger(), m.isNull() ? 0 : m.asInteger()};
    }
    st.close();
    return v;
}

// The stored month itself is pending again. With 2023/5 stored, steps of 2023/5, 2023/6 and 2024/1
// run and 2023/4 does not. Steps dated in the month of the last update are therefore repeated, and
// must bear running on a database that already has them.
bool pendente(int guardado_ano, int guardado_mes, int ano, int mes) {
    return guardado_ano < ano || (guardado_ano == ano && mes >= guardado_mes);
}

// The newest step's year * 100 + month; 0 without steps.
int ultimo_passo(std::initializer_list<std::vector<PassoAtualizacao>> listas) {
    int ultimo = 0;
    for (const auto& passos : listas) {
        for (const auto& p : passos) {
            // Year times 100 plus month keeps the order of dates in one number: 2023/12 gives
            // 202312, which is below 202401.
            ultimo = std::max(ultimo, p.ano * 100 + p.mes);
        }
    }
    return ultimo;
}

// The stamp is the month of the run, but never later than the newest step this build knows:
// a database stamped with a month past its last step would skip the steps a later build dates
// between the two.
std::string carimbo(int ultimo) {
    if (ultimo == 0) {
        return "UPDATE PARAMETRO_SISTEMA SET ULTIMA_ATUALIZACAO_ANO = EXTRACT(YEAR FROM "
               "CURRENT_DATE), ULTIMA_ATUALIZACAO_MES = EXTRACT(MONTH FROM CURRENT_DATE)";
    }
    // With the newest step at 202304, a run in June 2023 compares 202306 > 202304 and stores 2023
    // and 4; a run in February compares 202302 and stores 2023 and 2. Both columns use the same
    // test, so year and month always come from the same side.
    const std::string hoje =
        "EXTRACT(YEAR FROM CURRENT_DATE) * 100 + EXTRACT(MONTH FROM CURRENT_DATE)";
    const std::string limite = std::to_string(ultimo);
    return "UPDATE PARAMETRO_SISTEMA SET ULTIMA_ATUALIZACAO_ANO = IIF(" + hoje + " > " + limite +
           ", " + std::to_string(ultimo / 100) + ", EXTRACT(YEAR FROM CURRENT_DATE)), " +
           "ULTIMA_ATUALIZACAO_MES = IIF(" + hoje + " > " + limite + ", " +
           std::to_string(ultimo % 100) + ", EXTRACT(MONTH FROM CURRENT_DATE))";
}

// The log's note on the stamp: it says when the month stored is held at the newest step.
QString nota_carimbo(int ultimo) {
    if (ultimo == 0) {
        return {};
    }
    return QStringLiteral(
               "-- Versão gravada: o mês desta atualização, limitado ao último passo "
               "desta versão do sistema (%1/%2).")
        .arg(ultimo % 100, 2, 10, QLatin1Char('0'))
        .arg(ultimo / 100);
}

}  // namespace

// The pair read here is what verifica_atualizacao_pendente compares each step with. It is not read
// again while the steps run, so one step cannot change the gate for the next.
void MotorAtualizacao::le_ultima_atualizacao(bool completa) {
    confirma_alteracoes_pendentes();
    std::tie(ultima_atualizacao_ano, ultima_atualizacao_mes) = le_versao(principal_, completa);
}

void MotorAtualizacao::le_ultima_atualizacao_frente_caixa(bool completa) {
    if (!frente_caixa_) {
        throw db::Error("The cash-register database is not open");
    }
    std::tie(ultima_atualizacao_ano_frente_caixa, ultima_atualizacao_mes_frente_caixa) =
        le_versao(*frente_caixa_, completa);
}

bool MotorAtualizacao::verifica_atualizacao_pendente(int ano, int mes) const {
    return pendente(ultima_atualizacao_ano, ultima_atualizacao_mes, ano, mes);
}

bool MotorAtualizacao::verifica_atualizacao_pendente_frente_caixa(int ano, int mes) const {
    return pendente(ultima_atualizacao_ano_frente_caixa, ultima_atualizacao_mes_frente_caixa, ano,
                    mes);
}

// The waiting changes are committed first, so that the version is not stored ahead of the changes
// it stands for. An error in the UPDATE goes to the caller and leaves the old version, and the
// next run then repeats the steps.
void MotorAtualizacao::grava_ultima_atualizacao() {
    confirma_alteracoes_pendentes();
    const int ultimo = ultimo_passo({registro_.passos(), registro_.passos_especificos()});
    const std::string sql = carimbo(ultimo);
    principal_.execute(sql);
    const QString nota = nota_carimbo(ultimo);
    if (!nota.isEmpty()) {
        registra_log(QString::fromStdString(sql) + kCrLf + nota + kCrLf, QString(), false);
    }
}

// The limit comes from the cash-register steps alone, as the two databases have separate step
// lists and may end at different months.
void MotorAtualizacao::grava_ultima_atualizacao_frente_caixa() {
    confirma_alteracoes_pendentes();
    if (!frente_caixa_) {
        throw db::Error("The cash-register database is not open");
    }
    frente_caixa_->execute(carimbo(ultimo_passo({registro_.passos_frente_caixa()})));
}

// ----------------------------------------------------------------------------- services ---

void MotorAtualizacao::controla_servicos_sistema(const QString& acao) {
    // Without a service manager the update runs and leaves the services alone.
    if (!servicos_) {
        return;
    }
    // Any text other than "Parar" means start. A paused service is acted on either way: stopped
    // before the steps, started after them.
    const bool parar = acao == QLatin1String("Parar");
    for (const char* nome : kServicos) {
        const QString servico = QString::fromLatin1(nome);
        const os::ServiceState estado = servicos_->state(servico);
        // The outcome is not examined: a service that will not move does not stop the update.
        if (parar && (estado == os::ServiceState::Running || estado == os::ServiceState::Paused)) {
            servicos_->stop(servico);
        } else if (!parar &&
                   (estado == os::ServiceState::Stopped || estado == os::ServiceState::Paused)) {
            servicos_->start(servico);
        }
    }
}

// ---------------------------------------------------------------------------------- log ---

namespace {

QString cabecalho(const QString& caminho, const QDateTime& agora) {
    // 19 is the length of "dd/MM/yyyy hh:mm:ss". The path is cut or padded to the rest of the
    // width, so the time ends at the same column as the separator line below it.
    const int largura = MotorAtualizacao::obtem_largura_log_atualizacao() - 19;
    return caminho.left(largura).leftJustified(largura, QLatin1Char(' ')) +
           agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

}  // namespace

QString MotorAtualizacao::monta_cabecalho_log_banco_principal() const {
    return cabecalho(junta(diretorio_servidor, QStringLiteral("DADOS.FDB")), relogio_());
}

QString MotorAtualizacao::monta_cabecalho_log_frente_caixa() const {
    return cabecalho(caminho_frente_caixa_, relogio_());
}

QString MotorAtualizacao::monta_linha_separadora_log() {
    return QString(obtem_largura_log_atualizacao(), QLatin1Char('='));
}

QString MotorAtualizacao::nome_log_atualizacao(const QDateTime& momento) {
    return QStringLiteral("Upgrade_") + momento.toString(QStringLiteral("dd-MM-yyyy_hh-mm")) +
           QStringLiteral(".txt");
}

// log_ and caminho_log_ are set only once the file is open, so a failure leaves no half-open log
// behind. The fallback folder is created when missing, the Upgrade folder is not: without it the
// open fails and the exception ends the run.
void MotorAtualizacao::abre_log_atualizacao() {
    fecha_log_atualizacao();
    const QDateTime agora = relogio_();
    // Out of reach of the server folder, the log goes to the program's Temp folder.
    QString pasta = pasta_upgrade();
    if (pasta.isEmpty()) {
        pasta = junta(diretorio_programa.isEmpty() ? QDir::tempPath() : diretorio_programa,
                      QStringLiteral("Temp"));
        QDir().mkpath(pasta);
    }
    const QString caminho = junta(pasta, nome_log_atualizacao(agora));
    auto arquivo = std::make_unique<QFile>(caminho);
    if (!arquivo->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw std::runtime_error(mensagem_arquivo_nao_criado(caminho));
    }
    log_ = std::move(arquivo);
    caminho_log_ = caminho;
}

void MotorAtualizacao::fecha_log_atualizacao() {
    if (log_) {
        log_->close();
        log_.reset();
    }
}

void MotorAtualizacao::registra_log(const QString& texto, const QString& erro, bool frente_caixa) {
    // Statements run the same way with no log open; their entries are then simply not kept.
    if (!log_) {
        return;
    }
    QString e = texto + kCrLf;
    // Tests for null and not for empty, because an error without text must still show as an error
    // line.
    if (!erro.isNull()) {
        e += QStringLiteral("Erro..:  ") + erro + kCrLf;
    }
    e += (frente_caixa ? monta_cabecalho_log_frente_caixa() : monta_cabecalho_log_banco_principal()) +
         kCrLf + monta_linha_separadora_log() + kCrLf;
    // The file is written in Windows-1252, not in Qt's UTF-16 or in UTF-8.
    const std::string bytes = db::toWin1252(e);
    log_->write(bytes.data(), static_cast<qint64>(bytes.size()));
    // Flushed per entry, so the file holds each finished statement even if the process ends in the
    // middle of a step.
    log_->flush();
    if (ao_registrar_log_) {
        ao_registrar_log_();
    }
}

// ------------------------------------------------------------------- buffer and runners ---

void MotorAtualizacao::adiciona_linha_comando(const QString& linha, bool limpa) {
    // "limpa" starts a new statement; without it the line joins those already there. A routine
    // whose first line does not clear would continue whatever an earlier failed command left in
    // the buffer.
    if (limpa) {
        linhas_.clear();
    }
    linhas_.append(sem_finais(linha));
}

QString MotorAtualizacao::texto_comando() const {
    QString t;
    for (const QString& l : linhas_) {
        t += l + kCrLf;
    }
    return t;
}

namespace {

// The last break is removed before splitting, so "A\r\nB\r\n" gives two lines and not a third,
// empty one. Together with como_buffer this gives a rewritten statement the same shape in the log
// as one typed through the buffer.
QStringList linhas_de(const QString& texto) {
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (t.endsWith(QLatin1Char('\n'))) {
        t.chop(1);
    }
    return t.split(QLatin1Char('\n'));
}

QString como_buffer(const QString& sql) {
    QString t;
    for (const QString& l : linhas_de(sql)) {
        t += sem_finais(l) + kCrLf;
    }
    return t;
}

}  // namespace

QString MotorAtualizacao::adapta_comando(const QString& texto, bool* pular, QString* motivo) {
    *pular = false;
    // The patterns are tried on a copy with its blanks and line breaks reduced to single spaces.
    // When no rule applies, the text is returned exactly as it came.
    const QString sql = texto.simplified();
    // Firebird 3 refuses writes to system tables: clearing RDB$NULL_FLAG is DROP NOT NULL.
    static const QRegularExpression nulo(
        QStringLiteral("^UPDATE RDB\\$RELATION_FIELDS SET RDB\\$NULL_FLAG\\s*=\\s*NULL WHERE "
                       "(?:RDB\\$FIELD_NAME\\s*=\\s*'([^']+)' AND RDB\\$RELATION_NAME\\s*=\\s*'([^']+)'|"
                       "RDB\\$RELATION_NAME\\s*=\\s*'([^']+)' AND RDB\\$FIELD_NAME\\s*=\\s*'([^']+)')"
                       "\\s*;?$"),
        QRegularExpression::CaseInsensitiveOption);
    if (const auto m = nulo.match(sql); m.hasMatch()) {
        // The two conditions may come in either order: captures 1 and 2 hold column and table,
        // captures 3 and 4 table and column. For column NOME of table CLIENTE both orders give
        // ALTER TABLE CLIENTE ALTER NOME DROP NOT NULL.
        const QString campo = (m.captured(1).isEmpty() ? m.captured(4) : m.captured(1)).toUpper();
        const QString tabela = (m.captured(2).isEmpty() ? m.captured(3) : m.captured(2)).toUpper();
        if (identificador_simples(campo) && identificador_simples(tabela)) {
            return QStringLiteral("ALTER TABLE ") + tabela + QStringLiteral(" ALTER ") + campo +
                   QStringLiteral(" DROP NOT NULL");
        }
    }
    // A constraint named by its number: find this database's constraint of the same table,
    // kind and columns.
    static const QRegularExpression integ(
        QStringLiteral("^ALTER TABLE ([A-Z0-9_$]+) DROP CONSTRAINT (INTEG_[0-9]+)\\s*;?$"),
        QRegularExpression::CaseInsensitiveOption);
    // Firebird numbers unnamed constraints as it creates them, so the same key can be INTEG_12 in
    // one database and INTEG_57 in another. restricoes_ says which table, kind and columns a
    // number in a step stands for; a number not listed there runs as written.
    if (const auto m = integ.match(sql); m.hasMatch()) {
        const QString tabela = m.captured(1).toUpper();
        const QString nome = m.captured(2).toUpper();
        for (const RestricaoNumerada& r : restricoes_) {
            if (r.tabela.toUpper() != tabela || r.nome.toUpper() != nome) {
                continue;
            }
            // Columns of a key constraint come from its index; a NOT NULL one names its column
            // in RDB$CHECK_CONSTRAINTS.
            db::Statement st(
                principal_,
                "SELECT TRIM(RC.RDB$CONSTRAINT_NAME), "
                "  COALESCE((SELECT LIST(TRIM(S.RDB$FIELD_NAME), ',') FROM "
                "   (SELECT S2.RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS S2 "
                "    WHERE S2.RDB$INDEX_NAME = RC.RDB$INDEX_NAME ORDER BY S2.RDB$FIELD_POSITION) S),"
                "   (SELECT FIRST 1 TRIM(CC.RDB$TRIGGER_NAME) FROM RDB$CHECK_CONSTRAINTS CC "
                "    WHERE CC.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME)) "
                "FROM RDB$RELATION_CONSTRAINTS RC "
                "WHERE RC.RDB$RELATION_NAME = ? AND RC.RDB$CONSTRAINT_TYPE = ?");
            st.param(0) = tabela;
            st.param(1) = r.tipo.toUpper();
            st.execute();
            QString achado;
            while (st.next()) {
                // The column list is compared as one text in key order: "EMPRESA,CODIGO" does not
                // match "CODIGO,EMPRESA". With several matches the last one read is used.
                if (st.field(1).asString() == r.colunas.join(QLatin1Char(',')).toUpper()) {
                    achado = st.field(0).asString();
                }
            }
            st.close();
            // Nothing to drop in this database. The statement is not sent, since its number may
            // belong to another constraint here, and the reason is logged in the place of an
            // error.
            if (achado.isEmpty()) {
                *pular = true;
                *motivo = QStringLiteral("Restrição ") + nome + QStringLiteral(" (") + r.tipo +
                          QStringLiteral(") não encontrada em ") + tabela;
                return texto;
            }
            return QStringLiteral("ALTER TABLE ") + tabela + QStringLiteral(" DROP CONSTRAINT ") +
                   achado;
        }
    }
    return texto;
}

// Every statement for the main database passes here: it is adapted, then joined to the group of
// its table, skipped as already current, or run alone. True for a grouped statement means that it
// ran, or waits, inside the open transaction; the commit can still refuse it.
bool MotorAtualizacao::executa_texto_principal(const QString& original) {
    if (pendente_ && pendente_->frente_caixa) {
        confirma_alteracoes_pendentes();
    }
    bool pular = false;
    QString motivo;
    QString sql;
    try {
        sql = adapta_comando(original, &pular, &motivo);
    } catch (const db::Error& e) {
        // Committing first writes the group's entries to the log before this one, so the log keeps
        // the order of the statements.
        confirma_alteracoes_pendentes();
        registra_log(como_buffer(original), mensagem(e), false);
        return false;
    }
    const QString texto = sql == original ? original : como_buffer(sql);
    if (pular) {
        confirma_alteracoes_pendentes();
        registra_log(texto, motivo, false);
        return false;
    }
    const QString tabela = tabela_nova_versao(sql);
    // A statement that changes no record format has an empty table name and so closes the group as
    // well. An UPDATE that fills a new column needs this: it runs in another transaction and sees
    // the column only after the commit.
    if (pendente_ && pendente_->tabela != tabela) {
        confirma_alteracoes_pendentes();
    }
    if (!tabela.isEmpty()) {
        return executa_no_grupo(tabela, texto, sql, false);
    }
    // Active only inside reinstala_objetos_servidor. The skipped statement is logged as one that
    // ran and remembered, because a procedure installed later in the pass may still make it stale.
    if (reaproveita_definicoes_ && definicao_vigente(sql)) {
        reaproveitadas_.push_back(sql);
        registra_log(texto, QString(), false);
        return true;
    }
    const QString erro = executa_isolado(principal_, sql);
    anota_definicao(sql, erro.isNull());
    registra_log(texto, erro, false);
    return erro.isNull();
}

namespace {

// "T:NAME" or "P:NAME" of a statement defining a trigger or a procedure; empty otherwise.
QString objeto_definido(const QString& sql) {
    static const QRegularExpression re(
        QStringLiteral(
            "^\\s*(?:CREATE\\s+OR\\s+ALTER|RECREATE|CREATE)\\s+(TRIGGER|PROCEDURE)\\s+\"?"
            "([A-Z0-9_$]+)\"?"),
        QRegularExpression::CaseInsensitiveOption);
    // "CREATE OR ALTER TRIGGER CLIENTE_01" gives "T:CLIENTE_01". The letter keeps a trigger and a
    // procedure of the same name apart in definicoes_.
    const auto m = re.match(sql);
    return m.hasMatch()
               ? m.captured(1).left(1).toUpper() + QLatin1Char(':') + m.captured(2).toUpper()
               : QString();
}

}  // namespace

void MotorAtualizacao::anota_definicao(const QString& sql, bool executou) {
    if (const QString objeto = objeto_definido(sql); !objeto.isEmpty()) {
        // The exact text is kept with a rising number that tells which of two objects was compiled
        // later. After a failure the object's state is no longer taken as known, so its record
        // goes.
        if (executou) {
            definicoes_[objeto] = {sql, ++ordem_definicao_};
        } else {
            definicoes_.erase(objeto);
        }
        return;
    }
    // Statements that change no trigger or procedure. A dropped table takes its triggers with
    // it, which the catalogue tells (definicao_vigente); the system's procedures and blocks
    // change data, unless a block builds a statement that names one.
    static const QRegularExpression inerte(
        QStringLiteral("^\\s*(?:ALTER\\s+TABLE|CREATE\\s+TABLE|DROP\\s+TABLE|"
                       "CREATE\\s+(?:UNIQUE\\s+)?(?:ASC(?:ENDING)?\\s+|DESC(?:ENDING)?\\s+)?INDEX|"
                       "ALTER\\s+INDEX|DROP\\s+INDEX|CREATE\\s+(?:GENERATOR|SEQUENCE)|"
                       "ALTER\\s+SEQUENCE|DROP\\s+(?:GENERATOR|SEQUENCE)|SET\\s+GENERATOR|INSERT|"
                       "UPDATE|DELETE|DECLARE\\s+EXTERNAL|DROP\\s+EXTERNAL|COMMENT|GRANT|"
                       "EXECUTE\\s+PROCEDURE)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression dinamico(
        QStringLiteral("EXECUTE\\s+STATEMENT[^;]*\\b(?:TRIGGER|PROCEDURE)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bloco(QStringLiteral("^\\s*EXECUTE\\s+BLOCK\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (inerte.match(sql).hasMatch() ||
        (bloco.match(sql).hasMatch() && !dinamico.match(sql).hasMatch())) {
        return;
    }
    static const QRegularExpression nomeado(
        QStringLiteral("^\\s*(?:ALTER|DROP)\\s+(TRIGGER|PROCEDURE)\\s+\"?([A-Z0-9_$]+)"),
        QRegularExpression::CaseInsensitiveOption);
    if (const auto m = nomeado.match(sql); m.hasMatch()) {
        definicoes_.erase(m.captured(1).left(1).toUpper() + QLatin1Char(':') +
                          m.captured(2).toUpper());
        return;
    }
    // Any statement not recognised above, such as DROP VIEW, may have touched a trigger or
    // procedure. Forgetting everything costs some recompiling, whereas a wrong record would leave
    // an old object in place.
    definicoes_.clear();
}

// The object stands as `sql` defines it: this run's last statement on it was `sql`, the
// catalogue holds it compiled, and no procedure it calls was defined after it.
bool MotorAtualizacao::definicao_vigente(const QString& sql) {
    const QString objeto = objeto_definido(sql);
    const auto d = definicoes_.find(objeto);
    // The comparison is on the whole text, so a change of a single blank is enough to install the
    // object again.
    if (objeto.isEmpty() || d == definicoes_.end() || d->second.sql != sql) {
        return false;
    }
    const long ordem = d->second.ordem;
    const bool trigger = objeto.startsWith(QLatin1Char('T'));
    const QString nome = objeto.mid(2);
    db::Statement* valida = &leitura_preparada(
        definicao_valida_[trigger ? 0 : 1], principal_,
        trigger ? "SELECT RDB$VALID_BLR FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = ?"
                : "SELECT RDB$VALID_BLR FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = ?");
    valida->param(0) = nome;
    valida->execute();
    // A null or 0 in RDB$VALID_BLR, or no row at all, means the object has to be compiled again,
    // whatever this run remembers. This is also how a trigger dropped with its table is noticed.
    const bool compilado =
        valida->next() && !valida->field(0).isNull() && valida->field(0).asInteger() == 1;
    valida->close();
    if (!compilado) {
        return false;
    }
    db::Statement* chamadas = &leitura_preparada(
        chamadas_procedure_, principal_,
        "SELECT DISTINCT TRIM(RDB$DEPENDED_ON_NAME) FROM RDB$DEPENDENCIES "
        "WHERE RDB$DEPENDENT_NAME = ? AND RDB$DEPENDED_ON_TYPE = 5");
    chamadas->param(0) = nome;
    chamadas->execute();
    bool vigente = true;
    while (vigente && chamadas->next()) {
        const QString chamada = QStringLiteral("P:") + chamadas->field(0).asString();
        if (chamada == objeto) {
            continue;  // a procedure that calls itself
        }
        // A trigger numbered 7 that calls a procedure numbered 5 is current; if that procedure is
        // compiled again as 9, the trigger is not. A called procedure this run knows nothing about
        // also makes the answer false.
        const auto p = definicoes_.find(chamada);
        vigente = p != definicoes_.end() && p->second.ordem < ordem;
    }
    chamadas->close();
    return vigente;
}

// Ends the open group, if there is one, and writes its entries to the log. The result is the
// outcome of the group's last statement, which is the one a caller that confirms right after a
// command is asking about; failures of earlier entries show in the log only.
bool MotorAtualizacao::confirma_alteracoes_pendentes() {
    if (!pendente_) {
        return true;
    }
    executa_adiadas();
    // Taken out of the member before the commit, so that code called from here on finds no open
    // group and cannot try to commit it twice.
    std::unique_ptr<Pendente> p = std::move(pendente_);
    bool ultima = true;
    try {
        p->tx->commit();
    } catch (const db::Error&) {
        // Something failed only at commit (a check Firebird makes then): take them one by one,
        // each with its own outcome in the log.
        if (p->tx->active()) {
            p->tx->rollback();
        }
        // Entries that already failed inside the group keep that error and are not sent again; the
        // others get a fresh outcome.
        for (const auto& e : p->entradas) {
            const QString erro =
                e.erro.isNull()
                    ? executa_isolado(p->frente_caixa ? *frente_caixa_ : principal_, e.sql)
                    : e.erro;
            registra_log(e.texto, erro, p->frente_caixa);
            ultima = erro.isNull();
        }
        return ultima;
    }
    for (const auto& e : p->entradas) {
        registra_log(e.texto, e.erro, p->frente_caixa);
        ultima = e.erro.isNull();
    }
    return ultima;
}

bool MotorAtualizacao::executa_texto_frente_caixa(const QString& texto) {
    if (!frente_caixa_) {
        confirma_alteracoes_pendentes();
        throw db::Error("The cash-register database is not open");
    }
    // Grouping is used only for a cash-register database just created. On an existing one the name
    // stays empty, which closes any open group and runs each statement by itself.
    const QString tabela = frente_caixa_nova_ ? tabela_nova_versao(texto) : QString();
    if (pendente_ && (!pendente_->frente_caixa || pendente_->tabela != tabela)) {
        confirma_alteracoes_pendentes();
    }
    if (!tabela.isEmpty()) {
        // One table's consecutive column changes in one transaction, as on the main database.
        if (!frente_caixa_->connected()) {
            frente_caixa_->connect();
        }
        return executa_no_grupo(tabela, texto, texto, true);
    }
    const QString erro = executa_isolado(*frente_caixa_, texto);
    registra_log(texto, erro, true);
    return erro.isNull();
}

bool MotorAtualizacao::executa_no_grupo(const QString& tabela, const QString& texto,
                                        const QString& sql, bool frente_caixa) {
    // The callers have already closed a group of another table or database, so an open one found
    // here is the right one to join.
    if (!pendente_) {
        pendente_ = std::make_unique<Pendente>();
        pendente_->tabela = tabela;
        pendente_->frente_caixa = frente_caixa;
        pendente_->tx =
            std::make_unique<db::Transaction>(frente_caixa ? *frente_caixa_ : principal_);
        pendente_->tx->start();
    }
    QString coluna, clausula;
    // adiada is asked before campo_existe: to answer for a waiting column, campo_existe would
    // first run all the waiting additions and end the joining.
    if ((frente_caixa ? frente_caixa_nova_ : principal_nova_) &&
        adicao_simples(sql, tabela, &coluna, &clausula) && !adiada(tabela, coluna, frente_caixa) &&
        !campo_existe(tabela, coluna, frente_caixa)) {
        // One already there or already waiting would be refused: it runs alone, as elsewhere,
        // so that its refusal is logged with the engine's own message.
        pendente_->adiadas.push_back({texto, sql, coluna, clausula});
        if (resultado_dispensado_) {
            return true;  // read by nobody
        }
        // Its caller reads the outcome: it runs now, with the additions waiting before it.
        executa_adiadas();
        // The addition was put last in the waiting list, and executa_adiadas records entries in
        // that order whether it joins them or not, so the last entry is this statement's.
        return pendente_->entradas.back().erro.isNull();
    }
    // The waiting additions go first: this statement may retype or drop one of the columns they
    // create.
    executa_adiadas();
    return pendente_->executa(frente_caixa ? *frente_caixa_ : principal_, texto, sql);
}

// Answers for columns the server does not know yet. The group has to match in table and in
// database, as the same table name can exist in both.
bool MotorAtualizacao::adiada(const QString& tabela, const QString& campo, bool fc) const {
    if (!pendente_ || pendente_->frente_caixa != fc || pendente_->tabela != tabela.toUpper()) {
        return false;
    }
    const QString c = campo.trimmed().toUpper();
    return std::any_of(pendente_->adiadas.begin(), pendente_->adiadas.end(),
                       [&](const Pendente::Adicao& a) { return a.coluna == c; });
}

void MotorAtualizacao::executa_adiadas() {
    if (!pendente_ || pendente_->adiadas.empty()) {
        return;
    }
    const std::vector<Pendente::Adicao> adiadas = std::move(pendente_->adiadas);
    pendente_->adiadas.clear();
    db::Connection& db = pendente_->frente_caixa ? *frente_caixa_ : principal_;
    if (adiadas.size() > 1) {
        // Two waiting clauses on T, "ADD A INTEGER" and "ADD B DATE", go out as one ALTER TABLE T
        // with the clauses separated by a comma. The log still gets an entry for each, with its
        // original text.
        QString unido = QStringLiteral("ALTER TABLE ") + pendente_->tabela;
        for (std::size_t i = 0; i < adiadas.size(); ++i) {
            unido += (i == 0 ? QStringLiteral("\r\n") : QStringLiteral(",\r\n")) +
                     adiadas[i].clausula;
        }
        try {
            db.executeImmediate(unido.toStdString(), pendente_->tx.get());
            adicoes_unidas_ += static_cast<int>(adiadas.size());
            for (const auto& a : adiadas) {
                pendente_->entradas.push_back({a.texto, a.sql, QString()});
            }
            return;
        } catch (const db::Error&) {
            // Undone whole by its savepoint: each runs alone, for its own outcome.
        }
    }
    for (const auto& a : adiadas) {
        pendente_->executa(db, a.texto, a.sql);
    }
}

void MotorAtualizacao::sem_resultado(const std::function<void()>& passos) {
    // The former value is put back, after an exception too, so calls can be nested. While the flag
    // is set, a true returned for a column addition may mean only that it is waiting.
    const bool antes = resultado_dispensado_;
    resultado_dispensado_ = true;
    try {
        passos();
    } catch (...) {
        resultado_dispensado_ = antes;
        throw;
    }
    resultado_dispensado_ = antes;
}

// The buffer is emptied whether the command ran or not, so a failed statement does not leak into
// the next one.
bool MotorAtualizacao::executa_comando_banco_principal() {
    const bool ok = executa_texto_principal(texto_comando());
    linhas_.clear();
    return ok;
}

bool MotorAtualizacao::executa_comando_frente_caixa() {
    const bool ok = executa_texto_frente_caixa(texto_comando());
    // Unlike on the main database, a refused command stays in the buffer; the next one must start
    // with "limpa" set or clear the lines itself.
    if (ok) {
        linhas_.clear();
    }
    return ok;
}

// Runs the buffer as a query and leaves it open for consulta(). The former query is dropped first,
// so after a failure none is open. A failure is logged and keeps the lines; a success empties them
// and is not logged.
bool MotorAtualizacao::abre_consulta_comando() {
    confirma_alteracoes_pendentes();
    const QString texto = texto_comando();
    consulta_.reset();
    try {
        auto st = std::make_unique<db::Statement>(principal_);
        st->prepare(texto.toStdString());
        st->execute();
        consulta_ = std::move(st);
    } catch (const db::Error& e) {
        registra_log(texto, mensagem(e), false);
        return false;
    }
    linhas_.clear();
    return true;
}

db::Statement& MotorAtualizacao::consulta() {
    if (!consulta_) {
        throw db::Error("No query is open");
    }
    return *consulta_;
}

// ---------------------------------------------------------------------- schema routines ---

int MotorAtualizacao::tamanho_campo(const QString& tabela, const QString& campo, bool fc) {
    // Returns -1 for a column that does not exist, and campo_existe relies on that. Names too long
    // for the catalogue get the same answer without a query.
    if (!cabe_no_catalogo({tabela, campo})) {
        return -1;
    }
    if (adiada(tabela, campo, fc)) {
        executa_adiadas();  // whether it stands is known only once it ran
    }
    db::Connection& db = fc ? *frente_caixa_ : principal_;
    db::Statement* st = &leitura_preparada(
        fc ? campo_frente_caixa_ : campo_principal_, db,
        "SELECT RDB$FIELD_LENGTH FROM RDB$RELATION_FIELDS RF "
        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE RF.RDB$RELATION_NAME = ? AND RF.RDB$FIELD_NAME = ?");
    // Inside a group of ALTERs the column may exist only in the open transaction.
    st->setTransaction(pendente_ && pendente_->frente_caixa == fc ? pendente_->tx.get() : nullptr);
    st->param(0) = tabela.toUpper();
    st->param(1) = campo.toUpper();
    st->execute();
    const int tamanho = st->next() ? st->field(0).asInteger() : -1;
    // Ends its own transaction and forgets the group's, which may not outlive it.
    st->setTransaction(nullptr);
    return tamanho;
}

bool MotorAtualizacao::campo_existe(const QString& tabela, const QString& campo, bool fc) {
    return tamanho_campo(tabela, campo, fc) >= 0;
}

bool MotorAtualizacao::tabela_tem_registros(const QString& tabela) {
    confirma_alteracoes_pendentes();
    // One row is enough for the answer, so the table is not counted. A table that does not exist
    // raises an error for the caller.
    db::Statement st(principal_, "SELECT FIRST 1 1 FROM " + tabela.toStdString());
    st.execute();
    const bool tem = st.next();
    st.close();
    return tem;
}

bool MotorAtualizacao::executa_comando_sql(const QString& comando, bool frente_caixa) {
    const int i = comando.indexOf(QLatin1String("CREATE TABLE"));
    if (i >= 0) {
        // 12 is the length of "CREATE TABLE". From "CREATE TABLE CLIENTE (CODIGO INTEGER)" the
        // text up to the parenthesis gives "CLIENTE"; without a parenthesis the rest of the text
        // is taken.
        const int inicio = i + 12;
        const int fim = comando.indexOf(QLatin1Char('('), inicio);
        const QString tabela = comando.mid(inicio, fim < 0 ? -1 : fim - inicio).trimmed();
        confirma_alteracoes_pendentes();
        if (cabe_no_catalogo({tabela}) && verifica_tabela_existe(principal_, tabela)) {
            // An existing table is left as it is, so a repeated step does not log a refusal. False
            // here means that nothing was run.
            return false;
        }
    }
    linhas_.clear();
    for (const QString& l : linhas_de(comando)) {
        adiciona_linha_comando(l, false);
    }
    return frente_caixa ? executa_comando_frente_caixa() : executa_comando_banco_principal();
}

namespace {

// VARCHAR with size 20 gives VARCHAR(20). For other types apart from BLOB a size is ignored, so a
// numeric type must bring its own: "numeric(15,2)" gives NUMERIC(15,2).
QString tipo_com_tamanho(const QString& tipo, const QString& tamanho, bool altera) {
    const QString t = tipo.toUpper();
    if (t == QLatin1String("VARCHAR") ||
        (t == QLatin1String("BLOB") && (altera || !tamanho.trimmed().isEmpty()))) {
        return t + QLatin1Char('(') + tamanho + QLatin1Char(')');
    }
    return t;
}

}  // namespace

// Returns false when the column already exists, which lets a step run again without effect.
// Otherwise the result is that of the ADD itself; what happens while existing rows are filled is
// seen only in the log.
bool MotorAtualizacao::adiciona_campo_tabela(const QString& campo, const QString& tabela,
                                             const QString& tipo, const QString& tamanho,
                                             const QString& valor_padrao, const QString& nao_nulo,
                                             bool fc) {
    if (campo_existe(tabela, campo, fc)) {
        return false;
    }
    const bool obrigatorio = nao_nulo.toUpper() == QLatin1String("SIM");
    const bool com_padrao = !valor_padrao.trimmed().isEmpty();
    // Firebird 3 refuses a NOT NULL column without a default on a table with rows: add it
    // nullable, fill it, then make it NOT NULL.
    const bool preencher = obrigatorio && !com_padrao && !fc && tabela_tem_registros(tabela);
    adiciona_linha_comando(QStringLiteral(" ALTER TABLE ") + tabela + QStringLiteral(" ADD ") +
                               campo + QLatin1Char(' ') + tipo_com_tamanho(tipo, tamanho, false),
                           true);
    // The default is written as a quoted text for numbers too, '0' for instance, and the server
    // converts it to the column's type.
    if (com_padrao) {
        adiciona_linha_comando(QStringLiteral(" DEFAULT ") + literal(valor_padrao), false);
    }
    if (obrigatorio && !preencher) {
        adiciona_linha_comando(QStringLiteral(" NOT NULL "), false);
    }
    // The filling reads whether the column stood.
    const bool dispensado = resultado_dispensado_;
    // When rows must be filled, the addition has to run now and not wait in the list, since the
    // steps below depend on its real outcome. The flag gets its old value back right after.
    resultado_dispensado_ = dispensado && !preencher;
    const bool ok = fc ? executa_comando_frente_caixa() : executa_comando_banco_principal();
    resultado_dispensado_ = dispensado;
    // For a column VALOR of type INTEGER in T this runs UPDATE T SET VALOR = 0 WHERE VALOR IS NULL
    // and then ALTER TABLE T ALTER VALOR SET NOT NULL. The ADD is committed before both, because
    // each runs in another transaction.
    if (ok && preencher) {
        confirma_alteracoes_pendentes();
        adiciona_linha_comando(QStringLiteral(" UPDATE ") + tabela + QStringLiteral(" SET ") +
                                   campo + QStringLiteral(" = ") + valor_vazio(tipo) +
                                   QStringLiteral(" WHERE ") + campo + QStringLiteral(" IS NULL"),
                               true);
        executa_comando_banco_principal();
        adiciona_linha_comando(QStringLiteral(" ALTER TABLE ") + tabela + QStringLiteral(" ALTER ") +
                                   campo + QStringLiteral(" SET NOT NULL"),
                               true);
        executa_comando_banco_principal();
    }
    return ok;
}

void MotorAtualizacao::atualiza_campo_tabela(const QString& campo, const QString& tabela,
                                             const QString& valor, const QString& condicao,
                                             bool fc) {
    bool inteiro = false;
    valor.toInt(&inteiro);
    QString cond = condicao.trimmed();
    if (!cond.isEmpty() && cond.left(5) != QLatin1String("WHERE")) {
        cond = QStringLiteral("WHERE ") + cond;
    }
    adiciona_linha_comando(QStringLiteral(" UPDATE ") + tabela + QStringLiteral(" SET ") + campo +
                               QStringLiteral(" = ") + (inteiro ? valor : literal(valor)) +
                               QLatin1Char(' ') + cond,
                           true);
    fc ? executa_comando_frente_caixa() : executa_comando_banco_principal();
}

// Does not look whether the column exists; a repeated step gets the server's refusal in the log
// and false as its result.
bool MotorAtualizacao::exclui_campo_tabela(const QString& campo, const QString& tabela) {
    adiciona_linha_comando(
        QStringLiteral(" ALTER TABLE ") + tabela + QStringLiteral(" DROP ") + campo, true);
    return executa_comando_banco_principal();
}

// With a size given, the statement is skipped and false returned when the column already has that
// length: size 60 on a column of length 60 does nothing. The type plays no part in that test.
// Without a size the statement always runs. A size that is not a number throws before anything is
// sent.
bool MotorAtualizacao::altera_tipo_campo(const QString& campo, const QString& tabela,
                                         const QString& tipo, const QString& tamanho, bool fc) {
    if (!tamanho.isEmpty()) {
        bool ok = false;
        const int n = tamanho.trimmed().toInt(&ok);
        if (!ok) {
            throw std::invalid_argument("Column size is not a number: " + tamanho.toStdString());
        }
        // A name too long for the catalogue has no length to compare with: the statement runs
        // and its refusal is logged.
        if (tamanho_campo(tabela, campo, fc) == n) {
            return false;
        }
    }
    adiciona_linha_comando(QStringLiteral(" ALTER TABLE ") + tabela, true);
    adiciona_linha_comando(QStringLiteral(" ALTER ") + campo + QStringLiteral(" TYPE ") +
                               tipo_com_tamanho(tipo, tamanho, true),
                           false);
    return fc ? executa_comando_frente_caixa() : executa_comando_banco_principal();
}

bool MotorAtualizacao::renomeia_campo_tabela(const QString& antigo, const QString& novo,
                                             const QString& tabela) {
    // The new name already there is taken to mean that the rename was done by an earlier run. A
    // rename creates no group: it runs by itself after any open group is committed.
    if (campo_existe(tabela, novo, false)) {
        return false;
    }
    adiciona_linha_comando(QStringLiteral(" ALTER TABLE ") + tabela, true);
    adiciona_linha_comando(QStringLiteral(" ALTER ") + antigo + QStringLiteral(" TO ") + novo, false);
    return executa_comando_banco_principal();
}

bool MotorAtualizacao::cria_indice(const QString& indice, const QString& tabela,
                                   const QString& colunas) {
    confirma_alteracoes_pendentes();
    // A name too long for the catalogue skips the search and goes to the server, so that its
    // refusal ends up in the log.
    if (cabe_no_catalogo({tabela, indice}) && verifica_indice_existe(principal_, tabela, indice)) {
        return false;
    }
    adiciona_linha_comando(QStringLiteral(" CREATE INDEX ") + indice + QStringLiteral(" ON ") +
                               tabela + QLatin1Char('(') + colunas + QLatin1Char(')'),
                           true);
    return executa_comando_banco_principal();
}

bool MotorAtualizacao::cria_gerador(const QString& nome) {
    confirma_alteracoes_pendentes();
    if (cabe_no_catalogo({nome}) && verifica_gerador_existe(principal_, nome)) {
        return false;
    }
    adiciona_linha_comando(QStringLiteral("CREATE GENERATOR ") + nome, true);
    // A new generator already stands at 0; a SET ... TO 0 after the commit could take back keys
    // another workstation drew in between.
    return executa_comando_banco_principal();
}

void MotorAtualizacao::adiciona_chave_estrangeira(const QString& colunas, const QString& tabela,
                                                  const QString& colunas_referencia,
                                                  const QString& tabela_referencia, bool fc) {
    // The key gets no name of its own, so Firebird numbers it; a later step that drops it by that
    // number depends on restricoes_ to find it in each database.
    adiciona_linha_comando(QStringLiteral("ALTER TABLE ") + tabela, true);
    adiciona_linha_comando(QStringLiteral("ADD FOREIGN KEY (") + colunas +
                               QStringLiteral(") REFERENCES ") + tabela_referencia +
                               QLatin1Char('(') + colunas_referencia + QLatin1Char(')'),
                           false);
    fc ? executa_comando_frente_caixa() : executa_comando_banco_principal();
}

// Replaces the foreign keys from one table to the other that do not cascade on delete. Keys that
// already cascade are not selected, so a second run changes nothing and returns true. The columns
// of the keys found are not compared, so the two tables must be linked through these columns
// alone.
bool MotorAtualizacao::chave_estrangeira_em_cascata(const QString& colunas, const QString& tabela,
                                                    const QString& colunas_referencia,
                                                    const QString& tabela_referencia) {
    confirma_alteracoes_pendentes();
    if (!cabe_no_catalogo({tabela, tabela_referencia})) {
        return false;
    }
    QStringList nomes;
    {
        db::Statement st(
            principal_,
            "SELECT TRIM(RC.RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS RC "
            "JOIN RDB$REF_CONSTRAINTS R "
            "  ON R.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME "
            "JOIN RDB$RELATION_CONSTRAINTS U "
            "  ON U.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ "
            "WHERE RC.RDB$RELATION_NAME = ? AND RC.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' "
            "AND U.RDB$RELATION_NAME = ? AND R.RDB$DELETE_RULE <> 'CASCADE' "
            "ORDER BY 1");
        st.param(0) = tabela.toUpper();
        st.param(1) = tabela_referencia.toUpper();
        st.execute();
        // The names are collected and the query closed before the first ALTER, so that no read of
        // the catalogue stays open while the keys change.
        while (st.next()) {
            nomes << st.field(0).asString();
        }
        st.close();
    }
    bool ok = true;
    for (const QString& nome : nomes) {
        // Dropped and added again one after the other: should the new key be refused, the
        // table is left without one rather than with one that blocks every delete.
        adiciona_linha_comando(
            QStringLiteral("ALTER TABLE ") + tabela + QStringLiteral(" DROP CONSTRAINT ") + nome,
            true);
        // If the old key could not be dropped, the new one is not added: the table would end up
        // with both, and the old one would still refuse the deletes.
        if (!executa_comando_banco_principal()) {
            ok = false;
            continue;
        }
        adiciona_linha_comando(QStringLiteral("ALTER TABLE ") + tabela, true);
        adiciona_linha_comando(QStringLiteral("ADD FOREIGN KEY (") + colunas +
                                   QStringLiteral(") REFERENCES ") + tabela_referencia +
                                   QStringLiteral(" (") + colunas_referencia +
                                   QStringLiteral(") ON DELETE CASCADE"),
                               false);
        // The command stands on the left of "&&" so that it runs even after an earlier key failed.
        ok = executa_comando_banco_principal() && ok;
    }
    confirma_alteracoes_pendentes();
    return ok;
}

// Searches the triggers first and then the procedures, by exact name. An unknown name gives an
// empty function, which throws if it is called, so the caller has to test it.
std::function<void(MotorAtualizacao&)> MotorAtualizacao::instalador(const QString& nome) const {
    for (const auto& lista :
         {registro_.instaladores_trigger(), registro_.instaladores_procedure()}) {
        for (const auto& i : lista) {
            if (i.nome == nome) {
                return i.executa;
            }
        }
    }
    return {};
}

// Adds the screen unless one with that name exists, and returns true in both cases; an existing
// row keeps its own values. False means that the search or the INSERT failed.
bool MotorAtualizacao::registra_tela_sistema(const QString& nome, const QString& descricao,
                                             int modulo, int rotina, bool bloqueado, bool inativo,
                                             const QString& menu) {
    confirma_alteracoes_pendentes();
    bool ok = true;
    try {
        adiciona_linha_comando(QStringLiteral("SELECT CADASTRO"), true);
        adiciona_linha_comando(QStringLiteral("  FROM CAD_TELA_SISTEMA"), false);
        adiciona_linha_comando(QStringLiteral(" WHERE NOME = ") + literal(nome), false);
        int cadastro = 0;
        {
            db::Statement st(principal_, texto_comando().toStdString());
            st.execute();
            if (st.next()) {
                cadastro = st.fieldByName("CADASTRO").asInteger();
            }
            st.close();
        }
        // 0 is the start value, so no row found and a row without a usable code both lead to the
        // INSERT.
        if (cadastro <= 0) {
            adiciona_linha_comando(QStringLiteral("INSERT INTO CAD_TELA_SISTEMA (CADASTRO, NOME, "
                                                  "DESCRICAO, MODULO_SISTEMA, ROTINA_SISTEMA, "
                                                  "BLOQUEADO, INATIVO, UTILIZA_MENU_SISTEMA, "
                                                  "TIPO_ENVIO_EMAIL)"),
                                   true);
            adiciona_linha_comando(QStringLiteral("VALUES (:CADASTRO, :NOME, :DESCRICAO, "
                                                  ":MODULO_SISTEMA, :ROTINA_SISTEMA, :BLOQUEADO, "
                                                  ":INATIVO, :UTILIZA_MENU_SISTEMA, "
                                                  ":TIPO_ENVIO_EMAIL)"),
                                   false);
            const std::int64_t codigo =
                gera_proximo_codigo(principal_, QStringLiteral("CAD_TELA_SISTEMA"));
            db::Statement st(principal_, texto_comando().toStdString());
            st.param("CADASTRO") = codigo;
            st.param("NOME") = nome;
            st.param("DESCRICAO") = descricao;
            st.param("MODULO_SISTEMA") = modulo;
            st.param("ROTINA_SISTEMA") = rotina;
            // The table stores yes as "2" and no as "1".
            st.param("BLOQUEADO") = QString::fromLatin1(bloqueado ? "2" : "1");
            st.param("INATIVO") = QString::fromLatin1(inativo ? "2" : "1");
            st.param("UTILIZA_MENU_SISTEMA") = menu;
            st.param("TIPO_ENVIO_EMAIL") = QStringLiteral("Normal");
            st.execute();
        }
        // The buffer holds whichever statement came last: the SELECT when the screen was there,
        // else the INSERT with its parameter names and not their values.
        registra_log(texto_comando(), QString(), false);
    } catch (const db::Error& e) {
        registra_log(texto_comando(), mensagem(e), false);
        ok = false;
    }
    return ok;
}

// Only "Desativa", in any case, switches the trigger off; any other word switches it on. ALTER
// TRIGGER also removes the trigger from definicoes_, so the next reinstallation compiles it again
// and does not keep it as current.
void MotorAtualizacao::altera_situacao_trigger(const QString& trigger, const QString& acao) {
    adiciona_linha_comando(QStringLiteral("ALTER TRIGGER ") + trigger + QLatin1Char(' ') +
                               (acao.toUpper() == QLatin1String("DESATIVA")
                                    ? QStringLiteral("INACTIVE")
                                    : QStringLiteral("ACTIVE")),
                           true);
    executa_comando_banco_principal();
}

namespace {

int conta_objetos(db::Connection& db, const char* sql, const QString& nome) {
    try {
        db::Statement st(db, sql);
        st.param(0) = nome.trimmed();
        st.execute();
        const int n = st.next() ? st.field(0).asInteger() : 0;
        st.close();
        return n;
    } catch (const db::Error&) {
        // A count that cannot be made is treated as "nothing to drop", as it always was.
        return 0;
    }
}

}  // namespace

void MotorAtualizacao::exclui_procedure_existente(const QString& nome) {
    confirma_alteracoes_pendentes();
    // The existence test avoids a refused DROP in the log. The parameter is cast to 63 characters
    // so that a name longer than a catalogue column is simply not found and raises no truncation
    // error.
    if (conta_objetos(principal_,
                      "SELECT COUNT(0) AS CONTADOR FROM RDB$PROCEDURES "
                      "WHERE UPPER(RDB$PROCEDURE_NAME) = UPPER(CAST(? AS VARCHAR(63)))",
                      nome) > 0) {
        adiciona_linha_comando(QStringLiteral(" DROP PROCEDURE ") + nome.trimmed(), true);
        executa_comando_banco_principal();
    }
}

void MotorAtualizacao::exclui_trigger_existente(const QString& nome) {
    confirma_alteracoes_pendentes();
    if (conta_objetos(principal_,
                      "SELECT COUNT(0) AS CONTADOR FROM RDB$TRIGGERS "
                      "WHERE UPPER(RDB$TRIGGER_NAME) = UPPER(CAST(? AS VARCHAR(63)))",
                      nome) > 0) {
        adiciona_linha_comando(QStringLiteral(" DROP TRIGGER ") + nome.trimmed(), true);
        executa_comando_banco_principal();
    }
}

namespace {

QStringList numerados(const QString& base, std::initializer_list<int> numeros) {
    QStringList v;
    for (int n : numeros) {
        // Base X with {1, 6} gives X_01 and X_06, the two-digit form the trigger names use.
        v.append(base + QStringLiteral("_%1").arg(n, 2, 10, QLatin1Char('0')));
    }
    return v;
}

}  // namespace

void MotorAtualizacao::ativa_triggers_nota_fiscal_compra() {
    // MOV_NOTA_FISCAL_COMPRA_05 stays off.
    for (const QString& t : numerados(QStringLiteral("MOV_NOTA_FISCAL_COMPRA"), {1, 2, 3, 4, 6}) +
                                numerados(QStringLiteral("MOV_IT_NOTA_FISCAL_COMPRA"),
                                          {1, 2, 3, 4, 5, 6, 7, 8, 9})) {
        altera_situacao_trigger(t, QStringLiteral("Ativa"));
    }
}

// Trigger 05 is in this list but not in the activating one, so calling the two in turn leaves it
// off whatever its state was before.
void MotorAtualizacao::desativa_triggers_nota_fiscal_compra() {
    for (const QString& t :
         numerados(QStringLiteral("MOV_NOTA_FISCAL_COMPRA"), {1, 2, 3, 4, 5, 6}) +
             numerados(QStringLiteral("MOV_IT_NOTA_FISCAL_COMPRA"), {1, 2, 3, 4, 5, 6, 7, 8, 9})) {
        altera_situacao_trigger(t, QStringLiteral("Desativa"));
    }
}

void MotorAtualizacao::ativa_triggers_nota_fiscal_venda() {
    for (const QString& t : numerados(QStringLiteral("MOV_NOTA_FISCAL_VENDA"), {1, 2, 3, 4, 5, 6})) {
        altera_situacao_trigger(t, QStringLiteral("Ativa"));
    }
}

void MotorAtualizacao::desativa_triggers_nota_fiscal_venda() {
    for (const QString& t : numerados(QStringLiteral("MOV_NOTA_FISCAL_VENDA"), {1, 2, 3, 4, 5, 6})) {
        altera_situacao_trigger(t, QStringLiteral("Desativa"));
    }
}

// ------------------------------------------------------------------------ literal batches ---

void MotorAtualizacao::executa_unidade(const UnidadeLote& u) {
    // Runs one unit and, when it succeeded, its dependents by recursion. A failed command does not
    // end the batch: it cuts off its own dependents, and the next unit goes on.
    bool ok = true;
    switch (u.tipo) {
        case UnidadeLote::Tipo::Comando:
            linhas_.clear();
            for (const QString& l : u.linhas) {
                adiciona_linha_comando(l, false);
            }
            if (u.filhas.empty()) {
                // Nothing depends on it: its outcome goes to the log only.
                sem_resultado([this] { executa_comando_banco_principal(); });
                return;
            }
            ok = executa_comando_banco_principal() &&
                 confirma_alteracoes_pendentes();  // a refusal may show only at commit
            break;
        case UnidadeLote::Tipo::Tela:
            // Batches register their screens unblocked, active, on the back-office menu.
            ok = registra_tela_sistema(u.tela, u.descricao, u.modulo, u.rotina, false, false,
                                       QStringLiteral("Retaguarda"));
            break;
        case UnidadeLote::Tipo::Guarda:
            // The guard's own failure is not absorbed: it ends the run.
            confirma_alteracoes_pendentes();
            // The open group is committed just above, so the guard's queries see the changes of
            // the units before it. The branch returns on its own because its units have been run
            // already; the shared loop below would run them a second time.
            if (u.guarda(*this)) {
                for (const UnidadeLote& f : u.filhas) {
                    executa_unidade(f);
                }
            }
            return;
        case UnidadeLote::Tipo::Rotina:
            ok = u.executa(*this);
            break;
    }
    if (ok) {
        for (const UnidadeLote& f : u.filhas) {
            executa_unidade(f);
        }
    }
}

// The final commit matters for the caller: without it the last table's column changes would still
// be waiting when the batch returns.
void MotorAtualizacao::executa_lote(const std::vector<UnidadeLote>& unidades) {
    for (const UnidadeLote& u : unidades) {
        executa_unidade(u);
    }
    confirma_alteracoes_pendentes();
}

void MotorAtualizacao::recria_todas_triggers() {
    for (const auto& i : registro_.instaladores_trigger()) {
        i.executa(*this);
    }
    confirma_alteracoes_pendentes();
}

void MotorAtualizacao::recria_todas_procedures() {
    for (const auto& i : registro_.instaladores_procedure()) {
        i.executa(*this);
    }
    confirma_alteracoes_pendentes();
}

// Installs every procedure and trigger, skipping those this run has already installed with the
// same text. Procedures go first because triggers call them. The skipping is switched off again
// even after an exception, as ordinary steps must always run their statements.
void MotorAtualizacao::reinstala_objetos_servidor() {
    confirma_alteracoes_pendentes();
    reaproveitadas_.clear();
    reaproveita_definicoes_ = true;
    try {
        recria_todas_procedures();
        recria_todas_triggers();
    } catch (...) {
        reaproveita_definicoes_ = false;
        throw;
    }
    reaproveita_definicoes_ = false;
    // A kept object can call a procedure that the pass installed after it: that one is
    // compiled again too, until none is left.
    // One that is still not current right after its own compile calls a procedure the run
    // refused or left uncompiled: compiling it again cannot help, and would never end.
    for (bool refez = true; refez;) {
        refez = false;
        for (auto it = reaproveitadas_.begin(); it != reaproveitadas_.end();) {
            const QString& sql = *it;
            const auto d = definicoes_.find(objeto_definido(sql));
            // A text that is no longer the object's last definition was replaced later in the run
            // and is left alone; sending it again would bring the older version back.
            if (d != definicoes_.end() && d->second.sql == sql && !definicao_vigente(sql)) {
                // Skipping is off by now, so this compiles for real and adds nothing to the list
                // being walked. The object gets a higher number, which can make its own callers
                // stale: if A, numbered 3, calls B, now 8, A becomes 9 and whatever calls A is
                // looked at in the next round.
                executa_texto_principal(sql);
                refez = true;
                if (!definicao_vigente(sql)) {
                    it = reaproveitadas_.erase(it);
                    continue;
                }
            }
            ++it;
        }
    }
    reaproveitadas_.clear();
}

// Steps run in the order of the list, and each is committed before the next one starts. An
// exception leaves the steps already done in place. The result tells whether at least one step was
// pending.
bool MotorAtualizacao::executa_passos(const std::vector<PassoAtualizacao>& passos, bool fc) {
    bool algum = false;
    for (const auto& p : passos) {
        const bool passa = fc ? verifica_atualizacao_pendente_frente_caixa(p.ano, p.mes)
                              : verifica_atualizacao_pendente(p.ano, p.mes);
        if (passa) {
            p.executa(*this);
            confirma_alteracoes_pendentes();
            algum = true;
        }
    }
    return algum;
}

// ------------------------------------------------------------------------- cash register ---

void MotorAtualizacao::atualiza_banco_frente_caixa(bool completa) {
    // The path stays set after a log is closed, so this opens one only when this object has had
    // none yet. The version is stored after the last step; if a step throws, the old version
    // remains and the next run repeats the steps.
    if (caminho_log_.isEmpty()) {
        abre_log_atualizacao();
    }
    le_ultima_atualizacao_frente_caixa(completa);
    executa_passos(registro_.passos_frente_caixa(), true);
    grava_ultima_atualizacao_frente_caixa();
}

void MotorAtualizacao::cria_geradores_anuais_frente_caixa() {
    // Creates this year's and next year's generators: in 2023, MOV_CUPOM_FISCAL_2023 and
    // MOV_CUPOM_FISCAL_2024, and likewise for the other two names. Those that exist are refused by
    // the server and appear in the log as errors, without stopping the loop.
    const int ano = relogio_().date().year();
    for (const char* base : {"MOV_CHEQUE_RECEBIDO_", "MOV_CUPOM_FISCAL_", "MOV_CUPOM_FISCAL_REDUCAO_Z_"}) {
        for (int a : {ano, ano + 1}) {
            adiciona_linha_comando(QStringLiteral(" CREATE GENERATOR ") + QString::fromLatin1(base) +
                                       QString::number(a),
                                   true);
            executa_comando_frente_caixa();
        }
    }
}

// -------------------------------------------------------------------------------- scripts ---

const QStringList& MotorAtualizacao::scripts_sql() {
    // Both a filter and an order: files in the folder under other names are not touched, and those
    // listed run in this sequence.
    static const QStringList nomes = {
        QStringLiteral("CAD_CENQ_INSERT.sql"),      QStringLiteral("CAD_IT_ALIQUOTA_ICMS_ESTADO.sql"),
        QStringLiteral("CAMPOS_CTE_COMERCIO.sql"),  QStringLiteral("CAD_CLASSIFICACAO_FISCAL.sql"),
        QStringLiteral("CAD_CEST.sql"),             QStringLiteral("CAD_IT_CEST.sql"),
        QStringLiteral("UPDATE_CEST.sql")};
    return nomes;
}

int MotorAtualizacao::executa_ferramenta(const QString& programa, const QStringList& argumentos,
                                         QString* saida) {
    const db::ResultadoFerramenta r = db::executa_ferramenta_firebird(
        programa, argumentos, principal_.params().user, principal_.params().password, limite_ferramenta_ms_);
    *saida = r.saida;
    // A tool that ran out of time gives -1, so callers that compare with 0 treat it as a failure.
    return r.tempo_esgotado ? -1 : r.codigo;
}

void MotorAtualizacao::executa_scripts_sql_pendentes() {
    confirma_alteracoes_pendentes();
    if (pasta_upgrade().isEmpty()) {
        return;
    }
    const QString pasta = junta(pasta_upgrade(), QStringLiteral("SQL"));
    const QString arquivo = junta(pasta, QStringLiteral("Atualizado"));
    if (QDir(pasta).exists() && !QDir(arquivo).exists()) {
        QDir(pasta).mkdir(QStringLiteral("Atualizado"));
    }
    QStringList presentes;
    for (const QString& nome : scripts_sql()) {
        if (QFileInfo::exists(junta(pasta, nome))) {
            presentes.append(nome);
        }
    }
    // Checked before the database is shut down, so an update with no script waiting does not throw
    // the other users out.
    if (presentes.isEmpty()) {
        return;
    }
    // The scripts run outside this object and may redefine triggers or procedures, so nothing
    // remembered about them holds afterwards.
    definicoes_.clear();
    const QString banco = QString::fromStdString(principal_.params().database);
    // The scripts run alone on the database: gfix shuts it down for everyone but the owner
    // (our own attachment included) and brings it back afterwards.
    const bool conectado = principal_.connected();
    principal_.disconnect();
    QString saida;
    // A failed shutdown is logged and the scripts are still tried.
    if (executa_ferramenta(gfix_, {QStringLiteral("-shut"), QStringLiteral("multi"),
                                   QStringLiteral("-force"), QStringLiteral("0"), banco},
                           &saida) != 0) {
        registra_log(gfix_ + QStringLiteral(" -shut multi -force 0 ") + banco + kCrLf, saida, false);
    }
    for (const QString& nome : presentes) {
        const QString script = junta(pasta, nome);
        // -b makes isql stop at the first error and return a non-zero code, which is what tells a
        // failed script from an applied one.
        if (executa_ferramenta(isql_, {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-i"),
                                       script, banco},
                               &saida) != 0) {
            // Not applied: it stays where it is, to be run again by the next update.
            registra_log(script + kCrLf, saida, false);
            continue;
        }
        // The 4 characters are the ".sql" ending: CAD_CEST.sql is filed as CAD_CEST_ followed by
        // day, month and year, then .sql.
        const QString data = relogio_().date().toString(QStringLiteral("ddMMyyyy"));
        const QString destino =
            junta(arquivo, nome.left(nome.size() - 4) + QLatin1Char('_') + data + nome.right(4));
        if (!QFileInfo::exists(destino)) {
            QFile::copy(script, destino);
        }
        // The script is deleted only when its copy is in the archive folder. If the copy failed,
        // it stays and is run again by the next update.
        if (QFileInfo::exists(destino)) {
            QFile::remove(script);
        }
    }
    // Runs whatever happened to the scripts, because the database would otherwise stay closed to
    // the other users.
    if (executa_ferramenta(gfix_, {QStringLiteral("-online"), QStringLiteral("normal"), banco},
                           &saida) != 0) {
        registra_log(gfix_ + QStringLiteral(" -online normal ") + banco + kCrLf, saida, false);
    }
    // The attachment returns to the state it was in before. Its mark went with the old one, hence
    // the renewal below, which also reconnects when this updater holds the lock.
    if (conectado) {
        principal_.connect();
    }
    renova_bloqueio();
}

// -------------------------------------------------------------------------------- driver ---

void MotorAtualizacao::executa_atualizacao(const OpcoesAtualizacao& opcoes) {
    // The order is part of the contract: the log is opened before anything that writes to it, the
    // stored version is read before the steps it gates, and the new version is written after the
    // last of them.
    abre_log_atualizacao();
    le_ultima_atualizacao(opcoes.completa);
    linhas_.clear();
    bool servidor = true;
    if (opcoes.usa_impressora_fiscal) {
        atualiza_banco_frente_caixa(opcoes.completa);
        // The cash-register database comes first; then the caller may decline the server part.
        // Without a callback the answer is yes.
        servidor = !opcoes.confirma_servidor || opcoes.confirma_servidor();
    }
    if (servidor) {
        controla_servicos_sistema(QStringLiteral("Parar"));
        try {
            executa_passos(registro_.passos(), false);
            executa_passos(registro_.passos_especificos(), false);
        } catch (...) {
            // A run that ends early still gives the services back.
            controla_servicos_sistema(QStringLiteral("Iniciar"));
            fecha_log_atualizacao();
            throw;
        }
        controla_servicos_sistema(QStringLiteral("Iniciar"));
        if (opcoes.recarrega_sessao) {
            opcoes.recarrega_sessao();
        }
        // Stored before the scripts run. A script that fails does not undo it: the script has its
        // own memory, the file that stays in the folder.
        grava_ultima_atualizacao();
        executa_scripts_sql_pendentes();
        QFile marcador(junta(pasta_upgrade(), QStringLiteral("Upgrade_Frente_Caixa")));
        // The marker is an empty file that exists once the server part is done. With no reachable
        // Upgrade folder it is skipped; with a folder that refuses it the run ends in an error,
        // although the steps and the version are already stored.
        if (!pasta_upgrade().isEmpty() &&
            !marcador.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            fecha_log_atualizacao();
            throw std::runtime_error(mensagem_arquivo_nao_criado(marcador.fileName()));
        }
    }
    fecha_log_atualizacao();
}

}  // namespace zx
