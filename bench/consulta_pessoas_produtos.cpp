// The person and product lookups over a large installation: 1,000,000 persons and 500,000
// products with two barcode rows each, on a copy of the template at the current schema (its
// update steps' indexes included). Each search is read as the lookup family reads it: 30 rows
// from the search value in the direction of travel; a page down fetches the next packet and a
// page up reopens the query descending from the first row. Prints median, min and max of 7
// runs (targets: first page <= 50 ms, next page <= 20 ms). The loaded database is kept in the
// build's bench-data folder and reused by later runs (delete it to load again). "page up, new
// provider" reopens through a provider made for it, reading the table's metadata again, as
// every reopening did before the provider kept it.
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace zx::db;

namespace {

// The sizes and the name pattern are fixed in the kept database: a change here shows only after
// that file is deleted. Both counts must share no factor with 7919, or nome() would repeat names.
constexpr int kPessoas = 1'000'000;
constexpr int kProdutos = 500'000;
// valor() turns the run number into a letter or a product code, so more runs also move the
// searches further along.
constexpr int kRodadas = 7;

double ms(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// Sorts its own copy. The vector must not be empty, since the median, front and back are read
// without a check.
void imprime(const char* nome, std::vector<double> v) {
    std::sort(v.begin(), v.end());
    std::printf("%-28s median %7.2f ms  min %7.2f ms  max %7.2f ms\n", nome, v[v.size() / 2], v.front(), v.back());
}

// Each statement gets its own transaction, so a change to an index or trigger is committed, and in
// force, before the next statement runs.
void executa(Connection& c, const std::string& sql) {
    Transaction tx(c);
    Statement st(c, sql, &tx);
    st.execute();
    tx.commit();
}

// Names spread over the alphabet in an order unrelated to the codes.
std::string nome(const char* prefixo, int i, int n) {
    char b[64];
    // Computed in long long because 1,000,000 * 7919 does not fit an int. Each k from 0 to n - 1
    // comes up once. For i = 1 and n = 1,000,000, k is 7919, the letters are P (7919 % 26 = 15)
    // and S (304 % 26 = 18), and the name is "PESSOA PS 0007919".
    const int k = static_cast<int>((static_cast<long long>(i) * 7919) % n);
    std::snprintf(b, sizeof b, "%s %c%c %07d", prefixo, 'A' + k % 26, 'A' + (k / 26) % 26, k);
    return b;
}

// The search indexes are rebuilt once after the load instead of maintained row by row.
const char* const kIndicesCarga[] = {
    "IDX_NOME_CAD_PESSOA", "IDX_NOME_D_CAD_PESSOA", "IDX_FANTASIA_CAD_PESSOA", "IDX_FANTASIA_D_CAD_PESSOA",
    "IDX_EMAIL_CAD_PESSOA", "IDX_EMAIL_D_CAD_PESSOA", "IDX_CNPJ_CPF_CAD_PESSOA", "IDX_CADASTRO_D_CAD_PESSOA",
    "IDX_CAD_PESSOA_VENDEDOR", "IDX_DESCRICAO_CAD_PRODUTO", "IDX_REFERENCIA_CAD_PRODUTO", "IDX_DESCRICAO_D_CAD_PRODUTO",
    "IDX_REFERENCIA_D_CAD_PRODUTO", "IDX_CADASTRO_D_CAD_PRODUTO",
    "IDX_COD_BARRA_IT_PRODUTO", "IDXCODIGO_BARRA_PRODUTO"};

// Switches the search indexes and some triggers off, empties the product tables, inserts persons,
// products and barcodes, and switches everything on again. The order matters: the rows must be
// committed before the indexes are rebuilt. An error on the way leaves the database half prepared,
// which is why main() loads under a temporary name.
void carrega(Connection& c) {
    for (const char* i : kIndicesCarga) {
        executa(c, std::string("ALTER INDEX ") + i + " INACTIVE");
    }
    // Keeps these triggers from firing for each inserted row. The same list is written again after
    // the load; a trigger missing there would stay inactive in the kept database.
    for (const char* t : {"CAD_PESSOA_01", "CAD_PESSOA_03", "CAD_PRODUTO_01", "CAD_PRODUTO_02", "CAD_PRODUTO_04",
                          "CAD_IT_PRODUTO_CODIGO_BARRA_03"}) {
        executa(c, std::string("ALTER TRIGGER ") + t + " INACTIVE");
    }
    // Barcode rows are deleted before the products they belong to.
    executa(c, "DELETE FROM CAD_IT_PRODUTO_CODIGO_BARRA");
    executa(c, "DELETE FROM CAD_PRODUTO");
    {
        Transaction tx(c);
        Statement ins(c,
                      "INSERT INTO CAD_PESSOA (CADASTRO, NOME, FANTASIA, CNPJ_CPF, EMAIL, TIPO_CLIENTE, CLI_INATIVO) "
                      "VALUES (:C, :N, :F, :D, :E, '2', '1')",
                      &tx);
        for (int i = 1; i <= kPessoas; ++i) {
            // CAD_PESSOA is not emptied first, so the new codes start at 1001 and leave those up
            // to 1000 alone.
            ins.param("C") = i + 1000;
            const std::string n = nome("PESSOA", i, kPessoas);
            ins.param("N") = Value::bytes(n);
            ins.param("F") = Value::bytes(nome("LOJA", i, kPessoas));
            char d[20];
            // The three groups hold i in thousands, lowest first, so no number repeats: i = 123456
            // gives 456.123.000-72. The last two digits are only i % 97.
            std::snprintf(d, sizeof d, "%03d.%03d.%03d-%02d", i % 1000, (i / 1000) % 1000, i / 1000000, i % 97);
            ins.param("D") = Value::bytes(d);
            char e[40];
            std::snprintf(e, sizeof e, "p%07d@exemplo.com.br", i);
            ins.param("E") = Value::bytes(e);
            ins.execute();
        }
        tx.commit();
    }
    {
        Transaction tx(c);
        Statement p(c,
                    "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, REFERENCIA, UNIDADE, INATIVO, PRECO_VENDA, "
                    "ESTOQUE) VALUES (1, :C, :D, :R, 'UN', '1', 10, 5)",
                    &tx);
        Statement b(c,
                    "INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, :P, :S, :B)",
                    &tx);
        for (int i = 1; i <= kProdutos; ++i) {
            p.param("C") = i;
            p.param("D") = Value::bytes(nome("PRODUTO", i, kProdutos));
            char r[20];
            // 31 shares no factor with 500,000, so every product has a reference of its own.
            std::snprintf(r, sizeof r, "REF%07d", (i * 31) % kProdutos);
            p.param("R") = Value::bytes(r);
            // The product is inserted before the two barcode rows that refer to it.
            p.execute();
            for (int s = 1; s <= 2; ++s) {
                char cb[20];
                // 13 characters, unique through product and sequence: product 1000 with s = 1
                // gives 7890000010001. The barcode search in main() builds its values with the
                // same pattern, so the two must change together.
                std::snprintf(cb, sizeof cb, "789%09d%d", i, s);
                b.param("P") = i;
                b.param("S") = s;
                b.param("B") = Value::bytes(cb);
                b.execute();
            }
        }
        tx.commit();
    }
    for (const char* t : {"CAD_PESSOA_01", "CAD_PESSOA_03", "CAD_PRODUTO_01", "CAD_PRODUTO_02", "CAD_PRODUTO_04",
                          "CAD_IT_PRODUTO_CODIGO_BARRA_03"}) {
        executa(c, std::string("ALTER TRIGGER ") + t + " ACTIVE");
    }
    for (const char* i : kIndicesCarga) {
        // Activating an index in Firebird builds it again from the table, in one pass over the
        // loaded rows.
        executa(c, std::string("ALTER INDEX ") + i + " ACTIVE");
    }
}

// One kind of search to measure. crescente reads from the value onwards and decrescente the rows
// before it; an empty decrescente means the search has no further pages. campo names the column
// whose value in the first row becomes the parameter of the page up, and valor gives the text
// searched in each run.
struct Busca {
    const char* nome;
    const char* tabela;
    std::string crescente, decrescente;  // with :PESQUISA
    const char* campo;                   // the searched column in the rows
    std::function<std::string(int)> valor;
};

// Ends in "AND " so that each search can append its own condition and order; the two product
// statements below do the same.
const std::string kPessoa =
    "SELECT P.CADASTRO, P.NOME, P.CNPJ_CPF, P.FANTASIA, P.FONE_01, P.EMAIL, P.CLI_INATIVO, CI.NOME AS NOME_CIDADE "
    "FROM CAD_PESSOA P LEFT JOIN CAD_CIDADE CI ON CI.CADASTRO = P.CIDADE WHERE (P.TIPO_CLIENTE = '2') "
    "AND P.CLI_INATIVO = '1' AND ";
// The outer join keeps products without a barcode and repeats a product for each one it has. With
// two per product, a page of 30 rows covers 15 products.
const std::string kProduto =
    "SELECT I.CODIGO_BARRA, P.CADASTRO, P.DESCRICAO, P.UNIDADE, P.REFERENCIA, P.INATIVO, P.ESTOQUE, P.PRECO_VENDA "
    "FROM CAD_PRODUTO P LEFT OUTER JOIN CAD_IT_PRODUTO_CODIGO_BARRA I ON I.EMPRESA = P.EMPRESA AND "
    "I.PRODUTO = P.CADASTRO WHERE (P.EMPRESA = 1 AND P.INATIVO = '1') AND ";
// One barcode is searched from its row, as the product lookup does (inactive products included).
const std::string kProdutoBarras =
    "SELECT I.CODIGO_BARRA, P.CADASTRO, P.DESCRICAO, P.UNIDADE, P.REFERENCIA, P.INATIVO, P.ESTOQUE, P.PRECO_VENDA "
    "FROM CAD_IT_PRODUTO_CODIGO_BARRA I JOIN CAD_PRODUTO P ON P.EMPRESA = I.EMPRESA AND P.CADASTRO = I.PRODUTO "
    "WHERE P.EMPRESA = 1 AND ";

// Closes the dataset and opens it again with another statement or value on the same provider. No
// index is set here, so the order of the rows comes from the ORDER BY alone.
void abre(Provider& p, ClientDataSet& ds, const std::string& sql, const std::string& valor) {
    ds.close();
    p.setSql(sql);
    p.param("PESQUISA") = Value::bytes(valor);
    ds.open();
}

}  // namespace

// Loads the database if there is no finished one, connects to it and measures the three searches
// in turn. Each run uses a new provider and dataset and another search value, and goes through
// first page, page down and page up; a search without a descending statement stops after the first
// page. It returns 1 when a search finds nothing or a page up does not have 30 rows.
int main() {
    setvbuf(stdout, nullptr, _IOLBF, 0);
    QDir().mkpath(QStringLiteral(ZX_BENCH_DATA_DIR));
    const QString arquivo = QStringLiteral(ZX_BENCH_DATA_DIR "/consulta_pessoas_produtos.fdb");
    // The final name is given only after a complete load, so its existence alone shows that the
    // data can be used.
    const bool carregado = QFile::exists(arquivo);
    if (!carregado) {
        // An interrupted load leaves its temporary file behind, and QFile::copy does not overwrite
        // an existing file.
        QFile::remove(arquivo + QStringLiteral(".tmp"));
        if (!QFile::copy(QStringLiteral(ZX_BENCH_TEMPLATE_DIR "/DADOS.FDB"), arquivo + QStringLiteral(".tmp"))) {
            std::fprintf(stderr, "template not found: %s\n", ZX_BENCH_TEMPLATE_DIR);
            return 1;
        }
        QFile(arquivo + QStringLiteral(".tmp")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ConnectionParams prm;
        prm.database = (arquivo + QStringLiteral(".tmp")).toStdString();
        prm.user = "SYSDBA";
        Connection c(prm);
        c.connect();
        auto t0 = std::chrono::steady_clock::now();
        carrega(c);
        // The connection is closed before the file is renamed.
        c.disconnect();
        QFile::rename(arquivo + QStringLiteral(".tmp"), arquivo);
        std::printf("loaded %d persons, %d products, %d barcode rows in %.1f s\n", kPessoas, kProdutos,
                    2 * kProdutos, ms(t0) / 1000.0);
    }
    ConnectionParams prm;
    prm.database = arquivo.toStdString();
    prm.user = "SYSDBA";
    Connection c(prm);
    c.connect();

    // Run r moves the first letter: persons are searched from "PESSOA CM" to "PESSOA IM", products
    // from "PRODUTO DK" to "PRODUTO JK".
    const std::vector<Busca> buscas = {
        {"person by name", "CAD_PESSOA", kPessoa + "P.NOME >= :PESQUISA ORDER BY P.NOME",
         kPessoa + "P.NOME < :PESQUISA ORDER BY P.NOME DESC", "NOME",
         [](int r) { return std::string("PESSOA ") + char('C' + r) + "M"; }},
        {"product by description", "CAD_PRODUTO", kProduto + "P.DESCRICAO >= :PESQUISA ORDER BY P.DESCRICAO",
         kProduto + "P.DESCRICAO < :PESQUISA ORDER BY P.DESCRICAO DESC", "DESCRICAO",
         [](int r) { return std::string("PRODUTO ") + char('D' + r) + "K"; }},
        {"product by barcode", "CAD_PRODUTO", kProdutoBarras + "I.CODIGO_BARRA = :PESQUISA", "", "CODIGO_BARRA",
         [](int r) {
             char b[20];
             // Steps through products 1000, 36011 and so on up to 211066, all within the 500,000
             // loaded. Run 1 searches 7890000360111, the first barcode of product 36011, which
             // matches a single row.
             std::snprintf(b, sizeof b, "789%09d1", 1000 + r * 35011);
             return std::string(b);
         }},
    };
    for (const Busca& b : buscas) {
        std::vector<double> primeira, abaixo, acima, acima_novo;
        for (int r = 0; r < kRodadas; ++r) {
            Provider p(c, b.tabela);
            ClientDataSet ds;
            ds.setProvider(&p);
            ds.setPacketRecords(30);
            ds.setFetchOnDemand(false);
            auto t = std::chrono::steady_clock::now();
            abre(p, ds, b.crescente, b.valor(r));
            ds.first();
            primeira.push_back(ms(t));
            if (ds.isEmpty()) {
                std::fprintf(stderr, "%s: nothing found\n", b.nome);
                return 1;
            }
            // The barcode search ends its run here, so its other three vectors stay empty.
            if (b.decrescente.empty()) {
                continue;
            }
            t = std::chrono::steady_clock::now();
            // Stands on the last loaded row, brings in the next packet and steps onto its first
            // row.
            ds.last();
            ds.getNextPacket();
            ds.next();
            abaixo.push_back(ms(t));
            t = std::chrono::steady_clock::now();
            ds.first();
            // The key is read into a temporary string before abre() is entered, so closing the
            // dataset there does not affect it. The clock already runs, as this is part of a page
            // up.
            abre(p, ds, b.decrescente, ds.fieldByName(b.campo).asString().toStdString());
            ds.last();
            acima.push_back(ms(t));
            if (ds.recordCount() != 30) {
                std::fprintf(stderr, "%s: unexpected page size %d\n", b.nome, ds.recordCount());
                return 1;
            }
            // The same page up through a provider that reads the metadata again.
            ds.first();
            // Copied before the dataset is closed, as the new one starts from it.
            const std::string de = ds.fieldByName(b.campo).asString().toStdString();
            ds.close();
            Provider novo(c, b.tabela);
            ClientDataSet ds2;
            ds2.setProvider(&novo);
            ds2.setPacketRecords(30);
            ds2.setFetchOnDemand(false);
            // Started after the provider and dataset are constructed, so only their first opening
            // is measured.
            t = std::chrono::steady_clock::now();
            abre(novo, ds2, b.decrescente, de);
            ds2.last();
            acima_novo.push_back(ms(t));
        }
        imprime((std::string(b.nome) + " first page").c_str(), primeira);
        // imprime() needs at least one value, and the barcode search has none for these three.
        if (!abaixo.empty()) {
            imprime((std::string(b.nome) + " page down").c_str(), abaixo);
            imprime((std::string(b.nome) + " page up").c_str(), acima);
            imprime((std::string(b.nome) + " page up, new provider").c_str(), acima_novo);
        }
    }
    return 0;
}
