#include "common/geradores.h"

#include "common/metadados_banco.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/prepared_reads.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/db/win1252.h"

#include <QStringList>

#include <algorithm>
#include <memory>

namespace zx {
namespace {

// Generator names go into the statement text, so only plain identifiers pass.
std::string identificador(const QString& nome) {
    const QString n = nome.toUpper();
    bool ok = !n.isEmpty() && n.size() <= 63 && (n[0].isLetter());
    for (QChar c : n) {
        ok = ok && ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                    (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_') ||
                    c == QLatin1Char('$'));
    }
    if (!ok) {
        throw db::Error("Invalid generator name: " + db::toWin1252(nome));
    }
    return n.toStdString();
}

std::int64_t gen_id(db::Connection& db, const QString& nome, int passo, db::Transaction* tx = nullptr) {
    const std::string sql =
        "SELECT GEN_ID(" + identificador(nome) + ", " + std::to_string(passo) + ") ULTIMO FROM GENERATORS";
    // Kept prepared on the attachment: a save that writes many rows draws a key (or an audit
    // number) for each, and preparing the read costs more than running it.
    std::unique_ptr<db::Statement> st = db::takePreparedRead(db, sql, tx);
    st->execute();
    if (!st->next()) {
        throw db::Error("The GENERATORS table has no row");
    }
    const std::int64_t v = st->fieldByName("ULTIMO").asInt64();
    db::keepPreparedRead(db, sql, tx, std::move(st));
    return v;
}

QString sufixoEmpresa() {
    return completa_zeros_esquerda(QString::number(empresa_atual), 3);
}

// Tables every company shares although a later column gave them an EMPRESA: one generator
// serves them all, or each company would hand out the codes another already holds.
bool compartilhada(const QString& tabela) { return tabela.compare(QLatin1String("CAD_PESSOA"), Qt::CaseInsensitive) == 0; }

QString garanteGerador(db::Connection& db, const QString& tabela) {
    const QString nome = nome_gerador_tabela(db, tabela);
    if (!verifica_gerador_existe(db, nome) && cria_gerador(db, nome) && compartilhada(tabela)) {
        // Codes may have come from the companies' own generators before: the shared one starts
        // where the furthest of them stood. Advanced, not set, so keys another workstation drew
        // meanwhile are not handed out again.
        db::Statement st(db, "SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE TRIM(RDB$GENERATOR_NAME) "
                             "SIMILAR TO :PREFIXO || '[0-9]{3,}'");
        st.param("PREFIXO") = nome + QLatin1Char('_');
        st.execute();
        QStringList antigos;
        while (st.next()) {
            antigos << st.field(0).asString();
        }
        st.close();
        std::int64_t maior = 0;
        for (const QString& antigo : antigos) {
            maior = std::max(maior, gen_id(db, antigo, 0));
        }
        if (maior > 0) {
            gen_id(db, nome, static_cast<int>(maior));
        }
    }
    return nome;
}

}  // namespace

QString nome_gerador_tabela(db::Connection& db, const QString& tabela) {
    if (!compartilhada(tabela) && verifica_campo_existe(db, tabela, QStringLiteral("EMPRESA"))) {
        return tabela.left(27) + QLatin1Char('_') + sufixoEmpresa();
    }
    return tabela;
}

bool cria_gerador(db::Connection& db, const QString& nome) {
    const std::string id = identificador(nome);
    // Waits for a workstation creating the same generator at this moment, so that after a
    // failed creation the generator is there to be read.
    db::Transaction tx(db, db::TransactionOptions{.wait = true, .lockTimeout = 30});
    try {
        tx.start();
        db.executeImmediate("CREATE GENERATOR " + id, &tx);
        tx.commit();
    } catch (const db::Error&) {
        // Another attachment created it first; its value must not be reset.
        if (tx.active()) {
            tx.rollback();
        }
        return false;
    }
    // A new generator already stands at 0. Setting it afterwards, as older engines needed,
    // could take back keys another workstation drew between the commit and the set.
    return true;
}

std::int64_t gera_proximo_codigo(db::Connection& db, const QString& tabela) {
    return gen_id(db, garanteGerador(db, tabela), 1);
}

std::int64_t consulta_proximo_codigo(db::Connection& db, const QString& tabela) {
    return gen_id(db, garanteGerador(db, tabela), 0) + 1;
}

void avanca_gerador_ate(db::Connection& db, const QString& tabela, std::int64_t minimo) {
    avanca_gerador_nomeado_ate(db, garanteGerador(db, tabela), minimo);
}

void avanca_gerador_nomeado_ate(db::Connection& db, const QString& nome, std::int64_t minimo) {
    const std::int64_t atual = gen_id(db, nome, 0);
    if (atual < minimo) {
        // Advanced, not set: keys another workstation drew meanwhile are not handed out again.
        // Run once and not kept prepared: each step is a text of its own.
        db::Statement st(db, "SELECT GEN_ID(" + identificador(nome) + ", " + std::to_string(minimo - atual) +
                                 ") FROM RDB$DATABASE");
        st.execute();
        st.next();  // the step is taken when the row is fetched
        st.close();
    }
}

namespace {

std::int64_t gen_id_frente_caixa(db::Connection& db, const QString& nome, int passo) {
    try {
        return gen_id(db, nome, passo);
    } catch (const db::Error&) {
        // Only a missing generator is answered with a new one; any other failure is real.
        if (!db.connected() || verifica_gerador_existe(db, nome)) {
            throw;
        }
        db.executeImmediate("CREATE GENERATOR " + identificador(nome));
        return 0;
    }
}

}  // namespace

std::int64_t gera_proximo_codigo_frente_caixa(db::Connection& frenteCaixa, const QString& base,
                                              int numero) {
    return gen_id_frente_caixa(frenteCaixa, base + QLatin1Char('_') + QString::number(numero), 1);
}

std::int64_t consulta_gerador_cupom_fiscal(db::Connection& frenteCaixa, int numero) {
    return gen_id_frente_caixa(frenteCaixa,
                               QStringLiteral("MOV_CUPOM_FISCAL_") + QString::number(numero), 0);
}

std::int64_t gera_numero_historico_sistema(db::Connection& historico) {
    const QString nome = QStringLiteral("HISTORICO_SISTEMA_") + sufixoEmpresa();
    // Drawn in the audit rows' own transaction when one is open (a generator ignores it), so
    // an audit row costs no transaction of its own.
    try {
        return gen_id(historico, nome, 1, historico.openTransaction());
    } catch (const db::Error&) {
        // A company registered after the installation has no audit generator yet; without one
        // every save of that company would fail on its audit row.
        if (!historico.connected() || verifica_gerador_existe(historico, nome)) {
            throw;
        }
    }
    cria_gerador(historico, nome);
    return gen_id(historico, nome, 1);
}

}  // namespace zx
