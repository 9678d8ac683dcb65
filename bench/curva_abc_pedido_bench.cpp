// The ABC curve of sales orders by product over 100,000 products sold in 300,000 order items
// (100,000 orders of three items, spread over 2024, 500 customers), filtered on the year's span
// of months and on the product group that every product is in:
//  - from "Filtrar" (read and classed into the grid) through "Imprimir" until the ranking is
//    printed to a PDF file (target 5 s);
//  - from "Imprimir" until the preview shows its first page (target 1 s), and from "Filtrar";
//  - "Filtrar" alone.
// The window and database are the tests' (current-schema template, company 1). Wall and process
// time of 5 runs each; the rows and the grand total checked against the database's own.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "forms/relatorio.h"
#include "medidas.h"
#include "platform/db/statement.h"
#include "reports/sales/telas_relatorios_vendas.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace zx;

namespace {

constexpr int kProdutos = 100'000;
constexpr int kPedidos = 100'000;  // three items each
constexpr int kClientes = 500;

void movimento(bench::AmbienteJanela& a) {
    a.executa("INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 901, 'GERAL')");
    a.executa("INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, GRUPO_PRODUTO, DESCRICAO) VALUES (1, 901, 901, 'GERAL')");
    a.executa("EXECUTE BLOCK AS DECLARE C INTEGER = 1; BEGIN WHILE (C <= " + std::to_string(kClientes) +
              R"sql() DO
  BEGIN
    INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (1000 + :C, 'CLIENTE ' || (1000 + :C), '2');
    C = C + 1;
  END
END)sql");
    a.executa("EXECUTE BLOCK AS DECLARE P INTEGER = 1; BEGIN WHILE (P <= " + std::to_string(kProdutos) +
              R"sql() DO
  BEGIN
    INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, SUBGRUPO_PRODUTO)
    VALUES (1, 100000 + :P, 'PRODUTO ' || :P, 'UN', 901);
    P = P + 1;
  END
END)sql");
    // Order I: customer 1001 + I MOD 500, issued on day I MOD 366 of 2024; its items are the
    // catalogue's (100001 up) 3I-2, 3I-1 and 3I wrapped round, so each product is sold three times.
    a.executa("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE S INTEGER; BEGIN WHILE (I <= " +
              std::to_string(kPedidos) + R"sql() DO
  BEGIN
    INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, CLIENTE, EMISSAO, STATUS, EMISSAO_CRIPTOGRAFADO)
    VALUES (1, :I, 1001 + MOD(:I, 500), DATE '2024-01-01' + MOD(:I, 366), 'Pendente', 'X');
    S = 1;
    WHILE (S <= 3) DO
    BEGIN
      INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, VALOR, TOTAL, ITEM_CANCELADO,
        STATUS, PRECO_CUSTO, CUSTO_MEDIO, DATA_INCLUSAO)
      VALUES (1, :I, :S, 100001 + MOD(3 * :I + :S - 4, 100000), 1 + MOD(:I, 7), 2.5 + MOD(:I * :S, 97),
        (1 + MOD(:I, 7)) * (2.5 + MOD(:I * :S, 97)), 'Não', 'Pendente', 2 + MOD(:I, 50), 2.5 + MOD(:I, 40),
        DATE '2024-01-01' + MOD(:I, 366));
      S = S + 1;
    END
    I = I + 1;
  END
END)sql");
}

// The year 2024 whole and group 901.
void filtros(test::Driver& d) {
    d.clica(QStringLiteral("cbfiltrar_data_venda"));
    d.controle<QComboBox>(QStringLiteral("cbmes_inicial"))->setCurrentIndex(0);
    d.controle<QComboBox>(QStringLiteral("cbano_inicial"))->setCurrentText(QStringLiteral("2024"));
    d.controle<QComboBox>(QStringLiteral("cbmes_final"))->setCurrentIndex(11);
    d.controle<QComboBox>(QStringLiteral("cbano_final"))->setCurrentText(QStringLiteral("2024"));
    d.clica(QStringLiteral("cbfiltrar_grupo_produto"));
    d.digita(QStringLiteral("edtgrupo_produto"), QStringLiteral("901"));
}

