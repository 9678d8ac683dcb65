// The CT-e summary report of 100,000 authorised CT-e of 2,000 recipients, grouped by recipient
// in name order: from "Filtrar" until the report is printed to a PDF file (target 5 s). The
// window and database are the tests' (current-schema template, company 1). Wall and process
// time of 5 runs; the reading alone (destination left) apart.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "forms/relatorio.h"
#include "medidas.h"
#include "relatorio_medido.h"
#include "support/janela_teste.h"
#include "transport/telas_transporte.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

using namespace zx;

namespace {

constexpr int kConhecimentos = 100000;
constexpr int kDestinatarios = 2000;

void conhecimentos(bench::AmbienteJanela& amb) {
    amb.executa("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " +
                std::to_string(kDestinatarios) +
                ") DO BEGIN INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) "
                "VALUES (:I, 'DESTINATARIO ' || LPAD(MOD(:I * 7919, 10007), 5, '0'), '2'); I = I + "
                "1; END END");
    // Recipients in turn, a month of issue days, amounts with cents.
    amb.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " +
        std::to_string(kConhecimentos) +
        ") DO BEGIN "
        "INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, EMISSAO, DESTINATARIO, "
        "NOME_DESTINATARIO, FONE_DESTINATARIO, VALOR_ICMS, TOTAL, STATUS, PLACA, FORMA_PAGAMENTO) "
        "SELECT 1, 1, :I, DATE '2024-03-01' + MOD(:I, 31), P.CADASTRO, P.NOME, '4133334444', "
        "MOD(:I, 1000) / 100.0, 100 + MOD(:I, 5000) / 100.0, 'CTE Autorizada', 'ABC1D23', 'CIF' "
        "FROM CAD_PESSOA P WHERE P.CADASTRO = MOD(:I, " +
        std::to_string(kDestinatarios) + ") + 1; I = I + 1; END END");
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    conhecimentos(amb);
    registra_telas_transporte();
    pausa_final_barra_progresso = 0;
    QTemporaryDir dir;
    forms::impressora_relatorios.outputFile = dir.filePath(QStringLiteral("conhecimentos.pdf"));
    const bench::RelatorioMedido m = bench::mede_relatorio(
        QStringLiteral("frmrel_conhecimento_transporte_resumido"), [](test::Driver& d) {
            d.clica(QStringLiteral("cbagrupar_destinatario"));
            d.foca(QStringLiteral("btnfiltrar"));
        });
    forms::impressora_relatorios = {};
    amb.encerra();
    if (!m.impresso) {
        std::fprintf(stderr, "the report was not printed\n");
        return 1;
    }
    std::printf(
        "CT-e summary of %d CT-e grouped by %d recipients to PDF, wall (s): %s (target 5)\n",
        kConhecimentos, kDestinatarios, bench::Texto(m.parede, "%.2f").c_str());
    std::printf("CT-e summary of %d CT-e to PDF, process (s): %s\n", kConhecimentos,
                bench::Texto(m.cpu, "%.2f").c_str());
    std::printf("CT-e summary of %d CT-e, reading only (destination left), wall (s): %s\n",
                kConhecimentos, bench::Texto(m.leitura, "%.2f").c_str());
    return 0;
}
