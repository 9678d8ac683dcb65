// Authorises 10,000 sales invoices of 5 items each, one transaction per invoice, on an embedded
// database with the server-side objects installed, and reports invoices per second overall and
// for every thousand (the time per invoice must not grow with the tables).
#include "database/schema/base_schema.h"
#include "database/server_logic/esquema_complementar.h"
#include "database/server_logic/instaladores_servidor.h"
#include "database/updater/funcoes_servidor.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/db/win1252.h"

#include <QDate>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kNotas = 10000;
constexpr int kItens = 5;
constexpr int kProdutos = 500;
// Must divide kNotas and not exceed it: a block is recorded only when full, and the end of main
// reads the first and last blocks, which an empty list does not have.
constexpr int kBloco = 1000;

}  // namespace

int main() {
    using namespace zx;
    db::initFirebirdRoot();
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    db::ConnectionParams p;
    // The database lives in the temporary folder. The connection is declared after that folder, so
    // it is destroyed first and the folder is removed last.
    p.database = (dir.path() + "/DADOS.FDB").toStdString();
    p.user = "SYSDBA";
    schema::criaBancoDados(p, schema::Banco::Dados);
    db::Connection c(p);
    c.connect();
    for (const QString& d : declaracoes_funcoes_servidor()) {
        c.execute(db::toWin1252(d));
    }
    test::completa_esquema_logica(c);
    {
        RegistroAtualizacao registro;
        registra_instaladores_estoque_compras_vendas(registro);
        MotorAtualizacao m(c, registro);
        m.recria_todas_triggers();
        m.recria_todas_procedures();
    }
    {
        // Trigger names are unique in a database, so a count of 3 means that all three exist.
        // Without them the timed UPDATE would still succeed, but it would change little more than
        // the status and the rates would mean nothing.
        db::Statement st(c,
                         "SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME IN "
                         "('MOV_NOTA_FISCAL_VENDA_03', 'MOV_NOTA_FISCAL_VENDA_04', "
                         "'CAD_PRODUTO_01')");
        st.execute();
        if (!st.next() || st.field(0).asInteger() != 3) {
            std::fprintf(stderr, "the invoice triggers were not installed\n");
            return 1;
        }
        st.close();
    }
    test::carrega_dados_logica(c);

    // Products 1000.. keep stock; every invoice carries five of them, the months vary.
    db::Transaction tx(c);
    // One transaction holds the whole load: 500 products, 10,000 invoices, 50,000 items and 10,000
    // titles. It is committed before the timed part, whose transactions could not see the rows
    // otherwise.
    tx.start();
    {
        db::Statement st(c,
                         "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, "
                         "CONTROLA_ESTOQUE, BAIXA_ESTOQUE_COMPOSICAO, ESTOQUE) "
                         "VALUES (1, :C, 'PRODUTO', '2', '1', 1000000)",
                         &tx);
        for (int i = 0; i < kProdutos; ++i) {
            st.param("C") = 1000 + i;
            st.execute();
        }
    }
    {
        // Invoices go in as 'NFE Gerada', so that the later change to 'NFE Autorizada' is a real
        // change of status.
        db::Statement nota(c,
                           "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, STATUS, "
                           "EMISSAO, CLIENTE, NOTA_FISCAL_ENTRADA, NOTA_FISCAL_PRODUTOR, "
                           "NATUREZA_OPERACAO_01, TRANSPORTADORA) VALUES (1, '1', :N, "
                           "'NFE Gerada', :E, 200, '1', '1', '5102', 300)",
                           &tx);
        db::Statement item(c,
                           "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, "
                           "PRODUTO, QUANTIDADE, TOTAL, PRECO_CUSTO, CUSTO_MEDIO, "
                           "VALOR_DESCONTO_RATEADO, NATUREZA_OPERACAO) "
                           "VALUES (1, '1', :N, :S, :P, 2, 20, 6, 6, 0, '5102')",
                           &tx);
        db::Statement titulo(c,
                             "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, "
                             "NUMERO, SERIE, PARCELA) VALUES (1, 'NF', 'NF', 200, :N, '1', 1)",
                             &tx);
        for (int n = 1; n <= kNotas; ++n) {
            nota.param("N") = n;
            // n % 12 runs from 0 to 11, so the month stays between 1 and 12: invoice 1 falls in
            // February, 11 in December and 12 in January.
            nota.param("E") = QDate(2024, 1 + n % 12, 10);
            nota.execute();
            for (int s = 1; s <= kItens; ++s) {
                item.param("N") = n;
                item.param("S") = s;
                // Five consecutive products per invoice, wrapping at 500: invoice 1 takes 1006 to
                // 1010, invoice 99 takes 1496 to 1499 and then 1000. The products repeat every 100
                // invoices and the months every 12, so each product meets 3 months, 1,500 pairs in
                // all, which have all occurred by invoice 300.
                item.param("P") = 1000 + (n * kItens + s) % kProdutos;
                item.execute();
            }
            titulo.param("N") = n;
            titulo.execute();
        }
    }
    tx.commit();

    db::Transaction t(c);
    db::Statement autoriza(c,
                           "UPDATE MOV_NOTA_FISCAL_VENDA SET STATUS = 'NFE Autorizada' "
                           "WHERE EMPRESA = 1 AND SERIE = '1' AND NUMERO = :N",
                           &t);
    // Seconds per block of kBloco invoices. The first and last decide the exit code: 4 s at the
    // start and 8 s at the end gives 2, anything under double gives 0.
    std::vector<double> blocos;
    const auto inicio = std::chrono::steady_clock::now();
    auto bloco = inicio;
    for (int n = 1; n <= kNotas; ++n) {
        // Start and commit are both inside the timed loop, so the cost of a transaction per
        // invoice is part of the result. The statement is created once and reused across the
        // commits.
        t.start();
        autoriza.param("N") = n;
        autoriza.execute();
        t.commit();
        if (n % kBloco == 0) {
            const auto agora = std::chrono::steady_clock::now();
            blocos.push_back(std::chrono::duration<double>(agora - bloco).count());
            std::printf("%5d: %.0f invoices/s\n", n, kBloco / blocos.back());
            bloco = agora;
        }
    }
    const double total =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();

    {
        db::Statement st(c, "SELECT SUM(QUANTIDADE), COUNT(*) FROM MOV_VENDA_MENSAL_PRODUTO");
        st.execute();
        // An aggregate without GROUP BY returns one row even from an empty table.
        st.next();
        // Each item sells 2 units, so 10,000 x 5 x 2 = 100,000 is expected.
        std::printf("monthly rows %d, quantity %.0f (expected %d)\n", st.field(1).asInteger(),
                    st.field(0).asDouble(), kNotas * kItens * 2);
        st.close();
    }
    std::printf("%d invoices of %d items authorised in %.2f s: %.0f invoices/s\n", kNotas, kItens,
                total, kNotas / total);
    std::printf("first %d: %.0f invoices/s, last %d: %.0f invoices/s\n", kBloco,
                kBloco / blocos.front(), kBloco, kBloco / blocos.back());
    // Growth shows as the last thousand taking much longer than the first.
    return blocos.back() < 2.0 * blocos.front() ? 0 : 2;
}
