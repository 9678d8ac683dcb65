// The CT-e management window over 1,000,000 CT-e, a fifth of them authorised: from pressing
// F10 until the grid shows the list's single packet of 1,000 rows (target: 300 ms). The
// window and database are the tests' (current-schema template, company 1, its
// administrator). Wall and process time, median of 7 runs after a warm-up.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "medidas.h"
#include "support/janela_teste.h"
#include "transport/telas_transporte.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTableView>

#include <cstdio>

using namespace zx;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    registra_telas_transporte();
    amb.executa("INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
                "TRA_ENVIAR_COMUNICADO_NFE, NOME, EMAIL) VALUES (1, '1', '1', '1', 'DESTINATARIO', 'd@exemplo.com.br')");
    // Five statuses in turn, issue dates spread over ten years.
    amb.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1000000) DO BEGIN "
        "INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, EMISSAO, STATUS, DESTINATARIO, "
        "NOME_DESTINATARIO, FONE_DESTINATARIO, TOTAL, NUMERO_LOTE_CTE, IDENTIFICACAO_ARQUIVO_XML_CTE, PROTOCOLO_ENVIO_CTE) "
        "VALUES (1, 1, :I, DATEADD(-MOD(:I, 3650) DAY TO DATE '2026-01-01'), "
        "DECODE(MOD(:I, 5), 0, 'CTE Pendente', 1, 'CTE Gerada', 2, 'CTE Autorizada', 3, 'CTE Cancelada', 'CTE Inutilizada'), "
        "1, 'DESTINATARIO', '(41) 3333-4444', 100, :I / 50, "
        "'3524031122233300018157001' || LPAD(:I, 19, '0') || '-cte.xml', '135240000000001'); "
        "I = I + 1; END END");
    std::vector<double> parede, cpu;
    int linhas = 0;
    {
        auto j = criaTela(QStringLiteral("frmmov_conhecimento_transporte_gerenciar_cte"));
        j->show();
        QApplication::processEvents();
        auto* grade = j->findChild<QTableView*>(QStringLiteral("dbconhecimento_transporte"));
        for (int run = 0; run < 8; ++run) {
            // Back to the (empty) sent list, then F10.
            QKeyEvent f9(QEvent::KeyPress, Qt::Key_F9, Qt::NoModifier);
            QApplication::sendEvent(grade, &f9);
            QApplication::processEvents();
            const double p = bench::Parede();
            const double c = bench::CpuProcesso();
            QKeyEvent f10(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
            QApplication::sendEvent(grade, &f10);
            QApplication::processEvents();
            linhas = grade->model()->rowCount();
            if (run > 0) {
                parede.push_back((bench::Parede() - p) * 1000);
                cpu.push_back((bench::CpuProcesso() - c) * 1000);
            }
        }
    }
    amb.encerra();
    if (linhas != 1000) {
        std::fprintf(stderr, "the list shows %d rows (expected its packet of 1,000)\n", linhas);
        return 1;
    }
    std::printf("Autorizados among 1,000,000 CT-e, 1,000 rows, wall (ms): %s\n", bench::Texto(parede, "%.1f").c_str());
    std::printf("Autorizados among 1,000,000 CT-e, 1,000 rows, process (ms): %s\n", bench::Texto(cpu, "%.1f").c_str());
    return 0;
}
