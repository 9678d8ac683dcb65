// The SPED Fiscal file of a stored inventory of 20,000 lines (target: 2 s): reading the inventory,
// checking it and writing the file. The database is the tests' (current-schema template,
// company 1, with the fiscal data the file needs). Wall and process time of 5 runs.
#include "ambiente_janela.h"
#include "medidas.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "stock/fixture_inventario.h"
#include "stock/sped_inventario.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace zx;

namespace {

constexpr int kLinhas = 20'000;

// Fills products, barcodes, inventory lines and the header in one transaction, after the company's
// fiscal data is in place.
void inventario(bench::AmbienteJanela& amb) {
    test::preparaEmpresaFiscal(amb.banco());
    db::Transaction tr(amb.banco());
    tr.start();
    db::Statement p(amb.banco(), R"sql(INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO,
        ENTRADA_ESTOQUE_COMPOSICAO, DESCRICAO, UNIDADE, CONTROLA_ESTOQUE, INATIVO, ESTOQUE, CLASSIFICACAO_FISCAL,
        TRIBUTO_ICMS, ALIQUOTA_ICMS, TIPO_ITEM_PRODUTO) VALUES (1, :C, '1', '1', :D, :U, '2', '1', 0, '84713012',
        '000', 17, 0))sql", &tr);
    db::Statement b(amb.banco(), R"sql(INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA)
        VALUES (1, :C, 1, :B))sql", &tr);
    db::Statement i(amb.banco(), R"sql(INSERT INTO MOV_IT_INVENTARIO (EMPRESA, NUMERO, SEQ, PRODUTO, DESCRICAO_PRODUTO,
        UNIDADE_PRODUTO, QUANTIDADE, CUSTO_MEDIO, TOTAL) VALUES (1, 1, :C, :C, :D, :U, :Q, :V, :T))sql", &tr);
    double total = 0;
    for (int c = 1; c <= kLinhas; ++c) {
        // The vertical bar is the field separator of SPED files and the dash lies outside ASCII,
        // so every description carries characters that the writer has to deal with.
        const QString d = QStringLiteral("PRODUTO %1 DE TESTE – LINHA | %2").arg(c).arg(c % 97);
        const QString u = c % 3 ? QStringLiteral("UN") : QStringLiteral("KG");
        const double q = 1 + c % 40;
        // Dividing by 7 gives most costs endless decimals. Product 7 comes out even: quantity 8,
        // cost 0.5 + 1 = 1.5, total 12.
        const double v = 0.5 + (c % 1000) / 7.0;
        p.param("C") = c;
        p.param("D") = d;
        p.param("U") = u;
        p.execute();
        b.param("C") = c;
        b.param("B") = QStringLiteral("789%1").arg(c, 10, 10, QLatin1Char('0'));
        b.execute();
        i.param("C") = c;
        i.param("D") = d;
        i.param("U") = u;
        i.param("Q") = q;
        i.param("V") = v;
        i.param("T") = q * v;
        i.execute();
        total += q * v;
    }
    // The header goes in last because its TOTAL is the sum gathered over the lines.
    db::Statement h(amb.banco(), R"sql(INSERT INTO MOV_INVENTARIO (EMPRESA, NUMERO, DATA_INICIAL, DATA_FINAL,
        DATA_GERACAO, NUMERO_LIVRO, TOTAL, TIPO) VALUES (1, 1, '2023-01-01', '2023-12-31', '2023-12-31', 1, :T,
        'Anual'))sql", &tr);
    h.param("T") = total;
    h.execute();
    tr.commit();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    inventario(amb);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("inventario.txt"));
    std::vector<double> parede, cpu;
    qint64 tamanho = 0;
    bool gravado = true;
    for (int run = 0; run < 5; ++run) {
        // Removed first, so the size read below cannot come from an earlier run.
        QFile::remove(arquivo);
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        const auto dados = sped_inventario::le_dados(amb.banco(), 1, 1);
        const sped_inventario::Opcoes opcoes{1, QDate(2023, 12, 1)};
        // The order matters: dados is tested before it is dereferenced, and an empty list from
        // verifica is what lets the file be written. After one failure gravado stays false and the
        // later runs write nothing.
        gravado = gravado && dados && sped_inventario::verifica(*dados, opcoes).isEmpty();
        if (gravado) {
            sped_inventario::grava_arquivo(sped_inventario::monta_arquivo(*dados, opcoes), arquivo);
        }
        // Kept in seconds, as the report and its target are.
        parede.push_back(bench::Parede() - p);
        cpu.push_back(bench::CpuProcesso() - c);
        // Taken after the clocks are read. A file that does not exist has size 0, which the check
        // after the loop treats as a failure.
        tamanho = QFile(arquivo).size();
    }
    // Closed before the result is judged, so both exits leave the environment shut down.
    amb.encerra();
    if (!gravado || tamanho == 0) {
        std::fprintf(stderr, "the file was not written\n");
        return 1;
    }
    std::printf("SPED inventory file of %d lines (%lld bytes), wall (s): %s (target 2)\n", kLinhas,
                static_cast<long long>(tamanho), bench::Texto(parede, "%.3f").c_str());
    std::printf("SPED inventory file of %d lines, process (s): %s\n", kLinhas, bench::Texto(cpu, "%.3f").c_str());
    return 0;
}