const QString kTela = QStringLiteral("frmrel_curva_abc_venda_por_produto_pedido");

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
    std::printf("Seeding %d products and %d order items: %.1f s\n", kProdutos, 3 * kPedidos, bench::Parede() - semeia);
    relatorios_vendas::registra_telas_relatorios_vendas();
    int falhas = 0;

    QTemporaryDir dir;
    forms::impressora_relatorios.outputFile = dir.filePath(QStringLiteral("curva_abc.pdf"));
    // "Filtrar" fills the grid, "Imprimir" prints: each run times both, to the PDF file (printer
    // destination) or until the preview shows its first page.
    std::vector<double> filtra, impresso, impresso_cpu, primeira_pagina, ate_preview;
    bool arquivo = true;
    int linhas = 0;
    QString total;
    for (int run = 0; run < 10; ++run) {
        const bool preview = run >= 5;
        QFile::remove(forms::impressora_relatorios.outputFile);
        auto j = criaTela(kTela);
        j->show();
        QApplication::processEvents();
        test::Driver d(j.get());
        filtros(d);
        const double inicio = bench::Parede();
        const double cpu = bench::CpuProcesso();
        d.clica(QStringLiteral("btnfiltrar"));
        const double filtrado = bench::Parede();
        double mostrado = 0;
        test::comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); },
                         {[preview](test::Driver& destino) {
                              destino.clica(preview ? QStringLiteral("rbVideo") : QStringLiteral("rbImpressora"));
                              destino.clica(QStringLiteral("btnok"));
                          },
                          [&](test::Driver&) { mostrado = bench::Parede(); }});
        if (preview) {
            primeira_pagina.push_back(mostrado - filtrado);
            ate_preview.push_back(mostrado - inicio);
        } else {
            filtra.push_back(filtrado - inicio);
            impresso.push_back(bench::Parede() - inicio);
            impresso_cpu.push_back(bench::CpuProcesso() - cpu);
            arquivo = arquivo && QFile(forms::impressora_relatorios.outputFile).size() > 0;
        }
        linhas = static_cast<forms::JanelaRelatorio*>(j.get())->tbtemp().recordCount();
        total = j->findChild<QLabel*>(QStringLiteral("lbltotal_regiao"))->text();
        j->reject();
    }
    QStringList e;
    {
        db::Statement st(a.banco(), "SELECT COUNT(DISTINCT PRODUTO), CAST(SUM(TOTAL) AS NUMERIC(18, 2)) "
                                    "FROM MOV_IT_PEDIDO_VENDA");
        st.execute();
        st.next();
        e << st.field(0).asString() << st.field(1).asString();
    }
    forms::impressora_relatorios = {};
    a.encerra();
    const double total_janela =
        QString(total).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    if (linhas != e.value(0).toInt() || std::abs(total_janela - e.value(1).toDouble()) > 0.5 || !arquivo) {
        std::fprintf(stderr, "wrong curve: %d products, total %s (expected %s, %s), printed %d\n", linhas,
                     total.toStdString().c_str(), e.value(0).toStdString().c_str(), e.value(1).toStdString().c_str(),
                     arquivo ? 1 : 0);
        ++falhas;
    }
    std::printf("ABC curve of %d products from %d order items, filtered, classed and printed to PDF, wall (s): %s "
                "(target 5)\n",
                linhas, 3 * kPedidos, bench::Texto(impresso, "%.2f").c_str());
    std::printf("ABC curve of %d products to PDF, process (s): %s\n", linhas, bench::Texto(impresso_cpu, "%.2f").c_str());
    std::printf("ABC curve of %d products, \"Filtrar\" alone (read and classed into the grid), wall (s): %s\n", linhas,
                bench::Texto(filtra, "%.2f").c_str());
    std::printf("ABC curve of %d products, \"Imprimir\" until the preview shows, wall (s): %s (target 1)\n", linhas,
                bench::Texto(primeira_pagina, "%.2f").c_str());
    std::printf("ABC curve of %d products, \"Filtrar\" and \"Imprimir\" until the preview shows, wall (s): %s\n",
                linhas, bench::Texto(ate_preview, "%.2f").c_str());
    return falhas ? 1 : 0;
}
