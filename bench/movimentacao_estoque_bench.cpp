// The stock movement reports over 100,000 movements of four items each (400,000 item lines) of
// 1,000 products and 10 reasons, dated over five years: one month (March 2025) summed by reason
// and by reason and product, from "Filtrar" until printed to a PDF file, and the reading alone
// (destination left). The window and database are the tests' (current-schema template,
// company 1). Wall and process time of 5 runs each.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "forms/relatorio.h"
#include "medidas.h"
#include "relatorio_medido.h"
#include "reports/purchasing_stock/telas_relatorios_compras_estoque.h"

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

using namespace zx;

namespace {

constexpr int kMovimentos = 100'000;
constexpr int kItens = 4;

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    pausa_final_barra_progresso = 0;
    amb.executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FUNCIONARIO) VALUES (40, 'ESTOQUISTA', '2')");
    amb.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1000) DO BEGIN "
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, CONTROLA_ESTOQUE, BAIXA_ESTOQUE_COMPOSICAO, "
        "ESTOQUE) VALUES (1, :I, 'PRODUTO ' || :I, 'UN', '2', '1', 0); "
        "IF (I <= 10) THEN INSERT INTO CAD_MOVIMENTACAO_ESTOQUE (EMPRESA, CADASTRO, DESCRICAO, "
        "TIPO_MOVIMENTACAO_ESTOQUE, INATIVO, GERA_CUSTO_MENSAL) VALUES (1, :I, 'MOTIVO ' || :I, "
        "IIF(MOD(:I, 2) = 0, 'Entrada', 'Saída'), '1', IIF(MOD(:I, 3) = 0, '2', '1')); "
        "I = I + 1; END END");
    // About 55 movements a day from 2021 to 2025; the triggers move the stock as they are written.
    amb.executa("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE S INTEGER; BEGIN WHILE (I <= " +
                std::to_string(kMovimentos) + R"sql() DO BEGIN
    INSERT INTO MOV_MOVIMENTACAO_ESTOQUE (EMPRESA, NUMERO, DATA, FUNCIONARIO, STATUS)
    VALUES (1, :I, DATEADD(MOD(:I, 1826) DAY TO DATE '2021-01-01'), 40, 'Pendente');
    S = 1;
    WHILE (S <= )sql" + std::to_string(kItens) + R"sql() DO BEGIN
      INSERT INTO MOV_IT_MOVIMENTACAO_ESTOQUE (EMPRESA, NUMERO, SEQ, PRODUTO, CODIGO_BARRA, QUANTIDADE,
        MOTIVO_MOVIMENTACAO_ESTOQUE, PRECO_CUSTO, CUSTO_MEDIO, PRECO_VENDA)
      VALUES (1, :I, :S, MOD(:I * 7 + :S * 13, 1000) + 1, '', :S, MOD(:I + :S, 10) + 1, 1.25, 1.25, 2.5);
      S = S + 1;
    END
    I = I + 1; END END)sql");
    relatorios_compras_estoque::registra_telas_relatorios_compras_estoque();
    const auto marco = [](test::Driver& d) {
        d.clica(QStringLiteral("cbfiltrar_data"));
        d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/03/2025"));
        d.digita(QStringLiteral("edtdata_final"), QStringLiteral("31/03/2025"));
    };

    QTemporaryDir dir;
    forms::impressora_relatorios.outputFile = dir.filePath(QStringLiteral("movimentacao.pdf"));
    int falhas = 0;
    for (const char* tela : {"frmrel_movimentacao_estoque_produto_resumido",
                             "frmrel_movimentacao_estoque_produto_detalhado"}) {
        const bench::RelatorioMedido m = bench::mede_relatorio(QString::fromLatin1(tela), marco);
        if (!m.impresso) {
            std::fprintf(stderr, "%s printed nothing\n", tela);
            ++falhas;
        }
        std::printf("%s, March 2025 of %d item lines to PDF, wall (s): %s\n", tela, kMovimentos * kItens,
                    bench::Texto(m.parede, "%.3f").c_str());
        std::printf("%s, March 2025 of %d item lines to PDF, process (s): %s\n", tela, kMovimentos * kItens,
                    bench::Texto(m.cpu, "%.3f").c_str());
        std::printf("%s, March 2025, reading only (destination left), wall (s): %s\n", tela,
                    bench::Texto(m.leitura, "%.3f").c_str());
    }
    forms::impressora_relatorios = {};
    amb.encerra();
    return falhas ? 1 : 0;
}
