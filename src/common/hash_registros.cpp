#include "common/hash_registros.h"

#include "common/formatacao.h"
#include "common/hash_registro.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/prepared_reads.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/db/win1252.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

namespace zx::hash_registros_texto {

// ",0.000" as formata_numero writes it (thousands dot, decimal comma, three places rounded half
// away from zero on the shortest decimal form, no minus on a zero), without its mask parsing:
// a walk over a million rows formats tens of millions of numbers.
void acrescenta_numero(std::string& t, double valor) {
    if (!std::isfinite(valor)) {
        t += '0';
        return;
    }
    // The shortest decimal form of |valor|, its whole digits then three decimals, with a spare
    // place in front for the carry of the rounding.
    char forma[400];
    const auto [fim, ec] = std::to_chars(forma, forma + sizeof forma, std::fabs(valor), std::chars_format::fixed);
    const char* const termino = ec == std::errc() ? fim : forma;
    const char* ponto = std::find(static_cast<const char*>(forma), termino, '.');
    char digitos[404];
    std::size_t n = 0;
    digitos[n++] = '0';
    for (const char* c = forma; c < ponto; ++c) {
        digitos[n++] = *c;
    }
    const char* fracao = ponto < termino ? ponto + 1 : termino;
    for (int i = 0; i < 3; ++i) {
        digitos[n++] = fracao + i < termino ? fracao[i] : '0';
    }
    if (fracao + 3 < termino && fracao[3] >= '5') {
        std::size_t i = n;
        while (digitos[i - 1] == '9') {
            digitos[--i] = '0';
        }
        ++digitos[i - 1];
    }
    // Whole digits without leading zeros (at least one), then the decimals.
    std::size_t inicio = 0;
    while (inicio < n - 4 && digitos[inicio] == '0') {
        ++inicio;
    }
    const bool negativo = valor < 0 && std::any_of(digitos + inicio, digitos + n, [](char c) { return c != '0'; });
    if (negativo) {
        t += '-';
    }
    const std::size_t inteiros = n - 3 - inicio;
    for (std::size_t i = 0; i < inteiros; ++i) {
        if (i > 0 && (inteiros - i) % 3 == 0) {
            t += '.';
        }
        t += digitos[inicio + i];
    }
    t += ',';
    t.append(digitos + n - 3, 3);
}

void acrescenta_dois(std::string& t, int n) {
    t += static_cast<char>('0' + n / 10 % 10);
    t += static_cast<char>('0' + n % 10);
}

// "dd/mm/yyyy" (an invalid date writes nothing, as QDate's text is empty).
void acrescenta_data(std::string& t, const QDate& d) {
    if (!d.isValid()) {
        return;
    }
    int ano = 0, mes = 0, dia = 0;
    d.getDate(&ano, &mes, &dia);
    acrescenta_dois(t, dia);
    t += '/';
    acrescenta_dois(t, mes);
    t += '/';
    if (ano < 0 || ano > 9999) {
        t += d.toString(QStringLiteral("yyyy")).toStdString();
        return;
    }
    acrescenta_dois(t, ano / 100);
    acrescenta_dois(t, ano % 100);
}

void acrescenta_hora(std::string& t, const QTime& h) {
    if (!h.isValid()) {
        return;
    }
    acrescenta_dois(t, h.hour());
    t += ':';
    acrescenta_dois(t, h.minute());
    t += ':';
    acrescenta_dois(t, h.second());
}

// The blanks QString::trimmed takes off, as WIN1252 bytes (0xA0 is the no-break space).
bool branco(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r') || static_cast<unsigned char>(c) == 0xA0;
}

template <class Campo>
void forma_texto(const Campo& campo, const zx::ColunasTextoRegistro& colunas, std::string& texto) {
    using F = zx::ColunasTextoRegistro::Forma;
    texto.clear();
    for (const auto& [i, forma] : colunas.colunas) {
        const zx::db::Value& v = campo(i);
        if (!v.isNull()) {
            switch (forma) {
                case F::Numero: acrescenta_numero(texto, v.asDouble()); break;
                case F::Data: acrescenta_data(texto, v.asDate()); break;
                case F::Hora: acrescenta_hora(texto, v.asTime()); break;
                case F::DataHora: {
                    const QDateTime dt = v.asDateTime();
                    if (dt.isValid()) {
                        acrescenta_data(texto, dt.date());
                        // Midnight is written as the date alone.
                        if (dt.time() != QTime(0, 0)) {
                            texto += ' ';
                            acrescenta_hora(texto, dt.time());
                        }
                    }
                    break;
                }
                case F::Texto: {
                    const zx::db::Value::Type tipo = v.type();
                    if (tipo == zx::db::Value::Type::String || tipo == zx::db::Value::Type::Blob) {
                        texto += v.textView();
                    } else if (tipo == zx::db::Value::Type::Integer && v.scale() == 0) {
                        char numero[24];
                        const auto [fim, ec] = std::to_chars(numero, numero + sizeof numero, v.asInt64());
                        texto.append(numero, fim);
                    } else {
                        texto += v.asBytes();
                    }
                    break;
                }
            }
        }
        texto += ' ';
    }
    std::size_t inicio = 0;
    while (inicio < texto.size() && branco(texto[inicio])) {
        ++inicio;
    }
    std::size_t fim = texto.size();
    while (fim > inicio && branco(texto[fim - 1])) {
        --fim;
    }
    texto.erase(fim);
    texto.erase(0, inicio);
}

}  // namespace zx::hash_registros_texto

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

