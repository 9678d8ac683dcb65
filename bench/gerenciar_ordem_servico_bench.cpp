// The workshop order management desk over 200,000 orders of which 2,000 are open: from pressing
// F6 after the (empty) cancelled list of F7 until the grid shows the 2,000 open orders (target:
// 300 ms). The window and database are the tests' (current-schema template, company 1, its
// administrator). Wall and process time of 7 runs after a warm-up: median, min, max.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "service_orders/umov_ordem_servico_oficina_mecanica_gerenciar.h"
#include "troca_filtro.h"

#include <QApplication>
#include <QDialog>
#include <QTableView>

#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    zx::ordem_servico::registra_tela_gerenciar_ordem_servico();
    // 200 customers and 200 vehicles; every hundredth order open, the rest closed or invoiced.
    amb.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 200) DO BEGIN "
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, FONE_01) VALUES (1000 + :I, "
        "'CLIENTE ' || :I, '2', "
        "'(43)3333-4444'); "
        "INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, DESCRICAO, PLACA) VALUES (1, :I, 'VEICULO ' "
        "|| :I, "
        "'ABC-' || LPAD(:I, 4, '0')); "
        "I = I + 1; END END");
    amb.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 200000) DO BEGIN "
        "INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, DESCRICAO, EMISSAO, "
        "EMISSAO_CRIPTOGRAFADO, PREVISAO_ENTREGA, "
        "PRIORIDADE, CLIENTE, ATENDENTE, STATUS, FORMA_COBRANCA, UTILIZAR_PRECO_PROMOCAO, "
        "TIPO_ORDEM_SERVICO_MECANICA, "
        "VEICULO, TOTAL_ORDEM_SERVICO, NUMERO_ORDEM_SERVICO_ORIGINAL, VERSAO_ORDEM_SERVICO, "
        "DAV_IMPRESSO) "
        "VALUES (1, :I, 'REVISAO GERAL ' || :I, DATEADD(-MOD(:I, 700) DAY TO CURRENT_DATE), 'X', "
        "DATEADD(MOD(:I, 30) - 10 DAY TO CURRENT_DATE), 'Normal', 1001 + MOD(:I, 200), 1001, "
        "IIF(MOD(:I, 100) = 0, 'Aberta', IIF(MOD(:I, 2) = 0, 'Fechada', 'Faturada')), 'Faturado', "
        "'1', 'Normal', "
        "1 + MOD(:I, 200), 150.75, :I, 1, '1'); "
        "I = I + 1; END END");
    bench::TrocaFiltro medida;
    {
        auto j = zx::criaTela(QStringLiteral("frmmov_ordem_servico_oficina_mecanica_gerenciar"));
        j->show();
        QApplication::processEvents();
        auto* grade = j->findChild<QTableView*>(QStringLiteral("dbordem_servico"));
        medida = bench::mede_troca_filtro(grade, Qt::Key_F7, Qt::Key_F6);
    }
    amb.encerra();
    if (medida.linhas != 2000) {
        std::fprintf(stderr, "the list shows %d rows (expected the 2,000 open orders)\n",
                     medida.linhas);
        return 1;
    }
    std::printf("Abertas among 200,000 orders, 2,000 rows, wall (ms): %s\n",
                bench::Texto(medida.parede, "%.1f").c_str());
    std::printf("Abertas among 200,000 orders, 2,000 rows, process (ms): %s\n",
                bench::Texto(medida.cpu, "%.1f").c_str());
    return 0;
}
