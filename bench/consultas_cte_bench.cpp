// The CT-e lookup over 1,000,000 CT-e and the correction-letter lookup over 1,000,000 letters,
// each opened as its caller opens it: from creating the window to its first page shown
// (target: 50 ms each). The window and database are the tests' (current-schema template,
// company 1). Wall time, median, min and max of 7 runs, each on a window opened anew.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "medidas.h"
#include "support/janela_teste.h"
#include "transport/telas_transporte.h"
#include "transport/ucons_conhecimento_transporte.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QTableView>

#include <cstdio>
#include <string>

using namespace zx;

namespace {

constexpr int kQuantosCte = 1'000'000;

// Opens the screen `vezes` + 1 times (the first prepares the statements) and measures the rest.
std::vector<double> mede(const QString& tela, int vezes, int linhas_esperadas,
                         const QString& ultimo, bool& certo) {
    std::vector<double> v;
    for (int run = 0; run <= vezes; ++run) {
        if (tela == QLatin1String("frmcons_conhecimento_transporte")) {
            transporte::status_consulta_conhecimento = QStringLiteral("CTE Autorizada");
        }
        const double p = bench::Parede();
        auto j = criaTela(tela);
        j->show();
        QApplication::processEvents();
        const double t = (bench::Parede() - p) * 1000;
        if (run > 0) {
            v.push_back(t);
        }
        auto* grade = j->findChild<QTableView*>(QStringLiteral("dbconsulta"));
        const int n = grade->model()->rowCount();
        certo = certo && n == linhas_esperadas && grade->currentIndex().row() == n - 1 &&
                grade->model()->index(n - 1, 1).data().toString() == ultimo;
        j->reject();
    }
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    // Filled inside the server: names spread over the alphabet's order, one day per 400
    // CT-e from 2015, every twentieth cancelled; one letter per CT-e.
    const std::string ate = std::to_string(kQuantosCte);
    amb.executa("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " + ate +
                ") DO BEGIN "
                "INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, EMISSAO, "
                "NOME_DESTINATARIO, TOTAL, STATUS) VALUES (1, 1, :I, "
                "DATEADD(:I / 400 DAY TO TIMESTAMP '2015-01-01 08:00:00'), "
                "'DESTINATARIO ' || LPAD(MOD(CAST(:I AS BIGINT) * 7919, " +
                ate +
                "), 6, '0'), 10, "
                "IIF(MOD(:I, 20) = 0, 'CTE Cancelada', 'CTE Autorizada')); "
                "I = I + 1; END END");
    amb.executa("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " + ate +
                ") DO BEGIN "
                "INSERT INTO MOV_CARTA_CORRECAO_CTE (EMPRESA, SERIE, NUMERO, SEQ, EMISSAO, STATUS) "
                "VALUES (1, 1, :I, 1, DATEADD(:I / 400 DAY TO TIMESTAMP '2015-01-01 08:00:00'), "
                "'CCE Autorizada'); "
                "I = I + 1; END END");
    registra_telas_transporte();
    bool certo = true;
    // The 19 highest authorised numbers; the first packet of letters not of a cancelled CT-e.
    const auto cte = mede(QStringLiteral("frmcons_conhecimento_transporte"), 7, 19,
                          QString::number(kQuantosCte - 1), certo);
    const auto cartas = mede(QStringLiteral("frmcons_carta_correcao_cte"), 7, 30,
                             QString::number(kQuantosCte - 1), certo);
    amb.encerra();
    if (!certo) {
        std::fprintf(stderr, "a lookup did not open on its newest rows\n");
        return 1;
    }
    std::printf("CT-e lookup first page over 1,000,000 CT-e, wall (ms): %s\n",
                bench::Texto(cte, "%.2f").c_str());
    std::printf("Correction-letter lookup first page over 1,000,000 letters, wall (ms): %s\n",
                bench::Texto(cartas, "%.2f").c_str());
    return 0;
}
