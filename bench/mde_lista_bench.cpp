// The MD-e window over 1,000,000 register rows: from pressing F5 until the grid shows the first
// 30 rows of the "Pendentes" list (target: 50 ms). Most rows are full-XML rows of their key
// (the summaries hidden as duplicates), one in ten an event. The window and database are the
// tests' (current-schema template, company 1, its administrator). Wall and process time, median
// of 7 runs after a warm-up.
#include "app/registro_telas.h"
#include "medidas.h"
#include "purchasing/umov_nota_fiscal_compra_gerenciar_mde.h"
#include "ambiente_janela.h"
#include "support/janela_teste.h"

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
    registra_tela_gerenciar_mde();
    amb.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1000000) DO BEGIN "
        "INSERT INTO MOV_REGISTRO_NF_DESTINADA (EMPRESA, NUMERO, NSU, CNPJ_CPF, CHAVE_ACESSO, NOME_DESTINATARIO, EMISSAO, "
        "TOTAL, STATUS, SITUACAO, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, EXCLUIDA, DUPLICADA, TIPO_XML, TIPO_NOTA_FISCAL, "
        "SITUACAO_NOTA_FISCAL, AUTORIZACAO, EVENTO, ARQUIVO_XML) VALUES (1, :I, LPAD(:I, 15, '0'), '11.444.777/0001-61', "
        "'352401114447770001615500' || LPAD(:I / 2, 20, '0'), 'FORNECEDOR ' || MOD(:I, 997), "
        "DATEADD(MOD(:I, 365) DAY TO TIMESTAMP '2024-01-01 10:00:00'), 100, 'Autorizada', 'Pendente', "
        "LPAD(MOD(:I, 999999), 9, '0'), '001', 'N' || ASCII_CHAR(227) || 'o', 'N' || ASCII_CHAR(227) || 'o', "
        "IIF(MOD(:I, 10) = 0, 'Evento Completo', IIF(MOD(:I, 2) = 0, 'Completo', 'Resumido')), "
        "'Sa' || ASCII_CHAR(237) || 'da', 1, TIMESTAMP '2024-01-01 10:00:05', IIF(MOD(:I, 10) = 0, '110110', NULL), "
        "'<resNFe>' || LPAD(:I, 2000, 'x') || '</resNFe>'); "
        "I = I + 1; END END");
    std::vector<double> parede, cpu;
    int linhas = 0;
    {
        auto j = criaTela(QStringLiteral("frmmov_nota_fiscal_compra_gerenciar_mde"));
        j->show();
        QApplication::processEvents();
        auto* grade = j->findChild<QTableView*>(QStringLiteral("dbnota_fiscal_compra"));
        for (int run = 0; run < 8; ++run) {
            // To the (empty) "Desconhecidas" list, then F5.
            QKeyEvent f9(QEvent::KeyPress, Qt::Key_F9, Qt::NoModifier);
            QApplication::sendEvent(grade, &f9);
            QApplication::processEvents();
            const double p = bench::Parede();
            const double c = bench::CpuProcesso();
            QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
            QApplication::sendEvent(grade, &f5);
            QApplication::processEvents();
            linhas = grade->model()->rowCount();
            if (run > 0) {
                parede.push_back((bench::Parede() - p) * 1000);
                cpu.push_back((bench::CpuProcesso() - c) * 1000);
            }
        }
    }
    amb.encerra();
    if (linhas != 30) {
        std::fprintf(stderr, "the list shows %d rows (expected its first packet of 30)\n", linhas);
        return 1;
    }
    std::printf("Pendentes over 1,000,000 register rows, first 30 rows, wall (ms): %s\n",
                bench::Texto(parede, "%.1f").c_str());
    std::printf("Pendentes over 1,000,000 register rows, first 30 rows, process (ms): %s\n",
                bench::Texto(cpu, "%.1f").c_str());
    return 0;
}
