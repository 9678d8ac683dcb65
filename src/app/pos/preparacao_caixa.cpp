/*
 * Turns this workstation into a till: it copies the registration tables from DADOS.FDB to
 * FRENTE_CAIXA.FDB, writes the till's own row and then marks the INI file. The tables and columns
 * to copy are worked out from the system tables of both databases, not from a fixed list. All
 * changes to the till database go through one transaction, committed after the last check, while
 * the server's database is only read. A failed check throws std::runtime_error with a message for
 * the user.
 */
#include "app/pos/preparacao_caixa.h"

#include "common/arquivo_ini.h"
#include "common/conexao_banco.h"
#include "common/configuracao_inicial.h"
#include "common/relogio.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <stdexcept>

namespace zx {
namespace preparacao_caixa {

// Takes a plain file path with no host name, which is why the caller turns network paths away
// first. Both databases are opened with the same character set.
db::ConnectionParams local(const QString& arquivo) {
    db::ConnectionParams p;
    p.database = arquivo.toStdString();
    p.user = "SYSDBA";
    p.charset = "WIN1252";
    return p;
}

// Returns the first column of each row. SQL that contains :TABELA needs `tabela`, and SQL without
// it must leave the argument empty.
QStringList lista(db::Connection& c, const std::string& sql, const QString& tabela = {}) {
    db::Statement st(c, sql);
    if (!tabela.isEmpty()) {
        st.param("TABELA") = tabela;
    }
    st.execute();
    QStringList r;
    while (st.next()) {
        // The engine pads system names with blanks; untrimmed, the comparisons with whole table
        // names would fail.
        r << st.field(0).asString().trimmed();
    }
    return r;
}

// The stored (not computed) columns of a table, each "NAME|kind": text columns of any length
// are of one kind, the others of their engine type and scale.
QStringList colunas(db::Connection& c, const QString& tabela) {
    // Types 14 and 37 are CHAR and VARCHAR, so a text column gives "NOME|T" whatever its length,
    // while a number gives something like "VALOR|16.-2.1", where another scale makes a different
    // string. Since length is ignored, a text too long for the till's column passes here and fails
    // at the insert. Computed columns are left out because they cannot be written.
    return lista(c,
                 "SELECT TRIM(R.RDB$FIELD_NAME) || '|' || CASE WHEN F.RDB$FIELD_TYPE IN (14, 37) THEN 'T' "
                 "ELSE F.RDB$FIELD_TYPE || '.' || COALESCE(F.RDB$FIELD_SCALE, 0) || '.' || "
                 "COALESCE(F.RDB$FIELD_SUB_TYPE, 0) END FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON "
                 "F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = :TABELA AND "
                 "F.RDB$COMPUTED_BLR IS NULL ORDER BY R.RDB$FIELD_POSITION",
                 tabela);
}

// The registrations the till database holds: its own tables but the movements and the till's
// own row.
QStringList tabelas_cadastro(db::Connection& caixa) {
    QStringList r;
    for (const QString& t : lista(caixa,
                                  "SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE "
                                  "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL "
                                  "ORDER BY RDB$RELATION_NAME")) {
        // Each table listed here is emptied before it is refilled, so letting CAD_FRENTE_CAIXA in
        // would lose the till's own settings.
        if ((t.startsWith(QLatin1String("CAD_")) || t == QLatin1String("PARAMETRO_SISTEMA")) &&
            t != QLatin1String("CAD_FRENTE_CAIXA")) {
            r << t;
        }
    }
    return r;
}

}  // namespace preparacao_caixa

using namespace preparacao_caixa;

// What the arguments, the INI file and the disk can tell is checked before a database is opened.
// The account and the TEF folders are checked later, but still before the commit.
ResultadoCaixa prepara_frente_caixa(const OpcoesCaixa& opcoes) {
    if (opcoes.numero < 1 || opcoes.numero > 999) {
        throw std::runtime_error("O número do caixa vai de 1 a 999.");
    }
    ResultadoCaixa r;
    // Padded to three digits, so 7 becomes "007"; the limit of 999 keeps it at that width. This
    // text goes to the INI file, while the database rows use the integer.
    r.numero = QStringLiteral("%1").arg(opcoes.numero, 3, 10, QLatin1Char('0'));
    ArquivoIni ini(caminho_arquivo_ini());
    const QString secao = QStringLiteral("Zentorix");
    const QString pasta = ini.le(secao, QStringLiteral("Servidor")).trimmed();
    bool ok = false;
    // An empty or non-numeric Empresa leaves ok false, which tells a missing company from a
    // company numbered 0.
    const int empresa = ini.le(secao, QStringLiteral("Empresa")).toInt(&ok);
    if (!ini.existe() || pasta.isEmpty() || !ok) {
        throw std::runtime_error(("O arquivo de configuração " + caminho_arquivo_ini() +
                                  " não nomeia a pasta de dados e a empresa (prepare-a antes com --cria-dados).")
                                     .toStdString());
    }
    if (pasta.startsWith(QLatin1String("\\\\")) || pasta.startsWith(QLatin1String("//"))) {
        throw std::runtime_error(("A pasta de dados " + pasta +
                                  " é de outra máquina: prepare o caixa a partir da pasta de dados desta.")
                                     .toStdString());
    }
    const QString dados = QDir(pasta).filePath(QStringLiteral("DADOS.FDB"));
    r.banco = QDir(pasta).filePath(QStringLiteral("FRENTE_CAIXA.FDB"));
    for (const QString& f : {dados, r.banco}) {
        if (!QFileInfo::exists(f)) {
            throw std::runtime_error(("Banco de dados não encontrado: " + f +
                                      " (prepare a pasta antes com --cria-dados).")
                                         .toStdString());
        }
    }

    // Each connection is declared before its transaction, so on an exception the transactions are
    // destroyed first, while their connections still exist.
    db::Connection servidor(local(dados));
    servidor.connect();
    db::Connection caixa(local(r.banco));
    caixa.connect();
    db::Transaction t(caixa);
    t.start();
    // One moment of the server: registrations saved meanwhile wait for the next preparation.
    db::Transaction leitura(servidor, db::TransactionOptions::readOnlySnapshot());
    leitura.start();
    for (const QString& tabela : tabelas_cadastro(caixa)) {
        const QStringList no_servidor = colunas(servidor, tabela);
        // The server has no such table: the till's rows stay as they are.
        if (no_servidor.isEmpty()) {
            continue;
        }
        // A column the two databases keep in different types stays empty at the till.
        QStringList comuns;
        for (const QString& c : colunas(caixa, tabela)) {
            // Name and kind must both match. "NOME|T" on both sides yields NOME; "VALOR|16.-2.1"
            // against "VALOR|8.0.0" yields nothing.
            if (no_servidor.contains(c)) {
                comuns << c.section(QLatin1Char('|'), 0, 0);
            }
        }
        // A table the server keeps under another key is not the same registration.
        bool mesma = !comuns.isEmpty();
        for (const QString& c : lista(caixa,
                                      "SELECT TRIM(R.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON "
                                      "F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = :TABELA AND "
                                      "COALESCE(R.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) = 1",
                                      tabela)) {
            // Every column the till requires (NOT NULL on the column or its domain) must be among
            // the common ones, or the inserts would fail. Primary key columns are NOT NULL, so a
            // key column the server lacks shows up here too. The test comes before the DELETE, so
            // a table that is passed over keeps its rows.
            mesma = mesma && comuns.contains(c);
        }
        if (!mesma) {
            continue;
        }
        // Emptied in the same transaction as the inserts: if one fails, the deletion is not
        // committed either. A table empty on the server ends up empty at the till and still counts
        // in r.tabelas.
        db::Statement apaga(caixa, ("DELETE FROM " + tabela).toStdString(), &t);
        apaga.execute();
        const QString lista_colunas = comuns.join(QStringLiteral(", "));
        QStringList marcas;
        for (int i = 0; i < comuns.size(); ++i) {
            // One marker per common column, in the same order as the column list: CADASTRO and
            // NOME give :P0 and :P1. That shared order is what lets index i serve both the field
            // read and the parameter written.
            marcas << QStringLiteral(":P%1").arg(i);
        }
        db::Statement le(servidor, ("SELECT " + lista_colunas + " FROM " + tabela).toStdString(), &leitura);
        db::Statement grava(caixa,
                            ("INSERT INTO " + tabela + " (" + lista_colunas + ") VALUES (" +
                             marcas.join(QStringLiteral(", ")) + ")")
                                .toStdString(),
                            &t);
        try {
            le.execute();
            while (le.next()) {
                for (int i = 0; i < comuns.size(); ++i) {
                    grava.param(i) = le.field(i);
                }
                grava.execute();
                ++r.linhas;
            }
        } catch (const db::Error& e) {
            // The database error alone may not say which registration failed, so the table's name
            // is put in front.
            throw std::runtime_error(("Cadastro " + tabela + ": " + e.message()).toStdString());
        }
        ++r.tabelas;
    }
    leitura.commit();

    // The till's own row: kept, with the time of this copy and the TEF folders given.
    const QDateTime agora = relogio();
    {
        // An existing row changes only in the two time columns and keeps its other settings; a
        // missing one is created. The UPDATEs below rely on this row being there.
        db::Statement st(caixa,
                         "UPDATE OR INSERT INTO CAD_FRENTE_CAIXA (EMPRESA, CADASTRO, "
                         "DATA_ULTIMA_ATUALIZACAO_DADOS, HORA_ULTIMA_ATUALIZACAO_DADOS) VALUES (:EMPRESA, "
                         ":CAIXA, :DATA, :HORA) MATCHING (EMPRESA, CADASTRO)",
                         &t);
        st.param("EMPRESA") = empresa;
        st.param("CAIXA") = opcoes.numero;
        st.param("DATA") = agora.date();
        st.param("HORA") = agora.time();
        st.execute();
    }
    // Zero or a negative number means no account was given, and the row's CONTA stays as it was.
    if (opcoes.conta > 0) {
        db::Statement existe(servidor, "SELECT COUNT(*) FROM CAD_CONTA WHERE EMPRESA = :EMPRESA AND CADASTRO = :CONTA");
        existe.param("EMPRESA") = empresa;
        existe.param("CONTA") = opcoes.conta;
        existe.execute();
        if (!existe.next() || existe.field(0).asInteger() == 0) {
            throw std::runtime_error(QStringLiteral("A conta %1 não está cadastrada na empresa %2 (Cadastro das Contas).")
                                         .arg(opcoes.conta)
                                         .arg(empresa)
                                         .toStdString());
        }
        db::Statement st(caixa, "UPDATE CAD_FRENTE_CAIXA SET CONTA = :CONTA WHERE EMPRESA = :EMPRESA AND CADASTRO = :CAIXA",
                         &t);
        st.param("CONTA") = opcoes.conta;
        st.param("EMPRESA") = empresa;
        st.param("CAIXA") = opcoes.numero;
        st.execute();
    }
    if (!opcoes.pasta_tef.isEmpty()) {
        // A relative folder is resolved now, because the stored path must not depend on the
        // directory the program later starts from. C:/tef gives C:/tef/req and C:/tef/resp.
        const QDir tef(QDir(opcoes.pasta_tef).absolutePath());
        r.requisicao_tef = tef.filePath(QStringLiteral("req"));
        r.resposta_tef = tef.filePath(QStringLiteral("resp"));
        for (const QString& p : {r.requisicao_tef, r.resposta_tef}) {
            // mkpath also succeeds when the folder already exists, so the preparation can be
            // repeated. Folders are outside the transaction and remain if a later step fails.
            if (!QDir().mkpath(p)) {
                throw std::runtime_error(("A pasta do TEF não pôde ser criada: " + p).toStdString());
            }
        }
        db::Statement st(caixa,
                         "UPDATE CAD_FRENTE_CAIXA SET UTILIZA_TEF = '2', UTILIZA_TEF_CIELO = 2, "
                         "DIRETORIO_REQUISICAO_TEF = :REQ, DIRETORIO_RESPOSTA_TEF = :RESP WHERE EMPRESA = "
                         ":EMPRESA AND CADASTRO = :CAIXA",
                         &t);
        st.param("REQ") = r.requisicao_tef;
        st.param("RESP") = r.resposta_tef;
        st.param("EMPRESA") = empresa;
        st.param("CAIXA") = opcoes.numero;
        st.execute();
    }
    // Every throw above leaves before this point, so a refused account or TEF folder also discards
    // the tables already copied.
    t.commit();

    // Only once the till database holds its rows is the workstation a till.
    ini.grava(secao, QStringLiteral("Impressora_Fiscal"), QStringLiteral("Sim"));
    ini.grava(secao, QStringLiteral("Numero Caixa"), r.numero);
    return r;
}

}  // namespace zx