void escreveHash(db::Connection& db, const RegistroHash& r, const QByteArray& hash, int quantidade) {
    std::vector<db::Value> valores;
    const std::string where = condicao(r, valores);
    // A row that holds these values already (a digest marked invalid stays "0" save after save)
    // is not written: the write would hold the row to the save's commit, keeping waiting every
    // other workstation's save of it, for nothing.
    const std::string sql = "UPDATE " + identificador_hash(r[1]) +
                            " SET HASH_MD5 = :HASH_MD5, HASH_MD5_QUANTIDADE = :QUANTIDADE" + where +
                            (where.empty() ? " WHERE " : " AND ") +
                            "(HASH_MD5 IS DISTINCT FROM :ATUAL OR HASH_MD5_QUANTIDADE IS DISTINCT FROM :ATUAL_QUANTIDADE)";
    // Kept prepared like the row's read: a bulk change rewrites the digest of every product.
    db::Transaction* tx = db.openTransaction();
    std::unique_ptr<db::Statement> st = db::takePreparedRead(db, sql, tx);
    st->param(0) = db::Value::bytes(hash.toStdString());
    st->param(1) = quantidade;
    for (std::size_t i = 0; i < valores.size(); ++i) {
        st->param(static_cast<int>(2 + i)) = valores[i];
    }
    st->param(static_cast<int>(2 + valores.size())) = db::Value::bytes(hash.toStdString());
    st->param(static_cast<int>(3 + valores.size())) = quantidade;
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
    // hundreds of products, and preparing it costs more than running it). Inside a save the
    // rows are read and hashed in its transaction: a transaction of their own would not see the
    // rows just written and would wait on their locks.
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
    const ColunasTextoRegistro colunasTexto = colunas_texto_registro(st, limite, excluidas);
    if (colunasTexto.hash >= 0) {
        *hashGravado = QByteArray::fromStdString(st.field(colunasTexto.hash).asBytes());
    }
    if (colunasTexto.quantidade >= 0) {
        *quantidadeGravada = st.field(colunasTexto.quantidade).asInteger();
    }
    *colunas = static_cast<int>(colunasTexto.colunas.size());
    std::string texto;
    texto_registro(st, colunasTexto, texto);
    st.close();
    return db::fromWin1252(texto);
}

ColunasTextoRegistro colunas_texto_registro(const db::Statement& st, int limite, const std::vector<QString>& excluidas) {
    using T = db::ColumnInfo::Type;
    using F = ColunasTextoRegistro::Forma;
    ColunasTextoRegistro r;
    const int n = limite > 0 ? std::min(limite, st.fieldCount()) : st.fieldCount();
    for (int i = 0; i < st.fieldCount(); ++i) {
        const db::ColumnInfo c = st.column(i);
        const QString nome = QString::fromStdString(c.name);
        if (nome == QLatin1String("HASH_MD5")) {
            r.hash = i;
            continue;
        }
        if (nome == QLatin1String("HASH_MD5_QUANTIDADE")) {
            r.quantidade = i;
            continue;
        }
        if (i >= n || std::find(excluidas.begin(), excluidas.end(), nome) != excluidas.end()) {
            continue;
        }
        F forma = F::Texto;
        switch (c.type) {
            case T::Float:
            case T::Numeric: forma = F::Numero; break;
            case T::Date: forma = F::Data; break;
            case T::Time: forma = F::Hora; break;
            case T::Timestamp: forma = F::DataHora; break;
            default: break;
        }
        r.colunas.emplace_back(i, forma);
    }
    return r;
}

void texto_registro(const db::Statement& st, const ColunasTextoRegistro& colunas, std::string& texto) {
    hash_registros_texto::forma_texto([&st](int i) -> const db::Value& { return st.field(i); }, colunas, texto);
}

void texto_registro(const std::vector<db::Value>& linha, const ColunasTextoRegistro& colunas, std::string& texto) {
    hash_registros_texto::forma_texto(
        [&linha](int i) -> const db::Value& { return linha.at(static_cast<std::size_t>(i)); }, colunas, texto);
}

void verifica_hash_registros(db::Connection& db) {
    for (RegistroHash& r : registros_hash) {
        int colunas = 0;
        bool encontrado = false;
        QByteArray gravado;
        int quantidade = 0;
        // First the stored count, then the text of as many columns (plus the two hash ones); a
        // count of every column is the text just read.
        const QString todas = monta_texto_registro(db, r, 0, {}, &colunas, &encontrado, &gravado, &quantidade);
        if (!encontrado) {
            continue;
        }
        const QString texto =
            quantidade == colunas
                ? todas
                : monta_texto_registro(db, r, quantidade + 2, {}, &colunas, &encontrado, &gravado, &quantidade);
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
