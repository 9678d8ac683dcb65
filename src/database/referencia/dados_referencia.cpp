/*
 * Fills the fiscal reference tables from tab-separated texts, adding only the rows whose key a
 * table lacks, so that rows already there keep what users changed. carrega_dados_referencia reads
 * and checks the texts first, then opens one transaction and goes through the tables, passing over
 * those the database does not have. For each table, the existing keys are read into a set, and one
 * INSERT is run for each line whose key is not in it. The single commit comes at the end, so an
 * exception on the way leaves nothing committed.
 */
#include "database/referencia/dados_referencia.h"

#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>

namespace zx::referencia {

// Splits the text into lines and each line at its tabs. Blank lines are dropped, and so are those
// whose very first character is '#'; a '#' after a space is data. Fields are kept as written,
// empty ones included, so "SP", "35" and "São Paulo" between tabs give three fields in that order.
std::vector<QStringList> linhas_arquivo_referencia(std::string_view nome) {
    std::vector<QStringList> linhas;
    // A string_view need not end in a null character, so its size is passed along to fromUtf8.
    const std::string_view texto = texto_arquivo_referencia(nome);
    for (const QString& l : QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()))
                                .split(QLatin1Char('\n'))) {
        if (!l.trimmed().isEmpty() && !l.startsWith(QLatin1Char('#'))) {
            linhas.push_back(l.split(QLatin1Char('\t')));
        }
    }
    return linhas;
}

namespace {

constexpr int kBrasil = 1058;

// Each line of `arquivo` with the number of fields its table needs; a shorter one is a fault of
// the data file, caught before anything is written.
std::vector<QStringList> linhas_com(std::string_view arquivo, int campos) {
    std::vector<QStringList> linhas = linhas_arquivo_referencia(arquivo);
    if (linhas.empty()) {
        throw std::runtime_error("The reference data file " + std::string(arquivo) + " is empty");
    }
    for (const QStringList& l : linhas) {
        // Only the count is checked. An empty field counts as one, and fields beyond `campos` are
        // accepted.
        if (l.size() < campos) {
            throw std::runtime_error("A line of the reference data file " + std::string(arquivo) +
                                     " lacks fields: " + l.join(QLatin1Char(' ')).toStdString());
        }
    }
    return linhas;
}

// Keys are compared as text. A CHAR column comes back padded with blanks, so "SP" would not match
// without the trim. The query runs in `t` and sees rows the same load has already written.
QSet<QString> chaves(db::Transaction& t, const char* sql) {
    QSet<QString> s;
    db::Statement st(t.connection(), sql, &t);
    st.execute();
    while (st.next()) {
        s.insert(st.field(0).asString().trimmed());
    }
    return s;
}

// Runs `insere` once for each row whose key `existentes` lacks, with the row bound by `liga`.
int inclui_faltantes(db::Transaction& t, const QSet<QString>& existentes, const char* insere,
                     const std::vector<std::pair<QString, QStringList>>& linhas,
                     const std::function<void(db::Statement&, const QStringList&)>& liga) {
    // One statement serves all rows, so `liga` has to set every parameter each time. `existentes`
    // does not grow as rows go in: the keys in `linhas` have to be distinct, or the second insert
    // meets the table's key. The result counts inserted rows only.
    db::Statement st(t.connection(), insere, &t);
    int n = 0;
    for (const auto& [chave, campos] : linhas) {
        if (existentes.contains(chave)) {
            continue;
        }
        liga(st, campos);
        st.execute();
        ++n;
    }
    return n;
}

// Code tables: the code is the key (a number or a text), the name goes in upper case to the
// column `texto`. `tabela` and `texto` are ours, never outside input.
int inclui_codigos(db::Transaction& t, const QString& tabela,
                   const std::vector<QStringList>& linhas, const char* texto = "DESCRICAO",
                   bool chave_inteira = false) {
    std::vector<std::pair<QString, QStringList>> porChave;
    for (const QStringList& l : linhas) {
        // A numeric key is rewritten through an integer to match the text the database gives for
        // it: "0105" becomes "105". A text key keeps its leading zeros, which are part of the
        // code.
        porChave.emplace_back(chave_inteira ? QString::number(l[0].toInt()) : l[0], l);
    }
    const std::string nome = tabela.toStdString();
    // The strings behind both c_str() calls are temporaries that last until this whole return
    // expression ends, which covers their use inside chaves and inclui_faltantes.
    return inclui_faltantes(t, chaves(t, ("SELECT CADASTRO FROM " + nome).c_str()),
                            ("INSERT INTO " + nome + " (CADASTRO, " + texto +
                             ", INATIVO) VALUES (:CADASTRO, :TEXTO, '1')")
                                .c_str(),
                            porChave, [chave_inteira](db::Statement& st, const QStringList& l) {
                                if (chave_inteira) {
                                    st.param("CADASTRO") = l[0].toInt();
                                } else {
                                    st.param("CADASTRO") = l[0];
                                }
                                st.param("TEXTO") = l[1].toUpper();
                            });
}

}  // namespace

