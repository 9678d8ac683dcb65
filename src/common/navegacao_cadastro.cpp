/*
 * Steps through the records of a table by its key and reopens a dataset on the one found. The
 * table comes from the dataset's provider name and the key column from the Firebird catalogue;
 * both are checked as identifiers before they are joined into SQL, while values travel as
 * parameters. The two public stepping functions share one routine and differ only in whether a key
 * may be compared as a number. The same key lookup serves the next-code calculation, and a
 * separate pair locks or unlocks the dataset's non-key fields.
 */
#include "common/navegacao_cadastro.h"

#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"

#include <stdexcept>

namespace zx {
namespace {

// Table and column names come from provider names and the catalogue, never from the user;
// they are still checked before they reach SQL text.
std::string identificador_navegacao(const QString& nome) {
    const QString n = nome.trimmed().toUpper();
    // isEmpty() is tested first because n[0] needs a character. An empty name therefore fails,
    // which is how a table without a known key column ends: busca_campo_chave_tabela leaves
    // `chave` empty and the exception is thrown.
    bool ok = !n.isEmpty() && n[0] >= QLatin1Char('A') && n[0] <= QLatin1Char('Z');
    for (const QChar c : n) {
        ok = ok && ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                    (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_') ||
                    c == QLatin1Char('$'));
    }
    if (!ok) {
        throw std::invalid_argument("not an identifier: " + nome.toStdString());
    }
    return n.toStdString();
}

bool chave_inteira(const QString& chave, int* valor) {
    bool ok = false;
    const int n = chave.toInt(&ok);
    // The round trip accepts only the plain form of a number: "7" passes, while "007" turns into
    // 7, prints as "7" and stays text. A number too large for int also stays text.
    if (ok && QString::number(n) == chave) {
        *valor = n;
        return true;
    }
    return false;
}

bool navega(db::Connection& db, const QString& direcao, int empresa, const QString& chave_atual,
            db::ClientDataSet& ds, bool sempre_texto, bool por_empresa) {
    const QString tabela = QString::fromStdString(ds.providerName());
    QString chave;
    busca_campo_chave_tabela(db, tabela, chave);
    const std::string t = identificador_navegacao(tabela);
    const std::string k = identificador_navegacao(chave);
    const bool com_empresa = por_empresa && verifica_campo_empresa_tabela(db, tabela);
    int inteiro = 0;
    const bool numerica = !sempre_texto && chave_inteira(chave_atual, &inteiro);
    auto atribui = [&](db::Value& p, const QString& texto) {
        if (numerica) {
            p = texto.toInt();
        } else {
            p = texto;
        }
    };

    QString carregar = chave_atual;
    if (!direcao.trimmed().isEmpty()) {
        const bool anterior = direcao == QStringLiteral("Anterior");
        std::string sql = "SELECT FIRST 1 " + k + " FROM " + t + " WHERE ";
        if (com_empresa) {
            sql += "EMPRESA = :EMPRESA AND ";
        }
        // The order brings the nearest key first: with keys 3, 5 and 9 and 5 current, "Anterior"
        // takes 3 from the descending list and any other direction takes 9 from the ascending one.
        sql += k + (anterior ? " < :CHAVE ORDER BY " + k + " DESC" : " > :CHAVE ORDER BY " + k);
        db::Statement st(db, sql);
        if (com_empresa) {
            st.param("EMPRESA") = empresa;
        }
        atribui(st.param("CHAVE"), chave_atual);
        st.execute();
        const QString achada = st.next() ? st.field(0).asString().trimmed() : QString();
        st.close();
        // Leaving before ds.close() keeps the current record open when there is nowhere to step.
        if (achada.isEmpty()) {
            return false;
        }
        carregar = achada;
    }

    // The dataset is closed first so that open() runs with the new parameters. The provider must
    // have a parameter named after the key column, and one named EMPRESA when the table is walked
    // by company.
    ds.close();
    if (com_empresa) {
        ds.provider()->param("EMPRESA") = empresa;
    }
    atribui(ds.provider()->param(k), carregar);
    ds.open();
    return !ds.isEmpty();
}

void define_somente_leitura(db::ClientDataSet& ds, bool somente_leitura) {
    for (int i = 0; i < ds.fieldCount(); ++i) {
        db::Field& f = ds.field(i);
        // Only a field with exactly these three flags counts as key; its readOnly is left alone in
        // both directions.
        if (f.providerFlags() != (db::pfInUpdate | db::pfInWhere | db::pfInKey)) {
            f.readOnly = somente_leitura;
        }
    }
}

}  // namespace

bool busca_campo_chave_tabela(db::Connection& db, const QString& tabela, QString& chave) {
    // Positions count from 0, so < 3 means the first three columns. For EMPRESA, CADASTRO, CLIENTE
    // in that order the answer is CADASTRO.
    db::Statement st(
        db,
        "SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS "
        "WHERE RDB$RELATION_NAME = :TABELA AND RDB$FIELD_POSITION < 3 "
        "AND RDB$FIELD_NAME IN ('CADASTRO', 'ESTADO', 'CONDICAO_PAGAMENTO', 'CLIENTE', "
        "'VEICULO', 'NUMERO', 'TRANSPORTADORA') "
        "ORDER BY RDB$FIELD_POSITION");
    st.param("TABELA") = tabela.trimmed().toUpper();
    st.execute();
    if (!st.next()) {
        return false;
    }
    chave = st.field(0).asString().trimmed();
    st.close();
    return true;
}

bool verifica_campo_empresa_tabela(db::Connection& db, const QString& tabela) {
    db::Statement st(db,
                     "SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS "
                     "WHERE RDB$RELATION_NAME = :TABELA AND RDB$FIELD_NAME = 'EMPRESA'");
    st.param("TABELA") = tabela.trimmed().toUpper();
    st.execute();
    const bool tem = st.next();
    st.close();
    return tem;
}

int calcula_proximo_codigo_tabela(db::Connection& db, const QString& tabela) {
    QString chave;
    busca_campo_chave_tabela(db, tabela, chave);
    db::Statement st(db, "SELECT MAX(" + identificador_navegacao(chave) + ") ULTIMO FROM " +
                             identificador_navegacao(tabela));
    st.execute();
    const int ultimo = st.next() ? st.field(0).asInteger() : 0;
    st.close();
    return ultimo + 1;
}

bool libera_campos_edicao(db::ClientDataSet& ds) {
    define_somente_leitura(ds, false);
    return true;
}

bool bloqueia_campos_edicao(db::ClientDataSet& ds) {
    define_somente_leitura(ds, true);
    return true;
}

bool navega_registro(db::Connection& db, const QString& direcao, int empresa,
                     const QString& chave_atual, db::ClientDataSet& ds, bool por_empresa) {
    return navega(db, direcao, empresa, chave_atual, ds, false, por_empresa);
}

bool navega_registro_texto(db::Connection& db, const QString& direcao, int empresa,
                           const QString& chave_atual, db::ClientDataSet& ds, bool por_empresa) {
    return navega(db, direcao, empresa, chave_atual, ds, true, por_empresa);
}

}  // namespace zx
