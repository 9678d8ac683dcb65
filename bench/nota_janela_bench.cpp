// The sales invoice window: opening a stored invoice of 990 product lines by its number
// (target 300 ms), and previous/next among 200,000 invoices of one series (target 50 ms).
// The window and database are the tests' (current-schema template, company 1, its
// administrator). Wall and process time, median of 10 runs after a warm-up.
#include "app/sessao.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "medidas.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "ambiente_janela.h"
#include "support/janela_teste.h"

#include <QApplication>
#include <QLineEdit>

#include <cstdio>

using namespace zx;

// Fills the database by direct SQL, then calls the window's own handlers and times them. Session
// data and the document globals are set before the window is constructed. Each pass opens the
// large invoice and then makes one move from invoice 150,000, both from a cleared window. Times
// are printed only if the last line count and every move came out right; otherwise the exit code
// is 1.
int main(int argc, char** argv) {
    // Qt picks its platform plugin while QApplication is constructed, so the variable has to be
    // set before that; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    amb.executa("UPDATE CAD_EMPRESA SET UTILIZA_NFE = '2', SERIE_NOTA_FISCAL_VENDA = '1' WHERE CADASTRO = 1");
    carrega_dados_sessao();
    amb.executa("INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
                "TRA_ENVIAR_COMUNICADO_NFE, NOME) VALUES (1, '1', '1', '1', 'CLIENTE')");
    // The loop runs inside the database engine, so the 200,000 rows take one statement. Numbers
    // run from 1 without gaps, which the moves below rely on: 150,000 has a neighbour exactly one
    // number away on each side.
    amb.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 200000) DO BEGIN "
        "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, EMISSAO, CLIENTE, NOME_CLIENTE, STATUS, "
        "TOTAL_NOTA, COMUNICADO_ENVIO_NFE_POR_EMAIL, NATUREZA_OPERACAO_01) "
        "VALUES (1, 1, :I, 'NF', '2024-03-15', 1, 'CLIENTE', 'NFE Pendente', 100, '1', '5102'); "
        "I = I + 1; END END");
    // Invoice 100,000 holds 990 lines.
    amb.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 990) DO BEGIN "
        "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, DESCRICAO_PRODUTO, "
        "UNIDADE_PRODUTO, NATUREZA_OPERACAO, QUANTIDADE, VALOR, TOTAL, TRIBUTO_ICMS, BASE_ICMS, ALIQUOTA_ICMS, "
        "VALOR_ICMS) VALUES (1, 1, 100000, :I, :I, 'PRODUTO ' || :I, 'UN', '5102', 2, 10.5, 21, '000', 21, 18, 3.78); "
        "I = I + 1; END END");
    modelo_documento_fiscal = QStringLiteral("NFe");
    serie_documento = QStringLiteral("1");
    numero_documento = 0;
    Tfrmmov_nota_fiscal_venda j;
    j.show();
    QApplication::processEvents();
    auto* numero = j.findChild<QLineEdit*>(QStringLiteral("edtnumero"));

    std::vector<double> abrePar, abreCpu, navPar, navCpu, antPar, proxPar;
    int linhas = 0;
    bool navegou = true;
    // Run 0 is the warm-up and is not recorded. Of the other ten, odd runs move next and even runs
    // previous, so navPar gets ten times while proxPar and antPar get five each.
    for (int run = 0; run < 11; ++run) {
        // A stored invoice typed into the number field and left.
        j.btnlimparClick();
        QApplication::processEvents();
        numero->setText(QStringLiteral("100000"));
        // setText() resets the modified flag of a QLineEdit, so it is raised again to make the
        // number look typed when the field is left.
        numero->setModified(true);
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        j.edtnumeroExit();
        // Events are processed before the clock is read again, so repaints and other work queued
        // by the handler count in the time.
        QApplication::processEvents();
        linhas = j.nota().cdsit_nota_venda_produto.recordCount();
        if (run > 0) {
            abrePar.push_back((bench::Parede() - p) * 1000);
            abreCpu.push_back((bench::CpuProcesso() - c) * 1000);
        }
        // Next, from an invoice in the middle of the series.
        j.btnlimparClick();
        numero->setText(QStringLiteral("150000"));
        numero->setModified(true);
        j.edtnumeroExit();
        QApplication::processEvents();
        // Invoice 150,000 is fully loaded, its events included, before these clocks start, so only
        // the move is timed.
        const double p2 = bench::Parede();
        const double c2 = bench::CpuProcesso();
        run % 2 ? j.btnProximoClick() : j.btnAnteriorClick();
        QApplication::processEvents();
        // One wrong landing keeps navegou false to the end, while linhas holds just the last run's
        // count. Run 1 expects 150001, run 2 expects 149999.
        navegou = navegou && numero->text() == (run % 2 ? QStringLiteral("150001") : QStringLiteral("149999"));
        if (run > 0) {
            navPar.push_back((bench::Parede() - p2) * 1000);
            navCpu.push_back((bench::CpuProcesso() - c2) * 1000);
            (run % 2 ? proxPar : antPar).push_back(navPar.back());
        }
    }
    j.hide();
    if (linhas != 990 || !navegou) {
        std::fprintf(stderr, "the invoice showed %d lines (expected 990) or a move landed elsewhere\n", linhas);
        return 1;
    }
    std::printf("Stored invoice of 990 lines opened, wall (ms): %s\n", bench::Texto(abrePar, "%.1f").c_str());
    std::printf("Stored invoice of 990 lines opened, process (ms): %s\n", bench::Texto(abreCpu, "%.1f").c_str());
    std::printf("Previous/next among 200,000 invoices, wall (ms): %s\n", bench::Texto(navPar, "%.1f").c_str());
    std::printf("Previous/next among 200,000 invoices, process (ms): %s\n", bench::Texto(navCpu, "%.1f").c_str());
    std::printf("  previous alone, wall (ms): %s\n", bench::Texto(antPar, "%.1f").c_str());
    std::printf("  next alone, wall (ms): %s\n", bench::Texto(proxPar, "%.1f").c_str());
    amb.encerra();
    return 0;
}
