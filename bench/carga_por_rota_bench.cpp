// The load by route over 300,000 sold lines of 500 customers on 50 routes and 200 products:
// 100,000 receipt items (50,000 receipts of two), 100,000 invoice lines (25,000 invoices of three
// products and a service) and 100,000 approved-order items (50,000 orders of two), spread over
// 2024:
//  - from "Filtrar" until the three kinds are merged per route and product (destination left:
//    the reading and the merge alone; target 3 s);
//  - from "Filtrar" until the report is printed to a PDF file.
// The window and database are the tests' (current-schema template, company 1). Wall and process
// time of 5 runs each; the lines and the grand total checked against the database's own.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "forms/relatorio.h"
#include "medidas.h"
#include "platform/db/statement.h"
#include "relatorio_medido.h"
#include "reports/sales/telas_relatorios_vendas.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <string>

using namespace zx;

namespace {

constexpr int kRotas = 50;
constexpr int kClientes = 500;
constexpr int kProdutos = 200;
constexpr int kCupons = 50'000;  // two items each
constexpr int kNotas = 25'000;   // three products and a service each
constexpr int kPedidos = 50'000; // two items each

void movimento(bench::AmbienteJanela& a) {
    a.executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, GERA_FATURAMENTO_OPERACIONAL) "
              "VALUES (1, '5.102', 'VENDA', '2')");
    a.executa("EXECUTE BLOCK AS DECLARE R INTEGER = 1; BEGIN WHILE (R <= " + std::to_string(kRotas) + R"sql() DO
  BEGIN
    INSERT INTO CAD_ROTA (CADASTRO, DESCRICAO) VALUES (:R, 'ROTA ' || (1000 - :R));
    R = R + 1;
  END
END)sql");
    // Customer C on route 1 + C MOD 50.
    a.executa("EXECUTE BLOCK AS DECLARE C INTEGER = 1; BEGIN WHILE (C <= " + std::to_string(kClientes) +
              R"sql() DO
  BEGIN
    INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, CLI_ROTA) VALUES (1000 + :C, 'CLIENTE ' || :C, '2',
      1 + MOD(:C, 50));
    C = C + 1;
  END
END)sql");
    a.executa("EXECUTE BLOCK AS DECLARE P INTEGER = 1; BEGIN WHILE (P <= " + std::to_string(kProdutos) +
              R"sql() DO
  BEGIN
    INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE) VALUES (1, :P, 'PRODUTO ' || (1000 - :P), 'UN');
    P = P + 1;
  END
END)sql");
    // Document I: customer 1001 + I MOD 500, issued on day I MOD 366 of 2024; item S sells
    // product 1 + (I / 3 + 37 S) MOD 200, 1 + S units of 1.25 + (I + S) MOD 40.
    a.executa("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE S INTEGER; BEGIN WHILE (I <= " +
              std::to_string(kCupons) + R"sql() DO
  BEGIN
    INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, EMISSAO, CLIENTE, STATUS, TIPO_DOCUMENTO,
      NUMERO_SERIE_CRIPTOGRAFADO, EMISSAO_CRIPTOGRAFADO, TIPO_DOCUMENTO_CRIPTOGRAFADO)
    VALUES (1, '001', 2024, :I, DATE '2024-01-01' + MOD(:I, 366), 1001 + MOD(:I, 500), 'Faturado', 'RV', 'S', 'E',
      'T');
    S = 1;
    WHILE (S <= 2) DO
    BEGIN
      INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, PRODUTO, QUANTIDADE, VALOR, TOTAL, STATUS)
      VALUES (1, '001', 2024, :I, :S, 1 + MOD(:I / 3 + :S * 37, 200), 1 + :S, 1.25 + MOD(:I + :S, 40),
        (1 + :S) * (1.25 + MOD(:I + :S, 40)), 'Faturado');
      S = S + 1;
    END
    I = I + 1;
  END
END)sql");
    a.executa("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE S INTEGER; BEGIN WHILE (I <= " +
              std::to_string(kNotas) + R"sql() DO
  BEGIN
    INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, EMISSAO, CLIENTE, STATUS, NATUREZA_OPERACAO_01,
      NOTA_FISCAL_ENTRADA, NOTA_FISCAL_PRODUTOR)
    VALUES (1, 1, :I, DATE '2024-01-01' + MOD(:I, 366), 1001 + MOD(:I, 500), 'Faturada', '5.102', '1', '1');
    S = 1;
    WHILE (S <= 3) DO
    BEGIN
      INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, QUANTIDADE, VALOR, TOTAL)
      VALUES (1, 1, :I, :S, 1 + MOD(:I / 3 + :S * 37, 200), 1 + :S, 1.25 + MOD(:I + :S, 40),
        (1 + :S) * (1.25 + MOD(:I + :S, 40)));
      S = S + 1;
    END
    INSERT INTO MOV_IT_NOTA_VENDA_SERVICO (EMPRESA, SERIE, NUMERO, SEQ, SERVICO, QUANTIDADE, VALOR, TOTAL)
    VALUES (1, 1, :I, 1, 1 + MOD(:I / 3 + 4 * 37, 200), 1, 1.25 + MOD(:I, 40), 1.25 + MOD(:I, 40));
    I = I + 1;
  END