// The result maps each table to the number of rows inserted. A table that was already complete
// appears with 0, while one the database lacks has no entry. The texts are all read before the
// transaction starts, so a short or empty one throws without a write.
CargaReferencia carrega_dados_referencia(db::Connection& c) {
    const auto paises = linhas_com("paises", 2);
    const auto estados = linhas_com("estados", 3);
    const auto municipios = linhas_com("municipios", 2);
    const auto modelos = linhas_com("modelos_documento_fiscal", 2);
    const auto cst_icms = linhas_com("cst_icms", 2);
    const auto csosn = linhas_com("csosn", 2);
    const auto cst_ipi = linhas_com("cst_ipi", 2);
    const auto cst_pis_cofins = linhas_com("cst_pis_cofins", 2);
    const auto regimes = linhas_com("regimes_tributarios", 2);
    const auto unidades = linhas_com("unidades_medida", 3);

    // A municipality's state is the one whose IBGE code opens its own.
    QHash<QString, QString> uf_por_codigo;
    // Goes from the state's numeric code to its abbreviation, "35" to "SP". The state file gives
    // them the other way round, abbreviation first.
    for (const QStringList& e : estados) {
        uf_por_codigo.insert(e[1], e[0]);
    }

    CargaReferencia carga;
    db::Transaction t(c);
    t.start();
    // A database whose earlier step failed may lack a table: the others are filled all the same.
    QSet<QString> tabelas;
    {
        // Firebird pads the names in RDB$RELATIONS with blanks, hence the TRIM; without it
        // `existe` would find no table. The braces end this statement before the inserts begin.
        db::Statement st(
            c, "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0", &t);
        st.execute();
        while (st.next()) {
            tabelas.insert(st.field(0).asString());
        }
    }
    const auto existe = [&](const char* tabela) { return tabelas.contains(QLatin1String(tabela)); };

    if (existe("CAD_PAIS")) {
        carga[QStringLiteral("CAD_PAIS")] =
            inclui_codigos(t, QStringLiteral("CAD_PAIS"), paises, "NOME", true);
    }
    if (existe("CAD_ALIQUOTA_ICMS_ESTADO")) {
        std::vector<std::pair<QString, QStringList>> v;
        for (const QStringList& l : estados) {
            v.emplace_back(l[0], l);
        }
        // The rates are the state's law and change with it: the user gives them.
        carga[QStringLiteral("CAD_ALIQUOTA_ICMS_ESTADO")] = inclui_faltantes(
            t, chaves(t, "SELECT ESTADO FROM CAD_ALIQUOTA_ICMS_ESTADO"),
            "INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO, CODIGO_ESTADO_IBGE, NOME_ESTADO, "
            "ALIQUOTA_ICMS) VALUES (:ESTADO, :CODIGO_ESTADO_IBGE, :NOME_ESTADO, 0)",
            v, [](db::Statement& st, const QStringList& l) {
                st.param("ESTADO") = l[0];
                st.param("CODIGO_ESTADO_IBGE") = l[1].toInt();
                st.param("NOME_ESTADO") = l[2].toUpper();
            });
    }
    if (existe("CAD_CIDADE")) {
        std::vector<std::pair<QString, QStringList>> v;
        for (const QStringList& l : municipios) {
            const QString uf = uf_por_codigo.value(l[0].left(2));
            // The first two of the seven digits are the state's: 3550308 gives "35" and so "SP". A
            // code of another length or with an unknown prefix ends the whole load, and the
            // countries and states inserted before it are not committed.
            if (l[0].size() != 7 || uf.isEmpty()) {
                throw std::runtime_error("The municipality code " + l[0].toStdString() +
                                         " names no state");
            }
            v.emplace_back(l[0], QStringList{l[0], l[1], uf});
        }
        carga[QStringLiteral("CAD_CIDADE")] =
            inclui_faltantes(t, chaves(t, "SELECT CADASTRO FROM CAD_CIDADE"),
                             "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS, INATIVO) "
                             "VALUES (:CADASTRO, :NOME, :ESTADO, :PAIS, '1')",
                             v, [](db::Statement& st, const QStringList& l) {
                                 st.param("CADASTRO") = l[0].toInt();
                                 st.param("NOME") = l[1].toUpper();
                                 st.param("ESTADO") = l[2];
                                 st.param("PAIS") = kBrasil;
                             });
    }
    // The ICMS code is the goods' origin (0 to 8) followed by the CST.
    std::vector<QStringList> icms;
    // Nine origins are combined with every CST line: origin 0 with "00" gives "000", origin 8 with
    // "60" gives "860". The codes stay text because a number would lose the zeros in front.
    for (int origem = 0; origem <= 8; ++origem) {
        for (const QStringList& l : cst_icms) {
            icms.push_back({QString::number(origem) + l[0],
                            l[1] + QStringLiteral(" - origem ") + QString::number(origem)});
        }
    }
    // Points to the lists instead of copying them; they outlive the loop. PIS and COFINS share one
    // list of codes.
    const std::pair<const char*, const std::vector<QStringList>*> codigos[] = {
        {"CAD_MODELO_DOCUMENTO_FISCAL", &modelos}, {"CAD_TRIBUTO_ICMS", &icms},
        {"CAD_TRIBUTO_SIMPLES_NACIONAL", &csosn},  {"CAD_TRIBUTO_IPI", &cst_ipi},
        {"CAD_TRIBUTO_PIS", &cst_pis_cofins},      {"CAD_TRIBUTO_COFINS", &cst_pis_cofins},
    };
    for (const auto& [tabela, linhas] : codigos) {
        if (existe(tabela)) {
            carga[QLatin1String(tabela)] = inclui_codigos(t, QLatin1String(tabela), *linhas);
        }
    }
    if (existe("CAD_REGIME_TRIBUTARIO")) {
        int maior = 0;
        for (const QStringList& l : regimes) {
            maior = std::max(maior, l[0].toInt());
        }
        carga[QStringLiteral("CAD_REGIME_TRIBUTARIO")] =
            inclui_codigos(t, QStringLiteral("CAD_REGIME_TRIBUTARIO"), regimes, "DESCRICAO", true);
        // The window numbers a new regime from the generator: it must pass the codes written
        // here, and is never taken back.
        db::Statement g(c,
                        "SELECT GEN_ID(CAD_REGIME_TRIBUTARIO, CAST(:MAIOR AS BIGINT) - "
                        "GEN_ID(CAD_REGIME_TRIBUTARIO, 0)) FROM RDB$DATABASE "
                        "WHERE GEN_ID(CAD_REGIME_TRIBUTARIO, 0) < CAST(:MAIOR AS BIGINT)",
                        &t);
        // With the generator at 2 and MAIOR at 3, the query adds 1 and reaches 3. At 7 the WHERE
        // gives no row and nothing moves. Generators stand outside transactions, so this step
        // remains even if the load is not committed.
        g.param("MAIOR") = maior;
        g.execute();
        g.next();  // the generator moves when the row is fetched
        g.close();
    }
    if (existe("CAD_UNIDADE_MEDIDA_PRODUTO")) {
        std::vector<std::pair<QString, QStringList>> v;
        // Units are kept per company, so the list is repeated for each one. With no company
        // registered nothing is inserted, and a later load fills the table.
        db::Statement empresas(c, "SELECT CADASTRO FROM CAD_EMPRESA ORDER BY CADASTRO", &t);
        empresas.execute();
        while (empresas.next()) {
            const QString empresa = empresas.field(0).asString().trimmed();
            for (const QStringList& l : unidades) {
                // The key joins company and unit, "1|KG", in the same form as the SELECT below.
                // Putting the company in front shifts the file's fields by one: in the binding,
                // l[1] is the code, l[2] the description and l[3] the fraction mark.
                v.emplace_back(empresa + QLatin1Char('|') + l[0], QStringList{empresa} + l);
            }
        }
        carga[QStringLiteral("CAD_UNIDADE_MEDIDA_PRODUTO")] = inclui_faltantes(
            t, chaves(t, "SELECT EMPRESA || '|' || TRIM(CADASTRO) FROM CAD_UNIDADE_MEDIDA_PRODUTO"),
            "INSERT INTO CAD_UNIDADE_MEDIDA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO, "
            "PERMITE_QUANTIDADE_FRACIONARIA) VALUES (:EMPRESA, :CADASTRO, :DESCRICAO, '1', "
            ":FRACAO)",
            v, [](db::Statement& st, const QStringList& l) {
                st.param("EMPRESA") = l[0].toInt();
                st.param("CADASTRO") = l[1];
                st.param("DESCRICAO") = l[2].toUpper();
                // Only an exact "S" gives '2'; an empty field or a small "s" gives '1'.
                st.param("FRACAO") =
                    l[3] == QLatin1String("S") ? QStringLiteral("2") : QStringLiteral("1");
            });
    }
    // The one commit for all tables, so they are filled together or not at all.
    t.commit();
    return carga;
}

}  // namespace zx::referencia
