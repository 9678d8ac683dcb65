#include "common/hash_registros.h"

#include "common/formatacao.h"
#include "common/hash_registro.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/prepared_reads.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/db/win1252.h"

#include <memory>


namespace zx {
namespace {

// Names go into the statement text: only plain identifiers pass, quoted.
std::string identificador_hash(const QString& nome) {
    const QString n = nome.trimmed().toUpper();
    bool ok = !n.isEmpty() && n.size() <= 63 && n[0].isLetter();
    for (QChar c : n) {
        ok = ok && (c.isDigit() || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('_') ||
                    c == QLatin1Char('$'));
    }
    if (!ok) {
        throw db::Error("Invalid table or column name: " + db::toWin1252(nome));
    }
    return "\"" + n.toStdString() + "\"";
}

// " WHERE K1 = ? AND K2 = ?" with the values as parameters (whole numbers as numbers).
std::string condicao(const RegistroHash& r, std::vector<db::Value>& valores) {
    const int chaves = std::clamp(r[2].toInt(), 0, 5);
    std::string sql;
    for (int i = 0; i < chaves; ++i) {
        sql += (i == 0 ? " WHERE " : " AND ") +
               identificador_hash(r[static_cast<std::size_t>(3 + 2 * i)]) + " = ?";
        const QString v = r[static_cast<std::size_t>(4 + 2 * i)];
        bool inteiro = false;
        const qlonglong n = v.toLongLong(&inteiro);
        // A zero-padded text key ("007") stays text: as a number it would match no row.
        inteiro = inteiro && QString::number(n) == v;
        valores.push_back(inteiro ? db::Value(static_cast<std::int64_t>(n)) : db::Value(v));
    }
    return sql;
}

// Inside a save the rows are read and hashed in its transaction: a transaction of their own
// would not see the rows just written and would wait on their locks.
QString textoValor(const db::ColumnInfo& c, const db::Value& v) {
    if (v.isNull()) {
        return {};
    }
    using T = db::ColumnInfo::Type;
    switch (c.type) {
        case T::Float:
        case T::Numeric: {
            return formata_numero(v.asDouble(), 3, true);  // ",0.000"
        }
        case T::Date: return v.asDate().toString(QStringLiteral("dd/MM/yyyy"));
        case T::Time: return v.asTime().toString(QStringLiteral("HH:mm:ss"));
        case T::Timestamp: {
            const QDateTime dt = v.asDateTime();
            return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                            : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        }
        default: return v.asString();
    }
}

void escreveHash(db::Connection& db, const RegistroHash& r, const QByteArray& hash, int quantidade) {
    std::vector<db::Value> valores;
    const std::string where = condicao(r, valores);
    const std::string sql = "UPDATE " + identificador_hash(r[1]) +
                            " SET HASH_MD5 = :HASH_MD5, HASH_MD5_QUANTIDADE = :QUANTIDADE" + where;
    // Kept prepared like the row's read: a bulk change rewrites the digest of every product.
    db::Transaction* tx = db.openTransaction();
    std::unique_ptr<db::Statement> st = db::takePreparedRead(db, sql, tx);
    st->param(0) = db::Value::bytes(hash.toStdString());
    st->param(1) = quantidade;
    for (std::size_t i = 0; i < valores.size(); ++i) {
        st->param(static_cast<int>(2 + i)) = valores[i];
    }
    st->execute();
    db::keepPreparedRead(db, sql, tx, std::move(st));
}

void grava(db::Connection& db, const std::vector<QString>& excluidas) {
    for (const RegistroHash& r : registros_hash) {
        if (r[0] == QLatin1String("N")) {
            escreveHash(db, r, "0", 0);
            continue;
        }
        int colunas = 0;
        bool encontrado = false;
        QByteArray gravado;
        int quantidade = 0;
        const QString texto = monta_texto_registro(db, r, 0, excluidas, &colunas, &encontrado, &gravado, &quantidade);
        if (!encontrado) {
            continue;
        }
        const QByteArray hash = gera_hash_registro(QByteArray::fromStdString(db::toWin1252(texto)));
        if (hash == gravado && colunas == quantidade) {
            continue;
        }
        escreveHash(db, r, hash, colunas);
    }
}

}  // namespace

RegistroHash registro_hash(const QString& tabela, const std::vector<std::pair<QString, QString>>& chaves) {
    RegistroHash r;
    r[0] = QStringLiteral("S");
    r[1] = tabela;
    r[2] = QString::number(static_cast<int>(chaves.size()));
    std::size_t i = 3;
    for (const auto& [coluna, valor] : chaves) {
        r.at(i++) = coluna;
        r.at(i++) = valor;
    }
    return r;
}

QString monta_texto_registro(db::Connection& db, const RegistroHash& r, int limite,
                             const std::vector<QString>& excluidas, int* colunas, bool* encontrado,
                             QByteArray* hashGravado, int* quantidadeGravada) {
    std::vector<db::Value> valores;
    const std::string sql = "SELECT * FROM " + identificador_hash(r[1]) + condicao(r, valores);
    // The read of a whole wide row is kept prepared between rows (a bulk change hashes
    // hundreds of products, and preparing it costs more than running it).
    db::Transaction* tx = db.openTransaction();
    std::unique_ptr<db::Statement> preparado = db::takePreparedRead(db, sql, tx);
    struct Devolve {
        db::Connection& db;
        const std::string& sql;
        db::Transaction* tx;
        std::unique_ptr<db::Statement>& st;
        ~Devolve() {
            try {
                db::keepPreparedRead(db, sql, tx, std::move(st));
            } catch (const db::Error&) {
                // Not kept: the next row prepares its read again.
            }
        }
    } devolve{db, sql, tx, preparado};
    db::Statement& st = *preparado;
    for (std::size_t i = 0; i < valores.size(); ++i) {
        st.param(static_cast<int>(i)) = valores[i];
    }
    st.execute();
    *encontrado = st.next();
    *colunas = 0;
    if (!*encontrado) {
        return {};
    }
    QString texto;
    const int n = limite > 0 ? std::min(limite, st.fieldCount()) : st.fieldCount();
    for (int i = 0; i < st.fieldCount(); ++i) {
        const db::ColumnInfo c = st.column(i);
        const QString nome = QString::fromStdString(c.name);
        if (nome == QLatin1String("HASH_MD5")) {
            *hashGravado = QByteArray::fromStdString(st.field(i).asBytes());
            continue;
        }
        if (nome == QLatin1String("HASH_MD5_QUANTIDADE")) {
            *quantidadeGravada = st.field(i).asInteger();
            continue;
        }
        if (i >= n || std::find(excluidas.begin(), excluidas.end(), nome) != excluidas.end()) {
            continue;
        }
        texto += textoValor(c, st.field(i)) + QLatin1Char(' ');
        ++*colunas;
    }
    st.close();
    return texto.trimmed();
}

void verifica_hash_registros(db::Connection& db) {
    for (RegistroHash& r : registros_hash) {
        int colunas = 0;
        bool encontrado = false;
        QByteArray gravado;
        int quantidade = 0;
        // First the stored count, then the text of as many columns (plus the two hash ones).
        monta_texto_registro(db, r, 0, {}, &colunas, &encontrado, &gravado, &quantidade);
        if (!encontrado) {
            continue;
        }
        const QString texto =
            monta_texto_registro(db, r, quantidade + 2, {}, &colunas, &encontrado, &gravado, &quantidade);
        if (texto.isEmpty()) {
            continue;
        }
        if (gera_hash_registro(QByteArray::fromStdString(db::toWin1252(texto))) != gravado) {
            r[0] = QStringLiteral("N");
        }
    }
}

void grava_hash_registros(db::Connection& db) {
    grava(db, {});
}

void grava_hash_registros_frente_caixa(db::Connection& frenteCaixa) {
    grava(frenteCaixa, {QStringLiteral("ALIQUOTA_IMPOSTO"), QStringLiteral("VALOR_IMPOSTO")});
}

}  // namespace zx