END)sql");
    a.executa("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE S INTEGER; BEGIN WHILE (I <= " +
              std::to_string(kPedidos) + R"sql() DO
  BEGIN
    INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, CLIENTE, EMISSAO, STATUS, EMISSAO_CRIPTOGRAFADO)
    VALUES (1, :I, 1001 + MOD(:I, 500), DATE '2024-01-01' + MOD(:I, 366), 'Aprovado', 'X');
    S = 1;
    WHILE (S <= 2) DO
    BEGIN
      INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, VALOR, TOTAL, ITEM_CANCELADO,
        STATUS, DATA_INCLUSAO)
      VALUES (1, :I, :S, 1 + MOD(:I / 3 + :S * 37, 200), 1 + :S, 1.25 + MOD(:I + :S, 40),
        (1 + :S) * (1.25 + MOD(:I + :S, 40)), 'Não', 'Aprovado', DATE '2024-01-01' + MOD(:I, 366));
      S = S + 1;
    END
    I = I + 1;
  END
END)sql");
}

// The lines (route and product) and the total the report must give, from the database itself.
std::pair<int, double> esperado(bench::AmbienteJanela& a) {
    db::Statement st(a.banco(), R"sql(SELECT COUNT(*), CAST(SUM(T) AS NUMERIC(18, 2)) FROM (
  SELECT CL.CLI_ROTA R, V.PRODUTO P, SUM(V.TOTAL) T FROM (
    SELECT C.CLIENTE, I.PRODUTO, I.TOTAL FROM MOV_CUPOM_FISCAL C JOIN MOV_IT_CUPOM_FISCAL I
      ON I.EMPRESA = C.EMPRESA AND I.CAIXA = C.CAIXA AND I.ANO = C.ANO AND I.NUMERO = C.NUMERO
    UNION ALL SELECT N.CLIENTE, I.PRODUTO, I.TOTAL FROM MOV_NOTA_FISCAL_VENDA N JOIN MOV_IT_NOTA_VENDA_PRODUTO I
      ON I.EMPRESA = N.EMPRESA AND I.SERIE = N.SERIE AND I.NUMERO = N.NUMERO
    UNION ALL SELECT N.CLIENTE, I.SERVICO, I.TOTAL FROM MOV_NOTA_FISCAL_VENDA N JOIN MOV_IT_NOTA_VENDA_SERVICO I
      ON I.EMPRESA = N.EMPRESA AND I.SERIE = N.SERIE AND I.NUMERO = N.NUMERO
    UNION ALL SELECT P.CLIENTE, I.PRODUTO, I.TOTAL FROM MOV_PEDIDO_VENDA P JOIN MOV_IT_PEDIDO_VENDA I
      ON I.EMPRESA = P.EMPRESA AND I.NUMERO = P.NUMERO) V
  JOIN CAD_PESSOA CL ON CL.CADASTRO = V.CLIENTE
  GROUP BY 1, 2))sql");
    st.execute();
    st.next();
    return {static_cast<int>(st.field(0).asInt64()), st.field(1).asDouble()};
}

const QString kTela = QStringLiteral("frmrel_carga_por_rota");

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    pausa_final_barra_progresso = 0;
    bench::AmbienteJanela a;
    a.prepara();
    const double semeia = bench::Parede();
    movimento(a);
    std::printf("Seeding 300,000 sold lines: %.1f s\n", bench::Parede() - semeia);
    relatorios_vendas::registra_telas_relatorios_vendas();
    int falhas = 0;

    QTemporaryDir dir;
    forms::impressora_relatorios.outputFile = dir.filePath(QStringLiteral("carga_por_rota.pdf"));
    const auto ano = [](test::Driver& d) {
        d.clica(QStringLiteral("cbfiltrar_data_venda"));
        d.digita(QStringLiteral("edtdata_venda_inicial"), QStringLiteral("01/01/2024"));
        d.digita(QStringLiteral("edtdata_venda_final"), QStringLiteral("31/12/2024"));
    };
    const bench::RelatorioMedido m = bench::mede_relatorio(kTela, ano);

    // One more run, its lines and total read from the merged set.
    int linhas = 0;
    double total = 0;
    {
        auto j = criaTela(kTela);
        j->show();
        QApplication::processEvents();
        test::Driver d(j.get());
        ano(d);
        test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }, {[](test::Driver&) {}});
        db::ClientDataSet& t = static_cast<forms::JanelaRelatorio*>(j.get())->tbtemp();
        linhas = t.recordCount();
        for (t.first(); !t.eof(); t.next()) {
            total += t.fieldByName("TOTAL").asFloat();
        }
        j->reject();
    }
    const auto [linhas_banco, total_banco] = esperado(a);
    forms::impressora_relatorios = {};
    a.encerra();
    if (linhas != linhas_banco || std::abs(total - total_banco) > 0.005 || !m.impresso) {
        std::fprintf(stderr, "wrong load: %d lines, total %.2f (expected %d, %.2f), printed %d\n", linhas, total,
                     linhas_banco, total_banco, m.impresso ? 1 : 0);
        ++falhas;
    }
    std::printf("Load by route of %d lines from 300,000 sold lines of %d routes, read and merged (destination left), "
                "wall (s): %s (target 3)\n",
                linhas, kRotas, bench::Texto(m.leitura, "%.2f").c_str());
    std::printf("Load by route of %d lines, read, merged and printed to PDF, wall (s): %s\n", linhas,
                bench::Texto(m.parede, "%.2f").c_str());
    std::printf("Load by route of %d lines, read, merged and printed to PDF, process (s): %s\n", linhas,
                bench::Texto(m.cpu, "%.2f").c_str());
    return falhas ? 1 : 0;
}
