// The MD-e window over 1,000,000 register rows: from pressing F5 until the grid shows the first
// 30 rows of the "Pendentes" list (target: 50 ms). Most rows are full-XML rows of their key
// (the summaries hidden as duplicates), one in ten an event. The window and database are the
// tests' (current-schema template, company 1, its administrator). Wall and process time, median
// of 7 runs after a warm-up, for the list by number and for the latest-first one
// (UTILIZA_ORDEM_DESC_MDE "2"), both over the same rows.
#include "app/registro_telas.h"
#include "app/sessao.h"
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
    struct Medida {
        const char* nome;
        const char* ordem;     // UTILIZA_ORDEM_DESC_MDE
        const char* primeira;  // the number of the list's first row
        std::vector<double> parede, cpu;
        int linhas = 0;
        QString mostrada;
    };
    // The first list by number; the latest-first one from the newest row that is no event.
    Medida medidas[] = {{"Pendentes", "1", "000000001", {}, {}},
                        {"Pendentes latest first", "2", "000000000", {}, {}}};
    for (Medida& m : medidas) {
        amb.executa(std::string("UPDATE CAD_EMPRESA SET UTILIZA_ORDEM_DESC_MDE = '") + m.ordem + "' WHERE CADASTRO = 1");
        carrega_dados_sessao();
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
            m.linhas = grade->model()->rowCount();
            if (run > 0) {
                m.parede.push_back((bench::Parede() - p) * 1000);
                m.cpu.push_back((bench::CpuProcesso() - c) * 1000);
            }
        }
        const QAbstractItemModel* modelo = grade->model();
        int coluna = 5;  // the grid's column of the invoice number
        for (int i = 0; i < modelo->columnCount(); ++i) {
            if (modelo->headerData(i, Qt::Horizontal, Qt::UserRole + 1).toString() == QLatin1String("NUMERO_NOTA_FISCAL")) {
                coluna = i;
            }
        }
        m.mostrada = modelo->index(0, coluna).data().toString();
    }
    amb.encerra();
    int falhas = 0;
    for (const Medida& m : medidas) {
        if (m.linhas != 30 || m.mostrada != QLatin1String(m.primeira)) {
            std::fprintf(stderr, "%s: the list shows %d rows from number %s (expected its first packet of 30 from %s)\n",
                         m.nome, m.linhas, m.mostrada.toStdString().c_str(), m.primeira);
            ++falhas;
            continue;
        }
        std::printf("%s over 1,000,000 register rows, first 30 rows, wall (ms): %s\n", m.nome,
                    bench::Texto(m.parede, "%.1f").c_str());
        std::printf("%s over 1,000,000 register rows, first 30 rows, process (ms): %s\n", m.nome,
                    bench::Texto(m.cpu, "%.1f").c_str());
    }
    return falhas == 0 ? 0 : 1;
}
